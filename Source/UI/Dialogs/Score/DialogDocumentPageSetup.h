#pragma once
// The page set-up dialog of a document: how the pages of a part take their templates (the layout
// kind), the paper and orientation, and for each page position a named layout of the user's
// library, which outlives the program in "pages.vqp". Layouts are added, edited and removed in
// the page editor; the library is written by Apply and OK only.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Page/PageInfoManager.h"

#include <array>
#include <cstdint>
#include <list>

namespace vq {

class VQQtDialog;

class CDialogDocumentPageSetup : public CDialog
{
    DECLARE_DYNAMIC(CDialogDocumentPageSetup)

public:
    static constexpr uint32_t kDialogID = 336;
    // The end code of Apply; an opener takes the set back after it as after OK.
    static constexpr int kIdApply = 20900;
    // The end code of Fit to Page.
    static constexpr int kIdFitToPage = 10;
    static constexpr int kIdLayoutKind = 2038;
    static constexpr int kIdPaper = 2036;
    static constexpr int kIdOrientation = 2055;
    static constexpr int kIdAdd = 2060;
    static constexpr int kIdEdit = 2061;
    static constexpr int kIdRemove = 2062;
    static constexpr int kIdLibrary = 2056;
    static constexpr int kIdFrontCombo = 2069;
    static constexpr int kIdCenterCombo = 2049;
    static constexpr int kIdLeftCombo = 2070;
    static constexpr int kIdRightCombo = 2073;
    static constexpr int kIdMarginsGroup = 2063;
    static constexpr int kIdAvailableGroup = 2065;
    static constexpr int kIdTypesGroup = 2064;
    static constexpr int kIdLayoutGroup = 2066;
    static constexpr int kIdFrontLabel = 2067;
    static constexpr int kIdCenterLabel = 2068;
    static constexpr int kIdLeftLabel = 2071;
    static constexpr int kIdRightLabel = 2072;
    static constexpr int kIdOrientationGroup = 2074;
    static constexpr int kIdAllParts = 1158;
    static constexpr int kIdApplyButton = 3;
    static constexpr int kIdFormatScoreButton = 2187;
    // The score view's Format Score command, which the Format Score button posts.
    static constexpr uint32_t kCmdFormatScore = cmd::kFormatScore;
    // Application property written with the paper type; nothing reads it.
    static constexpr uint32_t kPropLastPaperType = 1536;
    static constexpr unsigned int kIdsTitle = 46027;
    static constexpr unsigned int kIdsRemoveLayout = 46026;
    static constexpr unsigned int kIdsNewLayout = 46034;
    static constexpr unsigned int kIdsSeparator = 46036;
    static constexpr unsigned int kIdsSaveError = 57393;

    explicit CDialogDocumentPageSetup(CWnd* pParent = nullptr);
    ~CDialogDocumentPageSetup() override;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    virtual void OnCbnSelchangeDocumentLayout();
    virtual void OnCbnSelchangecmbdocumentorientation();
    virtual void OnCbnSelchangecmbdocumentdimensions();
    virtual void OnBnClickedbtnaddpagelayout();
    virtual void OnBnClickedbtneditpagelayout();
    virtual void OnBnClickedbtnremovepagelayout();
    virtual void OnLbnSelchangelstlayouts();
    virtual void OnBnClickedApply();
    virtual void OnBnClickedFormatScore();
    void OnFitToPage();

    // The page-layout file "pages.vqp" in the folder "Pages" of the user's data folder; with
    // the flag set the folder and its missing parents are created first.
    static CString CreateFullFileName(bool bCreate);

    // 2 when the set holds recognised-page templates, else 1.
    int GetDocumentLayoutSet() const { return m_pageTemplates.GetPages().empty() ? 1 : 2; }
    // Centres the recognised pages on the paper, in the orientation of page 0's template, and
    // confirms the dialog at once; 1. The dialog is created (unseen) first.
    int AutoCenterOnPage();

    // The library from the file, or the built-in layouts when it does not read.
    void Load();
    // Writes the library; a failure is reported with the file's path, and the dialog goes on.
    bool Save();
    void CreateDefaultPageLayouts();
    void FillListAndPageCombos();
    void LoadCurrentPageInfos();
    void SaveCurrentPageInfos();
    void UpdateButtons();
    void InitLabels();
    void InitDocumentLayoutCombo();
    void InitPageTypesCombo();
    void InitPageOrientationCombo();
    void SetPageTypeCombo(int32_t nPaper);
    void SetPageOrientationCombo(int32_t nOrientation);
    void ShowHidePageLayoutsCombos();
    CPageInfo* FindPageInfoByDescr(const CString& strDescription);
    int FindDescrByPageInfo(CComboBox& combo, const CPageInfo& info) const;
    void SetComboText(CComboBox& combo, const CString& strText);
    int32_t FindPageOrientation() const;
    void SetPageCombo(CComboBox& combo, const CPageInfo& info);
    void SetupPageInfoManager();
    int32_t FindPageSize() const;

    // The set being edited and the number of parts of the score, given by the opener.
    CPageInfoManager m_pageTemplates;
    std::list<CPageInfo> m_pageInfos;
    int32_t m_nParts = 0;
    CComboBox m_cmbLayoutKind;
    CComboBox m_cmbPaper;
    CComboBox m_cmbOrientation;
    CButton m_btnAdd;
    CButton m_btnEdit;
    CButton m_btnRemove;
    std::array<CStatic, 8> m_captions;
    CComboBox m_cmbFront;
    CComboBox m_cmbCenter;
    CComboBox m_cmbLeft;
    CComboBox m_cmbRight;
    CListBox m_lstLayouts;
    // "Set these settings in all score-parts".
    int32_t m_nAllParts = 0;
    CStatic m_grpOrientation;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    CString ComboText(const CComboBox& combo) const;
    void ShowItem(int nID, bool bShow);
    void EnableItem(int nID, bool bEnable);
};

} // namespace vq
