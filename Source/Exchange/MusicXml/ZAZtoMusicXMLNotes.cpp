// The "note" elements: the notes of stems and tablature stems and rests, with their pitch,
// duration, voice, beams, notations and lyrics.

#include "Exchange/MusicXml/ZAZtoMusicXML.h"

#include "Exchange/Xml/XMLCreator.h"
#include "MIDI/Events/MidiNote.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"

#include <algorithm>
#include <cstdint>

namespace vq {

namespace {

// Indexed by diatonic step, with C as 0, so the remainder of a step count by 7 picks the letter.
constexpr char kSteps[] = "CDEFGAB";
// The part of a note's position that tells which staff it sits on. The remaining bits hold the
// height, stored with 32768 added, so AddStem masks these bits off before it works out a display
// step.
constexpr uint32_t kStaffBits = 0x2F0000;
constexpr uint32_t kOnStaffAbove = 0x200000;
constexpr uint32_t kOnStaffBelow = 0x10000;
// Added to an accidental's code when it stands in parentheses: 32 is a flat, and 36 is the same
// flat in parentheses.
constexpr uint8_t kParenthesesBit = 4;

// The stem's mark bytes.
constexpr size_t kStaccatoByte = 0;
constexpr size_t kAccentByte = 1;
constexpr size_t kStrongAccentByte = 2;
constexpr size_t kTurnByte = 3;
constexpr size_t kTenutoByte = 4;
constexpr size_t kMordentByte = 5;
constexpr size_t kInvertedMordentByte = 6;
constexpr size_t kTremoloByte = 7;
constexpr size_t kBowingByte = 8;
constexpr size_t kSforzandoByte = 9;
// These two bytes hold accidental codes, not a placement sign like the marks before them. A turn
// reads both, while each of the two mordents reads one of them.
constexpr size_t kOrnamentAboveByte = 13;
constexpr size_t kOrnamentBelowByte = 14;
// The one bowing value that selects the up-bow; any other non-zero value selects the down-bow.
constexpr int8_t kUpBow = -2;
// The dynamic kinds a stem's sforzando mark stands for.
constexpr int kSforzandoKind = 11;
constexpr int kSforzatoKind = 12;

// Takes the code with or without its parentheses bit, so 132 gives "sharp" just as 128 does. Any
// code not listed, 0 included, gives null, and callers must test for that before they open an
// element.
const char* AccidentalText(uint8_t nCode)
{
    switch (nCode & ~kParenthesesBit) {
    case 8:
        return "natural";
    case 32:
        return "flat";
    case 48:
        return "flat-flat";
    case 128:
        return "sharp";
    case 192:
        return "double-sharp";
    default:
        return nullptr;
    }
}

// MusicXML writes octaves 0 to 9; a note written beyond them (a damaged position, a string
// without a tuning) is written at the nearest of them.
constexpr int kHighestOctave = 9;

// Takes 64 bits so that a caller can add an octave shift to an extreme pitch without overflow; the
// value is narrowed to int after the clamp. An octave of -1 is written as 0, and 12 as 9.
void AddOctave(CXMLCreator& xml, int64_t nOctave)
{
    xml.AddSimpleElement("octave", static_cast<int>(std::clamp<int64_t>(nOctave, 0, kHighestOctave)));
}

// A chunk without a vertical event counts as an ordinary note, so it gets a duration.
bool IsGraceEvent(const CDurationChunk* pChunk)
{
    return pChunk->GetVE() && pChunk->GetVE()->GetGraceType() != kGraceNone;
}

// A note's start tag with its grace mark and, after a chord's first note, its chord mark.
void StartNote(CXMLCreator& xml, const CDurationChunk* pStem, bool bGrace, bool bFirst)
{
    // The note element is left open here; the caller fills it and must finish it.
    xml.StartElement("note", false, false);
    if (bGrace) {
        constexpr int kUnslashedGrace = 2;
        xml.StartElement("grace", true, true);
        xml.AddAttribute("slash",
                         CString(pStem->IsBeamed() || pStem->GetGraceType() == kUnslashedGrace ? "no" : "yes"));
        xml.FinishAttributeSection();
    }
    // The chord mark tells a reader that this note starts together with the one before it instead
    // of following it. A chord's first note must therefore go without it.
    if (!bFirst)
        xml.StartElement("chord", true, false);
}

void EmptyWithAttribute(CXMLCreator& xml, const char* pszElement, const char* pszName, const CString& value)
{
    xml.StartElement(pszElement, true, true);
    xml.AddAttribute(pszName, value);
    xml.FinishAttributeSection();
}

} // namespace

// Note values count from 1, so 4 gives "quarter". A value outside 1 to 9 gives null, which
// PutDurationWord takes as nothing to write.
const char* CZAZtoMusicXML::NoteValueName(int nValue)
{
    static constexpr const char* kNames[] = {"breve", "whole", "half", "quarter", "eighth",
                                             "16th",  "32nd",  "64th", "128th"};
    return nValue >= 1 && nValue <= 9 ? kNames[nValue - 1] : nullptr;
}

// An empty result means that the note names no instrument, and PutDurationProperties then leaves
// the element out. In a drum part whose id is P1, key 38 gives P1-M38; a key outside 0 to 127
// gives the empty result.
CString CZAZtoMusicXML::InstrumentIdOf(const CNoteChunk* pNote, int nStaff, const CMusicXMLPart& part) const
{
    CString id;
    const CDurationChunk* pStem = pNote->GetParent();
    // The ids the part list gives: a drum part lists the keys it plays, another part its
    // instruments, and a note names one only where the part has more than one.
    if (part.IsPercussion()) {
        const int pitch = pNote->GetMidiPitch(false);
        if (pitch >= 0 && pitch < 128)
            id.Format("%s-M%i", static_cast<const char*>(part.id), pitch);
    } else if (part.instruments.size() > 1) {
        // A negative staff index, used where no staff number is to be written, is looked up as the
        // first staff. A note without a stem is looked up as voice 0.
        id = part.InstrumentIdOf(std::max(nStaff, 0), pStem ? pStem->GetVoice() : 0);
    }
    return id;
}

// Gives each staff its own block of four voice numbers, counting staves from 1: voice 0 on staff 1
// becomes 1, voice 3 on staff 1 becomes 4, and voice 0 on staff 2 becomes 5. The blocks stay apart
// as long as a staff's voices run from 0 to 3.
int CZAZtoMusicXML::VoiceNumber(const CDurationChunk* pChunk, int nStaffNumber)
{
    // A beam that crosses staves keeps the voice of the staff it was first met on.
    int staff = nStaffNumber;
    // emplace leaves an existing entry alone, so the first chunk of a beam to be written fixes the
    // staff for all the later ones. The result thus depends on the order in which chunks are
    // written.
    if (const CBeamChunkData* pBeam = pChunk->GetBeam())
        staff = m_beamVoices.emplace(pBeam, nStaffNumber).first->second;
    return pChunk->GetVoice() + 4 * staff - 3;
}

// Writes one note element per chord note. MusicXML fixes the order of a note's children: grace and
// chord marks, pitch, duration and its companions, stem, staff, beams, notations, lyrics. The
// calls below follow that order, and moving one of them would make the file invalid.
void CZAZtoMusicXML::AddStem(CXMLCreator& xml, CStemChunk* pStem, int nStaff, int nStaffCount, bool bLyrics,
                             const CMusicXMLPart& part)
{
    const bool bGrace = IsGraceEvent(pStem);
    const CVerticalEventChunk* pVE = pStem->GetVE();
    // The mark is written as a dynamic in its own right, ahead of the notes, so it must come
    // before the first note element is opened. A byte of 1 selects kind 11, any other non-zero
    // byte kind 12.
    if (const int8_t sforzando = pStem->GetArticulation().bytes[kSforzandoByte]; sforzando != 0) {
        const int kind = sforzando == 1 ? kSforzandoKind : kSforzatoKind;
        AddDynamicsSymbol(xml, 1, kind, CDynaSymbolChunk::GetDefaultDynaVal(kind), nStaff);
    }
    bool bFirst = true;
    for (CNoteChunk* pNote : pStem->GetNotes()) {
        StartNote(xml, pStem, bGrace, bFirst);
        const CMeasure* pMeasure = pStem->GetParentMeasure();
        const uint32_t bits = pNote->GetPosition() & kStaffBits;
        // Moves a note to the neighbouring staff where its position bits ask for it and the part
        // has such a staff. On the first of two staves, a note marked as below gets offset 1 and
        // is written on staff 2; the same mark on the last staff is ignored, so no staff number
        // beyond the part is written.
        int offset = 0;
        if (nStaff > 0 && bits == kOnStaffAbove)
            offset = -1;
        else if (nStaff >= 0 && nStaff < nStaffCount - 1 && bits == kOnStaffBelow)
            offset = 1;
        // The clef is looked up for the note's own staff side, since the notes of one stem may be
        // read under different clefs.
        const CVeBaseChunk* pInForce = pVE ? pVE->GetInForceForSide(pNote->GetStaffSide()) : nullptr;
        const CClefChunk* pClef = pInForce ? pInForce->GetClef() : nullptr;
        // A percussion clef inside a pitched staff places its notes as a drum staff does.
        if ((pMeasure && pMeasure->IsPercussionMeasure()) || (pClef && pClef->GetEffectiveType() == CLEF_PERCUSSION)) {
            // Masks the staff bits off and takes away the 32768 bias, which leaves a signed height
            // in staff steps.
            const int q = static_cast<int>(pNote->GetPosition() & ~kStaffBits) - 32768;
            const int lines = pMeasure ? pMeasure->GetRealNumStaffLines() : 5;
            // Shifts the height according to the number of staff lines, so that the display step
            // suits the staff. With five lines and height 0, p is 0 + 26 + 4 = 30, giving step 30
            // % 7 = 2, an E, and octave 30 / 7 = 4.
            const int c = lines == 5 ? 4 : lines == 4 ? 3 : lines == 2 ? -2 : 0;
            // A note too far below the staff for a display step is shown at C0, one too far
            // above it at B9.
            const int p = std::clamp(q + 26 + c, 0, 7 * kHighestOctave + 6);
            xml.StartElement("unpitched", false, false);
            xml.AddSimpleElement("display-step", CString(std::string(1, kSteps[p % 7])));
            xml.AddSimpleElement("display-octave", p / 7);
            xml.FinishElement();
        } else {
            // The pitch depends on the clef and accidentals in force, so it is worked out afresh
            // before it is read below. Without a clef, the pitch the note already holds is used.
            if (pClef)
                pNote->CalculateMusicPitch(pClef, pInForce->GetAccidentalsAfter());
            const int h = pNote->GetMusicPitch();
            const int alter = pNote->GetMusicAccidental();
            xml.StartElement("pitch", false, false);
            // The remainder of a negative number is negative in C++, so 7 is added and the
            // remainder taken again to keep the index inside the table: -1 becomes 6, a B.
            xml.AddSimpleElement("step", CString(std::string(1, kSteps[((h % 7) + 7) % 7])));
            if (alter != 0)
                xml.AddSimpleElement("alter", alter);
            // Pitches count diatonic steps, seven to the octave, and the octave number is one less
            // than the quotient. A pitch of 35 without an octave shift gives C and 35 / 7 - 1 = 4,
            // so C4. The widening to 64 bits comes first, so that the sum is done in that size.
            AddOctave(xml, int64_t{h} / 7 + pStem->GetOctavaModifier() - 1);
            xml.FinishElement();
        }
        // Serves the voice number and so must be at least 1 even when the staff index is negative.
        // The staff element further down is left out in that case.
        const int staffNumber = std::max(nStaff, 0) + 1 + offset;
        // Tie 0 is the one that ends on this note and tie 1 the one that starts from it. A note in
        // the middle of a tied chain has both.
        PutDurationProperties(xml, pStem, pNote->GetTie(0) != nullptr, pNote->GetTie(1) != nullptr,
                              pNote->GetAccidental(), staffNumber, bGrace, InstrumentIdOf(pNote, nStaff, part));
        const int value = pStem->GetDuration();
        xml.AddSimpleElement("stem", CString(value <= CDurationChunk::kWhole ? "none"
                                             : pStem->IsStemDown()           ? "down"
                                                                             : "up"));
        if (nStaff >= 0)
            xml.AddSimpleElement("staff", nStaff + 1 + offset);
        PutBeam(xml, pStem);
        PutNotations(xml, pNote, bFirst);
        // Lyrics belong to the vertical event, not to single notes, so a chord carries them once,
        // on its first note.
        if (bFirst && bLyrics && pVE)
            PutLyric(xml, pVE);
        xml.FinishElement();
        bFirst = false;
    }
}

// Works like AddStem, but takes the pitch from the note's MIDI pitch, as there is no clef to read
// it by. Accidentals, ties and an instrument are not passed on, and the stem is written as "none".
void CZAZtoMusicXML::AddTabulatureStem(CXMLCreator& xml, CTabulatureStemChunk* pStem, int nStaff, int, bool bLyrics)
{
    const bool bGrace = IsGraceEvent(pStem);
    bool bFirst = true;
    for (CTabulatureNoteChunk* pNote : pStem->GetNotes()) {
        StartNote(xml, pStem, bGrace, bFirst);
        int octave = 0;
        int step = 0;
        bool bSharp = false;
        const int pitch = pNote->GetMidiPitch();
        // Splits the MIDI pitch into a step and a possible sharp, so a black key is spelled as the
        // raised lower note and no flats appear.
        CMidiNote::GetMusicPitch(pitch, octave, step, bSharp);
        xml.StartElement("pitch", false, false);
        xml.AddSimpleElement("step", CString(std::string(1, kSteps[step % 7])));
        if (bSharp)
            xml.AddSimpleElement("alter", 1);
        // MIDI pitch 60 is C4 in MusicXML, hence 60 / 12 - 1 = 4.
        AddOctave(xml, pitch / 12 - 1);
        xml.FinishElement();
        PutDurationProperties(xml, pStem, false, false, 0, std::max(nStaff, 0) + 1, bGrace, CString());
        xml.AddSimpleElement("stem", CString("none"));
        if (nStaff >= 0)
            xml.AddSimpleElement("staff", nStaff + 1);
        PutBeam(xml, pStem);
        PutTabulatureNotations(xml, pNote, bFirst);
        if (bFirst && bLyrics && pStem->GetVE())
            PutLyric(xml, pStem->GetVE());
        xml.FinishElement();
        bFirst = false;
    }
}

// A rest is a note element with a rest mark in place of the pitch. It has no stem or beams, but it
// can carry tuplets, a fermata and lyrics, and it follows the same order of children as a sounding
// note.
void CZAZtoMusicXML::AddRest(CXMLCreator& xml, CRestChunk* pRest, int nStaff, bool bLyrics)
{
    xml.StartElement("note", false, false);
    xml.StartElement("rest", true, false);
    PutDurationProperties(xml, pRest, false, false, 0, std::max(nStaff, 0) + 1, IsGraceEvent(pRest), CString());
    if (nStaff >= 0)
        xml.AddSimpleElement("staff", nStaff + 1);
    PutRestNotations(xml, pRest);
    if (bLyrics && pRest->GetVE())
        PutLyric(xml, pRest->GetVE());
    xml.FinishElement();
}

// Fills a measure with a rest of four quarters, as MusicXML durations count divisions of a
// quarter: 480 divisions give a duration of 1920. No note type is written, and the voice is 1.
void CZAZtoMusicXML::AddEmptyRest(CXMLCreator& xml)
{
    xml.StartElement("note", false, false);
    xml.StartElement("rest", true, false);
    xml.AddSimpleElement("duration", 4 * m_nDivisions);
    xml.AddSimpleElement("voice", 1);
    xml.FinishElement();
}

// Shared by stems, tablature stems and rests. It must be called right after the pitch or the rest
// mark, because the elements it writes come next in the order MusicXML requires.
void CZAZtoMusicXML::PutDurationProperties(CXMLCreator& xml, const CDurationChunk* pChunk, bool bTieStop,
                                           bool bTieStart, uint8_t nAccidental, int nStaffNumber, bool bGrace,
                                           const CString& instrument)
{
    // A grace note takes no time in the measure, and MusicXML allows no duration in it. A reader
    // would otherwise move its position forward by that amount.
    if (!bGrace)
        xml.AddSimpleElement("duration", pChunk->CalculateMusicXMLDuration(m_nDivisions));
    // These elements describe the sound of the tie; the drawn curve is the separate tied element
    // that AddTie writes among the notations. The stop comes before the start for a note that has
    // both.
    if (bTieStop)
        EmptyWithAttribute(xml, "tie", "type", CString("stop"));
    if (bTieStart)
        EmptyWithAttribute(xml, "tie", "type", CString("start"));
    if (instrument.GetLength() > 0)
        EmptyWithAttribute(xml, "instrument", "id", instrument);
    xml.AddSimpleElement("voice", VoiceNumber(pChunk, nStaffNumber));
    PutDurationWord(xml, "type", pChunk->GetDuration());
    for (int i = 0; i < pChunk->GetNumDots(); ++i)
        xml.StartElement("dot", true, false);
    if (nAccidental != 0)
        PutAccidental(xml, nAccidental);
    int actual = 0;
    int normal = 0;
    // The duration above is the time actually played, and this element tells how it relates to the
    // written type. For a triplet it holds 3 actual notes in the time of 2 normal ones.
    if (!bGrace && pChunk->GetTimeModification(actual, normal)) {
        xml.StartElement("time-modification", false, false);
        xml.AddSimpleElement("actual-notes", actual);
        xml.AddSimpleElement("normal-notes", normal);
        xml.FinishElement();
    }
}

// Serves both the type of a note and the type inside a tuplet, hence the element name as a
// parameter. A value without a name writes nothing.
void CZAZtoMusicXML::PutDurationWord(CXMLCreator& xml, const char* pszElement, int nValue)
{
    if (const char* pszName = NoteValueName(nValue))
        xml.AddSimpleElement(pszElement, CString(pszName));
}

void CZAZtoMusicXML::PutAccidental(CXMLCreator& xml, uint8_t nCode)
{
    // A code outside the table would give an empty accidental, which readers refuse.
    const char* pszText = AccidentalText(nCode);
    if (!pszText)
        return;
    xml.StartElement("accidental", false, true);
    xml.AddAttribute("parentheses", CString(nCode & kParenthesesBit ? "yes" : "no"));
    // The attribute section must be closed before the text is added, and the same holds for each
    // element here that has both.
    xml.FinishAttributeSection();
    xml.AddText(CString(pszText));
    xml.FinishElement();
}

// Writes one beam element per level, from 1 for the eighth beam up to 6. The first pair of counts
// tells how many beams join the chunk to its left and right neighbours, the second how many
// partial beams it has on either side.
void CZAZtoMusicXML::PutBeam(CXMLCreator& xml, const CDurationChunk* pChunk)
{
    int left = 0;
    int right = 0;
    int hookLeft = 0;
    int hookRight = 0;
    pChunk->GetLeftRightBeams(left, right, true);
    pChunk->GetLeftRightBeams(hookLeft, hookRight, false);
    for (int b = 1; b <= 6; ++b) {
        const int j = b - 1;
        if (left <= j && right <= j && hookLeft <= j && hookRight <= j)
            continue;
        // Joined beams take precedence over hooks at the same level. With left 1, right 0 and
        // hookLeft 2, level 1 is written as "end" and level 2 as "backward hook".
        const char* pszText = left > j && right > j ? "continue"
                              : left > j            ? "end"
                              : right > j           ? "begin"
                              : hookLeft > j        ? "backward hook"
                                                    : "forward hook";
        xml.StartElement("beam", false, true);
        xml.AddAttribute("number", b);
        xml.FinishAttributeSection();
        xml.AddText(CString(pszText));
        xml.FinishElement();
    }
}

// The start and the stop of a tie are written by different notes, so the number that pairs them is
// kept in m_ties under the tie's ID between the two calls. A number of 0 means there is none to
// use, and the element is left out.
void CZAZtoMusicXML::AddTie(CXMLCreator& xml, uint32_t nTieID, int nDirection, bool bStart)
{
    const int number = bStart ? m_ties.Assign(nTieID) : m_ties.Remove(nTieID);
    if (number == 0)
        return;
    xml.StartElement("tied", true, true);
    xml.AddAttribute("type", CString(bStart ? "start" : "stop"));
    xml.AddAttribute("number", number);
    xml.AddAttribute("orientation", CString(nDirection == 1 ? "under" : "over"));
    xml.FinishAttributeSection();
}

// Called once per stem or rest, not per chord note, so that a tuplet is started and stopped once.
// A tuplet whose note type cannot be inferred gets no bracket; its time modification is written
// separately by PutDurationProperties.
void CZAZtoMusicXML::AddTupletNotations(CXMLCreator& xml, const CDurationChunk* pChunk)
{
    for (size_t n = 0; n < pChunk->GetNumTuplets(); ++n) {
        const CTupletChunkData* pTuplet = pChunk->GetTuplet(n);
        int type = 0;
        int dots = 0;
        if (!pTuplet || !pTuplet->InferTupletType(m_nDivisions, type, dots))
            continue;
        if (pTuplet->IsFirst(pChunk)) {
            const int number = m_tuplets.Assign(pTuplet->GetID());
            if (number == 0)
                continue;
            xml.StartElement("tuplet", false, true);
            xml.AddAttribute("type", CString("start"));
            xml.AddAttribute("number", number);
            xml.FinishAttributeSection();
            // The two halves share the inferred note type and dots and differ in the count. A 3 to
            // 2 tuplet of type 5 is written as 3 eighths in the time of 2 eighths.
            for (const auto& [pszElement, count] :
                 {std::pair{"tuplet-actual", pTuplet->GetActual()}, std::pair{"tuplet-normal", pTuplet->GetNormal()}}) {
                xml.StartElement(pszElement, false, false);
                xml.AddSimpleElement("tuplet-number", count);
                PutDurationWord(xml, "tuplet-type", type);
                for (int d = 0; d < dots; ++d) {
                    xml.StartElement("tuplet-dot", false, false);
                    xml.FinishElement();
                }
                xml.FinishElement();
            }
            xml.FinishElement();
        }
        // Tested apart from the start, since the IDs are assigned at the first chunk and given up
        // at the last. The stop needs nothing but the type and the number.
        if (pTuplet->IsLast(pChunk)) {
            const int number = m_tuplets.Remove(pTuplet->GetID());
            if (number == 0)
                continue;
            xml.StartElement("tuplet", false, true);
            xml.AddAttribute("type", CString("stop"));
            xml.AddAttribute("number", number);
            xml.FinishAttributeSection();
            xml.FinishElement();
        }
    }
}

// Ties, glissandi and the arpeggio are looked up for the single note, while slurs and tuplets
// belong to the stem and are written on the chord's first note alone. The note's parent must be a
// stem chunk, as it is cast and used without a test.
void CZAZtoMusicXML::PutNotations(CXMLCreator& xml, CNoteChunk* pNote, bool bFirst)
{
    const auto* pStem = static_cast<const CStemChunk*>(pNote->GetParent());
    const CStemArticulation& marks = pStem->GetArticulation();
    const auto mark = [&marks](size_t n) { return marks.bytes[n]; };
    const bool bBowing = mark(kBowingByte) != 0;
    const bool bOrnaments = pStem->GetNumTrills() > 0 || mark(kTurnByte) || mark(kMordentByte)
                            || mark(kInvertedMordentByte) || mark(kTremoloByte) || pStem->GetLongTremolo();
    const bool bArticulations =
        mark(kStaccatoByte) || mark(kAccentByte) || mark(kStrongAccentByte) || mark(kTenutoByte);
    const CArpeggioChunk* pArpeggio = pStem->GetVE() ? pStem->GetVE()->GetArpeggio() : nullptr;
    const bool bArpeggio = pArpeggio && pNote->IsInArpeggio();
    const bool bAny = pNote->GetTie(0) || pNote->GetTie(1) || pNote->GetGlissando(0) || pNote->GetGlissando(1)
                      || bArpeggio || pStem->GetFermata() != 0 || pStem->GetNumTuplets() > 0 || pStem->GetNumSlurs() > 0
                      || bOrnaments || bArticulations;
    if (!bAny)
        return;
    xml.StartElement("notations", false, false);
    if (const CTieChunkData* pTie = pNote->GetTie(0))
        AddTie(xml, pTie->GetID(), pTie->GetDirection(), false);
    if (const CTieChunkData* pTie = pNote->GetTie(1))
        AddTie(xml, pTie->GetID(), pTie->GetDirection(), true);
    if (bFirst) {
        for (size_t n = 0; n < pStem->GetNumSlurs(); ++n) {
            const CSlurChunkData* pSlur = pStem->GetSlur(n);
            // A slur over fewer than two events has no distance to span and is left out
            // altogether.
            if (!pSlur || pSlur->GetNumVerticalEvents() < 2)
                continue;
            const auto slur = [&xml](const char* pszType, int number) {
                xml.StartElement("slur", false, true);
                xml.AddAttribute("type", CString(pszType));
                xml.AddAttribute("number", number);
                xml.FinishAttributeSection();
                xml.FinishElement();
            };
            // The stem is compared with both ends of the slur, and stems in between write nothing.
            // The number assigned at the first stem is looked up again by the slur's ID at the
            // last.
            if (pSlur->GetFirstStem() == pStem) {
                const int number = m_slurs.Assign(pSlur->GetID());
                if (number != 0)
                    slur("start", number);
            }
            if (pSlur->GetLastStem() == pStem) {
                const int number = m_slurs.Remove(pSlur->GetID());
                if (number != 0)
                    slur("stop", number);
            }
        }
        AddTupletNotations(xml, pStem);
    }
    if (const CGlissChunkData* pGlissando = pNote->GetGlissando(0))
        AddGlissando(xml, pGlissando->GetID(), false);
    if (const CGlissChunkData* pGlissando = pNote->GetGlissando(1))
        AddGlissando(xml, pGlissando->GetID(), true);
    // The byte is signed, so a sharp's code of 128 is held as -128. The cast turns it back into
    // 128, which the accidental table knows.
    const auto accidentalMark = [this, &xml, &mark](size_t nByte, int nPlacement) {
        if (mark(nByte))
            PutAccidental_Mark(xml, static_cast<uint8_t>(mark(nByte)), nPlacement);
    };
    if (bOrnaments) {
        xml.StartElement("ornaments", false, false);
        for (size_t n = 0; n < pStem->GetNumTrills(); ++n)
            PutTrill(xml, pStem->GetTrill(n), pStem);
        // For the turn and the mordents the sign of the byte gives the side: negative is above,
        // positive below. A turn may have accidentals on both sides, so its marks carry a
        // placement, while a mordent's single mark goes without one.
        if (mark(kTurnByte)) {
            EmptyWithAttribute(xml, "turn", "placement", CString(mark(kTurnByte) < 0 ? "above" : "below"));
            accidentalMark(kOrnamentAboveByte, -1);
            accidentalMark(kOrnamentBelowByte, 1);
        }
        // The stem's mordent byte is written as the inverted mordent and the other way round,
        // as files written so far have it.
        if (mark(kMordentByte)) {
            EmptyWithAttribute(xml, "inverted-mordent", "placement",
                               CString(mark(kMordentByte) < 0 ? "above" : "below"));
            accidentalMark(kOrnamentAboveByte, 0);
        }
        if (mark(kInvertedMordentByte)) {
            EmptyWithAttribute(xml, "mordent", "placement",
                               CString(mark(kInvertedMordentByte) < 0 ? "above" : "below"));
            accidentalMark(kOrnamentBelowByte, 0);
        }
        // The byte's value is itself the number written, that of the tremolo strokes.
        if (mark(kTremoloByte))
            xml.AddSimpleElement("tremolo", static_cast<int>(mark(kTremoloByte)));
        if (const CLongTremoloChunkData* pTremolo = pStem->GetLongTremolo()) {
            xml.StartElement("tremolo", false, true);
            // A long tremolo is taken as a pair: its first stem writes the start, and any other
            // stem that refers to it writes the stop.
            xml.AddAttribute("type", CString(pTremolo->GetFirstStem() == pStem ? "start" : "stop"));
            xml.FinishAttributeSection();
            xml.AddText(pTremolo->GetStrokes());
            xml.FinishElement();
        }
        xml.FinishElement();
    }
    if (bBowing) {
        xml.StartElement("technical", false, false);
        EmptyWithAttribute(xml, mark(kBowingByte) == kUpBow ? "up-bow" : "down-bow", "placement", CString("above"));
        xml.FinishElement();
    }
    if (bArticulations) {
        xml.StartElement("articulations", false, false);
        if (mark(kAccentByte))
            EmptyWithAttribute(xml, "accent", "placement", CString(mark(kAccentByte) < 0 ? "above" : "below"));
        if (mark(kStrongAccentByte))
            EmptyWithAttribute(xml, "strong-accent", "placement",
                               CString(mark(kStrongAccentByte) < 0 ? "above" : "below"));
        if (mark(kStaccatoByte))
            EmptyWithAttribute(xml, "staccato", "placement", CString(mark(kStaccatoByte) == -1 ? "above" : "below"));
        if (mark(kTenutoByte))
            EmptyWithAttribute(xml, "tenuto", "placement", CString(mark(kTenutoByte) == -1 ? "above" : "below"));
        xml.FinishElement();
    }
    // Negative stands for the upright fermata above the staff, positive for the inverted one;
    // rests and tablature notes follow the same rule.
    if (pStem->GetFermata() != 0)
        EmptyWithAttribute(xml, "fermata", "type", CString(pStem->GetFermata() < 0 ? "upright" : "inverted"));
    if (bArpeggio) {
        // The last argument tells the writer whether attributes follow, so it must agree with the
        // test below. The attribute section is closed only when one was announced.
        xml.StartElement("arpeggiate", true, pArpeggio->GetType() == 1);
        if (pArpeggio->GetType() == 1) {
            xml.AddAttribute("direction", CString("down"));
            xml.FinishAttributeSection();
        }
    }
    xml.FinishElement();
}

// Pairs its two ends through m_glissandi in the same way as AddTie does for ties; a number of 0
// writes nothing.
void CZAZtoMusicXML::AddGlissando(CXMLCreator& xml, uint32_t nGlissandoID, bool bStart)
{
    const int number = bStart ? m_glissandi.Assign(nGlissandoID) : m_glissandi.Remove(nGlissandoID);
    if (number == 0)
        return;
    xml.StartElement("glissando", true, true);
    xml.AddAttribute("type", CString(bStart ? "start" : "stop"));
    xml.AddAttribute("number", number);
    xml.FinishAttributeSection();
}

// Writes up to two things: the trill sign with its accidental on the first stem, and the wavy line
// that runs over all the stems of the trill.
void CZAZtoMusicXML::PutTrill(CXMLCreator& xml, const CTrillChunkData* pTrill, const CStemChunk* pStem)
{
    if (!pTrill)
        return;
    if (pTrill->IsFirst(pStem)) {
        xml.StartElement("trill-mark", true, false);
        if (pTrill->GetAccidental() != 0)
            PutAccidental_Mark(xml, pTrill->GetAccidental(), -1);
    }
    // A trill on a single stem has no second end for a line, so it stops here with its sign alone,
    // and no line number is taken.
    if (pTrill->GetStems().size() < 2)
        return;
    const char* pszType = "continue";
    int number = 0;
    if (pTrill->IsFirst(pStem)) {
        pszType = "start";
        number = m_wavyLines.Assign(pTrill->GetID());
    } else if (pTrill->IsLast(pStem)) {
        pszType = "stop";
        number = m_wavyLines.Remove(pTrill->GetID());
    } else {
        // Stems between the ends look the number up without changing it, so the line stays open
        // until the last stem removes it.
        number = m_wavyLines.Find(pTrill->GetID());
    }
    if (number == 0)
        return;
    xml.StartElement("wavy-line", true, true);
    xml.AddAttribute("type", CString(pszType));
    xml.AddAttribute("number", number);
    xml.FinishAttributeSection();
}

// A placement below 0 means above, over 0 means below, and 0 leaves the attribute out. In that
// last case no attribute section is announced or closed, which is why the same test appears twice.
void CZAZtoMusicXML::PutAccidental_Mark(CXMLCreator& xml, uint8_t nCode, int nPlacement)
{
    // As for accidentals: a code outside the table writes no empty mark.
    const char* pszText = AccidentalText(nCode);
    if (!pszText)
        return;
    xml.StartElement("accidental-mark", false, nPlacement != 0);
    if (nPlacement != 0) {
        xml.AddAttribute("placement", CString(nPlacement < 0 ? "above" : "below"));
        xml.FinishAttributeSection();
    }
    xml.AddText(CString(pszText));
    xml.FinishElement();
}

void CZAZtoMusicXML::PutRestNotations(CXMLCreator& xml, const CRestChunk* pRest)
{
    // Keeps a plain rest from getting an empty notations element.
    if (pRest->GetNumTuplets() == 0 && pRest->GetFermata() == 0)
        return;
    xml.StartElement("notations", false, false);
    AddTupletNotations(xml, pRest);
    if (pRest->GetFermata() != 0)
        EmptyWithAttribute(xml, "fermata", "type", CString(pRest->GetFermata() < 0 ? "upright" : "inverted"));
    xml.FinishElement();
}

// Unlike other notes, a tablature note has notations in every case, because its fret and string
// are written there.
void CZAZtoMusicXML::PutTabulatureNotations(CXMLCreator& xml, const CTabulatureNoteChunk* pNote, bool bFirst)
{
    const CDurationChunk* pStem = pNote->GetParent();
    xml.StartElement("notations", false, false);
    if (bFirst && pStem)
        AddTupletNotations(xml, pStem);
    xml.StartElement("technical", false, false);
    xml.AddSimpleElement("fret", pNote->GetFret());
    const CMeasure* pMeasure = pStem ? pStem->GetParentMeasure() : nullptr;
    const int lines = pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) : 6;
    // MusicXML counts strings from 1 at the top, while the note counts from 0 at the other end. On
    // six lines, string 0 becomes 6 and string 5 becomes 1. Six lines are assumed where no measure
    // is known.
    xml.AddSimpleElement("string", lines - pNote->GetString());
    xml.FinishElement();
    if (pStem && pStem->GetFermata() != 0)
        EmptyWithAttribute(xml, "fermata", "type", CString(pStem->GetFermata() < 0 ? "upright" : "inverted"));
    xml.FinishElement();
}

