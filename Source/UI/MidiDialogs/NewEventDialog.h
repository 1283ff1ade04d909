#pragma once
// "Create New Event": the kind of MIDI event to create and, for control changes and meta
// events, its controller or meta type. The opener chooses the kinds offered and the kind
// preselected, and reads the choice after OK.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace Ui {
class CNewEventDialog;
}

namespace vq {

class VQQtDialog;

// The text of the string id; empty when the table has none.
CString LoadCstr(uint32_t nID);

class CNewEventDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20591;
    static constexpr int kIdTypeLabel = 20878;
    static constexpr int kIdType = 20906;
    static constexpr int kIdSubTypeLabel = 20927;
    static constexpr int kIdSubType = 20926;
    static constexpr int kStatusControl = 0xB0;
    static constexpr int kStatusMeta = 0xFF;
    static constexpr uint16_t kAllKinds = 0x7FFF;

    explicit CNewEventDialog(CWnd* pParent = nullptr);
    ~CNewEventDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnSelchangeComboType();

    CStatic m_subTypeLabel;
    CComboBox m_typeBox;
    CComboBox m_subTypeBox;
    uint16_t m_nAllowedKinds = kAllKinds;
    // In: the status byte to preselect; out: the chosen one, 0 for none.
    int m_nType = 0;
    // Out: the chosen controller or meta type, 0 for none.
    int m_nSubType = 0;
    // With both set the meta list holds only tempo and time signature.
    bool m_bMetaRestricted = false;
    bool m_bMetaRestrictedToo = false;

private:
    VQQtDialog* CreateQtDialog();
    int SelectedType() const;
};

} // namespace vq
