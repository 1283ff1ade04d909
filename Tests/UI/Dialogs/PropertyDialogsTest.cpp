// The property dialogs of the score driven as a user drives them: what each shows of its
// record, what OK hands back and that Cancel hands back nothing; the range dialog's coupling
// and defaults, the staff dialog's spacing button and its question before hiding a staff.

#include "UI/ScoreView/PropertyDialogRunner.h"

#include "UI/ScoreView/VelzaQuorn4View.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedCheckedMessageBox.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <deque>
#include <functional>

namespace vq {
namespace {

using test::ModalDriver;
using Step = ModalDriver::Step;
// The answers of a yes-no message box.
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// Finds a child widget by type and object name. The function returns a value, so gtest's ASSERT
// cannot be used in it; the EXPECT puts the missing name into the failure before the caller uses
// the pointer.
template <class Widget>
Widget* Field(QDialog* pDialog, const char* pszName)
{
    auto* pWidget = pDialog->findChild<Widget*>(QString::fromLatin1(pszName));
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
}

// Runs one dialog with the steps; the dialog's result.
int Drive(const std::function<int()>& run, std::deque<Step> steps)
{
    // The driver has to exist before run is called, because run blocks until the steps have ended
    // the dialog. The timeout check tells a dialog that was closed by its steps from one that was
    // left hanging.
    ModalDriver driver(std::move(steps));
    const int nResult = run();
    EXPECT_FALSE(driver.TimedOut());
    return nResult;
}

// The settings the dialogs store into, declared for the test.
class DialogSettings : public IPropertiesOwner
{
public:
    // Installs itself as the application's settings. 1063 is created as a plain property and read
    // back with the plain getter; 1030 and 8365 are hidden ones and need the hidden getters. The
    // trill's 1030 starts at 8, so the 16 stored by the test is a visible change.
    DialogSettings()
    {
        InitializeProperties(false);
        CreateItem_bool(1063, false, true);
        InitializeHiddenProperties(false);
        CreateItem_int(1030, false, 8);
        CreateItem_bool(8365, false, true);
        // The previous owner is saved before it is replaced, and the destructor puts it back. The
        // object must therefore outlive the dialogs run in the test, and the pointer does not
        // dangle afterwards.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~DialogSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// A record whose values start at 70 and 130. The user's defaults, 60 and 120, differ from both the
// values and the factory's defaults, so a test can see which pair a button applied.
RangeDialogFields CrescendoRecord()
{
    RangeDialogFields fields;
    fields.nCaptionID = 61453;
    fields.nMinimum = 10;
    fields.nMaximum = 200;
    fields.nValue1 = 70;
    fields.nValue2 = 130;
    fields.nUserDefault1 = 60;
    fields.nUserDefault2 = 120;
    fields.nFactoryDefault1 = 70;
    fields.nFactoryDefault2 = 130;
    fields.coupling = RangeDialogFields::Coupling::kSecondNotBelowFirst;
    fields.bNameShown = true;
    fields.strName = CString("cresc.");
    return fields;
}

} // namespace

TEST(PropertyDialogsTest, TheRangeDialogShowsItsRecordAndCouplesTheValues)
{
    CPropertyDialogRunner runner;
    RangeDialogFields fields = CrescendoRecord();
    const int nResult = Drive([&] { return runner.RunRangeDialog(fields); }, {[](QDialog* pDialog) {
                                  EXPECT_EQ(pDialog->objectName(), QStringLiteral("CDynaChunkPropDlg"));
                                  EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Crescendo Properties"));
                                  // isVisibleTo asks whether the widget would show with its
                                  // dialog, so it tells a deliberately hidden field from one whose
                                  // window is not up.
                                  EXPECT_FALSE(Field<QCheckBox>(pDialog, "none")->isVisibleTo(pDialog));
                                  EXPECT_TRUE(Field<QLineEdit>(pDialog, "edit1")->isVisibleTo(pDialog));
                                  EXPECT_EQ(Field<QLineEdit>(pDialog, "edit1")->text(), QStringLiteral("cresc."));
                                  // The second value never falls below the first.
                                  Field<QSpinBox>(pDialog, "spinBoxStart")->setValue(150);
                                  // 150 is above the second value of 130, which is pulled up to
                                  // it. Lowering the second to 100 then pulls the first down from
                                  // 150, so the coupling works both ways and both end at 100.
                                  EXPECT_EQ(Field<QSpinBox>(pDialog, "spinBoxEnd")->value(), 150);
                                  Field<QSpinBox>(pDialog, "spinBoxEnd")->setValue(100);
                                  EXPECT_EQ(Field<QSpinBox>(pDialog, "spinBoxStart")->value(), 100);
                                  // The blanks at both ends are there to be trimmed: the record
                                  // gets "poco cresc.".
                                  Field<QLineEdit>(pDialog, "edit1")->setText(QStringLiteral("  poco cresc. "));
                                  Field<QCheckBox>(pDialog, "applyToLib")->setChecked(true);
                                  Press(pDialog, QDialogButtonBox::Ok);
                              }});
    EXPECT_EQ(nResult, kDialogOK);
    EXPECT_EQ(fields.nValue1, 100);
    EXPECT_EQ(fields.nValue2, 100);
    EXPECT_STREQ(fields.strName.GetString(), "poco cresc.");
    // The dialog reports the wish to save as default in the record; the reset flag is separate and
    // stays false because its button was not pressed.
    EXPECT_TRUE(fields.bSaveAsDefault);
    EXPECT_FALSE(fields.bDefaultsReset);
}

TEST(PropertyDialogsTest, TheRangeDialogsDefaultButtonsAndCancel)
{
    CPropertyDialogRunner runner;
    RangeDialogFields fields = CrescendoRecord();
    // The user's defaults, then the factory's, which become the user's.
    Drive([&] { return runner.RunRangeDialog(fields); }, {[](QDialog* pDialog) {
              // The user's pair of 60 and 120 replaces the 70 and 130 shown.
              Field<QPushButton>(pDialog, "btnDefault")->click();
              EXPECT_EQ(Field<QSpinBox>(pDialog, "spinBoxStart")->value(), 60);
              EXPECT_EQ(Field<QSpinBox>(pDialog, "spinBoxEnd")->value(), 120);
              // Resetting changes the stored defaults only, not what is shown.
              Field<QPushButton>(pDialog, "btnResetDefaults")->click();
              EXPECT_EQ(Field<QSpinBox>(pDialog, "spinBoxStart")->value(), 60);
              Press(pDialog, QDialogButtonBox::Ok);
          }});
    EXPECT_TRUE(fields.bDefaultsReset);
    // OK carries the reset into the record: the factory's 70 and 130 have overwritten the user's
    // 60 and 120.
    EXPECT_EQ(fields.nUserDefault1, 70);
    EXPECT_EQ(fields.nUserDefault2, 130);

    // A new record, because the first run has already changed the user's defaults in the other
    // one.
    RangeDialogFields untouched = CrescendoRecord();
    const int nResult = Drive([&] { return runner.RunRangeDialog(untouched); }, {[](QDialog* pDialog) {
                                  // Both a value and the defaults are changed before Cancel, so
                                  // the checks below show that neither reaches the record, not
                                  // even the reset that its button had already made in the dialog.
                                  Field<QSpinBox>(pDialog, "spinBoxStart")->setValue(190);
                                  Field<QPushButton>(pDialog, "btnResetDefaults")->click();
                                  Press(pDialog, QDialogButtonBox::Cancel);
                              }});
    EXPECT_EQ(nResult, kDialogCancel);
    EXPECT_EQ(untouched.nValue1, 70);
    EXPECT_FALSE(untouched.bDefaultsReset);
}

TEST(PropertyDialogsTest, EachSymbolDialogHandsBackWhatTheUserLeft)
{
    // Made before any dialog runs, since the trill dialog writes its default to the settings and
    // not just to its record.
    DialogSettings settings;
    CPropertyDialogRunner runner;

    KeySignatureDialogFields key;
    key.nIndex = 4;
    Drive([&] { return runner.RunKeySignatureDialog(key); }, {[](QDialog* pDialog) {
              EXPECT_EQ(Field<QComboBox>(pDialog, "combo1")->currentIndex(), 4);
              Field<QComboBox>(pDialog, "combo1")->setCurrentIndex(9);
              Field<QCheckBox>(pDialog, "check1")->setChecked(true);
              Press(pDialog, QDialogButtonBox::Ok);
          }});
    EXPECT_EQ(key.nIndex, 9);
    EXPECT_TRUE(key.bNoCourtesy);

    // A measure without repeat or split choice: the two flags disable combo2 and check2. The
    // repeat index of 1 must come back untouched from the disabled combo, while the page layout is
    // still taken over.
    BarlineDialogFields barline;
    barline.bRepeatEnabled = false;
    barline.nRepeatIndex = 1;
    barline.bSplitEnabled = false;
    Drive([&] { return runner.RunBarlineDialog(barline); }, {[](QDialog* pDialog) {
              EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Measure Properties"));
              EXPECT_FALSE(Field<QComboBox>(pDialog, "combo2")->isEnabled());
              EXPECT_FALSE(Field<QCheckBox>(pDialog, "check2")->isEnabled());
              Field<QComboBox>(pDialog, "combo6")->setCurrentIndex(2);
              Press(pDialog, QDialogButtonBox::Ok);
          }});
    EXPECT_EQ(barline.nRepeatIndex, 1);
    EXPECT_EQ(barline.nPageLayout, 2);

    TrillDialogFields trill;
    Drive([&] { return runner.RunTrillDialog(trill); }, {[](QDialog* pDialog) {
              Field<QSlider>(pDialog, "slider1")->setValue(16);
              Field<QCheckBox>(pDialog, "applyToLib")->setChecked(true);
              Press(pDialog, QDialogButtonBox::Ok);
          }});
    EXPECT_EQ(trill.nLevel, 16);
    // The record's nLevel holds the same 16, but this reads the settings, where the ticked
    // applyToLib has put it in place of 8.
    EXPECT_EQ(CGProperties::getInstance().m_pApp->GetHiddenPropertyValue_int(1030), 16)
        << "the trill dialog stores its default itself";

    // For a rest the notehead choice is disabled and parameter 0 is hidden. Only parameter 2 is
    // edited, from 50 to 80, so aChanged must mark index 2 and leave the other three false, even
    // though OK reads the whole dialog.
    StemDialogFields stem;
    stem.bRest = true;
    stem.aParam = {50, 30, 50, 15};
    Drive([&] { return runner.RunStemDialog(stem); }, {[](QDialog* pDialog) {
              EXPECT_FALSE(Field<QComboBox>(pDialog, "comboNotehead")->isEnabled());
              EXPECT_FALSE(Field<QSpinBox>(pDialog, "spinBoxParam0")->isVisibleTo(pDialog)) << "a rest has no staccato";
              Field<QSpinBox>(pDialog, "spinBoxParam2")->setValue(80);
              // The tick belongs to parameter 2 and comes back as GetBoolValue(2, 0).
              Field<QCheckBox>(pDialog, "checkApplyAll2")->setChecked(true);
              Press(pDialog, QDialogButtonBox::Ok);
          }});
    EXPECT_EQ(stem.aChanged, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(stem.aParam[2], 80);
    EXPECT_TRUE(stem.GetBoolValue(2, 0));

    // The percussion map: a right click on the middle position of a one-line staff removes its
    // drum, and the map comes back with it.
    DrumSetDialogFields drums;
    drums.nLines = 1;
    // The position must hold a drum at the start, or the check for 0 after the click would pass
    // without anything having been removed.
    EXPECT_NE(drums.drumSet.GetMidiPitch(1, CDrumSet::kFirstPositionWord + 12), 0);
    Drive([&] { return runner.RunDrumSetDialog(drums); }, {[](QDialog* pDialog) {
              // The point is in the coordinates of drumStatic and has to hit the position 12 after
              // the first, the one both pitch checks read. A change to the widget's size or
              // drawing can move it.
              QTest::mouseClick(Field<QWidget>(pDialog, "drumStatic"), Qt::RightButton, {}, QPoint(250, 200));
              Press(pDialog, QDialogButtonBox::Ok);
          }});
    EXPECT_EQ(drums.drumSet.GetMidiPitch(1, CDrumSet::kFirstPositionWord + 12), 0);

    // The multiple-measure rest's count runs 1..127 and has no buttons: Return confirms, Escape
    // keeps what was there.
    MultiRestDialogFields rest;
    rest.nCount = 12;
    EXPECT_EQ(Drive([&] { return runner.RunMultiRestDialog(rest); }, {[](QDialog* pDialog) {
                        EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Multiple-measure Rest"));
                        // Without buttons the Press helper has nothing to click, which is why this
                        // dialog is ended by keys.
                        EXPECT_TRUE(pDialog->findChildren<QAbstractButton*>().isEmpty());
                        auto* pCount = Field<QSpinBox>(pDialog, "scrollBar1");
                        EXPECT_EQ(pCount->value(), 12);
                        EXPECT_EQ(pCount->maximum(), 127);
                        pCount->setValue(40);
                        // Return goes to the spin box, where the user's focus would be, and must
                        // still end the dialog with 1.
                        QTest::keyClick(pCount, Qt::Key_Return);
                    }}),
              1);
    EXPECT_EQ(rest.nCount, 40);
    // The second run opens on the 40 just confirmed. 99 is entered, but Escape ends with 2 and the
    // record stays at 40.
    EXPECT_EQ(Drive([&] { return runner.RunMultiRestDialog(rest); }, {[](QDialog* pDialog) {
                        Field<QSpinBox>(pDialog, "scrollBar1")->setValue(99);
                        QTest::keyClick(pDialog, Qt::Key_Escape);
                    }}),
              2);
    EXPECT_EQ(rest.nCount, 40);
}

TEST(PropertyDialogsTest, TheStaffDialogAsksBeforeHidingAndEndsForTheSpacingDialog)
{
    DialogSettings settings;
    CPropertyDialogRunner runner;
    StaffDialogFields fields;
    // A scope other than 0, for which hiding is allowed after the question; the last part of the
    // test uses 0.
    fields.nScope = 3;
    // The spacing button ends the dialog by itself, with its own result, so the step presses no
    // OK.
    EXPECT_EQ(Drive([&] { return runner.RunStaffDialog(fields); },
                    {[](QDialog* pDialog) { Field<QPushButton>(pDialog, "openSpacing")->click(); }}),
              StaffDialogFields::kOpenSpacing);

    // "No" keeps the dialog open; "Yes" with the check ticked hides and stops asking.
    test::ScriptedCheckedMessageBox boxes({{kAnswerNo, false}, {kAnswerYes, true}});
    const int nResult = Drive([&] { return runner.RunStaffDialog(fields); }, {[](QDialog* pDialog) {
                                  Field<QComboBox>(pDialog, "visibility")->setCurrentIndex(2);
                                  // The first OK meets the scripted "No" and returns with the
                                  // dialog still up, so the same step can go on. The second meets
                                  // "Yes" with the check ticked and closes it.
                                  Press(pDialog, QDialogButtonBox::Ok);
                                  EXPECT_TRUE(pDialog->isVisible());
                                  Press(pDialog, QDialogButtonBox::Ok);
                              }});
    EXPECT_EQ(nResult, kDialogOK);
    EXPECT_EQ(fields.nVisibility, 2);
    // One box for each OK. A dialog that stopped asking after "No" would give one box and fail
    // here.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_NE(boxes.Boxes().front().text.find("loss of notation"), std::string::npos);
    // The ticked check has switched the question off in the settings, so the run below needs no
    // further scripted answer.
    EXPECT_FALSE(CGProperties::getInstance().m_pApp->GetPropertyValue_bool(1063));

    // Every part at once cannot be hidden.
    fields.nScope = 0;
    Drive([&] { return runner.RunStaffDialog(fields); }, {[](QDialog* pDialog) {
              // With scope 0 the choice of entry 2 is turned back to 1 at once, before OK, and 1
              // is what the record gets.
              Field<QComboBox>(pDialog, "visibility")->setCurrentIndex(2);
              EXPECT_EQ(Field<QComboBox>(pDialog, "visibility")->currentIndex(), 1);
              Press(pDialog, QDialogButtonBox::Ok);
          }});
    EXPECT_EQ(fields.nVisibility, 1);
}

TEST(PropertyDialogsTest, TheGrandStaffNoticeShowsUntilItsCheckIsTicked)
{
    DialogSettings settings;
    // The first answer leaves the check clear, so the notice must come again; the second ticks it.
    // Two answers for three calls suffice because the last call shows nothing.
    test::ScriptedCheckedMessageBox boxes({{kAnswerYes, false}, {kAnswerYes, true}});
    for (int i = 0; i < 3; ++i)
        CVelzaQuorn4View::ShowGrandStaffDynamicsNotice();
    ASSERT_EQ(boxes.Boxes().size(), 2u) << "the third time the notice is no longer wanted";
    const CCheckedMessageBox::Box& box = boxes.Boxes().front();
    EXPECT_EQ(box.caption, "Dynamic Markings for Piano");
    // rfind with start position 0 can match at the beginning alone, so this tests how the text
    // starts and leaves the rest of its wording free.
    EXPECT_EQ(box.text.rfind("For scores with two parts joined by a Grand Staff (e.g. piano), ", 0), 0u);
    EXPECT_EQ(box.checkText, "Don't show this message again.");
    EXPECT_EQ(box.style, 64u);
    // The tick is kept in hidden property 8365, which was created true and is what silences the
    // third call.
    EXPECT_FALSE(CGProperties::getInstance().m_pApp->GetHiddenPropertyValue_bool(8365));
}

} // namespace vq
