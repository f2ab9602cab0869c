// Every window in every shipped language: no caption, label, button, check box, radio button,
// group title, column header or tab text is cut off or set in a smaller type than the
// configurator's to make it fit, and no two visible controls overlap. The
// language is chosen the way a user chooses it, in the options window, from the files the
// configurator installs in its LANGUAGE folder.
#include "ui/app/all_windows.h"

#include "core/text/language_files.h"
#include "core/workflows/language_choice.h"
#include "core/text/text_table.h"
#include "ui/canopen/eds_save_dialog.h"
#include "ui/editors/rule_grid_view.h"
#include "ui/editors/rule_header_view.h"
#include "ui/widgets/window_parts.h"
#include "ui_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace swz;

namespace {

// The room a control's text needs and the room it has, in pixels.
struct Cut
{
    QString object;
    QString text;
    int needed = 0;
    int room = 0;
};

QString describe(const Cut &cut)
{
    return QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
        .arg(cut.object, cut.text)
        .arg(cut.needed)
        .arg(cut.room);
}

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty()
               ? QStringLiteral("<%1>").arg(QString::fromLatin1(widget->metaObject()->className()))
               : widget->objectName();
}

// Where the text of a label is drawn, in the label's own coordinates.
QRect labelTextRect(const QLabel *label)
{
    // A label with a buddy shows "&" as the underline of the next letter, not as a character.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0)
                      | (label->buddy() ? Qt::TextShowMnemonic : 0);
    return label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), flags, true,
                                        label->text());
}

// Whether a widget is one the user sees as a control of its own: labels with a text or a
// picture, buttons, inputs, lists and grids. Panels and pages only hold controls.
bool isControl(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget)
           || (qobject_cast<const QAbstractItemView *>(widget)
               && !qobject_cast<const QHeaderView *>(widget));
}

// Whether a widget sits inside another control (a list's header and scroll bars, a combo
// box's line edit, a spin box's field): those are laid out by their owner.
bool insideControl(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget()) {
        if (isControl(parent) && !qobject_cast<const QLabel *>(parent))
            return true;
    }
    return false;
}

// The part of a label its text covers: the width of the text, and for a single line the height
// of its glyphs (the large software code has room below its capitals, where the description
// begins).
QRect labelInkRect(const QLabel *label)
{
    const QRect text = labelTextRect(label);
    if (label->wordWrap() || label->text().contains(QLatin1Char('\n'))
        || label->textFormat() == Qt::RichText)
        return text;
    const QRect ink = label->fontMetrics().tightBoundingRect(label->text());
    const int baseline = text.top() + label->fontMetrics().ascent();
    return QRect(text.left(), baseline + ink.top(), text.width(), ink.height());
}

