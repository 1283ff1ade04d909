// The score's preference pages and the pages both sets show: their forms against what the
// dialog binds, the two dialogs' page lists, and what a person sees and stores through each page
// of a score's preferences, opened on a property set of the test's own.

#include "Preferences/DialogPropertiesManager.h"
#include "Preferences/Pages/VQQtPropertiesAutosavePage.h"
#include "Preferences/Pages/VQQtPropertiesChordSymbolsPage.h"
#include "Preferences/Pages/VQQtPropertiesMP3ExportPage.h"
#include "Preferences/Pages/VQQtPropertiesNotificationsPage.h"
#include "Preferences/Pages/VQQtPropertiesPageNumPage.h"
#include "Preferences/Pages/VQQtPropertiesPlaybackPage.h"
#include "Preferences/Pages/VQQtPropertiesScanningPage.h"
#include "Preferences/Pages/VQQtPropertiesScorePage.h"
#include "Preferences/Pages/VQQtPropertiesSystemPage.h"
#include "Preferences/Pages/VQQtPropertiesTextSymbolsPage.h"
#include "Preferences/Pages/VQQtPropertiesZaz2PdfPage.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Controls/VQQtStaticColor.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Properties/WndDescr.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Preferences/PreferencesDriving.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Page titles.
constexpr int kTextSymbols = 54005;
// This title and the next two are expected in both dialogs' lists, so a change to one of these
// pages shows in the program's preferences as well as in a score's.
constexpr int kSystems = 53002;
constexpr int kScoreSymbols = 53001;
constexpr int kPageNumbers = 54019;
// Listed for a score only, as are the text symbols and the playback page.
constexpr int kChordSymbols = 53000;
constexpr int kPlayback = 53017;
// Neither dialog lists this page. The constant just numbers its check and its pictures in
// TheUnlistedPagesLightAndDark.
constexpr int kMP3Export = 64778;

// Wraps the building of a page in a function, so a table can hold pages of different classes under
// one type and a widget exists only once the function is called. Each call gives a new page
// without a parent, owned by the caller. This one suits pages whose constructor needs no argument.
template <class TPage>
std::function<std::unique_ptr<QWidget>()> Alone()
{
    // The pointer changes from the page's class to QWidget here. Deleting through it is sound
    // because QWidget's destructor is virtual.
    return [] { return std::unique_ptr<QWidget>(std::make_unique<TPage>()); };
}

// The counterpart of Alone for pages whose constructor takes the dialog's manager. They get a null
// one, so what the test then sees comes from the form and the page's own constructor, not from a
// property set.
template <class TPage>
std::function<std::unique_ptr<QWidget>()> WithoutDialog()
{
    // The null stands for the CDialogPropertiesManager pointer that the same pages get in
    // TheAutosaveRuleEnablesItsPairAndTheScannerButtonDoesNothing.
    return [] { return std::unique_ptr<QWidget>(std::make_unique<TPage>(nullptr)); };
}

// Builds the expected rows of the text symbols form: seven fixed rows, then seven rows for each of
// the seven kinds of text, 56 in all. The generated names live in a static list that the next call
// clears, so rows from an earlier call must not be used after a second one.
std::vector<FormRow> TextSymbolRows()
{
    // The heading labels appear once for the whole grid and have no control id. The button's 8292
    // lies between the ids of the Expression kind, which end at 8291, and those of the measure
    // numbers, which start at 8293.
    std::vector<FormRow> rows{
        {"groupBox", "QGroupBox", 0, "Text symbols"},
        {"labelFont", "QLabel", 0, "Font name:"},
        {"labelBold", "QLabel", 0, "Bold"},
        {"labelItalic", "QLabel", 0, "Italic"},
        {"labelUnderline", "QLabel", 0, "Underline"},
        {"labelSize", "QLabel", 0, "Size (in %)"},
        {"btnTextStyles", "QPushButton", 8292, "Text styles"},
    };
    // Kept alive for the rows' pointers.
    static std::vector<std::string> names;
    // One line of the grid. All its object names except the combo's are built from the key, and
    // all its ids are counted from the first one.
    struct Kind
    {
        const char* pszKey;
        // Given in full and not built from the key, because the coda line's combo is called
        // comboBoxCodeMarkings while its other objects use CodaMarkings.
        const char* pszCombo;
        const char* pszText;
        // The id of the combo. Bold, italic, underline, edit and spin box follow at 1 to 5 above
        // it, so a kind takes six ids in a row.
        int nFirstID;
    };
    // The first ids go up in steps of six, from 8256 to 8286. The last step is seven, since 8292
    // belongs to the text styles button.
    static const Kind kinds[] = {
        {"MultimeasureRests", "comboBoxMultimeasureRests", "Multimeasure rests", 8256},
        {"Tuplets", "comboBoxTuplets", "Tuplets", 8262},
        {"Dynamics", "comboBoxDynamics", "Dynamics", 8268},
        {"CodaMarkings", "comboBoxCodeMarkings", "Coda markings", 8274},
        {"Tempo", "comboBoxTempo", "Tempo", 8280},
        {"Expression", "comboBoxExpression", "Expression", 8286},
        {"MeasureNumbers", "comboBoxMeasureNumbers", "Measure numbers", 8293},
    };
    // The list is static, so a second call would otherwise add its names behind those of the first
    // and could outgrow the reserved room.
    names.clear();
    // The rows keep c_str() pointers into these strings, so the vector must not reallocate while
    // it fills. Seven kinds with six names each need 42 places, which fit in 64. Raise the number
    // before adding kinds or parts that would take the total above it.
    names.reserve(64);
    for (const Kind& kind : kinds) {
        const std::string key = kind.pszKey;
        // Each part is a name with its offset from the kind's first id. An offset of -1 marks the
        // label, which has no control id. The offset also chooses the class below, so the two must
        // change together.
        const std::vector<std::pair<std::string, int>> parts{{"checkBox" + key + "Bold", 1},
                                                             {"checkBox" + key + "Italic", 2},
                                                             {"checkBox" + key + "Underline", 3},
                                                             {"lineEdit" + key, 4},
                                                             {"spinBox" + key, 5},
                                                             {"label" + key, -1}};
        // The combo's name comes from the static table as a literal, so it needs no place in the
        // names list.
        rows.push_back({kind.pszCombo, "QComboBox", kind.nFirstID, ""});
        for (const auto& [name, nOffset] : parts) {
            // The string must be stored before its pointer is taken. The loop's own string dies
            // with parts at the end of this kind.
            names.push_back(name);
            // Offset 4 is the edit and 5 the spin box, a negative one the label, and the remaining
            // 1 to 3 are the style check boxes.
            const char* pszClass = nOffset == 4   ? "QLineEdit"
                                   : nOffset == 5 ? "QSpinBox"
                                   : nOffset < 0  ? "QLabel"
                                                  : "QCheckBox";
            // For Tempo, with first id 8280, this gives check boxes 8281 to 8283, edit 8284 and
            // spin box 8285. The label gets id 0 and the kind's visible text, while the other
            // parts expect no text.
            rows.push_back({names.back().c_str(), pszClass, nOffset < 0 ? 0 : kind.nFirstID + nOffset,
                            nOffset < 0 ? kind.pszText : ""});
        }
    }
    return rows;
}

