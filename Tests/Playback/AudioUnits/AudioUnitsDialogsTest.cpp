// The Audio Units dialogs driven by their controls on the tests' fake components: "Select Audio
// Unit" on its own and as the sheet of "Audio Units Playback Setup", the set-up dialog's chain
// rules and its stored plug-ins as the host reads them, and the plug-ins page.

#include "Mac/MacOthers/System/AudioUnit.h"
#include "Playback/AudioUnits/AudioUnitSelectDialog.h"
#include "Playback/AudioUnits/AudioUnitsDevice.h"
#include "Playback/AudioUnits/AudioUnitsHost.h"
#include "Playback/AudioUnits/AudioUnitsPlaybackSetupDialog.h"
#include "Playback/AudioUnits/AudioUnitsPluginsManagerWidget.h"
#include "Playback/AudioUnits/BuiltInAudioUnits.h"
#include "Support/AudioUnitsSettings.h"
#include "Support/DialogControls.h"
#include "Support/FakeAudioComponents.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <cstdlib>
#include <string>
#include <vector>

namespace vq {
namespace {

namespace fake = test;
using test::ModalDriver;
using test::Named;
using Step = ModalDriver::Step;
using Names = std::vector<std::string>;

// Two more effects of different types, so that the type list of the sheet has names to filter: one
// is an Effect, the other a Music Effect.
constexpr uint32_t kEchoSubType = FourCharCode("fech");
constexpr uint32_t kDelaySubType = FourCharCode("fdel");

// Keeps the combo box's order, so comparing the result checks the order as well as the contents.
// The combo box must exist.
Names Items(QComboBox* pCombo)
{
    Names names;
    for (int i = 0; i < pCombo->count(); ++i)
        names.push_back(pCombo->itemText(i).toStdString());
    return names;
}

// A dialog without the list gives no rows instead of a crash.
Names Rows(QDialog* pDialog)
{
    auto* pList = Named<QListWidget>(pDialog, "listWidget");
    Names names;
    for (int i = 0; pList != nullptr && i < pList->count(); ++i)
        names.push_back(pList->item(i)->text().toStdString());
    return names;
}

// Does nothing if the button is missing; the callers notice through the state they check
// afterwards.
void Click(QDialog* pDialog, const char* pszButton)
{
    if (auto* pButton = Named<QPushButton>(pDialog, pszButton))
        QTest::mouseClick(pButton, Qt::LeftButton);
}

// Clicks a button that runs the modal sheet, and drives the sheet by a driver of its own (the
// dialog's driver waits inside this step).
void ClickWithSheet(QDialog* pDialog, const char* pszButton, const ModalDriver::Step& sheet)
{
    // Must exist before the click: the click returns only when the sheet has closed, so nothing
    // after it could drive the sheet. One step run proves that the sheet did open.
    ModalDriver driver({sheet});
    Click(pDialog, pszButton);
    EXPECT_EQ(driver.StepsRun(), 1) << pszButton;
}

// Selects by a real mouse click, so the dialog reacts as it does for a user. The row must exist.
// The assertion leaves this helper but not the calling test.
void ClickRow(QDialog* pDialog, int nRow)
{
    auto* pList = Named<QListWidget>(pDialog, "listWidget");
    ASSERT_NE(pList, nullptr);
    const QRect rect = pList->visualItemRect(pList->item(nRow));
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list widget.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// A missing button counts as disabled, so a check for false does not by itself prove that the
// button is there.
bool Enabled(QDialog* pDialog, const char* pszButton)
{
    auto* pButton = Named<QPushButton>(pDialog, pszButton);
    return pButton != nullptr && pButton->isEnabled();
}

// Picks a type (by its text; none keeps the current one) and a name in "Select Audio Unit".
void Choose(QDialog* pSheet, const char* pszType, const char* pszName)
{
    auto* pTypes = Named<QComboBox>(pSheet, "unitTypeComboBox");
    auto* pNames = Named<QComboBox>(pSheet, "unitNameComboBox");
    // The type goes first because the offered names depend on it: with "Effect" chosen, the names
    // are those of the effects.
    if (pszType != nullptr)
        pTypes->setCurrentIndex(pTypes->findText(QString::fromUtf8(pszType)));
    // Index -1 clears the choice. A null name asks for that on purpose, and a name that is not
    // offered ends the same way because findText then returns -1.
    pNames->setCurrentIndex(pszName != nullptr ? pNames->findText(QString::fromUtf8(pszName)) : -1);
}

class AudioUnitsDialogsTest : public ::testing::Test
{
protected:
    AudioUnitsDialogsTest()
    {
        // The built-in units stay registered after the fixture is gone; the destructor removes
        // just the two extra effects. The test that needs a registry without them therefore runs
        // in a process of its own.
        CBuiltInAudioUnits::Register();
        // A factory that fails every time. The two effects can be listed and chosen by name, but
        // no instance of them can be made.
        const auto none = [](OpaqueAudioComponent*, uint32_t, std::unique_ptr<ComponentInstanceRecord>&) {
            return fake::kFakeFailure;
        };
        CAudioComponentRegistry& registry = CAudioComponentRegistry::Get();
        m_extra.push_back(registry.Register(
            {kAudioUnitType_Effect, kEchoSubType, fake::kTestManufacturer, kAudioComponentFlag_CanLoadInProcess, 0},
            std::string("Test: Echo"), none));
        m_extra.push_back(registry.Register({kAudioUnitType_MusicEffect, kDelaySubType, fake::kTestManufacturer,
                                             kAudioComponentFlag_CanLoadInProcess, 0},
                                            std::string("Test: Delay"), none));
    }
    // Runs before m_fakes is destroyed and takes the extra effects out, so each test registers
    // them afresh without duplicates.
    ~AudioUnitsDialogsTest() override
    {
        for (OpaqueAudioComponent* pComponent : m_extra)
            CAudioComponentRegistry::Get().Unregister(pComponent);
    }

    // The plug-ins in use as the host reads them: "name flags" per entry.
    static Names InUse()
    {
        // A model of its own, loaded from the stored property, so the result shows what was saved
        // and not what a dialog or page holds. An effect with no flags reads "Fake: Effect 0".
        CAudioUnitsPluginsModel model(CAudioUnitsPluginsModel::kInUseProperty, nullptr);
        model.LoadFromProperties();
        Names names;
        for (int i = 0; i < model.Count(); ++i)
            names.push_back(std::string(model.GetPlugin(i)->m_strName.GetString()) + " "
                            + std::to_string(model.GetPlugin(i)->m_nFlags));
        return names;
    }

    // One stored entry in the text form that SetInUse takes; several are joined with a semicolon.
    // The manufacturer is fixed to that of the fakes.
    static std::string Entry(const char* pszName, int nFlags, uint32_t nType, uint32_t nSubType)
    {
        return test::PluginEntry(pszName, nFlags, nType, nSubType, fake::kTestManufacturer);
    }

    test::ScopedEnvironment m_noPulse{"PULSE_SERVER", "unix:/nonexistent/pulse"};
    test::ScopedEnvironment m_noAlsa{"ALSA_CONFIG_PATH", "/nonexistent/alsa.conf"};
    // Declared before the fakes and so destroyed after them.
    fake::AudioUnitsSettings m_settings;
    fake::ScopedFakeComponents m_fakes;
    std::vector<OpaqueAudioComponent*> m_extra;
};

// At namespace scope, so that the c_str() pointers in the case tables stay valid and the test
// outside the fixture can use it too.
const std::string kRecording = "Fake: Recording Instrument";

TEST_F(AudioUnitsDialogsTest, TheSelectDialogOffersTheInstrumentsInOrderAndOkWithoutANameGivesNone)
{
    struct Case
    {
        const char* pszName;
        int nExpected;
        int nResult;
    };
    // Instruments of the registry in its order; the effects are not offered.
    Names instruments;
    // Zeros act as wildcards, so this walks all instruments in registry order. The expected
    // indexes come from that walk, which keeps the test valid however many other instruments are
    // registered.
    for (uint32_t i = 0; i < CMacAudioComponent::Count(kAudioUnitType_MusicDevice, 0, 0, 0, 0); ++i)
        instruments.push_back(CMacAudioComponent(i, kAudioUnitType_MusicDevice, 0, 0, 0, 0).GetName());
    const auto at = [&instruments](const char* pszName) {
        // A name that is not found gives the size of the list, one past the last index. The
        // assertion below uses this to prove that the instrument is there.
        return static_cast<int>(std::find(instruments.begin(), instruments.end(), pszName) - instruments.begin());
    };
    ASSERT_LT(at("Fake: V3 Instrument"), static_cast<int>(instruments.size()));
    EXPECT_LT(at(kRecording.c_str()), at("Fake: V3 Instrument"));
    const Case cases[] = {
        {"Fake: V3 Instrument", at("Fake: V3 Instrument"), CDialog::kIdOk},
        {nullptr, -1, CDialog::kIdOk},
        {kRecording.c_str(), -1, CDialog::kIdCancel},
    };
    for (const Case& c : cases) {
        CAudioUnitSelectDialog dialog;
        Names types;
        Names names;
        // The driver is set up before DoModal, which blocks until the dialog closes. The step
        // copies the combo boxes' texts out because the checks run after that.
        ModalDriver driver({[&](QDialog* pDialog) {
            types = Items(Named<QComboBox>(pDialog, "unitTypeComboBox"));
            names = Items(Named<QComboBox>(pDialog, "unitNameComboBox"));
            Choose(pDialog, nullptr, c.pszName);
            test::Press(pDialog, c.nResult == CDialog::kIdOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        }});
        EXPECT_EQ(dialog.DoModal(), c.nResult);
        EXPECT_EQ(types, Names{"Music Device"});
        EXPECT_EQ(names, instruments);
        EXPECT_EQ(std::find(names.begin(), names.end(), "Fake: Effect"), names.end());
        if (c.nResult == CDialog::kIdOk) {
            EXPECT_EQ(dialog.GetSelectedUnitType(), kAudioUnitType_MusicDevice);
            EXPECT_EQ(dialog.GetSelectedUnitIdx(), c.nExpected) << (c.pszName != nullptr ? c.pszName : "no name");
        }
    }
}

TEST_F(AudioUnitsDialogsTest, ThePluginsPageAddsChosenInstrumentsOnceAndResetsToTheDefaults)
{
    struct Case
    {
        const char* pszWhat;
        const char* pszName; // none: OK with no name chosen
        bool bOk;
        Names library;
    };
    // The cases share one page and build on each other: the library column is the whole list after
    // the step. Adding the same instrument twice leaves one entry, and the last case makes it two.
    const Case cases[] = {
        {"add", kRecording.c_str(), true, {kRecording}},
        {"add again", kRecording.c_str(), true, {kRecording}},
        {"cancel", "Fake: V3 Instrument", false, {kRecording}},
        {"no name", nullptr, true, {kRecording}},
        {"another", "Fake: V3 Instrument", true, {kRecording, "Fake: V3 Instrument"}},
    };
    CAudioUnitsPluginsManagerWidget page;
    page.Load();
    auto* pView = page.findChild<QListView*>(QStringLiteral("listViewLibrary"));
    ASSERT_NE(pView, nullptr);
    // Reads the page's model and not the view, so the check does not depend on what is drawn.
    const auto library = [&page] {
        Names names;
        for (int i = 0; i < page.GetLibraryModel()->Count(); ++i)
            names.push_back(page.GetLibraryModel()->GetPlugin(i)->m_strName.GetString());
        return names;
    };
    for (const Case& c : cases) {
        // Created before the click because the Add button runs the dialog modally and returns only
        // when it has closed.
        ModalDriver driver({[&c](QDialog* pDialog) {
            Choose(pDialog, nullptr, c.pszName);
            test::Press(pDialog, c.bOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        }});
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnAdd")), Qt::LeftButton);
        EXPECT_EQ(driver.StepsRun(), 1) << c.pszWhat;
        EXPECT_EQ(library(), c.library) << c.pszWhat;
    }

    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnReset")), Qt::LeftButton);
    // The two instruments added above are gone: the reset replaces the library instead of adding
    // to it.
    EXPECT_EQ(library(), Names{CBuiltInAudioUnits::kInstrumentName});
    EXPECT_EQ(pView->currentIndex().row(), 0) << "the default instrument is the main plug-in";
    // InUse() reads the settings store, so the page has to save first.
    page.Save();
    EXPECT_EQ(InUse(), Names{std::string(CBuiltInAudioUnits::kInstrumentName) + " 3"});
}

TEST_F(AudioUnitsDialogsTest, TheSetupDialogOffersTheRowsTypesAndKeepsTheInstrumentFirst)
{
    CAudioUnitsPlaybackSetupDialog dialog(nullptr);
    // Filled by the sheet's step and read by the dialog's next step. Each step of the driver below
    // thus checks what the sheet opened by the step before it offered.
    Names types;
    Names names;
    std::string type;
    std::string name;
    // The sheet: what it offers and what it preselects, then the choice.
    const auto sheet = [&](const char* pszType, const char* pszName) -> Step {
        return [&, pszType, pszName](QDialog* pSheet) {
            auto* pTypes = Named<QComboBox>(pSheet, "unitTypeComboBox");
            auto* pNames = Named<QComboBox>(pSheet, "unitNameComboBox");
            // The types, the current type and the current name are read before the choice, as they
            // show the preselection. The names are read after it, as they show what the chosen
            // type offers.
            types = Items(pTypes);
            type = pTypes->currentText().toStdString();
            name = pNames->currentText().toStdString();
            Choose(pSheet, pszType, pszName);
            names = Items(pNames);
            test::Press(pSheet, QDialogButtonBox::Ok);
        };
    };
    // In the order in which the sheet lists them. The instrument type is missing because these are
    // the types for rows below the first.
    const Names kEffects{"Music Effect", "Format Converter", "Effect"};
    struct Moves
    {
        int nRow;
        bool bUp;
        bool bDown;
    };
    std::vector<Moves> moves;
    ModalDriver driver({
        [&](QDialog* pDialog) {
            EXPECT_TRUE(Rows(pDialog).empty());
            EXPECT_FALSE(Enabled(pDialog, "changeButton"));
            ClickWithSheet(pDialog, "addButton", sheet(nullptr, kRecording.c_str()));
        },
        [&](QDialog* pDialog) {
            EXPECT_EQ(types, Names{"Music Device"}) << "an empty list takes the instrument";
            EXPECT_EQ(Rows(pDialog), Names{kRecording});
            // The list now holds its instrument, so a further unit has to be an effect. The next
            // step checks that the sheet offered no instrument.
            ClickWithSheet(pDialog, "addButton", sheet("Effect", "Fake: Effect"));
        },
        [&](QDialog* pDialog) {
            EXPECT_EQ(types, kEffects);
            EXPECT_EQ(names, (Names{"Fake: Effect", "Test: Echo"}));
            ClickWithSheet(pDialog, "addButton", sheet("Music Effect", "Test: Delay"));
        },
        [&](QDialog* pDialog) {
            EXPECT_EQ(names, Names{"Test: Delay"});
            EXPECT_EQ(Rows(pDialog), (Names{kRecording, "Fake: Effect", "Test: Delay"}));
            // Records the button states and compares them after the dialog has closed, against one
            // table for the three rows.
            for (int nRow = 0; nRow < 3; ++nRow) {
                ClickRow(pDialog, nRow);
                moves.push_back({nRow, Enabled(pDialog, "moveUpButton"), Enabled(pDialog, "moveDownButton")});
            }
            // The loop ends with row 2 selected, and Change works on the selected row, so row 0
            // has to be picked again.
            ClickRow(pDialog, 0);
            ClickWithSheet(pDialog, "changeButton", sheet(nullptr, "Fake: V3 Instrument"));
        },
        [&](QDialog* pDialog) {
            EXPECT_EQ(types, Names{"Music Device"}) << "row 0 stays the instrument";
            EXPECT_EQ(name, kRecording) << "the row's unit preselected";
            ClickRow(pDialog, 2);
            // Changes the type as well as the name: the row held a Music Effect and gets an
            // Effect, which is allowed below row 0.
            ClickWithSheet(pDialog, "changeButton", sheet("Effect", "Test: Echo"));
        },
        [&](QDialog* pDialog) {
            EXPECT_EQ(types, kEffects);
            EXPECT_EQ(type, "Music Effect");
            EXPECT_EQ(name, "Test: Delay");
            EXPECT_EQ(Rows(pDialog), (Names{"Fake: V3 Instrument", "Fake: Effect", "Test: Echo"}));
            EXPECT_EQ(Named<QListWidget>(pDialog, "listWidget")->currentRow(), 2) << "changed in place";
            // The selection moves along with the unit, from row 2 to row 1, so Move Down right
            // after it acts on the same unit and restores the order.
            Click(pDialog, "moveUpButton");
            EXPECT_EQ(Rows(pDialog), (Names{"Fake: V3 Instrument", "Test: Echo", "Fake: Effect"}));
            EXPECT_EQ(Named<QListWidget>(pDialog, "listWidget")->currentRow(), 1);
            Click(pDialog, "moveDownButton");
            EXPECT_EQ(Rows(pDialog), (Names{"Fake: V3 Instrument", "Fake: Effect", "Test: Echo"}));
            EXPECT_EQ(Named<QListWidget>(pDialog, "listWidget")->currentRow(), 2);
            EXPECT_FALSE(Enabled(pDialog, "showEditorButton")) << "no device";
            test::Press(pDialog, QDialogButtonBox::Cancel);
        },
    });
    EXPECT_EQ(dialog.DoModal(), CDialog::kIdCancel);
    EXPECT_EQ(driver.StepsRun(), 6);
    // Row 0 cannot move because the instrument stays first. Row 1 cannot move up, as that would
    // displace the instrument, and row 2 is the last and cannot move down.
    const Moves expected[] = {{0, false, false}, {1, false, true}, {2, true, false}};
    // Stops here if a step was left out, because the loop indexes the recorded moves by row.
    ASSERT_EQ(moves.size(), 3U);
    for (const Moves& m : expected) {
        EXPECT_EQ(moves[static_cast<size_t>(m.nRow)].bUp, m.bUp) << "Move Up, row " << m.nRow;
        EXPECT_EQ(moves[static_cast<size_t>(m.nRow)].bDown, m.bDown) << "Move Down, row " << m.nRow;
    }
    EXPECT_TRUE(InUse().empty()) << "Cancel stores nothing";
}

TEST_F(AudioUnitsDialogsTest, TheSetupDialogReadsAndStoresThePluginsAsTheHostReadsThem)
{
    const std::string kRecordingEntry =
        Entry(kRecording.c_str(), 3, kAudioUnitType_MusicDevice, fake::kRecordingSubType);
    const std::string kEffectEntry = Entry("Fake: Effect", 0, kAudioUnitType_Effect, fake::kEffectSubType);
    struct Case
    {
        const char* pszWhat;
        std::string inUse;
        Names rows;
    };
    // Entries that cannot be read or whose component is not installed are left out without
    // disturbing the others: "broken|entry" before the instrument still gives one row.
    const Case cases[] = {
        {"nothing", "", {}},
        {"instrument", kRecordingEntry, {kRecording}},
        {"unreadable entry first", "broken|entry;" + kRecordingEntry, {kRecording}},
        {"instrument and effect", kRecordingEntry + ";" + kEffectEntry, {kRecording, "Fake: Effect"}},
        {"not installed", Entry("Gone", 3, kAudioUnitType_MusicDevice, FourCharCode("gone")), {}},
    };
    for (const Case& c : cases) {
        // Set before the dialog is built, so that the dialog starts from this case's entries.
        m_settings.SetInUse(c.inUse);
        CAudioUnitsPlaybackSetupDialog dialog(nullptr);
        Names rows;
        ModalDriver driver({[&rows](QDialog* pDialog) {
            rows = Rows(pDialog);
            test::Press(pDialog, QDialogButtonBox::Cancel);
        }});
        dialog.DoModal();
        EXPECT_EQ(rows, c.rows) << c.pszWhat;
    }

    // Written by the dialog, read by the host: the instrument plays, the effect is listed after it.
    m_settings.SetInUse(kRecordingEntry);
    CAudioUnitsDevice device;
    ASSERT_TRUE(device.Initialize());
    // Taken after Initialize, so the instances made for the first chain are already counted and a
    // later increase can only come from a reload.
    const int nInstances = m_fakes.Record().nInstances;
    CAudioUnitsPlaybackSetupDialog dialog(&device);
    // Each flag starts as the opposite of what is expected, so a step that never ran makes the
    // checks fail.
    bool bApplyBefore = true;
    bool bShowBefore = false;
    bool bApplyAfter = false;
    bool bShowAfter = true;
    ModalDriver driver({
        [&](QDialog* pDialog) {
            // The editor button depends on the selected row, so the instrument is selected before
            // its state is read.
            ClickRow(pDialog, 0);
            bApplyBefore = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                               ->button(QDialogButtonBox::Apply)
                               ->isEnabled();
            bShowBefore = Enabled(pDialog, "showEditorButton");
            // Adding the effect modifies the list without applying it. The next step reads the
            // buttons in exactly this state, before OK.
            ClickWithSheet(pDialog, "addButton", [](QDialog* pSheet) {
                Choose(pSheet, "Effect", "Fake: Effect");
                test::Press(pSheet, QDialogButtonBox::Ok);
            });
        },
        [&](QDialog* pDialog) {
            bApplyAfter = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                              ->button(QDialogButtonBox::Apply)
                              ->isEnabled();
            bShowAfter = Enabled(pDialog, "showEditorButton");
            // OK with unapplied changes has to apply them first; Apply is never pressed in this
            // test.
            test::Press(pDialog, QDialogButtonBox::Ok);
        },
    });
    EXPECT_EQ(dialog.DoModal(), CDialog::kIdOk) << "applied, then closed";
    EXPECT_FALSE(bApplyBefore);
    EXPECT_TRUE(bShowBefore);
    EXPECT_TRUE(bApplyAfter);
    EXPECT_FALSE(bShowAfter) << "no editor while modified";
    // The stored order is that of the rows: the instrument keeps its flags of 3, and the added
    // effect is stored with 0.
    EXPECT_EQ(InUse(), (Names{kRecording + " 3", "Fake: Effect 0"}));
    EXPECT_GT(m_fakes.Record().nInstances, nInstances) << "the device reloaded its chain";
    // Unit 0 is the head of the chain. It must exist before its name is read.
    ASSERT_NE(device.GetHost().GetUnit(0), nullptr);
    EXPECT_EQ(device.GetHost().GetUnit(0)->GetComponent().GetName(), kRecording);
    EXPECT_TRUE(device.Finalize());
}

TEST_F(AudioUnitsDialogsTest, DefaultPluginsTakesTheBuiltInInstrument)
{
    m_settings.SetInUse(Entry(kRecording.c_str(), 3, kAudioUnitType_MusicDevice, fake::kRecordingSubType));
    CAudioUnitsPlaybackSetupDialog dialog(nullptr);
    Names rows;
    // The rows are read right after the click and before Cancel, so they show the list in the
    // dialog and not a stored one.
    ModalDriver driver({[&](QDialog* pDialog) {
        QTest::mouseClick(Named<QPushButton>(pDialog, "defaultPluginsButton"), Qt::LeftButton);
        rows = Rows(pDialog);
        test::Press(pDialog, QDialogButtonBox::Cancel);
    }});
    dialog.DoModal();
    EXPECT_EQ(rows, Names{CBuiltInAudioUnits::kInstrumentName});
    // The modified mark is still readable after Cancel, since the dialog object outlives its modal
    // run.
    EXPECT_TRUE(dialog.IsModified());
}

// Without any default instrument installed (a process of its own, where the built-in units were
// never registered) Default Plugins empties the list and still marks the dialog modified.
TEST(AudioUnitsDialogsAloneTest, DefaultPluginsWithoutADefaultInstrumentEmptiesTheList)
{
    // In this style the child process starts the test program anew and runs just this test,
    // instead of forking a process in which earlier tests have already registered the built-in
    // units.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports by exit code: 0 if the list went from the instrument to empty and the
    // dialog is modified, 1 if not, and 2 if a default instrument exists after all and the test
    // has no meaning. _Exit ends the child at once, without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            fake::AudioUnitsSettings settings;
            fake::ScopedFakeComponents fakes;
            if (CBuiltInAudioUnits::GetInstrument() != nullptr)
                std::_Exit(2);
            settings.SetInUse(test::PluginEntry(kRecording.c_str(), 3, kAudioUnitType_MusicDevice,
                                                fake::kRecordingSubType, fake::kTestManufacturer));
            CAudioUnitsPlaybackSetupDialog dialog(nullptr);
            Names before;
            Names after;
            ModalDriver driver({[&](QDialog* pDialog) {
                // Read before the click to prove that the list had a row to lose; an empty list
                // afterwards would otherwise show nothing.
                before = Rows(pDialog);
                QTest::mouseClick(Named<QPushButton>(pDialog, "defaultPluginsButton"), Qt::LeftButton);
                after = Rows(pDialog);
                test::Press(pDialog, QDialogButtonBox::Cancel);
            }});
            dialog.DoModal();
            std::_Exit(before == Names{kRecording} && after.empty() && dialog.IsModified() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The set-up dialog with two rows, the selection dialog and the plug-ins page, in a light and a
// dark palette, one row each.
TEST_F(AudioUnitsDialogsTest, ScreenshotOfTheDialogsAndThePage)
{
    const QString path = test::ScreenshotPath();
    // Without a path there is nothing to write, so the test is skipped instead of passing without
    // having done anything.
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    m_settings.SetInUse(Entry(kRecording.c_str(), 3, kAudioUnitType_MusicDevice, fake::kRecordingSubType) + ";"
                        + Entry("Fake: Effect", 0, kAudioUnitType_Effect, fake::kEffectSubType));
    // The page shows the library, which is a property of its own beside the plug-ins in use, so it
    // is filled separately.
    m_settings.SetHiddenPropertyValue_string(
        CAudioUnitsPluginsModel::kLibraryProperty,
        CString(Entry(kRecording.c_str(), 2, kAudioUnitType_MusicDevice, fake::kRecordingSubType) + ";"
                + Entry("Fake: V3 Instrument", 2, kAudioUnitType_MusicDevice, fake::kV3SubType)));
    // The events are processed between setting the palette and grabbing, so that the picture shows
    // the new colours.
    const auto grab = [](QWidget* pWidget, const QPalette& palette) {
        pWidget->setPalette(palette);
        pWidget->setAutoFillBackground(true);
        QCoreApplication::processEvents();
        return pWidget->grab().toImage();
    };
    QImage all;
    // The dialogs and the page are built anew for each palette. Both dialogs are cancelled, so the
    // second pass starts from the same stored plug-ins as the first.
    for (const bool bDark : {false, true}) {
        const QPalette palette = bDark ? QPalette(QColor(53, 53, 53)) : QPalette(QColor(239, 239, 239));
        QImage row;
        CAudioUnitsPlaybackSetupDialog setup(nullptr);
        // The pictures have to be taken inside the steps, while the modal dialogs are open; each
        // step adds its own to the row.
        ModalDriver setupDriver({[&](QDialog* pDialog) {
            ClickRow(pDialog, 1);
            row = grab(pDialog, palette);
            test::Press(pDialog, QDialogButtonBox::Cancel);
        }});
        setup.DoModal();
        CAudioUnitSelectDialog select;
        ModalDriver selectDriver({[&](QDialog* pDialog) {
            Choose(pDialog, nullptr, "Fake: V3 Instrument");
            row = test::Joined(row, grab(pDialog, palette));
            test::Press(pDialog, QDialogButtonBox::Cancel);
        }});
        select.DoModal();
        CAudioUnitsPluginsManagerWidget page;
        page.Load();
        page.resize(420, 300);
        page.show();
        row = test::Joined(row, grab(&page, palette));
        // The first pass has nothing to join to, so its row becomes the picture and the dark row
        // is joined to it.
        all = all.isNull() ? row : test::Joined(all, row, true);
    }
    ASSERT_TRUE(all.save(path, "PNG"));
}

} // namespace
} // namespace vq
