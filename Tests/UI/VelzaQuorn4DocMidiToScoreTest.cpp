// MIDI to score in the started program: abc2midi's files of the ABC tunes open as MIDI
// documents, Edit > "Convert MIDI to ZAZ..." runs the dialog (confirmed at its defaults, with one
// more voice for the tunes whose voices overlap) and the progress dialog, and a new score window
// comes up with a part per MIDI part, a staff per track and three measures a line; its MIDI
// mirror plays the notes of abc2midi's file and its first page reads as engraved music. A
// conversion cancelled in its progress dialog opens nothing.

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Frame/MDIChildWnd.h"
#include "Mac/MacMFC/Frame/MDIFrameWnd.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Support/MessageCapture.h"
#include "Support/MidiPlayDump.h"
#include "Support/ModalDriver.h"
#include "Support/NotationDump.h"
#include "Support/PageCheck.h"
#include "Support/ScoreWindow.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "Support/SmfBuilder.h"
#include "TestsDir.h"
#include "UI/MainFrame.h"
#include "UI/MidiDialogs/Midi2ScoreDialog.h"
#include "UI/ScoreFileFixture.h"
#include "UI/VelzaQuorn4App.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

constexpr uint32_t kConvertCommand = 32890;
// A conversion may take a while on a loaded machine; the driver must not end its progress.
constexpr int kConversionTimeoutMs = 60000;

std::string NotesInQuarters(const std::string& path)
{
    return RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/notes_in_quarters.py '" + path + "' --grid=4");
}

class MidiToScoreTest : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        if (VQQtActionManager::Get()->GetAction(kConvertCommand) == nullptr
            || VQQtActionManager::Get()->GetAction(32923) == nullptr) {
            CVelzaQuorn4App::RegisterActions();
            CVelzaQuorn4Doc::RegisterActions();
        }
    }
    void TearDown() override
    {
        CMidi2Score::m_nVoiceLimit = 3;
        CMidi2Score::m_nDensity = 0;
        ScoreFileFixture::TearDown();
    }

    // abc2midi's file of the tune, rewritten as format 0 when asked.
    std::string AbcFile(const std::string& abc, bool bFormat0)
    {
        const std::string path = PathOf((abc + ".mid").c_str());
        const std::string made = RunCommand("abc2midi '" VQ_TESTS_DIR "/MIDI/Abc/" + abc + ".abc' -silent -o '" + path
                                            + "' >/dev/null 2>&1 && echo done");
        EXPECT_EQ(made, "done\n") << abc;
        if (!bFormat0)
            return path;
        const std::string path0 = PathOf((abc + "-0.mid").c_str());
        EXPECT_EQ(
            RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/format0.py '" + path + "' '" + path0 + "'"),
            "");
        return path0;
    }

    static CDocument* ActiveDocument()
    {
        auto* pMainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        CMDIChildWnd* pChild = pMainFrame != nullptr ? pMainFrame->MDIGetActive() : nullptr;
        return pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
    }

    // Edit > "Convert MIDI to ZAZ..." on the active MIDI document, the dialog answered by the steps.
    void Convert(std::deque<Step> steps)
    {
        VQQtAction* pAction = RefreshedAction(kConvertCommand);
        ASSERT_NE(pAction, nullptr);
        ASSERT_TRUE(pAction->isEnabled());
        ModalDriver driver(std::move(steps), kConversionTimeoutMs);
        pAction->trigger();
        EXPECT_FALSE(driver.TimedOut());
    }
};

void Click(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    auto* pButtons = pDialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(pButtons, nullptr);
    QTest::mouseClick(pButtons->button(button), Qt::LeftButton);
}

Step ConfirmWithVoices(int nVoices)
{
    return [nVoices](QDialog* pDialog) {
        ASSERT_EQ(pDialog->objectName(), "CMidi2ScoreDialog");
        if (nVoices != 1)
            pDialog->findChild<QComboBox*>("comboBox5")->setCurrentIndex(nVoices - 1);
        Click(pDialog, QDialogButtonBox::Ok);
    };
}

