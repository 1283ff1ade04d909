/*
 * Covers CDockState, which holds a list of CControlBarInfo records and adapts saved positions to
 * the current screen, and the mouse anchor window. Scaling works from the saved screen size, the
 * current device rectangle and the clip rectangle that limits the result. Saving and loading are
 * pinned as having no effect: the settings store stays empty and records keep their defaults. The
 * class is also looked up in the module's class list and created through its runtime class.
 */
#include "Mac/MacMFC/Bars/DockState.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Bars/MouseAnchorWnd.h"
#include "Mac/MacMFC/Object.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <memory>

namespace vq::test_dock_state {

// Serves for a new record and again after a load that must change nothing; the text in what tells
// the two apart when a check fails.
void ExpectFreshRecord(const CControlBarInfo& info, const char* what)
{
    EXPECT_EQ(info.m_nBarID, 0u) << what;
    EXPECT_FALSE(info.m_bVisible) << what;
    EXPECT_FALSE(info.m_bFloating) << what;
    EXPECT_FALSE(info.m_bHorz) << what;
    EXPECT_FALSE(info.m_bDockBar) << what;
    // Two positions have different starting values: this one begins at (-1, -1), the remembered
    // floating position at (0, 0).
    EXPECT_EQ(info.m_pointPos, CPoint(-1, -1)) << what;
    EXPECT_EQ(info.m_nMRUWidth, 32767) << what;
    EXPECT_FALSE(info.m_bDocking) << what;
    EXPECT_EQ(info.m_uMRUDockID, 0u) << what;
    EXPECT_TRUE(info.m_rectMRUDockPos.IsRectEmpty()) << what;
    EXPECT_EQ(info.m_dwMRUFloatStyle, 0u) << what;
    EXPECT_EQ(info.m_ptMRUFloatPos, CPoint(0, 0)) << what;
    EXPECT_EQ(info.m_arrBarID.GetSize(), 0) << what;
    EXPECT_EQ(info.m_pBar, nullptr) << what;
}

TEST(DockState, RecordsStartWithTheirDefaults)
{
    CControlBarInfo info;
    ExpectFreshRecord(info, "new record");

    CDockState state;
    EXPECT_EQ(state.GetVersion(), 2);
    EXPECT_FALSE(state.m_bScaling);
    EXPECT_EQ(state.m_arrBarInfo.GetSize(), 0);
    EXPECT_EQ(state.GetScreenSize(), state.m_rectDevice.Size());
}

TEST(DockState, IsRegisteredAtStartUpAndCreatable)
{
    // Registration happens during start-up, so the class has to be in the list without the test
    // doing anything for it.
    const CSimpleList& classList = AfxGetModuleState()->m_classList;
    bool bFound = false;
    for (void* p = classList.GetHead(); p != nullptr; p = classList.GetNext(p))
        bFound = bFound || p == RUNTIME_CLASS(CDockState);
    EXPECT_TRUE(bFound);
    EXPECT_STREQ(RUNTIME_CLASS(CDockState)->m_lpszClassName, "CDockState");
    // CreateObject hands over a new object that the caller must delete; the cast below checks its
    // real type.
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CDockState)->CreateObject());
    ASSERT_NE(dynamic_cast<CDockState*>(pObject.get()), nullptr);
}

TEST(DockState, ClearDeletesEveryRecord)
{
    CDockState state;
    for (int i = 0; i < 3; ++i) {
        // Clear deletes the records, so they must come from new. The entry added to the nested
        // array gives each record something of its own to release.
        auto* pInfo = new CControlBarInfo;
        pInfo->m_arrBarID.Add(reinterpret_cast<void*>(static_cast<uintptr_t>(i)));
        state.m_arrBarInfo.Add(pInfo);
    }
    state.Clear();
    EXPECT_EQ(state.m_arrBarInfo.GetSize(), 0);
}

class DockStateScaling : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixed rectangles replace the real screen, so the results do not depend on the machine.
        // The clip rectangle is smaller than the device, so a point can lie on the screen and
        // still have to move.
        m_state.m_rectDevice = CRect(0, 0, 1000, 800);
        m_state.m_rectClip = CRect(0, 0, 960, 720);
    }
    CDockState m_state;
};

