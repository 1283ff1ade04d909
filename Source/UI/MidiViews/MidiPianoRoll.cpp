#include "UI/MidiViews/MidiPianoRoll.h"

#include "MIDI/Events/MidiProgramChange.h"
#include "UI/MidiViews/MidiFrame.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

IMPLEMENT_DYNCREATE(CMidiPianoRoll, CMidiGraphicShell)

CMidiPianoRoll::CMidiPianoRoll()
{
    m_bPerTrack = true;
}

CMidiPianoRoll::~CMidiPianoRoll()
{
    // A document must not keep recording into a view that is gone.
    if (auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(GetDocument())) {
        if (pDocument->m_pRecordView == this)
            pDocument->m_pRecordView = nullptr;
        if (pDocument->m_pSecondRecordView == this)
            pDocument->m_pSecondRecordView = nullptr;
    }
}

void CMidiPianoRoll::OnInitialUpdate()
{
    CMidiGraphicShell::OnInitialUpdate();
    // The window's splitter starts with this pane closed.
    if (auto* pFrame = dynamic_cast<CMidiFrame*>(GetParentFrame())) {
        CMidiSplitter& splitter = pFrame->GetSplitter();
        CRect client;
        splitter.GetClientRect(&client);
        splitter.SplitRow(static_cast<int>(client.Height() * kTopPaneShare));
    }
}

CMidiProgramChange* CMidiPianoRoll::GetProgramChangeForTime(CMidi* pMidi, CMidiTrack* pTrack, int nVoice,
                                                            CScoreOperator*& pOperator, int64_t nTime, bool* pCreated)
{
    return CMidiProgramChange::GetForTime(pMidi, pTrack, nVoice, pOperator, nTime, pCreated);
}

} // namespace vq
