// The score view's structure, stem and erase commands in an offscreen score window: each leaves
// one step under its name in the document's history (the operator's steps recorded with their
// nesting), undo and redo give the bytes back, and the dialogs these edits run are driven as a
// user would.

#include "Support/ScoreViewHitFixture.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/NewPartChoice.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/ModalDriver.h"
#include "Support/OperatorStepLog.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreViewPaintCheck.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedCheckedMessageBox.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Dialogs/General/ChxMessageBox.h"
#include "UI/Setup/GuchMainDlg.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

// Holds the last value a command's state rule passed to Enable. The start value of -1 tells a rule
// that never called Enable from one that disabled the command with 0.
class EnableRecorder : public CCmdUI
{
public:
    void Enable(int bOn) override { m_nEnabled = bOn; }
    int m_nEnabled = -1;
};

// Clicks the real button instead of calling accept or reject, so the dialog's own button wiring
// runs. The dialog must contain a box named "buttonBox" with the requested standard button.
void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
}

class ScoreViewEditCommandsTest : public ScoreViewHitTest
{
protected:
    // The fixture's pages have no margins: a measure number at the start of a second line
    // would reach past the page, where a page picture clips it. Edits that add lines are
    // compared without the numbers.
    static constexpr uint32_t kPropMeasureNumbers = 8243;

    // The base fixture has to build the document and view first. The property is then changed, the
    // pages are laid out again under it and the view is told to refresh. Pending events are run
    // last, so a test does not start with that work still queued.
    void SetUp() override
    {
        ScoreViewHitTest::SetUp();
        m_pDocument->SetPropertyValue_int(kPropMeasureNumbers, 0);
        m_pDocument->GetScore()->RearrangePages(nullptr);
        m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintRefresh, nullptr);
        QCoreApplication::processEvents();
    }
    // Writes the whole score to memory, so that two states can be compared byte for byte. An
    // invalid saver gives empty bytes; if both saves around a command failed that way,
    // ExpectOneStep's check for a difference would fail.
    Bytes Save() const
    {
        CZAZSaver saver(CString(""));
        m_pDocument->GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }
    CUndoManager& History() const { return *m_pDocument->GetUndoManager(); }
    CSystemManager* Grid() const { return m_pDocument->GetScore()->GetParts()[0]->GetSystemManager(); }
    // The row picks the staff and the column picks the system. The search stops at the first
    // vertical event of the measure: the result is null if its voice 0 holds no stem, even when a
    // later event has one. The tests look the stem up afresh for each use instead of keeping the
    // pointer across undo and redo.
    CStemChunk* StemOf(int nRow, int nColumn) const
    {
        for (CMeasureChunk* pChunk : Grid()->GetSystemRef(nColumn)->GetMeasureRef(nRow)->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                return dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0));
        }
        return nullptr;
    }
    // The client point over the middle of a measure of a line staff's.
    CPoint OverMeasure(CZAZStaff* pStaff, int nMeasure)
    {
        m_pContext->ValidateIfStale();
        // Adds the full widths of the measures before the wanted one and half of its own. For
        // measure 2 that is the widths of measures 0 and 1 plus half the width of measure 2.
        int64_t x = 0;
        for (int i = 0; i < nMeasure; ++i)
            x += pStaff->GetMeasures()[static_cast<size_t>(i)]->GetCurrentWidth();
        x += pStaff->GetMeasures()[static_cast<size_t>(nMeasure)]->GetCurrentWidth() / 2;
        CScoreDC& dc = m_pContext->GetDC();
        // The device context must be set to this staff before its origin and pitch positions are
        // read below, as both depend on the current staff.
        dc.SetCurrentStaff(pStaff);
        dc.SetupDrawingPositionForStaff();
        const double dZoom = m_pContext->GetZoom();
        // The zoom is a percentage: an origin of 100 and an x of 300 at zoom 50 give 200, then
        // 201. The added 1 makes up for the cast, which drops the fraction and could put the point
        // left of the true position.
        const int nX = static_cast<int>((dc.GetStaffOriginX() + x) * dZoom / 100.0) + 1;
        return Client(CPoint(nX, dc.GetScaledPosForPitch(0x88004)));
    }
    // A click of the select tool: the place the context commands act on.
    void ClickAt(const CPoint& client)
    {
        m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, client);
        m_pView->OnLButtonUp(0, client);
        QCoreApplication::processEvents();
        // A failed assertion here returns only from this helper, and the calling test runs on.
        ASSERT_EQ(m_pView->GetLastClick(), client);
    }
    // Counts the staves laid out in the first system of the current page, so an index may mean
    // another staff once a staff is inserted above it.
    CZAZStaff* LineStaff(int nIndex) const
    {
        return m_pContext->GetCurrentPage()->GetSystems()[0]->GetStaves()[static_cast<size_t>(nIndex)];
    }
    // Runs the command: one step under the expected log, undo and redo to the bytes.
    void ExpectOneStep(const std::function<void()>& command, const std::string& expectedLog, const std::string& label)
    {
        SCOPED_TRACE(label);
        const Bytes before = Save();
        const int32_t steps = History().GetUndoStackLength();
        // Empties the log, so that the next Take holds only what the command itself records.
        m_log.Take();
        command();
        EXPECT_EQ(m_log.Take(), expectedLog);
        // This has to stop the helper on failure: without exactly one new step, the Undo below
        // could take back something done before the command.
        ASSERT_EQ(History().GetUndoStackLength(), steps + 1);
        const Bytes after = Save();
        // Without this check, a command that records a step but changes nothing would pass the
        // undo and redo comparisons.
        EXPECT_NE(after, before);
        // The page pictures follow the edit: cached and uncached paints agree.
        ScoreViewPaintCheck(*m_pView).Compare(label.c_str());
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Save(), before);
        ASSERT_TRUE(History().Redo());
        EXPECT_EQ(Save(), after);
        // Ends with the edit undone, so the next row of a table starts from the same score. The
        // step can still be redone, which the ossia test uses to look at the result.
        ASSERT_TRUE(History().Undo());
        m_pDocument->GetScore()->RearrangePages(nullptr);
        m_pContext->ValidateIfStale();
    }

    // The removal of a staff nests inside the removal of an ossia.
    OperatorStepLog m_log{{44004}};
};

