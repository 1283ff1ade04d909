// Property items and a dialog's controls: the older path that makes the controls itself, the
// spin button's buddy when binding to a form, and the self-painting static of the items.

#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Properties/Dialog/PropertiesItemCtrl.h"
#include "Mac/MacMFC/Properties/PMGenerator.h"
#include "Mac/MacMFC/Properties/PropertiesGroup.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Support/PaintCanvas.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QWidget>

#include <vector>

namespace vq {
namespace {

// The ids lie ten apart because the controls of one item take neighbouring ids: the edit's spin
// button gets 8241, and the radios with values 0 to 2 get 8260 to 8262.
constexpr uint32_t kEditItem = 8240;
constexpr uint32_t kComboItem = 8250;
constexpr uint32_t kRadioItem = 8260;

// at() throws for an id the group does not hold, so a failed declaration ends the test at once
// instead of handing out a null item.
CPropertyItem* ItemOf(CPropertiesGroup& group, uint32_t nID)
{
    return group.GetItems().at(nID);
}

// A set with one page and one group holding an edit with spin, a combo and three radios,
// made into controls of a bare dialog by the older path.
class LegacyCreationTest : public ::testing::Test
{
protected:
    // The generator works on whatever was created last, so page, group, item and control have to
    // be declared in this order. The controls themselves come into being only in
    // CreateDialogPages, which is why the dialog is attached to its widget first.
    LegacyCreationTest() : m_set(false)
    {
        m_dialog.Attach(&m_dialogWidget);
        CPMGenerator generator;
        generator.SetPM(&m_set);
        generator.CreatePage(CString("Page"));
        generator.CreateGroup(CString("Group"), CRect(10, 10, 200, 200));
        generator.CreateItem_int(kEditItem, false, 0);
        generator.ItemEdit(CRect(0, 0, 60, 20), SWndDescr::kRoleValue, kWndSpin, 0, 100000);
        generator.CreateItem_int(kComboItem, false, 0);
        generator.ItemCombo(std::vector<CString>{"x", "y"}, CRect(0, 30, 60, 50), SWndDescr::kRoleValue, false);
        generator.CreateItem_int(kRadioItem, false, 0);
        // The radios share one item and differ by value: value 0 sits at top 60, value 1 at 80 and
        // value 2 at 100, each 15 high.
        for (int nValue = 0; nValue < 3; ++nValue)
            generator.ItemRadio("r", CRect(0, 60 + 20 * nValue, 60, 75 + 20 * nValue), SWndDescr::kRoleValue, nValue);
        m_pGroup = m_set.GetPages().at(0)->GetGroups().at(0);
        m_set.CreateDialogPages(&m_dialog, 5, 5, nullptr);
    }

    // The controls go while the dialog is still attached to its widget, and only then is the
    // widget released. One test has already destroyed the pages when this runs, so
    // DestroyDialogPages has to accept a second call.
    ~LegacyCreationTest() override
    {
        m_set.DestroyDialogPages();
        m_dialog.Detach();
    }

    // Members are destroyed in reverse order, so the set goes before the dialog object and the
    // widget goes last; keep the widget declared first.
    QWidget m_dialogWidget;
    CWnd m_dialog;
    CPropertiesManager m_set;
    CPropertiesGroup* m_pGroup = nullptr;
};

TEST_F(LegacyCreationTest, ControlsAreMadeHiddenAndPrepared)
{
    EXPECT_EQ(m_pGroup->GetGroupBoxCount(), 1u);

    // The order of the attached controls matters here: index 0 is the edit and index 1 its spin
    // button.
    const std::vector<QWidget*>& edit = ItemOf(*m_pGroup, kEditItem)->GetAttachedControls();
    ASSERT_EQ(edit.size(), 2u) << "the edit and its spin button";
    EXPECT_EQ(CWnd::FromHandle(edit[0])->GetDlgCtrlID(), static_cast<int>(kEditItem));
    auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandle(edit[1]));
    ASSERT_NE(pSpin, nullptr);
    EXPECT_EQ(pSpin->GetDlgCtrlID(), static_cast<int>(kEditItem + 1));
    ASSERT_NE(pSpin->GetBuddy(), nullptr);
    EXPECT_EQ(pSpin->GetBuddy()->m_hWnd, edit[0]);
    auto* pSpinBox = qobject_cast<QSpinBox*>(edit[1]);
    ASSERT_NE(pSpinBox, nullptr);
    // Cut to 16 bits, 100000 would become 100000 - 65536 = 34464, or -31072 when read as signed.
    EXPECT_EQ(pSpinBox->maximum(), 100000) << "the whole range, not one cut to 16 bits";

