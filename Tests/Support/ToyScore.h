#pragma once
// A toy score for the undo operations: parts with staves and systems, measures in systems and
// chunks in measures with sub-chunks, each holding one integer that the toy atoms change. It
// answers the lookups by id that score atoms use, and a toy document carries it together with a
// modified flag. The toy MIDI model answers the MIDI lookups over nodes of its own.

#include "Score/File/ScoreObject.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Operations/Core/MidiLookup.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreLookup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vq::test {

template <class T>
T* FindToyByID(const std::vector<std::unique_ptr<T>>& items, uint32_t id)
{
    const auto found = std::find_if(items.begin(), items.end(), [id](const auto& p) { return p->GetID() == id; });
    return found == items.end() ? nullptr : found->get();
}

// Takes the item out of the list and hands it over; null when the list lacks it.
template <class T>
std::unique_ptr<T> TakeToyByID(std::vector<std::unique_ptr<T>>& items, uint32_t id)
{
    const auto found = std::find_if(items.begin(), items.end(), [id](const auto& p) { return p->GetID() == id; });
    if (found == items.end())
        return nullptr;
    std::unique_ptr<T> item = std::move(*found);
    items.erase(found);
    return item;
}

class ToyChunk : public CChunk
{
public:
    explicit ToyChunk(uint32_t id) : CChunk(ZAZTag("toy~"), id) {}

    void Draw(CScoreDC*, CStaffRect*, unsigned int, bool) override {}
    int GetMainCommand(CStaffRect*) override { return 0; }
    CChunk* FindSubChunkByID(uint32_t id) override { return FindToyByID(subChunks, id); }

    ToyChunk* AddSub(uint32_t id) { return subChunks.emplace_back(std::make_unique<ToyChunk>(id)).get(); }

    int value = 0;
    std::vector<std::unique_ptr<ToyChunk>> subChunks;
};

class ToyMeasure : public CScoreObject
{
public:
    explicit ToyMeasure(uint32_t id) : CScoreObject(ZAZTag("meas"), id) {}
    ToyChunk* AddChunk(uint32_t id) { return chunks.emplace_back(std::make_unique<ToyChunk>(id)).get(); }

    std::vector<std::unique_ptr<ToyChunk>> chunks;
};

class ToySystem : public CScoreObject
{
public:
    explicit ToySystem(uint32_t id) : CScoreObject(ZAZTag("syst"), id) {}
    ToyMeasure* AddMeasure(uint32_t id) { return measures.emplace_back(std::make_unique<ToyMeasure>(id)).get(); }

    std::vector<std::unique_ptr<ToyMeasure>> measures;
};

class ToyPart : public CScoreObject
{
public:
    explicit ToyPart(uint32_t id) : CScoreObject(ZAZTag("part"), id) {}

    std::vector<std::unique_ptr<CScoreObject>> staves;
    std::vector<std::unique_ptr<ToySystem>> systems;
};

// Ids of the standard toy score.
struct ToyIDs
{
    static constexpr uint32_t kPart = 1;
    static constexpr uint32_t kStaff = 2;
    static constexpr uint32_t kSystem = 3;
    static constexpr uint32_t kMeasure = 4;
    static constexpr uint32_t kEvent = 5; // a chunk of the measure
    static constexpr uint32_t kStem = 6;  // a sub-chunk of the event
    static constexpr uint32_t kNote = 7;  // a sub-chunk of the stem
    static constexpr uint32_t kOther = 8; // a second chunk of the measure
};

class ToyScore : public IScoreLookup
{
public:
    // One part with one staff and one system, whose measure holds an event (with a stem that
    // holds a note) and a second chunk; every value starts at 0.
    ToyScore()
    {
        auto* pPart = parts.emplace_back(std::make_unique<ToyPart>(ToyIDs::kPart)).get();
        pPart->staves.push_back(std::make_unique<CScoreObject>(ZAZTag("staf"), ToyIDs::kStaff));
        auto* pSystem = pPart->systems.emplace_back(std::make_unique<ToySystem>(ToyIDs::kSystem)).get();
        ToyMeasure* pMeasure = pSystem->AddMeasure(ToyIDs::kMeasure);
        pMeasure->AddChunk(ToyIDs::kEvent)->AddSub(ToyIDs::kStem)->AddSub(ToyIDs::kNote);
        pMeasure->AddChunk(ToyIDs::kOther);
    }

