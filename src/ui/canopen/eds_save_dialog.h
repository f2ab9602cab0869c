#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace swz {

// What the EDS save dialog is asked for.
struct SaveDialogRequest
{
    QString initialFolder;
    QString filter;
    QString suggestedName; // the file name offered when the dialog opens; empty: none
    bool strict = false;   // the state of the "Strict CiA 306 form" check box when it opens
};

// What the user chose; an empty file name when the dialog was cancelled.
struct SaveDialogAnswer
{
    QString fileName;
    bool strict = false;
};

// The save dialog of step 7 behind a seam: the configurator shows a real file dialog, tests
// hand over the next file name instead, so that no modal dialog ever waits for a person.
class EdsSaveDialog
{
public:
    virtual ~EdsSaveDialog() = default;
    virtual SaveDialogAnswer askFileName(QWidget *parent, const SaveDialogRequest &request) = 0;
};

// The dialog in use: the file dialog SaveEDS unless another one is installed.
EdsSaveDialog &edsSaveDialog();
void installEdsSaveDialog(EdsSaveDialog *dialog);

// The filter of the save dialog.
QString edsFileFilter();

// The request of step 7: the project's folder, with "<project name>.eds" offered as the name,
// and the form the user chose the last time.
SaveDialogRequest edsSaveRequest(const QString &projectFolder, const QString &projectName,
                                 bool strict);

// The file name to write for what the user chose: ".eds" is added to a name typed without an
// extension.
QString withEdsExtension(const QString &fileName);

// For tests: answers each request with the next queued file name (cancel when the queue is
// empty) and records the requests. The check box keeps the state it was shown with unless the
// queued answer sets it. Installs itself for its lifetime.
class NextEdsFileName final : public EdsSaveDialog
{
public:
    NextEdsFileName();
    ~NextEdsFileName() override;
    NextEdsFileName(const NextEdsFileName &) = delete;
    NextEdsFileName &operator=(const NextEdsFileName &) = delete;

    SaveDialogAnswer askFileName(QWidget *parent, const SaveDialogRequest &request) override;

    void queue(const QString &fileName, std::optional<bool> strict = std::nullopt)
    {
        m_answers.append({fileName, strict});
    }
    const QList<SaveDialogRequest> &requests() const { return m_requests; }

private:
    struct Queued
    {
        QString fileName;
        std::optional<bool> strict;
    };
    EdsSaveDialog *m_previous;
    QList<Queued> m_answers;
    QList<SaveDialogRequest> m_requests;
};

} // namespace swz
