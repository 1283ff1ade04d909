// The score view's transposition, formatting and PDF path in a score window with a C major
// scale: the dialogs are driven as a user would, a transposition is one undo step or, when the
// engine cannot do it, none at all and a message; values beyond the limits are held to them.

#include "Support/ScoreViewHitFixture.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Pagging/TransposeScore.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreViewPaintCheck.h"
#include "Support/TransposeDialogSteps.h"
#include "UI/Dialogs/Score/DialogDocumentPageSetup.h"
#include "UI/Dialogs/Score/FormatScoreDlg.h"
#include "UI/Dialogs/Score/TransposeDlg.h"
#include "UI/Dialogs/Score/TypePageStore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

// C4 to C5 in the treble clef, as staff positions from the bottom line (E4).
constexpr uint32_t kScale[] = {0x87FFE, 0x87FFF, 0x88000, 0x88001, 0x88002, 0x88003, 0x88004, 0x88005};
// The MIDI pitches of kScale, entry by entry: 0x88000, the bottom line, stands third and pairs
// with 64, and 0x88005, five steps higher, pairs with 72. Pitches() on the untouched score must
// give this list, so the two arrays have to change together.
const std::vector<int> kCMajor = {60, 62, 64, 65, 67, 69, 71, 72};

// PdfPathFor is called on the class, so no score window is needed. A dot in a folder's name is no
// extension: in /a.b/score the last dot stands before the last slash, so .pdf is appended instead
// of replacing what follows /a. With several dots in the file name the last one counts, and
// b.c.zaz becomes b.c.pdf.
TEST(ScoreViewPdfPath, OnlyTheFileNamesExtensionIsReplaced)
{
    struct Case
    {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/u/song.zaz", "/home/u/song.pdf"},
        {"/a.b/score", "/a.b/score.pdf"},
        {"/a/b.c.zaz", "/a/b.c.pdf"},
        {"score", "score.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVelzaQuorn4View::PdfPathFor(c.path), c.expected) << c.path;
}

// One staff of two bars, read back in several ways: Pitches() and KeyCount() look at the musical
// content, Save() gives the bytes of the saved score and Undo() the history. Comparing the bytes
// around a command, and not just the notes, also brings out side effects elsewhere in the score.
class ScoreViewPageCommands : public ScoreViewHitTest
{
protected:
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(1, 2, "Scale");
        grid.Width(0, 15000).Width(1, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4).Key(0, 0, 0);
        // The scale runs over two bars of four quarters: i / 4 is the bar and (i % 4) * 8192 the
        // position in it. For i = 5 that is bar 1 at 8192, its second quarter.
        for (int i = 0; i < 8; ++i)
            grid.Chord(0, i / 4, (i % 4) * 8192, 0, 4, 0, {kScale[i]});
        builder.PageTemplate(0, 77724, 100584);
    }
    // The flag is static, so it holds for the jobs started while the test runs: the work is done
    // at once, without a progress window, and its result can be checked on the line after the
    // command.
    void SetUp() override
    {
        ScoreViewHitTest::SetUp();
        CProgressInterface::sWorkSyncAndDontShowProgress = true;
    }
    // The flag goes back to false, a fixed value and not one remembered in SetUp. Otherwise it
    // would reach tests that run later in the same process, and
    // TheStaffJobRunsOnTheWorkerAsOneStep starts by asserting that it is clear.
    void TearDown() override
    {
        CProgressInterface::sWorkSyncAndDontShowProgress = false;
        ScoreViewHitTest::TearDown();
    }

    // Reads staff 0, bar by bar and in the order of the chunks. It takes voice 0 and the first
    // note of a stem, which is enough for this score, where a chord has one note; further notes or
    // voices would not appear in the result.
    std::vector<int> Pitches() const
    {
        std::vector<int> pitches;
        CSystemManager* pManager = m_pDocument->GetScore()->GetParts()[0]->GetSystemManager();
        for (int column = 0; column < 2; ++column) {
            for (CMeasureChunk* pChunk : pManager->GetSystemRef(column)->GetMeasureRef(0)->GetChunks()) {
                // A chunk that is no vertical event, and an event whose voice 0 is empty or holds
                // something other than a stem, ends as a null pStem and is passed over.
                auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
                auto* pStem = pVE != nullptr ? dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)) : nullptr;
                if (pStem != nullptr)
                    pitches.push_back(pStem->GetFirstNote()->GetMidiPitch(false));
            }
        }
        return pitches;
    }
    // The signature of the first bar as a number, 2 for D major. A bar without a signature and one
    // whose signature has the value 0 both give 0, so the result does not tell those two apart.
    int KeyCount() const
    {
        const CMeasure* pMeasure =
            m_pDocument->GetScore()->GetParts()[0]->GetSystemManager()->GetSystemRef(0)->GetMeasureRef(0);
        return pMeasure->GetKeySignature() != nullptr ? pMeasure->GetKeySignature()->GetMidiValue() : 0;
    }
    Bytes Save() const
    {
        // The score goes through the same saver for each comparison, so equal bytes mean an equal
        // saved state. A saver that is not valid gives empty Bytes.
        CZAZSaver saver(CString(""));
        m_pDocument->GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }
    // The manager has a method of the same name: Undo().Undo() first fetches the document's
    // manager and then takes one step back.
    CUndoManager& Undo() const { return *m_pDocument->GetUndoManager(); }

    // Fills the transpose dialog and presses OK.
    static ModalDriver::Step Transpose(int nType, int nHalfSteps, int nOctaves = 0, int nKey = 0)
    {
        // No dialog is touched here. The choice is packed into a step, which a ModalDriver runs
        // once the dialog is open. Values left out stay 0, so a transposition by interval need not
        // name a key.
        TransposeChoice choice;
        choice.nType = nType;
        choice.nHalfSteps = nHalfSteps;
        choice.nOctaves = nOctaves;
        choice.nKey = nKey;
        return TransposeStep(choice);
    }
};

