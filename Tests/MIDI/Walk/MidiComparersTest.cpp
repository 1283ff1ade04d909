#include "MIDI/Walk/MidiComparers.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/DebugModeSort.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vq {
namespace {

// Irreflexive, asymmetric and transitive, with incomparability transitive too, over every pair
// and triple.
template <class T, class Less>
void ExpectStrictWeakOrder(const std::vector<T*>& items, Less less)
{
    const auto equivalent = [&](const T* a, const T* b) { return !less(a, b) && !less(b, a); };
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_FALSE(less(items[i], items[i])) << i;
        for (size_t j = 0; j < items.size(); ++j) {
            EXPECT_FALSE(less(items[i], items[j]) && less(items[j], items[i])) << i << " " << j;
            for (size_t k = 0; k < items.size(); ++k) {
                if (less(items[i], items[j]) && less(items[j], items[k])) {
                    EXPECT_TRUE(less(items[i], items[k])) << i << " " << j << " " << k;
                }
                if (equivalent(items[i], items[j]) && equivalent(items[j], items[k])) {
                    EXPECT_TRUE(equivalent(items[i], items[k])) << i << " " << j << " " << k;
                }
            }
        }
    }
}

TEST(MidiMeasureComparer, OrdersBySystemThenHigherTrackFirst)
{
    test::MidiTestDocument document;
    CMidiPart* pFirst = document.AddPart(2, 3);
    CMidiPart* pSecond = document.AddPart(2, 1);
    const auto measure = [](CMidiPart* pPart, int nTrack, int nSystem) {
        return pPart->GetSystem(unsigned(nSystem))->GetMeasure(unsigned(nTrack));
    };
    const MidiMeasureComparer less;
    EXPECT_TRUE(less(measure(pFirst, 3, 0), measure(pFirst, 2, 0)));
    EXPECT_FALSE(less(measure(pFirst, 2, 0), measure(pFirst, 3, 0)));
    EXPECT_TRUE(less(measure(pFirst, 0, 0), measure(pFirst, 3, 1))) << "any of system 1 before any of system 2";
    EXPECT_TRUE(less(measure(pSecond, 0, 0), measure(pFirst, 3, 0))) << "absolute numbers run over the parts";

    std::vector<CMidiMeasure*> all;
    for (CMidiPart* pPart : {pFirst, pSecond}) {
        for (int s = 0; s < 2; ++s) {
            for (int t = 0; t < pPart->GetNumTracks(false); ++t)
                all.push_back(measure(pPart, t, s));
        }
    }
    CMidiMeasure loose(999);
    all.push_back(&loose);
    ExpectStrictWeakOrder(all, less);
}

TEST(MidiInstrumentComparer, StavesInScoreOrderThenDeviceAndChannel)
{
    test::WholeScoreBuilder whole;
    whole.AddPart(2, 1);
    whole.AddPart(1, 1);
    CScore& score = whole.Finish();
    CStaff* pUpper = score.GetParts()[0]->GetSystemManager()->GetStaffRef(0);
    CStaff* pLower = score.GetParts()[0]->GetSystemManager()->GetStaffRef(1);
    CStaff* pOther = score.GetParts()[1]->GetSystemManager()->GetStaffRef(0);

    std::vector<std::unique_ptr<CMidiInstrument>> owned;
    const auto make = [&](CStaff* pStaff, int nVoice, int nDevice, uint8_t nChannel) {
        owned.push_back(std::make_unique<CMidiInstrument>(uint32_t(owned.size() + 1)));
        CMidiInstrument* p = owned.back().get();
        p->SetDevice(nDevice);
        p->SetChannel(nChannel);
        if (pStaff)
            p->SetCorrespondingScoreStaff(pStaff, nVoice);
        return p;
    };
    CMidiInstrument* pUpper1 = make(pUpper, 1, 3, 0);
    CMidiInstrument* pUpper0 = make(pUpper, 0, 5, 9);
    CMidiInstrument* pLower0 = make(pLower, 0, 0, 0);
    CMidiInstrument* pOther0 = make(pOther, 0, 0, 0);
    CMidiInstrument* pFree12 = make(nullptr, 0, 1, 2);
    CMidiInstrument* pFree15 = make(nullptr, 0, 1, 5);
    CMidiInstrument* pFree03 = make(nullptr, 0, 0, 3);
    CMidiInstrument* pFree03b = make(nullptr, 0, 0, 3);

    const MidiInstrumentComparer less;
    struct Case
    {
        const char* pszName;
        const CMidiInstrument* a;
        const CMidiInstrument* b;
    };
    for (const Case& c : {Case{"voice", pUpper0, pUpper1},
                          {"staff position", pUpper1, pLower0},
                          {"part position", pLower0, pOther0},
                          {"linked first", pOther0, pFree03},
                          {"device", pFree03, pFree12},
                          {"channel", pFree12, pFree15}}) {
        EXPECT_TRUE(less(c.a, c.b)) << c.pszName;
        EXPECT_FALSE(less(c.b, c.a)) << c.pszName;
    }
    EXPECT_FALSE(less(pFree03, pFree03b));
    std::vector<CMidiInstrument*> all;
    for (const auto& p : owned)
        all.push_back(p.get());
    ExpectStrictWeakOrder(all, less);
    owned.clear();
}

