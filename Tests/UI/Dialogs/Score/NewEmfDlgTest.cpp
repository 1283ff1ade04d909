// The new score dialog driven as a user drives it: the form's controls, the defaults and the
// remembered custom values, add-part mode, what OK makes of the settings, Cancel, a value out
// of range, and the scores built from what it hands over for every system type.
//   VQ_SCREENSHOT=/tmp/new.png build/release/Tests/vq_ui_tests --gtest_filter='NewEmfDlgTest.Screenshot'

#include "UI/Dialogs/Score/NewEmfDlg.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "Support/TestScoreDocument.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::ModalDriver;
using Step = ModalDriver::Step;

// Compared with clef types below. The 11 of the Organ template in other tests is a list position
// and has nothing to do with it.
constexpr int kTablatureClef = 11;

// A name that is not in the form is reported here, and null goes back to the caller. Callers that
// use the result straight away rely on the name being right; the form test checks it first with
// ASSERT_NE.
template <typename T = QWidget>
T* Child(QDialog* pDialog, const char* pszName)
{
    T* pWidget = pDialog->findChild<T*>(QString::fromLatin1(pszName));
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

VQQtSpinBox* Spin(QDialog* pDialog, const char* pszName)
{
    return Child<VQQtSpinBox>(pDialog, pszName);
}

QComboBox* TypeList(QDialog* pDialog)
{
    return Child<QComboBox>(pDialog, "systemTypeComboBox");
}

// The user picks a type: a change of the current item, which notifies as a choice does.
void Choose(QDialog* pDialog, int nIndex)
{
    // The combo box notifies only when the index changes. Choosing the type that is already shown
    // does nothing, so a test that depends on the reaction must start from another type.
    TypeList(pDialog)->setCurrentIndex(nIndex);
}

// The first key replaces the selected number and the rest follow it. The check at the end catches
// a number that did not get into the spin box, so a test does not go on unnoticed with a value it
// did not mean.
void Type(QDialog* pDialog, const char* pszSpin, int nValue)
{
    VQQtSpinBox* pSpin = Spin(pDialog, pszSpin);
    pSpin->selectAll();
    QTest::keyClicks(pSpin, QString::number(nValue));
    EXPECT_EQ(pSpin->value(), nValue) << pszSpin;
}

// The button is found by its role in the box and not by its text. The page set-up form has a
// buttonBox too, so the same helper presses its Apply.
void Click(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    QTest::mouseClick(Child<QDialogButtonBox>(pDialog, "buttonBox")->button(button), Qt::LeftButton);
}

// Makes a step that ends a run; it is listed last, after the steps that fill in the form.
Step Ok()
{
    return [](QDialog* pDialog) { Click(pDialog, QDialogButtonBox::Ok); };
}

Step Cancel()
{
    return [](QDialog* pDialog) { Click(pDialog, QDialogButtonBox::Cancel); };
}

// The order is a rule for the helpers: SpinValues reads in it, and TemplateValues and the literal
// lists follow it. {2, 3, 4, 317, 400, 50} thus means 2 staves, 3 systems, 4 measures, staff
// spacing 317, system spacing 400 and line spacing 50.
const char* const kSpinNames[] = {"stavesPerSystemSpinBox", "numOfSystemsSpinBox",  "measuresInSystemSpinBox",
                                  "staffSpacingSpinBox",    "systemSpacingSpinBox", "lineSpacingSpinBox"};

// The six rows and the insert-clefs box are usable only for the custom type.
void ExpectCustomRows(QDialog* pDialog, bool bEnabled)
{
    for (const char* pszName : kSpinNames) {
        EXPECT_EQ(Spin(pDialog, pszName)->isEnabled(), bEnabled) << pszName;
        // The paired edit is a control with an ID of its own, so its state is checked apart from
        // the spin box's.
        EXPECT_EQ(Spin(pDialog, pszName)->GetRelatedLineEdit()->isEnabled(), bEnabled) << pszName;
    }
    EXPECT_EQ(Child<QCheckBox>(pDialog, "insertClefsCheckBox")->isEnabled(), bEnabled);
}

std::vector<int> SpinValues(QDialog* pDialog)
{
    std::vector<int> values;
    for (const char* pszName : kSpinNames)
        values.push_back(Spin(pDialog, pszName)->value());
    return values;
}

std::vector<std::string> Items(QComboBox* pList)
{
    std::vector<std::string> items;
    for (int i = 0; i < pList->count(); ++i)
        items.push_back(pList->itemText(i).toStdString());
    return items;
}

// Points the program's properties at settings owned by the fixture. What a dialog remembers can be
// read back through Hidden and reaches the next dialog of the same test, but not the next test,
// since GoogleTest makes a new fixture for each.
class NewEmfDlgTest : public test::ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        // The properties are declared before a dialog can read them, and the old owner is noted
        // before it is replaced.
        CVelzaQuorn4App::DeclareHiddenProperties(m_settings);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = &m_settings;
    }
    void TearDown() override
    {
        // The singleton outlives the fixture. Without this it would keep a pointer to m_settings
        // after that member is destroyed.
        CGProperties::getInstance().m_pApp = m_pPrevious;
        ProfileFixture::TearDown();
    }

    // The tests use 224 for the chosen type, 225 for the staves per system and 230 for the
    // measures in a system.
    int Hidden(uint32_t nID) const { return m_settings.GetHiddenPropertyValue_int(nID); }

    // Runs the dialog in one mode through the steps; a step left over fails the run.
    static int Run(CNewEmfDlg& dialog, std::deque<Step> steps, bool bPart = false)
    {
        const size_t nSteps = steps.size();
        ModalDriver driver(std::move(steps));
        // Either call blocks until a step ends the dialog, so the last step has to close it. The
        // result is the ID the dialog ended with.
        const int nResult = bPart ? dialog.DoPartModal(nullptr) : dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(static_cast<size_t>(driver.StepsRun()), nSteps);
        return nResult;
    }

    // The settings template nType gives for the paper of a new score.
    std::vector<int> TemplateValues(int nType) const
    {
        CSystemSetup system;
        system.LoadTemplate(m_templates, nType, CPageInfo().paper);
        // A staff's distance is the space to what follows it. The first staff thus gives the staff
        // spacing and the last one the system spacing; in a one-staff template both come from the
        // same entry and are equal.
        return {system.m_nStaves,
                system.m_nSystems,
                system.m_nMeasures,
                system.m_staves[0].m_nDistance,
                system.m_staves[system.m_nStaves - 1].m_nDistance,
                system.m_staves[0].m_nLineSpacing};
    }

    IPropertiesOwner m_settings;
    // A library folder of the test's own for the page set-up.
    QTemporaryDir m_data;
    IPropertiesOwner* m_pPrevious = nullptr;
    CNewScoreTemplates m_templates;
};

