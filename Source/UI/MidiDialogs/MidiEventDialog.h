#pragma once
// The MIDI event dialog: one row per editable parameter of one event (the values the event list
// shows in its columns), each with the editor its parameter makes, the event's type as its title
// and, when asked, a "Delete" button. OK writes the edited values into the event as one step
// "Change midi event", inside the caller's step when one is open; Cancel changes nothing; Delete
// answers kDeleteResult.

#include "MIDI/Events/MidiTrackEvent.h"
#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>
#include <vector>

namespace Ui {
class CMidiEventDialog;
}

namespace vq {

class CMidiParam;
class CWnd;
class VQQtDialog;

class CMidiEventDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20600;
    static constexpr int kDeleteResult = 2016;
    // Parameter i's editor has control id i + kFirstEditorID.
    static constexpr int kFirstEditorID = 3;
    static constexpr int kMaxParams = 10;
    static constexpr uint32_t kStepChangeMidiEvent = 44149;
    // Label and frame of parameter 1 to 9, by index.
    static constexpr int kLabelIDs[kMaxParams] = {0, 20883, 20962, 20881, 20886, 20965, 20967, 20969, 20971, 20973};
    static constexpr int kFrameIDs[kMaxParams] = {0, 20960, 20961, 20963, 20964, 20966, 20968, 20970, 20972, 20974};

    // The times shown and edited are of the time type: the calling view's, display time from a
    // caller that is no MIDI view.
    CMidiEventDialog(CMidiTrackEvent* pEvent, CWnd* pParent, bool bShowDelete);
    ~CMidiEventDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    virtual void OnDeleteButtonClicked();

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidiEventDialog* Form() const;
    void DestroyEditors();

    CMidiTrackEvent* m_pEvent;
    MidiTimeType m_nTimeType = kMidiDisplayTime;
    std::vector<CWnd*> m_vEditors;
    std::vector<CMidiParam*> m_vParams;
    bool m_bShowDelete;
};

} // namespace vq
