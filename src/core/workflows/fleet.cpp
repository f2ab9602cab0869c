/*
 * Rolls a template project out to many gateways from a devices table: each row's cells are laid
 * over the template's parameters, checked as the parameter window and the project check would,
 * then compared across rows for repeated names, EUIs, addresses and keys. Only when no row has a
 * fault is anything written, and then into a staging folder that is put in place at the end: one
 * project folder per row with its bank files, EDS, rule sections and optional report, plus
 * devices.csv and network-server.csv. FleetRun holds the whole state of one run (template, parsed
 * table, column map, rows, findings). Progress counts each row twice, once judged and once
 * written; a false answer cancels.
 */
#include "core/workflows/fleet.h"
#include "core/project/model_profile.h"

#include "core/workflows/staging_folder.h"

#include "core/files/file_io.h"
#include "core/editors/rule_editors.h"
#include "core/image/device_image.h"
#include "core/params/par_gen.h"
#include "core/params/par_gen_check.h"
#include "core/params/par_gen_form.h"
#include "core/project/project.h"
#include "core/project/project_model.h"
#include "core/rules/csv.h"
#include "core/text/text_table.h"
#include "core/workflows/project_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <array>
#include <memory>
#include <optional>

namespace swz {

QString FleetFinding::text(const QString &devicesName) const
{
    QString out = devicesName + QLatin1Char(':') + QString::number(line) + QLatin1String(": ");
    if (!column.isEmpty())
        out += column + QLatin1String(": ");
    return out + message;
}

// Decomposes the name, drops combining marks so accented letters keep their base letter,
// lowercases, keeps only a–z and 0–9, and turns each run of anything else into one hyphen placed
// only between kept characters. For example "Halle Nord  2" gives "halle-nord-2" and "Café" gives
// "cafe"; a result under three characters is refused as an empty string.
QString networkServerId(const QString &name)
{
    QString id;
    bool hyphen = false;
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QChar lower = c.toLower();
        if ((lower >= u'a' && lower <= u'z') || (lower >= u'0' && lower <= u'9')) {
            if (hyphen && !id.isEmpty())
                id += QLatin1Char('-');
            hyphen = false;
            id += lower;
        } else {
            hyphen = true;
        }
    }
    // Truncation can end the id just after a hyphen, which is the only way a trailing hyphen
    // appears, so it is chopped here.
    id.truncate(36);
    while (id.endsWith(QLatin1Char('-')))
        id.chop(1);
    return id.size() >= 3 ? id : QString();
}

// An empty sub-band counts as "2", so US915 with no sub-band gives "US_902_928_FSB_2"; a band not
// listed gives an empty id.
QString frequencyPlanId(const QString &band, const QString &subBand)
{
    const QString sub = subBand.isEmpty() ? QStringLiteral("2") : subBand;
    if (band == QLatin1String("EU868"))
        return QStringLiteral("EU_863_870");
    if (band == QLatin1String("US915"))
        return QStringLiteral("US_902_928_FSB_") + sub;
    if (band == QLatin1String("AU915"))
        return QStringLiteral("AU_915_928_FSB_") + sub;
    if (band == QLatin1String("AS923"))
        return QStringLiteral("AS_920_923");
    if (band == QLatin1String("KR920"))
        return QStringLiteral("KR_920_923");
    if (band == QLatin1String("IN865"))
        return QStringLiteral("IN_865_867");
    return {};
}

