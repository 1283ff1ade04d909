// A dynamic and a crescendo word at the same notes, as a reader sees them: each drawn alone
// through the real drawing context on the laid-out page, their ink kept apart, whichever of the
// two was made first.

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/EngravedPageFixture.h"
#include "Support/RecordInk.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextPicture.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr double kZoom = 2.0;

class DynamicWordInk : public EngravedPageFixture
{};

struct Inks
{
    std::vector<QRect> dynamics;
    std::vector<QRect> words;
    // Picture rows of a staff space.
    int nSpace = 0;
};

// The first staff of the first line of page 1; null before the part has one.
CZAZStaff* FirstStaff(CPart* pPart)
{
    if (pPart == nullptr || pPart->GetPages().empty() || pPart->GetPages()[0]->GetSystems().empty())
        return nullptr;
    const std::vector<CZAZStaff*>& staves = pPart->GetPages()[0]->GetSystems()[0]->GetStaves();
    return staves.empty() ? nullptr : staves.front();
}

// The ink of each dynamic and each crescendo word of the first staff of page 1.
Inks DrawFirstStaff(CScoreContext& context)
{
    Inks inks;
    CRect page;
    DrawnPage(context, kZoom, 0, &page);
    CZAZStaff* pStaff = FirstStaff(context.GetCurrentPart());
    if (pStaff == nullptr)
        return inks;
    CScoreDC& dc = context.GetDC();
    dc.SetCurrentStaff(pStaff);
    dc.SetupDrawingPositionForStaff();
    const std::vector<CDCStaffInfo>& drawn = dc.GetPages()[0].staves;
    const auto own = std::find_if(drawn.begin(), drawn.end(), [&](const CDCStaffInfo& record) {
        return record.top == dc.GetStaffTopLineY() && record.x == dc.GetStaffOriginX();
    });
    inks.nSpace = own != drawn.end() ? own->lineDistance : 0;
    CStaffRect::Pool* pPool = pStaff->GetRectPool();
    for (int index : std::vector<int>(pStaff->GetObjectRects())) {
        CStaffRect& record = (*pPool)[index];
        const CChunk* pChunk = record.GetChunk();
        // A span draws its word from its chunk on the line.
        const uint32_t tag = pChunk != nullptr ? pChunk->GetTag() : 0;
        if (tag != CDynaSymbolChunk::kTag && tag != CCrescendoChunk::kTag)
            continue;
        const QRect ink = InkRect(DrawnAlone(dc, pStaff, page, [&] { record.Draw(&dc, 128, nullptr, true); }));
        if (!ink.isEmpty())
            (tag == CDynaSymbolChunk::kTag ? inks.dynamics : inks.words).push_back(ink);
    }
    return inks;
}

// A melody of quarters on one staff, its first note low under the staff with a staccato at
// its head, and a "p" and a crescendo word over the first measure's first three notes, made in
// the order given.
void WriteMelody(WholeScoreBuilder& whole, bool bDynamicFirst, int32_t nKind)
{
    constexpr int kMeasures = 4;
    ScoreBuilder& grid = whole.AddPart(1, kMeasures, "Flute");
    grid.Time(0, 4, 4).Clef(0, 0, CLEF_TREBLE);
    constexpr uint32_t kSteps[] = {0x87fff, 0x88001, 0x88003, 0x88002};
    for (int column = 0; column < kMeasures; ++column) {
        for (int beat = 0; beat < 4; ++beat) {
            const auto position = static_cast<int32_t>(1 + int64_t{beat} * (CMeasureChunk::kMeasureEnd - 2) / 4);
            CStemChunk* pStem =
                grid.Chord(0, column, position, 0, CDurationChunk::kQuarter, 0, {kSteps[(beat + column) % 4]});
            if (column == 0 && beat == 0) {
                CStemArticulation record;
                record.bytes[0] = pStem->GetEngravedPlacement(0);
                pStem->SetArticulationDirect(record);
            }
        }
    }
    const auto dynamic = [&] { grid.Place<CDynaSymbolChunk>(0, 0, 1, nKind)->TakeHeightFromItsNotes(nullptr); };
    const auto word = [&] {
        // From just before the first note to just after the third, as a word over the notes
        // selected is made.
        grid.Spanning<CCrescendoChunkData>(0, 0, 0, 0, 2 + 2 * (CMeasureChunk::kMeasureEnd - 2) / 4,
                                           CDynamicCommonChunkData::kCrescendo);
    };
    if (bDynamicFirst) {
        dynamic();
        word();
    } else {
        word();
        dynamic();
    }
    BenchmarkMusic::LayOut(whole, 0);
}

// A dynamic and a word that starts at its note or the next stand a quarter of a space of paper
// apart at least, side by side ("p crescendo") or one over the other, whichever was made first,
// and so they stand in the benchmark music with its marks (the "p" under the first note, the
// word from the second).
TEST_F(DynamicWordInk, ADynamicAndACrescendoWordUnderTheSameNoteKeepApart)
{
    struct Case
    {
        const char* name;
        std::function<void(WholeScoreBuilder&)> build;
    };
    const Case cases[] = {
        {"p made before the word", [](WholeScoreBuilder& whole) { WriteMelody(whole, true, 5); }},
        {"p made after the word", [](WholeScoreBuilder& whole) { WriteMelody(whole, false, 5); }},
        {"f made after the word", [](WholeScoreBuilder& whole) { WriteMelody(whole, false, 8); }},
        {"the benchmark music with its marks",
         [](WholeScoreBuilder& whole) {
             BenchmarkMusicOptions options;
             options.bMarks = true;
             BenchmarkMusic::Write(whole, 4, 16, options);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeScoreBuilder whole;
        c.build(whole);
        LoadedScore loaded = LoadScore(whole.Save());
        ASSERT_TRUE(loaded.bLoaded);
        loaded.score->SwitchToView(CScoreDC::kPagesOneUnderTheOther);
        CScoreContext context(loaded.score.get(), nullptr, &m_view);
        const Inks inks = DrawFirstStaff(context);
        ASSERT_GT(inks.nSpace, 0);
        int nBeside = 0;
        for (const QRect& dynamic : inks.dynamics) {
            for (const QRect& word : inks.words) {
                // Rows and columns of paper between their ink, negative where they share some.
                const int across = std::max(word.left() - dynamic.right(), dynamic.left() - word.right()) - 1;
                const int down = std::max(word.top() - dynamic.bottom(), dynamic.top() - word.bottom()) - 1;
                if (across > 2 * inks.nSpace || down > 2 * inks.nSpace)
                    continue;
                ++nBeside;
                EXPECT_TRUE(across * 4 >= inks.nSpace || down * 4 >= inks.nSpace)
                    << "dynamic at columns " << dynamic.left() << ".." << dynamic.right() << ", rows " << dynamic.top()
                    << ".." << dynamic.bottom() << ", word at columns " << word.left() << ".." << word.right()
                    << ", rows " << word.top() << ".." << word.bottom() << ", a space " << inks.nSpace << " rows";
            }
        }
        EXPECT_GT(nBeside, 0) << "no dynamic beside a word";
    }
}

} // namespace
} // namespace vq::test
