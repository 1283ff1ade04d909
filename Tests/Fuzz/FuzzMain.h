#pragma once
// The two libFuzzer functions around an entry point of the test tree. As in the program, an
// application object (on the off-screen platform) exists before any input is read: values
// such as pixmaps in a settings file need one.

#include <QtCore/QtGlobal>
#include <QtGui/QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vq::test {

inline void QuietFuzzer(QtMsgType, const QMessageLogContext&, const QString&) {}

inline void InitialiseFuzzer()
{
    // Every damaged input warns; at fuzzing speed the warnings would drown the fuzzer's output.
    qInstallMessageHandler(QuietFuzzer);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace vq::test

#define VQ_FUZZ_MAIN(entry)                                                                                            \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                                 \
    {                                                                                                                  \
        vq::test::InitialiseFuzzer();                                                                                  \
        return 0;                                                                                                      \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                                            \
    {                                                                                                                  \
        if (!entry(data, size))                                                                                        \
            __builtin_trap();                                                                                          \
        return 0;                                                                                                      \
    }
