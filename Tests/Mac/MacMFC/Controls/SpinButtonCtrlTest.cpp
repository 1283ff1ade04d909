/*
 * Exercises integer and floating-point spin box wrappers, the line edit paired with the spin box
 * widget, and the wrapper that GetDlgItem picks for a widget. The fixture puts Qt widgets on one
 * form, gives them control IDs and binds wrapper objects to them by ID; its tests then drive the
 * wrapper and read the widget, or the reverse. A signal spy shared by the fixture's tests counts
 * valueChanged and teardown demands zero, so a test that steps the box as a user would must clear
 * the spy before it ends. Tests outside the fixture build their own widgets.
 */
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/DoubleSpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QWidget>

namespace vq::test_spin {

// A form with a spin box and a line edit serving as its buddy, bound the way a dialog binds
// them. The dialog's valueChanged handler must never run for a change made from code.
class SpinButtonCtrlTest : public ::testing::Test
{
protected:
    static constexpr int kSpinID = 510;
    static constexpr int kBuddyID = 511;

    // The IDs have to be in place before SetUp, because SubclassDlgItem finds each widget by its
    // ID under the attached form.
    SpinButtonCtrlTest()
        : m_pSpinBox(new VQQtSpinBox(&m_dialogWidget)), m_pBuddyEdit(new QLineEdit(&m_dialogWidget)),
          m_valueChanged(m_pSpinBox, &QSpinBox::valueChanged)
    {
        CWnd::SetControlID(m_pSpinBox, kSpinID, 0);
        CWnd::SetControlID(m_pBuddyEdit, kBuddyID, 0);
        m_dialog.Attach(&m_dialogWidget);
    }

    // The binding is done here and not in the constructor because a fatal gtest assertion returns
    // from its function, which a constructor does not allow.
    void SetUp() override
    {
        ASSERT_TRUE(m_spin.SubclassDlgItem(kSpinID, &m_dialog));
        ASSERT_TRUE(m_buddy.SubclassDlgItem(kBuddyID, &m_dialog));
    }

    void TearDown() override
    {
        EXPECT_EQ(m_valueChanged.count(), 0);
        // A box left with its signals blocked would also keep the count above at zero, so this
        // rules out a pass for the wrong reason.
        EXPECT_FALSE(m_pSpinBox->signalsBlocked());
    }

