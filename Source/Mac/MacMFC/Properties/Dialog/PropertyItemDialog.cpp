// Binding of property items to the controls of an open properties dialog. The dialog's form
// gives its widgets the control ids of the items' declarations; an item finds its controls by
// those ids and prepares them by kind.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/Properties/Dialog/PropertiesItemCtrl.h"
#include "Mac/MacMFC/Properties/PropertiesDialog.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

namespace vq {

namespace {

uint32_t ControlKindOf(QWidget* pControl)
{
    ControlID controlID;
    return GetControlID(pControl, &controlID) == 0 ? controlID.kind : 0;
}

bool IsRadioButton(QWidget* pControl)
{
    return ControlKindOf(pControl) == kControlKindRadio;
}

constexpr int kHide = 0;
// Visible child windows that take part in tabbing.
constexpr uint32_t kStyleChild = 0x50010000;
constexpr uint32_t kStyleGroup = 0x00020000;
constexpr uint32_t kStyleEdit = 0x40000000;
constexpr uint32_t kStyleSpin = 0x50800014;
constexpr uint32_t kStyleCombo = 0x50210203;
constexpr uint32_t kStyleComboSort = 0x0100;
constexpr uint32_t kStyleSlider = 0x50010010;
// The edit field keeps clear of its group's frame and leaves room for its spin button.
constexpr int kEditInset = 2;
constexpr int kSpinWidth = 20;
constexpr int kSpinGap = 5;

// Declarations without a role carry no id of their own and bind to nothing.
bool IsBindableID(uint32_t nControlID)
{
    return nControlID != 0 && nControlID != SWndDescr::kNoControlID;
}

} // namespace

void CPropertyItem::AttachDialogItem(QWidget* pDialog)
{
    for (const std::unique_ptr<SWndDescr>& pDescr : m_descriptors) {
        if (!IsBindableID(pDescr->nControlID))
            continue;
        QWidget* pControl = GetDlgItem(pDialog, static_cast<int>(pDescr->nControlID));
        if (!pControl)
            continue;
        QWidget* pCompanion = nullptr;
        switch (pDescr->nKind) {
        case kWndEdit:
            if (pDescr->companion == kWndSpin) {
                QWidget* pSpin = GetDlgItem(pDialog, static_cast<int>(pDescr->nControlID + 1));
                if (auto* pSpinBox = qobject_cast<QSpinBox*>(pSpin)) {
                    pSpinBox->setRange(pDescr->nMin, pDescr->nMax);
                    pCompanion = pSpinBox;
                    // The buddy lives on the spin button's window object, which a dialog
                    // object keeps for as long as the dialog exists.
                    if (CWnd* pDialogWnd = CWnd::FromHandle(pDialog)) {
                        auto* pSpinCtrl = dynamic_cast<CSpinButtonCtrl*>(
                            pDialogWnd->GetDlgItem(static_cast<int>(pDescr->nControlID + 1)));
                        if (pSpinCtrl) {
                            pSpinCtrl->SetRange32(pDescr->nMin, pDescr->nMax);
                            pSpinCtrl->SetBuddy(pDialogWnd->GetDlgItem(static_cast<int>(pDescr->nControlID)));
                        }
                    }
                }
            }
            break;
        case kWndSpin:
            // The full 32-bit range: cut to 16 bits, a range such as 0 to 100000 would turn
            // upside down.
            if (auto* pSpinBox = qobject_cast<QSpinBox*>(pControl))
                pSpinBox->setRange(pDescr->nMin, pDescr->nMax);
            break;
        case kWndDoubleSpin:
            if (auto* pSpinBox = qobject_cast<QDoubleSpinBox*>(pControl))
                pSpinBox->setRange(pDescr->dMin, pDescr->dMax);
            break;
        case kWndCombo:
            if (auto* pCombo = qobject_cast<QComboBox*>(pControl)) {
                for (const CString& strEntry : pDescr->texts)
                    pCombo->addItem(static_cast<QString>(strEntry));
            }
            break;
        case kWndSlider:
            if (auto* pSlider = qobject_cast<QSlider*>(pControl))
                pSlider->setRange(pDescr->nMin, pDescr->nMax);
            break;
        default:
            break;
        }
        m_attached.push_back(pControl);
        if (pCompanion)
            m_attached.push_back(pCompanion);
    }
}

int CPropertyItem::GetCheckedRadio() const
{
    int nIndex = 0;
    for (QWidget* pControl : m_attached) {
        if (!IsRadioButton(pControl))
            continue;
        if (auto* pButton = qobject_cast<QAbstractButton*>(pControl); pButton && pButton->isChecked())
            return nIndex;
        ++nIndex;
    }
    return nIndex;
}

void CPropertyItem::CheckRadio(int nIndex)
{
    int nRadio = 0;
    for (QWidget* pControl : m_attached) {
        if (!IsRadioButton(pControl))
            continue;
        if (auto* pButton = qobject_cast<QAbstractButton*>(pControl)) {
            if (nRadio == nIndex)
                pButton->setChecked(true);
            else {
                // An exclusive radio refuses to be unchecked directly.
                const bool bExclusive = pButton->autoExclusive();
                pButton->setAutoExclusive(false);
                pButton->setChecked(false);
                pButton->setAutoExclusive(bExclusive);
            }
        }
        ++nRadio;
    }
}

int CPropertyItem::GetRadioPos(uint32_t nControlID) const
{
    int nIndex = 0;
    for (QWidget* pControl : m_attached) {
        if (!IsRadioButton(pControl))
            continue;
        if (static_cast<uint32_t>(GetDlgCtrlID(pControl)) == nControlID)
            return nIndex;
        ++nIndex;
    }
    return 0;
}

bool CPropertyItem::HasWindowID(uint32_t nControlID) const
{
    for (QWidget* pControl : m_attached) {
        if (static_cast<uint32_t>(GetDlgCtrlID(pControl)) == nControlID)
            return true;
    }
    return false;
}

void CPropertyItem::UpdateAuxControls(IPropertiesDialog* pDialog)
{
    if (pDialog == nullptr)
        return;
    for (const std::unique_ptr<SWndDescr>& pDescr : m_descriptors) {
        if ((pDescr->nControlID & SWndDescr::kAuxIDBit) != 0)
            pDialog->UpdateAuxControl(this, pDescr.get());
    }
}

void CPropertyItem::PaintAuxControls(IPropertiesDialog* pDialog, CDC* pDC)
{
    if (pDialog == nullptr)
        return;
    for (const std::unique_ptr<SWndDescr>& pDescr : m_descriptors) {
        if ((pDescr->nControlID & SWndDescr::kAuxIDBit) != 0)
            pDialog->PaintAuxControl(this, pDescr.get(), pDC);
    }
}

void CPropertyItem::ShowDialogItem(int nCmdShow)
{
    for (QWidget* pControl : m_attached)
        pControl->setVisible(nCmdShow != 0);
}

void CPropertyItem::DestroyDialogItem()
{
    m_attached.clear();
    m_created.clear();
}

QWidget* CPropertyItem::KeepCreated(std::unique_ptr<CWnd> pWnd, CFont* pFont)
{
    if (pFont)
        pWnd->SetFont(pFont);
    pWnd->ShowWindow(kHide);
    QWidget* hWnd = pWnd->m_hWnd;
    m_attached.push_back(hWnd);
    m_created.push_back(std::move(pWnd));
    return hWnd;
}

void CPropertyItem::CreateDialogItem(CWnd* pDialog, int x, int y, CFont* pFont)
{
    if (!pDialog)
        return;
    for (const std::unique_ptr<SWndDescr>& pDescr : m_descriptors) {
        CRect rect = pDescr->rect;
        rect.OffsetRect(x, y);
        const uint32_t nID = pDescr->nControlID;
        const char* pszText = pDescr->texts.empty() ? "" : pDescr->texts.front().GetString();
        switch (pDescr->nKind) {
        case kWndStatic: {
            int32_t nColor = CPropertiesItemCtrl::kNoColor;
            CPropertyItem* pBound = nullptr;
            if (pDescr->nStaticStyle == SWndDescr::kStaticStyleSwatch)
                nColor = static_cast<int32_t>(pDescr->nStaticColor);
            else if ((m_nType == kTypeFont || m_nType == kTypeDword) && (nID & SWndDescr::kAuxIDBit) != 0)
                pBound = this;
            auto pCtrl = std::make_unique<CPropertiesItemCtrl>(nColor, pBound);
            if (pCtrl->Create(pszText, kStyleChild, rect, pDialog, nID))
                KeepCreated(std::move(pCtrl), pFont);
            break;
        }
        case kWndButton:
        case kWndCheck:
        case kWndRadio: {
            uint32_t dwStyle = kStyleChild;
            if (pDescr->nKind == kWndCheck)
                dwStyle |= CButton::kStyleAutoCheckBox;
            else if (pDescr->nKind == kWndRadio)
                dwStyle |= CButton::kStyleAutoRadioButton | (pDescr->nRadioValue == 0 ? kStyleGroup : 0);
            auto pButton = std::make_unique<CButton>();
            if (pButton->Create(pszText, dwStyle, rect, pDialog, nID))
                KeepCreated(std::move(pButton), pFont);
            break;
        }
        case kWndEdit: {
            rect.DeflateRect(0, kEditInset, pDescr->companion == kWndSpin ? kSpinWidth : 0, kEditInset);
            auto pEdit = std::make_unique<CEdit>();
            if (!pEdit->Create(kStyleEdit, rect, pDialog, nID))
                break;
            CWnd* pEditWnd = pEdit.get();
            KeepCreated(std::move(pEdit), pFont);
            if (pDescr->companion == kWndSpin) {
                const CRect rectSpin(rect.right + kSpinGap, rect.top, rect.right + kSpinWidth, rect.bottom);
                auto pSpin = std::make_unique<CSpinButtonCtrl>();
                if (pSpin->Create(kStyleSpin, rectSpin, pDialog, nID + 1)) {
                    pSpin->SetBuddy(pEditWnd);
                    pSpin->SetRange32(pDescr->nMin, pDescr->nMax);
                    KeepCreated(std::move(pSpin), nullptr);
                }
            } else if (pDescr->companion == kWndButton) {
                CRect rectButton = pDescr->rect2;
                rectButton.OffsetRect(x, y);
                auto pButton = std::make_unique<CButton>();
                if (pButton->Create(pszText, kStyleChild, rectButton, pDialog, nID + 1))
                    KeepCreated(std::move(pButton), pFont);
            }
            break;
        }
        case kWndCombo: {
            auto pCombo = std::make_unique<CComboBox>();
            if (!pCombo->Create(kStyleCombo | (pDescr->bSorted ? kStyleComboSort : 0), rect, pDialog, nID))
                break;
            for (const CString& strEntry : pDescr->texts)
                pCombo->AddString((CString(" ") + strEntry).GetString());
            KeepCreated(std::move(pCombo), pFont);
            break;
        }
        case kWndSlider: {
            auto pSlider = std::make_unique<CSliderCtrl>();
            if (!pSlider->Create(kStyleSlider, rect, pDialog, nID))
                break;
            pSlider->SetRange(pDescr->nMin, pDescr->nMax);
            KeepCreated(std::move(pSlider), nullptr);
            if (pDescr->companion == kWndStatic) {
                CRect rectText = pDescr->rect2;
                rectText.OffsetRect(x, y);
                auto pText = std::make_unique<CStatic>();
                if (pText->Create("", kStyleChild, rectText, pDialog, nID + 1))
                    KeepCreated(std::move(pText), pFont);
            }
            break;
        }
        default:
            // Spin buttons of their own are made only as an edit field's companion.
            break;
        }
    }
}

} // namespace vq
