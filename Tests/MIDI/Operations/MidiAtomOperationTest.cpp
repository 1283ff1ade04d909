/*
 * Tests how MIDI atoms turn stored ids into object pointers, using a small toy model in place of
 * the real one. Two probe atoms make the inherited lookup their whole Execute, so its return value
 * is the result of the search. Each case builds a fresh document, attaches it to the atom and then
 * executes, because the model is reached through the document.
 */
#include "MIDI/Operations/MidiAtomOperation.h"

#include "MIDI/Operations/OpMidiInstrumentBase.h"
#include "Support/ToyScore.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

using IDArray = CMidiAtomOperation::IDArray;

// Stores the ids and depth it is given and keeps the resolved objects, so a test can see both the
// result and the pointers.
class ProbeMidiAtom : public CMidiAtomOperation
{
public:
    ProbeMidiAtom(const IDArray& ids, int32_t nDepth)
    {
        m_nIDs = ids;
        SetResolutionDepth(nDepth);
    }
    // MIDI atoms resolve at every execution.
    bool Execute() override { return FindPointers(GetMidi(), m_nIDs, m_objects); }
    // Nothing here is undone, so there is no inverse to give.
    std::unique_ptr<COperation> CreateInverted() override { return nullptr; }
    const ObjectSet& Objects() const { return m_objects; }
};

class ProbeInstrumentAtom : public COpMidiInstrumentBase
{
public:
    // Sets the instrument alone; the id chain stays as the base class leaves it, so the outcome
    // depends on the instrument.
    explicit ProbeInstrumentAtom(uint32_t nInstrument) { SetInstrument(nInstrument); }
    bool Execute() override { return FindPointers(GetMidi(), m_nIDs, m_pInstrument); }
    std::unique_ptr<COperation> CreateInverted() override { return nullptr; }
    CMidiInstrument* Instrument() const { return m_pInstrument; }
};

// Part 10 with track 11 (measure 15) and system 12 (measure 13, which holds event 14).
constexpr uint32_t kPart = 10, kTrack = 11, kSystem = 12, kMeasure = 13, kEvent = 14, kTrackMeasure = 15;

// Measure 15 hangs only under the track and measure 13 only under the system, so a case can tell
// which way a measure was reached.
void BuildMidi(ToyMidi& midi)
{
    ToyMidiNode* pPart = midi.parts.emplace_back(std::make_unique<ToyMidiNode>(kPart)).get();
    pPart->Add(pPart->Add(pPart->tracks, kTrack)->measures, kTrackMeasure);
    ToyMidiNode* pMeasure = pPart->Add(pPart->Add(pPart->systems, kSystem)->measures, kMeasure);
    pMeasure->Add(pMeasure->events, kEvent);
    midi.instruments.push_back(std::make_unique<ToyMidiNode>(20));
}

TEST(MidiAtomOperationTest, FindPointersFollowsTheIdsAsDeepAsTheResolutionDepth)
{
    struct Case
    {
        const char* name;
        IDArray ids; // part, system, track, measure, event
        int32_t depth;
        bool expected;
    };
    // Depths 0 to 4 reach part, system, track, measure and event in turn, and ids beyond the depth
    // are ignored even when wrong. In the first case measure 13 is not under track 11, so it is
    // found through system 12 although both are given. An id of 0 for system or track skips that
    // step, but a measure needs one of the two.
    const Case cases[] = {
        {"the whole chain to the event", {kPart, kSystem, kTrack, kMeasure, kEvent}, 4, true},
        {"depth 2 ignores measure and event", {kPart, kSystem, kTrack, 99, 99}, 2, true},
        {"depth 2 needs the track", {kPart, kSystem, 99, 0, 0}, 2, false},
        {"depth 1 does not follow the track", {kPart, kSystem, 99, 0, 0}, 1, true},
        {"depth 0 does not follow the system", {kPart, 99, 0, 0, 0}, 0, true},
        {"a system the part lacks", {kPart, 99, 0, 0, 0}, 1, false},
        {"a part the model lacks", {99, 0, 0, 0, 0}, 4, false},
        {"part id 0 looks nothing up", {0, 99, 99, 99, 99}, 4, true},
        {"a negative depth looks nothing up", {99, 0, 0, 0, 0}, -1, true},
        {"a measure through its track", {kPart, 0, kTrack, kTrackMeasure, 0}, 3, true},
        {"a measure without system or track", {kPart, 0, 0, kMeasure, 0}, 3, false},
        {"depth 3 ignores the event", {kPart, kSystem, 0, kMeasure, 99}, 3, true},
        {"an event the measure lacks", {kPart, kSystem, 0, kMeasure, 99}, 4, false},
    };
    for (const Case& c : cases) {
        ToyDocument doc;
        BuildMidi(doc.midi);
        ProbeMidiAtom atom(c.ids, c.depth);
        atom.SetDocument(&doc);
        EXPECT_EQ(atom.Execute(), c.expected) << c.name;
    }

    ToyDocument doc;
    BuildMidi(doc.midi);
    ProbeMidiAtom full({kPart, kSystem, kTrack, kMeasure, kEvent}, CMidiAtomOperation::kResolveEvent);
    full.SetDocument(&doc);
    ASSERT_TRUE(full.Execute());
    EXPECT_EQ(ToyMidi::Node(full.Objects().pEvent)->GetID(), kEvent);
    // Only the pointers are dropped; the ids remain, so the atom could resolve again.
    full.RemovePointers();
    EXPECT_EQ(full.Objects().pEvent, nullptr);

    full.SetDocument(nullptr);
    EXPECT_FALSE(full.Execute()) << "without a document there is no MIDI model";
}

// Id 0 means no instrument and succeeds, while a nonzero id fails if the list lacks it or the
// model has no list.
TEST(MidiAtomOperationTest, InstrumentAtomsResolveTheirInstrument)
{
    struct Case
    {
        const char* name;
        uint32_t instrument;
        bool hasList;
        bool expected;
    };
    const Case cases[] = {
        {"a listed instrument", 20, true, true},
        {"an instrument the list lacks", 21, true, false},
        {"id 0 asks for nothing", 0, true, true},
        {"a model without instrument list", 20, false, false},
    };
    for (const Case& c : cases) {
        ToyDocument doc;
        BuildMidi(doc.midi);
        doc.midi.hasInstrumentList = c.hasList;
        ProbeInstrumentAtom atom(c.instrument);
        atom.SetDocument(&doc);
        EXPECT_EQ(atom.Execute(), c.expected) << c.name;
        // Id 0 succeeds without finding an instrument, so there is no node whose id could be
        // compared.
        if (c.expected && c.instrument != 0) {
            EXPECT_EQ(ToyMidi::Node(atom.Instrument())->GetID(), c.instrument) << c.name;
        }
    }
}

} // namespace
} // namespace vq::test
