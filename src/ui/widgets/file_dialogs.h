#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace swz {

// What a file dialog is asked for.
struct FileRequest
{
    enum class Mode { Open, OpenMany, Save, Folder };

    Mode mode = Mode::Open;
    QString objectName;    // the dialog's object name, as UI automation finds it (SaveEDS)
    QString title;
    QStringList filters;   // name filters ("CSV (*.csv)"); the first one is chosen at first
    QString defaultSuffix; // added to a name typed without an extension (Save)
    QString startPath;     // the folder to start in, or a file in it to offer (Save)

    // A check box below the dialog's own rows (the strict EDS form), shown with the state given
    // here. Only the configurator's own dialog has room for it, so the system's is not used then.
    struct Option
    {
        QString objectName;
        QString caption;
        QString hint;
        bool checked = false;
    };
    std::optional<Option> option;
};

// What the user chose: no path when the dialog was cancelled.
struct FileAnswer
{
    QStringList paths;
    QString filter;             // the name filter chosen, one of the request's
    bool optionChecked = false; // the check box's state, when the request had one

    bool cancelled() const { return paths.isEmpty(); }
    QString path() const { return paths.value(0); }
};

// Every file dialog of the configurator goes through this service, as the message boxes go
// through messages(): the configurator shows Qt's file dialog, tests name the next file instead,
// so that no modal dialog ever waits for a person.
class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    // The dialog alone: for Save, replacing an existing file is asked by chooseFile, not here.
    virtual FileAnswer ask(QWidget *parent, const FileRequest &request) = 0;
};

// The service in use: Qt's file dialogs unless another one is installed.
FileDialogService &fileDialogs();
void installFileDialogService(FileDialogService *service);

// Asks the service for a file. A name typed without an extension gets the request's
// defaultSuffix. For Save, a file that exists already is replaced only when the user says so
// (through messages()); otherwise the dialog opens again on that name.
FileAnswer chooseFile(QWidget *parent, const FileRequest &request);

// For tests: answers each request with the next queued answer (cancel when the queue is
// empty) and records the requests. The check box keeps the state it was shown with unless the
// queued answer sets it. Installs itself for its lifetime and restores the previous service.
class NextFileNames final : public FileDialogService
{
public:
    NextFileNames();
    ~NextFileNames() override;
    NextFileNames(const NextFileNames &) = delete;
    NextFileNames &operator=(const NextFileNames &) = delete;

    FileAnswer ask(QWidget *parent, const FileRequest &request) override;

    // One file (or folder); an empty path cancels.
    void queue(const QString &path, std::optional<bool> optionChecked = std::nullopt);
    // Several files at once (OpenMany).
    void queueMany(const QStringList &paths);
    // A file with the name filter chosen in the dialog.
    void queueWithFilter(const QString &path, const QString &filter);

    const QList<FileRequest> &requests() const { return m_requests; }
    int pending() const { return int(m_answers.size()); }

private:
    struct Queued
    {
        QStringList paths;
        QString filter;
        std::optional<bool> optionChecked;
    };
    FileDialogService *m_previous;
    QList<Queued> m_answers;
    QList<FileRequest> m_requests;
};

} // namespace swz