// Each page built alone: the form's name, size and objects, their kinds, texts and control ids.
TEST(ScorePreferencesPagesTest, EachFormHasItsObjectsTextsAndControlIds)
{
    // Each case gives the form's name, its size, a function that builds the page, and one row per
    // object with name, class, control id and text. An id of 0 marks an object without one. Pages
    // that take a manager must be built by WithoutDialog, the others by Alone.
    const std::vector<FormCase> cases{
        {"PropertiesSystemPage",
         {538, 447},
         Alone<VQQtPropertiesSystemPage>(),
         {
             {"groupBox", "QGroupBox", 0, "Part names"},
             {"label_7", "QLabel", 0, "Show part names:"},
             {"cbPartNames", "QComboBox", 8240, ""},
             {"groupBox_2", "QGroupBox", 0, "Measure numbers"},
             {"chBoxNumberFirstMeasure", "QCheckBox", 8241, "Number first measure"},
             {"label_2", "QLabel", 0, "Starting number"},
             {"lineEditStartNumber", "QLineEdit", 8242, ""},
             {"label_3", "QLabel", 0, "Appearance"},
             {"cbMeasureAppearance", "QComboBox", 8243, ""},
             {"groupBox_5", "QGroupBox", 0, "Clefs"},
             {"label_4", "QLabel", 0, "Show clefs"},
             {"cbShowClefs", "QComboBox", 8254, ""},
             {"groupBox_3", "QGroupBox", 0, "Lyric"},
             {"label_5", "QLabel", 0, "Lyric Appearance"},
             {"cbLyricAppearance", "QComboBox", 8247, ""},
             {"groupBox_6", "QGroupBox", 0, "Cross-staff voicing"},
             {"label_6", "QLabel", 0, "Line style"},
             {"cbLineStyle", "QComboBox", 8248, ""},
             {"groupBox_7", "QGroupBox", 0, "Auto-spacing"},
             {"checkBoxMeasureWidths", "QCheckBox", 8352, "Constrain measure widths"},
             {"groupBox_4", "QGroupBox", 0, "Editing"},
             {"chBoxMinimizeReformating", "QCheckBox", 0, "Minimize reformating"},
             {"chBoxDisplayRhythmicErr", "QCheckBox", 8252, "Display Rhythmic Errors"},
             {"chBoxAutotuplets", "QCheckBox", 0, "Suggest Auto-tuplets"},
         }},
        {"PropertiesScorePage",
         {582, 406},
         Alone<VQQtPropertiesScorePage>(),
         {
             {"groupBox", "QGroupBox", 0, "Triplet"},
             {"label", "QLabel", 0, "Triplet Angle"},
             {"cbTripletAngle", "QComboBox", 8208, ""},
             {"chBoxInsideBracket", "QCheckBox", 8209, "Inside Bracket"},
             {"groupBox_3", "QGroupBox", 0, "Octavas"},
             {"label_3", "QLabel", 0, "Font name"},
             {"cbFontName", "QComboBox", 8213, ""},
             {"label_4", "QLabel", 0, "Size (in %)"},
             {"spinBoxOctavasSize", "VQQtSpinBox", 8215, ""},
             {"groupBox_2", "QGroupBox", 0, "Overlap mode"},
             {"chBoxOverlapNotes", "QCheckBox", 8225, "Overlap notes"},
         }},
        {"PropertiesPageNumPage",
         {555, 391},
         Alone<VQQtPropertiesPageNumPage>(),
         {
             {"groupBox", "QGroupBox", 0, "Page numbers"},
             {"label", "QLabel", 0, "Show"},
             {"cbShow", "QComboBox", 8244, ""},
             {"label_2", "QLabel", 0, "Horizontal position"},
             {"cbHorizontalPos", "QComboBox", 8245, ""},
             {"label_3", "QLabel", 0, "Vertical position"},
             {"cbVerticalPos", "QComboBox", 8246, ""},
             {"label_4", "QLabel", 0, "Set beginning page number"},
             {"spinBoxBeginningPageNum", "VQQtSpinBox", 8301, ""},
         }},
        {"PropertiesTextSymbolsPage", {778, 626}, WithoutDialog<VQQtPropertiesTextSymbolsPage>(), TextSymbolRows()},
        {"PropertiesChordSymbolsPage",
         {880, 598},
         WithoutDialog<VQQtPropertiesChordSymbolsPage>(),
         {
             {"groupBox", "QGroupBox", 0, "General"},
             {"label", "QLabel", 0, "Chord Symbol Appearance:"},
             {"comboBoxAppearance", "QComboBox", 8194, ""},
             {"checkBoxLongTonalityNames", "QCheckBox", 8196, "Long tonality chord names"},
             {"lineEditGuitarScale", "QLineEdit", 8203, ""},
             {"label_2", "QLabel", 0, "Guitar chords scale (in %)"},
             {"spinBoxGuitarScale", "QSpinBox", 8204, ""},
             {"groupBox_2", "QGroupBox", 0, "Chord name"},
             {"lineEditSize", "QLineEdit", 8201, ""},
             {"label_3", "QLabel", 0, "Font name"},
             {"label_4", "QLabel", 0, "Bold"},
             {"label_5", "QLabel", 0, "Italic"},
             {"label_6", "QLabel", 0, "Size (in %)"},
             {"comboBoxFontName", "QComboBox", 8197, ""},
             {"btnColor", "QPushButton", 8193, "Color"},
             {"colorFrame", "VQQtStaticColor", 24577, ""},
             {"checkBoxBold", "QCheckBox", 8200, ""},
             {"checkBoxItalic", "QCheckBox", 8198, ""},
             {"spinBoxSize", "QSpinBox", 8202, ""},
         }},
        {"PropertiesPlaybackPage",
         {951, 575},
         WithoutDialog<VQQtPropertiesPlaybackPage>(),
         {
             {"groupBox_2", "QGroupBox", 0, "Time Signature"},
             {"label_2", "QLabel", 0, "Lock to Time Signature:"},
             {"comboBoxTimeSignature", "QComboBox", 8321, ""},
             {"groupBox_3", "QGroupBox", 0, "Swing"},
             {"checkBoxSwingPairs", "QCheckBox", 8322, "Swing pairs of beamed notes"},
             {"groupBox_4", "QGroupBox", 0, "Randomizer"},
             {"checkBoxModifyRandomly", "QCheckBox", 8323, "Modify start time and velocity randomly"},
             {"label_3", "QLabel", 0, "Start time:"},
             {"sliderStartTime", "QSlider", 8324, ""},
             {"labelStartTime", "QLabel", 8325, "5%"},
             {"label_4", "QLabel", 0, "Velocity:"},
             {"sliderVelocity", "QSlider", 8326, ""},
             {"labelVelocity", "QLabel", 8327, "15%"},
             {"groupBox", "QGroupBox", 0, "Dynamics"},
             {"checkApplyDynamics", "QCheckBox", 8388, "Apply all dynamics to Active Staffline only"},
         }},
        {"PropertiesMP3ExportPage",
         {404, 292},
         Alone<VQQtPropertiesMP3ExportPage>(),
         {
             {"groupBox", "QGroupBox", 0, "MP3 Export"},
             {"label", "QLabel", 0, "Channeling"},
             {"comboBoxChanneling", "QComboBox", 8368, ""},
             {"label_2", "QLabel", 0, "Bitrate"},
             {"comboBoxBitrate", "QComboBox", 8369, ""},
             {"label_3", "QLabel", 0, "Quality"},
             {"comboBoxQuality", "QComboBox", 8370, ""},
             {"label_4", "QLabel", 0, "Volume"},
             {"spinBoxGain", "QDoubleSpinBox", 8371, ""},
         }},
        {"PropertiesAutosavePage",
         {587, 421},
         WithoutDialog<VQQtPropertiesAutosavePage>(),
         {
             {"groupBox", "QGroupBox", 0, "Save rule"},
             {"radioBtnEveryMins", "QRadioButton", 112, "Every"},
             {"spinBoxSaveEveryMins", "VQQtSpinBox", 117, ""},
             {"label_2", "QLabel", 0, "mins"},
             {"radioBtnEveryActions", "QRadioButton", 113, "Every"},
             {"spinBoxSaveEveryActions", "VQQtSpinBox", 119, ""},
             {"label", "QLabel", 0, "actions"},
         }},
        {"PropertiesZaz2PdfPage",
         {608, 451},
         WithoutDialog<VQQtPropertiesZaz2PdfPage>(),
         {
             {"groupBox", "QGroupBox", 0, "ZAZ to PDF conversion"},
             {"label", "QLabel", 0, "Drive for 'Save as PDF' option"},
             {"cbDriverOption", "QComboBox", 0, ""},
             {"label_2", "QLabel", 0, "Printer name for 'other'"},
             {"btnPrinterName", "QPushButton", 0, "Choose"},
             {"btnCutePDF", "QPushButton", 0, "Click here to install CutePDF"},
             {"btn995", "QPushButton", 0, "Click here to install PDF995"},
             {"btnPDFCreator", "QPushButton", 0, "Click here to install PDFCreator"},
         }},
        {"PropertiesNotificationsPage",
         {597, 515},
         Alone<VQQtPropertiesNotificationsPage>(),
         {
             {"groupBox", "QGroupBox", 0, "System Manager and Part Linking"},
             {"label_2", "QLabel", 0, "When any 'prev'or 'next' button is selected"},
             {"cbOnBtnSelected", "QComboBox", 769, ""},
             {"chBoxShowWarning", "QCheckBox", 770, "Show warning when data can be lost"},
             {"groupBox_2", "QGroupBox", 0, "Score Editing"},
             {"chBoxShowPasteOptions", "QCheckBox", 80, "Show paste options dialog before pasting"},
             {"chBoxShowNotification", "QCheckBox", 1061, "Show notification for hidden symbols"},
             {"chBoxNotifyOnChangingStaff", "QCheckBox", 1063,
              "Notify if changing staff properties will cause losing data"},
             {"groupBox_3", "QGroupBox", 0, "Midi writing"},
             {"label", "QLabel", 0, "Write midi"},
             {"cbWriteMidi", "QComboBox", 1442, ""},
             {"chBoxAskAboutMidiFormat", "QCheckBox", 1443, "Ask about midi writing format"},
             {"groupBox_4", "QGroupBox", 0, "Score structure"},
             {"chBoxWarnWhileMovingVoice", "QCheckBox", 81, "Warn while trying to move voice from one part to another"},
         }},
        {"PropertiesScanningPage",
         {616, 396},
         WithoutDialog<VQQtPropertiesScanningPage>(),
         {
             {"groupBox", "QGroupBox", 0, "Scanning"},
             {"btnSelectScanner", "QPushButton", 217, "Select Scanner Driver"},
         }},
    };
    // The factories run from here, and TextSymbolRows has been called just once by now, so the
    // pointers in its rows still hold.
    ExpectForms(cases);
    // The paired edits of the spin boxes carry the items' ids.
    VQQtPropertiesScorePage score;
    // The text and chord symbol forms have their line edits as named objects in the table. A
    // VQQtSpinBox has its edit as a partner reached through GetRelatedLineEdit, so its id needs a
    // check of its own. Here the edit has 8214 and the spin box 8215, and it is 8214 that the
    // later tests read from the property set.
    EXPECT_EQ(8214,
              GetDlgCtrlID(score.findChild<VQQtSpinBox*>(QStringLiteral("spinBoxOctavasSize"))->GetRelatedLineEdit()));
    VQQtPropertiesPageNumPage numbers;
    // The same pairing as on the score page, with the edit one below the spin box: 8300 and 8301.
    EXPECT_EQ(
        8300,
        GetDlgCtrlID(numbers.findChild<VQQtSpinBox*>(QStringLiteral("spinBoxBeginningPageNum"))->GetRelatedLineEdit()));
    VQQtPropertiesAutosavePage autosave(nullptr);
    // The ids 116 with 117, and 118 with 119, form the two pairs that the autosave rule switches
    // on and off in a later test.
    EXPECT_EQ(116, GetDlgCtrlID(
                       autosave.findChild<VQQtSpinBox*>(QStringLiteral("spinBoxSaveEveryMins"))->GetRelatedLineEdit()));
    EXPECT_EQ(118,
              GetDlgCtrlID(
                  autosave.findChild<VQQtSpinBox*>(QStringLiteral("spinBoxSaveEveryActions"))->GetRelatedLineEdit()));
}

