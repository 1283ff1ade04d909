// The score document's life in the started program: Save and Save As write the opened bytes
// back exactly; closing and quitting ask before a change is lost; a failed save says so and
// keeps everything; File > New through the new-score dialog, the drum score, a clone; the zoom
// window after the last score; posted tasks after the document; open and close cycles.

#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/App/RecentFileList.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Support/FileSizeLimit.h"
#include "Support/FullDisk.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/MainFrame.h"
#include "UI/ScoreFileFixture.h"
#include "UI/VelzaQuornMultiDocTemplate.h"
#include "UI/ZoomWnd.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>

#include <deque>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace vq::test {
namespace {

// Drives the started program through the ways a score document is opened, saved, exported, cloned
// and closed, and checks the files, flags and windows left behind. Tests write a score into a
// temporary folder, open it through the fixture and act on the document or its template. Modal
// dialogs and message boxes block their caller, so the ModalDriver or the scripted responder has
// to exist before the call that shows them. Application flags, palettes and the progress switch
// are shared by the whole process, so tests that change them depend on the program, or on their
// own last lines, to put them back.
class ScoreLifeCycleTest : public ScoreFileFixture
{
protected:
    // A step that answers the save dialog with a path.
    static ModalDriver::Step SaveAs(const std::string& path)
    {
        // The path is captured by value: the step runs later, inside the dialog's modal loop, when
        // the argument of SaveAs may already be gone.
        return [path](QDialog* pDialog) {
            auto* pFiles = qobject_cast<QFileDialog*>(pDialog);
            ASSERT_NE(pFiles, nullptr) << pDialog->metaObject()->className();
            pFiles->selectFile(QString::fromStdString(path));
            // QFileDialog declares accept() protected while QDialog has it public. The call
            // through the base is still virtual, so the file dialog's own handling of the selected
            // file runs.
            static_cast<QDialog*>(pFiles)->accept();
        };
    }
    // An undoable edit: a part inserted through the document's operator.
    static void Edit(CVelzaQuorn4Doc& document)
    {
        // Index 0 puts the new part before the existing ones. A failed ASSERT here leaves only
        // Edit, not the test that called it.
        ASSERT_NE(document.GetScore()->InsertPart(document.GetOperator(), 0), nullptr);
        ASSERT_TRUE(document.IsModified()) << "the operator marks the document modified";
    }
    std::string RecentFirst() const
    {
        // A missing list and an empty one both give an empty string, so a caller's comparison
        // fails with a readable value instead of reading entry 0 of nothing.
        const CRecentFileList* pList = m_pApp->m_pRecentFileList;
        return pList != nullptr && pList->GetSize() > 0 ? std::string((*pList)[0].GetString()) : std::string();
    }
    IPropertiesOwner& Settings() { return *CGProperties::getInstance().m_pApp; }
};

TEST_F(ScoreLifeCycleTest, SaveAsAndSaveWriteTheOpenedBytesExactly)
{
    const std::string original = WriteScore("original.zaz");
    const Bytes bytes = ReadFile(original);
    CVelzaQuorn4Doc* pDocument = Open(original);
    ASSERT_NE(pDocument, nullptr);

    const std::string copy = PathOf("copy.zaz");
    {
        // The step is queued before the command because OnFileSaveAs returns only after its dialog
        // has closed. The count of 1 then proves that the dialog really appeared.
        ModalDriver driver({SaveAs(copy)});
        pDocument->OnFileSaveAs();
        EXPECT_EQ(driver.StepsRun(), 1);
    }
    EXPECT_EQ(ReadFile(copy), bytes);
    EXPECT_STREQ(pDocument->GetPathName(), copy.c_str());
    EXPECT_STREQ(pDocument->GetTitle(), "copy");
    EXPECT_EQ(RecentFirst(), copy);
    // The document now has the path of the copy, yet the setting must still name original.zaz:
    // opening a score writes it, saving under another name does not.
    EXPECT_STREQ(Settings().GetHiddenPropertyValue_string(CVelzaQuorn4Doc::kPropLastScorePath), original.c_str())
        << "a save leaves the last opened file";
    EXPECT_STREQ(Settings().GetHiddenPropertyValue_string(CVelzaQuorn4Doc::kPropLastScoreFolder),
                 (m_dir.path() + "/").toUtf8().constData());

    // Reopened and saved again in place: the same bytes.
    pDocument->OnCloseDocument();
    // The copy is read back through a fresh document, so the second save works from what the file
    // holds and not from what the first document still had in memory.
    CVelzaQuorn4Doc* pAgain = Open(copy);
    ASSERT_NE(pAgain, nullptr);
    pAgain->OnFileSave();
    EXPECT_EQ(ReadFile(copy), bytes);
    EXPECT_FALSE(pAgain->IsModified());
}

TEST_F(ScoreLifeCycleTest, ClosingAnEditedScoreAsksWhetherToSave)
{
    const std::string path = WriteScore("edited.zaz");
    const Bytes before = ReadFile(path);
    struct Case
    {
        int nAnswer;
        bool bStaysOpen;
        bool bWritten;
    };
    // Cancel keeps the document and leaves the file alone, No drops the edit, and Yes writes it
    // before closing.
    const Case cases[] = {
        {CMessageBoxResponder::kIdCancel, true, false},
        {CMessageBoxResponder::kIdNo, false, false},
        {CMessageBoxResponder::kIdYes, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAnswer);
        // The Yes case changes the file, so each round puts the first bytes back; otherwise the
        // comparison with them at the end of a round would depend on the order of the cases.
        WriteFile(path, before);
        CVelzaQuorn4Doc* pDocument = Open(path);
        ASSERT_NE(pDocument, nullptr);
        Edit(*pDocument);
        // Counted after the edit, so the number includes the inserted part and a document rolled
        // back by Cancel would show one fewer.
        const size_t nParts = pDocument->GetScore()->GetParts().size();
        ScriptedMessageBoxResponder boxes({c.nAnswer});
        pDocument->OnFileClose();
        // Objects released with deleteLater() wait for an event loop this test does not enter, so
        // their deletion is delivered here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Save changes to edited?");
        EXPECT_EQ(DocumentCount(), c.bStaysOpen ? 1 : 0);
        if (c.bStaysOpen) {
            // The pointer is used only in the Cancel case; after No or Yes the document has been
            // closed and must not be touched.
            EXPECT_TRUE(pDocument->IsModified());
            EXPECT_EQ(pDocument->GetScore()->GetParts().size(), nParts) << "the edit stays";
            // The edit is given up and the document closed without writing, so the next round
            // starts with none open and the file still equals its first bytes.
            pDocument->SetModifiedFlag(false);
            pDocument->OnCloseDocument();
        }
        EXPECT_EQ(ReadFile(path) != before, c.bWritten);
    }

    // Unmodified: closes without a word.
    ASSERT_NE(Open(path), nullptr);
    ScriptedMessageBoxResponder boxes;
    // The Open above is only checked for null, so the document is fetched again as the first one
    // of the score template.
    POSITION pos = App().m_pScoreTemplate->GetFirstDocPosition();
    App().m_pScoreTemplate->GetNextDoc(pos)->OnFileClose();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(DocumentCount(), 0);
}

TEST_F(ScoreLifeCycleTest, QuittingAsksForAnEditedScoreAndCancelKeepsTheProgram)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("quit.zaz"));
    ASSERT_NE(pDocument, nullptr);
    Edit(*pDocument);
    auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(pMainFrame, nullptr);
    ScriptedMessageBoxResponder boxes({CMessageBoxResponder::kIdCancel});
    // close() sends the main window a close event that it can refuse. After Cancel the window must
    // still be visible and the document still open.
    pMainFrame->close();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Save changes to quit?");
    EXPECT_TRUE(pMainFrame->isVisible());
    EXPECT_EQ(DocumentCount(), 1);
}

