// The score view with its controller answering the mouse, offscreen: a hovered head, a band
// selection, the active staff and the velocity lane keep cached and uncached paints equal, a
// paint lights the selection and draws the band over the pages, the Go To dialog moves the
// view, and a picture for review with the hover highlight, a rubber band, the note cursor,
// dimmed staves and the velocity lane.

#include "UI/ScoreView/VelzaQuorn4View.h"

#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ShadowNote.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/DravikFace.h"
#include "Support/FrameFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreViewHitFixture.h"
#include "Support/ScoreViewPaintCheck.h"
#include "Support/Screenshot.h"
#include "UI/EMFFrame.h"
#include "UI/EMFSplitter.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QMdiSubWindow>

#include <algorithm>

namespace vq::test {
namespace {

TEST_F(ScoreViewHitTest, CachedAndUncachedPaintsAgreeAfterHoverSelectionStaffAndOverlay)
{
    m_settings.SetPropertyValue_bool(CScoreContext::kPropShowActiveStaff, true);
    const ScoreViewPaintCheck check(*m_pView);
    EXPECT_TRUE(check.Compare("opened"));
    CNoteChunk* pHead = Head(0);
    ASSERT_NE(pHead, nullptr);
    const CPointEx head = AreaPoint(*m_pContext, *FirstArea(pHead), 0x88004);
    m_pContext->FindActiveOnPage(head, false, 0);
    ASSERT_NE(m_pContext->GetHilightRect(), nullptr);
    EXPECT_TRUE(m_pContext->GetHilightRect()->GetChunk()->IsHighlighted());
    EXPECT_TRUE(check.Compare("hover"));

    // The next paint shows the chord under the point in the highlight colour 0x6DA4F4.
    m_pView->Invalidate(false);
    const QImage shown = Grab();
    const CPoint scroll = m_pView->GetScrollPosition();
    const int cx = CVelzaQuorn4View::kRulerBand + head.logical.x - scroll.x;
    const int cy = CVelzaQuorn4View::kRulerBand + head.logical.y - scroll.y;
    int nTint = 0;
    for (int y = std::max(0, cy - 40); y < std::min(shown.height(), cy + 40); ++y) {
        for (int x = std::max(0, cx - 20); x < std::min(shown.width(), cx + 20); ++x) {
            const QRgb rgb = shown.pixel(x, y);
            nTint += qRed(rgb) > qGreen(rgb) + 24 && qGreen(rgb) > qBlue(rgb) + 24 ? 1 : 0;
        }
    }
    EXPECT_GT(nTint, 10) << "orange pixels at the hovered head";

    m_pContext->BeginSelectionRect(ContextPoint(*m_pContext, head.logical.x - 10, head.logical.y - 40),
                                   CScoreContext::kDragBand);
    m_pContext->GetSelectionRect()->SetSelEnd(ContextPoint(*m_pContext, head.logical.x + 200, head.logical.y + 40));
    m_pContext->UpdateSelectionFromRect(true, false);
    m_pContext->CancelSelectionRect(false);
    ASSERT_NE(m_pContext->GetSelection(), nullptr);
    EXPECT_TRUE(check.Compare("band selection"));

    CZAZStaff* pLower = m_pContext->GetCurrentSystem()->GetStaves()[1];
    m_pContext->GetDC().SetCurrentStaff(pLower);
    m_pContext->FindActiveOnPage(
        ContextPoint(*m_pContext, head.logical.x + 300, m_pContext->GetDC().GetScaledPosForPitch(0x88004)), false, 0);
    ASSERT_EQ(m_pContext->GetCurrentStaff(), pLower);
    EXPECT_TRUE(check.Compare("the lower staff active"));

    m_pContext->SetOverlaysVisible(true, false);
    m_pContext->GrCtSetMode(2);
    EXPECT_TRUE(check.Compare("velocity lane in front"));
    m_pContext->GrCtSetMode(0);
    m_pContext->SetOverlaysVisible(false, false);
    m_pContext->CancelSelectionRect(true);
    EXPECT_TRUE(check.Compare("all gone"));
}

TEST_F(ScoreViewHitTest, APaintDrawsTheBandOverThePagesAndKeepsWhatItLightsMarked)
{
    CNoteChunk* pHead = Head(0);
    ASSERT_NE(pHead, nullptr);
    const CPointEx head = AreaPoint(*m_pContext, *FirstArea(pHead), 0x88004);
    const CPoint from(head.logical.x - 10, head.logical.y - 40);
    m_pContext->BeginSelectionRect(ContextPoint(*m_pContext, from.x, from.y), CScoreContext::kDragBand);
    m_pContext->GetSelectionRect()->SetSelEnd(ContextPoint(*m_pContext, head.logical.x + 200, head.logical.y + 40));
    m_pContext->UpdateSelectionFromRect(true, false);
    ASSERT_NE(m_pContext->GetSelection(), nullptr);
    ASSERT_EQ(m_pContext->GetHilightRect(), nullptr);
    m_pContext->GetSelection()->Highlight(m_pContext, 0);

    const QImage shown = Grab();
    // The paint rebuilds the selection from the symbols marked selected; whatever it then holds is
    // lit. (That the band's symbols are still selected after the paint is not checked here.)
    if (const CSelection* pSelection = m_pContext->GetSelection()) {
        for (CStaffRect* pRect : pSelection->GetStaffRects())
            EXPECT_TRUE(pRect->GetChunk() == nullptr || pRect->GetChunk()->IsHighlighted());
        for (CMeasure* pMeasure : pSelection->GetMeasures())
            EXPECT_TRUE(pMeasure->IsMeasureHighlighted());
    }
    const CPoint scroll = m_pView->GetScrollPosition();
    const auto client = [&scroll](int x, int y) {
        return CPoint(CVelzaQuorn4View::kRulerBand + x - scroll.x, CVelzaQuorn4View::kRulerBand + y - scroll.y);
    };
    // The band's frame runs down its left edge in blue.
    const CPoint corner = client(from.x, from.y);
    int nBlue = 0;
    for (int y = corner.y + 5; y < std::min(shown.height(), corner.y + 75); ++y) {
        for (int x = std::max(0, corner.x - 2); x <= corner.x + 2 && x < shown.width(); ++x) {
            const QRgb rgb = shown.pixel(x, y);
            nBlue += qBlue(rgb) > qRed(rgb) + 60 && qBlue(rgb) > qGreen(rgb) + 60 ? 1 : 0;
        }
    }
    EXPECT_GT(nBlue, 40) << "the band's frame";
    EXPECT_TRUE(ScoreViewPaintCheck(*m_pView).Compare("selection under its band"));
}

// The paint rebuilds the selection from the symbols marked selected: the stem a band took, with
// its heads, stays the current selection, and the heads show in the selection colour (the
// highlight colour is the hover's and the drag's; the release puts it out).
TEST_F(ScoreViewHitTest, ABandsHeadsStaySelectedAndLitAfterTheNextPaint)
{
    CNoteChunk* pHead = Head(0);
    ASSERT_NE(pHead, nullptr);
    const CPointEx head = AreaPoint(*m_pContext, *FirstArea(pHead), 0x88004);
    m_pContext->BeginSelectionRect(ContextPoint(*m_pContext, head.logical.x - 10, head.logical.y - 40),
                                   CScoreContext::kDragBand);
    m_pContext->GetSelectionRect()->SetSelEnd(ContextPoint(*m_pContext, head.logical.x + 20, head.logical.y + 40));
    m_pContext->UpdateSelectionFromRect(true, false);
    m_pContext->CancelSelectionRect(false);
    ASSERT_TRUE(pHead->IsSelected());

    m_pView->Invalidate(false);
    const QImage shown = Grab();
    const CSelection* pSelection = m_pContext->GetSelection();
    ASSERT_NE(nullptr, pSelection) << "the paint lost the band's selection";
    const auto& chunks = pSelection->GetChunkList();
    EXPECT_NE(chunks.end(), std::find(chunks.begin(), chunks.end(), pHead->GetParent())) << "the head's stem";
    EXPECT_TRUE(pHead->IsSelected());
    // The selection colour 0x0BADBF (red 0xBF, green 0xAD, blue 0x0B) on the head.
    const CPoint scroll = m_pView->GetScrollPosition();
    const int cx = CVelzaQuorn4View::kRulerBand + head.logical.x - scroll.x;
    const int cy = CVelzaQuorn4View::kRulerBand + head.logical.y - scroll.y;
    int nLit = 0;
    for (int y = std::max(0, cy - 10); y < std::min(shown.height(), cy + 10); ++y) {
        for (int x = std::max(0, cx - 15); x < std::min(shown.width(), cx + 15); ++x) {
            const QRgb rgb = shown.pixel(x, y);
            nLit += qRed(rgb) > 150 && qGreen(rgb) > 130 && qBlue(rgb) < 90 ? 1 : 0;
        }
    }
    EXPECT_GT(nLit, 10) << "the head in the selection colour";
}

TEST(PaletteCursorsTest, EveryToolAndModeFindsItsCursorFile)
{
    ScopedPalettes palettes;
    CVelzaQuorn4View::InstallPaletteHooks();
    CEMFPalettes& palette = ScopedPalettes::Palettes();
    struct Case
    {
        uint64_t nFlags;
        uint32_t nCommand;
        uint32_t nBeam;
        bool bOverlay;
        bool bGrabbing;
        int32_t nCursor;
    };
    const Case cases[] = {
        {0x10, 16403, 0, true, false, 221},    {0x10000, 0, 0, false, false, 20607},
        {0x40, 0, 0, false, false, 20602},     {0x800, 0, 0, false, false, 20603},
        {0x1000, 0, 0, false, false, 165},     {0x100, 0, 0, false, false, 19353},
        {0x200000, 0, 0, false, false, 342},   {0x200000, 0, 0, false, true, 343},
        {0x8000, 0, 0, false, false, 212},     {0x100000, 0, 0, false, false, 32512},
        {0x10, 16403, 0, false, false, 16403}, {0x50, 16403, 0, false, false, 16915},
        {0x12, 16403, 0, false, false, 18451}, {0x10, 16404, 16410, false, false, 17172},
        {0x10, 16434, 0, false, false, 16434}, {0x10, 16528, 0, false, false, 16528},
    };
    for (const Case& c : cases) {
        CEMFPalettes::m_aCmdState = CEMFPalettes::InitialCommandStates();
        if (c.nBeam != 0)
            CEMFPalettes::Entry(c.nBeam) |= CEMFPalettes::kChecked | CEMFPalettes::kEnabled;
        palette.m_nFlags = c.nFlags;
        EXPECT_NE(nullptr, palette.LoadEMFCursor(c.nCommand, c.bOverlay, c.bOverlay, c.bGrabbing)) << c.nCursor;
        // A cursor that could not be read falls back to the arrow.
        EXPECT_EQ(c.nCursor, palette.GetCursorId()) << c.nCursor;
    }
}

TEST_F(ScoreViewHitTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    m_settings.SetPropertyValue_bool(CScoreContext::kPropShowActiveStaff, true);
    CNoteChunk* pHead = Head(0);
    ASSERT_NE(pHead, nullptr);
    const CPointEx head = AreaPoint(*m_pContext, *FirstArea(pHead), 0x88004);
    m_pContext->FindActiveOnPage(head, false, 0);
    // A band being dragged over the second measure.
    m_pContext->BeginSelectionRect(ContextPoint(*m_pContext, head.logical.x + 120, head.logical.y - 50),
                                   CScoreContext::kDragBand);
    m_pContext->GetSelectionRect()->SetSelEnd(ContextPoint(*m_pContext, head.logical.x + 330, head.logical.y + 60));
    // The note cursor of a quarter in insert mode, in the third measure above the staff.
    CScoreContext::SetPaletteMode(0x10);
    CEMFPalettes::GetInstance()->UpdateCommandsState(16403);
    m_pContext->GetDC().SetCurrentStaff(m_pContext->GetCurrentStaff());
    const CPointEx cursor =
        ContextPoint(*m_pContext, head.logical.x + 420, m_pContext->GetDC().GetScaledPosForPitch(0x8800B));
    m_pContext->UpdateShadowNote(cursor);
    m_pContext->FindActiveOnPage(head, false, 0);
    m_pView->Invalidate(false);
    QCoreApplication::processEvents();
    const QImage left = Grab();

    // The velocity lane in front: every staff dimmed, no cursor.
    m_pContext->CancelSelectionRect(true);
    m_pContext->SetOverlaysVisible(true, false);
    m_pContext->GrCtSetMode(2);
    m_pContext->GrCtSetVelocity();
    m_pView->Invalidate(false);
    QCoreApplication::processEvents();
    const QImage right = Grab();

    QImage both(left.width() + right.width() + 10, left.height(), QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, left);
        painter.drawImage(left.width() + 10, 0, right);
    }
    EXPECT_TRUE(both.save(strPath, "PNG")) << strPath.toStdString();
}

} // namespace
} // namespace vq::test
