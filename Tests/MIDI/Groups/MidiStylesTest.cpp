/*
 * Checks how style groups order, share and release reference-counted styles, first on bare groups
 * and then through a model that hands its styles down to parts and tracks. The styles are probes
 * that set a flag when destroyed, so the tests can see the moment the last holder lets go. The
 * tests never delete a style themselves: removing it from its groups, or destroying those groups,
 * does that.
 */
#include "MIDI/Groups/MidiStyles.h"

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiTestDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

// A style that tells when it is deleted.
class ProbeStyle : public CMidiStyle
{
public:
    ProbeStyle(MidiGroupType nType, bool& bDeleted) : CMidiStyle(nType), m_bDeleted(bDeleted) {}
    ~ProbeStyle() override { m_bDeleted = true; }

private:
    // Written from the destructor, so the flag has to live longer than the last group that holds
    // the probe.
    bool& m_bDeleted;
};

using Styles = std::vector<CMidiStyle*>;

TEST(MidiStyles, AGroupOrdersSharesAndDropsItsStyles)
{
    // The flags stand outside the inner block because the group's destructor deletes the remaining
    // styles at its end, and the flags are read after that.
    bool bSwingGone = false;
    bool bRandomGone = false;
    bool bSecondSwingGone = false;
    auto* pRandom = new ProbeStyle(kMidiRandomStyle, bRandomGone);
    auto* pSwing = new ProbeStyle(kMidiSwingStyle, bSwingGone);
    auto* pSecondSwing = new ProbeStyle(kMidiSwingStyle, bSecondSwingGone);
    {
        CMidiStylesGroup group;
        EXPECT_EQ(group.GetTimeOffset(), 0);
        // A null style is ignored: the list compared below holds just the two real ones.
        group.AddStyle(nullptr);
        group.AddStyle(pRandom);
        group.SetTimeOffset(30);
        // The style's own 99 is overwritten on joining, since the group already runs at 30.
        pSwing->SetTimeOffset(99);
        group.AddStyle(pSwing);
        EXPECT_EQ(group.GetStyles(), (Styles{pSwing, pRandom})) << "swing always before random";
        EXPECT_EQ(pSwing->GetTimeOffset(), 30) << "the first style's offset";
        // A second style of the same type goes ahead of the first, giving second swing, swing,
        // random. Lookup and removal by type therefore both reach the newcomer first.
        group.AddStyle(pSecondSwing);
        EXPECT_EQ(group.GetStyle(kMidiSwingStyle), pSecondSwing);
        EXPECT_EQ(group.GetStyle(kMidiStylesGroup), nullptr);

        {
            CMidiStylesGroup copy;
            // Assignment shares the style objects and adds a reference to each instead of cloning
            // them, hence the count of 2.
            copy = group;
            EXPECT_EQ(copy.GetStyles(), group.GetStyles());
            EXPECT_EQ(pRandom->GetReferenceCount(), 2);
            copy.RemoveStyle(kMidiSwingStyle);
            EXPECT_FALSE(bSecondSwingGone) << "the first group still holds it";
            EXPECT_EQ(copy.GetStyles(), (Styles{pSwing, pRandom}));
        }
        EXPECT_EQ(pRandom->GetReferenceCount(), 1);
        EXPECT_FALSE(bRandomGone);

        group.RemoveStyle(kMidiSwingStyle);
        EXPECT_TRUE(bSecondSwingGone) << "the first of its type goes";
        EXPECT_FALSE(bSwingGone);
        // Removing a type that is not in the list leaves it unchanged.
        group.RemoveStyle(kMidiStylesGroup);
        EXPECT_EQ(group.GetStyles(), (Styles{pSwing, pRandom}));
    }
    EXPECT_TRUE(bSwingGone);
    EXPECT_TRUE(bRandomGone);
}

TEST(MidiStyles, TheModelPassesItsStylesToPartsAndTracks)
{
    MidiTestDocument document;
    CMidi& midi = document.Midi();
    CMidiPart* pFirst = document.AddPart(2, 1);
    CMidiPart* pSecond = document.AddPart(1, 2);
    bool bGone = false;
    auto* pSwing = new ProbeStyle(kMidiSwingStyle, bGone);
    midi.AddStyle(pSwing);
    EXPECT_EQ(midi.GetStyles().GetStyles(), Styles{pSwing});
    for (CMidiPart* pPart : {pFirst, pSecond}) {
        EXPECT_EQ(pPart->GetStyles().GetStyles(), Styles{pSwing});
        EXPECT_TRUE(pPart->GetTempoTrack()->GetStyles().GetStyles().empty()) << "a tempo track plays no styles";
        for (int t = 1; t < pPart->GetNumTracks(false); ++t)
            EXPECT_EQ(pPart->GetTrack(unsigned(t))->GetStyles().GetStyles(), Styles{pSwing});
        EXPECT_TRUE(pPart->GetRecalculator().GetDirtyMeasures().empty()) << "the pass ran";
    }
    // One reference for the model, two for the parts and three for the tracks: one track in the
    // first part, two in the second.
    EXPECT_EQ(pSwing->GetReferenceCount(), 1 + 2 + 3);

    // A new track takes its part's styles.
    auto* pTrack = new CMidiTrack(midi.GenID(), pFirst, false);
    pFirst->AppendTrack(pTrack);
    EXPECT_EQ(pTrack->GetStyles().GetStyles(), Styles{pSwing});
    // Clearing drops both tracks of the first part, the appended one included, while the part's
    // own group keeps its reference. That leaves the model, two parts and the second part's two
    // tracks.
    pFirst->ClearPart();
    EXPECT_TRUE(pFirst->GetTempoTrack()->GetStyles().GetStyles().empty());
    EXPECT_EQ(pSwing->GetReferenceCount(), 1 + 2 + 2);

    midi.OnStyleChanged();
    EXPECT_TRUE(pSecond->GetRecalculator().GetDirtyMeasures().empty());
    // Removal from the model has to reach each part and track, as a single reference left behind
    // would keep the probe alive.
    midi.RemoveStyle(kMidiSwingStyle);
    EXPECT_TRUE(bGone) << "no group holds it any more";
    EXPECT_TRUE(pSecond->GetTrack(2)->GetStyles().GetStyles().empty());
}

} // namespace
} // namespace vq
