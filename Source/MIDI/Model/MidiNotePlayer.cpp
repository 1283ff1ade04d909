#include "MIDI/Model/MidiNotePlayer.h"

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"

namespace vq {

CMidiInstrument* CMidiNotePlayer::m_pPreviewInstrument = nullptr;
IMidiNotePreview* CMidiNotePlayer::m_pPreview = nullptr;

void CMidiNotePlayer::PlayNote(int nPitch, int64_t nTicks, CMidiInstrument* pInstrument, bool bNoTimer)
{
    if (nTicks < 1 && !bNoTimer)
        return;
    if (m_pPreview != nullptr)
        m_pPreview->PlayNote(nPitch, nTicks, pInstrument, bNoTimer);
}

IMidiNotePreview* CMidiNotePlayer::SetPreview(IMidiNotePreview* pPreview)
{
    IMidiNotePreview* pPrevious = m_pPreview;
    m_pPreview = pPreview;
    return pPrevious;
}

void CMidiNotePlayer::OnCloseMidi(CMidi* pMidi)
{
    CInstrumentList* pList = m_pPreviewInstrument ? m_pPreviewInstrument->GetList() : nullptr;
    if (pMidi && pList && pList->GetMidi() == pMidi)
        m_pPreviewInstrument = nullptr;
}

} // namespace vq
