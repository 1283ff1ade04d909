// The rulers' markers as the editing controller fills them from the current page, line and
// staves, and each marker drag turned into one undoable layout change that also ends the
// synchronisation with the scanned page images.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/RulerPositions.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr int32_t kMargin = 3600;
constexpr int32_t kPageWidth = 77724;
constexpr int32_t kPageHeight = 100584;

struct Marker
{
    int pos;
    int code;
    bool side;
    bool tab;
    uint32_t fill;
};

class RecordingRuler : public IRulerPositions
{
public:
    explicit RecordingRuler(bool bVertical) : m_bVertical(bVertical) {}
    bool IsVertical() const override { return m_bVertical; }
    void RemoveAllPositions() override { markers.clear(); }
    void AddPosition(int nPos, int nCode, bool bSide, bool bTab) override
    {
        markers.push_back({nPos, nCode, bSide, bTab, 0});
    }
    void AddPosition(int nPos, int nCode, bool bSide, bool bTab, const Colors& colors) override
    {
        markers.push_back({nPos, nCode, bSide, bTab, colors.fill});
    }
    const Marker* Find(int nCode) const
    {
        for (const Marker& marker : markers) {
            if (marker.code == nCode)
                return &marker;
        }
        return nullptr;
    }
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Marker& marker : markers)
            codes.push_back(marker.code);
        return codes;
    }

    std::vector<Marker> markers;

private:
    bool m_bVertical;
};

// One part of two staves over four systems on one page with margins, title and composer
// blocks; in page mode 5 (centred on the page) a recognised page carries the fit margins.
struct RulerDocument
{
    explicit RulerDocument(int nMode, int32_t nSystemWidth = 15000, int nLowerLines = 5)
    {
        auto& grid = doc.Builder().AddPart(2, 4, "Rulers");
        for (int i = 0; i < 4; ++i) {
            grid.Width(i, nSystemWidth);
            grid.Measure(1, i)->AutoSetupNumLines(nLowerLines);
        }
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        doc.Builder().PageTemplate(0, kPageWidth, kPageHeight, kPageCenter, nMode);
        CPart& part = doc.Builder().Part(0);
        CPageInfo info = part.GetPageTemplates().GetPageAtPosition(kPageCenter);
        info.leftMargin = info.rightMargin = info.topMargin = info.bottomMargin = kMargin;
        part.GetPageTemplates().SetPageAtPosition(kPageCenter, info);
        if (nMode == CPageInfoManager::kCenterOnPage)
            part.GetPageTemplates().AppendRecognizedPageInfo(info);
        part.SetParamDirect(CPart::kShowTitle, 1);
        part.SetParamDirect(CPart::kShowComposer, 1);
        doc.Builder().Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        doc.Builder().Document().SetPropertyValue_int(CZAZSystem::kPropShowPartNames, 0);
        CScore& score = doc.Finish();
        score.SetScoreParamDirect(0, 1);
        score.RearrangePages(nullptr);
    }
    OperationTestDocument doc;
};

class ScoreContextRulers : public ::testing::Test
{
protected:
    void SetUp() override { CProgressInterface::sWorkSyncAndDontShowProgress = true; }
    void TearDown() override { CProgressInterface::sWorkSyncAndDontShowProgress = false; }

    void Open(RulerDocument& document)
    {
        m_pDoc = &document.doc;
        m_pContext = std::make_unique<CScoreContext>(&m_pDoc->Builder().Score(), &m_pDoc->Operator(), &m_view);
        m_pContext->SetZoom(10.0);
        ASSERT_TRUE(m_pContext->Validate_Correct());
        ASSERT_NE(m_pContext->GetCurrentSystem(), nullptr);
    }
    CZAZSystem& Line() { return *m_pContext->GetCurrentSystem(); }
    CZAZPage& Page() { return *m_pContext->GetCurrentPage(); }
    CZAZStaff& Staff(int i) { return *Line().GetStaves()[static_cast<size_t>(i)]; }
    int32_t TopOf(int i) { return Line().GetTopPosOnPageForStaff(&Staff(i)); }
    CScore& Score() { return m_pDoc->Builder().Score(); }
    CPart& Part() { return m_pDoc->Builder().Part(0); }
    void Refill() { m_pContext->UpdateRulers(m_vertical, m_horizontal); }

