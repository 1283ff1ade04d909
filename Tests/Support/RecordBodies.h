#pragma once
// Bodies of single records as a given version of the format lays them out, for streams that
// tests write byte by byte: the grid (staves, systems, barlines), vertical events with stems and
// notes, tablature stems and notes, guitar chords and texts. Fields a version does not store are
// left out; the values are the ones the record tests check.

#include <cstddef>

#include "Score/Model/Chunks/MeasureSimplePosChunk.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Support/ZAZStreamBuilder.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace vq::test {

// The part id the grid records name.
constexpr uint32_t kGridPartID = 9;

inline Bytes IdList(std::initializer_list<uint32_t> ids)
{
    Bytes bytes = Fields({{static_cast<uint32_t>(ids.size()), 2}});
    for (uint32_t id : ids)
        bytes = Join(bytes, Fields({{id, 4}}));
    return bytes;
}

inline Bytes EmptyString(int version)
{
    return version >= CZAZLoader::kEncodingByteVersion ? Fields({{3, 1}, {0, 2}}) : Fields({{0, 2}});
}

// A string as a stream of the version stores it: no encoding byte before 583.
inline Bytes VersionString(const std::string& text, int version)
{
    Bytes bytes;
    if (version >= CZAZLoader::kEncodingByteVersion)
        bytes.push_back(3);
    bytes.push_back(static_cast<uint8_t>(text.size() >> 8));
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// Device 7, channel 3, locked, no transposition or program of its own; muted from 527.
inline Bytes VoiceBlock(int version, uint8_t presence = 0)
{
    Bytes block = Fields({{7, 4}, {3, 1}, {1, 1}, {100, 4}, {255, 1}});
    if (version >= CStaff::kPresenceVersion) {
        block = Join(block, Fields({{presence, 1}}));
        if (presence & 1)
            block = Join(block, Fields({{90, 1}}));
        if (presence & 2)
            block = Join(block, Fields({{20, 1}}));
    } else if (version >= CStaff::kMuteSoloVersion)
        block = Join(block, Fields({{90, 1}, {20, 1}}));
    if (version >= CStaff::kMuteSoloVersion)
        block = Join(block, Fields({{1, 1}, {0, 1}}));
    return block;
}

// The staff's spans (those it writes after its record) are listed last.
inline Bytes StaffFields(int version, std::initializer_list<uint32_t> measures, uint8_t presence = 0,
                         std::initializer_list<uint32_t> spans = {}, uint32_t part = kGridPartID,
                         uint32_t templateIndex = 0)
{
    Bytes body = Join(Join(Fields({{part, 4}, {0, 4}}), EmptyString(version)), EmptyString(version));
    body = Join(body, Fields({{7, 4}, {templateIndex, 4}, {0, 1}}));
    if (version >= CStaff::kVoiceBlocksVersion) {
        for (int voice = 0; voice < 4; ++voice)
            body = Join(body, VoiceBlock(version, presence));
    }
    if (version >= CDrumSet::kPerStaffVersion) {
        const CDrumSet drums;
        for (int row = 1; row <= 5; ++row)
            for (int i = 0; i < 25; ++i)
                body.push_back(drums.GetEntry(row, i));
    }
    return Join(Join(body, IdList(measures)), IdList(spans));
}

inline Bytes SystemFields(uint32_t begin, uint32_t end, std::initializer_list<uint32_t> measures, int32_t width = 10668,
                          uint32_t distance = 0, uint8_t lock = 1, uint32_t part = kGridPartID)
{
    Bytes body = Join(Fields({{part, 4}, {begin, 4}, {end, 4}, {0, 4}, {0, 4}}), IdList(measures));
    return Join(body,
                Fields({{static_cast<uint32_t>(width), 4}, {distance, 2}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {lock, 1}}));
}

inline Bytes BarlineFields(uint32_t left, uint32_t right, int version = 586, uint32_t repeat = 2,
                           uint32_t part = kGridPartID)
{
    Bytes body = Join(Fields({{1, 4}, {left, 4}, {right, 4}, {part, 4}}), IdList({}));
    body = Join(body, Fields({{0, 4}, {0, 1}}));
    if (version > CBarlineChunk::kLastVersionWithoutRepeatCount)
        body = Join(body, Fields({{repeat, 1}}));
    return Join(body, Fields({{0, 1}, {0, 1}}));
}

// Measure 0 (no measure), position 100, then the event's own fields.
inline Bytes VertBody(std::initializer_list<uint32_t> voices, uint8_t grace = 0, Bytes lyrics = {0})
{
    Bytes body = Fields({{0, 4}, {100, 4}, {grace, 1}});
    for (uint32_t id : voices)
        body = Join(body, Fields({{id, 4}}));
    return Join(Join(body, Fields({{0, 4}})), lyrics);
}

inline Bytes DurationBody(uint32_t ve, uint8_t voice, uint16_t value, uint8_t dots = 0, uint8_t hidden = 0,
                          uint8_t permanent = 0xFF)
{
    return Fields({{ve, 4},
                   {voice, 1},
                   {permanent, 1},
                   {value, 2},
                   {dots, 1},
                   {static_cast<uint32_t>(voice + 1), 1},
                   {0, 1},
                   {50, 1},
                   {hidden, 1},
                   {0xFFFF, 2}});
}

inline Bytes RestBody(uint32_t ve, uint8_t voice, uint16_t value, uint8_t dots = 0, uint8_t hidden = 0)
{
    return Join(DurationBody(ve, voice, value, dots, hidden), Fields({{0x88004, 4}}));
}

// The bytes a stem record gained over the versions (forced accent from 513, the ornament's
// place and accidental from 517, the half beam from 519), as a 586 record holds them.
struct StemGatedBytes
{
    uint8_t forcedAccent = 2;
    uint8_t ornamentAbove = 0x80;
    uint8_t ornamentAccidental = 0x20;
    uint8_t halfBeam = 0;
};

inline Bytes StemBody(uint32_t ve, uint8_t voice, uint16_t value, std::initializer_list<uint32_t> notes,
                      int version = 586, uint8_t dots = 0, uint8_t permanent = 0xFF, StemGatedBytes gated = {})
{
    Bytes body = DurationBody(ve, voice, value, dots, 0, permanent);
    body = Join(body, Bytes{0xFF, 1, 0, 0, 0xFF, 0, 0, 2, 0xFF});
    if (version >= CStemChunk::kForcedAccentVersion)
        body.push_back(gated.forcedAccent);
    body = Join(body, Bytes{20, 60, 40});
    if (version >= CStemChunk::kOrnamentAccidentalVersion)
        body = Join(body, Bytes{gated.ornamentAbove, gated.ornamentAccidental});
    body = Join(body, Fields({{0xFFFFF900, 4}}));
    if (version >= CStemChunk::kHalfBeamVersion)
        body.push_back(gated.halfBeam);
    body = Join(body, Fields({{static_cast<uint32_t>(notes.size()), 2}}));
    for (uint32_t id : notes)
        body = Join(body, Fields({{id, 4}}));
    return Join(body, Fields({{0, 2}}));
}

// Letter and stored MIDI pitch are those of a sharp at the position under treble (pitch 0 and
// the letter's low byte far below the staff).
inline Bytes NoteBody(uint32_t stem, uint32_t position, int version = 586, uint8_t velocity = 85, uint8_t stored = 61,
                      uint8_t letter = 35)
{
    Bytes body = Fields({{stem, 4}, {position, 4}, {0x80, 1}, {letter, 1}, {1, 1}});
    if (version >= CNoteChunk::kStoredPitchVersion)
        body.push_back(stored);
    return Join(body, Fields({{4, 2}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {velocity, 1}, {2, 1}, {0xFFFF, 2}}));
}

// An event at position 100 of no measure, its first slot holding the chunk.
inline Bytes EventBody(uint32_t slot0)
{
    return Fields({{0, 4}, {100, 4}, {0, 1}, {slot0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 1}});
}

inline Bytes TabStemBody(uint32_t ve, std::initializer_list<uint32_t> notes, int version = 586)
{
    Bytes body = Fields(
        {{ve, 4}, {0, 1}, {0xFF, 1}, {4, 2}, {0, 1}, {1, 1}, {0, 1}, {50, 1}, {0, 1}, {0xFFFF, 2}, {notes.size(), 2}});
    for (uint32_t id : notes)
        body = Join(body, Fields({{id, 4}}));
    if (version >= CTabulatureStemChunk::kBeamVersion)
        body = Join(body, Fields({{0, 2}}));
    return body;
}

inline Bytes TabNoteBody(uint32_t stem, uint8_t string, uint8_t fret, int version = 586, uint8_t velocity = 100,
                         uint8_t pitch = 57)
{
    Bytes body = Fields({{stem, 4}, {string, 1}, {fret, 1}});
    if (version >= CTabulatureNoteChunk::kVelocityVersion)
        body = Join(body, Fields({{velocity, 1}, {pitch, 1}}));
    return body;
}

// A fixed-size text field of a chord record, NUL-padded.
inline Bytes FixedTextField(const char* text, size_t size, int version)
{
    Bytes field = version >= CZAZLoader::kEncodingByteVersion ? Fields({{3, 1}}) : Bytes{};
    field = Join(field, Fields({{static_cast<uint32_t>(size), 2}}));
    Bytes bytes(size, 0);
    std::memcpy(bytes.data(), text, std::min(size, std::strlen(text)));
    return Join(field, bytes);
}

// A chord in no measure: D#m7/G, six strings with one word each; display mode 2 from 515.
inline Bytes ChordBody(int version, uint8_t layout = 0x65, const char* kind = "min", uint8_t displayMode = 2)
{
    Bytes body = Fields({{0, 4}, {0, 4}, {0x8800c00, 4}});
    if (version >= CMeasureSimplePosChunk::kHiddenByteVersion)
        body.push_back(0);
    body = Join(body, Fields({{0x42, 1}, {0x05, 1}}));
    body = Join(Join(Join(body, FixedTextField(kind, 4, version)), FixedTextField("7", 6, version)),
                FixedTextField("", 10, version));
    body = Join(body, Fields({{layout, 1}, {0x01, 1}}));
    for (int i = 0; i < (layout >> 4); ++i)
        body = Join(body, Fields({{static_cast<uint32_t>(i + 1), 2}}));
    if (version >= CGuitarChordChunk::kDisplayModeVersion)
        body.push_back(displayMode);
    return body;
}

// A text record's lines as the given version writes them.
inline Bytes TextRecord(uint16_t style, std::initializer_list<std::string> lines, int version)
{
    Bytes body = Fields({{style, 2}, {static_cast<uint32_t>(lines.size()), 2}});
    for (const std::string& line : lines)
        body = Join(body, VersionString(line, version));
    return body;
}

// A staff's name event as the program keeps it in the staff's first measure: a track-name meta
// event (type 3) at time 0 for no voice, holding the name.
inline Bytes NameEventFields(uint32_t measure, const std::string& name = "")
{
    Bytes body = Fields({{measure, 4}, {0, 4}, {3, 4}, {0, 4}, {0xFF, 1}, {static_cast<uint32_t>(name.size()), 2}});
    body.insert(body.end(), name.begin(), name.end());
    return body;
}

// Measure 0, position 10, base pitch, and the hidden byte from 582.
inline Bytes PosFields(int version, uint8_t hidden = 0)
{
    Bytes body = Fields({{0, 4}, {10, 4}, {0x08801000, 4}});
    if (version >= CMeasureSimplePosChunk::kHiddenByteVersion)
        body.push_back(hidden);
    return body;
}

} // namespace vq::test
