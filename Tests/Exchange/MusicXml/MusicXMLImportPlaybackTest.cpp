// What an imported score plays: small pieces of real music written as other programs write them,
// each read, saved, opened as a file opens and played through its MIDI mirror, the notes
// compared with what the file means and with what MuseScore 3 plays of it.

#include "Exchange/MusicXml/MusicXmlImported.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Support/MirroredScore.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

// The notes of a Standard MIDI File as "pitch onset length", in quarter notes as reduced
// fractions rounded to the grid (a 48th of a quarter unless said), sorted by onset, then pitch.
std::vector<std::string> NotesOfSmf(const std::vector<uint8_t>& smf, int64_t nGrid = 48)
{
    // One sounded note in the file's own ticks. The times stay unrounded until the text is made,
    // so sorting and lengths work on exact values.
    struct Played
    {
        int64_t start;
        int64_t end;
        int pitch;
    };
    std::vector<Played> notes;
    // Reads a big-endian number of up to four bytes. It stops at the end of the data instead of
    // reading past it, so a cut-off field yields just the bytes that are there.
    const auto word = [&](size_t at, int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes && at + static_cast<size_t>(i) < smf.size(); ++i)
            value = value << 8 | smf[at + static_cast<size_t>(i)];
        return value;
    };
    // The header chunk takes 14 bytes: a four-byte tag, a four-byte length and three two-byte
    // fields. Anything shorter holds no tracks and gives an empty list, which a caller sees as a
    // piece without notes.
    if (smf.size() < 14)
        return {};
    // The last header field, read here as ticks per quarter note; every onset and length is
    // divided by it below.
    const int64_t division = word(12, 2);
    size_t at = 14;
    // Each chunk has an eight-byte head, its tag and its length. The tag is not looked at, so
    // every chunk after the header is read as a track.
    while (at + 8 <= smf.size()) {
        // A chunk that claims more bytes than the file has is cut at the file's end, which bounds
        // all the reads inside the loop below.
        const size_t end = std::min(smf.size(), at + 8 + word(at + 4, 4));
        size_t pos = at + 8;
        // Each track counts its time from zero, so the notes of parallel tracks land on one common
        // time line.
        int64_t now = 0;
        uint8_t status = 0;
        // Onsets still waiting for their note-off, by channel and pitch. The map belongs to one
        // track, so a note-off closes just a note begun in the same track.
        std::map<std::pair<int, int>, std::vector<int64_t>> open;
        while (pos < end) {
            // Delta times are variable-length numbers: seven bits a byte, the high bit saying that
            // another byte follows. The bytes 0x81 0x48 give 1 * 128 + 72 = 200 ticks.
            uint32_t delta = 0;
            while (pos < end) {
                const uint8_t byte = smf[pos++];
                delta = delta << 7 | (byte & 0x7F);
                if (!(byte & 0x80))
                    break;
            }
            now += delta;
            // A byte without its high bit is already data: the event then reuses the previous
            // status (running status), and the position must stay where it is.
            if (pos < end && (smf[pos] & 0x80))
                status = smf[pos++];
            // Meta events (0xFF) and system exclusive ones (0xF0, 0xF7) carry their own length and
            // no notes. They are stepped over, but their delta time has already been added, so
            // later notes keep their onsets.
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                // A meta event has a type byte between its status and its length; a system
                // exclusive event has none.
                if (status == 0xFF)
                    ++pos;
                uint32_t length = 0;
                while (pos < end) {
                    const uint8_t byte = smf[pos++];
                    length = length << 7 | (byte & 0x7F);
                    if (!(byte & 0x80))
                        break;
                }
                // The length may lead beyond the chunk; the loop's condition then ends the track,
                // and the next chunk still starts at the end computed from the chunk's head.
                pos += length;
                // These events cancel running status, so the next channel event has to bring its
                // own status byte.
                status = 0;
                continue;
            }
            const int kind = status & 0xF0;
            const int channel = status & 0x0F;
            // Program change (0xC0) and channel pressure (0xD0) have one data byte, the other
            // channel messages two. A wrong count here would shift the reading of all later events
            // in the track.
            const int data = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            // An event cut off by the end of the chunk is dropped together with the rest of the
            // track.
            if (pos + static_cast<size_t>(data) > end)
                break;
            const int pitch = smf[pos];
            const int velocity = data > 1 ? smf[pos + 1] : 0;
            pos += static_cast<size_t>(data);
            // For messages other than notes the first data byte is no pitch, but the entry made
            // here stays harmless: the two branches below act on note-on and note-off alone.
            auto& starts = open[{channel, pitch}];
            if (kind == 0x90 && velocity > 0) {
                // The same pitch may be struck again before its first note has ended, so the
                // onsets queue up instead of replacing one another.
                starts.push_back(now);
            } else if ((kind == 0x80 || kind == 0x90) && !starts.empty()) {
                // A note-on with velocity 0 counts as a note-off, as the MIDI standard has it. The
                // oldest onset is closed first, and an onset that meets no note-off before its
                // track ends does not appear in the result.
                notes.push_back({starts.front(), now, pitch});
                starts.erase(starts.begin());
            }
        }
        // The next chunk starts where this one's stated length ends, wherever the event loop
        // stopped.
        at = end;
    }
    // Turns ticks into a fraction of a quarter, rounded to the nearest grid step. With 480 ticks a
    // quarter and a grid of 48, 860 ticks give (860 * 48 + 240) / 480 = 86 steps, and 86/48
    // reduces to "43/24". Onset and length are rounded separately.
    const auto quarters = [division, nGrid](int64_t ticks) {
        const int64_t grid = (ticks * nGrid + division / 2) / division;
        // For a time of zero the divisor is the grid itself, so the result is 0 over 1 and prints
        // as plain "0".
        const int64_t common = std::gcd(grid, nGrid);
        const int64_t numerator = grid / common;
        const int64_t denominator = nGrid / common;
        return std::to_string(numerator) + (denominator == 1 ? "" : "/" + std::to_string(denominator));
    };
    // Sorted by the exact ticks, before rounding. Notes that start together are listed from the
    // lowest pitch up, whatever track or voice they come from, and expected lists must follow that
    // order.
    std::sort(notes.begin(), notes.end(), [](const Played& a, const Played& b) {
        return a.start != b.start ? a.start < b.start : a.pitch < b.pitch;
    });
    std::vector<std::string> lines;
    for (const Played& note : notes)
        lines.push_back(std::to_string(note.pitch) + " " + quarters(note.start) + " "
                        + quarters(note.end - note.start));
    return lines;
}

