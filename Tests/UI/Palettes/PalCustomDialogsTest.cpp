// The palette's value dialogs driven through their forms: the denominator stepping over odd
// values, the palette's copy of every spin change and when it is held back, the tool windows
// the palette shows for its checked command, and the rest count's modal use in a score window.

#include "Support/ScoreViewHitFixture.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Support/ModalDriver.h"
#include "UI/Palettes/PalCustomRestDlg.h"
#include "UI/Palettes/PalCustomRhytmicGroupDlg.h"
#include "UI/Palettes/PalCustomTimeSignatureDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Finds a spin by its object name in the form. It gives null both before the form has a window and
// when no spin has that name, so a renamed control shows up as a null pointer here.
VQQtSpinBox* Spin(CDialog& dialog, const char* pszName)
{
    return dialog.m_hWnd != nullptr ? dialog.m_hWnd->findChild<VQQtSpinBox*>(pszName) : nullptr;
}

// The palette's process-wide state, given back as it was found.
class PalCustomDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The copies are taken before the forms exist. They serve twice: TearDown puts them back,
        // and the test of the spin changes starts each of its cases from them.
        m_table = CEMFPalettes::m_aCmdState;
        m_nFlags = m_palettes.m_nFlags;
        m_customs = CEMFPalettes::m_aCustoms;
        ASSERT_TRUE(m_rest.Create(CPalCustomRestDlg::kDialogID, nullptr));
        ASSERT_TRUE(m_time.Create(CPalCustomTimeSignatureDlg::kDialogID, nullptr));
        ASSERT_TRUE(m_group.Create(CPalCustomRhytmicGroupDlg::kDialogID, nullptr));
        // The steps are counted from these numbers: a time signature of 3/4, a group of 3 and 1, a
        // rest of 2. The expected values in the tests rest on them.
        m_time.SetNumber(0, 3);
        m_time.SetNumber(1, 4);
        m_group.SetNumber(0, 3);
        m_group.SetNumber(1, 1);
        m_rest.SetNumber(0, 2);
    }
    void TearDown() override
    {
        // The palette is a singleton that outlives the fixture, and its list holds plain pointers
        // to the fixture's own dialogs. It has to be emptied before they go.
        m_palettes.m_customDialogs.clear();
        CEMFPalettes::m_aCmdState = m_table;
        m_palettes.m_nFlags = m_nFlags;
        CEMFPalettes::m_aCustoms = m_customs;
        for (CDialog* pDialog : std::initializer_list<CDialog*>{&m_rest, &m_time, &m_group})
            pDialog->DestroyWindow();
    }
    // Kept out of SetUp so that a test decides when the palette knows the dialogs; the first case
    // of the spin changes needs an empty list.
    void Register() { m_palettes.m_customDialogs = {&m_rest, &m_time, &m_group}; }
    // The order is that of the vector read from the dialogs in the test of the spin changes, with
    // the rest count at index 0, so that the two can be compared directly.
    static std::vector<int> Customs()
    {
        const CEMFPalettes::Customs& c = CEMFPalettes::m_aCustoms;
        return {c.nRestCount, c.aTimeSignature[0], c.aTimeSignature[1], c.aRhythmicGroup[0], c.aRhythmicGroup[1]};
    }
    // Every spin of the three forms one step up.
    void StepEverySpin()
    {
        // From the numbers of SetUp one step gives 3 for the rest, 4/6 for the time signature and
        // 4 and 2 for the group. The denominator goes from 4 to 5 and settles on 6.
        for (VQQtSpinBox* pSpin : {Spin(m_rest, "scrollBar1"), Spin(m_time, "scrollBar1"), Spin(m_time, "scrollBar2"),
                                   Spin(m_group, "scrollBar1"), Spin(m_group, "scrollBar2")})
            pSpin->stepBy(1);
    }

    CEMFPalettes& m_palettes = *CEMFPalettes::GetInstance();
    std::array<uint8_t, CEMFPalettes::kCommandCount> m_table{};
    uint64_t m_nFlags = 0;
    CEMFPalettes::Customs m_customs;
    CPalCustomRestDlg m_rest;
    CPalCustomTimeSignatureDlg m_time;
    CPalCustomRhytmicGroupDlg m_group;
};

