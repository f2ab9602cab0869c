/*
 * Exercises the XML loading and atomic saving helpers through their results only. loadXmlFile
 * gives a status, an optional failure and a root element. loadXmlSection reads the lists of rows
 * directly, while sectionOf derives a section from a loaded document. The table-driven tests
 * require both section readers to agree on status, failure text and every row before the expected
 * rows are checked. The save tests check that a target file ends up either wholly replaced or
 * untouched, and that each failure names the file and a reason.
 */
#include "core/files/xml_file.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;

using testing_support::readFile;

namespace {

// QVERIFY only works inside a void function, so it is wrapped here; a failed write is recorded as
// a test failure, but the calling test keeps running.
void writeFile(const QString &path, const QByteArray &content)
{
    QVERIFY(testing_support::writeFile(path, content));
}

// The file and the reason of a failed reading, as one text; empty when there is none.
QString failureOf(const XmlSection &section)
{
    return section.failure ? section.failure->file + QLatin1String(": ") + section.failure->reason
                           : QString();
}

// Status, message and every row of the lists named as "index of the name: name=value
// name=value", the attributes in name order (a document keeps no order of them).
QStringList describe(const XmlSection &section, const QStringList &listNames)
{
    // Status and failure text come first so the comparison of two readers covers them; the data
    // test drops exactly these two entries with mid(2).
    QStringList out{QString::number(int(section.status)), failureOf(section)};
    // Rows are prefixed with the index into listNames, not the name, so a row of "B" with v="<&A"
    // becomes "1: v=<&A".
    for (int i = 0; i < listNames.size(); ++i) {
        for (const QXmlStreamAttributes &row : section.rows(listNames[i])) {
            QStringList attributes;
            for (const QXmlStreamAttribute &attribute : row)
                attributes.append(attribute.qualifiedName().toString() + QLatin1Char('=') + attribute.value().toString());
            attributes.sort();
            out.append(QString::number(i) + QLatin1String(": ") + attributes.join(QLatin1Char(' ')));
        }
    }
    return out;
}

} // namespace

class TestXmlFile : public QObject
{
    Q_OBJECT

private slots:
    void missingFileIsNoError();
    void rootIsTheDocumentElementWhateverItsName();
    void malformedFileGivesParserMessage();
    void folderInPlaceOfFileIsUnreadable();
    void namedListsReadLikeTheDocument_data();
    void namedListsReadLikeTheDocument();
    void sectionOfMissingAndFolder();
    void sectionReadsEveryListLikeTheDocument_data() { namedListsReadLikeTheDocument_data(); }
    void sectionReadsEveryListLikeTheDocument();
    void atomicSaveReplacesWholeFile();
    void failedWriteKeepsOldFile();
    void saveIntoMissingFolderReportsReason();

private:
    // Created once per test object and shared by every test function, so files made by one test
    // stay present for the next within the same run.
    QTemporaryDir m_dir;
};

void TestXmlFile::missingFileIsNoError()
{
    // A file that does not exist counts as Missing, is not a failure, and yields a null root.
    const XmlLoad xml = loadXmlFile(m_dir.filePath("none.xml"));
    QCOMPARE(xml.status, XmlLoad::Status::Missing);
    QVERIFY(!xml.failed());
    QVERIFY(xml.root().isNull());
}

void TestXmlFile::rootIsTheDocumentElementWhateverItsName()
{
    const QString path = m_dir.filePath("any.xml");
    writeFile(path, "<?xml version=\"1.0\"?>\n<!-- note -->\n<Whatever><A>1</A><B x=\"2\"/></Whatever>");
    const XmlLoad xml = loadXmlFile(path);
    QVERIFY(xml.loaded());
    QCOMPARE(xml.root().tagName(), QString("Whatever"));
    QCOMPARE(childElement(xml.root(), "A").text(), QString("1"));
    QCOMPARE(childElement(xml.root(), "B").attribute("x"), QString("2"));
    QVERIFY(childElement(xml.root(), "C").isNull());
    // childElement on a null element gives a null element instead of failing.
    QVERIFY(childElement(QDomElement(), "A").isNull());
}

void TestXmlFile::malformedFileGivesParserMessage()
{
    const QString path = m_dir.filePath("bad.xml");
    writeFile(path, "<Root>\n  <A>1</B>\n</Root>");
    const XmlLoad xml = loadXmlFile(path);
    QCOMPARE(xml.status, XmlLoad::Status::Malformed);
    QVERIFY(xml.failed());
    QVERIFY(xml.failure);
    QCOMPARE(xml.failure->file, path);
    QVERIFY2(xml.failure->reason.contains("line 2"), qPrintable(xml.failure->reason));
    QVERIFY(xml.root().isNull());
}

