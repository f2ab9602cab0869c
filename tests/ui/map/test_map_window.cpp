// The "Data Array Map" window: what a hover shows, what a finding highlights, how a rule is
// opened, the keyboard, the main window's button and Save Image.
#include "core/image/image_support.h"
#include "core/map/map_support.h"
#include "ui_support.h"

#include "ui/app/main_window.h"
#include "ui/canopen/canopen_windows.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "ui/lorawan/lorawan_rules_window.h"
#include "ui/map/data_array_map_window.h"
#include "core/map/map_report.h"

#include "ui/widgets/file_dialogs.h"

#include <QHelpEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

using namespace swz;

namespace {

// The configurator's main window with the fixture project open.
struct PlantInMainWindow
{
    PlantInMainWindow()
    {
        main = std::make_unique<MainWindow>(shell, dir.path());
        (void)createProject(shell.workspace, "Plant", shell.state);
        shell.refreshProjectFiles();
        image_support::makeProject(dir, "PROJECTS/Plant", "map/plant");
        main->applyLanguage();
    }

    MessageRecorder recorder;
    QTemporaryDir dir;
    Shell shell;
    std::unique_ptr<MainWindow> main;
};

// The map window of the fixture project, on screen without blocking the test.
struct MapWindow
{
    MapWindow()
        : window([this] { return ProjectFiles::of(folder); }, [] { return QStringLiteral("Plant"); })
    {
        folder = image_support::makeProject(dir, "Plant", "map/plant");
        window.prepareToShow();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QTreeWidgetItem *finding(int index) const { return window.findingList()->topLevelItem(index); }

    QTemporaryDir dir;
    QString folder;
    DataArrayMapWindow window;
};

QSet<int> positions(std::initializer_list<int> list)
{
    return QSet<int>(list);
}

} // namespace

class TestMapWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void hoverListsEveryRuleOnTheByte();
    void choosingAFindingHighlightsItsBytes();
    void doubleClickOpensTheRuleAtItsRow_data();
    void doubleClickOpensTheRuleAtItsRow();
    void keyboard();
    void buttonOpensTheMapOfWhatIsSaved();
    void saveImage_data();
    void saveImage();
    void failedSaveIsReported();
};

void TestMapWindow::hoverListsEveryRuleOnTheByte()
{
    MapWindow map;
    const QString expected = "Byte 303\n"
                             "Written by:\n"
                             "LoRaWAN, LoRaWAN Downlink, row 1, byte 4: Set points\n"
                             "SDO Server, SDO in Write, row 1, byte 2: Pump set point from master\n"
                             "Read by:\n"
                             "PDO, Transmit PDO, row 1, byte 2: Pump set point";
    QTableView *grid = map.window.byteGrid();
    const QModelIndex cell = map.window.gridModel().indexOf(303);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), expected);

    // The pointer resting on the cell shows it.
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QHelpEvent hover(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &hover);
    QTRY_COMPARE(QToolTip::text(), expected);
    QToolTip::hideText();
}

void TestMapWindow::choosingAFindingHighlightsItsBytes()
{
    MapWindow map;
    QTreeWidget *findings = map.window.findingList();
    const ByteGridModel &model = map.window.gridModel();
    QCOMPARE(findings->topLevelItemCount(), 3);
    QVERIFY(model.highlighted().isEmpty());

    findings->setCurrentItem(map.finding(0)); // written twice: 302 and 303
    QCOMPARE(model.highlighted(), positions({302, 303}));
    QVERIFY(model.indexOf(302).data(ByteGridModel::HighlightRole).toBool());
    QVERIFY(!model.indexOf(301).data(ByteGridModel::HighlightRole).toBool());
    // The grid goes to the first byte, so the rules on it show beside the map.
    QCOMPARE(map.window.byteGrid()->currentIndex(), model.indexOf(302));
    QCOMPARE(map.window.byteRuleList()->count(), 3);

    findings->setCurrentItem(map.finding(2)); // written, never read: 20 and 21
    QCOMPARE(model.highlighted(), positions({20, 21}));
    map.finding(1)->setExpanded(true); // its rules are listed once it is opened
    findings->setCurrentItem(map.finding(1)->child(0)); // a rule: its own bytes
    QCOMPARE(model.highlighted(), positions({40, 41, 42, 43, 44, 45}));
}