TEST_F(PalCustomDialogsTest, TheDenominatorStepsOverOddValuesInTheDirectionOfTheChange)
{
    struct Case
    {
        const char* pszName;
        int nStart;
        Qt::Key key; // Qt::Key_unknown: type pszTyped and press Return
        const char* pszTyped;
        // Listed in ascending order, not in order of arrival: a step up from 4 is heard as 6 and
        // then 5, and stands here as 5, 6.
        std::vector<int> seen; // the spin's values on the way
        int nEnd;
    };
    // An odd value is passed in the direction of travel: 5 coming from 4 goes on to 6, 3 coming
    // from 4 goes on to 2, and 33 coming from 32 goes on to 34. The odd value 1 is kept. A step
    // down at 1 changes nothing, so no signal is heard.
    const Case cases[] = {
        {"up from 4", 4, Qt::Key_Up, "", {5, 6}, 6},
        {"down from 4", 4, Qt::Key_Down, "", {2, 3}, 2},
        {"down from 2", 2, Qt::Key_Down, "", {1}, 1},
        {"1 stays", 1, Qt::Key_Down, "", {}, 1},
        {"typed 32", 4, Qt::Key_unknown, "32", {32}, 32},
        {"typed 33 after 32", 32, Qt::Key_unknown, "33", {33, 34}, 34},
    };
    m_time.m_hWnd->show();
    VQQtSpinBox* pSpin = Spin(m_time, "scrollBar2");
    ASSERT_NE(pSpin, nullptr);
    // With tracking on, typing 32 would report 3 after the first key, and the stepping over odd
    // values would act on a half-typed number.
    EXPECT_FALSE(pSpin->keyboardTracking());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The start is set before the listener is connected, so it doesn't appear among the values
        // seen.
        m_time.SetNumber(1, c.nStart);
        ASSERT_EQ(pSpin->value(), c.nStart);
        std::vector<int> seen;
        const auto connection = QObject::connect(pSpin, &QSpinBox::valueChanged, [&seen](int v) { seen.push_back(v); });
        QLineEdit* pEdit = pSpin->findChild<QLineEdit*>("qt_spinbox_lineedit");
        pEdit->setFocus();
        if (c.key != Qt::Key_unknown) {
            QTest::keyClick(pEdit, c.key);
        } else {
            pEdit->selectAll();
            QTest::keyClicks(pEdit, c.pszTyped);
            QTest::keyClick(pEdit, Qt::Key_Return);
        }
        // The listener holds a reference to this case's vector, and the spin lives on into the
        // next case, so the connection must end here.
        QObject::disconnect(connection);
        // The settled value is set from inside the odd value's change, so it reaches this
        // listener first.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(pSpin->value(), c.nEnd);
        // The dialog's member must hold the settled value too, not the odd one passed on the way.
        EXPECT_EQ(m_time.m_nDenominator, c.nEnd);
        // Validating a settled value again must leave it alone.
        EXPECT_EQ(m_time.ValidateDenominator(c.nEnd), c.nEnd);
    }
}

