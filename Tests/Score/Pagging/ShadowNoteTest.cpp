// The note-entry cursor on a laid-out score: drawn twice it leaves every pixel as it was, it
// shows only near its staff (on a tablature staff only within the strings, without ledger
// lines), the ledger lines against the measure's lines or the neutral position, the skip
// counters, and when the controller wants it at all.

#include "Score/Pagging/ShadowNote.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/DravikFace.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <cstdio>
#include <optional>

namespace vq::test {
namespace {

constexpr double kNoteZoom = 10.0;

// A drawing context that notes the ledger lines and heads it draws, and draws them.
class ProbeDC : public CScoreDC
{
public:
    struct Ledger
    {
        int32_t x, leftLow, leftHigh, rightLow, rightHigh, widthKind, bottom, top;
        bool operator==(const Ledger&) const = default;
    };
    void DrawLedgerLines(int32_t x, int32_t leftLow, int32_t leftHigh, int32_t rightLow, int32_t rightHigh,
                         int widthKind, int32_t bottom, int32_t top) override
    {
        ledger = Ledger{x, leftLow, leftHigh, rightLow, rightHigh, widthKind, bottom, top};
        CScoreDC::DrawLedgerLines(x, leftLow, leftHigh, rightLow, rightHigh, widthKind, bottom, top);
    }
    void DrawSimpleNotehead(int32_t x, uint32_t position) override
    {
        ++nHeads;
        CScoreDC::DrawSimpleNotehead(x, position);
    }
    std::optional<Ledger> ledger;
    int nHeads = 0;
};

// One part: a treble staff over a tablature staff, three wide measures.
struct CursorScore
{
    CursorScore()
    {
        auto& grid = builder.AddPart(2, 3, "Guitar");
        for (int i = 0; i < 3; ++i) {
            grid.Width(i, 15000);
            grid.Tablature(1, i);
        }
        grid.Clef(0, 0, CLEF_TREBLE);
        builder.PageTemplate(0, 77724, 100584);
        builder.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        pScore = &builder.Finish();
        pScore->RearrangePages(nullptr);
    }
    WholeScoreBuilder builder;
    CScore* pScore = nullptr;
};

class ShadowNoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadDravikFace();
        m_dc.SetZoom(kNoteZoom);
        m_dc.BeginCalculations(m_fixture.pScore->GetViewMode());
        m_fixture.pScore->CalculateSelf(m_dc);
        CZAZSystem* pLine = m_fixture.pScore->GetPages()[0]->GetSystems()[0];
        m_pStaff = pLine->GetStaves()[0];
        m_pTab = pLine->GetStaves()[1];
        ASSERT_TRUE(m_pTab->IsTabulature());
        m_note.Init();
        m_note.m_nEraseSkip = 0;
        m_note.m_bVisible = true;
    }
    // Puts the cursor at a pitch of the staff, x inside its second measure (or past its end).
    void Place(CZAZStaff* pStaff, uint32_t nPitch, bool bPastTheEnd = false)
    {
        m_dc.SetCurrentStaff(pStaff);
        m_dc.SetupDrawingPositionForStaff();
        // From the staff's left edge: inside its second measure, or past every measure.
        const int nLocal = bPastTheEnd ? 200000 : 22000;
        const int x = static_cast<int>((m_dc.GetStaffOriginX() + nLocal) * kNoteZoom / 100.0);
        const int y = m_dc.GetScaledPosForPitch(nPitch);
        m_note.m_ptLogical = CPoint(x, y);
        m_note.m_ptScore = CPoint(pStaff->GetStaffRect().left + nLocal, static_cast<int>(y * 100.0 / kNoteZoom));
        m_note.m_ptLastLogical = m_note.m_ptLogical;
        m_note.m_ptLastScore = m_note.m_ptScore;
        m_canvas.DC().SetViewportOrg(CPoint(150 - x, 150 - y));
    }
    bool DrawChangesPixels(CZAZStaff* pStaff)
    {
        const QImage before = m_canvas.Image().copy();
        m_note.DrawOnCurrPos(&m_canvas.DC(), pStaff->GetStaffRect().left, pStaff, pStaff->IsTabulature());
        return m_canvas.Image() != before;
    }