    const std::vector<QWidget*>& combo = ItemOf(*m_pGroup, kComboItem)->GetAttachedControls();
    ASSERT_EQ(combo.size(), 1u);
    // findChild searches only below a widget, never the widget itself, so the second lookup covers
    // a control that is the combo box rather than a holder of one.
    auto* pCombo = combo[0]->findChild<QComboBox*>();
    if (pCombo == nullptr)
        pCombo = qobject_cast<QComboBox*>(combo[0]);
    ASSERT_NE(pCombo, nullptr);
    ASSERT_EQ(pCombo->count(), 2);
    // On this path the list shows each text with a leading space: the declared "x" reads back as "
    // x".
    EXPECT_EQ(pCombo->itemText(0), " x");
    EXPECT_EQ(pCombo->itemText(1), " y");

    // isHidden is asked rather than isVisible because the dialog itself is never shown, which
    // would make isVisible false for its controls whatever their own state is.
    for (uint32_t nID : {kEditItem, kComboItem, kRadioItem})
        for (QWidget* pControl : ItemOf(*m_pGroup, nID)->GetAttachedControls())
            EXPECT_TRUE(pControl->isHidden()) << nID;
}

TEST_F(LegacyCreationTest, RadiosShowingAndDestruction)
{
    CPropertyItem* pRadio = ItemOf(*m_pGroup, kRadioItem);
    ASSERT_EQ(pRadio->GetAttachedControls().size(), 3u);
    // Checked radios are reported as positions 0 to 2, so the number of radios, 3, stands for no
    // choice.
    EXPECT_EQ(pRadio->GetCheckedRadio(), 3) << "none checked";
    pRadio->CheckRadio(1);
    EXPECT_EQ(pRadio->GetCheckedRadio(), 1);
    // The position is the distance from the item's id: 8262 - 8260 = 2.
    EXPECT_EQ(pRadio->GetRadioPos(kRadioItem + 2), 2);

    m_set.ShowDialogPage(0);
    for (QWidget* pControl : pRadio->GetAttachedControls())
        EXPECT_FALSE(pControl->isHidden());

    // The item lets go of its controls immediately, but the widgets may still be waiting for their
    // deferred deletion. No event loop runs in the test, so the pending DeferredDelete events are
    // delivered by hand before the dialog is searched for leftovers.
    m_set.DestroyDialogPages();
    EXPECT_TRUE(pRadio->GetAttachedControls().empty());
    EXPECT_EQ(m_pGroup->GetGroupBoxCount(), 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_dialogWidget.findChildren<QComboBox*>().size(), 0) << "the made controls are gone";
}

// Here the widgets exist beforehand and the item only finds them by id, 8240 for the edit and 8241
// for the spin box. No page or group is needed for that. The buddy has to be the same object that
// the dialog hands out for the edit, hence the comparison of pointers from GetDlgItem.
TEST(PropertiesBindingTest, EditSpinGetsItsBuddyOnTheDialogObject)
{
    QWidget dialogWidget;
    auto* pEdit = new QLineEdit(&dialogWidget);
    auto* pSpinBox = new VQQtSpinBox(&dialogWidget);
    CWnd::SetControlID(pEdit, static_cast<int>(kEditItem), 0);
    CWnd::SetControlID(pSpinBox, static_cast<int>(kEditItem + 1), 0);
    CWnd dialog;
    dialog.Attach(&dialogWidget);

    CPropertiesManager set(false);
    CPMGenerator generator;
    generator.SetPM(&set);
    generator.CreateItem_int(kEditItem, false, 0);
    generator.ItemEdit(CRect(0, 0, 60, 20), SWndDescr::kRoleValue, kWndSpin, 0, 100000);
    CPropertyItem* pItem = generator.GetCurrentItem();
    pItem->AttachDialogItem(&dialogWidget);

    auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(static_cast<int>(kEditItem + 1)));
    ASSERT_NE(pSpin, nullptr);
    EXPECT_EQ(pSpin->GetBuddy(), dialog.GetDlgItem(static_cast<int>(kEditItem)));
    EXPECT_EQ(pSpinBox->maximum(), 100000);
    EXPECT_EQ(pItem->GetAttachedControls().size(), 2u);
    // The dialog object lets go of the widget before both leave scope, since the widget is a local
    // that is destroyed on its own.
    dialog.Detach();
}