// What the imported score plays once saved and opened again.
std::vector<std::string> PlayedNotes(CScore& score, int64_t nGrid = 48)
{
    // Going through the saved form means that a note lost or changed in saving or loading fails
    // the comparison too, not just one misread by the importer.
    const auto mirrored = test::LoadMirrored(test::SaveScore(score));
    return NotesOfSmf(test::SmfBytes(mirrored->Midi()), nGrid);
}

// Wraps finished parts and their list into a whole partwise file. The list comes second as an
// argument but first in the file. The texts are pasted in unescaped, so names passed here must
// hold no markup characters.
std::string Document(const std::string& parts, const std::string& partList)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>" + partList
           + "</part-list>" + parts + "</score-partwise>";
}

// One part "P1" of the measures, numbered from 1 (or from 0 with a pickup, as files number it).
std::string OnePart(const std::vector<std::string>& measures, const std::string& name = "Piano")
{
    std::string part = "<part id=\"P1\">";
    // The numbers run from 1 whatever the first measure holds. A case that needs a measure
    // numbered 0 or marked implicit writes its measures out and calls Document itself.
    for (size_t i = 0; i < measures.size(); ++i)
        part += "<measure number=\"" + std::to_string(i + 1) + "\">" + measures[i] + "</measure>";
    return Document(part + "</part>", "<score-part id=\"P1\"><part-name>" + name + "</part-name></score-part>");
}

// A note: step with its alteration ("F#", "Bb", "C"), octave, duration, type and what else
// the note holds, before the pitch and after the duration ("before|after").
std::string Note(const std::string& pitch, int octave, int duration, const std::string& type,
                 const std::string& extra = "")
{
    // The first bar character splits the extra text. Without one, all of it goes after the
    // duration, as for "<dot/>"; "<grace/>|" puts its element before the pitch and nothing after
    // the duration.
    const size_t bar = extra.find('|');
    const std::string before = bar == std::string::npos ? "" : extra.substr(0, bar);
    const std::string after = bar == std::string::npos ? extra : extra.substr(bar + 1);
    std::string alter;
    // A second character of '#' raises the step by a semitone and any other lowers it, so "F#"
    // gives 1 and "Bb" gives -1. Double alterations cannot be written this way.
    if (pitch.size() > 1)
        alter = "<alter>" + std::string(pitch[1] == '#' ? "1" : "-1") + "</alter>";
    // The duration is counted in the divisions set by the measure's attributes, and it is written
    // even when it is 0, as the cases do for grace notes.
    return "<note>" + before + "<pitch><step>" + pitch.substr(0, 1) + "</step>" + alter + "<octave>"
           + std::to_string(octave) + "</octave></pitch><duration>" + std::to_string(duration) + "</duration>" + after
           + "<type>" + type + "</type></note>";
}

// Moves the file's time position back, so that the next note starts earlier in the same measure.
// With 2 divisions a quarter, a backup of 8 returns from the end of a 4/4 bar to its start.
std::string Backup(int duration)
{
    return "<backup><duration>" + std::to_string(duration) + "</duration></backup>";
}

// Moves the time position ahead without a note. The element names neither voice nor staff.
std::string Forward(int duration)
{
    return "<forward><duration>" + std::to_string(duration) + "</duration></forward>";
}

