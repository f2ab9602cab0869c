/*
 * Turns a pair of bank images into an ImportedProject and lists what the import had to fill in.
 * importDeviceImages refuses bad input in a fixed order: swapped files, wrong sizes, erased banks,
 * the bank 1 checksum, then table counts. Only then does it read the parameters and rules through
 * the image layout and record the values the image lacks. Last, it builds an in-memory
 * ProjectModel to prove that the project compiles back to the same bytes and that the editors
 * accept it. filledInCaptions maps each FilledInValue to the window captions of the current
 * language, falling back to raw list and element names.
 */
#include "core/workflows/project_import.h"
#include "core/project/model_profile.h"

#include "core/image/image_layout.h"
#include "core/params/par_gen_form.h"
#include "core/project/project_model.h"
#include "core/text/text_table.h"
#include "core/text/text_values.h"
#include "core/workflows/import_steps.h"

namespace swz {

using namespace image;
using namespace import_steps;

QString FilledInValue::elementLine() const
{
    // An empty element is tested first, so it means the whole file even when list is set; only
    // after that does an empty list mark a ParGen.xml element.
    const QString name = fileNameOf(file);
    if (element.isEmpty())
        return name;
    if (list.isEmpty())
        return name + QStringLiteral(": ") + element;
    return QStringLiteral("%1: %2 %3").arg(name, list, element);
}

namespace {

// A caption as a report line shows it: on one line, without the blanks and colon that join it
// to a value in its window.
QString captionText(TextId id)
{
    QString caption = uiText(id);
    caption.replace(u'\n', u' ');
    caption = trimBlanks(caption);
    // The loop strips every trailing colon, including ones separated by blanks: "Address: :" is
    // chopped and trimmed to "Address:", then to "Address".
    while (caption.endsWith(u':'))
        caption = trimBlanks(caption.chopped(1));
    return caption;
}

QString filledInCaption(const FilledInValue &value)
{
    // ParGen.xml values are matched through the parameter field table by member pointer; rule
    // values are matched through the list and column declarations of the file's editor.
    if (value.file == &ProjectFiles::parGen) {
        const QString window = captionText(text::kParamsCaption);
        if (value.element.isEmpty())
            return window;
        // An element with no known member, or a member that no field declares, keeps its raw
        // element name after the window caption.
        if (const auto member = parGenElementMember(value.element)) {
            for (const ParGenField &field : parGenFields()) {
                if (field.member == *member)
                    return window + QStringLiteral(": ") + captionText(field.caption);
            }
        }
        return window + QStringLiteral(": ") + value.element;
    }
    const RuleTableDefinition &definition = editorOf(value.file).definition();
    const QString window = captionText(definition.captionText);
    for (const RuleListDefinition &list : definition.lists) {
        if (list.element != value.list)
            continue;
        for (const RuleColumn &column : list.columns) {
            if (column.attribute == value.element)
                return QStringLiteral("%1: %2, %3")
                    .arg(window, captionText(list.tabText), captionText(column.headerText));
        }
    }
    // No declared list and column matched, so the raw list and attribute names take the place of
    // the captions.
    return window + QStringLiteral(": ") + value.list + u' ' + value.element;
}

} // namespace

QStringList filledInCaptions(const QList<FilledInValue> &filledIn)
{
    QStringList lines;
    for (const FilledInValue &value : filledIn) {
        // The four fields of an address share one caption, and so one line.
        const QString line = filledInCaption(value);
        // The first appearance of each line is kept, so the report follows the order of filledIn.
        if (!lines.contains(line))
            lines.append(line);
    }
    return lines;
}

Result<ImportedProject> importDeviceImages(const QByteArray &bank1, const QByteArray &bank2,
                                           const ImageFileNames &names)
{
    // Two files that each have the other's size are reported as a swap before the size check,
    // which would otherwise report each file separately.
    if (bank1.size() == kBank2Size && bank2.size() == kBank1Size)
        return Failure::refused(uiText(text::kImportWrongOrder).arg(names.bank1, names.bank2),
                                names.bank1);
    const std::pair<const QByteArray *, std::pair<const QString *, int>> sizes[] = {
        {&bank1, {&names.bank1, kBank1Size}}, {&bank2, {&names.bank2, kBank2Size}}};
    // Each entry pairs a bank with the name its messages use and the size it must have; the
    // expected file name in the message is chosen from that size.
    for (const auto &[bytes, expected] : sizes) {
        if (bytes->size() != expected.second)
            return Failure::refused(uiText(text::kImportWrongSize)
                                        .arg(*expected.first)
                                        .arg(bytes->size())
                                        .arg(expected.second == kBank1Size ? profile::bank1FileName
                                                                           : profile::bank2FileName)
                                        .arg(expected.second),
                                    *expected.first);
    }
    // A bank made only of 0xFF bytes or only of zero bytes is refused as holding no configuration;
    // this test runs only after both sizes are right.
    for (const auto &[bytes, expected] : sizes) {
        for (const char value : {'\xFF', '\0'}) {
            if (uniform(*bytes, value))
                return Failure::refused(uiText(text::kImportNoConfiguration)
                                            .arg(*expected.first, byteText(quint8(value))),
                                        *expected.first);
        }
    }

    const ImageReader image(bank1, bank2, names);
    const quint8 *general = image.record(GeneralBlock);
    // The checksum stored in the general record is compared with the one computed over that
    // record; a mismatch is reported with both numbers.
    const quint32 stored = quint32(readField(general, fieldOf(ImageBlock::General, general::Checksum)));
    const quint32 sum = generalChecksum(general);
    if (stored != sum)
        return Failure::refused(uiText(text::kImportChecksum).arg(names.bank1).arg(stored).arg(sum),
                                names.bank1);

    // Table counts are checked before any rule is read.
    if (Result<void> fit = countsFit(image); !fit)
        return fit.error();
    ImportedProject project;
    // Every compile of a parameter file writes the version text; without one it stays zero.
    const QByteArray version = image.bytes(GeneralBlock, general::ImageVersion);
    project.parameterFile = !uniform(version, '\0');
    // An image without a version text gets the parameters of a project without a parameter file;
    // the whole file is recorded as filled in, as an entry with empty list and element.
    if (!project.parameterFile) {
        project.parameters = ParGen::noFileDefaults();
        project.filledIn.append({&ProjectFiles::parGen, QString(), QString()});
    } else if (Result<void> read = readParGen(image, project); !read) {
        return read.error();
    }
    readRules(image, project);
    listRuleFillIns(project);

    // What the project compiles to and what the windows' checks say, both in memory.
    const ProjectModel model(ProjectFiles::of(QString()), modelDocuments(project));
    // The model gets an empty folder and the documents modelDocuments builds, so the checks below
    // run on memory only. compilesBack runs first, so a project that does not give the same two
    // banks is refused before the editors' checks run.
    if (Result<void> same = compilesBack(image, model, bank1, bank2); !same)
        return same.error();
    if (Result<void> accepted = editorsAccept(image, project, model); !accepted)
        return accepted.error();
    return project;
}

} // namespace swz
