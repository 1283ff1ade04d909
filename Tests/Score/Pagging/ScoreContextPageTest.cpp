// Page settings, formatting, unifying and empty pages through the editing controller with
// scripted dialogs: each long edit is one undo step (page settings around its job, unify and
// format inside theirs) that undo and redo take to the saved bytes, with the document busy
// while the job runs; cancelled dialogs leave no step.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/PageDialogData.h"
#include "Support/DravikFace.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreContextPicture.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <functional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Used on all four sides of the fixture's 77724 x 100584 page, so the inside is 77724 - 7200 =
// 70524 by 100584 - 7200 = 93384. The page settings test widens the left margin to 7200, so the
// two values have to differ for that edit to show.
constexpr int32_t kMargin = 3600;

// Puts itself in place of the application-wide properties owner for as long as it lives and puts
// the former one back when it goes. Such owners must therefore end in the reverse order of their
// creation.
class PageSettingsOwner : public IPropertiesOwner
{
public:
    PageSettingsOwner()
    {
        InitializeProperties(false);
        CreateItem_int(CPageInfo::kPropPageUnits, false, 0);
        // Starts as true, so that the unify test can see the ticked check box turn it to false.
        CreateItem_bool(CScoreContext::kPropUnifyAfterRecognition, false, true);
        // Kept before the next line overwrites the pointer, since the destructor has nothing else
        // to restore from.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~PageSettingsOwner() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// The dialogs answer what the test scripted, after letting it look at and change the data.
class DialogView : public ContextCanvasView
{
public:
    int RunPageSetupDialog(PageSetupDialogData& data, bool bAutomatic) override
    {
        // Recorded even when no script is set, so a test can tell from the flag that an automatic
        // dialog was asked for at all.
        m_bAutomatic = bAutomatic;
        return pageSetup ? pageSetup(data) : 2;
    }
    int RunFormatScoreDialog(FormatScoreDialogData& data, bool bAutomatic) override
    {
        m_bAutomatic = bAutomatic;
        return format ? format(data) : 2;
    }
    int RunUnifyScoreDialog(UnifyScoreDialogData& data) override { return unify ? unify(data) : 2; }
    int RunAddEmptyPagesDialog(AddEmptyPagesDialogData& data) override { return emptyPages ? emptyPages(data) : 2; }
    int RunHeaderDialog(HeaderDialogData& data) override { return header ? header(data) : 2; }
    void RecalculateTexts() override { ++m_nRecalculations; }
    void FitToPage() override { ++m_nFitToPage; }

    // An unset script answers 2, which the tests use as Cancel, while 1 is OK. The scripts stay
    // set until replaced, so a lambda that captures locals by reference must not be called after
    // those locals are gone.
    std::function<int(PageSetupDialogData&)> pageSetup;
    std::function<int(FormatScoreDialogData&)> format;
    std::function<int(UnifyScoreDialogData&)> unify;
    std::function<int(AddEmptyPagesDialogData&)> emptyPages;
    std::function<int(HeaderDialogData&)> header;
    int m_nRecalculations = 0;
    bool m_bAutomatic = false;
    int m_nFitToPage = 0;
};

// A part of two staves and four measures on one page template, with the controller wired to the
// document's operator and the scripted view. Most tests change the score directly first and then
// have to lay it out again themselves.
class ScoreContextPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The checks run as soon as the edit returns, so the job has to be finished by then. The
        // flag is static and outlives the test, hence the reset in TearDown.
        CProgressInterface::sWorkSyncAndDontShowProgress = true;
        auto& grid = m_doc.Builder().AddPart(2, 4, "Page");
        // Four measures of 15000 are 60000 wide together, less than the inside width of 70524; the
        // dialogs are expected to find all four on one system.
        for (int i = 0; i < 4; ++i)
            grid.Width(i, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4).Key(0, 2, 2).Key(1, 2, 2);
        // A clef that repeats the one in force, which unifying removes.
        grid.Clef(0, 1, CLEF_TREBLE);
        m_doc.Builder().PageTemplate(0, 77724, 100584);
        SetMargins(kMargin);
        m_doc.Builder().Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        m_doc.Finish().SetScoreParamDirect(0, 1);
        Score().RearrangePages(nullptr);
        m_context.SetZoom(10.0);
        ASSERT_TRUE(m_context.Validate_Correct());
    }
    void TearDown() override { CProgressInterface::sWorkSyncAndDontShowProgress = false; }

