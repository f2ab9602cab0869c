#pragma once

// A project made from a device image: bank1.bin and bank2.bin read back through the image
// layout into the values the parameter window and the rule editors hold, written as they save
// them. Compiling the project gives the same two files byte for byte; an image that no project
// of the editors compiles to is refused, naming the file and the reason.

#include "core/files/failure.h"
#include "core/params/par_gen.h"
#include "core/project/model_profile.h"
#include "core/project/project.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>

#include <array>
#include <utility>

namespace swz {

// One value the device images do not hold, which the imported project got as a new project
// has it: a ParGen.xml element, a column of a rule list, or the whole parameter file.
struct FilledInValue
{
    QString ProjectFiles::*file = nullptr;
    QString list;    // the list element of a rule file; empty for ParGen.xml
    QString element; // the ParGen.xml element or the rule attribute; empty for the whole file

    // As the command line names it: "ParGen.xml: ELEMENT", "FILE: LIST ATTRIBUTE" or "FILE".
    QString elementLine() const;
};

struct ImportedProject
{
    ParGen parameters;
    // False for an image compiled without ParGen.xml (a project whose parameters were never
    // confirmed): the project then has none either, as a new project has none.
    bool parameterFile = true;

    // The rules of one rule editor's file, each as the attributes the image holds; the
    // editor's declaration gives every other column its value for a new row.
    struct RuleFile
    {
        QString ProjectFiles::*file = nullptr;
        std::array<QList<QXmlStreamAttributes>, 2> rows; // the declaration's two lists
    };
    QList<RuleFile> ruleFiles; // in the order of ruleEditors()

    // What the images do not hold and got the value of a new project.
    QList<FilledInValue> filledIn;
};

// The lines of a report of what was filled in, by the captions the user sees in the current
// language: "WINDOW: FIELD" for a parameter, "WINDOW: LIST, COLUMN" for a rule column, the
// window's caption alone for the whole parameter file. An address of four fields is one line.
QStringList filledInCaptions(const QList<FilledInValue> &filledIn);

// The names the messages give the two files.
struct ImageFileNames
{
    QString bank1 = profile::bank1FileName;
    QString bank2 = profile::bank2FileName;
};

// Reads a bank file pair into a project. Refused, with the message as the window shows it:
// a file of the wrong size, the files swapped, an erased bank, a bank 1 checksum that does
// not match, tables claiming more entries than they have room for, values the editors cannot
// hold or refuse (with the field and its offset), and any image the project would not compile
// to exactly.
Result<ImportedProject> importDeviceImages(const QByteArray &bank1, const QByteArray &bank2,
                                           const ImageFileNames &names = {});

// The five section files as the editors save them, by file name, in ProjectFiles order.
QList<std::pair<QString, QByteArray>> importedDocuments(const ImportedProject &project);

// Writes the project into folder, which must be new or an empty folder: everything goes into
// a folder beside it first and is renamed into place when complete, so the project appears
// whole or not at all. A folder holding anything is refused and left as it was.
Result<void> writeImportedProject(const ImportedProject &project, const QString &folder);

// Both steps from the two files on disk. A file that cannot be read fails with `unreadable`
// set (and `missing` when it does not exist).
Result<ImportedProject> importProjectFromImages(const QString &bank1Path, const QString &bank2Path,
                                                const QString &folder);

} // namespace swz
