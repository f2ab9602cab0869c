#pragma once

#include "core/files/xml_file.h"
#include "core/project/project.h"

#include <QString>

#include <QByteArray>
#include <QList>

#include <deque>
#include <optional>
#include <utility>

namespace swz {

// The section files of one project as read from disk, each file read at most once and only
// when first asked for. Rule files are kept as raw rows (every list, each row's attributes as
// the file has them, a missing attribute simply absent); the parameter file as its document.
// Each reader interprets the rows by the names of the editor declarations and the parameter
// table, with its own rules for odd values written next to it.
//
// A model is a snapshot: build a new one to see files saved since.
class ProjectModel final
{
public:
    explicit ProjectModel(ProjectFiles files) : m_files(std::move(files)) {}
    // A project held in memory under the paths of files: the parameter document (empty when
    // there is none) and the rule documents by their path member. Nothing is read from disk;
    // a file not given counts as missing.
    struct Documents
    {
        QByteArray parGen;
        QList<std::pair<QString ProjectFiles::*, QByteArray>> sections;
    };
    ProjectModel(ProjectFiles files, const Documents &documents);
    // A project held in memory with its own parameter document and the rule files of another
    // model held in memory (rules), read once and shared: what many projects made from one
    // template have in common is not parsed again for each.
    ProjectModel(ProjectFiles files, const QByteArray &parGen, const ProjectModel &rules);
    ProjectModel(const ProjectModel &) = delete;
    ProjectModel &operator=(const ProjectModel &) = delete;

    const ProjectFiles &files() const { return m_files; }

    const XmlLoad &parGen() const;
    const XmlSection &loRaWanRules() const;
    const XmlSection &sdoServer() const;
    const XmlSection &sdoClient() const;
    const XmlSection &pdo() const;

    // The rule file at one of the paths of files().
    const XmlSection &section(QString ProjectFiles::*file) const;

private:
    struct Section
    {
        QString ProjectFiles::*file;
        XmlSection rows;
    };

    ProjectFiles m_files;
    mutable std::optional<XmlLoad> m_parGen;
    mutable std::deque<Section> m_sections; // keeps what it hands out in place
    bool m_inMemory = false;
};

// The text of the first child element of the parameter document's root with that name, or
// nothing when the file or the element is missing.
std::optional<QString> parameterText(const XmlLoad &parGen, const QString &name);

} // namespace swz
