/*
 * Drives meta and system events directly, without a file reader: most events come from the
 * insertion atom's factory, take a body from a byte buffer, and are then judged by their getters
 * or by the bytes they write. Later tests place events in a small document, because time
 * signatures, tempos and instrument names get part of their state from the system, the model or an
 * instrument. The last group fills a single measure with mixed events, splits it into tracks and
 * looks up each event by its id, or collects the measure's lyrics.
 */
#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiStructureAtoms.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vq {
namespace {

using Bytes = std::vector<uint8_t>;
using test::MidiTestDocument;

// The length is passed apart from the buffer so that a test can announce more bytes than exist, or
// a negative count. An event that is neither a meta nor a system event makes the reference cast
// throw std::bad_cast, which fails the test.
bool ReadBody(CMidiTrackEvent& event, const Bytes& body, int nLength)
{
    CMidiFileHelper file(static_cast<int>(body.size()), body.empty() ? nullptr : body.data());
    if (auto* pMeta = dynamic_cast<CMidiMetaEvent*>(&event))
        return pMeta->Read(nLength, file);
    return dynamic_cast<CMidiSysExEvent&>(event).Read(nLength, file);
}

// The helper starts with no buffer, so its offset after the write is the number of bytes produced.
// The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
Bytes Written(const CMidiTrackEvent& event)
{
    CMidiFileHelper file(0, nullptr);
    EXPECT_TRUE(event.Write(file, kMidiPlayTime));
    return Bytes(file.GetData(), file.GetData() + file.GetOffset());
}

// Goes through the same factory as an edit's insertion, so the class under test is the one an edit
// would get. The id 7 is arbitrary, as these events enter no measure. The caller owns the result.
std::unique_ptr<CMidiTrackEvent> Make(int nStatus, int nSubType)
{
    return std::unique_ptr<CMidiTrackEvent>(COpMidiEventIns::CreateMidiEvent(7, nStatus, nSubType));
}

TEST(MidiMetaEvent, BodiesReadAndWriteByteForByte)
{
    // The body is what follows the length in a file; the written bytes include the status, the
    // type for a meta event, and the length. System events have no type and pass 0.
    struct Case
    {
        const char* name;
        int nStatus;
        int nType;
        Bytes body;
        Bytes written;
    };
    // Two rows do not come back as they went in: nine sharps are limited to seven, and a channel
    // prefix of two bytes keeps only the first, so it is written with length 1. In the tempo row,
    // 0x07A120 is 500000 microseconds per quarter.
    const Case cases[] = {
        {"three flats minor", 0xFF, 0x59, {0xFD, 0x01}, {0xFF, 0x59, 0x02, 0xFD, 0x01}},
        {"seven sharps, clamped", 0xFF, 0x59, {0x09, 0x00}, {0xFF, 0x59, 0x02, 0x07, 0x00}},
        {"sequence number 258", 0xFF, 0x00, {0x01, 0x02}, {0xFF, 0x00, 0x02, 0x01, 0x02}},
        {"channel prefix of length 2", 0xFF, 0x20, {0x09, 0x05}, {0xFF, 0x20, 0x01, 0x09}},
        {"marker text", 0xFF, 0x06, {'a', 'b', 'c'}, {0xFF, 0x06, 0x03, 'a', 'b', 'c'}},
        {"sequencer data", 0xFF, 0x7F, {0x00, 0x41}, {0xFF, 0x7F, 0x02, 0x00, 0x41}},
        {"unknown type as data", 0xFF, 0x64, {0x10}, {0xFF, 0x64, 0x01, 0x10}},
        {"SMPTE offset", 0xFF, 0x54, {1, 2, 3, 4, 5}, {0xFF, 0x54, 0x05, 1, 2, 3, 4, 5}},
        {"tempo 500000", 0xFF, 0x51, {0x07, 0xA1, 0x20}, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}},
        {"system exclusive", 0xF0, 0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
        {"song position packet", 0xF7, 0, {0xF2, 0x10, 0x20}, {0xF7, 0x03, 0xF2, 0x10, 0x20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMidiTrackEvent> pEvent = Make(c.nStatus, c.nType);
        ASSERT_NE(pEvent, nullptr);
        // The announced length equals the body here; lengths that disagree with the data belong to
        // the test of damaged bodies.
        ASSERT_TRUE(ReadBody(*pEvent, c.body, static_cast<int>(c.body.size())));
        EXPECT_EQ(Written(*pEvent), c.written);
    }
}

TEST(MidiMetaEvent, ValuesReadFromBodies)
{
    auto pKey = Make(0xFF, 0x59);
    // The first byte is signed: 0xFD is 253 - 256 = -3, three flats. The second byte, 1, selects
    // minor.
    ASSERT_TRUE(ReadBody(*pKey, {0xFD, 0x01}, 2));
    auto& key = dynamic_cast<CMidiMetaKeySignature&>(*pKey);
    EXPECT_EQ(key.GetKey(), -3);
    EXPECT_EQ(key.GetTonality(), CMidiMetaKeySignature::kMinor);
    EXPECT_EQ(std::string(key.GetParamString(5, kMidiPlayTime).GetString()), "3 b");

    auto pNumber = Make(0xFF, 0x00);
    ASSERT_TRUE(ReadBody(*pNumber, {0x01, 0x02}, 2));
    // Big-endian: 1 * 256 + 2 = 258.
    EXPECT_EQ(dynamic_cast<CMidiMetaNumber&>(*pNumber).GetValue(), 258u);
    // An empty sequence number keeps 0 and goes out with its two bytes.
    auto pEmpty = Make(0xFF, 0x00);
    dynamic_cast<CMidiMetaEvent&>(*pEmpty).SetMetaData({});
    EXPECT_EQ(Written(*pEmpty), (Bytes{0xFF, 0x00, 0x02, 0x00, 0x00}));

    auto pText = Make(0xFF, 0x01);
    auto& text = dynamic_cast<CMidiMetaText&>(*pText);
    // Bytes set as data must be readable both as a string and as the same bytes again.
    text.SetMetaData({'a', 'b', 'c'});
    EXPECT_EQ(std::string(text.GetText().GetString()), "abc");
    EXPECT_EQ(text.GetMetaData(), (Bytes{'a', 'b', 'c'}));

    auto pTempo = Make(0xFF, 0x51);
    ASSERT_TRUE(ReadBody(*pTempo, {0x07, 0xA1, 0x20}, 3));
    EXPECT_EQ(dynamic_cast<CMidiTempo&>(*pTempo).GetTempo(), 500000);
    EXPECT_EQ(pTempo->GetShortMessage(0), FormatMidiGeneralMessage(137, 500000));
    // The general message carries its number in the top byte and the value in the lower 24 bits:
    // 137 is 0x89 and 500000 is 0x07A120.
    EXPECT_EQ(pTempo->GetShortMessage(0), 0x8907A120u);

    auto pSysEx = Make(0xF0, 0);
    // The closing 0xF7 is part of the body and counts in the length of 5; it is what marks the
    // message as ended.
    ASSERT_TRUE(ReadBody(*pSysEx, {0x7E, 0x7F, 0x09, 0x01, 0xF7}, 5));
    auto& sysEx = dynamic_cast<CMidiSysExEvent&>(*pSysEx);
    EXPECT_EQ(sysEx.GetKind(), 0xF0);
    EXPECT_TRUE(sysEx.IsEnded());
    EXPECT_EQ(sysEx.GetNumMessages(), 0);

    auto pCommon = Make(0xF7, 0);
    ASSERT_TRUE(ReadBody(*pCommon, {0xF2, 0x10, 0x20}, 3));
    auto& common = dynamic_cast<CMidiSysCommon&>(*pCommon);
    // For a 0xF7 event the kind is the first body byte, not the status. GetData leaves that byte
    // out and GetSysExData includes it, hence two bytes from one and three from the other.
    EXPECT_EQ(common.GetKind(), 0xF2);
    EXPECT_EQ(common.GetData(), (Bytes{0x10, 0x20}));
    EXPECT_EQ(common.GetDataBytes(), 2);
    EXPECT_EQ(common.GetSysExData(), (Bytes{0xF2, 0x10, 0x20}));
    common.SetSysExData({});
    EXPECT_EQ(common.GetSysExData(), (Bytes{0xF2, 0x10, 0x20})) << "an empty array changes nothing";
    // A filled array replaces both the kind and the data, and the written length follows it: 0xF3
    // with one data byte gives length 2.
    common.SetSysExData({0xF3, 0x05});
    EXPECT_EQ(Written(common), (Bytes{0xF7, 0x02, 0xF3, 0x05}));
}

TEST(MidiMetaEvent, DamagedBodiesFailCleanly)
{
    // Here the announced length is a column of its own, since most rows depend on it being wrong
    // for the type or for the bytes that are left.
    struct Case
    {
        const char* name;
        int nStatus;
        int nType;
        Bytes body;
        int nLength;
        bool bRead;
    };
    // Failure is not the rule for every odd body: an empty continued packet is accepted, and so is
    // a time signature with an oversized power, while a numerator of 0 is refused. The first row
    // announces 0x0FFFFFFF, the largest length that four variable-length bytes can express.
    const Case cases[] = {
        {"system exclusive announcing 0x0FFFFFFF in 8 bytes", 0xF0, 0, Bytes(8, 0x11), 0x0FFFFFFF, false},
        {"continued packet of count 0", 0xF7, 0, {}, 0, true},
        {"time signature with numerator 0", 0xFF, 0x58, {0x00, 0x02, 0x18, 0x08}, 4, false},
        {"time signature with power 255", 0xFF, 0x58, {0x03, 0xFF, 0x18, 0x08}, 4, true},
        {"text announcing 10 bytes with 3 left", 0xFF, 0x01, {'a', 'b', 'c'}, 10, false},
        {"data announcing 10 bytes with 3 left", 0xFF, 0x7F, {1, 2, 3}, 10, false},
        {"number of length 2 from one byte", 0xFF, 0x00, {0x01}, 1, false},
        {"SMPTE of four bytes", 0xFF, 0x54, {1, 2, 3, 4}, 4, false},
        {"key signature of one byte", 0xFF, 0x59, {1}, 1, false},
        {"short tempo", 0xFF, 0x51, {1, 2}, 2, false},
        {"negative text", 0xFF, 0x01, {'a'}, -1, false},
        {"negative data", 0xFF, 0x7F, {1}, -1, false},
        {"negative number", 0xFF, 0x21, {1}, -1, false},
        {"negative system exclusive", 0xF0, 0, {1}, -1, false},
        {"negative packet", 0xF7, 0, {1}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMidiTrackEvent> pEvent = Make(c.nStatus, c.nType);
        EXPECT_EQ(ReadBody(*pEvent, c.body, c.nLength), c.bRead);
        if (auto* pSysEx = dynamic_cast<CMidiSysExEvent*>(pEvent.get())) {
            // A refused system event must hold no partial data; an accepted one may hold any.
            EXPECT_TRUE(c.bRead || pSysEx->GetData().empty()) << "nothing placed";
        }
        if (auto* pText = dynamic_cast<CMidiMetaText*>(pEvent.get())) {
            // Unconditional because both text rows are refused. A text row that reads successfully
            // would need the same bRead condition as above.
            EXPECT_TRUE(pText->GetText().IsEmpty());
        }
    }
}

// The marker holds no signature of its own as far as these checks go: reading a body changes the
// system, and changing the system alters what the marker writes.
TEST(MidiMetaEvent, TimeSignatureBodiesSetTheirSystemWithinBounds)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2);
    CMidiSystem* pSystem = pPart->GetSystem(0);
    CMidiTimeSignature* pMarker = pSystem->OpChangeTimeSignature(&document.Operator(), 3, 4);
    ASSERT_NE(pMarker, nullptr);
    // The value packs the numerator 3, the power 2 (4 is 2 to the power 2) and a zero low byte.
    EXPECT_EQ(pMarker->GetShortMessage(0), FormatMidiGeneralMessage(147, 0x030200));
    EXPECT_FALSE(ReadBody(*pMarker, {0x00, 0x02, 0x18, 0x08}, 4));
    EXPECT_EQ(pSystem->GetSignature().nNumerator, 3) << "a refused body changes nothing";
    ASSERT_TRUE(ReadBody(*pMarker, {0x06, 0xFF, 0x18, 0x08}, 4));
    // The power 0xFF is limited to 6, and 2 to the power 6 is 64.
    EXPECT_EQ(pSystem->GetSignature().nDenominator, 64) << "the power is kept to 6";
    ASSERT_TRUE(ReadBody(*pMarker, {0x06, 0x03, 0x18, 0x08}, 4));
    EXPECT_EQ(Written(*pMarker), (Bytes{0xFF, 0x58, 0x04, 0x06, 0x03, 0x18, 0x08}));
    pSystem->SetSignature(6, 6, 24, 8);
    // A file stores the denominator as a power of two, so 6 is rounded down to 4, which is power
    // 2. The 24 passed above is the 0x18 in the bytes.
    EXPECT_EQ(Written(*pMarker), (Bytes{0xFF, 0x58, 0x04, 0x06, 0x02, 0x18, 0x08})) << "denominator 6, power 2";
    // The call reports success, yet the marker does not take the times: both stay at 0.
    EXPECT_TRUE(pMarker->SetTimes(120, 240));
    EXPECT_EQ(pMarker->GetTime(), 0);
    EXPECT_EQ(pMarker->GetDisplayTime(), 0);
}

// Both directions are the integer division 60000000 / x. So 500001 microseconds gives 119, not
// 120, and any BPM above 60000000 gives 0, the same result as for a BPM of 0.
TEST(MidiMetaEvent, TempoConversions)
{
    CMidiTempo tempo(1);
    EXPECT_EQ(tempo.SetBPM(120), 500000);
    EXPECT_EQ(tempo.SetBPM(0), 0);
    EXPECT_EQ(tempo.SetBPM(60000001), 0);
    tempo.SetTempo(500001);
    EXPECT_EQ(tempo.GetBPM(), 119u);
    EXPECT_EQ(CMidiTempo::BPMToMidiTempo(500000), 120);
    // The arguments are note value, dots and beats per minute of that note; the result counts
    // quarters. A half note at 60 is 2 * 60 = 120, a dotted quarter 1.5 * 60 = 90. The inverse
    // below takes the BPM first.
    EXPECT_EQ(CScore2Midi::GetBPMFromScoreTempo(3, 0, 60), 120) << "half note at 60";
    EXPECT_EQ(CScore2Midi::GetBPMFromScoreTempo(4, 1, 60), 90) << "dotted quarter at 60";
    EXPECT_EQ(CScore2Midi::GetScoreTempoFromBPM(120, 3, 0), 60);
}

TEST(MidiMetaEvent, LyricTextsAndTheirConnectors)
{
    struct Case
    {
        const char* text;
        const char* clear;
        char connector;
    };
    // A trailing hyphen or space is cut from the text and becomes the connector. Text with
    // neither, such as "la", still answers a hyphen, and empty text shows as an underscore with a
    // space.
    const Case cases[] = {{"abc-", "abc", '-'}, {"ab ", "ab", ' '}, {"a", "a", '-'}, {"", "_", ' '}, {"la", "la", '-'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMidiLyricText lyric(1);
        lyric.SetText(c.text);
        EXPECT_EQ(std::string(lyric.GetClearText().GetString()), c.clear);
        EXPECT_EQ(lyric.GetConnectorChar(), c.connector);
    }
}

TEST(MidiMetaEvent, NamesOfMetaTypesAndSystemKinds)
{
    EXPECT_EQ(std::string(CMidiMetaEvent::GetMetaEventName(0x59).GetString()), "# Key Signature");
    EXPECT_EQ(std::string(CMidiMetaEvent::GetMetaEventName(0x64).GetString()), "# Undefined");
    EXPECT_EQ(std::string(CMidiSysExEvent::GetKindName(0xF2).GetString()), "Song Position");
    EXPECT_EQ(std::string(CMidiSysExEvent::GetKindName(0xF9).GetString()), "Simple");
    auto pText = Make(0xFF, 0x07);
    EXPECT_NE(dynamic_cast<CMidiMetaText*>(pText.get()), nullptr);
    // The event is a temporary that lives until the comparison ends, so its pointer must not be
    // kept beyond this statement.
    EXPECT_NE(dynamic_cast<CMidiMetaData*>(Make(0xFF, 100).get()), nullptr);
}

TEST(MidiMetaEvent, InstrumentNameWritesItsChannelPrefixFirst)
{
    MidiTestDocument document;
    CMidiInstrument* pInstrument = document.Midi().CreateInstrumentForChannel(9);
    ASSERT_NE(pInstrument, nullptr);
    CMidiInstrumentNameText name(1);
    name.SetInstrument(pInstrument);
    name.SetText("Drums");
    EXPECT_EQ(std::string(name.GetText().GetString()), "Drums") << "the text is the instrument's name";
    const Bytes bytes = Written(name);
    // Stops the test before the iterators below could run past the end of a short result.
    ASSERT_GE(bytes.size(), 5u);
    // The prefix is a complete event for channel 9, so a delta time of 0 has to stand between it
    // and the name event that follows.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{0xFF, 0x20, 0x01, 0x09, 0x00}));
    EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.end()), (Bytes{0xFF, 0x04, 0x05, 'D', 'r', 'u', 'm', 's'}));
}

TEST(MidiMetaEvent, DefaultTempoWithoutScore)
{
    MidiTestDocument document;
    CMidi& midi = document.Midi();
    ASSERT_NE(midi.GetDefaultTempoEvent(), nullptr);
    EXPECT_EQ(midi.GetDefaultTempoEvent()->GetTempo(), 600000) << "a quarter at 100";
    // At 600000 microseconds a quarter lasts 600 ms, so 2400 ms is four quarters and 480 ticks
    // means 120 ticks to the quarter.
    EXPECT_EQ(midi.GetMSTime(480), 2400);
    EXPECT_EQ(midi.GetFirstTempo(), midi.GetDefaultTempoEvent());
    document.AddPart(2);
    CMidiTempo* pTempo =
        CMidiTempo::OpInsert(&document.Operator(), midi.GetPart(0)->GetSystem(0)->GetTempoMeasure(), 0, 400000);
    ASSERT_NE(pTempo, nullptr);
    // Once the model holds a tempo event, that one is the first tempo and the default no longer
    // answers.
    EXPECT_EQ(midi.GetFirstTempo(), pTempo);
    EXPECT_EQ(midi.GetLastTempoForTime(1), pTempo);
    EXPECT_EQ(midi.GetNextTempoForTime(1), nullptr);
}

} // namespace
} // namespace vq

