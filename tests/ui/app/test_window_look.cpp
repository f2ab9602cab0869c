// One look for every window: one background, the same glyphs on OK and Cancel, no maximize
// button on a window of fixed size, aligned inputs, headers that fit, message boxes that keep
// a short text on one line.
#include "ui/app/all_windows.h"

#include "ui/widgets/message_boxes.h"
#include "ui/editors/rule_header_view.h"
#include "ui/editors/rule_table_window.h"
#include "ui/widgets/window_parts.h"
#include "core/text/text_table.h"
#include "ui_support.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

using namespace swz;

namespace {

const QColor kBackground(0xF8, 0xF7, 0xED);

// Where each window shows nothing but its background.
struct Sample
{
    // Object name passed to AllWindows::open.
    const char *window;
    // Position in the grabbed image of that window, in its own pixels.
    QPoint point;
};
const Sample kSamples[] = {
    {"TFCorvaneFirmWare", {650, 300}},
    {"TFNew_Project", {5, 140}},
    {"TFOpenConf", {5, 340}},
    {"TFSoftOptions", {300, 120}}, // inside the language page
    {"TFSoftOptions", {480, 360}}, // the button band
    {"TFAbout", {400, 20}},
    {"TFBoot", {440, 100}},
    {"TFParGen", {440, 30}},
    {"TFLoRa_Set_Access", {890, 20}},
    {"TFSet_SDO_Server_Access", {740, 320}},
    {"TFSet_SDO_Client_Access", {790, 20}},
    {"TFSet_PDO_Access", {790, 320}},
};

// findChildren searches the whole tree. isVisibleTo keeps the widgets that would show with the
// window, whether or not the window is on screen yet.
QList<QWidget *> shownChildren(QWidget *window)
{
    QList<QWidget *> shown;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisibleTo(window))
            shown.append(widget);
    }
    return shown;
}

} // namespace

class TestWindowLook : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void oneBackground_data();
    void oneBackground();
    void glyphsOnOkAndCancel_data();
    void glyphsOnOkAndCancel();
    void closeBoxOnly_data();
    void closeBoxOnly();
    void ruleWindowsGiveTheirRoomToTheGrid_data();
    void ruleWindowsGiveTheirRoomToTheGrid();
    void octetFieldsAlike();
    void oneInputColumn();
    void headerTextFitting_data();
    void headerTextFitting();
    void gridHeadersFit_data();
    void gridHeadersFit();
    void longTranslatedHeaderFits();
    void shortMessagesStayOnOneLine_data();
    void shortMessagesStayOnOneLine();
    void longMessagesWrapInsideTheScreen();
    void choiceBoxButtons_data();
    void choiceBoxButtons();
    void productIconInEverySize();
};

// After every test function, reloads English into uiTexts, so a caption changed by one test (as
// longTranslatedHeaderFits does) does not carry into the next.
void TestWindowLook::cleanup()
{
    QString english = QStringLiteral("English");
    loadLanguage(uiTexts(), QString(), english);
}

void TestWindowLook::oneBackground_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("point");
    for (const Sample &sample : kSamples) {
        QTest::addRow("%s at %d,%d", sample.window, sample.point.x(), sample.point.y())
            << QString::fromLatin1(sample.window) << sample.point;
    }
}

void TestWindowLook::oneBackground()
{
    QFETCH(QString, window);
    QFETCH(QPoint, point);

    AllWindows windows;
    QWidget *shown = windows.open(window);
    // grab renders the window into a pixmap, so the check reads painted pixels rather than palette
    // settings alone.
    const QImage image = shown->grab().toImage();
    // A point outside the image would read an undefined pixel, so the sample must lie inside the
    // grabbed size first.
    QVERIFY(QRect(QPoint(), image.size()).contains(point));
    QCOMPARE(QColor(image.pixel(point)), kBackground);
    // Every part that paints its own background in the window's colour uses the one colour
    // (a separator line is drawn that way too, in its own colour).
    for (QWidget *widget : shownChildren(shown)) {
        // Widgets two pixels thin or thinner are treated as separator lines, which may paint their
        // own colour.
        const bool line = widget->width() <= 2 || widget->height() <= 2;
        // Only widgets that fill their own background with the Window role are checked; the others
        // show their parent's colour.
        if (widget->autoFillBackground() && widget->backgroundRole() == QPalette::Window && !line)
            QVERIFY2(widget->palette().color(QPalette::Window) == kBackground,
                     qPrintable(widget->objectName()));
    }
    windows.close(shown);
}