    CScoreObject* LookupPart(uint32_t id) override { return FindToyByID(parts, id); }
    CScoreObject* LookupStaff(CScoreObject* pPart, uint32_t id) override
    {
        return FindToyByID(static_cast<ToyPart*>(pPart)->staves, id);
    }
    CScoreObject* LookupSystem(CScoreObject* pPart, uint32_t id) override
    {
        return FindToyByID(static_cast<ToyPart*>(pPart)->systems, id);
    }
    CScoreObject* LookupMeasure(CScoreObject* pSystem, uint32_t id) override
    {
        return FindToyByID(static_cast<ToySystem*>(pSystem)->measures, id);
    }
    CChunk* LookupChunk(CScoreObject* pMeasure, uint32_t id) override
    {
        return FindToyByID(static_cast<ToyMeasure*>(pMeasure)->chunks, id);
    }

    ToyPart* Part() { return parts.front().get(); }
    ToyMeasure* Measure() { return Part()->systems.front()->measures.front().get(); }
    ToyChunk* Event() { return FindToyByID(Measure()->chunks, ToyIDs::kEvent); }
    ToyChunk* Other() { return FindToyByID(Measure()->chunks, ToyIDs::kOther); }
    ToyChunk* Stem() { return Event() ? FindToyByID(Event()->subChunks, ToyIDs::kStem) : nullptr; }
    ToyChunk* Note() { return Stem() ? FindToyByID(Stem()->subChunks, ToyIDs::kNote) : nullptr; }

    std::vector<std::unique_ptr<ToyPart>> parts;
};

// A toy MIDI node: a part (tracks, systems), a system or track (measures), a measure (events),
// an event or an instrument.
class ToyMidiNode
{
public:
    explicit ToyMidiNode(uint32_t id) : m_id(id) {}
    uint32_t GetID() const { return m_id; }
    ToyMidiNode* Add(std::vector<std::unique_ptr<ToyMidiNode>>& list, uint32_t id)
    {
        return list.emplace_back(std::make_unique<ToyMidiNode>(id)).get();
    }

    std::vector<std::unique_ptr<ToyMidiNode>> tracks, systems, measures, events;

private:
    uint32_t m_id;
};

// The atoms hold MIDI objects only by pointer and hand them back to the lookups, so the toy
// gives out its own nodes under the MIDI classes' names and takes them back the same way.
class ToyMidi : public IMidiLookup
{
public:
    template <class T>
    static T* As(ToyMidiNode* pNode)
    {
        return reinterpret_cast<T*>(pNode);
    }
    template <class T>
    static ToyMidiNode* Node(T* p)
    {
        return reinterpret_cast<ToyMidiNode*>(p);
    }

    CMidiPart* LookupPart(uint32_t id) override { return As<CMidiPart>(FindToyByID(parts, id)); }
    CMidiTrack* LookupTrack(CMidiPart* p, uint32_t id) override
    {
        return As<CMidiTrack>(FindToyByID(Node(p)->tracks, id));
    }
    CMidiSystem* LookupSystem(CMidiPart* p, uint32_t id) override
    {
        return As<CMidiSystem>(FindToyByID(Node(p)->systems, id));
    }
    CMidiMeasure* LookupMeasure(CMidiSystem* p, uint32_t id) override
    {
        return As<CMidiMeasure>(FindToyByID(Node(p)->measures, id));
    }
    CMidiMeasure* LookupMeasure(CMidiTrack* p, uint32_t id) override
    {
        return As<CMidiMeasure>(FindToyByID(Node(p)->measures, id));
    }
    CMidiTrackEvent* LookupEvent(CMidiMeasure* p, uint32_t id) override
    {
        return As<CMidiTrackEvent>(FindToyByID(Node(p)->events, id));
    }
    bool HasInstrumentList() override { return hasInstrumentList; }
    CMidiInstrument* LookupInstrument(uint32_t id) override
    {
        return As<CMidiInstrument>(FindToyByID(instruments, id));
    }

    std::vector<std::unique_ptr<ToyMidiNode>> parts;
    std::vector<std::unique_ptr<ToyMidiNode>> instruments;
    bool hasInstrumentList = true;
};

class ToyDocument : public IOperationDocument
{
public:
    IScoreLookup* GetOperationScore() override { return &score; }
    IMidiLookup* GetOperationMidi() override { return &midi; }
    void SetModified(bool bModified) override { modified = bModified; }

    ToyScore score;
    ToyMidi midi;
    bool modified = false;
};

} // namespace vq::test
