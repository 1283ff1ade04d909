// The program's preference pages: their forms against the declarations the dialog binds, and
// what a user sees and stores through each page of the program's preferences, opened as the
// program opens them, on a settings store of the test's own.

#include "Preferences/DialogPropertiesManager.h"
#include "Preferences/Pages/VQQtPropertiesColorPage.h"
#include "Preferences/Pages/VQQtPropertiesDisplayPage.h"
#include "Preferences/Pages/VQQtPropertiesDynamicsPage.h"
#include "Preferences/Pages/VQQtPropertiesKaraokePage.h"
#include "Preferences/Pages/VQQtPropertiesMidiPage.h"
#include "Preferences/Pages/VQQtPropertiesPageTypePage.h"
#include "Preferences/Pages/VQQtPropertiesTabulaturePage.h"
#include "Preferences/Pages/VQQtPropertiesUIPage.h"

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Controls/VQQtStaticColor.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Properties/WndDescr.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Preferences/PreferencesDriving.h"
#include "Score/Page/PageInfoManager.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Page titles of the program's preferences.
constexpr int kUserInterface = 50002;
constexpr int kPageType = 50028;
// Opens the form the table below calls PropertiesDisplayPage, the one with the page unit and the
// zoom calibration, so the constant and the form differ in name.
constexpr int kUnits = 50000;
constexpr int kTabulature = 52046;
constexpr int kColours = 50001;
constexpr int kMidi = 50005;
constexpr int kKaraoke = 51007;
constexpr int kDynamics = 54008;
// This title and the next two have no entry in the table of forms below. They are used just in the
// walk through every page, so a change to those pages shows up there and not in the form test.
constexpr int kSystems = 53002;
constexpr int kScoreSymbols = 53001;
constexpr int kPageNumbers = 54019;

// Combined with a control id to name a second control declared under the same id. The test of the
// declared controls uses it for 49, where the plain id is the length edit and the id with this bit
// is the calibration line.
constexpr uint32_t kAux = SWndDescr::kAuxIDBit;