// Both requests raise the scale by a whole tone, 60 to 62 and so on up to 72 to 74, and differ in
// the signature: by interval it stays at 0, while going to a key writes that key's 2. The undo
// closing each pass lets the second case start from C major again.
TEST_F(ScoreViewPageCommands, IntervalAndKeyTranspositionsAreOneStepEach)
{
    ASSERT_EQ(Pitches(), kCMajor);
    const Bytes before = Save();
    struct Case
    {
        const char* label;
        ModalDriver::Step step;
        int nKey;
    };
    const Case cases[] = {
        {"by 2 half steps", Transpose(CTransposeScore::kByInterval, 2), 0},
        {"to D major", Transpose(CTransposeScore::kToKey, 0, 0, 2), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int32_t steps = Undo().GetUndoStackLength();
        {
            // The driver has to exist before the command, because OnTranspose runs the dialog and
            // returns once it has been answered; a step supplied afterwards would come too late.
            ModalDriver driver({c.step});
            m_pView->OnTranspose();
            EXPECT_EQ(driver.StepsRun(), 1);
        }
        // Asserted and not just expected, since the lines below read the last operation and undo
        // it. Without a new step they would work on an older operation or on none.
        ASSERT_EQ(Undo().GetUndoStackLength(), steps + 1);
        EXPECT_EQ(Undo().GetLastOperation()->GetNameID(), CVelzaQuorn4View::kTransposeName);
        EXPECT_EQ(Pitches(), (std::vector<int>{62, 64, 66, 67, 69, 71, 73, 74}));
        EXPECT_EQ(KeyCount(), c.nKey);
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Save(), before);
    }
}

// The two limits act together: 12 half steps up and 2 octaves down make 12 - 24 = -12, so 60
// becomes 48. The typed values would have given 14 - 36 = -22, which the pitches tell apart at
// once.
TEST_F(ScoreViewPageCommands, TranspositionValuesAreHeldToTheirLimits)
{
    {
        ModalDriver driver({Transpose(CTransposeScore::kByInterval, 14, -3)});
        m_pView->OnTranspose();
    }
    std::vector<int> octave = kCMajor;
    for (int& nPitch : octave)
        nPitch -= 12;
    EXPECT_EQ(Pitches(), octave) << "14 half steps are carried out as 12, -3 octaves as -2";
    // A separate object reads the values back from the profile, which shows that the held values
    // were stored and not the typed 14 and -3.
    CTypePageStore store;
    store.StoreFromProfile();
    EXPECT_EQ(store.m_nHalfSteps, 12);
    EXPECT_EQ(store.m_nOctaves, -2);
    EXPECT_EQ(store.m_nType, CTransposeScore::kByInterval);
}

