#pragma once

#include "core/files/file_io.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamAttributes>

#include <functional>
#include <optional>

class QIODevice;

namespace swz {

// Result of reading an XML file. A missing file is not an error: callers use their defaults.
struct XmlLoad
{
    enum class Status { Loaded, Missing, Malformed, Unreadable };

    Status status = Status::Missing;
    QDomDocument document;
    // Set exactly when Malformed or Unreadable: a reading failure of the file (the path as it was
    // given; for a document in memory the name it was given, if any) with the parser's message
    // (and its line and column) or the system's reason as its reason.
    std::optional<Failure> failure;

    bool loaded() const { return status == Status::Loaded; }
    bool failed() const { return status == Status::Malformed || status == Status::Unreadable; }
    // The document element, whatever its name; null unless loaded.
    QDomElement root() const { return document.documentElement(); }
};

XmlLoad loadXmlFile(const QString &path);
// The same reading of a document held in memory (one about to be written); file names it in a
// failure.
XmlLoad parseXmlDocument(QByteArray bytes, const QString &file = {});

// Every list of a section file: each child element of the document element (the first of each
// name, in file order) with the attributes of its own child elements, one row per element, in
// file order. What loadXmlFile followed by a walk over the children gives, without building the
// whole document.
struct XmlSection
{
    struct List
    {
        QString name;
        QList<QXmlStreamAttributes> rows;
    };

    XmlLoad::Status status = XmlLoad::Status::Missing;
    std::optional<Failure> failure; // as loadXmlFile gives it
    QList<List> lists;

    bool loaded() const { return status == XmlLoad::Status::Loaded; }
    bool failed() const { return status == XmlLoad::Status::Malformed || status == XmlLoad::Status::Unreadable; }
    // The rows of the list with that name; none when the file has no such list.
    const QList<QXmlStreamAttributes> &rows(QStringView listName) const;
};

// Reads every list in one pass over the file. A file the quick reader does not take as it is
// (not well-formed, with a document type declaration or an entity reference) is read by
// loadXmlFile instead, so the verdict and the messages are always loadXmlFile's.
XmlSection loadXmlSection(const QString &path);

// The same lists taken from a document loadXmlFile read.
XmlSection sectionOf(const XmlLoad &xml);

// The attribute of a row with that name, or null. (A file naming an attribute twice in one
// element is not well-formed, so a row read from a file has each name once.)
const QXmlStreamAttribute *attributeOf(const QXmlStreamAttributes &row, QStringView name);

// True when an XML text element can carry text so that every reader gets it back exactly: no
// control characters (tab excepted), no unpaired surrogates, no non-characters U+FFFE/U+FFFF.
bool xmlCanHold(QStringView text);

// The first child element of parent with that name, or a null element.
QDomElement childElement(const QDomElement &parent, const QString &name);

} // namespace swz