namespace {

using TextMember = QString ParGen::*;

// Decides how judgeRow reads a cell of the column.
enum class ColumnKind { Name, Text, Address, NodeId, BitRate, DevEui, Hex };

struct Column
{
    const char *name;
    ColumnKind kind;
    // Unused entries stay null; judgeRow and the key loops read members[0] as the column's single
    // field.
    std::array<TextMember, 4> members{}; // the fields it fills; an address fills four
    // pargen::Count marks a column with no element name; otherwise the element name is accepted as
    // a header too.
    pargen::Element alias = pargen::Count; // the ParGen.xml element, where the column is one
};

// The order is relied on by index: [0] is the name column, [2] the IP address, [7] dev_eui, [8]
// dev_addr and [9] join_eui in judgeHeader and judgeAcrossRows, so moving an entry changes which
// column those checks use.
const std::array<Column, 12> &columns()
{
    using P = ParGen;
    static const std::array<Column, 12> all{{
        {"name", ColumnKind::Name},
        {"device_name", ColumnKind::Text, {&P::ethConnDeviceName}, pargen::EthConnDeviceName},
        {"ip_address", ColumnKind::Address,
         {&P::ethernetIp1, &P::ethernetIp2, &P::ethernetIp3, &P::ethernetIp4}},
        {"subnet_mask", ColumnKind::Address,
         {&P::ethernetSm1, &P::ethernetSm2, &P::ethernetSm3, &P::ethernetSm4}},
        {"default_gateway", ColumnKind::Address,
         {&P::ethernetGat1, &P::ethernetGat2, &P::ethernetGat3, &P::ethernetGat4}},
        {"node_id", ColumnKind::NodeId, {&P::canopenIdDev}, pargen::CanopenIdDev},
        {"baud_rate", ColumnKind::BitRate, {}, pargen::CanopenBitRate},
        {"dev_eui", ColumnKind::DevEui},
        {"dev_addr", ColumnKind::Hex, {&P::loraDeviceAddress}, pargen::LoRaDeviceAddress},
        {"join_eui", ColumnKind::Hex, {&P::loraJoinEui}, pargen::LoRaJoinEui},
        {"app_key", ColumnKind::Hex, {&P::loraApplicationKey}, pargen::LoRaApplicationKey},
        {"nwk_s_key", ColumnKind::Hex, {&P::loraNetworkSessionKey}, pargen::LoRaNetworkSessionKey},
    }};
    return all;
}

// app_s_key is the thirteenth column; kept apart so that the table above stays a fixed array.
const Column kAppSessionKey{"app_s_key", ColumnKind::Hex, {&ParGen::loraApplicationSessionKey},
                            pargen::LoRaApplicationSessionKey};

// Pointers into static storage, so they stay valid and can be compared for identity, as m_header
// and cellIndex do.
QList<const Column *> allColumns()
{
    QList<const Column *> list;
    for (const Column &column : columns())
        list.append(&column);
    list.append(&kAppSessionKey);
    return list;
}

// Surrounding spaces are ignored and case does not matter; the first column whose name or element
// name matches wins, and nullptr means the header is unknown.
const Column *columnNamed(const QString &header)
{
    const QString name = header.trimmed();
    for (const Column *column : allColumns()) {
        if (name.compare(QLatin1String(column->name), Qt::CaseInsensitive) == 0
            || (column->alias != pargen::Count
                && name.compare(parGenElementName(column->alias), Qt::CaseInsensitive) == 0))
            return column;
    }
    return nullptr;
}

bool isAbp(const ParGen &values)
{
    // Any other activation method counts as not ABP, so sentKeys gives it the application key
    // only.
    return values.loraActivationMethod == QLatin1String(kActivationAbp);
}

// The keys the activation method sends, which --generate-keys fills in.
QList<TextMember> sentKeys(const ParGen &values)
{
    if (isAbp(values))
        return {&ParGen::loraNetworkSessionKey, &ParGen::loraApplicationSessionKey};
    return {&ParGen::loraApplicationKey};
}

// Fills four 32-bit words from the system generator and writes each as eight zero-padded uppercase
// hex digits, so a key is always 32 hex digits; a word of 0x1A becomes "0000001A".
QString randomKey()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QString key;
    for (const quint32 word : words)
        key += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0')).toUpper();
    return key;
}

// The separator of the devices file: a tab where its first line holds more tabs than commas
// and semicolons, else what the table import decides.
QChar devicesSeparator(const QByteArray &bytes)
{
    // With no newline, left() of -1 takes the whole data as the first line.
    const QByteArray first = bytes.left(bytes.indexOf('\n'));
    const auto tabs = first.count('\t');
    // The tab must beat both counts strictly: "a,b\tc" has one tab and one comma, so the table
    // import decides.
    if (tabs > 0 && tabs > first.count(',') && tabs > first.count(';'))
        return QLatin1Char('\t');
    return detectCsvSeparator(bytes);
}