TEST_F(ScoreViewEditCommandsTest, EachCommandIsOneStepUnderItsName)
{
    using V = CVelzaQuorn4View;
    struct Case
    {
        const char* label;
        void (V::*handler)();
        bool bSelect;
        const char* log;
    };
    const Case cases[] = {
        {"add system", &V::OnSystemInsertBelow, false, "44001()"},
        {"system above", &V::OnSystemInsertAbove, false, "44002()"},
        {"remove the line", &V::OnSystemRemove, false, "44003()"},
        {"staff above", &V::OnStaffInsertAbove, false, "44005()"},
        {"staff below", &V::OnStaffInsertBelow, false, "44006()"},
        {"remove staff", &V::OnStaffRemove, false, "44004()"},
        {"flip a selected stem", &V::OnFlipStems, true, "44092()"},
        {"erase the selection", &V::OnEditClear, true, "44043()"},
    };
    for (const Case& c : cases) {
        // Flip and erase act on a selection, so the stem is selected before the helper takes its
        // first bytes.
        if (c.bSelect)
            StemOf(0, 1)->Select();
        ExpectOneStep([&] { (m_pView->*c.handler)(); }, c.log, c.label);
        m_pDocument->GetScore()->GetParts()[0]->ClearSelection();
    }
}

TEST_F(ScoreViewEditCommandsTest, EntirePartCommandsTakeTheMeasuresOfTheCurrentStaff)
{
    // The command goes by the current staff, not by the selection. With row 0 current and a stem
    // selected in row 1, the measures taken must still be those of row 0.
    ASSERT_EQ(m_pContext->GetCurrentStaff()->GetStaff()->GetPosition(), 0);
    StemOf(1, 1)->Select();
    m_pView->OnSelectEntirePart();
    CSelection* pSelection = m_pContext->GetSelection();
    ASSERT_NE(pSelection, nullptr);
    ASSERT_EQ(pSelection->GetMeasures().size(), 4u);
    for (CMeasure* pMeasure : pSelection->GetMeasures())
        EXPECT_EQ(pMeasure->GetStaff(), Grid()->GetStaffRef(0));
    EXPECT_FALSE(StemOf(1, 1)->IsSelected()) << "the earlier selection is dropped";
    m_pContext->CancelSelectionRect(true);

    struct Case
    {
        const char* label;
        int nAnswer;
        bool bErased;
    };
    // The No row comes first because it leaves the score untouched for the Yes row.
    const Case cases[] = {
        {"No keeps the part", CMessageBoxResponder::kIdNo, false},
        {"Yes erases the upper staff's measures", CMessageBoxResponder::kIdYes, true},
    };
    // Counts the upper staff's measures whose first event has a stem in voice 0, not the stems
    // themselves. The starting count of 2 gives the later 0 its meaning.
    const auto upperStems = [this] {
        int nStems = 0;
        for (size_t i = 0; i < Grid()->GetNumOfSystems(); ++i)
            nStems += StemOf(0, static_cast<int>(i)) != nullptr ? 1 : 0;
        return nStems;
    };
    ASSERT_EQ(upperStems(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes before = Save();
        ScriptedMessageBoxResponder boxes({c.nAnswer});
        const int32_t steps = History().GetUndoStackLength();
        m_log.Take();
        m_pView->OnDeleteEntirePart();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Are you sure you want to permanently remove this part from the score?");
        EXPECT_EQ(boxes.Boxes()[0].caption, "Delete entire part");
        EXPECT_EQ(boxes.Boxes()[0].type, 36u);
        if (!c.bErased) {
            EXPECT_EQ(History().GetUndoStackLength(), steps);
            EXPECT_EQ(m_log.Take(), "");
            EXPECT_EQ(Save(), before);
            continue;
        }
        // The erasure of the staff's measures is one step, which undo takes back.
        ASSERT_EQ(History().GetUndoStackLength(), steps + 1);
        // The same step name as erasing a selection in the table test above.
        EXPECT_EQ(m_log.Take(), "44043()");
        EXPECT_EQ(upperStems(), 0);
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Save(), before);
    }
}