// Each page built alone: the form's name, size and objects, their kinds, texts and control ids.
TEST(PreferencesPagesTest, EachFormHasItsObjectsTextsAndControlIds)
{
    // Each case gives the form's object name, its size, a factory and the expected objects as
    // name, class, control id and text. An id of 0 stands for an object with no control id, such
    // as a label or group box. A colour swatch has the id of its Change button plus 16384:
    // btnDefColor is 1552 and colorDefColor 17936, btnChannel1 is 1284 and colorChannel1 17668. A
    // new colour row has to keep that distance. The factories convert to a QWidget pointer so that
    // one case type can hold every page class.
    const std::vector<FormCase> cases{
        {
            "PropertiesColorPage",
            {634, 483},
            [] { return std::unique_ptr<QWidget>(std::make_unique<VQQtPropertiesColorPage>(nullptr)); },
            {
                {"groupBox_2", "QGroupBox", 0, "Score colors"},
                {"label_10", "QLabel", 0, "Default color"},
                {"btnDefColor", "QPushButton", 1552, "Change"},
                {"colorDefColor", "VQQtStaticColor", 17936, ""},
                {"label_24", "QLabel", 0, "1st hidden voice"},
                {"btn1HiddenVoice", "QPushButton", 1559, "Change"},
                {"color1HiddenVoice", "VQQtStaticColor", 17943, ""},
                {"label_11", "QLabel", 0, "Error"},
                {"btnError", "QPushButton", 1553, "Change"},
                {"colorError", "VQQtStaticColor", 17937, ""},
                {"label_20", "QLabel", 0, "2nd hidden voice"},
                {"btn2HiddenVoice", "QPushButton", 1560, "Change"},
                {"color2HiddenVoice", "VQQtStaticColor", 17944, ""},
                {"label_12", "QLabel", 0, "1st voice"},
                {"btn1Voice", "QPushButton", 1554, "Change"},
                {"color1Voice", "VQQtStaticColor", 17938, ""},
                {"label_21", "QLabel", 0, "3rd hidden voice"},
                {"btn3HiddenVoice", "QPushButton", 1562, "Change"},
                {"color3HiddenVoice", "VQQtStaticColor", 17946, ""},
                {"label_13", "QLabel", 0, "2nd voice"},
                {"btn2Voice", "QPushButton", 1555, "Change"},
                {"color2Voice", "VQQtStaticColor", 17939, ""},
                {"label_23", "QLabel", 0, "4th hidden voice"},
                {"btn4HiddenVoice", "QPushButton", 1563, "Change"},
                {"color4HiddenVoice", "VQQtStaticColor", 17947, ""},
                {"label_14", "QLabel", 0, "3rd voice"},
                {"btn3Voice", "QPushButton", 1556, "Change"},
                {"color3Voice", "VQQtStaticColor", 17940, ""},
                {"label_19", "QLabel", 0, "Selected"},
                {"btnSelected", "QPushButton", 1564, "Change"},
                {"colorSelected", "VQQtStaticColor", 17948, ""},
                {"label_15", "QLabel", 0, "4th voice"},
                {"btn4Voice", "QPushButton", 1557, "Change"},
                {"color4Voice", "VQQtStaticColor", 17941, ""},
                {"label_22", "QLabel", 0, "Selected measure"},
                {"btnSelectedMeasure", "QPushButton", 1568, "Change"},
                {"colorSelectedMeasure", "VQQtStaticColor", 17952, ""},
                {"label_17", "QLabel", 0, "Hidden symbol"},
                {"btnHiddenSymbol", "QPushButton", 1558, "Change"},
                {"colorHiddenSymbol", "VQQtStaticColor", 17942, ""},
                {"label_25", "QLabel", 0, "Highlighted"},
                {"btnHighlighted", "QPushButton", 1565, "Change"},
                {"colorHighlighted", "VQQtStaticColor", 17949, ""},
                {"label_16", "QLabel", 0, "Margins"},
                {"btnMargins", "QPushButton", 1569, "Change"},
                {"colorMargins", "VQQtStaticColor", 17953, ""},
                {"label_18", "QLabel", 0, "Highlighted Vert. Event"},
                {"btnHighlightedEvent", "QPushButton", 1567, "Change"},
                {"colorHighlightedEvent", "VQQtStaticColor", 17951, ""},
                {"label", "QLabel", 0, "Slurs (Legatos)"},
                {"btnSlurs", "QPushButton", 1570, "Change"},
                {"colorSlurs", "VQQtStaticColor", 17954, ""},
                {"label_2", "QLabel", 0, "ZAZ page background"},
                {"btnZazBackground", "QPushButton", 1566, "Change"},
                {"colorZazBackground", "VQQtStaticColor", 17950, ""},
                {"label_3", "QLabel", 0, "Image page background"},
                {"btnImageBackground", "QPushButton", 1561, "Change"},
                {"colorImageBackground", "VQQtStaticColor", 17945, ""},
                {"groupBox", "QGroupBox", 0, "Printing"},
                {"chBoxPrintColors", "QCheckBox", 1539, "Print colors"},
            },
        },
        {
            "PropertiesDisplayPage",
            {640, 454},
            [] { return std::unique_ptr<QWidget>(std::make_unique<VQQtPropertiesDisplayPage>(nullptr)); },
            {
                {"groupBox", "QGroupBox", 0, "Display units"},
                {"label", "QLabel", 0, "Page units"},
                {"cbPageUnits", "QComboBox", 48, ""},
                {"groupBox_2", "QGroupBox", 0, "Zoom calibration"},
                {"lineCalibration", "QFrame", 0, ""},
                {"label_2", "QLabel", 0, "Please measure the line above and provide its length in the box below."},
                {"label_3", "QLabel", 0,
                 "This will make the score appear on the screen with the same size as on the printed paper"},
                {"lineEditLength", "QLineEdit", 49, ""},
            },
        },
        {
            "PropertiesDynamicsPage",
            {559, 603},
            [] { return std::unique_ptr<QWidget>(std::make_unique<VQQtPropertiesDynamicsPage>()); },
            {
                {"groupBox", "QGroupBox", 0, "Hairpins"},
                {"label_2", "QLabel", 0, "Start"},
                {"label_3", "QLabel", 0, "End"},
                {"label_4", "QLabel", 0, "Crescendo"},
                {"spinBoxCrescendoStart", "QSpinBox", 1028, ""},
                {"spinBoxCrescendoEnd", "QSpinBox", 1029, ""},
                {"label_5", "QLabel", 0, "Decrescendo"},
                {"spinBoxDecrescendoStart", "QSpinBox", 1024, ""},
                {"spinBoxDecrescendoEnd", "QSpinBox", 1023, ""},
                {"groupBox_2", "QGroupBox", 0, "Dynamics Marks"},
                {"label_7", "QLabel", 0, "Value"},
                {"label_19", "QLabel", 0, "Value"},
                {"label_8", "QLabel", 0, "pppp"},
                {"spinBoxPPPP", "QSpinBox", 1044, ""},
                {"label_13", "QLabel", 0, "f"},
                {"spinBoxF", "QSpinBox", 1039, ""},
                {"label", "QLabel", 0, "ppp"},
                {"spinBoxPPP", "QSpinBox", 1034, ""},
                {"label_14", "QLabel", 0, "ff1"},
                {"spinBoxFF", "QSpinBox", 1040, ""},
                {"label_6", "QLabel", 0, "pp"},
                {"spinBoxPP", "QSpinBox", 1035, ""},
                {"label_15", "QLabel", 0, "fff"},
                {"spinBoxFFF", "QSpinBox", 1041, ""},
                {"label_9", "QLabel", 0, "p"},
                {"spinBoxP", "QSpinBox", 1036, ""},
                {"label_16", "QLabel", 0, "ffff"},
                {"spinBoxFFFF", "QSpinBox", 1045, ""},
                {"label_10", "QLabel", 0, "mp"},
                {"spinBoxMP", "QSpinBox", 1037, ""},
                {"label_17", "QLabel", 0, "sfp"},
                {"spinBoxSFP", "QSpinBox", 1042, ""},
                {"label_11", "QLabel", 0, "fp"},
                {"spinBoxFP", "QSpinBox", 1046, ""},
                {"label_18", "QLabel", 0, "sfz"},
                {"spinBoxSFZ", "QSpinBox", 1043, ""},
                {"label_12", "QLabel", 0, "mf"},
                {"spinBoxMF", "QSpinBox", 1038, ""},
                {"labelCresc", "QLabel", 0, "cresc"},
                {"spinBoxCresc", "QSpinBox", 1032, ""},
                {"labelDecresc", "QLabel", 0, "decresc"},
                {"spinBoxDecresc", "QSpinBox", 1033, ""},
                {"labelHidden", "QLabel", 0, "hidden"},
                {"spinBoxHidden", "QSpinBox", 1031, ""},
            },
        },
        {
            "PropertiesKaraokePage",
            {582, 437},
            [] { return std::unique_ptr<QWidget>(std::make_unique<VQQtPropertiesKaraokePage>(nullptr)); },
            {
                {"groupBox_2", "QGroupBox", 0, "Colors"},
                {"labelLightMode", "QLabel", 0, "In light mode"},
                {"labelDarkMode", "QLabel", 0, "In dark mode"},
                {"label_10", "QLabel", 0, "Background"},
                {"btnBackgroundLight", "QPushButton", 1445, "Change"},
                {"colorBackgroundLight", "VQQtStaticColor", 17829, ""},
                {"btnBackgroundDark", "QPushButton", 8385, "Change"},
                {"colorBackgroundDark", "VQQtStaticColor", 24769, ""},
                {"label_11", "QLabel", 0, "Current lyrics"},
                {"btnCurrentLyricsLight", "QPushButton", 1446, "Change"},
                {"colorCurrentLyricsLight", "VQQtStaticColor", 17830, ""},
                {"btnCurrentLyricsDark", "QPushButton", 8386, "Change"},
                {"colorCurrentLyricsDark", "VQQtStaticColor", 24770, ""},
                {"label_12", "QLabel", 0, "Lyric text"},
                {"btnLyricTextLight", "QPushButton", 1447, "Change"},
                {"colorLyricTextLight", "VQQtStaticColor", 17831, ""},
                {"btnLyricTextDark", "QPushButton", 8387, "Change"},
                {"colorLyricTextDark", "VQQtStaticColor", 24771, ""},
                {"groupBox", "QGroupBox", 0, "Options"},
                {"chBoxShowDashes", "QCheckBox", 1448, "Show dashes and underlines"},
                {"label", "QLabel", 0, "Ball frequency"},
                {"cbBallFrequency", "QComboBox", 1451, ""},
                {"radioBtnScrollLyrics", "QRadioButton", 1449, "Scroll lyrics"},
                {"label_2", "QLabel", 0, "Text size"},
                {"cbTextSize", "QComboBox", 1452, ""},
                {"radioBtnScrollBall", "QRadioButton", 1450, "Scroll ball"},
            },
        },
        {
            "PropertiesMidiPage",
            {605, 549},
            [] { return std::unique_ptr<QWidget>(std::make_unique<VQQtPropertiesMidiPage>(nullptr)); },
            {
                {"groupBox", "QGroupBox", 0, "MIDI Instrument defaults"},
                {"label", "QLabel", 0, "Staves per system"},
                {"label_2", "QLabel", 0, "Top staff"},
                {"label_3", "QLabel", 0, "2nd staff"},
                {"label_4", "QLabel", 0, "3rd staff"},
                {"label_9", "QLabel", 0, "4th staff"},
                {"label_5", "QLabel", 0, "1 part / system"},
                {"cb1part1staff", "QComboBox", 1872, ""},
                {"label_6", "QLabel", 0, "2 parts / system"},
                {"cb2part1staff", "QComboBox", 1873, ""},
                {"cb2part2staff", "QComboBox", 1874, ""},
                {"label_7", "QLabel", 0, "3 parts / system"},
                {"cb3part1staff", "QComboBox", 1875, ""},
                {"cb3part2staff", "QComboBox", 1876, ""},
                {"cb3part3staff", "QComboBox", 1877, ""},
                {"label_8", "QLabel", 0, "4 parts / system"},
                {"cb4part1staff", "QComboBox", 1878, ""},
                {"cb4part2staff", "QComboBox", 1879, ""},
                {"cb4part3staff", "QComboBox", 1880, ""},
                {"cb4part4staff", "QComboBox", 1881, ""},
                {"groupBox_2", "QGroupBox", 0, "Channel colors"},
                {"label_10", "QLabel", 0, "Channel 1"},
                {"btnChannel1", "QPushButton", 1284, "Change"},
                {"colorChannel1", "VQQtStaticColor", 17668, ""},
                {"label_24", "QLabel", 0, "Channel 9"},
                {"btnChannel9", "QPushButton", 1292, "Change"},
                {"colorChannel9", "VQQtStaticColor", 17676, ""},
                {"label_11", "QLabel", 0, "Channel 2"},
                {"btnChannel2", "QPushButton", 1285, "Change"},
                {"colorChannel2", "VQQtStaticColor", 17669, ""},
                {"label_20", "QLabel", 0, "Channel 10"},
                {"btnChannel10", "QPushButton", 1293, "Change"},
                {"colorChannel10", "VQQtStaticColor", 17677, ""},
                {"label_12", "QLabel", 0, "Channel 3"},
                {"btnChannel3", "QPushButton", 1286, "Change"},
                {"colorChannel3", "VQQtStaticColor", 17670, ""},
                {"label_21", "QLabel", 0, "Channel 11"},
                {"btnChannel11", "QPushButton", 1294, "Change"},
                {"colorChannel11", "VQQtStaticColor", 17678, ""},
                {"label_13", "QLabel", 0, "Channel 4"},
                {"btnChannel4", "QPushButton", 1287, "Change"},
                {"colorChannel4", "VQQtStaticColor", 17671, ""},
                {"label_23", "QLabel", 0, "Channel 12"},
                {"btnChannel12", "QPushButton", 1295, "Change"},
                {"colorChannel12", "VQQtStaticColor", 17679, ""},
                {"label_14", "QLabel", 0, "Channel 5"},
                {"btnChannel5", "QPushButton", 1288, "Change"},
                {"colorChannel5", "VQQtStaticColor", 17672, ""},
                {"label_19", "QLabel", 0, "Channel 13"},
                {"btnChannel13", "QPushButton", 1296, "Change"},
                {"colorChannel13", "VQQtStaticColor", 17680, ""},
                {"label_15", "QLabel", 0, "Channel 6"},
                {"btnChannel6", "QPushButton", 1289, "Change"},
                {"colorChannel6", "VQQtStaticColor", 17673, ""},
                {"label_22", "QLabel", 0, "Channel 14"},
                {"btnChannel14", "QPushButton", 1297, "Change"},
                {"colorChannel14", "VQQtStaticColor", 17681, ""},
                {"label_17", "QLabel", 0, "Channel 7"},
                {"btnChannel7", "QPushButton", 1290, "Change"},
                {"colorChannel7", "VQQtStaticColor", 17674, ""},
                {"label_25", "QLabel", 0, "Channel 15"},
                {"btnChannel15", "QPushButton", 1298, "Change"},
                {"colorChannel15", "VQQtStaticColor", 17682, ""},
                {"label_16", "QLabel", 0, "Channel 8"},
                {"btnChannel8", "QPushButton", 1291, "Change"},
                {"colorChannel8", "VQQtStaticColor", 17675, ""},
                {"label_18", "QLabel", 0, "Channel 16"},
                {"btnChannel16", "QPushButton", 1299, "Change"},
                {"colorChannel16", "VQQtStaticColor", 17683, ""},
            },
        },
        {
            "PropertiesPageTypePage",
            {664, 473},
            [] { return std::unique_ptr<QWidget>(std::make_unique<VQQtPropertiesPageTypePage>()); },
            {
                {"groupBox", "QGroupBox", 0, "Page type default settings"},
                {"label", "QLabel", 0, "Default page type"},
                {"cbPageType", "QComboBox", 50, ""},
                {"label_2", "QLabel", 0, "Default page orientation"},
                {"cbPageOrientation", "QComboBox", 51, ""},
                {"groupBox_2", "QGroupBox", 0, "Printing and MusicXML output"},
                {"chBoxCenterMusic", "QCheckBox", 0, "Center music on page"},
            },
        },
        {
            "PropertiesTabulaturePage",
            {662, 469},
            [] { return std::unique_ptr<QWidget>(std::make_unique<VQQtPropertiesTabulaturePage>()); },
            {
                {"groupBox", "QGroupBox", 0, "Tabulature"},
                {"chBoxPrintNoteValues", "QCheckBox", 72, "Print note values"},
                {"label", "QLabel", 0, "TAB Number Timer (in sec.)"},
                {"spinBoxNumberTimer", "VQQtSpinBox", 71, ""},
            },
        },
        {
            "PropertiesUIPage",
            {596, 799},
            [] { return std::unique_ptr<QWidget>(std::make_unique<VQQtPropertiesUIPage>()); },
            {
                {"gBoxGeneral", "QGroupBox", 0, "General"},
                {"label", "QLabel", 0, "Language"},
                {"comboBoxLanguage", "QComboBox", 0, ""},
                {"gBoxPlayback", "QGroupBox", 0, "Playback"},
                {"chBoxKeepPlaybackOpen", "QCheckBox", 83, "Keep Playback Console open"},
                {"chBoxFloatingMiniConsole", "QCheckBox", 8366,
                 "Do not open floating Mini Console after new file is created"},
                {"gBoxScoreEdit", "QGroupBox", 0, "Score editing"},
                {"label_2", "QLabel", 0, "View mode"},
                {"comboViewMode", "QComboBox", 8372, ""},
                {"label_3", "QLabel", 0, "View pane"},
                {"comboViewPane", "QComboBox", 8373, ""},
                {"chBoxShowActiveStaff", "QCheckBox", 65, "Show active staff"},
                {"chBoxShowMargins", "QCheckBox", 66, "Show margins"},
                {"chBoxOverlay", "QCheckBox", 73, "Overlay"},
                {"chBoxSuppressAutoOpen", "QCheckBox", 8377, "Suppress auto-open of Symbol Selector"},
                {"gBoxStarting", "QGroupBox", 0, "Starting program"},
                {"chBoxShowTaskWindow", "QCheckBox", 67, "Show Task Window on Start"},
                {"gBoxRecognition", "QGroupBox", 0, "Recognition"},
                {"chBoxShowSummary", "QCheckBox", 0, "Show summary after recognition"},
                {"chBoxShowSaveAsDialog", "QCheckBox", 0, "Show 'Save as' dialog after recognition"},
                {"chBoxLaunchUnifyScore", "QCheckBox", 0, "Launch Unify Score after Recognition"},
                {"chBoxNonStandardStaffsDefault", "QCheckBox", 0, "Recognize Tab and Percussion (Default)"},
                {"chBoxShowChordNames", "QCheckBox", 0, "Show chord names only (no frets)"},
            },
        },
    };
    ExpectForms(cases);
    // The table can name the spin box, id 71, but not the line edit that belongs to it, so that
    // edit is checked here. Its id 70 is the one the timer's value is stored under, as the
    // tablature test at the end of the file relies on. The ASSERT stops the test before a missing
    // spin box would be dereferenced.
    VQQtPropertiesTabulaturePage tab;
    auto* pTimer = tab.findChild<VQQtSpinBox*>(QStringLiteral("spinBoxNumberTimer"));
    ASSERT_NE(pTimer, nullptr);
    EXPECT_EQ(70, GetDlgCtrlID(pTimer->GetRelatedLineEdit()));
}

