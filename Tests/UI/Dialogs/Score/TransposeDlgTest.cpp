// The transposition dialog opened as its command opens it, in a score window of a piano part
// (a C major passage over a bass): its form holds its fields with the staff names of the part,
// a choice is one undo step and is kept for the next opening, a range of measures and one staff
// limit it, and a transposition the engine cannot carry out leaves no step and says so. The
// screenshot test pictures the dialog, the passage before and after, the undo list and the
// step-recording window.

#include "Support/ScoreViewCommandFixture.h"

#include "MIDI/StepRecording.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Pagging/TransposeScore.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/ModalDriver.h"
#include "Support/ScoreWindow.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "Support/TransposeDialogSteps.h"
#include "UI/Dialogs/General/DialogUndoRedo.h"
#include "UI/Dialogs/General/StepRecWnd.h"
#include "UI/Dialogs/Score/TypePageStore.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

// Given to Trigger, which runs the command and so opens the dialog modally; a ModalDriver has to
// be in place first.
constexpr uint32_t kTranspose = 32851;
constexpr uint32_t kUndo = 57643;
// Treble staff positions of C4 to C5, and the bass's C3, G2 and C3.
constexpr uint32_t kScale[] = {0x87FFE, 0x87FFF, 0x88000, 0x88001, 0x88002, 0x88003, 0x88004, 0x88005};
// Entry i is the single whole note of measure i, so Pitches(1) has four values.
constexpr uint32_t kBassNotes[] = {0x88001, 0x87FFD, 0x88001, 0x88001};

// Shared score and readers for the tests below. Pitches and KeyOf read the live document at each
// call, so a test must take its starting values before it triggers the command and compare them
// with a second reading afterwards.
class TransposeCommandTest : public ScoreViewCommandTest
{
protected:
    // Rows 0 and 1 are the treble and bass staves and columns 0 to 3 the measures. The treble
    // holds 4, 4, 2 and 1 chords, eleven in all; the expected vectors in the tests index them in
    // that order, so a change here shifts those indices.
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(2, 4, "Piano");
        for (int i = 0; i < 4; ++i)
            grid.Width(i, 15000);
        grid.GrandStaff(0, 1).Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4).Key(0, 0, 0).Key(1, 0, 0);
        // The column is i / 4 and the offset (i % 4) * 8192: note 5 falls in column 1 at 8192, the
        // second quarter. A full 4/4 measure is therefore 32768 units long, and the second
        // half-note chord below starts at 16384.
        for (int i = 0; i < 8; ++i)
            grid.Chord(0, i / 4, (i % 4) * 8192, 0, CDurationChunk::kQuarter, 0, {kScale[i]});
        grid.Chord(0, 2, 0, 0, CDurationChunk::kHalf, 0, {0x88000, 0x88002, 0x88004});
        grid.Chord(0, 2, 16384, 0, CDurationChunk::kHalf, 0, {0x87FFF, 0x88001, 0x88003});
        grid.Chord(0, 3, 0, 0, CDurationChunk::kWhole, 0, {0x87FFE, 0x88000, 0x88002});
        for (int i = 0; i < 4; ++i)
            grid.Chord(1, i, 0, 0, CDurationChunk::kWhole, 0, {kBassNotes[i]});
        builder.PageTemplate(0, 77724, 100584);
    }
    // The first note of every chord of a staff, as MIDI pitches, measure by measure.
    std::vector<int> Pitches(int nRow) const
    {
        // Goes through the columns in order and keeps the chunks whose voice 0 holds a stem;
        // rests, signatures and other voices add nothing. A three-note chord adds one pitch, so
        // the treble yields 11 values and not one for each note.
        std::vector<int> pitches;
        CSystemManager* pManager = m_pDocument->GetScore()->GetParts()[0]->GetSystemManager();
        for (int column = 0; column < static_cast<int>(pManager->GetNumOfSystems()); ++column) {
            for (CMeasureChunk* pChunk : pManager->GetSystemRef(column)->GetMeasureRef(nRow)->GetChunks()) {
                auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
                // Chunks of other kinds fail the first cast and must not be asked for a voice.
                auto* pStem = pVE != nullptr ? dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)) : nullptr;
                if (pStem != nullptr)
                    pitches.push_back(pStem->GetFirstNote()->GetMidiPitch(false));
            }
        }
        return pitches;
    }
    int KeyOf(int nRow) const
    {
        const CKeySignatureChunk* pKey = m_pDocument->GetScore()
                                             ->GetParts()[0]
                                             ->GetSystemManager()
                                             ->GetSystemRef(0)
                                             ->GetMeasureRef(nRow)
                                             ->GetKeySignature();
        // A measure without a key signature reads as 0, the same as a signature of value 0, so
        // this cannot tell the two apart. Sharps count upwards: 2 is the key the dialog lists as
        // "2#".
        return pKey != nullptr ? pKey->GetMidiValue() : 0;
    }
    CUndoManager& History() const { return *m_pDocument->GetUndoManager(); }
    // The vector comes in by value, so the caller's reading stays as it was: {60, 62} plus 2 gives
    // {62, 64}.
    static std::vector<int> Plus(std::vector<int> pitches, int nHalfSteps)
    {
        for (int& nPitch : pitches)
            nPitch += nHalfSteps;
        return pitches;
    }
};

