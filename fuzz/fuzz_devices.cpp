// The devices file of a fleet roll-out: whatever it holds, every row is judged and nothing is
// written that the run did not finish. The run is cancelled once every row has been checked,
// so the target exercises the reader and the checks, not the disk.

#include "fuzz_support.h"

#include "core/workflows/fleet.h"

#include <QDir>
#include <QFileInfo>

using namespace swz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString devices = fuzzing::scratch() + QStringLiteral("/devices.csv");
    const QString templateFolder = fuzzing::scratch() + QStringLiteral("/template");
    const QString output = fuzzing::scratch() + QStringLiteral("/out");
    QDir().mkpath(templateFolder); // an empty project: every value its default
    fuzzing::writeFile(devices, fuzzing::bytesOf(data, size));

    const Result<FleetResult> result = rollOutFleet(
        templateFolder, devices, output, FleetOptions{true},
        [](int done, int total) { return done <= total / 2; });
    if (result) {
        for (const FleetFinding &finding : result->faults + result->warnings)
            FUZZ_CHECK(finding.line >= 1);
        FUZZ_CHECK(result->written == 0);
    }
    FUZZ_CHECK(!QFileInfo::exists(output));
    return 0;
}
