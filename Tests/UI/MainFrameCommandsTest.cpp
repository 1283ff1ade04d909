// The main window's commands and the transport keys, on a started program.

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Playback/AudioUnits/AudioUnitsHost.h"
#include "Playback/AudioUnits/AudioUnitsPluginsModel.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/AudioUnitsSettings.h"
#include "Support/DravikFace.h"
#include "Support/FakeAudioComponents.h"
#include "Support/FakeAudioEditor.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "UI/BlueTabBar.h"
#include "UI/MainFrame.h"
#include "UI/StartupFixture.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>

#include <algorithm>
#include <memory>

namespace vq::test {
namespace {

// Starts the program, drives its commands through numbered actions and shortcuts, and checks the
// marks, enabled states and effects that follow. Each test begins with StartFrame, which also
// makes sure that the shared action manager holds the main window's and the document's bundles.
// After that the tests look actions up by number, update them and trigger them. HasBundleOfKind
// answers false for a number without an action as well as for an action lacking that kind of
// bundle, and either answer makes StartFrame register.
bool HasBundleOfKind(uint32_t nID, VQQtAction::Type nType)
{
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
    return pAction != nullptr
           && std::any_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                          [nType](const auto& pBundle) { return pBundle->type == nType; });
}

class MainFrameCommandsTest : public StartupFixture
{
protected:
    CMainFrame& StartFrame()
    {
        CVelzaQuorn4App& app = MakeAppWithProperties();
        // Both settings are written before Start, so the program comes up with them already in
        // place.
        app.WriteProfileString("Language", "Language", "English");
        app.SetPropertyValue_bool(CVelzaQuorn4App::kPropShowTaskWindow, false);
        EXPECT_TRUE(Start(app, 1));
        // A manager made by an earlier test of this program has not run the slots.
        if (!HasBundleOfKind(64309, VQQtAction::kMainWindow))
            CMainFrame::RegisterActions();
        // The document's actions are checked apart from the main window's, since one set can be
        // present without the other. Action 32869 stands for the whole set here: its bundle
        // decides whether the registration runs, which avoids registering twice.
        if (!HasBundleOfKind(32869, VQQtAction::kActiveDocument))
            CVelzaQuorn4Doc::RegisterActions();
        auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        EXPECT_NE(pFrame, nullptr);
        return *pFrame;
    }
    // Runs the action's own update first, so that isEnabled and isChecked describe the program as
    // it is now. Gives null for a number without an action.
    static VQQtAction* Refreshed(uint32_t nID)
    {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        if (pAction != nullptr)
            pAction->OnUpdateCommandUI();
        return pAction;
    }
    // The update before the trigger matters: a disabled action ignores trigger, so a stale state
    // could swallow the command. A failed assertion leaves only this helper, and the calling test
    // goes on.
    static void Run(uint32_t nID)
    {
        VQQtAction* pAction = Refreshed(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        pAction->trigger();
    }
};

TEST_F(MainFrameCommandsTest, TabbedViewTogglesItsMarkAndTheAreasMode)
{
    CMainFrame& frame = StartFrame();
    ASSERT_NE(frame.GetMDIArea(), nullptr);
    EXPECT_FALSE(Refreshed(64309)->isChecked());
    EXPECT_FALSE(frame.GetMDIArea()->IsTabbedView());
    Run(64309);
    EXPECT_TRUE(Refreshed(64309)->isChecked());
    EXPECT_TRUE(frame.GetMDIArea()->IsTabbedView());
    // The command also records the mode in a hidden property, apart from the action's mark and the
    // area's own state.
    EXPECT_TRUE(m_pApp->GetHiddenPropertyValue_bool(8350));
    Run(64309);
    EXPECT_FALSE(Refreshed(64309)->isChecked());
    EXPECT_FALSE(frame.GetMDIArea()->IsTabbedView());
}

// The choice is kept: the next start opens the document windows as tabs.
TEST_F(MainFrameCommandsTest, TabbedViewComesBackAfterARestart)
{
    CMainFrame& first = StartFrame();
    // The command is a toggle, so the test must begin untabbed; otherwise the next Run would
    // switch tabs off.
    ASSERT_FALSE(first.GetMDIArea()->IsTabbedView());
    Run(64309);
    ASSERT_TRUE(first.GetMDIArea()->IsTabbedView());

    // StartFrame writes only the language and task window settings again, so the tabbed mode seen
    // here must come from what the first run kept.
    CMainFrame& restarted = StartFrame();
    EXPECT_TRUE(restarted.GetMDIArea()->IsTabbedView());
    EXPECT_TRUE(Refreshed(64309)->isChecked());
}

TEST_F(MainFrameCommandsTest, StatesWithoutADocument)
{
    StartFrame();
    struct Row
    {
        uint32_t nID;
        bool bEnabled;
    };
    // The Audio Units device does not exist; the mini console's buttons need a score or MIDI
    // document; MIDI Panic is always at hand; the switches of the main and the MIDI tool bar
    // do nothing, and their updates leave them enabled.
    const Row rows[] = {
        {32810, false}, {32935, true}, {22452, true}, {22433, true}, {32820, true}, {22444, true}, {22445, true},
        {1171, false},  {1172, false}, {1173, false}, {59392, true}, {32929, true}, {32899, true}, {64780, true},
    };
    for (const Row& row : rows) {
        VQQtAction* pAction = Refreshed(row.nID);
        ASSERT_NE(pAction, nullptr) << row.nID;
        EXPECT_EQ(pAction->isEnabled(), row.bEnabled) << row.nID;
    }
    EXPECT_FALSE(Refreshed(32810)->isChecked());
}

// The plug-in editor command opens and closes the instrument's editor of the open Audio Units
// device, and is checked while it shows; an instrument without an editor opens nothing.
TEST_F(MainFrameCommandsTest, PluginEditorTogglesTheAudioUnitsInstrumentsEditor)
{
    StartFrame();
    // Both variables name paths that do not exist, so opening the device does not depend on the
    // sound setup of the machine running the test.
    ScopedEnvironment noPulse("PULSE_SERVER", "unix:/nonexistent/pulse");
    ScopedEnvironment noAlsa("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf");
    ScopedFakeComponents fakes;
    ScopedFakeEditor editor;
    struct Case
    {
        const char* pszWhat;
        std::string inUse;
        bool bEditor;
    };
    const Case cases[] = {
        {"version-3 instrument",
         PluginEntry("Fake: V3 Instrument", 3, kAudioUnitType_MusicDevice, kV3SubType, kTestManufacturer), true},
        {"built-in instrument", CAudioUnitsHost::DefaultPluginsProperties().second.ToStdString(), false},
    };
    for (const Case& c : cases) {
        // The instrument is chosen before the device opens, and each case opens a device of its
        // own.
        m_pApp->SetHiddenPropertyValue_string(CAudioUnitsPluginsModel::kInUseProperty, CString(c.inUse));
        CNativeSoundsDevice* hDevice = nullptr;
        ASSERT_EQ(CNativeSoundsPlayer::MidiOutOpen(&hDevice, CNativeSoundsDevice::kAudioUnits, 0, 0, 0), 0u)
            << c.pszWhat;
        // The enabled state follows the open device and the mark follows the editor, so the
        // built-in instrument also gives an enabled, unchecked command.
        EXPECT_TRUE(Refreshed(32810)->isEnabled()) << c.pszWhat;
        EXPECT_FALSE(Refreshed(32810)->isChecked()) << c.pszWhat;
        Run(32810);
        // With the version-3 instrument the first Run gives open and checked, and the second gives
        // closed and unchecked. With the built-in one both stay false throughout.
        EXPECT_EQ(hDevice->IsEditorOpen(0), c.bEditor) << c.pszWhat;
        EXPECT_EQ(Refreshed(32810)->isChecked(), c.bEditor) << c.pszWhat;
        Run(32810);
        EXPECT_FALSE(hDevice->IsEditorOpen(0)) << c.pszWhat;
        EXPECT_EQ(Refreshed(32810)->isChecked(), false) << c.pszWhat;
        // Closing inside the loop leaves no device open for the next case, and after the last case
        // it lets the final check see the command disabled again.
        EXPECT_EQ(CNativeSoundsPlayer::MidiOutClose(hDevice), 0u) << c.pszWhat;
    }
    EXPECT_FALSE(Refreshed(32810)->isEnabled()) << "no device, no editor";
}

// Space and comma run their commands from any window and bring the Playback tab forward.
TEST_F(MainFrameCommandsTest, TransportKeysShowThePlaybackTab)
{
    CMainFrame& frame = StartFrame();
    for (const char* pszKey : {" ", ","}) {
        // Starting each key from another tab proves that this key, not the previous one, brought
        // Playback forward.
        frame.GetBlueTabBar()->SetCurrentTab(CBlueTabBar::kTabInputOutput);
        QShortcut* pKey = nullptr;
        for (QShortcut* pShortcut : frame.findChildren<QShortcut*>()) {
            if (pShortcut->key() == QKeySequence(QString::fromLatin1(pszKey)))
                pKey = pShortcut;
        }
        ASSERT_NE(pKey, nullptr) << '"' << pszKey << '"';
        // The signal is emitted directly below, without a real key press, so the reach across
        // windows is checked through the shortcut's context.
        EXPECT_EQ(pKey->context(), Qt::ApplicationShortcut);
        emit pKey->activated();
        EXPECT_EQ(frame.GetBlueTabBar()->GetCurrentTab(), CBlueTabBar::kTabPlayback) << '"' << pszKey << '"';
    }
}

// The voices command shows the Playback tab whatever the dialog's answer, and also without a
// score, when it opens no dialog.
TEST_F(MainFrameCommandsTest, ChangeVoiceShowsThePlaybackTab)
{
    CMainFrame& frame = StartFrame();
    LoadDravikFace();
    // The score is built once and cloned for each case, so a change made by one case cannot reach
    // the next.
    WholeScoreBuilder builder;
    auto& part = builder.AddPart(1, 1, "Piano");
    part.Width(0, 15000);
    part.Time(0, 4, 4);
    builder.PageTemplate(0, 77724, 100584);
    builder.Finish();
    struct Case
    {
        const char* pszName;
        bool bScore;
        QDialogButtonBox::StandardButton button;
        int nSteps;
    };
    const Case cases[] = {
        {"without a score", false, QDialogButtonBox::Ok, 0},
        {"Cancel", true, QDialogButtonBox::Cancel, 1},
        {"OK", true, QDialogButtonBox::Ok, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CVelzaQuorn4Doc document;
        // The document lives on the stack, so the framework must not delete it.
        document.m_bAutoDelete = 0;
        if (c.bScore)
            document.SetScore(std::unique_ptr<CScore>(builder.Score().Clone(&document, nullptr)));
        frame.GetBlueTabBar()->SetCurrentTab(CBlueTabBar::kTabInputOutput);
        // The driver has to be ready before the command runs, because a modal dialog holds up
        // OnChangeVoice until its button is clicked.
        ModalDriver driver({[&c](QDialog* pDialog) {
            QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(c.button), Qt::LeftButton);
        }});
        document.OnChangeVoice();
        EXPECT_EQ(driver.StepsRun(), c.nSteps);
        EXPECT_EQ(frame.GetBlueTabBar()->GetCurrentTab(), CBlueTabBar::kTabPlayback);
        // Accepting the untouched dialog still records one undo step, while Cancel records none.
        // The row without a score also names Ok, so bScore is tested too: true and false gives 0.
        EXPECT_EQ(document.GetUndoManager()->GetUndoStackLength(),
                  c.button == QDialogButtonBox::Ok && c.bScore ? 1 : 0);
    }
}

} // namespace
} // namespace vq::test
