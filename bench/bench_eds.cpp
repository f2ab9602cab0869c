// The EDS of a maximal project: 500 + 500 SDO server rules, each on a manufacturer object of
// its own (the most sections those rules can make), and 30 + 30 PDOs of 8 bytes. Built in memory, written to a file, and the two steps of the build on their own.
// Run: build/bin/bench_eds
#include "core/canopen/eds_file.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace swz;

namespace {

// Ends the whole run with qFatal when the file cannot be opened or fewer bytes than the content
// are written, so no benchmark ever reads a half-written section file.
void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Writes an SDO server file and a PDO file into a folder "Max" with a bin subfolder inside a
// temporary directory, which QTemporaryDir removes when this object is destroyed.
class MaximalProject
{
public:
    MaximalProject()
    {
        folder = dir.filePath("Max");
        QDir().mkpath(folder + "/bin");
        files = ProjectFiles::of(folder);
        QByteArray server = "<SDO_Server_CANopen>\n";
        for (const char *list : {"SDO_Read", "SDO_Write"}) {
            // Index 4 of "SDO_Write" is 'W' and of "SDO_Read" is 'R', which tells the write list
            // from the read list.
            const bool writeList = list[4] == 'W';
            server += QByteArray("  <") + list + ">\n";
            for (int i = 0; i < 500; ++i) {
                // Four bytes per rule, wrapping so the last address stays below 1496: i = 373
                // gives 1492 to 1495, i = 374 gives 0 again.
                const int first = (i * 4) % 1496;
                // Read rule i names object 0x2000 + i (0x2000 to 0x21F3), write rule i 0x21F4 + i
                // (up to 0x23E7), so all 1000 rules have objects of their own; sub-index 1 for
                // read, 2 for write, NByte 1, 2, 4 by i % 3.
                server += QStringLiteral("    <row Index=\"0x%1\" SubIndex=\"%2\" NByte=\"%3\" Address_B1=\"%4\" "
                                         "Address_B2=\"%5\" Address_B3=\"%6\" Address_B4=\"%7\" Mnemonic=\"Variable %8\"/>\n")
                              .arg(0x2000 + (writeList ? 500 : 0) + i, 4, 16)
                              .arg(writeList ? 2 : 1)
                              .arg(i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 4)
                              .arg(first)
                              .arg(first + 1)
                              .arg(first + 2)
                              .arg(first + 3)
                              .arg(i)
                              .toUtf8();
            }
            server += QByteArray("  </") + list + ">\n";
        }
        server += "</SDO_Server_CANopen>\n<!--SW_VERSION = 1.000-->\n";
        write(files.sdoServer, server);

        QByteArray pdo = "<PDO_CANopen>\n";
        for (const char *list : {"Receive_PDO", "Transmit_PDO"}) {
            // Index 0 of "Transmit_PDO" is 'T'.
            const bool transmit = list[0] == 'T';
            pdo += QByteArray("  <") + list + ">\n";
            for (int i = 0; i < EdsGenerator::kMaxPdos; ++i) {
                // COB-IDs count up in hex from 0x181 for transmit and 0x201 for receive; transmit
                // rows carry Send_Time and On_Change, receive rows TimeOut.
                pdo += QStringLiteral("    <row COB-ID=\"0x%1\" Dimension=\"8\" Address_B1=\"0\" Address_B2=\"1\" "
                                      "Address_B3=\"2\" Address_B4=\"3\" Address_B5=\"4\" Address_B6=\"5\" "
                                      "Address_B7=\"6\" Address_B8=\"7\" %2 Mnemonic=\"PDO %3\"/>\n")
                           .arg((transmit ? 0x181 : 0x201) + i, 0, 16)
                           .arg(transmit ? QStringLiteral("Send_Time=\"250\" On_Change=\"N\"")
                                         : QStringLiteral("TimeOut=\"100\""))
                           .arg(i)
                           .toUtf8();
            }
            pdo += QByteArray("  </") + list + ">\n";
        }
        pdo += "</PDO_CANopen>\n<!--SW_VERSION = 1.000-->\n";
        write(files.pdo, pdo);
    }

    QTemporaryDir dir;
    QString folder;
    ProjectFiles files;
};

// Built on the first call; the text and write benchmarks call it before their loops, so writing
// the files is not timed there.
MaximalProject &project()
{
    static MaximalProject p;
    return p;
}

// 1000 SDO objects means each of the 500 + 500 rules made an object of its own.
bool isMaximal(const EdsGenerator &generator)
{
    return generator.sdoObjects().size() == 1000 && generator.rpdoCount() == EdsGenerator::kMaxPdos
           && generator.tpdoCount() == EdsGenerator::kMaxPdos;
}

// A fixed moment, so each build is given the same time.
const EdsClock clock = [] { return QDateTime(QDate(2026, 1, 2), QTime(9, 30)); };

// Everything but writing the file.
void measureEdsText(benchmark::State &state)
{
    const QString path = project().folder + "/Max.eds";
    qsizetype size = 0;
    for (auto _ : state) {
        EdsGenerator generator(project().files, clock);
        const Result<QByteArray> text = generator.buildText(path);
        if (!text) {
            state.SkipWithError("EDS failed");
            break;
        }
        if (!isMaximal(generator)) {
            state.SkipWithError("the project is not maximal");
            break;
        }
        // Only the last iteration's size is kept and reported as the bytes counter.
        size = text->size();
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(measureEdsText)->Name("BM_EdsText")->Unit(benchmark::kMillisecond);

// What step 7 does after the dialog: build and replace the file.
void measureEdsWrite(benchmark::State &state)
{
    const QString path = project().folder + "/Max.eds";
    for (auto _ : state) {
        EdsGenerator generator(project().files, clock);
        // Each iteration replaces the same file.
        if (!generator.writeEdsFile(path)) {
            state.SkipWithError("EDS failed");
            break;
        }
    }
}
BENCHMARK(measureEdsWrite)->Name("BM_EdsWrite")->Unit(benchmark::kMillisecond);

// Only reading the two section files into the tables.
void measureEdsReadSections(benchmark::State &state)
{
    for (auto _ : state) {
        EdsGenerator generator(project().files, clock);
        // The PDO table is read first; a failed read stops the check before the next one runs.
        if (!generator.readPdoTable() || !generator.readSdoObjects() || !isMaximal(generator)) {
            state.SkipWithError("the sections were not read");
            break;
        }
    }
}
BENCHMARK(measureEdsReadSections)->Name("BM_EdsReadSections")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The built-in texts are loaded before Initialize parses the benchmark flags.
    uiTexts().loadBuiltin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
