/*
 * Wraps the Qt button widgets behind a Windows-style button window. CreateMacView chooses the
 * widget from the low style bits, and the check, value and highlight methods then reach it through
 * MacButton, which answers null when there is no Qt button to act on. Values set from code go
 * through signal blockers. The last function belongs to CWnd and searches a range of dialog
 * buttons.
 */
#include "Mac/MacMFC/Controls/Button.h"

#include "Mac/MacMFC/Controls/VQQtRadioButtonG.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <vector>

namespace vq {

namespace {

QString TextFromUtf8(const char* pszText)
{
    return QString::fromUtf8(pszText != nullptr ? pszText : "");
}

} // namespace

IMPLEMENT_DYNAMIC(CButton, CWnd)

CButton::CButton()
{
    m_nControlKind = kControlKindButton;
}

CButton::~CButton()
{
    // Done here rather than left to the base destructor, because virtual calls made on the way
    // still reach this class's overrides only while the object is a CButton.
    DestroyWindow();
}

bool CButton::Create(const char* lpszCaption, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(tagDRAWITEMSTRUCT*) {}

// For a draw message lParam carries the address of the draw record, which goes to the virtual
// DrawItem so that derived classes can paint. True marks the message as handled; pResult is left
// untouched.
bool CButton::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    if (message == kMsgDrawItem) {
        DrawItem(reinterpret_cast<tagDRAWITEMSTRUCT*>(static_cast<intptr_t>(lParam)));
        return true;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// Buttons reach the dialogs through the Qt connections the dialogs make themselves.
void CButton::SetControlAction() {}

// Only the low four bits choose the widget: a style of 0x50010003 masks to 3 and makes a check
// box. The kind is set together with the widget because other code tells the controls apart by it.
// The rectangle and id are not used here.
bool CButton::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t dwStyle, const char* lpszWindowName, uint32_t)
{
    // A style without a widget of its own still answers true; the creation then finds no
    // widget and fails.
    switch (dwStyle & kStyleTypeMask) {
    case kStylePushButton:
        m_hControlWidget = new QPushButton(TextFromUtf8(lpszWindowName), hWndOwner);
        m_nControlKind = kControlKindButton;
        break;
    case kStyleAutoCheckBox:
        m_hControlWidget = new QCheckBox(TextFromUtf8(lpszWindowName), hWndOwner);
        m_nControlKind = kControlKindCheckBox;
        break;
    case kStyleGroupBox:
        m_hControlWidget = new QGroupBox(TextFromUtf8(lpszWindowName), hWndOwner);
        m_nControlKind = kControlKindStatic;
        break;
    case kStyleAutoRadioButton:
        m_hControlWidget = new QRadioButton(TextFromUtf8(lpszWindowName), hWndOwner);
        m_nControlKind = kControlKindRadio;
        break;
    case kStyleRadioGroup:
        m_hControlWidget = new VQQtRadioButtonG(hWndOwner);
        m_nControlKind = kControlKindRadioGroup;
        break;
    default:
        break;
    }
    return true;
}

// A group box is a QWidget but no QAbstractButton, so the cast gives null for it and the callers
// treat it as having no check state.
QAbstractButton* CButton::MacButton() const
{
    return IsPseudoWindowHandle(m_hWnd) ? nullptr : qobject_cast<QAbstractButton*>(m_hWnd);
}

unsigned int CButton::GetCheck() const
{
    const QAbstractButton* pButton = MacButton();
    return pButton != nullptr && pButton->isChecked() ? 1 : 0;
}

void CButton::SetCheck(int nCheck)
{
    QAbstractButton* pButton = MacButton();
    if (pButton == nullptr)
        return;
    // The blocker comes before both changes, so neither of them reaches a handler.
    const VQQtSignalBlock blocker{pButton};
    // Qt ignores setChecked on a button that is not checkable, so a plain push button has to be
    // made checkable first.
    if (!pButton->isCheckable())
        pButton->setCheckable(true);
    pButton->setChecked(nCheck > 0);
}

// The radio group has to be tried first, as its value is an index and not a plain 0 or 1.
int CButton::Mac_GetValue() const
{
    if (auto* pGroup = qobject_cast<VQQtRadioButtonG*>(MacButton()))
        return pGroup->checkedIndex();
    return static_cast<int>(GetCheck());
}

void CButton::Mac_SetValue(int nValue)
{
    if (auto* pRadioGroup = qobject_cast<VQQtRadioButtonG*>(MacButton())) {
        // Checking one button of the group unchecks another, and the button group announces
        // both: every one of them stays quiet, not only the widget this window stands for.
        std::vector<QObject*> quiet{pRadioGroup};
        if (QButtonGroup* pGroup = pRadioGroup->group()) {
            quiet.push_back(pGroup);
            for (QAbstractButton* pButton : pGroup->buttons())
                quiet.push_back(pButton);
        }
        // The list is complete before the blocker is made, and the blocker lives until the new
        // index is set. A radio button left out of it would still announce its change.
        const VQQtSignalBlock blocker(quiet);
        pRadioGroup->setCheckedIndex(nValue);
        return;
    }
    SetCheck(nValue);
}

// Only shows the button as pressed or released; Qt emits no pressed or clicked signal for it, and
// the checked state stays the same.
void CButton::SetState(bool bHighlight)
{
    if (QAbstractButton* pButton = MacButton())
        pButton->setDown(bHighlight);
}

// Answers 0 whatever SetState has set, so the highlight cannot be read back here.
unsigned int CButton::GetState() const
{
    return 0;
}

// Keeps eight bits, wider than the four-bit type mask, so mask with kStyleTypeMask before
// comparing with the style constants. A style of 0x50010009 gives 9.
unsigned int CButton::GetButtonStyle() const
{
    return static_cast<unsigned int>(GetWindowLong(m_hWnd, kGwlStyle)) & 0xFF;
}

uint32_t CButton::SetButtonStyle(uint32_t nStyle, bool)
{
    return static_cast<uint32_t>(SetWindowLongA(m_hWnd, kGwlStyle, static_cast<int32_t>(nStyle)));
}

void* CButton::SetIcon(void*)
{
    return nullptr;
}

void* CButton::GetIcon() const
{
    return nullptr;
}

CBitmap* CButton::SetBitmap(CBitmap*)
{
    return nullptr;
}

CBitmap* CButton::GetBitmap() const
{
    return nullptr;
}

CCursor* CButton::SetCursor(CCursor*)
{
    return nullptr;
}

CCursor* CButton::GetCursor()
{
    return nullptr;
}

// Both ends of the range are included, and the lowest checked id wins: with 102 checked among 100
// to 103 the answer is 102. A result of 0 means that none is checked or that the range is empty.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID) {
        if (IsDlgButtonChecked(nID) == 1)
            return nID;
    }
    return 0;
}

} // namespace vq
