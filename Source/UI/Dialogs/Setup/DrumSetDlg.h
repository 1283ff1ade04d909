#pragma once
// The percussion map dialog: for staves of 1 to 5 lines, one page each, the drum instrument of
// every staff position, edited on the drawing control by dragging names onto positions; maps
// are loaded from and saved to the user's library by name. The opener sets the map and the
// staff's line count and reads the map back after OK: every row shown when the user left its
// page or pressed OK is the row as edited.

#include "Mac/MacMFC/Controls/TabCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"
#include "Score/Model/Part/DrumSetTemplates.h"
#include "UI/Dialogs/Setup/DrumStatic.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CDrumSetDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 102;
    static constexpr int kIdTabs = 2015;
    static constexpr int kIdHint = 1090;
    static constexpr int kIdTemplateName = 2189;
    static constexpr int kIdDefault = 1024;
    static constexpr int kIdLoadTemplate = 1025;
    static constexpr int kIdSaveTemplate = 1026;
    static constexpr unsigned int kIdsSaveFailed = 57393;

    explicit CDrumSetDlg(CWnd* pParent = nullptr);
    ~CDrumSetDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InstallHandlers() override;

    virtual void OnDefault();
    virtual void OnLoadTemplate();
    virtual void OnSaveTemplate();
    virtual void OnTcnSelchangeNumLines(tagNMHDR* pHeader, int64_t* pResult);
    virtual void OnDrumStaticChanged(tagNMHDR* pHeader, int64_t* pResult);

    CDrumSet m_drumSet;
    CDrumSet m_workingMap;
    CDrumSetTemplates m_templates;
    CString m_strTemplateName;
    int32_t m_nLines = 1;
    CDrumStatic m_drumStatic;
    CTabCtrl m_tabs;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    // Points the drawing at a map and resets its view, keeping its line count.
    void ShowMap(CDrumSet* pMap);
    void StoreShownRow(CDrumSet& map) const;
    void ShowTemplateName(const std::string& strName);
};

} // namespace vq