TEST_F(TransposeCommandTest, TheFormHoldsItsFieldsAndThePartsStaves)
{
    const Bytes before = Save();
    // The expectations on the form sit inside the step, so without this flag a dialog that never
    // opened would check nothing and go unnoticed.
    bool bSeen = false;
    ModalDriver driver({[&](QDialog* pDialog) {
        bSeen = true;
        EXPECT_EQ(pDialog->objectName(), QStringLiteral("CTransposeDlg"));
        EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Transpose"));
        struct Field
        {
            int nID;
            const char* pszClass;
            const char* pszText;
        };
        // A null text means that only the control's class is checked, since edits and combos have
        // no fixed caption.
        const Field fields[] = {
            {CTransposeDlg::kIdByClef, "QRadioButton", "By clef"},
            {CTransposeDlg::kIdToKey, "QRadioButton", "To a key"},
            {CTransposeDlg::kIdByInterval, "QRadioButton", "By interval"},
            {CTransposeDlg::kIdUp, "QRadioButton", "Up"},
            {CTransposeDlg::kIdDown, "QRadioButton", "Down"},
            {CTransposeDlg::kIdEntireScore, "QRadioButton", "Entire score"},
            {CTransposeDlg::kIdSelectedArea, "QRadioButton", "Selected area"},
            {CTransposeDlg::kIdMeasures, "QRadioButton", "Measures"},
            {CTransposeDlg::kIdEnharmonic, "QCheckBox", "Enharmonicaly"},
            {CTransposeDlg::kIdAdjustStems, "QCheckBox", "Adjust Stems"},
            {CTransposeDlg::kIdSymbols, "QCheckBox", "Transpose Symbols"},
            {CTransposeDlg::kIdAskChord, "QCheckBox", "Ask for New Chord Symbol"},
            {CTransposeDlg::kIdMoveRests, "QCheckBox", "Move rests"},
            {CTransposeDlg::kIdHalfSteps, "QLineEdit", nullptr},
            {CTransposeDlg::kIdOctaves, "QLineEdit", nullptr},
            {CTransposeDlg::kIdFrom, "QLineEdit", nullptr},
            {CTransposeDlg::kIdThrough, "QLineEdit", nullptr},
            {CTransposeDlg::kIdKey, "QComboBox", nullptr},
            {CTransposeDlg::kIdClef, "QComboBox", nullptr},
            {CTransposeDlg::kIdPart, "QComboBox", nullptr},
            {CTransposeDlg::kIdVoice, "QComboBox", nullptr},
            {CTransposeDlg::kIdStrategy, "QComboBox", nullptr},
        };
        for (const Field& field : fields) {
            QWidget* pWidget = vq::GetDlgItem(pDialog, field.nID);
            ASSERT_NE(pWidget, nullptr) << field.nID;
            EXPECT_TRUE(pWidget->inherits(field.pszClass)) << field.nID;
            if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget); pButton != nullptr && field.pszText) {
                EXPECT_EQ(pButton->text().toStdString(), field.pszText) << field.nID;
            }
        }
        // A missing combo gives an empty list, so the comparisons below fail instead of reading
        // through null.
        const auto items = [pDialog](int nID) {
            std::vector<std::string> texts;
            auto* pCombo = ControlOf<QComboBox>(pDialog, nID);
            for (int i = 0; pCombo != nullptr && i < pCombo->count(); ++i)
                texts.push_back(pCombo->itemText(i).toStdString());
            return texts;
        };
        // "All" comes first and the staves follow in row order, so entry 1 is row 0. The test of a
        // measure range picks its staff by that index.
        std::vector<std::string> staves = {"All"};
        CSystemManager* pManager = m_pDocument->GetScore()->GetParts()[0]->GetSystemManager();
        for (int row = 0; row < static_cast<int>(pManager->GetNumOfStaffs()); ++row)
            staves.emplace_back(pManager->GetStaffRef(row)->GetName().GetString());
        EXPECT_EQ(items(CTransposeDlg::kIdPart), staves);
        EXPECT_EQ(items(CTransposeDlg::kIdVoice),
                  (std::vector<std::string>{"All voices", "Voice 1", "Voice 2", "Voice 3", "Voice 4"}));
        EXPECT_EQ(items(CTransposeDlg::kIdStrategy),
                  (std::vector<std::string>{"By interval", "Prefer sharps", "Prefer flats"}));
        const std::vector<std::string> keys = items(CTransposeDlg::kIdKey);
        // Seven flats, no signature and seven sharps make 15. Stopping here on another size also
        // keeps front and back off an empty list.
        ASSERT_EQ(keys.size(), 15u);
        EXPECT_EQ(keys.front(), "7b");
        EXPECT_EQ(keys.back(), "7#");
        // The key and clef of the current staff's first measure; nothing selected.
        EXPECT_EQ(ControlOf<QComboBox>(pDialog, CTransposeDlg::kIdKey)->currentText().toStdString(), "0");
        EXPECT_EQ(ControlOf<QComboBox>(pDialog, CTransposeDlg::kIdClef)->currentText().toStdString(), "Treble");
        EXPECT_TRUE(ControlOf<QRadioButton>(pDialog, CTransposeDlg::kIdEntireScore)->isChecked());
        EXPECT_FALSE(ControlOf<QRadioButton>(pDialog, CTransposeDlg::kIdSelectedArea)->isEnabled());
        EXPECT_FALSE(ControlOf<QLineEdit>(pDialog, CTransposeDlg::kIdFrom)->isEnabled());
        // click acts as a user's click does and emits the button's signals; the From field was
        // disabled just before, so its new state comes from this choice.
        ControlOf<QAbstractButton>(pDialog, CTransposeDlg::kIdMeasures)->click();
        EXPECT_TRUE(ControlOf<QLineEdit>(pDialog, CTransposeDlg::kIdFrom)->isEnabled());
        PressDialogButton(pDialog, QDialogButtonBox::Cancel);
    }});
    ASSERT_TRUE(Trigger(kTranspose));
    EXPECT_TRUE(bSeen);
    EXPECT_FALSE(driver.TimedOut());
    // The undo stack and the saved bytes are both compared: one would miss a step that changed
    // nothing, the other a change made without a step.
    EXPECT_EQ(History().GetUndoStackLength(), 0);
    EXPECT_EQ(Save(), before);
}

