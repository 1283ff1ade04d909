// Binding of property items to the controls of an open properties dialog. The dialog's form
// gives its widgets the control ids of the items' declarations; an item finds its controls by
// those ids and prepares them by kind.

#include "Mac/MacMFC/ControlID.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/WinApi/WinWindows.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

namespace vq {

namespace {

// GetControlID reports success with 0. A control whose id can't be read gets kind 0.
uint32_t ControlKindOf(QWidget* pControl)
{
    ControlID controlID;
    return GetControlID(pControl, &controlID) == 0 ? controlID.kind : 0;
}

bool IsRadioButton(QWidget* pControl)
{
    return ControlKindOf(pControl) == kControlKindRadio;
}

// Declarations without a role carry no id of their own and bind to nothing.
bool IsBindableID(uint32_t nControlID)
{
    // Both id values of a control without role are turned away: 0 for a static, kNoControlID for
    // the others. Without this test, several such declarations would look up the same id.
    return nControlID != 0 && nControlID != SWndDescr::kNoControlID;
}

} // namespace

// Walks the declarations in order and appends each control it finds to m_attached, which the other
// methods work on. Nothing is cleared first, so DestroyDialogItem has to run before the item is
// bound to another dialog.
void CPropertyItem::AttachDialogItem(QWidget* pDialog)
{
    for (const std::unique_ptr<SWndDescr>& pDescr : m_descriptors)
    {
        if (!IsBindableID(pDescr->nControlID))
            continue;
        // A declaration whose control is not on the form is skipped, so positions in m_attached
        // need not match those in m_descriptors.
        QWidget* pControl = GetDlgItem(pDialog, static_cast<int>(pDescr->nControlID));
        if (!pControl)
            continue;
        QWidget* pCompanion = nullptr;
        switch (pDescr->nKind)
        {
        case kWndEdit:
            if (pDescr->companion == kWndSpin)
            {
                // An edit with id 100 has its spin box at 101. A missing widget or one of another
                // class casts to null, and the edit is then attached alone.
                QWidget* pSpin = GetDlgItem(pDialog, static_cast<int>(pDescr->nControlID + 1));
                if (auto* pSpinBox = qobject_cast<QSpinBox*>(pSpin))
                {
                    pSpinBox->setRange(pDescr->nMin, pDescr->nMax);
                    pCompanion = pSpinBox;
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
            // Qt clamps values to the range, which starts out as 0 to 99.99, so the declared
            // limits must be in place before a value is set.
            if (auto* pSpinBox = qobject_cast<QDoubleSpinBox*>(pControl))
                pSpinBox->setRange(pDescr->dMin, pDescr->dMax);
            break;
        case kWndCombo:
            if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
            {
                // Entries go in by declaration order, so in a combo that starts empty the index of
                // an entry equals its index in texts.
                for (const CString& strEntry : pDescr->texts)
                    pCombo->addItem(static_cast<QString>(strEntry));
            }
            break;
        case kWndSlider:
            if (auto* pSlider = qobject_cast<QSlider*>(pControl))
                pSlider->setRange(pDescr->nMin, pDescr->nMax);
            break;
        // The remaining kinds, radios and checks among them, need no preparation but are still
        // attached below.
        default:
            break;
        }
        m_attached.push_back(pControl);
        if (pCompanion)
            m_attached.push_back(pCompanion);
    }
}

// Counts radios only, in attach order. With none checked the result is the number of radios, one
// past the last index: 3 for three radios.
int CPropertyItem::GetCheckedRadio() const
{
    int nIndex = 0;
    for (QWidget* pControl : m_attached)
    {
        if (!IsRadioButton(pControl))
            continue;
        if (auto* pButton = qobject_cast<QAbstractButton*>(pControl); pButton && pButton->isChecked())
            return nIndex;
        ++nIndex;
    }
    return nIndex;
}

// Uses the same numbering as GetCheckedRadio. An index that matches no radio unchecks them all, so
// a result of 3 from three unchecked radios can be passed back here.
void CPropertyItem::CheckRadio(int nIndex)
{
    int nRadio = 0;
    for (QWidget* pControl : m_attached)
    {
        if (!IsRadioButton(pControl))
            continue;
        if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        {
            if (nRadio == nIndex)
                pButton->setChecked(true);
            else
            {
                // An exclusive radio refuses to be unchecked directly.
                const bool bExclusive = pButton->autoExclusive();
                pButton->setAutoExclusive(false);
                pButton->setChecked(false);
                // Restored so that the radios exclude each other again when the user clicks one.
                pButton->setAutoExclusive(bExclusive);
            }
        }
        ++nRadio;
    }
}

// Other controls between the radios do not shift the position. An id that belongs to no attached
// radio gives 0, the same as the first radio.
int CPropertyItem::GetRadioPos(uint32_t nControlID) const
{
    int nIndex = 0;
    for (QWidget* pControl : m_attached)
    {
        if (!IsRadioButton(pControl))
            continue;
        if (static_cast<uint32_t>(GetDlgCtrlID(pControl)) == nControlID)
            return nIndex;
        ++nIndex;
    }
    return 0;
}

// Companion spin boxes are in m_attached too, so their ids also match.
bool CPropertyItem::HasWindowID(uint32_t nControlID) const
{
    for (QWidget* pControl : m_attached)
    {
        if (static_cast<uint32_t>(GetDlgCtrlID(pControl)) == nControlID)
            return true;
    }
    return false;
}

// Only 0 hides; every other show command, whatever its meaning, makes the controls visible.
void CPropertyItem::ShowDialogItem(int nCmdShow)
{
    for (QWidget* pControl : m_attached)
        pControl->setVisible(nCmdShow != 0);
}

// Forgets the controls without deleting them. Call it before the dialog's widgets go away, because
// the other methods use the entries unchecked.
void CPropertyItem::DestroyDialogItem()
{
    m_attached.clear();
}

} // namespace vq
