// chooseFile: the extension a typed name gets, and the question before a file is replaced.
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "ui/widgets/file_dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace swz;

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void typedNameGetsExtension_data();
    void typedNameGetsExtension();
    void existingFileReplacedOnlyWhenSaid();
    void openNeverAsksAboutReplacing();
};

namespace {

// Builds a Save request with png as the default suffix and png then svg as filters; the option is
// named CB_Option and its last field starts false, which the replace test later sees turned to
// checked.
FileRequest saveRequest(const QString &startPath)
{
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.objectName = QStringLiteral("SaveThing");
    request.title = QStringLiteral("Save");
    request.filters = {QStringLiteral("Picture (*.png)"), QStringLiteral("Drawing (*.svg)")};
    request.defaultSuffix = QStringLiteral("png");
    request.startPath = startPath;
    request.option = FileRequest::Option{QStringLiteral("CB_Option"), QStringLiteral("Option"),
                                         QString(), false};
    return request;
}

} // namespace

// Each row gives the typed name, the filter picked in the dialog (empty means none is picked) and
// the file name chooseFile should return; a name that already has an extension keeps it even under
// the png filter.
void TestFileDialogs::typedNameGetsExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::newRow("none, first type") << "map" << "" << "map.png";
    QTest::newRow("none, second type") << "map" << "Drawing (*.svg)" << "map.svg";
    QTest::newRow("own extension kept") << "map.svg" << "Picture (*.png)" << "map.svg";
}

void TestFileDialogs::typedNameGetsExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    MessageRecorder messages;
    NextFileNames next;
    // With no filter picked, the name gets the default suffix, so "map" becomes map.png.
    if (filter.isEmpty())
        next.queue(folder.filePath(typed));
    else
        next.queueWithFilter(folder.filePath(typed), filter);

    const FileAnswer answer = chooseFile(nullptr, saveRequest(folder.path()));
    QCOMPARE(answer.path(), folder.filePath(saved));
    // A name that does not exist yet is taken without any question.
    QVERIFY(messages.recorded().isEmpty());
}

void TestFileDialogs::existingFileReplacedOnlyWhenSaid()
{
    // An empty map.png makes the typed "map" collide once its png extension is added.
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("map.png"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    MessageRecorder messages;
    NextFileNames next;
    // "map" becomes map.png, which exists: "Choose another name" opens the dialog again there,
    // with the check box as it was left; the second name is new and taken at once.
    next.queue(folder.filePath(QStringLiteral("map")), true);
    next.queue(folder.filePath(QStringLiteral("other.png")));
    FileAnswer answer = chooseFile(nullptr, saveRequest(folder.path()));
    QCOMPARE(answer.path(), folder.filePath(QStringLiteral("other.png")));
    QVERIFY(answer.optionChecked);
    // Two dialogs were opened: the second starts at the existing file and keeps the check box
    // ticked from the first.
    QCOMPARE(next.requests().size(), 2);
    QCOMPARE(next.requests().at(1).startPath, existing);
    QVERIFY(next.requests().at(1).option->checked);
    // Only the one collision asked a question; the second name was new.
    QCOMPARE(messages.recorded().size(), 1);
    const MessageRecorder::Message asked = messages.recorded().first();
    QCOMPARE(asked.text,
             uiText(text::kFileReplaceQuestion).arg(QDir::toNativeSeparators(existing)));
    QCOMPARE(asked.buttons, QStringList({uiText(text::kFileReplaceButton),
                                         uiText(text::kFileChooseOtherButton)}));
    QCOMPARE(asked.defaultButton, 1); // Return keeps the file

    // "Replace" takes the existing name.
    messages.clear();
    // The queued true answers the question with Replace, so the same name is accepted without
    // reopening the dialog.
    messages.queueAnswer(true);
    next.queue(existing);
    answer = chooseFile(nullptr, saveRequest(folder.path()));
    QCOMPARE(answer.path(), existing);
    QCOMPARE(messages.recorded().size(), 1);
    // The single queued name was used, so no second dialog was opened.
    QCOMPARE(next.pending(), 0);

    // Cancel in the dialog is a cancel, whatever was asked before.
    answer = chooseFile(nullptr, saveRequest(folder.path()));
    // Nothing is queued after the previous call, so this dialog ends without a name and the answer
    // is a cancel.
    QVERIFY(answer.cancelled());
}

void TestFileDialogs::openNeverAsksAboutReplacing()
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("rules.csv"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    MessageRecorder messages;
    NextFileNames next;
    next.queue(existing);
    // Only the mode is set here; an Open request returns an existing file as it is and asks no
    // question.
    FileRequest request;
    request.mode = FileRequest::Mode::Open;
    QCOMPARE(chooseFile(nullptr, request).path(), existing);
    QVERIFY(messages.recorded().isEmpty());
}

QTEST_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"