// One gateway of the devices file as judged: its values, with keys generated, and where it is.
struct Row
{
    // Set from the record index in run, then corrected to the file's own line number.
    int line = 0;
    QStringList cells; // as the file has them, generated keys filled in
    ParGen values;     // normalised as saved
    QString name;
    QString devEui;
    // Tells a DevEUI left out (a warning) from one refused (already a fault), since devEui is
    // empty in both cases.
    bool devEuiGiven = false;
    // Only set when the DevEUI was accepted, as only those rows reach network-server.csv.
    QString id;
};

struct Template
{
    ParGen parameters;
    // Rule files missing from the template are absent here, and no file is written for them in a
    // row's folder.
    QList<std::pair<QString ProjectFiles::*, QByteArray>> sections; // as the template holds them
    // The rule files read once, shared by every row's project.
    std::unique_ptr<ProjectModel> rules;
};

// The rule files of every editor, in the order of ruleEditors().
const QList<QString ProjectFiles::*> &ruleFileMembers()
{
    // Built once on first use from ruleEditors().
    static const QList<QString ProjectFiles::*> members = [] {
        QList<QString ProjectFiles::*> files;
        for (const RuleEditor &editor : ruleEditors())
            files.append(editor.file);
        return files;
    }();
    return members;
}

Result<Template> readTemplate(const QString &folder)
{
    // The folder is judged before any file in it is read.
    if (std::optional<Failure> refused = projectFolderRefusal(folder))
        return *std::move(refused);
    const ProjectFiles files = ProjectFiles::of(folder);
    Template result;
    const Result<ParGenLoad> loaded = loadParGen(files.parGen);
    if (!loaded)
        return loaded.error();
    result.parameters = loaded->values;
    // A missing rule file is skipped; any other read failure stops the whole run.
    for (QString ProjectFiles::*member : ruleFileMembers()) {
        Result<QByteArray> bytes = readInputFile(files.*member, input_limits::kXmlFileBytes);
        if (!bytes) {
            if (bytes.error().missing)
                continue;
            return bytes.error();
        }
        result.sections.append({member, *bytes});
    }
    // The model is built from the rule sections only, without a parameter document; each row later
    // pairs its own parameter document with these rules.
    result.rules = std::make_unique<ProjectModel>(files, ProjectModel::Documents{{}, result.sections});
    for (QString ProjectFiles::*member : ruleFileMembers())
        result.rules->section(member); // parsed now, shared after
    return result;
}


// The column a fault of the parameter check is about, by the control it names.
QString columnOfControl(const QString &control, const QList<std::pair<int, const Column *>> &header,
                        const QStringList &headerNames)
{
    // Finds the parameter field of the control, then the first column in the file that fills that
    // field; any field held as an int ties to the bit-rate column. An empty result means the
    // finding names no column.
    for (const ParGenField &field : parGenFields()) {
        if (QLatin1String(field.control) != control)
            continue;
        const auto *member = std::get_if<TextMember>(&field.member);
        for (const auto &[index, column] : header) {
            const bool fills = member && std::find(column->members.begin(), column->members.end(), *member)
                                             != column->members.end();
            const bool baud = column->kind == ColumnKind::BitRate
                              && std::holds_alternative<int ParGen::*>(field.member);
            if (fills || baud)
                return headerNames.at(index);
        }
    }
    return {};
}

class FleetRun
{
public:
    FleetRun(const QString &devicesFile, const FleetOptions &options, const FleetProgress &progress,
             const EdsClock &clock)
        : m_devicesFile(devicesFile), m_options(options), m_progress(progress), m_clock(clock)
    {}

    Result<FleetResult> run(const QString &templateFolder, const QString &outputFolder);

private:
    bool judgeHeader();
    void judgeRow(int index);
    void judgeAcrossRows();
    bool report(int done)
    {
        // The total is twice the row count: judging reports 1 to n and writing n+1 to 2n, so with
        // five rows judging ends at 5 of 10.
        return !m_progress || m_progress(done, int(m_rows.size()) * 2);
    }
    void fault(int line, const QString &column, const QString &message)
    {
        m_result.faults.append({line, column, message});
    }
    void warn(int line, const QString &column, const QString &message)
    {
        m_result.warnings.append({line, column, message});
    }
    QString headerName(const Column *column) const
    {
        // The header text as the file spells it, or the column's own name when the file has no
        // such column.
        for (const auto &[index, known] : m_header)
            if (known == column)
                return m_table.records.first().at(index);
        return QString::fromLatin1(column->name);
    }
    std::optional<qsizetype> cellIndex(const Column *column) const
    {
        // Also serves as the test whether the file has the column at all.
        for (const auto &[index, known] : m_header)
            if (known == column)
                return index;
        return std::nullopt;
    }
    Result<void> writeRow(const Row &row, const QString &projects);
    QByteArray devicesCsv() const;
    QByteArray networkServerCsv() const;

