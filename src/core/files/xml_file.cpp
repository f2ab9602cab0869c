#include "core/files/xml_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

#include <cstring>

namespace swz {

namespace {

// Reads the bytes of an XML input file within its bounds. When there is nothing to parse
// (missing, not a regular file, too large, unreadable) the reader's verdict on it: Missing, or
// Unreadable with its failure.
template<typename Reading>
std::optional<Reading> notReadable(const QString &path, QByteArray &bytes)
{
    Result<QByteArray> read = readInputFile(path, input_limits::kXmlFileBytes);
    if (read) {
        bytes = std::move(read).value();
        return std::nullopt;
    }
    Reading result;
    result.status = read.error().missing ? XmlLoad::Status::Missing : XmlLoad::Status::Unreadable;
    if (!read.error().missing)
        result.failure = Failure::reading(path, read.error().reason);
    return result;
}

QString atPosition(const QString &message, const QXmlStreamReader &reader)
{
    return QStringLiteral("%1 (line %2, column %3)")
        .arg(message)
        .arg(reader.lineNumber())
        .arg(reader.columnNumber());
}

// Keeps one token of a document within the bounds of outside input. A document type
// declaration is refused outright: none of the configurator's files has one, and its entities
// are what lets a few kilobytes expand into gigabytes.
class XmlBounds
{
public:
    // The refusal, with its position, or nothing when the token is within bounds.
    std::optional<QString> take(const QXmlStreamReader &reader)
    {
        switch (reader.tokenType()) {
        case QXmlStreamReader::DTD:
            return atPosition(QStringLiteral("Document type declarations are not accepted"), reader);
        case QXmlStreamReader::StartElement:
            if (++m_depth > input_limits::kXmlDepth)
                return atPosition(QStringLiteral("Elements nested more than %1 deep")
                                      .arg(input_limits::kXmlDepth),
                                  reader);
            if (++m_elements > input_limits::kXmlElements)
                return atPosition(QStringLiteral("More than %1 elements")
                                      .arg(input_limits::kXmlElements),
                                  reader);
            break;
        case QXmlStreamReader::EndElement:
            --m_depth;
            break;
        default:
            break;
        }
        return std::nullopt;
    }

private:
    int m_depth = 0;
    qint64 m_elements = 0;
};

// Walks the whole document once for its bounds; the parser's own faults are left to the
// document reader, which reports them with its messages.
std::optional<QString> outOfBounds(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    XmlBounds bounds;
    while (!reader.atEnd()) {
        reader.readNext();
        if (std::optional<QString> refusal = bounds.take(reader))
            return refusal;
    }
    return std::nullopt;
}

// Whether a byte scan can see the markup of the document: an encoding in which "<", ">",
// quotes and names are the ASCII bytes. UTF-16 and UTF-32 show by a byte-order mark or zero
// bytes; any declared encoding beyond the usual ASCII-based ones takes the slow path.
bool asciiMarkup(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(4);
    if (head.startsWith("\xFE\xFF") || head.startsWith("\xFF\xFE") || head.contains('\0'))
        return false;
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    if (!text.startsWith("<?xml"))
        return true;
    const qsizetype close = text.indexOf("?>");
    const QByteArrayView declaration = text.first(close < 0 ? text.size() : close);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    const qsizetype open = declaration.indexOf('=', at);
    if (open < 0)
        return false;
    QByteArray value = declaration.sliced(open + 1).trimmed().toByteArray();
    if (value.size() < 2 || (value[0] != '"' && value[0] != '\''))
        return false;
    const qsizetype end = value.indexOf(value[0], 1);
    value = value.mid(1, end - 1).toLower();
    return value == "utf-8" || value == "us-ascii" || value == "ascii" || value == "iso-8859-1"
           || value == "latin1";
}

// A quick look over the bytes that proves most documents within bounds without parsing them:
// it counts start and end tags, skipping comments, processing instructions, character data
// sections and quoted attribute values. Without a document type declaration no entity can add
// markup, so for a well-formed document the counts are exact. False means "not proven": the
// stream reader then decides, and gives the position of the refusal.
bool certainlyWithinBounds(const QByteArray &bytes)
{
    if (!asciiMarkup(bytes))
        return false;
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    const auto skipPast = [&end](const char *from, QByteArrayView terminator) {
        const QByteArrayView rest(from, end - from);
        const qsizetype at = rest.indexOf(terminator);
        return at < 0 ? end : from + at + terminator.size();
    };
    int depth = 0;
    qint64 elements = 0;
    while (p < end) {
        p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        if (!p || ++p == end)
            break;
        const QByteArrayView rest(p, end - p);
        if (*p == '/') {
            --depth;
        } else if (*p == '?') {
            p = skipPast(p, "?>");
        } else if (rest.startsWith("!--")) {
            p = skipPast(p, "-->");
        } else if (rest.startsWith("![CDATA[")) {
            p = skipPast(p, "]]>");
        } else if (*p == '!') {
            return false; // a document type declaration, or something no file of ours holds
        } else {
            if (++depth > input_limits::kXmlDepth || ++elements > input_limits::kXmlElements)
                return false;
            char quote = 0;
            for (; p < end; ++p) {
                if (quote) {
                    if (*p == quote)
                        quote = 0;
                } else if (*p == '"' || *p == '\'') {
                    quote = *p;
                } else if (*p == '>') {
                    break;
                }
            }
            if (p < end && p[-1] == '/')
                --depth; // an empty-element tag
        }
    }
    return true;
}

} // namespace

XmlLoad loadXmlFile(const QString &path)
{
    QByteArray bytes;
    if (std::optional<XmlLoad> unread = notReadable<XmlLoad>(path, bytes))
        return *std::move(unread);
    return parseXmlDocument(bytes, path);
}

XmlLoad parseXmlDocument(QByteArray bytes, const QString &file)
{
    XmlLoad result;
    std::optional<QString> refusal;
    if (!certainlyWithinBounds(bytes))
        refusal = outOfBounds(bytes);
    if (refusal) {
        result.status = XmlLoad::Status::Malformed;
        result.failure = Failure::reading(file, *refusal);
        return result;
    }
    QString message;
    int line = 0;
    int column = 0;
    // Through a device, so that the parser decodes the text piece by piece instead of as one
    // large string.
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    if (!result.document.setContent(&device, &message, &line, &column)) {
        result.status = XmlLoad::Status::Malformed;
        result.document.clear();
        result.failure = Failure::reading(
            file, QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column));
        return result;
    }
    result.status = XmlLoad::Status::Loaded;
    return result;
}

