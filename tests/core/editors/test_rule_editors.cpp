// The value ranges the rule editors declare are the ones their readers hold to: for every column
// with a range, a rule at either end passes the window's check, the EDS writer's reader and the
// data-array map, and a rule just outside is refused by the check and by every reader that
// reads that column.
#include "core/map/map_support.h"

#include "core/canopen/canopen_rules.h"
#include "core/canopen/eds_file.h"
#include "core/editors/rule_editors.h"
#include "core/map/data_array_map.h"
#include "core/project/project_model.h"
#include "core/text/text_table.h"

#include <QTemporaryDir>
#include <QTest>

using namespace swz;

class TestRuleEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void declaredRangesHold_data();
    void declaredRangesHold();
};

namespace {

// The largest payload a frame carries, in variable FPort mode: every LoRaWAN column is checked
// and the byte count's run-time top is its declared one.
constexpr LoRaWanLimits kLimits{255, false};

// The columns whose range the EDS writer's reader holds a rule to.
bool edsReads(const RuleEditor &editor, const QString &attribute)
{
    if (editor.file == &ProjectFiles::sdoServer)
        return attribute == canopen_names::kIndex || attribute == canopen_names::kSubIndex;
    if (editor.file == &ProjectFiles::pdo)
        return attribute == canopen_names::kDimension;
    return false;
}

// The columns that place a rule on the data array.
bool mapReads(const RuleEditor &editor, const QString &attribute)
{
    if (attribute.startsWith(QStringLiteral("Address_B")))
        return true;
    switch (editor.placement) {
    case ArrayPlacement::StartAndCount:
        return attribute == lora::kStartByteAttribute || attribute == lora::kNumByteAttribute;
    case ArrayPlacement::SdoObject:
        return attribute == canopen_names::kIndex || attribute == canopen_names::kSubIndex
               || attribute == canopen_names::kNByte;
    case ArrayPlacement::SdoValue:
        return attribute == canopen_names::kNByte;
    case ArrayPlacement::Pdo:
        return attribute == canopen_names::kCobId || attribute == canopen_names::kDimension;
    }
    return false;
}

} // namespace

void TestRuleEditors::declaredRangesHold_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("column");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("inRange");

    int ranged = 0;
    const std::span<const RuleEditor> editors = ruleEditors();
    for (int e = 0; e < int(editors.size()); ++e) {
        const RuleTableDefinition &definition = editors[std::size_t(e)].definition();
        for (int l = 0; l < 2; ++l) {
            const RuleListDefinition &list = definition.lists[std::size_t(l)];
            for (int c = 1; c <= list.columns.size(); ++c) {
                const ValueRange range = list.columns[c - 1].range;
                if (!range.declared())
                    continue;
                ++ranged;
                const QByteArray name = (list.element + u' ' + list.columns[c - 1].attribute).toUtf8();
                QTest::newRow(name + " low") << e << l << c << range.low << true;
                QTest::newRow(name + " high") << e << l << c << range.high << true;
                QTest::newRow(name + " below") << e << l << c << range.low - 1 << false;
                QTest::newRow(name + " above") << e << l << c << range.high + 1 << false;
            }
        }
    }
    // Every number column of the four editors: 7 LoRaWAN, 14 SDO server, 18 SDO client, 22 PDO.
    QCOMPARE(ranged, 61);
}

void TestRuleEditors::declaredRangesHold()
{
    QFETCH(int, editor);
    QFETCH(int, list);
    QFETCH(int, column);
    QFETCH(qint64, value);
    QFETCH(bool, inRange);

    const RuleEditor &rules = ruleEditors()[std::size_t(editor)];
    QStringList buffer;
    RuleTable table(rules.definition(), buffer);
    rules.prepare(table, kLimits);
    // One rule, every other cell at the top of its range (all addresses in use), flags set.
    RuleList &grid = table.list(list);
    const RuleListDefinition &declared = grid.definition();
    for (int c = 1; c <= declared.columns.size(); ++c) {
        const RuleColumn &cell = declared.columns[c - 1];
        QString text = QStringLiteral("m");
        if (cell.range.declared())
            text = QString::number(cell.range.high);
        else if (cell.kind == RuleColumn::Kind::CheckBox)
            text = kFlagYes;
        grid.setCell(1, c, text);
    }
    const QString attribute = declared.columns[column - 1].attribute;
    grid.setCell(1, column, QString::number(value));

    const Faults faults = rules.check(table, kLimits);
    if (inRange) {
        QCOMPARE(faults, Faults());
    } else {
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults[0].list, declared.element);
        QCOMPARE(faults[0].row, 1);
    }

    QTemporaryDir dir;
    const QString folder = map_support::writeProject(dir, {}, {}, {}, {},
                                                      map_support::parGen(255, "Variable"));
    const ProjectFiles files = ProjectFiles::of(folder);
    QVERIFY(testing_support::writeFile(files.*rules.file, table.document()));
    const ProjectModel project(files);

    EdsGenerator eds(files);
    eds.useProject(&project);
    const Result<void> read =
        rules.file == &ProjectFiles::pdo ? eds.readPdoTable() : eds.readSdoObjects();
    const bool edsRefuses = !inRange && edsReads(rules, attribute);
    QCOMPARE(!read, edsRefuses);
    if (edsRefuses)
        QCOMPARE(read.error().attribute, attribute);

    const DataArrayMap map = DataArrayMap::of(project);
    QVERIFY(map.readFailures().isEmpty());
    const bool mapRefuses = !inRange && mapReads(rules, attribute);
    QCOMPARE(map.notMapped(), mapRefuses ? 1 : 0);
    QCOMPARE(map.rules().size(), mapRefuses ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestRuleEditors)
#include "test_rule_editors.moc"