    QString m_devicesFile;
    FleetOptions m_options;
    FleetProgress m_progress;
    EdsClock m_clock;
    Template m_template;
    CsvTable m_table;
    bool m_bom = false;
    // Pairs of cell index and column for every known column, in file order; columns added for
    // generated keys are appended in run.
    QList<std::pair<int, const Column *>> m_header; // cell index and column
    QList<Row> m_rows;
    FleetResult m_result;
};

bool FleetRun::judgeHeader()
{
    const QStringList &names = m_table.records.first();
    QStringList unknown;
    for (int i = 0; i < names.size(); ++i) {
        const Column *column = columnNamed(names.at(i));
        if (!column) {
            unknown.append(names.at(i).trimmed());
            continue;
        }
        // A column given twice is faulted at its second header; the first one stays mapped.
        if (cellIndex(column))
            fault(1, names.at(i), uiText(text::kFleetColumnTwice).arg(names.at(i)));
        else
            m_header.append({i, column});
    }
    // All unknown headers go into one fault that also lists every accepted column name.
    if (!unknown.isEmpty()) {
        QStringList taken;
        for (const Column *column : allColumns())
            taken.append(QString::fromLatin1(column->name));
        fault(1, {}, uiText(text::kFleetUnknownColumns)
                         .arg(unknown.join(QStringLiteral(", ")), taken.join(QStringLiteral(", "))));
    }
    if (!cellIndex(&columns()[0]))
        fault(1, {}, uiText(text::kFleetNameColumnMissing));
    if (m_table.records.size() < 2)
        fault(1, {}, uiText(text::kFleetNoDevices));
    // Called before any row is judged, so any fault so far comes from the header.
    return m_result.faults.isEmpty();
}