void TestXmlFile::folderInPlaceOfFileIsUnreadable()
{
    // A folder exists at the path but cannot be read as a file, which is what separates Unreadable
    // from Missing.
    QVERIFY(QDir(m_dir.path()).mkdir("folder.xml"));
    const XmlLoad xml = loadXmlFile(m_dir.filePath("folder.xml"));
    QCOMPARE(xml.status, XmlLoad::Status::Unreadable);
    QVERIFY(xml.failure && !xml.failure->reason.isEmpty());
}

void TestXmlFile::namedListsReadLikeTheDocument_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("rows"); // the expected rows; the verdict is the document's

    // Only the first "A" counts, so its direct children give x=1 y=a and x=2 ("other" counts
    // despite its name); deep x=9 and the second A's x=3 are left out, "C" is not asked for and
    // "B" is empty.
    const QByteArray lists = "<R>\n <A>\n  <row x=\"1\" y=\"a\"/>\n  <other x=\"2\">text<deep x=\"9\"/></other>\n </A>\n"
                             " <C><row x=\"7\"/></C>\n <B/>\n <A><row x=\"3\"/></A>\n</R>\n<!--SW_VERSION = 1.000-->\n";
    QTest::newRow("rows of the first list of each name, any element name, nothing deeper")
        << lists << QStringList{"0: x=1 y=a", "0: x=2"};
    QTest::newRow("declaration, comments, instructions and white space around")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a -->\n<?pi data?>\n<R><B><row v=\"&lt;&amp;&#65;\"/></B></R>\n")
        << QStringList{"1: v=<&A"};
    QTest::newRow("prefixed names taken as written")
        << QByteArray("<R><A><row p:x=\"1\" xmlns:q=\"u\"/></A></R>") << QStringList{"0: p:x=1 xmlns:q=u"};
    // The single byte E9 is valid only because Latin-1 is declared, and it must come out as é.
    QTest::newRow("latin-1 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><A><row m=\"\xE9\"/></A></R>")
                                      << QStringList{QString::fromUtf8("0: m=\u00E9")};
    QTest::newRow("utf-16 with byte-order mark")
        << QByteArray("\xFF\xFE<\0R\0>\0<\0A\0>\0<\0r\0 \0x\0=\0\"\0\x31\0\"\0/\0>\0<\0/\0A\0>\0<\0/\0R\0>\0", 42)
        << QStringList{"0: x=1"};
    // The internal entity e is declared in the document type, so &e; expands to v.
    QTest::newRow("document type declaration: read as a document")
        << QByteArray("<!DOCTYPE R [<!ENTITY e \"v\">]><R><A><row x=\"&e;\"/></A></R>") << QStringList{"0: x=v"};
    QTest::newRow("no lists") << QByteArray("<R/>") << QStringList{};
    // The remaining inputs expect no rows; any of them that fails to load is judged by the failure
    // branch of the test instead.
    QTest::newRow("mismatched tag") << QByteArray("<R><A><row x=\"1\"></A></R>") << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("attribute twice") << QByteArray("<R><A><row x=\"1\" x=\"2\"/></A></R>") << QStringList{};
    QTest::newRow("text after the root") << QByteArray("<R/>junk") << QStringList{};
    QTest::newRow("undeclared entity") << QByteArray("<R><A><row x=\"&e;\"/></A></R>") << QStringList{};
    QTest::newRow("bad bytes in UTF-8") << QByteArray("<R><A><row x=\"\xC3\x28\"/></A></R>") << QStringList{};
}

void TestXmlFile::namedListsReadLikeTheDocument()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, rows);
    const QString path = m_dir.filePath("rows.xml");
    writeFile(path, content);
    // Only A and B are described, so the C list in the first row never appears in the expected
    // rows.
    const QStringList names{"A", "B"};
    const XmlSection quick = loadXmlSection(path);
    const XmlSection document = sectionOf(loadXmlFile(path));
    // The direct reader and the document-based one must match in full, failures included, before
    // any expected rows are checked.
    QCOMPARE(describe(quick, names), describe(document, names));
    if (quick.loaded())
        QCOMPARE(describe(quick, names).mid(2), rows);
    else
        QVERIFY(quick.failed() && quick.failure && !quick.failure->reason.isEmpty() && quick.lists.isEmpty());
}

