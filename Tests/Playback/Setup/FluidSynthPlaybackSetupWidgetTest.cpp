// The settings page of a sound-font device and the soundfont library dialog, offscreen: what
// they show of the stored settings, what Save, OK, Cancel and Reset store, and the ranges and
// modes FluidSynth gives.

#include "Playback/Setup/FluidSynthPlaybackSetupWidget.h"

#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/FileTools.h"
#include "Playback/Devices/FluidMidiEvent.h"
#include "Playback/Setup/FluidSynthSoundfontsLibraryDlg.h"
#include "Support/FileSizeLimit.h"
#include "Support/FullDisk.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedSettingsFolder.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "Support/SoundSettingsOwner.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <fluidsynth.h>

#include <map>
#include <optional>
#include <string>

namespace vq {
namespace {

// Holds the soundfont library as one text, its entries joined by semicolons, the default soundfont
// by bare file name and others by full path.
constexpr uint32_t kLibrary = CFluidSynthSoundfontsManager::kLibraryPropertyId;
// Every hidden property the page or the dialog may write.
constexpr uint32_t kSoundProperties[] = {8363, 8364, 8379, 8380, 8381, 8382, 8383, 8384, kLibrary};

// The stored settings hold the default soundfont by its bare name while the list holds a full
// path. This gives the path the device resolves for that name, so expectations do not depend on
// where the program is installed.
std::string DefaultPath()
{
    return CFluidSynthDevice::GetDefaultSoundfontPath(CString(CFluidSynthSoundfontsManager::kDefaultSoundfont))
        .GetString();
}

// Looks a widget up by object name and type together, so a spin box asked for as a QDoubleSpinBox
// is not found if it is a QSpinBox. The check is an EXPECT because the ASSERT macros return
// without a value and cannot stand in a function that returns one.
template <class Widget>
Widget* Child(QWidget* pParent, const char* pszName)
{
    auto* pWidget = pParent->findChild<Widget*>(QString::fromUtf8(pszName));
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

// Sends a real mouse press and release instead of calling a slot, so the connection from the
// button to the page is tested as well.
void Click(QWidget* pParent, const char* pszButton)
{
    QTest::mouseClick(Child<QPushButton>(pParent, pszButton), Qt::LeftButton);
}

// Reaches the button through its box by its standard role, which does not depend on its caption or
// on an object name.
void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    QTest::mouseClick(Child<QDialogButtonBox>(pDialog, "buttonBox")->button(button), Qt::LeftButton);
}

// The shown items: the text, the full path and the tool tip of each, and the selected row.
struct ShownList
{
    std::vector<std::string> texts, paths, tips;
    int nSelected = -1;
};
ShownList Shown(QListWidget* pList)
{
    // Copies everything out as plain strings, so the result stays usable after the dialog that
    // owns the list has closed.
    ShownList shown;
    for (int i = 0; i < pList->count(); ++i) {
        shown.texts.push_back(pList->item(i)->text().toStdString());
        // The item's text is only the file name; the full path travels in the user role.
        shown.paths.push_back(pList->item(i)->data(Qt::UserRole).toString().toStdString());
        shown.tips.push_back(pList->item(i)->toolTip().toStdString());
        // Asks for the selection and not the current row, which are separate states in Qt. With
        // nothing selected the result stays -1.
        if (pList->item(i)->isSelected())
            shown.nSelected = i;
    }
    return shown;
}

// The file dialog answers with these paths in turn, recording what it was asked.
class ScopedFileAnswers
{
public:
    // Members are built in the order of their declaration, so both vectors exist before the
    // responder that writes to them is installed by the initializer of m_previous.
    explicit ScopedFileAnswers(std::vector<QString> answers)
        : m_answers(std::move(answers)), m_previous(VQQtFileDialog::SetResponder([this](const auto& request) {
              m_requests.push_back(request);
              VQQtFileDialog::Answer answer;
              // An empty string uses up its turn but leaves the paths unset, which plays a chooser
              // the user cancelled. Once the answers have run out, further requests get that same
              // reply, and they are still recorded.
              if (!m_answers.empty()) {
                  if (!m_answers.front().isEmpty())
                      answer.paths = QStringList{m_answers.front()};
                  m_answers.erase(m_answers.begin());
              }
              return answer;
          }))
    {}
    // Puts the earlier responder back, since the installed one holds a pointer to this object and
    // must not outlive it.
    ~ScopedFileAnswers() { VQQtFileDialog::SetResponder(std::move(m_previous)); }
    // The responder captured this object's address, so a copy would not be the one that receives
    // the requests.
    ScopedFileAnswers(const ScopedFileAnswers&) = delete;
    ScopedFileAnswers& operator=(const ScopedFileAnswers&) = delete;

