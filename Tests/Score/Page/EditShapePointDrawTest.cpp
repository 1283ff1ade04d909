// Drag handles drawn through the real drawing context keep where they were drawn, and only a
// handle with a partner draws the dotted line to it.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Page/EditShapePoint.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::PaintCanvas;

CZAZStaff* HandleStaffKey()
{
    return reinterpret_cast<CZAZStaff*>(static_cast<uintptr_t>(0x8000));
}

TEST(EditShapePointDrawTest, HandlesKeepTheirDrawnPlaceAndPairsAreJoined)
{
    PaintCanvas canvas(300, 200);
    CScoreDC dc;
    dc.SetZoom(1.0);
    dc.BeginCalculations(CScoreDC::kOnePage);
    dc.CalculatePage(0, 30000, 20000, 0, 0, 0, 0, 0, 0, false);
    dc.CalculateStaff(0, HandleStaffKey(), 0, 4000, 1000, 1000, 1, true, true, true, true, false, 0, 0x8008, 0x8000);
    dc.FinishCalculations();
    dc.BeginPainting(&canvas.DC(), false, false);
    dc.SetCurrentStaff(HandleStaffKey());
    dc.SetupDrawingPositionForStaff();

    CEditShapePoint::Pool pool(CEditShapePoint::Pool::kGrowStep);
    const int a = pool.Take();
    const int b = pool.Take();
    pool[a].Set(5000, 0x8800800, kESMoveFree, nullptr, 0);
    pool[b].Set(20000, 0x8800000, kESMoveFree, nullptr, 1);
    dc.DrawEditShapePoint(&pool[a]);
    EXPECT_EQ(pool[a].m_nDrawnX, 50);
    EXPECT_EQ(pool[a].m_nDrawnY, 40);
    const int handleInk = canvas.InkCount();
    EXPECT_EQ(handleInk, 25);

    // Without a partner: no line.
    dc.DrawEditShapePointConnection(&pool[a]);
    EXPECT_EQ(canvas.InkCount(), handleInk);
    pool[a].ConnectWith(b);
    dc.DrawEditShapePointConnection(&pool[a]);
    EXPECT_GT(canvas.InkCount(), handleInk + 20);
    EXPECT_TRUE(canvas.IsInk(200, 80) || canvas.IsInk(199, 80) || canvas.IsInk(198, 80));
    dc.EndPainting();
}

} // namespace
} // namespace vq