// One event of every kind the tie rules tell apart, at offsets 0 and 10 in two systems; the
// damper pedal only when asked.
struct EventFixture
{
    explicit EventFixture(bool bWithPedal)
    {
        CMidiPart* pPart = document.AddPart(2, 1);
        uint32_t id = 1;
        for (const unsigned int nSystem : {0u, 1u}) {
            CMidiMeasure* pMeasure = pPart->GetSystem(nSystem)->GetMeasure(1);
            for (const int64_t t : {0, 10}) {
                std::vector<CMidiTrackEvent*> kinds = {
                    new test::TestChannelEvent(id++, CMidiTrackEvent::kProgramChange, t),
                    new test::TestChannelEvent(id++, CMidiTrackEvent::kNoteOff, t),
                    new test::TestChannelEvent(id++, CMidiTrackEvent::kNoteOn, t),
                    test::MakeControl(id++, 7, 100, t),
                    new test::TestMetaEvent(id++, CMidiMetaEvent::kText, t),
                    new test::TestMetaEvent(id++, CMidiMetaEvent::kEndOfTrack, t),
                };
                if (bWithPedal) {
                    kinds.push_back(test::MakeControl(id++, 64, 0, t));
                    kinds.push_back(test::MakeControl(id++, 64, 127, t));
                }
                for (CMidiTrackEvent* pEvent : kinds) {
                    pMeasure->InsertEvent(pEvent);
                    events.push_back(pEvent);
                }
            }
        }
    }
    test::MidiTestDocument document;
    std::vector<CMidiTrackEvent*> events;
};

TEST(MidiTrackEventComparers, EveryOrderingIsStrictWeakWithoutTheSustainRule)
{
    EventFixture withPedal(true);
    for (const CMidiTrackEvent* pEvent : withPedal.events) {
        EXPECT_FALSE(MidiTrackEventComparerSameSystem()(pEvent, pEvent)) << pEvent->GetID();
        EXPECT_FALSE(MidiTrackEventComparerSamePart()(pEvent, pEvent)) << pEvent->GetID();
    }
    ExpectStrictWeakOrder(withPedal.events, MidiTrackEventComparerSameSystemByDisplayTime());
    ExpectStrictWeakOrder(withPedal.events, MidiTrackEventComparerSameMidi());
    EventFixture withoutPedal(false);
    ExpectStrictWeakOrder(withoutPedal.events, MidiTrackEventComparerSameSystem());
    ExpectStrictWeakOrder(withoutPedal.events, MidiTrackEventComparerSamePart());

    // At one time: program change, note end, any other kind, end of track.
    const std::vector<CMidiTrackEvent*>& list = withoutPedal.events.front()->GetMeasure()->GetEvents();
    std::vector<uint32_t> kinds;
    for (size_t i = 0; i < 6; ++i)
        kinds.push_back(list[i]->GetEventType());
    EXPECT_EQ(kinds, (std::vector<uint32_t>{0xC0, 0x80, 0x90, 0xB0, 0xFF, 0xFF}));
    EXPECT_EQ(list[5]->GetSubType(), CMidiMetaEvent::kEndOfTrack);
    EXPECT_TRUE(MidiTrackEventComparerSamePart()(list[0], nullptr)) << "a missing event goes last";
    EXPECT_FALSE(MidiTrackEventComparerSameMidi()(nullptr, list[0]));
}

