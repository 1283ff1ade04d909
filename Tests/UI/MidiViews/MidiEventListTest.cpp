// The event list of the started program on the song mido writes and a score of two parts: its
// filters, its copy as text, its pages, how it follows a removed track and the synchronised
// scrolling of the MIDI views.

#include "UI/MidiViews/MidiEventList.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/Hint.h"
#include "MIDI/Model/MidiClipboard.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/DialogControls.h"
#include "Support/MidiPlayDump.h"
#include "Support/ModalDriver.h"
#include "Support/PaintCanvas.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/MidiViews/MidiEventListBox.h"
#include "UI/MidiViews/MidiPerPartView.h"
#include "UI/MidiViews/MidiViewsFixture.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

// Drives the event list of a running program with mouse clicks, commands and direct handler calls,
// and checks the result in its rows, the undo stack, the clipboards and written MIDI files. A test
// opens a document through the base fixture, opens a list on one of its tracks and then works on
// the list box inside it. Notes are mostly looked up by pitch, because filters and edits shift the
// row numbers. Trigger respects whether a command is enabled, while calling a handler directly
// does not, and several tests depend on that difference. The MIDI clipboard and the settings
// outlive a document, so they are emptied or put back.
class MidiEventListTest : public MidiViewsFixture
{
protected:
    void SetUp() override
    {
        MidiViewsFixture::SetUp();
        // SetUp runs before each test but the actions belong to the whole process, so a static
        // flag limits the registration to the first test that gets here.
        static bool bRegistered = false;
        if (!bRegistered) {
            CMidiEventList::RegisterActions();
            bRegistered = true;
        }
        // The enabled state of Paste depends on this clipboard. Starting empty lets a test expect
        // Paste to be off until it has copied something itself.
        if (CMidiClipboard* pClipboard = GetMidiClipboard())
            pClipboard->Clear();
    }
    void TearDown() override
    {
        // Emptied while the fixture's documents are still there, and before the next test can see
        // what this one copied.
        if (CMidiClipboard* pClipboard = GetMidiClipboard())
            pClipboard->Clear();
        MidiViewsFixture::TearDown();
    }

