/*
 * Tests the button wrapper over the Qt widgets it can stand for: push buttons, check boxes, radio
 * buttons, group boxes and radio groups. A CWnd is attached to a plain parent widget, and buttons
 * are then either created under it or bound to existing child widgets by control id. State is set
 * through the wrapper and read back from both the wrapper and the widget. Signal spies confirm
 * that changes made from code stay silent. The radio group tests add a shared button group,
 * through which one widget can speak for its neighbours.
 */
#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/BitmapButton.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/VQQtRadioButtonG.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

namespace vq::test_button {

// Reads the id and kind recorded for a widget. A failed lookup is reported by the EXPECT, and the
// caller then compares whatever the fresh ControlID holds.
ControlID IdentityOf(QWidget* pWidget)
{
    ControlID controlID;
    EXPECT_EQ(GetControlID(pWidget, &controlID), 0);
    return controlID;
}

// Watches every signal a dialog connects to on a button.
class ButtonSpies
{
public:
    explicit ButtonSpies(QAbstractButton* pButton)
        : m_toggled(pButton, &QAbstractButton::toggled), m_clicked(pButton, &QAbstractButton::clicked),
          m_pressed(pButton, &QAbstractButton::pressed)
    {}
    // Counts cannot be negative, so a sum of zero means that none of the three signals fired.
    qsizetype Count() const { return m_toggled.count() + m_clicked.count() + m_pressed.count(); }

private:
    QSignalSpy m_toggled;
    QSignalSpy m_clicked;
    QSignalSpy m_pressed;
};

class ButtonControlTest : public ::testing::Test
{
protected:
    // The widget is declared before the wrapper, so it exists when it is attached here and is
    // destroyed after the wrapper.
    ButtonControlTest() { m_parent.Attach(&m_parentWidget); }

