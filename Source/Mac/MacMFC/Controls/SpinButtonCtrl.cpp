/*
 * Runs a spin box as an up-down control and keeps up to two texts in step with it: the line edit
 * paired with a VQQtSpinBox and the text of an optional buddy window. Program changes go through
 * SetValueBlocked or a signal block and then update the paired line edit by hand. The up and down
 * commands go through StepBy, which leaves signals on, so handlers see them like a user's click.
 * With a buddy set, its text is the source of the position and the spin box follows.
 */
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/String.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <cstdlib>

namespace vq {

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BEGIN_MESSAGE_MAP(CSpinButtonCtrl, CWnd)
ON_COMMAND(CSpinButtonCtrl::kCmdUp, OnUp)
ON_COMMAND(CSpinButtonCtrl::kCmdDown, OnDown)
END_MESSAGE_MAP()

namespace {

constexpr int kDefaultMaximum = 100;

// A signal block leaves a VQQtSpinBox's paired line edit alone but silences the spin box, so
// the line edit would keep the old number; it is brought in step here.
void SyncPairedLineEdit(QSpinBox* pSpinBox)
{
    if (auto* pVQSpinBox = qobject_cast<VQQtSpinBox*>(pSpinBox)) {
        QLineEdit* pLineEdit = pVQSpinBox->GetRelatedLineEdit();
        // Equal text is not written again, since setText would move the cursor, drop the selection
        // and clear the undo history.
        if (pLineEdit->text() != pVQSpinBox->text())
            pLineEdit->setText(pVQSpinBox->text());
    }
}

// Qt clamps the value to the range, so the line edit is filled from the spin box afterwards and
// not from nValue: 150 in a range of 0 to 100 shows as 100.
void SetValueBlocked(QSpinBox* pSpinBox, int nValue)
{
    {
        VQQtSignalBlock block{pSpinBox};
        pSpinBox->setValue(nValue);
    }
    SyncPairedLineEdit(pSpinBox);
}

} // namespace

CSpinButtonCtrl::CSpinButtonCtrl()
{
    m_nControlKind = kControlKindSpin;
}

CSpinButtonCtrl::~CSpinButtonCtrl()
{
    // The buddy is not owned and may already be gone, so it is forgotten before the teardown can
    // lead to any use of it.
    m_pBuddy = nullptr;
    DestroyWindow();
}

bool CSpinButtonCtrl::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}

bool CSpinButtonCtrl::CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd,
                               uint32_t nID)
{
    const bool bCreated = Create(dwStyle, rect, pParentWnd, nID);
    if (bCreated)
        ModifyStyleEx(0, dwExStyle);
    return bCreated;
}

bool CSpinButtonCtrl::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t, const char*, uint32_t)
{
    auto* pSpinBox = new QSpinBox(hWndOwner);
    pSpinBox->setRange(0, kDefaultMaximum);
    pSpinBox->setSingleStep(1);
    pSpinBox->setValue(0);
    m_hControlWidget = pSpinBox;
    m_nControlKind = kControlKindSpin;
    return true;
}

// Reads m_hControlWidget, the widget CreateMacView stores; null if there is none or it is not a
// QSpinBox.
QSpinBox* CSpinButtonCtrl::SpinBox() const
{
    return qobject_cast<QSpinBox*>(m_hControlWidget);
}

// Swaps the pointer only. Number and text are not matched until the next GetPos or SetPos.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    CWnd* pPrevious = m_pBuddy;
    m_pBuddy = pWndBuddy;
    return pPrevious;
}

// Although const, this moves the spin box to the buddy's number. The result is the number as read,
// before clamping: with a range of 0 to 100, the text "150" returns 150 and leaves the spin box at
// 100. Text without a leading number counts as 0.
int CSpinButtonCtrl::GetPos() const
{
    QSpinBox* pSpinBox = SpinBox();
    if (m_pBuddy == nullptr)
        return pSpinBox != nullptr ? pSpinBox->value() : 0;
    CString text;
    m_pBuddy->GetWindowText(text);
    const int nPos = std::atoi(text.GetString());
    if (pSpinBox != nullptr)
        SetValueBlocked(pSpinBox, nPos);
    return nPos;
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    QSpinBox* pSpinBox = SpinBox();
    if (pSpinBox == nullptr)
        return 0;
    const int nPrevious = pSpinBox->value();
    if (m_pBuddy == nullptr) {
        SetValueBlocked(pSpinBox, nPos);
        return nPrevious;
    }
    CString formatted;
    formatted.Format("%d", nPos);
    CString current;
    m_pBuddy->GetWindowText(current);
    // The text is compared as well as the number, because the buddy can hold another spelling:
    // with the spin box at 7 and the text "07", SetPos(7) still rewrites it to "7". If both match,
    // the buddy is not written to.
    if (nPos != nPrevious || current != formatted) {
        SetValueBlocked(pSpinBox, nPos);
        m_pBuddy->SetWindowText(formatted);
    }
    return nPrevious;
}

void CSpinButtonCtrl::SetRange(int16_t nLower, int16_t nUpper)
{
    SetRange32(nLower, nUpper);
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    QSpinBox* pSpinBox = SpinBox();
    if (pSpinBox == nullptr)
        return;
    {
        VQQtSignalBlock block{pSpinBox};
        // Reversed bounds are swapped before they reach Qt, which would otherwise reduce the range
        // to one value. SetRange32(100, 0) sets 0 to 100 and marks the control as reversed.
        const bool bReverse = nUpper < nLower;
        if (bReverse)
            pSpinBox->setRange(nUpper, nLower);
        else
            pSpinBox->setRange(nLower, nUpper);
        // The order of the bounds gives the direction, as it does on Windows.
        if (auto* pVQSpinBox = qobject_cast<VQQtSpinBox*>(pSpinBox))
            pVQSpinBox->SetReverse(bReverse);
    }
    // A narrower range can clamp the value, say from 80 to 50, while signals are blocked, so the
    // paired line edit is refreshed here too.
    SyncPairedLineEdit(pSpinBox);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    if (const QSpinBox* pSpinBox = SpinBox()) {
        lower = pSpinBox->minimum();
        upper = pSpinBox->maximum();
    }
}

uint32_t CSpinButtonCtrl::GetRange() const
{
    // Zeros are needed because GetRange leaves its outputs alone without a spin box. Each bound
    // keeps only its low 16 bits: -5 and 100 pack to 0x0064FFFB, and 70000 would come back as
    // 4464.
    int nLower = 0;
    int nUpper = 0;
    GetRange(nLower, nUpper);
    return (static_cast<uint32_t>(nLower) & 0xFFFF) | ((static_cast<uint32_t>(nUpper) & 0xFFFF) << 16);
}

void CSpinButtonCtrl::GetRange32(int* lpLower, int* lpUpper) const
{
    const QSpinBox* pSpinBox = SpinBox();
    if (pSpinBox == nullptr)
        return;
    // The same bounds as GetRange, without its 16-bit packing.
    if (lpLower != nullptr)
        *lpLower = pSpinBox->minimum();
    if (lpUpper != nullptr)
        *lpUpper = pSpinBox->maximum();
}

void CSpinButtonCtrl::OnUp()
{
    StepBy(1);
}

void CSpinButtonCtrl::OnDown()
{
    StepBy(-1);
}

void CSpinButtonCtrl::StepBy(int nSteps)
{
    QSpinBox* pSpinBox = SpinBox();
    if (m_pParentWnd != nullptr && pSpinBox != nullptr)
        pSpinBox->stepBy(nSteps);
}

} // namespace vq