    // Opens a new event list on the track, taking the part from the track; with no track both go
    // in as null. The result is null if the document makes no view or one of another type, so
    // callers assert on it. Pending events are processed first, so that the window is laid out
    // before a test clicks into it.
    static CMidiEventList* OpenList(CVelzaQuorn4Doc* pDocument, CMidiTrack* pTrack = nullptr)
    {
        CMidiPart* pPart = pTrack != nullptr ? pTrack->GetPart() : nullptr;
        auto* pList = dynamic_cast<CMidiEventList*>(pDocument->NewMidiView(kMidiViewEventList, pPart, pTrack));
        QCoreApplication::processEvents();
        return pList;
    }
    // The list of the song's melody.
    CMidiEventList* OpenMelody(CVelzaQuorn4Doc*& pSong)
    {
        // The document comes back through the reference even when no list could be opened. A null
        // list therefore covers both failures, and callers need to check only that.
        pSong = OpenSong();
        return pSong != nullptr ? OpenList(pSong, Melody(pSong)) : nullptr;
    }
    // The song's tracks: the tempo track, the melody, the chords.
    static CMidiTrack* Melody(CVelzaQuorn4Doc* pSong)
    {
        // GetNextTrack(nullptr) yields the first track, so the inner call gives the tempo track
        // and the outer one the track after it.
        return pSong->GetMidi()->GetNextTrack(pSong->GetMidi()->GetNextTrack(nullptr));
    }
    static CMidiTrack* Chords(CVelzaQuorn4Doc* pSong) { return pSong->GetMidi()->GetNextTrack(Melody(pSong)); }
    static QCheckBox* Box(CMidiEventList* pList, const char* pszName)
    {
        return pList->m_hWnd->findChild<QCheckBox*>(QString::fromLatin1(pszName));
    }
    // Selects a row the way a user does, through the viewport, because visualRect answers in
    // viewport coordinates. Without a modifier the click replaces the selection; with Control it
    // adds the row. The row must exist and be scrolled into view.
    static void ClickRow(CMidiEventList* pList, int nRow, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QListView* pView = pList->GetListBox().GetListView();
        const QRect rect = pView->visualRect(pView->model()->index(nRow, 0));
        QTest::mouseClick(pView->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    // The row of the note of the pitch, -1 without one.
    static int NoteRow(CMidiEventListBox& box, int nPitch)
    {
        // Rows that are not notes fail the cast and are passed over. The first match wins, so a
        // pitch that occurs twice gives its upper row.
        for (int i = 0; i < box.GetCount(); ++i)
            if (auto* pNote = dynamic_cast<CMidiNote*>(box.GetEvent(i));
                pNote != nullptr && pNote->GetPitch() == nPitch)
                return i;
        return -1;
    }
    // Counts the listed rows whose kind is among the given bits. A row counts once however many
    // bits are asked for, so a mask of several kinds gives the sum of their rows.
    static int RowsOfKinds(CMidiEventListBox& box, uint32_t nBits)
    {
        int nCount = 0;
        for (int i = 0; i < box.GetCount(); ++i)
            nCount += (CMidiEventListBox::FilterBitOf(box.GetEvent(i)) & nBits) != 0 ? 1 : 0;
        return nCount;
    }
};

// Copying without a selection must leave both clipboards alone. With three rows selected it must
// write a caption line and three row lines in display time, whatever time the list is showing.
TEST_F(MidiEventListTest, CopyPutsTheCaptionsAndTheSelectedRowsAsTextLines)
{
    CVelzaQuorn4Doc* pSong = OpenSong();
    ASSERT_NE(pSong, nullptr);
    CMidiEventList* pList = OpenList(pSong, Melody(pSong));
    ASSERT_NE(pList, nullptr);
    CMidiEventListBox& box = pList->GetListBox();
    ASSERT_GE(box.GetCount(), 3);
    EXPECT_EQ(pList->GetTimeType(), kMidiDisplayTime) << "a MIDI file shows display times";

    // A marker text: if the refused copy wrote anything to the system clipboard, even an empty
    // string, the comparison below would notice.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ASSERT_NE(GetMidiClipboard(), nullptr);
    EXPECT_FALSE(RefreshedAction(cmd::kEditCopy)->isEnabled()) << "nothing selected";
    EXPECT_FALSE(pList->CopyTrackToClipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(GetMidiClipboard()->IsEmpty()) << "nor the MIDI clipboard";

    // The plain click starts a new selection and the two Control clicks extend it, which leaves
    // rows 0 to 2 selected.
    ClickRow(pList, 0);
    ClickRow(pList, 1, Qt::ControlModifier);
    ClickRow(pList, 2, Qt::ControlModifier);
    ASSERT_EQ(box.GetSelCount(), 3);
    // The list is switched to play time before the copy, so that the comparison with display-time
    // strings below shows the copy does not follow the list's current mode.
    ASSERT_TRUE(Trigger(cmd::kShowActualPlayback));
    ASSERT_EQ(pList->GetTimeType(), kMidiPlayTime);
    ASSERT_TRUE(Trigger(cmd::kEditCopy));

    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << "carriage returns alone";
    ASSERT_TRUE(text.endsWith(QLatin1Char('\r')));
    // Each line ends in a carriage return, so the caption and three rows split into five pieces,
    // the last of them empty.
    const QStringList lines = text.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 5) << "four lines and nothing after the last";
    EXPECT_EQ(lines[0], QStringLiteral("Type\tVoice\tTime\tDuration\tPitch\tVelocity"));
    for (int nRow = 0; nRow < 3; ++nRow) {
        SCOPED_TRACE(nRow);
        const QStringList fields = lines[nRow + 1].split(QLatin1Char('\t'));
        // A row carries ten fields although the caption line names six, so the two cannot be
        // matched by their number of columns.
        ASSERT_EQ(fields.size(), 10);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(fields[i].toStdString(),
                      std::string(box.GetEvent(nRow)->GetParamString(i, kMidiDisplayTime).GetString()))
                << "field " << i << " in display time";
    }
}

// In play time the editing commands are off and do nothing when called; Copy stays on.
TEST_F(MidiEventListTest, PlayTimeTurnsTheEditingCommandsOff)
{
    CVelzaQuorn4Doc* pSong = nullptr;
    CMidiEventList* pList = OpenMelody(pSong);
    ASSERT_NE(pList, nullptr);
    CMidiClipboard* pClipboard = GetMidiClipboard();
    ASSERT_NE(pClipboard, nullptr);
    // Cut, Clear and the velocity change need a selection, and the two pastes need a filled MIDI
    // clipboard. The test first withholds both conditions, then meets both, and finally changes
    // just the time type.
    const uint32_t editing[] = {cmd::kEditCut, cmd::kEditClear, cmd::kEditPaste, cmd::kEditPasteSpecial,
                                cmd::kMidiVelocityDuration};
    for (const uint32_t nID : editing)
        EXPECT_FALSE(RefreshedAction(nID)->isEnabled()) << nID << ": nothing selected, nothing copied";

    // One click and one copy satisfy all five commands: the note stays selected and the clipboard
    // is no longer empty.
    ClickRow(pList, NoteRow(pList->GetListBox(), 74));
    ASSERT_TRUE(Trigger(cmd::kEditCopy));
    ASSERT_FALSE(pClipboard->IsEmpty());
    for (const uint32_t nID : editing)
        EXPECT_TRUE(RefreshedAction(nID)->isEnabled()) << nID << " in display time";

    ASSERT_TRUE(Trigger(cmd::kShowActualPlayback));
    ASSERT_EQ(pList->GetTimeType(), kMidiPlayTime);
    for (const uint32_t nID : editing)
        EXPECT_FALSE(RefreshedAction(nID)->isEnabled()) << nID << " in play time";
    EXPECT_TRUE(RefreshedAction(cmd::kEditCopy)->isEnabled());
    // Called directly, the handlers get past the disabled actions, so they have to refuse by
    // themselves. An unchanged undo length shows that no step was recorded, and the note of pitch
    // 74 must still be listed.
    const int32_t nSteps = pSong->GetUndoManager()->GetUndoStackLength();
    pList->OnEditCut();
    pList->OnEditDelete();
    pList->OnEditPaste();
    EXPECT_EQ(pSong->GetUndoManager()->GetUndoStackLength(), nSteps);
    EXPECT_GE(NoteRow(pList->GetListBox(), 74), 0);
}

// The list's copy, paste at the current row, cut, erase and velocity change, each one step, as
// mido reads the written file.
TEST_F(MidiEventListTest, TheEditingCommandsAsMidoReadsTheFile)
{
    CVelzaQuorn4Doc* pSong = nullptr;
    CMidiEventList* pList = OpenMelody(pSong);
    ASSERT_NE(pList, nullptr);
    CMidiEventListBox& box = pList->GetListBox();
    CMidi* pMidi = pSong->GetMidi();
    CMidiClipboard* pClipboard = GetMidiClipboard();
    ASSERT_NE(pClipboard, nullptr);
    CUndoManager& undo = *pSong->GetUndoManager();
    const std::string written = PathOf("written.mid");
    // The melody's lines (the second track) as mido reads the written file.
    const auto melody = [&] {
        // Writes the model as it stands now and reads it back through mido, so each comparison
        // covers the file rather than the list's own view of the data. A multiset ignores the
        // order of lines at the same tick but still notices a doubled or missing one.
        CMidiFileWriter writer(pMidi);
        EXPECT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(written.c_str()), CMidiFileWriter::kDocumentFormat));
        std::istringstream in(MidoDump(written, false));
        std::multiset<std::string> lines;
        // Starts at -1 because the first \"track \" line raises it to 0. Lines gathered while it
        // is 1 thus belong to the second track, and the heading lines themselves are left out.
        int nTrack = -1;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("track ", 0) == 0)
                ++nTrack;
            else if (nTrack == 1)
                lines.insert(line);
        }
        return lines;
    };
    const std::multiset<std::string> before = melody();
    // A line starts with the tick and ends with pitch and velocity: pitch 72 starts at tick 0 with
    // velocity 90, pitch 74 at tick 96 with velocity 80. The edits below are stated as changes to
    // these lines, so they must be there exactly once.
    ASSERT_EQ(before.count("0 on 0 72 90"), 1U);
    ASSERT_EQ(before.count("96 on 0 74 80"), 1U);

    ClickRow(pList, NoteRow(box, 72));
    ASSERT_TRUE(Trigger(cmd::kEditCopy));
    EXPECT_FALSE(pClipboard->IsEmpty()) << "the selection went into the MIDI clipboard too";
    EXPECT_EQ(melody(), before) << "a copy changes nothing";

    // A paste goes in at the current row's time, the last note's.
    ClickRow(pList, NoteRow(box, 76));
    ASSERT_TRUE(Trigger(cmd::kEditPaste));
    ASSERT_EQ(undo.GetUndoStackLength(), 1);
    std::multiset<std::string> pasted = before;
    // The copied note moves from tick 0 to tick 288, where the note of pitch 76 starts, and keeps
    // its length of 96 ticks, so its end lands on 384.
    pasted.insert("288 on 0 72 90");
    pasted.insert("384 off 0 72 64");
    EXPECT_EQ(melody(), pasted);

    const struct
    {
        uint32_t nID;
        bool bFillsClipboard;
    } removals[] = {{cmd::kEditCut, true}, {cmd::kEditClear, false}};
    // Both commands remove the same note and differ only in whether they fill the MIDI clipboard.
    // Each round ends with an undo, so the second starts from the same pasted state as the first.
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.nID);
        // The earlier copy, or the cut of the previous round, would still be in there and hide
        // whether this command filled it.
        pClipboard->Clear();
        ClickRow(pList, NoteRow(box, 74));
        ASSERT_TRUE(Trigger(removal.nID));
        // The paste is step one and the removal step two. The undo at the end of the round brings
        // the length back to 1, which is why the same number holds for both rounds.
        EXPECT_EQ(undo.GetUndoStackLength(), 2);
        std::multiset<std::string> removed = pasted;
        // The expected text loses both the start and the end of the note; a removal that left the
        // end at tick 288 behind would fail here.
        removed.erase("96 on 0 74 80");
        removed.erase("288 off 0 74 64");
        EXPECT_EQ(melody(), removed);
        EXPECT_EQ(NoteRow(box, 74), -1) << "the rows follow";
        EXPECT_EQ(!pClipboard->IsEmpty(), removal.bFillsClipboard);
        ASSERT_TRUE(Trigger(cmd::kEditUndo));
        EXPECT_EQ(melody(), pasted);
        EXPECT_GE(NoteRow(box, 74), 0);
    }

    ClickRow(pList, NoteRow(box, 74));
    // The steps must be in place before the command is triggered, because the modal dialog keeps
    // control until it is closed.
    ModalDriver driver({[](QDialog* pDialog) {
        auto* pEdit = Named<QLineEdit>(pDialog, "editVelocity");
        // Selecting everything first makes the typed value replace the preset one. The value acts
        // as a percentage: 50 turns velocity 80 into 40, and the end at tick 288 stays, so the
        // duration is untouched.
        pEdit->selectAll();
        pEdit->insert("50");
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    ASSERT_TRUE(Trigger(cmd::kMidiVelocityDuration));
    EXPECT_FALSE(driver.TimedOut());
    // Still two steps: the paste and this change. The undone removals no longer count, and the
    // dialog records its work as a single step.
    EXPECT_EQ(undo.GetUndoStackLength(), 2);
    std::multiset<std::string> halved = pasted;
    halved.erase("96 on 0 74 80");
    halved.insert("96 on 0 74 40");
    EXPECT_EQ(melody(), halved);
}

// Global Settings opens the file settings; Cancel records nothing.
TEST_F(MidiEventListTest, TheFileSettingsOpenFromTheList)
{
    CVelzaQuorn4Doc* pSong = nullptr;
    CMidiEventList* pList = OpenMelody(pSong);
    ASSERT_NE(pList, nullptr);
    QString title;
    ModalDriver driver({[&title](QDialog* pDialog) {
        title = pDialog->windowTitle();
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    ASSERT_TRUE(Trigger(cmd::kFileSettings));
    // One step run means that a dialog really opened and was answered; a command that did nothing
    // would leave the count at 0.
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_EQ(title, QStringLiteral("File Settings"));
    EXPECT_EQ(pSong->GetUndoManager()->GetUndoStackLength(), 0);
}

// A double-clicked event opens in the MIDI event dialog, over the list.
TEST_F(MidiEventListTest, ADoubleClickedEventOpensInTheEventDialog)
{
    CVelzaQuorn4Doc* pSong = nullptr;
    CMidiEventList* pList = OpenMelody(pSong);
    ASSERT_NE(pList, nullptr);
    CMidiTrackEvent* pEvent = pList->GetListBox().GetEvent(NoteRow(pList->GetListBox(), 74));
    ASSERT_NE(pEvent, nullptr);
    QString title;
    QWidget* pParent = nullptr;
    // Title and parent are read while the dialog is open, as it need not exist any more once the
    // handler has returned.
    ModalDriver driver({[&](QDialog* pDialog) {
        title = pDialog->windowTitle();
        pParent = pDialog->parentWidget();
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    pList->OnEventDoubleClicked(pEvent);
    EXPECT_EQ(driver.StepsRun(), 1);
    // The title is the event's own type text, the same string that fills field 0 of its row.
    EXPECT_EQ(title.toStdString(), std::string(pEvent->GetParamString(0, kMidiDisplayTime).GetString()));
    ASSERT_NE(pParent, nullptr);
    // The parent may be a widget inside the list's window, so the top-level windows are compared
    // instead of the widgets themselves.
    EXPECT_EQ(pParent->window(), pList->m_hWnd->window()) << "over the list's window";
    EXPECT_EQ(pSong->GetUndoManager()->GetUndoStackLength(), 0);
}

// A click on the form beside its controls lets go of the model's selection, in the list too.
TEST_F(MidiEventListTest, AClickBesideTheControlsClearsTheSelection)
{
    CVelzaQuorn4Doc* pSong = nullptr;
    CMidiEventList* pList = OpenMelody(pSong);
    ASSERT_NE(pList, nullptr);
    CMidiEventListBox& box = pList->GetListBox();
    const int nRow = NoteRow(box, 74);
    ClickRow(pList, nRow);
    // The row click has to reach the event in the model, not just the highlight in the list, or
    // the checks after the second click would prove nothing.
    ASSERT_TRUE(box.GetEvent(nRow)->IsSelected());
    auto* pForm = pList->m_hWnd->findChild<QWidget*>(QStringLiteral("CMidiEventList"));
    ASSERT_NE(pForm, nullptr);
    // The point lies in the form's upper left corner, away from the controls. The click goes to
    // the form widget itself, so the list box does not handle it as a click on a row.
    QTest::mouseClick(pForm, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The selection shows in three places that must agree: the event's own flag, the track's
    // answer and the list box's count.
    EXPECT_FALSE(box.GetEvent(nRow)->IsSelected());
    EXPECT_FALSE(Melody(pSong)->HasSelected());
    EXPECT_EQ(box.GetSelCount(), 0);
}

// Each box is clicked twice, so every case leaves the filter as it found it and the order of the
// cases does not matter. The chord track is used because it holds at least one event of each kind
// tested; without one, a count of 0 could not tell a hidden kind from an absent one.
TEST_F(MidiEventListTest, TheFilterBoxesShowAndHideKinds)
{
    CVelzaQuorn4Doc* pSong = OpenSong();
    ASSERT_NE(pSong, nullptr);
    CMidiEventList* pList = OpenList(pSong, Chords(pSong));
    ASSERT_NE(pList, nullptr);
    CMidiEventListBox& box = pList->GetListBox();
    EXPECT_EQ(box.GetFilter(), CMidiEventListBox::kInitialFilter);
    struct Case
    {
        const char* box;
        uint32_t nBits;
        bool bChecked; // at the start
    };
    const Case cases[] = {
        {"checkBoxNotesOn", CMidiEventListBox::kFilterNoteOn, true},
        {"checkBoxNotesOff", CMidiEventListBox::kFilterNoteOff, false},
        {"checkBoxControl", CMidiEventList::kControlFilter, true},
        {"checkBoxMeta", CMidiEventListBox::kFilterMeta, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QCheckBox* pBox = Box(pList, c.box);
        ASSERT_NE(pBox, nullptr);
        EXPECT_EQ(pBox->isChecked(), c.bChecked);
        const int nShown = RowsOfKinds(box, c.nBits);
        // The rows must agree with the box from the start: a ticked box has rows of its kind, an
        // unticked one has none.
        EXPECT_EQ(nShown > 0, c.bChecked);
        QTest::mouseClick(pBox, Qt::LeftButton);
        const int nAfter = RowsOfKinds(box, c.nBits);
        EXPECT_EQ(nAfter > 0, !c.bChecked);
        QTest::mouseClick(pBox, Qt::LeftButton);
        EXPECT_EQ(RowsOfKinds(box, c.nBits), nShown) << "back as it was";
    }
    // The chords' controller goes with "Control", as would programs, pressures and pitch bends.
    QTest::mouseClick(Box(pList, "checkBoxControl"), Qt::LeftButton);
    // One box stands for several filter bits, and unticking it must clear all of them, not just
    // the bit of the controller this track contains.
    EXPECT_EQ(box.GetFilter() & CMidiEventList::kControlFilter, 0u);
    EXPECT_EQ(RowsOfKinds(box, CMidiEventList::kControlFilter), 0);
}

// Next Page walks from the first track to the last across the border between parts, and the
// commands stop at both ends. The handlers called directly wrap around instead.
TEST_F(MidiEventListTest, PagesRunOverTheTracksOfEveryPart)
{
    CVelzaQuorn4Doc* pScore = OpenTwoParts();
    ASSERT_NE(pScore, nullptr);
    CMidi* pMidi = pScore->GetMidi();
    ASSERT_EQ(pMidi->GetNumParts(), 2);
    CMidiTrack* pFirst = pMidi->GetNextTrack(nullptr);
    CMidiTrack* pLast = pMidi->GetPrevTrack(nullptr);
    ASSERT_NE(pFirst, pLast);
    CMidiEventList* pList = OpenList(pScore, pFirst);
    ASSERT_NE(pList, nullptr);
    EXPECT_FALSE(Trigger(cmd::kPrevPage)) << "the first track";

    std::vector<CMidiTrack*> seen = {pList->GetDisplayedTrack()};
    // The loop ends when the command is refused, which has to happen on the last track. If Next
    // Page stayed enabled there, the wrap would keep this running.
    while (Trigger(cmd::kNextPage))
        seen.push_back(pList->GetDisplayedTrack());
    EXPECT_EQ(seen.back(), pLast);
    ASSERT_GE(seen.size(), 3u);
    bool bCrossed = false;
    for (size_t i = 1; i < seen.size(); ++i) {
        // Each page must be the model's direct successor of the one before, so a skipped or
        // repeated track fails even if the last page is right.
        EXPECT_EQ(seen[i], pMidi->GetNextTrack(seen[i - 1]));
        bCrossed = bCrossed || seen[i]->GetPart() != seen[i - 1]->GetPart();
    }
    EXPECT_TRUE(bCrossed) << "after a part's last track comes the next part's first";
    EXPECT_EQ(pList->GetListBox().GetTrack(), pLast);

    pList->OnViewNextpage();
    EXPECT_EQ(pList->GetDisplayedTrack(), pFirst) << "called directly, the last track wraps";
    pList->OnViewPrevpage();
    EXPECT_EQ(pList->GetDisplayedTrack(), pLast);
}

// The first half sends the removal hints by hand without removing anything, so that the list's
// choice of a replacement can be checked alone. The second half really deletes a track.
TEST_F(MidiEventListTest, ARemovedTrackGivesWayToTheNextOrClosesTheWindow)
{
    CVelzaQuorn4Doc* pSong = OpenSong();
    ASSERT_NE(pSong, nullptr);
    CMidi* pMidi = pSong->GetMidi();
    CMidiTrack* pMelody = Melody(pSong);
    CMidiTrack* pChords = Chords(pSong);
    ASSERT_NE(pChords, nullptr);
    ASSERT_EQ(pMidi->GetNextTrack(pChords), nullptr);
    CMidiEventList* pList = OpenList(pSong, pMelody);
    ASSERT_NE(pList, nullptr);

    // The hint is of the kind sent before a removal, when the track is still linked into the model
    // and its neighbours can be asked for.
    CMidiTrackRemoveHint other(CMidiTrackRemoveHint::kBeforeCode, pChords, 0);
    pList->OnUpdate(nullptr, CMidiView::kHintTrackRemoving, &other);
    EXPECT_EQ(pList->GetDisplayedTrack(), pMelody) << "another track";
    CMidiTrackRemoveHint shown(CMidiTrackRemoveHint::kBeforeCode, pMelody, 0);
    pList->OnUpdate(nullptr, CMidiView::kHintTrackRemoving, &shown);
    EXPECT_EQ(pList->GetDisplayedTrack(), pChords) << "the next one";
    CMidiTrackRemoveHint last(CMidiTrackRemoveHint::kBeforeCode, pChords, 0);
    // The chords have no next track, so the list falls back to the melody. That works here because
    // the earlier hint about the melody did not take it out of the model.
    pList->OnUpdate(nullptr, CMidiView::kHintTrackRemoving, &last);
    EXPECT_EQ(pList->GetDisplayedTrack(), pMelody) << "the last track gives way to the one before";

    // Delete Track removes the shown track and closes the list's window.
    const size_t nWindows = Windows().size();
    const int nTracks = pMelody->GetPart()->GetNumTracks(false);
    ASSERT_TRUE(Trigger(cmd::kDeleteTrack));
    QCoreApplication::processEvents();
    // Plain event processing does not carry out Qt's deferred deletions when no event loop is
    // running, so they are sent explicitly. After this the list is gone and pList must not be
    // used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows().size(), nWindows - 1);
    EXPECT_EQ(ViewOf<CMidiEventList>(pSong), nullptr);
    EXPECT_EQ(pMidi->GetPart(0)->GetNumTracks(false), nTracks - 1);
}

// Two lists of the same track are scrolled step by step, first with the setting off and then with
// it on. The first pass shows that the follower moves because of the setting and not for some
// other reason.
TEST_F(MidiEventListTest, SynchronisedScrollingTakesTheOtherListsAlong)
{
    CVelzaQuorn4Doc* pSong = OpenSong();
    ASSERT_NE(pSong, nullptr);
    CMidiEventList* pLeader = OpenList(pSong, Melody(pSong));
    CMidiEventList* pFollower = OpenList(pSong, Melody(pSong));
    ASSERT_NE(pLeader, nullptr);
    ASSERT_NE(pFollower, nullptr);
    // Small windows, so that the rows do not all show.
    for (CMidiEventList* pList : {pLeader, pFollower}) {
        // Room for two rows and a few pixels of frame. The list is then filled again so that its
        // scroll range matches the new height.
        pList->GetListBox().GetListView()->setFixedHeight(2 * pList->GetListBox().GetItemHeight(0) + 4);
        pList->GetListBox().ResetList();
    }
    QCoreApplication::processEvents();
    CMidiEventListBox& leader = pLeader->GetListBox();
    CMidiEventListBox& follower = pFollower->GetListBox();
    QScrollBar* pBar = leader.GetListView()->verticalScrollBar();
    ASSERT_GE(pBar->maximum(), 3);
    // Compares by time instead of row number, because several events can share a time and the
    // lists are meant to agree on time.
    const auto topTime = [](CMidiEventListBox& box) {
        return box.GetEvent(box.GetTopIndex())->GetAbsTime(box.GetTimeType());
    };

    for (const bool bSynchronised : {false, true}) {
        SCOPED_TRACE(bSynchronised);
        Settings().SetHiddenPropertyValue_bool(CMidiView::kPropSynchronize, bSynchronised);
        // A time before any event brings both lists to their first row. The previous pass left the
        // leader at the end of its range, while the loop counts its steps from 0.
        leader.ScrollToTime(-1);
        follower.ScrollToTime(-1);
        for (int nStep = 1; nStep <= pBar->maximum(); ++nStep) {
            pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            // One scroll step moves the list by exactly one row, so the step number is also the
            // expected top row.
            ASSERT_EQ(leader.GetTopIndex(), nStep);
            if (bSynchronised) {
                EXPECT_EQ(topTime(follower), topTime(leader)) << "step " << nStep;
            } else {
                EXPECT_EQ(follower.GetTopIndex(), 0) << "step " << nStep;
            }
        }
        // If all the rows passed had time 0, a follower that never moved would satisfy the
        // comparison as well.
        EXPECT_NE(topTime(leader), 0) << "the steps reached a later time";
    }
    Settings().SetHiddenPropertyValue_bool(CMidiView::kPropSynchronize, false);
}

// mido as the oracle: with times shown as ticks and every kind listed, each track's rows are the
// events mido reads at the ticks the rows show, and the copied text says the same.
TEST_F(MidiEventListTest, TheRowsAreWhatMidoReads)
{
    // The tick mode is a setting shared by the whole program, so its value is kept here and
    // written back at the end.
    const int32_t nTickMode = Settings().GetHiddenPropertyValue_int(CMidiPart::kTickModeProperty);
    Settings().SetHiddenPropertyValue_int(CMidiPart::kTickModeProperty, 1);
    struct Case
    {
        const char* file;
        bool bMerge; // the file's one track is the model's tracks together
    };
    const Case cases[] = {
        {"format0-div24.mid", true}, {"format1-div96.mid", false}, {"format1-div960-meta.mid", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CVelzaQuorn4Doc* pDocument = OpenCorpusFile(c.file);
        ASSERT_NE(pDocument, nullptr);
        CMidi* pMidi = pDocument->GetMidi();
        CMidiEventList* pList = OpenList(pDocument, pMidi->GetNextTrack(nullptr));
        ASSERT_NE(pList, nullptr);
        // mido reads the ticks the events play at.
        pList->SetTimeType(kMidiPlayTime);
        CMidiEventListBox& box = pList->GetListBox();
        std::vector<std::vector<std::pair<int64_t, std::string>>> tracks;
        // Parts in order, and the tracks within each part in order, give the numbering in which
        // mido lists the file's tracks.
        for (int p = 0; p < pMidi->GetNumParts(); ++p) {
            CMidiPart* pPart = pMidi->GetPart(p);
            for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
                CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned int>(t));
                pList->SetDisplayedTrack(pTrack);
                // The filter is opened up for each track before the list is refilled; otherwise
                // hidden kinds, such as the note ends that are off at first, would be missing from
                // the rows.
                box.SetFilter(0x7FFF);
                box.ResetList();
                std::vector<std::pair<int64_t, std::string>> lines;
                std::vector<std::string> expectedCopy;
                for (int nRow = 0; nRow < box.GetCount(); ++nRow) {
                    CMidiTrackEvent* pEvent = box.GetEvent(nRow);
                    const std::string time = pEvent->GetParamString(2, pList->GetTimeType()).GetString();
                    const int64_t nTick = std::strtoll(time.c_str(), nullptr, 10);
                    // The tick is taken from the text in the row, then checked against the model.
                    // This ties the string the user sees to the number used for the comparison
                    // with mido.
                    EXPECT_EQ(nTick, pEvent->GetAbsTime(kMidiPlayTime)) << time;
                    // One event can give more than one line, and all of them are filed under the
                    // tick of its row.
                    for (std::string& line : PlayDumpLines(pEvent))
                        lines.emplace_back(nTick, std::move(line));
                    // Expected in display time although the list now shows play time, since the
                    // copy writes display times in either mode.
                    expectedCopy.push_back(std::string(pEvent->GetParamString(0, kMidiDisplayTime).GetString()) + '\t'
                                           + pEvent->GetParamString(2, kMidiDisplayTime).GetString());
                }
                tracks.push_back(std::move(lines));
                // The empty track has already been added to the tracks, which keeps the numbering
                // in step with mido; only the copy is skipped, as there is nothing to select.
                if (box.GetCount() == 0)
                    continue;
                pList->OnEditSelectAll();
                ASSERT_TRUE(pList->CopyTrackToClipboard());
                const QStringList copied =
                    QGuiApplication::clipboard()->text().split(QLatin1Char('\r'), Qt::SkipEmptyParts);
                // One line more than there are rows, for the captions, so row n is found at index
                // n + 1. The empty piece after the last carriage return is dropped by the split.
                ASSERT_EQ(copied.size(), box.GetCount() + 1);
                for (int nRow = 0; nRow < box.GetCount(); ++nRow) {
                    const QStringList fields = copied[nRow + 1].split(QLatin1Char('\t'));
                    ASSERT_EQ(fields.size(), 10);
                    EXPECT_EQ((fields[0] + QLatin1Char('\t') + fields[2]).toStdString(),
                              expectedCopy[static_cast<size_t>(nRow)]);
                }
            }
        }
        if (c.bMerge) {
            // The model has spread the file's single track over several, so their lines are put
            // together again under track 0.
            std::vector<std::pair<int64_t, std::string>> all;
            for (auto& lines : tracks)
                all.insert(all.end(), lines.begin(), lines.end());
            tracks.assign(1, std::move(all));
        }
        std::string rows;
        for (size_t i = 0; i < tracks.size(); ++i) {
            // Sorted by tick and then by text, so the result does not depend on the order of
            // events at the same tick or on the order in which tracks were merged.
            std::sort(tracks[i].begin(), tracks[i].end());
            rows += "track " + std::to_string(i) + '\n';
            for (const auto& [nTick, text] : tracks[i])
                rows += std::to_string(nTick) + ' ' + text + '\n';
        }
        EXPECT_EQ(rows, MidoDump(std::string(VQ_TESTS_DIR) + "/MIDI/Corpus/Files/" + c.file, c.bMerge));
    }
    Settings().SetHiddenPropertyValue_int(CMidiPart::kTickModeProperty, nTickMode);
}

// A window elsewhere that holds the keyboard focus, as an editor of a dialog over the list does,
// and takes the clipboard commands.
class ClipboardTaker : public CWnd
{
public:
    // Notes each command it is offered, including those it then declines. While m_bTakes is set it
    // reports the command as handled; otherwise the base class decides.
    bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        m_asked.push_back(nID);
        return m_bTakes || CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<unsigned int> m_asked;
    bool m_bTakes = true;
};

// The list offers Copy, Cut and Paste to the focused window before answering itself. The recorded
// commands show what was offered, and the return value shows who took it.
TEST_F(MidiEventListTest, CopyCutAndPasteGoFirstToTheWindowWithTheFocus)
{
    CVelzaQuorn4Doc* pSong = nullptr;
    CMidiEventList* pList = OpenMelody(pSong);
    ASSERT_NE(pList, nullptr);
    QWidget window;
    auto* pEdit = new QLineEdit(&window);
    ClipboardTaker taker;
    // Ties the recording object to the edit's widget, so that looking up the window with the focus
    // leads to it.
    taker.Attach(pEdit);
    window.show();
    window.activateWindow();
    pEdit->setFocus();
    // Activation and focus arrive through the event loop, so the test waits for them instead of
    // checking once.
    QTRY_COMPARE(QApplication::focusWidget(), pEdit);

    const std::vector<unsigned int> clipboard = {cmd::kEditCopy, cmd::kEditCut, cmd::kEditPaste};
    for (unsigned int nID : clipboard)
        EXPECT_TRUE(pList->OnCmdMsg(nID, 0, nullptr, nullptr)) << nID;
    EXPECT_FALSE(pList->OnCmdMsg(cmd::kEditSelectAll, 0, nullptr, nullptr));
    // The whole sequence is compared, so a command offered twice, out of order or in addition
    // would fail too.
    EXPECT_EQ(taker.m_asked, clipboard) << "Select All is not offered to the focus";

    // A focus window that leaves the command to the list: the list's own routing answers.
    taker.m_asked.clear();
    taker.m_bTakes = false;
    EXPECT_FALSE(pList->OnCmdMsg(cmd::kEditCopy, 0, nullptr, nullptr));
    EXPECT_EQ(taker.m_asked, std::vector<unsigned int>{cmd::kEditCopy});
    // The edit is released while both objects still exist; taker is destroyed before the window
    // that owns the edit.
    taker.Detach();
}

TEST_F(MidiEventListTest, TheFormAndItsStaticTextsTakeTheLavenderBackground)
{
    CVelzaQuorn4Doc* pSong = nullptr;
    CMidiEventList* pList = OpenMelody(pSong);
    ASSERT_NE(pList, nullptr);
    PaintCanvas canvas(40, 30);
    // The right and bottom edges are exclusive: pixel (24, 14) is the last one inside the clip and
    // (25, 15) the first one diagonally outside.
    canvas.DC().IntersectClipRect(5, 5, 25, 15);
    EXPECT_FALSE(pList->OnEraseBkgnd(&canvas.DC())) << "erasing reports 0, as a form that paints its own does";
    const QRgb lavender = qRgb(0xFF, 0xEB, 0xF5);
    // The mask drops the alpha byte, so only red, green and blue are compared.
    EXPECT_EQ(canvas.Pixel(5, 5) & 0xFFFFFF, lavender & 0xFFFFFF);
    EXPECT_EQ(canvas.Pixel(24, 14) & 0xFFFFFF, lavender & 0xFFFFFF);
    EXPECT_EQ(canvas.Pixel(25, 15), PaintCanvas::kWhite) << "nothing outside the clip box";
    EXPECT_EQ(canvas.Pixel(4, 4), PaintCanvas::kWhite);

    // For a static text the list hands out its own brush and makes the text background
    // transparent, so that the lavender shows behind the letters.
    CBrush* pStatic = pList->OnCtlColor(&canvas.DC(), nullptr, CMidiEventList::kCtlColorStatic);
    ASSERT_NE(pStatic, nullptr);
    EXPECT_EQ(canvas.DC().GetBkMode(), TRANSPARENT);
    EXPECT_NE(pList->OnCtlColor(&canvas.DC(), nullptr, 1), pStatic) << "an edit keeps the window's default";
}

TEST_F(MidiEventListTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    CVelzaQuorn4Doc* pSong = OpenSong();
    ASSERT_NE(pSong, nullptr);
    CMidiEventList* pList = OpenList(pSong, Melody(pSong));
    ASSERT_NE(pList, nullptr);
    QTest::mouseClick(Box(pList, "checkBoxNotesOff"), Qt::LeftButton);
    ClickRow(pList, 2);
    QWidget* pWindow = pList->GetParentFrame()->m_hWnd;
    pWindow->resize(926, 300);
    QCoreApplication::processEvents();
    // Takes one picture under the given theme, which is in force just for the length of the call.
    // The window's palette is saved and put back, so the second picture does not start from the
    // colours of the first.
    const auto shoot = [pWindow](std::unique_ptr<CTheme> pTheme) {
        ScopedTheme theme(std::move(pTheme));
        const QPalette previous = pWindow->palette();
        QPalette palette = previous;
        theme->SetColors(palette);
        pWindow->setPalette(palette);
        // Lets the window react to the new palette before it is grabbed.
        QCoreApplication::processEvents();
        const QImage image = pWindow->grab().toImage();
        pWindow->setPalette(previous);
        return image;
    };
    const QImage light = shoot(std::make_unique<CLightTheme>());
    const QImage dark = shoot(std::make_unique<CDarkTheme>());
    ASSERT_TRUE(Joined(light, dark, true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
