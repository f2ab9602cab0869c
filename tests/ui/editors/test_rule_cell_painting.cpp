// The tick boxes of a rule grid, painted under each style the Windows build ships and read back
// from the pixels: every box must show its own cell's value, whatever box was drawn before it.
#include "ui/editors/rule_grid_view.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/text/text_table.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>

using namespace swz;

namespace {

// The styles the Windows build ships; on Windows (and under Wine) windowsvista is its default.
const QStringList kShippedStyles{"windowsvista", "windows", "fusion"};

// Rows of the four tick-box columns of the LoRaWAN uplink grid (Enable, OnChange, OnCMD,
// OnTimer). The first is the row a technician found painted as ✗ ✓ ✓; the others mix runs of
// equal values with changes from box to box and from the end of one row to the next.
const QStringList kFlagRows{"YYNN", "NYNY", "YNYN", "NNNN", "YYYY", "NYYN", "YNNY", "NNYY",
                            "YNNN", "NYYY"};

const int kFlagColumns[] = {lora::kEnable, lora::kUpOnChange, lora::kUpOnCmd, lora::kUpOnTimer};

// Notes every check indicator the grid hands to the style, with the object the style may keep
// animation state on.
class IndicatorRecorder final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_IndicatorItemViewItemCheck || element == PE_IndicatorCheckBox)
            targets.append(option->styleObject);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    mutable QList<QPointer<QObject>> targets;
};

qint64 difference(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q))
                   + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

} // namespace

class TestRuleCellPainting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxesShowTheirOwnValues_data();
    void boxesShowTheirOwnValues();

private:
    void fillGrid(RuleList &list);
};

void TestRuleCellPainting::initTestCase()
{
    uiTexts().loadBuiltin();
#ifdef Q_OS_WIN
    // The Windows build ships the style plugin; a run without it would test the wrong look.
    QVERIFY2(QStyleFactory::keys().contains("windowsvista", Qt::CaseInsensitive),
             qPrintable(QStyleFactory::keys().join(' ')));
#endif
}

void TestRuleCellPainting::boxesShowTheirOwnValues_data()
{
    QTest::addColumn<QString>("style");
    const QStringList available = QStyleFactory::keys();
    for (const QString &name : kShippedStyles) {
        if (available.contains(name, Qt::CaseInsensitive))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestRuleCellPainting::fillGrid(RuleList &list)
{
    list.prepare(lora::kRowsFixedFPort, true);
    for (int r = 0; r < kFlagRows.size(); ++r) {
        list.setCell(r + 1, lora::kStartByte, QString::number(1 + 4 * r));
        list.setCell(r + 1, lora::kNumByte, "4");
        for (int i = 0; i < 4; ++i)
            list.setCell(r + 1, kFlagColumns[i], kFlagRows[r][i] == 'Y' ? kFlagYes : kFlagNo);
    }
}

void TestRuleCellPainting::boxesShowTheirOwnValues()
{
    QFETCH(QString, style);
    RuleList list(loRaWanRulesDefinition().lists[lora::kUplink]);
    fillGrid(list);

    // As the user sees it: the style alone, the grid painted twice (shown, then grabbed), no
    // cell current or selected.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(style));
    QVERIFY(plain);
    RuleGridView grid(list, nullptr);
    grid.setStyle(plain.get());
    grid.resize(760, 20 * (kFlagRows.size() + 4) + 40);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.clearSelection();
    grid.setCurrentIndex({});
    const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shot.devicePixelRatio();

    // What a ticked and an unticked box look like in this style, drawn with no history.
    QStyleOption base;
    base.initFrom(&grid);
    base.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    const QSize indicator(plain->pixelMetric(QStyle::PM_IndicatorWidth, &base, &grid),
                          plain->pixelMetric(QStyle::PM_IndicatorHeight, &base, &grid));
    auto reference = [&](const QColor &background, bool ticked) {
        QImage image((QSizeF(indicator) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(background);
        QPainter painter(&image);
        QStyleOptionViewItem box;
        box.QStyleOption::operator=(base);
        box.styleObject = nullptr;
        box.rect = QRect(QPoint(), indicator);
        box.state |= ticked ? QStyle::State_On : QStyle::State_Off;
        plain->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &painter, &grid);
        return image;
    };

    int checked = 0;
    for (int r = 0; r < kFlagRows.size() + 3; ++r) {
        for (int column : kFlagColumns) {
            const QModelIndex index = list.index(r, column);
            const QRect cell = grid.visualRect(index);
            if (!grid.viewport()->rect().contains(cell))
                continue;
            const QRect boxRect = QStyle::alignedRect(grid.layoutDirection(), Qt::AlignCenter,
                                                      indicator, cell);
            const QRect pixels(boxRect.topLeft() * ratio, boxRect.size() * ratio);
            const QImage painted = shot.copy(pixels);
            // The cell's tint, from its corner (clear of the box and of the grid lines).
            const QColor background = shot.pixelColor((cell.topLeft() + QPoint(2, 2)) * ratio);
            const QImage on = reference(background, true);
            const QImage off = reference(background, false);
            QVERIFY2(difference(on, off) > 0, "the style draws both states alike");
            const bool shownTicked = difference(painted, on) < difference(painted, off);
            const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            QVERIFY2(shownTicked == ticked,
                     qPrintable(QStringLiteral("row %1, column %2 (%3): shown %4, value %5")
                                    .arg(r + 1)
                                    .arg(column)
                                    .arg(list.definition().columns[column - 1].attribute)
                                    .arg(shownTicked ? "ticked" : "unticked",
                                         ticked ? "ticked" : "unticked")));
            ++checked;
        }
    }
    QCOMPARE(checked, 4 * (kFlagRows.size() + 3));

    // The cause the pixels above show only under an animating style: a box handed to the style
    // with an object to keep state on is animated from the state of the box drawn before it.
    auto *recorder = new IndicatorRecorder(QStyleFactory::create(style));
    std::unique_ptr<QStyle> recording(recorder);
    grid.setStyle(recording.get());
    grid.viewport()->grab();
    QVERIFY(recorder->targets.size() >= checked);
    for (const QPointer<QObject> &target : std::as_const(recorder->targets))
        QVERIFY2(!target, qPrintable(QStringLiteral("a box was drawn with %1 as its animation target")
                                         .arg(target ? target->metaObject()->className() : "")));
    grid.setStyle(nullptr);
}

QTEST_MAIN(TestRuleCellPainting)
#include "test_rule_cell_painting.moc"
