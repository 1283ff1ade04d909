/*
 * Checks the exact text that a dump context writes for values, hex numbers and blocks of bytes.
 * Most cases are lambdas that Dumped runs on a new context over a memory file, returning the
 * written bytes as a string. The last test builds its contexts directly, because it compares one
 * that has a file with one that has none.
 */
#include "Mac/MacMFC/DumpContext.h"

#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/ObList.h"
#include "Support/MemoryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

namespace {

using vq::CDumpContext;
using vq::test::MemoryFile;

// Each call gets its own file and context, so cases cannot affect each other. The bytes are read
// without a Flush, so output has to reach the file as it is written.
std::string Dumped(const std::function<void(CDumpContext&)>& dump)
{
    MemoryFile file;
    CDumpContext dc(&file);
    dump(dc);
    return std::string(file.m_bytes.begin(), file.m_bytes.end());
}

TEST(CDumpContextTest, ValuesAreWrittenInTheirFormats)
{
    vq::CObList list;
    struct Case
    {
        const char* name;
        std::function<void(CDumpContext&)> dump;
        const char* expected;
    };
    // A byte is written as a number and not as a character. Hex values are padded to the width of
    // their type, to 2, 4 or 8 digits. 64-bit values are padded to 8 digits too but grow when
    // needed, so 1 gives 0x00000001 and 0x123456789 keeps its nine digits. Wide text writes
    // nothing, and an object gives a fixed sentence instead of its contents.
    const Case cases[] = {
        {"byte", [](CDumpContext& dc) { dc << uint8_t{200}; }, "200"},
        {"int", [](CDumpContext& dc) { dc << -5; }, "-5"},
        {"16-bit", [](CDumpContext& dc) { dc << uint16_t{65535}; }, "65535"},
        {"32-bit", [](CDumpContext& dc) { dc << uint32_t{4294967295u}; }, "4294967295"},
        {"signed 64-bit", [](CDumpContext& dc) { dc << int64_t{-1}; }, "-1"},
        {"unsigned 64-bit", [](CDumpContext& dc) { dc << std::numeric_limits<uint64_t>::max(); },
         "18446744073709551615"},
        {"hex byte", [](CDumpContext& dc) { dc.DumpAsHex(uint8_t{0xAB}); }, "0xab"},
        {"hex 16-bit", [](CDumpContext& dc) { dc.DumpAsHex(uint16_t{1}); }, "0x0001"},
        {"hex 32-bit", [](CDumpContext& dc) { dc.DumpAsHex(uint32_t{1}); }, "0x00000001"},
        {"hex negative 32-bit", [](CDumpContext& dc) { dc.DumpAsHex(int32_t{-1}); }, "0xffffffff"},
        {"hex short 64-bit", [](CDumpContext& dc) { dc.DumpAsHex(uint64_t{1}); }, "0x00000001"},
        {"hex long 64-bit", [](CDumpContext& dc) { dc.DumpAsHex(int64_t{0x123456789}); }, "0x123456789"},
        {"text", [](CDumpContext& dc) { dc << "abc"; }, "abc"},
        {"null text", [](CDumpContext& dc) { dc << static_cast<const char*>(nullptr); }, "NULL"},
        {"wide text", [](CDumpContext& dc) { dc << L"wide"; }, ""},
        {"null object", [](CDumpContext& dc) { dc << static_cast<const vq::CObject*>(nullptr); }, "NULL"},
        {"object", [&](CDumpContext& dc) { dc << static_cast<const vq::CObject*>(&list); },
         "Unable to dump object in static release builds"},
        {"object reference", [&](CDumpContext& dc) { dc << static_cast<const vq::CObject&>(list); },
         "Unable to dump object in static release builds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Dumped(c.dump), c.expected);
    }
    char szPointer[32];
    // The address changes from run to run, so the expected text is formatted here with the same
    // %p.
    std::snprintf(szPointer, sizeof(szPointer), "$%p", static_cast<const void*>(&list));
    EXPECT_EQ(Dumped([&](CDumpContext& dc) { dc << static_cast<const void*>(&list); }), szPointer);
}

TEST(CDumpContextTest, HexDumpBreaksLinesAtTheWidth)
{
    const uint8_t bytes[] = {0x01, 0x02, 0xAB, 0x04, 0x05};
    struct Case
    {
        int count;
        int width;
        const char* expected;
    };
    // Five bytes at width 2 give two full lines and a short one, which also ends in a line break.
    // Four bytes end exactly at a break and must not add an empty line. Width 0 is accepted and
    // keeps the three bytes together, and no bytes give no output, not even a prefix.
    const Case cases[] = {
        {5, 2, "> 01 02\n> AB 04\n> 05\n"},
        {4, 2, "> 01 02\n> AB 04\n"},
        {3, 8, "> 01 02 AB\n"},
        {3, 0, "> 01 02 AB\n"},
        {0, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " bytes, width " << c.width);
        EXPECT_EQ(Dumped([&](CDumpContext& dc) { dc.HexDump(">", bytes, c.count, c.width); }), c.expected);
    }
    // The line prefix is a format that receives the address of the line's first byte.
    char szFirst[32];
    std::snprintf(szFirst, sizeof(szFirst), "%p:", static_cast<const void*>(bytes));
    char szSecond[32];
    // At width 4 the second line starts with the fifth byte, so its prefix shows bytes + 4.
    std::snprintf(szSecond, sizeof(szSecond), "%p:", static_cast<const void*>(bytes + 4));
    EXPECT_EQ(Dumped([&](CDumpContext& dc) { dc.HexDump("%p:", bytes, 5, 4); }),
              std::string(szFirst) + " 01 02 AB 04\n" + szSecond + " 05\n");
}

TEST(CDumpContextTest, NullTextIsRefusedOnlyWhenThereIsAFile)
{
    MemoryFile file;
    CDumpContext dc(&file);
    EXPECT_EQ(dc.m_nDepth, 0);
    try {
        dc.OutputString(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (vq::CUserException* e) {
        e->Delete();
    }

    // Without a file all output is dropped before the text is looked at, so even null passes
    // without an exception.
    CDumpContext nowhere;
    nowhere.OutputString(nullptr);
    nowhere << "text" << 5;
    nowhere.Flush();
}

} // namespace
