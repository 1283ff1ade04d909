// The symbol and page property dialogs in their forms, driven as a user drives them: each
// form's controls with their ids, names, texts and ranges; the range dialog keeping start and end in
// order under slider moves and typed numbers, its None check and its two default buttons; the
// arpeggio's five steps and its default; the key signature's fifteen choices; the barline's
// rows and the repeat counts that name no item.

#include "UI/ScoreView/PropertyDialogRunner.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/DialogControls.h"
#include "Support/ModalDriver.h"
#include "UI/Dialogs/Score/AddEmptyPagesDlg.h"
#include "UI/Dialogs/Score/FirstPageDlg.h"
#include "UI/Dialogs/Score/FormatScoreDlg.h"
#include "UI/Dialogs/Symbols/AltEndRepDlg.h"
#include "UI/Dialogs/Symbols/ArpeggioPropDlg.h"
#include "UI/Dialogs/Symbols/BarlinePropertiesDlg.h"
#include "UI/Dialogs/Symbols/DynaChunkPropDlg.h"
#include "UI/Dialogs/Symbols/ExpressionDlg.h"
#include "UI/Dialogs/Symbols/KeySignaturePropertiesDlg.h"
#include "UI/Dialogs/Symbols/StemPropDlg.h"
#include "UI/Dialogs/Symbols/TempoDlg.h"
#include "UI/Dialogs/Symbols/TextStyleDlg.h"
#include "UI/Dialogs/Symbols/TimeSignaturePropertiesDlg.h"
#include "UI/Dialogs/Symbols/TrillPropDlg.h"
#include "UI/Dialogs/Symbols/TupletPropertiesDlg.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::ModalDriver;
using test::Named;
using test::Press;

// Runs the dialog with one step; the dialog's result.
int Drive(const std::function<int()>& run, const ModalDriver::Step& step)
{
    // The driver has to exist before run(), which blocks inside the dialog until the step closes
    // it. Each step passed here must therefore end by pressing a button.
    ModalDriver driver(std::deque<ModalDriver::Step>{step});
    const int nResult = run();
    // The checks inside a step count for nothing if the step never ran, so a dialog that failed to
    // open is caught here.
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_FALSE(driver.TimedOut());
    return nResult;
}

// Answers the items in order; a null pointer gives an empty list, so a combo box that was not
// found shows up as a difference and not as a crash.
QStringList Items(const QComboBox* pCombo)
{
    QStringList items;
    for (int i = 0; pCombo != nullptr && i < pCombo->count(); ++i)
        items << pCombo->itemText(i);
    return items;
}

// The hidden defaults the arpeggio and trill dialogs read and store, at their registered values.
class ArpeggioSettings : public IPropertiesOwner
{
public:
    // Registers the two defaults and then puts this object in place as the application's property
    // owner, so that dialogs which look there find them. The owner is global: an instance must
    // stay alive while such a dialog is open.
    ArpeggioSettings()
    {
        // The property tables are set up before the items are created in them.
        InitializeProperties(false);
        InitializeHiddenProperties(false);
        CreateItem_int(CArpeggioPropDlg::kDefaultProperty, false, CArpeggioPropDlg::kFactoryDefault);
        CreateItem_int(TrillDialogFields::kDefaultProperty, false, 8);
        // The previous owner is noted before it is overwritten, or the destructor would have
        // nothing to put back.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    // Puts the previous owner back. Instances that overlap must go in the reverse order of their
    // making, which local variables do by themselves.
    ~ArpeggioSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    // Borrowed, not owned; it may be null when no owner was set before.
    IPropertiesOwner* m_pPrevious = nullptr;
};

// One control of a form: its id (-1 for none), class, object name, text (or items, "|"
// joined), and whether it shows once the dialog is up with the members' initial values.
struct Control
{
    // Ids are looked up within one dialog and repeat between forms: 1164 is a push button in the
    // range dialog and a line edit in the score format dialog.
    int nID;
    const char* pszClass;
    const char* pszName;
    const char* pszText;
    bool bShown;
};

// A dialog with the controls expected in it. "run" opens the dialog and blocks until it closes; it
// refers to a dialog object held by the test, which must outlive the form.
struct Form
{
    const char* pszName;
    const char* pszTitle;
    std::function<int()> run;
    std::vector<Control> controls;
};

// Picks the text by the kind of widget. QAbstractButton covers push buttons, check boxes and radio
// buttons alike. Line edits, sliders and spin boxes match no case and give an empty string, so an
// empty text in their rows says nothing of their content.
QString TextOf(QWidget* pWidget)
{
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        return pLabel->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        return pButton->text();
    if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        return pGroup->title();
    // An editable combo box shows its typed text; its list is the data it offers.
    if (auto* pCombo = qobject_cast<QComboBox*>(pWidget))
        return pCombo->isEditable() ? pCombo->currentText() : Items(pCombo).join(QLatin1Char('|'));
    return QString();
}

} // namespace

