// What the selection takes from the palette and from its rubber band: the symbols of the areas
// that allow the palette's operation, the band's corners and direction kept after the band is
// gone, the rectangles a band draws and erases while the view scrolls, and the rounding helper.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Selection/SelectionRect.h"
#include "Score/Page/StaffRect.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Support/ScoreTestObjects.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace vq {
namespace {

constexpr unsigned int kSlurCommand = 16430;
// Mode bits: insert and the hand tool.
constexpr unsigned int kInsert = 0x10;
constexpr unsigned int kHand = 0x200000;

// Allows an operation only for one command and one tool, and remembers what it was asked.
class ToolChunk : public test::TestSimpleChunk
{
public:
    ToolChunk(uint32_t id, unsigned int nCommand) : TestSimpleChunk(id, ZAZTag("tst2")), m_nCommand(nCommand) {}
    bool IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override
    {
        askedFlags = nToolFlags;
        askedModifiers = nModifiers;
        return nCommand == m_nCommand;
    }
    unsigned int askedFlags = 0xFFFFFFFF;
    unsigned int askedModifiers = 0xFFFFFFFF;

private:
    unsigned int m_nCommand;
};

TEST(SelectionBandTest, ChunksComeFromTheAreasThatAllowThePalettesOperation)
{
    // The palette state is the program's one object; the test puts it back as it found it.
    CEMFPalettes& palettes = *CEMFPalettes::GetInstance();
    const uint64_t savedFlags = palettes.m_nFlags;
    const auto savedTable = CEMFPalettes::m_aCmdState;
    struct Restore
    {
        CEMFPalettes& palettes;
        uint64_t flags;
        std::array<uint8_t, CEMFPalettes::kCommandCount> table;
        ~Restore()
        {
            palettes.m_nFlags = flags;
            CEMFPalettes::m_aCmdState = table;
        }
    } restore{palettes, savedFlags, savedTable};
    CEMFPalettes::m_aCmdState.fill(0);
    palettes.m_nFlags = kInsert | 0x4000 | kHand;
    CEMFPalettes::Entry(kSlurCommand) = CEMFPalettes::kTool | CEMFPalettes::kEnabled | CEMFPalettes::kChecked;
    ASSERT_EQ(palettes.GetActiveCommand(), kSlurCommand);

    ToolChunk slurred(1, kSlurCommand), other(2, 16431);
    CStaffRect first, second, refusing, empty;
    first.SetChunk(&slurred);
    second.SetChunk(&slurred);
    refusing.SetChunk(&other);
    CSelection selection;
    for (CStaffRect* pRect : {&first, &refusing, &empty, &second})
        selection.AddStaffRect(pRect);
    selection.AddChunk(&other);
    selection.GetChunks(&palettes);
    // A symbol with two selected areas is there twice; the old list is gone.
    EXPECT_EQ(selection.GetChunkList(), (std::list<CChunk*>{&slurred, &slurred}));
    // Only the tool bits reach the symbol, and no modifiers.
    EXPECT_EQ(slurred.askedFlags, kInsert | kHand);
    EXPECT_EQ(slurred.askedModifiers, 0u);

    slurred.Select();
    other.Select();
    selection.Unselect(&palettes);
    EXPECT_FALSE(slurred.IsSelected());
    EXPECT_TRUE(other.IsSelected());
    // Without a palette no tool is active and no command chosen.
    selection.GetChunks(nullptr);
    EXPECT_TRUE(selection.GetChunkList().empty());
}

TEST(SelectionBandTest, TheSelectionKeepsTheBandAfterTheBandIsGone)
{
    CSelection selection;
    {
        auto pBand = std::make_unique<CSelectionRect>();
        pBand->SetSelBegin({CPoint(100, 300), CPoint(1000, 3000)});
        pBand->SetSelEnd({CPoint(180, 120), CPoint(1800, 1200)});
        pBand->SetInvertion();
        selection.SetSelectionRect(pBand.get());
    }
    // The controller deleted the band at button-up; a span insertion asks afterwards.
    EXPECT_TRUE(selection.HasBand());
    EXPECT_TRUE(selection.IsInverted());
    EXPECT_EQ(selection.GetBandBegin().score, CPoint(1000, 3000));
    EXPECT_EQ(selection.GetBandEnd().logical, CPoint(180, 120));
    EXPECT_EQ(selection.GetBitmapRect(), CRect(100, 300, 180, 120));
    const CSelection copy = selection;
    EXPECT_TRUE(copy.IsInverted());
    selection.SetSelectionRect(nullptr);
    EXPECT_FALSE(selection.HasBand());
}

TEST(SelectionBandTest, ZoomNeedsMoreThanFortyUnitsOneWay)
{
    struct Case
    {
        int dx;
        int dy;
        bool big;
    };
    const Case cases[] = {{40, 40, false}, {41, 1, true}, {-41, 0, true}, {0, 41, true}, {-40, -40, false}};
    for (const Case& c : cases) {
        CSelectionRect band;
        band.SetSelBegin({CPoint(500, 500), CPoint(0, 0)});
        band.SetSelEnd({CPoint(500 + c.dx, 500 + c.dy), CPoint(0, 0)});
        EXPECT_EQ(band.IsBigEnoughToZoom(), c.big) << c.dx << "," << c.dy;
    }
}

TEST(SelectionBandTest, DrawRectsEraseTheLastBandAndFollowTheScrolling)
{
    CSelectionRect band;
    band.SetSelBegin({CPoint(10, 20), CPoint(0, 0)});
    band.SetSelEnd({CPoint(50, 60), CPoint(0, 0)});
    const CRect client(0, 0, 300, 200);
    std::unique_ptr<CRect> pPrevious;
    std::unique_ptr<CRect> pCurrent;
    CRect clip;
    // A first drawing erases nothing.
    band.GetDrawRects(pPrevious, pCurrent, client, clip, CPoint(0, 0));
    EXPECT_EQ(pPrevious, nullptr);
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_EQ(*pCurrent, CRect(10, 20, 50, 60));
    EXPECT_EQ(clip, client);
    EXPECT_FALSE(band.IsFirstDraw());

    band.SetSelEnd({CPoint(70, 90), CPoint(0, 0)});
    band.GetDrawRects(pPrevious, pCurrent, client, clip, CPoint(30, 5));
    ASSERT_NE(pPrevious, nullptr);
    EXPECT_EQ(*pPrevious, CRect(10, 20, 50, 60));
    EXPECT_EQ(*pCurrent, CRect(10, 20, 70, 90));
    // Scrolled by (30, 5) since the drawing before: the clip moves back by as much.
    EXPECT_EQ(clip, CRect(-30, -5, 270, 195));
    EXPECT_EQ(band.GetPrevScroll(), CPoint(0, 0));
    EXPECT_EQ(band.GetScroll(), CPoint(30, 5));

    band.SetFirstDraw(true);
    band.GetDrawRects(pPrevious, pCurrent, client, clip, CPoint(30, 5));
    EXPECT_EQ(pPrevious, nullptr);
    EXPECT_EQ(clip, client);
}

TEST(SelectionBandTest, DroundRoundsHalvesUpAndReportsItsError)
{
    struct Case
    {
        double x;
        double rounded;
    };
    const Case cases[] = {{2.4, 2.0}, {2.5, 3.0}, {2.6, 3.0}, {0.0, 0.0}, {-0.4, 0.0}, {-0.6, 0.0}};
    for (const Case& c : cases)
        EXPECT_EQ(dround(c.x), c.rounded) << c.x;
    // With an error: x plus the error decides, and the error becomes the result less x.
    double err = 0.0;
    EXPECT_EQ(dround(1.0 / 3.0, &err), 0.0);
    EXPECT_DOUBLE_EQ(err, -1.0 / 3.0);
    err = 0.2;
    EXPECT_EQ(dround(0.4, &err), 1.0);
    EXPECT_DOUBLE_EQ(err, 0.6);
}

} // namespace
} // namespace vq