// A note's time modification, with what follows it in the note (its tuplet's notations).
std::string Tuplet(int actual, int normal, const std::string& after = "")
{
    // The leading bar character makes Note put all this after the duration. The duration itself is
    // not scaled here: the caller gives the real one, such as 1 for a triplet eighth at 3
    // divisions a quarter.
    return "|<time-modification><actual-notes>" + std::to_string(actual) + "</actual-notes><normal-notes>"
           + std::to_string(normal) + "</normal-notes></time-modification>" + after;
}

// One file and the notes expected of it. The cases fill it by position, so one that sets the last
// field has to give the grid before it, even when that is the usual 48.
struct PlayCase
{
    const char* name;
    std::string document;
    // Written as NotesOfSmf writes them, "pitch onset length" in quarters. "67 43/24 3/16" is the
    // G above middle C, starting 43/24 of a quarter into the piece and lasting 3/16.
    std::vector<std::string> plays;
    // The ninths of a tuplet inside a tuplet fall between the mirror's ticks: they are rounded
    // to ninths of a quarter.
    int64_t grid = 48;
    // MuseScore 3 plays the file as written here; it times grace notes in its own way.
    bool bAsMuseScore = true;
};

// What MuseScore 3 plays of a MusicXML file: its MIDI file of it, read as ours is.
std::vector<std::string> MuseScorePlays(const std::string& document, int64_t nGrid)
{
    QTemporaryDir dir;
    // The program gets a home directory of its own, so settings in the user's home do not reach it
    // and it writes none there. Failures in this function come back as a one-line list, which
    // matches no expected notes and so shows its reason in the failed comparison.
    if (!QDir(dir.path()).mkpath("home"))
        return {"no home for MuseScore"};
    const QString xml = dir.filePath("piece.musicxml");
    const QString midi = dir.filePath("piece.mid");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the process starts.
    std::ofstream(xml.toStdString(), std::ios::binary) << document;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir.filePath("home"));
    // The Qt platform "offscreen" lets the program run on a machine without a display; the
    // variable naming one is removed as well.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    QProcess process;
    process.setProcessEnvironment(environment);
    // Error output is merged into standard output, so the failure message below carries both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(VQ_MSCORE3, {"-o", midi, xml});
    // The wait also fails when the program could not be started. After two minutes the run counts
    // as failed, so a hanging program cannot block the tests for good.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {"MuseScore failed: " + process.readAll().toStdString()};
    QFile file(midi);
    if (!file.open(QIODevice::ReadOnly))
        return {"MuseScore wrote no MIDI file"};
    const QByteArray bytes = file.readAll();
    // The same reader and the same grid as for our own playback, so both lists are rounded alike
    // and can be compared as text.
    return NotesOfSmf(std::vector<uint8_t>(bytes.begin(), bytes.end()), nGrid);
}

// The imported score plays what the file means, and MuseScore 3 plays the same.
void ExpectPlays(const std::vector<PlayCase>& cases)
{
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto imported = test::ImportMusicXml(c.document);
        // A failed import leaves this function at once: the remaining cases of the list are not
        // run, though the test that called goes on. The importer's error number is printed.
        ASSERT_TRUE(imported->bImported) << static_cast<int>(imported->importer->GetError());
        // On a mismatch the part's text is printed as well, which tells a note misread on import
        // from one misplayed later.
        EXPECT_EQ(PlayedNotes(*imported->score, c.grid), c.plays)
            << test::PartText(*imported->score->GetParts().front());
        if (c.bAsMuseScore) {
            EXPECT_EQ(MuseScorePlays(c.document, c.grid), c.plays) << "MuseScore 3";
        }
    }
}

// Divisions 2 in 4/4, with the attributes' other children.
std::string Attributes(const std::string& children, int divisions = 2)
{
    // The divisions come first and the children follow in the caller's order. With the usual 2, a
    // quarter lasts 2, a half 4 and a 4/4 bar 8, which is what the durations in most cases rest
    // on.
    return "<attributes><divisions>" + std::to_string(divisions) + "</divisions>" + children + "</attributes>";
}

const std::string kFourFour = "<time><beats>4</beats><beat-type>4</beat-type></time>";

// In the first case the slashed grace note starts 5/24 of a quarter before beat 2, at 43/24, and
// sounds 3/16, while the note before it keeps its full length of 1. In the second, middle C on the
// clefless lower staff has to stay 60.
TEST(MusicXMLImportPlaybackTest, AStaffWithoutAClefReadsItsNotesUnderTheTrebleClef)
{
    ExpectPlays({
        {"a melody whose attributes give no clef, a grace note before its last note",
         OnePart({Attributes(kFourFour) + Note("C", 5, 2, "quarter") + Note("D", 5, 2, "quarter")
                  + Note("G", 4, 0, "eighth", "<grace slash=\"yes\"/>|") + Note("E", 5, 4, "half")}),
         {"72 0 1", "74 1 1", "67 43/24 3/16", "76 2 2"},
         48,
         false},
        {"a piano of two staves, the lower one without a clef",
         OnePart({Attributes(kFourFour + "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>")
                  + Note("E", 5, 8, "whole", "|<staff>1</staff>") + Backup(8)
                  + Note("C", 4, 8, "whole", "|<staff>2</staff>")}),
         {"60 0 4", "76 0 4"}},
    });
}