// The interface page lists the offered languages and chooses by name only among them.
TEST(PreferencesPagesTest, TheInterfacePageChoosesALanguageByItsName)
{
    // The page is built alone, without the preferences dialog or a settings store, so what is
    // checked here comes from the page's own set-up.
    VQQtPropertiesUIPage page;
    auto* pList = page.findChild<QComboBox*>(QStringLiteral("comboBoxLanguage"));
    ASSERT_NE(pList, nullptr);
    // The count is asserted before the entries are read, and it fixes the list to exactly these
    // two languages. Adding a language to the page means extending this test.
    ASSERT_EQ(2, pList->count());
    EXPECT_EQ(QStringLiteral("English"), pList->itemText(0));
    EXPECT_EQ(QStringLiteral("Deutsch"), pList->itemText(1));
    // The second entry is chosen on purpose. When the unknown name follows, an unchanged "Deutsch"
    // can be told from a fall back to the first entry, "English", which a start from "English"
    // could not show.
    page.SetCurrentLanguge(CString("Deutsch"));
    EXPECT_STREQ("Deutsch", page.GetCurrentLanguage().GetString());
    // A name that is not in the list is ignored: the list keeps its entry, gains no new one and is
    // not cleared.
    page.SetCurrentLanguge(CString("Klingon"));
    EXPECT_STREQ("Deutsch", page.GetCurrentLanguage().GetString());
    // Only "Recognize Tab and Percussion (Default)" of the recognition choices is shown.
    std::vector<std::string> shown;
    // The page is not on the screen, so isVisible() would be false for every box. isHidden() still
    // tells a box that was hidden explicitly from one that would appear together with its page,
    // which is the difference wanted here.
    for (QCheckBox* pBox : page.findChild<QGroupBox*>(QStringLiteral("gBoxRecognition"))->findChildren<QCheckBox*>())
        if (!pBox->isHidden())
            shown.push_back(pBox->objectName().toStdString());
    // The other recognition boxes still exist as objects, which is why the table of forms lists
    // them too. Comparing names instead of a count makes a failure print which box appeared or
    // vanished.
    EXPECT_EQ(std::vector<std::string>{"chBoxNonStandardStaffsDefault"}, shown);
}