    ScopedPalettes m_palettes;
    ContextCanvasView m_view;
    OperationTestDocument* m_pDoc = nullptr;
    std::unique_ptr<CScoreContext> m_pContext;
    RecordingRuler m_vertical{true};
    RecordingRuler m_horizontal{false};
};

TEST_F(ScoreContextRulers, MarkersFollowTheCurrentPageLineAndStaves)
{
    RulerDocument document(CPageInfoManager::kLooseLeaf);
    Open(document);
    Refill();
    EXPECT_EQ(m_horizontal.Codes(), (std::vector<int>{256, 512, 768}));
    EXPECT_EQ(m_vertical.Codes(), (std::vector<int>{2560, 2816, 1024, 1280, 1536, 1281, 1537, 1793}));
    const CPageInfo& page = Page().GetPageInfo();
    EXPECT_EQ(m_horizontal.Find(256)->pos, page.leftMargin + Line().GetLeftIndent());
    EXPECT_EQ(m_horizontal.Find(512)->pos, page.width - Line().GetRightIndent() - page.rightMargin);
    EXPECT_EQ(m_vertical.Find(2560)->pos, Page().GetTitleHeight() + page.topMargin);
    EXPECT_EQ(m_vertical.Find(2816)->pos, Page().GetComposerHeight() + Page().GetTitleHeight() + page.topMargin);
    EXPECT_EQ(m_vertical.Find(1024)->pos, Line().GetTopOffsetPosOnPage());
    EXPECT_TRUE(m_vertical.Find(1024)->tab);
    EXPECT_EQ(m_vertical.Find(1281)->pos, TopOf(1));
    EXPECT_EQ(m_vertical.Find(1537)->pos, TopOf(1) + Staff(1).GetHeight());
    EXPECT_EQ(m_vertical.Find(1793)->pos, TopOf(1) + Staff(1).GetHeight() + Staff(1).GetBottomDistance());
    EXPECT_EQ(m_vertical.Find(1280)->fill, 0x0000FFu);
    EXPECT_EQ(m_vertical.Find(1536)->fill, 0xFF0000u);
    EXPECT_FALSE(m_vertical.Find(1536)->side);

    // The zoom and hand tools show no markers; neither does a copy to a bitmap.
    for (uint32_t nTool : {CScoreContext::kModeZoom, CScoreContext::kModeHand}) {
        CScoreContext::SetPaletteMode(nTool);
        Refill();
        EXPECT_TRUE(m_vertical.markers.empty() && m_horizontal.markers.empty()) << nTool;
    }
    CScoreContext::SetPaletteMode(0);

    // Print preview shows the page margins, only for pages centred on the paper.
    m_view.m_bPreview = true;
    Refill();
    EXPECT_TRUE(m_vertical.markers.empty() && m_horizontal.markers.empty());
}

TEST_F(ScoreContextRulers, PreviewOfACentredPageShowsItsFourMargins)
{
    RulerDocument document(CPageInfoManager::kCenterOnPage);
    Open(document);
    m_view.m_bPreview = true;
    Refill();
    const CPageInfo& page = Page().GetPageInfo();
    EXPECT_EQ(m_vertical.Codes(), (std::vector<int>{2048, 2304}));
    EXPECT_EQ(m_horizontal.Codes(), (std::vector<int>{3072, 3328}));
    EXPECT_EQ(m_vertical.Find(2304)->pos, page.height - page.bottomMargin);
    EXPECT_EQ(m_horizontal.Find(3328)->pos, page.width - page.rightMargin);
}

TEST_F(ScoreContextRulers, TheStaffNameMarkerFollowsThePartNameMode)
{
    // One system a line, so that the second line is not the part's first.
    RulerDocument document(CPageInfoManager::kLooseLeaf, 60000);
    Open(document);
    struct Case
    {
        int32_t nMode;
        bool bFirstLine;
        bool bSecondLine;
    };
    const Case cases[] = {{0, true, true},  {1, true, false}, {2, true, true},
                          {3, true, false}, {4, true, true},  {5, false, false}};
    for (const Case& c : cases) {
        m_pDoc->Builder().Document().SetPropertyValue_int(CZAZSystem::kPropShowPartNames, c.nMode);
        for (int nLine : {0, 1}) {
            m_pContext->SetCurrentSystemIndex(nLine);
            ASSERT_TRUE(m_pContext->ValidateIfStale());
            ASSERT_EQ(Line().IsFirstInPart(), nLine == 0);
            Refill();
            EXPECT_EQ(m_horizontal.Find(768) != nullptr, nLine == 0 ? c.bFirstLine : c.bSecondLine)
                << "mode " << c.nMode << ", line " << nLine;
        }
    }
}