const std::string kTreble = "<clef><sign>G</sign><line>2</line></clef>";

// The tied B flat is one note of a quarter and a half, hence "70 3 3" with nothing new at the
// barline. In G major the F without an alteration plays as 77, though the key alone would make it
// 78.
TEST(MusicXMLImportPlaybackTest, TheAlterationIsThePitchWhateverAccidentalIsWritten)
{
    ExpectPlays({
        {"C major, the sharps written once or not at all, a flat held by its tie over the barline",
         OnePart(
             {Attributes("<key><fifths>0</fifths></key>" + kFourFour + kTreble) + Note("F#", 4, 2, "quarter")
                  + Note("G", 4, 2, "quarter") + Note("F#", 4, 2, "quarter", "|<accidental>sharp</accidental>")
                  + Note("Bb", 4, 2, "quarter", "|<tie type=\"start\"/><notations><tied type=\"start\"/></notations>"),
              Note("Bb", 4, 4, "half", "|<tie type=\"stop\"/><notations><tied type=\"stop\"/></notations>")
                  + Note("C#", 5, 4, "half")}),
         {"66 0 1", "67 1 1", "66 2 1", "70 3 3", "73 6 2"}},
        {"G major: the key's F sharp, then an F natural the file leaves without its natural sign",
         OnePart({Attributes("<key><fifths>1</fifths></key>" + kFourFour + kTreble) + Note("F#", 5, 4, "half")
                  + Note("F", 5, 4, "half")}),
         {"78 0 2", "77 2 2"}},
    });
}

// The octave change adds to the chromatic steps: -2 - 12 = -14, so the written D (74) sounds as
// middle C (60).
TEST(MusicXMLImportPlaybackTest, TranspositionsTakeTheirOctavesAndKeysTheirStaff)
{
    ExpectPlays({
        {"a bass clarinet, written a major ninth above its sound",
         OnePart({Attributes(kFourFour + kTreble
                             + "<transpose><diatonic>-1</diatonic><chromatic>-2</chromatic>"
                               "<octave-change>-1</octave-change></transpose>")
                  + Note("D", 5, 8, "whole")},
                 "Bass Clarinet"),
         {"60 0 4"}},
    });
    // The notes of the lower staff are naturals either way; its key is none.
    const auto imported = test::ImportMusicXml(OnePart(
        {Attributes("<key number=\"1\"><fifths>2</fifths></key><key number=\"2\"><fifths>-1</fifths></key>" + kFourFour
                    + "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                      "<clef number=\"2\"><sign>F</sign><line>4</line></clef>")
             + Note("F#", 5, 8, "whole", "|<staff>1</staff>") + Backup(8)
             + Note("Bb", 2, 8, "whole", "|<staff>2</staff>"),
         Note("C#", 5, 8, "whole", "|<staff>1</staff>") + Backup(8) + Note("B", 2, 8, "whole", "|<staff>2</staff>")}));
    ASSERT_TRUE(imported->bImported);
    // The number attribute gives each staff its own key: two sharps on the upper, one flat on the
    // lower. The B flat (46) and the B natural (47) in the lower staff show that pitches follow
    // the alteration under that key.
    EXPECT_EQ(test::PartText(*imported->score->GetParts().front()),
              "| clef1 key2# time4/4 [ v0:2,78 ]| [ v0:2,73 ]\n| clef2 key1b time4/4 [ v0:2,46 ]| [ v0:2,47 ]\n");
    // The notes of both staves come out in one list, sorted by onset and then pitch, so the lower
    // staff's note leads each bar here.
    EXPECT_EQ(PlayedNotes(*imported->score), (std::vector<std::string>{"46 0 4", "78 0 4", "47 4 4", "73 4 4"}));
}