TEST_F(ScoreViewPageCommands, FormattingKeepsCachedAndUncachedPaintsAlike)
{
    // Made before the formatting and used again after it, so that a picture kept from the old
    // layout would show as a difference between the two ways of painting.
    ScoreViewPaintCheck paints(*m_pView);
    paints.Compare("before");
    const int32_t steps = Undo().GetUndoStackLength();
    {
        ModalDriver driver({[](QDialog* pDialog) {
            pDialog->findChild<QCheckBox*>("checkBoxScaleScore")->setChecked(true);
            pDialog->findChild<QSpinBox*>("spinBoxScale")->setValue(80);
            pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        }});
        m_pView->OnFormatScore();
    }
    EXPECT_EQ(Undo().GetUndoStackLength(), steps + 1);
    // Events posted by the formatting are delivered first, so that the comparison sees the view in
    // its settled state.
    QCoreApplication::processEvents();
    paints.Compare("after formatting");
}

// Fitting to the page formats through the format dialog's own widgets, made but never shown: the
// scale box and "Find Optimal" are pressed on them.
TEST_F(ScoreViewPageCommands, FittingToThePageFormatsThroughTheUnshownFormatDialog)
{
    // Installed on the application object, the filter sees events before the widgets do, which is
    // how the test learns of a dialog it has no pointer to. Returning false lets the event go on
    // to its receiver, so watching changes nothing.
    struct Watch : QObject
    {
        bool eventFilter(QObject* pObject, QEvent* pEvent) override
        {
            auto* pWidget = qobject_cast<QWidget*>(pObject);
            // window() leads from a child to its top-level widget, so an event at a spin box
            // inside the dialog counts as well. bShown keeps its value once true; bMade without
            // bShown means that the dialog's widgets got events but no Show among them.
            if (pWidget != nullptr && pWidget->window()->objectName() == "CFormatScoreDlg") {
                bMade = true;
                bShown = bShown || pEvent->type() == QEvent::Show;
            }
            return false;
        }
        bool bMade = false;
        bool bShown = false;
    } watch;
    const int32_t steps = Undo().GetUndoStackLength();
    QCoreApplication::instance()->installEventFilter(&watch);
    {
        ModalDriver none({});
        m_pView->FitToPage();
        EXPECT_EQ(none.StepsRun(), 0);
    }
    QCoreApplication::instance()->removeEventFilter(&watch);
    EXPECT_TRUE(watch.bMade) << "the dialog's widgets carry the automatic choice";
    EXPECT_FALSE(watch.bShown);
    // How many steps a fit records is left open; the test asks only for a longer history.
    EXPECT_GT(Undo().GetUndoStackLength(), steps);
}