// Whether a widget is the part of a scroll area that shows a piece of what it scrolls.
bool isScrollViewport(const QWidget *widget)
{
    auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// The part of a control that shows, in window coordinates: its own rectangle (for a label the
// part its text covers) cut to every parent's. What a scroll area holds counts wherever it is
// scrolled to, since the user scrolls every part of it into view.
QRect shownRect(const QWidget *widget, const QWidget *window)
{
    QRect rect = widget->rect();
    if (auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty())
        rect = labelInkRect(label);
    rect.translate(widget->mapTo(window, QPoint()));
    for (const QWidget *parent = widget->parentWidget(); parent && !isScrollViewport(parent);
         parent = parent == window ? nullptr : parent->parentWidget())
        rect &= QRect(parent->mapTo(window, QPoint()), parent->size());
    return rect;
}


// Every cut-off text of the controls shown in window: wider than the control, or running out
// of the panel or window it sits in.
QList<Cut> cutTexts(QWidget *window)
{
    QList<Cut> cuts;
    // The window's caption in its title bar, beside the system menu's icon and the close box
    // (about three title-bar buttons of room).
    if (window->isWindow() && !window->windowTitle().isEmpty()) {
        const int buttons = 3 * window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int needed = QFontMetrics(QApplication::font()).horizontalAdvance(window->windowTitle())
                           + buttons;
        if (needed > window->width())
            cuts.append({nameOf(window), window->windowTitle(), needed, window->width()});
    }
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(window))
            continue;
        const QString object = nameOf(widget);
        auto need = [&](const QString &text, int needed, int room) {
            if (needed > room)
                cuts.append({object, text, needed, room});
        };
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            text = label->text();
            if (text.isEmpty())
                continue;
            if (label->wordWrap())
                need(text, label->heightForWidth(label->width()), label->height());
            else
                need(text, label->sizeHint().width(), label->width());
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            text = button->text();
            if (text.isEmpty())
                continue;
            need(text, buttonWidthForText(button), button->width());
        } else if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget)) {
            auto *box = static_cast<QAbstractButton *>(widget);
            text = box->text();
            if (text.isEmpty())
                continue;
            need(text, box->sizeHint().width(), box->width());
        } else if (auto *tool = qobject_cast<QToolButton *>(widget)) {
            text = tool->text();
            if (text.isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            need(text, tool->sizeHint().width(), tool->width());
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            text = group->title();
            if (text.isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = text;
            option.subControls = QStyle::SC_GroupBoxLabel;
            if (group->isCheckable())
                option.subControls |= QStyle::SC_GroupBoxCheckBox;
            const QRect title = group->style()->subControlRect(
                QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            need(text, title.left() + group->fontMetrics().size(Qt::TextShowMnemonic, text).width(),
                 group->width());
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            for (int tab = 0; tab < tabs->count(); ++tab) {
                const QString caption = tabs->tabText(tab);
                const QRect rect = tabs->tabRect(tab);
                const int textWidth =
                    tabs->fontMetrics().size(Qt::TextShowMnemonic, caption).width() + space;
                need(caption, textWidth, rect.width());
                // A tab past the bar's end is behind the scroll buttons.
                need(caption, rect.right() + 1, tabs->width());
            }
            continue;
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            const QAbstractItemModel *model = header->model();
            if (!model)
                continue;
            auto *ruleHeader = qobject_cast<RuleHeaderView *>(header);
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int section = 0; section < header->count(); ++section) {
                if (header->isSectionHidden(section))
                    continue;
                const QString caption = model->headerData(section, header->orientation()).toString();
                if (caption.isEmpty())
                    continue;
                if (ruleHeader) {
                    // The rule grids break a long caption onto two lines or set it smaller;
                    // it is cut off when even that does not fit.
                    const HeaderTextFit fit = ruleHeader->fittedText(section);
                    int widest = 0;
                    for (const QString &line : fit.lines)
                        widest = qMax(widest, QFontMetrics(fit.font).horizontalAdvance(line));
                    if (fit.lines.join(u' ') != caption)
                        widest = qMax(widest, ruleHeader->textWidth(section) + 1);
                    need(caption, widest, ruleHeader->textWidth(section));
                } else if (header->orientation() == Qt::Horizontal) {
                    need(caption, header->fontMetrics().horizontalAdvance(caption) + 2 * margin,
                         header->sectionSize(section));
                }
            }
            continue;
        } else {
            continue;
        }
        // The control inside the panel it sits in: a text that runs out of it is cut off too
        // (a scroll area's contents are as large as they need to be).
        if (widget == window || isScrollViewport(widget->parentWidget()))
            continue;
        const QRect inParent = qobject_cast<QLabel *>(widget)
                                   ? labelTextRect(static_cast<QLabel *>(widget))
                                         .translated(widget->pos())
                                   : widget->geometry();
        const QWidget *parent = widget->parentWidget();
        need(text, inParent.right() + 1, parent->width());
        need(text, inParent.bottom() + 1, parent->height());
    }
    return cuts;
}

// The type size a text is drawn in, in pixels, as the font engine sets it.
int typeSize(const QFont &font)
{
    return QFontInfo(font).pixelSize();
}

// Whether every caption of a header is a number or empty (the data-array map's byte offsets, set small
// by design so that a whole line of bytes is in view): numbers are no captions of a language.
bool onlyNumbers(const QHeaderView *header)
{
    for (int section = 0; section < header->count(); ++section) {
        const QString caption = header->model()->headerData(section, header->orientation()).toString();
        bool number = false;
        caption.toInt(&number);
        if (!number && !caption.isEmpty())
            return false;
    }
    return true;
}

