// The staff properties and the master percussion map through the editing controller: the
// dialog's record as the staff fills it, the job's changes per scope and staff type, one undo
// step per staff edit, and the voice tool.

#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/PropertyDialogs.h"
#include "Support/DravikFace.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr double kZoom = 10.0;

// Puts itself in as the application's property source for its lifetime and gives the earlier owner
// back in the destructor, so that each fixture leaves the CGProperties singleton as it found it.
// Instances must therefore end in the reverse order of their creation.
class StaffSettings : public IPropertiesOwner
{
public:
    StaffSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, true);
        InitializeHiddenProperties(false);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~StaffSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// Answers the staff and percussion-map dialogs as the test says and counts the jobs.
class StaffDialogs : public IPropertyDialogs
{
public:
    // The record is copied before the callback can edit it, so `shown` holds what the controller
    // filled in and never the test's own answer. With no callback set the dialog counts as
    // cancelled.
    int RunStaffDialog(StaffDialogFields& fields) override
    {
        shown = fields;
        ++nShown;
        return staff ? staff(fields) : kDialogCancel;
    }
    int RunDrumSetDialog(DrumSetDialogFields& fields) override
    {
        drumsShown = fields;
        ++nShown;
        return drums ? drums(fields) : kDialogCancel;
    }

    std::function<int(StaffDialogFields&)> staff;
    std::function<int(DrumSetDialogFields&)> drums;
    StaffDialogFields shown;
    DrumSetDialogFields drumsShown;
    // Shared by both dialogs, so a zero proves that neither of them opened.
    int nShown = 0;
};

class JobView : public ContextCanvasView
{
public:
    IPropertyDialogs* GetPropertyDialogs() override { return &dialogs; }
    void PostViewCommand(unsigned int nCommand) override { posted.push_back(nCommand); }
    // Notes the message id and then hands the job to the base class, which does the running.
    // Without that call the edits that the tests look for would not happen.
    bool RunJob(const std::function<bool(CProgressInterface*)>& job, unsigned int nMessageID) override
    {
        messages.push_back(nMessageID);
        return IScoreContextView::RunJob(job, nMessageID);
    }

    StaffDialogs dialogs;
    std::vector<unsigned int> posted;
    std::vector<unsigned int> messages;
};

// Three staves (the middle one an ossia above the last) over six narrow measures, two lines of
// three measures each.
struct StavesScore
{
    // The grid starts with two staves, treble and bass; an ossia row exists only if `extra` adds
    // one. `extra` runs after the default clefs and before the layout, so it can override those
    // clefs and its changes count in the line breaks.
    explicit StavesScore(const std::function<void(ScoreBuilder&)>& extra = {})
    {
        ScoreBuilder& grid = doc.Builder().AddPart(2, 6, "Staves");
        for (int i = 0; i < 6; ++i)
            grid.Width(i, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        if (extra)
            extra(grid);
        // Three measures of 15000 take 45000 and fit into 55000, while a fourth would need 60000.
        // That is what breaks the six measures after the third.
        doc.Builder().PageTemplate(0, 55000, 100584);
        doc.Builder().Document().SetPropertyValue_int(CZAZPage::kPropPageNumbersShow, 0);
        doc.Finish().RearrangePages(nullptr);
    }
    OperationTestDocument doc;
};

class StavesFixture
{
protected:
    // The face and the zoom are set before the first validation and paint, so a test body starts
    // with a page that is already laid out and drawn.
    explicit StavesFixture(const std::function<void(ScoreBuilder&)>& extra = {}) : m_score(extra)
    {
        LoadDravikFace();
        m_context.SetZoom(kZoom);
        m_context.Validate_Correct();
        PaintOnce(m_context);
    }
    CZAZSystem* Line(int n) { return m_context.GetCurrentPage()->GetSystems()[static_cast<size_t>(n)]; }
    // Validates first, because an edit leaves the layout stale. Tests ask for a new marker before
    // each dialog call instead of keeping one across an edit.
    CStaffPropRect* Marker(int nRow, int nLine = 0)
    {
        m_context.ValidateIfStale();
        return Line(nLine)->FindPropStaffRect(m_doc.Staff(nRow));
    }
    int32_t LineDistance(int nRow, int nColumn)
    {
        return m_doc.Measure(nRow, nColumn)->GetFavouriteMeasureParam(CMeasure::kLineDistance);
    }
    // Compares the model staff behind each drawn staff. It doesn't validate the layout itself, so
    // after an edit the caller must run ValidateIfStale first or it will read the old lines.
    bool LineShowsStaff(int nLine, int nRow)
    {
        for (CZAZStaff* pStaff : Line(nLine)->GetStaves()) {
            if (pStaff->GetStaff() == m_doc.Staff(nRow))
                return true;
        }
        return false;
    }
    int Steps() { return m_doc.UndoManager().GetUndoStackLength(); }

