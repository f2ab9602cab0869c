/*
 * Maps the folder beside the executable to its MASTER, PROJECTS and LANGUAGE folders and to the
 * path of Corvane.xml, and converts AppState to and from that settings file. readSettings fills
 * each value on its own and keeps the default for any element that is missing. settingsDocument
 * writes the root Conf_Settings with three one-value containers and a lastinternet container of
 * "1"/"0" switches, and saveSettings passes that document to saveFileAtomically. Reading and
 * writing use the same tag names, and projectFolder is neither written nor read.
 */
#include "core/project/app_state.h"

#include "core/files/xml_file.h"

#include <QDir>
#include <QXmlStreamWriter>

namespace swz {

Workspace Workspace::beside(const QString &executableFolder)
{
    Workspace w;
    // The path is cleaned first and joined with "/" through QDir, and only then turned to native
    // separators. executableFolder is converted last because base was built from its cleaned form:
    // "C:/Tool/" becomes "C:/Tool", which gives "C:\Tool\MASTER" on Windows.
    w.executableFolder = QDir::cleanPath(executableFolder);
    const QDir base(w.executableFolder);
    w.masterFolder = QDir::toNativeSeparators(base.filePath(QStringLiteral("MASTER")));
    w.projectsFolder = QDir::toNativeSeparators(base.filePath(QStringLiteral("PROJECTS")));
    w.languageFolder = QDir::toNativeSeparators(base.filePath(QStringLiteral("LANGUAGE")));
    w.executableFolder = QDir::toNativeSeparators(w.executableFolder);
    return w;
}

QString Workspace::settingsFile() const
{
    return QDir::toNativeSeparators(QDir(executableFolder).filePath(QStringLiteral("Corvane.xml")));
}

void Workspace::createFolders() const
{
    for (const QString &folder : {masterFolder, projectsFolder, languageFolder}) {
        QDir dir(folder);
        // QDir::mkdir creates only the last path level and its result is ignored, so a folder
        // whose parent is missing stays missing.
        if (!dir.exists())
            QDir().mkdir(folder);
    }
}

namespace {

// The text of container/value below the root, or nothing when either is missing.
std::optional<QString> settingValue(const QDomElement &root, const QString &container,
                                    const QString &value)
{
    const QDomElement element = childElement(childElement(root, container), value);
    // An element that exists but is empty yields an empty string rather than nothing, so
    // readSettings keeps the empty text instead of the default.
    if (element.isNull())
        return std::nullopt;
    return element.text();
}

bool settingSwitch(const QDomElement &root, const QString &name)
{
    // Only the exact text "1" reads as on; "0", "true", any other text and a missing element all
    // read as off.
    return settingValue(root, QStringLiteral("lastinternet"), name) == QStringLiteral("1");
}

} // namespace

AppState readSettings(const QString &path)
{
    AppState state;
    const XmlLoad xml = loadXmlFile(path);
    if (!xml.loaded())
        return state;
    const QDomElement root = xml.root();

    state.projectName = settingValue(root, QStringLiteral("lastproj"), QStringLiteral("projectname"))
                            .value_or(QString());
    state.deviceAddress = settingValue(root, QStringLiteral("lastipadd"), QStringLiteral("ipaddress"))
                              .value_or(kDefaultDeviceAddress);
    state.language = settingValue(root, QStringLiteral("lastlang"), QStringLiteral("language"))
                         .value_or(QStringLiteral("English"));
    state.enableInternet = settingSwitch(root, QStringLiteral("enable_internet"));
    state.enableUpdate = settingSwitch(root, QStringLiteral("enable_update"));
    state.enableJumpFieldTables = settingSwitch(root, QStringLiteral("enable_jump_field_tables"));
    state.doubleClickAutoSize = settingSwitch(root, QStringLiteral("Double_Click_Auto_Size"));
    state.edsStrictForm = settingSwitch(root, QStringLiteral("eds_strict_form"));
    return state;
}

QByteArray settingsDocument(const AppState &state)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Conf_Settings"));

    auto container = [&xml](const QString &name, const QString &valueName, const QString &value) {
        xml.writeStartElement(name);
        xml.writeTextElement(valueName, value);
        xml.writeEndElement();
    };
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };

    container(QStringLiteral("lastproj"), QStringLiteral("projectname"), state.projectName);
    container(QStringLiteral("lastipadd"), QStringLiteral("ipaddress"), state.deviceAddress);
    container(QStringLiteral("lastlang"), QStringLiteral("language"), state.language);

    xml.writeStartElement(QStringLiteral("lastinternet"));
    xml.writeTextElement(QStringLiteral("enable_internet"), flag(state.enableInternet));
    xml.writeTextElement(QStringLiteral("enable_update"), flag(state.enableUpdate));
    xml.writeTextElement(QStringLiteral("enable_jump_field_tables"),
                         flag(state.enableJumpFieldTables));
    xml.writeTextElement(QStringLiteral("Double_Click_Auto_Size"),
                         flag(state.doubleClickAutoSize));
    if (state.edsStrictForm)
        xml.writeTextElement(QStringLiteral("eds_strict_form"), flag(true));
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

Result<void> saveSettings(const QString &path, const AppState &state)
{
    return saveFileAtomically(path, settingsDocument(state));
}

} // namespace swz