// Whether every line of the part holds three measures (the last one what is left).
bool ThreeMeasuresALine(const CPart& part)
{
    const int nMeasures = static_cast<int>(part.GetSystemManager()->GetNumOfSystems());
    for (int i = 0; i < nMeasures; ++i) {
        if (part.FindZAZSystemForMeasureIdx(i) != part.FindZAZSystemForMeasureIdx(i - i % 3))
            return false;
        if (i % 3 == 0 && i > 0 && part.FindZAZSystemForMeasureIdx(i) == part.FindZAZSystemForMeasureIdx(i - 1))
            return false;
    }
    return nMeasures > 0;
}

struct Tune
{
    const char* abc;
    bool bFormat0;
    // One voice would cut the notes that overlap.
    int nVoices;
    int nStaves;
};

const Tune kTunes[] = {
    {"tune-in-g", false, 2, 1}, {"jig", false, 1, 1},       {"two-hands", false, 1, 2},
    {"drums", false, 1, 1},     {"two-flutes", true, 1, 2},
};

TEST_F(MidiToScoreTest, AnAbc2midiFileBecomesANewScoreWindowThatPlaysItsNotes)
{
    for (const Tune& tune : kTunes) {
        SCOPED_TRACE(tune.abc);
        const std::string path = AbcFile(tune.abc, tune.bFormat0);
        CVelzaQuorn4Doc* pMidiDocument = Open(path);
        ASSERT_NE(pMidiDocument, nullptr);
        const int nBefore = DocumentCount();
        Convert({ConfirmWithVoices(tune.nVoices)});
        ASSERT_EQ(DocumentCount(), nBefore + 1);
        auto* pScoreDocument = dynamic_cast<CVelzaQuorn4Doc*>(ActiveDocument());
        ASSERT_NE(pScoreDocument, nullptr);
        ASSERT_NE(pScoreDocument, pMidiDocument);
        ASSERT_TRUE(pScoreDocument->HasScore());
        EXPECT_FALSE(pMidiDocument->HasScore());
        EXPECT_NE(FrameOf(pScoreDocument), nullptr);
        EXPECT_GT(pMidiDocument->GetViewCount(), 0);

        const CScore& score = *pScoreDocument->GetScore();
        ASSERT_EQ(static_cast<int>(score.GetParts().size()), pMidiDocument->GetMidi()->GetNumParts());
        const CPart& part = *score.GetParts()[0];
        EXPECT_EQ(part.GetSystemManager()->GetNumOfStaffs(), tune.nStaves);
        EXPECT_EQ(pMidiDocument->GetMidi()->GetPart(0)->GetNumTracks(true), tune.nStaves);
        EXPECT_TRUE(ThreeMeasuresALine(part));

        ASSERT_NE(pScoreDocument->GetMidi(), nullptr);
        const std::string ours = PathOf((std::string(tune.abc) + "-ours.mid").c_str());
        CMidiFileWriter writer(pScoreDocument->GetMidi());
        ASSERT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(ours.c_str())));
        EXPECT_EQ(NotesInQuarters(ours), NotesInQuarters(AbcFile(tune.abc, false)));

        // The drum staff has the lines its drums need, not the five the reader looks for.
        if (std::string(tune.abc) != "drums") {
            CVelzaQuorn4View* pView = ScorePane(pScoreDocument);
            ASSERT_NE(pView, nullptr);
            ASSERT_NE(pView->GetContext(), nullptr);
            const PageReading reading = CheckPage(*pView->GetContext(), kZoom100);
            EXPECT_TRUE(reading.Passed()) << reading.Faults();
            EXPECT_EQ(reading.nStaves >= tune.nStaves, true);
        }
        App().CloseAllDocuments(false);
    }
}

TEST_F(MidiToScoreTest, AFormat0FileOnOneTrackGivesOneStaff)
{
    CVelzaQuorn4Doc* pMidiDocument = Open(AbcFile("two-flutes", true));
    ASSERT_NE(pMidiDocument, nullptr);
    Convert({[](QDialog* pDialog) {
        auto* pByChannel = pDialog->findChild<QAbstractButton*>("checkBox3");
        ASSERT_NE(pByChannel, nullptr);
        ASSERT_TRUE(pByChannel->isChecked());
        pByChannel->setChecked(false);
        pDialog->findChild<QComboBox*>("comboBox5")->setCurrentIndex(1);
        Click(pDialog, QDialogButtonBox::Ok);
    }});
    auto* pScoreDocument = dynamic_cast<CVelzaQuorn4Doc*>(ActiveDocument());
    ASSERT_NE(pScoreDocument, nullptr);
    ASSERT_TRUE(pScoreDocument->HasScore());
    EXPECT_EQ(pScoreDocument->GetScore()->GetParts()[0]->GetSystemManager()->GetNumOfStaffs(), 1);
}

