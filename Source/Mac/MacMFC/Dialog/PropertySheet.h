/*
 * Pairs the Windows header record with a CWnd that is set up once and then read back. A
 * constructor or a Construct call fills m_psh, m_strCaption and the two mode flags; GetHeader,
 * GetCaption and the other getters hand them out unchanged. A sheet made with the default
 * constructor can be set up later through Construct, which starts the record afresh. The handlers
 * are virtual, so a derived sheet can replace single steps.
 */
#pragma once
// The framework's tabbed property sheet. On this platform it keeps only the construction data of
// a Windows sheet (caption, start page, parent, header record with its wizard pictures) and its
// message handling; it shows nothing, holds no pages and answers every page query with "none".

#include "Mac/MacMFC/PtrArray.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

class CBitmap;
class CPalette;
class CPropertyPage;
class CTabCtrl;

// The Windows property-sheet header.
struct PROPSHEETHEADERA
{
    uint32_t dwSize;
    uint32_t dwFlags;
    // Not filled in by CommonConstruct, which keeps the parent in the CWnd part instead.
    QWidget* hwndParent;
    void* hInstance;
    void* hIcon;
    // Points into the sheet's m_strCaption and is good only while that string lives unchanged.
    const char* pszCaption;
    uint32_t nPages;
    // Counted from 0 and stored as given, without a check against the number of pages.
    uint32_t nStartPage;
    void* ppsp;
    void* pfnCallback;
    // The three pictures are borrowed: the sheet does not delete them, so the caller keeps them
    // alive for as long as the header is used.
    CBitmap* hbmWatermark;
    CPalette* hplWatermark;
    CBitmap* hbmHeader;
};

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)

public:
    // Stored in dwSize as a fixed number and not as sizeof, so a change to the struct's fields
    // does not change it.
    static constexpr uint32_t kHeaderSize = 96;
    static constexpr uint32_t kPshPropSheetPage = 0x00000008;
    static constexpr uint32_t kPshHasHelp = 0x00000200;
    // Two bits at once, 0x8000 and 0x10000; kPshHeader likewise joins 0x80000 and 0x100000. To
    // test for one, compare the whole mask, not just for non-zero.
    static constexpr uint32_t kPshWatermark = 0x00018000;
    static constexpr uint32_t kPshUseHplWatermark = 0x00020000;
    static constexpr uint32_t kPshHeader = 0x00180000;

    CPropertySheet();
    // A literal 0 as the only argument fits this overload and the text one equally well and does
    // not compile; pass a typed ID.
    CPropertySheet(uint32_t nIDCaption, CWnd* pParentWnd = nullptr, uint32_t iSelectPage = 0);
    CPropertySheet(const char* pszCaption, CWnd* pParentWnd = nullptr, uint32_t iSelectPage = 0);
    CPropertySheet(uint32_t nIDCaption, CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark,
                   CPalette* hpalWatermark, CBitmap* hbmHeader);
    CPropertySheet(const char* pszCaption, CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark,
                   CPalette* hpalWatermark, CBitmap* hbmHeader);
    ~CPropertySheet() override;

    void Construct(uint32_t nIDCaption, CWnd* pParentWnd = nullptr, uint32_t iSelectPage = 0);
    void Construct(const char* pszCaption, CWnd* pParentWnd = nullptr, uint32_t iSelectPage = 0);
    void Construct(uint32_t nIDCaption, CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark,
                   CPalette* hpalWatermark, CBitmap* hbmHeader);
    void Construct(const char* pszCaption, CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark,
                   CPalette* hpalWatermark, CBitmap* hbmHeader);
    // Expects m_strCaption to be set already, since the record takes its pointer from there.
    void CommonConstruct(CWnd* pParentWnd, uint32_t iSelectPage);
    void CommonConstruct(CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark, CPalette* hpalWatermark,
                         CBitmap* hbmHeader);

    virtual bool Create(CWnd* pParentWnd = nullptr, uint32_t dwStyle = 0xFFFFFFFF, uint32_t dwExStyle = 0);
    virtual int DoModal();
    virtual bool OnInitDialog();
    virtual void BuildPropPageArray();
    virtual int64_t HandleInitDialog(uint64_t wParam, int64_t lParam);
    virtual int64_t OnCommandHelp(uint64_t wParam, int64_t lParam);
    virtual void OnSysCommand(uint32_t nID, int64_t lParam);
    virtual int64_t OnSetDefID(uint64_t wParam, int64_t lParam);
    virtual int64_t OnKickIdle(uint64_t wParam, int64_t lParam);

    // Only remembers the choice for IsStacked. CommonConstruct sets it back to true, so call this
    // after Construct.
    void EnableStackedTabs(bool bStacked) { m_bStacked = bStacked; }
    void SetTitle(const char* lpszText, uint32_t nStyle = 0);
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    void EndDialog(int nEndID);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    CTabCtrl* GetTabControl() const;
    int GetActiveIndex() const;
    bool SetActivePage(int nPage);
    bool SetActivePage(CPropertyPage* pPage);
    int GetPageIndex(CPropertyPage* pPage) const;

    const PROPSHEETHEADERA& GetHeader() const { return m_psh; }
    const CString& GetCaption() const { return m_strCaption; }
    bool IsStacked() const { return m_bStacked; }
    bool IsModeless() const { return m_bModeless; }
    // Reads a member of the base class; it is 2, the cancel ID, once OnClose or OnSysCommand has
    // run.
    int GetModalResult() const { return m_nModalResult; }

    // CWnd.
    bool ContinueModal() override;
    bool PreTranslateMessage(tagMSG* pMsg) override;
    bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    bool OnCommand(uint64_t wParam, int64_t lParam) override;
    bool OnNcCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnClose() override;
    CBrush* OnCtlColor(CDC* pDC, CWnd* pWnd, uint32_t nCtlColor) override;

    DECLARE_MESSAGE_MAP()

protected:
    PROPSHEETHEADERA m_psh{};
    // Only its size is read, by GetPageCount; GetPage does not look into it.
    CPtrArray m_pages;
    CString m_strCaption;
    bool m_bStacked = true;
    // Decides whether closing destroys the window or goes to the default handling. CommonConstruct
    // clears it and Create does not set it, so a derived modeless sheet has to set it after
    // construction.
    bool m_bModeless = false;
};

} // namespace vq
