/*
 * Checks the messages that unimplemented calls write to stderr and the environment variable that
 * silences them. Each test fixes that variable first, because it is shared by the whole process
 * and a value from outside would change the result. The output is then captured around the call
 * and compared as text. The fatal form runs in a child process, since it does not return.
 */
#include "Mac/MacMFC/WinApi/NotImplemented.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using vq::test::ScopedEnvironment;

constexpr const char* kSwitch = "VQ_NOT_IMPLEMENTED";

// Captures do not nest: Google Test allows one stderr capture at a time, so the call passed in
// must not start another.
std::string CaptureStderrOf(const std::function<void()>& call)
{
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

// Counts the prefix wherever it occurs, not just at line starts. This equals the number of lines
// as long as each message holds it once.
int CountLines(const std::string& text, const std::string& prefix)
{
    int count = 0;
    for (size_t pos = text.find(prefix); pos != std::string::npos; pos = text.find(prefix, pos + 1))
        ++count;
    return count;
}

TEST(NotImplementedTest, WarningsAreSilencedOnlyByTheTwoExactValues)
{
    struct Case
    {
        const char* value; // null: unset
        bool silenced;
    };
    // The comparison is exact. Other case, a trailing space, a missing last letter or a longer
    // value all leave the warnings on, and so does an empty value.
    const Case cases[] = {
        {nullptr, false},  {"", false},        {"ignore", true},        {"ignore_assert", true},    {"Ignore", false},
        {"IGNORE", false}, {"ignore ", false}, {"ignore_asser", false}, {"ignore_assert_x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        ScopedEnvironment env(kSwitch, c.value);
        EXPECT_EQ(vq::IsNotImplementedSilenced(), c.silenced);
        // The text is there to be cleared: the stub must empty the buffer whether or not its
        // warning is silenced.
        char buffer[8] = "abc";
        const std::string err = CaptureStderrOf([&] {
            EXPECT_EQ(vq::GetModuleFileName(nullptr, buffer, sizeof buffer), 0u);
            EXPECT_EQ(vq::GetModuleFileName(nullptr, buffer, sizeof buffer), 0u);
        });
        // One line per call, read afresh each time.
        EXPECT_EQ(CountLines(err, "NOT_IMPLEMENTED_WARN: "), c.silenced ? 0 : 2) << err;
        EXPECT_STREQ(buffer, "");
    }
}

TEST(NotImplementedTest, TheEnvironmentIsReadOnEveryReport)
{
    ScopedEnvironment unset(kSwitch, nullptr);
    const std::string err = CaptureStderrOf([] {
        vq::ReportNotImplemented("a.cpp", 1);
        // Changed between two reports in the same capture, so a value remembered from the first
        // report would let b.cpp through.
        setenv(kSwitch, "ignore", 1);
        vq::ReportNotImplemented("b.cpp", 2);
        unsetenv(kSwitch);
        vq::ReportNotImplemented("c.cpp", 3);
    });
    EXPECT_EQ(err, "NOT_IMPLEMENTED_WARN: a.cpp:1\nNOT_IMPLEMENTED_WARN: c.cpp:3\n");
}

TEST(NotImplementedTest, LinesNameTheLabelTheSourceFileAndTheLine)
{
    ScopedEnvironment unset(kSwitch, nullptr);
    struct Case
    {
        const char* name;
        std::function<void()> call;
        std::string expected;
    };
    // A label is joined to the place by " at "; without a label the place follows the prefix
    // directly.
    const std::string here = std::string(" at ") + __FILE__ + ":";
    const Case cases[] = {
        {"unlabelled", [] { vq::ReportNotImplemented("x/y.cpp", 12); }, "NOT_IMPLEMENTED_WARN: x/y.cpp:12\n"},
        {"labelled", [] { vq::ReportNotImplemented("HiView API", "x/y.cpp", 400); },
         "NOT_IMPLEMENTED_WARN: HiView API at x/y.cpp:400\n"},
        // Both on one line, so that the expected line number is the macro's own.
        // clang-format off
        {"macro", [] { NOT_IMPLEMENTED_WARN("Label"); }, "NOT_IMPLEMENTED_WARN: Label" + here + std::to_string(__LINE__) + "\n"},
        {"macro without label", [] { NOT_IMPLEMENTED_WARN(); }, "NOT_IMPLEMENTED_WARN: " + std::string(__FILE__) + ":" + std::to_string(__LINE__) + "\n"},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureStderrOf(c.call), c.expected) << c.name;
}

TEST(NotImplementedTest, StubsThatReportUseTheirLabels)
{
    ScopedEnvironment unset(kSwitch, nullptr);
    // The address is only a marker and is not dereferenced. Finding it unchanged afterwards shows
    // that the stub leaves the output parameter alone when it returns its error code.
    vq::CMacPreferences* opened = reinterpret_cast<vq::CMacPreferences*>(0x1234);
    std::string err = CaptureStderrOf([&] { EXPECT_EQ(vq::RegOpenKeyExA(nullptr, "Software", 0, 0, &opened), 110); });
    // rfind with position 0 tests only the start of the text, since the file and line that follow
    // belong to the stub.
    EXPECT_EQ(err.rfind("NOT_IMPLEMENTED_WARN: TODO: implement at ", 0), 0u) << err;
    EXPECT_EQ(opened, reinterpret_cast<vq::CMacPreferences*>(0x1234));
    // The multimedia timer's range is real and reports nothing (WinMultimediaTest).
}

TEST(NotImplementedDeathTest, FatalFormIsWrittenEvenWhenSilencedAndEndsTheProcess)
{
    // In this style the child runs the test program anew instead of continuing from a fork, which
    // matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedEnvironment silenced(kSwitch, "ignore_assert");
    // The pattern is a regular expression, so the dot is escaped. The check needs both the message
    // and an abnormal end; a function that merely printed and returned would fail it.
    EXPECT_DEATH(vq::ReportNotImplementedFatal("z.cpp", 9), "NOT_IMPLEMENTED: z\\.cpp:9\n");
}

} // namespace
