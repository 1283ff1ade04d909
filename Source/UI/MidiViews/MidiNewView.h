#pragma once
// The "MIDI Views" dialog: which kind of MIDI view to open, and on which track (the part, for an
// overview). The opener presets the kind, runs the dialog and reads the kind and track after
// OK. SetupView gives any new MIDI view its part and track, whoever opened it.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "UI/MidiViews/MidiView.h"

#include <cstdint>

namespace Ui {
class CMidiNewView;
}

namespace vq {

class CMidi;
class CMidiPart;
class CMidiTrack;
class CVelzaQuorn4Doc;
class VQQtDialog;

class CMidiNewView : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20777;
    static constexpr int kIdViewTypeList = 20889;
    static constexpr int kIdTrackList = 20890;

    CMidiNewView(CVelzaQuorn4Doc* pDocument, CWnd* pParent);
    ~CMidiNewView() override;

    // A per-part view shows the given part, else the track's part, else the document's first;
    // a per-track view shows the given track. Then the view rebuilds.
    static void SetupView(CMidiView* pView, CMidiPart* pPart, CMidiTrack* pTrack);
    void SetupView(CMidiView* pView) { SetupView(pView, nullptr, m_pSelectedTrack); }

    static bool isPerPartView(int nKind) { return nKind == kMidiViewOverview; }
    static bool isPerTrackView(int nKind) { return nKind != kMidiViewOverview && nKind != kMidiViewKaraoke; }
    static bool canSelectTrack0(int nKind)
    {
        return nKind == kMidiViewEventList || nKind == kMidiViewOverview || nKind == kMidiViewKaraoke;
    }
    // The document's first track; with bSkipTempo the first that is no tempo track.
    static CMidiTrack* GetFirstTrack(const CMidi* pMidi, bool bSkipTempo);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    virtual void OnSelchangeComboViewType();
    void UpdateSelected();

    CListBox m_trackList;
    CComboBox m_viewTypeList;
    int32_t m_nViewType = kMidiViewPianoRoll;
    CMidiTrack* m_pSelectedTrack = nullptr;
    CVelzaQuorn4Doc* m_pDocument;
    int32_t m_nSelectedIndex = -1;

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidiNewView* Form() const;
    CMidi* GetMidi() const;
    void SetTracks();
    void SetParts();
    // Steps 3 and 4 of filling the list: the selection and whether the list can be used.
    void FinishList();
};

} // namespace vq