// Every text drawn in a smaller type than its window's (the configurator's window type): a caption set
// smaller to squeeze it into its control or column. A caption that does not fit wraps, or its
// control or column grows; it never shrinks.
QList<Cut> shrunkTexts(QWidget *window)
{
    QList<Cut> shrunk;
    const int normal = typeSize(window->font());
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        auto check = [&](const QString &text, const QFont &font) {
            if (!text.isEmpty() && typeSize(font) < normal)
                shrunk.append({nameOf(widget), text, normal, typeSize(font)});
        };
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            check(label->text(), label->font());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            check(button->text(), button->font());
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            check(group->title(), group->font());
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                check(tabs->tabText(tab), tabs->font());
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            if (!header->model() || onlyNumbers(header))
                continue;
            auto *ruleHeader = qobject_cast<RuleHeaderView *>(header);
            for (int section = 0; section < header->count(); ++section) {
                if (header->isSectionHidden(section))
                    continue;
                const QString caption =
                    header->model()->headerData(section, header->orientation()).toString();
                // A rule grid's header draws each caption in the type its fitting chose.
                check(caption, ruleHeader ? ruleHeader->fittedText(section).font : header->font());
            }
        }
    }
    return shrunk;
}

// A control, its text if it shows one, and where it is: `L_Name "Name" at 8,94 width 120 height 14`.
QString describe(const QWidget *control, const QRect &rect)
{
    QString text;
    if (auto *label = qobject_cast<const QLabel *>(control))
        text = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(control))
        text = button->text();
    return nameOf(control) + (text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text))
           + QStringLiteral(" at %1,%2 width %3 height %4")
                 .arg(rect.x())
                 .arg(rect.y())
                 .arg(rect.width())
                 .arg(rect.height());
}

// The scroll area's viewport a widget is scrolled in, or none.
const QWidget *scrollViewportOf(const QWidget *widget)
{
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (isScrollViewport(parent))
            return parent;
    }
    return nullptr;
}

// Every pair of visible controls that cover part of each other. What a scroll area holds is
// compared among itself: the rest of the window is never on top of it.
QStringList overlaps(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisibleTo(window) && isControl(widget) && !insideControl(widget, window))
            controls.append(widget);
    }
    QStringList found;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget *first = controls[i];
            QWidget *second = controls[j];
            if (first->isAncestorOf(second) || second->isAncestorOf(first)
                || scrollViewportOf(first) != scrollViewportOf(second))
                continue;
            const QRect a = shownRect(first, window);
            const QRect b = shownRect(second, window);
            if (a.intersects(b))
                found << describe(first, a) + QStringLiteral(" overlaps ") + describe(second, b);
        }
    }
    return found;
}

// What is wrong with the window as it shows now, one line each.
QStringList fitFaults(QWidget *window)
{
    QStringList faults;
    for (const Cut &cut : cutTexts(window))
        faults << QStringLiteral("cut off: ") + describe(cut);
    for (const Cut &cut : shrunkTexts(window)) {
        faults << QStringLiteral("shrunk: %1 \"%2\" drawn %3 pixels high, the window's type is %4")
                      .arg(cut.object, cut.text)
                      .arg(cut.room)
                      .arg(cut.needed);
    }
    for (const QString &overlap : overlaps(window))
        faults << QStringLiteral("overlap: ") + overlap;
    return faults;
}

// The window checked in every state that shows other controls: each page of each set of tabs,
// and the parameter window with both LoRaWAN activations and the sub-band row.
QStringList fitFaultsInEveryState(QWidget *window)
{
    QList<std::function<void()>> states{[] {}};
    if (window->objectName() == QLatin1String("TFParGen")) {
        auto *band = AllWindows::child<QComboBox>(window, "CB_LoRa_RF_Band");
        auto *activation = AllWindows::child<QComboBox>(window, "CB_LoRa_Activation_Method");
        states = {[=] { activation->setCurrentIndex(0); },
                  [=] {
                      band->setCurrentIndex(5);
                      activation->setCurrentIndex(1);
                  }};
    }
    QStringList faults;
    QSet<QString> seen;
    for (const std::function<void()> &state : states) {
        state();
        QList<QTabWidget *> tabSets = window->findChildren<QTabWidget *>();
        if (tabSets.isEmpty()) {
            for (const QString &fault : fitFaults(window)) {
                if (!seen.contains(fault))
                    faults << fault;
                seen.insert(fault);
            }
        }
        for (QTabWidget *tabs : tabSets) {
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                QCoreApplication::processEvents();
                for (const QString &fault : fitFaults(window)) {
                    // Once, on the first page that shows it.
                    if (!seen.contains(fault))
                        faults << QStringLiteral("%1 (page %2)").arg(fault).arg(page);
                    seen.insert(fault);
                }
            }
            tabs->setCurrentIndex(shown);
        }
    }
    return faults;
}

QStringList shippedLanguages()
{
    QStringList languages;
    for (const ShippedFile &file : shippedLanguageFiles()) {
        if (file.name.endsWith(QLatin1String(".lng")))
            languages << file.name.chopped(4);
    }
    return languages;
}

} // namespace