    CScore& Score() { return m_doc.Builder().Score(); }
    CPart& Part() { return m_doc.Builder().Part(0); }
    // Writes the template straight into the part, without the operator and without a new layout.
    // Whoever calls this has to run RearrangePages before relying on the pages.
    void SetMargins(int32_t nMargin)
    {
        CPageInfo info = Part().GetPageTemplates().GetPageAtPosition(kPageCenter);
        info.leftMargin = info.rightMargin = info.topMargin = info.bottomMargin = nMargin;
        Part().GetPageTemplates().SetPageAtPosition(kPageCenter, info);
    }
    // The edit is one step of the name: undo gives the bytes before, redo those after, twice;
    // the images are out of step afterwards, and the document was busy while the job ran.
    void ExpectOneStep(const std::function<void()>& edit, uint32_t nName, const char* pszLabel, bool bJob = true)
    {
        SCOPED_TRACE(pszLabel);
        // Set before the first save, so that it belongs to the state before the edit. Tests that
        // expect 0 afterwards read it after the last redo, so the redo has to leave it at 0 too.
        Score().SetScoreParamDirect(0, 1);
        const Bytes before = m_doc.Save();
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        // Drops the changes of earlier edits, so that the comparison below sees one switch to busy
        // and one back, in that order.
        m_view.m_busyChanges.clear();
        edit();
        ASSERT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps + 1);
        EXPECT_EQ(m_doc.UndoManager().GetLastOperation()->GetNameID(), nName);
        EXPECT_EQ(m_doc.Operator().GetDepth(), 0);
        if (bJob) {
            EXPECT_EQ(m_view.m_busyChanges, (std::vector<bool>{true, false}));
        }
        const Bytes after = m_doc.Save();
        // Without this, an edit that opened a step but changed nothing would pass all the
        // comparisons below.
        EXPECT_NE(after, before);
        // The second round shows that a redo leaves the step fit to be undone again, which a
        // single round would not.
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(m_doc.UndoManager().Undo());
            EXPECT_EQ(m_doc.Save(), before) << "undo, round " << round;
            ASSERT_TRUE(m_doc.UndoManager().Redo());
            EXPECT_EQ(m_doc.Save(), after) << "redo, round " << round;
        }
    }
    // Compares the score's bytes and the length of the undo stack only. Application properties are
    // outside both, so an edit may still store a setting and pass.
    void ExpectNoStep(const std::function<void()>& edit, const char* pszLabel)
    {
        SCOPED_TRACE(pszLabel);
        const Bytes before = m_doc.Save();
        const int32_t steps = m_doc.UndoManager().GetUndoStackLength();
        edit();
        EXPECT_EQ(m_doc.UndoManager().GetUndoStackLength(), steps);
        EXPECT_EQ(m_doc.Save(), before);
    }

    // Declared first, so it is installed before the document and the controller are built and is
    // removed after they are gone.
    PageSettingsOwner m_settings;
    ScopedPalettes m_palettes;
    OperationTestDocument m_doc;
    DialogView m_view;
    // Holds pointers to the score, the operator and the view, so it has to stay below m_doc and
    // m_view: members are built in this order and destroyed in reverse.
    CScoreContext m_context{&m_doc.Builder().Score(), &m_doc.Operator(), &m_view};
};