TEST_F(ScoreLifeCycleTest, AFailedSaveSaysSoAndKeepsFileFlagAndPath)
{
    const std::string path = WriteScore("kept.zaz");
    const Bytes before = ReadFile(path);
    CVelzaQuorn4Doc* pDocument = Open(path);
    ASSERT_NE(pDocument, nullptr);
    Edit(*pDocument);
    const std::string folder = m_dir.path().toStdString();

    struct Case
    {
        const char* name;
        std::string target;
        const char* message;
    };
    // The first and last cases save over the open file itself, the second to a folder that is
    // never created. The same edited document serves them all, which works only because a failed
    // save leaves it unchanged.
    std::vector<Case> cases = {
        // A write past the size limit is reported as a full disk, as the system says of it.
        {"a write that fails halfway", path, "The disk is full"},
        {"a folder that is not there", PathOf("gone/kept.zaz"), "File was not found"},
    };
    // Folder permissions do not stop the superuser.
    if (geteuid() != 0)
        cases.push_back({"a read-only folder", path, "Access denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxResponder boxes;
        bool bSaved = true;
        if (std::string(c.name) == "a write that fails halfway") {
            // Half of the old size lets the write begin and then stops it partway. The limit ends
            // with this block, before the file is read back for the checks.
            ScopedFileSizeLimit limit(before.size() / 2);
            bSaved = pDocument->DoSave(c.target.c_str(), true);
        } else if (std::string(c.name) == "a read-only folder") {
            // Mode 0500 lets the owner list and enter the folder but not create, rename or remove
            // entries. The file's own mode is untouched, so the refusal comes from the folder.
            chmod(folder.c_str(), 0500);
            bSaved = pDocument->DoSave(c.target.c_str(), true);
            // Write permission returns before any check can leave the test, so the folder can be
            // changed and removed again afterwards.
            chmod(folder.c_str(), 0700);
        } else {
            bSaved = pDocument->DoSave(c.target.c_str(), true);
        }
        EXPECT_FALSE(bSaved);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << "a failed save is reported";
        EXPECT_EQ(boxes.Boxes()[0].text, c.message);
        EXPECT_EQ(ReadFile(path), before) << "the old bytes stay";
        EXPECT_TRUE(pDocument->IsModified());
        // The second case aimed at another path; the document must not take over the name of a
        // file that was never written.
        EXPECT_STREQ(pDocument->GetPathName(), path.c_str());
        EXPECT_STREQ(pDocument->GetTitle(), "kept");
    }
}

// An edited score saved over its file on a full disk or on a disk that became read-only: the
// user reads why, and the file, the path and the modified flag stay.
TEST_F(ScoreLifeCycleTest, AFullDiskOrAReadOnlyDiskKeepsTheScoreAndSaysWhy)
{
    // The callback has two roles. Variant 0 puts the old file in place and reports nothing; any
    // other variant tries to overwrite it and returns the message the user saw, or no value if the
    // save succeeded.
    ExpectWriterKeepsTheOldFileAndSays(
        [&](const QString& path, int nVariant) -> std::optional<std::string> {
            const std::string strPath = path.toStdString();
            if (nVariant == 0) {
                WriteFile(strPath, TwoPartScoreBytes());
                return std::nullopt;
            }
            CVelzaQuorn4Doc* pDocument = Open(strPath);
            if (pDocument == nullptr)
                return "the score did not open";
            // A part more: the new file is longer than the old.
            Edit(*pDocument);
            ScriptedMessageBoxResponder boxes;
            const bool bSaved = pDocument->DoSave(strPath.c_str(), true);
            std::optional<std::string> report;
            if (!bSaved) {
                EXPECT_TRUE(pDocument->IsModified());
                EXPECT_STREQ(pDocument->GetPathName(), strPath.c_str());
                // None or several boxes give a text that matches neither expected message, so a
                // silent failure is caught as well as a repeated report.
                report = boxes.Boxes().size() == 1 ? boxes.Boxes()[0].text : "not one message";
            }
            // Closed on the success path too, so the next call can open the same path anew.
            CloseEveryDocument();
            return report;
        },
        QStringLiteral("kept.zaz"), {"The disk is full", "Access denied"});
}

TEST_F(ScoreLifeCycleTest, FileNewWithPianoGivesTwoStavesAndCancelGivesNothing)
{
    CDocTemplate* pTemplate = App().m_pScoreTemplate;
    {
        ModalDriver driver({[](QDialog* pDialog) {
            auto* pTypes = pDialog->findChild<QComboBox*>(QStringLiteral("systemTypeComboBox"));
            ASSERT_NE(pTypes, nullptr);
            pTypes->setCurrentText(QStringLiteral("Piano"));
            pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        }});
        // A null path asks the template for a new document, which brings up the new-score dialog
        // that the step above answers.
        auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(pTemplate->OpenDocumentFile(nullptr, true));
        ASSERT_NE(pDocument, nullptr);
        ASSERT_NE(pDocument->GetScore(), nullptr);
        ASSERT_EQ(pDocument->GetScore()->GetParts().size(), 1u);
        EXPECT_EQ(pDocument->GetScore()->GetParts()[0]->GetSystemManager()->GetNumOfStaffs(), 2u);
        EXPECT_FALSE(pDocument->IsModified());
        EXPECT_TRUE(pDocument->GetPathName().IsEmpty());
        EXPECT_NE(ScorePane(pDocument), nullptr);
        ASSERT_TRUE(pDocument->HasMidi()) << "a new score gets its MIDI mirror";
        // The link is checked from both sides: the document owns up to a mirror, and the score
        // points to that same object.
        EXPECT_EQ(pDocument->GetScore()->GetCorrespondingMidi(), pDocument->GetMidi());
        EXPECT_EQ(pDocument->GetMidi()->GetNumParts(), 1);
    }
    {
        ModalDriver driver({[](QDialog* pDialog) {
            pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        }});
        EXPECT_EQ(pTemplate->OpenDocumentFile(nullptr, true), nullptr);
    }
    // The one document is the piano score from the first block, still open; the cancelled request
    // must not add a second.
    EXPECT_EQ(DocumentCount(), 1) << "Cancel leaves no document";
}

TEST_F(ScoreLifeCycleTest, TheDrumRequestBuildsTheDrumTemplateWithoutTheDialog)
{
    // The request travels as a bit in the application's flags: set before the template is asked
    // for a new document, and cleared while that document is built.
    App().m_nAppFlags |= CVelzaQuorn4Doc::kFlagDrumScore;
    ModalDriver driver({});
    auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(App().m_pScoreTemplate->OpenDocumentFile(nullptr, true));
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(App().m_nAppFlags & CVelzaQuorn4Doc::kFlagDrumScore, 0u) << "the request is taken";
    ASSERT_NE(pDocument->GetScore(), nullptr);
    EXPECT_FALSE(pDocument->GetScore()->GetParts().empty());
    ASSERT_TRUE(pDocument->HasMidi());
    EXPECT_EQ(pDocument->GetMidi()->GetNumParts(), static_cast<int>(pDocument->GetScore()->GetParts().size()));
}

// A new score leaves the tools of the last one: the tool modes are cleared and automatic
// punctuation is on; automatic beams are on for a drum score only.
TEST_F(ScoreLifeCycleTest, ANewScoreStartsWithTheToolModesCleared)
{
    using P = CEMFPalettes;
    constexpr uint64_t kToolModes = 0x30BF58;
    CEMFPalettes& palettes = *P::GetInstance();
    struct Case
    {
        const char* pszName;
        bool bDrum;
        uint64_t nOtherBits; // kept from before
    };
    const Case cases[] = {{"score", false, P::kFlagStemFlip}, {"drum score", true, P::kFlagStemFlip}};
    for (const Case& c : cases) {
        // Automatic beams start switched on in both cases, so the plain score shows them being
        // cleared. The stem-flip bit stands for the flags that must survive.
        palettes.m_nFlags = kToolModes | P::kFlagAutoBeams | c.nOtherBits;
        if (c.bDrum)
            App().m_nAppFlags |= CVelzaQuorn4Doc::kFlagDrumScore;
        // A drum score comes without the dialog; the only modal dialog it may show is the progress
        // of a slow build, which closes by itself.
        std::optional<ModalDriver> driver;
        // The deque type is spelled out because emplace() forwards its arguments and cannot deduce
        // a type from a bare braced list.
        if (!c.bDrum)
            driver.emplace(std::deque<ModalDriver::Step>{[](QDialog* pDialog) {
                pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            }});
        ASSERT_NE(App().m_pScoreTemplate->OpenDocumentFile(nullptr, true), nullptr) << c.pszName;
        // Only the low 32 bits are compared; the upper half of the 64-bit flags is left out of
        // this check.
        EXPECT_EQ(palettes.m_nFlags & 0xFFFFFFFFU,
                  c.nOtherBits | P::kFlagAutoPunctuation | (c.bDrum ? P::kFlagAutoBeams : 0U))
            << c.pszName;
    }
    // The palettes are a single shared instance that outlives the test, so the flags set here are
    // replaced before it ends.
    palettes.m_nFlags = P::kFlagInsert;
}

TEST_F(ScoreLifeCycleTest, ACloneCarriesTheDocumentPropertiesWithoutPathOrChange)
{
    CVelzaQuorn4Doc* pSource = Open(WriteScore("source.zaz"));
    ASSERT_NE(pSource, nullptr);
    constexpr uint32_t kChordScale = 8203;
    // Set after opening, so the file on disk does not hold it: the clone has to take the value
    // from the open document.
    pSource->SetPropertyValue_int(kChordScale, 250);
    CPart* pSecond = pSource->GetScore()->GetParts()[1];
    // Passing a part limits the clone to it: of the source's two parts only the second, "Flute",
    // arrives, and the mirror has one part to match.
    CVelzaQuorn4Doc* pClone = App().m_pScoreTemplate->Clone(pSource, pSecond);
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->GetPropertyValue_int(kChordScale), 250);
    EXPECT_TRUE(pClone->GetPathName().IsEmpty());
    EXPECT_FALSE(pClone->IsModified());
    EXPECT_TRUE(pClone->IsReady());
    ASSERT_EQ(pClone->GetScore()->GetParts().size(), 1u);
    EXPECT_STREQ(pClone->GetScore()->GetParts()[0]->GetName(), "Flute");
    ASSERT_TRUE(pClone->HasMidi()) << "the clone gets a mirror of its own";
    EXPECT_NE(pClone->GetMidi(), pSource->GetMidi());
    EXPECT_EQ(pClone->GetScore()->GetCorrespondingMidi(), pClone->GetMidi());
    EXPECT_EQ(pClone->GetMidi()->GetNumParts(), 1);
}