// Opens each dialog once and compares it with its table, then opens some of them again for what a
// table row cannot hold: ranges, the edits paired with spin boxes, and a starting value. Each run
// ends with Cancel, so the same dialog object can be opened again.
TEST(SymbolPropertyDialogsTest, EachFormHoldsItsControls)
{
    // Declared before the dialogs, so it is in place when they open and is destroyed after them.
    ArpeggioSettings settings;
    CDynaChunkPropDlg range;
    // Distinct limits, so that the second run below can tell that sliders and spin boxes took them
    // from these members.
    range.m_nRangeMin = 10;
    range.m_nRangeMax = 200;
    CArpeggioPropDlg arpeggio;
    CKeySignaturePropertiesDlg key;
    CBarlinePropertiesDlg barline;
    CFormatScoreDlg format;
    CAddEmptyPagesDlg pages;
    CFirstPageDlg header;
    CAltEndRepDlg endings;
    CExpressionDlg expression;
    // The lambdas hold references to the dialogs above, not copies, so a later DoModal on the same
    // variable opens the very object the table was checked against.
    const Form forms[] = {
        {"CDynaChunkPropDlg",
         "",
         [&] { return range.DoModal(); },
         {{1159, "QLabel", "slider1Name", "", true},
          {1156, "QSlider", "slider1", "", true},
          {-1, "vq::VQQtSpinBox", "spinBoxStart", "", true},
          {-1, "QLabel", "labelStart", "%", false},
          {1160, "QLabel", "slider2Name", "", true},
          {1157, "QSlider", "slider2", "", true},
          {-1, "vq::VQQtSpinBox", "spinBoxEnd", "", true},
          {-1, "QLabel", "labelEnd", "%", false},
          {1197, "QCheckBox", "none", "None", false},
          {1164, "QPushButton", "btnDefault", "Back to default", true},
          {2075, "QLabel", "uncommonLabel", "Uncommon name:", false},
          {1185, "QLineEdit", "edit1", "", false},
          {2076, "QLabel", "uncommonLabel2", "(leave empty for default)", false},
          {1158, "QCheckBox", "check1", "", true},
          {1178, "QCheckBox", "applyToLib", "Apply these settings for all future files?", true},
          {1165, "QPushButton", "btnResetDefaults", "Reset Defaults", true}}},
        {"CArpeggioPropDlg",
         "Arpeggio properties",
         [&] { return arpeggio.DoModal(); },
         {{1156, "QSlider", "slider1", "", true},
          {-1, "QLabel", "static0", "Don't play\narpeggio", true},
          {-1, "QLabel", "static2", "Half duration\narpeggio", true},
          {-1, "QLabel", "static1", "Full duration\narpeggio", true},
          {1164, "QPushButton", "btnDefault", "Back to default", true},
          {1158, "QCheckBox", "check1", "Apply these settings to all arpeggios", true},
          {1178, "QCheckBox", "applyToLib", "Apply these settings for all future files?", true},
          {1165, "QPushButton", "btnResetDefaults", "Reset Defaults", true}}},
        {"CKeySignaturePropertiesDlg",
         "Key Signature properties",
         [&] { return key.DoModal(); },
         {{-1, "QLabel", "static0", "Signature type:", true},
          {2036, "QComboBox", "combo1", "7b|6b|5b|4b|3b|2b|1b|-|1#|2#|3#|4#|5#|6#|7#", true},
          {1158, "QCheckBox", "check1", "Don't show key change at the end of staff.", true}}},
        {"CBarlinePropertiesDlg",
         "Measure Properties",
         [&] { return barline.DoModal(); },
         {{-1, "QGroupBox", "groupStatic0", "Properties:", true},
          {-1, "QGroupBox", "groupStatic2", "Actions:", true},
          {2092, "QLabel", "static2", "Playback:", true},
          {2093, "QLabel", "static3", "(number of beats in measure)", true},
          {2036, "QComboBox", "combo1", "Current Time Signature|As written", true},
          {-1, "QLabel", "static0", "Page layout:", true},
          {2037, "QComboBox", "combo6", "Default|Break page at this barline|Never break system at this barline", true},
          {1158, "QCheckBox", "check1", "Make invisible", true},
          {2091, "QLabel", "static1", "Repeat Section:", true},
          {2047, "QComboBox", "combo2", "2 (Default)|3|4|5|6|7|8", true},
          {1182, "QCheckBox", "check2", "Split Systems", true}}},
        {"CFormatScoreDlg",
         "Format Score",
         [&] { return format.DoModal(); },
         {{2010, "QCheckBox", "checkBoxScaleScore", "Scale entire score", true},
          {2012, "QPushButton", "btnFingOptimal", "Find Optimal", true},
          {1169, "vq::VQQtSpinBox", "spinBoxScale", "", true},
          {2128, "QLabel", "labelPercent", "%", true},
          {1158, "QCheckBox", "checkBoxNumOfMeasures", "Set num of measures per system to", true},
          {1168, "vq::VQQtSpinBox", "spinBoxMeasures", "", true},
          {2008, "QCheckBox", "checkBoxSetupIndents", "Setup indents", true},
          {2078, "QLabel", "labelIndent", "Indent of first system:", true},
          {1162, "QLineEdit", "lineEditIndent", "", true},
          {2079, "QLabel", "labelUnitIndent", "mm", true},
          {2009, "QCheckBox", "checkBoxSetupSpacing", "Setup spacing", true},
          {2083, "QLabel", "labelOverStaff", "Over staff:", true},
          {1163, "QLineEdit", "lineEditOverStaff", "", true},
          {2080, "QLabel", "labelUnitOverStaff", "mm", true},
          {2084, "QLabel", "labelBelowStaff", "Below staff:", true},
          {1164, "QLineEdit", "lineEditBelowStaff", "", true},
          {2081, "QLabel", "labelUnitBelowStaff", "mm", true},
          {2085, "QLabel", "labelBetweenSystems", "Between systems:", true},
          {1165, "QLineEdit", "lineEditBetweenSystems", "", true},
          {2082, "QLabel", "labelUnitBetweenSystems", "mm", true},
          {2191, "QPushButton", "btnOpenPageSetup", "Open Page Setup", false},
          {-1, "QPushButton", "btnFitToPage", "Fit to page", true},
          {1182, "QCheckBox", "checkBoxApplyPunctuation", "Apply punctuation", true}}},
        {"CAddEmptyPagesDlg",
         "Add empty pages",
         [&] { return pages.DoModal(); },
         {{-1, "QLabel", "label_2", "Number of systems", true},
          {1168, "vq::VQQtSpinBox", "spinBoxNSystems", "", true},
          {-1, "QLabel", "label", "Number of measures per system", true},
          {1170, "vq::VQQtSpinBox", "spinBoxNMeasures", "", true}}},
        {"CFirstPageDlg",
         "Header",
         [&] { return header.DoModal(); },
         {{1040, "QCheckBox", "checkBoxTitle", "Title", true},
          {1152, "QLineEdit", "lineEditTitle", "", true},
          {2012, "QPushButton", "btnTitleFont", "Set Font...", true},
          {2013, "QPushButton", "btnTitleColor", "Set Color...", true},
          {1041, "QCheckBox", "checkBoxComposer", "Composer", true},
          {1153, "QLineEdit", "lineEditComposer", "", true},
          {2016, "QPushButton", "btnComposerFont", "Set Font...", true},
          {2017, "QPushButton", "btnComposerColor", "Set Color...", true},
          {1042, "QCheckBox", "checkBoxPartName", "Part Name", true},
          {1154, "QLineEdit", "lineEditPartName", "", true}}},
        {"CAltEndRepDlg",
         "Repeats",
         [&] { return endings.DoModal(); },
         {{-1, "QLabel", "static0", "Select Ending Sequence.", true},
          {1040, "QCheckBox", "checkBox1", "1", true},
          {1041, "QCheckBox", "checkBox2", "2", true},
          {1042, "QCheckBox", "checkBox3", "3", true},
          {1043, "QCheckBox", "checkBox4", "4", true},
          {1044, "QCheckBox", "checkBox5", "5", true},
          {1045, "QCheckBox", "checkBox6", "6", true},
          {1046, "QCheckBox", "checkBox7", "7", true},
          {1047, "QCheckBox", "checkBox8", "8", true}}},
        {"CExpressionDlg",
         "Expression",
         [&] { return expression.DoModal(); },
         {{2036, "vq::VQQtEditComboBox", "combo1", "", true},
          {1179, "vq::VQQtRadioButtonG", "radio1", "Italian", true},
          {1180, "QRadioButton", "radio2", "German", true},
          {1181, "QRadioButton", "radio3", "French", true},
          {1182, "QRadioButton", "radio4", "English", true},
          {-1, "QGroupBox", "static0", "Definition", true},
          {2092, "QLabel", "definition", "", true}}},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.pszName);
        Drive(form.run, [&form](QDialog* pDialog) {
            EXPECT_EQ(pDialog->objectName(), QString::fromLatin1(form.pszName));
            EXPECT_EQ(pDialog->windowTitle(), QString::fromLatin1(form.pszTitle));
            EXPECT_NE(Named<QDialogButtonBox>(pDialog, "buttonBox"), nullptr);
            // Walks the expected rows, so a control that the dialog has and the table lacks goes
            // unnoticed; a new control needs a row of its own here.
            for (const Control& control : form.controls) {
                SCOPED_TRACE(control.pszName);
                QWidget* pWidget = Named(pDialog, control.pszName);
                // Goes on with the next row, as the checks below would use the null pointer.
                if (pWidget == nullptr)
                    continue;
                // The name of the exact class: a plain QSpinBox where the table says
                // "vq::VQQtSpinBox" fails, though a cast to QSpinBox would accept both.
                EXPECT_STREQ(pWidget->metaObject()->className(), control.pszClass);
                if (control.nID != -1) {
                    // Looks the id up in the dialog and expects the very widget found by name, so
                    // an id given to the wrong control, or to two of them, can show.
                    EXPECT_EQ(GetDlgItem(pDialog, control.nID), pWidget) << control.nID;
                }
                EXPECT_EQ(TextOf(pWidget), QString::fromUtf8(control.pszText));
                // Asks whether the control would show if the dialog did, so the answer rests on
                // the control and its parents inside the dialog and not on the state of the
                // window.
                EXPECT_EQ(pWidget->isVisibleTo(pDialog), control.bShown);
            }
            Press(pDialog, QDialogButtonBox::Cancel);
        });
    }
    // The range dialog's spin boxes lend their ids to their paired edits, have no arrows, and
    // share the sliders' range.
    Drive([&] { return range.DoModal(); },
          [](QDialog* pDialog) {
              // Both rows of the range dialog get the same limits; the order between start and end
              // is kept by the dialog and not by narrower ranges.
              for (const char* pszSpin : {"spinBoxStart", "spinBoxEnd"}) {
                  auto* pSpin = Named<VQQtSpinBox>(pDialog, pszSpin);
                  EXPECT_EQ(pSpin->buttonSymbols(), QAbstractSpinBox::NoButtons);
                  EXPECT_EQ(pSpin->minimum(), 10);
                  EXPECT_EQ(pSpin->maximum(), 200);
              }
              // The id finds the edit and not the spin box, which is why the table above has -1
              // for both spin boxes.
              EXPECT_EQ(GetDlgItem(pDialog, 1162), Named<VQQtSpinBox>(pDialog, "spinBoxStart")->GetRelatedLineEdit());
              EXPECT_EQ(GetDlgItem(pDialog, 1163), Named<VQQtSpinBox>(pDialog, "spinBoxEnd")->GetRelatedLineEdit());
              for (const char* pszSlider : {"slider1", "slider2"}) {
                  EXPECT_EQ(Named<QSlider>(pDialog, pszSlider)->minimum(), 10);
                  EXPECT_EQ(Named<QSlider>(pDialog, pszSlider)->maximum(), 200);
              }
              Press(pDialog, QDialogButtonBox::Cancel);
          });
    Drive([&] { return arpeggio.DoModal(); },
          [](QDialog* pDialog) {
              // Positions 0 to 4 are the five steps, from no arpeggio over half to the full
              // duration.
              EXPECT_EQ(Named<QSlider>(pDialog, "slider1")->maximum(), 4);
              Press(pDialog, QDialogButtonBox::Cancel);
          });
    // The spins' paired edits carry the value ids.
    Drive([&] { return format.DoModal(); },
          [](QDialog* pDialog) {
              // Here the spin boxes have ids of their own as well, 1168 and 1169 in the table, so
              // box and edit must each answer to a different number.
              EXPECT_EQ(GetDlgItem(pDialog, 1185),
                        Named<VQQtSpinBox>(pDialog, "spinBoxMeasures")->GetRelatedLineEdit());
              EXPECT_EQ(GetDlgItem(pDialog, 1186), Named<VQQtSpinBox>(pDialog, "spinBoxScale")->GetRelatedLineEdit());
              Press(pDialog, QDialogButtonBox::Cancel);
          });
    Drive(
        [&] { return pages.DoModal(); },
        [](QDialog* pDialog) {
            EXPECT_EQ(GetDlgItem(pDialog, 1185), Named<VQQtSpinBox>(pDialog, "spinBoxNSystems")->GetRelatedLineEdit());
            EXPECT_EQ(GetDlgItem(pDialog, 1162), Named<VQQtSpinBox>(pDialog, "spinBoxNMeasures")->GetRelatedLineEdit());
            // The number of systems the dialog offers when nothing has been set on it.
            EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxNSystems")->value(), 3);
            Press(pDialog, QDialogButtonBox::Cancel);
        });
}

