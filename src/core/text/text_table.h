#pragma once

#include "core/files/failure.h"
#include "core/text/messages.h"
#include "core/text/text_ids.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace swz {

// The UI text table: every caption, hint, column header and message by fixed index. Windows
// and messages read a text by its name (text_ids.h), never by a number.
class TextTable final
{
public:
    static constexpr int kSize = 6300;

    // Empty until loadBuiltin() or loadLanguage() fills it.
    TextTable() = default;

    void loadBuiltin();
    void clear() { m_texts.clear(); }

    int size() const { return int(m_texts.size()); }
    // Out-of-range reads give an empty text rather than crash.
    QString text(int index) const;
    QString text(TextId id) const { return text(int(id)); }
    void setText(int index, const QString &text);

    // The language whose file loadLanguage() applied: "English" after loadBuiltin().
    QString language() const { return m_language; }
    void setLanguage(const QString &language) { m_language = language; }

    // Two tables are equal when they hold the same texts, whichever file they came from.
    bool operator==(const TextTable &other) const { return m_texts == other.m_texts; }

private:
    QStringList m_texts;
    QString m_language;
};

// The process-wide table that the windows read.
TextTable &uiTexts();
inline QString uiText(TextId id)
{
    return uiTexts().text(id);
}

// The message windows and the command line show for a failure, built one way everywhere: its
// text when it has one; otherwise "Error! Cannot read the file " or "Error! Cannot write the
// file " + file, and the reason after ": " or on the next line as the failure's layout says
// (below, none for a missing file).
QString fileFailureMessage(const Failure &failure);

// Decodes the bytes of a language file: a byte-order mark selects UTF-8 or UTF-16 (either
// byte order). Without one, Windows uses the system's 8-bit code page; elsewhere the bytes are
// read as UTF-8 when they are valid UTF-8 and as Latin-1 otherwise.
QString decodeLanguageFile(const QByteArray &bytes);

// Applies the text lines of a decoded language file to the table. Lines that are not text
// lines, keys out of range and empty texts are skipped one by one.
void applyLanguageText(TextTable &table, const QString &content);

// Reads and applies a language file; the reading failure when it cannot be read (missing, not
// a regular file, too large, unreadable), and the table is unchanged then.
Result<void> readLanguageFile(TextTable &table, const QString &path);

// Rebuilds the table for a language: the built-in English, overlaid with
// languageFolder/<language>.lng. When that file is missing or cannot be read the language
// becomes "English" and languageFolder/English.lng is applied if it can be read, so the name
// of the language never stands for texts that are not there.
void loadLanguage(TextTable &table, const QString &languageFolder, QString &language);

// The table as a language file (UTF-8 with byte-order mark): one delimited line for every
// index that holds more than a blank, in index order.
QByteArray languageFileFromTable(const TextTable &table);

} // namespace swz

namespace swz {

// Message boxes with texts of the UI text table.
inline void showError(TextId id)
{
    messages().showError(uiText(id));
}

inline void showWarning(TextId id)
{
    messages().showWarning(uiText(id));
}

inline bool askYesNo(TextId id)
{
    return messages().askYesNo(uiText(id));
}

} // namespace swz
