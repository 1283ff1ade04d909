// "Choose track to record" on a song written by mido: the single wide list without two hands,
// the right list following the left while the hands are not split, the split pitch, and "Add
// Track" putting a named track after the left one in one undoable step.

#include "UI/MidiDialogs/MidiNewTrackDialog.h"

#include "Score/Operations/Core/UndoManager.h"
#include "Support/DialogControls.h"
#include "Support/ModalDriver.h"
#include "UI/MidiViews/MidiViewsFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

// The click goes to the viewport because visualItemRect() gives viewport coordinates and an item
// view takes its mouse events there. A missing row ends only this helper: ASSERT_NE returns from
// here, and the caller carries on.
void ClickRow(QListWidget* pList, int nRow)
{
    QListWidgetItem* pItem = pList->item(nRow);
    ASSERT_NE(pItem, nullptr);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, pList->visualItemRect(pItem).center());
}

// Clicks 6 pixels from the left edge at half height, where a check box draws its indicator. The
// middle of a widget stretched wider than its label could miss the part that reacts.
void Click(QWidget* pWidget)
{
    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(6, pWidget->height() / 2));
}

std::vector<std::string> Rows(QListWidget* pList)
{
    std::vector<std::string> rows;
    for (int i = 0; i < pList->count(); ++i)
        rows.push_back(pList->item(i)->text().toStdString());
    return rows;
}

class MidiNewTrackDialogTest : public MidiViewsFixture
{
protected:
    void SetUp() override
    {
        MidiViewsFixture::SetUp();
        m_pDocument = OpenSong();
        // A fatal failure in SetUp() keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_NE(m_pDocument, nullptr);
        m_pMidi = m_pDocument->GetMidi();
        ASSERT_NE(m_pMidi, nullptr);
        // Passing nullptr starts the walk and each track leads to the next. Leaving out the tempo
        // track keeps m_tracks in step with the list: m_tracks[0] is row 0, m_tracks[1] is row 1.
        for (CMidiTrack* p = m_pMidi->GetNextTrack(nullptr); p != nullptr; p = m_pMidi->GetNextTrack(p))
            if (!p->IsTempoTrack())
                m_tracks.push_back(p);
        ASSERT_EQ(m_tracks.size(), 2u) << "the melody and the chords";
    }
    // DoModal() returns only once the dialog is closed, so the steps are handed to the driver
    // beforehand and the last one has to press a closing button.
    static int Run(CMidiNewTrackDialog& dialog, std::deque<Step> steps)
    {
        ModalDriver driver(std::move(steps));
        const int nResult = dialog.DoModal();
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form; the dialog's result is still handed back.
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }
    // Builds the step without clicking anything: the button is looked up when the step runs, as
    // the dialog's form is only passed in then.
    static Step Ok()
    {
        return [](QDialog* pDialog) {
            Click(Named<QDialogButtonBox>(pDialog, "buttonBox")->button(QDialogButtonBox::Ok));
        };
    }
    std::string Name(const CMidiTrack* pTrack) const { return pTrack->GetDisplayName(false).GetString(); }

    // Borrowed pointers: the fixture does not delete the document, its MIDI model or the tracks.
    CVelzaQuorn4Doc* m_pDocument = nullptr;
    CMidi* m_pMidi = nullptr;
    std::vector<CMidiTrack*> m_tracks;
};

// Without two hands: one wide list of the tracks (no tempo track), the name edit and "Add
// Track"; the first track is chosen, and a click chooses another for both hands.
TEST_F(MidiNewTrackDialogTest, OneWideListWithoutTwoHands)
{
    CMidiNewTrackDialog dialog(m_pDocument);
    EXPECT_EQ(Run(dialog, {[&](QDialog* pDialog) {
                               EXPECT_EQ(pDialog->windowTitle().toStdString(), "Choose track to record");
                               auto* pLeft = Named<QListWidget>(pDialog, "listTrack1");
                               // Comparing the whole list also catches a tempo track row or a
                               // changed order.
                               EXPECT_EQ(Rows(pLeft), (std::vector<std::string>{Name(m_tracks[0]), Name(m_tracks[1])}));
                               EXPECT_EQ(pLeft->currentRow(), 0);
                               EXPECT_TRUE(pLeft->isVisible());
                               // isVisible() is false for every child of a hidden window too; the
                               // visible left list above shows that these are hidden one by one.
                               for (const char* pszHidden : {"listTrack2", "checkBox", "comboBox", "labelSplit",
                                                             "labelLeftTrack", "labelRightTrack"})
                                   EXPECT_FALSE(Named(pDialog, pszHidden)->isVisible()) << pszHidden;
                               EXPECT_TRUE(Named(pDialog, "labelNewTrack")->isVisible());
                               EXPECT_TRUE(Named(pDialog, "btnAddTrack")->isVisible());
                               EXPECT_EQ(Named<QLineEdit>(pDialog, "editNewTrack")->text().toStdString(), "new track");
                               EXPECT_GT(pLeft->width(), pDialog->width() / 2) << "over both lists";
                               ClickRow(pLeft, 1);
                           },
                           Ok()}),
              CDialog::kIdOk);
    EXPECT_EQ(dialog.GetLeftTrack(), m_tracks[1]);
    // The single list serves both hands, so the click on row 1 has to show in both getters.
    EXPECT_EQ(dialog.GetRightTrack(), m_tracks[1]);
    EXPECT_EQ(dialog.GetSplitPitch(), 0);
}