    std::vector<QString> m_answers;
    std::vector<VQQtFileDialog::Request> m_requests;

private:
    VQQtFileDialog::Responder m_previous;
};

// The owner is declared before the page, so it exists while the page is built and is destroyed
// after it.
class PlaybackSetupTest : public ::testing::Test
{
protected:
    // Takes a snapshot of all the properties at once. Comparing whole snapshots also catches a
    // write to a property the page had no business to change.
    std::map<uint32_t, std::string> Stored() const
    {
        std::map<uint32_t, std::string> values;
        for (uint32_t nId : kSoundProperties)
            values[nId] = m_owner.GetHiddenPropertyValue_string(nId).GetString();
        return values;
    }
    void SetLibrary(const std::string& text) { m_owner.SetHiddenPropertyValue_string(kLibrary, CString(text)); }
    QListWidget* List() { return Child<QListWidget>(&m_page, "listWidgetSoundfonts"); }

    test::SoundSettingsOwner m_owner{false};
    CFluidSynthPlaybackSetupWidget m_page;
};

// Points the page at the second device's pair of properties, changes the gain and the soundfont,
// and checks that only those two properties differ afterwards.
TEST_F(PlaybackSetupTest, AnotherDeviceIsShownAndSavedUnderItsOwnProperties)
{
    SetLibrary("FluidR3_GM.sf2;/fonts/Strings.sf2");
    // Leaves out the chorus depth, level and speed on purpose; they turn up in the text saved
    // below.
    m_owner.SetDevice(1, "synth.gain:2.5;synth.chorus.active:0;synth.chorus.nr:7;synth.midi-bank-select:xg",
                      "/fonts/Strings.sf2");
    // Taken before the page is touched, so that showing a device counts as a change too if it
    // writes anything.
    const std::map<uint32_t, std::string> before = Stored();
    // No Load follows: giving the page other property ids is enough to make it show their values.
    m_page.SetPropertyIds(8380, 8379);
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(&m_page, "spinBoxSynthGain")->value(), 2.5);
    EXPECT_EQ(Child<QComboBox>(&m_page, "comboBoxMidiBank")->currentText(), QStringLiteral("xg"));
    EXPECT_FALSE(Child<QCheckBox>(&m_page, "checkChorusEnable")->isChecked());
    EXPECT_EQ(Child<QSpinBox>(&m_page, "spinBoxChorusVoices")->value(), 7);
    const ShownList shown = Shown(List());
    EXPECT_EQ(shown.texts, (std::vector<std::string>{FileName(DefaultPath().c_str()).GetString(), "Strings.sf2"}));
    EXPECT_EQ(shown.paths, (std::vector<std::string>{DefaultPath(), "/fonts/Strings.sf2"}));
    EXPECT_EQ(shown.tips, (std::vector<std::string>{"", "/fonts/Strings.sf2"})) << "the default has no tip";
    EXPECT_EQ(shown.nSelected, 1) << "the device's soundfont";

