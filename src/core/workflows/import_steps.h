#pragma once

// The steps of the import behind importDeviceImages, one room each: decoding the two bank files
// into the values of a project (import_decoding.cpp), verifying that project against the
// images and the windows' checks (import_verifying.cpp), and writing its files
// (import_writing.cpp).

#include "core/editors/rule_editors.h"
#include "core/files/failure.h"
#include "core/image/image_layout.h"
#include "core/project/project_model.h"
#include "core/text/text_table.h"
#include "core/workflows/project_import.h"

#include <QByteArray>
#include <QString>

namespace swz::import_steps {

using namespace image;

bool uniform(const QByteArray &bytes, char value);
// The rule editor of a section file; every file of ImportedProject::ruleFiles has one.
const RuleEditor &editorOf(QString ProjectFiles::*file);
// A section file's name, as the check names it: "ParGen.xml".
QString fileNameOf(QString ProjectFiles::*file);

// The bank file pair being read, with the names its messages use.
class ImageReader
{
public:
    ImageReader(const QByteArray &bank1, const QByteArray &bank2, const ImageFileNames &names)
        : m_bank1(bank1), m_bank2(bank2), m_names(names)
    {
    }

    const QString &nameOf(Bank bank) const
    {
        return bank == Bank::Bank1 ? m_names.bank1 : m_names.bank2;
    }
    const quint8 *bytesOf(Bank bank) const
    {
        return reinterpret_cast<const quint8 *>(bank == Bank::Bank1 ? m_bank1.constData()
                                                                    : m_bank2.constData());
    }
    const quint8 *record(Placement placement, int index = 0) const
    {
        const BlockPlacement &p = placementOf(placement);
        return bytesOf(p.bank) + p.fileOffset + index * recordSizeOf(p.block);
    }
    quint64 get(Placement placement, int index, int field) const
    {
        return readField(record(placement, index), fieldOf(placementOf(placement).block, field));
    }
    QByteArray bytes(Placement placement, int field) const
    {
        const ImageField &f = fieldOf(placementOf(placement).block, field);
        return QByteArray(reinterpret_cast<const char *>(record(placement) + f.offset), f.width);
    }
    int offsetOf(Placement placement, int index, int field) const
    {
        const BlockPlacement &p = placementOf(placement);
        return p.fileOffset + index * recordSizeOf(p.block) + fieldOf(p.block, field).offset;
    }

    // A value no editor can hold at that field.
    Failure refuse(Placement placement, int index, int field, const QString &value) const
    {
        const BlockPlacement &p = placementOf(placement);
        const QString &file = nameOf(p.bank);
        return Failure::refused(uiText(text::kImportValueRefused)
                                    .arg(file)
                                    .arg(offsetOf(placement, index, field))
                                    .arg(fieldName(placement, index, field), value),
                                file);
    }
    Failure refuse(Placement placement, int field, quint64 value) const
    {
        return refuse(placement, 0, field, QString::number(value));
    }

    static QString fieldName(Placement placement, int index, int field)
    {
        const BlockPlacement &p = placementOf(placement);
        const QString record = QString::fromLatin1(p.name.data(), qsizetype(p.name.size()));
        const std::string_view name = fieldOf(p.block, field).name;
        const QString fieldText = QString::fromLatin1(name.data(), qsizetype(name.size()));
        return p.records > 1 ? QStringLiteral("%1 %2, %3").arg(record).arg(index + 1).arg(fieldText)
                             : QStringLiteral("%1, %2").arg(record, fieldText);
    }

private:
    const QByteArray &m_bank1;
    const QByteArray &m_bank2;
    const ImageFileNames &m_names;
};


// Decoding. Every table and list claims at most the entries it has room for.
Result<void> countsFit(const ImageReader &image);
// ParGen.xml's values from the general block and the LoRaWAN header.
Result<void> readParGen(const ImageReader &image, ImportedProject &project);
// The rules of the four rule files from their tables.
void readRules(const ImageReader &image, ImportedProject &project);
// The columns of each list that some imported row does not hold, one line each.
void listRuleFillIns(ImportedProject &project);

// Verifying. The project compiles to exactly these files, or the first byte that differs is
// named.
Result<void> compilesBack(const ImageReader &image, const ProjectModel &model,
                          const QByteArray &bank1, const QByteArray &bank2);
// The first fault the windows' checks find in the project, at the image's place.
Result<void> editorsAccept(const ImageReader &image, const ImportedProject &project,
                           const ProjectModel &model);
QString byteText(quint8 byte);

// Writing. The rule table of one imported file as its editor saves it, and the section files
// a project model is made from.
QByteArray ruleDocument(const ImportedProject::RuleFile &file);
ProjectModel::Documents modelDocuments(const ImportedProject &project);

// An image field that decodes into a ParGen.xml element; the import reads these fields, and
// finds the field of a value the parameter check refused through them.
struct ParameterField
{
    Placement block;
    int field;
    pargen::Element element; // the element, the first of an address's four octets, or the
                             // first switch of a flags field
};
// The field a refused parameter's control shows, when it is one an imported value can fail.
const ParameterField *parameterFieldOfControl(const QString &control);

} // namespace swz::import_steps