namespace vq {
namespace {

// The member order matters: the part is made from the document and the measure is taken from the
// part, each in its initializer. All events go into this one measure, as in a file with a single
// track.
struct SplitFixture
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2);
    CMidiMeasure* pFirst = pPart->GetSystem(0)->GetMeasure(0);

    // The channel is given through the instrument, which is therefore set before any split sorts
    // the events by channel.
    CMidiTrackEvent* AddChannelEvent(uint32_t id, uint8_t nChannel, int64_t nOffset)
    {
        auto* pEvent = new test::TestChannelEvent(id, CMidiTrackEvent::kControlChange, nOffset);
        pEvent->SetInstrument(document.Midi().CreateInstrumentForChannel(nChannel));
        pFirst->InsertEvent(pEvent);
        return pEvent;
    }
    void AddMeta(CMidiMetaEvent* pEvent, int64_t nOffset)
    {
        pEvent->SetTimes(nOffset, nOffset);
        pFirst->InsertEvent(pEvent);
    }
};

// Channel 2 is added first and sounds first, so a split that numbered tracks by arrival or by time
// would put it in track 1. The expected order is by channel number: track 1 for channel 0, track 2
// for channel 2, with track 0 left for the tempo.
TEST(MidiMetaEvent, SplittingAFormatZeroPartByChannel)
{
    SplitFixture f;
    f.AddChannelEvent(801, 2, 0);
    f.AddChannelEvent(802, 0, 10);
    auto* pKey = new CMidiMetaKeySignature(803);
    pKey->SetKey(-2);
    f.AddMeta(pKey, 0);
    f.AddMeta(new CMidiTempo(804), 0);
    f.AddMeta(new CMidiMetaText(805, CMidiMetaEvent::kMarker), 20);
    // SplitMidi0 leaves a model alone once it is marked as split, so the mark is cleared first.
    f.document.Midi().SetSplitDone(false);
    f.document.Midi().SplitMidi0(true);
    EXPECT_TRUE(f.document.Midi().IsSplitDone());
    ASSERT_EQ(f.pPart->GetNumTracks(false), 3) << "a track for channels 0 and 2 each";
    CMidiSystem* pSystem = f.pPart->GetSystem(0);
    EXPECT_NE(pSystem->GetMeasure(1)->GetEventByID(802), nullptr) << "channel 0 first";
    EXPECT_NE(pSystem->GetMeasure(2)->GetEventByID(801), nullptr);
    EXPECT_NE(pSystem->GetMeasure(0)->GetEventByID(804), nullptr) << "the tempo stays with the tempo track";
    EXPECT_NE(pSystem->GetMeasure(0)->GetEventByID(803), nullptr);
    EXPECT_NE(pSystem->GetMeasure(1)->GetEventByID(805), nullptr) << "other meta events to the fallback track";
    // Starts at 1 to cover just the new tracks. Each needs the key signature and an end of track
    // of its own, though the source measure held a single key event.
    for (int t = 1; t < 3; ++t) {
        ASSERT_NE(pSystem->GetKeySignature(t), nullptr) << t;
        EXPECT_EQ(pSystem->GetKeySignature(t)->GetKey(), -2) << "the key reaches every measure";
        EXPECT_NE(f.pPart->GetTrack(unsigned(t))->GetEOT(), nullptr) << t;
    }
}