// The program's preferences on a settings store of the test's own, with the program's
// declarations as the settings the rest of the program reads.
class ProgramPreferencesTest : public ProfileFixture
{
protected:
    // The base fixture goes first so that the test's own store is in place before the properties
    // are declared. The shared pointer is saved before it is replaced, because TearDown has to put
    // back exactly what was there.
    void SetUp() override
    {
        ProfileFixture::SetUp();
        CVelzaQuorn4App::DeclareProperties(m_app);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = &m_app;
    }
    // CGProperties is a singleton that outlives the fixture, while m_app is a member and dies with
    // it. Without putting the old pointer back, later tests in the same process would reach a
    // destroyed object. The steps undo SetUp in reverse order.
    void TearDown() override
    {
        CGProperties::getInstance().m_pApp = m_pPrevious;
        ProfileFixture::TearDown();
    }

    // Opens the preferences at the page as the program's command does and runs the steps.
    int Open(int nPage, std::deque<ModalDriver::Step> steps)
    {
        // The driver has to exist before the next call, because UserPropertiesDialog returns only
        // once the dialog is closed and the steps run in between. That is also why step lambdas
        // may capture the test's locals by reference. Each list of steps in this file ends by
        // pressing Ok or Cancel, as nothing else would close the dialog.
        ModalDriver driver(std::move(steps));
        // The page is given by its title id. The tests that go through the whole dialog pass -1,
        // which names no page. The result is the dialog's own, to be compared with CDialog::kIdOk
        // or kIdCancel.
        const int nResult = m_app.UserPropertiesDialog(nullptr, false, nPage);
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and so cannot
        // be used in a function that returns int. A timeout is reported and the caller goes on
        // with the result.
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }

    // Reads what is in the settings store itself, past m_app, so a test can tell a value that was
    // written from one that is merely held in memory. A result of -1 means that nothing is stored
    // under the id, which differs from a stored 0.
    int64_t Stored(uint32_t nID)
    {
        // The key is the id in lower-case hexadecimal without prefix or padding: 1554 becomes
        // "612" and 70 becomes "46". A 32-bit id needs at most eight digits and the terminator, so
        // 16 characters are enough.
        char szKey[16];
        std::snprintf(szKey, sizeof szKey, "%x", nID);
        return Store().GetInt64("Settings", szKey, -1);
    }

    // Holds the declared properties and opens the dialog. Between SetUp and TearDown it is also
    // what CGProperties points at, so a value set here through SetPropertyValue is what the dialog
    // shows when it opens.
    IPropertiesOwner m_app;
    // Lives as long as the fixture, so a message box raised during any Open of a test is recorded
    // here. The calibration test reads its text afterwards.
    ScriptedMessageBoxResponder m_boxes;

private:
    // The owner CGProperties had before the test. Set in SetUp and put back in TearDown; null
    // until then.
    IPropertiesOwner* m_pPrevious = nullptr;
};