TEST_F(ScoreContextPage, PageSettingsIsOneStepAroundItsJob)
{
    const auto widerMargins = [](PageSetupDialogData& data) {
        CPageInfo info = data.templates.GetPageAtPosition(kPageCenter);
        info.leftMargin = 7200;
        data.templates.SetPageAtPosition(kPageCenter, info);
    };
    m_view.pageSetup = [&](PageSetupDialogData& data) {
        EXPECT_EQ(data.nParts, 1);
        widerMargins(data);
        return 1;
    };
    // Carried over from one run to the next: false turns true with OK, then true turns false with
    // "Format Score", so both expectations see a real change.
    bool bResult = false;
    ExpectOneStep([&] { bResult = m_context.PageSettings(false); }, CScoreContext::kPageSettingsName, "OK");
    EXPECT_TRUE(bResult);
    EXPECT_EQ(Part().GetPageTemplates().GetPageAtPosition(kPageCenter).leftMargin, 7200);
    EXPECT_EQ(Score().GetScoreParam(0), 0);

    // "Format Score" applies the settings and tells the caller to go on formatting.
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    m_view.pageSetup = [&](PageSetupDialogData& data) {
        widerMargins(data);
        return kDlgFormatScore;
    };
    // The undo above has put the left margin back to 3600. Without it, writing 7200 again would
    // leave the margin as it was.
    ExpectOneStep([&] { bResult = m_context.PageSettings(false); }, CScoreContext::kPageSettingsName, "Format Score");
    EXPECT_FALSE(bResult);

    // Cancel changes nothing; fit to page runs the view's command.
    m_view.pageSetup = [](PageSetupDialogData&) { return 2; };
    ExpectNoStep([&] { EXPECT_TRUE(m_context.PageSettings(false)); }, "Cancel");
    m_view.pageSetup = [](PageSetupDialogData&) { return kDlgFitToPage; };
    ExpectNoStep([&] { EXPECT_TRUE(m_context.PageSettings(false)); }, "fit to page");
    EXPECT_EQ(m_view.m_nFitToPage, 1);
    // Automatic: without available layouts nothing is asked.
    m_view.m_bAutomatic = false;
    m_view.pageSetup = [](PageSetupDialogData&) { return 0; };
    EXPECT_TRUE(m_context.PageSettings(true));
    // The dialog call would have copied the true of PageSettings(true) into this flag, so false
    // shows that the dialog was not run.
    EXPECT_FALSE(m_view.m_bAutomatic);
}

TEST_F(ScoreContextPage, FormatScoreIsOneStepInsideItsJob)
{
    // Passed without an operator, so this is preparation and not a step of its own; the layout and
    // the context are brought up to date before the edit is measured.
    Part().GetSystemManager()->GetFirstSystem()->SetFavouriteSystemParam(nullptr, CSystem::kLeftIndent, 4572);
    Score().RearrangePages(nullptr);
    ASSERT_TRUE(m_context.ValidateIfStale());
    const int32_t nWidth = Part().GetPageTemplates().GetPageAtPosition(kPageCenter).width;
    m_view.format = [](FormatScoreDialogData& data) {
        // Half an inch shows as 0.5.
        EXPECT_DOUBLE_EQ(data.dIndent, 0.5);
        EXPECT_EQ(data.nMeasuresPerSystem, 4);
        data.bIndents = true;
        data.dIndent = 0.75;
        data.bScale = true;
        data.nScale = 5;
        return 1;
    };
    ExpectOneStep([&] { m_context.FormatScore(false); }, CScoreContext::kFormatScoreName, "scale 5, indent 0.75");
    // A scale of 5 % is taken as 10 %.
    EXPECT_EQ(Part().GetPageTemplates().GetPageAtPosition(kPageCenter).width, nWidth / 10);
    EXPECT_EQ(Score().GetScoreParam(0), 0);

    // 0.5 inch written back is 4572 units.
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    // The undo restored the indent of 4572, which is just what half an inch writes. Starting from
    // 0 makes the second edit change something.
    Part().GetSystemManager()->GetFirstSystem()->SetFavouriteSystemParam(nullptr, CSystem::kLeftIndent, 0);
    Score().RearrangePages(nullptr);
    m_view.format = [](FormatScoreDialogData& data) {
        data.bIndents = true;
        data.dIndent = 0.5;
        return 1;
    };
    ExpectOneStep([&] { m_context.FormatScore(false); }, CScoreContext::kFormatScoreName, "half an inch");
    EXPECT_EQ(Part().GetSystemManager()->GetFirstSystem()->GetFavouriteSystemParam(CSystem::kLeftIndent), 4572);

    m_view.format = [](FormatScoreDialogData&) { return 2; };
    ExpectNoStep([&] { m_context.FormatScore(false); }, "Cancel");
    m_view.format = [](FormatScoreDialogData&) { return kDlgNotCreated; };
    ExpectNoStep([&] { m_context.FormatScore(true); }, "automatic without a dialog");
}

