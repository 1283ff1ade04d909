#pragma once
// "Velocity and Duration": two percentages, one for the velocities and one for the durations of
// the selected notes, each typed or set on its scale (1 to 200, extended by a larger typed
// value). The class also applies such factors to a note, to the selected notes of a measure, of
// a track, of a part or of a whole MIDI model, as steps of the caller's open operation.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace Ui {
class CMidiVelocityDurationDialog;
}

class QLineEdit;

namespace vq {

class CMidi;
class CMidiMeasure;
class CMidiNote;
class CMidiPart;
class CMidiTrack;
class CScoreOperator;
class CScrollBar;
class VQQtDialog;

class CMidiVelocityDurationDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20613;
    static constexpr int kIdVelocityEdit = 21017;
    static constexpr int kIdVelocityScroll = 21018;
    static constexpr int kIdDurationEdit = 20903;
    static constexpr int kIdDurationScroll = 21020;
    static constexpr int kIdLeft = 21021;
    static constexpr int kIdCenter = 21024;
    static constexpr int kIdRight = 21025;
    static constexpr int kScaleMax = 200;

    explicit CMidiVelocityDurationDialog(CWnd* pParent = nullptr);
    ~CMidiVelocityDurationDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Scroll codes: 0 line left, 1 line right, 2 page left, 3 page right, 4 and 5 the thumb,
    // 6 the left end, 7 the right end; the rest change nothing.
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    virtual void OnSetfocusEditDuration();
    virtual void OnKillfocusEditDuration();
    virtual void OnUpdateEditDuration();
    virtual void OnSetfocusEditVelocity();
    virtual void OnKillfocusEditVelocity();
    virtual void OnUpdateEditVelocity();

    // Each takes the caller's open operation and answers true.
    static bool ChangeVDEvent(CScoreOperator* pOperator, CMidiNote* pNote, double fVelocity, double fDuration);
    // The selected notes that begin a tie chain; each chain changes through its first note.
    static bool ChangeVDMeasure(CScoreOperator* pOperator, CMidiMeasure* pMeasure, double fVelocity, double fDuration);
    static bool ChangeVDTrack(CScoreOperator* pOperator, CMidiTrack* pTrack, double fVelocity, double fDuration);
    static bool ChangeVDPart(CScoreOperator* pOperator, CMidiPart* pPart, double fVelocity, double fDuration);
    static bool ChangeVD(CScoreOperator* pOperator, CMidi* pMidi, double fVelocity, double fDuration);

    CScrollBar* m_pVelocityScroll = nullptr;
    CScrollBar* m_pDurationScroll = nullptr;
    uint32_t m_nDuration = 100;
    uint32_t m_nVelocity = 100;
    int m_nAnchor = -1;

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidiVelocityDurationDialog* Form() const;
    QLineEdit* EditOf(int nEditID) const;
    CScrollBar* ScrollOf(int nEditID) const;
    uint32_t& FieldOf(int nEditID) { return nEditID == kIdVelocityEdit ? m_nVelocity : m_nDuration; }
    // A value of 0 becomes 1; the scale grows to hold it.
    void ApplyValue(int nEditID, int64_t nValue);
    void CheckTyping(int nEditID);
    void LeaveEdit(int nEditID);
    void SelectAllOf(int nEditID);
};

} // namespace vq