class TestWindowsFit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void faultsAreFound();
    void everyWindowFits_data();
    void everyWindowFits();
    void growingIsUndone_data();
    void growingIsUndone();
};

void TestWindowsFit::cleanup()
{
    QString english = QStringLiteral("English");
    loadLanguage(uiTexts(), QString(), english);
}

// The checks themselves, on a small window with one fault of each kind and controls that fit.
void TestWindowsFit::faultsAreFound()
{
    QWidget window;
    window.setObjectName("Window");
    window.resize(300, 120);
    window.setWindowTitle(QStringLiteral("A caption much longer than the title bar has room for"));
    auto *narrow = new QPushButton(QStringLiteral("A caption far too long"), &window);
    narrow->setObjectName("Narrow");
    narrow->setGeometry(10, 10, 60, 25);
    auto *fitting = new QPushButton(QStringLiteral("OK"), &window);
    fitting->setObjectName("Fitting");
    fitting->setGeometry(80, 10, 60, 25);
    auto *outside = new QLabel(QStringLiteral("A label that runs past the window's edge"), &window);
    outside->setObjectName("Outside");
    outside->move(200, 50);
    outside->adjustSize();
    auto *box = new QCheckBox(QStringLiteral("Check box"), &window);
    box->setObjectName("Box");
    box->setGeometry(10, 80, 120, 20);
    auto *over = new QLineEdit(&window);
    over->setObjectName("Over");
    over->setGeometry(100, 80, 80, 20);
    // A caption squeezed into its place in a smaller type, and a rule grid whose header is.
    auto *squeezed = new QLabel(QStringLiteral("Squeezed"), &window);
    squeezed->setObjectName("Squeezed");
    QFont small = squeezed->font();
    small.setPointSizeF(small.pointSizeF() - 1.5);
    squeezed->setFont(small);
    squeezed->setGeometry(10, 100, 140, 18);
    QStringList rowBuffer;
    RuleTableDefinition definition;
    definition.rowCount = 3;
    definition.lists[0].gridName = "Grid";
    definition.lists[0].keyColumn = 1;
    definition.lists[0].columns = {
        {RuleColumn::Kind::Text, 50, tint::kWhite, {}, {}, "Poll", "", {}}};
    definition.lists[1] = definition.lists[0];
    RuleTable table(definition, rowBuffer);
    table.list(0).setHeaderTexts({"N", "Abfragezeit"}, {""});
    auto *grid = new RuleGridView(table.list(0), &window);
    grid->setGeometry(10, 40, 140, 35);
    window.show();

    const QList<Cut> cuts = cutTexts(&window);
    QStringList cutObjects;
    for (const Cut &cut : cuts)
        cutObjects << cut.object;
    QCOMPARE(cutObjects, QStringList({"Window", "Narrow", "Outside"}));
    QCOMPARE(cuts[0].text, window.windowTitle());
    QCOMPARE(cuts[0].room, 300);
    QCOMPARE(cuts[1].text, narrow->text());
    QCOMPARE(cuts[1].room, 60);
    QVERIFY(cuts[1].needed > narrow->fontMetrics().horizontalAdvance(narrow->text()));
    QCOMPARE(cuts[2].room, 300);
    QVERIFY(cuts[2].needed > 300);
    const QStringList overlapping = overlaps(&window);
    QCOMPARE(overlapping.size(), 1);
    QVERIFY2(overlapping.first().startsWith(
                 "Box \"Check box\" at 10,80 width 120 height 20 overlaps Over at 100,80"),
             qPrintable(overlapping.first()));
    // The grid's column grew to its caption in the header's own type: nothing shrunk there.
    QCOMPARE(shrunkTexts(&window).size(), 1);
    QCOMPARE(shrunkTexts(&window).first().object, QString("Squeezed"));
    // A header drawn smaller is found as well.
    grid->horizontalHeader()->setFont(small);
    QStringList shrunkObjects;
    for (const Cut &cut : shrunkTexts(&window))
        shrunkObjects << cut.object + " " + cut.text;
    QCOMPARE(shrunkObjects, QStringList({"Squeezed Squeezed", "<swz::RuleHeaderView> N",
                                         "<swz::RuleHeaderView> Abfragezeit"}));
    squeezed->setFont(window.font());
    grid->horizontalHeader()->setFont(window.font());

    // A shorter caption, the button grown to its text, the label and the line edit moved
    // aside: everything fits.
    window.setWindowTitle(QStringLiteral("Fitting"));
    narrow->resize(buttonWidthForText(narrow), 25);
    fitting->move(narrow->geometry().right() + 10, 10);
    outside->move(10, 50);
    over->move(box->geometry().right() + 10, 80);
    grid->hide();
    QVERIFY2(fitFaults(&window).isEmpty(), qPrintable(fitFaults(&window).join('\n')));
}