void FleetRun::judgeRow(int index)
{
    Row &row = m_rows[index];
    // Starts from the template's parameters, so an empty cell keeps the template's value.
    ParGen values = m_template.parameters;
    const QStringList &names = m_table.records.first();
    // Lets the project check below run only when this row's cells and parameters raised no fault
    // of their own.
    const int faultsBefore = int(m_result.faults.size());
    QList<TextMember> givenKeys;
    for (const auto &[cell, column] : m_header) {
        const QString text = row.cells.at(cell).trimmed();
        const QString &columnName = names.at(cell);
        // The name is read even when empty, since every row needs one and it becomes the project
        // folder's name.
        if (column->kind == ColumnKind::Name) {
            row.name = text;
            if (text.isEmpty()) {
                fault(row.line, columnName, uiText(text::kFleetNameMissing));
            } else if (const auto reason = reasonTextFor(projectNameFault(text))) {
                fault(row.line, columnName, uiText(*reason));
            }
            continue;
        }
        if (text.isEmpty())
            continue;
        switch (column->kind) {
        case ColumnKind::Name:
            break;
        case ColumnKind::Text:
        case ColumnKind::NodeId:
            values.*column->members[0] = text;
            break;
        case ColumnKind::Hex:
            values.*column->members[0] = text;
            // Keys typed in the file are remembered so that key generation does not overwrite
            // them.
            givenKeys.append(column->members[0]);
            break;
        case ColumnKind::Address: {
            const QStringList parts = text.split(QLatin1Char('.'));
            if (parts.size() != 4) {
                fault(row.line, columnName, uiText(text::kFleetDottedAddress));
                break;
            }
            for (int i = 0; i < 4; ++i)
                values.*column->members[i] = parts.at(i).trimmed();
            // Giving a default gateway also turns the gateway on.
            if (column->members[0] == &ParGen::ethernetGat1)
                values.ethernetEnGat = true;
            break;
        }
        case ColumnKind::BitRate: {
            QString wanted = text;
            // A bare number gets a "K" before matching, so "250" is looked for as "250K"; the
            // stored value is the entry's position in canopenBitRates().
            if (!wanted.isEmpty() && wanted.back().isDigit())
                wanted += QLatin1Char('K');
            const QStringList rates = canopenBitRates();
            const QString entry = matchListEntry(rates, wanted);
            const qsizetype position = entry.isEmpty() ? -1 : rates.indexOf(entry);
            if (position < 0) {
                QStringList shown = rates;
                // Empty entries of the list are left out of the choices the message shows.
                shown.removeAll(QString());
                fault(row.line, columnName,
                      uiText(text::kFleetBitRateChoice).arg(shown.join(QStringLiteral(", "))));
            } else {
                values.canopenBitRate = int(position);
            }
            break;
        }
        case ColumnKind::DevEui: {
            const QString digits = keyDigits(text);
            row.devEuiGiven = true;
            if (digits.size() != 16 || firstNonHexPlace(text) > 0)
                fault(row.line, columnName, uiText(text::kFleetDevEuiDigits));
            else
                row.devEui = digits;
            break;
        }
        }
    }

    // Only the keys the row's activation method sends are generated, and only where the file gave
    // none; each is written back into its cell so devices.csv keeps it.
    if (m_options.generateKeys) {
        for (TextMember key : sentKeys(values)) {
            if (givenKeys.contains(key))
                continue;
            values.*key = randomKey();
            // The generated key goes into devices.csv, in its column or one added for it.
            for (const Column *column : allColumns()) {
                if (column->members[0] != key)
                    continue;
                if (const auto cell = cellIndex(column))
                    row.cells[*cell] = values.*key;
            }
        }
    }

    {
        // The parameter window's check, then the project check over the saved form.
        const Faults parameterFaults = checkParGen(values);
        for (const Fault &f : parameterFaults)
            fault(row.line, columnOfControl(f.control, m_header, names), f.message);
        if (int(m_result.faults.size()) == faultsBefore) {
            normaliseKeys(values);
            const ProjectModel model(ProjectFiles::of(QStringLiteral("fleet")),
                                     parGenDocument(values), *m_template.rules);
            const ProjectCheck checked = checkProject(model);
            const QString parGenName = QFileInfo(model.files().parGen).fileName();
            for (const ProjectFault &f : checked.faults) {
                const QString column = columnOfControl(f.fault.control, m_header, names);
                // A fault with no column from a file other than the parameters names that file
                // first, since the rule sections are shared and no column points to them.
                fault(row.line, column,
                      column.isEmpty() && f.file != parGenName
                          ? f.file + QStringLiteral(": ") + f.fault.message
                          : f.fault.message);
            }
            for (const Failure &failure : checked.readFailures)
                fault(row.line, {}, fileFailureMessage(failure));
            // Warnings are recorded but never keep the fleet from being written.
            for (const ProjectFault &f : checked.warnings)
                warn(row.line, columnOfControl(f.fault.control, m_header, names), f.fault.message);
        }
    }
    // The device address keeps only its digits, which is the form compared across rows and written
    // to network-server.csv.
    values.loraDeviceAddress = keyDigits(values.loraDeviceAddress);
    row.values = values;
    if (!row.devEui.isEmpty())
        row.id = networkServerId(row.name);
}