TEST_F(ScoreLifeCycleTest, TheMusicXmlJobWritesAFileForEachPartOrAnswersFalse)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("duo.zaz"));
    ASSERT_NE(pDocument, nullptr);
    // The given name is only a base: "_part1" and "_part2" go in before the extension, so
    // duo.musicxml becomes duo_part1.musicxml and duo_part2.musicxml.
    EXPECT_TRUE(pDocument->SaveAsMusicXMLProc(CString(PathOf("duo.musicxml")), nullptr));
    for (const char* pszName : {"duo_part1.musicxml", "duo_part2.musicxml"}) {
        const Bytes written = ReadFile(PathOf(pszName));
        const std::string text(written.begin(), written.end());
        EXPECT_NE(text.find("<score-partwise version=\"2.0\">"), std::string::npos) << pszName;
        EXPECT_NE(text.find("</score-partwise>"), std::string::npos) << pszName;
    }
    EXPECT_FALSE(pDocument->SaveAsMusicXMLProc(CString(PathOf("missing/duo.musicxml")), nullptr));
    // The same path was exported successfully above, so the false comes from this entry point and
    // not from the folder.
    EXPECT_FALSE(pDocument->SaveAsMusicXML(PathOf("duo.musicxml").c_str())) << "no command reaches the export";
}

