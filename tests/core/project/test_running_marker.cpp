#include "core/project/running_marker.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace swz;

// The marker the installer and the uninstaller look for (installer/swz8k20.nsi): there while
// a configurator holds it, gone when the last holder ends.
class TestRunningMarker : public QObject
{
    Q_OBJECT

private slots:
    void installerLooksForTheSameName();
    void heldWhileAlive();
};

void TestRunningMarker::installerLooksForTheSameName()
{
    QFile script(qEnvironmentVariable("SWZ_TEST_DATA") + "/../../installer/swz8k20.nsi");
    QVERIFY2(script.open(QIODevice::ReadOnly), qPrintable(script.fileName()));
    const QRegularExpression define(R"re(!define RUNNING_MARKER "([^"]*)")re");
    const QRegularExpressionMatch match = define.match(QString::fromUtf8(script.readAll()));
    QVERIFY(match.hasMatch());
    QCOMPARE(match.captured(1), QString::fromWCharArray(kRunningMarkerName));
}

void TestRunningMarker::heldWhileAlive()
{
#ifndef Q_OS_WIN
    QSKIP("the marker is a named mutex of Windows; elsewhere nothing is held");
#endif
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