    CursorScore m_fixture;
    ProbeDC m_dc;
    CShadowNote m_note{&m_dc};
    PaintCanvas m_canvas{300, 300};
    CZAZStaff* m_pStaff = nullptr;
    CZAZStaff* m_pTab = nullptr;
};

TEST_F(ShadowNoteTest, DrawnTwiceItRestoresEveryPixel)
{
    Place(m_pStaff, 0x88010);
    // Some ink under the cursor, so that the second drawing has something to give back.
    m_canvas.Painter().fillRect(100, 100, 100, 100, QColor(30, 60, 90));
    const QImage before = m_canvas.Image().copy();
    m_note.EraseAndDraw(&m_canvas.DC(), m_pStaff->GetStaffRect().left, m_pStaff, false);
    EXPECT_NE(m_canvas.Image(), before) << "the cursor shows";
    EXPECT_EQ(1, m_dc.nHeads);
    EXPECT_EQ(0x88010, m_note.m_nPitch);
    m_note.EraseFromLastPos(&m_canvas.DC(), m_pStaff->GetStaffRect().left, m_pStaff, false);
    EXPECT_EQ(m_canvas.Image(), before) << "the second drawing takes it away";
}

TEST_F(ShadowNoteTest, LedgerLinesCountAgainstTheMeasureOrTheNeutralPosition)
{
    const int32_t nLeft = m_pStaff->GetStaffRect().left;
    Place(m_pStaff, 0x88010);
    ASSERT_TRUE(DrawChangesPixels(m_pStaff));
    ASSERT_TRUE(m_dc.ledger.has_value());
    EXPECT_EQ((ProbeDC::Ledger{m_note.m_ptScore.x - nLeft, 0x8010, 0x8010, 0x8000, 0x8000, 0, 0x8000, 0x8008}),
              *m_dc.ledger);
    // Past the staff's last measure: the neutral position for both lines.
    m_dc.ledger.reset();
    Place(m_pStaff, 0x87FFC, true);
    DrawChangesPixels(m_pStaff);
    ASSERT_TRUE(m_dc.ledger.has_value());
    EXPECT_EQ((ProbeDC::Ledger{m_note.m_ptScore.x - nLeft, 0x7FFC, 0x7FFC, 0x8000, 0x8000, 0, 0x8000, 0x8000}),
              *m_dc.ledger);
}

TEST_F(ShadowNoteTest, OnlyNearItsStaffAndThroughTheSkips)
{
    // Eleven steps above the top line is drawn, twelve is not.
    Place(m_pStaff, 0x88008 + 11);
    EXPECT_TRUE(DrawChangesPixels(m_pStaff));
    DrawChangesPixels(m_pStaff);
    Place(m_pStaff, 0x88008 + 12);
    EXPECT_FALSE(DrawChangesPixels(m_pStaff));
    // Far above the staff an erase to skip is used up without drawing.
    m_note.m_nEraseSkip = 1;
    const QImage before = m_canvas.Image().copy();
    m_note.EraseFromLastPos(&m_canvas.DC(), m_pStaff->GetStaffRect().left, m_pStaff, false);
    EXPECT_EQ(0, m_note.m_nEraseSkip);
    EXPECT_EQ(m_canvas.Image(), before);
    // A draw to skip is used up, the next one draws.
    Place(m_pStaff, 0x88004);
    m_note.m_nDrawSkip = 1;
    EXPECT_FALSE(DrawChangesPixels(m_pStaff));
    EXPECT_EQ(0, m_note.m_nDrawSkip);
    EXPECT_TRUE(DrawChangesPixels(m_pStaff));
    // Not visible: nothing at all.
    DrawChangesPixels(m_pStaff);
    m_note.m_bVisible = false;
    m_note.m_nDrawSkip = 1;
    EXPECT_FALSE(DrawChangesPixels(m_pStaff));
    EXPECT_EQ(1, m_note.m_nDrawSkip);
}