void TestWindowLook::glyphsOnOkAndCancel_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : AllWindows::names())
        QTest::addRow("%s", qPrintable(name)) << name;
}

void TestWindowLook::glyphsOnOkAndCancel()
{
    QFETCH(QString, window);

    AllWindows windows;
    QWidget *shown = windows.open(window);
    int buttons = 0;
    // Only Btn_OK, Btn_Cancel and LbButton1 are counted. Every name other than Btn_Cancel must
    // carry the OK glyph, so LbButton1 counts as an OK.
    for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
        const QString name = button->objectName();
        if (name != "Btn_OK" && name != "Btn_Cancel" && name != "LbButton1")
            continue;
        ++buttons;
        QVERIFY2(!button->icon().isNull(), qPrintable(window + "/" + name));
        const bool ok = name != "Btn_Cancel";
        const QStyle::StandardPixmap glyph = ok ? QStyle::SP_DialogOkButton
                                                : QStyle::SP_DialogCancelButton;
        // Compares the 16-pixel images, since two QIcon objects built separately do not compare
        // equal even when they draw alike.
        QCOMPARE(button->icon().pixmap(16).toImage(),
                 button->style()->standardIcon(glyph).pixmap(16).toImage());
    }
    // The main window has no OK or Cancel; every other window has at least one of them.
    QCOMPARE(buttons > 0, window != "TFCorvaneFirmWare");
    windows.close(shown);

    // The message boxes carry the same glyph on their OK.
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(QMessageBox::Critical, uiText(text::kMainProjectNotValid), QString(), nullptr);
    QCOMPARE(box->button(QMessageBox::Ok)->icon().pixmap(16).toImage(),
             box->style()->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage());
}

namespace {

bool isRuleWindow(const QString &name)
{
    return name.startsWith("TFSet_") || name == "TFLoRa_Set_Access";
}

} // namespace

void TestWindowLook::closeBoxOnly_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<bool>("maximisable");
    for (const QString &name : AllWindows::names()) {
        // The open window is resizable; the parameter window grows in height; the rule
        // windows and the fleet window (a long list of findings) can be enlarged and
        // maximised.
        const bool maximisable = isRuleWindow(name) || name == "FleetWindow";
        const bool fixed = name != "TFOpenConf" && name != "TFParGen" && !maximisable;
        QTest::addRow("%s", qPrintable(name)) << name << fixed << maximisable;
    }
}

void TestWindowLook::closeBoxOnly()
{
    QFETCH(QString, window);
    QFETCH(bool, fixedSize);
    QFETCH(bool, maximisable);

    AllWindows windows;
    QWidget *shown = windows.open(window);
    const Qt::WindowFlags flags = shown->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint); // only the buttons asked for
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // The maximize button must match the expectation exactly: present on rule and fleet windows,
    // absent everywhere else.
    QCOMPARE(bool(flags & Qt::WindowMaximizeButtonHint), maximisable);
    // No window may offer minimize or the context-help button.
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    // A fixed window has equal minimum and maximum sizes, and opens at that very size.
    if (fixedSize) {
        QCOMPARE(shown->minimumSize(), shown->maximumSize());
        QCOMPARE(shown->size(), shown->minimumSize());
    }
    windows.close(shown);
}

void TestWindowLook::ruleWindowsGiveTheirRoomToTheGrid_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("width"); // the designed client width
    QTest::newRow("LoRaWAN") << "TFLoRa_Set_Access" << 900;
    QTest::newRow("SDO server") << "TFSet_SDO_Server_Access" << 749;
    QTest::newRow("SDO client") << "TFSet_SDO_Client_Access" << 798;
    QTest::newRow("PDO") << "TFSet_PDO_Access" << 798;
}