TEST_F(PalCustomDialogsTest, SpinChangesReachThePaletteOnlyWhenItTakesThem)
{
    const std::vector<int> defaults = Customs();
    struct Case
    {
        const char* pszName;
        bool bRegistered;
        uint64_t nFlags;  // set during the change
        uint32_t nNoTool; // a command whose tool bit is cleared, 0 none
        bool bCopied;
    };
    const Case cases[] = {
        {"an empty list", false, 0, 0, false},
        {"while restoring", true, CEMFPalettes::kFlagRestoring, 0, false},
        {"the rest without its tool bit", true, 0, CEMFPalettes::kMultipleRest, false},
        {"registered", true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CEMFPalettes::m_aCustoms = m_customs;
        CEMFPalettes::m_aCmdState = m_table;
        m_palettes.m_customDialogs.clear();
        if (c.bRegistered)
            Register();
        // The flag is added to those found at the start, and the next case drops it again by
        // starting from the same copy.
        m_palettes.m_nFlags = m_nFlags | c.nFlags;
        if (c.nNoTool != 0)
            CEMFPalettes::Entry(c.nNoTool) &= static_cast<uint8_t>(~CEMFPalettes::kTool);
        // Showing values is no change.
        for (CDialog* pDialog : std::initializer_list<CDialog*>{&m_rest, &m_time, &m_group})
            pDialog->UpdateData(false);
        // A number set by the program changes the dialog but not the palette, even with the
        // dialogs registered. The step that follows therefore takes the numerator from 9 to 10.
        m_time.SetNumber(0, 9);
        EXPECT_EQ(Customs(), defaults);
        StepEverySpin();
        const std::vector<int> stepped = {m_rest.m_nCount, m_time.m_nNumerator, m_time.m_nDenominator,
                                          m_group.m_nDivisions, m_group.m_nValue};
        // The dialogs' own members follow their spins in each case; whether the palette copies
        // them is a separate matter.
        EXPECT_EQ(stepped, (std::vector<int>{3, 10, 6, 4, 2})) << "the dialogs took every step";
        std::vector<int> expected = c.bCopied ? stepped : defaults;
        if (c.nNoTool == CEMFPalettes::kMultipleRest) {
            // Only the command without its tool bit keeps its value.
            expected = stepped;
            expected[0] = defaults[0];
        }
        EXPECT_EQ(Customs(), expected);
        // The dialogs are shared by the cases, so they go back to the numbers of SetUp; otherwise
        // the next case would step from 10/6 instead of 3/4.
        m_time.SetNumber(0, 3);
        m_time.SetNumber(1, 4);
        m_group.SetNumber(0, 3);
        m_group.SetNumber(1, 1);
        m_rest.SetNumber(0, 2);
    }
}

TEST_F(PalCustomDialogsTest, ThePaletteShowsTheDialogOfItsCheckedCommand)
{
    Register();
    struct Case
    {
        uint32_t nCommand;
        bool aShown[3];
    };
    const Case cases[] = {
        {CEMFPalettes::kMultipleRest, {true, false, false}},
        {CEMFPalettes::kCustomTimeSignature, {false, true, false}},
        {CEMFPalettes::kCustomRhythmicGroup, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        // The cases run on the same dialogs without a reset, so from the second case on this also
        // checks that the dialog shown before is hidden again.
        m_palettes.UpdateCommandsState(c.nCommand);
        QCoreApplication::processEvents();
        const bool aShown[3] = {m_rest.m_hWnd->isVisible(), m_time.m_hWnd->isVisible(), m_group.m_hWnd->isVisible()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(aShown[i], c.aShown[i]) << "dialog " << i;
        EXPECT_TRUE(m_time.m_hWnd->windowFlags().testFlag(Qt::Tool));
    }
}

// A score window whose second measure is a rest of 120 bars.
class RestCountInAScoreWindow : public ScoreViewHitTest
{
protected:
    void BuildScore(WholeScoreBuilder& builder) override
    {
        // Three measures: two chords in the first, the long rest in the second, and nothing added
        // to the third.
        auto& grid = builder.AddPart(1, 3, "Horn");
        for (int i = 0; i < 3; ++i)
            grid.Width(i, 20000);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        grid.Chord(0, 2, 0, 0, 4, 0, {0x88006});
        grid.MultiRest(1, 120);
        builder.PageTemplate(0, 77724, 100584);
    }
    // Looks the second measure up on each call, so no pointer is carried across the change and its
    // undo.
    CSystem* Rest() const { return m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetSystemRef(1); }
    // Comparing saved bytes shows that the whole score came back, not just the count.
    Bytes Save() const
    {
        CZAZSaver saver(CString(""));
        m_pDocument->GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }
};

TEST_F(RestCountInAScoreWindow, ReturnSetsTheCountInOneStepAndEscapeChangesNothing)
{
    ASSERT_EQ(Rest()->GetMultiRest(), 120);
    const Bytes before = Save();
    CUndoManager& undo = *m_pDocument->GetUndoManager();
    int nShown = 0;
    {
        // The driver has to be set up before the command, because the call below returns only once
        // the modal dialog has closed.
        ModalDriver driver({[&nShown](QDialog* pDialog) {
            VQQtSpinBox* pSpin = pDialog->findChild<VQQtSpinBox*>("scrollBar1");
            nShown = pSpin->value();
            QLineEdit* pEdit = pSpin->findChild<QLineEdit*>("qt_spinbox_lineedit");
            pEdit->setFocus();
            // Without the selection the 7 would be added to the digits of 120 instead of replacing
            // them.
            pEdit->selectAll();
            QTest::keyClicks(pEdit, "7");
            QTest::keyClick(pEdit, Qt::Key_Return);
        }});
        m_pContext->MultiMeasureRestProperties(Rest());
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(nShown, 120);
    EXPECT_EQ(Rest()->GetMultiRest(), 7);
    // Setting the count must be a single step, so that one undo is enough to bring back 120.
    ASSERT_EQ(undo.GetUndoStackLength(), 1);
    EXPECT_EQ(undo.GetLastOperation()->GetNameID(), 44164u);
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(Rest()->GetMultiRest(), 120);
    EXPECT_EQ(Save(), before);

    {
        ModalDriver driver({[](QDialog* pDialog) { QTest::keyClick(pDialog, Qt::Key_Escape); }});
        m_pContext->MultiMeasureRestProperties(Rest());
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    EXPECT_EQ(Rest()->GetMultiRest(), 120);
    // The undo above took the only operation off the stack, and a dialog left with Escape must not
    // put one on.
    EXPECT_EQ(undo.GetUndoStackLength(), 0);
    EXPECT_EQ(Save(), before);
}

} // namespace
} // namespace vq::test