// Each bar sounds with the transposition in force there. The written G (67) on the first clarinet
// and the written A flat (68) on the second both sound as 65, by 67 - 2 and 68 - 3.
TEST(MusicXMLImportPlaybackTest, ATranspositionChangedInAPartSoundsAsTheFileMeans)
{
    // Leaves out the octave change, which none of the instruments in this test needs.
    const auto transpose = [](int diatonic, int chromatic) {
        return "<transpose><diatonic>" + std::to_string(diatonic) + "</diatonic><chromatic>" + std::to_string(chromatic)
               + "</chromatic></transpose>";
    };
    const auto key = [](int fifths) { return "<key><fifths>" + std::to_string(fifths) + "</fifths></key>"; };
    // A phrase in F major: two bars on the B-flat clarinet, two on the A clarinet (in A-flat
    // major, its B natural written with its sign), the last note on the B-flat clarinet again.
    const std::string document =
        OnePart({Attributes(key(1) + kFourFour + kTreble + transpose(-1, -2)) + Note("G", 4, 2, "quarter")
                     + Note("A", 4, 2, "quarter") + Note("B", 4, 2, "quarter") + Note("C", 5, 2, "quarter"),
                 Note("D", 5, 4, "half") + Note("B", 4, 4, "half"),
                 "<attributes>" + key(-4) + transpose(-2, -3) + "</attributes>" + Note("Ab", 4, 2, "quarter")
                     + Note("C", 5, 2, "quarter") + Note("B", 4, 2, "quarter", "|<accidental>natural</accidental>")
                     + Note("C", 5, 2, "quarter"),
                 Note("Db", 5, 4, "half") + Note("Eb", 5, 4, "half"),
                 "<attributes>" + key(1) + transpose(-1, -2) + "</attributes>" + Note("G", 4, 8, "whole")},
                "Clarinet");
    // A flute part whose player takes the alto flute, a fourth below its writing, for the last bar.
    const std::string doubling =
        OnePart({Attributes(key(0) + kFourFour + kTreble) + Note("C", 5, 2, "quarter") + Note("D", 5, 2, "quarter")
                     + Note("E", 5, 2, "quarter") + Note("F", 5, 2, "quarter"),
                 "<attributes>" + key(-1) + transpose(-3, -5) + "</attributes>" + Note("G", 5, 8, "whole")},
                "Flute");
    // The last bar of the flute part is written G (79) and sounds 79 - 5 = 74, while the bar
    // before it sounds as written.
    ExpectPlays({{"the flute and its alto flute", doubling, {"72 0 1", "74 1 1", "76 2 1", "77 3 1", "74 4 4"}},
                 {"the sounding phrase",
                  document,
                  {"65 0 1", "67 1 1", "69 2 1", "70 3 1", "72 4 2", "69 6 2", "65 8 1", "69 9 1", "68 10 1", "69 11 1",
                   "70 12 2", "72 14 2", "65 16 4"}}});
    // The staff plays the B-flat clarinet throughout: the A clarinet's bars are written for it.
    const auto imported = test::ImportMusicXml(document);
    ASSERT_TRUE(imported->bImported);
    // The third and fourth bars are the sounding notes raised by 2: the written A flat (68) sounds
    // 65 and is stored as 67. Their key of four flats becomes one sharp for the same reason, since
    // both stand for a sounding F major.
    EXPECT_EQ(test::PartText(*imported->score->GetParts().front()),
              "| clef1 key1# time4/4 [ v0:4,67 ] [ v0:4,69 ] [ v0:4,71 ] [ v0:4,72 ]| [ v0:3,74 ] [ v0:3,71 ]"
              "| key1# [ v0:4,67 ] [ v0:4,71 ] [ v0:4,70 ] [ v0:4,71 ]| [ v0:3,72 ] [ v0:3,74 ]| key1# [ v0:2,67 ]\n");
    // One transposition holds for the whole staff, which is why the bars for the other instrument
    // had to be rewritten. The value is in semitones from written to sounding pitch.
    EXPECT_EQ(
        imported->score->GetParts().front()->GetSystemManager()->GetStaffRef(0)->GetInstrument(0)->GetTransposition(),
        -2);
}

// Onsets follow the file's time position, not the notes written before. In the first case the
// position goes back 8 to the start and ahead 4, so the G starts at quarter 2; in the second it
// goes from 8 back 6 to 2, so the A starts at quarter 1.
TEST(MusicXMLImportPlaybackTest, NotesKeepTheirOnsetsAfterBackupAndForward)
{
    // Shared attributes of a piano part with a treble and a bass staff, used by the case where one
    // voice moves between them.
    const std::string twoStaves = Attributes(kFourFour
                                             + "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line>"
                                               "</clef><clef number=\"2\"><sign>F</sign><line>4</line></clef>");
    ExpectPlays({
        {"a second voice entering on the third beat after a forward without a voice",
         OnePart({Attributes(kFourFour + kTreble) + Note("E", 5, 8, "whole", "|<voice>1</voice>") + Backup(8)
                  + Forward(4) + Note("G", 4, 4, "half", "|<voice>2</voice>")}),
         {"76 0 4", "67 2 2"}},
        {"a second voice entering on the second beat after a rest the file leaves out",
         OnePart({Attributes(kFourFour + kTreble) + Note("C", 5, 4, "half", "|<voice>1</voice>")
                  + Note("D", 5, 4, "half", "|<voice>1</voice>") + Backup(6)
                  + Note("A", 4, 2, "quarter", "|<voice>2</voice>") + Note("G", 4, 2, "quarter", "|<voice>2</voice>")}),
         {"72 0 2", "69 1 1", "67 2 1", "74 2 2"}},
        {"the left hand crossing to the upper staff for its last two beats",
         OnePart({twoStaves + Note("E", 5, 8, "whole", "|<voice>1</voice><staff>1</staff>") + Backup(8)
                  + Note("C", 3, 4, "half", "|<voice>5</voice><staff>2</staff>")
                  + Note("G", 4, 4, "half", "|<voice>5</voice><staff>1</staff>")}),
         {"48 0 2", "76 0 4", "67 2 2"}},
    });
}

