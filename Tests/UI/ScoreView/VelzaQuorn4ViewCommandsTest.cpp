// The score view's commands through their actions, in a score window offscreen: every command's
// state rule for prepared palette, document and controller states, the handlers of the tools,
// paging, page layouts, display options, voices, the controller overlay and the undo history,
// and the pages each display option draws, from their pictures and without.

#include "UI/ScoreView/VelzaQuorn4View.h"

#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Frame/CreateContext.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Support/DravikFace.h"
#include "Support/FrameFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreViewPaintCheck.h"
#include "Support/ScriptedCheckedMessageBox.h"
#include "UI/EMFFrame.h"
#include "UI/EMFSplitter.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QMdiSubWindow>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using P = CEMFPalettes;

// Runs the score view's commands through the program's action manager against an open score
// window. SetUp clones a two-part score into a document, lays it out, opens a frame on it and
// makes the score pane the active view, which is where the actions look for their target. AskState
// then runs a command's update rule alone, while Trigger refreshes and fires it, and the tests
// compare palette flags, properties, the controller's context or the saved bytes of the score.
// Settings and palettes are shared by the program, so scope objects restore them, and the suite's
// teardown deletes the actions made here.
constexpr uint32_t kPropHiddenModeHint = 1061;
// The low two bits hold the colouring: 0 for black, 1 by voice, 2 by part. The commands must leave
// the bits above them alone, so 0x30 with colouring by part becomes 0x32.
constexpr uint32_t kHiddenVoiceColours = 160;