// Each value seen is recorded with the line it first came on; a later row with the same value gets
// a finding naming that line. Names, DevEUIs and ABP device addresses repeated are faults; IP
// addresses and keys repeated are warnings.
void FleetRun::judgeAcrossRows()
{
    const Column *name = &columns()[0];
    const QString nameColumn = headerName(name);
    QHash<QString, int> names, euis, addresses, ids, ips;
    QHash<QString, int> keys;
    const Column *devEui = &columns()[7];
    const Column *devAddr = &columns()[8];
    const Column *ip = &columns()[2];
    for (const Row &row : m_rows) {
        auto same = [&](QHash<QString, int> &seen, const QString &value, const QString &column,
                        bool isFault) {
            if (value.isEmpty())
                return;
            if (const auto earlier = seen.constFind(value); earlier != seen.cend()) {
                if (isFault)
                    fault(row.line, column, uiText(text::kFleetSameAsLine).arg(*earlier));
                else
                    warn(row.line, column, uiText(text::kFleetSameAsLineWarning).arg(*earlier));
            } else {
                seen.insert(value, row.line);
            }
        };
        // Names are compared case-folded, so "Hall" and "hall" clash as project folders would.
        same(names, row.name.toCaseFolded(), nameColumn, true);
        same(euis, row.devEui, headerName(devEui), true);
        // Device addresses are compared only between ABP rows and only when the file has the
        // column.
        if (isAbp(row.values) && cellIndex(devAddr))
            same(addresses, row.values.loraDeviceAddress, headerName(devAddr), true);
        if (const auto cell = cellIndex(ip))
            same(ips, row.cells.at(*cell).trimmed(), headerName(ip), false);
        // All key columns share one table, so the same key in app_key of one row and nwk_s_key of
        // another is also warned of; dev_addr and join_eui are left out, and generated keys are
        // compared too since they are in the cells.
        for (const Column *column : allColumns()) {
            if (column->kind != ColumnKind::Hex || column == devAddr || column == &columns()[9])
                continue;
            if (const auto cell = cellIndex(column); cell && !row.cells.at(*cell).trimmed().isEmpty())
                same(keys, keyDigits(row.cells.at(*cell)), headerName(column), false);
        }
        if (!row.devEuiGiven) {
            warn(row.line, {}, uiText(text::kFleetNoDevEui));
        } else if (row.devEui.isEmpty()) {
            // A DevEUI refused above.
        } else if (row.id.isEmpty() && !row.name.isEmpty()) {
            fault(row.line, nameColumn, uiText(text::kFleetIdTooShort)
                                            .arg(row.name.normalized(QString::NormalizationForm_KD)
                                                     .toLower()));
        } else if (!row.id.isEmpty() && names.value(row.name.toCaseFolded()) == row.line) {
            // A name given twice is named above already.
            if (const auto earlier = ids.constFind(row.id); earlier != ids.cend())
                fault(row.line, nameColumn, uiText(text::kFleetIdClash).arg(row.id).arg(*earlier));
            else
                ids.insert(row.id, row.line);
        }
    }
}

// Creates the row's folder and its bin folder, compiles the row's parameters with the shared
// rules, builds the EDS, then saves. Any failure returns at once; rows written before stay in the
// staging folder.
Result<void> FleetRun::writeRow(const Row &row, const QString &projects)
{
    const QString folder = QDir(projects).filePath(row.name);
    if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("bin"))))
        return Failure::writing(folder, QStringLiteral("Cannot create the folder"));
    const ProjectFiles files = ProjectFiles::of(folder);
    const QByteArray parGen = parGenDocument(row.values);
    const ProjectModel model(files, parGen, *m_template.rules);

    image::DeviceImageCompiler compiler;
    if (Result<void> compiled = compiler.compileDeviceImage(model); !compiled)
        return compiled;
    const QString edsPath = QDir(folder).filePath(row.name + QStringLiteral(".eds"));
    EdsGenerator eds(files, m_clock);
    eds.useProject(&model);
    Result<QByteArray> edsText = eds.buildText(edsPath);
    if (!edsText)
        return edsText.error();

    // What holds keys is for its owner's eyes only.
    QList<std::pair<QString, QByteArray>> secret{
        {files.parGen, parGen},
        {QDir(files.binFolder).filePath(profile::bank1FileName), compiler.bank1().used()},
        {QDir(files.binFolder).filePath(profile::bank2FileName), compiler.bank2().used()}};
    // The parameters and both bank files can hold keys, so they are saved readable by the owner
    // only.
    if (Result<void> saved = saveFilesAtomically(secret, FileAccess::OwnerOnly); !saved)
        return saved;
    QList<std::pair<QString, QByteArray>> plain{{edsPath, *edsText}};
    for (const auto &[member, bytes] : m_template.sections)
        plain.append({files.*member, bytes});
    // The report, when asked for, comes last because it reads the files just saved.
    if (Result<void> saved = saveFilesAtomically(plain); !saved || !m_options.report)
        return saved;
    // The report reads the row's files as written, as it would read any project.
    Result<QByteArray> report = m_options.report(folder);
    if (!report)
        return report.error();
    return saveFileAtomically(QDir(folder).filePath(row.name + QStringLiteral("-report.pdf")),
                              *report);
}

