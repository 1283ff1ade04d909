/*
 * Feeds hand-built text blocks to CZAZ1xTextBlockMgr and checks the texts, styles and syllables it
 * gives back. LoadedBlock holds the bytes, a loader over them and the filled manager, and
 * Syllables flattens a lyric into one string that can be compared at a glance. An entry is named
 * by a reference counted back from the end of the block, so the cases build the whole block first
 * and take the reference afterwards. The later cases cover references, lengths and entries that
 * cannot be followed, and the empty block.
 */
#include "Score/File/Zaz1x/ZAZ1xTextBlockMgr.h"

#include "Score/File/ZAZLoader.h"
#include "Support/MessageCapture.h"
#include "Support/Zaz1xBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test::zaz1x {
namespace {

// The members are initialized in the order they are declared, and the loader is constructed from
// bytes, so bytes has to stay the first of them.
struct LoadedBlock
{
    explicit LoadedBlock(Bytes block) : bytes(std::move(block))
    {
        loader.SetVersion(298);
        texts.Load(loader, bytes.size());
    }
    Bytes bytes;
    CZAZLoader loader{CZAZLoader::InPlace{}, bytes, nullptr};
    CZAZ1xTextBlockMgr texts;
};

// An entry of 300 bytes without a zero byte anywhere, its syllables split once: its length
// word 300 has no zero byte either.
Bytes Unclosed()
{
    // The entry starts at index 0 and its length word follows at index 300, so the block has 304
    // bytes and reference 4 finds the word at 304 - 4 = 300. The word 0x2C, 0x01 is 0x012C = 300,
    // low byte first, and leads back to index 0.
    Bytes bytes(5, 0xE7);
    bytes.push_back(0x0E);
    bytes.insert(bytes.end(), 294, 'a');
    bytes[150] = 0x04;
    bytes.insert(bytes.end(), {0x2C, 0x01, 0x01, 0x01});
    return bytes;
}

// Writes each syllable in brackets with its separator behind it, so an empty syllable still shows
// as []. An entry that gives nothing yields an empty string.
std::string Syllables(CZAZ1xTextBlockMgr& texts, int nReference)
{
    std::vector<CString> syllables;
    std::vector<char> separators;
    texts.GetLyric(nReference, syllables, separators);
    std::string out;
    EXPECT_EQ(syllables.size(), separators.size());
    for (size_t i = 0; i < syllables.size(); ++i)
        out += std::string("[") + syllables[i].GetString() + "]" + separators[i];
    return out;
}

TEST(ZAZ1xTextBlockMgrTest, LyricSyllablesAndSeparators)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<uint8_t, std::string>> syllables;
        const char* expected;
    };
    // The separator is kept after the last syllable too, so "Lo", "ve" ends in a hyphen. The
    // leading byte of a syllable picks its separator: in these rows 0x01 gives a space and 0x0F an
    // underscore.
    const Case cases[] = {
        {"two syllables joined", {{0x0E, "Lo"}, {0x0E, "ve"}}, "[Lo]-[ve]-"},
        {"extender without characters", {{0x0F, ""}}, "[_]_"},
        {"hyphen without characters", {{0x0C, ""}}, "[-]-"},
        {"joined without characters stays empty", {{0x0E, ""}}, "[]-"},
        {"a word ends with a space", {{0x01, "day"}, {0x3C, "and"}}, "[day] [and]-"},
    };
    for (const Case& c : cases) {
        TextBlock block;
        // Another entry in front makes sure that the reference, and not the start of the block,
        // finds the lyric.
        block.AddText("first", 0);
        const int n = block.AddLyric(c.syllables);
        LoadedBlock loaded(block.Get());
        EXPECT_EQ(Syllables(loaded.texts, block.Reference(n)), c.expected) << c.name;
    }
}

TEST(ZAZ1xTextBlockMgrTest, TextStylesOfOlderFilesAreShifted)
{
    struct Case
    {
        int version;
        int stored;
        int expected;
    };
    // Below 298 a stored style of 2 or more reads 3 higher, as 2 gives 5 and 7 gives 10, while 0
    // and 1 stay as they are. At 298 nothing moves.
    const Case cases[] = {{297, 2, 5}, {298, 2, 2}, {297, 1, 1}, {298, 1, 1}, {266, 0, 0}, {297, 7, 10}};
    for (const Case& c : cases) {
        TextBlock block;
        const int n = block.AddText("dolce", c.stored);
        block.AddText("later", 0);
        LoadedBlock loaded(block.Get());
        CString text;
        int nStyle = -1;
        // The loader stands at 298 in every case, so the shift follows from the version passed
        // here.
        loaded.texts.GetText(c.version, block.Reference(n), text, nStyle);
        EXPECT_STREQ(text.GetString(), "dolce") << c.version << ' ' << c.stored;
        EXPECT_EQ(nStyle, c.expected) << c.version << ' ' << c.stored;
    }
}

