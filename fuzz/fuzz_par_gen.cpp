// ParGen.xml: the reader, the check the window runs on OK, and the round trip through the
// writer.

#include "fuzz_support.h"

#include "core/params/par_gen.h"
#include "core/params/par_gen_check.h"

using namespace swz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzing::scratch() + QStringLiteral("/ParGen.xml");
    fuzzing::writeFile(path, fuzzing::bytesOf(data, size));

    const Result<ParGenLoad> load = loadParGen(path);
    if (!load) {
        FUZZ_CHECK(!load.error().reason.isEmpty());
        return 0;
    }
    // The file was written just above, so a successful load must not report it missing.
    FUZZ_CHECK(!load->missing);
    (void)checkParGen(load->values);
    (void)load->values.maxPayloadSize();

    // A saved and re-read file must give equal values. The bytes on disk must also match the
    // document built from the re-read values.
    FUZZ_CHECK(saveParGen(path, load->values));
    const Result<ParGenLoad> again = loadParGen(path);
    FUZZ_CHECK(again && !again->missing);
    FUZZ_CHECK(again->values == load->values);
    FUZZ_CHECK(parGenDocument(again->values) == fuzzing::readFile(path));
    return 0;
}