// An id of 0 means that no control ID is expected. A null text is not compared, as for edits and
// lists, and min and max count for spin boxes alone.
struct FormRow
{
    const char* name;
    int id;
    int editId; // the paired edit of a spin box
    const char* text;
    int min;
    int max;
};

// The ID of each spin box is 16 above that of its edit, as in 1168 and 1152. The measures pair,
// 1173 and 1157, has the highest numbers although its row is the third, so an ID cannot be derived
// from the row.
const FormRow kFormRows[] = {
    {"titleCheckBox", 1050, 0, "Title", 0, 0},
    {"titleLineEdit", 1162, 0, nullptr, 0, 0},
    {"composerCheckBox", 1051, 0, "Composer", 0, 0},
    {"composerLineEdit", 1163, 0, nullptr, 0, 0},
    {"label", 0, 0, "Part name", 0, 0},
    {"partLineEdit", 1164, 0, nullptr, 0, 0},
    {"labelSystemType", 1088, 0, "System Type in Score", 0, 0},
    {"systemTypeComboBox", 1136, 0, nullptr, 0, 0},
    {"groupBox", 0, 0, "Settings", 0, 0},
    {"label_3", 0, 0, "Staves per System", 0, 0},
    {"stavesPerSystemSpinBox", 1168, 1152, nullptr, 1, 32},
    {"label_4", 0, 0, "Number of Systems", 0, 0},
    {"numOfSystemsSpinBox", 1169, 1153, nullptr, 1, 32},
    {"label_5", 0, 0, "Measures in System", 0, 0},
    {"measuresInSystemSpinBox", 1173, 1157, nullptr, 1, 16},
    {"label_6", 0, 0, "Staff Spacing", 0, 0},
    {"staffSpacingSpinBox", 1170, 1154, nullptr, 72, 720},
    {"label_7", 0, 0, "System Spacing", 0, 0},
    {"systemSpacingSpinBox", 1171, 1155, nullptr, 120, 1200},
    {"label_8", 0, 0, "Line Spacing", 0, 0},
    {"lineSpacingSpinBox", 1172, 1156, nullptr, 18, 180},
    {"pageSetupPushButton", 1024, 0, "Page Setup...", 0, 0},
    {"tempoPushButton", 1025, 0, "Tempo...", 0, 0},
    {"insertClefsCheckBox", 1040, 0, "Insert Clef Signs Automatically", 0, 0},
};

// GetControlID returns 0 on success. A widget without an ID yields 0 here, the value the table
// uses for it.
int IdOf(QWidget* pWidget)
{
    ControlID id;
    return GetControlID(pWidget, &id) == 0 ? id.id : 0;
}

// QAbstractButton covers push buttons and check boxes alike. A widget of another kind gives an
// empty string.
QString TextOf(QWidget* pWidget)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        return pButton->text();
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        return pLabel->text();
    if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        return pGroup->title();
    return {};
}

