#pragma once

#include "core/project/project.h"
#include "core/project/project_model.h"
#include "core/files/failure.h"
#include "core/files/faults.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace swz {

// The moment written into CreationTime/CreationDate. Injectable so that a generated file can
// be compared byte for byte.
using EdsClock = std::function<QDateTime()>;
EdsClock systemEdsClock(); // local date and time

// Date and time as the file carries them: mm-dd-yyyy, and hh:mm on a 12-hour clock followed by
// AM or PM. Midnight is written as 12:mmAM and noon as 12:mmPM.
QString edsDate(const QDate &date);
QString edsTime(const QTime &time);

// One SDO server rule as an entry of a manufacturer object.
struct SdoSubIndex
{
    quint8 sub = 0;
    // The rule's NByte as read. Kept at full width so that a stray 257 is not taken for 1.
    qint32 quantity = 0;
    bool readonly = true;
};

// One manufacturer object: an index and the rules that name it.
struct SdoObject
{
    quint16 index = 0;
    QList<SdoSubIndex> subIndexes;
};

struct PdoEntry
{
    qint32 cobId = 0;
    qint32 dimension = 8;
};

// The two forms of the data sheet. The default form is the one master tools have always been
// given; the strict form is for the tools that check a file against CiA 306 and refuse it
// otherwise: a numeric ProductNumber (the product code moves to [Comments]) and an object
// whose only rule is on sub-index 0 written as a plain variable. Everything else is the same.
enum class EdsForm { Default, Strict };

// A point that the strict form cannot make conformant without changing what the device holds,
// so it is written as the device has it, named in [Comments] and reported as a warning.
struct EdsStrictFinding
{
    enum class Kind {
        WideSubIndex0, // a 16- or 32-bit variable on sub-index 0 beside other sub-indexes
        SubIndex255,   // sub-index 255
        ReservedCobId, // a valid PDO on COB-ID 0 or another restricted CAN-ID
    };
    Kind kind = Kind::SubIndex255;
    int index = 0;        // the manufacturer object, or the PDO's communication object
    int pdo = 0;          // ReservedCobId: the PDO's number, 1 to 30
    bool receive = false; // ReservedCobId: a receive PDO
    quint32 value = 0;    // WideSubIndex0: the width in bits; ReservedCobId: the COB-ID

    // The [Comments] line of the file: plain ASCII English, whatever the UI language.
    QByteArray comment() const;
    // The warning from the UI text table.
    QString warning() const;

    bool operator==(const EdsStrictFinding &) const = default;
};

// True for a COB-ID that CiA 301 keeps from PDOs: a valid 11-bit CAN-ID of NMT (0), the
// reserved ranges, default SDO and NMT error control. A PDO marked not valid (bit 31) or on a
// 29-bit CAN-ID is not restricted.
bool isRestrictedPdoCobId(quint32 cobId);

// The message box text for the strict form's warnings, after the file has been written: the
// first kEdsWarningsShown of them, then how many more the file names. A maximal project can
// have hundreds, which no message box can show.
inline constexpr int kEdsWarningsShown = 10;
QString edsStrictWarningMessage(const QStringList &warnings);

// Builds the CANopen electronic data sheet of a project from its PDO and SDO server files.
// Every call rebuilds its tables from the files; the section files are never changed.
class EdsGenerator final
{
public:
    static constexpr int kMaxPdos = 30; // as many as the PDO window holds per list

    explicit EdsGenerator(ProjectFiles files, EdsClock clock = systemEdsClock());

    // Reads the section files through project (which must outlive the generator's use of it)
    // instead of afresh on each call, so that a caller running several readers reads each file
    // once. Null goes back to reading afresh.
    void useProject(const ProjectModel *project) { m_project = project; }

    // The form of the next files; the default form unless set.
    void setForm(EdsForm form) { m_form = form; }
    EdsForm form() const { return m_form; }

    // Reads the section files and replaces the file at path with the data sheet. A failure's
    // text is the message to show when a section file cannot be used or the file cannot be
    // written; then nothing is written and an existing file stays as it was. A refused rule
    // value carries its file, list, row and attribute, which the headless check lists.
    Result<void> writeEdsFile(const QString &path);

    // The same reading, and the complete file content for path, without writing it.
    Result<QByteArray> buildText(const QString &path);

    // What the last text built in the strict form had to leave as it is, in file order (PDOs,
    // then manufacturer objects); empty for the default form.
    const QList<EdsStrictFinding> &strictFindings() const { return m_strictFindings; }
    // The same as warnings from the UI text table, one per finding.
    QStringList strictWarnings() const;

    // Steps of the generation, public for the tests.
    Result<void> readPdoTable();
    Result<void> readSdoObjects();
    // Position of the object with that index in the list, or -1.
    int findSdoObject(int index) const;
    // Orders each object's entries by sub-index; equal sub-indexes keep their order.
    void sortSubIndexes();

    const QList<SdoObject> &sdoObjects() const { return m_sdoObjects; }
    int rpdoCount() const { return m_rpdoCount; }
    int tpdoCount() const { return m_tpdoCount; }

private:
    Result<void> readAll();
    void collectStrictFindings();
    QByteArray composeText(const QString &fileName, const QDateTime &moment) const;

    ProjectFiles m_files;
    const ProjectModel *m_project = nullptr;
    EdsClock m_clock;
    std::array<PdoEntry, kMaxPdos> m_rpdo{};
    std::array<PdoEntry, kMaxPdos> m_tpdo{};
    int m_rpdoCount = 0;
    int m_tpdoCount = 0;
    QList<SdoObject> m_sdoObjects;
    QHash<int, int> m_positionOfIndex; // keeps findSdoObject fast on very long rule lists
    EdsForm m_form = EdsForm::Default;
    QList<EdsStrictFinding> m_strictFindings;
};

// Name prefix of the data-object entries of RPDO or TPDO number n (1 to 30).
QString edsDataPrefix(bool receive, int pdoNumber);

} // namespace swz