// The designed size is the first and the smallest; what the window gains, the grid gains, and
// the buttons stay at the bottom left.
void TestWindowLook::ruleWindowsGiveTheirRoomToTheGrid()
{
    QFETCH(QString, window);
    QFETCH(int, width);

    AllWindows windows;
    auto *rules = static_cast<RuleTableWindow *>(windows.open(window));
    // All four rule windows share the designed height of 337; only the width differs per row.
    QCOMPARE(rules->size(), QSize(width, 337));
    QCOMPARE(rules->minimumSize(), QSize(width, 337));
    // Above 2000 in both directions, the maximum does not hold back enlarging or maximising.
    QVERIFY(rules->maximumWidth() > 2000 && rules->maximumHeight() > 2000);
    RuleGridView *grid = rules->grid(0);
    auto *cancel = AllWindows::child<QPushButton>(rules, "Btn_Cancel");
    const QSize gridBefore = grid->size();
    // The Cancel top edge sits 34 pixels above the bottom: 337 - 40 + 6 = 303. After the resize
    // below it moves to 587 - 34 = 553.
    QCOMPARE(cancel->mapTo(rules, QPoint()), QPoint(134, 337 - 40 + 6));

    rules->resize(width + 300, 337 + 250);
    // Lets the layout handle the resize before the sizes are read.
    QCoreApplication::processEvents();
    // The grid takes all of the extra 300 by 250 pixels; the button and the title band keep their
    // sizes.
    QCOMPARE(grid->size(), gridBefore + QSize(300, 250));
    QCOMPARE(cancel->mapTo(rules, QPoint()), QPoint(134, 337 + 250 - 40 + 6));
    QCOMPARE(cancel->size(), QSize(110, 28));
    QCOMPARE(AllWindows::child<QWidget>(rules, "P_Title")->height(), 69);

    // Never smaller than designed.
    rules->resize(width - 200, 200);
    QCOMPARE(rules->size(), QSize(width, 337));
    windows.close(rules);
}

void TestWindowLook::octetFieldsAlike()
{
    AllWindows windows;
    QList<QLineEdit *> octets;
    // Both windows are opened in one AllWindows, and their address fields are pooled into one
    // list.
    for (const QString &name : {QString("TFBoot"), QString("TFParGen")}) {
        QWidget *shown = windows.open(name);
        for (QLineEdit *field : shown->findChildren<QLineEdit *>()) {
            const QString object = field->objectName();
            if (object.startsWith("E_IP") || object.startsWith("E_Ethernet_")
                || object.contains("_DNS_IP"))
                octets.append(field);
        }
    }
    // The count is pinned, so a field that is renamed out of the name patterns fails here instead
    // of dropping silently out of the check.
    QCOMPARE(octets.size(), 4 + 12 + 8);
    // Every field must match the first field's alignment, whichever field that is.
    for (QLineEdit *field : octets)
        QVERIFY2(field->alignment() == octets.first()->alignment(),
                 qPrintable(field->objectName()));
}

