/*
 * Formats the date and time stamps and the PDO data-entry name prefixes of the EDS file. It also
 * classifies PDO COB-IDs that CiA 301 restricts, and turns strict-form findings into [Comments]
 * lines and UI warnings. buildText checks the target file name, reads the PDO and SDO server
 * tables through readAll, collects strict findings only in the strict form, then composes the text
 * with one moment from the clock. writeEdsFile wraps that with an atomic save. m_strictFindings is
 * cleared at the start of each buildText, so strictFindings and strictWarnings describe the latest
 * call.
 */
#include "core/canopen/eds_file.h"

#include "core/project/model_profile.h"
#include "core/text/text_values.h"
#include "core/text/text_table.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>


namespace swz {

EdsClock systemEdsClock()
{
    // Each call of the returned function reads the clock anew, so every build gets its own moment.
    return [] { return QDateTime::currentDateTime(); };
}

QString edsDate(const QDate &date)
{
    // The month, day and four-digit year are each zero-padded and joined by hyphens.
    return QStringLiteral("%1-%2-%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString edsTime(const QTime &time)
{
    // Worked example: 13:05 gives hour 13 and shown 1, written 01:05PM; 00:40 gives shown 12,
    // written 12:40AM.
    const int hour = time.hour();
    // 0 is midnight (12 AM) and 12 is noon (12 PM); neither is written as 00.
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2%3")
        .arg(shown, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString edsDataPrefix(bool receive, int pdoNumber)
{
    // Receive 8, 9, 10 are j, k, i; the two-letter series skip the second letters j and k.
    static const char *const kReceive[] = {"b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",
                                           "k",  "i",  "aa", "ab", "ac", "ad", "ae", "af",
                                           "ag", "ah", "ai", "al", "am", "an", "ao", "ap",
                                           "aq", "ar", "as", "at", "au", "av"};
    static const char *const kTransmit[] = {"l",  "m",  "pdoNumber",  "o",  "p",  "q",  "r",  "s",
                                            "t",  "u",  "ca", "cb", "cc", "cd", "ce", "cf",
                                            "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp",
                                            "cq", "cr", "cs", "ct", "cu", "cv"};
    // Numbers outside 1 to kMaxPdos give an empty prefix instead of indexing past the 30-entry
    // tables.
    if (pdoNumber < 1 || pdoNumber > EdsGenerator::kMaxPdos)
        return QString();
    return QLatin1String(receive ? kReceive[pdoNumber - 1] : kTransmit[pdoNumber - 1]);
}

bool isRestrictedPdoCobId(quint32 cobId)
{
    constexpr quint32 kNotValid = 0x80000000u;
    constexpr quint32 kExtendedFrame = 0x20000000u;
    // With bit 31 (not valid) or bit 29 (29-bit frame) set, the COB-ID is never restricted,
    // whatever its low bits. For example, 0x80000000 passes although its CAN-ID is 0.
    if (cobId & (kNotValid | kExtendedFrame))
        return false;
    // Only the 11-bit CAN-ID is compared. For example, 0x181 lies between 0x180 and 0x581 and is
    // accepted, while 0x601 is restricted.
    const quint32 canId = cobId & 0x7FFu;
    return canId <= 0x7F || (canId >= 0x101 && canId <= 0x180) || (canId >= 0x581 && canId <= 0x5FF)
           || (canId >= 0x601 && canId <= 0x67F) || (canId >= 0x6E0 && canId <= 0x6FF)
           || canId >= 0x701;
}

QByteArray EdsStrictFinding::comment() const
{
    // The index is written as 0x plus four upper-case hexadecimal digits, so 0x1A becomes 0x001A.
    const QByteArray object = "0x" + QByteArray::number(index, 16).toUpper().rightJustified(4, '0');
    switch (kind) {
    case Kind::WideSubIndex0:
        return "Object " + object + " sub-index 0 is a " + QByteArray::number(value)
               + "-bit variable beside other sub-indexes, not the 8-bit number of entries";
    case Kind::SubIndex255:
        return "Object " + object + " sub-index 255 is reserved in CiA 301";
    case Kind::ReservedCobId:
        return QByteArray(receive ? "RPDO " : "TPDO ") + QByteArray::number(pdo) + " (object "
               + object + ") COB-ID 0x"
               + QByteArray::number(value, 16).toUpper().rightJustified(8, '0')
               + " is reserved in CiA 301";
    }
    return QByteArray();
}

QString EdsStrictFinding::warning() const
{
    // Unlike comment(), this gives four hexadecimal digits without a 0x prefix, so 0x1A gives
    // 001A.
    const QString object = QStringLiteral("%1").arg(index, 4, 16, QLatin1Char('0')).toUpper();
    switch (kind) {
    case Kind::WideSubIndex0:
        return uiText(text::kEdsWarningWideSubIndex0).arg(object).arg(value);
    case Kind::SubIndex255:
        return uiText(text::kEdsWarningSubIndex255).arg(object);
    case Kind::ReservedCobId:
        return uiText(receive ? text::kEdsWarningReservedReceiveCobId
                              : text::kEdsWarningReservedTransmitCobId)
            .arg(pdo)
            .arg(QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper());
    }
    return QString();
}

QString edsStrictWarningMessage(const QStringList &warnings)
{
    // With 13 warnings, this shows the first 10 and then one line counting the 3 left out. With 10
    // or fewer, it shows all of them and adds no extra line.
    QStringList shown = warnings.mid(0, kEdsWarningsShown);
    if (warnings.size() > kEdsWarningsShown)
        shown << uiText(text::kEdsWarningsMore).arg(warnings.size() - kEdsWarningsShown);
    return shown.join(QLatin1Char('\n'));
}

EdsGenerator::EdsGenerator(ProjectFiles files, EdsClock clock)
    : m_files(std::move(files))
    , m_clock(clock ? std::move(clock) : systemEdsClock())
{
}

Result<QByteArray> EdsGenerator::buildText(const QString &path)
{
    // Cleared before any check, so a failed build leaves no findings from an earlier one.
    m_strictFindings.clear();
    // The name goes into the data sheet's FileName line; a line break there would start lines
    // of its own.
    const QString fileName = QFileInfo(path).fileName();
    // Code points below 32 and DEL are refused before any section file is read.
    for (const QChar c : fileName) {
        if (c.unicode() < 32 || c.unicode() == 127) {
            Failure failure = Failure::writing(path, uiText(text::kEdsControlCharacterInName));
            failure.text = fileFailureMessage(failure);
            return failure;
        }
    }
    // A read failure ends the build before any findings are collected or text is composed.
    if (Result<void> read = readAll(); !read)
        return read.error();
    if (m_form == EdsForm::Strict)
        collectStrictFindings();
    // The clock is read once per build, so the date and time lines share one moment.
    return composeText(fileName, m_clock());
}

QStringList EdsGenerator::strictWarnings() const
{
    QStringList warnings;
    for (const EdsStrictFinding &finding : m_strictFindings)
        warnings << finding.warning();
    return warnings;
}

Result<void> EdsGenerator::writeEdsFile(const QString &path)
{
    // The whole text is built before the file is touched, so a read failure writes nothing.
    const Result<QByteArray> text = buildText(path);
    if (!text)
        return text.error();
    Result<void> saved = saveFileAtomically(path, *text);
    // Only save failures get their display text here; failures from buildText already carry
    // theirs.
    if (!saved)
        saved.error().text = fileFailureMessage(saved.error());
    return saved;
}

} // namespace swz