// Each lyric line is a verse with its own number and its own word state. The state in m_lyricState
// lasts from one event to the next, so events must be written in the order they are sung.
void CZAZtoMusicXML::PutLyric(CXMLCreator& xml, const CVerticalEventChunk* pVE)
{
    for (uint32_t line = 0; line < pVE->GetLyricLineCount(); ++line) {
        const CLyricSyllabe syllable = pVE->GetLyric(line);
        // An underscore only holds a melisma and has no text of its own. Skipping it here leaves
        // the word state as it was.
        if (syllable.IsEmpty() || syllable.GetText().GetLength() == 0 || syllable.GetText() == "_")
            continue;
        xml.StartElement("lyric", false, true);
        xml.AddAttribute("number", static_cast<int>(line) + 1);
        xml.FinishAttributeSection();
        const auto state = m_lyricState.find(static_cast<int>(line));
        // The old state must be read before it is overwritten below. It is true when the previous
        // syllable on this line did not end its word; a line met for the first time counts as
        // starting a new word.
        const bool bContinued = state != m_lyricState.end() && state->second;
        const bool bEndsWord = syllable.GetSeparator() == ' ';
        m_lyricState[static_cast<int>(line)] = !bEndsWord;
        // A separator of a space ends the word. Three syllables separated by hyphen, hyphen and
        // space are written as "begin", "middle" and "end", and a lone syllable followed by a
        // space as "single".
        const char* pszSyllabic = bEndsWord ? (bContinued ? "end" : "single") : (bContinued ? "middle" : "begin");
        xml.AddSimpleElement("syllabic", CString(pszSyllabic));
        xml.AddSimpleElement("text", syllable.GetText());
        PutMelisma(xml, pVE, line);
        xml.FinishElement();
    }
}

// Must be called after the syllable's text, where MusicXML expects the extend mark.
void CZAZtoMusicXML::PutMelisma(CXMLCreator& xml, const CVerticalEventChunk* pVE, uint32_t nLine)
{
    const CVerticalEventChunk* pNext = pVE->GetNextVE(false);
    // The syllable is held when the next event has an underscore on the same line. The line count
    // is tested first, since the next event may have fewer lyric lines than this one.
    if (pNext && nLine < pNext->GetLyricLineCount() && pNext->GetLyric(nLine).GetText() == "_")
        xml.StartElement("extend", true, false);
}

} // namespace vq
