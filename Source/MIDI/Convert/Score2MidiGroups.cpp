// The note groups of spans and arpeggios in the mirror of a score: made when a span or an
// arpeggio has none, then given the notes the symbol covers.

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Groups/MidiArticulationGroups.h"
#include "MIDI/Groups/MidiOrnamentGroups.h"
#include "MIDI/Groups/MidiTempoGroups.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

namespace vq {

namespace {

// The span's group of the class, made and linked when it has none; null for a span of another
// class than its tag names.
template <class Group, class Span>
void S2MEnsureGroup(CLongChunkData* pSpan)
{
    auto* pTyped = dynamic_cast<Span*>(pSpan);
    if (!pTyped || dynamic_cast<Group*>(pSpan->GetCorrespondingMidiObject()))
        return;
    auto* pGroup = new Group();
    // A group of another class the span held goes with the link.
    delete dynamic_cast<CMidiNoteGroup*>(pSpan->DetachCorrespondingMidiObject());
    pSpan->SetCorrespondingMidiObject(pGroup);
}

} // namespace

void CScore2Midi::ConvertLongChunk(CLongChunkData* pSpan)
{
    if (!pSpan)
        return;
    switch (pSpan->GetTag()) {
    case CAccelerandoChunkData::kTag: {
        auto* pTempo = dynamic_cast<CTempoChunkData*>(pSpan);
        if (!pTempo)
            return;
        if (!pTempo->GetCorrespondingMidiAccelerando())
            pTempo->SetCorrespondingMidiAccelerando(new CMidiAccelerando(CMidiAccelerando::kNoID));
        pTempo->ReassociateMidi();
        return;
    }
    case ZAZTag("cre-"):
    case ZAZTag("dyn-"):
        S2MEnsureGroup<CMidiCrescendo, CDynamicCommonChunkData>(pSpan);
        break;
    case ZAZTag("gli-"):
        S2MEnsureGroup<CMidiGlissando, CGlissChunkData>(pSpan);
        break;
    case ZAZTag("slu-"):
        S2MEnsureGroup<CMidiSlur, CSlurChunkData>(pSpan);
        break;
    case CTrillChunkData::kTag:
        S2MEnsureGroup<CMidiTrill, CTrillChunkData>(pSpan);
        break;
    // The two-note tremolo makes its own group; the mirror gives it one when it has none.
    case ZAZTag("tre-"):
        S2MEnsureGroup<CMidiAltTremolo, CLongTremoloChunkData>(pSpan);
        break;
    default:
        return;
    }
    pSpan->ReassociateMidi();
}

void CScore2Midi::ConvertArpeggio(CVerticalEventChunk* pVE)
{
    if (CArpeggioChunk* pArpeggio = pVE ? pVE->GetArpeggio() : nullptr)
        pArpeggio->ReassociateMidi();
}

} // namespace vq