QByteArray FleetRun::devicesCsv() const
{
    // Repeats the leading bytes the devices file began with, so the written file starts the same
    // way.
    QByteArray bytes = m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    // The header may have gained columns for generated keys; every row carries its cells with
    // generated keys filled in, with the file's own separator.
    bytes += joinSeparated(m_table.records.first(), m_table.separator).toUtf8() + "\r\n";
    for (const Row &row : m_rows)
        bytes += joinSeparated(row.cells, m_table.separator).toUtf8() + "\r\n";
    return bytes;
}

QByteArray FleetRun::networkServerCsv() const
{
    // Written with its own fixed separator and columns, whatever the devices file used.
    const QChar separator = QLatin1Char(';');
    QByteArray bytes = joinSeparated({QStringLiteral("id"), QStringLiteral("dev_eui"),
                                      QStringLiteral("join_eui"), QStringLiteral("name"),
                                      QStringLiteral("frequency_plan_id"), QStringLiteral("app_key"),
                                      QStringLiteral("dev_addr"), QStringLiteral("app_s_key"),
                                      QStringLiteral("f_nwk_s_int_key")},
                                     separator)
                           .toUtf8()
                       + "\r\n";
    for (const Row &row : m_rows) {
        // Rows without an accepted DevEUI are left out.
        if (row.devEui.isEmpty())
            continue;
        const ParGen &v = row.values;
        const bool abp = isAbp(v);
        QString joinEui = v.loraJoinEui;
        // An empty join EUI is written as sixteen zeros.
        if (joinEui.isEmpty())
            joinEui = QStringLiteral("0000000000000000");
        // Rows that are not ABP carry only the application key; ABP rows carry the device address
        // and both session keys, the network session key in the f_nwk_s_int_key column.
        bytes += joinSeparated({row.id, row.devEui, joinEui, row.name,
                                frequencyPlanId(v.loraRfBand, v.loraFrequencySubBand),
                                abp ? QString() : v.loraApplicationKey,
                                abp ? v.loraDeviceAddress : QString(),
                                abp ? v.loraApplicationSessionKey : QString(),
                                abp ? v.loraNetworkSessionKey : QString()},
                               separator)
                     .toUtf8()
                 + "\r\n";
    }
    return bytes;
}

