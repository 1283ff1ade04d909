#pragma once
// The note groups that realise notation by writing events of their own: an accelerando span
// ramps the tempo, a fermata slows the tempo while its stem or rest sounds, and a stem's
// velocities become a modulation-wheel value. Tempo events go to the part's tempo track; every
// event a group writes names the group as its automatic owner.

#include "MIDI/Groups/MidiEventAddingGroup.h"
#include "MIDI/Groups/MidiNoteGroup.h"

#include <cstdint>
#include <vector>

namespace vq {

class CDurationChunk;
class CMidiControlEvent;
class CMidiMeasure;
class CMidiTempo;
class CMidiTrack;
class CTempoChunkData;

class CMidiAccelerando : public CMidiNormalEventAddingGroup
{
public:
    explicit CMidiAccelerando(uint32_t id = kNoID) : CMidiNormalEventAddingGroup(kMidiAccelerandoGroup, id) {}

    // The measures of the notes, each followed by its system's tempo measure.
    void GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const override;
    // Writes the ramp's points that fall in the system of the measure into its tempo measure.
    void RecalculateGroup(CMidiMeasure* pMeasure) override;

    CTempoChunkData* GetCorrespondingScoreAccelerando() const;
    void SetCorrespondingScoreAccelerando(CTempoChunkData* pSpan);
};

// A group of one stem or rest: its notes are the stem's notes that have a MIDI note, and it
// belongs to the chunk's MIDI measure and to that system's tempo measure.
class CMidiChunkGroup : public CMidiNoteGroup
{
public:
    using CMidiNoteGroup::CMidiNoteGroup;

    void Reassociate() override;
    CDurationChunk* GetCorrespondingScoreDurationChunk() const { return m_pChunk; }
    // Another chunk: what the group wrote goes, the old chunk is unlinked and the new one
    // linked; in every case the notes are taken anew.
    void SetCorrespondingScoreDurationChunk(CDurationChunk* pChunk);
    void ReassociateNotes();

protected:
    CMidiMeasure* GetChunkMeasure() const;
    virtual void RemoveOwnEvents() = 0;
    // The chunk's link to the group of this kind.
    virtual CMidiChunkGroup* GetChunkLink(const CDurationChunk* pChunk) const = 0;
    virtual void SetChunkLink(CDurationChunk* pChunk, bool bLink) = 0;

    CDurationChunk* m_pChunk = nullptr;
};

class CMidiFermata : public CMidiChunkGroup
{
public:
    explicit CMidiFermata(uint32_t id = kNoID) : CMidiChunkGroup(kMidiFermataGroup, id) {}
    // Deletes its tempos and leaves its chunk.
    ~CMidiFermata() override;

    void GetUsedMeasures(std::vector<CMidiMeasure*>& measures) const override;
    void RemoveAutomaticEvent(CMidiTrackEvent* pEvent) override;
    void RecalculateGroup(CMidiMeasure* pMeasure) override;
    // Only the chunk's own measure: its recalculation writes into the tempo measure.
    void MarkAllForRecalculation() override;
    void MarkMeasureForRecalculation(CMidiMeasure* pMeasure) override;
    int64_t GetAbsStartTime() const override;
    int64_t GetAbsEndTime() const;
    // The held tempo in beats per minute; -1 when the fermata writes nothing.
    int64_t GetEffectiveBPM() const;

    void RemoveTempos();
    CMidiTempo* GetStartTempo() const { return m_pStartTempo; }
    CMidiTempo* GetEndTempo() const { return m_pEndTempo; }

    static bool IsFromFermata(const CMidiTempo* pTempo);
    // The tempo in force at the time that no fermata wrote.
    static CMidiTempo* GetLastTempo(const CMidiTrack* pTrack, const CMidiTempo* pOwn, int64_t nTime);
    // Of the fermatas other than the one given that hold the time, the one that ends last.
    static CMidiFermata* GetEffectiveFermata(const CMidiTrack* pTrack, const CMidiFermata* pOther, int64_t nTime);

protected:
    void RemoveOwnEvents() override { RemoveTempos(); }
    CMidiChunkGroup* GetChunkLink(const CDurationChunk* pChunk) const override;
    void SetChunkLink(CDurationChunk* pChunk, bool bLink) override;

private:
    CMidiMeasure* GetTempoMeasure() const;
    // Places the tempo held in the slot at the time; may hand back another fermata's tempo.
    CMidiTempo* PutTempo(CMidiTrack* pTrack, int64_t nTime, CMidiTempo*& pSlot, bool bAtEnd);
    void DeleteTempo(CMidiTempo*& pSlot);

    CMidiTempo* m_pStartTempo = nullptr;
    CMidiTempo* m_pEndTempo = nullptr;
    bool m_bRemoving = false;
};

class CMidiVelocityAsMod : public CMidiChunkGroup
{
public:
    explicit CMidiVelocityAsMod(uint32_t id = kNoID) : CMidiChunkGroup(kMidiVelocityAsModGroup, id) {}
    // Deletes its controller event and leaves its chunk.
    ~CMidiVelocityAsMod() override;

    void RemoveAutomaticEvent(CMidiTrackEvent* pEvent) override;
    void RecalculateGroup(CMidiMeasure* pMeasure) override;

    void RemoveModWheel();
    CMidiControlEvent* GetModulationEvent() const { return m_pEvent; }

protected:
    void RemoveOwnEvents() override { RemoveModWheel(); }
    CMidiChunkGroup* GetChunkLink(const CDurationChunk* pChunk) const override;
    void SetChunkLink(CDurationChunk* pChunk, bool bLink) override;

private:
    CMidiControlEvent* m_pEvent = nullptr;
    bool m_bRemoving = false;
};

} // namespace vq