TEST_F(TransposeCommandTest, ToAKeyIsOneStepAndTheChoiceIsKeptForNextTime)
{
    const Bytes before = Save();
    const std::vector<int> treble = Pitches(0);
    const std::vector<int> bass = Pitches(1);
    // Lives outside the block because the step captures it by reference and runs only inside
    // Trigger.
    TransposeChoice choice;
    choice.nType = CTransposeScore::kToKey;
    choice.nKey = 2;
    {
        // The block ends this driver before the second opening sets up its own.
        ModalDriver driver({[&](QDialog* pDialog) {
            FillTranspose(pDialog, choice);
            // Set after FillTranspose, so that whatever it puts in these controls cannot undo the
            // two settings looked for later.
            ControlOf<QCheckBox>(pDialog, CTransposeDlg::kIdMoveRests)->setChecked(true);
            ControlOf<QComboBox>(pDialog, CTransposeDlg::kIdStrategy)->setCurrentIndex(2);
            PressDialogButton(pDialog, QDialogButtonBox::Ok);
        }});
        ASSERT_TRUE(Trigger(kTranspose));
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    // The notes and key signatures of both staves change together, yet one entry must cover them
    // all, or the single undo at the end would not bring the score back.
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    EXPECT_EQ(History().GetLastOperation()->GetNameID(), CVelzaQuorn4View::kTransposeName);
    // From key 0 to key 2 is C to D, so every chord of both staves rises by two half steps.
    EXPECT_EQ(Pitches(0), Plus(treble, 2));
    EXPECT_EQ(Pitches(1), Plus(bass, 2));
    EXPECT_EQ(KeyOf(0), 2);
    EXPECT_EQ(KeyOf(1), 2);
    const Bytes after = Save();

    // Stored on OK: the next opening shows the same choice.
    CTypePageStore store;
    // A fresh store filled from the profile shows what was written there, independent of the
    // dialog that has closed.
    store.StoreFromProfile();
    EXPECT_EQ(store.m_nType, CTransposeScore::kToKey);
    EXPECT_EQ(store.m_nStrategy, 2);
    // Tests the one bit for this box and leaves the other check boxes open.
    EXPECT_NE(store.m_nChecks & 16u, 0u) << "Move rests";
    {
        ModalDriver driver({[](QDialog* pDialog) {
            EXPECT_TRUE(ControlOf<QRadioButton>(pDialog, CTransposeDlg::kIdToKey)->isChecked());
            EXPECT_EQ(ControlOf<QComboBox>(pDialog, CTransposeDlg::kIdStrategy)->currentIndex(), 2);
            EXPECT_TRUE(ControlOf<QCheckBox>(pDialog, CTransposeDlg::kIdMoveRests)->isChecked());
            // The key shown is the staff's new one.
            EXPECT_EQ(ControlOf<QComboBox>(pDialog, CTransposeDlg::kIdKey)->currentText().toStdString(), "2#");
            PressDialogButton(pDialog, QDialogButtonBox::Cancel);
        }});
        ASSERT_TRUE(Trigger(kTranspose));
    }
    EXPECT_EQ(Save(), after) << "Cancel changes nothing";
    // Cancelling the second dialog added no step, so this undo takes back the transposition
    // itself, and the saved bytes must match the first ones exactly.
    ASSERT_TRUE(Trigger(kUndo));
    EXPECT_EQ(Save(), before);
}

TEST_F(TransposeCommandTest, MeasuresFromThroughOnOneStaff)
{
    const std::vector<int> treble = Pitches(0);
    const std::vector<int> bass = Pitches(1);
    {
        ModalDriver driver({[](QDialog* pDialog) {
            TransposeChoice choice;
            choice.nHalfSteps = 2;
            choice.nRange = CTransposeDlg::kMeasures;
            FillTranspose(pDialog, choice);
            // The fields count measures from 1 and include both ends: 2 through 3 are columns 1
            // and 2 of the grid.
            ControlOf<QLineEdit>(pDialog, CTransposeDlg::kIdFrom)->setText(QStringLiteral("2"));
            ControlOf<QLineEdit>(pDialog, CTransposeDlg::kIdThrough)->setText(QStringLiteral("3"));
            // Index 0 is "All"; index 1 is the treble staff.
            ControlOf<QComboBox>(pDialog, CTransposeDlg::kIdPart)->setCurrentIndex(1);
            PressDialogButton(pDialog, QDialogButtonBox::Ok);
        }});
        ASSERT_TRUE(Trigger(kTranspose));
    }
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    // Chords 0 to 3 in the first measure and chord 10 in the last keep their pitch, which checks
    // both ends of the range.
    std::vector<int> expected = treble;
    // Measures 2 and 3 hold chords 4 to 9.
    for (size_t i = 4; i < 10; ++i)
        expected[i] += 2;
    EXPECT_EQ(Pitches(0), expected);
    EXPECT_EQ(Pitches(1), bass) << "the other staff stays";
}

TEST_F(TransposeCommandTest, ASelectedAreaOfSymbolsMovesOnlyTheSelectedChords)
{
    // A rubber band around the first chord only, drawn with the select tool.
    ScopedPalettes::Palettes().m_nFlags = 0x100;
    const CPointEx head = AreaPoint(*m_pContext, *FirstArea(Head(0)), kScale[0]);
    // The band reaches 6 units to either side of the head and 30 above and below: a head at x 100
    // gives 94 to 106, narrow enough to leave out the next chord.
    const CPoint from(head.logical.x - 6, head.logical.y - 30);
    const CPoint to(head.logical.x + 6, head.logical.y + 30);
    // The view's handlers are called directly in the order of a real drag. The release passes no
    // button flag, as the button is up by then.
    m_pView->OnLButtonDown(CVelzaQuorn4View::kMkLButton, Client(from));
    m_pView->OnMouseMove(CVelzaQuorn4View::kMkLButton, Client(to));
    m_pView->OnLButtonUp(0, Client(to));
    const CSelection* pSelection = m_pContext->GetSelection();
    ASSERT_NE(pSelection, nullptr);
    // Checked before the dialog opens, because with nothing selected its "Selected area" choice is
    // disabled and the failure would show up far from its cause.
    ASSERT_EQ(pSelection->GetKind(), CSelection::kSymbolBand);
    const std::vector<int> treble = Pitches(0);
    {
        ModalDriver driver({[](QDialog* pDialog) {
            // Both states are read before FillTranspose, so they show what the dialog chose from
            // the selection and not what the test filled in.
            EXPECT_TRUE(ControlOf<QRadioButton>(pDialog, CTransposeDlg::kIdSelectedArea)->isEnabled());
            EXPECT_TRUE(ControlOf<QRadioButton>(pDialog, CTransposeDlg::kIdSelectedArea)->isChecked());
            TransposeChoice choice;
            choice.nHalfSteps = 2;
            choice.nRange = CTransposeDlg::kSelectedArea;
            FillTranspose(pDialog, choice);
            PressDialogButton(pDialog, QDialogButtonBox::Ok);
        }});
        ASSERT_TRUE(Trigger(kTranspose));
    }
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    std::vector<int> expected = treble;
    // The band held chord 0 alone; the other ten stay, including those in the same measure.
    expected[0] += 2;
    EXPECT_EQ(Pitches(0), expected);
}

TEST_F(TransposeCommandTest, WhatCannotBeTransposedLeavesNoStepAndSaysSo)
{
    const Bytes before = Save();
    // Declared outside both blocks so that it collects the boxes of both openings; a count of one
    // at the end then also shows that the first transposition raised none.
    ScriptedMessageBoxResponder boxes;
    // Three octaves up fit; three more take the top of the chords past the MIDI range.
    TransposeChoice choice;
    // 12 half steps and 2 octaves make 36. The scale's top note, C5 at 72, goes to 108 and fits;
    // the second round starts from there and would reach 144, above the MIDI limit of 127.
    choice.nHalfSteps = 12;
    choice.nOctaves = 2;
    {
        ModalDriver driver({TransposeStep(choice)});
        ASSERT_TRUE(Trigger(kTranspose));
    }
    ASSERT_EQ(History().GetUndoStackLength(), 1) << "three octaves fit";
    {
        // Runs on the already transposed score, since nothing is undone between the two openings.
        ModalDriver driver({TransposeStep(choice)});
        ASSERT_TRUE(Trigger(kTranspose));
    }
    // Still the step of the first round. Because the failed one added nothing, the single undo
    // below leads straight back to the original bytes.
    EXPECT_EQ(History().GetUndoStackLength(), 1) << "six do not";
    // Has to stop the test when no box came, as the next line reads the first one.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString::LoadString_(CVelzaQuorn4View::kIdsTransposeFailed).GetString());
    ASSERT_TRUE(Trigger(kUndo));
    EXPECT_EQ(Save(), before);
}

// Pictures for review, written beside the file VQ_SCREENSHOT names: the dialog, the passage
// before and after its transposition to D major, the undo list open over the window and the
// step-recording window.
class TransposeScreenshot : public TransposeCommandTest
{
protected:
    // Puts the suffix before the extension: "a.png" with "-dialog" becomes "a-dialog.png", and a
    // path without ".png" just gets both appended. The match is case-sensitive, so "a.PNG" becomes
    // "a.PNG-dialog.png".
    static QString Beside(const QString& strPath, const char* pszSuffix)
    {
        QString strName = strPath;
        if (strName.endsWith(QStringLiteral(".png")))
            strName.chop(4);
        return strName + QString::fromLatin1(pszSuffix) + QStringLiteral(".png");
    }
};

TEST_F(TransposeScreenshot, DialogPassageUndoListAndStepWindow)
{
    const QString strPath = ScreenshotPath();
    // Without a path the test is skipped before it opens any dialog, so an ordinary run writes no
    // pictures.
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    const QImage before = Grab();
    QImage dialog;
    {
        TransposeChoice choice;
        choice.nType = CTransposeScore::kToKey;
        choice.nKey = 2;
        ModalDriver driver({[&](QDialog* pDialog) {
            FillTranspose(pDialog, choice);
            // Lets pending layout and paint events run so that the picture shows the filled form.
            // The grab must come before OK, which closes the dialog.
            QCoreApplication::processEvents();
            dialog = pDialog->grab().toImage();
            PressDialogButton(pDialog, QDialogButtonBox::Ok);
        }});
        ASSERT_TRUE(Trigger(kTranspose));
    }
    QCoreApplication::processEvents();
    // Has the view refresh, and the events after it let the window repaint before the second
    // picture is taken.
    m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintRefresh, nullptr);
    QCoreApplication::processEvents();
    const QImage after = Grab();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog.save(Beside(strPath, "-dialog"), "PNG"));
    // The joined picture takes the given path itself; the other three get names derived from it.
    EXPECT_TRUE(Joined(before, after, true).save(strPath, "PNG"));

    QImage list;
    {
        ModalDriver driver({[&](QDialog* pDialog) {
            auto* pList = pDialog->findChild<QListWidget*>(QStringLiteral("listSteps"));
            ASSERT_NE(pList, nullptr);
            // The list has a row 0 because the transposition above left a step to undo; this part
            // depends on that one having run.
            const QPoint at = pList->visualItemRect(pList->item(0)).center();
            // visualItemRect answers in viewport coordinates, so the event goes to the viewport
            // and not to the list. It is a move with no button held, which hovers over the first
            // row without choosing it, and the real cursor is not touched.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), pList->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pList->viewport(), &move);
            QCoreApplication::processEvents();
            list = pDialog->grab().toImage();
            // Closes the list without a pick, which ends the modal run and lets Trigger return.
            pDialog->close();
        }});
        ASSERT_TRUE(Trigger(34110));
    }
    ASSERT_FALSE(list.isNull());
    EXPECT_TRUE(list.save(Beside(strPath, "-undo-list"), "PNG"));

    // The window needs a target for its commands, but nothing is pressed here, so this one ignores
    // them. It is declared before the window and so outlives it.
    struct Silent : IStepRecordingTarget
    {
        void OnStepRecordingCmd(unsigned int) override {}
    } target;
    CStepRecWnd window(&target);
    // m_hWnd is used right after this, so the test must stop if the window was not created.
    ASSERT_TRUE(window.Create());
    window.m_hWnd->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.m_hWnd->grab().toImage().save(Beside(strPath, "-step-window"), "PNG"));
    // Taken down explicitly while its target still exists.
    window.DestroyWindow();
}

} // namespace
} // namespace vq::test
