/*
 * Gives a property page its header texts and its default answers to the sheet's notifications. The
 * constructors and the four-argument Construct calls end in LoadHeaders, while template and
 * caption arguments are ignored. Leaving a page and finishing a wizard store the controls through
 * UpdateData; apply and reset go to OnOK and OnCancel, which do nothing until a derived page
 * overrides them.
 */
#include "Mac/MacMFC/Dialog/PropertyPage.h"

#include "Mac/MacMFC/Dialog/PropertySheet.h"

namespace vq {

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage() = default;

CPropertyPage::CPropertyPage(uint32_t, uint32_t, uint32_t nIDHeaderTitle, uint32_t nIDHeaderSubTitle)
{
    LoadHeaders(nIDHeaderTitle, nIDHeaderSubTitle);
}

CPropertyPage::CPropertyPage(const char*, uint32_t, uint32_t nIDHeaderTitle, uint32_t nIDHeaderSubTitle)
{
    LoadHeaders(nIDHeaderTitle, nIDHeaderSubTitle);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::LoadHeaders(uint32_t nIDHeaderTitle, uint32_t nIDHeaderSubTitle)
{
    // An ID of 0 means no text. Either text alone raises dwSize to 72; with neither it stays as it
    // was, 0 on a new page.
    if (nIDHeaderTitle != 0) {
        m_strHeaderTitle.LoadStringA(nIDHeaderTitle);
        m_psp.dwSize = kHeaderRecordSize;
    }
    if (nIDHeaderSubTitle != 0) {
        m_strHeaderSubTitle.LoadStringA(nIDHeaderSubTitle);
        m_psp.dwSize = kHeaderRecordSize;
    }
}

void CPropertyPage::Construct(uint32_t, uint32_t) {}
void CPropertyPage::Construct(const char*, uint32_t) {}

void CPropertyPage::Construct(uint32_t, uint32_t, uint32_t nIDHeaderTitle, uint32_t nIDHeaderSubTitle)
{
    LoadHeaders(nIDHeaderTitle, nIDHeaderSubTitle);
}

void CPropertyPage::Construct(const char*, uint32_t, uint32_t nIDHeaderTitle, uint32_t nIDHeaderSubTitle)
{
    LoadHeaders(nIDHeaderTitle, nIDHeaderSubTitle);
}

bool CPropertyPage::OnApply()
{
    OnOK();
    return true;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

bool CPropertyPage::OnSetActive()
{
    // The first activation only clears the flag; later ones copy the members into the controls
    // again.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    // False, when the data does not validate, keeps the page active.
    return UpdateData(true);
}

bool CPropertyPage::OnQueryCancel()
{
    return true;
}

int64_t CPropertyPage::OnWizardBack()
{
    return 0;
}

int64_t CPropertyPage::OnWizardNext()
{
    return 0;
}

bool CPropertyPage::OnWizardFinish()
{
    return UpdateData(true);
}

void CPropertyPage::EndDialog(int nEndID)
{
    // The cast also gives null for a missing parent, so a page without a sheet does nothing here.
    if (auto* pSheet = dynamic_cast<CPropertySheet*>(GetParent()))
        pSheet->EndDialog(nEndID);
}

void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

bool CPropertyPage::PreTranslateMessage(tagMSG*)
{
    return false;
}

bool CPropertyPage::OnNotify(uint64_t, int64_t, int64_t*)
{
    return false;
}

CBrush* CPropertyPage::OnCtlColor(CDC* pDC, CWnd* pWnd, uint32_t nCtlColor)
{
    int64_t lResult = 0;
    // The control is asked first; if it handles the message, its result is the brush, carried as
    // an integer.
    if (pWnd != nullptr && pWnd->SendChildNotifyLastMsg(&lResult))
        return reinterpret_cast<CBrush*>(static_cast<intptr_t>(lResult));
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

} // namespace vq
