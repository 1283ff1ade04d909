// One song written by the older generation's program at every version that changed the file
// opens into the same score, saves in the current format to a fixed point and plays its notes;
// a file that cannot be read opens nothing.

#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/File/Zaz1x/Zaz1xPieces.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Support/MessageCapture.h"
#include "Support/MidiPlayDump.h"
#include "Support/MirroredScore.h"
#include "Support/QuietScoreLoad.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreModelDump.h"
#include "Support/ThreadCpuClock.h"
#include "Support/Zaz1xMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vq::test::zaz1x {

namespace {

LoadedScore OpenBytes(const Bytes& bytes)
{
    const ScopedQuietScoreLoad quiet;
    return LoadScore(bytes);
}

// The lines a version carries: texts and lyrics from 266, an octave line's two-byte type from
// 278, the voices of the spanning lines from 291.
std::vector<std::string> Comparable(const CScore& score, int nVersion)
{
    std::vector<std::string> lines = DumpScoreModel(score);
    if (nVersion < 266)
        lines = WithoutLines(lines, {"lyric"});
    for (std::string& line : lines) {
        if (nVersion < 266 && line.find(" text '") != std::string::npos)
            line = line.substr(0, line.find(" text '"));
        if (nVersion < 278 && line.find(" al8- sub ") != std::string::npos)
            line.erase(line.find(" sub "), 6);
        if (nVersion < 291 && line.rfind("span ", 0) == 0)
            line = line.substr(0, line.find(" voice ")) + line.substr(line.find(" hidden "));
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + '\n';
    return out;
}

} // namespace

TEST(ZAZ1xPiece, TheSongOpensAlikeAtEveryVersion)
{
    const Piece song = MakeSong();
    const LoadedScore newest = OpenBytes(Write(song, version::kLast));
    ASSERT_TRUE(newest.bLoaded);
    for (const int nVersion : PieceVersions()) {
        SCOPED_TRACE("version " + std::to_string(nVersion));
        const LoadedScore loaded = OpenBytes(Write(song, nVersion));
        ASSERT_TRUE(loaded.bLoaded);
        const std::vector<std::string> expected = Comparable(*newest.score, nVersion);
        const std::vector<std::string> actual = Comparable(*loaded.score, nVersion);
        EXPECT_EQ(Joined(actual), Joined(expected));
    }
}

TEST(ZAZ1xPiece, TheSongIsTheMusicItWasWritten)
{
    const LoadedScore loaded = OpenBytes(Write(MakeSong(), version::kLast));
    ASSERT_TRUE(loaded.bLoaded);
    const std::string dump = Joined(DumpScoreModel(*loaded.score));
    // Two parts: the song of eleven bars on two staves, the voice of a multi-rest and a bar.
    ASSERT_EQ(loaded.score->GetParts().size(), 2u);
    const CSystemManager& song = *loaded.score->GetParts()[0]->GetSystemManager();
    EXPECT_EQ(song.GetNumOfSystems(), 11u);
    EXPECT_EQ(song.GetNumOfStaffs(), 2);
    EXPECT_EQ(loaded.score->GetParts()[1]->GetSystemManager()->GetNumOfSystems(), 2u);
    const char* expected[] = {
        "score 'Evening Song' 'Anna Vell' parts 2",
        "part 0 'Song' staves 2 systems 11",
        "staff 0 'Voice' 'V.'",
        "staff 1 'Piano' 'Pno.'",
        "| time 3/4", // 3/4 from the first bar
        "system 4 width 17129 multirest 0 | barline type 1 endings 0 end 0 jumps | barline type 4", // |: after bar 5
        "| time 4/4",     // and 4/4 from bar 5
        "key 2",          // B-flat major
        "lyric 0/0 0 Lo", // two lines of lyrics
        "lyric 0/0 1 Day",
        "text 'dolce' style Heading",
        "chunk 0/0 fing",                                           // the rehearsal mark
        "chunk 0/1 dyns @16385 sub 3",                              // a dynamic, at the chord it stands under
        "arpeggio 0/0 type 0 limits 557064,557055 above 0 below 1", // over both staves
        "arpeggio 0/1 type 0 limits 557064,557055 above 1 below 0",
        "span 0 bea- sub 0 voice 0 hidden 0 from none to none stems 4",  // beamed eighths
        "span 0 dyn- sub 1",                                             // the crescendo hairpin
        "span 0 tup- sub 0 voice 0 hidden 0 from 2/0@3497 to 2/0@19883", // the triplet
        "notes 88004/0~",                                                // the tie across the barline
        "span 0 slu- sub 0 voice 0 hidden 0 from 3/0",
        "span 1 al8- sub 5", // the octave line
        "span 1 ped- sub 8 voice -1 hidden 0 from none to none steps 4/1@4626 4/1@19797 5/1@1691",
        "chunk 5/1 clef @292", // the left hand's clef changes
        "chunk 7/1 clef @289",
        "chunk 5/0 guch", // the guitar chord
        "jumps 6",        // the segno
        "endings 1",      // the repeat's endings
        "barline type 5 endings 2",
        "span 0 acc- sub 3", // the acceleration line
        "part 1 'Voice' staves 1 systems 2",
        "multirest 12",
    };
    for (const char* pszLine : expected)
        EXPECT_NE(dump.find(pszLine), std::string::npos) << pszLine << "\n" << dump;
}

TEST(ZAZ1xPiece, SavedInTheCurrentFormatItReachesAFixedPoint)
{
    for (const int nVersion : {265, 298, 511}) {
        SCOPED_TRACE("version " + std::to_string(nVersion));
        const LoadedScore imported = OpenBytes(Write(MakeSong(), nVersion));
        ASSERT_TRUE(imported.bLoaded);
        const std::optional<Bytes> once = imported.Save();
        ASSERT_TRUE(once.has_value());
        const LoadedScore reloaded = OpenBytes(*once);
        ASSERT_TRUE(reloaded.bLoaded);
        // The same model, but for the order of the span pieces that share a place.
        std::vector<std::string> before = DumpScoreModel(*imported.score);
        std::vector<std::string> after = DumpScoreModel(*reloaded.score);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(Joined(after), Joined(before));
        EXPECT_EQ(reloaded.Save(), once);
    }
}

TEST(ZAZ1xPiece, TheSongPlaysItsNotes)
{
    const ScopedQuietScoreLoad quiet;
    const std::unique_ptr<MirroredScore> mirrored = LoadMirrored(Write(MakeSong(), version::kLast));
    const std::string play = DumpMidiPlayOrder(mirrored->Midi(), true);
    // Note-ons by tick: the first bar's dotted half (B-flat 4 under the treble clef, 70) with
    // the left hand's chord (B-flat 2, D3, F3 under the bass clef: 46, 50, 53); then the
    // beamed eighths C5 D5 E-flat 5 F5 over the left hand's G2.
    std::map<int, std::vector<int>> ons;
    std::istringstream in(play);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int tick = 0;
        std::string kind;
        int channel = 0, key = 0;
        if (words >> tick >> kind >> channel >> key && kind == "on")
            ons[tick].push_back(key);
    }
    for (auto& [tick, keys] : ons)
        std::sort(keys.begin(), keys.end());
    EXPECT_EQ(ons[0], (std::vector<int>{46, 50, 53, 70})) << play;
    EXPECT_EQ(ons[360], (std::vector<int>{43, 72})) << play;
    EXPECT_EQ(ons[420], (std::vector<int>{74})) << play;
    EXPECT_EQ(ons[480], (std::vector<int>{46, 75})) << play;
    EXPECT_EQ(ons[540], (std::vector<int>{77})) << play;
}

TEST(ZAZ1xPiece, ADamagedFileOpensNothing)
{
    const std::vector<std::pair<std::string, Bytes>> files = DamagedFiles();
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        ScopedMessageCapture messages;
        const ScopedQuietScoreLoad quiet;
        static std::vector<std::string> boxes;
        boxes.clear();
        AfxSetMessageBoxPresenter([](const char* pszText, const char*, unsigned int) {
            boxes.emplace_back(pszText ? pszText : "");
            return 1;
        });
        const auto start = vq::test::ThreadCpuClock::now();
        const LoadedScore loaded = LoadScore(bytes);
        EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(boxes, (std::vector<std::string>{"File corrupted"}));
        EXPECT_FALSE(loaded.bLoaded);
        EXPECT_EQ(loaded.score->GetLoadError(), CScore::LoadError::Corrupted);
        EXPECT_TRUE(loaded.score->GetParts().empty());
    }
}

} // namespace vq::test::zaz1x
