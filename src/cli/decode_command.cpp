/*
 * Reads bank file pairs and prints their decoded fields, either as text lines or as one JSON
 * document. readImageFiles is shared with diff: it reads both files within the image size limit,
 * reports unreadable files, decodes the pair and writes the image's problems to err.
 * runDecodeCommand adds the argument parsing and the output format. An image with problems is
 * still printed in full; its problems only raise the exit status to 1.
 */
#include "cli/decode_command.h"

#include "cli/commands.h"

#include "core/files/file_io.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace swz {

namespace {

constexpr const char *kHelp =
    "usage: swz8k20-cli decode BANK1 BANK2 [--json]\n"
    "Prints every field of a device image (bank1.bin and bank2.bin) by name, one per line:\n"
    "  bankN 0xOFFSET NAME = VALUE\n"
    "the general parameter block with its checksum verified, the LoRaWAN header and lists and\n"
    "the six CANopen tables; unused table entries and empty list items are left out. A wrong\n"
    "file size or checksum is reported on standard error and the rest is still decoded.\n"
    "  --json  print {\"fields\": [{name, bank, offset, value}], \"problems\": [...]}\n"
    "Exit status: 0, 1 when the image has a wrong size or checksum, 2 when a file cannot be\n"
    "read or the arguments are wrong.\n";

// On failure, writes "cannot read PATH: reason" with the path in native separators and returns
// nothing; the file is otherwise returned whole, within kImageFileBytes.
std::optional<QByteArray> readWhole(const QString &path, QIODevice &err)
{
    Result<QByteArray> read = readInputFile(path, input_limits::kImageFileBytes);
    if (!read) {
        err.write("swz8k20-cli: cannot read " + QDir::toNativeSeparators(path).toUtf8() + ": "
                  + read.error().reason.toUtf8() + '\n');
        return std::nullopt;
    }
    return std::move(read).value();
}

} // namespace

std::optional<image::DecodedImage> readImageFiles(const QString &bank1, const QString &bank2,
                                                  const QString &label, QIODevice &err)
{
    // Both files are read before either result is checked, so two unreadable files are both
    // reported in one run.
    const std::optional<QByteArray> first = readWhole(bank1, err);
    const std::optional<QByteArray> second = readWhole(bank2, err);
    if (!first || !second)
        return std::nullopt;
    image::DecodedImage decoded = image::decodeImage(*first, *second);
    for (const QString &problem : decoded.problems)
        err.write("swz8k20-cli: " + (label.isEmpty() ? QString() : label + QStringLiteral(": ")).toUtf8()
                  + problem.toUtf8() + '\n');
    return decoded;
}

int runDecodeCommand(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    // --help anywhere among the arguments wins, before the option check and the file count.
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kHelp);
        return 0;
    }
    if (refuseUnknownOption(QStringLiteral("decode"), arguments, {QStringLiteral("--json")}, err))
        return 2;
    QStringList files = arguments;
    // --json may stand anywhere; what remains must be exactly two paths.
    const bool json = files.removeAll(QStringLiteral("--json")) > 0;
    if (files.size() != 2) {
        err.write(kHelp);
        return 2;
    }
    const std::optional<image::DecodedImage> decoded =
        readImageFiles(files.at(0), files.at(1), QString(), err);
    if (!decoded)
        return 2;

    if (json) {
        QJsonArray fields;
        for (const image::DecodedField &field : decoded->fields)
            fields.append(QJsonObject{{QStringLiteral("name"), field.name},
                                      {QStringLiteral("bank"), field.bank},
                                      {QStringLiteral("offset"), field.offset},
                                      {QStringLiteral("value"), field.value}});
        const QJsonObject document{{QStringLiteral("fields"), fields},
                                   {QStringLiteral("problems"),
                                    QJsonArray::fromStringList(decoded->problems)}};
        // The problems are part of the JSON document as well as being written on err.
        out.write(QJsonDocument(document).toJson(QJsonDocument::Indented));
    } else {
        for (const image::DecodedField &field : decoded->fields)
            out.write(QStringLiteral("bank%1 0x%2 %3 = %4\n")
                          .arg(field.bank)
                          .arg(field.offset, 5, 16, QLatin1Char('0'))
                          .arg(field.name, field.value)
                          .toUtf8());
    }
    return decoded->problems.isEmpty() ? 0 : 1;
}

} // namespace swz