const QList<QXmlStreamAttributes> &XmlSection::rows(QStringView listName) const
{
    static const QList<QXmlStreamAttributes> none;
    for (const List &list : lists) {
        if (list.name == listName)
            return list.rows;
    }
    return none;
}

XmlSection sectionOf(const XmlLoad &xml)
{
    XmlSection result;
    result.status = xml.status;
    result.failure = xml.failure;
    if (!xml.loaded())
        return result;
    QSet<QString> seen;
    for (QDomElement list = xml.root().firstChildElement(); !list.isNull();
         list = list.nextSiblingElement()) {
        if (seen.contains(list.tagName()))
            continue;
        seen.insert(list.tagName());
        XmlSection::List &rows = result.lists.emplace_back();
        rows.name = list.tagName();
        for (QDomElement row = list.firstChildElement(); !row.isNull();
             row = row.nextSiblingElement()) {
            QXmlStreamAttributes attributes;
            const QDomNamedNodeMap map = row.attributes();
            for (int a = 0; a < map.count(); ++a) {
                const QDomAttr attribute = map.item(a).toAttr();
                attributes.append(attribute.name(), attribute.value());
            }
            rows.rows.append(attributes);
        }
    }
    return result;
}

XmlSection loadXmlSection(const QString &path)
{
    QByteArray bytes;
    if (std::optional<XmlSection> unread = notReadable<XmlSection>(path, bytes))
        return *std::move(unread);
    XmlSection result;
    // Elements are read the way loadXmlFile reads them: without namespace processing.
    QXmlStreamReader reader(bytes);
    XmlBounds bounds;
    reader.setNamespaceProcessing(false);
    int depth = 0;
    XmlSection::List *current = nullptr; // the list being read, while inside it
    QSet<QString> seen;
    bool quick = true;
    while (quick && !reader.atEnd()) {
        reader.readNext();
        if (std::optional<QString> refusal = bounds.take(reader)) {
            result.status = XmlLoad::Status::Malformed;
            result.failure = Failure::reading(path, *refusal);
            result.lists.clear();
            return result;
        }
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 2) {
                current = nullptr;
                const QString name = reader.qualifiedName().toString();
                if (!seen.contains(name)) {
                    seen.insert(name);
                    current = &result.lists.emplace_back();
                    current->name = name;
                }
            } else if (depth == 3 && current) {
                current->rows.append(reader.attributes());
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 2)
                current = nullptr;
            --depth;
            break;
        case QXmlStreamReader::EntityReference:
            // Entities are the document reader's business.
            quick = false;
            break;
        default:
            break;
        }
    }
    if (!quick || reader.hasError())
        return sectionOf(loadXmlFile(path));
    result.status = XmlLoad::Status::Loaded;
    return result;
}

const QXmlStreamAttribute *attributeOf(const QXmlStreamAttributes &row, QStringView name)
{
    for (const QXmlStreamAttribute &attribute : row) {
        if (attribute.qualifiedName() == name)
            return &attribute;
    }
    return nullptr;
}

bool xmlCanHold(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x20 && c != u'\t') || c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

QDomElement childElement(const QDomElement &parent, const QString &name)
{
    if (parent.isNull())
        return {};
    return parent.firstChildElement(name);
}

} // namespace swz
