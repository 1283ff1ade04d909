/*
 * Fills two dependent combo boxes and turns the user's selection into a status byte and a subtype
 * number. OnInitDialog lists the permitted kinds, and OnSelchangeComboType refills the subtype
 * list whenever the type changes. OnOK then copies the selection into m_nType and m_nSubType for
 * the opener. The numbers travel as item data, because skipped entries make a list position differ
 * from the MIDI number it stands for.
 */
#include "UI/MidiDialogs/NewEventDialog.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiTrackEvent.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"

#include "ui_CNewEventDialog.h"

#include <cstring>

namespace vq {

namespace {

using NewEventForm = VQQtDialogUIImpl<Ui::CNewEventDialog>;

constexpr int kEndOfTrack = 47;
constexpr int kMetaTempo = 81;
constexpr int kMetaTimeSignature = 88;
constexpr uint32_t kIdsUndefinedMeta = 20521;
constexpr uint32_t kIdsUndefinedController = 20583;

// nBits is tested against m_nAllowedKinds. One bit can admit two statuses: 0x0010 brings in both
// 0xF0 and 0xF7.
struct Kind
{
    uint16_t nBits;
    int nStatus;
};

// In the order the type box lists them.
constexpr Kind kKinds[] = {
    {0x0003, 0x90}, {0x0004, 0xB0}, {0x0010, 0xF0}, {0x0010, 0xF7}, {0x0020, 0xC0},
    {0x0040, 0xA0}, {0x0080, 0xD0}, {0x0100, 0xE0}, {0x0008, 0xFF},
};

bool SameText(const CString& a, const CString& b)
{
    return std::strcmp(a.GetString(), b.GetString()) == 0;
}

} // namespace

CString LoadCstr(uint32_t nID)
{
    return CString::LoadString_(nID);
}

CNewEventDialog::CNewEventDialog(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CNewEventDialog::~CNewEventDialog() = default;

VQQtDialog* CNewEventDialog::CreateQtDialog()
{
    auto* pUI = new NewEventForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CNewEventDialog* pForm = pUI->Ui();
    SetControlID(pForm->labelEventType, kIdTypeLabel, kControlKindStatic);
    SetControlID(pForm->comboBoxEventType, kIdType, 0);
    SetControlID(pForm->labelEventSubtype, kIdSubTypeLabel, kControlKindStatic);
    SetControlID(pForm->comboBoxEventSubtype, kIdSubType, 0);
    // pDialog is the context object, so Qt drops the connection when the dialog goes and the
    // captured pointer is not used after that.
    QObject::connect(pForm->comboBoxEventType, &QComboBox::currentIndexChanged, pDialog,
                     [this] { OnSelchangeComboType(); });
    return pDialog;
}

void CNewEventDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdSubTypeLabel, m_subTypeLabel);
    DDX_Control(pDX, kIdType, m_typeBox);
    DDX_Control(pDX, kIdSubType, m_subTypeBox);
}

bool CNewEventDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_typeBox.ResetContent();
    m_subTypeBox.ResetContent();
    int nSelect = 0;
    for (const Kind& kind : kKinds) {
        // A mask of 0x0008, for example, leaves just the 0xFF entry in the box.
        if ((m_nAllowedKinds & kind.nBits) == 0)
            continue;
        const int nIndex = m_typeBox.AddString(CMidiTrackEvent::GetEventName(kind.nStatus));
        m_typeBox.SetItemData(nIndex, static_cast<uint64_t>(kind.nStatus));
        if (kind.nStatus == m_nType)
            nSelect = nIndex;
    }
    // When the wanted status was filtered out or is unknown, nSelect is still 0 and the first
    // entry is taken. An empty box gets no selection.
    m_typeBox.SetCurSel(m_typeBox.GetCount() > 0 ? nSelect : -1);
    // Called directly because Qt signals an index change only when the index really changes, and
    // the subtype list must be filled in either case.
    OnSelchangeComboType();
    return true;
}

// Gives 0 when nothing is selected, a value that matches none of the listed statuses.
int CNewEventDialog::SelectedType() const
{
    const int nIndex = m_typeBox.GetCurSel();
    return nIndex >= 0 ? static_cast<int>(m_typeBox.GetItemData(nIndex)) : 0;
}

void CNewEventDialog::OnSelchangeComboType()
{
    // The type box can signal before DoDataExchange has attached the subtype box.
    if (m_subTypeBox.m_hWnd == nullptr)
        return;
    const int nType = m_typeBox.GetCurSel() >= 0 ? SelectedType() : 0;
    m_subTypeBox.ResetContent();
    const bool bSubType = nType == kStatusMeta || nType == kStatusControl;
    m_subTypeBox.EnableWindow(bSubType);
    m_subTypeLabel.EnableWindow(bSubType);
    if (!bSubType)
        return;
    if (nType == kStatusMeta) {
        const CString strUndefined = LoadCstr(kIdsUndefinedMeta);
        const bool bRestricted = m_bMetaRestricted && m_bMetaRestrictedToo;
        for (int nMeta = 0; nMeta < 128; ++nMeta) {
            if (nMeta == kEndOfTrack || (bRestricted && nMeta != kMetaTempo && nMeta != kMetaTimeSignature))
                continue;
            const CString strName = CMidiMetaEvent::GetMetaEventName(nMeta);
            // Numbers without a name of their own share the "undefined" text, so comparing with it
            // keeps them out of the list.
            if (SameText(strName, strUndefined))
                continue;
            m_subTypeBox.SetItemData(m_subTypeBox.AddString(strName), static_cast<uint64_t>(nMeta));
        }
    } else {
        const CString strUndefined = LoadCstr(kIdsUndefinedController);
        for (int nController = 0; nController < 128; ++nController) {
            const CString strName = CMidiControlEvent::GetControllerName(nController);
            if (SameText(strName, strUndefined))
                continue;
            m_subTypeBox.SetItemData(m_subTypeBox.AddString(strName), static_cast<uint64_t>(nController));
        }
    }
    m_subTypeBox.SetCurSel(0);
}

void CNewEventDialog::OnOK()
{
    m_nType = SelectedType();
    // Reset first, so that a kind without subtypes does not hand back the number of an earlier
    // choice.
    m_nSubType = 0;
    if (m_nType == kStatusMeta || m_nType == kStatusControl) {
        const int nIndex = m_subTypeBox.GetCurSel();
        m_nSubType = nIndex >= 0 ? static_cast<int>(m_subTypeBox.GetItemData(nIndex)) : 0;
    }
    CDialog::OnOK();
}

void CNewEventDialog::OnCancel()
{
    CDialog::OnCancel();
}

} // namespace vq
