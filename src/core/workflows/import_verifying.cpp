// Verifying: a decoded project is taken only when it compiles back to the images exactly and
// passes the windows' checks; each refusal names the image's place.
#include "core/workflows/import_steps.h"

#include "core/canopen/canopen_rules.h"
#include "core/image/device_image.h"
#include "core/workflows/project_check.h"

namespace swz::import_steps {

namespace {

// What names the byte at offset of a bank file.
QString placeOf(Bank bank, int offset)
{
    // Looks for the placement in this bank whose records cover the offset. Each placement spans
    // size * records bytes from its fileOffset.
    for (int i = 0; i < PlacementCount; ++i) {
        const BlockPlacement &p = placementOf(Placement(i));
        const int size = recordSizeOf(p.block);
        if (p.bank != bank || offset < p.fileOffset || offset >= p.fileOffset + size * p.records)
            continue;
        // Example: fileOffset 64, record size 16 and 3 records cover bytes 64..111; offset 90
        // gives index 1 and byte 10 within that record.
        const int index = (offset - p.fileOffset) / size;
        const int within = (offset - p.fileOffset) % size;
        const std::span<const ImageField> fields = fieldsOf(p.block);
        for (int f = 0; f < int(fields.size()); ++f) {
            // A byte inside a field's width is named through fieldName, the same way refuse names
            // a field.
            if (within >= fields[f].offset && within < fields[f].offset + fields[f].width)
                return ImageReader::fieldName(Placement(i), index, f);
        }
        // A byte that lies in a record but in no field is named by the record alone, numbered from
        // 1 only when the placement has several records.
        const QString record = QString::fromLatin1(p.name.data(), qsizetype(p.name.size()));
        return p.records > 1 ? QStringLiteral("%1 %2").arg(record).arg(index + 1) : record;
    }
    // An offset outside every placement of the bank gets "-".
    return QStringLiteral("-");
}

// The first field of an imported rule whose value its column does not take, or -1 when the
// fault lies in how the values go together (a byte count past the payload, an address past its
// area) rather than in one of them.
int refusedField(const ImportedProject &project, QString ProjectFiles::*file, const QString &list,
                 Placement table, int index)
{
    // Only the rule file given by file is searched. Within it, each of its two lists whose element
    // is list and that holds row index is checked.
    for (const ImportedProject::RuleFile &rules : project.ruleFiles) {
        if (rules.file != file)
            continue;
        const RuleTableDefinition &definition = editorOf(file).definition();
        for (std::size_t l = 0; l < 2; ++l) {
            if (definition.lists[l].element != list || index >= rules.rows[l].size())
                continue;
            const QXmlStreamAttributes &row = rules.rows[l].at(index);
            const std::span<const ImageField> fields = fieldsOf(placementOf(table).block);
            for (int f = 0; f < int(fields.size()); ++f) {
                const QString attribute = QString::fromLatin1(fields[f].name.data(),
                                                              qsizetype(fields[f].name.size()));
                if (!row.hasAttribute(attribute))
                    continue;
                // A value that is not a number reads as 0 and is then checked like any other
                // value.
                const qint64 value = row.value(attribute).toLongLong();
                // The byte count column is judged by isSdoSize, not by a declared range.
                if (attribute == canopen_names::kNByte) {
                    if (!isSdoSize(value))
                        return f;
                    continue;
                }
                // A column without a declared range is not checked here, so a row can pass every
                // field and still return -1.
                const ValueRange range = columnRange(definition.lists[l], attribute);
                if (range.declared() && !range.contains(value))
                    return f;
            }
        }
    }
    return -1;
}

} // namespace

QString byteText(quint8 byte)
{
    // toUpper also turns the prefix into "0X", so the prefix is put back: 171 becomes "0xAB".
    return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper().replace(
        QLatin1String("0X"), QLatin1String("0x"));
}

// The project compiles to exactly these files, or the first byte that differs is named.
Result<void> compilesBack(const ImageReader &image, const ProjectModel &model,
                          const QByteArray &bank1, const QByteArray &bank2)
{
    DeviceImageCompiler compiler;
    // A compile failure is returned as it is, before any byte is compared.
    if (Result<void> compiled = compiler.compileDeviceImage(model); !compiled)
        return compiled;
    const std::pair<Bank, std::pair<const QByteArray *, QByteArray>> banks[] = {
        {Bank::Bank1, {&bank1, compiler.bank1().used()}},
        {Bank::Bank2, {&bank2, compiler.bank2().used()}},
    };
    for (const auto &[bank, pair] : banks) {
        const QByteArray &given = *pair.first;
        const QByteArray &made = pair.second;
        // The comparison runs over the given file's length. Where the compiled image ends first,
        // the expected byte is reported as 0x00.
        for (qsizetype i = 0; i < given.size(); ++i) {
            if (i < made.size() && given[i] == made[i])
                continue;
            const QString &file = image.nameOf(bank);
            return Failure::refused(uiText(text::kImportNotFromProject)
                                        .arg(file)
                                        .arg(i)
                                        .arg(placeOf(bank, int(i)), byteText(quint8(given[i])),
                                             byteText(i < made.size() ? quint8(made[i]) : 0)),
                                    file);
        }
    }
    return {};
}

Result<void> editorsAccept(const ImageReader &image, const ImportedProject &project,
                           const ProjectModel &model)
{
    const ProjectCheck check = checkProject(model);
    // Read failures come before faults and are reported against the first bank file's name.
    if (!check.readFailures.isEmpty())
        return Failure::refused(fileFailureMessage(check.readFailures.first()),
                                image.nameOf(Bank::Bank1));
    if (check.faults.isEmpty())
        return {};
    const ProjectFault &first = check.faults.first();
    // A fault on a numbered row of a rule list maps to that list's table. A fault with row 0 falls
    // through to the parameter case below.
    for (const RuleSource &place : ruleSources()) {
        if (fileNameOf(place.file) != first.file || *place.list != first.fault.list
            || first.fault.row < 1)
            continue;
        const BlockPlacement &p = placementOf(place.table);
        const QString &file = image.nameOf(p.bank);
        const int index = first.fault.row - 1;
        QString where = QString::fromLatin1(p.name.data(), qsizetype(p.name.size()));
        // The offset starts at the record of the faulty row; row 3 gives index 2 and fileOffset +
        // 2 * record size. It moves to a field only when refusedField finds one.
        int offset = p.fileOffset + index * recordSizeOf(p.block);
        if (const int field = refusedField(project, place.file, *place.list, place.table, index);
            field >= 0) {
            const std::string_view name = fieldOf(p.block, field).name;
            where += QStringLiteral(", ") + QString::fromLatin1(name.data(), qsizetype(name.size()));
            offset = image.offsetOf(place.table, index, field);
        }
        return Failure::refused(uiText(text::kImportRuleRefused)
                                    .arg(file)
                                    .arg(offset)
                                    .arg(where)
                                    .arg(index + 1)
                                    .arg(first.fault.message),
                                file);
    }
    // A fault tied to no rule row points at the general block for ParGen.xml and at the LoRaWAN
    // header otherwise. A control that maps to a parameter field narrows this to that field.
    Placement block = first.file == fileNameOf(&ProjectFiles::parGen) ? GeneralBlock : LoRaWanBlock;
    int field = -1;
    if (const ParameterField *refused = parameterFieldOfControl(first.fault.control)) {
        block = refused->block;
        field = refused->field;
    }
    const BlockPlacement &p = placementOf(block);
    const QString &file = image.nameOf(p.bank);
    const QString name = QString::fromLatin1(p.name.data(), qsizetype(p.name.size()));
    return Failure::refused(
        uiText(text::kImportParameterRefused)
            .arg(file)
            .arg(field < 0 ? p.fileOffset : image.offsetOf(block, 0, field))
            .arg(field < 0 ? name : ImageReader::fieldName(block, 0, field), first.fault.message),
        file);
}

} // namespace swz::import_steps
