/*
 * Routes every file dialog through one replaceable service. By default this is a QFileDialog set
 * up from a FileRequest; otherwise it is whatever installFileDialogService set, such as the
 * NextFileNames queue. chooseFile sits above the service: for Save it adds an extension to a bare
 * name and asks through messages() before an existing file is replaced, and on a refusal it
 * reopens the dialog. NextFileNames installs itself when built and puts back the previous service
 * when destroyed, so nested instances restore correctly only if they are destroyed in reverse
 * order of creation.
 */
#include "ui/widgets/file_dialogs.h"

#include "core/text/messages.h"
#include "core/text/text_table.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>

#include <algorithm>

namespace swz {

namespace {

// Maps each request mode to Qt's file mode; the return after the switch is reached only with a
// value outside the enum.
QFileDialog::FileMode fileMode(FileRequest::Mode mode)
{
    switch (mode) {
    case FileRequest::Mode::Open:
        return QFileDialog::ExistingFile;
    case FileRequest::Mode::OpenMany:
        return QFileDialog::ExistingFiles;
    case FileRequest::Mode::Save:
        return QFileDialog::AnyFile;
    case FileRequest::Mode::Folder:
        return QFileDialog::Directory;
    }
    return QFileDialog::ExistingFile;
}

class QtFileDialogs final : public FileDialogService
{
public:
    FileAnswer ask(QWidget *parent, const FileRequest &request) override
    {
        QFileDialog dialog(parent);
        if (!request.objectName.isEmpty())
            dialog.setObjectName(request.objectName);
        dialog.setWindowTitle(request.title);
        dialog.setAcceptMode(request.mode == FileRequest::Mode::Save ? QFileDialog::AcceptSave
                                                                     : QFileDialog::AcceptOpen);
        dialog.setFileMode(fileMode(request.mode));
        if (request.mode == FileRequest::Mode::Folder)
            dialog.setOption(QFileDialog::ShowDirsOnly);
        if (!request.filters.isEmpty())
            dialog.setNameFilters(request.filters);
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        // chooseFile asks before a file is replaced, in the configurator's language.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);

        const QFileInfo start(request.startPath);
        if (request.startPath.isEmpty()) {
            // Qt's own choice: the working folder.
        } else if (start.isDir()) {
            dialog.setDirectory(start.absoluteFilePath());
        } else {
            // A path that is not a folder opens its parent folder. For Save the name is
            // preselected even if the file does not exist yet ("out/report.csv" offers
            // "report.csv" in "out"); for Open it is preselected only if the file is there.
            dialog.setDirectory(start.absolutePath());
            if (request.mode == FileRequest::Mode::Save || start.isFile())
                dialog.selectFile(start.fileName());
        }

        QCheckBox *option = nullptr;
        // Without an option, the pointer stays null and the answer reports the box as unchecked.
        if (request.option) {
            // The system's dialogs have no room for a control of ours.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            option = new QCheckBox(request.option->caption, &dialog);
            option->setObjectName(request.option->objectName);
            option->setAccessibleName(request.option->caption);
            option->setToolTip(request.option->hint);
            option->setChecked(request.option->checked);
            // Below the name and type rows, across the whole width.
            if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
                grid->addWidget(option, grid->rowCount(), 0, 1, grid->columnCount());
            else if (dialog.layout())
                dialog.layout()->addWidget(option);
            // Qt's own captions of the dialog follow the chosen language and may be longer than
            // it allows for: the columns of the file list are as wide as their headers.
            for (QHeaderView *header : dialog.findChildren<QHeaderView *>()) {
                // Only horizontal headers hold the column captions.
                if (header->orientation() != Qt::Horizontal)
                    continue;
                // Each section grows to its size hint but never shrinks below its current width.
                for (int section = 0; section < header->count(); ++section)
                    header->resizeSection(section, std::max(header->sectionSize(section),
                                                            header->sectionSizeHint(section)));
            }
            // Grows the dialog to fit the added box and the wider columns; expandedTo never makes
            // it smaller.
            dialog.resize(dialog.size().expandedTo(dialog.sizeHint()));
        }

        // Cancel or close gives an answer with no paths, which cancelled() reports.
        if (dialog.exec() != QDialog::Accepted)
            return {};
        FileAnswer answer;
        answer.paths = dialog.selectedFiles();
        answer.filter = dialog.selectedNameFilter();
        answer.optionChecked = option ? option->isChecked() : false;
        return answer;
    }
};

// The built-in service, which g_service falls back to whenever null is installed.
QtFileDialogs g_qtDialogs;
FileDialogService *g_service = &g_qtDialogs;

// The extension of a name filter such as "Picture (*.png)": "png"; empty for "*" or none.
QString filterSuffix(const QString &filter)
{
    // Collects the letters and digits after the first "*.": "Pictures (*.png *.jpg)" gives "png",
    // and "Archive (*.tar.gz)" gives "tar" because the dot ends the run.
    const int star = filter.indexOf(QStringLiteral("*."));
    if (star < 0)
        return {};
    QString suffix;
    for (int i = star + 2; i < filter.size(); ++i) {
        const QChar c = filter.at(i);
        if (!c.isLetterOrNumber())
            break;
        suffix.append(c);
    }
    return suffix;
}

} // namespace

FileDialogService &fileDialogs()
{
    return *g_service;
}

void installFileDialogService(FileDialogService *service)
{
    // Installing nullptr restores Qt's dialogs, so fileDialogs() never dereferences null.
    g_service = service ? service : &g_qtDialogs;
}

FileAnswer chooseFile(QWidget *parent, const FileRequest &request)
{
    // Only the copy changes between rounds; request keeps the caller's mode and defaultSuffix.
    FileRequest next = request;
    for (;;) {
        FileAnswer answer = fileDialogs().ask(parent, next);
        // Every mode other than Save returns the service's answer at once, with no extension added
        // and no confirmation.
        if (answer.cancelled() || request.mode != FileRequest::Mode::Save)
            return answer;
        // Only the first path is completed and checked.
        QString &path = answer.paths.first();
        // A name typed without an extension gets the one of the type chosen, or the default.
        if (QFileInfo(path).suffix().isEmpty()) {
            // The chosen filter's extension wins over defaultSuffix. With "CSV (*.csv)" chosen and
            // defaultSuffix "txt", "data" becomes "data.csv"; with "All (*)" chosen, it becomes
            // "data.txt".
            QString suffix = filterSuffix(answer.filter);
            if (suffix.isEmpty())
                suffix = request.defaultSuffix;
            if (!suffix.isEmpty())
                path += QLatin1Char('.') + suffix;
        }
        if (!QFileInfo::exists(path))
            return answer;
        MessageService::Choice replace;
        replace.look = MessageService::Kind::Warning;
        replace.text = uiText(text::kFileReplaceQuestion).arg(QDir::toNativeSeparators(path));
        replace.first = uiText(text::kFileReplaceButton);
        replace.second = uiText(text::kFileChooseOtherButton);
        // Replacing is not the default, so Return or Escape leads back to the dialog.
        replace.firstIsDefault = false;
        if (messages().askChoice(replace))
            return answer;
        // Back to the dialog, on the name given, with what was chosen there.
        next.startPath = path;
        if (next.option)
            next.option->checked = answer.optionChecked;
        // Moves the chosen filter to the front, because the dialog starts on the first one; a
        // filter that is not in the list leaves the order unchanged.
        if (!answer.filter.isEmpty() && next.filters.contains(answer.filter)) {
            next.filters.removeAll(answer.filter);
            next.filters.prepend(answer.filter);
        }
    }
}

NextFileNames::NextFileNames()
    : m_previous(&fileDialogs())
{
    installFileDialogService(this);
}

NextFileNames::~NextFileNames()
{
    installFileDialogService(m_previous);
}

void NextFileNames::queue(const QString &path, std::optional<bool> optionChecked)
{
    // An empty path queues an empty list, which ask returns as a cancel.
    m_answers.append({path.isEmpty() ? QStringList() : QStringList{path}, QString(), optionChecked});
}

void NextFileNames::queueMany(const QStringList &paths)
{
    m_answers.append({paths, QString(), std::nullopt});
}

void NextFileNames::queueWithFilter(const QString &path, const QString &filter)
{
    m_answers.append({QStringList{path}, filter, std::nullopt});
}

FileAnswer NextFileNames::ask(QWidget *, const FileRequest &request)
{
    m_requests.append(request);
    // The request is recorded before the queue is checked, so a request answered with a cancel
    // still shows in requests().
    if (m_answers.isEmpty())
        return {};
    const Queued next = m_answers.takeFirst();
    FileAnswer answer;
    answer.paths = next.paths;
    // With no queued filter, the answer names the request's first filter, or an empty one if there
    // are none, just as the real dialog starts on that filter.
    answer.filter = next.filter.isEmpty() ? request.filters.value(0) : next.filter;
    // An unset state keeps the box as it was shown; a request without an option gives false.
    answer.optionChecked = next.optionChecked.value_or(request.option && request.option->checked);
    return answer;
}

} // namespace swz
