// Binding of property items to the controls of a dialog form, whose widgets carry their
// control identities.

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Properties/PMGenerator.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QWidget>

#include <map>
#include <memory>

namespace {

using namespace vq;

// One rectangle serves for all declarations, because the form's controls are found by id and not
// by place.
const CRect kRect(0, 0, 100, 20);

// The form owns the new widget as its Qt parent, so the returned pointer must not be deleted. The
// id makes the widget findable, and the kind says what sort of control it stands for.
template <class TWidget>
TWidget* AddControl(QWidget& form, int nID, uint32_t nKind)
{
    auto* pWidget = new TWidget(&form);
    SetControlID(pWidget, ControlID{nID, nKind});
    return pWidget;
}

// Tests declare items through the generator, put widgets with matching ids on the form, and then
// attach the items to it. Attaching is an explicit step in each test, so a widget has to be added
// before it.
class PropertyItemDialogTest : public ::testing::Test
{
protected:
    // Forms rarely carry every declared control; the lookups of the missing ones stay quiet.
    vq::test::ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    CPropertiesManager m_set{false};
    CPMGenerator m_generator;
    QWidget m_form;

    // The generator needs its set before the first declaration.
    void SetUp() override { m_generator.SetPM(&m_set); }
};

// A radio's id is the item's id plus its value, so values 0 to 2 are looked up as 8208, 8209 and
// 8210.
TEST_F(PropertyItemDialogTest, RadioGroupBindsByItemIdPlusValue)
{
    m_generator.CreateItem_int(8208, false, 0);
    m_generator.ItemStatic("Mode", kRect, 0, 0, 0);
    for (int nValue = 0; nValue < 3; ++nValue)
        m_generator.ItemRadio("r", kRect, 1, nValue);
    QRadioButton* radios[3];
    for (int i = 0; i < 3; ++i)
        radios[i] = AddControl<QRadioButton>(m_form, 8208 + i, kControlKindRadio);
    // This label stands for a form's static text that carries no id of its own. It must not be
    // taken for the static declared above, so three controls are attached and not four.
    AddControl<QLabel>(m_form, 0xFFFF, kControlKindStatic);

    CPropertyItem* pItem = m_set.GetItem(8208);
    pItem->AttachDialogItem(&m_form);
    ASSERT_EQ(pItem->GetAttachedControls().size(), 3u) << "controls without id stay unbound";
    EXPECT_EQ(pItem->GetCheckedRadio(), 3) << "none checked";

    // The radio is checked behind the item's back, which shows that GetCheckedRadio reads the
    // widgets and keeps no copy of the choice.
    radios[1]->setChecked(true);
    EXPECT_EQ(pItem->GetCheckedRadio(), 1);
    pItem->CheckRadio(2);
    EXPECT_FALSE(radios[1]->isChecked());
    EXPECT_TRUE(radios[2]->isChecked());
    EXPECT_EQ(pItem->GetCheckedRadio(), 2);
    // Sibling QRadioButtons are exclusive by default, and Qt then ignores setChecked(false) on the
    // checked one. Clearing the whole group therefore takes more than unchecking each radio, and
    // this call guards that.
    pItem->CheckRadio(3);
    EXPECT_EQ(pItem->GetCheckedRadio(), 3) << "an index past the radios unchecks them all";

    EXPECT_EQ(pItem->GetRadioPos(8210), 2);
    // An unknown id gives 0, which is also the position of the first radio. A caller that must
    // tell the two apart has to ask HasWindowID.
    EXPECT_EQ(pItem->GetRadioPos(9999), 0);
    EXPECT_TRUE(pItem->HasWindowID(8209));
    // 8211 is the first id past the three radios, 8208 + 3.
    EXPECT_FALSE(pItem->HasWindowID(8211));

    pItem->DestroyDialogItem();
    EXPECT_TRUE(pItem->GetAttachedControls().empty());
}

TEST_F(PropertyItemDialogTest, ControlsArePreparedByKind)
{
    m_generator.CreateItem_int(100, false, 0);
    m_generator.ItemSpin(kRect, 1, 0, 100000);
    m_generator.CreateItem_int(200, false, 0);
    m_generator.ItemEdit(kRect, 1, kWndSpin, -5, 70000);
    m_generator.CreateItem_double(300, false, 0.0);
    // The floating-point limits pick the overload for a double spin box; the whole numbers given
    // to item 100 pick the integer one.
    m_generator.ItemSpin(kRect, 1, 0.25, 8.5);
    m_generator.CreateItem_int(400, false, 0);
    m_generator.ItemCombo(std::vector<CString>{"Horizontal", "Vertical"}, kRect, 1, false);
    m_generator.CreateItem_int(500, false, 0);
    // The slider is declared with a static for its text, but the form has none. The slider still
    // has to receive its range.
    m_generator.ItemSlider(kRect, 10, 500, 1, kWndStatic, kRect, "%d%%");
    m_generator.CreateItem_int(600, false, 0);
    m_generator.ItemCheck("missing", kRect, 1);

    auto* pSpin = AddControl<QSpinBox>(m_form, 100, kControlKindSpin);
    auto* pEdit = AddControl<QLineEdit>(m_form, 200, kControlKindEdit);
    // The spin button of an edit is found at the edit's id plus one, here 201.
    auto* pEditSpin = AddControl<QSpinBox>(m_form, 201, kControlKindSpin);
    auto* pDoubleSpin = AddControl<QDoubleSpinBox>(m_form, 300, kControlKindDoubleSpin);
    auto* pCombo = AddControl<QComboBox>(m_form, 400, kControlKindCombo);
    auto* pSlider = AddControl<QSlider>(m_form, 500, kControlKindSlider);
    for (const auto& [nID, pItem] : m_set.GetItems())
        pItem->AttachDialogItem(&m_form);

    // The whole 32-bit range: a 16-bit cut would turn 0..100000 into 0..-31072.
    EXPECT_EQ(pSpin->minimum(), 0);
    EXPECT_EQ(pSpin->maximum(), 100000);
    EXPECT_EQ(pEditSpin->minimum(), -5);
    EXPECT_EQ(pEditSpin->maximum(), 70000);
    // The vectors are compared whole, so both the members and their order count: the edit first,
    // then its spin.
    const std::vector<QWidget*> editControls = {pEdit, pEditSpin};
    EXPECT_EQ(m_set.GetItem(200)->GetAttachedControls(), editControls) << "the spin follows its edit";
    // QDoubleSpinBox rounds its limits to its number of decimals, two by default; 0.25 and 8.5 fit
    // into that unchanged.
    EXPECT_DOUBLE_EQ(pDoubleSpin->minimum(), 0.25);
    EXPECT_DOUBLE_EQ(pDoubleSpin->maximum(), 8.5);
    ASSERT_EQ(pCombo->count(), 2);
    EXPECT_EQ(pCombo->itemText(1), QString("Vertical"));
    EXPECT_EQ(pSlider->minimum(), 10);
    EXPECT_EQ(pSlider->maximum(), 500);
    EXPECT_TRUE(m_set.GetItem(600)->GetAttachedControls().empty()) << "a control the form lacks";
}

TEST_F(PropertyItemDialogTest, PagesShowTheirItemsControlsAndForgetThem)
{
    m_generator.CreatePage(50002u);
    m_generator.CreateGroup(52029u, kRect);
    m_generator.CreateItem_bool(65, false, false);
    m_generator.ItemCheck(52030u, kRect, 1);
    m_generator.CreatePage(50000u);
    m_generator.CreateGroup(52029u, kRect);
    m_generator.CreateItem_bool(66, false, false);
    m_generator.ItemCheck(52032u, kRect, 1);
    // Plain widgets are enough, as the test only looks at whether they are hidden and needs
    // nothing but their id and kind.
    QWidget* pFirst = AddControl<QWidget>(m_form, 65, kControlKindCheckBox);
    QWidget* pSecond = AddControl<QWidget>(m_form, 66, kControlKindCheckBox);
    for (const auto& [nID, pItem] : m_set.GetItems())
        pItem->AttachDialogItem(&m_form);

    // The argument is the position in order of declaration, not the title id: 1 is the page titled
    // 50000. Showing it also has to hide the controls of page 0.
    m_set.ShowDialogPage(1);
    EXPECT_TRUE(pFirst->isHidden());
    EXPECT_FALSE(pSecond->isHidden());

    m_set.DestroyDialogPages();
    EXPECT_TRUE(m_set.GetItem(65)->GetAttachedControls().empty());
    EXPECT_TRUE(m_set.GetItem(66)->GetAttachedControls().empty());
}

// Only the second page has a form in the map, which is keyed by title id. The list follows the
// order of declaration and not the ids, so 50002 comes before 50000. The stack gets an entry for
// the page without a form too, which keeps its indexes equal to the list's rows.
TEST_F(PropertyItemDialogTest, FillPagesListsTitlesAndStacksFormsByTitleId)
{
    m_generator.CreatePage(50002u);
    m_generator.CreatePage(50000u);
    std::map<uint32_t, std::unique_ptr<QWidget>> forms;
    forms[50000] = std::make_unique<QWidget>();
    QWidget* pForm = forms[50000].get();

    QListWidget list;
    QStackedWidget stack;
    m_set.FillPages(&list, &stack, forms);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QString("User Interface"));
    EXPECT_EQ(list.item(1)->text(), QString("Units & zoom"));
    ASSERT_EQ(stack.count(), 2);
    EXPECT_NE(stack.widget(0), pForm) << "a page without form gets an empty one";
    EXPECT_EQ(stack.widget(1), pForm);
    // Adding the form to the stack made the stack its parent. The stack is declared after the map
    // and so is destroyed first, and it would delete the form that the map's unique_ptr deletes
    // again.
    pForm->setParent(nullptr); // the map keeps its form
}

} // namespace
