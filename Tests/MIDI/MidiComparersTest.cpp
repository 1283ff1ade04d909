/*
 * Checks that two comparers, one for measures and one for instruments, give the intended order and
 * are fit for sorting. Each test first compares chosen pairs whose order is known and then passes
 * a larger set, with an unattached or an equal item in it, to ExpectStrictWeakOrder.
 */
#include "MIDI/MidiComparers.h"

#include "MIDI/MidiInstrument.h"
#include "MIDI/MidiMeasure.h"
#include "MIDI/MidiPart.h"
#include "MIDI/MidiSystem.h"
#include "Support/MidiTestDocument.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vq {
namespace {

// Irreflexive, asymmetric and transitive, with incomparability transitive too, over every pair
// and triple.
template <class T, class Less>
void ExpectStrictWeakOrder(const std::vector<T*>& items, Less less)
{
    // Two items are equivalent when neither comes before the other. This must be transitive as
    // well, because std::sort and the ordered containers have undefined behaviour with a
    // comparison that is no strict weak order.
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
    // Track numbers run on from part to part, so track 0 of pSecond counts higher than track 3 of
    // pFirst and comes first.
    EXPECT_TRUE(less(measure(pSecond, 0, 0), measure(pFirst, 3, 0))) << "absolute numbers run over the parts";

    std::vector<CMidiMeasure*> all;
    for (CMidiPart* pPart : {pFirst, pSecond}) {
        for (int s = 0; s < 2; ++s) {
            for (int t = 0; t < pPart->GetNumTracks(false); ++t)
                all.push_back(measure(pPart, t, s));
        }
    }
    // A measure that belongs to no part has no track or system to compare, and must still find one
    // consistent place.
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
        // Ids count up from 1. The vector may move its pointers as it grows, but the instruments
        // stay where they are, so the returned raw pointers hold until owned is cleared.
        owned.push_back(std::make_unique<CMidiInstrument>(uint32_t(owned.size() + 1)));
        CMidiInstrument* p = owned.back().get();
        p->SetDevice(nDevice);
        p->SetChannel(nChannel);
        if (pStaff)
            p->SetCorrespondingScoreStaff(pStaff, nVoice);
        return p;
    };
    // Devices run against the expected order: pUpper1 on device 3 still follows pUpper0 on device
    // 5, as the voice decides first between two instruments of one staff.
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
    // Each pair has the earlier one first. In the device pair the channels disagree, 3 against 2,
    // so only the device can put pFree03 first.
    for (const Case& c : {Case{"voice", pUpper0, pUpper1},
                          {"staff position", pUpper1, pLower0},
                          {"part position", pLower0, pOther0},
                          {"linked first", pOther0, pFree03},
                          {"device", pFree03, pFree12},
                          {"channel", pFree12, pFree15}}) {
        EXPECT_TRUE(less(c.a, c.b)) << c.pszName;
        EXPECT_FALSE(less(c.b, c.a)) << c.pszName;
    }
    // Device and channel agree and only the ids differ, 7 against 8; the lower id does not put one
    // first.
    EXPECT_FALSE(less(pFree03, pFree03b));
    std::vector<CMidiInstrument*> all;
    for (const auto& p : owned)
        all.push_back(p.get());
    ExpectStrictWeakOrder(all, less);
    owned.clear();
}

} // namespace
} // namespace vq