void TestMapWindow::doubleClickOpensTheRuleAtItsRow_data()
{
    QTest::addColumn<int>("finding");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("gridRow");
    QTest::newRow("SDO server, SDO in Write, row 1") << 0 << 1 << "TFSet_SDO_Server_Access" << 1 << 1;
    QTest::newRow("LoRaWAN uplink, row 1 (the second rule)") << 1 << 0 << "TFLoRa_Set_Access" << 0 << 2;
    QTest::newRow("receive PDO, row 4") << 2 << 0 << "TFSet_PDO_Access" << 0 << 4;
}

// Through the main window, as the user does it: the rule's window opens on its page with the
// rule's row current and selected.
void TestMapWindow::doubleClickOpensTheRuleAtItsRow()
{
    QFETCH(int, finding);
    QFETCH(int, rule);
    QFETCH(QString, window);
    QFETCH(int, page);
    QFETCH(int, gridRow);

    PlantInMainWindow configurator;
    DataArrayMapWindow *map = configurator.main->dataArrayMapWindow();
    QVERIFY(map->prepareToShow());
    map->show();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QTreeWidget *findings = map->findingList();
    findings->topLevelItem(finding)->setExpanded(true);
    QTreeWidgetItem *item = findings->topLevelItem(finding)->child(rule);
    findings->scrollToItem(item);
    findings->doItemsLayout();
    const QRect place = findings->visualItemRect(item);
    QVERIFY(!place.isEmpty());

    QString opened;
    int shownPage = -1;
    QList<int> selected;
    whenModalShown([&](QWidget *modal) {
        opened = modal->objectName();
        if (auto *rules = qobject_cast<RuleTableWindow *>(modal)) {
            shownPage = rules->pages()->currentIndex();
            selected = rules->grid(rules->activeList())->selectedGridRows();
        }
        static_cast<QDialog *>(modal)->reject();
    });
    // A double-click is a press, a release and the second press.
    QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(findings->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(opened, window);
    QCOMPARE(shownPage, page);
    QCOMPARE(selected, QList<int>{gridRow});
    map->reject();
}

void TestMapWindow::keyboard()
{
    MapWindow map;
    DataArrayMapWindow &window = map.window;
    QSignalSpy requested(&window, &DataArrayMapWindow::ruleRequested);
    QTableView *grid = window.byteGrid();
    QCOMPARE(QApplication::focusWidget(), grid);

    // The arrows walk the bytes; the list beside shows the rules on the current one.
    QTest::keyClick(grid, Qt::Key_Down);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentIndex(), window.gridModel().indexOf(40));
    QCOMPARE(window.byteRuleList()->count(), 2);
    QCOMPARE(window.byteRuleList()->accessibleName(), QString("Rules on byte 40"));

    // Tab to the findings: Down chooses one, Right opens it, Return on a rule asks for it.
    QTest::keyClick(grid, Qt::Key_Tab);
    QTreeWidget *findings = window.findingList();
    QCOMPARE(QApplication::focusWidget(), findings);
    QTest::keyClick(findings, Qt::Key_Home);
    QCOMPARE(window.gridModel().highlighted(), positions({302, 303}));
    QTest::keyClick(findings, Qt::Key_Right);
    QTest::keyClick(findings, Qt::Key_Down);
    QCOMPARE(findings->currentItem(), map.finding(0)->child(0));
    QTest::keyClick(findings, Qt::Key_Return);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.takeFirst(), (QVariantList{"LoRaWAN_SetAccess.xml", 1, 1}));
    QVERIFY(window.isVisible()); // Return never closes the map

    QTest::keyClick(findings, Qt::Key_Tab);
    QListWidget *rules = window.byteRuleList();
    QCOMPARE(QApplication::focusWidget(), rules);
    rules->setCurrentRow(2); // on byte 302: the transmit PDO
    QTest::keyClick(rules, Qt::Key_Return);
    QCOMPARE(requested.takeFirst(), (QVariantList{"PDO_CANopen.xml", 1, 1}));

    QTest::keyClick(rules, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Btn_Save_Image"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

// Enabled with a project only; each opening reads the files as they are then.
void TestMapWindow::buttonOpensTheMapOfWhatIsSaved()
{
    PlantInMainWindow configurator;
    auto *button = configurator.main->findChild<QPushButton *>("Btn_Data_Array_Map");
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), uiText(text::kMapCaption));
    QCOMPARE(button->toolTip(), uiText(text::kMapButtonHint));

    QList<int> seen;
    const auto openAndCount = [&] {
        whenModalShown([&](QWidget *modal) {
            if (auto *map = qobject_cast<DataArrayMapWindow *>(modal))
                seen.append(int(map->findings().size()));
            static_cast<QDialog *>(modal)->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
    };
    openAndCount();
    // Without the receive PDO of the outdoor temperature, bytes 20 and 21 are no finding.
    QByteArray pdos = testing_support::readFile(configurator.shell.files.pdo);
    const qsizetype outdoor = pdos.indexOf("<row COB-ID=\"0x184\"");
    QVERIFY(outdoor > 0);
    pdos.remove(outdoor, pdos.indexOf('\n', outdoor) - outdoor);
    QVERIFY(testing_support::writeFile(configurator.shell.files.pdo, pdos));
    openAndCount();
    QCOMPARE(seen, (QList<int>{3, 2})); // the receive PDOs gone: 20-21 no longer written

    configurator.shell.state.projectFolder.clear();
    configurator.main->applyLanguage();
    QVERIFY(!button->isEnabled());
}

void TestMapWindow::saveImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG") << "plant.png";
    QTest::newRow("SVG") << "plant.SVG";
}

