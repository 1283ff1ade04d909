#pragma once
// The kinds of note groups, shared by the groups, the measures that sort them and the styles.

#include <cstdint>

namespace vq {

// What a note group realises; groups recalculate in ascending order, so that velocities and
// tempos come before lengths, lengths before arpeggios and arpeggios before ornaments.
enum MidiGroupType : int32_t
{
    kMidiVelocityAsModGroup = 0,
    kMidiAccelerandoGroup = 1,
    kMidiFermataGroup = 2,
    kMidiCrescendoGroup = 3,
    kMidiFirstAccentGroup = 4,
    kMidiLastAccentGroup = 7,
    kMidiStaccatoGroup = 8,
    kMidiTenutoGroup = 9,
    kMidiSlurGroup = 10,
    kMidiArpeggioGroup = 11,
    kMidiGlissandoGroup = 12,
    kMidiTrillGroup = 13,
    kMidiUpperMordentGroup = 14,
    kMidiLowerMordentGroup = 15,
    kMidiTremoloGroup = 16,
    kMidiAltTremoloGroup = 17,
    kMidiTurnGroup = 18,
    kMidiStylesGroup = 19,
    kMidiSwingStyle = 20,
    kMidiRandomStyle = 21,
};

} // namespace vq