// With false, channels 2 and 5 share one new track while the tempo stays behind, which makes two
// tracks in all.
TEST(MidiMetaEvent, SplittingAFormatZeroPartIntoOneTrack)
{
    SplitFixture f;
    f.AddChannelEvent(811, 2, 0);
    f.AddChannelEvent(812, 5, 10);
    f.AddMeta(new CMidiTempo(813), 0);
    f.document.Midi().SetSplitDone(false);
    f.document.Midi().SplitMidi0(false);
    ASSERT_EQ(f.pPart->GetNumTracks(false), 2);
    CMidiMeasure* pNew = f.pPart->GetSystem(0)->GetMeasure(1);
    EXPECT_NE(pNew->GetEventByID(811), nullptr);
    EXPECT_NE(pNew->GetEventByID(812), nullptr);
    EXPECT_NE(f.pFirst->GetEventByID(813), nullptr);
    f.document.Midi().SplitMidi0(false);
    EXPECT_EQ(f.pPart->GetNumTracks(false), 2) << "a split model is not split again";
}

// The outer list has an entry for each start position and the inner one the lyrics found there. A
// measure of 480 ticks includes offsets 0 and 120 but not 480, so "late" is left out.
TEST(MidiMetaEvent, LyricsOfAFileMeasure)
{
    SplitFixture f;
    for (const auto& [id, text, offset] : {std::tuple{821u, "Hal-", 0}, {822u, "lo ", 120}, {823u, "late", 480}}) {
        auto* pLyric = new CMidiLyricText(id);
        pLyric->SetText(text);
        f.AddMeta(pLyric, offset);
    }
    const auto lyrics = f.pFirst->GetMeasureLyrics();
    ASSERT_EQ(lyrics.size(), 2u) << "the lyric at the measure's end starts no position";
    ASSERT_EQ(lyrics[0].size(), 1u);
    EXPECT_EQ(std::string(lyrics[0][0].GetText().GetString()), "Hal");
    EXPECT_EQ(lyrics[0][0].GetSeparator(), '-');
    EXPECT_EQ(lyrics[1][0].GetStart(), 120);
    EXPECT_EQ(lyrics[1][0].GetSeparator(), ' ');
}

} // namespace
} // namespace vq