// The file states each pitch by step and octave, so a clef change may move notes on the staff but
// must not alter what sounds. The second case goes back to the start after the change: its E comes
// before the new clef and its G after it, though both are read later.
TEST(MusicXMLImportPlaybackTest, ClefChangesFallBetweenTheNotesOfTheirStaff)
{
    ExpectPlays({
        {"the lower staff changes to the treble clef on its third beat, written after the upper staff",
         OnePart({Attributes(kFourFour
                             + "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                               "<clef number=\"2\"><sign>F</sign><line>4</line></clef>")
                  + Note("C", 5, 8, "whole", "|<staff>1</staff>") + Backup(8)
                  + Note("C", 3, 4, "half", "|<staff>2</staff>")
                  + "<attributes><clef number=\"2\"><sign>G</sign><line>2</line></clef></attributes>"
                  + Note("C", 4, 4, "half", "|<staff>2</staff>")}),
         {"48 0 2", "72 0 4", "60 2 2"}},
        {"a second voice read after the bass clef that its staff takes on the third beat",
         OnePart({Attributes(kFourFour + kTreble) + Note("C", 5, 4, "half", "|<voice>1</voice>")
                  + "<attributes><clef><sign>F</sign><line>4</line></clef></attributes>"
                  + Note("C", 3, 4, "half", "|<voice>1</voice>") + Backup(8)
                  + Note("E", 4, 4, "half", "|<voice>2</voice>") + Note("G", 3, 4, "half", "|<voice>2</voice>")}),
         {"64 0 2", "72 0 2", "48 2 2", "55 2 2"}},
        {"quarters in one division each, the bass clef after the first",
         OnePart({Attributes(kFourFour + kTreble, 1) + Note("C", 5, 1, "quarter")
                  + "<attributes><clef><sign>F</sign><line>4</line></clef></attributes>" + Note("C", 3, 1, "quarter")
                  + Note("E", 3, 2, "half")}),
         {"72 0 1", "48 1 1", "52 2 2"}},
    });
}

// A short bar takes the time of its notes, not of its time signature. After an upbeat of one
// quarter the next bar starts at 1 instead of 4, and the last bar of three quarters ends the piece
// at 5 + 3 = 8.
TEST(MusicXMLImportPlaybackTest, APickupAndTheLastBarThatCompletesItPlayTheirOwnLength)
{
    ExpectPlays({
        {"a melody with an upbeat of one quarter, its last bar of three",
         OnePart({"<attributes><divisions>2</divisions>" + kFourFour + kTreble + "</attributes>"
                      + Note("G", 4, 2, "quarter"),
                  Note("C", 5, 4, "half") + Note("E", 5, 4, "half"), Note("D", 5, 6, "half", "<dot/>")}),
         {"67 0 1", "72 1 2", "76 3 2", "74 5 3"}},
        {"a waltz whose upbeat of two eighths is a bar numbered 0 and marked implicit",
         Document("<part id=\"P1\"><measure number=\"0\" implicit=\"yes\">"
                      + Attributes("<time><beats>3</beats><beat-type>4</beat-type></time>" + kTreble)
                      + Note("D", 5, 1, "eighth") + Note("E", 5, 1, "eighth") + "</measure><measure number=\"1\">"
                      + Note("F", 5, 2, "quarter") + Note("A", 5, 4, "half") + "</measure><measure number=\"2\">"
                      + Note("G", 5, 6, "half", "<dot/>") + "</measure></part>",
                  "<score-part id=\"P1\"><part-name>Violin</part-name></score-part>"),
         {"74 0 1/2", "76 1/2 1/2", "77 1 1", "81 2 2", "79 4 3"}},
    });
}

TEST(MusicXMLImportPlaybackTest, BarsOfManyDivisionsKeepTheirTimesAndGraceNotes)
{
    // Some programs count 10080 divisions a quarter, enough for any tuplet.
    constexpr int q = 10080;
    // In the waltz both notes of the grace chord share the onset 43/24, since the second one is
    // marked as a chord note. The main notes stay on 0, 1 and 2.
    ExpectPlays({
        {"a hymn tune in 4/4, a bar of 40320 divisions",
         OnePart({Attributes(kFourFour + kTreble, q) + Note("G", 4, q, "quarter") + Note("A", 4, q / 2, "eighth")
                      + Note("B", 4, q / 2, "eighth") + Note("C", 5, 2 * q, "half"),
                  Note("D", 5, 3 * q, "half", "<dot/>|") + Note("C", 5, q, "quarter")}),
         {"67 0 1", "69 1 1/2", "71 3/2 1/2", "72 2 2", "74 4 3", "72 7 1"}},
        {"a waltz in 3/4 whose second beat has a crushed note and its third a grace chord",
         OnePart({Attributes("<time><beats>3</beats><beat-type>4</beat-type></time>" + kTreble, q)
                  + Note("E", 5, q, "quarter") + Note("C", 5, 0, "eighth", "<grace slash=\"yes\"/>|")
                  + Note("D", 5, q, "quarter") + Note("G", 4, 0, "eighth", "<grace slash=\"yes\"/>|")
                  + Note("B", 4, 0, "eighth", "<grace slash=\"yes\"/><chord/>|") + Note("C", 5, q, "quarter")}),
         // MuseScore 3 sounds the crushed notes on the beat.
         {"76 0 1", "72 19/24 3/16", "74 1 1", "67 43/24 3/16", "71 43/24 3/16", "72 2 1"},
         48,
         false},
    });
}