void TestWindowsFit::everyWindowFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    const QStringList languages = shippedLanguages();
    QVERIFY(languages.contains("English") && languages.size() >= 6);
    for (const QString &language : languages) {
        for (const QString &window : AllWindows::names() + QStringList{"SaveEDS"})
            QTest::addRow("%s %s", qPrintable(language), qPrintable(window)) << language << window;
    }
}

void TestWindowsFit::everyWindowFits()
{
    QFETCH(QString, language);
    QFETCH(QString, window);

    AllWindows windows;
    // The shipped files only, as on a fresh installation.
    const QString folder = windows.shell.workspace.languageFolder;
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(installShippedLanguages(folder).isEmpty());

    // Chosen in the options window: a click on the language's name, and Yes to the question.
    auto *options = static_cast<OptionsWindow *>(windows.open("TFSoftOptions"));
    ClickableLabel *choice = nullptr;
    for (int slot = 1; slot <= kLanguageSlots; ++slot) {
        auto *name = AllWindows::child<ClickableLabel>(options, QStringLiteral("L_Lang%1").arg(slot));
        if (name->isVisible() && name->text() == language)
            choice = name;
    }
    QVERIFY2(choice, qPrintable(language + " is not offered"));
    windows.recorder.queueAnswer(true);
    QTest::mouseClick(choice, Qt::LeftButton);
    QCOMPARE(uiText(text::kOptionsSelectedLanguage) + language,
             AllWindows::child<QLabel>(options, "L_Sel_Lang")->text());
    if (language != QLatin1String("English")) {
        TextTable english;
        english.loadBuiltin();
        QVERIFY(uiText(text::kOptionsOk) != english.text(text::kOptionsOk)
                || uiText(text::kOptionsCancel) != english.text(text::kOptionsCancel));
    }
    windows.close(options);

    QStringList faults;
    if (window == QLatin1String("SaveEDS")) {
        whenModalShown([&faults](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QString("SaveEDS"));
            faults = fitFaultsInEveryState(dialog);
            static_cast<QDialog *>(dialog)->reject();
        });
        fileDialogs().ask(windows.main.get(), edsSaveRequest(windows.dir.path(), "Plant", false));
    } else {
        QWidget *shown = windows.open(window);
        faults = fitFaultsInEveryState(shown);
        windows.close(shown);
    }
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1, %2:\n  ").arg(language, window) + faults.join("\n  ")));
}

void TestWindowsFit::growingIsUndone_data()
{
    QTest::addColumn<QString>("window");
    // The windows that grow a control or themselves for a longer text, in French.
    for (const char *window : {"TFParGen", "TFBoot", "DataArrayMapWindow"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

// A window grown for one language takes the English sizes again when English comes back.
void TestWindowsFit::growingIsUndone()
{
    QFETCH(QString, window);

    AllWindows windows;
    const QString folder = windows.shell.workspace.languageFolder;
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(installShippedLanguages(folder).isEmpty());
    QWidget *shown = windows.open(window);
    auto geometries = [shown] {
        QStringList all{QStringLiteral("window %1x%2").arg(shown->width()).arg(shown->height())};
        for (const QWidget *widget : shown->findChildren<QWidget *>()) {
            const QRect r = widget->geometry();
            all << QStringLiteral("%1 %2,%3 %4x%5")
                       .arg(nameOf(widget))
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
        }
        return all;
    };
    // The way the options window changes the language of every open window.
    auto choose = [&](const QString &language) {
        QString loaded = language;
        loadLanguage(uiTexts(), folder, loaded);
        QCOMPARE(loaded, language);
        windows.main->changeLanguage();
        QCoreApplication::processEvents();
    };
    const QStringList english = geometries();
    choose(QStringLiteral("Français"));
    QVERIFY(geometries() != english);
    choose(QStringLiteral("English"));
    QCOMPARE(geometries(), english);
    windows.close(shown);
}

QTEST_MAIN(TestWindowsFit)
#include "test_windows_fit.moc"