TEST_F(NewEmfDlgTest, FormHasItsControlsTextsRangesAndTabOrder)
{
    CNewEmfDlg dialog;
    const int nResult = Run(
        dialog,
        {[](QDialog* pDialog) {
             EXPECT_EQ(pDialog->objectName(), "CNewEmfDlg");
             EXPECT_EQ(pDialog->windowTitle(), "New VelzaQuorn Document");
             for (const FormRow& row : kFormRows) {
                 SCOPED_TRACE(row.name);
                 QWidget* pWidget = Child(pDialog, row.name);
                 // ASSERT_NE returns from this step alone when a widget is missing, not from the
                 // test. Closing the dialog is left to the Cancel step that follows.
                 ASSERT_NE(pWidget, nullptr);
                 EXPECT_EQ(IdOf(pWidget), row.id);
                 if (row.text != nullptr) {
                     EXPECT_EQ(TextOf(pWidget), QString::fromUtf8(row.text));
                 }
                 if (auto* pSpin = qobject_cast<VQQtSpinBox*>(pWidget)) {
                     EXPECT_EQ(IdOf(pSpin->GetRelatedLineEdit()), row.editId);
                     EXPECT_EQ(pSpin->minimum(), row.min);
                     EXPECT_EQ(pSpin->maximum(), row.max);
                 }
             }
             EXPECT_EQ(Items(TypeList(pDialog)),
                       (std::vector<std::string>{"Solo / Part", "Piano", "Vocal, Piano", "Solo, Piano", "TAB",
                                                 "Guitar and TAB", "SA, TB", "SA, TB, Piano", "S, A, T, B",
                                                 "S, A, T, B, Piano", "Duet", "Organ", "Quartet", "Quintet",
                                                 "Small Orchestra", "Orchestra", "Drum", "Custom"}));
             // Tab order: each named widget is the next of the list in the
             // focus chain.
             const char* const order[] = {"titleLineEdit",           "composerLineEdit",       "partLineEdit",
                                          "systemTypeComboBox",      "stavesPerSystemSpinBox", "numOfSystemsSpinBox",
                                          "measuresInSystemSpinBox", "staffSpacingSpinBox",    "systemSpacingSpinBox",
                                          "lineSpacingSpinBox",      "pageSetupPushButton",    "tempoPushButton",
                                          "titleCheckBox",           "composerCheckBox",       "insertClefsCheckBox"};
             std::vector<QWidget*> listed;
             for (const char* pszName : order)
                 listed.push_back(Child(pDialog, pszName));
             for (size_t i = 0; i + 1 < listed.size(); ++i) {
                 // The focus chain is a ring that also holds widgets not in the list. Those are
                 // skipped until a listed one turns up, and that has to be the next name. The loop
                 // ends because the listed widgets are in the ring themselves.
                 QWidget* pNext = listed[i]->nextInFocusChain();
                 while (std::find(listed.begin(), listed.end(), pNext) == listed.end())
                     pNext = pNext->nextInFocusChain();
                 EXPECT_EQ(pNext, listed[i + 1]) << order[i];
             }
             // The height follows the contents.
             EXPECT_EQ(pDialog->minimumHeight(), pDialog->maximumHeight());
             for (int nType = 0; nType < CNewEmfDlg::kTypeCount; ++nType) {
                 SCOPED_TRACE(nType);
                 // The list opens on type 0, so the first pass changes nothing and checks the
                 // opening state; the passes after it check the reaction to a choice.
                 Choose(pDialog, nType);
                 ExpectCustomRows(pDialog, nType == CNewEmfDlg::kCustomType);
             }
         },
         Cancel()});
    EXPECT_EQ(nResult, CDialog::kIdCancel);
}

TEST_F(NewEmfDlgTest, DefaultsOpenOnSoloPartWithTheFirstTemplate)
{
    CNewEmfDlg dialog;
    const std::vector<int> expected = TemplateValues(0);
    const int nResult = Run(dialog, {[&](QDialog* pDialog) {
                                         EXPECT_EQ(TypeList(pDialog)->currentText(), "Solo / Part");
                                         EXPECT_EQ(SpinValues(pDialog), expected);
                                         ExpectCustomRows(pDialog, false);
                                         EXPECT_EQ(Child<QLineEdit>(pDialog, "titleLineEdit")->text(), "Untitled");
                                         EXPECT_EQ(Child<QLineEdit>(pDialog, "composerLineEdit")->text(), "");
                                         EXPECT_TRUE(Child<QCheckBox>(pDialog, "titleCheckBox")->isChecked());
                                         EXPECT_TRUE(Child<QCheckBox>(pDialog, "composerCheckBox")->isChecked());
                                         EXPECT_TRUE(Child<QCheckBox>(pDialog, "insertClefsCheckBox")->isChecked());
                                         // It would do nothing: it is not offered.
                                         EXPECT_FALSE(Child(pDialog, "tempoPushButton")->isEnabled());
                                     },
                                     Ok()});
    EXPECT_EQ(nResult, CDialog::kIdOk);
    EXPECT_EQ(dialog.m_scoreSetup.m_nSystemType, 0);
    // No title was typed: OK hands over the text the edit opened with.
    EXPECT_EQ(dialog.m_scoreSetup.m_strTitle, CString("Untitled"));
    // The page of a new score: portrait letter, paper kind of the default.
    EXPECT_EQ(dialog.m_pageInfo.orientation, 0);
    // The size is 8.5 by 11 inches at 9144 units to the inch: 8.5 * 9144 = 77724 and 11 * 9144 =
    // 100584.
    EXPECT_EQ(dialog.m_pageInfo.width, 77724);
    EXPECT_EQ(dialog.m_pageInfo.height, 100584);
    EXPECT_EQ(dialog.m_pageInfo.paper, 4);
}