TEST_F(ScoreViewEditCommandsTest, FlipWithoutASelectedStemTurnsTheNextStems)
{
    CEMFPalettes& palettes = ScopedPalettes::Palettes();
    // Assigned rather than added, so the two low bits checked below start clear. The first flip
    // sets both, the second clears both, and neither is an edit of the score.
    palettes.m_nFlags = CEMFPalettes::kFlagInsert;
    const Bytes before = Save();
    const int32_t steps = History().GetUndoStackLength();
    m_pView->OnFlipStems();
    EXPECT_EQ(palettes.m_nFlags & 0x3u, 0x3u);
    EXPECT_EQ(palettes.m_nFlags & CEMFPalettes::kFlagInsert, CEMFPalettes::kFlagInsert) << "the tool stays";
    m_pView->OnFlipStems();
    EXPECT_EQ(palettes.m_nFlags & 0x3u, 0u);
    EXPECT_EQ(History().GetUndoStackLength(), steps);
    EXPECT_EQ(Save(), before);
}

TEST_F(ScoreViewEditCommandsTest, StateRulesFollowTheScore)
{
    using V = CVelzaQuorn4View;
    struct Case
    {
        const char* label;
        void (V::*rule)(CCmdUI*);
        int nEnabled;
    };
    // Two staves, one part, the current staff a normal one.
    const Case cases[] = {
        {"remove staff", &V::OnUpdateStaffRemove, 1},     {"staff above", &V::OnUpdateStaffInsertAbove, 1},
        {"staff below", &V::OnUpdateStaffInsertBelow, 1}, {"remove ossia", &V::OnUpdateOssiaRemove, 0},
        {"delete part", &V::OnUpdatePartDelete, 0},
    };
    for (const Case& c : cases) {
        // A new recorder for each row keeps one rule's answer from standing in for a rule that
        // gives none.
        EnableRecorder recorder;
        (m_pView->*c.rule)(&recorder);
        EXPECT_EQ(recorder.m_nEnabled, c.nEnabled) << c.label;
    }
}

