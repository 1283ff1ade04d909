#pragma once
// The framework's property page. It keeps the Windows page record and header strings; no page of
// the system derives from it, and its sheet shows nothing.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

// The Windows property-page record.
struct PROPSHEETPAGEA
{
    uint32_t dwSize;
    uint32_t dwFlags;
    void* hInstance;
    const char* pszTemplate;
    void* hIcon;
    const char* pszTitle;
    void* pfnDlgProc;
    int64_t lParam;
    void* pfnCallback;
    uint32_t* pcRefParent;
    const char* pszHeaderTitle;
    const char* pszHeaderSubTitle;
};

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)

public:
    // The size the record gets when a header title or subtitle is given.
    static constexpr uint32_t kHeaderRecordSize = 72;

    CPropertyPage();
    explicit CPropertyPage(uint32_t nIDTemplate, uint32_t nIDCaption = 0, uint32_t nIDHeaderTitle = 0,
                           uint32_t nIDHeaderSubTitle = 0);
    explicit CPropertyPage(const char* lpszTemplateName, uint32_t nIDCaption = 0, uint32_t nIDHeaderTitle = 0,
                           uint32_t nIDHeaderSubTitle = 0);
    ~CPropertyPage() override;

    void Construct(uint32_t nIDTemplate, uint32_t nIDCaption = 0);
    void Construct(const char* lpszTemplateName, uint32_t nIDCaption = 0);
    void Construct(uint32_t nIDTemplate, uint32_t nIDCaption, uint32_t nIDHeaderTitle, uint32_t nIDHeaderSubTitle);
    void Construct(const char* lpszTemplateName, uint32_t nIDCaption, uint32_t nIDHeaderTitle,
                   uint32_t nIDHeaderSubTitle);

    virtual bool OnApply();
    virtual void OnReset();
    virtual bool OnSetActive();
    virtual bool OnKillActive();
    virtual bool OnQueryCancel();
    virtual int64_t OnWizardBack();
    virtual int64_t OnWizardNext();
    virtual bool OnWizardFinish();

    PROPSHEETPAGEA& GetPSP() { return *m_pPSP; }
    const CString& GetHeaderTitle() const { return m_strHeaderTitle; }
    const CString& GetHeaderSubTitle() const { return m_strHeaderSubTitle; }

    // Ends the sheet the page is on, when its parent is one.
    void EndDialog(int nEndID);
    void CancelToClose() {}
    void SetModified(bool = true) {}
    int64_t QuerySiblings(uint64_t, int64_t) { return 0; }

    // CDialog.
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(tagMSG* pMsg) override;
    bool OnNotify(uint64_t wParam, int64_t lParam, int64_t* pResult) override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, uint32_t nCtlColor) override;

    DECLARE_MESSAGE_MAP()

protected:
    void LoadHeaders(uint32_t nIDHeaderTitle, uint32_t nIDHeaderSubTitle);

    PROPSHEETPAGEA m_psp{};
    PROPSHEETPAGEA* m_pPSP = &m_psp;
    CString m_strCaption;
    // Set until the page is first activated, whose controls the page's own set-up loaded.
    bool m_bFirstSetActive = true;
    CString m_strHeaderTitle;
    CString m_strHeaderSubTitle;
};

} // namespace vq