TEST_F(NewEmfDlgTest, CustomIsRememberedForTheNextDialog)
{
    {
        // This dialog is destroyed before the second one is built, so what the second shows has to
        // come from the settings and not from a shared object.
        CNewEmfDlg dialog;
        Run(dialog, {[](QDialog* pDialog) {
                         Choose(pDialog, CNewEmfDlg::kCustomType);
                         EXPECT_EQ(SpinValues(pDialog), (std::vector<int>{2, 3, 4, 317, 400, 50}));
                         ExpectCustomRows(pDialog, true);
                     },
                     Ok()});
    }
    EXPECT_EQ(Hidden(224), CNewEmfDlg::kCustomType);
    CNewEmfDlg next;
    const int nResult = Run(next, {[](QDialog* pDialog) {
                                       EXPECT_EQ(TypeList(pDialog)->currentText(), "Custom");
                                       EXPECT_EQ(SpinValues(pDialog), (std::vector<int>{2, 3, 4, 317, 400, 50}));
                                       ExpectCustomRows(pDialog, true);
                                       Type(pDialog, "stavesPerSystemSpinBox", 5);
                                       Type(pDialog, "measuresInSystemSpinBox", 7);
                                   },
                                   Ok()});
    EXPECT_EQ(nResult, CDialog::kIdOk);
    // Both typed numbers reach the settings, and the staves are also checked in the system set-up
    // that is handed over.
    EXPECT_EQ(Hidden(225), 5);
    EXPECT_EQ(Hidden(230), 7);
    EXPECT_EQ(next.m_systemSetup.m_nStaves, 5);
}

TEST_F(NewEmfDlgTest, AddPartModeOffersFiveTypesAndHandsOverTheTemplateNumber)
{
    CNewEmfDlg dialog;
    const int nResult = Run(dialog,
                            {[](QDialog* pDialog) {
                                 EXPECT_EQ(Items(TypeList(pDialog)),
                                           (std::vector<std::string>{"Solo / Part", "Piano", "Duet", "Organ", "Drum"}));
                                 EXPECT_EQ(TypeList(pDialog)->currentIndex(), 0);
                                 EXPECT_FALSE(Child(pDialog, "titleLineEdit")->isEnabled());
                                 EXPECT_FALSE(Child(pDialog, "composerLineEdit")->isEnabled());
                                 EXPECT_FALSE(Child(pDialog, "tempoPushButton")->isEnabled());
                                 EXPECT_EQ(pDialog->windowTitle(), "New Part Settings");
                                 EXPECT_EQ(Child<QLabel>(pDialog, "labelSystemType")->text(), "System Type in Part");
                                 // Position 3 of the short list is Organ, which is template 11 in
                                 // the full list, so the dialog has to translate one into the
                                 // other.
                                 Choose(pDialog, 3);
                             },
                             Ok()},
                            true);
    EXPECT_EQ(nResult, CDialog::kIdOk);
    EXPECT_EQ(dialog.m_scoreSetup.m_nSystemType, 11);
    EXPECT_EQ(dialog.m_systemSetup.m_nStaves, m_templates.GetTemplate(11).m_nStaves);
    // Kept as the template number, so the next new score opens on "Organ", not "Solo, Piano".
    EXPECT_EQ(Hidden(224), 11);
    CNewEmfDlg next;
    Run(next, {[](QDialog* pDialog) { EXPECT_EQ(TypeList(pDialog)->currentText(), "Organ"); }, Cancel()});
}

TEST_F(NewEmfDlgTest, StoredTypesOutsideTheListOpenOnAListedType)
{
    // The full list runs from 0 to 17. A negative number falls back to 0, one past the end to 1,
    // and 16 is taken as it is. On OK the type handed over is the one shown, not the stored one.
    const struct
    {
        int stored;
        const char* shown;
        int type;
    } cases[] = {{-3, "Solo / Part", 0}, {18, "Piano", 1}, {40, "Piano", 1}, {16, "Drum", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        m_settings.SetHiddenPropertyValue_int(224, c.stored);
        CNewEmfDlg dialog;
        const QString strShown = QString::fromUtf8(c.shown);
        Run(dialog, {[&](QDialog* pDialog) { EXPECT_EQ(TypeList(pDialog)->currentText(), strShown); }, Ok()});
        EXPECT_EQ(dialog.m_scoreSetup.m_nSystemType, c.type);
    }
}

TEST_F(NewEmfDlgTest, OkRaisesTheSystemSpacingToTheStaffSpacing)
{
    CNewEmfDlg dialog;
    Run(dialog, {[](QDialog* pDialog) {
                     Choose(pDialog, CNewEmfDlg::kCustomType);
                     Type(pDialog, "stavesPerSystemSpinBox", 3);
                     Type(pDialog, "staffSpacingSpinBox", 500);
                     // 200 is within the box's own range of 120 to 1200 and is accepted as typed.
                     // It is OK that compares it with the staff spacing of 500 and lifts it.
                     Type(pDialog, "systemSpacingSpinBox", 200);
                 },
                 Ok()});
    EXPECT_EQ(dialog.m_scoreSetup.m_nSystemSpacing, 500);
    EXPECT_EQ(Hidden(228), 500);
    const CSystemSetup& system = dialog.m_systemSetup;
    ASSERT_EQ(system.m_nStaves, 3);
    EXPECT_EQ(system.m_nSystems, 3);
    // The first two staves carry the staff spacing and the third the system spacing, which is why
    // the loop finds 500 three times.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(system.m_staves[i].m_nDistance, 500) << i;
        EXPECT_EQ(system.m_staves[i].m_nTemplate, i) << i;
    }
}

