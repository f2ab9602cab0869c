// The EDS generator on a project whose PDO and SDO server files come from the input (split at
// a form feed). Whatever it accepts gives a data sheet a strict reader takes without a fault,
// the same text on every call, and a written file holding exactly that text. The one-pass
// reader of the two files gives what the document reader gives: the same verdict, message and
// rows.

#include "fuzz_support.h"

#include "core/canopen/eds_file.h"
#include "core/canopen/eds_reader.h"
#include "core/files/xml_file.h"

using namespace swz;

namespace {

// Each row's attributes as "name=value", in name order: a document keeps no order of them.
QList<QStringList> rowsOf(const QList<QXmlStreamAttributes> &list)
{
    QList<QStringList> rows;
    for (const QXmlStreamAttributes &row : list) {
        QStringList attributes;
        for (const QXmlStreamAttribute &attribute : row)
            attributes.append(attribute.qualifiedName().toString() + QLatin1Char('=')
                              + attribute.value().toString());
        attributes.sort();
        rows.append(attributes);
    }
    return rows;
}

void checkQuickReader(const QString &path, const QStringList &listNames)
{
    const XmlSection quick = loadXmlSection(path);
    const XmlSection document = sectionOf(loadXmlFile(path));
    FUZZ_CHECK(quick.status == document.status);
    FUZZ_CHECK(quick.failure == document.failure);
    for (const QString &name : listNames)
        FUZZ_CHECK(rowsOf(quick.rows(name)) == rowsOf(document.rows(name)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder = [] {
        const QString f = fuzzing::scratch() + QStringLiteral("/PROJECTS/Eds");
        QDir().mkpath(f);
        return f;
    }();
    const ProjectFiles files = ProjectFiles::of(folder);
    const QList<QByteArray> parts = fuzzing::splitParts(fuzzing::bytesOf(data, size), 2);
    const QString paths[] = {files.pdo, files.sdoServer};
    for (int i = 0; i < 2; ++i) {
        if (parts[i].isEmpty())
            QFile::remove(paths[i]);
        else
            fuzzing::writeFile(paths[i], parts[i]);
    }

    checkQuickReader(files.pdo, {QStringLiteral("Receive_PDO"), QStringLiteral("Transmit_PDO")});
    checkQuickReader(files.sdoServer, {QStringLiteral("SDO_Read"), QStringLiteral("SDO_Write")});

    const EdsClock clock = [] { return QDateTime(QDate(2026, 12, 11), QTime(16, 30)); };
    const QString target = folder + QStringLiteral("/Fuzz.eds");
    EdsGenerator generator(files, clock);
    const Result<QByteArray> built = generator.buildText(target);
    if (!built) {
        FUZZ_CHECK(!built.error().text.isEmpty());
        return 0;
    }
    const QByteArray &text = *built;
    FUZZ_CHECK(generator.rpdoCount() >= 0 && generator.rpdoCount() <= EdsGenerator::kMaxPdos);
    FUZZ_CHECK(generator.tpdoCount() >= 0 && generator.tpdoCount() <= EdsGenerator::kMaxPdos);
    const QStringList faults = eds_reader::structuralFaults(text);
    if (!faults.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(faults.join(QLatin1Char('\n'))));
        FUZZ_CHECK(faults.isEmpty());
    }

    EdsGenerator second(files, clock);
    FUZZ_CHECK(second.writeEdsFile(target));
    FUZZ_CHECK(fuzzing::readFile(target) == text);
    return 0;
}
