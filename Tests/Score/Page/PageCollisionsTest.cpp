// Pages as a reader meets them: no two kinds of symbol drawn over each other but where engraving
// puts them so, every staff of a line drawn, and every page filled before the music moves on
// to the next. Read on the project's real music and on a new score of every template, each on
// letter and on A4 paper.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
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
#include "Support/PageCheck.h"
#include "Support/PianoPiece.h"
#include "Support/QuietScoreLoad.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreContextPicture.h"
#include "Support/Screenshot.h"
#include "Support/TestScoreDocument.h"
#include "Support/Zaz1xBuilder.h"
#include "Support/Zaz1xMusic.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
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

// How the staves of the score's lines stand: pairs whose gap is wider than their distances
// give, and pairs of any other gap than that.
struct Parting
{
    int nPairs = 0;
    int nParted = 0;
    std::vector<std::string> faults;
};

Parting ReadParting(CScore& score)
{
    Parting parting;
    int nLine = 0;
    for (CZAZPage* pPage : score.GetPages()) {
        for (CZAZSystem* pLine : pPage->GetSystems()) {
            ++nLine;
            const CZAZStaff* pUpper = nullptr;
            for (const CZAZStaff* pStaff : pLine->GetStaves()) {
                const std::string where =
                    "line " + std::to_string(nLine) + ", staff " + std::to_string(pStaff->Number() + 1);
                // The line staff's distances are those its measures are set to.
                const CMeasure* pFirst = pStaff->GetMeasures().front();
                if (pStaff->GetTopDistance() != pFirst->GetFavouriteMeasureParam(CMeasure::kTopDistance)
                    || pStaff->GetBottomDistance() != pFirst->GetFavouriteMeasureParam(CMeasure::kBottomDistance))
                    parting.faults.push_back(where + ": the distances are not its measures' own");
                if (pUpper) {
                    ++parting.nPairs;
                    const int64_t gap = int64_t{pLine->GetTopPosOnPageForStaff(pStaff)}
                                        - pLine->GetTopPosOnPageForStaff(pUpper) - pUpper->GetHeight();
                    const int64_t set = int64_t{pUpper->GetBottomDistance()} + pStaff->GetTopDistance();
                    if (gap > set)
                        ++parting.nParted;
                    if (gap < set)
                        parting.faults.push_back(where + ": closer to the staff above than its distances say");
                }
                pUpper = pStaff;
            }
        }
    }
    return parting;
}

struct BuiltMusic
{
    std::string name;
    std::function<void(WholeScoreBuilder&)> build;
};

// The music with its marks at the staff size of a new orchestra score, the full score's: its
// staves' line distance and their distances above and below as its template sets them.
BenchmarkMusicOptions OrchestraMarks()
{
    BenchmarkMusicOptions options;
    options.bMarks = true;
    const CNewScoreTemplates templates;
    const int nType = templates.FindTemplateById(CString("IDR_ST_SYSTEM_ORCHESTRA"));
    TestScoreDocument document;
    CScore score;
    if (nType < 0 || !CreateNewScore(score, document, templates, nType) || score.GetParts().empty())
        return options;
    const CMeasure* pFirst = score.GetParts()[0]->GetSystemManager()->GetStaffRef(0)->GetMeasureRef(0);
    options.nLineDistance = pFirst->GetFavouriteMeasureParam(CMeasure::kLineDistance);
    options.nStaffDistance = pFirst->GetFavouriteMeasureParam(CMeasure::kTopDistance);
    return options;
}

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
        {"the orchestra's benchmark music with its marks",
         [](WholeScoreBuilder& whole) {
             const BenchmarkMusicOptions options = OrchestraMarks();
             ASSERT_GT(options.nLineDistance, 0) << "no orchestra template";
             ASSERT_LT(options.nLineDistance, CMeasure::kDefaultLineDistance) << "the full score's staves are small";
             BenchmarkMusic::Write(whole, 16, 16, options);
         }},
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
        // The crescendos under stem-down chords of the music with its marks stand over beams,
        // stems and marks that reach up from the staff below: those staves part. No staves
        // stand closer than their distances say, which stay their measures' own.
        const Parting parting = ReadParting(*loaded.score);
        EXPECT_TRUE(parting.faults.empty()) << music.name << ":\n" << Lines(parting.faults);
        if (music.name == "the benchmark music with its marks") {
            EXPECT_GT(parting.nParted, 0) << "no staves parted";
        }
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

// Every part's pages of the score this much shorter than they are, their margins kept, and
// laid out again.
void ShortenPages(CScore& score, int32_t nShorter)
{
    for (CPart* pPart : score.GetParts()) {
        CPageInfoManager& templates = pPart->GetPageTemplates();
        for (int position = 0; position < 4; ++position) {
            CPageInfo info = templates.GetPageAtPosition(static_cast<PagePosition>(position));
            info.height -= nShorter;
            templates.SetPageAtPosition(static_cast<PagePosition>(position), info);
        }
    }
    score.RearrangePages(nullptr);
}