// A format dialog the caller holds: the answer says whether to go on with the caller's own
// formatting; "Fit to page" hands the work to the view, which formats in a step of its own.
TEST_F(ScoreViewPageCommands, AGivenFormatDialogAnswersWhetherToFormat)
{
    CScoreContext& context = *m_pView->GetContext();
    // Looks for a push button of that name first and falls back on the button box. btnFitToPage is
    // a button of its own, while ok and cancel are meant for the box, where a name other than ok
    // presses Cancel.
    const auto press = [](const char* pszName) -> ModalDriver::Step {
        return [pszName](QDialog* pDialog) {
            if (auto* pButton = pDialog->findChild<QPushButton*>(pszName)) {
                pButton->click();
                return;
            }
            auto* pBox = pDialog->findChild<QDialogButtonBox*>("buttonBox");
            pBox->button(std::string(pszName) == "ok" ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        };
    };
    struct Case
    {
        const char* pszButton;
        bool bAnswer;
        int nSteps; // whether the view records steps meanwhile
    };
    // Fit to page answers false as Cancel does, because the caller has nothing left to format, yet
    // the history has grown. nSteps tells the two apart and works as a yes or no: 1 stands for at
    // least one step more.
    const Case cases[] = {{"ok", true, 0}, {"cancel", false, 0}, {"btnFitToPage", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszButton);
        const int32_t steps = Undo().GetUndoStackLength();
        CFormatScoreDlg dialog;
        dialog.m_nMeasuresPerSystem = 3;
        ModalDriver driver({press(c.pszButton)});
        EXPECT_EQ(context.ProcessFormatScore(dialog, false), c.bAnswer);
        EXPECT_EQ(driver.StepsRun(), 1);
        if (c.nSteps == 0)
            EXPECT_EQ(Undo().GetUndoStackLength(), steps);
        else
            EXPECT_GT(Undo().GetUndoStackLength(), steps) << "the view's fit formats the score";
        EXPECT_EQ(dialog.m_nMeasuresPerSystem, 3) << "the caller's values stay";
    }

    // Automatic: nothing shows, the scale box is checked at the optimal scale.
    CFormatScoreDlg dialog;
    // With true as second argument the dialog is filled in without a user: the optimal 85 becomes
    // m_nScale and the scale box is set. The Qt dialog has to exist all the same, so its pointer
    // is asserted before isVisible() is asked.
    dialog.m_nOptimalScale = 85;
    ModalDriver none({});
    EXPECT_TRUE(context.ProcessFormatScore(dialog, true));
    EXPECT_EQ(none.StepsRun(), 0);
    EXPECT_EQ(dialog.m_nScaleScore, 1);
    EXPECT_EQ(dialog.m_nScale, 85);
    ASSERT_NE(dialog.GetQtDialog(), nullptr);
    EXPECT_FALSE(dialog.GetQtDialog()->isVisible());
}

TEST_F(ScoreViewPageCommands, ThePdfPathStartsFromTheDocumentsPath)
{
    std::vector<std::string> asked;
    // The responder stands in for the file dialog: it notes the path the dialog would have started
    // from and gives an empty answer, which counts as cancelled. The second call below therefore
    // returns an empty path.
    const VQQtFileDialog::Responder previous = VQQtFileDialog::SetResponder([&asked](const auto& request) {
        asked.push_back(request.startPath.toStdString());
        return VQQtFileDialog::Answer{};
    });
    // Untitled: the default save path, with the extension pdf.
    ASSERT_TRUE(m_pDocument->GetPathName().IsEmpty());
    m_pView->Mac_CreatePrintToPDFFilePath();
    const std::string strDefault = m_pDocument->CreateSaveAsFilePath(CString(""), CString("pdf")).GetString();
    // The folder's name has a dot too, so this path also shows that scores.v1 stays whole while
    // song.zaz becomes song.pdf.
    m_pDocument->SetPathName("/tmp/scores.v1/song.zaz", false);
    EXPECT_TRUE(m_pView->Mac_CreatePrintToPDFFilePath().IsEmpty()) << "cancelled";
    // The responder set above refers to the local vector, so the former one is put back before
    // that vector goes out of scope.
    VQQtFileDialog::SetResponder(previous);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], CVelzaQuorn4View::PdfPathFor(strDefault));
    EXPECT_EQ(asked[0].substr(asked[0].size() - 4), ".pdf");
    EXPECT_EQ(asked[1], "/tmp/scores.v1/song.pdf");
}

// The page set-up dialog from the view: Cancel changes nothing; OK and Apply store the chosen
// layout kind in one step each, which undo takes back to the bytes before.
TEST_F(ScoreViewPageCommands, PageSetupStoresTheChosenLayoutInOneStep)
{
    // The step captures by value because it runs later, inside DoPageSetup, when the arguments of
    // choose are gone.
    const auto choose = [](int nKind, QDialogButtonBox::StandardButton button) -> ModalDriver::Step {
        return [=](QDialog* pDialog) {
            pDialog->findChild<QComboBox*>(QStringLiteral("comboBoxMargins"))->setCurrentIndex(nKind);
            pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
        };
    };
    const auto mode = [this] { return m_pDocument->GetScore()->GetParts()[0]->GetPageTemplates().GetMode(); };
    ASSERT_EQ(mode(), CPageInfoManager::kLooseLeaf);
    struct Case
    {
        const char* label;
        int nKind;
        QDialogButtonBox::StandardButton button;
        int32_t nMode;
        bool bStep;
    };
    // Without recognised pages the kinds are Loose Leaf, with Header Page, Facing, Facing with
    // Header Page.
    const Case cases[] = {
        {"cancel", 2, QDialogButtonBox::Cancel, CPageInfoManager::kLooseLeaf, false},
        {"facing by Apply", 2, QDialogButtonBox::Apply, CPageInfoManager::kFacing, true},
        {"header page by Apply", 1, QDialogButtonBox::Apply, CPageInfoManager::kLooseLeafWithHeader, true},
    };
    // The cases follow on from one another. The redo at the end of the Facing case leaves Facing
    // in force, so the third case starts there and its undo must lead back to Facing, not to Loose
    // Leaf. Hence the bytes and the stack length are taken inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Bytes before = Save();
        const int32_t steps = Undo().GetUndoStackLength();
        {
            ModalDriver driver({choose(c.nKind, c.button)});
            m_pView->DoPageSetup(false);
            EXPECT_EQ(driver.StepsRun(), 1);
        }
        EXPECT_EQ(mode(), c.nMode);
        ASSERT_EQ(Undo().GetUndoStackLength(), steps + (c.bStep ? 1 : 0));
        if (!c.bStep) {
            EXPECT_EQ(Save(), before);
            continue;
        }
        EXPECT_EQ(Undo().GetLastOperation()->GetNameID(), CScoreContext::kPageSettingsName);
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Save(), before);
        ASSERT_TRUE(Undo().Redo());
        EXPECT_EQ(mode(), c.nMode);
    }
}

