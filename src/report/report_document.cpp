/*
 * Builds the report of a project folder as plain data. buildReport opens the project and fills the
 * title block, then the sections in order: check faults, parameter panels, rule tables, the map
 * with its findings, the bank-image verdict and the sign-off lines. Each helper in the unnamed
 * namespace derives one section from the same ProjectModel, and options.showKeys decides whether
 * key values are masked. Texts come from uiText, so the report follows the interface language.
 */
#include "report/report_document.h"

#include "core/files/file_io.h"

#include "core/editors/rule_editors.h"
#include "core/image/device_image.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/map/data_array_map.h"
#include "core/map/map_report.h"
#include "core/params/par_gen.h"
#include "core/params/par_gen_check.h"
#include "core/params/par_gen_form.h"
#include "core/params/regional_rules.h"
#include "core/project/model_profile.h"
#include "core/project/project_model.h"
#include "core/text/text_table.h"
#include "core/workflows/project_check.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace swz {

namespace {

// These three LoRa members are the key rows that parameterPanels flags and masks when keys are
// hidden.
bool isKey(const ParGenField &field)
{
    const ParGenMember member = field.member;
    return member == ParGenMember(&ParGen::loraNetworkSessionKey)
           || member == ParGenMember(&ParGen::loraApplicationSessionKey)
           || member == ParGenMember(&ParGen::loraApplicationKey);
}

// A field's value as the parameter window shows it.
QString shownValue(const ParGenField &field, const ParGen &values)
{
    switch (field.kind) {
    case FieldKind::Switch:
        // A switch reads as No when its field is unavailable, even if the stored flag is true.
        return uiText(field.available && values.*std::get<bool ParGen::*>(field.member)
                          ? text::kReportYes
                          : text::kReportNo);
    case FieldKind::Position:
        // The stored int is an index into the field's entries, and an index out of range gives an
        // empty string.
        return field.entries(values).value(values.*std::get<int ParGen::*>(field.member));
    case FieldKind::List: {
        QString shown = values.*std::get<QString ParGen::*>(field.member);
        // Tabs in a list value are printed as two spaces.
        shown.replace(u'\t', QStringLiteral("  "));
        return shown;
    }
    case FieldKind::Payload:
        // The payload is not stored: it is worked out from the band and the data rate.
        return QString::number(maxLoRaPayload(values.loraRfBand, values.loraDataRate));
    case FieldKind::Text:
    case FieldKind::Hex:
    case FieldKind::Octet:
        break;
    }
    return values.*std::get<QString ParGen::*>(field.member);
}

QList<ReportParameterPanel> parameterPanels(const ParGen &values, bool showKeys)
{
    QList<ReportParameterPanel> panels;
    int number = 0;
    for (const ParGenPanelForm &panel : parGenPanels()) {
        ReportParameterPanel printed;
        // Panels are numbered from 1 in parGenPanels order, for example "2. " followed by the
        // second panel's caption.
        printed.caption = QStringLiteral("%1. %2").arg(++number).arg(uiText(panel.caption));
        for (const ParGenField &field : parGenFields()) {
            if (field.panel != panel.panel || !field.available)
                continue;
            const QString value = shownValue(field, values);
            // Octets 2 to 4 are appended to the row of octet 1, so four fields print as one row
            // such as 192.168.0.1. The check for an empty list keeps a stray later octet from
            // joining nothing.
            if (field.kind == FieldKind::Octet && field.octet > 1 && !printed.rows.isEmpty()) {
                printed.rows.last().value += u'.' + value;
                continue;
            }
            ReportParameter row{uiText(field.caption), value, isKey(field)};
            if (row.key && !showKeys)
                row.value = maskedKey(value);
            printed.rows.append(row);
        }
        panels.append(printed);
    }
    return panels;
}

// The parameters as the window would show them: the file's values, the defaults where the file
// is missing, and the defaults too where it cannot be read (the faults above say so).
ParGen parGenValues(const ProjectModel &project)
{
    // If the file cannot be loaded, the no-file defaults are used, and the fault section reports
    // the read failure.
    const Result<ParGenLoad> load = loadParGen(project.parGen(), project.files().parGen);
    return load ? load->values : ParGen::noFileDefaults();
}

QList<ReportRuleTable> ruleTables(const ProjectModel &project)
{
    QList<ReportRuleTable> tables;
    for (const RuleEditor &editor : ruleEditors()) {
        const RuleTableDefinition &definition = editor.definition();
        QStringList rowBuffer;
        RuleTable table(definition, rowBuffer);
        LoRaWanLimits limits;
        // Limits are read only for editors that need them. If the read fails, default-constructed
        // limits are passed to prepare.
        if (editor.needsParameterLimits) {
            if (const Result<LoRaWanLimits> read = readLoRaLimits(project))
                limits = *read;
        }
        editor.prepare(table, limits);
        // Saved rows are loaded only when the project section was read without failure; otherwise
        // the table keeps what prepare put in it.
        if (const XmlSection &rows = project.section(editor.file); !rows.failed())
            table.load(rows);
        // Each rule table has two lists, and each is printed as its own table captioned "<table> -
        // <tab>".
        for (int i = 0; i < 2; ++i) {
            const RuleList &list = table.list(i);
            const RuleListDefinition &declared = list.definition();
            ReportRuleTable printed;
            printed.caption = uiText(definition.captionText) + QStringLiteral(" - ")
                              + uiText(declared.tabText);
            printed.columns.append(uiText(declared.rowNumberHeaderText));
            int enable = -1;
            QList<int> shown;
            // Data columns are numbered from 1, so the declared column is at column - 1. The
            // enable column is found even when it is hidden.
            for (int column = 1; column <= list.dataColumnCount(); ++column) {
                const RuleColumn &declaredColumn = declared.columns.at(column - 1);
                if (declaredColumn.attribute == lora::kEnableAttribute)
                    enable = column;
                if (list.isColumnHidden(column))
                    continue;
                shown.append(column);
                printed.columns.append(uiText(declaredColumn.headerText));
            }
            const int count = list.ruleCount();
            for (int row = 1; row <= count; ++row) {
                // Rules whose enable flag is not set are only counted. Printed rows keep their own
                // numbers, so rows 1 and 3 print with a gap where row 2 was disabled. A list
                // without an enable column prints every rule.
                if (enable > 0 && !flagSet(list.cell(row, enable))) {
                    ++printed.disabled;
                    continue;
                }
                QStringList cells{QString::number(row)};
                for (int column : std::as_const(shown))
                    cells.append(list.cell(row, column));
                printed.rows.append(cells);
            }
            tables.append(printed);
        }
    }
    return tables;
}

void addImages(ReportDocument &document, const ProjectModel &project)
{
    QList<QByteArray> stored;
    bool complete = true;
    for (const QString &name : {profile::bank1FileName, profile::bank2FileName}) {
        ReportImage image;
        image.file = QStringLiteral("bin/") + name;
        // Each bank file is read from the project's bin folder, with a size limit of
        // kImageFileBytes.
        const Result<QByteArray> bytes = readInputFile(
            QDir(project.files().binFolder).filePath(name), input_limits::kImageFileBytes);
        if (bytes) {
            image.present = true;
            image.sha256 = QString::fromLatin1(
                QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex());
            // A line holds the hex digest, two spaces and the relative path, for example "<64 hex
            // digits>  bin/<name>".
            image.line = image.sha256 + QStringLiteral("  ") + image.file;
            stored.append(*bytes);
        } else {
            complete = false;
            if (bytes.error().missing) {
                image.line = uiText(text::kReportImageMissing).arg(image.file);
            } else {
                image.line = fileFailureMessage(bytes.error());
                // A multi-line failure message is joined into one line.
                image.line.replace(QLatin1Char('\n'), QStringLiteral(": "));
            }
        }
        document.images.append(image);
    }
    // If either bank file is missing or unreadable, no compile is tried and the verdict is
    // Missing.
    if (!complete) {
        document.verdict = ImageVerdict::Missing;
        document.verdictText = uiText(text::kReportImagesIncomplete);
        return;
    }
    // What the project compiles to now, in memory.
    image::DeviceImageCompiler compiler;
    if (!compiler.compileDeviceImage(project)) {
        document.verdict = ImageVerdict::NotCompiled;
        document.verdictText = uiText(text::kReportImagesNotCompiled);
        return;
    }
    // Both banks must equal the used part of the freshly compiled banks. stored holds exactly two
    // entries here, because every read succeeded.
    const bool same = stored.at(0) == compiler.bank1().used() && stored.at(1) == compiler.bank2().used();
    document.verdict = same ? ImageVerdict::Matches : ImageVerdict::Differs;
    document.verdictText = uiText(same ? text::kReportImagesMatch : text::kReportImagesDiffer);
}

} // namespace

