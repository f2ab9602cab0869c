/*
 * Keeps each project file in a cache and reads it only the first time it is asked for. The cache
 * members are mutable, so the const getters can fill it. A model read from disk loads its files
 * through the paths in m_files. A model held in memory parses the bytes it is given when it is
 * built. The four rule getters pass a path member of ProjectFiles to section(), which keys the
 * cached rows by that member.
 */
#include "core/project/project_model.h"

namespace swz {

ProjectModel::ProjectModel(ProjectFiles files, const Documents &documents)
    : m_files(std::move(files)), m_inMemory(true)
{
    // An empty document still fills m_parGen, so parGen() never falls back to reading the file at
    // the path.
    m_parGen = documents.parGen.isEmpty() ? XmlLoad{} : parseXmlDocument(documents.parGen, m_files.parGen);
    for (const auto &[file, bytes] : documents.sections)
        m_sections.emplace_back(Section{file, sectionOf(parseXmlDocument(bytes, m_files.*file))});
}

ProjectModel::ProjectModel(ProjectFiles files, const QByteArray &parGen, const ProjectModel &rules)
    : m_files(std::move(files)), m_sections(rules.m_sections), m_inMemory(true)
{
    // A model read from disk holds only the sections asked for so far, so copying its rows would
    // drop the rest.
    Q_ASSERT(rules.m_inMemory);
    m_parGen = parGen.isEmpty() ? XmlLoad{} : parseXmlDocument(parGen, m_files.parGen);
}

const XmlLoad &ProjectModel::parGen() const
{
    // Whatever loadXmlFile returns is cached, a failed load included, so the file is read once per
    // model.
    if (!m_parGen)
        m_parGen = loadXmlFile(m_files.parGen);
    return *m_parGen;
}

const XmlSection &ProjectModel::loRaWanRules() const
{
    return section(&ProjectFiles::loRaWanRules);
}

const XmlSection &ProjectModel::sdoServer() const
{
    return section(&ProjectFiles::sdoServer);
}

const XmlSection &ProjectModel::sdoClient() const
{
    return section(&ProjectFiles::sdoClient);
}

const XmlSection &ProjectModel::pdo() const
{
    return section(&ProjectFiles::pdo);
}

const XmlSection &ProjectModel::section(QString ProjectFiles::*file) const
{
    for (const Section &read : m_sections) {
        if (read.file == file)
            return read.rows;
    }
    // A model held in memory treats a section it was not given as empty rows and never reads that
    // path.
    if (m_inMemory)
        return m_sections.emplace_back(Section{file, XmlSection{}}).rows;
    return m_sections.emplace_back(Section{file, loadXmlSection(m_files.*file)}).rows;
}

std::optional<QString> parameterText(const XmlLoad &parGen, const QString &name)
{
    if (!parGen.loaded())
        return std::nullopt;
    const QDomElement element = childElement(parGen.root(), name);
    if (element.isNull())
        return std::nullopt;
    return element.text();
}

} // namespace swz