// The first bar is heard twice and each ending once: C, D, C, E at 0, 4, 8 and 12. In the second
// case the second ending is closed by "discontinue" with no repeat, and the bar after it has to
// follow at 16.
TEST(MusicXMLImportPlaybackTest, ARepeatPlaysEachEndingOnce)
{
    ExpectPlays({
        {"a repeat of two bars, the second an ending 1, then ending 2",
         OnePart(
             {Attributes(kFourFour + kTreble) + Note("C", 5, 8, "whole"),
              "<barline location=\"left\"><ending number=\"1\" type=\"start\"/></barline>" + Note("D", 5, 8, "whole")
                  + "<barline location=\"right\"><bar-style>light-heavy</bar-style><ending number=\"1\" "
                    "type=\"stop\"/><repeat direction=\"backward\"/></barline>",
              "<barline location=\"left\"><ending number=\"2\" type=\"start\"/></barline>" + Note("E", 5, 8, "whole")
                  + "<barline location=\"right\"><bar-style>light-heavy</bar-style><ending number=\"2\" "
                    "type=\"stop\"/></barline>"}),
         {"72 0 4", "74 4 4", "72 8 4", "76 12 4"}},
        {"the same with a last bar after an open second ending",
         OnePart(
             {Attributes(kFourFour + kTreble) + Note("C", 5, 8, "whole"),
              "<barline location=\"left\"><ending number=\"1\" type=\"start\"/></barline>" + Note("D", 5, 8, "whole")
                  + "<barline location=\"right\"><bar-style>light-heavy</bar-style><ending number=\"1\" "
                    "type=\"stop\"/><repeat direction=\"backward\"/></barline>",
              "<barline location=\"left\"><ending number=\"2\" type=\"start\"/></barline>" + Note("E", 5, 8, "whole")
                  + "<barline location=\"right\"><ending number=\"2\" type=\"discontinue\"/></barline>",
              Note("F", 5, 8, "whole")}),
         {"72 0 4", "74 4 4", "72 8 4", "76 12 4", "77 16 4"}},
    });
}

// The notes carry a tied notation but no tie element. Half and whole have to sound as one note of
// 2 + 4 = 6 quarters.
TEST(MusicXMLImportPlaybackTest, TiesWrittenAsNotationsTieTheirNotes)
{
    ExpectPlays({
        {"a half tied over the barline by its notations only",
         OnePart({Attributes(kFourFour + kTreble) + Note("C", 5, 4, "half")
                      + Note("G", 4, 4, "half", "|<notations><tied type=\"start\"/></notations>"),
                  Note("G", 4, 8, "whole", "|<notations><tied type=\"stop\"/></notations>")}),
         {"72 0 2", "67 2 6"}},
    });
}

// At 3 divisions a quarter, each triplet eighth lasts 1/3. In the nested case the inner notes are
// 9 in the time of 4: half a quarter times 4/9 is 2/9. Three of them fill the middle 2/3, so the
// next note starts at 4/3. As 2/9 is no whole number of 48ths, that case uses a grid of 9.
TEST(MusicXMLImportPlaybackTest, TupletsPlayTheirRatioNestedOrWithoutTheirBracket)
{
    ExpectPlays({
        {"eighth triplets written with their time modification only",
         OnePart({Attributes(kFourFour + kTreble, 3) + Note("C", 5, 1, "eighth", Tuplet(3, 2))
                  + Note("D", 5, 1, "eighth", Tuplet(3, 2)) + Note("E", 5, 1, "eighth", Tuplet(3, 2))
                  + Note("F", 5, 3, "quarter") + Note("G", 5, 6, "half")}),
         {"72 0 1/3", "74 1/3 1/3", "76 2/3 1/3", "77 1 1", "79 2 2"}},
        {"a triplet of quarters whose middle one is a triplet of eighths",
         OnePart(
             {Attributes(kFourFour + kTreble, 9)
              + Note("C", 5, 6, "quarter", Tuplet(3, 2, "<notations><tuplet number=\"1\" type=\"start\"/></notations>"))
              + Note("D", 5, 2, "eighth", Tuplet(9, 4, "<notations><tuplet number=\"2\" type=\"start\"/></notations>"))
              + Note("E", 5, 2, "eighth", Tuplet(9, 4))
              + Note("F", 5, 2, "eighth", Tuplet(9, 4, "<notations><tuplet number=\"2\" type=\"stop\"/></notations>"))
              + Note("G", 5, 6, "quarter", Tuplet(3, 2, "<notations><tuplet number=\"1\" type=\"stop\"/></notations>"))
              + Note("C", 6, 18, "half")}),
         {"72 0 2/3", "74 2/3 2/9", "76 8/9 2/9", "77 10/9 2/9", "79 4/3 2/3", "84 2 2"},
         9},
    });
}

