/*
 * Loads XML files into a DOM document, with a status that tells missing, unreadable, malformed and
 * loaded files apart. It turns the rows of named second-level lists into attribute sets, and
 * writes files through a temporary file that replaces the target only on commit. loadXmlRowLists
 * first streams the file and falls back to loadXmlFile plus rowListsOf when it meets a DTD, an
 * entity reference or a parse error, so both paths yield the same row lists. Both readers share
 * cannotRead for the cases where the file cannot be opened at all.
 */
#include "common/xml_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace swz {

namespace {

// What keeps a file from being read at all: missing, not a file, cannot be opened. Fills
// status and error and returns true when so.
bool cannotRead(const QString &path, QFile &file, XmlLoad::Status &status, QString &error)
{
    // A path that exists but is not a regular file, such as a directory, is Unreadable and gets a
    // message; a path that does not exist is Missing and leaves error empty.
    if (!QFileInfo(path).isFile()) {
        status = QFileInfo::exists(path) ? XmlLoad::Status::Unreadable : XmlLoad::Status::Missing;
        if (status == XmlLoad::Status::Unreadable)
            error = QStringLiteral("%1 is not a file").arg(path);
        return true;
    }
    // The caller's QFile is opened here, so on a false return the caller reads from that same open
    // file.
    if (!file.open(QIODevice::ReadOnly)) {
        status = XmlLoad::Status::Unreadable;
        error = file.errorString();
        return true;
    }
    return false;
}

} // namespace

XmlLoad loadXmlFile(const QString &path)
{
    XmlLoad result;
    QFile file(path);
    if (cannotRead(path, file, result.status, result.error))
        return result;
    QString message;
    int line = 0;
    int column = 0;
    // setContent reports the first error's message, line and column; the document is cleared so
    // that a Malformed result carries no partial tree.
    if (!result.document.setContent(&file, &message, &line, &column)) {
        result.status = XmlLoad::Status::Malformed;
        result.document.clear();
        result.error = QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
        return result;
    }
    result.status = XmlLoad::Status::Loaded;
    return result;
}

XmlRowLists rowListsOf(const XmlLoad &xml, const QStringList &listNames)
{
    XmlRowLists result;
    result.status = xml.status;
    result.error = xml.error;
    // The lists are sized before the loaded check, so a caller can index one list per name even
    // when loading failed; those lists are then empty.
    result.lists.resize(listNames.size());
    if (!xml.loaded())
        return result;
    for (int i = 0; i < listNames.size(); ++i) {
        // A missing list gives a null element, whose firstChildElement is null, so that list stays
        // empty. Only the first element with that name counts, the same rule the stream reader
        // keeps with seen.
        const QDomElement list = childElement(xml.root(), listNames[i]);
        for (QDomElement row = list.firstChildElement(); !row.isNull();
             row = row.nextSiblingElement()) {
            QXmlStreamAttributes attributes;
            const QDomNamedNodeMap map = row.attributes();
            for (int a = 0; a < map.count(); ++a) {
                const QDomAttr attribute = map.item(a).toAttr();
                attributes.append(attribute.name(), attribute.value());
            }
            result.lists[i].append(attributes);
        }
    }
    return result;
}

XmlRowLists loadXmlRowLists(const QString &path, const QStringList &listNames)
{
    XmlRowLists result;
    result.lists.resize(listNames.size());
    QFile file(path);
    if (cannotRead(path, file, result.status, result.error))
        return result;
    // Elements are read the way loadXmlFile reads them: without namespace processing.
    QXmlStreamReader reader(&file);
    reader.setNamespaceProcessing(false);
    // Depth 1 is the root, 2 a list, 3 a row; deeper elements are skipped, as rowListsOf reads
    // only the list's direct children. For names {"SDO_Read","SDO_Write"}, a row under the first
    // SDO_Read element goes into lists[0].
    int depth = 0;
    int current = -1;        // the list being read, while inside it
    QList<bool> seen(listNames.size(), false);
    bool quick = true;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 2) {
                current = -1;
                const int i = int(listNames.indexOf(reader.qualifiedName()));
                // A repeated list name is ignored after its first occurrence, and unnamed lists
                // leave current at -1, so their rows are dropped.
                if (i >= 0 && !seen[i]) {
                    seen[i] = true;
                    current = i;
                }
            } else if (depth == 3 && current >= 0) {
                result.lists[current].append(reader.attributes());
            }
            break;
        case QXmlStreamReader::EndElement:
            // Leaving a list element sets current back to -1, so no rows are taken in while
            // outside a list.
            if (depth == 2)
                current = -1;
            --depth;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // Declarations and entities are the document reader's business.
            quick = false;
            break;
        default:
            break;
        }
        if (!quick)
            break;
    }
    // The file is closed before the fallback, which opens it afresh; rows gathered so far are
    // discarded. A parse error also takes this path, so a malformed file gets Malformed with the
    // DOM parser's line and column.
    if (!quick || reader.hasError()) {
        file.close();
        return rowListsOf(loadXmlFile(path), listNames);
    }
    result.status = XmlLoad::Status::Loaded;
    return result;
}

// The returned pointer points into row and is only usable while row lives unchanged. Names compare
// by qualified name, because the readers do no namespace processing; the first match wins.
const QXmlStreamAttribute *attributeOf(const QXmlStreamAttributes &row, QStringView name)
{
    for (const QXmlStreamAttribute &attribute : row) {
        if (attribute.qualifiedName() == name)
            return &attribute;
    }
    return nullptr;
}

QDomElement childElement(const QDomElement &parent, const QString &name)
{
    if (parent.isNull())
        return {};
    return parent.firstChildElement(name);
}

std::optional<QString> saveFileAtomically(const QString &path, const QByteArray &content)
{
    return saveFileAtomically(path, [&content](QIODevice &device) {
        // The write counts as successful only when every byte of content was written.
        return device.write(content) == content.size();
    });
}

std::optional<QString> saveFileAtomically(const QString &path,
                                          const std::function<bool(QIODevice &)> &writer)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so on any failure an
    // existing file at path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!writer(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        // A writer can return false without the device setting an error string, hence the fallback
        // text.
        return reason.isEmpty() ? QStringLiteral("write failed") : reason;
    }
    if (!file.commit())
        return file.errorString();
    // std::nullopt means the file was written; any other result is the error message.
    return std::nullopt;
}

} // namespace swz