// Only the last four key digits are kept: 32 digits become 28 asterisks and then the last 4. A key
// of four digits or fewer is returned unmasked.
QString maskedKey(const QString &key)
{
    const QString digits = keyDigits(key);
    if (digits.size() <= 4)
        return digits;
    return QString(digits.size() - 4, u'*') + digits.right(4);
}

ReportDocument buildReport(const QString &folder, const ReportOptions &options)
{
    // The cleaned path gives both the project's files, with native separators, and the project
    // name, which is its last component.
    const QString clean = QDir::cleanPath(folder);
    const ProjectModel project(ProjectFiles::of(QDir::toNativeSeparators(clean)));
    ReportDocument document;
    document.product = profile::softwareCode + u' ' + profile::modelDescription;
    document.title = uiText(text::kReportTitle);
    document.projectName = QFileInfo(clean).fileName();
    // The date is printed in ISO form, year-month-day.
    const QString date = options.date.toString(Qt::ISODate);
    document.titleBlock = {{uiText(text::kReportProject), document.projectName},
                           {uiText(text::kReportDate), date},
                           {uiText(text::kReportVersion), profile::softwareVersion}};

    const ProjectCheck check = checkProject(project);
    document.faultsCaption = uiText(text::kReportFaults);
    // Read failures are listed before the check's faults, each made into one line as in addImages.
    for (const Failure &failure : check.readFailures) {
        QString line = fileFailureMessage(failure);
        line.replace(QLatin1Char('\n'), QStringLiteral(": "));
        document.faults.append(line);
    }
    for (const ProjectFault &fault : check.faults)
        document.faults.append(projectFaultLine(fault.file, fault.fault));

    document.parametersCaption = uiText(text::kReportParameters);
    document.parameters = parameterPanels(parGenValues(project), options.showKeys);
    // The note about masked keys appears only when keys are hidden.
    if (!options.showKeys)
        document.keysNote = uiText(text::kReportKeysMasked);

    document.ruleTables = ruleTables(project);
    document.enabledText = uiText(text::kReportRulesEnabled);
    document.disabledText = uiText(text::kReportRulesDisabled);

    document.mapCaption = uiText(text::kReportMap);
    const DataArrayMap map = DataArrayMap::of(project);
    const QList<MapFinding> findings = findFindings(map);
    document.map = drawMapPicture(map, findings,
                                  uiText(text::kMapPictureTitle).arg(document.projectName));
    for (const MapFinding &finding : findings)
        document.mapFindings.append(mapFindingText(map, finding));
    // With no findings, one line says so instead of leaving the list empty.
    if (findings.isEmpty())
        document.mapFindings.append(uiText(text::kReportNoFindings));

    document.imagesCaption = uiText(text::kReportImages);
    // The image verdict needs a full compile of the project, so it is done after every other
    // section.
    addImages(document, project);

    document.signOffCaption = uiText(text::kReportSignOff);
    document.signOffLines = {uiText(text::kReportTechnician), uiText(text::kReportDate),
                             uiText(text::kReportSignature)};
    document.pageText = uiText(text::kReportPage);
    return document;
}

} // namespace swz