// What no set offers stays out of sight, the MP3 choices follow their meanings, and the combos
// nothing fills are empty.
TEST(ScorePreferencesPagesTest, HiddenOptionsStayHiddenAndUnfilledCombosEmpty)
{
    VQQtPropertiesSystemPage systems;
    // Both boxes have control id 0 in the forms table, so nothing is bound to them by number.
    for (const char* pszBox : {"chBoxMinimizeReformating", "chBoxAutotuplets"}) {
        auto* pBox = systems.findChild<QCheckBox*>(QString::fromLatin1(pszBox));
        // The page itself is never shown here, so isVisible would be false for all its children
        // and prove nothing. The isHidden call is true only for a widget that was hidden itself,
        // not for one that waits for its parent.
        EXPECT_TRUE(pBox->isHidden() && !pBox->isEnabled()) << pszBox;
    }
    VQQtPropertiesMP3ExportPage mp3;
    // The items of the three combos go into one list in the order of the loop. The comparison
    // therefore covers their order as well as their texts: the first three are the channeling, the
    // next three the bitrate, the last three the quality.
    std::vector<std::string> choices;
    for (const char* pszCombo : {"comboBoxChanneling", "comboBoxBitrate", "comboBoxQuality"}) {
        auto* pCombo = mp3.findChild<QComboBox*>(QString::fromLatin1(pszCombo));
        for (int i = 0; i < pCombo->count(); ++i)
            choices.push_back(pCombo->itemText(i).toStdString());
    }
    EXPECT_EQ((std::vector<std::string>{"Mono", "Stereo", "Joint stereo", "192 kbit/s", "224 kbit/s", "256 kbit/s",
                                        "Fast", "Standard", "Best"}),
              choices);
    auto* pGain = mp3.findChild<QDoubleSpinBox*>(QStringLiteral("spinBoxGain"));
    // One decimal place is what a step of 0.2 needs. QDoubleSpinBox rounds to its decimals, so
    // with none the steps would be lost.
    EXPECT_EQ(1, pGain->decimals());
    EXPECT_DOUBLE_EQ(0.0, pGain->minimum());
    EXPECT_DOUBLE_EQ(10.0, pGain->maximum());
    EXPECT_DOUBLE_EQ(0.2, pGain->singleStep());
    VQQtPropertiesZaz2PdfPage pdf(nullptr);
    VQQtPropertiesNotificationsPage notices;
    // The pages own the combos, so the list stays valid only as long as pdf and notices live.
    const QList<QComboBox*> combos = pdf.findChildren<QComboBox*>() + notices.findChildren<QComboBox*>();
    // One combo comes from the PDF page and two from the notifications page. The count keeps the
    // loop below from passing on an empty list.
    EXPECT_EQ(3, combos.size());
    for (QComboBox* pCombo : combos)
        EXPECT_EQ(0, pCombo->count()) << pCombo->objectName().toStdString();
}

