#pragma once
// The host of the console's channel strips: a plain window object attached to the strip table.
// It builds one strip per track and instrument of the MIDI document, in table order, owns them
// and passes them the recording state.

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "UI/Console/TrPlayCtrls.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMidi;
class CMidiInstrument;
class CMidiTrack;
class VQQtMidiConsoleChannelsWidget;

// Whether instrument a comes before b: staff instruments first (by part, staff, voice), then
// the others by device and channel.
bool MidiInstrumentComparer(const CMidiInstrument* a, const CMidiInstrument* b);

class CTrPlDlg : public CWnd
{
public:
    // The host window is going: the table lets go of its widget and of the parent it found
    // above that widget, which may go first (it never listed the table among its children).
    void OnHostWindowGone()
    {
        Detach();
        m_pParentWnd = nullptr;
    }
    // The strips' row height and control id stride of the insert and delete operations.
    static constexpr int kRowHeight = 37;
    static constexpr int kIdStride = 16;

    explicit CTrPlDlg(CMidi* pMidi, CWnd* pParent = nullptr);
    ~CTrPlDlg() override;

    void SetMidi(CMidi* pMidi) { m_pMidi = pMidi; }
    CMidi* GetMidi() const { return m_pMidi; }
    // The strip table it builds into, the widget it is attached to.
    VQQtMidiConsoleChannelsWidget* GetTable() const;
    virtual int OnInitDialog();
    void OnDestroy() override;
    void Recording(int bRecording);
    void UpdateControlsMidiSettings() {}
    int InsertTrackChannel(CMidiTrack* pTrack, CMidiInstrument* pInstrument);
    int DeleteTrackChannel(CMidiTrack* pTrack, CMidiInstrument* pInstrument);
    int DeleteTrack(CMidiTrack* pTrack, CMidiInstrument* pInstrument);

    const std::vector<CTrPlayCtrls*>& GetStrips() const { return m_strips; }

private:
    void DeleteStrips();
    void BuildStrips(VQQtMidiConsoleChannelsWidget* pTable);
    void Resize(int dy);

    CMidi* m_pMidi;
    std::vector<CTrPlayCtrls*> m_strips;
    TrCtrlDef m_defs[CTrPlayCtrls::kKinds] = {};
    CRect m_baseRect{0, 0, 0, 0};
    CRect m_layoutRect{0, 0, 0, 0};
    int32_t m_nSetting1 = 1;
    int32_t m_nSetting4 = 4;
    int32_t m_nFirstId = CTrPlayCtrls::kFirstControlId;
    int32_t m_nNextId = CTrPlayCtrls::kFirstControlId;
    int32_t m_nRowHeight = kRowHeight;
    int32_t m_nIdStride = kIdStride;
    int32_t m_bRecording = 0;
    CBrush m_brush1;
    CBrush m_brush2;
    int32_t m_nUnused = 0;
    CPoint m_point{0, 0};
};

} // namespace vq