// Grace notes at the end of a bar have no main note there and belong to the first note of the
// next. They sound at 4 and 49/12 for 1/12 each, so the D starts at 25/6 and is shortened to 23/6,
// still ending at 8.
TEST(MusicXMLImportPlaybackTest, AfterGracesLeadToTheNextMeasure)
{
    // Left open on purpose: the notes below add the beam's state and the closing tag.
    const std::string beam = "<beam number=\"1\">";
    ExpectPlays({
        {"two after-graces ending a trilled whole, then the next bar",
         OnePart({Attributes(kFourFour + kTreble) + Note("C", 5, 8, "whole")
                      + Note("B", 4, 0, "16th", "<grace/>|" + beam + "begin</beam>")
                      + Note("C", 5, 0, "16th", "<grace/>|" + beam + "end</beam>"),
                  Note("D", 5, 8, "whole")}),
         // They sound on the barline, taking their time from the next bar's first note (MuseScore
         // takes it from the end of the whole).
         {"72 0 4", "71 4 1/12", "72 49/12 1/12", "74 25/6 23/6"},
         48,
         false},
    });
}

TEST(MusicXMLImportPlaybackTest, AGraceChordIsOneGraceNoteBeforeItsMainNote)
{
    const std::string beam = "<beam number=\"1\">";
    // These cases have a type of their own because they check the part's text as well as its
    // playback, which ExpectPlays does not compare.
    const struct
    {
        const char* name;
        std::string document;
        // The expected notation as PartText prints it. Two pitches inside one "grace[ ]" show a
        // single chord; two separate grace notes would show two brackets.
        std::string text;
        // The slashed chord sounds before the beat and leaves the D its onset of 1. The two chords
        // without a slash start on the beat at 2 and take 1/12 each from the main note, which then
        // runs from 13/6 for 11/6 and still ends at 4.
        std::vector<std::string> plays;
    } cases[] = {
        {"a waltz's crushed third before the second beat",
         OnePart({Attributes("<time><beats>3</beats><beat-type>4</beat-type></time>" + kTreble)
                  + Note("E", 5, 2, "quarter") + Note("G", 4, 0, "eighth", "<grace slash=\"yes\"/>|")
                  + Note("B", 4, 0, "eighth", "<grace slash=\"yes\"/><chord/>|") + Note("D", 5, 2, "quarter")
                  + Note("C", 5, 2, "quarter")}),
         "| clef1 time3/4 [ v0:4,76 ] grace[ v0:5,67,71 ] [ v0:4,74 ] [ v0:4,72 ]\n",
         {"76 0 1", "67 19/24 3/16", "71 19/24 3/16", "74 1 1", "72 2 1"}},
        // Some programs write the beam on every note of a chord.
        {"two beamed appoggiatura chords leading to the third beat",
         OnePart({Attributes(kFourFour + kTreble) + Note("E", 5, 4, "half")
                  + Note("G", 4, 0, "16th", "<grace/>|" + beam + "begin</beam>")
                  + Note("B", 4, 0, "16th", "<grace/><chord/>|" + beam + "begin</beam>")
                  + Note("A", 4, 0, "16th", "<grace/>|" + beam + "end</beam>")
                  + Note("C", 5, 0, "16th", "<grace/><chord/>|" + beam + "end</beam>") + Note("D", 5, 4, "half")}),
         "| clef1 time4/4 [ v0:3,76 ] grace[ v0:6,67,71 ] grace[ v0:6,69,72 ] [ v0:3,74 ]\n",
         {"76 0 2", "67 2 1/12", "71 2 1/12", "69 25/12 1/12", "72 25/12 1/12", "74 13/6 11/6"}},
    };
    // MuseScore 3 times grace notes in its own way (on the beat); the model's main notes keep
    // their onsets, an appoggiatura taking its own length of the note it leads to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto imported = test::ImportMusicXml(c.document);
        ASSERT_TRUE(imported->bImported);
        // Checked before the playback, so a chord split on import shows up here as well as in the
        // notes it plays.
        EXPECT_EQ(test::PartText(*imported->score->GetParts().front()), c.text);
        EXPECT_EQ(PlayedNotes(*imported->score), c.plays);
    }
}

} // namespace
} // namespace vq