// A score's preferences on a property set of the test's own, declared as every score declares
// them, with the program's declarations as the settings the rest of the program reads.
class DocumentPreferencesTest : public ProfileFixture
{
protected:
    // Fills both property sets and makes the test's program set the one that CGProperties hands
    // out. The pointer it replaces is kept, so TearDown can put it back.
    void SetUp() override
    {
        // The base goes first, so the declarations already run under the profile it prepares.
        ProfileFixture::SetUp();
        CVelzaQuorn4App::DeclareProperties(m_app);
        CVelzaQuorn4Doc::DeclareProperties(m_document);
        // Saved before the next line overwrites it, as nothing else here remembers it.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = &m_app;
    }
    // Undoes SetUp in reverse order. The singleton outlives the fixture, so without the reset it
    // would keep a pointer to m_app after that member is destroyed.
    void TearDown() override
    {
        CGProperties::getInstance().m_pApp = m_pPrevious;
        ProfileFixture::TearDown();
    }

    // Opens the set's preferences at the page and runs the steps.
    int Open(IPropertiesOwner& owner, bool bDocument, int nPage, std::deque<ModalDriver::Step> steps)
    {
        // The driver must exist before the dialog opens, because the call below returns only once
        // the modal dialog is closed. The steps run inside that call, so each list of steps has to
        // end by pressing a button that closes the dialog. It also means the lambdas can capture
        // the test's locals by reference.
        ModalDriver driver(std::move(steps));
        const int nResult = owner.UserPropertiesDialog(nullptr, bDocument, nPage);
        // Without this check, a dialog that closed because the steps ran out of time could look
        // like an ordinary result.
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }
    // Pairs the score's set with the document flag, so the two cannot be mixed up. A page of -1
    // asks for no particular page and is used by the tests that walk through all of them.
    int OpenDocument(int nPage, std::deque<ModalDriver::Step> steps)
    {
        return Open(m_document, true, nPage, std::move(steps));
    }

