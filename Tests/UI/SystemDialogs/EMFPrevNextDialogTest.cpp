// The system dialogs' base in a score window: the six Prev/Next buttons follow the editing
// controller's place, a move with unapplied changes asks as setting 769 says (the question
// answered by script), and the list cell under the pointer is found from the list's tab stops.
// The base has no form of its own beyond the buttons; a small dialog that records what the base
// calls takes them in, as each system dialog's form does.

#include "UI/SystemDialogs/EMFPrevNextDialog.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/ModalDriver.h"
#include "Support/ScoreViewHitFixture.h"
#include "Support/ScriptedCheckedMessageBox.h"
#include "UI/SystemDialogs/ScrollListBox.h"

#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

struct ProbeForm
{
    QVBoxLayout* layout = nullptr;
    QListWidget* listWidget = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog)
    {
        // The list is item 0 of the layout and the button box item 1, an order the probe relies on
        // when it puts the Prev/Next buttons in. The dialog is the parent of the widgets and
        // deletes them.
        layout = new QVBoxLayout(pDialog);
        listWidget = new QListWidget(pDialog);
        layout->addWidget(listWidget);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
        layout->addWidget(buttonBox);
    }
};

// Asks before a move, as the relink dialog does, and records its applies (with the line the
// controller was on) and its reloads.
class ProbeDialog : public CEMFPrevNextDialog
{
public:
    static constexpr uint32_t kDialogID = 29990;
    static constexpr int kIdList = 1120;

    ProbeDialog() : CEMFPrevNextDialog(kDialogID, nullptr)
    {
        // The form is built by a stored callback and not in the constructor. It captures this, so
        // the probe has to stay where it is until the dialog has been made.
        DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] {
            auto* pUI = new VQQtDialogUIImpl<ProbeForm>();
            auto* pDialog = new VQQtDialog(pUI, nullptr, this);
            // Index 1 puts the six buttons between the list and the button box.
            pUI->Ui()->layout->insertWidget(1, GetPrevNextWidget());
            // The id given here is the one DoDataExchange looks for; without it m_list would not
            // be tied to the widget.
            SetControlID(pUI->Ui()->listWidget, kIdList, 0);
            return pDialog;
        });
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CEMFPrevNextDialog::DoDataExchange(pDX);
        DDX_Control(pDX, kIdList, m_list);
    }
    // The result decides whether the move goes on: false, after Cancel, leaves the controller
    // where it is and brings no reload.
    bool PreChangePrevNext() override { return PreChangePrevNextWithAsk(); }
    void PostChangePrevNext() override { ++m_nReloads; }
    // Notes the system the controller is on at that moment, which tells an apply before the move
    // from one after it. It leaves m_bModified alone, and the test of setting 769 counts on that.
    void OnApply() override { m_applied.push_back(m_pScoreContext->GetCurrentSystem()); }

    CScrollListBox m_list;
    int m_nReloads = 0;
    // Pointers into the score, kept only to be compared.
    std::vector<const CZAZSystem*> m_applied;
};

// Null when the id belongs to something other than a push button.
QPushButton* Button(QDialog* pDialog, int nID)
{
    return qobject_cast<QPushButton*>(::vq::GetDlgItem(pDialog, nID));
}

// Cancel ends the modal loop, so DoModal returns to the test.
void Close(QDialog* pDialog)
{
    QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

// Two parts of twelve measures; the first on short pages, so that it has several pages of
// several lines.
class PrevNextDialogTest : public ScoreViewHitTest
{
protected:
    void BuildScore(WholeScoreBuilder& builder) override
    {
        for (const char* pszName : {"Flute", "Oboe"}) {
            auto& grid = builder.AddPart(1, 12, pszName);
            for (int i = 0; i < 12; ++i) {
                // Three measures of 30000 would make 90000, wider than the page's 77724, so twelve
                // measures need several lines; the first part's low page of 28000 then spreads
                // them over several pages.
                grid.Width(i, 30000);
                grid.Chord(0, i, 0, 0, 4, 0, {0x88004});
            }
            grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        }
        builder.PageTemplate(0, 77724, 28000);
        builder.PageTemplate(1, 77724, 100584);
    }
    void ToFirstLine()
    {
        // Page 1 alone is not enough, as the controller may stand on a later line of it; stepping
        // back ends at the very first line. The test of setting 769 needs this before each run,
        // since the run before may have moved on.
        m_pContext->GoTo(kGoToPage, 1);
        while (m_pContext->HasPrevSystem())
            m_pContext->ChangeToPrevSystem();
    }
    // The six buttons' enabled states while the dialog is up, in id order.
    std::vector<bool> ButtonStates()
    {
        std::vector<bool> states;
        ProbeDialog dialog;
        // The context is set before DoModal, as the buttons take their states from it when the
        // dialog comes up.
        dialog.m_pScoreContext = m_pContext;
        ModalDriver driver({[&](QDialog* pDialog) {
            // Counts on the six ids being consecutive: previous part, page and system, then next
            // system, page and part.
            for (int nID = CEMFPrevNextDialog::kIdPrevPart; nID <= CEMFPrevNextDialog::kIdNextPart; ++nID)
                states.push_back(Button(pDialog, nID)->isEnabled());
            Close(pDialog);
        }});
        dialog.DoModal();
        EXPECT_EQ(driver.StepsRun(), 1);
        return states;
    }
};

class OneLineScore : public PrevNextDialogTest
{
protected:
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(1, 2, "Flute");
        // Two measures of 15000 make 30000, well within the page's 77724, so there is one line,
        // one page and one part and nowhere to move.
        grid.Width(0, 15000).Width(1, 15000).Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        builder.PageTemplate(0, 77724, 100584);
    }
};

