// Walks the accessibility tree of every window, as a screen reader or a UI automation tool
// sees it, and fails on any control a user can operate that has no name to be read out.
#include "ui/app/all_windows.h"

#include "core/text/text_table.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>

using namespace swz;

namespace {

// The roles of controls that a user operates: these must be named.
bool isOperable(QAccessible::Role role)
{
    // Only the roles listed here must carry a name; any other role, such as a label, static text
    // or a grouping pane, returns false and is never reported, though its children are still
    // walked.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::HotkeyField:
        return true;
    default:
        return false;
    }
}

// Roles whose children belong to the control itself (the entries of a list, the cells of a
// grid, the pop-up of a drop-down list) and are checked, where needed, by the control's rule.
bool hasOwnParts(QAccessible::Role role)
{
    // For these roles the walk does not descend, so list entries, grid cells and the inner editor
    // of a spin box or combo box are not checked as separate controls; grid cells are checked
    // instead by checkGridCells.
    return role == QAccessible::ComboBox || role == QAccessible::List
           || role == QAccessible::Table || role == QAccessible::Tree
           || role == QAccessible::EditableText || role == QAccessible::SpinBox;
}

// Gives an empty string when the interface has no QObject behind it; callers then treat it the
// same as a control without an object name.
QString objectNameOf(QAccessibleInterface *iface)
{
    return iface->object() ? iface->object()->objectName() : QString();
}

// The names that label a control through the labelled-by relation (a label's buddy).
QStringList labelNames(QAccessibleInterface *iface)
{
    QStringList names;
    // Each entry pairs the interface of one object that labels this control with the kind of
    // relation found.
    const auto relations = iface->relations(QAccessible::Label);
    for (const auto &[label, relation] : relations) {
        Q_UNUSED(relation);
        // A null label interface is skipped rather than dereferenced.
        if (label)
            names.append(label->text(QAccessible::Name).trimmed());
    }
    // QString compares by content, so this drops labels whose text was blank or only whitespace:
    // such a label does not count as naming the control.
    names.removeAll(QString());
    return names;
}

// What a screen reader would announce for the control: its own name, or for a drop-down list
// (whose name on Linux is always its current entry) the label that labels it.
QString announcedName(QAccessibleInterface *iface)
{
    // A combo box's own Name text is ignored: only the first non-blank label counts, so
    // setAccessibleName alone does not make a combo box pass.
    if (iface->role() == QAccessible::ComboBox) {
        const QStringList labels = labelNames(iface);
        return labels.isEmpty() ? QString() : labels.first();
    }
    // The name is trimmed, so a name of only spaces counts as missing.
    return iface->text(QAccessible::Name).trimmed();
}

// Results gathered across the whole recursive walk of one window.
struct Walk
{
    // One line per problem, in the form "window/object (role 0x..): reason".
    QStringList faults;
    QSet<QString> named; // object names of operable controls that passed
};

// Checks only the first row of a QTableView and only the columns whose first cell has check-state
// data; each such tick box must be checkable and named. A grid that is not a QTableView, or has no
// model or no rows, is left unchecked.
void checkGridCells(QAccessibleInterface *grid, const QString &where, Walk &walk)
{
    QAccessibleTableInterface *table = grid->tableInterface();
    auto *view = qobject_cast<QTableView *>(grid->object());
    if (!table || !view || !view->model() || view->model()->rowCount() == 0)
        return;
    const QAbstractItemModel *model = view->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        // A column is taken as a tick-box column only if its first cell has check-state data;
        // other columns are skipped.
        if (!model->index(0, column).data(Qt::CheckStateRole).isValid())
            continue;
        QAccessibleInterface *cell = table->cellAt(0, column);
        // A missing cell interface is reported as a fault and that column skipped.
        if (!cell) {
            walk.faults << where + QString(": no cell at column %1").arg(column);
            continue;
        }
        if (!cell->state().checkable)
            walk.faults << where + QString(": tick box of column %1 not checkable").arg(column);
        if (cell->text(QAccessible::Name).trimmed().isEmpty())
            walk.faults << where + QString(": tick box of column %1 has no name").arg(column);
    }
}