TEST_F(DockStateScaling, PointsScaleToTheCurrentScreenAndStayInsideTheClipRectangle)
{
    struct Case
    {
        CSize savedScreen;
        CPoint point;
        CPoint expected;
    };
    // Each coordinate is multiplied by the current size over the saved size and then limited to
    // the clip rectangle, whose right and bottom edges are still allowed. Saved on 500 x 400,
    // (490, 10) doubles to (980, 20) and x is cut to 960. Saved on 2000 x 1600, (300, 301) halves
    // to (150, 150.5), which rounds to (150, 151).
    const Case cases[] = {
        {CSize(1000, 800), CPoint(100, 50), CPoint(100, 50)},    {CSize(1000, 800), CPoint(990, 790), CPoint(960, 720)},
        {CSize(500, 400), CPoint(100, 50), CPoint(200, 100)},    {CSize(500, 400), CPoint(490, 10), CPoint(960, 20)},
        {CSize(2000, 1600), CPoint(300, 301), CPoint(150, 151)},
    };
    for (const Case& c : cases) {
        m_state.SetScreenSize(c.savedScreen);
        // Scaling is switched on only when the saved screen differs from the current one; one
        // state serves all rows, so the flag must also go off again.
        EXPECT_EQ(m_state.m_bScaling != 0, !(c.savedScreen == m_state.GetScreenSize()));
        CPoint point = c.point;
        m_state.ScalePoint(point);
        EXPECT_EQ(point, c.expected) << "saved " << c.savedScreen.cx << "x" << c.savedScreen.cy << " point "
                                     << c.point.x << "," << c.point.y;
    }
}

TEST_F(DockStateScaling, RectanglesMoveBackOntoTheClipRectangleKeepingTheirSize)
{
    struct Case
    {
        CSize savedScreen;
        CRect rect;
        CRect expected;
    };
    // Only the top left corner is scaled and limited, while width and height are carried over. The
    // 100 x 50 rectangle at (980, 750) moves to (960, 720) and may reach past the clip rectangle.
    // The 50 x 20 one at (100, 100) doubles its position to (200, 200) but not its size.
    const Case cases[] = {
        {CSize(1000, 800), CRect(10, 20, 110, 70), CRect(10, 20, 110, 70)},
        {CSize(1000, 800), CRect(980, 750, 1080, 800), CRect(960, 720, 1060, 770)},
        {CSize(1000, 800), CRect(-50, -30, 50, 20), CRect(0, 0, 100, 50)},
        {CSize(500, 400), CRect(100, 100, 150, 120), CRect(200, 200, 250, 220)},
    };
    for (const Case& c : cases) {
        m_state.SetScreenSize(c.savedScreen);
        CRect rect = c.rect;
        m_state.ScaleRectPos(rect);
        EXPECT_EQ(rect, c.expected) << "rect " << c.rect.left << "," << c.rect.top;
    }
}

class DockStateStore : public test::ProfileFixture
{
protected:
    QStringList StoredKeys() const
    {
        // Opens the settings directly through Qt under the fixture's names, so the check does not
        // lean on the profile classes to report what was written.
        QSettings settings(CMacPreferences::Format(), QSettings::UserScope, QString::fromUtf8(kOrganisation),
                           QString::fromUtf8(App()));
        return settings.allKeys();
    }
};

TEST_F(DockStateStore, SavingAndLoadingTouchNeitherTheStoreNorTheRecords)
{
    CDockState saved;
    auto* pInfo = new CControlBarInfo;
    // These values differ from the defaults, so a save that did write would have something to
    // store.
    pInfo->m_nBarID = 59393;
    pInfo->m_bVisible = 1;
    saved.m_arrBarInfo.Add(pInfo);
    saved.SaveState("Bars");
    EXPECT_EQ(pInfo->SaveState("Bars", 0), 0);
    EXPECT_TRUE(StoredKeys().isEmpty()) << StoredKeys().join(",").toStdString();

    CDockState loaded;
    loaded.LoadState("Bars");
    EXPECT_EQ(loaded.m_arrBarInfo.GetSize(), 0);
    CControlBarInfo record;
    // Loading a single record returns 0, as saving one does, and the record must still pass the
    // check for a new one.
    EXPECT_EQ(record.LoadState("Bars", 0, &loaded), 0);
    ExpectFreshRecord(record, "after loading");
}

TEST(MouseAnchorWnd, CannotBeCreated)
{
    CPoint anchor(40, 50);
    _AFX_MOUSEANCHORWND anchorWnd(anchor);
    // Although creation fails, the object keeps the anchor point from its constructor, and
    // PreTranslateMessage answers false even for a null message.
    EXPECT_FALSE(anchorWnd.Create(nullptr));
    EXPECT_EQ(anchorWnd.m_ptAnchor, CPoint(40, 50));
    EXPECT_FALSE(anchorWnd.m_bQuitTracking);
    EXPECT_FALSE(anchorWnd.PreTranslateMessage(nullptr));
}

} // namespace vq::test_dock_state