TEST_F(PrevNextDialogTest, ButtonsFollowTheControllersPlace)
{
    ToFirstLine();
    ASSERT_TRUE(m_pContext->HasNextSystem() && m_pContext->HasNextPage() && m_pContext->HasNextPart())
        << "the fixture needs more lines, pages and parts";
    // At the very start nothing lies before the current line, so the three Prev buttons are off
    // and the three Next buttons on.
    EXPECT_EQ(ButtonStates(), (std::vector<bool>{false, false, false, true, true, true}));
    m_pContext->ChangeToNextPart();
    // The second of two parts has a part before it and none after. The four states between are
    // taken from the controller, so they hold whatever line it lands on.
    EXPECT_EQ(ButtonStates(), (std::vector<bool>{true, m_pContext->HasPrevPage(), m_pContext->HasPrevSystem(),
                                                 m_pContext->HasNextSystem(), m_pContext->HasNextPage(), false}));
}

TEST_F(OneLineScore, AScoreOfOneLineHasEveryButtonDisabled)
{
    EXPECT_EQ(ButtonStates(), std::vector<bool>(6, false));
}

// Setting 0 asks, 1 applies without asking and 2 discards without asking. All 36 combinations of
// setting, pending change, answer and tick are run, so the cases where no box may appear are
// covered too.
TEST_F(PrevNextDialogTest, AMoveWithChangesPendingDoesWhatSetting769AndTheAnswerSay)
{
    constexpr int kApply = CCheckedMessageBox::kIdFirstButton;
    constexpr int kDiscard = CCheckedMessageBox::kIdSecondButton;
    constexpr int kCancel = CCheckedMessageBox::kIdThirdButton;
    for (const int nSetting : {0, 1, 2}) {
        for (const bool bModified : {false, true}) {
            for (const int nAnswer : {kApply, kDiscard, kCancel}) {
                for (const bool bTick : {false, true}) {
                    SCOPED_TRACE("769=" + std::to_string(nSetting) + (bModified ? " modified" : "") + " answer "
                                 + std::to_string(nAnswer) + (bTick ? " ticked" : ""));
                    // Written anew for each run, because a ticked answer in an earlier one may
                    // have stored 1 or 2.
                    m_settings.SetPropertyValue_int(CVelzaQuorn4App::kPropPrevNextAnswer, nSetting);
                    ToFirstLine();
                    const CZAZSystem* pFirst = m_pContext->GetCurrentSystem();
                    ScriptedCheckedMessageBox boxes({{nAnswer, bTick}});
                    ProbeDialog dialog;
                    dialog.m_pScoreContext = m_pContext;
                    // Neither 0 nor 1, so a step that never ran shows up in the check below.
                    int32_t nModifiedAfter = -1;
                    ModalDriver driver({[&](QDialog* pDialog) {
                        // Set once the dialog is up, just before the click that has to react to
                        // it.
                        dialog.m_bModified = bModified ? 1 : 0;
                        QTest::mouseClick(Button(pDialog, CEMFPrevNextDialog::kIdNextSystem), Qt::LeftButton);
                        // Read before Close, so that it shows the effect of the move alone.
                        nModifiedAfter = dialog.m_bModified;
                        Close(pDialog);
                    }});
                    dialog.DoModal();
                    ASSERT_EQ(driver.StepsRun(), 1);

                    const bool bAsked = bModified && nSetting == 0;
                    const bool bCancelled = bAsked && nAnswer == kCancel;
                    // Applied either silently under setting 1 or by the answer Apply under setting
                    // 0. Under setting 2 nothing is applied, yet the move still goes ahead.
                    const bool bApplied = bModified && (nSetting == 1 || (bAsked && nAnswer == kApply));
                    EXPECT_EQ(boxes.Boxes().size(), bAsked ? 1u : 0u);
                    EXPECT_EQ(m_pContext->GetCurrentSystem() == pFirst, bCancelled) << "moved unless cancelled";
                    EXPECT_EQ(dialog.m_nReloads, bCancelled ? 0 : 1);
                    ASSERT_EQ(dialog.m_applied.size(), bApplied ? 1u : 0u);
                    if (bApplied) {
                        EXPECT_EQ(dialog.m_applied[0], pFirst) << "applied before the move";
                    }
                    const bool bDiscarded = bAsked && nAnswer == kDiscard;
                    // Only the answer Discard clears the flag. After an apply it stays 1 because
                    // the probe's OnApply does not reset it, after Cancel the change is still
                    // pending, and setting 2 leaves it at 1 as well.
                    EXPECT_EQ(nModifiedAfter, bModified && !bDiscarded ? 1 : 0);
                    int nStored = nSetting;
                    // The tick turns the answer into the new setting: Apply stores 1 and Discard
                    // 2. With Cancel the tick is ignored and the setting stays 0.
                    if (bAsked && bTick && nAnswer != kCancel)
                        nStored = nAnswer == kApply ? 1 : 2;
                    EXPECT_EQ(m_settings.GetPropertyValue_int(CVelzaQuorn4App::kPropPrevNextAnswer), nStored);
                    if (bAsked) {
                        const CCheckedMessageBox::Box& box = boxes.Boxes()[0];
                        EXPECT_EQ(box.buttons, (std::vector<std::string>{"Apply", "Discard", "Cancel"}));
                        EXPECT_EQ(box.checkText, "Do not display this dialog box in the future");
                        EXPECT_FALSE(box.bChecked);
                    }
                }
            }
        }
    }
}