namespace {

// A control of the symbol forms of notes, tempo marks, trills, time signatures and tuplets:
// its id (-1 for none), class, object name, text or items, whether it shows and whether it is
// enabled once the dialog is up, and the range of a spin box or slider (0, 0 for none).
struct SymbolControl
{
    // Like Control, with the enabled state and the range added. The two limits are compared for
    // spin boxes and sliders alone; elsewhere the zeros are fillers.
    int nID;
    const char* pszClass;
    const char* pszName;
    const char* pszText;
    bool bShown;
    bool bEnabled;
    int nMinimum;
    int nMaximum;
};

// The label tells apart forms that share a dialog class: the note, the whole note and the rest are
// all "CStemPropDlg" and would look the same in a failure message.
struct SymbolForm
{
    const char* pszLabel;
    const char* pszName;
    const char* pszTitle;
    std::function<int()> run;
    std::vector<SymbolControl> controls;
};

// The ids a spin box's paired edit carries.
int EditID(QWidget* pWidget)
{
    // A widget that is no VQQtSpinBox gives 0, which matches none of the expected ids, so a wrong
    // class fails the check and is not dereferenced.
    auto* pSpin = qobject_cast<VQQtSpinBox*>(pWidget);
    return pSpin != nullptr ? GetDlgCtrlID(pSpin->GetRelatedLineEdit()) : 0;
}

// The note dialog's rows for a note, with its notehead offered or not, or a rest.
std::vector<SymbolControl> StemControls(bool bRest, bool bNotehead)
{
    // Builds the rows in two parts: the fixed controls, whose enabled state follows the two flags,
    // and four parameter rows of four controls each, whose visibility follows bRest.
    const char* const durations = "Breve|Whole|Half|Quarter|Eighth|16th|32nd|64th|128th";
    const char* const accidentals = "None|Sharp|Flat|Natural";
    // The notehead box and its two "Apply" checks go by bNotehead, the half-beam and ornament
    // controls by !bRest. They are disabled but stay visible, unlike the parameter rows below,
    // which are hidden.
    std::vector<SymbolControl> controls{
        {2036, "QComboBox", "comboDuration", durations, true, true, 0, 0},
        {-1, "vq::VQQtSpinBox", "spinBoxDots", "", true, true, 0, 6},
        {2037, "QComboBox", "comboNotehead", "Default|Full triangle|Empty Triangle|Full Diamond|Empty Diamond|X", true,
         bNotehead, 0, 0},
        {1158, "QCheckBox", "checkSimilar", "Apply to all similar note values", true, bNotehead, 0, 0},
        {1159, "QCheckBox", "checkSelected", "Apply to selected notes", true, bNotehead, 0, 0},
        {-1, "QLabel", "labelHalfBeam", "Default half-beam direction:", true, !bRest, 0, 0},
        {2038, "QComboBox", "comboHalfBeam", "Left beam|Right beam", true, !bRest, 0, 0},
        {-1, "QLabel", "labelApplyAll", "Apply to all", true, true, 0, 0},
        {-1, "QLabel", "labelSave", "Save as default", true, true, 0, 0},
        {-1, "QLabel", "labelOrnament", "Turn accidentals:\nMordent accidental:", true, !bRest, 0, 0},
        {2039, "QComboBox", "comboUp", accidentals, true, !bRest, 0, 0},
        {2040, "QComboBox", "comboDown", accidentals, true, !bRest, 0, 0},
    };
    const char* const names[] = {"Staccato", "Tenuto", "Fermata", "Accents"};
    // Static, because the controls returned keep the pointers from c_str(). Strings local to one
    // call would be gone by the time the test compares them.
    static const std::string rows[4][4] = {
        {"labelParam0", "spinBoxParam0", "checkApplyAll0", "checkSave0"},
        {"labelParam1", "spinBoxParam1", "checkApplyAll1", "checkSave1"},
        {"labelParam2", "spinBoxParam2", "checkApplyAll2", "checkSave2"},
        {"labelParam3", "spinBoxParam3", "checkApplyAll3", "checkSave3"},
    };
    for (int row = 0; row < 4; ++row) {
        // Row 2 is "Fermata", the one parameter a rest keeps. The other three rows are hidden for
        // a rest but still expected to be enabled.
        const bool bShown = !bRest || row == 2;
        controls.push_back({-1, "QLabel", rows[row][0].c_str(), names[row], bShown, true, 0, 0});
        // The limits are those of a signed byte.
        controls.push_back({-1, "vq::VQQtSpinBox", rows[row][1].c_str(), "", bShown, true, -128, 127});
        // The ids run on with the row: 1190 to 1193 for "Apply to all" and, from the next line,
        // 1194 to 1197 for "Save as default". Row 2 has 1192 and 1196.
        controls.push_back({1190 + row, "QCheckBox", rows[row][2].c_str(), "", bShown, true, 0, 0});
        controls.push_back({1194 + row, "QCheckBox", rows[row][3].c_str(), "", bShown, true, 0, 0});
    }
    return controls;
}

} // namespace

