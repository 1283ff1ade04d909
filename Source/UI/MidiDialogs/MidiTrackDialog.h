#pragma once
// "Track Properties" of one MIDI track, opened by a right click on the track's name in the
// overview: renames the track, appends a new track to its part, or opens a piano roll or an
// event list of it. Every button closes the dialog.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace Ui {
class CMidiTrackDialog;
}

namespace vq {

class CMidiTrack;
class CScoreOperator;
class CVelzaQuorn4Doc;
class VQQtDialog;

class CMidiTrackDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20594;
    static constexpr int kIdNew = 20484;
    static constexpr int kIdDelete = 20485;
    static constexpr int kIdPianoRoll = 20486;
    static constexpr int kIdEventList = 20487;
    static constexpr int kIdName = 20928;
    static constexpr int kIdNameLabel = 20929;
    static constexpr uint32_t kIdsChangeStaffName = 44133;

    explicit CMidiTrackDialog(CWnd* pParent = nullptr);
    ~CMidiTrackDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnButtonDelete();
    virtual void OnButtonNew();
    virtual void OnButtonPiano();
    virtual void OnButtonEvlist();
    virtual void OnSetfocusEditTrackName();

    CString m_strName;
    CMidiTrack* m_pTrack = nullptr;
    CScoreOperator* m_pOperator = nullptr;
    // The document whose views the dialog updates and opens; set by the opener.
    CVelzaQuorn4Doc* m_pDocument = nullptr;

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidiTrackDialog* Form() const;
    // Opens a view of the kind on the track's part and track, then OK.
    void OpenViewAndClose(int nKind);
};

} // namespace vq
