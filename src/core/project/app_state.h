#pragma once

#include "core/files/failure.h"

#include <QString>

#include <optional>

namespace swz {

// The folders beside the executable. Paths never end with a separator.
struct Workspace
{
    QString executableFolder;
    QString masterFolder;
    QString projectsFolder;
    QString languageFolder;

    static Workspace beside(const QString &executableFolder);
    QString settingsFile() const;
    // Creates MASTER, PROJECTS and LANGUAGE where missing; failures show up later, where the
    // folders are used.
    void createFolders() const;
};

inline const QString kDefaultDeviceAddress = QStringLiteral("192.168.2.205");

// The values that live as long as the process; kept in Corvane.xml.
struct AppState
{
    QString projectName;
    QString projectFolder; // empty: no project is active
    QString deviceAddress = kDefaultDeviceAddress;
    QString language = QStringLiteral("English");
    bool enableInternet = false;
    bool enableUpdate = false;
    bool enableJumpFieldTables = false;
    bool doubleClickAutoSize = false;
    // The form of the EDS file that step 7 offers: the strict CiA 306 form when true. Stored
    // beside the four switches only while it is on, so a file without it reads as off and the
    // settings of everyone who never chose it stay as they always were.
    bool edsStrictForm = false;

    bool projectActive() const { return !projectFolder.isEmpty(); }
    bool updateCheckEnabled() const { return enableInternet && enableUpdate; }

    bool operator==(const AppState &) const = default;
};

// Reads the settings value by value; a missing file, or one that is not well-formed, gives
// the defaults. The active project folder is left empty: start-up rebuilds it.
AppState readSettings(const QString &path);

// The settings document exactly as it is written.
QByteArray settingsDocument(const AppState &state);

// Replaces the settings file; returns the reason when it could not be written.
Result<void> saveSettings(const QString &path, const AppState &state);

} // namespace swz