TEST_F(NewEmfDlgTest, OneStaffCustomScoreTakesTheSystemSpacing)
{
    CNewEmfDlg dialog;
    Run(dialog, {[](QDialog* pDialog) {
                     Choose(pDialog, CNewEmfDlg::kCustomType);
                     Type(pDialog, "stavesPerSystemSpinBox", 1);
                     Type(pDialog, "staffSpacingSpinBox", 300);
                     Type(pDialog, "systemSpacingSpinBox", 640);
                 },
                 Ok()});
    ASSERT_EQ(dialog.m_systemSetup.m_nStaves, 1);
    // The single staff is also the last of its system, so it takes the 640 between systems, and
    // the staff spacing of 300 does not show in its distance.
    EXPECT_EQ(dialog.m_systemSetup.m_staves[0].m_nDistance, 640);
}

TEST_F(NewEmfDlgTest, CustomAfterPianoKeepsThePianoStaffRecords)
{
    CNewEmfDlg dialog;
    Run(dialog, {[](QDialog* pDialog) {
                     // The detour matters: Piano fills the staff records with its clefs, brackets
                     // and keys, and the change to Custom must leave those in place while the
                     // counts and distances become the custom ones.
                     Choose(pDialog, 1);
                     Choose(pDialog, CNewEmfDlg::kCustomType);
                 },
                 Ok()});
    CSystemSetup piano;
    piano.LoadTemplate(m_templates, 1, CPageInfo().paper);
    const CSystemSetup& system = dialog.m_systemSetup;
    EXPECT_EQ(system.m_nStaves, 2);
    EXPECT_EQ(system.m_nSystems, 3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(system.m_staves[i].m_nLineSpacing, piano.m_staves[i].m_nLineSpacing);
        EXPECT_EQ(system.m_staves[i].m_nBrackets, piano.m_staves[i].m_nBrackets);
        EXPECT_EQ(system.m_staves[i].m_nClef, piano.m_staves[i].m_nClef);
        EXPECT_EQ(system.m_staves[i].m_nKeySignature, piano.m_staves[i].m_nKeySignature);
        EXPECT_EQ(system.m_staves[i].m_nTemplate, i);
    }
    // The first staff has the custom staff spacing, the last one the custom system spacing.
    EXPECT_EQ(system.m_staves[0].m_nDistance, 317);
    EXPECT_EQ(system.m_staves[1].m_nDistance, 400);
}

// The keys end the dialog as its buttons do, wherever the focus is: Escape as Cancel, Enter
// as the default button, OK.
TEST_F(NewEmfDlgTest, EscapeCancelsAndEnterConfirmsFromAnyControl)
{
    // Key_Return is the main key and Key_Enter the one on the keypad, so both have to confirm.
    const struct
    {
        const char* focus;
        Qt::Key nKey;
        int nResult;
    } cases[] = {
        {"pageSetupPushButton", Qt::Key_Escape, CDialog::kIdCancel},
        {"systemTypeComboBox", Qt::Key_Escape, CDialog::kIdCancel},
        {"titleLineEdit", Qt::Key_Escape, CDialog::kIdCancel},
        {"titleLineEdit", Qt::Key_Return, CDialog::kIdOk},
        {"composerLineEdit", Qt::Key_Enter, CDialog::kIdOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + (c.nKey == Qt::Key_Escape ? " Escape" : " Enter"));
        CNewEmfDlg dialog;
        const int nResult = Run(dialog, {[&c](QDialog* pDialog) {
                                    QWidget* pFocus = Child(pDialog, c.focus);
                                    // The key goes to the focused widget first and reaches the
                                    // dialog when that widget passes it on. A control that kept
                                    // Escape or Enter to itself would leave the dialog open.
                                    pFocus->setFocus(Qt::OtherFocusReason);
                                    QTest::keyClick(pFocus, c.nKey);
                                }});
        EXPECT_EQ(nResult, c.nResult);
    }
}

TEST_F(NewEmfDlgTest, CancelKeepsOnlyTheTypeChoice)
{
    for (bool bPart : {false, true}) {
        SCOPED_TRACE(bPart);
        // The first pass leaves 1 in the setting. With 0 put back, the second dialog opens on
        // another type again and choosing Piano is a real change; position 1 is Piano in both
        // lists.
        m_settings.SetHiddenPropertyValue_int(224, 0);
        CNewEmfDlg dialog;
        const int nResult = Run(dialog, {[](QDialog* pDialog) { Choose(pDialog, 1); }, Cancel()}, bPart);
        EXPECT_EQ(nResult, CDialog::kIdCancel);
        EXPECT_EQ(Hidden(224), 1);
        EXPECT_EQ(Hidden(225), 2) << "no custom value is written";
    }
}