    QWidget m_parentWidget;
    CWnd m_parent;
};

TEST_F(ButtonControlTest, CreateMakesTheWidgetOfTheButtonStyle)
{
    struct Case
    {
        uint32_t dwStyle;
        const char* pszWidgetClass; // null: no widget, Create fails
        uint32_t nKind;
        const char* pszName;
    };
    // The style picks the widget class. Styles 1 and 2 have none, so their rows carry a null class
    // name and expect a failure.
    const Case cases[] = {
        {0, "QPushButton", kControlKindButton, "BS_PUSHBUTTON"},
        {3, "QCheckBox", kControlKindCheckBox, "BS_AUTOCHECKBOX"},
        {7, "QGroupBox", kControlKindStatic, "BS_GROUPBOX"},
        {9, "QRadioButton", kControlKindRadio, "BS_AUTORADIOBUTTON"},
        {12, "vq::VQQtRadioButtonG", kControlKindRadioGroup, "radio group"},
        {1, nullptr, 0, "BS_DEFPUSHBUTTON"},
        {2, nullptr, 0, "BS_CHECKBOX"},
    };
    // Raised before each use, so the first button gets 101 and no two buttons under the shared
    // parent have the same id.
    uint32_t nID = 100;
    for (const Case& c : cases) {
        CButton button;
        const bool bCreated = button.Create("Go", c.dwStyle, CRect(0, 0, 80, 20), &m_parent, ++nID);
        if (c.pszWidgetClass == nullptr) {
            EXPECT_FALSE(bCreated) << c.pszName;
            EXPECT_EQ(button.m_hWnd, nullptr) << c.pszName;
            // Without a widget the checks below would go through a null m_hWnd.
            continue;
        }
        ASSERT_TRUE(bCreated) << c.pszName;
        EXPECT_STREQ(button.m_hWnd->metaObject()->className(), c.pszWidgetClass) << c.pszName;
        EXPECT_EQ(button.m_hWnd->parentWidget(), &m_parentWidget) << c.pszName;
        EXPECT_EQ(IdentityOf(button.m_hWnd).kind, c.nKind) << c.pszName;
        EXPECT_EQ(IdentityOf(button.m_hWnd).id, static_cast<int>(nID)) << c.pszName;
        // A group box is no QAbstractButton, so the cast gives null and its text is not checked
        // here. The radio group does pass the cast and has to be left out by its style.
        if (auto* pButton = qobject_cast<QAbstractButton*>(button.m_hWnd);
            pButton != nullptr && c.dwStyle != CButton::kStyleRadioGroup) {
            EXPECT_EQ(pButton->text(), "Go") << c.pszName;
        }
    }
}

TEST_F(ButtonControlTest, SetCheckChecksAboveZeroAndFiresNothing)
{
    CButton box;
    ASSERT_TRUE(box.Create("Box", CButton::kStyleAutoCheckBox, CRect(0, 0, 80, 20), &m_parent, 1));
    auto* pBox = qobject_cast<QCheckBox*>(box.m_hWnd);
    ASSERT_NE(pBox, nullptr);
    ButtonSpies spies(pBox);
    // Watched separately because ButtonSpies covers signals of the common button base, and this
    // one belongs to QCheckBox.
    QSignalSpy stateChanged(pBox, &QCheckBox::stateChanged);

    struct Case
    {
        int nState;
        unsigned int nExpected;
    };
    // The expected states alternate 1, 0, 1, 0, 1 from an unchecked start, so each call really
    // changes the box and would fire a signal if it were not silenced. The value 2 must give plain
    // checked, not the partial state.
    const Case cases[] = {{2, 1}, {-1, 0}, {1, 1}, {0, 0}, {7, 1}};
    for (const Case& c : cases) {
        box.SetCheck(c.nState);
        EXPECT_EQ(box.GetCheck(), c.nExpected) << "state " << c.nState;
        EXPECT_EQ(box.Mac_GetValue(), static_cast<int>(c.nExpected)) << "state " << c.nState;
        EXPECT_NE(pBox->checkState(), Qt::PartiallyChecked) << "state " << c.nState;
    }
    EXPECT_EQ(spies.Count(), 0);
    EXPECT_EQ(stateChanged.count(), 0);
    // Silence must be temporary: a box left blocked would no longer report the user's clicks.
    EXPECT_FALSE(pBox->signalsBlocked());
}

TEST_F(ButtonControlTest, SetCheckMakesAPushButtonCheckableAndLeavesAGroupBoxAlone)
{
    CButton push;
    ASSERT_TRUE(push.Create("Push", CButton::kStylePushButton, CRect(0, 0, 80, 20), &m_parent, 1));
    auto* pPush = qobject_cast<QPushButton*>(push.m_hWnd);
    ASSERT_NE(pPush, nullptr);
    ASSERT_FALSE(pPush->isCheckable());
    ButtonSpies spies(pPush);
    // Qt ignores setChecked on a button that is not checkable, so SetCheck must make it checkable
    // before it sets the state.
    push.SetCheck(1);
    EXPECT_TRUE(pPush->isCheckable());
    EXPECT_TRUE(pPush->isChecked());
    push.SetCheck(0);
    EXPECT_TRUE(pPush->isCheckable()) << "a button made checkable stays checkable";
    EXPECT_EQ(push.GetCheck(), 0u);
    EXPECT_EQ(spies.Count(), 0);

    push.SetState(true);
    EXPECT_TRUE(pPush->isDown());
    push.SetState(false);
    EXPECT_FALSE(pPush->isDown());

    CButton group;
    ASSERT_TRUE(group.Create("Group", CButton::kStyleGroupBox, CRect(0, 0, 80, 20), &m_parent, 2));
    // A group box has neither a check nor a pressed state. Both calls must pass without effect,
    // and the value reads as 0.
    group.SetCheck(1);
    group.SetState(true);
    EXPECT_EQ(group.GetCheck(), 0u);
    EXPECT_EQ(group.Mac_GetValue(), 0);
}

TEST_F(ButtonControlTest, ButtonStyleIsTheLowByteOfTheWholeStyleWord)
{
    CButton button;
    ASSERT_TRUE(button.Create("B", CButton::kStyleAutoCheckBox, CRect(0, 0, 80, 20), &m_parent, 1));
    EXPECT_EQ(button.GetButtonStyle(), CButton::kStyleAutoCheckBox);
    const uint32_t dwBefore = button.GetStyle();
    // The call returns the previous whole style word. Afterwards GetButtonStyle gives 0x1234 &
    // 0xFF = 0x34.
    EXPECT_EQ(button.SetButtonStyle(0x1234), dwBefore);
    EXPECT_EQ(button.GetButtonStyle(), 0x34u);
    EXPECT_EQ(button.GetStyle(), 0x1234u) << "the whole style word is replaced";
}

TEST_F(ButtonControlTest, GetCheckedRadioButtonFindsTheFirstCheckedId)
{
    // Non-exclusive buttons, so that two of them can be checked at once.
    auto add = [this](int nID, bool bChecked) {
        // The parent widget owns the button and deletes it, so the raw pointer need not be kept.
        auto* pButton = new QRadioButton(&m_parentWidget);
        pButton->setAutoExclusive(false);
        pButton->setChecked(bChecked);
        CWnd::SetControlID(pButton, nID, 0);
    };
    add(1001, false);
    add(1002, true);
    add(1003, true);

    struct Case
    {
        int nFirst;
        int nLast;
        int nExpected;
        const char* pszName;
    };
    // With 1002 and 1003 both checked, the range 1001 to 1003 gives the lower id. A result of 0
    // means no checked button, which is also the answer when the bounds are reversed. The range
    // from 995 first passes six ids without any button.
    const Case cases[] = {
        {1001, 1003, 1002, "first checked in range"},
        {1003, 1001, 0, "last below first"},
        {1003, 1003, 1003, "single checked id"},
        {1001, 1001, 0, "single unchecked id"},
        {995, 1003, 1002, "ids without a button do not count as checked"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_parent.GetCheckedRadioButton(c.nFirst, c.nLast), c.nExpected) << c.pszName;
}

TEST_F(ButtonControlTest, GetDlgItemWrapsEachButtonKindAsAButton)
{
    struct Case
    {
        QWidget* pWidget;
        int nID;
        uint32_t nKind;
        bool bButton;
        bool bCombo;
        bool bEdit;
        const char* pszName;
    };
    const Case cases[] = {
        {new QPushButton(&m_parentWidget), 1, kControlKindButton, true, false, false, "push button"},
        {new QCheckBox(&m_parentWidget), 2, kControlKindCheckBox, true, false, false, "check box"},
        {new QRadioButton(&m_parentWidget), 3, kControlKindRadio, true, false, false, "radio button"},
        {new VQQtRadioButtonG(&m_parentWidget), 4, kControlKindRadioGroup, true, false, false, "radio group"},
        {new QComboBox(&m_parentWidget), 5, kControlKindCombo, false, true, false, "combo box"},
        {new QLineEdit(&m_parentWidget), 6, kControlKindEdit, false, false, true, "line edit"},
    };
    for (const Case& c : cases) {
        // The last argument is 0 for each widget, so the differing kinds expected below have to
        // come from the widgets' own types.
        CWnd::SetControlID(c.pWidget, c.nID, 0);
        CWnd* pWrapper = m_parent.GetDlgItem(c.nID);
        ASSERT_NE(pWrapper, nullptr) << c.pszName;
        EXPECT_EQ(dynamic_cast<CButton*>(pWrapper) != nullptr, c.bButton) << c.pszName;
        EXPECT_EQ(dynamic_cast<CComboBox*>(pWrapper) != nullptr, c.bCombo) << c.pszName;
        EXPECT_EQ(dynamic_cast<CEdit*>(pWrapper) != nullptr, c.bEdit) << c.pszName;
        EXPECT_EQ(IdentityOf(pWrapper->m_hWnd).kind, c.nKind) << c.pszName;
        // A second lookup must return the same wrapper, so that callers may compare or keep the
        // pointer while the item exists.
        EXPECT_EQ(m_parent.GetDlgItem(c.nID), pWrapper) << c.pszName;
    }
}

// Three radio-group widgets in one button group; the window stands for the first.
class RadioGroupTest : public ::testing::Test
{
protected:
    // The buttons join the group in index order, and the first gets an id. The parent has to be
    // attached before SubclassDlgItem, which looks for that id among its children.
    RadioGroupTest()
    {
        for (int i = 0; i < 3; ++i) {
            m_buttons.push_back(new VQQtRadioButtonG(&m_parentWidget));
            m_group.addButton(m_buttons.back());
        }
        CWnd::SetControlID(m_buttons[0], 40, 0);
        m_parent.Attach(&m_parentWidget);
        m_button.SubclassDlgItem(40, &m_parent);
    }

    QWidget m_parentWidget;
    // The group does not own its buttons; the parent widget does. As m_parentWidget is declared
    // first it is destroyed last, so the buttons are still alive when the group goes.
    QButtonGroup m_group;
    std::vector<VQQtRadioButtonG*> m_buttons;
    CWnd m_parent;
    CButton m_button;
};

TEST_F(RadioGroupTest, ValueIsTheGroupsCheckedIndexAndSettingItIsSilent)
{
    ASSERT_EQ(m_button.m_hWnd, m_buttons[0]);
    EXPECT_EQ(m_button.Mac_GetValue(), -1) << "no button checked";

    std::vector<std::unique_ptr<ButtonSpies>> spies;
    for (VQQtRadioButtonG* pButton : m_buttons)
        spies.push_back(std::make_unique<ButtonSpies>(pButton));
    // The group has signals of its own. Blocking the buttons alone would not silence them, so it
    // is watched as well.
    QSignalSpy groupToggled(&m_group, &QButtonGroup::buttonToggled);

    struct Case
    {
        int nValue;
        int nExpected;
    };
    // Valid indexes are 0 to 2. The value 3 is out of range and leaves button 1 checked, and so
    // does -1: the group cannot be returned to the unchecked state this way.
    const Case cases[] = {{2, 2}, {0, 0}, {1, 1}, {3, 1}, {-1, 1}};
    for (const Case& c : cases) {
        m_button.Mac_SetValue(c.nValue);
        EXPECT_EQ(m_button.Mac_GetValue(), c.nExpected) << "value " << c.nValue;
    }
    for (size_t i = 0; i < spies.size(); ++i) {
        EXPECT_EQ(spies[i]->Count(), 0) << "button " << i;
        EXPECT_FALSE(m_buttons[i]->signalsBlocked()) << "button " << i;
    }
    EXPECT_EQ(groupToggled.count(), 0);
    EXPECT_FALSE(m_group.signalsBlocked());
}

TEST_F(RadioGroupTest, BlockingAndEnablingReachTheWholeGroup)
{
    // The calls go to different members in turn, since any of them may act for the group and not
    // just the one with the id.
    m_buttons[1]->blockSignals(true);
    for (VQQtRadioButtonG* pButton : m_buttons)
        EXPECT_TRUE(pButton->signalsBlocked());
    m_buttons[1]->blockSignals(false);
    for (VQQtRadioButtonG* pButton : m_buttons)
        EXPECT_FALSE(pButton->signalsBlocked());

    m_buttons[2]->setEnabled(false);
    for (VQQtRadioButtonG* pButton : m_buttons)
        EXPECT_FALSE(pButton->isEnabled());
    m_buttons[0]->setEnabled(true);
    for (VQQtRadioButtonG* pButton : m_buttons)
        EXPECT_TRUE(pButton->isEnabled());
}

TEST(RadioGroupWidget, WithoutAButtonGroupItHasNoButtons)
{
    VQQtRadioButtonG lone;
    EXPECT_EQ(lone.checkedIndex(), -1);
    // Index 0 means the first button of the group. A widget without a group has no such button,
    // not even itself, so it stays unchecked.
    lone.setCheckedIndex(0);
    EXPECT_FALSE(lone.isChecked());
    EXPECT_EQ(lone.checkedIndex(), -1);
    lone.blockSignals(true);
    EXPECT_FALSE(lone.signalsBlocked()) << "the group's blocking reaches no button";
}

TEST_F(ButtonControlTest, AutoLoadWithoutLoadableBitmapsFailsAndKeepsTheSize)
{
    auto* pWidget = new QPushButton("Play", &m_parentWidget);
    // An unusual size makes it noticeable if AutoLoad resized the button although it had no bitmap
    // to fit it to.
    pWidget->resize(77, 33);
    CWnd::SetControlID(pWidget, 7, 0);
    CBitmapButton button;
    EXPECT_FALSE(button.AutoLoad(7, &m_parent));
    EXPECT_EQ(button.m_hWnd, pWidget) << "the item is bound even when its bitmaps are missing";
    EXPECT_EQ(pWidget->size(), QSize(77, 33));
    EXPECT_EQ(pWidget->minimumSize(), QSize(0, 0));

    CBitmapButton unbound;
    // Here the id itself is missing, so the failure comes before any bitmap matters.
    EXPECT_FALSE(unbound.AutoLoad(99, &m_parent));
}

TEST_F(ButtonControlTest, DrawItemMessagesReachDrawItem)
{
    class CRecordingButton : public CButton
    {
    public:
        tagDRAWITEMSTRUCT* m_pDrawn = nullptr;
        void DrawItem(tagDRAWITEMSTRUCT* pRecord) override { m_pDrawn = pRecord; }
    };
    CRecordingButton button;
    tagDRAWITEMSTRUCT record{};
    int64_t nResult = 0;
    // No widget is needed: the address of the record is passed as an integer, and the button must
    // hand the same address on to DrawItem.
    EXPECT_TRUE(button.OnChildNotify(0x002B, 0, reinterpret_cast<intptr_t>(&record), &nResult));
    EXPECT_EQ(button.m_pDrawn, &record);
}

} // namespace vq::test_button