// Does for these dialogs what the test above does for the others, and also compares enabled
// states, ranges and the ids of the paired edits. Three note dialogs are opened, because the flags
// on the dialog decide what it offers.
TEST(SymbolPropertyDialogsTest, TheNoteTempoTrillTimeAndTupletForms)
{
    CStemPropDlg note;
    note.bNoteheadOffered = true;
    // Left at its initial values, in which no notehead is offered; the table expects the three
    // notehead controls disabled.
    CStemPropDlg whole;
    CStemPropDlg rest;
    rest.bRest = true;
    CTempoDlg tempo;
    CTrillPropDlg trill;
    CTimeSignaturePropertiesDlg time;
    CTupletPropertiesDlg tuplet;
    // Declared before the dialog made from it, so that it is destroyed after it.
    CETextStyleMgr styles;
    CTextStyleDlg textStyles(styles, 0, false);
    const SymbolForm forms[] = {
        {"note", "CStemPropDlg", "Properties", [&] { return note.DoModal(); }, StemControls(false, true)},
        {"whole note", "CStemPropDlg", "Properties", [&] { return whole.DoModal(); }, StemControls(false, false)},
        {"rest", "CStemPropDlg", "Properties", [&] { return rest.DoModal(); }, StemControls(true, false)},
        {"tempo",
         "CTempoDlg",
         "Metronome Mark",
         [&] { return tempo.DoModal(); },
         {{-1, "QLabel", "labelBeat", "Beat:", true, true, 0, 0},
          {2036, "QComboBox", "combo1", "Breve|Whole|Half|Quarter|Eighth|16th|32nd|64th|128th", true, true, 0, 0},
          {-1, "QLabel", "labelDots", "Dots:", true, true, 0, 0},
          {-1, "vq::VQQtSpinBox", "spinBoxDots", "", true, true, 0, 6},
          {-1, "QLabel", "labelBPM", "Beats per minute:", true, true, 0, 0},
          {-1, "vq::VQQtSpinBox", "spinBoxBPM", "", true, true, 30, 200}}},
        {"trill",
         "CTrillPropDlg",
         "Trill Properties",
         [&] { return trill.DoModal(); },
         {{-1, "QLabel", "labelSpeed", "Speed:", true, true, 0, 0},
          {1156, "QSlider", "slider1", "", true, true, 1, 32},
          {1159, "QLabel", "labelValue", "8", true, true, 0, 0},
          {1158, "QCheckBox", "check1", "Apply to all trills", true, true, 0, 0},
          {1178, "QCheckBox", "applyToLib", "Save as default", true, true, 0, 0}}},
        {"time signature",
         "CTimeSignaturePropertiesDlg",
         "Time Signature Properties",
         [&] { return time.DoModal(); },
         {{-1, "QLabel", "labelNumerator", "Numerator:", true, true, 0, 0},
          {-1, "vq::VQQtSpinBox", "spinBoxNumerator", "", true, true, 1, 99},
          {-1, "QLabel", "labelDenominator", "Denominator:", true, true, 0, 0},
          {2036, "QComboBox", "combo1", "1|2|4|8|16|32|64", true, true, 0, 0},
          {1158, "QCheckBox", "check1", "Don't show signature change at the end of system.", true, true, 0, 0}}},
        {"tuplet",
         "CTupletPropertiesDlg",
         "Tuplet Properties",
         [&] { return tuplet.DoModal(); },
         {{-1, "QLabel", "labelFirst", "Number:", true, true, 0, 0},
          {-1, "vq::VQQtSpinBox", "spinBoxFirst", "", true, true, 1, 100},
          {-1, "QLabel", "labelSecond", "In the time of:", true, true, 0, 0},
          {-1, "vq::VQQtSpinBox", "spinBoxSecond", "", true, true, 1, 100},
          {1158, "QCheckBox", "checkOneNumber", "Show one number", true, true, 0, 0},
          {1159, "QCheckBox", "checkHide", "Hide", true, true, 0, 0},
          {-1, "QLabel", "labelVisibility", "Visibility:", true, true, 0, 0},
          {2036, "QComboBox", "comboVisibility", "This symbol|All subsequent symbols", true, true, 0, 0},
          {-1, "QLabel", "labelNumbers", "Numbers:", true, true, 0, 0},
          {2037, "QComboBox", "comboNumbers", "This symbol|All symbols", true, true, 0, 0}}},
        // The first style has no frame; the library pane starts hidden.
        {"text styles",
         "CTextStyleDlg",
         "Text styles",
         [&] { return textStyles.DoModal(); },
         {{-1, "QGroupBox", "groupBoxStyles", "Score styles", true, true, 0, 0},
          {-1, "QLabel", "labelName", "Name", true, true, 0, 0},
          {-1, "QPushButton", "btnFont", "Font...", true, true, 0, 0},
          {-1, "QPushButton", "btnColor", "Color...", true, true, 0, 0},
          {-1, "QCheckBox", "checkBoxFrame", "Frame", true, true, 0, 0},
          {-1, "QRadioButton", "radioEllipse", "Ellipse", true, false, 0, 0},
          {-1, "QRadioButton", "radioRectangle", "Rectangle", true, false, 0, 0},
          {-1, "QPushButton", "btnNew", "New", true, true, 0, 0},
          {-1, "QPushButton", "btnLibrary", "Library >>", true, true, 0, 0},
          {-1, "QGroupBox", "groupBoxLibrary", "Library styles the score does not have", false, true, 0, 0},
          {-1, "QPushButton", "btnImport", "Import", false, true, 0, 0},
          {-1, "QPushButton", "btnAddToLibrary", "Add to Library", false, true, 0, 0}}},
    };
    // The value edits paired with the spin boxes carry the ids the exchange reads.
    const std::map<std::string, int> editIDs{
        {"spinBoxDots", 1162},   {"spinBoxBPM", 1163},    {"spinBoxNumerator", 1162},
        {"spinBoxFirst", 1162},  {"spinBoxSecond", 1163}, {"spinBoxParam0", 1180},
        {"spinBoxParam1", 1181}, {"spinBoxParam2", 1182}, {"spinBoxParam3", 1183}};
    // Each form is opened once, compared row by row and cancelled. The label goes into the trace,
    // since the dialog's name does not tell the three note forms apart.
    for (const SymbolForm& form : forms) {
        SCOPED_TRACE(form.pszLabel);
        Drive(form.run, [&form, &editIDs](QDialog* pDialog) {
            EXPECT_EQ(pDialog->objectName(), QString::fromLatin1(form.pszName));
            EXPECT_EQ(pDialog->windowTitle(), QString::fromLatin1(form.pszTitle));
            for (const SymbolControl& control : form.controls) {
                SCOPED_TRACE(control.pszName);
                QWidget* pWidget = Named(pDialog, control.pszName);
                // Leaves out the rest of this row, which needs the widget, and carries on with the
                // form.
                if (pWidget == nullptr)
                    continue;
                EXPECT_STREQ(pWidget->metaObject()->className(), control.pszClass);
                if (control.nID != -1) {
                    EXPECT_EQ(GetDlgItem(pDialog, control.nID), pWidget) << control.nID;
                }
                // Looked up by control name alone, without the form. "spinBoxDots" occurs in the
                // note and in the tempo dialog, so both must give its edit the id 1162. Names not
                // in the map are not checked.
                if (const auto found = editIDs.find(control.pszName); found != editIDs.end()) {
                    EXPECT_EQ(EditID(pWidget), found->second);
                }
                EXPECT_EQ(TextOf(pWidget), QString::fromUtf8(control.pszText));
                EXPECT_EQ(pWidget->isVisibleTo(pDialog), control.bShown);
                // isEnabled is also false when a parent is disabled, so a row marked enabled
                // covers the group box around it as well.
                EXPECT_EQ(pWidget->isEnabled(), control.bEnabled);
                // The cast accepts classes derived from QSpinBox, so it reaches the VQQtSpinBox
                // rows; sliders take the other branch.
                if (auto* pSpin = qobject_cast<QSpinBox*>(pWidget)) {
                    EXPECT_EQ(pSpin->minimum(), control.nMinimum);
                    EXPECT_EQ(pSpin->maximum(), control.nMaximum);
                } else if (auto* pSlider = qobject_cast<QSlider*>(pWidget)) {
                    EXPECT_EQ(pSlider->minimum(), control.nMinimum);
                    EXPECT_EQ(pSlider->maximum(), control.nMaximum);
                }
            }
            Press(pDialog, QDialogButtonBox::Cancel);
        });
    }
}

