#pragma once
// "Audio Units Playback Setup": the chain of plug-ins the Audio Units device plays through, the
// instrument in the first row and effects after it, each chosen in the "Select Audio Unit" sheet.
// Apply stores the chain as the plug-ins in use and reloads the device; Show Editor toggles the
// editor window of the selected row's unit.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"
#include "Playback/AudioUnits/AudioUnitSelectDialog.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vq {

class CAudioUnitsDevice;
class VQQtDialog;

class CAudioUnitsPlaybackSetupDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20719;
    static constexpr int kIdList = 2101;
    static constexpr int kIdAdd = 2012;
    static constexpr int kIdChange = 2016;
    static constexpr int kIdMoveUp = 2017;
    static constexpr int kIdMoveDown = 2018;
    static constexpr int kIdRemove = 3;
    static constexpr int kIdApply = 20900;
    static constexpr int kIdShowEditor = 2019;
    static constexpr int kIdVelocityCheck = 2124;
    static constexpr unsigned int kIdsShowEditor = 50043;
    static constexpr unsigned int kIdsHideEditor = 50044;

    CAudioUnitsPlaybackSetupDialog(CAudioUnitsDevice* pDevice, CWnd* pParent = nullptr);
    ~CAudioUnitsPlaybackSetupDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnPluginsListSelChange();
    virtual void OnAddClicked();
    virtual void OnChangeClicked();
    virtual void OnMoveUpClicked();
    virtual void OnMoveDownClicked();
    virtual void OnRemoveClicked();
    virtual void OnApplyClicked();
    virtual void OnShowEditorClicked();
    virtual void OnDefaultPluginsClicked();

    // Called by the sheet.
    void OnSheetOk();
    void OnSheetCancel();
    void OnUnitTypeChanged();
    // Called by the device after an editor window was hidden.
    void OnPluginWindowHidden();

    void PrefsToPlugins();
    void PluginsToList();
    void ListToPlugins();
    void PluginsToPrefs();
    void EnableControls();
    void FillUnitTypeCombo();
    void FillUnitNameCombo();
    void SelectDefaultUnitType();
    void SelectDefaultUnitName();
    void OpenSheet();
    // The code of a type-table index; -1 takes the sheet's type choice.
    uint32_t GetUnitType(int nIndex) const;
    static CString GetUnitTypeName(uint32_t nType);
    bool IsChoosingInstrument() const;
    void ExchangeListItems(int nFrom, int nTo);
    void SetListHScrollRange() {}

    bool IsModified() const { return m_bModified; }
    const std::vector<CString>& GetPlugins() const { return m_plugins; }
    CAudioUnitSelectDialog& GetSheet() { return m_sheet; }

    static CAudioUnitsPlaybackSetupDialog* sm_instance;

    CListBox m_list;
    CButton m_btnAdd;
    CButton m_btnChange;
    CButton m_btnMoveUp;
    CButton m_btnMoveDown;
    CButton m_btnRemove;
    CButton m_btnApply;
    CButton m_btnShowEditor;

private:
    VQQtDialog* CreateQtDialog();
    // Fills the sheet for the current choice and runs it.
    void RunSheet();

    CAudioUnitsDevice* m_pDevice;
    std::vector<CString> m_plugins;
    bool m_bModified = false;
    std::map<CString, CString> m_names;
    CAudioUnitSelectDialog m_sheet;
    int m_nChangeIndex = -1;
    int m_nVelocityCheck = 0;
};

} // namespace vq
