/*
 * Lets go of the preview instrument when the model its list belongs to closes; for another model
 * the pointer stays.
 */
#include "MIDI/MidiNotePlayer.h"

#include "MIDI/InstrumentList.h"
#include "MIDI/MidiInstrument.h"

namespace vq {

CMidiInstrument* CMidiNotePlayer::m_pPreviewInstrument = nullptr;

void CMidiNotePlayer::OnCloseMidi(CMidi* pMidi)
{
    CInstrumentList* pList = m_pPreviewInstrument ? m_pPreviewInstrument->GetList() : nullptr;
    if (pMidi && pList && pList->GetMidi() == pMidi)
        m_pPreviewInstrument = nullptr;
}

} // namespace vq