// Sends a record through the runner for each dialog, changes something as a user would and looks
// at the record afterwards. Much of it concerns values the controls cannot show, which OK must not
// replace, and one that the control does correct.
TEST(SymbolPropertyDialogsTest, TheSymbolFormsHandBackTheirRecords)
{
    CPropertyDialogRunner runner;
    // 3/4 becomes 6/8 without the courtesy signature; a denominator that is no note value (a
    // damaged file) opens with no choice and stays.
    TimeSignatureDialogFields time;
    time.nNumerator = 3;
    time.nDenominator = 4;
    Drive([&] { return runner.RunTimeSignatureDialog(time); },
          [](QDialog* pDialog) {
              auto* pSpin = Named<QSpinBox>(pDialog, "spinBoxNumerator");
              EXPECT_EQ(pSpin->value(), 3);
              EXPECT_EQ(Named<QComboBox>(pDialog, "combo1")->currentText(), QStringLiteral("4"));
              // Without the selection the typed digit would join the 3 already there instead of
              // replacing it.
              pSpin->selectAll();
              QTest::keyClicks(pSpin, QStringLiteral("6"));
              // The list is 1, 2, 4, 8 and so on, so index 3 is the denominator 8.
              Named<QComboBox>(pDialog, "combo1")->setCurrentIndex(3);
              Named<QCheckBox>(pDialog, "check1")->setChecked(true);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    EXPECT_EQ(time.nNumerator, 6);
    EXPECT_EQ(time.nDenominator, 8);
    EXPECT_TRUE(time.bNoCourtesy);
    // The record from the first run is used again, now with a denominator that is not in the list
    // of powers of two from 1 to 64.
    time.nDenominator = 5;
    Drive([&] { return runner.RunTimeSignatureDialog(time); },
          [](QDialog* pDialog) {
              EXPECT_EQ(Named<QComboBox>(pDialog, "combo1")->currentIndex(), -1);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    // The combo box had no choice to read, so the old value has to survive OK. Reading index -1 as
    // a denominator would damage the record.
    EXPECT_EQ(time.nDenominator, 5);

    // A new metronome mark opens on a quarter at 120; a beat unit that is no note value stays.
    CTempoDlg fresh;
    // Opened directly and not through the runner, to see the dialog's own initial values and that
    // OK leaves them as they are.
    Drive([&] { return fresh.DoModal(); },
          [](QDialog* pDialog) {
              EXPECT_EQ(Named<QComboBox>(pDialog, "combo1")->currentText(), QStringLiteral("Quarter"));
              EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxDots")->value(), 0);
              EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxBPM")->value(), 120);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    // The beat unit is the note value itself and not its place in the list: a quarter is 4, though
    // its index is 3.
    EXPECT_EQ(fresh.nBeatUnit, 4);
    EXPECT_EQ(fresh.nBPM, 120);
    TempoDialogFields tempo;
    // 12 names no note value, while 200 is the top of the tempo range, so the first has to pass
    // around the combo box and the second has to come through the spin box unclipped.
    tempo.nBeatUnit = 12;
    tempo.nBPM = 200;
    EXPECT_EQ(Drive([&] { return runner.RunTempoDialog(tempo); },
                    [](QDialog* pDialog) {
                        EXPECT_EQ(Named<QComboBox>(pDialog, "combo1")->currentIndex(), -1);
                        EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxBPM")->value(), 200);
                        Press(pDialog, QDialogButtonBox::Ok);
                    }),
              kDialogOK);
    EXPECT_EQ(tempo.nBeatUnit, 12);
    EXPECT_EQ(tempo.nBPM, 200);

    // The number beside the trill's slider follows it; Cancel stores no default.
    ArpeggioSettings settings;
    // Opened with the owner above in place, so the stored default is 8 and the record starts at
    // the same value.
    TrillDialogFields trill;
    Drive([&] { return runner.RunTrillDialog(trill); },
          [](QDialog* pDialog) {
              EXPECT_EQ(Named<QLabel>(pDialog, "labelValue")->text(), QStringLiteral("8"));
              Named<QSlider>(pDialog, "slider1")->setValue(12);
              EXPECT_EQ(Named<QLabel>(pDialog, "labelValue")->text(), QStringLiteral("12"));
              // Ticked on purpose: with the slider at 12 and the check set, Cancel is the one
              // thing that keeps 12 from being stored.
              Named<QCheckBox>(pDialog, "applyToLib")->setChecked(true);
              Press(pDialog, QDialogButtonBox::Cancel);
          });
    // Read through the global owner, where the dialog would have written, and not from the record.
    EXPECT_EQ(CGProperties::getInstance().m_pApp->GetHiddenPropertyValue_int(TrillDialogFields::kDefaultProperty), 8);

    // The note dialog reports a row changed only when its value changed, keeps a duration that
    // names no item, and leaves a tuplet's 0 shown as 1.
    StemDialogFields stem;
    stem.bNoteheadOffered = true;
    // The duration list has nine items, 0 to 8, so 11 selects nothing.
    stem.nDurationIndex = 11;
    // Four different values, so that a result put into the wrong row is noticed.
    stem.aParam = {10, 20, 30, 40};
    Drive([&] { return runner.RunStemDialog(stem); },
          [](QDialog* pDialog) {
              EXPECT_EQ(Named<QComboBox>(pDialog, "comboDuration")->currentIndex(), -1);
              // The number in the name is the row: row 1 is "Tenuto", and its value is the second
              // of the four.
              auto* pTenuto = Named<QSpinBox>(pDialog, "spinBoxParam1");
              pTenuto->selectAll();
              QTest::keyClicks(pTenuto, QStringLiteral("-5"));
              // Ticked on a row whose value is left alone, to show that saving and changing are
              // reported apart.
              Named<QCheckBox>(pDialog, "checkSave3")->setChecked(true);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    EXPECT_EQ(stem.nDurationIndex, 11);
    EXPECT_EQ(stem.aParam, (std::array<int, 4>{10, -5, 30, 40}));
    // Row 3 was ticked for saving and is still not reported as changed, because its value is 40 as
    // before.
    EXPECT_EQ(stem.aChanged, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(stem.aSave, (std::array<bool, 4>{false, false, false, true}));
    TupletDialogFields tuplet;
    // 0 lies below the spin box's range of 1 to 100, so the box shows 1.
    tuplet.nFirst = 0;
    Drive([&] { return runner.RunTupletDialog(tuplet); },
          [](QDialog* pDialog) {
              EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxFirst")->value(), 1);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    // Unlike the duration and the denominator above, the corrected value is what comes back: a
    // spin box holds some number at all times and has no state for "no choice".
    EXPECT_EQ(tuplet.nFirst, 1);
}

namespace {

// A crescendo (the end never below the start) or decrescendo (never above) at 70 and 130 or
// 130 and 70, as its opener fills the record.
RangeDialogFields Crescendo(bool bRising)
{
    // The user defaults (60 and 120) differ from the factory's (70 and 130, equal to the starting
    // values), so a test can tell which pair a button brought. For a decrescendo each pair is
    // swapped.
    RangeDialogFields fields;
    // The ids name the texts the dialog shows; for a rising one the title comes out as "Crescendo
    // Properties", as a test below checks.
    fields.nCaptionID = bRising ? 61453 : 61454;
    fields.nFirstLabelID = 61448;
    fields.nSecondLabelID = 61449;
    fields.nApplyToAllTextID = bRising ? 61451 : 61452;
    fields.bPercentShown = true;
    fields.nMinimum = 10;
    fields.nMaximum = 200;
    fields.nValue1 = bRising ? 70 : 130;
    fields.nValue2 = bRising ? 130 : 70;
    fields.nUserDefault1 = bRising ? 60 : 120;
    fields.nUserDefault2 = bRising ? 120 : 60;
    fields.nFactoryDefault1 = fields.nValue1;
    fields.nFactoryDefault2 = fields.nValue2;
    // The rule is stated from the second value's side, but it works both ways: whichever value is
    // moved past the other takes the other along.
    fields.coupling =
        bRising ? RangeDialogFields::Coupling::kSecondNotBelowFirst : RangeDialogFields::Coupling::kSecondNotAboveFirst;
    fields.bNameShown = true;
    fields.strName = CString("cresc.");
    return fields;
}

// Reads the number the spin box holds and not its text.
int Value(QDialog* pDialog, const char* pszName)
{
    return Named<QSpinBox>(pDialog, pszName)->value();
}

} // namespace

// Each case starts from a fresh record, moves one row and expects both rows, spin boxes and
// sliders alike, to agree before OK and the record to agree after it.
TEST(SymbolPropertyDialogsTest, TheRangeDialogKeepsStartAndEndInOrder)
{
    // How the user moves a row: the slider's thumb, or a number typed into the spin box.
    enum class Move
    {
        kSlider,
        kTyped,
    };
    struct Case
    {
        const char* label;
        bool bRising;
        // True moves the start row, false the end row.
        bool bStart;
        Move move;
        // The number moved to, followed by the start and the end expected afterwards; the row that
        // was not moved may have been carried along.
        int nTo;
        int nStart;
        int nEnd;
    };
    // From 70 and 130, a start of 150 passes the end and takes it to 150, while a start of 100
    // leaves 130 alone. From 130 and 70 the rule is reversed: an end of 150 lifts the start to
    // 150, and a start typed as 100 is still above 70 and moves nothing.
    const Case cases[] = {
        {"crescendo, start slider to 150 pushes the end", true, true, Move::kSlider, 150, 150, 150},
        {"crescendo, end slider to 50 pulls the start", true, false, Move::kSlider, 50, 50, 50},
        {"crescendo, start slider to 100 moves nothing else", true, true, Move::kSlider, 100, 100, 130},
        {"crescendo, start typed 150", true, true, Move::kTyped, 150, 150, 150},
        {"crescendo, end typed 50", true, false, Move::kTyped, 50, 50, 50},
        {"decrescendo, end slider to 150 pushes the start", false, false, Move::kSlider, 150, 150, 150},
        {"decrescendo, start slider to 50 pulls the end", false, true, Move::kSlider, 50, 50, 50},
        {"decrescendo, start typed 100", false, true, Move::kTyped, 100, 100, 70},
        {"decrescendo, end typed 160", false, false, Move::kTyped, 160, 160, 160},
    };
    CPropertyDialogRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RangeDialogFields fields = Crescendo(c.bRising);
        const int nResult = Drive([&] { return runner.RunRangeDialog(fields); },
                                  [&c](QDialog* pDialog) {
                                      // The percent sign shows here because the record asks for
                                      // it; in the table of forms above, with nothing set, it is
                                      // hidden.
                                      EXPECT_TRUE(Named(pDialog, "labelStart")->isVisibleTo(pDialog));
                                      auto* pSlider = Named<QSlider>(pDialog, c.bStart ? "slider1" : "slider2");
                                      auto* pSpin = Named<QSpinBox>(pDialog, c.bStart ? "spinBoxStart" : "spinBoxEnd");
                                      if (c.move == Move::kSlider) {
                                          // A tracked thumb move is the slider action the dialog listens to.
                                          pSlider->setSliderPosition(c.nTo);
                                      } else {
                                          // The selection makes the typed digits replace the old
                                          // number.
                                          pSpin->selectAll();
                                          QTest::keyClicks(pSpin, QString::number(c.nTo));
                                          // Return ends the entry once the digits are in. On the
                                          // way to 150 the box holds 1 and then 15, neither of
                                          // which is the value meant. The dialog has to stay open
                                          // after it, as the checks below and OK still follow.
                                          QTest::keyClick(pSpin, Qt::Key_Return);
                                      }
                                      EXPECT_EQ(Value(pDialog, "spinBoxStart"), c.nStart);
                                      EXPECT_EQ(Value(pDialog, "spinBoxEnd"), c.nEnd);
                                      // The sliders are checked too, since the row that moved and
                                      // the row carried along each have two controls to keep
                                      // equal.
                                      EXPECT_EQ(Named<QSlider>(pDialog, "slider1")->value(), c.nStart);
                                      EXPECT_EQ(Named<QSlider>(pDialog, "slider2")->value(), c.nEnd);
                                      Press(pDialog, QDialogButtonBox::Ok);
                                  });
        EXPECT_EQ(nResult, kDialogOK);
        EXPECT_EQ(fields.nValue1, c.nStart);
        EXPECT_EQ(fields.nValue2, c.nEnd);
    }
}

// Three dialogs: one accepted after both default buttons, one cancelled after a reset, and a slur,
// whose record hides the start row and offers "None".
TEST(SymbolPropertyDialogsTest, TheRangeDialogsDefaultsNoneAndName)
{
    CPropertyDialogRunner runner;
    // "Back to default" shows the stored defaults as they are, against the order rule too;
    // "Reset Defaults" changes nothing shown until "Back to default" brings the factory's.
    RangeDialogFields fields = Crescendo(true);
    // 150 and 90 break the rule for a crescendo, so they show whether the button puts the values
    // through it.
    fields.nUserDefault1 = 150;
    fields.nUserDefault2 = 90;
    Drive([&] { return runner.RunRangeDialog(fields); },
          [](QDialog* pDialog) {
              EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Crescendo Properties"));
              EXPECT_EQ(Named<QLabel>(pDialog, "slider1Name")->text(), QStringLiteral("Start:"));
              EXPECT_EQ(Named<QLabel>(pDialog, "slider2Name")->text(), QStringLiteral("Ending:"));
              EXPECT_EQ(Named<QCheckBox>(pDialog, "check1")->text(),
                        QStringLiteral("Apply this velocity range to all crescendos?"));
              EXPECT_EQ(Named<QLineEdit>(pDialog, "edit1")->text(), QStringLiteral("cresc."));
              Named<QPushButton>(pDialog, "btnDefault")->click();
              // Were the pair put through the order rule, the start or the end would have moved;
              // both are shown as stored.
              EXPECT_EQ(Value(pDialog, "spinBoxStart"), 150);
              EXPECT_EQ(Value(pDialog, "spinBoxEnd"), 90);
              Named<QPushButton>(pDialog, "btnResetDefaults")->click();
              // The reset has replaced the stored pair but not the numbers on show, so the start
              // is still 150 until the next click.
              EXPECT_EQ(Value(pDialog, "spinBoxStart"), 150);
              Named<QPushButton>(pDialog, "btnDefault")->click();
              EXPECT_EQ(Value(pDialog, "spinBoxStart"), 70);
              EXPECT_EQ(Value(pDialog, "spinBoxEnd"), 130);
              // The blanks at both ends are there to be trimmed; the one inside the name stays.
              Named<QLineEdit>(pDialog, "edit1")->setText(QStringLiteral("  poco cresc. "));
              Named<QCheckBox>(pDialog, "applyToLib")->setChecked(true);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    // The reset is reported by a flag together with the new defaults, 70 and 130 in place of 150
    // and 90. The opener can store them from the record.
    EXPECT_TRUE(fields.bDefaultsReset);
    EXPECT_EQ(fields.nUserDefault1, 70);
    EXPECT_EQ(fields.nUserDefault2, 130);
    EXPECT_TRUE(fields.bSaveAsDefault);
    EXPECT_STREQ(fields.strName.GetString(), "poco cresc.");

    // Reset then Cancel: nothing comes back.
    RangeDialogFields cancelled = Crescendo(true);
    EXPECT_EQ(Drive([&] { return runner.RunRangeDialog(cancelled); },
                    [](QDialog* pDialog) {
                        // 190 is past the end at 130, so both values had changed in the dialog
                        // before Cancel dropped them.
                        Named<QSlider>(pDialog, "slider1")->setSliderPosition(190);
                        Named<QPushButton>(pDialog, "btnResetDefaults")->click();
                        Press(pDialog, QDialogButtonBox::Cancel);
                    }),
              kDialogCancel);
    // The flag, the values and the defaults are checked separately, because OK hands back each of
    // them and Cancel must hold back all three.
    EXPECT_FALSE(cancelled.bDefaultsReset);
    EXPECT_EQ(cancelled.nValue1, 70);
    EXPECT_EQ(cancelled.nUserDefault1, 60);

    // A slur without extension: None ticked disables the end slider only; the start row is
    // hidden with its caption left, and the name is not offered.
    RangeDialogFields slur;
    slur.nCaptionID = 61480;
    slur.nSecondLabelID = 61479;
    slur.nApplyToAllTextID = 61481;
    slur.bPercentShown = true;
    // Hides the start row's slider, spin box and percent sign, so the second value is the one
    // edited.
    slur.bFirstHidden = true;
    slur.bNoValueHidden = false;
    slur.nMinimum = 10;
    slur.nMaximum = 50;
    slur.bApplyToAll = true;
    // Kept beside "no value", so that the slider has a number to return to when "None" is
    // unticked.
    slur.nValue2 = 25;
    slur.bNoValue = true;
    Drive([&] { return runner.RunRangeDialog(slur); },
          [](QDialog* pDialog) {
              EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Slur Properties"));
              // The caption of the hidden row stays visible although its controls are gone.
              EXPECT_TRUE(Named(pDialog, "slider1Name")->isVisibleTo(pDialog));
              for (const char* pszHidden : {"slider1", "spinBoxStart", "labelStart", "edit1", "uncommonLabel"})
                  EXPECT_FALSE(Named(pDialog, pszHidden)->isVisibleTo(pDialog)) << pszHidden;
              auto* pNone = Named<QCheckBox>(pDialog, "none");
              EXPECT_TRUE(pNone->isVisibleTo(pDialog));
              EXPECT_EQ(pNone->text(), QStringLiteral("None"));
              EXPECT_TRUE(pNone->isChecked());
              EXPECT_TRUE(Named<QCheckBox>(pDialog, "check1")->isChecked());
              EXPECT_FALSE(Named(pDialog, "slider2")->isEnabled());
              // The spin box stays enabled while "None" is ticked; just the slider is switched
              // off.
              EXPECT_TRUE(Named(pDialog, "spinBoxEnd")->isEnabled());
              // A click and not setChecked, so that the dialog reacts as it does to the user; it
              // unticks the box and enables the slider.
              pNone->click();
              EXPECT_TRUE(Named(pDialog, "slider2")->isEnabled());
              Named<QSlider>(pDialog, "slider2")->setSliderPosition(40);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    // The tick and the value travel separately: the value comes back as 40 and the flag says that
    // it counts.
    EXPECT_FALSE(slur.bNoValue);
    EXPECT_EQ(slur.nValue2, 40);
}

// First the arithmetic between spread and slider position, without opening a dialog, then the two
// default buttons in an open one.
TEST(SymbolPropertyDialogsTest, TheArpeggioDialogsStepsAndDefault)
{
    struct Case
    {
        int nValue;
        int nPosition;
        int nBack;
    };
    // The position is the value divided by 32: 96 gives 3, and 3 * 32 is 96 again. A value that is
    // no step goes to the middle and is not rounded: 33 lies next to 32 but gives position 2, and
    // so 64, as does 200.
    const Case cases[] = {{0, 0, 0}, {32, 1, 32}, {64, 2, 64}, {96, 3, 96}, {128, 4, 128}, {33, 2, 64}, {200, 2, 64}};
    for (const Case& c : cases) {
        CArpeggioPropDlg dialog;
        dialog.SetValue(c.nValue);
        EXPECT_EQ(dialog.m_nPosition, c.nPosition) << c.nValue;
        EXPECT_EQ(dialog.GetValue(), c.nBack) << c.nValue;
    }
    CArpeggioPropDlg outside;
    // No position chosen gives the full 128 and not -32.
    outside.m_nPosition = -1;
    EXPECT_EQ(outside.GetValue(), 128);

    // The dialogs opened from here on read their default from this object, which starts with 32.
    // The cases above do without it.
    ArpeggioSettings settings;
    // This is the settings object just made, reached in the way the dialog reaches it.
    IPropertiesOwner& app = *CGProperties::getInstance().m_pApp;
    CPropertyDialogRunner runner;
    // Half the duration opens under its label; "Back to default" at 32 shows a quarter.
    ArpeggioDialogFields fields;
    fields.SetValue(64);
    Drive([&] { return runner.RunArpeggioDialog(fields); },
          [](QDialog* pDialog) {
              auto* pSlider = Named<QSlider>(pDialog, "slider1");
              EXPECT_EQ(pSlider->value(), 2);
              Named<QPushButton>(pDialog, "btnDefault")->click();
              // The stored default of 32 is position 1, as 32 / 32 = 1.
              EXPECT_EQ(pSlider->value(), 1);
              // End takes the slider to its maximum, position 4, which comes back as 4 * 32 = 128.
              QTest::keyClick(pSlider, Qt::Key_End);
              Named<QCheckBox>(pDialog, "check1")->setChecked(true);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    EXPECT_EQ(fields.GetValue(), 128);
    EXPECT_TRUE(fields.bApplyToAll);
    // The tick for all arpeggios must not spill over into the one for future files.
    EXPECT_FALSE(fields.bSaveAsDefault);

    // "Reset Defaults" stores the factory spread at once; Cancel does not take it back.
    app.SetHiddenPropertyValue_int(CArpeggioPropDlg::kDefaultProperty, 96);
    ArpeggioDialogFields cancelled;
    // 0 is neither the stored 96 nor the factory's 32, so the slider tells whether the reset moved
    // it.
    cancelled.SetValue(0);
    EXPECT_EQ(Drive([&] { return runner.RunArpeggioDialog(cancelled); },
                    [](QDialog* pDialog) {
                        Named<QPushButton>(pDialog, "btnResetDefaults")->click();
                        // As in the range dialog, the reset leaves the shown value alone.
                        EXPECT_EQ(Named<QSlider>(pDialog, "slider1")->value(), 0);
                        Press(pDialog, QDialogButtonBox::Cancel);
                    }),
              kDialogCancel);
    // The stored value has gone from 96 to 32 despite Cancel. The range dialog differs: its reset
    // is handed over in the record and is lost on Cancel.
    EXPECT_EQ(app.GetHiddenPropertyValue_int(CArpeggioPropDlg::kDefaultProperty), 32);
    EXPECT_EQ(cancelled.GetValue(), 0);
}

// The index counts from seven flats at 0 over no signs at 7 to seven sharps at 14.
TEST(SymbolPropertyDialogsTest, TheKeySignatureDialogsChoices)
{
    CPropertyDialogRunner runner;
    KeySignatureDialogFields threeFlats;
    // 7b, 6b, 5b, 4b and 3b are 0 to 4, so index 4 is three flats.
    threeFlats.nIndex = 4;
    Drive([&] { return runner.RunKeySignatureDialog(threeFlats); },
          [](QDialog* pDialog) {
              auto* pCombo = Named<QComboBox>(pDialog, "combo1");
              EXPECT_EQ(pCombo->currentText(), QStringLiteral("3b"));
              // Searched by its text, so that the expected index 9 below is a check of the list's
              // order and not a repetition of the number set here.
              pCombo->setCurrentIndex(pCombo->findText(QStringLiteral("2#")));
              Named<QCheckBox>(pDialog, "check1")->click();
              Press(pDialog, QDialogButtonBox::Ok);
          });
    // "-" is 7, "1#" is 8 and "2#" is 9.
    EXPECT_EQ(threeFlats.nIndex, 9);
    EXPECT_TRUE(threeFlats.bNoCourtesy);

    // No choice (a signature no item names) opens with none and comes back without one.
    KeySignatureDialogFields unnamed;
    // -1 is a valid record here and stands for "no item"; the dialog must neither select the first
    // item for it nor write 0 back.
    unnamed.nIndex = -1;
    Drive([&] { return runner.RunKeySignatureDialog(unnamed); },
          [](QDialog* pDialog) {
              EXPECT_EQ(Named<QComboBox>(pDialog, "combo1")->currentIndex(), -1);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    EXPECT_EQ(unnamed.nIndex, -1);
}

// First how a repeat count turns into an item and back, then a record with three of its rows
// locked.
TEST(SymbolPropertyDialogsTest, TheBarlineDialogsRowsAndRepeatCounts)
{
    struct Case
    {
        const char* label;
        // The repeat count less two, as the opener gives it, the item shown and what OK gives.
        int nRepeatIndex;
        // Both are expected separately, because the item shown and the index handed back are read
        // at different moments, one before OK and one after.
        int nShown;
        int nBack;
    };
    // The items run from "2 (Default)" at index 0 to "8" at index 6, so a count of 4 is 4 - 2 = 2,
    // and a count of 9 gives 7, past the end. Of the two counts below the list, 0 gives -2 and
    // falls back to the default, whereas 1 gives -1, which a combo box takes as no selection, and
    // comes back unchanged.
    const Case cases[] = {
        {"count 0 names no item: the default shows", -2, 0, 0},
        {"count 1 shows no item and stays", -1, -1, -1},
        {"count 9 names no item: the default shows", 7, 0, 0},
        {"count 4", 2, 2, 2},
    };
    CPropertyDialogRunner runner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BarlineDialogFields fields;
        fields.nRepeatIndex = c.nRepeatIndex;
        // Set so that the row is enabled, as it is for a barline whose count the user may change.
        fields.bRepeatEnabled = true;
        Drive([&] { return runner.RunBarlineDialog(fields); },
              [&c](QDialog* pDialog) {
                  EXPECT_EQ(Named<QComboBox>(pDialog, "combo2")->currentIndex(), c.nShown);
                  Press(pDialog, QDialogButtonBox::Ok);
              });
        EXPECT_EQ(fields.nRepeatIndex, c.nBack);
    }
    // The disabled rows keep their values and are read all the same.
    BarlineDialogFields locked;
    // Each of the three switches turns off its own control and the labels that belong to it.
    locked.bPlaybackEnabled = false;
    locked.bSplitEnabled = false;
    locked.bRepeatEnabled = false;
    // Values other than 0, so that a disabled row which was reset or left unread would show in the
    // checks after OK. 3 stands for five repeats.
    locked.nPlayback = 1;
    locked.nRepeatIndex = 3;
    locked.bInvisible = true;
    Drive([&] { return runner.RunBarlineDialog(locked); },
          [](QDialog* pDialog) {
              for (const char* pszOff : {"combo1", "static2", "static3", "check2", "combo2", "static1"})
                  EXPECT_FALSE(Named(pDialog, pszOff)->isEnabled()) << pszOff;
              // None of the three switches reaches the page layout, which can still be changed
              // below.
              EXPECT_TRUE(Named(pDialog, "combo6")->isEnabled());
              EXPECT_EQ(Named<QComboBox>(pDialog, "combo1")->currentIndex(), 1);
              EXPECT_TRUE(Named<QCheckBox>(pDialog, "check1")->isChecked());
              // Index 2 is "Never break system at this barline".
              Named<QComboBox>(pDialog, "combo6")->setCurrentIndex(2);
              Press(pDialog, QDialogButtonBox::Ok);
          });
    // The two locked values went into disabled combo boxes and came back from them, next to the
    // one changed by hand.
    EXPECT_EQ(locked.nPlayback, 1);
    EXPECT_EQ(locked.nRepeatIndex, 3);
    EXPECT_EQ(locked.nPageLayout, 2);
    EXPECT_TRUE(locked.bInvisible);
    EXPECT_FALSE(locked.bSplit);
}

} // namespace vq
