// libFuzzer target: arbitrary bytes into the ZAZ reader through the entry point that the corpus
// test replays.

#include "Score/ZAZFuzzEntry.h"

#include <QtCore/QtGlobal>

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every damaged input warns; at fuzzing speed the warnings would drown the fuzzer's output.
    qInstallMessageHandler(Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!vq::test::FuzzZAZStream(data, size))
        __builtin_trap();
    return 0;
}