    Child<QDoubleSpinBox>(&m_page, "spinBoxSynthGain")->setValue(3.0);
    // An item view receives its mouse events in the viewport, so the click goes there, in the
    // middle of the first row. This selects the default soundfont in place of Strings.sf2.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(List()->item(0)).center());
    m_page.Save();
    std::map<uint32_t, std::string> expected = before;
    // The saved text lists the keys in alphabetical order with six decimals, whatever order they
    // were stored in. The gain changed from 2.5 to 3.000000, the voices and the bank mode came
    // through from the stored text, and depth, level and speed are written although they were not
    // stored before.
    expected[8380] = "synth.chorus.active:0;synth.chorus.depth:8.000000;synth.chorus.level:2.000000;"
                     "synth.chorus.nr:7;synth.chorus.speed:0.300000;synth.gain:3.000000;synth.midi-bank-select:xg";
    // The row clicked carries the full path of the default soundfont, yet only its name is stored.
    expected[8379] = "FluidR3_GM.sf2";
    EXPECT_EQ(Stored(), expected);
}

TEST_F(PlaybackSetupTest, TheChoicesAndRangesAreFluidSynthsOwn)
{
    // A fresh settings object carries the library's own choices and ranges, so the expectations
    // follow the FluidSynth the test is linked with.
    fluid_settings_t* pSettings = new_fluid_settings();
    const std::vector<std::string> modes = fluid::GetAvailableSettingsValues(pSettings, "synth.midi-bank-select");
    // Without this, an empty list from the library would match an empty combo box and the test
    // would prove nothing.
    ASSERT_GE(modes.size(), 3u);
    // Each device shown in turn fills the combo box anew.
    for (const auto& ids : CFluidSynthDevice::kProperties)
        m_page.SetPropertyIds(ids.nSettings, ids.nSoundfonts);
    QComboBox* pBank = Child<QComboBox>(&m_page, "comboBoxMidiBank");
    std::vector<std::string> shown;
    for (int i = 0; i < pBank->count(); ++i)
        shown.push_back(pBank->itemText(i).toStdString());
    // Compares count and order as well, so entries added a second time when the next device is
    // shown would fail here.
    EXPECT_EQ(shown, modes);

    struct Case
    {
        const char* box;
        const char* key;
    };
    const Case cases[] = {{"spinBoxSynthGain", "synth.gain"},
                          {"spinBoxChorusDepth", "synth.chorus.depth"},
                          {"spinBoxChorusLevel", "synth.chorus.level"},
                          {"spinBoxChorusSpeed", "synth.chorus.speed"}};
    for (const Case& c : cases) {
        double dMin = -1.0, dMax = -1.0;
        ASSERT_EQ(fluid_settings_getnum_range(pSettings, c.key, &dMin, &dMax), FLUID_OK) << c.key;
        auto* pBox = Child<QDoubleSpinBox>(&m_page, c.box);
        // The box keeps its two decimals.
        EXPECT_NEAR(pBox->minimum(), dMin, 1e-6) << c.key;
        EXPECT_NEAR(pBox->maximum(), dMax, 1e-6) << c.key;
        EXPECT_TRUE(pBox->isEnabled()) << c.key;
    }
    auto* pGain = Child<QDoubleSpinBox>(&m_page, "spinBoxSynthGain");
    // The loop above compares with whatever the library reports; this pins the actual numbers for
    // the gain.
    EXPECT_EQ((std::pair{pGain->minimum(), pGain->maximum()}), (std::pair{0.0, 10.0}));
    int nMin = -1, nMax = -1;
    // The number of voices is an integer setting, so it has its own range call and a QSpinBox, and
    // cannot be a row of the table above.
    ASSERT_EQ(fluid_settings_getint_range(pSettings, "synth.chorus.nr", &nMin, &nMax), FLUID_OK);
    auto* pVoices = Child<QSpinBox>(&m_page, "spinBoxChorusVoices");
    EXPECT_EQ((std::pair{pVoices->minimum(), pVoices->maximum()}), (std::pair{nMin, nMax}));
    delete_fluid_settings(pSettings);
}

// Saves straight after loading, without any choice by the user, so the stored result shows which
// row the page picked by itself. With A and B in the library and C on the device, row 0 is
// selected and Save replaces C with A. With an empty library nothing is selected and C stays.
TEST_F(PlaybackSetupTest, TheSoundfontChosenFollowsTheLibrary)
{
    struct Case
    {
        const char* label;
        std::string library;
        std::string device;
        // The row selected after Load, -1 for none.
        int nSelected;
        std::string saved; // the device's list after Save
    };
    const Case cases[] = {
        {"in the library", "/fonts/A.sf2;/fonts/B.sf2", "/fonts/B.sf2", 1, "/fonts/B.sf2"},
        {"not in the library: the first", "/fonts/A.sf2;/fonts/B.sf2", "/fonts/C.sf2", 0, "/fonts/A.sf2"},
        {"the default by its name", "/fonts/A.sf2;FluidR3_GM.sf2", "FluidR3_GM.sf2", 1, "FluidR3_GM.sf2"},
        {"an empty library keeps the device's", "", "/fonts/C.sf2", -1, "/fonts/C.sf2"},
        {"an empty device list: the first", "/fonts/A.sf2", "", 0, "/fonts/A.sf2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Library and device are both written before Load, because the row to select depends on
        // the two together.
        SetLibrary(c.library);
        m_owner.SetDevice(0, "", c.device);
        m_page.Load();
        EXPECT_EQ(Shown(List()).nSelected, c.nSelected);
        m_page.Save();
        EXPECT_EQ(m_owner.GetHiddenPropertyValue_string(8363).GetString(), c.saved);
        EXPECT_EQ(m_owner.GetHiddenPropertyValue_string(kLibrary).GetString(), c.library) << "the page keeps it";
    }
}

// The library dialog from the page's button: what Add, Remove, Reset, OK and Cancel store.
TEST_F(PlaybackSetupTest, TheLibraryStoresOnOkAndOnResetOnly)
{
    using Step = test::ModalDriver::Step;
    struct Case
    {
        const char* label;
        std::vector<QString> answers; // the file dialog's, an empty one cancelled
        // Object names of the dialog's buttons, clicked in this order before the dialog is closed.
        std::vector<const char*> buttons;
        // The standard button that closes the dialog.
        QDialogButtonBox::StandardButton end;
        // The library text after the dialog has closed. For the reset case it is the default
        // although Cancel follows, because Reset stores at once.
        std::string stored;
    };
    const Case cases[] = {
        {"added and kept",
         {QStringLiteral("/fonts/C.sf2")},
         {"btnAddSoundfont"},
         QDialogButtonBox::Ok,
         "/fonts/A.sf2;/fonts/B.sf2;/fonts/C.sf2"},
        {"added and cancelled",
         {QStringLiteral("/fonts/C.sf2")},
         {"btnAddSoundfont"},
         QDialogButtonBox::Cancel,
         "/fonts/A.sf2;/fonts/B.sf2"},
        {"the chooser cancelled", {QString()}, {"btnAddSoundfont"}, QDialogButtonBox::Ok, "/fonts/A.sf2;/fonts/B.sf2"},
        {"the current one removed", {}, {"btnRemoveSoundfont"}, QDialogButtonBox::Ok, "/fonts/A.sf2"},
        {"reset, then cancelled", {}, {"btnDefault"}, QDialogButtonBox::Cancel, "FluidR3_GM.sf2"},
        // The default file from any folder is stored by its name: the list then shows the
        // program's own copy.
        {"the default from elsewhere",
         {QStringLiteral("/elsewhere/FluidR3_GM.sf2")},
         {"btnAddSoundfont"},
         QDialogButtonBox::Ok,
         "/fonts/A.sf2;/fonts/B.sf2;FluidR3_GM.sf2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases change the stored library, so each one starts again from the same two entries
        // with B chosen on the device.
        SetLibrary("/fonts/A.sf2;/fonts/B.sf2");
        m_owner.SetDevice(0, "", "/fonts/B.sf2");
        m_page.Load();
        // In place before the dialog opens, so the Add button gets a prepared answer instead of
        // opening a real chooser.
        ScopedFileAnswers files(c.answers);
        std::vector<std::string> shownInDialog;
        // The step is queued before the button is clicked: that click returns only when the modal
        // dialog has closed, so the dialog must be operated from inside its own event loop.
        test::ModalDriver driver({Step([&](QDialog* pDialog) {
            auto* pList = Child<QListWidget>(pDialog, "listWidgetSoundfonts");
            // Makes B, the last row, the current one. Remove therefore takes B and leaves only A.
            pList->setCurrentRow(pList->count() - 1);
            for (const char* pszButton : c.buttons)
                Click(pDialog, pszButton);
            shownInDialog = Shown(pList).texts;
            Press(pDialog, c.end);
        })});
        Click(&m_page, "btnSoundfontLibrary");
        // Confirms that the dialog did open; otherwise the cases that expect an unchanged library
        // would pass without it.
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_EQ(m_owner.GetHiddenPropertyValue_string(kLibrary).GetString(), c.stored);
        // Only the cases that press Add ask for a file. Those must offer the soundfont filter, and
        // have it selected.
        if (!files.m_requests.empty()) {
            EXPECT_EQ(files.m_requests[0].filters, VQQtFileDialog::FilterList(VQQtFileDialog::kSoundfont));
            EXPECT_EQ(files.m_requests[0].selectedFilter, VQQtFileDialog::FilterList(VQQtFileDialog::kSoundfont));
        }
        // A second manager reads the stored text back, turning a bare default name into the path
        // the page should list.
        CFluidSynthSoundfontsManager library(kLibrary);
        library.Load();
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < library.Count(); ++i)
            expected.push_back(library.GetSoundfont(i));
        if (c.end == QDialogButtonBox::Ok) {
            EXPECT_EQ(Shown(List()).paths, expected) << "the page shows the new library";
        }
        // The dialog changes the library only. Even where B was removed, the device's own property
        // still names it until Save is called on the page.
        EXPECT_EQ(std::string(m_owner.GetHiddenPropertyValue_string(8363).GetString()), "/fonts/B.sf2")
            << "until the page saves";
    }
}

// Settings the store refuses (here a full disk) would be gone at the next start: the user is told.
class RefusedSettingsTest : public test::ProfileFixture
{};

TEST_F(RefusedSettingsTest, ASaveTheStoreRefusesIsToldToTheUser)
{
    // Declared before the page, as the page reads and writes the properties this owner holds.
    test::SoundSettingsOwner owner{true};
    CFluidSynthPlaybackSetupWidget page;
    page.Load();
    auto* pList = Child<QListWidget>(&page, "listWidgetSoundfonts");
    // Stops here if the list is empty, since the next line needs a row to choose.
    ASSERT_GT(pList->count(), 0);
    pList->setCurrentRow(0);
    Child<QDoubleSpinBox>(&page, "spinBoxSynthGain")->setValue(1.5);
    test::ScriptedMessageBoxResponder boxes;
    {
        // The limit ends with this block, so the second Save further down has room again.
        const test::ScopedFileSizeLimit limit(1);
        page.Save();
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const std::string& text = boxes.Boxes()[0].text;
    // Looks for parts of the message only, because the rest contains a path that depends on the
    // machine.
    EXPECT_NE(text.find("There is not enough room on the disk to save"), std::string::npos) << text;
    EXPECT_NE(text.find(App()), std::string::npos) << "the settings file is named: " << text;

    // With room again nothing is said.
    page.Save();
    // The responder keeps counting over both saves, so one box in total means that the second save
    // raised none.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// The page saved into a settings store on a full disk, or on one that became read-only: the
// stored file stays as it was, and the user reads why in the words of each case.
TEST_F(RefusedSettingsTest, AFullDiskOrAReadOnlyDiskKeepsTheStoredSettingsAndSaysWhy)
{
    // The settings file's path relative to the settings folder, in the form the platform gives it.
    const QString fileName =
        test::ScopedSettingsFolder::FileName(QString::fromUtf8(kOrganisation), QString::fromUtf8(App()));
    test::ExpectWriterKeepsTheOldFileAndSays(
        [&](const QString& path, int nVariant) -> std::optional<std::string> {
            // Cuts the relative name and the separator before it off the full path, which leaves
            // the folder. For "/d/S/app.conf" and "S/app.conf" that is 13 - 10 - 1 = 2 characters,
            // "/d".
            const test::ScopedSettingsFolder folder(path.left(path.size() - fileName.size() - 1));
            // An earlier run stored one value.
            if (nVariant == 0) {
                // This variant writes the file that must later be found unchanged. An empty
                // optional reports success, a text reports what went wrong.
                if (Store().SetString("Sound", "Earlier", "1"))
                    return std::nullopt;
                return "not stored";
            }
            // In the other variants the page itself is the writer, with a changed gain so that it
            // has something to save.
            test::SoundSettingsOwner owner{true};
            CFluidSynthPlaybackSetupWidget page;
            page.Load();
            Child<QListWidget>(&page, "listWidgetSoundfonts")->setCurrentRow(0);
            Child<QDoubleSpinBox>(&page, "spinBoxSynthGain")->setValue(1.5);
            test::ScriptedMessageBoxResponder boxes;
            page.Save();
            // No message box means that the page reported no trouble, which is passed on as
            // success.
            if (boxes.Boxes().empty())
                return std::nullopt;
            EXPECT_EQ(boxes.Boxes().size(), 1u);
            std::string text = boxes.Boxes()[0].text;
            const std::string file = path.toStdString();
            // The path differs from run to run, so a fixed mark replaces it and the wording can be
            // compared exactly.
            if (const size_t at = text.find(file); at != std::string::npos)
                text.replace(at, file.size(), "<file>");
            return text;
        },
        fileName,
        {"There is not enough room on the disk to save <file>.",
         "<file> could not be saved because access to it was denied. The file may be read-only or in use."});
}

} // namespace
} // namespace vq
