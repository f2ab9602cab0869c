#include "cli/eds_command.h"

#include "cli/commands.h"

#include "core/project/project.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace swz {

namespace {

constexpr const char *kUsage =
    "usage: swz8k20-cli eds PROJECT_FOLDER OUT.eds\n"
    "       swz8k20-cli eds --strict PROJECT_FOLDER OUT.eds\n"
    "Writes the CANopen EDS file of a configuration project, as step 7 of the configurator does.\n"
    "  --strict  the strict CiA 306 form, for master tools that refuse the usual one:\n"
    "            ProductNumber as a number (the product code goes to [Comments]) and an\n"
    "            object with a rule on sub-index 0 only as a plain variable. What only a\n"
    "            change of the rules could make conformant is written as it is, named in\n"
    "            [Comments] and listed as a warning on standard error.\n";

} // namespace

int runEdsCommand(const QStringList &arguments, QIODevice &out, QIODevice &err,
                  const EdsClock &clock)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kUsage);
        return 0;
    }
    if (refuseUnknownOption(QStringLiteral("eds"), arguments, {QStringLiteral("--strict")}, err))
        return 2;
    QStringList rest = arguments;
    const bool strict = rest.removeAll(QStringLiteral("--strict")) > 0;
    if (rest.size() != 2) {
        err.write(kUsage);
        return 2;
    }
    // The messages come from the same text table as the configurator's.
    if (uiTexts().size() == 0)
        uiTexts().loadBuiltin();

    auto say = [&err](QString line) {
        // One line per message on a terminal; the window shows the reason on a line of its own.
        line.replace(QLatin1Char('\n'), QStringLiteral(": "));
        err.write("swz8k20-cli: " + line.toUtf8() + '\n');
    };
    const QString folder = QDir::cleanPath(rest.at(0));
    if (!QFileInfo(folder).isDir()) {
        // Without this check a mistyped folder would give the data sheet of an empty project.
        say(QStringLiteral("the project folder ") + QDir::toNativeSeparators(folder)
            + QStringLiteral(" does not exist"));
        return 1;
    }
    EdsGenerator generator(ProjectFiles::of(QDir::toNativeSeparators(folder)), clock);
    generator.setForm(strict ? EdsForm::Strict : EdsForm::Default);
    if (const Result<void> written = generator.writeEdsFile(rest.at(1)); !written) {
        say(fileFailureMessage(written.error()));
        return 1;
    }
    // The file is written; these only say what a strict reader will still notice.
    for (const QString &warning : generator.strictWarnings())
        say(warning);
    return 0;
}

} // namespace swz