// A score made by the conversion is on no disk: the program's end asks about it, and its
// Cancel keeps the program and the score.
TEST_F(MidiToScoreTest, AConvertedScoreIsAskedAboutBeforeTheProgramEnds)
{
    ASSERT_NE(Open(AbcFile("jig", false)), nullptr);
    Convert({ConfirmWithVoices(1)});
    auto* pScoreDocument = dynamic_cast<CVelzaQuorn4Doc*>(ActiveDocument());
    ASSERT_NE(pScoreDocument, nullptr);
    ASSERT_TRUE(pScoreDocument->HasScore());
    EXPECT_TRUE(pScoreDocument->IsModified());
    const ScriptedMessageBoxResponder answers({CMessageBoxResponder::kIdCancel});
    EXPECT_FALSE(App().SaveAllModified());
    ASSERT_EQ(answers.Boxes().size(), 1U);
    EXPECT_NE(answers.Boxes()[0].text.find(pScoreDocument->GetTitle().GetString()), std::string::npos);
    EXPECT_EQ(DocumentCount(), 2);

    // "Quit VelzaQuorn 64" (Ctrl+Q), as its menu item and its key run it, asks the same, and
    // Cancel keeps the program and the score.
    const ScriptedMessageBoxResponder quit({CMessageBoxResponder::kIdCancel});
    VQQtAction* pQuit = VQQtActionManager::Get()->GetAction(cmd::kAppExit);
    ASSERT_NE(pQuit, nullptr);
    pQuit->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&quit] { return !quit.Boxes().empty(); }, 5000));
    QTest::qWait(50);
    ASSERT_EQ(quit.Boxes().size(), 1U);
    EXPECT_NE(quit.Boxes()[0].text.find(pScoreDocument->GetTitle().GetString()), std::string::npos);
    EXPECT_EQ(DocumentCount(), 2);
}