void walkTree(QAccessibleInterface *iface, const QString &window, Walk &walk, int depth = 0)
{
    // Null or invalid interfaces and anything deeper than 40 levels end that branch without a
    // fault.
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::Role role = iface->role();
    if (isOperable(role)) {
        const QString objectName = objectNameOf(iface);
        // For example a push button (role 0x2B) named Btn_OK in window TFNew_Project gives
        // "TFNew_Project/Btn_OK (role 0x2b)"; a control without an object name shows "<unnamed>".
        const QString where = QString("%1/%2 (role 0x%3)")
                                  .arg(window, objectName.isEmpty() ? "<unnamed>" : objectName)
                                  .arg(int(role), 0, 16);
        // The checks run in order: a missing name is reported first, then a name equal to the
        // object name; only a control with a non-empty object name that passes both is recorded as
        // named.
        const QString name = announcedName(iface);
        if (name.isEmpty())
            walk.faults << where + ": no accessible name";
        else if (!objectName.isEmpty() && name == objectName)
            walk.faults << where + ": named by its internal name";
        else if (!objectName.isEmpty())
            walk.named.insert(objectName);
        // Tick-box cells of a grid are checked here, before the return below stops the descent
        // into its cells.
        if (role == QAccessible::Table)
            checkGridCells(iface, where, walk);
        // Operable controls without own parts, such as push buttons, still have their children
        // walked.
        if (hasOwnParts(role))
            return;
    }
    // Children are visited in index order, one level deeper each time.
    for (int i = 0; i < iface->childCount(); ++i)
        walkTree(iface->child(i), window, walk, depth + 1);
}

// The window's object name becomes the prefix of every fault line.
Walk walkWindow(QWidget *window)
{
    Walk walk;
    walkTree(QAccessible::queryAccessibleInterface(window), window->objectName(), walk);
    return walk;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void everyOperableControlIsNamed_data();
    void everyOperableControlIsNamed();
    void theWalkFindsUnnamedControls_data();
    void theWalkFindsUnnamedControls();
    void namesFollowTheLanguage_data();
    void namesFollowTheLanguage();
};

// Runs after each test function, so every case starts with the English texts.
void TestAccessibleNames::cleanup()
{
    // The text table is the process's own: the next case starts in English again.
    QString english = QStringLiteral("English");
    // loadLanguage takes the language by reference and may change it, so it is passed in a
    // variable.
    loadLanguage(uiTexts(), QString(), english);
}

void TestAccessibleNames::everyOperableControlIsNamed_data()
{
    QTest::addColumn<QString>("window");
    // Controls the walk must reach and find named: proof that it went through the window.
    QTest::addColumn<QStringList>("reached");

    // Each row names a window opened through AllWindows and the object names the walk must record
    // as named there.
    QTest::newRow("main window") << "TFCorvaneFirmWare"
                                 << QStringList{"Btn_Info", "Btn_Opz", "Btn_Close", "Btn_New",
                                                "Btn_CreateBin", "L_Ondrix"};
    QTest::newRow("new configuration") << "TFNew_Project"
                                       << QStringList{"E_New_Proj", "Btn_From_Images", "Btn_OK", "Btn_Cancel"};
    QTest::newRow("open configuration") << "TFOpenConf"
                                        << QStringList{"ListBox1", "Btn_Show_Folder", "Btn_OK", "Btn_Cancel"};
    QTest::newRow("options") << "TFSoftOptions"
                             << QStringList{"L_Lang1", "L_Lang6", "Btn_Next", "CB_En_Con",
                                            "CB_Update", "Btn_Check_Update",
                                            "CB_Soft_Set_Jump_Table", "Btn_OK", "Btn_Cancel"};
    QTest::newRow("about") << "TFAbout" << QStringList{"LbButton1", "Label4"};
    QTest::newRow("update") << "TFBoot"
                            << QStringList{"E_IP1", "E_IP4", "CB_Update_Options",
                                           "CB_Update_Option_Read_Back", "Btn_Update",
                                           "Btn_Cancel"};
    QTest::newRow("communication") << "TFParGen"
                                   << QStringList{"CB_LoRa_RF_Band", "CB_LoRa_FrequencySubBand",
                                                  "CB_LoRa_Network_Type", "CB_LoRa_DataRate",
                                                  "CB_LoRa_Transmission_Type",
                                                  "CB_LoRa_Activation_Method", "CB_LoRa_FPort",
                                                  "CB_CANopen_Baudrate", "E_LoRa_Application_Key",
                                                  "E_CANopen_NetOpe_Delay", "E_Ethernet_GAT4",
                                                  "CP_LoRaWAN_Header", "Btn_OK"};
    QTest::newRow("LoRaWAN access") << "TFLoRa_Set_Access"
                                    << QStringList{"ACG_LoRa_Uplink", "ACG_LoRa_Downlink",
                                                   "Btn_PasteRow"};
    QTest::newRow("SDO server") << "TFSet_SDO_Server_Access" << QStringList{"sga", "sgb"};
    // Both SDO windows use the same object names for their two grids.
    QTest::newRow("SDO client") << "TFSet_SDO_Client_Access" << QStringList{"sga", "sgb"};
    QTest::newRow("PDO") << "TFSet_PDO_Access" << QStringList{"sga", "sgb", "Btn_DelRow"};
    QTest::newRow("data array map") << "DataArrayMapWindow"
                                    << QStringList{"ByteGrid", "FindingList", "ByteRuleList",
                                                   "Btn_Save_Image", "Btn_Cancel"};
    QTest::newRow("fleet") << "FleetWindow"
                           << QStringList{"E_Fleet_Devices", "Btn_Fleet_Devices", "E_Fleet_Folder",
                                          "Btn_Fleet_Folder", "CB_Fleet_Generate_Keys",
                                          "LB_Fleet_Result", "Btn_Fleet_Start", "Btn_Cancel"};
}