// The program's settings at their defaults, with the hint of hidden-symbols mode switched on.
class CommandSettings : public IPropertiesOwner
{
public:
    CommandSettings()
    {
        CVelzaQuorn4App::DeclareProperties(*this);
        CreateItem_bool(kPropHiddenModeHint, false, true);
        CVelzaQuorn4App::DeclareHiddenProperties(*this);
        // The object is installed after its items are declared, so code that asks the program's
        // property owner finds them there. The previous owner is kept for the destructor, which
        // makes the scopes strictly nested.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~CommandSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// The palettes are one object for the program: each test starts from their first state and
// leaves them as it found them.
class PaletteScope
{
public:
    // The initialiser list copies the shared state before the body resets the command table and
    // the saved states. The mode flags and the note or rest command are saved but not reset, so a
    // test that depends on them must set them itself.
    PaletteScope()
        : m_table(P::m_aCmdState), m_nFlags(P::GetInstance()->m_nFlags), m_states(P::GetInstance()->GetStates()),
          m_nNoteRest(P::GetInstance()->m_nNoteRestCommand)
    {
        P::m_aCmdState = P::InitialCommandStates();
        P::GetInstance()->GetStates().Clear();
    }
    ~PaletteScope()
    {
        P::m_aCmdState = m_table;
        P::GetInstance()->m_nFlags = m_nFlags;
        P::GetInstance()->GetStates() = m_states;
        P::GetInstance()->m_nNoteRestCommand = m_nNoteRest;
    }

private:
    std::array<uint8_t, P::kCommandCount> m_table;
    uint64_t m_nFlags;
    P::States m_states;
    uint32_t m_nNoteRest;
};

// What a command's state rule set: the enabled state the action starts from and what the rule
// made of it, and the check and radio marks it gave (-1 for none).
struct CommandState : CCmdUI
{
    int nEnabled = 1;
    int nCheck = -1;
    int nRadio = -1;

    // The three setters reduce a nonzero argument to 1, so a rule that passes a masked bit such as
    // 0x40 compares equal to one that passes 1.
    void Enable(int bOn) override { nEnabled = bOn != 0 ? 1 : 0; }
    void SetCheck(int n) override { nCheck = n != 0 ? 1 : 0; }
    void SetRadio(int bOn) override { nRadio = bOn != 0 ? 1 : 0; }
    // The command id is left out on purpose of comparison: an expected value built by State has
    // none, while the answer from AskState carries the id it asked for.
    bool operator==(const CommandState& other) const
    {
        return nEnabled == other.nEnabled && nCheck == other.nCheck && nRadio == other.nRadio;
    }
};

// A mark left at -1 is a demand, not a gap: State(1) matches only a rule that enabled the command
// and set neither a check nor a radio mark. A rule that calls SetCheck(0) gives State(1, 0).
CommandState State(int nEnabled, int nCheck = -1, int nRadio = -1)
{
    CommandState state;
    state.nEnabled = nEnabled;
    state.nCheck = nCheck;
    state.nRadio = nRadio;
    return state;
}

std::string Describe(const CommandState& state)
{
    return "enabled " + std::to_string(state.nEnabled) + ", check " + std::to_string(state.nCheck) + ", radio "
           + std::to_string(state.nRadio);
}

// The rule the action runs for the command now, as its own refresh would.
CommandState AskState(uint32_t nID)
{
    CommandState state;
    state.m_nID = nID;
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
    if (pAction == nullptr) {
        // An id without an action gives -1, so it cannot be mistaken for a disabled command, which
        // gives 0.
        state.nEnabled = -1;
        return state;
    }
    // The bundles are asked in their order and the first one that finds a target decides alone. A
    // bundle further back is not reached, which is why the tests insist on the view's bundle
    // standing in front.
    for (const auto& pBundle : pAction->GetBundles()) {
        if (CObject* pTarget = pAction->determineObjectFor(*pBundle)) {
            pBundle->update(pTarget, &state);
            return state;
        }
    }
    // No bundle found an object to act on, for example because no fitting view is active, and the
    // command then counts as disabled.
    state.nEnabled = 0;
    return state;
}

// The command as its menu item runs it: refreshed, then triggered.
bool Trigger(uint32_t nID)
{
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
    if (pAction == nullptr)
        return false;
    // The enabled state is refreshed first because the action may still hold the one from an
    // earlier situation. A missing or disabled action returns false without running its handler,
    // and tests use that to show that a command is refused.
    pAction->OnUpdateCommandUI();
    if (!pAction->isEnabled())
        return false;
    pAction->trigger();
    return true;
}

// Every command id of the view, in the order of registration.
std::vector<uint32_t> ViewCommandIds()
{
    std::vector<uint32_t> ids;
    // Both ends belong to the range: 63580 to 63585 adds six ids.
    const auto range = [&ids](uint32_t nFirst, uint32_t nLast) {
        for (uint32_t nID = nFirst; nID <= nLast; ++nID)
            ids.push_back(nID);
    };
    range(63580, 63585);
    range(16400, 16579);
    for (const uint32_t nID : {32808u, 32807u})
        ids.push_back(nID);
    range(64776, 64777);
    range(285, 288);
    for (const uint32_t nID : {33159u, 32834u, 32845u, 32848u, 32849u, 32850u, 32879u, 32836u, 32878u, 32957u,
                               32855u, 33186u, 33207u, 32918u, 64310u, 32960u, 63506u, 63505u, 902u,   904u,
                               905u,   903u,   32830u, 32827u, 32833u, 57642u, 32921u, 64774u, 64775u, 32828u,
                               32829u, 32831u, 33213u, 33214u, 33215u, 57634u, 57635u, 57637u, 57639u, 32815u})
        ids.push_back(nID);
    range(32980, 32983);
    range(32988, 32989);
    for (const uint32_t nID :
         {63546u, 63545u, 32770u, 35025u, 35027u, 33225u, 32939u, 32945u, 32776u, 32837u, 32936u, 32901u,
          63502u, 63547u, 32900u, 32888u, 22446u, 32876u, 33212u, 32853u, 32947u, 33174u, 906u,   57643u,
          34110u, 57644u, 34111u, 375u,   57632u, 149u,   32851u, 32892u, 32839u, 33189u, 32933u})
        ids.push_back(nID);
    range(64754, 64758);
    range(115, 117);
    ids.push_back(32814);
    ids.push_back(2);
    range(32991, 32992);
    range(33140, 33147);
    for (const uint32_t nID : {63543u, 63544u, 35024u, 63591u, 63592u, 63593u, 63595u, 63594u, 32821u, 22464u})
        ids.push_back(nID);
    return ids;
}

// The commands whose handlers come with later work: registered, disabled meanwhile.
const std::vector<uint32_t>& LaterCommandIds()
{
    static const std::vector<uint32_t> ids;
    return ids;
}

// Whether the view's bundle of the command stands in front of every other bundle.
bool ViewBundleFirst(VQQtAction& action, CVelzaQuorn4View& view)
{
    const auto& bundles = action.GetBundles();
    // The type alone is not enough, since another view class can register a bundle for the active
    // view too. The predicate tells whether this bundle accepts the given view.
    return !bundles.empty() && bundles.front()->type == VQQtAction::kActiveView && bundles.front()->predicate(&view);
}

// Turns the score into the bytes a save would produce, so that two states of it can be compared as
// a whole without going through its symbols. A saver that is not valid yields an empty vector.
std::vector<uint8_t> SavedBytes(CScore& score)
{
    CZAZSaver saver(CString(""));
    score.Save(saver, false);
    return saver.IsValid() ? saver.CopyBuffer() : std::vector<uint8_t>();
}

// Two parts: twelve measures on two staves, enough for three lines, with velocities, a guitar
// chord, a lyric and an incomplete measure; one staff of two measures.
struct CommandScore
{
    CommandScore()
    {
        auto& first = builder.AddPart(2, 12, "Upper");
        // A line has 77724 less two margins of 3600, that is 70524 units. Four measures of 15000
        // fit into it and a fifth does not, so twelve measures make three lines.
        for (int i = 0; i < 12; ++i)
            first.Width(i, 15000);
        first.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        for (int i = 0; i < 12; ++i) {
            // Two half notes fill each measure, the second at 16384, half of a 4/4 measure. Their
            // velocities of 50 and 90 differ, which gives the velocity commands something to
            // change.
            for (const int32_t nPosition : {0, 16384}) {
                first.Chord(0, i, nPosition, 0, CDurationChunk::kHalf, 0, {0x88004})
                    ->GetFirstNote()
                    ->SetBaseVelocityDirect(nPosition == 0 ? 50 : 90);
            }
            // The second measure is left out here because it gets a quarter note below; a whole
            // note there would make it complete.
            if (i != 1)
                first.Chord(1, i, 0, 1, CDurationChunk::kWhole, 0, {0x88002});
        }
        // The second measure of the lower staff is short of its meter.
        first.Chord(1, 1, 0, 1, CDurationChunk::kQuarter, 0, {0x88002});
        CGuitarChunkData chord;
        chord.SetChordData(0x42, 0x05, "min", "7", "");
        chord.layout = 0x65;
        first.GuitarChord(0, 2, 0, chord);
        first.Lyric(0, 3, 0, 0, "la");
        auto& second = builder.AddPart(1, 2, "Lower");
        second.Width(0, 15000).Width(1, 15000);
        // Pages with margins: the measure numbers at the start of a line stay on the page.
        for (int nPart = 0; nPart < 2; ++nPart) {
            CPageInfo page;
            page.width = 77724;
            page.height = 100584;
            page.topMargin = page.bottomMargin = page.leftMargin = page.rightMargin = 3600;
            page.position = kPageCenter;
            builder.Part(nPart).GetPageTemplates().SetPageAtPosition(kPageCenter, page);
            builder.Part(nPart).GetPageTemplates().SetMode(CPageInfoManager::kLooseLeaf);
        }
        builder.Finish();
    }
    WholeScoreBuilder builder;
};

class ViewCommandsTest : public ::testing::Test
{
public:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 640;

    // The action manager serves the whole test program: the actions these tests bring into it
    // go again at the end, so later tests find the commands as they would without a score view.
    static void SetUpTestSuite()
    {
        // Runs before the suite opens its first window, so the list holds just the ids that had no
        // action yet. Teardown deletes those and leaves actions that existed earlier in place.
        for (const uint32_t nID : ViewCommandIds()) {
            if (VQQtActionManager::Get()->GetAction(nID) == nullptr)
                s_made.push_back(nID);
        }
    }
    static void TearDownTestSuite()
    {
        for (const uint32_t nID : s_made)
            delete VQQtActionManager::Get()->GetAction(nID);
        s_made.clear();
    }

    void SetUp() override
    {
        LoadDravikFace();
        m_pDocument = new CVelzaQuorn4Doc;
        // The document receives its own copy. The builder's score stays as it was, and a test can
        // clone it again for a second window.
        m_pDocument->SetScore(std::unique_ptr<CScore>(m_score.builder.Score().Clone(m_pDocument, nullptr)));
        ASSERT_NE(m_pDocument->GetScore(), nullptr);
        // The measure that is short of its meter shows as a rhythm error.
        CSystemManager* pGrid = m_pDocument->GetScore()->GetParts()[0]->GetSystemManager();
        // The mark is set on the clone before the pages are arranged and the window opens. The row
        // on rhythm errors needs it, since the drawn page must change when their display is
        // switched.
        pGrid->GetSystemRef(1)->GetMeasureRef(1)->SetError(true);
        m_pDocument->GetScore()->RearrangePages(nullptr);
        Open(m_pDocument);
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NE(m_pView->GetContext(), nullptr);
        RegisterOnce(*m_pView);
        // The window's own start (the hand tool) has run; each test sets the tools it needs.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        CVelzaQuorn4View::SetPageCacheEnabled(true);
        // Each frame that Open recorded is closed here, including the second windows some tests
        // open.
        for (CEMFFrame* pFrame : m_frames)
            pFrame->DestroyWindow();
        // Deferred deletions wait for the event loop. They are run now, while the fixture's
        // settings and palette scope still exist, and are not left to happen in the middle of a
        // later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens a frame with its splitter on the document and turns m_pView and m_pImagePane to the
    // new window. A test that calls it a second time works on that second window from then on,
    // while the first one stays open until TearDown.
    void Open(CVelzaQuorn4Doc* pDocument)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CVelzaQuorn4View);
        context.m_pCurrentDoc = pDocument;
        auto* pFrame = new CEMFFrame;
        ASSERT_TRUE(pFrame->Create(nullptr, "Score", CFrameWnd::kFwsAddToTitle, CRect(0, 0, kWidth, kHeight),
                                   &m_mdi.Main(), &context));
        m_frames.push_back(pFrame);
        m_mdi.Area().addSubWindow(static_cast<QMdiSubWindow*>(pFrame->m_hWnd));
        pFrame->InitialUpdateFrame(pDocument, true);
        // The commands go to the active view, so the new window must be the active one in the MDI
        // area, and its score pane the active view of the frame, before an action is asked.
        m_mdi.Area().setActiveSubWindow(static_cast<QMdiSubWindow*>(pFrame->m_hWnd));
        ASSERT_NE(pFrame->GetSplitter(), nullptr);
        // The splitter holds the image pane in row 0 and the score pane in row 1.
        m_pView = dynamic_cast<CVelzaQuorn4View*>(pFrame->GetSplitter()->GetPane(1, 0));
        m_pImagePane = dynamic_cast<CVelzaQuorn4View*>(pFrame->GetSplitter()->GetPane(0, 0));
        ASSERT_NE(m_pView, nullptr);
        pFrame->SetActiveView(m_pView);
        QCoreApplication::processEvents();
        m_pView->OnUpdate(nullptr, CVelzaQuorn4View::kHintRefresh, nullptr);
    }

    // The program registers the view's commands once, when the action manager is made; a test
    // program may have made it before any score view class was known to it.
    static void RegisterOnce(CVelzaQuorn4View& view)
    {
        // A command of the score view alone: the piano roll handles 32808 too.
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(cmd::kShowActiveStaff);
        // Registration adds bundles to actions that exist already. Without this check each test
        // would put one more bundle on each command.
        if (pAction == nullptr || !ViewBundleFirst(*pAction, view))
            CVelzaQuorn4View::RegisterActions();
    }

    static void SetFlags(uint64_t nFlags) { P::GetInstance()->m_nFlags = nFlags; }
    static uint64_t Flags() { return P::GetInstance()->m_nFlags; }
    // Keeps the mode bits only, so a comparison of tools is not disturbed by switches such as
    // auto-beaming that live in the same word.
    static uint64_t Tool() { return Flags() & P::kModeMask; }
    int DocInt(uint32_t nID) const { return m_pDocument->GetPropertyValue_int(nID); }
    void SetDocInt(uint32_t nID, int nValue) { m_pDocument->SetPropertyValue_int(nID, nValue); }
    CScoreContext& Context() const { return *m_pView->GetContext(); }
    QImage Grab() const { return ScoreViewPaintCheck(*m_pView).Paint(true); }

    static inline std::vector<uint32_t> s_made;
    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    // The settings and palette scopes stand before m_mdi: they are in place while windows are made
    // and are undone only after the windows have gone.
    CommandSettings m_settings;
    PaletteScope m_palettes;
    MdiFixture m_mdi;
    CommandScore m_score;
    CVelzaQuorn4Doc* m_pDocument = nullptr;
    std::vector<CEMFFrame*> m_frames;
    CVelzaQuorn4View* m_pView = nullptr;
    CVelzaQuorn4View* m_pImagePane = nullptr;
};

TEST_F(ViewCommandsTest, EveryCommandIsRegisteredWithTheViewsBundleInFront)
{
    for (const uint32_t nID : ViewCommandIds()) {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        EXPECT_TRUE(ViewBundleFirst(*pAction, *m_pView)) << nID;
    }
}

TEST_F(ViewCommandsTest, CommandsOfLaterWorkAreDisabled)
{
    for (const uint32_t nID : LaterCommandIds())
        EXPECT_EQ(AskState(nID), State(0)) << nID;
}

// The score's own preferences open from every score window.
TEST_F(ViewCommandsTest, TheDocumentSettingsAreEnabled)
{
    EXPECT_EQ(1, AskState(35024).nEnabled);
    // The text styles too.
    EXPECT_EQ(1, AskState(33212).nEnabled);
}

// One row per rule and state: the state is prepared, then the rule asked.
TEST_F(ViewCommandsTest, EveryStateRuleFollowsItsState)
{
    using Prepare = std::function<void(ViewCommandsTest&)>;
    struct Row
    {
        const char* name;
        uint32_t nID;
        Prepare prepare;
        CommandState expected;
    };
    // Each helper returns a closure that runs later, inside the loop over the rows. The arguments
    // are captured by value because the helper's own parameters no longer exist by then.
    const auto flags = [](uint64_t nFlags) { return [nFlags](ViewCommandsTest&) { SetFlags(nFlags); }; };
    // Writes one palette entry. The loop resets the whole table just before it calls this, so the
    // entry is the only difference from the initial states.
    const auto entry = [](uint32_t nCommand, uint8_t nEntry) {
        return [nCommand, nEntry](ViewCommandsTest&) { P::Entry(nCommand) = nEntry; };
    };
    const auto doc = [](uint32_t nProp, int nValue) {
        return [nProp, nValue](ViewCommandsTest& t) { t.SetDocInt(nProp, nValue); };
    };
    const auto docBool = [](uint32_t nProp, bool bValue) {
        return [nProp, bValue](ViewCommandsTest& t) { t.m_pDocument->SetPropertyValue_bool(nProp, bValue); };
    };
    const auto global = [](uint32_t nProp, bool bValue) {
        return [nProp, bValue](ViewCommandsTest& t) { t.m_settings.SetPropertyValue_bool(nProp, bValue); };
    };
    const auto voices = [](uint32_t nValue) {
        return
            [nValue](ViewCommandsTest& t) { t.m_settings.SetHiddenPropertyValue_dword(kHiddenVoiceColours, nValue); };
    };
    const auto overlay = [](uint8_t nMode, bool bVelocity, bool bTempo) {
        return [nMode, bVelocity, bTempo](ViewCommandsTest& t) {
            CScoreContext& context = t.Context();
            // Clears the velocity choice of an earlier row first, so a row that asks for tempo
            // alone does not inherit it.
            context.GrCtUnsetVelocity();
            if (bVelocity)
                context.GrCtSetVelocity();
            if (bTempo)
                context.GrCtSetTempo();
            // The modes as the rows name them: 0 invisible, 1 in the background, 2 filled, 3 in
            // lines. A velocity or tempo command shows its mark only while the mode is not 0.
            context.GrCtSetMode(nMode);
        };
    };
    const auto page = [](int nPage) {
        return [nPage](ViewCommandsTest& t) {
            t.Context().SetCurrentPageIndex(nPage);
            t.Context().Validate_Correct();
        };
    };
    const auto viewMode = [](int nMode) {
        return [nMode](ViewCommandsTest& t) { t.m_pDocument->GetScore()->SwitchToView(nMode); };
    };
    // One edit leaves one undo step and nothing to redo. Taking it back turns this round, which
    // gives the redo rows their single step and an empty undo side.
    const auto edited = [](bool bUndone) {
        return [bUndone](ViewCommandsTest& t) {
            CScore* pScore = t.m_pDocument->GetScore();
            ASSERT_TRUE(pScore->NormalizeVelocity(t.m_pDocument->GetOperator(), 0.5));
            if (bUndone) {
                ASSERT_TRUE(t.m_pDocument->GetUndoManager()->Undo());
            }
        };
    };
    const Prepare nothing = [](ViewCommandsTest&) {};
    // Taken from the layout made in SetUp, before a row switches the view mode.
    const int nLastPage = static_cast<int>(m_pDocument->GetScore()->GetPages().size()) - 1;
    constexpr uint8_t kUsable = P::kEnabled;
    // A check shows only together with the enabled bit: the row with kChecked alone expects a
    // disabled and unchecked command.
    constexpr uint8_t kChecked = P::kEnabled | P::kChecked;

    // The expected marks are compared exactly, including those a rule leaves alone. State(0, 1)
    // for the voice tool therefore means disabled and still checked, and State(1) for insert's
    // second command means enabled without a radio mark, although plain insert has one.
    const Row rows[] = {
        {"part numbers", 63583, doc(8240, 4), State(1, -1, 1)},
        {"names only is not part numbers", 63581, doc(8240, 4), State(1, -1, 0)},
        {"first-system abbreviations", 63585, doc(8240, 3), State(1, -1, 1)},
        {"a checked note", 16403, entry(16403, kChecked), State(1, 1)},
        {"a usable note", 16403, entry(16403, kUsable), State(1, 0)},
        {"an unusable note", 16403, entry(16403, P::kTool), State(0, 0)},
        {"checked but not usable", 16403, entry(16403, P::kChecked), State(0, 0)},
        {"lyric while lyrics show", 16530, entry(16530, kChecked), State(1, 1)},
        {"program change usable", 22464, entry(16576, kUsable), State(1, 0)},
        {"program change checked", 22464, entry(16576, kChecked), State(1, 1)},
        {"program change unusable", 22464, entry(16576, 0), State(0, 0)},
        {"next page from the first", 32808, page(0), State(1)},
        {"next page from the last", 32808, page(nLastPage), State(0)},
        {"previous page from the first", 32807, page(0), State(0)},
        {"previous page from the second", 32807, page(1), State(1)},
        {"hidden symbols on", 33159, flags(P::kFlagHiddenSymbols | P::kFlagInsert), State(1, -1, 1)},
        {"hidden symbols off", 33159, flags(P::kFlagInsert), State(1, -1, 0)},
        {"insert", 32834, flags(P::kFlagInsert), State(1, -1, 1)},
        {"insert while deleting", 32834, flags(P::kFlagDelete), State(1, -1, 0)},
        {"insert's second command", 32845, flags(P::kFlagDelete), State(1)},
        {"quick dot", 32848, nothing, State(1)},
        {"quick tie", 32849, nothing, State(1)},
        {"quick beam", 32850, nothing, State(1)},
        {"quick cluster", 32879, nothing, State(1)},
        {"delete", 32836, flags(P::kFlagDelete), State(1, -1, 1)},
        {"quick delete", 32878, nothing, State(1)},
        {"nudge", 32957, flags(P::kFlagShapeEdit), State(1, -1, 1)},
        {"nudge while selecting", 32957, flags(P::kFlagSelect), State(1, -1, 0)},
        {"select", 32855, flags(P::kFlagSelect), State(1, -1, 1)},
        {"select while inserting", 32855, flags(P::kFlagInsert), State(1, -1, 0)},
        {"properties", 33186, flags(P::kFlagArrow), State(1, -1, 1)},
        {"hand", 33207, flags(P::kFlagHand), State(1, -1, 1)},
        {"hand while zooming", 33207, flags(P::kFlagZoom), State(1, -1, 0)},
        {"zoom", 375, flags(P::kFlagZoom), State(1, -1, 1)},
        {"active staff shown", 32918, global(65, true), State(1, 1)},
        {"active staff not shown", 32918, global(65, false), State(1, 0)},
        {"margins shown", 64310, global(66, true), State(1, 1)},
        {"rhythm errors shown", 32960, docBool(8252, true), State(1, 1)},
        {"rhythm errors not shown", 32960, docBool(8252, false), State(1, 0)},
        {"auto-beaming", 63506, flags(P::kFlagAutoBeams), State(1, 1)},
        {"no auto-beaming", 63506, flags(P::kFlagInsert), State(1, 0)},
        {"auto-spacing", 63505, flags(P::kFlagAutoPunctuation), State(1, 1)},
        {"long view", 902, viewMode(3), State(1, 1)},
        {"long view in facing pages", 902, viewMode(2), State(1, 0)},
        {"horizontal view", 904, viewMode(0), State(1, -1, 1)},
        {"vertical view", 905, viewMode(1), State(1, -1, 1)},
        {"vertical view in the long one", 905, viewMode(3), State(1, -1, 0)},
        {"facing pages", 903, viewMode(2), State(1, -1, 1)},
        {"copy", 57634, nothing, State(0)},
        {"cut", 57635, nothing, State(0)},
        {"paste", 57637, nothing, State(0)},
        {"paste and replace", 57639, nothing, State(0)},
        {"overlay invisible", 32980, overlay(0, true, false), State(1, -1, 1)},
        {"overlay in the background", 32981, overlay(1, true, false), State(1, -1, 1)},
        {"overlay filled, asked for lines", 32983, overlay(2, true, false), State(1, -1, 0)},
        {"overlay in lines", 32983, overlay(3, false, true), State(1, -1, 1)},
        {"velocity shown", 32988, overlay(3, true, false), State(1, -1, 1)},
        {"velocity invisible", 32988, overlay(0, true, false), State(1, -1, 0)},
        {"tempo shown", 32989, overlay(1, false, true), State(1, -1, 1)},
        {"tempo asked while velocity shows", 32989, overlay(1, true, false), State(1, -1, 0)},
        {"played as written", 32770, doc(8321, 1), State(1, 1)},
        {"locked to the time signature", 32770, doc(8321, 0), State(1, 0)},
        {"undo after an edit", 57643, edited(false), State(1)},
        {"undo list after an edit", 34110, edited(false), State(1)},
        {"undo with an empty history", 57643, nothing, State(0)},
        {"undo list with an empty history", 34110, nothing, State(0)},
        {"redo after an undo", 57644, edited(true), State(1)},
        {"redo list after an undo", 34111, edited(true), State(1)},
        {"redo after an edit", 57644, edited(false), State(0)},
        {"redo list after an edit", 34111, edited(false), State(0)},
        {"default voices", 32892, nothing, State(1)},
        {"voice tool", 32839, flags(P::kFlagVoiceChange), State(0, 1)},
        {"voice tool, voices coloured", 32839, voices(1), State(0, 0)},
        {"voice visibility", 33189, nothing, State(1)},
        {"colour voice", 32933, nothing, State(0)},
        {"voice 1", 64754, nothing, State(0)},
        {"the fifth voice command", 64758, nothing, State(0)},
        {"black voices", 115, voices(0x10), State(1, -1, 1)},
        {"colour by voice", 116, voices(0x11), State(1, -1, 1)},
        {"colour by part", 117, voices(0x12), State(1, -1, 1)},
        {"colour by part, voices black", 117, voices(0), State(1, -1, 0)},
        {"cancel", 2, nothing, State(1)},
        {"reset velocity", 32991, nothing, State(1)},
        {"reset tempo", 32992, nothing, State(1)},
        {"normalise velocity", 33140, nothing, State(1)},
        {"normalise tempo", 33147, nothing, State(1)},
        {"lyrics shown", 63543, doc(8247, 0), State(1, -1, 1)},
        {"lyrics hidden, asked shown", 63543, doc(8247, 1), State(1, -1, 0)},
        {"lyrics hidden", 63544, doc(8247, 1), State(1, -1, 1)},
        {"measure numbers", 63591, doc(8243, 2), State(1, 1)},
        {"no measure numbers", 63591, doc(8243, 0), State(1, 0)},
        {"chord name and frets", 63592, doc(8194, 0), State(1, 1)},
        {"chord name only", 63593, doc(8194, 2), State(1, 1)},
        {"chord name only, asked none", 63595, doc(8194, 2), State(1, 0)},
        {"no chord symbols", 63595, doc(8194, 3), State(1, 1)},
        {"align chords", 63594, nothing, State(1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the window's state as opened.
        SetFlags(P::kFlagInsert);
        P::m_aCmdState = P::InitialCommandStates();
        row.prepare(*this);
        const CommandState got = AskState(row.nID);
        EXPECT_EQ(got, row.expected) << row.name << " (" << row.nID << "): " << Describe(got);
        // Undoes whatever the row edited, so the rows that need an empty history find one. This
        // must come before the redo steps are dropped, because each undo adds one of them.
        while (m_pDocument->GetUndoManager()->CanUndo())
            m_pDocument->GetUndoManager()->Undo();
        m_pDocument->GetUndoManager()->RemoveRedoOperations();
        // Hidden lyrics would disable command 16530 whatever its palette entry says, so this
        // setting goes back to shown after each row. The other properties keep the value the row
        // gave them.
        SetDocInt(8247, 0);
    }
}

TEST_F(ViewCommandsTest, LyricIsDisabledWhileLyricsAreHiddenWhateverItsPaletteState)
{
    P::Entry(16530) = P::kEnabled | P::kChecked;
    ASSERT_TRUE(Trigger(63544));
    EXPECT_EQ(DocInt(8247), 1);
    // Hiding the lyrics disables the command but keeps its check, so the palette's choice is there
    // again once lyrics are shown.
    EXPECT_EQ(AskState(16530), State(0, 1));
    ASSERT_TRUE(Trigger(63543));
    EXPECT_EQ(AskState(16530), State(1, 1));
}

// The controller's rules need a controller: a window of a document without score has none.
TEST_F(ViewCommandsTest, WithoutControllerTheControllerRulesDisable)
{
    // Open moves m_pView to this window, whose view has no context. The handlers are then called
    // through OnCommand and not through Trigger, which would stop at the disabled state and not
    // reach them.
    auto* pEmpty = new CVelzaQuorn4Doc;
    Open(pEmpty);
    ASSERT_EQ(m_pView->GetContext(), nullptr);
    for (const uint32_t nID : {32808u, 32807u, 32980u, 32981u, 32982u, 32983u, 32988u, 32989u, 22446u})
        EXPECT_EQ(AskState(nID).nEnabled, 0) << nID;
    // Their handlers leave such a window alone.
    for (const uint32_t nID : {32808u, 32807u, 32983u, 32988u, 33140u, 32991u, 32892u, 63594u, 57643u})
        VQQtActionManager::Get()->GetAction(nID)->OnCommand();
    EXPECT_EQ(AskState(57643), State(0));
}

TEST_F(ViewCommandsTest, TheViewsBundleGoesInFrontOfOneRegisteredBefore)
{
    // A bundle for the same kind of target, made before the view's registration runs again.
    // Static: the bundle stays with the action after the test.
    static int nEarlier = 0;
    // The variable is static and keeps its count when the test is repeated in one run, so it is
    // reset here.
    nEarlier = 0;
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(32960);
    ASSERT_NE(pAction, nullptr);
    pAction->AddCallbacks<CVelzaQuorn4View>([](CObject*) { ++nEarlier; },
                                            [](CObject*, CCmdUI* pCmdUI) { pCmdUI->Enable(0); });
    // Proves that the bundle just added took the front place: its rule disables the command.
    // Without this the test could pass without a rival in front.
    ASSERT_EQ(AskState(32960).nEnabled, 0);
    // Registering again puts a new bundle of the view before the rival. The trigger below then
    // reaches the view's handler, so nEarlier stays 0 and the setting flips.
    CVelzaQuorn4View::RegisterActions();
    const int nErrors = m_pDocument->GetPropertyValue_bool(8252) ? 1 : 0;
    ASSERT_TRUE(Trigger(32960));
    EXPECT_EQ(nEarlier, 0);
    EXPECT_NE(m_pDocument->GetPropertyValue_bool(8252) ? 1 : 0, nErrors);
}

TEST_F(ViewCommandsTest, InsertsSecondCommandAddsABundleOfItsOwn)
{
    VQQtAction* pInsert = VQQtActionManager::Get()->GetAction(32834);
    VQQtAction* pSecond = VQQtActionManager::Get()->GetAction(32845);
    ASSERT_NE(pInsert, nullptr);
    ASSERT_NE(pSecond, nullptr);
    // The two ids must not share one action, since their rules differ: only 32834 reports a radio
    // mark.
    EXPECT_NE(pInsert, pSecond);
    SetFlags(P::kFlagHand);
    EXPECT_EQ(AskState(32834), State(1, -1, 0));
    ASSERT_TRUE(Trigger(32845));
    EXPECT_EQ(Tool(), P::kFlagInsert);
    EXPECT_EQ(AskState(32834), State(1, -1, 1));
    // Insert is active at this point, and still the second command carries no mark.
    EXPECT_EQ(AskState(32845), State(1));
}

// What a new score window posts reaches the view's hand tool, whose mark then shows.
TEST_F(ViewCommandsTest, ANewScoreWindowShowsTheHandToolChosen)
{
    // The callback is a plain function pointer, so the lambda that fills it cannot capture
    // anything. The list has to be static, and it is cleared because it outlives the test.
    static std::vector<unsigned int> posted;
    posted.clear();
    const AFX_ACTION_CALLBACKS previous = AfxGetActionCallbacks();
    // Starts as a copy of the installed callbacks, so the posting of actions is the only one
    // replaced.
    AFX_ACTION_CALLBACKS recording = previous;
    recording.pfnPostAction = [](unsigned int nID) { posted.push_back(nID); };
    AfxSetActionCallbacks(recording);
    SetFlags(P::kFlagInsert);
    auto* pSecond = new CVelzaQuorn4Doc;
    pSecond->SetScore(std::unique_ptr<CScore>(m_score.builder.Score().Clone(pSecond, nullptr)));
    pSecond->GetScore()->RearrangePages(nullptr);
    Open(pSecond);
    // Put back right after the window is open and before the next assertion, which would leave the
    // test on failure and keep the recording callback installed.
    AfxSetActionCallbacks(previous);
    ASSERT_EQ(posted, std::vector<unsigned int>{33207});
    // The posted command was only recorded and not run, so the tool is still insert and the hand
    // shows no mark yet.
    EXPECT_EQ(AskState(33207), State(1, -1, 0));
    // As the event loop runs it.
    ASSERT_TRUE(Trigger(posted.front()));
    EXPECT_EQ(Tool(), P::kFlagHand);
    EXPECT_EQ(AskState(33207), State(1, -1, 1));
}

// Each tool command and what it leaves: the mode flags' tool bits and the palette command.
TEST_F(ViewCommandsTest, ToolCommandsSetTheirTool)
{
    struct Row
    {
        uint32_t nID;
        uint64_t nBefore;
        uint64_t nTool;
    };
    // Each row starts from a tool other than the one expected, so a command that does nothing
    // fails. Cancel, command 2, ends in the arrow tool and not in insert.
    const Row rows[] = {
        {32834, P::kFlagHand, P::kFlagInsert},
        {32845, P::kFlagDelete, P::kFlagInsert},
        {32836, P::kFlagInsert, P::kFlagDelete},
        {33186, P::kFlagInsert, P::kFlagArrow},
        {33207, P::kFlagInsert | P::kFlagStaffLock, P::kFlagHand},
        {2, P::kFlagHand, P::kFlagArrow},
        {32855, P::kFlagInsert, P::kFlagSelect},
        {375, P::kFlagInsert, P::kFlagZoom},
        {32957, P::kFlagInsert, P::kFlagShapeEdit},
    };
    for (const Row& row : rows) {
        // The auto-beaming bit lies outside the mode bits and is set before each command, so a
        // handler that overwrites the whole word is caught.
        SetFlags(row.nBefore | P::kFlagAutoBeams);
        ASSERT_TRUE(Trigger(row.nID)) << row.nID;
        EXPECT_EQ(Tool(), row.nTool) << row.nID;
        EXPECT_TRUE((Flags() & P::kFlagAutoBeams) != 0) << row.nID << ": only tool bits change";
    }
    // A palette symbol becomes the active command and its state the newest saved one.
    SetFlags(P::kFlagHand);
    ASSERT_TRUE(Trigger(16405));
    EXPECT_EQ(Tool(), P::kFlagInsert);
    EXPECT_EQ(P::GetInstance()->GetActiveCommand(), 16405u);
    EXPECT_EQ(P::GetInstance()->GetLastState().command, 16405);
    // Cancel unchecks every palette command.
    ASSERT_TRUE(Trigger(2));
    EXPECT_EQ(P::GetInstance()->GetActiveCommand(), 0u);
    // Program change chooses the palette's program-change command.
    ASSERT_TRUE(Trigger(22464));
    // The menu id 22464 has no palette entry of its own here; the palette's command 16576 becomes
    // the active one.
    EXPECT_EQ(P::GetInstance()->GetActiveCommand(), 16576u);
    EXPECT_EQ(Tool(), P::kFlagInsert);
}

TEST_F(ViewCommandsTest, ModeSwitchesFlipOnlyTheirBit)
{
    for (const auto& [nID, nBit] : {std::pair{63506u, P::kFlagAutoBeams}, std::pair{63505u, P::kFlagAutoPunctuation}}) {
        SetFlags(P::kFlagHand);
        ASSERT_TRUE(Trigger(nID));
        // Compares the whole word and not one bit, so a change to the tool or to another switch
        // fails too.
        EXPECT_EQ(Flags(), P::kFlagHand | nBit) << nID;
        ASSERT_TRUE(Trigger(nID));
        EXPECT_EQ(Flags(), P::kFlagHand) << nID;
    }
}

TEST_F(ViewCommandsTest, SelectTwiceReturnsToTheToolBefore)
{
    struct Case
    {
        const char* name;
        uint64_t nBefore;
        bool bSavedState;
        uint64_t nAfterTwice;
    };
    // With a saved state the second press returns to the tool in use before the first. Without one
    // there is nothing to return to, and insert follows.
    const Case cases[] = {
        {"from the hand tool", P::kFlagHand, true, P::kFlagHand},
        {"from deleting", P::kFlagDelete, true, P::kFlagDelete},
        {"without a saved state", P::kFlagHand, false, P::kFlagInsert},
    };
    for (const Case& c : cases) {
        // Drops the states left by the case before, so the row without a saved state really has
        // none.
        P::GetInstance()->GetStates().Clear();
        if (c.bSavedState)
            P::GetInstance()->GetStates().AddState(EMF_LAST_STATE{0, 16403, 0, 0, 0});
        SetFlags(c.nBefore);
        ASSERT_TRUE(Trigger(32855)) << c.name;
        EXPECT_EQ(Tool(), P::kFlagSelect) << c.name;
        ASSERT_TRUE(Trigger(32855)) << c.name;
        EXPECT_EQ(Tool(), c.nAfterTwice) << c.name;
    }
    // The saved state says select itself: insert mode follows.
    P::GetInstance()->GetStates().Clear();
    // Here the first field of the saved state already names select. Returning to it would change
    // nothing, so the press has to end in insert.
    P::GetInstance()->GetStates().AddState(EMF_LAST_STATE{static_cast<int32_t>(P::kFlagSelect), 16403, 0, 0, 0});
    SetFlags(P::kFlagSelect);
    ASSERT_TRUE(Trigger(32855));
    EXPECT_EQ(Tool(), P::kFlagInsert);
}

TEST_F(ViewCommandsTest, QuickDotAndTieSwitchBetweenInsertingAndDeleting)
{
    for (const uint32_t nCommand : {P::kDot, P::kMultipleTie}) {
        const uint32_t nID = nCommand == P::kDot ? 32848 : 32849;
        // The table is reset for each of the two commands, so the first press meets a command that
        // is not yet chosen.
        P::m_aCmdState = P::InitialCommandStates();
        SetFlags(P::kFlagHand);
        ASSERT_TRUE(Trigger(nID));
        EXPECT_EQ(P::GetInstance()->GetActiveCommand(), nCommand);
        EXPECT_EQ(Tool(), P::kFlagInsert);
        // Presses alternate as long as the command stays chosen: the first inserts, the second
        // deletes, the third inserts again.
        ASSERT_TRUE(Trigger(nID));
        EXPECT_EQ(Tool(), P::kFlagDelete);
        ASSERT_TRUE(Trigger(nID));
        EXPECT_EQ(Tool(), P::kFlagInsert);
        // Another tool meanwhile: the next press inserts again.
        SetFlags(P::kFlagHand);
        ASSERT_TRUE(Trigger(nID));
        EXPECT_EQ(Tool(), P::kFlagInsert);
        EXPECT_EQ(P::GetInstance()->GetActiveCommand(), nCommand);
    }
}

TEST_F(ViewCommandsTest, QuickBeamCyclesRightMiddleLeftWhileAFlaggedNoteIsChosen)
{
    ASSERT_TRUE(Trigger(16403));
    ASSERT_TRUE(Trigger(32850));
    // With note 16403 chosen the quick command still counts as enabled and runs, but it must not
    // check the beam.
    EXPECT_EQ(P::Entry(P::kRightBeam) & P::kChecked, 0) << "a quarter note takes no beam";
    ASSERT_TRUE(Trigger(16405));
    // Four presses go once round and wrap: right, middle, left and right again. Each press is
    // checked by the entry it leaves checked.
    for (const uint32_t nExpected : {P::kRightBeam, P::kMiddleBeam, P::kLeftBeam, P::kRightBeam}) {
        ASSERT_TRUE(Trigger(32850));
        EXPECT_NE(P::Entry(nExpected) & P::kChecked, 0) << nExpected;
    }
}

TEST_F(ViewCommandsTest, QuickClusterAndDeleteSwitchBackAndForth)
{
    // A note is chosen first, so that leaving the cluster has a command to go back to. The second
    // press of 32879 makes the remembered note or rest command active again.
    ASSERT_TRUE(Trigger(16404));
    ASSERT_TRUE(Trigger(32879));
    EXPECT_NE(P::Entry(P::kCluster) & P::kChecked, 0);
    ASSERT_TRUE(Trigger(32879));
    EXPECT_EQ(P::Entry(P::kCluster) & P::kChecked, 0);
    EXPECT_EQ(P::GetInstance()->GetActiveCommand(), P::GetInstance()->m_nNoteRestCommand);

    // Quick delete: delete mode, then the palette command put away and brought back.
    const uint32_t nActive = P::GetInstance()->GetActiveCommand();
    // With no active command the put-away state and the brought-back state would both be 0, and
    // the last check could not tell them apart.
    ASSERT_NE(nActive, 0u);
    ASSERT_TRUE(Trigger(32878));
    EXPECT_EQ(Tool(), P::kFlagDelete);
    ASSERT_TRUE(Trigger(32878));
    EXPECT_EQ(P::GetInstance()->GetActiveCommand(), 0u);
    ASSERT_TRUE(Trigger(32878));
    EXPECT_EQ(P::GetInstance()->GetActiveCommand(), nActive);
}

TEST_F(ViewCommandsTest, HiddenSymbolsModeShowsItsHintUntilTheUserDeclinesIt)
{
    // Two answers are prepared: the first leaves the check box empty and the second ticks it. The
    // number of boxes recorded then tells on which presses the hint appeared.
    ScriptedCheckedMessageBox boxes({{6, false}, {6, true}});
    SetFlags(P::kFlagInsert);
    const uint32_t nLayout = m_pDocument->GetScore()->GetLayoutCounter();
    ASSERT_TRUE(Trigger(33159));
    EXPECT_NE(Flags() & P::kFlagHiddenSymbols, 0u);
    EXPECT_NE(m_pDocument->GetScore()->GetLayoutCounter(), nLayout) << "every part laid out again";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString::LoadString_(132).GetString());
    EXPECT_EQ(boxes.Boxes()[0].checkText, "Do not display this dialog box in the future");
    EXPECT_EQ(boxes.Boxes()[0].style, 0x40u);
    EXPECT_TRUE(m_settings.GetPropertyValue_bool(kPropHiddenModeHint));
    // Switching off asks nothing.
    ASSERT_TRUE(Trigger(33159));
    EXPECT_EQ(Flags() & P::kFlagHiddenSymbols, 0u);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // Ticked once, the hint stays away.
    ASSERT_TRUE(Trigger(33159));
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    // The tick is stored by turning the setting off, and the two presses that follow switch the
    // mode off and on again without a third box.
    EXPECT_FALSE(m_settings.GetPropertyValue_bool(kPropHiddenModeHint));
    ASSERT_TRUE(Trigger(33159));
    ASSERT_TRUE(Trigger(33159));
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

TEST_F(ViewCommandsTest, PagingMovesThePageAndScrollsBothPanesToIt)
{
    ASSERT_TRUE(Trigger(32808));
    EXPECT_EQ(Context().GetCurrentPageIndex(), 1);
    const CPoint pos = Context().GetCurrentPagePos();
    // A second page at x = 0 would let the comparison with the scroll position pass without a
    // horizontal move.
    ASSERT_GT(pos.x, 0);
    EXPECT_EQ(m_pView->GetScrollPosition(), pos);
    ASSERT_NE(m_pImagePane, nullptr);
    // Only the vertical position is compared, because the panes need not agree on the horizontal
    // one.
    EXPECT_EQ(m_pImagePane->GetScrollPosition().y, m_pView->GetScrollPosition().y);
    ASSERT_TRUE(Trigger(32807));
    EXPECT_EQ(Context().GetCurrentPageIndex(), 0);
    EXPECT_FALSE(Trigger(32807)) << "no page before the first";
    EXPECT_EQ(Context().GetCurrentPageIndex(), 0);
}

TEST_F(ViewCommandsTest, PageLayoutCommandsSwitchTheViewMode)
{
    // The ids and the modes do not run in the same order: 902 gives mode 3, 903 gives 2, 904 gives
    // 0 and 905 gives 1. Each switch must also raise a new layout count.
    for (const auto& [nID, nMode] : {std::pair{905u, 1}, std::pair{903u, 2}, std::pair{902u, 3}, std::pair{904u, 0}}) {
        const uint32_t nLayout = m_pDocument->GetScore()->GetLayoutCounter();
        ASSERT_TRUE(Trigger(nID));
        EXPECT_EQ(m_pDocument->GetScore()->GetViewMode(), nMode) << nID;
        EXPECT_NE(m_pDocument->GetScore()->GetLayoutCounter(), nLayout) << nID;
    }
    // The long view beside the page images asks for the zoom window; the next layout forgets it.
    m_frames.front()->GetSplitter()->ShowNormalizet2Views();
    ASSERT_TRUE(Trigger(902));
    EXPECT_TRUE(m_pView->IsAutoZoomWnd());
    ASSERT_TRUE(Trigger(904));
    EXPECT_FALSE(m_pView->IsAutoZoomWnd());
}

TEST_F(ViewCommandsTest, MeasureNumbersComeBackAsTheyWere)
{
    // Command 63591 turns the numbers off by storing 0 and keeps the old value in a hidden item.
    // With 1 as the start, a handler that brought back a fixed value of 2 would be noticed.
    SetDocInt(8243, 1);
    ASSERT_TRUE(Trigger(63591));
    EXPECT_EQ(DocInt(8243), 0);
    EXPECT_EQ(m_pDocument->GetHiddenPropertyValue_int(CVelzaQuorn4Doc::kMeasureNumbersRestoreItem), 1);
    ASSERT_TRUE(Trigger(63591));
    EXPECT_EQ(DocInt(8243), 1) << "not the default numbering";
}

TEST_F(ViewCommandsTest, PartNameCommandsStoreTheirValueAndModifyTheDocument)
{
    // Indexed by id less 63580. The last three do not count up with the ids: 63583 stores 4, 63584
    // stores 5 and 63585 stores 3.
    const int values[] = {0, 1, 2, 4, 5, 3};
    for (uint32_t nID = 63580; nID <= 63585; ++nID) {
        // Cleared before each command, so the modified flag seen afterwards comes from this
        // command and not from the one before.
        m_pDocument->SetModifiedFlag(false);
        ASSERT_TRUE(Trigger(nID));
        EXPECT_EQ(DocInt(8240), values[nID - 63580]) << nID;
        EXPECT_TRUE(m_pDocument->IsModified()) << nID;
        for (uint32_t nOther = 63580; nOther <= 63585; ++nOther)
            EXPECT_EQ(AskState(nOther).nRadio, nOther == nID ? 1 : 0) << nID << " " << nOther;
    }
}

TEST_F(ViewCommandsTest, VoiceColourCommandsKeepTheOtherBits)
{
    // Starts with colouring 0 and two higher bits set. Switching to colour by part gives 0x32, and
    // the toggle then gives 0x30 and 0x31: it comes back to colouring by voice, not to the part
    // colouring it left.
    m_settings.SetHiddenPropertyValue_dword(kHiddenVoiceColours, 0x30);
    ASSERT_TRUE(Trigger(117));
    EXPECT_EQ(m_settings.GetHiddenPropertyValue_dword(kHiddenVoiceColours), 0x32u);
    ASSERT_TRUE(Trigger(33189));
    EXPECT_EQ(m_settings.GetHiddenPropertyValue_dword(kHiddenVoiceColours), 0x30u) << "coloured: back to black";
    ASSERT_TRUE(Trigger(33189));
    EXPECT_EQ(m_settings.GetHiddenPropertyValue_dword(kHiddenVoiceColours), 0x31u) << "black: colour by voice";
}

TEST_F(ViewCommandsTest, PlayAsWrittenFlipsBetweenItsTwoValues)
{
    // The first expected value is 1, so the property has to start at 0 in a new document.
    for (const int nExpected : {1, 0, 1}) {
        ASSERT_TRUE(Trigger(32770));
        EXPECT_EQ(DocInt(8321), nExpected);
    }
}

// Velocity data and hidden-symbols mode go together; the overlay-mode commands alone leave
// the mode as it is.
TEST_F(ViewCommandsTest, VelocityDataTurnsHiddenSymbolsOnAndTempoDataOff)
{
    // Sets the whole word to the hand tool, which clears the hidden-symbols bit that the following
    // checks watch.
    SetFlags(P::kFlagHand);
    ASSERT_TRUE(Trigger(32981));
    EXPECT_EQ(Context().GrCtGetMode(), 1);
    EXPECT_EQ(Flags() & P::kFlagHiddenSymbols, 0u);
    ASSERT_TRUE(Trigger(32988));
    EXPECT_TRUE(Context().GrCtIsVelocity());
    EXPECT_TRUE(Context().IsVelocityVisible());
    EXPECT_NE(Flags() & P::kFlagHiddenSymbols, 0u);
    // Tempo replaces velocity, so velocity stops being visible and the hidden-symbols bit goes out
    // with it.
    ASSERT_TRUE(Trigger(32989));
    EXPECT_TRUE(Context().GrCtIsTempo());
    EXPECT_TRUE(Context().IsTempoVisible());
    EXPECT_FALSE(Context().IsVelocityVisible());
    EXPECT_EQ(Flags() & P::kFlagHiddenSymbols, 0u);
    // Lines first and then invisible, so that the next velocity command starts from mode 0 and has
    // to choose a visible mode itself.
    ASSERT_TRUE(Trigger(32983));
    ASSERT_TRUE(Trigger(32980));
    EXPECT_EQ(Flags() & P::kFlagHiddenSymbols, 0u);
    // From invisible, choosing data shows it in lines.
    ASSERT_TRUE(Trigger(32988));
    EXPECT_EQ(Context().GrCtGetMode(), 3);
    // Asking again for what shows: invisible from lines.
    ASSERT_TRUE(Trigger(32988));
    EXPECT_EQ(Context().GrCtGetMode(), 0);
    EXPECT_FALSE(Context().IsVelocityVisible());
    EXPECT_EQ(Flags() & P::kFlagHiddenSymbols, 0u);
}

TEST_F(ViewCommandsTest, TheImagePanePassesDataChoicesToTheScorePane)
{
    ASSERT_NE(m_pImagePane, nullptr);
    // The handler is called directly because the action would go to the active view, which is the
    // score pane. The check reads the score pane's context, where the choice must arrive.
    m_pImagePane->OnGrCtDataView(32988);
    EXPECT_TRUE(Context().IsVelocityVisible());
}

// Normalising scales every velocity by exactly 0.2, 0.4, 0.6 or 0.8 of the way, as the score's
// own edit with that factor does; resetting clears the lane. Each is one undo step.
TEST_F(ViewCommandsTest, LaneCommandsEditEveryPartWithTheirFactor)
{
    // Indexed by id less 33140, so 33141 stands for 0.4.
    const double factors[] = {0.2, 0.4, 0.6, 0.8};
    for (uint32_t nID = 33140; nID <= 33143; ++nID) {
        const auto before = SavedBytes(*m_pDocument->GetScore());
        ASSERT_TRUE(Trigger(nID));
        const auto after = SavedBytes(*m_pDocument->GetScore());
        ASSERT_TRUE(m_pDocument->GetUndoManager()->Undo());
        // Both edits must start from the same score. If the undo left anything behind, the
        // comparison of command and direct call would mean nothing.
        ASSERT_TRUE(SavedBytes(*m_pDocument->GetScore()) == before);
        ASSERT_TRUE(m_pDocument->GetScore()->NormalizeVelocity(m_pDocument->GetOperator(), factors[nID - 33140]));
        EXPECT_TRUE(SavedBytes(*m_pDocument->GetScore()) == after) << nID;
        // Takes the direct edit back too, so the next factor works on the original velocities and
        // not on values already evened out.
        ASSERT_TRUE(m_pDocument->GetUndoManager()->Undo());
    }
    const auto before = SavedBytes(*m_pDocument->GetScore());
    ASSERT_TRUE(Trigger(32991));
    EXPECT_TRUE(SavedBytes(*m_pDocument->GetScore()) != before);
    // Every edit of the loop was undone, so the single step counted here is the reset, although it
    // went through more than one note.
    EXPECT_EQ(m_pDocument->GetUndoManager()->GetUndoStackLength(), 1);
}

// Default voices is one undo step of its own name, which undo takes back whole.
TEST_F(ViewCommandsTest, DefaultVoicesIsOneUndoStep)
{
    const auto before = SavedBytes(*m_pDocument->GetScore());
    ASSERT_TRUE(Trigger(32892));
    CUndoManager& history = *m_pDocument->GetUndoManager();
    ASSERT_EQ(history.GetUndoStackLength(), 1);
    // The step must carry the id of the whole command, so that many small changes appear to the
    // user as one named entry.
    EXPECT_EQ(history.GetLastOperation()->GetNameID(), 44100u);
    EXPECT_TRUE(SavedBytes(*m_pDocument->GetScore()) != before);
    ASSERT_TRUE(Trigger(57643));
    EXPECT_TRUE(SavedBytes(*m_pDocument->GetScore()) == before);
}

// The decision on the history: after an edit, Undo gives the saved bytes from before it and
// Redo those after it (the lists of 34110 and 34111 are driven with the undo-list dialog).
TEST_F(ViewCommandsTest, UndoAndRedoRunTheDocumentsHistory)
{
    for (const auto& [nUndo, nRedo] : {std::pair{57643u, 57644u}}) {
        const auto before = SavedBytes(*m_pDocument->GetScore());
        // Any edit that changes the saved bytes would do; this one normalises velocity by 0.4. The
        // next assertion makes sure of the change, since otherwise undo and redo would compare
        // equal states.
        ASSERT_TRUE(Trigger(33141));
        const auto after = SavedBytes(*m_pDocument->GetScore());
        ASSERT_TRUE(after != before);
        ASSERT_TRUE(Trigger(nUndo));
        EXPECT_TRUE(SavedBytes(*m_pDocument->GetScore()) == before) << nUndo;
        // The history is empty after one undo, so the refresh inside Trigger disables the action
        // and the handler does not run.
        EXPECT_FALSE(Trigger(nUndo)) << "one step only";
        ASSERT_TRUE(Trigger(nRedo));
        EXPECT_TRUE(SavedBytes(*m_pDocument->GetScore()) == after) << nRedo;
        EXPECT_FALSE(Trigger(nRedo));
        // The context must have taken in the layout made by the redo; a lower count would mean it
        // still shows pages from before.
        EXPECT_EQ(Context().GetValidatedLayout(), m_pDocument->GetScore()->GetLayoutCounter()) << "laid out again";
        ASSERT_TRUE(Trigger(nUndo));
    }
}

// Every display option changes its setting and the drawn page, and the page pictures follow.
TEST_F(ViewCommandsTest, DisplayOptionsChangeTheirSettingAndTheDrawnPage)
{
    struct Row
    {
        const char* name;
        uint32_t nID;
        std::function<int(ViewCommandsTest&)> setting;
        // False only waives the demand for a visible change. The setting must still change, and
        // the page drawn from pictures must still match the one drawn without them.
        bool bDrawsDifferently;
    };
    const auto doc = [](uint32_t nID) { return [nID](ViewCommandsTest& t) { return t.DocInt(nID); }; };
    const auto global = [](uint32_t nID) {
        return [nID](ViewCommandsTest& t) { return t.m_settings.GetPropertyValue_bool(nID) ? 1 : 0; };
    };
    const auto voices = [](ViewCommandsTest& t) {
        return static_cast<int>(t.m_settings.GetHiddenPropertyValue_dword(kHiddenVoiceColours) & 3);
    };
    const auto mode = [](ViewCommandsTest& t) { return t.m_pDocument->GetScore()->GetViewMode(); };
    const auto hidden = [](ViewCommandsTest&) { return (Flags() & P::kFlagHiddenSymbols) != 0 ? 1 : 0; };
    // The rows run one after another in the same window without a reset, so their order matters.
    // Each must find a value other than its own: measure numbers go off and come back, and black
    // voices stand before colouring by voice.
    const Row rows[] = {
        {"active staff", 32918, global(65), true},
        {"margins", 64310, global(66), true},
        {"rhythm errors", 32960, [](ViewCommandsTest& t) { return t.m_pDocument->GetPropertyValue_bool(8252) ? 1 : 0; },
         true},
        {"measure numbers off", 63591, doc(8243), true},
        {"measure numbers on", 63591, doc(8243), true},
        // The builder's guitar chord shows in no laid-out line yet: only the setting and the
        // pictures are checked.
        {"chord name only", 63593, doc(8194), false},
        {"no chord symbols", 63595, doc(8194), false},
        {"chord name and frets", 63592, doc(8194), false},
        {"lyrics hidden", 63544, doc(8247), true},
        {"lyrics shown", 63543, doc(8247), true},
        {"part names", 63580, doc(8240), true},
        {"part numbers", 63583, doc(8240), true},
        {"black voices", 115, voices, true},
        {"colour by voice", 116, voices, true},
        // Each part's first voice is drawn as when colouring by voice.
        {"colour by part", 117, voices, false},
        // The first page stands where it stood: the window shows no difference.
        {"facing pages", 903, mode, false},
        {"vertical view", 905, mode, false},
        {"long view", 902, mode, true},
        {"horizontal view", 904, mode, true},
        {"hidden symbols", 33159, hidden, false},
        {"played as written", 32770, doc(8321), false},
    };
    // The row for hidden symbols brings up the hint, as the setting for it is on in this fixture.
    // The scripted box takes its place, so the test does not wait for a user.
    ScriptedCheckedMessageBox boxes;
    // The properties tool: the active staff is drawn apart from the others.
    SetFlags(P::kFlagArrow);
    // Switched on before the first row, whose command then turns it off and must change the page.
    m_settings.SetPropertyValue_bool(65, true);
    const ScoreViewPaintCheck check(*m_pView);
    EXPECT_TRUE(check.Compare("opened"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int nBefore = row.setting(*this);
        const QImage before = Grab();
        ASSERT_TRUE(Trigger(row.nID));
        // Guards the picture checks below: a command that left its setting alone would otherwise
        // pass in the rows that expect no visible difference.
        EXPECT_NE(row.setting(*this), nBefore);
        const QImage after = Grab();
        if (row.bDrawsDifferently) {
            EXPECT_NE(after, before) << "the page looks the same";
        }
        // Compared after each command, so a page picture that was kept although the option changed
        // shows up in the row that caused it.
        EXPECT_TRUE(check.Compare(row.name));
    }
}

} // namespace
} // namespace vq::test