    // The order of these members matters: m_doc and m_dialogs refer into the members declared
    // above them, and m_context takes pointers to the document and the view. Being last, the
    // context is built after everything it uses and destroyed before it.
    StaffSettings m_settings;
    ScopedPalettes m_palettes;
    StavesScore m_score;
    OperationTestDocument& m_doc = m_score.doc;
    JobView m_view;
    StaffDialogs& m_dialogs = m_view.dialogs;
    CScoreContext m_context{&m_doc.Builder().Score(), &m_doc.Operator(), &m_view};
};

class ScoreContextStaves : public StavesFixture, public ::testing::Test
{};

} // namespace

TEST_F(ScoreContextStaves, AStaffEditIsOneJobAndOneStepUndoneToTheBytesBefore)
{
    ASSERT_GE(m_context.GetCurrentPage()->GetSystems().size(), 2u) << "two lines";
    const Bytes before = m_doc.Save();
    m_dialogs.staff = [](StaffDialogFields& f) {
        f.bApplyStaffType = true;
        f.nStaffType = StaffDialogFields::kSixStringTab;
        return kDialogOK;
    };
    m_context.StaffProperties(Marker(1), false);
    // Comparing the whole vector checks the id and also that exactly one job ran.
    EXPECT_EQ(m_view.messages, std::vector<unsigned int>{268});
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(m_doc.UndoManager().GetLastOperation()->GetNameID(), 44151u);
    EXPECT_TRUE(m_doc.Staff(1)->IsTabulature());
    // Column 4 lies in the second line although the marker came from the first, so the edit
    // reached past the marked line. The distance is twice the 457 of a melody staff.
    EXPECT_EQ(LineDistance(1, 4), 914);
    const Bytes after = m_doc.Save();
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Save(), before);
    ASSERT_TRUE(m_doc.UndoManager().Redo());
    EXPECT_EQ(m_doc.Save(), after);

    // The tablature staff shows as type 1 and goes back to a melody staff with 457.
    m_dialogs.staff = [](StaffDialogFields& f) {
        f.bApplyStaffType = true;
        f.nStaffType = 0;
        return kDialogOK;
    };
    m_context.StaffProperties(Marker(1), false);
    EXPECT_EQ(m_dialogs.shown.nStaffType, StaffDialogFields::kSixStringTab);
    EXPECT_EQ(m_dialogs.shown.nCustomStrings, 6);
    EXPECT_FALSE(m_doc.Staff(1)->IsTabulature());
    EXPECT_EQ(LineDistance(1, 4), 457);
    // Undo and redo brought the stack back to one step, and this second edit adds the other.
    EXPECT_EQ(Steps(), 2);
}

