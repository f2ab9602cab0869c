// The fleet window driven as a technician drives it: the devices file and the folder chosen
// through the window's buttons, the roll-out started with a click, Cancel or Escape during the
// run, and the result as the window lists it.
#include "ui/app/main_window.h"
#include "ui/fleet/fleet_window.h"
#include "core/project/desktop.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "test_support.h"

#include "ui/widgets/file_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace swz;
using testing_support::writeFile;

namespace {

QStringList listed(const QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->item(row)->text());
    return items;
}

// What is in a folder, or nothing when it does not exist.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestFleetWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buttonNeedsAProject();
    void cancelDuringTheRunWritesNothing_data();
    void cancelDuringTheRunWritesNothing();
    void resultIsListed_data();
    void resultIsListed();

private:
    // Chooses the devices file (written with content) and the output folder in the window.
    void chooseFiles(const QByteArray &content);
    void click(const char *button);

    std::unique_ptr<MessageRecorder> m_recorder;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Shell> m_shell;
    std::unique_ptr<MainWindow> m_main;
    FleetWindow *m_window = nullptr;
    QString m_devices;
    QString m_output;
};

void TestFleetWindow::init()
{
    m_recorder = std::make_unique<MessageRecorder>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_shell = std::make_unique<Shell>();
    m_main = std::make_unique<MainWindow>(*m_shell, m_dir->path());
    m_devices = m_dir->filePath("devices.csv");
    m_output = m_dir->filePath("fleet");
}

void TestFleetWindow::cleanup()
{
    m_window = nullptr;
    m_main.reset();
    m_shell.reset();
    m_dir.reset();
    m_recorder.reset();
}

void TestFleetWindow::click(const char *button)
{
    auto *target = m_window->findChild<QPushButton *>(button);
    QVERIFY2(target, button);
    QTest::mouseClick(target, Qt::LeftButton);
}

void TestFleetWindow::chooseFiles(const QByteArray &content)
{
    QVERIFY(writeFile(m_devices, content));
    QVERIFY(createProject(m_shell->workspace, "Plant", m_shell->state));
    m_shell->refreshProjectFiles();
    m_main->show();
    m_window = m_main->fleetWindow();
    m_window->prepareToShow();
    m_window->show();
    NextFileNames next;
    next.queue(m_devices);
    next.queue(m_output);
    click("Btn_Fleet_Devices");
    click("Btn_Fleet_Folder");
    QCOMPARE(next.pending(), 0);
    QCOMPARE(next.requests().last().mode, FileRequest::Mode::Folder);
}

void TestFleetWindow::buttonNeedsAProject()
{
    m_main->show();
    auto *fleet = m_main->findChild<QPushButton *>("Btn_Fleet");
    QVERIFY(fleet);
    QCOMPARE(fleet->accessibleName(), uiText(text::kFleetCaption));
    QVERIFY(!fleet->isEnabled());
    m_main->hide();
    QVERIFY(createProject(m_shell->workspace, "Plant", m_shell->state));
    m_shell->refreshProjectFiles();
    m_main->show();
    QVERIFY(fleet->isEnabled());

    // The button opens the window on the open project; Escape with nothing running closes it,
    // and Roll out without a file and a folder says what is missing.
    bool opened = false;
    QTimer::singleShot(0, this, [&] {
        FleetWindow *window = m_main->fleetWindow();
        opened = window->isVisible();
        QVERIFY(window->findChild<QLabel *>("L_Fleet_Template")->text().contains("Plant"));
        QTest::mouseClick(window->findChild<QPushButton *>("Btn_Fleet_Start"), Qt::LeftButton);
        QCOMPARE(m_recorder->lastText(), uiText(text::kFleetNeedFiles));
        QTest::keyClick(window, Qt::Key_Escape);
    });
    QTest::mouseClick(fleet, Qt::LeftButton);
    QVERIFY(opened);
    QVERIFY(!m_main->fleetWindow()->isVisible());
}

void TestFleetWindow::cancelDuringTheRunWritesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
}

void TestFleetWindow::cancelDuringTheRunWritesNothing()
{
    QFETCH(bool, escape);
    chooseFiles("name\nnorth\nsouth\nwest\n");
    auto *progress = m_window->findChild<QProgressBar *>("PB_Fleet");
    // The first move of the bar is answered by the user's Cancel, while the run goes on.
    QList<int> values;
    bool cancelled = false;
    connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
        values.append(value);
        if (cancelled || !m_window->running())
            return;
        cancelled = true;
        if (escape)
            QTest::keyClick(m_window, Qt::Key_Escape);
        else
            click("Btn_Cancel");
        // The window stays open during the run.
        QVERIFY(m_window->isVisible());
    });
    click("Btn_Fleet_Start");
    QVERIFY(cancelled);
    QVERIFY(!values.isEmpty());
    QVERIFY(!m_window->running());
    QVERIFY(m_window->isVisible());
    QCOMPARE(listed(m_window->findChild<QListWidget *>("LB_Fleet_Result")),
             QStringList{uiText(text::kFleetCancelled)});
    QCOMPARE(entriesOf(m_output), QStringList());
    // Beside it, no staging folder or other leftover either.
    QCOMPARE(entriesOf(m_dir->path()).filter("fleet"), QStringList());

    // With nothing running, Cancel closes the window.
    click("Btn_Cancel");
    QVERIFY(!m_window->isVisible());
}

void TestFleetWindow::resultIsListed_data()
{
    QTest::addColumn<QByteArray>("devices");
    QTest::addColumn<QStringList>("expected"); // what the first finding or the summary holds
    QTest::addColumn<int>("written");
    QTest::newRow("unknown column") << QByteArray("name,colour\nnorth,red\nsouth,blue\n")
                                    << QStringList{"devices.csv:1", "colour"} << 0;
    QTest::newRow("two gateways") << QByteArray("name\nnorth\nsouth\n") << QStringList{} << 2;
}

void TestFleetWindow::resultIsListed()
{
    QFETCH(QByteArray, devices);
    QFETCH(QStringList, expected);
    QFETCH(int, written);
    chooseFiles(devices);
    auto *progress = m_window->findChild<QProgressBar *>("PB_Fleet");
    QList<int> values;
    connect(progress, &QProgressBar::valueChanged, this, [&](int value) { values.append(value); });
    click("Btn_Fleet_Start");
    QVERIFY(!m_window->running());
    const QStringList items = listed(m_window->findChild<QListWidget *>("LB_Fleet_Result"));
    QVERIFY2(!items.isEmpty(), "nothing listed");
    if (written == 0) {
        QCOMPARE(items.first(), uiText(text::kFleetFaults).arg(items.size() - 1));
        QVERIFY2(items.size() >= 2, qPrintable(items.join('\n')));
        for (const QString &part : expected)
            QVERIFY2(items[1].contains(part), qPrintable(items.join('\n')));
        QCOMPARE(entriesOf(m_output), QStringList());
    } else {
        QCOMPARE(items.first(), uiText(text::kFleetWritten)
                                    .arg(written)
                                    .arg(QDir::toNativeSeparators(m_output)));
        QCOMPARE(entriesOf(m_output + "/PROJECTS"), (QStringList{"north", "south"}));
        // The bar moved with the rows and ends full.
        QList<int> moves;
        for (int value : values) {
            if (value > 0 && !moves.contains(value))
                moves.append(value);
        }
        QVERIFY2(moves.size() >= 2, qPrintable(QString::number(moves.size())));
        QCOMPARE(progress->value(), progress->maximum());
    }
    QVERIFY(m_window->isVisible());
}

QTEST_MAIN(TestFleetWindow)
#include "test_fleet_window.moc"
