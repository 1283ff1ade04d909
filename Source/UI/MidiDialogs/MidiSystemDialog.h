#pragma once
// "Measure Properties" of one measure across the tracks of a MIDI part: its tempo in quarter notes
// a minute, its time signature and its key with major or minor. The dialog only collects the
// values; the graphic MIDI views apply them as one undoable step.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "UI/MidiDialogs/MidiTempoLine.h"

#include <cstdint>
#include <memory>

namespace Ui {
class CMidiSystemDialog;
}

namespace vq {

class CMidiSystem;
class VQQtDialog;

class CMidiSystemDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 313;
    static constexpr int kIdTempo = 20959;
    static constexpr int kIdNumerator = 20949;
    static constexpr int kIdDenominator = 20950;
    static constexpr int kIdKey = 20951;
    static constexpr int kIdMode = 20952;
    static constexpr int kIdMinor = 20953;
    static constexpr int kIdScale = 21013;
    // The key list's index of "No Key Signature".
    static constexpr int kNoKey = 7;

    explicit CMidiSystemDialog(CWnd* pParent = nullptr);
    CMidiSystemDialog(CMidiSystem* pSystem, CWnd* pParent = nullptr);
    ~CMidiSystemDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnSetfocusEditTempo();
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    virtual void OnKillfocusEditTempo();
    virtual void OnUpdateEditTempo();

    int GetTimeSignatureNum() const { return m_nNumerator + 1; }
    int GetTimeSignatureDen() const { return 1 << (static_cast<unsigned>(m_nDenominator) % 32); }
    int GetKeySignature() const { return m_nKey - kNoKey; }
    // Whether both time-signature lists have an item chosen; without, the signature stays.
    bool HasTimeSignature() const { return m_nNumerator >= 0 && m_nDenominator >= 0; }
    // Whether OK changes the tempo: one above 0 that differs from the one shown at opening.
    bool IsTempoChanged() const { return m_nTempo > 0 && m_nTempo != m_nOpeningTempo; }
    // Selects the whole tempo text once the event queue gets to it, if the dialog still lives.
    void EditTempoSetSelection();
    // Entering an edit selects the whole tempo text once the event queue gets to it; an edit
    // without its window posts nothing.
    void OnSetfocusEdit(CEdit* pEdit);
    // An edit left empty, or holding no number at its start, shows the value ("%d") instead.
    void OkEdit(CEdit* pEdit, int nValue);

    CEdit m_editTempo;
    CComboBox m_cbNumerator;
    CComboBox m_cbDenominator;
    CComboBox m_cbKey;
    CScrollBar m_sbTempo;
    int m_nDenominator = -1;
    int m_nNumerator = -1;
    int m_nKey = -1;
    int m_nTempo = 0;
    int m_nMode = -1;

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidiSystemDialog* Form() const;
    void PostSelection();
    void UpdateTempo();

    int m_nOpeningTempo = 0;
    CMidiTempoLine m_tempoLine{m_editTempo, m_sbTempo};
    // Posted selections hold this weakly and do nothing once the dialog is gone.
    std::shared_ptr<CMidiSystemDialog> m_pSelf;
};

} // namespace vq