TEST_F(NewEmfDlgTest, AValueOutOfRangeKeepsTheDialogOpen)
{
    test::ScriptedMessageBoxResponder boxes;
    CNewEmfDlg dialog;
    const int nResult = Run(dialog, {[](QDialog* pDialog) {
                                         Choose(pDialog, CNewEmfDlg::kCustomType);
                                         Type(pDialog, "stavesPerSystemSpinBox", 7);
                                         // A text the spin box never took, in the edit that is read.
                                         QLineEdit* pEdit =
                                             Spin(pDialog, "measuresInSystemSpinBox")->GetRelatedLineEdit();
                                         // Without the blocker the new text would be signalled and
                                         // the spin box could react to it. With it, the edit alone
                                         // holds 20, which is past the upper limit of 16.
                                         const QSignalBlocker blocker(pEdit);
                                         pEdit->setText("20");
                                         Click(pDialog, QDialogButtonBox::Ok);
                                     },
                                     // Still open after the refused OK.
                                     Cancel()});
    EXPECT_EQ(nResult, CDialog::kIdCancel);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Please enter an integer between 1 and 16.");
    // The fields before the failing one were taken; the failing one and the rest were not.
    EXPECT_EQ(dialog.m_scoreSetup.m_nStavesPerSystem, 7);
    EXPECT_EQ(dialog.m_scoreSetup.m_nMeasuresInSystem, 4);
    // The setting still holds the default of 2 although the member took the 7: a refused OK
    // followed by Cancel stores no custom value.
    EXPECT_EQ(Hidden(225), 2);
}