TEST_F(ScoreViewEditCommandsTest, AnOssiaGoesToTheClickedStaffOfAScrolledView)
{
    const QImage before = Grab();
    m_pView->ScrollToPosition(CPoint(0, 40));
    QCoreApplication::processEvents();
    // The click comes first, since the ossia commands act on the last clicked place.
    ClickAt(OverMeasure(LineStaff(1), 2));
    ExpectOneStep([&] { m_pView->OnOssiaInsertAbove(); }, "44137()", "above the lower staff");
    // The helper left the insertion undone, so it is redone here to inspect the new staff. The
    // ossia takes row 1 and the lower staff moves from row 1 to row 2.
    ASSERT_TRUE(History().Redo());
    m_pDocument->GetScore()->RearrangePages(nullptr);
    ASSERT_EQ(Grid()->GetNumOfStaffs(), 3);
    EXPECT_EQ(Grid()->GetStaffRef(1)->GetStaffType(), STAFF_OSSIA_ABOVE) << "between the two staves";
    EXPECT_TRUE(Grid()->GetStaffRef(1)->GetMeasureRef(2)->IsShown());

    // Back to the scroll position of the first picture, so that the two differ by the edit and not
    // by the scrolling.
    m_pView->ScrollToPosition(CPoint(0, 0));
    m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintRefresh, nullptr);
    QCoreApplication::processEvents();
    const QImage after = Grab();
    EXPECT_NE(after, before);
    if (const QString strPath = ScreenshotPath(); !strPath.isEmpty()) {
        EXPECT_TRUE(SaveSideBySide(before, after, strPath));
    }

    // Remove ossia from the same place takes the staff away again in one step.
    m_pContext->ValidateIfStale();
    // Index 1 is now the ossia itself, not the lower staff clicked earlier.
    ClickAt(OverMeasure(LineStaff(1), 2));
    EnableRecorder recorder;
    m_pView->OnUpdateOssiaRemove(&recorder);
    EXPECT_EQ(recorder.m_nEnabled, 1);
    // The staff removal is recorded inside the ossia removal, yet the history grows by a single
    // step.
    ExpectOneStep([&] { m_pView->OnOssiaRemove(); }, "44139(44004())", "remove");
}

TEST_F(ScoreViewEditCommandsTest, AutoBeamsWithNothingSelectedTellTheUserToSelectAll)
{
    ScriptedMessageBoxResponder boxes;
    const int32_t steps = History().GetUndoStackLength();
    m_pView->OnApplyAutoBeamsToSelectedMeasures();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes().front().text, "Please use EDIT > Select All. Then apply.");
    EXPECT_EQ(History().GetUndoStackLength(), steps);
}

TEST_F(ScoreViewEditCommandsTest, TheExpressionDialogGivesItsText)
{
    struct Case
    {
        const char* label;
        QDialogButtonBox::StandardButton button;
        int nResult;
        std::string expected;
    };
    for (const Case& c :
         {Case{"OK", QDialogButtonBox::Ok, 1, "rit. molto"}, Case{"Cancel", QDialogButtonBox::Cancel, 2, "dolce"}}) {
        QString strShown;
        // The driver must exist before the dialog is run, because that call returns only after the
        // dialog closes. The step works on the open dialog in the meantime.
        ModalDriver driver(std::deque<Step>{[&](QDialog* pDialog) {
            // The text stands in the edit field of the dictionary's combo box.
            auto* pCombo = pDialog->findChild<QComboBox*>(QStringLiteral("combo1"));
            ASSERT_NE(pCombo, nullptr);
            strShown = pCombo->currentText();
            // The text is changed in both rows, so the Cancel row shows that an edit is dropped
            // and "dolce" stays.
            pCombo->setEditText(QStringLiteral("rit. molto"));
            Press(pDialog, c.button);
        }});
        std::string strText = "dolce";
        EXPECT_EQ(m_pView->RunExpressionDialog(strText), c.nResult) << c.label;
        EXPECT_EQ(strShown, QStringLiteral("dolce")) << c.label;
        EXPECT_EQ(strText, c.expected) << c.label;
        EXPECT_FALSE(driver.TimedOut());
    }
}