// The export job as a progress interface runs it, the path carried as its message.
TEST_F(ScoreLifeCycleTest, TheMusicXmlThreadProcedureExportsToThePathItsProgressHolds)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("trio.zaz"));
    ASSERT_NE(pDocument, nullptr);
    // The switch is static and shared by all progress interfaces, so its old value is kept and
    // restored at the end. The checks in between are EXPECTs, which do not leave the test early
    // and skip that.
    const bool bWasSync = CProgressInterface::sWorkSyncAndDontShowProgress;
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    CProgressInterface job(&__SaveAsMusicXML, pDocument, false);
    job.SetMessage(PathOf("trio.musicxml").c_str());
    // In synchronous mode Run() gives the procedure's own answer once the work is done, so the
    // files can be read straight away.
    EXPECT_TRUE(job.Run());
    for (const char* pszName : {"trio_part1.musicxml", "trio_part2.musicxml"}) {
        const Bytes written = ReadFile(PathOf(pszName));
        const std::string text(written.begin(), written.end());
        EXPECT_NE(text.find("</score-partwise>"), std::string::npos) << pszName;
    }
    CProgressInterface missing(&__SaveAsMusicXML, pDocument, false);
    missing.SetMessage(PathOf("missing/trio.musicxml").c_str());
    EXPECT_FALSE(missing.Run());
    CProgressInterface none(&__SaveAsMusicXML, nullptr, false);
    none.SetMessage(PathOf("none.musicxml").c_str());
    EXPECT_FALSE(none.Run()) << "no document";
    CProgressInterface::sWorkSyncAndDontShowProgress = bWasSync;
}

