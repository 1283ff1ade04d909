// A rubber band selects the symbol areas of a line staff that meet it and allow the operation,
// and the measures whose boxes it meets; without a band nothing is collected.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Selection/SelectionRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreTestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vq {
namespace {

// Drawing y is the position word itself, so a band is written in position words.
class WordDC : public CScoreDC
{
public:
    uint32_t GetStaffPitchNumber(int32_t y) const override
    {
        // The staff is noted at the moment of conversion, because the search puts the former one
        // back before it returns. The list is mutable since this override is const.
        seen.push_back(GetCurrentStaff());
        return static_cast<uint32_t>(y);
    }
    mutable std::vector<CZAZStaff*> seen;
};

class SelectableChunk : public test::TestSimpleChunk
{
public:
    SelectableChunk(uint32_t id, bool bAllows) : TestSimpleChunk(id, ZAZTag("tst1")), m_bAllows(bAllows) {}
    // The answer is fixed when the object is made and ignores the tool and the command, so a case
    // depends only on where the band lies.
    bool IsOperationRealizable(CStaffRect*, unsigned int, unsigned int, unsigned int) override { return m_bAllows; }

private:
    bool m_bAllows;
};

// One staff with two measures, already laid out. The pointers refer to objects of the builder's
// score, so they are valid only as long as this object lives.
struct Page
{
    test::WholeScoreBuilder builder;
    CZAZStaff* pStaff = nullptr;
    std::vector<CMeasure*> measures;

    Page()
    {
        auto& grid = builder.AddPart(1, 2);
        grid.Width(0, 1000).Width(1, 1000);
        builder.PageTemplate(0, 100000, 1000000);
        builder.Finish().RearrangePages(nullptr);
        // The first page and its line staff are read only after RearrangePages has laid the score
        // out.
        pStaff = builder.Part(0).GetFirstPage()->GetSystems().front()->GetStaves().front();
        measures = pStaff->GetMeasures();
    }
};

// The first point of each corner is the logical one and carries the position word as y. The second
// has the same x and a y of 0. The corners are kept as given and may be in any order.
CSelectionRect Band(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    CSelectionRect band;
    band.SetSelBegin({CPoint(x1, y1), CPoint(x1, 0)});
    band.SetSelEnd({CPoint(x2, y2), CPoint(x2, 0)});
    return band;
}

TEST(SelectionSearchTest, BandCollectsTheAreasItMeetsThatAllowTheOperation)
{
    Page page;
    ASSERT_EQ(page.measures.size(), 2u);
    SelectableChunk near(1, true), far(2, true), refusing(3, false);
    // Area heights are position words with two more hex digits: 0x88000 corresponds to 0x8800000
    // and 0x88008 to 0x8800800. A band from 0x88002 to 0x88006 thus lies within them.
    const int32_t low = 0x8800000;
    const int32_t high = 0x8800800;
    page.pStaff->AddObjectRect(&near, CRect(0, low, 100, high));
    const int32_t w0 = page.measures[0]->GetCurrentWidth();
    const int32_t w1 = page.measures[1]->GetCurrentWidth();
    // The first area ends at 100, the refusing one at 120 and the first band at 150, so this width
    // keeps all of them within the first measure.
    ASSERT_GT(w0, 200);
    page.pStaff->AddObjectRect(&far, CRect(w0 + 100, low, w0 + 200, high));
    // This area overlaps the first two bands as well. It is missing from the expected lists only
    // because its symbol refuses the operation.
    page.pStaff->AddObjectRect(&refusing, CRect(50, low, 120, high));
    // Areas are given relative to the staff, while bands are in page coordinates, so each band
    // adds the left edge. The first one covers 50 to 150 of the staff and meets the area from 0 to
    // 100.
    const int32_t left = page.pStaff->GetStaffRect().left;

    struct Case
    {
        const char* name;
        CSelectionRect band;
        std::vector<const CChunk*> areas;
        std::vector<const CMeasure*> measures;
    };
    // Drawn from any corner: the band is normalised. Touching edges count.
    const Case cases[] = {
        {"inside the first measure", Band(left + 150, 0x88006, left + 50, 0x88002), {&near}, {page.measures[0]}},
        {"over both measures",
         Band(left, 0x88000, left + w0 + w1, 0x88008),
         {&near, &far},
         {page.measures[0], page.measures[1]}},
        {"above the staff, clear of every area", Band(left + 40, 0x88040, left + 60, 0x88050), {}, {}},
    };
    for (const Case& c : cases) {
        CSelection selection;
        // The selection takes a pointer to a band that is not const, so each case works on a copy.
        CSelectionRect band = c.band;
        selection.SetSelectionRect(&band);
        WordDC dc;
        page.builder.Part(0).FindActiveRects(&selection, dc, 0, 0, 0);
        page.builder.Part(0).FindActiveMeasures(&selection, dc);
        std::vector<const CChunk*> areas;
        for (CStaffRect* pRect : selection.GetStaffRects())
            areas.push_back(pRect->GetChunk());
        // Both lists are sorted by address, so the order in which areas are found does not matter.
        // The measures below are compared in order.
        std::sort(areas.begin(), areas.end());
        std::vector<const CChunk*> expected = c.areas;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(areas, expected) << c.name;
        const std::vector<const CMeasure*> measures(selection.GetMeasures().begin(), selection.GetMeasures().end());
        EXPECT_EQ(measures, c.measures) << c.name;
        // The band is converted with the line staff current, which is put back afterwards.
        ASSERT_FALSE(dc.seen.empty()) << c.name;
        // Both searches share this context, so the first entry comes from the first conversion
        // made for this case.
        EXPECT_EQ(dc.seen.front(), page.pStaff) << c.name;
        EXPECT_EQ(dc.GetCurrentStaff(), nullptr) << c.name;
    }
}

TEST(SelectionSearchTest, WithoutABandNothingIsCollected)
{
    Page page;
    SelectableChunk near(1, true);
    page.pStaff->AddObjectRect(&near, CRect(0, 0x8800000, 100, 0x8800800));
    CSelection selection;
    WordDC dc;
    page.builder.Part(0).FindActiveRects(&selection, dc, 0, 0, 0);
    page.builder.Part(0).FindActiveMeasures(&selection, dc);
    EXPECT_TRUE(selection.IsEmpty());
    // No conversion was made at all, so the search gives up before it looks at any staff.
    EXPECT_TRUE(dc.seen.empty());
    // A null selection is accepted too, and the call simply has to return.
    page.builder.Part(0).FindActiveRects(nullptr, dc, 0, 0, 0);

    // A band gives the picture its logical corners, as dragged.
    CSelectionRect band;
    band.SetSelBegin({CPoint(30, 40), CPoint(300, 400)});
    band.SetSelEnd({CPoint(10, 5), CPoint(100, 50)});
    selection.SetSelectionRect(&band);
    // The corners stay unsorted here, with left 30 greater than right 10, and the values come from
    // the first point of each pair, not from 300 and 400.
    EXPECT_EQ(selection.GetBitmapRect(), CRect(30, 40, 10, 5));
}

} // namespace
} // namespace vq
