/*
 * Feeds hand-built byte blocks to the loaders of voices, text styles, drum patterns and page
 * templates, and expects each block to fail. A case pairs its bytes with a function that loads a
 * temporary object from them. The outcome is read from the loader's failure state, not from the
 * object, which is gone by then.
 */
#include "Score/Page/PageInfoManager.h"
#include "Score/Setup/DrumPatternList.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Setup/Voices.h"

#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vq;
using vq::test::Bytes;
using vq::test::Fields;

// Counts read from a file are checked against the table's size and the bytes left before
// anything is allocated; a count that does not fit fails the stream.
TEST(BlockCounts, CountsTheBytesCannotHoldFailTheStream)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::function<void(CZAZLoader&)> read;
    };
    // Each pair is a value and its width in bytes. The page templates need a well-formed
    // beginning, or loading would fail before it reaches the count under test.
    Bytes templates = Fields({{1, 2}, {0, 2}, {0, 2}});
    // Four records of 46 bytes each, which with the 6 bytes before them put 190 bytes ahead of the
    // last count.
    for (int i = 0; i < 4; ++i)
        templates = test::Join(templates, Fields({{0, 4},
                                                  {0, 4},
                                                  {0, 4},
                                                  {0, 4},
                                                  {0, 4},
                                                  {0, 4},
                                                  {0, 1},
                                                  {0, 1},
                                                  {0x030000, 3},
                                                  {0, 1},
                                                  {0, 4},
                                                  {0, 4},
                                                  {0, 4},
                                                  {0, 4}}));
    // A count of 2147483647 with no bytes after it.
    templates = test::Join(templates, Fields({{0x7FFFFFFF, 4}}));
    // 257 is one more than the 256 voices allowed, and 0xFFFF read as a signed 16-bit count is -1.
    // The block cut short has a count within range, 3, but only four bytes behind it.
    const Case cases[] = {
        {"voices above 256", Fields({{257, 2}, {0, 2}}), [](CZAZLoader& l) { CVoices().Load(l); }},
        {"voices below 0", Fields({{0xFFFF, 2}, {0, 2}}), [](CZAZLoader& l) { CVoices().Load(l); }},
        {"voices cut short", Fields({{3, 2}, {0, 2}, {0, 2}}), [](CZAZLoader& l) { CVoices().Load(l); }},
        {"negative text styles", Fields({{0xFFFFFFFF, 4}}), [](CZAZLoader& l) { CETextStyleMgr().Load(l); }},
        {"huge text styles", Fields({{0x00FFFFFF, 4}, {0, 4}}), [](CZAZLoader& l) { CETextStyleMgr().Load(l); }},
        {"huge drum entries", Fields({{0xFFFF, 2}, {0, 4}}), [](CZAZLoader& l) { CDrumPatternList().Load(l); }},
        {"huge page templates", templates, [](CZAZLoader& l) { CPageInfoManager().Load(l); }},
    };
    // Each case gets its own loader, so a failure cannot carry over to the next one.
    for (const Case& c : cases) {
        auto loader = test::MakeLoader(c.bytes);
        c.read(*loader);
        EXPECT_TRUE(loader->HasFailed()) << c.name;
    }
}

} // namespace