TEST(MidiTrackEventComparers, TheSustainRule)
{
    std::unique_ptr<CMidiControlEvent> released(test::MakeControl(1, 64, 0));
    std::unique_ptr<CMidiControlEvent> pressed(test::MakeControl(2, 64, 127));
    std::unique_ptr<CMidiControlEvent> volume(test::MakeControl(3, 7, 100));
    const MidiTrackEventComparerSameSystem before;
    struct Case
    {
        const CMidiTrackEvent* a;
        const CMidiTrackEvent* b;
        bool bBefore;
        const char* pszName;
    };
    for (const Case& c : {Case{released.get(), pressed.get(), true, "64/0 before 64/127"},
                          Case{pressed.get(), released.get(), false, "64/127 not before 64/0"},
                          Case{released.get(), volume.get(), true, "64/0 before 7/100"},
                          Case{volume.get(), released.get(), false, "7/100 not before 64/0"}})
        EXPECT_EQ(before(c.a, c.b), c.bBefore) << c.pszName;
    EXPECT_FALSE(MidiTrackEventComparerSameSystemByDisplayTime()(released.get(), pressed.get()))
        << "display order has no sustain rule";
}

TEST(MidiTrackEventComparers, ProgramChangesAtOneTimeKeepTheirOrder)
{
    test::MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(1, 1);
    CMidiMeasure* pMeasure = pPart->GetSystem(0)->GetMeasure(1);
    pMeasure->InsertEvent(new test::TestChannelEvent(1, CMidiTrackEvent::kProgramChange, 0));
    pMeasure->InsertEvent(new test::TestChannelEvent(2, CMidiTrackEvent::kProgramChange, 0));
    for (uint32_t id = 3; id < 13; ++id) {
        const uint32_t nKind = id % 2 ? CMidiTrackEvent::kNoteOn : CMidiTrackEvent::kNoteOff;
        pMeasure->InsertEvent(new test::TestChannelEvent(id, nKind, id % 3 == 0 ? 0 : 20));
    }
    EXPECT_EQ(pMeasure->GetEvent(0)->GetID(), 1u);
    EXPECT_EQ(pMeasure->GetEvent(1)->GetID(), 2u);
    EXPECT_EQ(pPart->GetTrack(1)->GetLastEventForTime(1, CMidiTrackEvent::kProgramChange, 0)->GetID(), 2u)
        << "the program in force is the second";
}

// An arpeggio spreads its chord by this order: pitch first, and notes of one pitch as the part
// plays them.
TEST(MidiNoteByPitchSorter, PitchThenSystemThenPlayOffset)
{
    test::MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 1);
    struct Placed
    {
        unsigned int nSystem;
        int64_t nOffset;
        int nPitch;
    };
    std::vector<CMidiNote*> notes;
    for (const Placed& p : {Placed{1, 0, 64}, {0, 240, 64}, {1, 0, 79}, {0, 0, 64}, {0, 480, 55}}) {
        auto* pNote = new CMidiNote(document.Midi().GenID(), p.nPitch, 100, p.nOffset, 120);
        pPart->GetSystem(p.nSystem)->GetMeasure(1)->InsertEvent(pNote);
        notes.push_back(pNote);
    }
    std::vector<CMidiNote*> sorted = notes;
    std::stable_sort(sorted.begin(), sorted.end(), MidiNoteByPitchSorter());
    EXPECT_EQ(sorted, (std::vector<CMidiNote*>{notes[4], notes[3], notes[1], notes[0], notes[2]}))
        << "55; then 64 in system 1 at 0 and 240, 64 in system 2; then 79";
    ExpectStrictWeakOrder(notes, MidiNoteByPitchSorter());
}

bool SameSystemBefore(const void* a, const void* b)
{
    return MidiTrackEventComparerSameSystem()(static_cast<const CMidiTrackEvent*>(a),
                                              static_cast<const CMidiTrackEvent*>(b));
}

// The debug mode's sort checks that the ordering does not put an element before itself; two
// ends of track once did both ways.
TEST(MidiTrackEventComparers, ADebugModeSortDoesNotAbort)
{
    EventFixture fixture(true);
    std::vector<const void*> items;
    for (const CMidiTrackEvent* pEvent : fixture.events)
        items.push_back(pEvent);
    std::reverse(items.begin(), items.end());
    const auto eot = std::find_if(items.begin(), items.end(), [](const void* p) {
        return static_cast<const CMidiTrackEvent*>(p)->GetSubType() == CMidiMetaEvent::kEndOfTrack;
    });
    std::iter_swap(items.begin(), eot);
    test::StableSortUnderDebugMode(items.data(), items.size(), &SameSystemBefore);
    EXPECT_EQ(static_cast<const CMidiTrackEvent*>(items.front())->GetEventType(), CMidiTrackEvent::kProgramChange);
    EXPECT_EQ(static_cast<const CMidiTrackEvent*>(items.back())->GetSubType(), CMidiMetaEvent::kEndOfTrack);
}

} // namespace
} // namespace vq