void TestWindowLook::oneInputColumn()
{
    AllWindows windows;
    QWidget *window = windows.open("TFParGen");
    // Both LoRaWAN variants and the sub-band row, so that every row is laid out once.
    auto *band = AllWindows::child<QComboBox>(window, "CB_LoRa_RF_Band");
    auto *activation = AllWindows::child<QComboBox>(window, "CB_LoRa_Activation_Method");
    band->setCurrentIndex(5);
    QMap<QString, int> lefts;
    QStringList labelsOverlapping;
    for (int variant = 0; variant < 2; ++variant) {
        // Both activation methods are visited, because each shows its own rows.
        activation->setCurrentIndex(variant);
        for (QWidget *input : window->findChildren<QWidget *>()) {
            const bool field = qobject_cast<QLineEdit *>(input) || qobject_cast<QComboBox *>(input);
            const QString name = input->objectName();
            // The delay belongs to its check box, at the column's right edge.
            if (!field || !input->isVisibleTo(window) || !name.contains('_')
                || name == "E_CANopen_NetOpe_Delay")
                continue;
            // The first field of each address, every other field and list.
            if (name.contains(QRegularExpression("[234]$")) && !name.startsWith("CB_"))
                continue;
            // A field seen in both variants keeps its second position, since insert overwrites the
            // key.
            lefts.insert(name, input->x());
        }
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // A label overlaps when its right edge reaches or passes its buddy's left x.
            if (label->buddy() && label->isVisibleTo(window)
                && label->geometry().right() >= label->buddy()->x())
                labelsOverlapping << label->objectName();
        }
    }
    QVERIFY2(labelsOverlapping.isEmpty(), qPrintable(labelsOverlapping.join(", ")));
    // values() follows key order, so the first value is arbitrary; the loop below requires every
    // value to equal it.
    const QList<int> columns = lefts.values();
    // Checks that fields from each section were actually collected, so a nearly empty map cannot
    // pass the column check.
    QVERIFY(lefts.contains("E_EthConn_Device_Name") && lefts.contains("E_CANopen_IDDevice")
            && lefts.contains("CB_LoRa_RF_Band") && lefts.contains("E_Ethernet_IP1")
            && lefts.contains("E_LoRa_Application_Key") && lefts.contains("E_EthConn_Pri_DNS_IP1"));
    for (auto it = lefts.cbegin(); it != lefts.cend(); ++it)
        QVERIFY2(it.value() == columns.first(), qPrintable(QString("%1 at %2, column at %3")
                                                               .arg(it.key())
                                                               .arg(it.value())
                                                               .arg(columns.first())));
    // The delay field ends where the text fields and lists end.
    const QWidget *delay = AllWindows::child<QWidget>(window, "E_CANopen_NetOpe_Delay");
    const QWidget *name = AllWindows::child<QWidget>(window, "E_EthConn_Device_Name");
    QCOMPARE(delay->geometry().right(), name->geometry().right());
    // The delay field must also start to the right of its list, so the two do not overlap.
    QVERIFY(delay->x() > AllWindows::child<QWidget>(window, "CB_CANopen_NetOpe")->geometry().right());
    windows.close(window);
}

void TestWindowLook::headerTextFitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("elided");

    // The widths come from the same font the test function builds, so they agree even if Verdana
    // is substituted.
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    const auto width = [&metrics](const char *text) { return metrics.horizontalAdvance(text); };
    QTest::newRow("fits as it is") << "Mnemonic" << width("Mnemonic") << 1 << false;
    // Two pixels more than "Commands to" fits that first line, so "device" wraps to a second line.
    QTest::newRow("two words, broken") << "Commands to device" << width("Commands to") + 2 << 2
                                       << false;
    // Narrower than a column is ever made for its caption (the user dragged it so): cut
    // visibly, never set smaller.
    QTest::newRow("one long word, column dragged narrow") << "Abfragezeit"
                                                          << width("Abfragezeit") - 2 << 1 << true;
    QTest::newRow("too long for anything") << "Extraordinarily" << width("Ex") << 1 << true;
}

void TestWindowLook::headerTextFitting()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, lines);
    QFETCH(bool, elided);

    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    // The fitted lines may not be wider than width, and the font must stay as given.
    const HeaderTextFit fit = fitHeaderText(font, text, width);
    QCOMPARE(int(fit.lines.size()), lines);
    QCOMPARE(fit.font, font); // the header's own type, whatever the width
    // A column as wide as headerTextNeed says shows the caption whole.
    QCOMPARE(fitHeaderText(font, text, headerTextNeed(font, text)).lines.join(u' '), text);
    const QFontMetrics metrics(fit.font);
    // Each line must fit the width in the font actually used.
    for (const QString &line : fit.lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    const QString joined = fit.lines.join(u' ');
    // U+2026, the horizontal ellipsis, marks a caption that was cut.
    QCOMPARE(joined.contains(QChar(0x2026)), elided);
    if (!elided)
        QCOMPARE(joined, text); // nothing dropped
}

void TestWindowLook::gridHeadersFit_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : AllWindows::names()) {
        if (name.startsWith("TFSet_") || name == "TFLoRa_Set_Access")
            QTest::addRow("%s", qPrintable(name)) << name;
    }
}

