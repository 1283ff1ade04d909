#pragma once
// Common part of every atom on the MIDI model. Like score atoms, MIDI atoms keep the ids of
// their object and its containers; they resolve them anew at every execution, as deep as their
// resolution depth says (atoms that create or delete a container stop above it).

#include "Score/Operations/Core/AtomOperation.h"

#include <array>
#include <cstdint>

namespace vq {

class CMidiMeasure;
class CMidiPart;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;
class IMidiLookup;

class CMidiAtomOperation : public CAtomOperation
{
public:
    // Slots of the id array.
    static constexpr int kPartSlot = 0;
    static constexpr int kSystemSlot = 1;
    static constexpr int kTrackSlot = 2;
    static constexpr int kMeasureSlot = 3;
    static constexpr int kEventSlot = 4;
    static constexpr int kSlotCount = 5;

    // Resolution depths: how far the ids are followed.
    static constexpr int32_t kResolvePart = 0;
    static constexpr int32_t kResolveSystem = 1;
    static constexpr int32_t kResolveTrack = 2;
    static constexpr int32_t kResolveMeasure = 3;
    static constexpr int32_t kResolveEvent = 4;

    using IDArray = std::array<uint32_t, kSlotCount>;
    struct ObjectSet
    {
        CMidiPart* pPart = nullptr;
        CMidiSystem* pSystem = nullptr;
        CMidiTrack* pTrack = nullptr;
        CMidiMeasure* pMeasure = nullptr;
        CMidiTrackEvent* pEvent = nullptr;
    };

    CMidiAtomOperation();

    // Takes the document's MIDI model; none when no document is given, and then nothing resolves.
    void SetDocument(IOperationDocument* pDocument) override;
    // Also needs an atom of this base with the same five ids.
    bool IsTheSameKind(const CAtomOperation& other) const override;
    void RemovePointers();
    // An inverse looks in the model of the atom it undoes: it is executed without a document.
    void TakeMidiOf(const CMidiAtomOperation& source) { m_pMidi = source.m_pMidi; }

    // Turns the ids into objects of the MIDI model as far as the resolution depth goes; false
    // when the model is missing or a followed id finds nothing.
    bool FindPointers(IMidiLookup* pMidi, const IDArray& ids, ObjectSet& objects) const;

    const IDArray& GetIDs() const { return m_nIDs; }
    IMidiLookup* GetMidi() const { return m_pMidi; }
    int32_t GetResolutionDepth() const { return m_nResolutionDepth; }

protected:
    // The ids of the measure's part, system, track and measure; of the event's as well.
    static IDArray IDsOfMeasure(const CMidiMeasure* pMeasure);
    static IDArray IDsOfEvent(const CMidiTrackEvent* pEvent);
    void SetMidi(IMidiLookup* pMidi) { m_pMidi = pMidi; }
    void SetResolutionDepth(int32_t nDepth) { m_nResolutionDepth = nDepth; }

    IDArray m_nIDs{};
    ObjectSet m_objects;

private:
    IMidiLookup* m_pMidi = nullptr;
    int32_t m_nResolutionDepth = kResolveEvent;
};

} // namespace vq
