// Pages as a reader meets them: no two kinds of symbol drawn over each other but where engraving
// puts them so, every staff of a line drawn, and every page filled before the music moves on
// to the next. Read on the project's real music and on a new score of every template, each on
// letter and on A4 paper.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/CollisionCheck.h"
#include "Support/DravikFace.h"
#include "Support/EngravedPageFixture.h"
#include "Support/MusicPage.h"
#include "Support/NewScore.h"
#include "Support/PianoPiece.h"
#include "Support/QuietScoreLoad.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "Support/TestScoreDocument.h"
#include "Support/Zaz1xBuilder.h"
#include "Support/Zaz1xMusic.h"

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QImage>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Collisions the program still draws, each with what a reader sees and how many places of the
// two kinds the score has on its letter and A4 pages together.
const std::vector<KnownCollision>& KnownFaults()
{
    // None: a line parts its staves by what they draw.
    static const std::vector<KnownCollision> known = {};
    return known;
}

class PageCollisions : public EngravedPageFixture
{};

struct BuiltMusic
{
    std::string name;
    std::function<void(WholeScoreBuilder&)> build;
};

std::vector<BuiltMusic> BuilderMusic()
{
    std::vector<BuiltMusic> music = {
        {"the piano piece", [](WholeScoreBuilder& whole) { PianoPiece(whole); }},
        {"the benchmark music", [](WholeScoreBuilder& whole) { BenchmarkMusic::Write(whole, 4, 16); }},
        {"the benchmark music with its marks",
         [](WholeScoreBuilder& whole) {
             BenchmarkMusicOptions options;
             options.bMarks = true;
             BenchmarkMusic::Write(whole, 4, 16, options);
         }},
        {"the benchmark music with lyrics",
         [](WholeScoreBuilder& whole) {
             BenchmarkMusicOptions options;
             options.bLyrics = true;
             BenchmarkMusic::Write(whole, 2, 16, options);
         }},
        {"the scanned music page", [](WholeScoreBuilder& whole) { music_page::WriteScore(whole, 8); }},
    };
    return music;
}

TEST_F(PageCollisions, TheBuildersMusicIsEngravedWithoutCollisions)
{
    CollisionLedger ledger(KnownFaults(), &m_view);
    for (const BuiltMusic& music : BuilderMusic()) {
        WholeScoreBuilder whole;
        music.build(whole);
        LoadedScore loaded = LoadScore(whole.Save());
        ASSERT_TRUE(loaded.bLoaded) << music.name;
        ledger.Read(music.name, *loaded.score);
    }
    {
        const ScopedQuietScoreLoad quiet;
        LoadedScore loaded = LoadScore(zaz1x::Write(zaz1x::MakeSong(), 300));
        ASSERT_TRUE(loaded.bLoaded) << "the ZAZ 1.x song";
        ledger.Read("the ZAZ 1.x song", *loaded.score);
    }
    const std::vector<std::string> faults = ledger.Faults();
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The scanned page's twelve staves of 4/4 in measures of the default width, with the widths
// kept as they are: every column has more notes than its width holds at their room. The
// spacing still parts them, and the lines end early enough for each measure to get the room
// of its notes: an accidental clears the barline before it, each note the next one (a head
// and an eighth's flag), and the last the barline after it.
TEST_F(PageCollisions, ColumnsTooTightForTheirNotesKeepTheirRoom)
{
    constexpr int kMeasures = 8;
    WholeScoreBuilder whole;
    music_page::WriteScore(whole, kMeasures);
    CPart& part = whole.Part(0);
    ASSERT_EQ(part.GetSystemManager()->GetSystemRef(0)->GetFavouriteWidth(), CSystem::kDefaultFavouriteWidth)
        << "the widths are kept";

    int nColumn = 0;
    for (const CZAZPage* pPage : part.GetPages()) {
        for (const CZAZSystem* pLine : pPage->GetSystems()) {
            for (const CZAZStaff* pStaff : pLine->GetStaves()) {
                const int64_t head = int64_t{pStaff->GetLineDistance()} * 9 / 8;
                for (const CMeasure* pMeasure : pStaff->GetMeasures()) {
                    const std::string where = "staff " + std::to_string(pMeasure->GetStaff()->GetNumber() + 1)
                                              + ", measure " + std::to_string(pMeasure->GetSystem()->GetIndex() + 1);
                    const int64_t inside = pMeasure->GetCurrentInsideWidth();
                    std::vector<int64_t> xs;
                    bool bFirstAccidental = false;
                    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                        const auto* pEvent = dynamic_cast<const CVerticalEventChunk*>(pChunk);
                        if (pEvent == nullptr)
                            continue;
                        if (xs.empty()) {
                            const auto* pStem = dynamic_cast<const CStemChunk*>(pEvent->GetVoiceChunk(0));
                            bFirstAccidental = pStem != nullptr && pStem->GetFirstNote()->GetAccidental() != 0;
                        }
                        xs.push_back(int64_t{pChunk->GetLogicalPos()} * inside / CMeasureChunk::kMeasureEnd);
                    }
                    ASSERT_FALSE(xs.empty()) << where;
                    // An accidental is about as wide as a head.
                    EXPECT_GT(xs.front(), (bFirstAccidental ? head : 0) + head / 4)
                        << where << ": the first note on the barline";
                    for (size_t i = 1; i < xs.size(); ++i)
                        EXPECT_GT(xs[i] - xs[i - 1], head * 3 / 2) << where << ": note " << i << " meets the next";
                    EXPECT_GT(inside - xs.back(), head * 3 / 2) << where << ": the last note meets the barline";
                }
            }
            nColumn += static_cast<int>(pLine->GetReferences().size());
        }
    }
    EXPECT_EQ(nColumn, kMeasures);
}

TEST_F(PageCollisions, ANewScoreOfEveryTemplateIsEngravedWithoutCollisions)
{
    const CNewScoreTemplates templates;
    ASSERT_GT(templates.GetCount(), 0);
    CollisionLedger ledger(KnownFaults(), &m_view);
    for (int nType = 0; nType < templates.GetCount(); ++nType) {
        const std::string name = std::string("a new ") + templates.GetTemplate(nType).m_strId.GetString() + " score";
        TestScoreDocument document;
        CScore score;
        ASSERT_TRUE(CreateNewScore(score, document, templates, nType)) << name;
        ledger.Read(name, score);
    }
    const std::vector<std::string> faults = ledger.Faults();
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

} // namespace
} // namespace vq::test