void TestWindowLook::gridHeadersFit()
{
    QFETCH(QString, window);

    AllWindows windows;
    auto *table = static_cast<RuleTableWindow *>(windows.open(window));
    // Each rule window has two grids, indexes 0 and 1, and both are checked.
    for (int list = 0; list < 2; ++list) {
        RuleGridView *grid = table->grid(list);
        auto *header = qobject_cast<RuleHeaderView *>(grid->horizontalHeader());
        QVERIFY(header);
        int tallest = 0;
        for (int column = 0; column < header->count(); ++column) {
            // Hidden sections draw nothing, so their captions need not fit.
            if (header->isSectionHidden(column))
                continue;
            const HeaderTextFit fit = header->fittedText(column);
            const QFontMetrics metrics(fit.font);
            const QString where = QString("%1 column %2").arg(grid->objectName()).arg(column);
            // The joined lines must equal the model's caption, so no column of the shown windows
            // may elide its caption.
            QCOMPARE(fit.lines.join(u' '), grid->model()->headerData(column, Qt::Horizontal)
                                               .toString());
            for (const QString &line : fit.lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= header->textWidth(column),
                         qPrintable(where));
            // The header must be tall enough for the column with the most lines.
            tallest = qMax(tallest, int(fit.lines.size()) * metrics.height());
        }
        QVERIFY(header->height() >= tallest);
    }
    windows.close(table);
}

void TestWindowLook::longTranslatedHeaderFits()
{
    AllWindows windows;
    auto *pdo = static_cast<RuleTableWindow *>(windows.open("TFSet_PDO_Access"));
    auto *header = qobject_cast<RuleHeaderView *>(pdo->grid(1)->horizontalHeader());
    const int mnemonic = 13;
#ifdef Q_OS_WIN
    // Qt's own font engine (the offscreen platform under Wine) hints the test font in full,
    // which widens the 40-pixel address captions by a pixel or two.
    if (header->fittedText(3).lines.size() > 1)
        QSKIP("the header has two lines from the start: \"Add B1\" is hinted wider here");
#endif
    // Height with single-line captions, taken before the language change.
    const int oneLine = header->height();
    // A language whose caption of the Mnemonic column is much longer than the column.
    const QString caption = QStringLiteral("Commands to the device");
    uiTexts().setText(3542, caption);
    // changeLanguage makes the windows read their texts again, including the replaced caption.
    windows.main->changeLanguage();
    // A precondition: the caption is wider than the column, so the test really exercises wrapping.
    QVERIFY(header->fontMetrics().horizontalAdvance(caption) > header->textWidth(mnemonic));
    const HeaderTextFit fit = header->fittedText(mnemonic);
    QCOMPARE(fit.lines.join(u' '), caption);
    QCOMPARE(int(fit.lines.size()), 2);
    for (const QString &line : fit.lines)
        QVERIFY(QFontMetrics(fit.font).horizontalAdvance(line) <= header->textWidth(mnemonic));
    // The header grew to two lines, and the column kept its width.
    QTRY_VERIFY(header->height() >= oneLine + QFontMetrics(fit.font).height() - 2);
    // The column keeps its width of 105; only the header's height changes.
    QCOMPARE(header->sectionSize(mnemonic), 105);
    windows.close(pdo);
}

void TestWindowLook::shortMessagesStayOnOneLine_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    TextTable english;
    english.loadBuiltin();
    // Texts come from a local built-in English table, independent of whatever uiTexts holds.
    QTest::newRow("payload gate") << int(QMessageBox::Critical) << english.text(text::kMainPayloadTooLarge);
    QTest::newRow("payload not set") << int(QMessageBox::Warning) << english.text(text::kLoRaPayloadSizeNotSet);
    QTest::newRow("no project") << int(QMessageBox::Critical) << english.text(text::kMainProjectNotValid);
    // The question is built from its three text parts with two language names between them.
    QTest::newRow("change language") << int(QMessageBox::Question)
                                     << english.text(text::kOptionsChangeLanguageFrom) + "English" + english.text(text::kOptionsChangeLanguageTo)
                                            + "Nederlands" + english.text(text::kOptionsChangeLanguageEnd);
    QTest::newRow("paste") << int(QMessageBox::Critical) << english.text(text::kRowPasteWrongSize);
}