class ScoreContextRulerDrags;

// A drag of a marker to a place given by the layout, and what the model holds afterwards.
struct DragCase
{
    const char* label;
    int nCode;
    std::function<int(ScoreContextRulerDrags&)> position;
    std::function<void(ScoreContextRulerDrags&)> expect;
};

class ScoreContextRulerDrags : public ScoreContextRulers
{
public:
    using ScoreContextRulers::Line;
    using ScoreContextRulers::Page;
    using ScoreContextRulers::Part;
    using ScoreContextRulers::Staff;
    using ScoreContextRulers::TopOf;

protected:
    // The drag is one step named "Change position": undo gives the bytes before, redo those
    // after; the images are no longer in step.
    void Run(int nMode, const DragCase& c)
    {
        SCOPED_TRACE(c.label);
        RulerDocument document(nMode);
        Open(document);
        const int nPosition = c.position(*this);
        const Bytes before = m_pDoc->Save();
        const int32_t steps = m_pDoc->UndoManager().GetUndoStackLength();
        m_pContext->OnRulerChange(c.nCode, nPosition);
        ASSERT_EQ(m_pDoc->UndoManager().GetUndoStackLength(), steps + 1);
        EXPECT_EQ(m_pDoc->UndoManager().GetLastOperation()->GetNameID(), CScoreContext::kChangePositionName);
        EXPECT_EQ(m_pDoc->Operator().GetDepth(), 0);
        EXPECT_EQ(Score().GetScoreParam(0), 0) << "the images are out of step";
        ASSERT_TRUE(m_pContext->ValidateIfStale());
        c.expect(*this);
        const Bytes after = m_pDoc->Save();
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(m_pDoc->UndoManager().Undo());
            EXPECT_EQ(m_pDoc->Save(), before) << "undo, round " << round;
            ASSERT_TRUE(m_pDoc->UndoManager().Redo());
            EXPECT_EQ(m_pDoc->Save(), after) << "redo, round " << round;
        }
    }
};

using R = ScoreContextRulerDrags;

TEST_F(ScoreContextRulerDrags, EachMarkerChangesItsModelValueInOneStep)
{
    // Distances before the drag, for the cases that split or keep them.
    struct Before
    {
        int32_t top0 = 0, top1 = 0, bottom0 = 0, bottom1 = 0;
    };
    static Before before;
    const auto keep = [](R& t) {
        before = {t.Staff(0).GetTopDistance(), t.Staff(1).GetTopDistance(), t.Staff(0).GetBottomDistance(),
                  t.Staff(1).GetBottomDistance()};
    };
    const DragCase cases[] = {
        {"left indent", 256, [](R& t) { return t.Page().GetPageInfo().leftMargin + 1000; },
         [](R& t) { EXPECT_EQ(t.Line().GetLeftIndent(), 1000); }},
        {"right indent", 512, [](R& t) { return kPageWidth - t.Page().GetPageInfo().rightMargin - 800; },
         [](R& t) { EXPECT_EQ(t.Line().GetRightIndent(), 800); }},
        {"staff names", 768, [](R& t) { return t.Page().GetPageInfo().leftMargin + 500; },
         [](R& t) { EXPECT_EQ(t.Line().GetStaffNamePos(), 500); }},
        {"top offset", 1024, [](R& t) { return t.Line().GetTopPosOnPage() + 700; },
         [](R& t) { EXPECT_EQ(t.Line().GetTopOffset(), 700); }},
        {"first staff's top", 1280,
         [&keep](R& t) {
             keep(t);
             return t.TopOf(0) + 300;
         },
         [](R& t) {
             EXPECT_EQ(t.Staff(0).GetTopDistance(), before.top0 + 300);
             EXPECT_EQ(t.Staff(0).GetBottomDistance(), before.bottom0);
         }},
        {"second staff's top splits the gap", 1281,
         [&keep](R& t) {
             keep(t);
             return t.TopOf(1) + 400;
         },
         [](R& t) {
             const int32_t nHalf = (before.top1 + before.bottom0 + 400) / 2;
             EXPECT_EQ(t.Staff(1).GetTopDistance(), nHalf);
             EXPECT_EQ(t.Staff(0).GetBottomDistance(), nHalf);
         }},
        {"staff size", 1536, [](R& t) { return t.TopOf(0) + 4000; },
         [](R& t) { EXPECT_EQ(t.Staff(0).GetLineDistance(), 1000); }},
        {"staff size above its top", 1536, [](R& t) { return t.TopOf(0) - 100; },
         [](R& t) { EXPECT_EQ(t.Staff(0).GetLineDistance(), 2); }},
        {"space below", 1793, [](R& t) { return t.TopOf(1) + t.Staff(1).GetHeight() + 1234; },
         [](R& t) { EXPECT_EQ(t.Staff(1).GetBottomDistance(), 1234); }},
        {"space below above the bottom line", 1793, [](R& t) { return t.TopOf(1); },
         [](R& t) { EXPECT_EQ(t.Staff(1).GetBottomDistance(), 0); }},
        {"title", 2560, [](R& t) { return t.Page().GetTitleHeight() + t.Page().GetPageInfo().topMargin + 250; },
         [](R& t) { EXPECT_EQ(t.Part().GetParam(CPart::kTitlePosition), 250); }},
        {"composer", 2816,
         [](R& t) {
             return t.Page().GetComposerHeight() + t.Page().GetTitleHeight() + t.Page().GetPageInfo().topMargin + 150;
         },
         [](R& t) { EXPECT_EQ(t.Part().GetParam(CPart::kComposerPosition), 150); }},
        {"a code of no marker", 4096, [](R&) { return 5000; }, [](R&) {}},
    };
    for (const DragCase& c : cases)
        Run(CPageInfoManager::kLooseLeaf, c);
}