void TestMapWindow::saveImage()
{
    QFETCH(QString, name);
    MapWindow map;
    MessageRecorder recorder;
    map.window.findingList()->setCurrentItem(map.finding(0));
    const QString path = map.dir.filePath(name);
    NextFileNames next;
    next.queue(path);
    QTest::mouseClick(map.window.findChild<QPushButton *>("Btn_Save_Image"), Qt::LeftButton);
    QVERIFY2(recorder.recorded().isEmpty(), qPrintable(recorder.lastText()));
    QCOMPARE(next.requests().size(), 1);
    QCOMPARE(next.requests().first().mode, FileRequest::Mode::Save);
    QCOMPARE(QFileInfo(next.requests().first().startPath).fileName(), QString("Plant-map.png"));

    const MapPicture picture = drawMapPicture(map.window.map(), map.window.findings(),
                                              "Data array map of Plant", {302, 303});
    const QByteArray written = testing_support::readFile(path);
    if (name.endsWith(".png")) {
        QImage image;
        QVERIFY(image.loadFromData(written, "PNG"));
        QCOMPARE(image.size(), picture.size);
        QCOMPARE(image, mapPictureImage(picture)); // the chosen finding's frames included
    } else {
        QCOMPARE(written, mapPictureSvg(picture));
    }
}

void TestMapWindow::failedSaveIsReported()
{
    MapWindow map;
    MessageRecorder recorder;
    // A folder where the picture should go: the write path refuses to replace it.
    const QString folder = map.dir.filePath("Plant");
    QVERIFY(!map.window.saveImage(folder));
    QCOMPARE(recorder.recorded().size(), 1);
    QVERIFY2(recorder.lastText().startsWith(uiText(text::kCannotWriteFile))
                 && recorder.lastText().contains(QDir::toNativeSeparators(folder)),
             qPrintable(recorder.lastText()));
    QVERIFY(QFileInfo(folder).isDir());
}

QTEST_MAIN(TestMapWindow)
#include "test_map_window.moc"