// In the dialog as the program opens it: every control the declarations give a page is on the
// page's form with a fitting kind, and every control with an id on the form is declared.
TEST_F(ProgramPreferencesTest, EveryDeclaredControlIsOnItsPageAndEveryBoundOneDeclared)
{
    // Declared controls no form carries: the calibration line is drawn by the form itself; the
    // remembered answers of the system dialogs have no place on the interface page's form.
    const std::set<std::pair<int, uint32_t>> kWithoutWidget{
        {kUnits, 49 | kAux},
        {kUserInterface, CVelzaQuorn4App::kPropPrevNextAnswer},
        {kUserInterface, CVelzaQuorn4App::kPropWarnDataLoss},
        {kUserInterface, CVelzaQuorn4App::kPropMasterSystemHint},
    };
    // Filled inside the step and judged after the dialog has closed, so a failed expectation
    // cannot get in the way of the Cancel that ends the dialog.
    DeclaredControls found;
    Open(-1, {[&](QDialog* pDialog) {
        found = CheckDeclaredControls(pDialog);
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    // The whole set is compared, so the check works both ways. A declared control that loses its
    // widget fails, and so does an entry of the exception list whose control has since been given
    // one; the list cannot go stale unnoticed.
    EXPECT_EQ(kWithoutWidget, found.missing);
    // Compared with an empty list, not by size, so that a failure prints the faults themselves.
    EXPECT_EQ(std::vector<std::string>{}, found.faults);
    // Guards against an empty success: if the walk found no pages or no controls, there would be
    // no faults to report either. The bound is a rough floor, not the exact number, so a control
    // more or less does not break it.
    EXPECT_GT(found.nChecked, 100);
}

// Opening every page of the list: the page shows under its title, every bound control that is
// shown lies inside the page area, and with VQ_SCREENSHOT set every page is kept, light on the
// left and dark on the right, in files named by the page's title id.
class PreferencesPagesScreenshot : public ProgramPreferencesTest
{};

// The layout checks run on every call. The screenshot path decides just whether pictures are kept,
// so the test is of use without VQ_SCREENSHOT as well.
TEST_F(PreferencesPagesScreenshot, EveryPageLightAndDark)
{
    const QString strPath = ScreenshotPath();
    // Declared outside the loop because one picture needs both rounds: the light pages of the
    // first pass have to be still there when the dark ones of the second arrive.
    PageShots shots;
    // Light comes first and dark second, in line with the left and right halves of the finished
    // pictures.
    for (const bool bDark : {false, true}) {
        // The theme is in force before the dialog is built and lasts until the end of the round,
        // so each round gets a new dialog made under its own theme. Both branches are converted to
        // a pointer to CTheme by hand, because pointers to two different theme classes have no
        // common type for the conditional operator.
        ScopedTheme theme(bDark ? std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>())
                                : std::unique_ptr<CTheme>(std::make_unique<CLightTheme>()));
        Open(-1, {[&](QDialog* pDialog) {
            // The list names the titles of all eleven pages, including the three that have no case
            // in the table of forms. The flag after it asks for pictures only when a path was
            // given.
            ShowEveryPage(pDialog, *theme.operator->(),
                          {kUserInterface, kPageType, kUnits, kTabulature, kColours, kMidi, kKaraoke, kDynamics,
                           kSystems, kScoreSymbols, kPageNumbers},
                          !strPath.isEmpty(), shots);
            Press(pDialog, QDialogButtonBox::Cancel);
        }});
    }
    // Runs after both rounds, when each page has its light and its dark shot.
    SaveShots(strPath, shots);
}

// Colour page: a cancelled colour dialog changes nothing; Restore Defaults shows the defaults
// without committing them; an applied colour is stored under its id in hexadecimal.
TEST_F(ProgramPreferencesTest, ColoursKeepOnCancelRestoreTheirDefaultsAndStoreWhenApplied)
{
    // A colour property has the id of its Change button, so 1552 belongs to btnDefColor and 1566
    // to btnZazBackground. Both start at values other than their defaults, black and white, so
    // that Restore Defaults has something to change and a wrong commit would show in the
    // properties afterwards.
    m_app.SetPropertyValue_dword(1552, 0x00FF00);
    m_app.SetPropertyValue_dword(1566, 0xEEEEEE);
    std::string preset;
    std::string afterCancel;
    std::vector<std::string> defaults;
    Open(kColours, {[&](QDialog* pDialog) {
             // Without a colour to pick, the colour dialog is cancelled. The string receives the
             // colour the dialog opened on, which has to be the one the swatch shows.
             ChangeColour(pDialog, "btnDefColor", &preset, std::nullopt);
             afterCancel = SwatchOf(Named(pDialog, "colorDefColor"));
             Press(pDialog, QDialogButtonBox::RestoreDefaults);
             // The first and the last swatch were set to other colours above. The 1st voice was
             // not touched, so it shows that a colour already at its default stays there.
             for (const char* pszSwatch : {"colorDefColor", "color1Voice", "colorZazBackground"})
                 defaults.push_back(SwatchOf(Named(pDialog, pszSwatch)));
             // Cancel after Restore Defaults is the point of this part: the swatches had changed,
             // the properties must not.
             Press(pDialog, QDialogButtonBox::Cancel);
         }});
    EXPECT_EQ("#00ff00", preset);
    EXPECT_EQ("#00ff00", afterCancel);
    EXPECT_EQ((std::vector<std::string>{"#000000", "#000000", "#ffffff"}), defaults);
    // Still the values set at the start, though the swatches showed #000000 and #ffffff before the
    // dialog was cancelled.
    EXPECT_EQ(0x00FF00U, m_app.GetPropertyValue_dword(1552));
    EXPECT_EQ(0xEEEEEEU, m_app.GetPropertyValue_dword(1566));

    std::string shown;
    Open(kColours, {[&](QDialog* pDialog) {
             // Here the colour dialog is accepted with red. That alone changes the swatch; the
             // store is asked before and after Apply to show which button does the writing.
             ChangeColour(pDialog, "btn1Voice", nullptr, QColor(255, 0, 0));
             shown = SwatchOf(Named(pDialog, "color1Voice"));
             EXPECT_EQ(-1, Stored(1554)) << "stored before Apply";
             Press(pDialog, QDialogButtonBox::Apply);
             // Cancel after Apply closes the dialog without taking back what was applied, as the
             // last two expectations show.
             Press(pDialog, QDialogButtonBox::Cancel);
         }});
    EXPECT_EQ("#ff0000", shown);
    // The key is written out here instead of going through Stored, so the format of the key is
    // checked on its own: 1554 is 612 in hexadecimal. The value has red in the lowest byte,
    // 0xBBGGRR, so QColor(255, 0, 0) becomes 0x0000FF and not 0xFF0000.
    EXPECT_EQ(0x0000FF, Store().GetInt64("Settings", "612", -1));
    EXPECT_EQ(0x0000FFU, m_app.GetPropertyValue_dword(1554));
}

// Display page: the calibration follows the unit both ways, also after Restore Defaults; a
// calibration that is no number keeps the dialog open.
TEST_F(ProgramPreferencesTest, TheCalibrationFollowsTheUnitAndMustBeANumber)
{
    // Property 48 is the unit as the index in the list, 0 for inches and 1 for cm. Property 49 is
    // the length in that unit: 12.0 with cm is shown as "cm 12.00", without conversion on opening.
    m_app.SetPropertyValue_int(48, 1);
    m_app.SetPropertyValue_double(49, 12.0);
    std::vector<std::string> shown;
    Open(kUnits, {[&](QDialog* pDialog) {
             auto* pUnits = Named<QComboBox>(pDialog, "cbPageUnits");
             auto* pLength = Named<QLineEdit>(pDialog, "lineEditLength");
             // Takes down the unit and the length together, since the test is about the two
             // staying in step. It captures the step's local pointers by reference and is called
             // within that step alone.
             const auto note = [&] {
                 shown.push_back(pUnits->currentText().toStdString() + " " + pLength->text().toStdString());
             };
             note();
             Press(pDialog, QDialogButtonBox::RestoreDefaults);
             note();
             // Changing the index from code emits the same currentIndexChanged signal as a user's
             // choice, so the length is converted: 4.30 inches times 2.54 is 10.922, shown as
             // 10.92.
             pUnits->setCurrentIndex(1);
             note();
             // The way back gives 10.92 / 2.54 = 4.299, which is 4.30 again at two decimals.
             // Changing the unit to and fro does not make the shown value drift.
             pUnits->setCurrentIndex(0);
             note();
             Press(pDialog, QDialogButtonBox::Cancel);
         }});
    EXPECT_EQ((std::vector<std::string>{"cm 12.00", "inches 4.30", "cm 10.92", "inches 4.30"}), shown);

    bool bStillOpen = false;
    // The dialog before was cancelled, so this one opens on cm and 12.0 again.
    const int nResult = Open(kUnits, {[&](QDialog* pDialog) {
                                 Named<QLineEdit>(pDialog, "lineEditLength")->setText("abc");
                                 Press(pDialog, QDialogButtonBox::Ok);
                                 // Asked between the two buttons: the refused Ok must leave the
                                 // dialog open. The Cancel after it is needed to end the dialog,
                                 // and it is Cancel's result that Open returns.
                                 bStillOpen = pDialog->isVisible();
                                 Press(pDialog, QDialogButtonBox::Cancel);
                             }});
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(CDialog::kIdCancel, nResult);
    // The number of boxes is asserted before the first is read. It also shows that the faulty
    // entry was reported once, and that Cancel raised no second message for the same text.
    ASSERT_EQ(1U, m_boxes.Boxes().size());
    EXPECT_EQ("Please enter an real value", m_boxes.Boxes()[0].text);
    // The refused text changed nothing; the property still has the value set at the start of the
    // test.
    EXPECT_DOUBLE_EQ(12.0, m_app.GetPropertyValue_double(49));
}

// Interface page: Restore Defaults sets the view settings and check boxes to their defaults and
// leaves the language entry alone.
TEST_F(ProgramPreferencesTest, RestoreDefaultsOfTheInterfacePageKeepsTheLanguage)
{
    std::string shown;
    Open(kUserInterface, {[&](QDialog* pDialog) {
             // The language and both view lists are moved first, so that what is read after
             // Restore Defaults was set by the button, or in the case of the language left alone
             // by it.
             Named<QComboBox>(pDialog, "comboBoxLanguage")->setCurrentText("Deutsch");
             Named<QComboBox>(pDialog, "comboViewMode")->setCurrentIndex(3);
             Named<QComboBox>(pDialog, "comboViewPane")->setCurrentIndex(2);
             // The boxes are toggled, not set to a fixed state. A box that started at its default
             // now stands at the opposite, and only Restore Defaults can bring it back. The search
             // is limited to this page, as the dialog holds check boxes of other pages too.
             for (QCheckBox* pBox : PageOf(pDialog, kUserInterface)->findChildren<QCheckBox*>())
                 pBox->setChecked(!pBox->isChecked());
             Press(pDialog, QDialogButtonBox::RestoreDefaults);
             shown = Named<QComboBox>(pDialog, "comboBoxLanguage")->currentText().toStdString() + "|"
                     + Named<QComboBox>(pDialog, "comboViewMode")->currentText().toStdString() + "|"
                     + Named<QComboBox>(pDialog, "comboViewPane")->currentText().toStdString();
             // Adds the states in a fixed order to the same string, so one comparison covers the
             // whole page and a failure shows all of it. The recognition boxes are toggled above
             // but not compared here.
             for (const char* pszBox :
                  {"chBoxKeepPlaybackOpen", "chBoxFloatingMiniConsole", "chBoxShowActiveStaff", "chBoxShowMargins",
                   "chBoxOverlay", "chBoxSuppressAutoOpen", "chBoxShowTaskWindow"})
                 shown += Named<QCheckBox>(pDialog, pszBox)->isChecked() ? "|on" : "|off";
             Press(pDialog, QDialogButtonBox::Cancel);
         }});
    // Read in the order collected: of the seven boxes, just Overlay and Show Task Window on Start
    // are on by default.
    EXPECT_EQ("Deutsch|Vertical|View TIFF and ZAZ|off|off|off|off|on|off|on", shown);
}

// Dynamics page: each hairpin keeps its order while edited, the defaults come back, values
// stay within 10 to 200, and the three hidden rows keep their 0.
TEST_F(ProgramPreferencesTest, HairpinsStayOrderedAndVelocitiesInRange)
{
    std::vector<int> hairpins;
    std::vector<int> defaults;
    std::vector<int> typed;
    const int nResult =
        Open(kDynamics, {[&](QDialog* pDialog) {
                 auto* pCrescStart = Named<QSpinBox>(pDialog, "spinBoxCrescendoStart");
                 auto* pCrescEnd = Named<QSpinBox>(pDialog, "spinBoxCrescendoEnd");
                 auto* pDecrescStart = Named<QSpinBox>(pDialog, "spinBoxDecrescendoStart");
                 auto* pDecrescEnd = Named<QSpinBox>(pDialog, "spinBoxDecrescendoEnd");
                 // The start is moved above the end, whose default is 130. The page answers by
                 // raising the end to 150 as well, so a crescendo never runs downwards.
                 pCrescStart->setValue(150);
                 hairpins.insert(hairpins.end(), {pCrescStart->value(), pCrescEnd->value()});
                 // Now the end goes below the start, and the start is pulled down to 60. The box
                 // the user edits keeps its value and the other one gives way.
                 pCrescEnd->setValue(60);
                 hairpins.insert(hairpins.end(), {pCrescStart->value(), pCrescEnd->value()});
                 // The same rule the other way round for the decrescendo, whose start may not lie
                 // below its end: an end of 140 lifts the start from 130 to 140.
                 pDecrescEnd->setValue(140);
                 hairpins.insert(hairpins.end(), {pDecrescStart->value(), pDecrescEnd->value()});
                 // The hairpins stand at 60, 60 and 140, 140 at this point, so the defaults read
                 // next, 70 to 130 and 130 to 70, show that each pair can be set together without
                 // the ordering rule spoiling one of its values.
                 Press(pDialog, QDialogButtonBox::RestoreDefaults);
                 // The order of the names is the order of the expected numbers below: eleven marks
                 // from pppp to ffff, where fp lies between mp and mf, then sfp and sfz, then the
                 // two hairpins with start before end.
                 for (const char* pszBox : {"spinBoxPPPP", "spinBoxPPP", "spinBoxPP", "spinBoxP", "spinBoxMP",
                                            "spinBoxFP", "spinBoxMF", "spinBoxF", "spinBoxFF", "spinBoxFFF",
                                            "spinBoxFFFF", "spinBoxSFP", "spinBoxSFZ", "spinBoxCrescendoStart",
                                            "spinBoxCrescendoEnd", "spinBoxDecrescendoStart", "spinBoxDecrescendoEnd"})
                     defaults.push_back(Named<QSpinBox>(pDialog, pszBox)->value());
                 // One text lies above the range and one below. They are typed and not passed to
                 // setValue, because setValue would clamp them by itself, while keys go through
                 // the validation of the text as a user's input does.
                 for (const char* pszTyped : {"999", "5"}) {
                     auto* pMF = Named<QSpinBox>(pDialog, "spinBoxMF");
                     // Selecting the old text first makes the digits replace it; otherwise they
                     // would be added to the number already shown.
                     pMF->selectAll();
                     QTest::keyClicks(pMF, QString::fromLatin1(pszTyped));
                     QTest::keyClick(pMF, Qt::Key_Enter);
                     // Makes the spin box turn its text into a value now, so that value() below
                     // does not depend on how the box handled the Enter key.
                     pMF->interpretText();
                     typed.push_back(pMF->value());
                 }
                 Press(pDialog, QDialogButtonBox::Ok);
             }});
    EXPECT_EQ(CDialog::kIdOk, nResult);
    EXPECT_EQ((std::vector<int>{150, 150, 60, 60, 140, 140}), hairpins);
    EXPECT_EQ((std::vector<int>{30, 40, 50, 60, 70, 75, 80, 90, 100, 110, 120, 110, 110, 70, 130, 130, 70}), defaults);
    // The length is asserted before the two elements are read. What is required of them is the
    // range and not an exact number, since a spin box may refuse a digit or correct the text, and
    // either result is acceptable.
    ASSERT_EQ(2U, typed.size());
    EXPECT_TRUE(typed[0] >= 10 && typed[0] <= 200) << typed[0];
    EXPECT_TRUE(typed[1] >= 10 && typed[1] <= 200) << typed[1];
    // The ids are those of the hidden, cresc and decresc rows. Their 0 lies outside 10 to 200, so
    // a spin box limited to that range would raise it to 10 on loading and Ok would write the 10.
    // Asking the store as well shows that a real 0 is there, as a missing entry would give -1.
    for (const uint32_t nHidden : {1031U, 1032U, 1033U}) {
        EXPECT_EQ(0, m_app.GetPropertyValue_int(nHidden)) << nHidden;
        EXPECT_EQ(0, Stored(nHidden)) << nHidden;
    }
}

// Karaoke page: the defaults in both columns, "Scroll ball" and "Largest" stored as 1 and 4,
// and each dark button opens the colour dialog on its own colour.
TEST_F(ProgramPreferencesTest, KaraokeDefaultsScrollModeTextSizeAndDarkColours)
{
    // Show dashes starts switched on, the opposite of its default, so that the "none" read after
    // Restore Defaults and the false stored at the end come from the button.
    m_app.SetPropertyValue_bool(1448, true);
    m_app.SetPropertyValue_int(1452, 0);
    // One slot for each dark button, filled by position in the loop further down; the size has to
    // match the number of buttons there.
    std::vector<std::string> presets(3);
    std::string defaults;
    const int nResult =
        Open(kKaraoke, {[&](QDialog* pDialog) {
                 Press(pDialog, QDialogButtonBox::RestoreDefaults);
                 // The light column comes first, then the dark one, each as background, current
                 // lyrics and lyric text. The expected string below lists the colours in that
                 // order, followed by the options.
                 for (const char* pszSwatch : {"colorBackgroundLight", "colorCurrentLyricsLight", "colorLyricTextLight",
                                               "colorBackgroundDark", "colorCurrentLyricsDark", "colorLyricTextDark"})
                     defaults += SwatchOf(Named(pDialog, pszSwatch)) + " ";
                 defaults += Named<QCheckBox>(pDialog, "chBoxShowDashes")->isChecked() ? "dashes " : "none ";
                 defaults += Named<QRadioButton>(pDialog, "radioBtnScrollLyrics")->isChecked() ? "lyrics " : "ball ";
                 defaults += Named<QComboBox>(pDialog, "cbBallFrequency")->currentText().toStdString() + " ";
                 defaults += Named<QComboBox>(pDialog, "cbTextSize")->currentText().toStdString();
                 int nButton = 0;
                 // Each colour dialog is cancelled, so the colours stay as they are and only the
                 // one it opened on is recorded. A dark button bound to its light neighbour would
                 // be found out: the background is #000000 in the dark column but #ffffff in the
                 // light one.
                 for (const char* pszButton : {"btnBackgroundDark", "btnCurrentLyricsDark", "btnLyricTextDark"})
                     ChangeColour(pDialog, pszButton, &presets[nButton++], std::nullopt);
                 // click() runs through the button group as a mouse click would, so "Scroll
                 // lyrics" is switched off at the same time.
                 Named<QRadioButton>(pDialog, "radioBtnScrollBall")->click();
                 Named<QComboBox>(pDialog, "cbTextSize")->setCurrentText("Largest");
                 Press(pDialog, QDialogButtonBox::Ok);
             }});
    EXPECT_EQ(CDialog::kIdOk, nResult);
    EXPECT_EQ("#ffffff #ff0080 #400080 #000000 #ffff00 #ffffff none lyrics Quarter Medium", defaults);
    EXPECT_EQ((std::vector<std::string>{"#000000", "#ffff00", "#ffffff"}), presets);
    // The pair of radio buttons is one property, held under the id of the first button, 1449, as
    // the position of the chosen one: 0 for "Scroll lyrics" and 1 for "Scroll ball".
    EXPECT_EQ(1, m_app.GetPropertyValue_int(1449));
    EXPECT_EQ(4, m_app.GetPropertyValue_int(1452));
    // It was true before the dialog opened. Defaults brought back by the button are committed by
    // Ok, in contrast to the colour test, where Cancel drops them.
    EXPECT_FALSE(m_app.GetPropertyValue_bool(1448));
}

// MIDI page: a fresh installation's voices, and a channel colour changed here is the one the
// MIDI model gives channel 1 and, wrapping, the 0-based channel 16.
TEST_F(ProgramPreferencesTest, MidiVoicesOfAFreshInstallationAndChannelColours)
{
    std::vector<std::string> voices;
    int nChoices = 0;
    Open(kMidi, {[&](QDialog* pDialog) {
             // The boxes are read row by row, from one part per system to four, and within a row
             // from the top staff down. The ten expected names below follow the same order.
             for (const char* pszCombo :
                  {"cb1part1staff", "cb2part1staff", "cb2part2staff", "cb3part1staff", "cb3part2staff", "cb3part3staff",
                   "cb4part1staff", "cb4part2staff", "cb4part3staff", "cb4part4staff"})
                 voices.push_back(Named<QComboBox>(pDialog, pszCombo)->currentText().toStdString());
             // The last box stands for the length of the instrument list.
             nChoices = Named<QComboBox>(pDialog, "cb4part4staff")->count();
             // Three different components are used so that a swapped byte order would show in the
             // number compared below.
             ChangeColour(pDialog, "btnChannel1", nullptr, QColor(10, 20, 30));
             Press(pDialog, QDialogButtonBox::Ok);
         }});
    EXPECT_EQ((std::vector<std::string>{"Nylon Guitar", "PianoR", "PianoL", "Oboe", "PianoR", "PianoL", "Womens Voices",
                                        "Mens Voices", "PianoR", "PianoL"}),
              voices);
    EXPECT_EQ(69, nChoices);
    // The argument is 0-based, so 0 is the row "Channel 1". The colour is 0xBBGGRR: 30, 20 and 10
    // are 1E, 14 and 0A, which gives 0x1E140A.
    EXPECT_EQ(0x1E140AU, CMidiInstrumentManager::GetChannelColor(0));
    // 16 is one past the last channel and wraps to 0. The next line goes one further, to the row
    // "Channel 2", whose colour was not changed, and so shows that the new colour was not given to
    // every channel.
    EXPECT_EQ(0x1E140AU, CMidiInstrumentManager::GetChannelColor(16));
    EXPECT_EQ(0x0000FFU, CMidiInstrumentManager::GetChannelColor(17));
}

// Page type page: A4 becomes the page of scores set up afterwards; a score set up before keeps
// its Letter pages.
TEST_F(ProgramPreferencesTest, APageTypeChangesScoresSetUpAfterwards)
{
    // Set up before the dialog opens and looked at only after Ok. If the page format were read
    // from the settings on each access instead of being taken over by SetDefault, this object
    // would report A4 as well.
    CPageInfoManager before;
    before.SetDefault();
    std::string shown;
    Open(kPageType, {[&](QDialog* pDialog) {
             shown = Named<QComboBox>(pDialog, "cbPageType")->currentText().toStdString() + "|"
                     + Named<QComboBox>(pDialog, "cbPageOrientation")->currentText().toStdString();
             // The check box is on the form, as the table of forms requires, but the page does not
             // show it to the user.
             EXPECT_TRUE(Named<QCheckBox>(pDialog, "chBoxCenterMusic")->isHidden());
             // Index 1 is A4. The orientation is left at Portrait, so the width stays the shorter
             // side.
             Named<QComboBox>(pDialog, "cbPageType")->setCurrentIndex(1);
             Press(pDialog, QDialogButtonBox::Ok);
         }});
    EXPECT_EQ("Letter (8.5 x 11 in.)|Portrait", shown);
    CPageInfoManager after;
    after.SetDefault();
    // Both references point into their managers, which live until the end of the test.
    const CPageInfo& letter = before.GetPageAtPosition(kPageCenter);
    const CPageInfo& a4 = after.GetPageAtPosition(kPageCenter);
    // Letter is 8.5 x 11 inches, so these numbers mean 9144 units to the inch: 8.5 * 9144 = 77724
    // and 11 * 9144 = 100584.
    EXPECT_EQ(77724, letter.width);
    EXPECT_EQ(100584, letter.height);
    // 210 x 297 mm.
    EXPECT_NEAR(210.0, a4.width * 25.4 / CPageInfo::kUnitsPerInch, 0.5);
    // Converted back to millimetres and compared with a tolerance, since A4 is no round number of
    // inches. The sides may be off by half a millimetre, far less than the difference between A4
    // and Letter.
    EXPECT_NEAR(297.0, a4.height * 25.4 / CPageInfo::kUnitsPerInch, 0.5);
}

// Tablature page: the timer shows 4 at first; 0 typed into it is stored and shown next time.
TEST_F(ProgramPreferencesTest, TheTablatureTimerStoresZeroAndFour)
{
    std::vector<std::string> shown;
    Open(kTabulature, {[&](QDialog* pDialog) {
             // The spin box and its separate line edit show the same number, so both are noted: "4
             // 4" means that the edit was filled along with the value.
             auto* pTimer = Named<VQQtSpinBox>(pDialog, "spinBoxNumberTimer");
             shown.push_back(std::to_string(pTimer->value()) + " "
                             + pTimer->GetRelatedLineEdit()->text().toStdString());
             // 0 is the value worth testing, because it is easily mistaken for "nothing stored".
             // In that case the second opening would show the default 4 again.
             pTimer->setValue(0);
             Press(pDialog, QDialogButtonBox::Ok);
         }});
    EXPECT_EQ(0, m_app.GetPropertyValue_int(70));
    // A 0 here and not -1 shows that the entry was written. The key is "46", from id 70, the id of
    // the line edit; the spin box itself has 71.
    EXPECT_EQ(0, Stored(70));
    // A second dialog on the same settings shows whether the 0 comes back. It then stores 4, so
    // the default is written like any other value once it has been replaced.
    Open(kTabulature, {[&](QDialog* pDialog) {
             auto* pTimer = Named<VQQtSpinBox>(pDialog, "spinBoxNumberTimer");
             shown.push_back(std::to_string(pTimer->value()));
             pTimer->setValue(4);
             Press(pDialog, QDialogButtonBox::Ok);
         }});
    EXPECT_EQ((std::vector<std::string>{"4 4", "0"}), shown);
    EXPECT_EQ(4, m_app.GetPropertyValue_int(70));
}

} // namespace
} // namespace vq::test