TEST_F(NewEmfDlgTest, PageSetupTakesBackOnlyWhatOkStores)
{
    struct Case
    {
        const char* label;
        int nKind;
        QDialogButtonBox::StandardButton button;
        int32_t nMode;
    };
    // Without recognised pages the kinds are Loose Leaf, with Header Page, Facing, Facing with
    // Header Page.
    const Case cases[] = {
        {"cancel", 2, QDialogButtonBox::Cancel, CPageInfoManager::kLooseLeaf},
        {"facing", 2, QDialogButtonBox::Apply, CPageInfoManager::kFacing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CNewEmfDlg dialog;
        CPageInfo wide;
        wide.width = 12345;
        // An unusual width marks the front page, so the check after the run can tell whether the
        // page set-up replaced it. Both cases must keep it.
        dialog.m_pageTemplates.SetPageAtPosition(kPageFront, wide);
        Run(dialog, {[&c](QDialog* pDialog) {
                         // A driver within a step: the click on the button does not return until
                         // the page set-up has closed, so the inner driver is made before the
                         // click and works on that form.
                         ModalDriver pageSetup({[&c](QDialog* pForm) {
                             pForm->findChild<QComboBox*>("comboBoxMargins")->setCurrentIndex(c.nKind);
                             Click(pForm, c.button);
                         }});
                         QTest::mouseClick(Child<QPushButton>(pDialog, "pageSetupPushButton"), Qt::LeftButton);
                         EXPECT_EQ(pageSetup.StepsRun(), 1);
                     },
                     Ok()});
        // Index 2 of the kinds is Facing. Applying it changes the mode, cancelling leaves Loose
        // Leaf; in both cases the outer dialog itself ends with OK.
        EXPECT_EQ(dialog.m_pageTemplates.GetMode(), c.nMode);
        EXPECT_EQ(dialog.m_pageTemplates.GetPageAtPosition(kPageFront).width, 12345);
    }
}

// A4 in landscape chosen in the page set-up: the new score's first page is A4 lying down.
TEST_F(NewEmfDlgTest, PageSetupPaperAndOrientationShapeTheFirstPage)
{
    // A static flag shared by the whole program, so it is set before the score is built and
    // cleared at the end for the tests that follow.
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    // XDG_DATA_HOME names the folder for a user's data files. Pointing it at m_data before the
    // dialog is built keeps what is looked up through it apart from the real user's files.
    const test::ScopedEnvironment data("XDG_DATA_HOME", m_data.path().toUtf8().constData());
    CNewEmfDlg dialog;
    Run(dialog, {[](QDialog* pDialog) {
                     ModalDriver pageSetup({[](QDialog* pForm) {
                         for (const auto& [pszCombo, pszText] : {std::pair{"comboBoxTypes", "A4 (210 x 297 mm)"},
                                                                 std::pair{"comboBoxOrientation", "Landscape"}}) {
                             auto* pCombo = pForm->findChild<QComboBox*>(pszCombo);
                             // findText returns -1 for a text that is not in the list, and index
                             // -1 clears the choice, so both texts must match the entries exactly.
                             pCombo->setCurrentIndex(pCombo->findText(pszText));
                         }
                         Click(pForm, QDialogButtonBox::Apply);
                     }});
                     QTest::mouseClick(Child<QPushButton>(pDialog, "pageSetupPushButton"), Qt::LeftButton);
                     EXPECT_EQ(pageSetup.StepsRun(), 1);
                 },
                 Ok()});
    test::TestScoreDocument document;
    CScore score;
    ASSERT_TRUE(score.CreateScoreFromTemplate(&document, dialog.m_pageInfo, dialog.m_scoreSetup, dialog.m_systemSetup,
                                              dialog.m_pageTemplates, dialog.m_templates));
    const CPageInfo& first = score.GetParts()[0]->GetFirstPage()->GetPageInfo();
    // A4 upright is 75600 by 106920, which is 210 and 297 mm at 360 units to the millimetre.
    // Landscape exchanges the two.
    EXPECT_EQ(first.width, 106920);
    EXPECT_EQ(first.height, 75600);
    CProgressInterface::sWorkSyncAndDontShowProgress = false;
}

// Every type as a new document: the score built from what the dialog hands over has the
// staves, clefs and keys of the type's template.
TEST_F(NewEmfDlgTest, EveryTypeBuildsTheScoreOfItsTemplate)
{
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    // The loop uses one number both as list position and as template index, which holds only while
    // the two counts agree.
    ASSERT_EQ(m_templates.GetCount(), CNewEmfDlg::kTypeCount);
    for (int nType = 0; nType < CNewEmfDlg::kTypeCount; ++nType) {
        const CNewScoreTemplates::TemplateInfo& entry = m_templates.GetTemplate(nType);
        SCOPED_TRACE(entry.m_strId.GetString());
        // The type is stored instead of chosen in the list: the dialog opens on it and OK takes it
        // over unchanged.
        m_settings.SetHiddenPropertyValue_int(224, nType);
        CNewEmfDlg dialog;
        ASSERT_EQ(Run(dialog, {Ok()}), CDialog::kIdOk);
        ASSERT_EQ(dialog.m_scoreSetup.m_nSystemType, nType);
        // Declared before the score and so destroyed after it, which keeps the document alive for
        // as long as the score that was given its address.
        test::TestScoreDocument document;
        CScore score;
        ASSERT_TRUE(score.CreateScoreFromTemplate(&document, dialog.m_pageInfo, dialog.m_scoreSetup,
                                                  dialog.m_systemSetup, dialog.m_pageTemplates, dialog.m_templates));
        ASSERT_EQ(score.GetParts().size(), 1u);
        CSystemManager* pManager = score.GetParts()[0]->GetSystemManager();
        // Custom takes its counts from the settings, whose default is 2 staves, so the comparison
        // of clefs and keys with the template entry is left out for it.
        const bool bCustom = nType == CNewEmfDlg::kCustomType;
        const int nStaves = bCustom ? 2 : entry.m_nStaves;
        ASSERT_EQ(static_cast<int>(pManager->GetNumOfStaffs()), nStaves);
        bool bTablature = false;
        for (int k = 0; k < nStaves; ++k) {
            SCOPED_TRACE(k);
            const CSystemSetup::StaffEntry& line = dialog.m_systemSetup.m_staves[k];
            if (!bCustom) {
                EXPECT_EQ(line.m_nClef, entry.m_staves[k].m_nClef);
                EXPECT_EQ(line.m_nKeySignature, entry.m_staves[k].m_nKeySignature);
            }
            CMeasure* pFirst = pManager->GetStaffRef(k)->GetMeasureRef(0);
            ASSERT_NE(pFirst->GetBeginingClef(), nullptr);
            EXPECT_EQ(pFirst->GetBeginingClef()->GetClefType(), line.m_nClef);
            const int nKeys = pFirst->GetKeySignature() != nullptr ? pFirst->GetKeySignature()->GetCount() : 0;
            // A measure may have no key signature object, which counts as 0 signs. The set-up
            // holds the key as a signed number, so its size is compared: -3 and 3 both call for
            // three.
            EXPECT_EQ(nKeys, std::abs(line.m_nKeySignature));
            const bool bTabStaff = pManager->GetStaffRef(k)->IsTabulature();
            EXPECT_EQ(bTabStaff, line.m_nClef == kTablatureClef);
            // Remembers whether a tablature staff came up, because the template's flag speaks for
            // the whole system: it must be set when at least one staff is tablature, as in a
            // guitar staff with a TAB staff below.
            bTablature = bTablature || bTabStaff;
        }
        EXPECT_EQ(bTablature, entry.m_bTablature);
    }
    CProgressInterface::sWorkSyncAndDontShowProgress = false;
}

// A staff counts four line spacings; the last distance of the page is not needed.
TEST_F(NewEmfDlgTest, PageLayoutCheckCountsStaffHeightsAndDistances)
{
    // No dialog is run here; VerifyPageLayout works from the members set below.
    CNewEmfDlg dialog;
    dialog.m_pageInfo.height = 10000;
    dialog.m_pageInfo.topMargin = 1000;
    dialog.m_pageInfo.bottomMargin = 1000;
    dialog.m_scoreSetup.m_nSystemType = CNewEmfDlg::kCustomType;
    dialog.m_scoreSetup.m_nStavesPerSystem = 2;
    dialog.m_scoreSetup.m_nLineSpacing = 100;
    dialog.m_systemSetup.m_staves[0].m_nDistance = 1000;
    // Differs from the first staff's 1000, so that leaving out the wrong distance at the end of
    // the page would change the total.
    dialog.m_systemSetup.m_staves[1].m_nDistance = 1499;
    // Two systems end at 1000 + 2 * (400 + 1000 + 400 + 1499) - 1499 = 6099 from the top edge.
    const struct
    {
        int systems;
        int height;
        bool fits;
    } cases[] = {{2, 7101, true}, {2, 7100, false}, {3, 7101, false}};
    // With the bottom margin of 1000 taken off, a height of 7101 puts the limit at 6101 and is
    // accepted for an end at 6099, while 7100 puts it at 6100 and is refused. Three systems end at
    // 1000 + 3 * 3299 - 1499 = 9398, far past the limit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        dialog.m_scoreSetup.m_nNumberOfSystems = c.systems;
        dialog.m_pageInfo.height = c.height;
        EXPECT_EQ(dialog.VerifyPageLayout(), c.fits);
    }
}

