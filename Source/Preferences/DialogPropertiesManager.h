#pragma once
// The preferences dialog: one property set (the application's or a document's) as a list of
// pages, each page a Qt form whose controls carry the control ids of the set's items. The dialog
// binds the items to those controls and moves values between the items' working copies and
// the controls; only OK and Apply commit the working copies.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/Properties/PropertiesDialog.h"
#include "Mac/MacMFC/String.h"
#include "Preferences/DPMExceptionalBehavior.h"
#include "Preferences/PropertiesManagerCtrl.h"

#include <cstdint>
#include <map>
#include <memory>

class QWidget;

namespace vq {

class CDC;
class CDataExchange;
class CPropertiesManager;
class CPropertyItem;
class CScrollBar;
class CSliderCtrl;
class VQQtDialog;
class VQQtPropertiesUIPage;
struct SWndDescr;
struct tagNMHDR;

class CDialogPropertiesManager : public CDialog, public IPropertiesDialog
{
    DECLARE_DYNAMIC(CDialogPropertiesManager)

public:
    static constexpr uint32_t kDialogID = 305;
    static constexpr int kPageListID = 2039;
    static constexpr int kTitleID = 2040;

    using ItemMap = std::map<uint32_t, CPropertyItem*>;
    using PageMap = std::map<uint32_t, std::unique_ptr<QWidget>>;

    // nStartPage: the string id of the title of the page shown first; 0 or less for the first.
    CDialogPropertiesManager(bool bDocument, int nStartPage, CWnd* pParent);
    ~CDialogPropertiesManager() override;

    // The set the dialog edits and its items; neither is owned. The parent is recorded only.
    void SetPropertiesManager(CPropertiesManager* pManager, CWnd* pParent, const ItemMap* pItems);
    void SetCaption(const CString& strCaption) { m_strCaption = strCaption; }

    bool IsDocument() const { return m_bDocument; }
    int GetStartPage() const { return m_nStartPage; }
    CPropertiesManager* GetPropertiesManager() const { return m_pManager; }
    const PageMap& GetPages() const { return m_pages; }

    virtual void OnLbnSelchangeListPages();
    // A button of a font, colour or command item (or the spin of an item's edit) was used.
    virtual void OnCommandRange(unsigned int nID);
    virtual void OnRangeDeltaPos(unsigned int nID, tagNMHDR* pNMHDR, int64_t* pResult);
    virtual void OnExceptionalBehavior();
    virtual void OnExceptionalBehaviorId(unsigned int nID);

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    void OnDestroy() override;

    // Shows the page of the list's current row with its title.
    void UpdatePage();
    // Refreshes the auxiliary controls, then exchanges in the direction; false on a failure.
    bool UpdateData(bool bSaveAndValidate = true);
    // Stores the chosen interface language, commits every working copy, stores a stored set,
    // lays out the current score again and repaints the main window.
    void UpdateValues();
    void OnApply();
    // Working copies take their defaults (a document's: the application's stored values).
    void OnDefault();
    // Writes the slider's position through its item's format into the text at its id + 1;
    // false when no item declares such a text for the slider.
    bool UpdateSliderBuddy(CSliderCtrl* pSlider);
    void UpdateAuxControl(CPropertyItem* pItem, SWndDescr* pDescr) override;
    void PaintAuxControl(CPropertyItem* pItem, SWndDescr* pDescr, CDC* pDC) override;

    DECLARE_MESSAGE_MAP()

protected:
    // The Qt pages by the string id of their title; a declared page without one shows empty.
    PageMap m_pages;

private:
    VQQtDialog* CreateQtDialog();
    // The page that carries the interface language; null when the map holds none.
    VQQtPropertiesUIPage* InterfacePage() const;
    // The item with the id, or null.
    CPropertyItem* FindItem(uint32_t nID) const;
    void ExchangeItem(CDataExchange* pDX, CPropertyItem* pItem);
    void RefreshAuxControls();

    bool m_bDocument;
    int m_nStartPage;
    CPropertiesManager* m_pManager = nullptr;
    const ItemMap* m_pItems = nullptr;
    CWnd* m_pCallerParent = nullptr;
    CDPMExceptionalBehavior m_behavior;
    CString m_strCaption;
    CFont m_titleFont;
    CPropertiesManagerCtrl m_titleCtrl;
};

// Makes this dialog the one the property sets open (CPropertiesManager::DialogDoModal). The
// application and the preferences layer's tests call it once at start.
void InstallPropertiesDialog();

} // namespace vq