TEST(PropertiesItemCtrlTest, PaintsItsColour)
{
    // COLORREF keeps red in the low byte and QRgb keeps blue there, so this blue is 0x00FF0000 as
    // a COLORREF but 0xFF0000FF as a pixel below. Copying the number over unconverted would paint
    // red.
    constexpr COLORREF kWorking = RGB(0, 0, 255);
    CPropertiesManager set(false);
    CPMGenerator generator;
    generator.SetPM(&set);
    generator.CreateItem_dword(kEditItem, false, 0);
    auto* pDword = static_cast<CPropertyItem_dword*>(generator.GetCurrentItem());
    // Only the working value becomes blue; the item was declared with 0, which is black. A blue
    // inside therefore shows that the working value is the one painted.
    pDword->SetTempValue(kWorking);

    struct Case
    {
        const char* pszName;
        int32_t nColor;
        CPropertyItem* pItem;
        QRgb inner;
        QRgb corner;
    };
    // The first case passes both a colour and an item, and the colour wins. With kNoColor the item
    // decides, and its corner pixel is black while the inside is blue. With neither, the canvas
    // keeps its white.
    const Case cases[] = {
        {"fixed colour", static_cast<int32_t>(RGB(255, 0, 0)), pDword, 0xFFFF0000, 0xFFFF0000},
        {"dword item's working colour", CPropertiesItemCtrl::kNoColor, pDword, 0xFF0000FF, 0xFF000000},
        {"neither", CPropertiesItemCtrl::kNoColor, nullptr, test::PaintCanvas::kWhite, test::PaintCanvas::kWhite},
    };
    for (const Case& c : cases) {
        QWidget dialogWidget;
        CWnd dialog;
        dialog.Attach(&dialogWidget);
        CPropertiesItemCtrl ctrl(c.nColor, c.pItem);
        // The auxiliary bit keeps this control's id apart from the plain 8240 that the item's
        // value control uses.
        ASSERT_TRUE(ctrl.Create("", 0x50010000, CRect(0, 0, 10, 6), &dialog, kEditItem | SWndDescr::kAuxIDBit))
            << c.pszName;
        // The canvas is 12 by 8 and the control 10 by 6, so pixel (11, 7) lies outside and reveals
        // any painting past the edge. OnDraw is called directly, so nothing has to be shown on
        // screen.
        test::PaintCanvas canvas(12, 8);
        ctrl.OnDraw(&canvas.DC());
        EXPECT_EQ(canvas.Pixel(2, 2), c.inner) << c.pszName;
        EXPECT_EQ(canvas.Pixel(0, 0), c.corner) << c.pszName;
        EXPECT_EQ(canvas.Pixel(11, 7), test::PaintCanvas::kWhite) << c.pszName << ": outside the control";
        ctrl.DestroyWindow();
        dialog.Detach();
    }
}

} // namespace
} // namespace vq