TEST_F(ShadowNoteTest, OnATablatureStaffOnlyOnTheStringsWithoutLedgerLines)
{
    const int32_t nTop = m_pTab->GetTopPos();
    Place(m_pTab, 0x80000 | static_cast<uint32_t>(nTop));
    EXPECT_TRUE(DrawChangesPixels(m_pTab));
    EXPECT_FALSE(m_dc.ledger.has_value());
    DrawChangesPixels(m_pTab);
    Place(m_pTab, 0x80000 | static_cast<uint32_t>(nTop + 1));
    EXPECT_FALSE(DrawChangesPixels(m_pTab)) << "above the top string";
}

// The settings the controller reads.
class CursorSettings : public IPropertiesOwner
{
public:
    CursorSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, true);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~CursorSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

TEST(ShadowNoteInTheController, OnlyInInsertModeWithANoteToolAndNoOverlay)
{
    LoadDravikFace();
    CursorSettings settings;
    ScopedPalettes palettes;
    CursorScore fixture;
    ContextCanvasView view;
    CScoreContext context(fixture.pScore, nullptr, &view);
    context.SetZoom(kNoteZoom);
    ASSERT_TRUE(context.Validate_Correct());
    PaintOnce(context);
    CZAZStaff* pStaff = context.GetCurrentStaff();
    context.GetDC().SetCurrentStaff(pStaff);
    context.GetDC().SetupDrawingPositionForStaff();
    const int nOrigin = context.GetDC().GetStaffOriginX();
    const CRect edges = pStaff->GetStaffRect();
    ASSERT_GT(edges.Width(), 10000) << "a paint gave the staff its edges";
    const auto logicalX = [nOrigin](int nLocal) { return static_cast<int>((nOrigin + nLocal) * kNoteZoom / 100.0); };
    const CPointEx onStaff = ContextPoint(context, logicalX(22000), context.GetDC().GetScaledPosForPitch(0x88004));
    const CPointEx pastTheEnd = ContextPoint(context, logicalX(edges.Width() + 500), onStaff.logical.y);

    struct Case
    {
        const char* name;
        uint64_t nFlags;
        uint32_t nTool;
        uint8_t nCluster;
        bool bOverlay;
        CPointEx point;
        bool bShown;
    };
    const Case cases[] = {
        {"insert with a quarter", 0x10, 16403, 0, false, onStaff, true},
        {"insert with the breve", 0x10, 16400, 0, false, onStaff, true},
        {"select mode with a quarter", 0x100, 16403, 0, false, onStaff, false},
        {"insert with a rest", 0x10, 16425, 0, false, onStaff, false},
        {"insert with the cluster checked and usable", 0x10, 0, 0xE0, false, onStaff, true},
        {"insert with the cluster checked, not usable", 0x10, 0, 0xA0, false, onStaff, false},
        {"an overlay in view", 0x10, 16403, 0, true, onStaff, false},
        {"past the staff's end", 0x10, 16403, 0, false, pastTheEnd, false},
        {"a negative point", 0x10, 16403, 0, false, ContextPoint(context, -3, 40), false},
    };
    for (const Case& c : cases) {
        CEMFPalettes::m_aCmdState = CEMFPalettes::InitialCommandStates();
        if (c.nTool != 0)
            CEMFPalettes::Entry(c.nTool) |= CEMFPalettes::kChecked;
        if (c.nCluster != 0)
            CEMFPalettes::Entry(CEMFPalettes::kCluster) = c.nCluster;
        ScopedPalettes::Palettes().m_nFlags = c.nFlags;
        context.SetOverlaysVisible(c.bOverlay, false);
        view.m_invalidated.clear();
        context.UpdateShadowNote(c.point);
        EXPECT_EQ(c.bShown, context.GetShadowNote()->m_bVisible) << c.name;
        EXPECT_EQ(c.bShown, !view.m_invalidated.empty()) << c.name << ": the next paint draws it";
        // Gone again before the next case.
        context.SetOverlaysVisible(true, false);
        context.UpdateShadowNote(c.point);
        EXPECT_FALSE(context.GetShadowNote()->m_bVisible);
    }
}

} // namespace
} // namespace vq::test