    // Declared first so that it is built before its children and destroyed after the spy and the
    // wrappers. It owns the spin box and the line edit as their Qt parent, so the raw pointers
    // below are never deleted here.
    QWidget m_dialogWidget;
    VQQtSpinBox* m_pSpinBox;
    QLineEdit* m_pBuddyEdit;
    // Has to stay below m_pSpinBox: members are initialized in declaration order, and the spy
    // connects to that pointer.
    QSignalSpy m_valueChanged;
    CWnd m_dialog;
    CSpinButtonCtrl m_spin;
    CWnd m_buddy;
};

TEST_F(SpinButtonCtrlTest, ReversedRangeCountsDownAndANormalRangeCountsUpAgain)
{
    // A lower bound above the upper one is stored as sorted limits plus a direction flag: 10, 1
    // becomes 1..10 reversed.
    m_spin.SetRange(10, 1);
    EXPECT_EQ(m_pSpinBox->minimum(), 1);
    EXPECT_EQ(m_pSpinBox->maximum(), 10);
    EXPECT_TRUE(m_pSpinBox->IsReverse());
    m_spin.SetPos(5);
    m_pSpinBox->stepBy(1);
    EXPECT_EQ(m_pSpinBox->value(), 4) << "the up arrow decreases a reversed spin box";

    // The reverse flag has to be cleared again by an ordinary range, not only set by a reversed
    // one.
    m_spin.SetRange(1, 5);
    EXPECT_EQ(m_pSpinBox->minimum(), 1);
    EXPECT_EQ(m_pSpinBox->maximum(), 5);
    EXPECT_FALSE(m_pSpinBox->IsReverse());
    m_valueChanged.clear(); // the user's own steps above
}

TEST_F(SpinButtonCtrlTest, RangeAsSixteenBitPair)
{
    struct Case
    {
        int nLower;
        int nUpper;
        uint32_t nExpected;
    };
    // The upper bound fills the high 16 bits and the lower bound the low 16: 100 is 0x64, which
    // gives 0x00640000, and -1 is cut to 0xFFFF. The pair 5, 2 comes back as low 2 and high 5, so
    // the packed value does not tell that the range is reversed.
    const Case cases[] = {{0, 100, 0x00640000u}, {-1, 1, 0x0001FFFFu}, {5, 2, 0x00050002u}};
    for (const Case& c : cases) {
        m_spin.SetRange32(c.nLower, c.nUpper);
        EXPECT_EQ(m_spin.GetRange(), c.nExpected) << c.nLower << ".." << c.nUpper;
    }
    int nLower = 7;
    int nUpper = 7;
    // Neither bound fits in 16 bits, so an implementation that went through the packed pair would
    // fail here.
    m_spin.SetRange32(-70000, 70000);
    m_spin.GetRange32(&nLower, &nUpper);
    EXPECT_EQ(nLower, -70000) << "the whole 32-bit range comes back";
    EXPECT_EQ(nUpper, 70000);
    m_spin.SetRange32(5, 2);
    // A null output pointer is accepted and skipped. The lower bound read is the smaller number,
    // 2, although 5 was passed first.
    m_spin.GetRange32(&nLower, nullptr);
    EXPECT_EQ(nLower, 2);
    m_spin.GetRange(nLower, nUpper);
    EXPECT_EQ(nLower, 2);
    EXPECT_EQ(nUpper, 5);
}

TEST_F(SpinButtonCtrlTest, PositionWithoutBuddy)
{
    m_spin.SetRange32(0, 100);
    EXPECT_EQ(m_spin.SetPos(30), 0);
    // 200 is stored as 100, but the return value is the earlier 30, so a caller cannot learn from
    // it that the new position was clamped.
    EXPECT_EQ(m_spin.SetPos(200), 30) << "the value before the change";
    EXPECT_EQ(m_spin.GetPos(), 100) << "Qt clamps to the range";
}

TEST_F(SpinButtonCtrlTest, GetPosTakesTheLeadingNumberOfTheBuddysText)
{
    // From here on GetPos answers from the buddy's text and not from the spin box value.
    m_spin.SetBuddy(&m_buddy);
    EXPECT_EQ(m_spin.GetBuddy(), &m_buddy);
    struct Case
    {
        int nUpper;
        const char* pszText;
        int nExpected;
        int nSpinValue;
    };
    // The returned number is not clamped, but the spin box is: "42abc" in 0..10 returns 42 and
    // leaves the box at 10, and " -3" returns -3 and leaves it at 0. Text without a leading number
    // counts as 0, and the box, at 10 before "abc", drops to 0 as well.
    const Case cases[] = {
        {100, "42abc", 42, 42}, {10, "42abc", 42, 10}, {100, "abc", 0, 0}, {100, " -3", -3, 0}, {100, "", 0, 0}};
    for (const Case& c : cases) {
        m_spin.SetRange32(0, c.nUpper);
        m_pBuddyEdit->setText(c.pszText);
        EXPECT_EQ(m_spin.GetPos(), c.nExpected) << '"' << c.pszText << "\" range 0.." << c.nUpper;
        EXPECT_EQ(m_pSpinBox->value(), c.nSpinValue) << '"' << c.pszText << "\" range 0.." << c.nUpper;
    }
}

TEST_F(SpinButtonCtrlTest, SetPosKeepsTheBuddysTextInStep)
{
    // The position is set before the buddy is bound, so the box already holds 7 when the line edit
    // gets its unrelated text.
    m_spin.SetRange32(0, 100);
    m_spin.SetPos(7);
    m_spin.SetBuddy(&m_buddy);

    // Writing the text clears the line edit's modified flag; it tells whether SetPos wrote.
    m_pBuddyEdit->setText("x");
    m_pBuddyEdit->setModified(true);
    // The box needs no change here, so SetPos cannot return early on an equal value alone; it has
    // to compare the buddy's text too.
    EXPECT_EQ(m_spin.SetPos(7), 7);
    EXPECT_EQ(m_pBuddyEdit->text(), "7") << "same value, other text: rewritten";
    EXPECT_FALSE(m_pBuddyEdit->isModified());

    m_pBuddyEdit->setModified(true);
    EXPECT_EQ(m_spin.SetPos(7), 7);
    EXPECT_TRUE(m_pBuddyEdit->isModified()) << "same value and text: nothing changes";

    EXPECT_EQ(m_spin.SetPos(9), 7);
    EXPECT_EQ(m_pBuddyEdit->text(), "9");
    EXPECT_EQ(m_pSpinBox->value(), 9);
}

TEST_F(SpinButtonCtrlTest, ThePairedLineEditFollowsChangesMadeFromCode)
{
    m_spin.SetRange32(0, 100);
    // The fixture still expects no valueChanged for these calls, so a pairing that relied on that
    // signal alone would leave the line edit stale.
    m_spin.SetPos(12);
    EXPECT_EQ(m_pSpinBox->GetRelatedLineEdit()->text(), "12");
    // Narrowing the range moves the value from 12 to 5, and the text has to follow that clamp just
    // as it follows SetPos.
    m_spin.SetRange32(0, 5);
    EXPECT_EQ(m_pSpinBox->GetRelatedLineEdit()->text(), "5");
}

TEST_F(SpinButtonCtrlTest, UpAndDownStepOnlyAControlWithAParent)
{
    m_spin.SetRange32(0, 10);
    m_spin.SetPos(5);
    m_spin.OnUp();
    EXPECT_EQ(m_pSpinBox->value(), 6);
    m_spin.OnDown();
    m_spin.OnDown();
    EXPECT_EQ(m_pSpinBox->value(), 4);
    // The reversed range keeps the value 4, and OnUp then goes down to 3, so OnUp honours the
    // direction flag.
    m_spin.SetRange32(10, 0);
    m_spin.OnUp();
    EXPECT_EQ(m_pSpinBox->value(), 3);
    m_valueChanged.clear(); // steps are user actions

    // This box has no parent widget. Attaching still succeeds, but OnUp has to leave the value at
    // 5.
    QSpinBox orphanWidget;
    CWnd::SetControlID(&orphanWidget, 1, 0);
    CSpinButtonCtrl orphan;
    ASSERT_TRUE(orphan.Attach(&orphanWidget));
    orphanWidget.setValue(5);
    orphan.OnUp();
    EXPECT_EQ(orphanWidget.value(), 5);
    orphan.Detach();
}

TEST(VQQtSpinBoxTest, ThePairedLineEditSetsTheValue)
{
    VQQtSpinBox spinBox;
    spinBox.setRange(-100, 100);
    QLineEdit* pLineEdit = spinBox.GetRelatedLineEdit();
    ASSERT_NE(pLineEdit, nullptr);
    // A maximum size of zero keeps the paired line edit from taking any room on screen while its
    // text stays usable.
    EXPECT_EQ(pLineEdit->maximumSize(), QSize(0, 0));
    struct Case
    {
        const char* pszTyped;
        int nExpected;
    };
    // Text that does not convert sets 0. The eleven-digit number overflows an int and also gives
    // 0, not the maximum of 100. Both zero cases follow a nonzero value, so a box that merely kept
    // its old value would fail.
    const Case cases[] = {{"12", 12}, {"letters", 0}, {"-7", -7}, {"99999999999", 0}, {"3", 3}};
    for (const Case& c : cases) {
        pLineEdit->setText(c.pszTyped);
        EXPECT_EQ(spinBox.value(), c.nExpected) << '"' << c.pszTyped << '"';
    }
    spinBox.setValue(44);
    EXPECT_EQ(pLineEdit->text(), "44");
}

TEST(VQQtSpinBoxTest, AnEchoOfTheSpinBoxsOwnTextKeepsTheValue)
{
    VQQtSpinBox spinBox;
    spinBox.setRange(0, 100);
    // The suffix makes the echoed text "25%", which is no plain number. Treating that echo as
    // typed input must not replace 25, for instance with the 0 that "letters" gives.
    spinBox.setSuffix("%");
    spinBox.setValue(25);
    EXPECT_EQ(spinBox.GetRelatedLineEdit()->text(), "25%");
    EXPECT_EQ(spinBox.value(), 25);
}

// Reads the arrows' enabled state the way the style asks for it.
class ProbeSpinBox : public VQQtSpinBox
{
public:
    using VQQtSpinBox::stepEnabled;
};

TEST(VQQtSpinBoxTest, AReversedSpinBoxSwapsItsArrows)
{
    struct Case
    {
        bool bReverse;
        bool bReadOnly;
        bool bWrapping;
        int nValue;
        int nAfterUp;
        bool bUpEnabled;
        bool bDownEnabled;
    };
    // With the range 0..10, a reversed box at 0 cannot go further up, so its up arrow is off and
    // the value stays 0; at 10 the down arrow is off. Read-only turns both arrows off, yet stepBy
    // from code still moves 5 to 4. Wrapping keeps both on, and up from 0 lands on 10.
    const Case cases[] = {{false, false, false, 5, 6, true, true},    {true, false, false, 5, 4, true, true},
                          {true, false, false, 0, 0, false, true},    {true, false, false, 10, 9, true, false},
                          {false, false, false, 10, 10, false, true}, {true, true, false, 5, 4, false, false},
                          {true, false, true, 0, 10, true, true}};
    for (const Case& c : cases) {
        ProbeSpinBox spinBox;
        spinBox.setRange(0, 10);
        spinBox.SetReverse(c.bReverse);
        spinBox.setReadOnly(c.bReadOnly);
        spinBox.setWrapping(c.bWrapping);
        spinBox.setValue(c.nValue);
        // Read before the step, because the step can change the answer: a reversed box at 10 moves
        // to 9, where both arrows are on.
        const auto enabled = spinBox.stepEnabled();
        EXPECT_EQ(enabled.testFlag(QAbstractSpinBox::StepUpEnabled), c.bUpEnabled)
            << "case value " << c.nValue << " reverse " << c.bReverse;
        EXPECT_EQ(enabled.testFlag(QAbstractSpinBox::StepDownEnabled), c.bDownEnabled)
            << "case value " << c.nValue << " reverse " << c.bReverse;
        spinBox.stepBy(1);
        EXPECT_EQ(spinBox.value(), c.nAfterUp) << "case value " << c.nValue << " reverse " << c.bReverse;
    }
}

TEST(DoubleSpinButtonCtrlTest, PositionAndRangeWithoutSignals)
{
    QWidget form;
    auto* pSpinBox = new QDoubleSpinBox(&form);
    pSpinBox->setDecimals(1);
    CWnd::SetControlID(pSpinBox, 1, 0);
    QSignalSpy valueChanged(pSpinBox, &QDoubleSpinBox::valueChanged);
    CDoubleSpinButtonCtrl spin;
    // GetPos has to cope with having no widget and answers zero.
    EXPECT_EQ(spin.GetPos(), 0.0) << "unbound";
    ASSERT_TRUE(spin.Attach(pSpinBox));
    spin.SetRange(0.0, 10.0);
    EXPECT_EQ(spin.SetPos(2.4), 0.0);
    EXPECT_DOUBLE_EQ(spin.GetPos(), 2.4);
    EXPECT_DOUBLE_EQ(spin.SetPos(12.0), 2.4) << "the value before the change";
    EXPECT_DOUBLE_EQ(spin.GetPos(), 10.0) << "clamped to the range";
    // Covers the range change and both position changes, including the clamped one.
    EXPECT_EQ(valueChanged.count(), 0);
    EXPECT_FALSE(pSpinBox->signalsBlocked());
    spin.Detach();
}

TEST(SpinButtonCtrlCreate, MakesASpinBoxFromZeroToAHundred)
{
    QWidget form;
    CWnd parent;
    parent.Attach(&form);
    CSpinButtonCtrl spin;
    tagRECT rect{0, 0, 40, 20};
    ASSERT_TRUE(spin.CreateEx(0, 0, rect, &parent, 77));
    auto* pSpinBox = qobject_cast<QSpinBox*>(spin.m_hWnd);
    ASSERT_NE(pSpinBox, nullptr);
    EXPECT_EQ(pSpinBox->parentWidget(), &form);
    EXPECT_EQ(pSpinBox->minimum(), 0);
    // Qt's own default maximum is 99, so the 100 has to come from CreateEx.
    EXPECT_EQ(pSpinBox->maximum(), 100);
    EXPECT_EQ(pSpinBox->value(), 0);
    EXPECT_EQ(spin.GetDlgCtrlID(), 77);
    // The lookup returns the very object that created the control, not a second wrapper for the
    // same widget.
    EXPECT_EQ(parent.GetDlgItem(77), &spin);
    spin.DestroyWindow();
    parent.Detach();
}

TEST(ControlWrappers, GetDlgItemMakesTheWrapperOfEachKind)
{
    QWidget form;
    CWnd::SetControlID(new QSpinBox(&form), 1, 0);
    CWnd::SetControlID(new QDoubleSpinBox(&form), 2, 0);
    CWnd::SetControlID(new QListWidget(&form), 3, 0);
    CWnd::SetControlID(new QProgressBar(&form), 4, 0);
    CWnd::SetControlID(new QTableWidget(&form), 5, 0);
    CWnd dialog;
    dialog.Attach(&form);
    EXPECT_NE(dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(1)), nullptr);
    EXPECT_NE(dynamic_cast<CDoubleSpinButtonCtrl*>(dialog.GetDlgItem(2)), nullptr);
    auto* pList = dynamic_cast<CListBox*>(dialog.GetDlgItem(3));
    ASSERT_NE(pList, nullptr);
    // Index 0 shows that the wrapper is bound to the empty list widget and works, not merely that
    // it has the right type.
    EXPECT_EQ(pList->AddString("works"), 0);
    // A repeated lookup has to give the same object, so pointers from earlier calls stay usable.
    EXPECT_EQ(dialog.GetDlgItem(3), pList);
    EXPECT_EQ(dialog.GetDlgItem(4), nullptr) << "progress bars have no wrapper";
    EXPECT_EQ(dialog.GetDlgItem(5), nullptr) << "tables have no wrapper";
    dialog.DestroyWindow();
}

} // namespace vq::test_spin
