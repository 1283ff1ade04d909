/*
 * Declares the pitch bend event, which answers the generic event interface for writing, reading,
 * list editing and undoable changes. The value lives in the event; where a score symbol is linked,
 * the Op methods route changes through that symbol.
 */
#pragma once
// A pitch bend on a channel: -8192 to 8191, 0 for none, sent as two 7-bit halves of bend + 8192.

#include "MIDI/Events/MidiEvent.h"

namespace vq {

class CPitchBendChunk;

class CMidiPitchBend : public CMidiEvent
{
public:
    static constexpr uint32_t kEventClass = kPitchBendClass;
    // Adds its own bit to those of the base class, so a bend also matches filters for the wider
    // classes.
    uint32_t GetEventClasses() const override { return CMidiEvent::GetEventClasses() | kEventClass; }
    static constexpr int kMinBend = -8192;
    static constexpr int kMaxBend = 8191;

    explicit CMidiPitchBend(uint32_t id);

    CMidiTrackEvent* Clone() const override;
    uint32_t GetShortMessage(int nMessage) const override;
    bool Read(CMidiFileHelper& file) override;
    std::unique_ptr<CMidiParam> GetParam(int nIndex) override;
    bool SetParam(CScoreOperator* pOperator, CMidiParam* pParam) override;
    CString GetParamName(int nIndex) const override;
    CString GetParamString(int nIndex, MidiTimeType nType) const override;
    void OpRemove(CScoreOperator* pOperator) override;
    CMidiTrackEvent* OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset) override;

    int GetBend() const { return m_nBend; }
    // Stores the value unchecked and outside any operator step; edits that must be undoable go
    // through OpChangeBend.
    void SetBend(int nBend) { m_nBend = nBend; }
    CPitchBendChunk* GetCorrespondingScorePitchBend() const;
    void SetCorrespondingScorePitchBend(CPitchBendChunk* pChunk);

    void OpChangeBend(CScoreOperator* pOperator, int nBend);
    static CMidiPitchBend* OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure, CMidiInstrument* pInstrument,
                                    int64_t nOffset, int nBend);

private:
    int32_t m_nBend = 0;
};

} // namespace vq