// Opens one window, walks it and reports every fault at once, then checks that each expected
// control was reached.
void TestAccessibleNames::everyOperableControlIsNamed()
{
    QFETCH(QString, window);
    QFETCH(QStringList, reached);

    AllWindows windows;
    QWidget *shown = windows.open(window);
    const Walk walk = walkWindow(shown);
    // Faults are joined with line breaks so a failure shows the whole list in one message.
    QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join("\n")));
    // Without this a walk that stopped early would pass, finding no faults because it found
    // nothing.
    for (const QString &name : reached)
        QVERIFY2(walk.named.contains(name), qPrintable(name + " was not reached"));
    windows.close(shown);
}

void TestAccessibleNames::theWalkFindsUnnamedControls_data()
{
    // Selects which faulty control is added: 0 an icon-only button, 1 a combo box without a label,
    // 2 a grid named by its object name.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("icon-only button") << 0 << "no accessible name";
    QTest::newRow("drop-down list named by its entry only") << 1 << "no accessible name";
    QTest::newRow("list named by its object name") << 2 << "named by its internal name";
}

// The walk itself must fail where it should: a button with only an icon, a drop-down list
// without a label and a grid left with its internal name are each reported.
void TestAccessibleNames::theWalkFindsUnnamedControls()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);

    AllWindows windows;
    // Any window that passes the first test serves as a host; TFNew_Project is one.
    QWidget *window = windows.open("TFNew_Project");
    QWidget *added = nullptr;
    if (kind == 0) {
        auto *button = new QPushButton(window);
        button->setIcon(window->style()->standardIcon(QStyle::SP_DialogOkButton));
        added = button;
    } else if (kind == 1) {
        auto *combo = new QComboBox(window);
        combo->addItem("AS923");
        // announcedName reads only labels for a combo box, so this name leaves the control unnamed
        // for the walk.
        combo->setAccessibleName("RF Band"); // has no effect on Linux; a buddy label would
        added = combo;
    } else {
        auto *grid = new QTableView(window);
        // With object name "sga" below, the accessible name equals the object name and is reported
        // as an internal name.
        grid->setAccessibleName("sga");
        added = grid;
    }
    added->setObjectName(kind == 2 ? "sga" : "Added");
    // A child added to a window already shown stays hidden until shown.
    added->show();
    const Walk walk = walkWindow(window);
    const QString fault = walk.faults.join("\n");
    // Matching the object name followed by " (role" ties the fault to the added control, for
    // example "TFNew_Project/Added (role 0x2b): no accessible name".
    QVERIFY2(fault.contains(added->objectName() + " (role") && fault.contains(expected),
             qPrintable(fault));
    delete added;
    // With the added control gone the window must be clean again, so the fault came from it alone.
    QVERIFY(walkWindow(window).faults.isEmpty());
    windows.close(window);
}