void TestXmlFile::sectionOfMissingAndFolder()
{
    const XmlSection missing = loadXmlSection(m_dir.filePath("none.xml"));
    QCOMPARE(missing.status, XmlLoad::Status::Missing);
    QVERIFY(!missing.failed());
    QVERIFY(QDir(m_dir.path()).mkpath("dir.xml"));
    const XmlSection folder = loadXmlSection(m_dir.filePath("dir.xml"));
    QCOMPARE(folder.status, XmlLoad::Status::Unreadable);
    QVERIFY(folder.failure);
    // Comparing the optional failures checks that both readers give the same file and reason for a
    // folder.
    QCOMPARE(folder.failure, loadXmlFile(m_dir.filePath("dir.xml")).failure);

    // An attribute present with an empty value must still be found, while an absent one gives a
    // null result.
    QXmlStreamAttributes row;
    row.append("x", "1");
    row.append("y", "");
    QCOMPARE(attributeOf(row, u"x")->value(), QString("1"));
    QVERIFY(attributeOf(row, u"y") && attributeOf(row, u"y")->value().isEmpty());
    QVERIFY(!attributeOf(row, u"z"));
}

void TestXmlFile::atomicSaveReplacesWholeFile()
{
    const QString path = m_dir.filePath("out.txt");
    // The old content is longer than the new, so a save that overwrote in place without truncating
    // would leave the old tail after "new".
    writeFile(path, "a much longer old content");
    // testing_support::failureOf turns the result into an optional failure; nullopt means the save
    // succeeded.
    QCOMPARE(testing_support::failureOf(saveFileAtomically(path, QByteArray("new"))), std::nullopt);
    QCOMPARE(readFile(path), QByteArray("new"));
}

void TestXmlFile::failedWriteKeepsOldFile()
{
    const QString path = m_dir.filePath("keep.txt");
    writeFile(path, "old");
    // A writer that breaks off half-way, like a full disk.
    const Result<void> saved = saveFileAtomically(path, [](QIODevice &device) {
        // Returning false after writing part of the data signals failure, so the old file must
        // stay as it was.
        device.write("half of the new");
        return false;
    });
    QVERIFY(!saved);
    QCOMPARE(saved.error().file, path);
    QVERIFY(!saved.error().reason.isEmpty());
    QCOMPARE(readFile(path), QByteArray("old"));
    // Any leftover file whose name starts with keep.txt, hidden ones included, would raise the
    // count above one.
    QCOMPARE(QDir(m_dir.path()).entryList({"keep.txt*"}, QDir::Files | QDir::Hidden).size(), 1);
}

void TestXmlFile::saveIntoMissingFolderReportsReason()
{
    // Several folders on the path are missing, and the save must report that rather than create
    // them.
    const QString path = m_dir.filePath("no/such/folder/f.txt");
    const Result<void> saved = saveFileAtomically(path, QByteArray("x"));
    QVERIFY(!saved);
    QCOMPARE(saved.error().file, path);
    QVERIFY(!saved.error().reason.isEmpty());
}

// Every list of the file, by name and in file order, with the same rows whichever way it is read.
void TestXmlFile::sectionReadsEveryListLikeTheDocument()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath("section.xml");
    writeFile(path, content);
    // Unlike describe, this lists every list under its own name in file order, so C, the empty B
    // and a repeated A are all compared.
    auto describeSection = [](const XmlSection &section) {
        QStringList out{QString::number(int(section.status)), failureOf(section)};
        for (const XmlSection::List &list : section.lists) {
            out.append(list.name + QLatin1Char(':'));
            for (const QXmlStreamAttributes &row : list.rows) {
                QStringList attributes;
                for (const QXmlStreamAttribute &attribute : row)
                    attributes.append(attribute.qualifiedName().toString() + QLatin1Char('=')
                                      + attribute.value().toString());
                attributes.sort();
                out.append(attributes.join(QLatin1Char(' ')));
            }
        }
        return out;
    };
    const XmlSection quick = loadXmlSection(path);
    QCOMPARE(describeSection(quick), describeSection(sectionOf(loadXmlFile(path))));
    if (quick.loaded()) {
        // rows() finds a list by name and gives none for an absent one.
        QCOMPARE(quick.rows(u"nothing").size(), 0);
        for (const XmlSection::List &list : quick.lists)
            QCOMPARE(quick.rows(list.name).size(), list.rows.size());
    }
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestXmlFile)
#include "test_xml_file.moc"