void TestWindowLook::shortMessagesStayOnOneLine()
{
    QFETCH(int, icon);
    QFETCH(QString, text);

    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(QMessageBox::Icon(icon), text, QString(), nullptr);
    box->show();
    // Waits until the box is exposed, so its labels have their final laid-out sizes.
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // qt_msgbox_label is the object name QMessageBox gives its main text label.
    auto *label = box->findChild<QLabel *>("qt_msgbox_label");
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // Below two line spacings means the text stayed on a single line.
    QVERIFY2(label->height() < 2 * label->fontMetrics().lineSpacing(),
             qPrintable(QString("%1 pixels high").arg(label->height())));
    QCOMPARE(box->palette().color(QPalette::Window), kBackground);
    box->hide();
}

void TestWindowLook::longMessagesWrapInsideTheScreen()
{
    TextTable english;
    english.loadBuiltin();
    QString text;
    // Eight repeats make a detail long enough that it must wrap.
    for (int i = 0; i < 8; ++i)
        text += english.text(text::kMainPayloadTooLarge) + " ";
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(QMessageBox::Critical, english.text(text::kNewProjectNameNotValid), text, nullptr);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // qt_msgbox_informativelabel holds the detail, passed as the third argument to makeMessageBox.
    auto *reason = box->findChild<QLabel *>("qt_msgbox_informativelabel");
    QVERIFY(reason && reason->isVisible());
    QCOMPARE(reason->text(), text);
    QVERIFY(reason->height() >= 2 * reason->fontMetrics().lineSpacing());
    // Wrapping must keep the whole box within the screen's available width.
    QVERIFY(box->width() <= box->screen()->availableGeometry().width());
    box->hide();
}

void TestWindowLook::productIconInEverySize()
{
    // Each size is drawn for itself (small ones bolder), not scaled from another.
    const QIcon icon = productIcon();
    const QList<int> sizes{16, 20, 24, 32, 40, 48, 64, 128, 256};
    // Exactly nine sizes, no more: an extra size would fail here even if all the listed ones
    // exist.
    QCOMPARE(icon.availableSizes().size(), sizes.size());
    for (int size : sizes) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        // A device pixel ratio of 1.0 makes the pixmap's pixel size equal the requested size.
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // Opaque in the middle, clear in the corners (the tile is rounded).
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }
}

void TestWindowLook::choiceBoxButtons_data()
{
    QTest::addColumn<QString>("press"); // "Return", "Escape" or the caption clicked
    QTest::addColumn<int>("answer");
    // Answer 1 means the second button, "Back to the window"; 0 means the first, Discard.
    QTest::newRow("Return takes the default") << "Return" << 1;
    QTest::newRow("Escape takes the default") << "Escape" << 1;
    QTest::newRow("the other button") << "Discard" << 0;
}

// The question with captioned buttons: both captions, the default one safe for Return and
// Escape alike.
void TestWindowLook::choiceBoxButtons()
{
    QFETCH(QString, press);
    QFETCH(int, answer);
    // Loads the built-in texts so the captions match the English literals below.
    uiTexts().loadBuiltin();

    QStringList captions;
    QString defaultCaption;
    // The handler records the captions and the default, then presses as the row says; the box's
    // answer ends askChoice.
    whenModalShown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        for (QAbstractButton *button : box->buttons()) {
            captions << button->text();
            // Each button's accessible name must equal its caption.
            QCOMPARE(button->accessibleName(), button->text());
        }
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (press == "Return" || press == "Escape") {
            QTest::keyClick(box, press == "Return" ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == press)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    });
    MessageBoxService service;
    MessageService::Choice choice;
    choice.text = uiText(text::kDiscardChangesQuestion);
    choice.first = uiText(text::kDiscardChangesButton);
    choice.second = uiText(text::kBackToWindowButton);
    // firstIsDefault false makes the second button the default, so both Return and Escape land on
    // "Back to the window".
    choice.firstIsDefault = false;
    QCOMPARE(service.askChoice(choice) ? 0 : 1, answer);
    // Sorted, because the box may order its buttons differently.
    captions.sort();
    QCOMPARE(captions, (QStringList{"Back to the window", "Discard"}));
    QCOMPARE(defaultCaption, QString("Back to the window"));
}

QTEST_MAIN(TestWindowLook)
#include "test_window_look.moc"