TEST(ZAZ1xTextBlockMgrTest, TextIsTakenUnchangedUpToItsZeroByte)
{
    TextBlock block;
    // The byte 0x04, which splits syllables in a lyric, is an ordinary character in a text.
    const int n = block.AddText("p\xE9tit \x04 mf", 1);
    LoadedBlock loaded(block.Get());
    CString text;
    int nStyle = 0;
    loaded.texts.GetText(298, block.Reference(n), text, nStyle);
    EXPECT_STREQ(text.GetString(), "p\xE9tit \x04 mf");
}

// References and lengths that lead outside the block, and entries without their closing
// byte, give nothing, with one warning for the block.
TEST(ZAZ1xTextBlockMgrTest, EntriesOutsideTheBlockGiveNothing)
{
    TextBlock good;
    const int n = good.AddText("fine", 3);
    const Bytes bytes = good.Get();
    const int nRef = good.Reference(n);
    Bytes longL = bytes;
    // The word becomes 0x7FFF = 32767, far more than the bytes in front of it.
    longL[bytes.size() - static_cast<size_t>(nRef)] = 0xFF; // L leads before the block
    longL[bytes.size() - static_cast<size_t>(nRef) + 1] = 0x7F;
    Bytes negativeL = bytes;
    // The word becomes 0xFFF0, which is -16 as a signed 16-bit value, so going back by it moves
    // forward.
    negativeL[bytes.size() - static_cast<size_t>(nRef)] = 0xF0; // leads past the end
    negativeL[bytes.size() - static_cast<size_t>(nRef) + 1] = 0xFF;
    const Bytes unclosed = Unclosed();
    struct Case
    {
        const char* name;
        Bytes block;
        int reference;
    };
    const std::vector<Case> cases = {
        {"reference 0", bytes, 0},           {"reference beyond the block", bytes, static_cast<int>(bytes.size()) + 1},
        {"negative reference", bytes, -3},   {"reference without room for its words", bytes, 2},
        {"L before the block", longL, nRef}, {"L past the end", negativeL, nRef},
        {"no closing byte", unclosed, 4},    {"empty block", Bytes{}, 1},
    };
    for (const Case& c : cases) {
        // A new block for each case, so that a warning already given for one does not hide the
        // next.
        LoadedBlock loaded(c.block);
        ScopedMessageCapture capture;
        // Stale values show that a failed look-up overwrites both results instead of leaving them
        // alone.
        CString text("stale");
        int nStyle = 9;
        loaded.texts.GetText(298, c.reference, text, nStyle);
        EXPECT_TRUE(text.IsEmpty()) << c.name;
        EXPECT_EQ(nStyle, 0) << c.name;
        EXPECT_EQ(Syllables(loaded.texts, c.reference), "") << c.name;
        // Both GetText and GetLyric have failed on this block by now, yet only one message came.
        EXPECT_EQ(capture.Messages().size(), 1) << c.name;
    }
}

TEST(ZAZ1xTextBlockMgrTest, LyricWithoutItsClosingByteGivesNoSyllables)
{
    // Here GetLyric is the first call on the block. The split at index 150 does not save the first
    // syllable: without the closing byte the whole lyric is dropped.
    LoadedBlock loaded(Unclosed());
    EXPECT_EQ(Syllables(loaded.texts, 4), "");
}

TEST(ZAZ1xTextBlockMgrTest, BlockOfLengthZeroHoldsNoEntries)
{
    LoadedBlock loaded(Bytes{});
    EXPECT_EQ(loaded.texts.GetLength(), 0);
    // Loading zero bytes is a valid read, not a failure of the loader.
    EXPECT_FALSE(loaded.loader.HasFailed());
    EXPECT_EQ(Syllables(loaded.texts, 4), "");
}

} // namespace
} // namespace vq::test::zaz1x