    // A member and not a local, because the singleton points at it from SetUp until TearDown.
    IPropertiesOwner m_app;
    // GoogleTest makes a new fixture object for each test, so every test starts from freshly
    // declared values. The tests read this set directly to see what a dialog stored.
    IPropertiesOwner m_document;
    // In place for the whole test, so that a message box a page raises is recorded; the scanner
    // test expects none.
    ScriptedMessageBoxResponder m_boxes;

private:
    // What m_pApp held before SetUp. It is not owned here.
    IPropertiesOwner* m_pPrevious = nullptr;
};

// What ListOf reads from one dialog. It holds copies only, so a test can compare it after the
// dialog is gone.
struct Listed
{
    std::string caption;
    // The texts in the list, from top to bottom.
    std::vector<std::string> titles;
    // The title numbers of the pages that came up, in the same order. A row whose page is not
    // among the manager's pages adds nothing, so the list turns out shorter and the comparison
    // fails.
    std::vector<int> shownIDs;
};

// The caption and the page list of the open dialog, and the titles of the pages it showed.
Listed ListOf(QDialog* pDialog)
{
    Listed listed;
    listed.caption = pDialog->windowTitle().toStdString();
    auto* pList = Named<QListWidget>(pDialog, "listWidget");
    auto* pStack = Named<QStackedWidget>(pDialog, "stackedWidget");
    // Selecting each row in turn, as a person would, tests the link between list and stack and not
    // just the two contents. The dialog is left on its last page.
    for (int nRow = 0; nRow < pList->count(); ++nRow) {
        pList->setCurrentRow(nRow);
        // Lets any queued work of the page change finish before the stack is read.
        QCoreApplication::processEvents();
        listed.titles.push_back(pList->item(nRow)->text().toStdString());
        // The stack knows only widgets, so the title number is found by looking for the manager's
        // page that is the current widget.
        for (const auto& [nTitle, pPage] : ManagerOf(pDialog)->GetPages())
            if (pPage.get() == pStack->currentWidget())
                listed.shownIDs.push_back(static_cast<int>(nTitle));
    }
    return listed;
}

