// libFuzzer target: arbitrary bytes into the drum-pattern and chord-library readers through the
// entry point that the corpus test replays.

#include "Score/Setup/SetupFuzzEntry.h"

#include <QtCore/QtGlobal>

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!vq::test::FuzzSetupFiles(data, size))
        __builtin_trap();
    return 0;
}