TEST_F(ScoreContextRulerDrags, MarginMarkersMoveTheRecognisedPagesFit)
{
    const auto fit = [](R& t) { return t.Part().GetPageTemplates().GetPages().front(); };
    const DragCase cases[] = {
        {"top margin", 2048, [](R& t) { return t.Page().GetPageInfo().topMargin + 200; },
         [&fit](R& t) { EXPECT_EQ(fit(t).fitTop, 200); }},
        {"bottom margin", 2304,
         [](R& t) { return t.Page().GetPageInfo().height - t.Page().GetPageInfo().bottomMargin - 300; },
         [&fit](R& t) { EXPECT_EQ(fit(t).fitBottom, 300); }},
        {"left margin", 3072, [](R& t) { return t.Page().GetPageInfo().leftMargin + 100; },
         [&fit](R& t) { EXPECT_EQ(fit(t).fitLeft, 100); }},
        {"right margin", 3328,
         [](R& t) { return t.Page().GetPageInfo().width - t.Page().GetPageInfo().rightMargin - 50; },
         [&fit](R& t) { EXPECT_EQ(fit(t).fitRight, 50); }},
    };
    for (const DragCase& c : cases)
        Run(CPageInfoManager::kCenterOnPage, c);
}

TEST_F(ScoreContextRulers, IndentsRunAsAJobWithTheDocumentBusy)
{
    RulerDocument document(CPageInfoManager::kLooseLeaf);
    Open(document);
    m_pContext->OnRulerChange(CScoreContext::kRulerLeftIndent, Page().GetPageInfo().leftMargin + 900);
    EXPECT_EQ(m_view.m_busyChanges, (std::vector<bool>{true, false}));
    // A document already busy stays so.
    m_view.m_busyChanges.clear();
    m_view.m_bBusy = true;
    m_pContext->OnRulerChange(CScoreContext::kRulerRightIndent, kPageWidth - kMargin - 900);
    EXPECT_TRUE(m_view.m_busyChanges.empty());
    EXPECT_TRUE(m_view.m_bBusy);
    ASSERT_TRUE(m_pContext->ValidateIfStale());
    EXPECT_EQ(Line().GetLeftIndent(), 900);
    EXPECT_EQ(Line().GetRightIndent(), 900);
}

TEST_F(ScoreContextRulers, AOneLineStaffIsSizedOverFiveLines)
{
    RulerDocument document(CPageInfoManager::kLooseLeaf, 15000, 1);
    Open(document);
    m_pContext->OnRulerChange(CScoreContext::kRulerStaffBottom + 1, TopOf(1) + 4000);
    ASSERT_TRUE(m_pContext->ValidateIfStale());
    EXPECT_EQ(Staff(1).GetLineDistance(), 1000);
}

} // namespace
} // namespace vq::test
