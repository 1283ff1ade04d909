#pragma once
// Ties pages of scanned image files to the pages of a score: one row per score page with the
// image page tied to it, a list of the pages of the image files loaded, a preview of the page
// selected there, and buttons that tie the selected image page to the selected score page or
// clear every tie. The caller applies the rows after OK.

#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/ListCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/PtrList.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/TypedPtrList.h"
#include "UI/Dialogs/Images/PreviewWnd.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

// One score page and the image page tied to it.
struct CImgItem
{
    CImgItem() = default;
    CImgItem(const CString& strFileName, int nImagePage, int nPageCount, int nPart, int nScorePage)
        : m_strFileName(strFileName), m_nImagePage(nImagePage), m_nPageCount(nPageCount), m_nPart(nPart),
          m_nScorePage(nScorePage)
    {}

    // Full path; empty for no image.
    CString m_strFileName;
    // From 1 inside the file; 0 for none.
    int32_t m_nImagePage = 0;
    // Pages of the file; 0 or less: the row carries no image (-1: the file did not read).
    int32_t m_nPageCount = 0;
    // Both from 0.
    int32_t m_nPart = 0;
    int32_t m_nScorePage = 0;
};

// The rows, owned by the list.
class CImgList : public CTypedPtrList<CPtrList, CImgItem*>
{
public:
    CImgList() : CTypedPtrList<CPtrList, CImgItem*>(10) {}
    ~CImgList() override { Empty(); }
    CImgList(const CImgList&) = delete;
    CImgList& operator=(const CImgList&) = delete;

    CImgItem* AddItem(const CString& strFileName, int nImagePage, int nPageCount, int nPart, int nScorePage);
    void Empty();
    // The first row of the file (its name compared ignoring case) and image page; null for none.
    CImgItem* FindItem(const CString& strFileName, int nImagePage) const;
};

class CAssociateDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 207;
    static constexpr int kIdLoad = 1024;
    static constexpr int kIdAssociate = 1025;
    static constexpr int kIdDisassociate = 1026;
    static constexpr int kIdPreviewCheck = 1040;
    static constexpr int kIdPreview = 1119;
    static constexpr int kIdImagePages = 1120;
    static constexpr int kIdScorePages = 1121;
    // Whether "Preview" is checked, remembered on OK.
    static constexpr uint32_t kPropPreview = 96;
    // "Cannot open image file." and "Image loading error.", told of a chosen file that adds no page.
    static constexpr unsigned int kIdsCannotOpenImage = 24627;
    static constexpr unsigned int kIdsImageLoadingError = 24628;

    explicit CAssociateDlg(CWnd* pParent = nullptr);
    ~CAssociateDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InstallHandlers() override;
    virtual void OnSelChangeList();
    virtual void OnPreview();
    virtual void OnOther();
    virtual void OnAssociate();
    virtual void OnDisassociate();

    // One row per item of the image list; whether every item got one.
    bool InitListControl();
    // The row's image cell; whether a text was written.
    bool SetSubItem(int nRow, const CImgItem* pItem);
    // The pages of one file as entries of the image-page list; the file's page count. A file that
    // gives no page is told to the user.
    int AddToListBox(const char* pszPath);
    // Deletes the records of the image-page entries; their number.
    int FreeListBoxItems();
    void SetupListboxScrollWidth() {}

    CListCtrl m_pageTable;
    CPreviewWnd m_preview;
    CListBox m_imagePages;
    CImgList m_imageList;
    int32_t m_nParts = 0;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
