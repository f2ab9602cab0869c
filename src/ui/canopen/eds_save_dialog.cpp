#include "ui/canopen/eds_save_dialog.h"

#include "core/canopen/eds_file.h"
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

class FileDialogEdsSave final : public EdsSaveDialog
{
public:
    SaveDialogAnswer askFileName(QWidget *parent, const SaveDialogRequest &request) override
    {
        QFileDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("SaveEDS"));
        // The check box of the strict form lives in the dialog itself, which the system's own
        // file dialogs have no room for.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(QStringLiteral("eds"));
        dialog.setDirectory(request.initialFolder);
        if (!request.suggestedName.isEmpty())
            dialog.selectFile(request.suggestedName);
        // An existing data sheet is replaced without a question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);

        auto *strict = new QCheckBox(uiText(text::kEdsStrictForm), &dialog);
        strict->setObjectName(QStringLiteral("CB_EDS_Strict"));
        strict->setToolTip(uiText(text::kEdsStrictFormHint));
        strict->setChecked(request.strict);
        // Below the name and type rows, across the whole width.
        if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
            grid->addWidget(strict, grid->rowCount(), 0, 1, grid->columnCount());
        else if (dialog.layout())
            dialog.layout()->addWidget(strict);

        // Qt's own captions of the dialog follow the chosen language and may be longer than it
        // allows for: the columns of the file list are as wide as their headers.
        for (QHeaderView *header : dialog.findChildren<QHeaderView *>()) {
            if (header->orientation() != Qt::Horizontal)
                continue;
            for (int section = 0; section < header->count(); ++section)
                header->resizeSection(section, std::max(header->sectionSize(section),
                                                        header->sectionSizeHint(section)));
        }
        dialog.resize(dialog.size().expandedTo(dialog.sizeHint()));

        if (dialog.exec() != QDialog::Accepted)
            return {};
        return {dialog.selectedFiles().value(0), strict->isChecked()};
    }
};

FileDialogEdsSave g_fileDialog;
EdsSaveDialog *g_dialog = &g_fileDialog;

} // namespace

EdsSaveDialog &edsSaveDialog()
{
    return *g_dialog;
}

void installEdsSaveDialog(EdsSaveDialog *dialog)
{
    g_dialog = dialog ? dialog : &g_fileDialog;
}

QString edsFileFilter()
{
    return QStringLiteral("Electronic Data Sheet (*.eds)");
}

SaveDialogRequest edsSaveRequest(const QString &projectFolder, const QString &projectName,
                                 bool strict)
{
    SaveDialogRequest request;
    request.initialFolder = projectFolder;
    request.filter = edsFileFilter();
    if (!projectName.isEmpty())
        request.suggestedName = projectName + QStringLiteral(".eds");
    request.strict = strict;
    return request;
}

QString withEdsExtension(const QString &fileName)
{
    if (fileName.isEmpty() || QFileInfo(fileName).fileName().contains(QLatin1Char('.')))
        return fileName;
    return fileName + QStringLiteral(".eds");
}

NextEdsFileName::NextEdsFileName()
    : m_previous(&edsSaveDialog())
{
    installEdsSaveDialog(this);
}

NextEdsFileName::~NextEdsFileName()
{
    installEdsSaveDialog(m_previous);
}

SaveDialogAnswer NextEdsFileName::askFileName(QWidget *, const SaveDialogRequest &request)
{
    m_requests.append(request);
    if (m_answers.isEmpty())
        return {};
    const Queued next = m_answers.takeFirst();
    return {next.fileName, next.strict.value_or(request.strict)};
}

} // namespace swz
