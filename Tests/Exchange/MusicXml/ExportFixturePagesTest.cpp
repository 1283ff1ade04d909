// The export's fixtures as a reader meets their pages: no two kinds of symbol drawn over each
// other but where engraving puts them so, on letter and on A4 paper; and the collision check
// itself, which names a mark moved onto what it must keep clear of.

#include "Exchange/MusicXml/MusicXmlFixtures.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Support/CollisionCheck.h"
#include "Support/DravikFace.h"
#include "Support/EngravedPageFixture.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vq::test {
namespace {

class ExportFixturePages : public EngravedPageFixture
{};

// The check itself: a mark moved onto what it must keep clear of is named, with what it meets,
// on its page, line, staff and measure; the music as written meets nothing.
TEST_F(ExportFixturePages, TheCollisionCheckNamesTheKindsAndThePlaceThatMeet)
{
    struct Case
    {
        const char* name;
        // The measure whose dynamic moves to the height, none for the music as written.
        int nMeasure;
        int32_t nPitchEx;
        Ink met;
    };
    const Case cases[] = {
        {"as written", 0, 0, Ink::kUnsorted},
        {"the piano mark over the staff, beside the metronome mark", 1, 0x08800C00, Ink::kTempo},
        {"the forte mark down on the staff lines", 2, 0x08800200, Ink::kStaffLines},
    };
    const std::vector<MusicXmlFixture> fixtures = MusicXmlFixtures();
    const auto dynamics = std::find_if(fixtures.begin(), fixtures.end(),
                                       [](const MusicXmlFixture& f) { return std::string(f.name) == "dynamics"; });
    ASSERT_NE(dynamics, fixtures.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeScoreBuilder whole;
        dynamics->build(whole);
        CScore& built = whole.Finish();
        if (c.nMeasure > 0) {
            CMeasure* pMeasure =
                built.GetParts()[0]->GetSystemManager()->GetSystemRef(c.nMeasure - 1)->GetMeasureRef(0);
            CDynaSymbolChunk* pMark = nullptr;
            for (CMeasureChunk* pChunk : pMeasure->GetChunks())
                pMark = pMark != nullptr ? pMark : dynamic_cast<CDynaSymbolChunk*>(pChunk);
            ASSERT_NE(pMark, nullptr);
            pMark->SetBasePitchExDirect(c.nPitchEx);
        }
        LoadedScore loaded = LoadScore(whole.Save());
        ASSERT_TRUE(loaded.bLoaded);
        CScoreContext context(loaded.score.get(), nullptr, &m_view);
        const double dZoom = CollisionZoom(context);
        const PageInkReading reading =
            FindCollisions(context, *loaded.score, *loaded.score->GetParts()[0], dZoom, 0, EngravingAllows());
        EXPECT_TRUE(reading.faults.empty()) << Lines(reading.faults);
        std::vector<std::string> found;
        for (const Collision& collision : reading.collisions)
            found.push_back(collision.Describe());
        if (c.nMeasure == 0) {
            EXPECT_TRUE(found.empty()) << Lines(found);
            continue;
        }
        const auto named = std::find_if(reading.collisions.begin(), reading.collisions.end(), [&](const Collision& k) {
            return (k.a == Ink::kDynamics && k.b == c.met) || (k.a == c.met && k.b == Ink::kDynamics);
        });
        ASSERT_NE(named, reading.collisions.end()) << Lines(found);
        EXPECT_EQ(named->nPage, 1);
        EXPECT_EQ(named->nLine, 1);
        EXPECT_EQ(named->nStaff, 1);
        EXPECT_EQ(named->nMeasure, c.nMeasure);
    }
}

TEST_F(ExportFixturePages, EveryFixtureIsEngravedWithoutCollisions)
{
    // None known: a collision on a fixture's page is a fault to mend.
    static const std::vector<KnownCollision> known;
    CollisionLedger ledger(known, &m_view);
    for (const MusicXmlFixture& fixture : MusicXmlFixtures()) {
        WholeScoreBuilder whole;
        fixture.build(whole);
        LoadedScore loaded = LoadScore(whole.Save());
        ASSERT_TRUE(loaded.bLoaded) << fixture.name;
        ledger.Read(std::string("the export fixture ") + fixture.name, *loaded.score);
    }
    const std::vector<std::string> faults = ledger.Faults();
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

} // namespace
} // namespace vq::test