TEST_F(ScoreViewEditCommandsTest, TheChordDialogEditsTheChordAndRemembersIt)
{
    const QTemporaryDir home;
    // Keeps the test away from the user's own data directory. Declared after the temporary
    // directory, it is destroyed before that directory is removed.
    const ScopedEnvironment data("XDG_DATA_HOME", home.path().toUtf8().constData());
    // The last chord is static and outlives a dialog, so it is reset to keep chords from earlier
    // tests out.
    CGuchMainDlg::m_lastguch.GetData() = CGuitarChunkData();
    CGuitarChordChunk chord(0);
    CGuitarChunkData chosen;
    chosen.SetChordData(2, 0, "", "", "");
    chord.SetDataDirect(chosen);
    chord.SetDisplayModeDirect(1);
    const auto combo = [](QDialog* pDialog, const char* pszName) {
        return pDialog->findChild<QComboBox*>(QString::fromLatin1(pszName));
    };
    ModalDriver driver(std::deque<Step>{[&](QDialog* pDialog) {
        // The root list starts at 1 while its index starts at 0: root 2 shows as index 1, and
        // choosing index 3 gives root 4. The display mode equals its index.
        EXPECT_EQ(combo(pDialog, "comboBoxRoot")->currentIndex(), 1);
        EXPECT_EQ(combo(pDialog, "comboBoxDisplay")->currentIndex(), 1);
        combo(pDialog, "comboBoxRoot")->setCurrentIndex(3);
        combo(pDialog, "comboBoxTonality")->setEditText(QStringLiteral("m"));
        combo(pDialog, "comboBoxDisplay")->setCurrentIndex(2);
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    CGuitarChunkData edited;
    int nSetting = 0;
    ASSERT_EQ(m_pView->RunGuitarChordDialog(&chord, edited, nSetting), 1);
    EXPECT_EQ(edited.root, 4);
    EXPECT_EQ(CGuitarChunkData::GetNormTonality(edited.kind, true), "min");
    EXPECT_EQ(nSetting, 2);
    // Without a chord the dialog starts from the last one it showed.
    EXPECT_EQ(CGuchMainDlg::m_lastguch.GetData().root, 4);
    ModalDriver second(std::deque<Step>{[&](QDialog* pDialog) {
        EXPECT_EQ(combo(pDialog, "comboBoxRoot")->currentIndex(), 3);
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    EXPECT_EQ(m_pView->RunGuitarChordDialog(nullptr, edited, nSetting), 2);
    // The check inside the step counts only if the step ran, so that is confirmed here.
    EXPECT_EQ(second.StepsRun(), 1);
}

TEST_F(ScoreViewEditCommandsTest, ACancelledPartDialogInsertsNothing)
{
    ModalDriver driver(std::deque<Step>{[](QDialog* pDialog) { pDialog->reject(); }});
    const Bytes before = Save();
    m_pView->OnPartInsertBelow();
    // Shows that the dialog did open; a command that did nothing would also leave the score
    // unchanged.
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_EQ(m_pDocument->GetScore()->GetParts().size(), 1u);
    EXPECT_EQ(Save(), before);
}

TEST(ChxMessageBoxTest, TheCheckStateGoesInAndComesBack)
{
    struct Case
    {
        bool bIn;
        bool bTick;
        int nButton;
    };
    // The state passed in and the one the user leaves differ in both rows, so an unchanged flag
    // cannot pass. The second row also shows that the state comes back with button 2, not just
    // with button 1.
    for (const Case& c : {Case{false, true, 1}, Case{true, false, 2}}) {
        ScriptedCheckedMessageBox boxes({{c.nButton, c.bTick}});
        bool bChecked = c.bIn;
        EXPECT_EQ(ChxMessageBox(0xE000, 132, 30, 0x41, bChecked), c.nButton);
        EXPECT_EQ(bChecked, c.bTick);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes().front().checkText, "Do not display this dialog box in the future");
        EXPECT_EQ(boxes.Boxes().front().bChecked, c.bIn);
        EXPECT_EQ(boxes.Boxes().front().style, 0x41u);
    }
}

} // namespace
} // namespace vq::test