// The program's preferences list eleven pages, a score's six, each in its declared order and
// showing its own page; the MP3 page is in neither.
TEST_F(DocumentPreferencesTest, TheTwoDialogsListTheirPagesInOrder)
{
    Listed program;
    Listed document;
    // The step only collects. The dialog is cancelled, and the expectations run on the copy after
    // it has closed.
    Open(m_app, false, -1, {[&](QDialog* pDialog) {
             program = ListOf(pDialog);
             Press(pDialog, QDialogButtonBox::Cancel);
         }});
    OpenDocument(-1, {[&](QDialog* pDialog) {
        document = ListOf(pDialog);
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    EXPECT_EQ("Program Preferences", program.caption);
    EXPECT_EQ((std::vector<std::string>{"User Interface", "Page Type & Printing", "Units & zoom", "Tabulature",
                                        "Color settings", "Midi", "Karaoke settings", "Dynamics", "Systems",
                                        "Score symbols", "Page numbers"}),
              program.titles);
    // The numbers stand in the order of the titles above, so a row that opened another row's page
    // would show up here even if the texts were right. The last three are the shared pages.
    EXPECT_EQ((std::vector<int>{50002, 50028, 50000, 52046, 50001, 50005, 51007, 54008, kSystems, kScoreSymbols,
                                kPageNumbers}),
              program.shownIDs);
    EXPECT_EQ("Document Preferences", document.caption);
    EXPECT_EQ((std::vector<std::string>{"Text symbols", "Systems", "Score symbols", "Page numbers", "Chord symbols",
                                        "Playback"}),
              document.titles);
    // The score's list puts its text symbols before the three shared pages and the chord symbols
    // and playback after them.
    EXPECT_EQ((std::vector<int>{kTextSymbols, kSystems, kScoreSymbols, kPageNumbers, kChordSymbols, kPlayback}),
              document.shownIDs);
}

// Every control a score's declarations give a page is on its form with a fitting kind, and
// every control with an id on the forms is declared. The tuplet question's check box on the
// playback page has no place on the form.
TEST_F(DocumentPreferencesTest, EveryDeclaredControlIsOnItsPageAndEveryBoundOneDeclared)
{
    // Filled inside the dialog, where the pages exist, and judged after it has closed.
    DeclaredControls found;
    OpenDocument(-1, {[&](QDialog* pDialog) {
        found = CheckDeclaredControls(pDialog);
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    // Pairs of page title and control id, compared as an exact set. A newly declared control
    // without a place on its form fails here, and so does giving 8253 a place without changing
    // this line.
    EXPECT_EQ((std::set<std::pair<int, uint32_t>>{{kPlayback, 8253}}), found.missing);
    EXPECT_EQ(std::vector<std::string>{}, found.faults);
    // Guards against an empty pass: if no controls were looked at, the list of faults would be
    // empty too.
    EXPECT_GT(found.nChecked, 60);
}

// A fresh score's text symbols and chord symbols; a size turned to 150 in its spin box is
// stored through the hidden edit; the chord scale takes 500 and the chord-name size stops at
// 300; the octava size runs 10 to 300 from 100.
TEST_F(DocumentPreferencesTest, TextAndChordSymbolsDefaultsAndSizes)
{
    std::string text;
    std::string chords;
    std::vector<int> ranges;
    const int nResult = OpenDocument(
        kTextSymbols, {[&](QDialog* pDialog) {
            // Gives each kind three digits for bold, italic and underline, then its size and a
            // bar. Bold and italic at 100 percent read "110 100|".
            for (const char* pszKey : {"MultimeasureRests", "Tuplets", "Dynamics", "CodaMarkings", "Tempo",
                                       "Expression", "MeasureNumbers"}) {
                const std::string key = pszKey;
                for (const char* pszStyle : {"Bold", "Italic", "Underline"})
                    text += Named<QCheckBox>(pDialog, ("checkBox" + key + pszStyle).c_str())->isChecked() ? "1" : "0";
                text += " " + std::to_string(Named<QSpinBox>(pDialog, ("spinBox" + key).c_str())->value()) + "|";
            }
            // Set after the loop has read the sizes, so the expected text still shows 100 for
            // Tempo. The change is seen only in the stored item.
            Named<QSpinBox>(pDialog, "spinBoxTempo")->setValue(150);
            // The dialog was opened at the text symbols, yet the controls of the chord symbol and
            // score pages are found as well. The lookup covers the whole dialog, not just the page
            // in front.
            chords = Named<QComboBox>(pDialog, "comboBoxAppearance")->currentText().toStdString() + "|"
                     + (Named<QCheckBox>(pDialog, "checkBoxLongTonalityNames")->isChecked() ? "long|" : "short|")
                     + std::to_string(Named<QSpinBox>(pDialog, "spinBoxGuitarScale")->value()) + "|"
                     + SwatchOf(Named(pDialog, "colorFrame")) + "|"
                     + (Named<QCheckBox>(pDialog, "checkBoxBold")->isChecked() ? "bold|" : "plain|")
                     + (Named<QCheckBox>(pDialog, "checkBoxItalic")->isChecked() ? "italic|" : "upright|")
                     + std::to_string(Named<QSpinBox>(pDialog, "spinBoxSize")->value());
            for (const char* pszSpin : {"spinBoxGuitarScale", "spinBoxSize", "spinBoxOctavasSize"}) {
                auto* pSpin = Named<QSpinBox>(pDialog, pszSpin);
                // Adds minimum and maximum for each spin box, six numbers in all. The octava
                // size's own value follows as the seventh.
                ranges.insert(ranges.end(), {pSpin->minimum(), pSpin->maximum()});
            }
            ranges.push_back(Named<QSpinBox>(pDialog, "spinBoxOctavasSize")->value());
            // Two equal inputs with different results: 500 is the upper end of the chord scale and
            // stays, while the chord-name size has a maximum of 300 and QSpinBox cuts it down to
            // that.
            Named<QSpinBox>(pDialog, "spinBoxGuitarScale")->setValue(500);
            Named<QSpinBox>(pDialog, "spinBoxSize")->setValue(500);
            Press(pDialog, QDialogButtonBox::Ok);
        }});
    EXPECT_EQ(CDialog::kIdOk, nResult);
    EXPECT_EQ("110 100|110 100|110 100|110 100|110 100|010 100|000 100|", text);
    EXPECT_EQ("Chord name and fretboard|long|100|#000000|plain|upright|100", chords);
    EXPECT_EQ((std::vector<int>{10, 500, 10, 300, 10, 300, 100}), ranges);
    // The item has the id of the edit and not of the spin box: Tempo starts at 8280 and its edit
    // is the fourth after it. The same goes for 8203, 8201 and 8214 below, each one less than its
    // spin box.
    EXPECT_EQ(150, m_document.GetPropertyValue_int(8284));
    EXPECT_EQ(500, m_document.GetPropertyValue_int(8203));
    EXPECT_EQ(300, m_document.GetPropertyValue_int(8201));
    EXPECT_EQ(100, m_document.GetPropertyValue_int(8214));
    std::vector<std::string> faces;
    // The font items of the multimeasure rests, the expression, the measure numbers, the chord
    // name and the octavas. Only the measure numbers, third in the list, start with Arial.
    for (const uint32_t nFace : {8256U, 8286U, 8293U, 8197U, 8213U})
        faces.push_back(m_document.GetPropertyValue_string(nFace).GetString());
    EXPECT_EQ(
        (std::vector<std::string>{"Times New Roman", "Times New Roman", "Arial", "Times New Roman", "Times New Roman"}),
        faces);
}

// A fresh score plays with the time-signature lock, no swing and no randomizer, ranges 5 and
// 15; the start-time text follows its slider at once, the item only after the exchange.
TEST_F(DocumentPreferencesTest, PlaybackDefaultsAndTheSliderTextFollowsAtOnce)
{
    std::vector<std::string> shown;
    int nBeforeExchange = 0;
    OpenDocument(kPlayback, {[&](QDialog* pDialog) {
                     shown.push_back(Named<QComboBox>(pDialog, "comboBoxTimeSignature")->currentText().toStdString());
                     for (const char* pszBox : {"checkBoxSwingPairs", "checkBoxModifyRandomly", "checkApplyDynamics"})
                         shown.push_back(Named<QCheckBox>(pDialog, pszBox)->isChecked() ? "on" : "off");
                     for (const char* pszSlider : {"sliderStartTime", "sliderVelocity"}) {
                         auto* pSlider = Named<QSlider>(pDialog, pszSlider);
                         // Written as range and value, so "1-50:5" is a slider from 1 to 50 that
                         // stands at 5.
                         shown.push_back(std::to_string(pSlider->minimum()) + "-" + std::to_string(pSlider->maximum())
                                         + ":" + std::to_string(pSlider->value()));
                     }
                     shown.push_back(Named<QLabel>(pDialog, "labelStartTime")->text().toStdString());
                     shown.push_back(Named<QLabel>(pDialog, "labelVelocity")->text().toStdString());
                     Named<QSlider>(pDialog, "sliderStartTime")->setValue(12);
                     // Read straight after setValue with no event processing in between, which
                     // shows that the label is updated within the call.
                     shown.push_back(Named<QLabel>(pDialog, "labelStartTime")->text().toStdString());
                     // Must be read before OK is pressed. It still gives 5 while the label already
                     // says 12%.
                     nBeforeExchange = m_document.GetPropertyValue_int(8324);
                     Press(pDialog, QDialogButtonBox::Ok);
                 }});
    EXPECT_EQ((std::vector<std::string>{"Lock to Time Signature", "off", "off", "off", "1-50:5", "1-50:15", "5%", "15%",
                                        "12%"}),
              shown);
    EXPECT_EQ(5, nBeforeExchange);
    EXPECT_EQ(12, m_document.GetPropertyValue_int(8324));
}

// The shared pages of a score: Restore Defaults takes what the program's preferences last
// stored, or the declared default where nothing is stored; the program's "Show part names:"
// goes to the store, a score's does not.
TEST_F(DocumentPreferencesTest, RestoreDefaultsOfAScoreTakesTheProgramsStoredValues)
{
    // The program's dialog has to run and be accepted first, because its stored values are what
    // the score's Restore Defaults is expected to take.
    Open(m_app, false, kSystems, {[&](QDialog* pDialog) {
             Named<QComboBox>(pDialog, "cbPartNames")->setCurrentIndex(1);
             Press(pDialog, QDialogButtonBox::Ok);
         }});
    // The key is the control id in hexadecimal: 8240, the part names combo, is 2030. The fallback
    // of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(1, Store().GetInt64("Settings", "2030", -1));
    std::vector<int> restored;
    OpenDocument(kSystems, {[&](QDialog* pDialog) {
                     // Both combos are moved away from the values expected after the restore, 3
                     // against 1 and 0 against 2, so a button without effect could not pass.
                     Named<QComboBox>(pDialog, "cbPartNames")->setCurrentIndex(3);
                     Named<QComboBox>(pDialog, "cbShow")->setCurrentIndex(0);
                     Press(pDialog, QDialogButtonBox::RestoreDefaults);
                     restored.push_back(Named<QComboBox>(pDialog, "cbPartNames")->currentIndex());
                     // This combo is on the page numbers page, while the dialog was opened at the
                     // systems. Restore Defaults therefore reaches beyond the page in front.
                     restored.push_back(Named<QComboBox>(pDialog, "cbShow")->currentIndex());
                     // Changed after the restore, so that OK has a value of the score's own to
                     // keep: 1, where the program's stored one is 0.
                     Named<QComboBox>(pDialog, "cbLineStyle")->setCurrentIndex(1);
                     Press(pDialog, QDialogButtonBox::Ok);
                 }});
    EXPECT_EQ((std::vector<int>{1, 2}), restored);
    // Checked together with the store below. The score's set has the new 1, while entry 2038,
    // which is 8248 in hexadecimal, still has the program's 0. A value that leaked would read 1
    // there.
    EXPECT_EQ(1, m_document.GetPropertyValue_int(8248));
    // The program's OK stored every item of its set; the score's line style stays out of the store.
    EXPECT_EQ(0, Store().GetInt64("Settings", "2038", -1)) << "a score's value reached the store";
}

// The unconnected pages built inside the dialog: the actions rule enables only its own spin
// box and edit, and "Select Scanner Driver" changes nothing.
TEST_F(DocumentPreferencesTest, TheAutosaveRuleEnablesItsPairAndTheScannerButtonDoesNothing)
{
    std::vector<std::string> enabled;
    std::string before;
    std::string after;
    OpenDocument(kPlayback, {[&](QDialog* pDialog) {
                     CDialogPropertiesManager* pManager = ManagerOf(pDialog);
                     // The holder belongs to the dialog, and adding the two pages to its layout
                     // makes them the holder's children. They are deleted with the dialog and need
                     // no cleanup here.
                     auto* pHolder = new QWidget(pDialog);
                     auto* pLayout = new QVBoxLayout(pHolder);
                     auto* pAutosave = new VQQtPropertiesAutosavePage(pManager);
                     auto* pScanning = new VQQtPropertiesScanningPage(pManager);
                     pLayout->addWidget(pAutosave);
                     pLayout->addWidget(pScanning);
                     // The actions rule is chosen first and the minutes rule second, so the test
                     // sees the pairs switch over and back, whichever rule was set when the page
                     // was built.
                     pAutosave->findChild<QRadioButton*>(QStringLiteral("radioBtnEveryActions"))->setChecked(true);
                     // Edit and spin box of the minutes are 116 and 117, those of the actions 118
                     // and 119. Each round adds four entries, with a plus for an enabled control.
                     for (const int nID : {116, 117, 118, 119})
                         enabled.push_back(std::to_string(nID)
                                           + (WithID(pAutosave, static_cast<uint32_t>(nID))->isEnabled() ? "+" : "-"));
                     pAutosave->findChild<QRadioButton*>(QStringLiteral("radioBtnEveryMins"))->setChecked(true);
                     for (const int nID : {116, 117, 118, 119})
                         enabled.push_back(std::to_string(nID)
                                           + (WithID(pAutosave, static_cast<uint32_t>(nID))->isEnabled() ? "+" : "-"));
                     // Joins the label, the slider and the stored item into one text, so a change
                     // in any of the three makes before and after differ.
                     const auto state = [&] {
                         return Named<QLabel>(pDialog, "labelStartTime")->text().toStdString() + "|"
                                + std::to_string(Named<QSlider>(pDialog, "sliderStartTime")->value()) + "|"
                                + std::to_string(m_document.GetPropertyValue_int(8324));
                     };
                     before = state();
                     pScanning->findChild<QPushButton*>(QStringLiteral("btnSelectScanner"))->click();
                     after = state();
                     Press(pDialog, QDialogButtonBox::Cancel);
                 }});
    EXPECT_EQ((std::vector<std::string>{"116-", "117-", "118+", "119+", "116+", "117+", "118-", "119-"}), enabled);
    EXPECT_EQ(before, after);
    // A click that brought up a message box would leave the compared state alone, so this is
    // checked separately.
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// Every page of a score's preferences, light and dark, and the four pages no dialog lists in a
// test dialog of their own: no bound control lies outside the visible page area; with
// VQ_SCREENSHOT set the pictures are kept as for the program's pages.
class PreferencesPagesScreenshotDocument : public DocumentPreferencesTest
{};

// The fixture adds nothing to its base. It gives the two screenshot tests a suite name of their
// own, by which a test filter can pick them.
TEST_F(PreferencesPagesScreenshotDocument, EveryPageLightAndDark)
{
    const QString strPath = ScreenshotPath();
    PageShots shots;
    // Light comes first, then dark. The theme is created before the dialog opens and lasts until
    // the end of the round, so the dialog is built, shown and closed under one theme.
    for (const bool bDark : {false, true}) {
        ScopedTheme theme(bDark ? std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>())
                                : std::unique_ptr<CTheme>(std::make_unique<CLightTheme>()));
        OpenDocument(-1, {[&](QDialog* pDialog) {
            // The area checks run on every call. The flag after the page list only decides whether
            // pictures are kept, and shots gathers them over both rounds.
            ShowEveryPage(pDialog, *theme.operator->(),
                          {kTextSymbols, kSystems, kScoreSymbols, kPageNumbers, kChordSymbols, kPlayback},
                          !strPath.isEmpty(), shots);
            Press(pDialog, QDialogButtonBox::Cancel);
        }});
    }
    SaveShots(strPath, shots);
}

TEST_F(PreferencesPagesScreenshotDocument, TheUnlistedPagesLightAndDark)
{
    // An empty path means that no pictures are wanted. The pages are still laid out and checked.
    const QString strPath = ScreenshotPath();
    PageShots shots;
    for (const bool bDark : {false, true}) {
        ScopedTheme theme(bDark ? std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>())
                                : std::unique_ptr<CTheme>(std::make_unique<CLightTheme>()));
        // Numbered for the files only: these pages have no title.
        const std::vector<std::pair<int, std::function<std::unique_ptr<QWidget>()>>> pages{
            {1, WithoutDialog<VQQtPropertiesAutosavePage>()},   {2, WithoutDialog<VQQtPropertiesZaz2PdfPage>()},
            {3, Alone<VQQtPropertiesNotificationsPage>()},      {4, WithoutDialog<VQQtPropertiesScanningPage>()},
            {kMP3Export, Alone<VQQtPropertiesMP3ExportPage>()},
        };
        // Each page gets a new dialog, so no layout, size or palette carries over from the page
        // before.
        for (const auto& [nNumber, make] : pages) {
            QDialog dialog;
            // This plain QDialog stands in for the preferences dialog, so the theme's colours are
            // put into its palette by hand. The page inherits them when it becomes a child.
            QPalette palette = dialog.palette();
            theme->SetColors(palette);
            dialog.setPalette(palette);
            auto* pLayout = new QVBoxLayout(&dialog);
            std::unique_ptr<QWidget> pPage = make();
            // Taken before the page goes into the layout, which may resize it. With margins of 0
            // and the dialog set to this size, the page fills the dialog, and dialog.rect() is the
            // whole area its controls may use.
            const QSize size = pPage->size();
            pLayout->setContentsMargins(0, 0, 0, 0);
            pLayout->addWidget(pPage.get());
            dialog.resize(size);
            dialog.show();
            // Showing and laying out partly happen through events. Positions measured or a picture
            // taken before they are handled could show the page unfinished.
            QCoreApplication::processEvents();
            ExpectInside(pPage.get(), &dialog, dialog.rect(), nNumber);
            if (!strPath.isEmpty())
                shots[nNumber].push_back(dialog.grab().toImage());
            // Adding the page to the layout made the dialog its parent, while pPage owns it too.
            // Taking it out and clearing the parent leaves the pointer as the one owner, so the
            // page is deleted once.
            pLayout->removeWidget(pPage.get());
            pPage->setParent(nullptr);
        }
    }
    // Saved after both rounds, when each page has its light picture first and its dark one second.
    SaveShots(strPath, shots);
}

} // namespace
} // namespace vq::test
