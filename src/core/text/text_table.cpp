#include "core/text/text_table.h"

#include "core/text/language_files.h"

#include "core/text/messages.h"

#include "core/files/file_io.h"
#include "core/text/text_values.h"
#include "core/text/builtin_english.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace swz {

namespace {

constexpr QChar kPilcrow = QChar(0x00B6);
const QString kCommentMark = QStringLiteral("/#/");

bool holdsMoreThanABlank(const QString &text)
{
    return !text.isEmpty() && text != QStringLiteral(" ");
}

// The UTF-16 decoder passes unpaired surrogates through; they would come out of the writer
// as a different character, so they become the replacement character at once.
QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

void TextTable::loadBuiltin()
{
    m_texts = QStringList(kSize, QStringLiteral(" "));
    m_language = QStringLiteral("English");
    for (std::size_t i = 0; i < kBuiltinEnglishCount; ++i) {
        const BuiltinText &entry = kBuiltinEnglish[i];
        const int index = int(entry.id);
        if (index >= 0 && index < kSize)
            m_texts[index] = QString::fromUtf16(entry.text);
    }
}

QString TextTable::text(int index) const
{
    if (index < 0 || index >= m_texts.size())
        return {};
    return m_texts.at(index);
}

void TextTable::setText(int index, const QString &text)
{
    if (index >= 0 && index < m_texts.size())
        m_texts[index] = text;
}

TextTable &uiTexts()
{
    static TextTable table;
    return table;
}

QString decodeLanguageFile(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return withoutLoneSurrogates(decoder.decode(bytes.mid(2)));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return withoutLoneSurrogates(decoder.decode(bytes.mid(2)));
    }
#ifdef Q_OS_WIN
    QStringDecoder system(QStringDecoder::System);
    return system.decode(bytes);
#else
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
#endif
}

std::optional<LanguageLine> readLanguageLine(QStringView rawLine)
{
    const QString line = trimBlanks(rawLine);
    if (!line.startsWith(QStringLiteral("STR")))
        return std::nullopt;

    // The character directly before "=" never belongs to the key: "STR15= x" has the key "1".
    const qsizetype equals = line.indexOf(u'=');
    QString key;
    if (equals >= 0 && equals - 4 > 0)
        key = trimBlanks(QStringView(line).mid(3, equals - 4));
    const std::optional<qint32> index = readInteger(key);
    if (!index || *index < 0 || *index >= TextTable::kSize)
        return std::nullopt;

    QString text = trimBlanks(QStringView(line).mid(equals + 1));
    if (text.isEmpty())
        return std::nullopt;

    const qsizetype comment = text.indexOf(kCommentMark);
    if (comment >= 0) {
        text = trimBlanks(QStringView(text).left(comment));
        if (text.isEmpty())
            return std::nullopt;
    }

    if (text.startsWith(kPilcrow)) {
        text.remove(0, 1);
        const qsizetype close = text.indexOf(kPilcrow);
        if (close >= 0)
            text.truncate(close);
    }
    return LanguageLine{*index, text};
}

static void applyLanguageLine(TextTable &table, QStringView rawLine)
{
    if (const std::optional<LanguageLine> line = readLanguageLine(rawLine))
        table.setText(line->index, line->text);
}

QStringList languageFileLines(const QString &content)
{
    // Lines end with CR LF, LF or CR.
    QString unified = content;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    return unified.split(u'\n');
}

bool isTextInUse(const QString &text)
{
    return holdsMoreThanABlank(text);
}

void applyLanguageText(TextTable &table, const QString &content)
{
    for (const QString &line : languageFileLines(content))
        applyLanguageLine(table, line);
}

Result<void> readLanguageFile(TextTable &table, const QString &path)
{
    Result<QByteArray> read = readInputFile(path, input_limits::kLanguageFileBytes);
    if (!read)
        return read.error();
    applyLanguageText(table, decodeLanguageFile(*read));
    return {};
}

void loadLanguage(TextTable &table, const QString &languageFolder, QString &language)
{
    table.loadBuiltin();
    const QDir folder(languageFolder);
    // The name comes from the settings file: only a plain name stays inside the language
    // folder (an empty one would point at the hidden file ".lng"); anything else means English,
    // as a missing file does.
    // A file that cannot be read counts as missing: the reader takes only a regular file.
    if (isPlainFileName(language)
        && readLanguageFile(table, folder.filePath(language + QStringLiteral(".lng")))) {
        table.setLanguage(language);
        return;
    }
    language = QStringLiteral("English");
    // Without its file English is the built-in table as it stands.
    if (!readLanguageFile(table, folder.filePath(QStringLiteral("English.lng"))))
        return;
}

QByteArray languageFileFromTable(const TextTable &table)
{
    QString out;
    for (int i = 0; i < table.size(); ++i) {
        const QString text = table.text(i);
        if (!holdsMoreThanABlank(text))
            continue;
        out += QStringLiteral("STR%1 = ").arg(i) + kPilcrow + text + kPilcrow
               + u'\n';
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

QString fileFailureMessage(const Failure &failure)
{
    if (!failure.text.isEmpty() || failure.action == Failure::Action::None)
        return failure.text;
    const QString message =
        uiText(failure.action == Failure::Action::Read ? text::kCannotReadFile : text::kCannotWriteFile)
        + failure.file;
    if (failure.layout == Failure::Layout::ReasonAfterColon)
        return message + QStringLiteral(": ") + failure.reason;
    // A file that is not there needs no reason.
    if (failure.missing)
        return message;
    return message + u'\n' + failure.reason;
}

} // namespace swz