// The document's automatic centring hands back the history's last operation before it (the
// automatic page set-up records no step of its own); restoring the layout to that operation
// undoes once what was done since, through the score pane, and leaves nothing to redo; with
// nothing done since it changes nothing.
TEST_F(ScoreViewPageCommands, RestoringThePreviousLayoutUndoesWhatFollowedTheCentring)
{
    ASSERT_NE(m_pView->GetPaneIndex(), 0);
    // Kinds are given by their place in the list: 2 is Facing and 1 is Loose Leaf with a header
    // page. A call leaves its change in force and is expected to add one step.
    const auto apply = [this](int nKind) {
        ModalDriver driver({[nKind](QDialog* pDialog) {
            pDialog->findChild<QComboBox*>(QStringLiteral("comboBoxMargins"))->setCurrentIndex(nKind);
            pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Apply)
                ->click();
        }});
        m_pView->DoPageSetup(false);
        EXPECT_EQ(driver.StepsRun(), 1);
    };
    apply(2);
    // The operation serves as the mark to go back to and is compared by address. It stays on the
    // stack throughout, because only the step made after it is undone.
    COperation* pEarlier = Undo().GetLastOperation();
    ASSERT_NE(pEarlier, nullptr);
    const Bytes before = Save();
    const int32_t steps = Undo().GetUndoStackLength();

    EXPECT_EQ(m_pDocument->AutoCenterOnPage(nullptr), pEarlier);
    EXPECT_EQ(Undo().GetUndoStackLength(), steps);
    m_pDocument->RestorePreviousLayout(pEarlier, nullptr);
    EXPECT_EQ(Undo().GetUndoStackLength(), steps) << "nothing done since";

    apply(1);
    ASSERT_EQ(Undo().GetUndoStackLength(), steps + 1);
    // Shows that the second set-up really changed the saved score; otherwise finding the old bytes
    // after the restoring would prove nothing.
    ASSERT_NE(Save(), before);
    m_pDocument->RestorePreviousLayout(pEarlier, nullptr);
    EXPECT_EQ(Undo().GetUndoStackLength(), steps);
    EXPECT_EQ(Undo().GetRedoStackLength(), 0) << "what was undone cannot be redone";
    EXPECT_EQ(Undo().GetLastOperation(), pEarlier);
    EXPECT_EQ(Save(), before);
    m_pDocument->RestorePreviousLayout(pEarlier, m_pView);
    EXPECT_EQ(Undo().GetUndoStackLength(), steps);
}

// Two parts: Apply with the all-parts box gives every part the chosen position templates in one
// step, which undo takes back to the bytes before; Cancel leaves no step.
class ScoreViewPageSetupTwoParts : public ScoreViewPageCommands
{
protected:
    // The base builds part 0 with its template, then the second part is added and gets the
    // template of index 1. Both start with the width 77724, which leftWidths reads as the state
    // before.
    void BuildScore(WholeScoreBuilder& builder) override
    {
        ScoreViewPageCommands::BuildScore(builder);
        auto& second = builder.AddPart(1, 1, "Second");
        second.Width(0, 15000);
        second.Clef(0, 0, CLEF_BASS).Time(0, 4, 4).Key(0, 0, 0);
        for (int i = 0; i < 4; ++i)
            second.Chord(0, 0, i * 8192, 0, 4, 0, {kScale[i]});
        builder.PageTemplate(1, 77724, 100584);
    }
};