TEST_F(ScoreContextPage, TheFormatLimitIgnoresPagesWithoutInside)
{
    struct Case
    {
        const char* label;
        int32_t nMargin;
        // The limit grows as the inside shrinks: a height of 93384 allows 97, one of 22860 allows
        // 400.
        int nLimit;
    };
    // Insides of 70524 x 93384 give min(96, 97); a page without inside width is measured by
    // its height alone (22860), and one without any inside gives the dialog's largest scale.
    const Case cases[] = {
        {"margins of 1 cm", kMargin, 96}, {"no inside width", 77724 / 2, 400}, {"no inside", 100584 / 2, 300}};
    for (const Case& c : cases) {
        // A margin of 38862 uses up the width, 77724 - 2 * 38862 = 0, and leaves 100584 - 77724 =
        // 22860 of height. A margin of 50292 uses up the height and makes the width negative,
        // 77724 - 100584 = -22860.
        SetMargins(c.nMargin);
        Score().RearrangePages(nullptr);
        ASSERT_TRUE(m_context.ValidateIfStale()) << c.label;
        EXPECT_EQ(m_context.GetOptimalScaleLimit(), c.nLimit) << c.label;
    }
}

TEST_F(ScoreContextPage, UnifyScoreIsOneStepAndAlwaysStoresItsCheck)
{
    m_view.unify = [](UnifyScoreDialogData& data) {
        EXPECT_EQ(data.nKeyBasis, 0) << "two staves";
        EXPECT_FALSE(data.bDoNotLaunch);
        data.nKeys = 1;
        data.nSpacing = 1;
        data.nSpacingBasis = 1;
        return 1;
    };
    // This step carries a name of CPart, unlike the other edits here, whose names come from
    // CScoreContext.
    ExpectOneStep([&] { m_context.UnifyScore(); }, CPart::kUnifyScoreName, "OK");

    m_view.unify = [](UnifyScoreDialogData& data) {
        data.bDoNotLaunch = true;
        return 2;
    };
    ExpectNoStep([&] { m_context.UnifyScore(); }, "Cancel");
    // The property has the opposite sense of the check box: bDoNotLaunch true is stored as false,
    // even though the dialog was cancelled.
    EXPECT_FALSE(m_settings.GetPropertyValue_bool(CScoreContext::kPropUnifyAfterRecognition));
}

TEST_F(ScoreContextPage, EmptyPagesStartFromTheCurrentPageAndLine)
{
    m_view.emptyPages = [](AddEmptyPagesDialogData& data) {
        EXPECT_EQ(data.nLines, 1);
        EXPECT_EQ(data.nMeasuresPerLine, 4);
        data.nLines = 2;
        data.nMeasuresPerLine = 3;
        return 1;
    };
    const size_t nSystems = Part().GetSystemManager()->GetNumOfSystems();
    ExpectOneStep([&] { m_context.AddEmptyPages(); }, CScoreContext::kAddEmptyPagesName, "OK", false);
    // Two lines of three measures add 6, because a system here is one measure column and not a
    // printed line.
    EXPECT_EQ(Part().GetSystemManager()->GetNumOfSystems(), nSystems + 6);
    m_view.emptyPages = [](AddEmptyPagesDialogData&) { return 2; };
    ExpectNoStep([&] { m_context.AddEmptyPages(); }, "Cancel");
}