// Two hands: the right list follows the left while the hands are not split and is disabled;
// split, it chooses on its own; the split pitch starts at middle C.
TEST_F(MidiNewTrackDialogTest, TwoHandsSplitAndFollow)
{
    CMidiNewTrackDialog dialog(m_pDocument);
    // Set before Run(), since the step already finds the two-hand layout in place.
    dialog.m_bTwoHands = true;
    Run(dialog, {[&](QDialog* pDialog) {
                     auto* pLeft = Named<QListWidget>(pDialog, "listTrack1");
                     auto* pRight = Named<QListWidget>(pDialog, "listTrack2");
                     auto* pSplit = Named<QComboBox>(pDialog, "comboBox");
                     EXPECT_FALSE(Named(pDialog, "labelNewTrack")->isVisible());
                     EXPECT_TRUE(pRight->isVisible());
                     EXPECT_FALSE(pRight->isEnabled());
                     EXPECT_FALSE(pSplit->isEnabled());
                     EXPECT_EQ(pSplit->count(), 128);
                     // Row and pitch run in opposite directions: pitch = 127 - row, so middle C
                     // (60) is row 67 of the 128.
                     EXPECT_EQ(pSplit->currentIndex(), 127 - 60) << "from 127 down";
                     ClickRow(pLeft, 1);
                     EXPECT_EQ(pRight->currentRow(), 1) << "follows";
                     Click(Named(pDialog, "checkBox"));
                     EXPECT_TRUE(pRight->isEnabled());
                     EXPECT_TRUE(pSplit->isEnabled());
                     // Works only after the check box has enabled the list, as Qt drops mouse
                     // clicks on a disabled widget.
                     ClickRow(pRight, 0);
                     EXPECT_EQ(pLeft->currentRow(), 1);
                     EXPECT_EQ(dialog.GetRightTrack(), m_tracks[0]);
                     pSplit->setFocus();
                     // One row down goes from 67 to 68, which is pitch 127 - 68 = 59, the value
                     // expected after OK.
                     QTest::keyClick(pSplit, Qt::Key_Down);
                 },
                 Ok()});
    EXPECT_EQ(dialog.GetLeftTrack(), m_tracks[1]);
    EXPECT_EQ(dialog.GetRightTrack(), m_tracks[0]);
    EXPECT_EQ(dialog.GetSplitPitch(), 59);

    CMidiNewTrackDialog again(m_pDocument);
    again.m_bTwoHands = true;
    Run(again, {[&](QDialog* pDialog) {
                    Click(Named(pDialog, "checkBox"));
                    ClickRow(Named<QListWidget>(pDialog, "listTrack2"), 0);
                    Click(Named(pDialog, "checkBox"));
                    EXPECT_EQ(Named<QListWidget>(pDialog, "listTrack2")->currentRow(), 0) << "unsplit: the left's";
                    // Moving the left list after unsplitting shows that following has resumed: the
                    // right track ends as m_tracks[1], not the row 0 clicked while split.
                    ClickRow(Named<QListWidget>(pDialog, "listTrack1"), 1);
                },
                Ok()});
    EXPECT_EQ(again.GetRightTrack(), m_tracks[1]);
}

// "Add Track" puts "new track" after the left track, lists and chooses it; one undo step takes it
// away again, and it stays when the dialog is cancelled.
TEST_F(MidiNewTrackDialogTest, AddTrackAfterTheLeftTrack)
{
    CMidiPart* pPart = m_tracks[0]->GetPart();
    const int nTracks = pPart->GetNumTracks(false);
    CUndoManager* pUndo = m_pDocument->GetUndoManager();
    ASSERT_NE(pUndo, nullptr);
    // Track count and undo depth are noted first and compared by difference, so the test does not
    // depend on what opening the song left there.
    const int nSteps = pUndo->GetUndoStackLength();
    CMidiNewTrackDialog dialog(m_pDocument);
    EXPECT_EQ(Run(dialog, {[&](QDialog* pDialog) {
                      Click(Named(pDialog, "btnAddTrack"));
                      auto* pLeft = Named<QListWidget>(pDialog, "listTrack1");
                      ASSERT_EQ(pLeft->count(), 3);
                      // The left choice was row 0, so the new track lands in row 1 and pushes the
                      // chords to row 2.
                      EXPECT_EQ(pLeft->currentRow(), 1);
                      EXPECT_NE(pLeft->item(1)->text().toStdString().find("new track"), std::string::npos);
                      Click(Named<QDialogButtonBox>(pDialog, "buttonBox")->button(QDialogButtonBox::Cancel));
                  }}),
              CDialog::kIdCancel);
    ASSERT_EQ(pPart->GetNumTracks(false), nTracks + 1);
    // The melody's index in the part is searched for, because the part may also hold tracks that
    // m_tracks leaves out. The loop ends because the part was taken from this very track. With the
    // melody at 1, the new track is expected at 2 and the chords at 3.
    int nMelody = 0;
    while (pPart->GetTrack(static_cast<unsigned int>(nMelody)) != m_tracks[0])
        ++nMelody;
    CMidiTrack* pNew = pPart->GetTrack(static_cast<unsigned int>(nMelody + 1));
    EXPECT_EQ(std::string(pNew->GetName().GetString()), "new track");
    EXPECT_EQ(pPart->GetTrack(static_cast<unsigned int>(nMelody + 2)), m_tracks[1]);
    // Cancelling does not reset the choice either: the getter still gives the added track.
    EXPECT_EQ(dialog.GetLeftTrack(), pNew);
    EXPECT_EQ(pUndo->GetUndoStackLength(), nSteps + 1) << "one step";
    // Passing true undoes, which the restored count confirms. The added track has then left the
    // part, so pNew is not used from here on.
    UndoOrRedoDocument(m_pDocument, true);
    EXPECT_EQ(pPart->GetNumTracks(false), nTracks);
}

} // namespace
} // namespace vq::test