TEST_F(ScoreViewPageSetupTwoParts, ApplyToAllPartsIsOneStepAndCancelNone)
{
    // User data goes to a temporary folder during the test. Because of the order of declaration,
    // home is destroyed first and the folder it points to afterwards.
    QTemporaryDir data;
    const ScopedEnvironment home("XDG_DATA_HOME", data.path().toUtf8().constData());
    ASSERT_EQ(m_pDocument->GetScore()->GetParts().size(), 2u);
    // Every part takes the position templates: here the left page of A4.
    const auto leftWidths = [this] {
        std::vector<int32_t> found;
        for (CPart* pPart : m_pDocument->GetScore()->GetParts())
            found.push_back(pPart->GetPageTemplates().GetPageAtPosition(kPageLeft).width);
        return found;
    };
    ASSERT_EQ(leftWidths(), (std::vector<int32_t>{77724, 77724}));
    const Bytes before = Save();
    const int32_t steps = Undo().GetUndoStackLength();
    const auto run = [this](bool bApply) {
        ModalDriver driver({[bApply](QDialog* pDialog) {
            // Entries are looked up by their text, so the test does not depend on their order in
            // the list. findText gives -1 for a text that is missing, and that would leave the box
            // without a choice.
            auto* pKinds = pDialog->findChild<QComboBox*>(QStringLiteral("comboBoxMargins"));
            pKinds->setCurrentIndex(pKinds->findText(QStringLiteral("Facing")));
            auto* pPapers = pDialog->findChild<QComboBox*>(QStringLiteral("comboBoxTypes"));
            pPapers->setCurrentIndex(pPapers->findText(QStringLiteral("A4 (210 x 297 mm)")));
            auto* pAll = pDialog->findChild<QCheckBox*>(QStringLiteral("checkBoxAllParts"));
            EXPECT_TRUE(pAll->isVisibleTo(pDialog));
            pAll->setChecked(true);
            pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(bApply ? QDialogButtonBox::Apply : QDialogButtonBox::Cancel)
                ->click();
        }});
        m_pView->DoPageSetup(false);
        EXPECT_EQ(driver.StepsRun(), 1);
    };
    // Both runs make the same entries, so the button alone decides. Cancel goes first, while the
    // score still has its first bytes.
    run(false);
    EXPECT_EQ(Undo().GetUndoStackLength(), steps);
    EXPECT_EQ(Save(), before);
    run(true);
    // A4 is 210 mm wide and comes out as 75600, which is 360 to the millimetre. Finding it twice
    // shows that the choice reached the second part too.
    EXPECT_EQ(leftWidths(), (std::vector<int32_t>{75600, 75600}));
    ASSERT_EQ(Undo().GetUndoStackLength(), steps + 1);
    EXPECT_EQ(Undo().GetLastOperation()->GetNameID(), CScoreContext::kPageSettingsName);
    const Bytes after = Save();
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Save(), before);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Save(), after);
}

TEST(DialogDocumentPageSetupTest, AutoCenteringTakesTheFirstRecognisedPagesOrientation)
{
    struct Case
    {
        int32_t width, height, orientation;
        int32_t expected;
    };
    // Orientations 0 and 1 are kept. With 2 the page's size decides: 77724 x 100584 is higher than
    // wide and gives 0, the same sides exchanged give 1. The value 7 gives 1 although the page is
    // higher than wide, so there the size is not what counts.
    const Case cases[] = {
        {77724, 100584, 0, 0}, {100584, 77724, 1, 1}, {77724, 100584, 2, 0},
        {100584, 77724, 2, 1}, {77724, 100584, 7, 1},
    };
    for (const Case& c : cases) {
        CDialogDocumentPageSetup dialog;
        CPageInfo page;
        page.width = c.width;
        page.height = c.height;
        page.orientation = c.orientation;
        // The page is entered as recognised and the mode set to match before the centring is asked
        // for. In that state GetDocumentLayoutSet gives 2, while the fresh dialog in the last line
        // gives 1. SetPaper puts in the paper 1 that the centred template must still have.
        dialog.m_pageTemplates.AppendRecognizedPageInfo(page);
        dialog.m_pageTemplates.SetMode(CPageInfoManager::kFromRecognition);
        dialog.m_pageTemplates.SetPaper(1, 0);
        ASSERT_EQ(dialog.GetDocumentLayoutSet(), 2);
        EXPECT_EQ(dialog.AutoCenterOnPage(), 1);
        EXPECT_EQ(dialog.m_pageTemplates.GetMode(), CPageInfoManager::kCenterOnPage);
        const CPageInfo centred = dialog.m_pageTemplates.GetPageTemplate(0);
        EXPECT_EQ(centred.orientation, c.expected) << c.width << " x " << c.height << " " << c.orientation;
        EXPECT_EQ(centred.paper, 1) << "the paper stays";
    }
    EXPECT_EQ(CDialogDocumentPageSetup().GetDocumentLayoutSet(), 1);
}

} // namespace
} // namespace vq::test