TEST_F(ScoreContextStaves, TheDialogsOtherEndsChangeNothing)
{
    const Bytes before = m_doc.Save();
    struct Case
    {
        const char* label;
        int nResult;
        std::vector<unsigned int> posted;
    };
    const Case cases[] = {
        {"cancel", kDialogCancel, {}},
        {"spacing button", StaffDialogFields::kOpenSpacing, {35025}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_view.posted.clear();
        // The callback asks for a staff type change in both cases, so the unchanged bytes show
        // that the result code alone keeps the edit from running.
        m_dialogs.staff = [&c](StaffDialogFields& f) {
            f.bApplyStaffType = true;
            return c.nResult;
        };
        m_context.StaffProperties(Marker(0), false);
        EXPECT_EQ(m_view.posted, c.posted);
        EXPECT_TRUE(m_view.messages.empty());
        EXPECT_EQ(Steps(), 0);
        EXPECT_EQ(m_doc.Save(), before);
    }
    // The tablature command preselects the six-string type, to be applied.
    m_context.StaffProperties(Marker(0), true);
    // The callback of the last case still answers this call and sets the same flag, but `shown`
    // was copied before that, so the true value comes from the controller.
    EXPECT_TRUE(m_dialogs.shown.bApplyStaffType);
    EXPECT_EQ(m_dialogs.shown.nStaffType, StaffDialogFields::kSixStringTab);
    EXPECT_EQ(m_dialogs.shown.strPartName, m_doc.Staff(0)->GetName());
}

TEST_F(ScoreContextStaves, HidingWithTheLineScopeRemovesOnlyThatLinesStaff)
{
    ASSERT_TRUE(LineShowsStaff(0, 1));
    ASSERT_TRUE(LineShowsStaff(1, 1));
    m_dialogs.staff = [](StaffDialogFields& f) {
        f.nScope = 3;
        f.nVisibility = 2;
        return kDialogOK;
    };
    m_context.StaffProperties(Marker(1), false);
    // LineShowsStaff reads the laid-out page, so the layout has to catch up with the edit first.
    m_context.ValidateIfStale();
    EXPECT_FALSE(LineShowsStaff(0, 1));
    EXPECT_TRUE(LineShowsStaff(1, 1));
    EXPECT_TRUE(LineShowsStaff(0, 0));
}

class ScoreContextOssiaStaves : public StavesFixture, public ::testing::Test
{
protected:
    // The first staff drawn closer than the others.
    ScoreContextOssiaStaves()
        : StavesFixture([](ScoreBuilder& grid) {
              // Row 1 becomes the ossia, which leaves the ordinary staves at rows 0 and 2.
              grid.OssiaStaff(1, true);
              for (int i = 0; i < 6; ++i)
                  grid.Measure(0, i)->SetFavouriteMeasureParamDirect(CMeasure::kLineDistance, 500);
          })
    {}
};

TEST_F(ScoreContextOssiaStaves, TheLineSpacingSkipsOssias)
{
    ASSERT_TRUE(m_doc.Staff(1)->IsOssia());
    CStaffPropRect* pMarker = Marker(0);
    ASSERT_NE(pMarker, nullptr);
    ASSERT_NE(pMarker->m_pLineStaff, nullptr);
    ASSERT_EQ(pMarker->m_pLineStaff->GetLineDistance(), 500);
    const int32_t nOssiaBefore = LineDistance(1, 0);
    // Neither of the other staves may start at 500. Otherwise the 500 expected on row 2 could be
    // there without the edit, and an ossia wrongly changed would go unnoticed.
    ASSERT_NE(nOssiaBefore, 500);
    ASSERT_NE(LineDistance(2, 5), 500);
    m_dialogs.staff = [](StaffDialogFields& f) {
        f.nScope = 0;
        f.bApplyLineSpacing = true;
        return kDialogOK;
    };
    m_context.StaffProperties(pMarker, false);
    EXPECT_TRUE(m_dialogs.shown.bLineSpacingEnabled);
    EXPECT_EQ(LineDistance(0, 0), 500);
    // Row 2 in the last measure is another staff on another line than the marker, so scope 0
    // covers both directions.
    EXPECT_EQ(LineDistance(2, 5), 500);
    EXPECT_EQ(LineDistance(1, 0), nOssiaBefore);
}

class ScoreContextPercussion : public StavesFixture, public ::testing::Test
{
protected:
    // Both staves percussion: the first on one line, the second on five.
    ScoreContextPercussion()
        : StavesFixture([](ScoreBuilder& grid) {
              grid.Clef(0, 0, CLEF_PERCUSSION).Clef(1, 0, CLEF_PERCUSSION);
              for (int i = 0; i < 6; ++i) {
                  // Only row 0 gets one line. Row 1 keeps its own count, so finding 1 there later
                  // proves that the values were copied from the first staff.
                  grid.Measure(0, i)->SetFavouriteMeasureParamDirect(CMeasure::kLineCount, 1);
                  grid.Measure(0, i)->SetFavouriteMeasureParamDirect(CMeasure::kBottomLineStep, 32772);
              }
          })
    {}
};

TEST_F(ScoreContextPercussion, TheMasterMapGivesEveryPercussionStaffTheReferenceLinesAndMap)
{
    ASSERT_TRUE(m_doc.Staff(0)->IsPercussionStaff());
    ASSERT_TRUE(m_doc.Staff(1)->IsPercussionStaff());
    m_dialogs.drums = [](DrumSetDialogFields& f) {
        f.drumSet.SetMidiPitchForStaffPitch(1, CDrumSet::kFirstPositionWord + 12, 42);
        return kDialogOK;
    };
    const Bytes before = m_doc.Save();
    m_context.MasterPercussionMap();
    EXPECT_EQ(m_dialogs.drumsShown.nLines, 1);
    EXPECT_EQ(Steps(), 2) << "one step per percussion staff";
    EXPECT_EQ(m_doc.UndoManager().GetLastOperation()->GetNameID(), 44151u);
    EXPECT_EQ(m_doc.Measure(1, 3)->GetFavouriteMeasureParam(CMeasure::kLineCount), 1);
    EXPECT_EQ(m_doc.Measure(1, 3)->GetFavouriteMeasureParam(CMeasure::kBottomLineStep), 32772);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(m_doc.Staff(row)->GetDrumSet().GetMidiPitch(1, CDrumSet::kFirstPositionWord + 12), 42) << row;
    // Each staff has its own step, so it takes two undos to reach the saved bytes.
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    EXPECT_EQ(m_doc.Save(), before);

    // The staff dialog of a percussion staff finds its type in the table.
    m_context.StaffProperties(Marker(0), false);
    // The undos restored the fixture's state, so row 0 is matched by its own single line and
    // bottom step 32772. No staff callback is set, and the dialog just cancels.
    EXPECT_EQ(m_dialogs.shown.nStaffType, 5) << "1-line percussion";
}

TEST_F(ScoreContextStaves, WithoutAPercussionStaffTheMapDoesNotOpen)
{
    m_context.MasterPercussionMap();
    EXPECT_EQ(m_dialogs.nShown, 0);
}

TEST(StaffDialogFieldsTest, TypesMatchByAllFourValues)
{
    struct Case
    {
        int nLines;
        int32_t nBottom;
        uint32_t nMask;
        int nKind;
        int nExpected;
    };
    // In these rows the bottom step is 32768 plus five minus the line count: six lines give 32767,
    // three give 32770. Lines and step alone don't settle the type: five lines at 32768 yield 0, 9
    // or 2 for kinds 0, 1 and 2, and three lines of kind 1 yield 6 or 7 depending on the mask. A
    // combination without an entry yields -1.
    const Case cases[] = {
        {5, 32768, 0, 0, 0}, {6, 32767, 0, 2, 1}, {4, 32769, 0, 2, 3}, {3, 32770, 2, 1, 6},
        {3, 32770, 0, 1, 7}, {5, 32768, 0, 1, 9}, {5, 32768, 0, 2, 2}, {3, 32770, 0, 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffDialogFields::FindType(c.nLines, c.nBottom, c.nMask, c.nKind), c.nExpected)
            << c.nLines << " lines, kind " << c.nKind;
    // The custom tablature reads its string count.
    StaffDialogFields fields;
    fields.nStaffType = StaffDialogFields::kCustomTab;
    fields.nCustomStrings = 7;
    // Starts at 0, so the 7 checked below can only have been written by GetType from
    // nCustomStrings.
    int nLines = 0;
    int32_t nBottom = 0;
    uint32_t nMask = 1;
    int nKind = 0;
    fields.GetType(nLines, nBottom, nMask, nKind);
    EXPECT_EQ(nLines, 7);
    EXPECT_EQ(nKind, StaffDialogFields::kKindTablature);
}

} // namespace vq::test
