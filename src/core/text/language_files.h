#pragma once

#include "core/text/text_table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace swz {

// One text line of a language file: STR<index> = ¶text¶ (the marks optional, "/#/" starts a
// comment). Nothing for a line the reader ignores: no "STR" at its start, a key that is no
// index of the table, an empty text.
struct LanguageLine
{
    int index = 0;
    QString text;
};
std::optional<LanguageLine> readLanguageLine(QStringView line);

// The lines of a decoded language file, as the reader takes them (CR LF, LF or CR end a line).
QStringList languageFileLines(const QString &content);

// True for a text the table actually holds; unused indexes hold a single blank.
bool isTextInUse(const QString &text);

// What a translator has to look at in a language file, compared with the built-in English:
// lines the reader ignores, keys the table has no text for, keys given twice, texts whose
// placeholders (%1 to %9) or blanks at either end differ from the English, and indexes the
// file does not translate. `line` is the line in the file, 0 for a missing index.
struct LanguageFileIssue
{
    int line = 0;
    QString message;

    bool operator==(const LanguageFileIssue &) const = default;
};

QList<LanguageFileIssue> checkLanguageFile(const QByteArray &bytes);

// A file the configurator ships in its LANGUAGE folder.
struct ShippedFile
{
    QString name;
    QByteArray content;
};

// English.lng written from the built-in table, the translations built into the program, and a
// 48 x 48 flag picture (<language>.bmp) for each of them, plus DefaultFlag.bmp.
QList<ShippedFile> shippedLanguageFiles();

// The text table of each language shipped with the program: the built-in English first, then
// each translation over it. Read once, from the program itself, so a reader of outside input
// can match captions in any language without the LANGUAGE folder.
const QList<TextTable> &shippedTextTables();

// Puts every shipped file that is missing into the folder, through the one write path; a file
// that is already there (perhaps edited by the user) is left as it is. Returns a message for
// each file that could not be written.
QStringList installShippedLanguages(const QString &folder);

// A flag of 48 x 48 pixels as a 24-bit BMP file, from one line of the flag descriptions
// ("<name> horizontal|vertical|cross #RRGGBB ..."); empty when the line describes none.
QByteArray flagPicture(const QString &description);

} // namespace swz