// One voice cuts a note that overlaps the next; two to four keep both, each in a voice. The
// quantiser's tolerance is a third of the grid (it counts only where triplets are looked for,
// which a straight grid leaves off), as the command reports it.
TEST_F(MidiToScoreTest, OneVoiceCutsOverlappingNotesMoreVoicesKeepThem)
{
    const Bytes notes = Cat({Ev(0, {0x90, 72, 90}), Ev(120, {0x90, 76, 90}), Ev(120, {0x80, 72, 0}),
                             Ev(120, {0x80, 76, 0}), EndOfTrack(120)});
    const std::string path = PathOf("overlap.mid");
    WriteFile(path, Cat({SmfHeader(1, 2, 120), SmfTrack(EndOfTrack()), SmfTrack(notes)}));
    struct Case
    {
        const char* name;
        int nVoices;
        // The start list's choice; -1 keeps "1/16".
        int nStartGrid;
        // Whether a second voice is written; -1 leaves it unchecked.
        int nSecondVoice;
        // What the command says it quantises with; null leaves it unchecked.
        const char* quantising;
    };
    const Case cases[] = {
        {"one voice cuts the overlap", 1, -1, 0, nullptr},
        {"two voices keep it", 2, -1, 1, nullptr},
        {"four voices keep it", 4, -1, 1, nullptr},
        {"tolerance 10 at 1/16", 2, -1, -1, "starts to 30 ticks, ends to 30 ticks, tolerance 10, triplets off"},
        {"a third of the 1/8 triplet grid", 2, 5, -1,
         "starts to 40 ticks, ends to 40 ticks, tolerance 13, triplets on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(path), nullptr);
        ScopedMessageCapture messages;
        Convert({[&c](QDialog* pDialog) {
            if (c.nStartGrid >= 0)
                pDialog->findChild<QComboBox*>("comboBox1")->setCurrentIndex(c.nStartGrid);
            ConfirmWithVoices(c.nVoices)(pDialog);
        }});
        auto* pScoreDocument = dynamic_cast<CVelzaQuorn4Doc*>(ActiveDocument());
        ASSERT_NE(pScoreDocument, nullptr);
        ASSERT_TRUE(pScoreDocument->HasScore());
        const std::string notation =
            DumpStaffNotation(*pScoreDocument->GetScore()->GetParts()[0]->GetSystemManager()->GetStaffRef(0));
        if (c.nSecondVoice >= 0) {
            EXPECT_EQ(notation.find("v1:") != std::string::npos, c.nSecondVoice == 1) << notation;
        }
        if (c.quantising != nullptr) {
            EXPECT_TRUE(messages.Contains(QString::fromLatin1(c.quantising)))
                << messages.Messages().join(QLatin1Char('\n')).toStdString();
        }
        App().CloseAllDocuments(false);
    }
}

// Long enough that its conversion is still running when the progress dialog's Cancel is clicked:
// sixteenths over thousands of 4/4 measures, at 120 ticks a quarter.
Bytes LongMelody()
{
    constexpr int kNotes = 4000 * 16;
    Bytes events;
    for (int i = 0; i < kNotes; ++i) {
        const auto nPitch = static_cast<uint8_t>(60 + i % 12);
        for (const Bytes& event : {Ev(0, {0x90, nPitch, 90}), Ev(30, {0x80, nPitch, 0})})
            events.insert(events.end(), event.begin(), event.end());
    }
    return Cat({SmfHeader(1, 2, 120), SmfTrack(EndOfTrack()), SmfTrack(Cat({events, EndOfTrack()}))});
}

TEST_F(MidiToScoreTest, ACancelledConversionOpensNothing)
{
    const std::string path = PathOf("long.mid");
    WriteFile(path, LongMelody());
    CVelzaQuorn4Doc* pMidiDocument = Open(path);
    ASSERT_NE(pMidiDocument, nullptr);
    Convert({[](QDialog* pDialog) { Click(pDialog, QDialogButtonBox::Cancel); }});
    EXPECT_EQ(DocumentCount(), 1);
    bool bCancelled = false;
    Convert({ConfirmWithVoices(1), [&bCancelled](QDialog* pProgress) {
                 EXPECT_EQ(pProgress->objectName(), "progressDialog");
                 Click(pProgress, QDialogButtonBox::Cancel);
                 bCancelled = true;
             }});
    EXPECT_TRUE(bCancelled);
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_EQ(ActiveDocument(), pMidiDocument);
    EXPECT_FALSE(pMidiDocument->HasScore());
}

// File > "Open and convert MIDI": the chosen file opens in its overview, which runs the
// conversion once; the next MIDI file opened is only opened.
TEST_F(MidiToScoreTest, OpenAndConvertConvertsTheFileItOpensOnly)
{
    const std::string path = AbcFile("jig", false);
    const std::string second = AbcFile("two-hands", false);
    const VQQtFileDialog::Responder previous = VQQtFileDialog::SetResponder([&path](const VQQtFileDialog::Request&) {
        return VQQtFileDialog::Answer{{QString::fromStdString(path)}, QString()};
    });
    int nDialogs = 0;
    {
        ModalDriver driver({[&nDialogs](QDialog* pDialog) {
                               ++nDialogs;
                               ConfirmWithVoices(1)(pDialog);
                           }},
                           kConversionTimeoutMs);
        VQQtAction* pAction = RefreshedAction(cmd::kFileOpenMidiConvert);
        ASSERT_NE(pAction, nullptr);
        ASSERT_TRUE(pAction->isEnabled());
        pAction->trigger();
        EXPECT_TRUE(QTest::qWaitFor([this] { return DocumentCount() == 2; }, kConversionTimeoutMs));
        EXPECT_FALSE(driver.TimedOut());
    }
    VQQtFileDialog::SetResponder(previous);
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(App().m_nAppFlags & CVelzaQuorn4App::kFlagConvertNextMidi, 0U);
    auto* pScoreDocument = dynamic_cast<CVelzaQuorn4Doc*>(ActiveDocument());
    ASSERT_NE(pScoreDocument, nullptr);
    EXPECT_TRUE(pScoreDocument->HasScore());

    ModalDriver driver({[&nDialogs](QDialog* pDialog) {
        ++nDialogs;
        pDialog->reject();
    }});
    ASSERT_NE(Open(second), nullptr);
    QTest::qWait(200);
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(DocumentCount(), 3);
}

// The task window's MIDI to Score, as a person meets it: the file chosen opens in its overview,
// the information box about the conversion is read and closed, and the conversion dialog
// follows; its OK opens the score.
TEST_F(MidiToScoreTest, TheTaskWindowsMidiToScoreConvertsAfterTheInformationBox)
{
    const std::string path = AbcFile("jig", false);
    const VQQtFileDialog::Responder previous = VQQtFileDialog::SetResponder([&path](const VQQtFileDialog::Request&) {
        return VQQtFileDialog::Answer{{QString::fromStdString(path)}, QString()};
    });
    // The box shows as the program shows it, with a loop of its own.
    m_pUnexpectedCheckedBoxes.reset();
    App().SetHiddenPropertyValue_bool(8345, true);
    std::vector<QString> seen;
    {
        ModalDriver driver({[&seen](QDialog* pTask) {
                                seen.push_back(pTask->objectName());
                                auto* pButton = pTask->findChild<QAbstractButton*>(
                                    QStringLiteral("task%1").arg(cmd::kFileOpenMidiConvert));
                                ASSERT_NE(pButton, nullptr);
                                QTest::mouseClick(pButton, Qt::LeftButton);
                            },
                            [&seen](QDialog* pBox) {
                                seen.push_back(pBox->windowTitle());
                                pBox->accept();
                            },
                            [&seen](QDialog* pDialog) {
                                seen.push_back(pDialog->objectName());
                                ConfirmWithVoices(1)(pDialog);
                            }},
                           kConversionTimeoutMs);
        VQQtActionManager::Get()->GetAction(32899)->trigger();
        EXPECT_TRUE(QTest::qWaitFor([this] { return DocumentCount() == 2; }, kConversionTimeoutMs));
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("CTaskDlg"), QStringLiteral("Convert MIDI to ZAZ information"),
                                          QStringLiteral("CMidi2ScoreDialog")}));
    auto* pScoreDocument = dynamic_cast<CVelzaQuorn4Doc*>(ActiveDocument());
    ASSERT_NE(pScoreDocument, nullptr);
    EXPECT_TRUE(pScoreDocument->HasScore());
    // With VQ_SCREENSHOT the program's window with the new score is kept for review.
    if (const QString strPath = ScreenshotPath(); !strPath.isEmpty()) {
        QWidget* pMain = AfxGetMainWnd()->m_hWnd;
        pMain->resize(1200, 900);
        if (CFrameWnd* pFrame = FrameOf(pScoreDocument))
            if (auto* pSubWindow = qobject_cast<QMdiSubWindow*>(pFrame->m_hWnd))
                pSubWindow->showMaximized();
        QTest::qWait(50);
        EXPECT_TRUE(pMain->grab().save(strPath, "PNG"));
    }

    // The same file again, open already: it is said so, and the open document is converted.
    int nDialogs = 0;
    {
        ModalDriver driver({[&nDialogs](QDialog* pDialog) {
                               ++nDialogs;
                               ConfirmWithVoices(1)(pDialog);
                           }},
                           kConversionTimeoutMs);
        RefreshedAction(cmd::kFileOpenMidiConvert)->trigger();
        EXPECT_TRUE(QTest::qWaitFor([this] { return DocumentCount() == 3; }, kConversionTimeoutMs));
        EXPECT_FALSE(driver.TimedOut());
    }
    VQQtFileDialog::SetResponder(previous);
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(App().m_nAppFlags & CVelzaQuorn4App::kFlagConvertNextMidi, 0U);
}

TEST_F(MidiToScoreTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    ASSERT_NE(Open(AbcFile("two-hands", false)), nullptr);
    Convert({ConfirmWithVoices(1)});
    auto* pScoreDocument = dynamic_cast<CVelzaQuorn4Doc*>(ActiveDocument());
    ASSERT_NE(pScoreDocument, nullptr);
    CFrameWnd* pFrame = FrameOf(pScoreDocument);
    ASSERT_NE(pFrame, nullptr);
    QWidget* pMain = AfxGetMainWnd()->m_hWnd;
    pMain->resize(1200, 1000);
    if (auto* pSubWindow = qobject_cast<QMdiSubWindow*>(pFrame->m_hWnd))
        pSubWindow->showMaximized();
    QTest::qWait(50);
    ASSERT_TRUE(pMain->grab().save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
