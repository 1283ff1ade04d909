// Tempo marks and tempo events edited from the other side: a tempo event moved in the MIDI
// views takes its metronome mark, rubato mark or tempo word to the column and time it now
// plays at, and a tempo changed there changes the mark, or the score's default tempo, that it
// plays.

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Mirror/MirrorSteps.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Operations/OpMidiMetaAtoms.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"

#include <memory>

namespace vq {

namespace {

// A tempo event moved in a MIDI view takes its symbol along: into the measure of the symbol's
// staff in the column of the event's new MIDI system, then to the place of the time there.
void MoveTempoChunk(CMeasureChunk& chunk, CScoreOperator* pOperator, CMidiSystem* pSystem, int64_t nScoreTimePos)
{
    auto* pMeasure = dynamic_cast<CMeasure*>(chunk.GetParentMeasureObject());
    CMeasure* pTarget = MeasureInMidiSystem(pMeasure, pSystem);
    if (!pTarget)
        return;
    if (pTarget != pMeasure)
        chunk.ChangeMeasure(pOperator, pTarget);
    int x = pTarget->GetXPosForTimePos(static_cast<int32_t>(nScoreTimePos));
    if (x == chunk.GetLogicalPos())
        return;
    int alternative = x;
    if (!chunk.CanBeMovedTo(x, &alternative))
        x = alternative;
    chunk.MoveTo(pOperator, x);
}

} // namespace

void CTempoMarkChunk::OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int64_t nScoreTimePos)
{
    MoveTempoChunk(*this, pOperator, pSystem, nScoreTimePos);
}

void CTempoRubatoChunk::OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int64_t nScoreTimePos)
{
    MoveTempoChunk(*this, pOperator, pSystem, nScoreTimePos);
}

void CTempoSymbolChunk::OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int64_t nScoreTimePos)
{
    MoveTempoChunk(*this, pOperator, pSystem, nScoreTimePos);
}

void CMidiTempo::OpChangeTempo(CScoreOperator* pOperator, int64_t nTempo)
{
    if (!pOperator || nTempo == m_nTempo)
        return;
    if (ITempoChange* pScoreTempo = GetCorrespondingScoreTempo()) {
        pScoreTempo->OpSetBPM(pOperator, MidiTempoToBPM(static_cast<long>(nTempo)));
        return;
    }
    if (CScore* pScore = m_pDefaultOf ? m_pDefaultOf->GetCorrespondingScore() : nullptr) {
        int nNote = 0;
        int nDots = 0;
        int nCount = 0;
        pScore->GetDefaultTempo(nNote, nDots, nCount);
        const int nBPM = static_cast<int>(MidiTempoToBPM(static_cast<long>(nTempo)));
        pScore->SetDefaultTempo(pOperator, nNote, nDots, CScore2Midi::GetScoreTempoFromBPM(nBPM, nNote, nDots));
        return;
    }
    RunAtom(pOperator, std::make_unique<COpMidiTempoChg>(this, nTempo));
}

} // namespace vq