TEST_F(ScoreContextPage, TheHeaderWritesItsFontsIntoTheirStyles)
{
    struct Case
    {
        const char* label;
        int nStyles;
        // Index of the style that should receive the title's font; nComposerStyle is the same for
        // the composer's.
        int nTitleStyle;
        int nComposerStyle;
    };
    // With two styles both fonts land in the first, the composer's last.
    const Case cases[] = {{"six styles", 6, 2, 3}, {"two styles", 2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CETextStyleMgr& styles = Score().GetTextStyles();
        // A copy, while styles refers to the score's live set. The set is replaced below without
        // an undo step, so only this copy can bring it back.
        const CETextStyleMgr kept = styles;
        const CETextStyleMgr defaults;
        CETextStyleMgr chosen;
        // A new manager already comes with the default styles, as the copying from defaults relies
        // on, so it is emptied before the wanted number is added.
        chosen.RemoveAll();
        for (int i = 0; i < c.nStyles; ++i)
            chosen.Add(defaults.GetAt(i));
        styles = chosen;
        // A style neither font goes to.
        const int nOther = c.nStyles == 2 ? 1 : 0;
        const tagETextStyle other = styles.GetAt(nOther);
        m_view.header = [](HeaderDialogData& data) {
            data.strTitle = CString("Sonata");
            data.strComposer = CString("Anon");
            data.bTitle = true;
            // The two heights differ, so the height found in a style tells which font was written
            // there last.
            data.titleFont.height = 111;
            data.composerFont.height = 222;
            data.composerFont.colour = 0x0000FF;
            return 1;
        };
        ExpectOneStep([&] { m_context.EditScoreHeader(); }, CScoreContext::kChangeHeaderName, c.label, false);
        EXPECT_EQ(Score().GetTitle(), CString("Sonata"));
        EXPECT_EQ(Part().GetParam(CPart::kShowTitle), 1);
        EXPECT_EQ(styles.GetAt(c.nComposerStyle).height, 222);
        EXPECT_EQ(styles.GetAt(c.nComposerStyle).colour, 0x0000FFu);
        // When both share a style, the composer's 222 has replaced the title's 111, so there is no
        // title height left to check.
        if (c.nTitleStyle != c.nComposerStyle) {
            EXPECT_EQ(styles.GetAt(c.nTitleStyle).height, 111);
        }
        EXPECT_EQ(styles.GetAt(nOther), other) << "a style without header font keeps its own";
        ASSERT_TRUE(m_doc.UndoManager().Undo());
        // Comes after the undo, so that the step is taken back on the set of styles it was made
        // on; the next row then starts from the full set.
        styles = kept;
    }
    // Cancel changes nothing.
    m_view.header = [](HeaderDialogData&) { return 2; };
    ExpectNoStep([&] { m_context.EditScoreHeader(); }, "Cancel");
}

// The page's title prints in the title style, larger than the composer's name in its own, as
// the score's text styles give them; the drawing does not fall back to one plain type.
TEST(ScoreContextPageTitle, TheTitleStandsLargerThanTheComposer)
{
    LoadDravikFace();
    const ContextSettings settings;
    const ScopedPalettes palettes;
    ContextCanvasView view;
    WholeScoreBuilder whole;
    ScoreBuilder& grid = whole.AddPart(1, 4, "Melody");
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    for (int column = 0; column < 4; ++column)
        grid.Chord(0, column, 1, 0, CDurationChunk::kWhole, 0, {0x88002});
    whole.PageTemplate(0, 77724, 100584);
    CScore& score = whole.Finish();
    score.SetTitle(CString("Sonata"));
    score.SetComposer(CString("Tavorin"));
    whole.Part(0).SetParamDirect(CPart::kShowTitle, 1);
    whole.Part(0).SetParamDirect(CPart::kShowComposer, 1);
    whole.Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
    score.RearrangePages(nullptr);
    // No operator is given, since this test only draws and edits nothing.
    CScoreContext context(&score, nullptr, &view);
    CRect page;
    const QImage image = DrawnPage(context, 2.0, 0, &page);
    ASSERT_FALSE(context.GetDC().GetPages().empty());
    ASSERT_FALSE(context.GetDC().GetPages()[0].staves.empty());
    // The staff's position is in the same frame as the page rectangle that DrawnPage filled in;
    // taking off page.top turns it into a row of the image.
    const int nStaffTop = context.GetDC().GetPages()[0].staves[0].top - page.top;
    // The title is centred on the page, the composer's name stands at the right margin; both
    // above the first staff and its clef.
    const int nClear = nStaffTop - 4 * context.GetDC().GetPages()[0].staves[0].lineDistance;
    // Inside the paper's outline and its shadow.
    constexpr int kEdge = 16;
    // Gives the bounding box of the dark pixels between two columns, from the top edge down to the
    // clear line. Without ink the box stays empty, which the ASSERTs below catch before heights
    // are compared.
    const auto ink = [&](int x0, int x1) {
        QRect bounds;
        for (int y = kEdge; y < nClear; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    // The two searches split the image at 70 % of its width and share no column: for a width of
    // 1000 the title is sought in 300 to 699 and the composer in 700 to 983.
    const QRect title = ink(image.width() * 3 / 10, image.width() * 7 / 10);
    const QRect composer = ink(image.width() * 7 / 10, image.width() - kEdge);
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(composer.isEmpty());
    // Asks for more than one and a half times the height in whole numbers: against a composer of
    // 20 px, a title of 30 px fails (300 > 300) and one of 31 px passes.
    EXPECT_GT(title.height() * 10, composer.height() * 15)
        << "title " << title.height() << " px high, composer " << composer.height() << " px";
    // QRect's bottom is the last row inside the box, so the title's lowest ink has to lie above
    // the composer's highest, with no shared row.
    EXPECT_LT(title.bottom(), composer.top()) << "the composer's name stands under the title";
}

} // namespace
} // namespace vq::test