TEST_F(PrevNextDialogTest, TheCellRightOfTheLastStopIsTheColumnAfterIt)
{
    // The pointer goes back where it was: other tests hover with it.
    const QPoint pointer = QCursor::pos();
    ProbeDialog dialog;
    dialog.m_pScoreContext = m_pContext;
    int nColumn = -1;
    CPoint cell(0, 0);
    CRect rect;
    QRect expected;
    bool bEditorMoved = true;
    ModalDriver driver({[&](QDialog* pDialog) {
        // Two stops make three columns: up to 40, from 40 to 90, and from 90 to the right edge.
        // The pointer at x 150 is therefore in column 2.
        const int stops[] = {40, 90};
        dialog.m_list.SetTabStops(2, stops);
        dialog.m_list.AddString("Flute\tFl.\t1");
        dialog.m_list.AddString("Oboe\tOb.\t2");
        dialog.m_list.SetCurSel(1);
        auto* pList = pDialog->findChild<QListWidget*>();
        const QRect row = pList->visualItemRect(pList->item(1));
        // GetListCell is given no position and works from the real pointer, so the pointer is
        // moved there, in screen coordinates.
        QCursor::setPos(pList->viewport()->mapToGlobal(QPoint(150, row.center().y())));
        nColumn = dialog.GetListCell(&dialog.m_list, nullptr, cell, &rect, true);
        // The cell's rectangle is expected in the dialog's coordinates, not the list's, starting
        // at the last stop.
        const QPoint topLeft = pList->viewport()->mapTo(pDialog, QPoint(90, row.top()));
        expected = QRect(topLeft, QSize(row.right() - 90, row.bottom() - row.top()));
        // An id that is no editor's moves nothing.
        const QRect before = pList->geometry();
        dialog.BeginListEdit(&dialog.m_list, 1200, rect);
        // The flag starts as true, so the final check also fails if this step is never reached.
        bEditorMoved = pList->geometry() != before;
        Close(pDialog);
    }});
    dialog.DoModal();
    // Put back before the first ASSERT, which would leave the test on failure and keep the pointer
    // where it was moved.
    QCursor::setPos(pointer);
    ASSERT_EQ(driver.StepsRun(), 1);
    EXPECT_EQ(nColumn, 2);
    // The column is x and the row is y: column 2 of row 1, "Oboe".
    EXPECT_EQ(cell, CPoint(2, 1));
    EXPECT_EQ(rect.left, expected.left());
    EXPECT_EQ(rect.top, expected.top());
    EXPECT_EQ(rect.Width(), expected.width());
    EXPECT_FALSE(bEditorMoved);
}

} // namespace
} // namespace vq::test