TEST_F(ScoreLifeCycleTest, TheLastScoreClosingHidesTheZoomWindowAndOrphansItsTasks)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("zoom.zaz"));
    ASSERT_NE(pDocument, nullptr);
    auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(pMainFrame, nullptr);
    pMainFrame->GetZoomWnd()->SetActive(true);
    if (pMainFrame->GetZoomWnd()->GetWindow() != nullptr)
        pMainFrame->GetZoomWnd()->GetWindow()->show();

    int nRan = 0;
    // A weak pointer lets the task ask whether the document still lives without keeping it alive;
    // a shared one would itself prevent what is tested.
    const std::weak_ptr<CVelzaQuorn4Doc> wpDocument = pDocument->GetWeakPtr();
    // Qt takes ownership of the posted event and deletes it after delivery. The task refers to the
    // local counter, so it has to run before this function returns.
    QCoreApplication::postEvent(QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([wpDocument, &nRan] {
                                    if (wpDocument.lock() != nullptr)
                                        ++nRan;
                                }));
    // The order matters: the task is queued first, the document closed next, and only then are
    // events processed. Processing them before the close would let the task find its document and
    // count 1.
    pDocument->OnCloseDocument();
    QCoreApplication::processEvents();
    EXPECT_EQ(nRan, 0) << "the task found its document gone";
    EXPECT_FALSE(pMainFrame->GetZoomWnd()->IsActive());
    if (pMainFrame->GetZoomWnd()->GetWindow() != nullptr) {
        EXPECT_FALSE(pMainFrame->GetZoomWnd()->GetWindow()->isVisible());
    }
}

TEST_F(ScoreLifeCycleTest, FiftyOpenAndCloseCycles)
{
    const std::string path = WriteScore("cycles.zaz");
    for (int i = 0; i < 50; ++i) {
        CVelzaQuorn4Doc* pDocument = Open(path);
        ASSERT_NE(pDocument, nullptr) << i;
        pDocument->OnCloseDocument();
        // Delivered in every round, so windows waiting for deletion do not pile up over the fifty
        // cycles and each one starts from a clean count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(DocumentCount(), 0) << i;
    }
}

} // namespace
} // namespace vq::test