void TestAccessibleNames::namesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // The id of the UI text whose translation must become the control's announced name.
    QTest::addColumn<int>("text"); // the UI text that names it

    QTest::newRow("Information icon") << "TFCorvaneFirmWare" << "Btn_Info" << int(text::kMainInformation);
    QTest::newRow("Options icon") << "TFCorvaneFirmWare" << "Btn_Opz" << int(text::kMainOptions);
    QTest::newRow("Close icon") << "TFCorvaneFirmWare" << "Btn_Close" << int(text::kMainCloseConfigurator);
    QTest::newRow("name field") << "TFNew_Project" << "E_New_Proj" << int(text::kNewProjectNameLabel);
    QTest::newRow("project list") << "TFOpenConf" << "ListBox1" << int(text::kOpenConfigurationListLabel);
    QTest::newRow("update option") << "TFBoot" << "CB_Update_Options" << int(text::kUpdateOperationLabel);
    QTest::newRow("RF band") << "TFParGen" << "CB_LoRa_RF_Band" << int(text::kParamsRfBand);
    QTest::newRow("baud rate") << "TFParGen" << "CB_CANopen_Baudrate" << int(text::kParamsBitRate);
    QTest::newRow("uplink grid") << "TFLoRa_Set_Access" << "ACG_LoRa_Uplink" << int(text::kLoRaUplinkTab);
    QTest::newRow("SDO server write grid") << "TFSet_SDO_Server_Access" << "sgb" << int(text::kSdoServerWriteTab);
    QTest::newRow("SDO client read grid") << "TFSet_SDO_Client_Access" << "sga" << int(text::kSdoClientReadTab);
    QTest::newRow("transmit PDO grid") << "TFSet_PDO_Access" << "sgb" << int(text::kPdoTransmitTab);
    QTest::newRow("data array") << "DataArrayMapWindow" << "ByteGrid" << int(text::kMapDataArray);
    QTest::newRow("findings") << "DataArrayMapWindow" << "FindingList" << int(text::kMapFindings);
    QTest::newRow("map button") << "TFCorvaneFirmWare" << "Btn_Data_Array_Map" << int(text::kMapCaption);
    QTest::newRow("fleet button") << "TFCorvaneFirmWare" << "Btn_Fleet" << int(text::kFleetCaption);
    QTest::newRow("report button") << "TFCorvaneFirmWare" << "Btn_Report" << int(text::kReportCaption);
    QTest::newRow("devices file") << "FleetWindow" << "E_Fleet_Devices" << int(text::kFleetDevicesFile);
    QTest::newRow("fleet result") << "FleetWindow" << "LB_Fleet_Result" << int(text::kFleetResult);
}

void TestAccessibleNames::namesFollowTheLanguage()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, text);

    AllWindows windows;
    // Every window exists before the language changes, as after a while of work.
    for (const QString &name : AllWindows::names())
        windows.close(windows.open(name));

    // The English text is kept to prove afterwards that the name really changed.
    const QString english = uiTexts().text(text);
    // Unique per text id: id 42 gives "Tradotto 42".
    const QString translated = QStringLiteral("Tradotto %1").arg(text);
    // Writes a language file holding one entry, for id 42 the line "STR42 = Tradotto 42".
    QVERIFY(testing_support::writeFile(windows.shell.workspace.languageFolder + "/Prova.lng",
                                       QStringLiteral("STR%1 = %2\n").arg(text).arg(translated)
                                           .toUtf8()));
    QString language = QStringLiteral("Prova");
    loadLanguage(uiTexts(), windows.shell.workspace.languageFolder, language);
    // Confirms the Prova file was the language actually loaded.
    QCOMPARE(language, QStringLiteral("Prova"));
    // Pushes the newly loaded texts to the windows that already exist.
    windows.main->changeLanguage();

    QWidget *shown = windows.open(window);
    QWidget *widget = AllWindows::child<QWidget>(shown, control);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(announcedName(iface), translated);
    // Fails if the control still announces its English text.
    QVERIFY(announcedName(iface) != english);
    windows.close(shown);
}

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