// From construction to the first paint; the template list is read at every construction.
TEST_F(NewEmfDlgTest, FirstPaintComesSoon)
{
    // Installed on the application, the filter sees the events of its widgets in the main thread.
    // The window's object name picks out the dialog, and nFirst is written once, as -1 stands for
    // no paint yet.
    struct PaintWatch : QObject
    {
        QElapsedTimer timer;
        qint64 nFirst = -1;
        bool eventFilter(QObject* pObject, QEvent* pEvent) override
        {
            // The window's first paint may reach any of its widgets first.
            auto* pWidget = qobject_cast<QWidget*>(pObject);
            if (nFirst < 0 && pEvent->type() == QEvent::Paint && pWidget != nullptr
                && pWidget->window()->objectName() == "CNewEmfDlg")
                nFirst = timer.elapsed();
            // False lets the event go on to its receiver; true would swallow it and stop the
            // painting that is being timed.
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    // Started ahead of the constructor, so that the time for building the dialog is counted too.
    watch.timer.start();
    CNewEmfDlg dialog;
    Run(dialog, {[&](QDialog* pDialog) {
            // The step may come before the first paint, so it waits for up to 2000 ms. EXPECT lets
            // the step go on to Cancel even when the wait fails, which ends the run.
            EXPECT_TRUE(QTest::qWaitFor([&] { return watch.nFirst >= 0; }, 2000));
            Click(pDialog, QDialogButtonBox::Cancel);
        }});
    qApp->removeEventFilter(&watch);
    ASSERT_GE(watch.nFirst, 0);
    // The figure goes into GoogleTest's report as a property of this test, so that runs can be
    // compared; the line printed after it is for the console.
    RecordProperty("first_paint_ms", static_cast<int>(watch.nFirst));
    std::printf("new score dialog: first paint after %lld ms\n", static_cast<long long>(watch.nFirst));
    // Generous for a loaded machine; the aim is well below it.
    EXPECT_LT(watch.nFirst, 1000);
}

// The theme is held for the length of this function, around both the building and the run of the
// dialog. A free function cannot reach the fixture's protected Run, so it has a driver of its own.
QImage Shoot(std::unique_ptr<CTheme> pTheme, bool bPart)
{
    test::ScopedTheme theme(std::move(pTheme));
    QImage image;
    CNewEmfDlg dialog;
    ModalDriver driver({[&](QDialog* pDialog) {
                            QPalette palette = pDialog->palette();
                            // The theme's colours are laid over the palette the dialog already has
                            // and set on it before the grab. The picture is taken in this step
                            // because the next one closes the dialog.
                            theme->SetColors(palette);
                            pDialog->setPalette(palette);
                            image = pDialog->grab().toImage();
                        },
                        Cancel()});
    if (bPart)
        dialog.DoPartModal(nullptr);
    else
        dialog.DoModal();
    return image;
}

TEST_F(NewEmfDlgTest, Screenshot)
{
    const QString strPath = test::ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const QImage light = Shoot(std::make_unique<CLightTheme>(), false);
    const QImage lightPart = Shoot(std::make_unique<CLightTheme>(), true);
    const QImage dark = Shoot(std::make_unique<CDarkTheme>(), false);
    const QImage darkPart = Shoot(std::make_unique<CDarkTheme>(), true);
    // The two pictures stand side by side: the widths add up and the taller one sets the height.
    // The white fill covers what a shorter one leaves free, as a new QImage starts with undefined
    // pixels.
    QImage left(light.width() + lightPart.width(), qMax(light.height(), lightPart.height()), QImage::Format_RGB32);
    left.fill(Qt::white);
    {
        // The inner block ends the painter, and with it the painting, before the image is handed
        // on for saving.
        QPainter painter(&left);
        painter.drawImage(0, 0, light);
        painter.drawImage(light.width(), 0, lightPart);
    }
    QImage right(dark.width() + darkPart.width(), qMax(dark.height(), darkPart.height()), QImage::Format_RGB32);
    right.fill(Qt::white);
    {
        QPainter painter(&right);
        painter.drawImage(0, 0, dark);
        painter.drawImage(dark.width(), 0, darkPart);
    }
    EXPECT_TRUE(test::SaveSideBySide(left, right, strPath)) << strPath.toStdString();
}

} // namespace
} // namespace vq
