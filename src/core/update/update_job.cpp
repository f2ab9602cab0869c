/*
 * Builds the job document for the external updater and the paths around it. updateJobFiles fixes
 * which files a job sends and in what order: the firmware first, when present, then the two bank
 * files. updateJobContent writes one Operation per file through writeOperation, indexing that same
 * list, so the two must keep the same order. checkJobFolders is meant to run before the content is
 * written, and saveUpdateJob stores it at updateJobPath.
 */
#include "core/update/update_job.h"

#include "core/project/model_profile.h"
#include "core/files/xml_file.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QXmlStreamWriter>

namespace swz {

namespace {

// One transfer of the updater; the fields that differ between firmware and the two banks.
struct Operation
{
    QString fileName;
    const char *startAddress;
    const char *bankType;
    const char *writeCss;
    const char *writeInternalData;
    bool goToAppAfter;
};

// Writes one Operation element with its children in a fixed order. Only the file, start address,
// bank type, the two write flags and the go-to-application flag differ between operations;
// readBack is the same for every operation of a job.
void writeOperation(QXmlStreamWriter &xml, const Operation &op, bool readBack)
{
    // Element names are given as Latin-1 literals. text writes any value, and latin writes a fixed
    // Latin-1 value.
    auto text = [&xml](const char *name, const QString &value) {
        xml.writeTextElement(QString::fromLatin1(name), value);
    };
    auto latin = [&text](const char *name, const char *value) {
        text(name, QString::fromLatin1(value));
    };
    xml.writeStartElement(QStringLiteral("Operation"));
    latin("Ope_Protection_Enabled", "");
    latin("Ope_GoToBoot_Before", "0");
    latin("Ope_GoToApp_Before", "0");
    latin("Ope_IP_Address", "");
    latin("Ope_Port", "2008");
    latin("Ope_Port_Sec", "2007");
    latin("Ope_Erase_Memory", "0");
    text("Ope_FileName", op.fileName);
    latin("Ope_Start_Address", op.startAddress);
    latin("Ope_Memory_Type", "0");
    latin("Ope_Bank_Type", op.bankType);
    latin("Ope_Read_Back", readBack ? "1" : "0");
    latin("Ope_Write_CSS", op.writeCss);
    latin("Ope_Address_CSS", "0x07A00");
    latin("Ope_Command_CSS", "0x02");
    latin("Ope_Write_Internal_Data", op.writeInternalData);
    latin("Ope_WID_Address", "0x07810");
    latin("Ope_WID_Command", "0x02");
    latin("Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    latin("Ope_GoToApp_After", op.goToAppAfter ? "1" : "0");
    xml.writeEndElement();
}

// Example: on Windows, folder "C:/P" with "bin" and "a.bin" gives "C:\P\bin\a.bin". A folder
// ending in a separator would give a doubled one, which is why the folders are passed without it.
QString inFolder(const QString &folder, std::initializer_list<QString> names)
{
    // One separator throughout, the platform's, whatever the folder was spelled with.
    QString path = QDir::toNativeSeparators(folder);
    for (const QString &name : names)
        path += QDir::separator() + name;
    return path;
}

} // namespace

QList<UpdateJobFile> updateJobFiles(UpdateOption option, const QString &masterFolder,
                                    const QString &projectFolder)
{
    QList<UpdateJobFile> files;
    // Only firmware entries carry true, which lets runUpdateSequence tell a missing firmware file
    // from a missing bank file.
    if (option != UpdateOption::Configuration)
        files.append({inFolder(masterFolder, {QStringLiteral("SimZ8K20.sim")}), true});
    if (option != UpdateOption::Firmware) {
        files.append({inFolder(projectFolder, {QStringLiteral("bin"), profile::bank1FileName}), false});
        files.append({inFolder(projectFolder, {QStringLiteral("bin"), profile::bank2FileName}), false});
    }
    return files;
}

// No check is made here. Blanks or other text in a field pass into the job and into the
// reachability check, which refuses anything that is not a dotted address.
QString UpdateRequest::address() const
{
    return addressFields[0] + u'.' + addressFields[1] + u'.' + addressFields[2] + u'.'
           + addressFields[3];
}

QByteArray updateJobContent(const UpdateRequest &request, const QString &masterFolder,
                                          const QString &projectFolder)
{
    QByteArray out;
    // The whole document is built in memory, so a failure while saving never leaves a partly
    // written job.
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Ethernet_Update"));
    xml.writeTextElement(QStringLiteral("Version"), QStringLiteral("1000"));
    xml.writeTextElement(QStringLiteral("Title"), profile::makerWebAddress + QStringLiteral(" - ")
                                                      + profile::softwareCode
                                                      + QStringLiteral(" Ethernet Update"));
    xml.writeTextElement(QStringLiteral("IP_Address_Dev"), request.address());
    xml.writeTextElement(QStringLiteral("Application_Port"), QStringLiteral("10000"));
    xml.writeTextElement(QStringLiteral("Boot_Port"), QStringLiteral("2008"));
    xml.writeTextElement(QStringLiteral("Boot_Port_Sec"), QStringLiteral("2007"));
    xml.writeTextElement(QStringLiteral("Address_Protection"), QStringLiteral("0x07800"));
    xml.writeStartElement(QStringLiteral("Protections"));
    xml.writeTextElement(QStringLiteral("Protection"), QStringLiteral("0x5E3"));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Operations"));
    const UpdateOption option = request.option;
    const QList<UpdateJobFile> files = updateJobFiles(option, masterFolder, projectFolder);
    if (option != UpdateOption::Configuration) {
        // Firmware alone must itself start the application afterwards.
        writeOperation(xml,
                       {files.at(0).path, "0x8000", "1", "1", "0",
                        option == UpdateOption::Firmware},
                       request.readBack);
    }
    if (option != UpdateOption::Firmware) {
        // The banks are always the last two entries: with the firmware present the list has 3
        // entries and bank1 is 1; without it the list has 2 and bank1 is 0.
        const qsizetype bank1 = files.size() - 2;
        writeOperation(xml, {files.at(bank1).path, "0x07000", "2", "0", "1", false},
                       request.readBack);
        writeOperation(xml, {files.at(bank1 + 1).path, "0x80000", "2", "0", "0", true},
                       request.readBack);
    }
    xml.writeEndElement(); // Operations

    xml.writeEndElement(); // Ethernet_Update
    xml.writeEndDocument();
    return out;
}

Result<void> checkJobFolders(const QString &masterFolder, const QString &projectFolder)
{
    // The first folder that cannot be named exactly is reported, master before project.
    for (const QString &folder : {masterFolder, projectFolder}) {
        if (!xmlCanHold(folder))
            return Failure::refused(uiText(text::kUpdateJobCannotNameFolder)
                                    + QDir::toNativeSeparators(folder));
    }
    return {};
}

QString updateJobPath(const QString &executableFolder)
{
    return inFolder(executableFolder, {QStringLiteral("Ethernet_Update.xml")});
}

QString updaterPath(const QString &executableFolder)
{
#ifdef Q_OS_WIN
    return inFolder(executableFolder, {QStringLiteral("Ethernet_Update.exe")});
#else
    return inFolder(executableFolder, {QStringLiteral("Ethernet_Update")});
#endif
}

Result<void> saveUpdateJob(const QString &path, const QByteArray &document)
{
    return saveFileAtomically(path, document);
}

} // namespace swz