Result<FleetResult> FleetRun::run(const QString &templateFolder, const QString &outputFolder)
{
    Result<Template> source = readTemplate(templateFolder);
    if (!source)
        return source.error();
    // The template is read first, so a bad template is reported before the devices file is looked
    // at.
    m_template = std::move(*source);

    Result<QByteArray> bytes = readInputFile(m_devicesFile, input_limits::kCsvFileBytes);
    if (!bytes)
        return bytes.error();
    m_bom = bytes->startsWith("\xEF\xBB\xBF");

    // The output folder is judged before the rows, so that no one waits for a check in vain.
    if (std::optional<Failure> refused = StagingFolder::refuseTarget(outputFolder))
        return *refused;

    Result<CsvTable> table = parseSeparated(*bytes, devicesSeparator(*bytes));
    if (!table) {
        // A table that cannot be parsed becomes one fault at the row the parser names, returned as
        // a result with findings rather than as a failure.
        fault(table.error().row, {}, table.error().text);
        return m_result;
    }
    m_table = std::move(table).value();
    if (!judgeHeader())
        return m_result;
    // Keys generated for a file without their column get one in devices.csv.
    if (m_options.generateKeys) {
        for (const Column *column : allColumns()) {
            const TextMember key = column->members[0];
            const bool generated = key == &ParGen::loraApplicationKey
                                   || key == &ParGen::loraNetworkSessionKey
                                   || key == &ParGen::loraApplicationSessionKey;
            if (!generated || cellIndex(column))
                continue;
            QStringList &header = m_table.records.first();
            m_header.append({int(header.size()), column});
            header.append(QString::fromLatin1(column->name));
            for (qsizetype i = 1; i < m_table.records.size(); ++i)
                m_table.records[i].append(QString());
        }
    }
    for (qsizetype i = 1; i < m_table.records.size(); ++i) {
        Row row;
        row.line = int(i) + 1;
        row.cells = m_table.records.at(i);
        m_rows.append(row);
    }
    // Lines are counted as the file has them, blank lines and line breaks in quotes included:
    // the reader keeps no line numbers, so they are found again here.
    {
        QList<int> lines;
        int line = 1;
        bool quoted = false;
        bool atStart = true;
        const QByteArray &text = *bytes;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = text.at(i);
            if (c == '"')
                quoted = !quoted;
            if (atStart && c != '\r' && c != '\n') {
                atStart = false;
                lines.append(line);
            }
            if (c == '\n') {
                ++line;
                if (!quoted)
                    atStart = true;
            }
        }
        // The first recorded line is the header, so row i takes entry i+1; the guard keeps the
        // index fallback when the counts differ.
        for (qsizetype i = 0; i < m_rows.size() && i + 1 < lines.size(); ++i)
            m_rows[i].line = lines.at(i + 1);
    }

    for (int i = 0; i < m_rows.size(); ++i) {
        judgeRow(i);
        // Cancelling while judging drops every finding gathered so far.
        if (!report(i + 1)) {
            m_result = FleetResult{};
            m_result.cancelled = true;
            return m_result;
        }
    }
    judgeAcrossRows();
    // The sort is stable, so on one line the row's own findings stay before those from the
    // comparison across rows.
    std::stable_sort(m_result.faults.begin(), m_result.faults.end(),
                     [](const FleetFinding &a, const FleetFinding &b) { return a.line < b.line; });
    std::stable_sort(m_result.warnings.begin(), m_result.warnings.end(),
                     [](const FleetFinding &a, const FleetFinding &b) { return a.line < b.line; });
    // Any fault stops the run before anything is written; warnings alone do not.
    if (!m_result.faults.isEmpty())
        return m_result;

    // Everything goes into a hidden folder beside the target, renamed into place when complete.
    Result<StagingFolder> staging = StagingFolder::create(outputFolder, QStringLiteral("fleet"));
    if (!staging)
        return staging.error();

    const QString projects = QDir(staging->path()).filePath(QStringLiteral("PROJECTS"));
    if (!QDir().mkdir(projects))
        return Failure::writing(projects, QStringLiteral("Cannot create the folder"));
    for (int i = 0; i < m_rows.size(); ++i) {
        if (Result<void> written = writeRow(m_rows.at(i), projects); !written)
            return staging->namedAtTarget(written.error());
        // Cancelling while writing returns a fresh result with no findings.
        if (!report(int(m_rows.size()) + i + 1)) {
            FleetResult cancelled;
            cancelled.cancelled = true;
            return cancelled;
        }
    }
    // devices.csv holds keys too, so both lists are saved owner-only.
    if (Result<void> saved = saveFilesAtomically(
            {{QDir(staging->path()).filePath(QStringLiteral("devices.csv")), devicesCsv()},
             {QDir(staging->path()).filePath(QStringLiteral("network-server.csv")),
              networkServerCsv()}},
            FileAccess::OwnerOnly);
        !saved)
        return staging->namedAtTarget(saved.error());

    if (Result<void> placed = staging->putInPlace(); !placed)
        return placed.error();
    // Counted only once the staging folder is in place.
    m_result.written = int(m_rows.size());
    return m_result;
}

} // namespace

Result<FleetResult> rollOutFleet(const QString &templateFolder, const QString &devicesFile,
                                 const QString &outputFolder, const FleetOptions &options,
                                 const FleetProgress &progress, const EdsClock &clock)
{
    // Each call builds its own FleetRun, so no state carries from one roll-out to the next.
    FleetRun run(devicesFile, options, progress, clock);
    return run.run(templateFolder, outputFolder);
}

Result<FleetResult> rollOutFleet(const QString &templateFolder, const QString &devicesFile,
                                 const QString &outputFolder, const FleetOptions &options,
                                 const FleetProgress &progress)
{
    // Uses the system's EDS clock.
    return rollOutFleet(templateFolder, devicesFile, outputFolder, options, progress,
                        systemEdsClock());
}

} // namespace swz