// A line taller than its page is squeezed onto it by its staves' distances before the rooms
// their ink asks for: the music with its marks on four staves, on letter paper shorter than
// its first line, keeps every staff clear of the next one's ink. On sixteen staves the
// gaps their ink asks for alone are taller than a letter page, so the rooms give too; the line
// still fits its page with every staff drawn and no staff over another.
TEST_F(PageCollisions, ALineTallerThanItsPageGivesItsDistancesBeforeItsRooms)
{
    struct Case
    {
        int nStaves;
        // How much shorter than the first line the letter page's inside is made: about eight
        // spaces, of which the distances over the first staff and under the last give most and
        // the rooms, which read the ink with some to spare, the rest; none for the letter page
        // as it is. The slurs arc over the beams and marks inside them, so that less of the
        // rooms is spare than when they ran through them.
        int32_t nExcess;
        bool bClear;
    };
    const Case cases[] = {{4, 5000, true}, {16, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nStaves) + " staves");
        WholeScoreBuilder whole;
        BenchmarkMusicOptions options;
        options.bMarks = true;
        BenchmarkMusic::Write(whole, c.nStaves, 16, options);
        LoadedScore loaded = LoadScore(whole.Save());
        ASSERT_TRUE(loaded.bLoaded);
        CScore& score = *loaded.score;
        OnPaper(score, 0);
        CPart& part = *score.GetParts()[0];
        if (c.nExcess > 0) {
            const CZAZPage* pFirst = part.GetPages().front();
            const int32_t nLine = pFirst->GetSystems().front()->GetHeight();
            ASSERT_LT(nLine, pFirst->GetInsideHeight()) << "the line fits a letter page";
            ShortenPages(score, pFirst->GetInsideHeight() - nLine + c.nExcess);
        }
        score.SwitchToView(CScoreDC::kPagesOneUnderTheOther);
        CScoreContext context(&score, nullptr, &m_view);
        const double dZoom = CollisionZoom(context);
        std::vector<std::string> faults = CheckPageFill(context, part, dZoom);
        int nCollisions = 0;
        for (int nPage = 0; nPage < static_cast<int>(part.GetPages().size()); ++nPage) {
            const CZAZPage* pPage = part.GetPages()[static_cast<size_t>(nPage)];
            ASSERT_EQ(pPage->GetSystems().size(), 1u) << "page " << nPage + 1 << " holds one line";
            EXPECT_LE(pPage->GetSystemsHeight(), pPage->GetInsideHeight()) << "page " << nPage + 1;
            const PageInkReading reading = FindCollisions(context, score, part, dZoom, nPage, EngravingAllows());

            faults.insert(faults.end(), reading.faults.begin(), reading.faults.end());
            for (const Collision& collision : reading.collisions) {
                ++nCollisions;
                EXPECT_FALSE(collision.a == Ink::kStaffLines && collision.b == Ink::kStaffLines)
                    << collision.Describe();
                if (c.bClear)
                    ADD_FAILURE() << collision.Describe();
            }
        }
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        if (!c.bClear) {
            EXPECT_GT(nCollisions, 0) << "the rooms give on sixteen staves: take the case to the clear ones";
        }
    }
}

