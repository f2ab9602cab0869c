#include "core/project/running_marker.h"

#include <QTest>

using namespace swz;

// The marker the installer and the uninstaller look for (installer/swz8k20.nsi): there while
// a configurator holds it, gone when the last holder ends.
class TestRunningMarker : public QObject
{
    Q_OBJECT

private slots:
    void heldWhileAlive();
};

void TestRunningMarker::heldWhileAlive()
{
    QVERIFY(!RunningMarker::isHeld());
    {
        const RunningMarker first;
        QVERIFY(RunningMarker::isHeld());
        {
            // A second configurator holds the same marker; the first still runs after it ends.
            const RunningMarker second;
        }
        QVERIFY(RunningMarker::isHeld());
    }
    QVERIFY(!RunningMarker::isHeld());
}

QTEST_APPLESS_MAIN(TestRunningMarker)
#include "test_running_marker.moc"