// Three measures of quarters, beamed eighths and a half that rise over the staff and fall
// under it, stems up and down, each slurred from its first note to its last on the laid-out
// music as the slur command slurs selected notes: over the notes, and under them as an
// inverted selection puts it. The curve meets the stems and heads of its end notes only: it
// clears every head, stem and beam inside it.
TEST_F(PageCollisions, ASlurArcsClearOfTheNotesItBinds)
{
    struct Note
    {
        int32_t nTicks;
        ZAZ_DURATION nValue;
        int32_t nStep;
    };
    constexpr int32_t q = BenchmarkMusic::kQuarterTicks;
    constexpr int32_t e = q / 2;
    constexpr ZAZ_DURATION kQuarter = CDurationChunk::kQuarter;
    constexpr ZAZ_DURATION kEighth = BenchmarkMusic::kEighth;
    const std::vector<std::vector<Note>> measures = {
        {{0, kQuarter, 0}, {q, kEighth, 4}, {q + e, kEighth, 6}, {2 * q, kQuarter, 9}, {3 * q, kQuarter, 1}},
        {{0, kQuarter, 8}, {q, kQuarter, 2}, {2 * q, kEighth, 5}, {2 * q + e, kEighth, 3}, {3 * q, kQuarter, 7}},
        {{0, CDurationChunk::kHalf, 2}, {2 * q, kQuarter, 9}, {3 * q, kQuarter, 0}},
    };
    for (const bool bBelow : {false, true}) {
        SCOPED_TRACE(bBelow ? "under the notes" : "over the notes");
        WholeScoreBuilder whole;
        ScoreBuilder& grid = whole.AddPart(1, static_cast<int>(measures.size()), "Slurs");
        grid.Time(0, 4, 4).Clef(0, 0, CLEF_TREBLE);
        std::vector<std::pair<CStemChunk*, CStemChunk*>> ends;
        for (int column = 0; column < static_cast<int>(measures.size()); ++column) {
            grid.Meter(0, column, 4, 4);
            std::vector<CStemChunk*> stems;
            for (const Note& note : measures[static_cast<size_t>(column)]) {
                const int32_t position = 1
                                         + static_cast<int32_t>(int64_t{note.nTicks} * (CMeasureChunk::kMeasureEnd - 2)
                                                                / BenchmarkMusic::kMeasureTicks);
                stems.push_back(
                    grid.Chord(0, column, position, 0, note.nValue, 0, {BenchmarkMusic::OnStaff(note.nStep)}));
                if (note.nValue == kEighth && stems.size() >= 2 && stems[stems.size() - 2]->GetDuration() == kEighth)
                    grid.Beam(0, {stems[stems.size() - 2], stems.back()});
            }
            ends.emplace_back(stems.front(), stems.back());
        }
        CScore& score = BenchmarkMusic::LayOut(whole, 0);
        CSystemManager* pManager = score.GetParts()[0]->GetSystemManager();
        for (int column = 0; column < static_cast<int>(ends.size()); ++column) {
            CMeasure* pMeasure = pManager->GetSystemRef(column)->GetMeasureRef(0);
            CSlurChunkData* pSlur = CSlurChunkData::Create(
                nullptr, pMeasure, ends[static_cast<size_t>(column)].first->GetVE()->GetLogicalPos() - 1, pMeasure,
                ends[static_cast<size_t>(column)].second->GetVE()->GetLogicalPos() + 1);
            ASSERT_NE(pSlur, nullptr);
            ASSERT_EQ(pSlur->GetFirstStem(), ends[static_cast<size_t>(column)].first) << "measure " << column + 1;
            ASSERT_EQ(pSlur->GetLastStem(), ends[static_cast<size_t>(column)].second) << "measure " << column + 1;
            if (bBelow)
                pSlur->GetPositionFromStems(nullptr, true);
            EXPECT_EQ(pSlur->IsSmile(), bBelow);
        }
        score.RearrangePages(nullptr);
        score.SwitchToView(CScoreDC::kPagesOneUnderTheOther);
        CScoreContext context(&score, nullptr, &m_view);
        const double dZoom = CollisionZoom(context);
        const PageInkReading reading =
            FindCollisions(context, score, *score.GetParts()[0], dZoom, 0, EngravingAllows());
        EXPECT_TRUE(reading.faults.empty()) << Lines(reading.faults);
        for (const Collision& collision : reading.collisions)
            ADD_FAILURE() << collision.Describe();
    }
}

// Pictures for review: the first page of the benchmark music with its marks, and beside it,
// its name ending in "-orchestra", the orchestra's first page on letter and on A4.
TEST_F(PageCollisions, Screenshot)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    const std::vector<BuiltMusic> music = BuilderMusic();
    const auto built = [&](const std::string& name) {
        const auto found =
            std::find_if(music.begin(), music.end(), [&](const BuiltMusic& each) { return each.name == name; });
        WholeScoreBuilder whole;
        if (found != music.end())
            found->build(whole);
        return LoadScore(whole.Save());
    };
    LoadedScore marked = built("the benchmark music with its marks");
    ASSERT_TRUE(marked.bLoaded);
    marked.score->SwitchToView(CScoreDC::kPagesOneUnderTheOther);
    {
        CScoreContext context(marked.score.get(), nullptr, &m_view);
        EXPECT_TRUE(DrawnPage(context, kZoom200, 0).save(path, "PNG"));
    }

    LoadedScore orchestra = built("the orchestra's benchmark music with its marks");
    ASSERT_TRUE(orchestra.bLoaded);
    QImage pages[2];
    for (const int32_t nPaper : {0, 1}) {
        OnPaper(*orchestra.score, nPaper);
        orchestra.score->SwitchToView(CScoreDC::kPagesOneUnderTheOther);
        CScoreContext context(orchestra.score.get(), nullptr, &m_view);
        pages[nPaper] = DrawnPage(context, kZoom200, 0);
    }
    const QFileInfo file(path);
    EXPECT_TRUE(SaveSideBySide(pages[0], pages[1],
                               file.dir().filePath(file.completeBaseName() + "-orchestra." + file.suffix())));
}

} // namespace
} // namespace vq::test
