// The body of every MusicXML part: measures, the walk over each staff's symbols with "backup"
// and "forward", the attributes, the barlines and the print layout.

#include "Exchange/MusicXml/ZAZtoMusicXML.h"

#include "Exchange/Xml/XMLCreator.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kHairpinBegin = ZAZTag("dyn[");
constexpr uint32_t kHairpinEnd = ZAZTag("dyn]");
constexpr uint32_t kCrescendoBegin = ZAZTag("cre[");
constexpr uint32_t kCrescendoEnd = ZAZTag("cre]");
constexpr uint32_t kOctaveLineBegin = ZAZTag("al8[");
constexpr uint32_t kOctaveLineEnd = ZAZTag("al8]");
constexpr uint32_t kAccelerandoBegin = ZAZTag("acc[");
// An integer, so divisions by it drop the fraction unless the other operand or this one is first
// made a double, as AddPageLayout does.
constexpr int kUnitsPerTenth = 54;
// Must agree with the size of the voiceEnds array that AddMeasure hands to AddVerticalEvent.
constexpr int kVoices = 4;

// Staves of a part may differ in length, so callers going through the later staves must expect
// null. The cast to size_t also turns a negative index into a huge one, which gives null as well.
CMeasure* MeasureOf(const CStaff* pStaff, int nMeasure)
{
    return static_cast<size_t>(nMeasure) < pStaff->GetNumMeasures() ? pStaff->GetMeasureRef(nMeasure) : nullptr;
}

bool IsGrace(const CVerticalEventChunk* pVE)
{
    return pVE->GetGraceType() != kGraceNone;
}

} // namespace

// Length of a full bar in divisions, with m_nDivisions to the quarter note. At 480, both 3/4 and
// 6/8 give 1440. Multiplying before dividing keeps the result exact for such meters. A bar without
// a time signature counts as four quarters, which matches the 4/4 that AddTimeSignature writes for
// it.
int CZAZtoMusicXML::MeasureDuration(const CMeasure* pMeasure) const
{
    const CTimeSignatureChunk* pTime = pMeasure->GetSystem() ? pMeasure->GetSystem()->GetTimeSignature() : nullptr;
    if (!pTime)
        return 4 * m_nDivisions;
    const int numerator = pTime->GetNumerator();
    // A zero denominator marks a signature drawn as a symbol; its numerator then serves as both
    // numbers, so 2 means 2/2 and 4 means 4/4.
    const int denominator = pTime->GetDenominator() != 0 ? pTime->GetDenominator() : numerator;
    return denominator != 0 ? 4 * m_nDivisions * numerator / denominator : 4 * m_nDivisions;
}

void CZAZtoMusicXML::AddPart(CXMLCreator& xml, CMusicXMLPart& part)
{
    // Lyric state and the first-line flag belong to one part and must be reset before its first
    // measure, or they would carry over from the part written before.
    m_lyricState.clear();
    m_bPrintFirstLine = true;
    xml.AddSeparator();
    xml.StartElement("part", false, true);
    xml.AddAttribute("id", part.id);
    xml.FinishAttributeSection();
    part.CalculateVoicesExistance();
    CalculateTempoRamps(part);
    // The first staff sets the number of measures. A shorter staff below it gives null from
    // MeasureOf and is passed over.
    const int count = static_cast<int>(part.staves.front()->GetNumMeasures());
    for (int i = 0; i < count; ++i)
        AddMeasure(xml, part, i);
    xml.FinishElement();
}

// Writes one bar of all the part's staves, one staff after the other in the same measure element.
// The variable position follows the writer's place in divisions from the start of the bar, and
// each backup or forward must be matched by a change to it, or later symbols land at the wrong
// time.
void CZAZtoMusicXML::AddMeasure(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure)
{
    CMeasure* pFirst = MeasureOf(part.staves.front(), nMeasure);
    CSystem* pSystem = pFirst->GetSystem();
    if (nMeasure > 0)
        xml.AddSeparator();
    // A multi-bar rest is one measure in the score but several in MusicXML. A rest of 3 at bar 5
    // yields measures 5, 6 and 7: the first takes the width, print, attributes and left barline,
    // the last takes the right barline.
    const int repetitions = pSystem->GetMultiRest() >= 2 ? pSystem->GetMultiRest() : 1;
    const int staffCount = static_cast<int>(part.staves.size());
    const int duration = MeasureDuration(pFirst);
    for (int c = 0; c < repetitions; ++c) {
        xml.StartElement("measure", false, true);
        xml.AddAttribute("number", pSystem->GetBegBarline()->GetNumber() + c);
        if (c == 0)
            xml.AddAttribute("width", pSystem->GetCurrentWidth() / kUnitsPerTenth);
        xml.FinishAttributeSection();
        if (c == 0) {
            CZAZSystem* pLine = nullptr;
            // The call hands the line back through pLine, which is why pLine is tested after it in
            // the same condition.
            if (pSystem->GetBegBarline()->IsFirstInZAZSystem(pLine) && pLine)
                AddPrintNewSystem(xml, pLine, part);
            else
                AddPrintNoNewSystem(xml);
            if (nMeasure == 0)
                SaveInitialMeasureAttributes(xml, part);
            SaveMeasureAttributeChanges(xml, part, nMeasure);
            AddBarlineInfo(xml, pSystem->GetBegBarline(), true);
            // The tempo the score starts at, which readers would otherwise take as their own.
            if (nMeasure == 0 && &part == &m_parts.front())
                AddSoundTempo(xml, m_pScore->GetDefaultTempoBPM());
        }
        int position = 0;
        for (int k = 0; k < staffCount; ++k) {
            // Each staff starts again at the beginning of the bar, so the writer first goes back
            // over what the staff above has used. For the first staff the distance is 0 and
            // nothing is written.
            MoveBy(xml, -position);
            position = 0;
            int voiceEnds[kVoices] = {};
            CMeasure* pMeasure = MeasureOf(part.staves[static_cast<size_t>(k)], nMeasure);
            if (!pMeasure)
                continue;
            ChordsOfEvents chords;
            MapGuitarChordsToVerticalEvents(chords, *pMeasure);
            int events = 0;
            for (CMeasureChunk* pChunk : pMeasure->GetChunks())
                events += pChunk->GetTag() == CVerticalEventChunk::kTag ? 1 : 0;
            // Symbols are written in the order the measure holds them, and a direction takes
            // effect at the place the writer has reached. The tag tells the real class of the
            // chunk, which is what makes each static_cast valid; chunks with other tags are passed
            // over.
            for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                const uint32_t tag = pChunk->GetTag();
                const int directionStaff = staffCount >= 2 ? k : 0;
                if (tag == kHairpinBegin || tag == kCrescendoBegin || tag == kHairpinEnd || tag == kCrescendoEnd) {
                    AddHairpin(xml, static_cast<CLongChunkEnd*>(pChunk), tag == kHairpinBegin || tag == kCrescendoBegin,
                               directionStaff);
                } else if (tag == kOctaveLineBegin || tag == kOctaveLineEnd) {
                    AddAll8(xml, static_cast<CLongChunkEnd*>(pChunk), tag == kOctaveLineBegin, directionStaff);
                } else if (tag == CDynaSymbolChunk::kTag) {
                    AddDynamicsSymbol(xml, static_cast<CDynaSymbolChunk*>(pChunk), directionStaff);
                } else if (tag == CTextChunk::kTag || tag == CRehearsalChunk::kTag) {
                    AddText(xml, static_cast<CTextChunk*>(pChunk), directionStaff, position, duration,
                            tag == CRehearsalChunk::kTag);
                } else if (tag == kAccelerandoBegin) {
                    AddAccelerando(xml, static_cast<CLongChunkEnd*>(pChunk), directionStaff);
                } else if (tag == CPedalChunk::kTag) {
                    AddPedalSymbol(xml, static_cast<CPedalChunk*>(pChunk), directionStaff);
                } else if (tag == CTempoSymbolChunk::kTag) {
                    AddTempoSymbol(xml, static_cast<CTempoSymbolChunk*>(pChunk), directionStaff);
                } else if (tag == CTempoRubatoChunk::kTag) {
                    AddTempoRubato(xml, static_cast<CTempoRubatoChunk*>(pChunk), directionStaff);
                } else if (tag == CExpressionChunk::kTag) {
                    AddExpression(xml, static_cast<CExpressionChunk*>(pChunk), directionStaff);
                } else if (tag == CTempoMarkChunk::kTag) {
                    AddTempoMark(xml, static_cast<CTempoMarkChunk*>(pChunk), directionStaff);
                } else if (tag == CClefChunk::kTag) {
                    // The clef at the very start of the first bar has already gone into the
                    // initial attributes.
                    if (pChunk->GetLogicalPos() != 0 || nMeasure > 0)
                        AddClefChange(xml, static_cast<CClefChunk*>(pChunk), k, staffCount);
                } else if (tag == CVerticalEventChunk::kTag) {
                    auto* pVE = static_cast<CVerticalEventChunk*>(pChunk);
                    // The harmonies must come out before the event's notes, because writing the
                    // notes moves the position that their offsets are counted from.
                    if (const auto assigned = chords.find(pVE); assigned != chords.end()) {
                        for (const CGuitarChordChunk* pChord : assigned->second)
                            AddGuitarChord(xml, pChord, k, position, duration, pVE->GetLogicalPos());
                    }
                    if (events == 1 && pVE->GetNumberNotes() <= 1) {
                        // A bar's lone whole rest is left to the measure's final forward.
                        const CDurationChunk* pOccupied = nullptr;
                        for (int slot = 0; slot < kVoices && !pOccupied; ++slot)
                            pOccupied = pVE->GetVoiceChunk(slot);
                        // Such a rest fills the bar in any meter. At 480 divisions a whole note
                        // lasts 1920, but a 3/4 bar has only 1440, so writing it out would overrun
                        // the bar. Skipping it leaves position as it was.
                        if (pOccupied && pOccupied->GetTag() == CRestChunk::kTag
                            && pOccupied->GetDuration() == CDurationChunk::kWhole && pOccupied->GetNumDots() == 0)
                            continue;
                    }
                    AddVerticalEvent(xml, pVE, position, voiceEnds, k, staffCount, part);
                }
            }
        }
        // Tempo changes are written after all staves, by moving to each one's offset and then
        // recording the new position. MoveBy goes both ways, so the points may come in any order.
        // In a multi-bar rest they belong to the first measure only.
        if (c == 0) {
            for (const CTempoPoint& point : m_tempoPoints) {
                if (point.measure != nMeasure)
                    continue;
                MoveBy(xml, point.offset - position);
                position = point.offset;
                AddSoundTempo(xml, point.bpm);
            }
        }
        // Each measure ends at its full length, whatever the last staff or tempo point left
        // behind. In a 3/4 bar of 1440 divisions, a position of 960 gives a forward of 480, and an
        // overrun gives a backup.
        if (position != duration)
            MoveBy(xml, duration - position);
        // Follows the final move, so that the end of a bar repeat stands at the end of the
        // measure.
        SaveMeasureAttributeEnd(xml, part, nMeasure);
        if (c == repetitions - 1)
            AddBarlineInfo(xml, pSystem->GetEndBarline(), false);
        xml.FinishElement();
    }
}

// Moves the writer in time without writing a note: negative goes back, positive goes forward.
// MusicXML durations must be positive, so the sign picks the element and zero writes nothing. The
// caller's own position is not touched and has to be updated there.
void CZAZtoMusicXML::MoveBy(CXMLCreator& xml, int nDivisions)
{
    if (nDivisions == 0)
        return;
    xml.StartElement(nDivisions < 0 ? "backup" : "forward", false, false);
    xml.AddSimpleElement("duration", nDivisions < 0 ? -nDivisions : nDivisions);
    xml.FinishElement();
}

// Writes the voices of one event on top of each other, backing up after each timed voice but the
// last. On return nPosition is the earliest end among the event's voices, and voiceEnds holds
// where each voice stopped. With a quarter in the first voice and a half in the second, at 480
// divisions from 0, the writer ends at 960, backs up 480 and returns 480.
void CZAZtoMusicXML::AddVerticalEvent(CXMLCreator& xml, CVerticalEventChunk* pVE, int& nPosition, int voiceEnds[4],
                                      int nStaff, int nStaffCount, CMusicXMLPart& part)
{
    int start = 0;
    for (int slot = 0; slot < kVoices; ++slot) {
        // The event begins when the last of the voices it uses is free; voices it does not use do
        // not hold it back.
        if (pVE->GetVoiceChunk(slot))
            start = std::max(start, voiceEnds[slot]);
    }
    MoveBy(xml, start - nPosition);
    nPosition = start;
    const int staff = nStaffCount == 1 ? -1 : nStaff;
    const bool bGrace = IsGrace(pVE);
    const int occupied = pVE->GetVoicesCount(false);
    int written = 0;
    for (int slot = 0; slot < kVoices; ++slot) {
        CDurationChunk* pChunk = pVE->GetVoiceChunk(slot);
        if (!pChunk) {
            if (!bGrace)
                voiceEnds[slot] = std::max(voiceEnds[slot], start);
            continue;
        }
        // True until a timed voice has been written, so that the lyrics are not repeated for each
        // further voice.
        const bool bLyrics = written == 0;
        if (pChunk->GetTag() == CStemChunk::kTag)
            AddStem(xml, static_cast<CStemChunk*>(pChunk), staff, nStaffCount, bLyrics, part);
        else if (pChunk->GetTag() == CTabulatureStemChunk::kTag)
            AddTabulatureStem(xml, static_cast<CTabulatureStemChunk*>(pChunk), staff, nStaffCount, bLyrics);
        else if (pChunk->GetTag() == CRestChunk::kTag)
            AddRest(xml, static_cast<CRestChunk*>(pChunk), staff, bLyrics);
        // Grace notes take no time in MusicXML, so neither the position nor the end of the voice
        // moves.
        if (bGrace)
            continue;
        const int d = pChunk->CalculateMusicXMLDuration(m_nDivisions);
        voiceEnds[slot] = start + d;
        ++written;
        // Relies on the voice count being equal to the number of filled slots; otherwise the last
        // voice would be backed over and nPosition would not advance.
        if (written == occupied)
            nPosition += d;
        else
            MoveBy(xml, -d);
    }
    int shortest = nPosition;
    for (int slot = 0; slot < kVoices; ++slot) {
        if (pVE->GetVoiceChunk(slot))
            shortest = std::min(shortest, voiceEnds[slot]);
    }
    // Goes back to the end of the shortest voice, since the next event may continue there while a
    // longer note still sounds.
    if (shortest < nPosition) {
        MoveBy(xml, shortest - nPosition);
        nPosition = shortest;
    }
}

// MusicXML fixes the order inside attributes: divisions, key, time, staves, clef, staff-details,
// transpose, measure-style. That is why there is one loop for each kind and not a single loop over
// the staves.
void CZAZtoMusicXML::SaveInitialMeasureAttributes(CXMLCreator& xml, CMusicXMLPart& part)
{
    const int count = static_cast<int>(part.staves.size());
    xml.StartElement("attributes", false, false);
    // Each duration, backup, forward and offset in the part is counted in this unit.
    xml.AddSimpleElement("divisions", m_nDivisions);
    SaveKeySignatures(xml, part, 0);
    SaveTimeSignatures(xml, part, 0);
    if (count >= 2)
        xml.AddSimpleElement("staves", count);
    for (int j = 0; j < count; ++j) {
        const CMeasure* pMeasure = MeasureOf(part.staves[static_cast<size_t>(j)], 0);
        // A staff without a measure here still gets a clef element, with the sign "none". The
        // index -1 leaves out the staff number when the part has a single staff.
        AddClef(xml, pMeasure ? pMeasure->GetBeginingClef() : nullptr, count >= 2 ? j : -1);
    }
    for (int j = 0; j < count; ++j) {
        if (const CMeasure* pMeasure = MeasureOf(part.staves[static_cast<size_t>(j)], 0))
            AddStaffDetails(xml, pMeasure, j);
    }
    for (int j = 0; j < count; ++j)
        AddTranspose(xml, *part.staves[static_cast<size_t>(j)]);
    for (int j = 0; j < count; ++j) {
        if (const CMeasure* pMeasure = MeasureOf(part.staves[static_cast<size_t>(j)], 0))
            AddMeasureStyle(xml, pMeasure, j, true);
    }
    xml.FinishElement();
}

// Runs for each bar, including the first, and the attributes element stays empty when nothing has
// changed. Key and time are held back in the first bar because SaveInitialMeasureAttributes has
// just written them.
void CZAZtoMusicXML::SaveMeasureAttributeChanges(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure)
{
    const CMeasure* pFirst = MeasureOf(part.staves.front(), nMeasure);
    const CSystem* pSystem = pFirst->GetSystem();
    const CTimeSignatureChunk* pTime = pSystem->GetTimeSignature();
    const bool bTime = nMeasure > 0 && pTime && pTime->IsFirst(pSystem);
    const CKeySignatureChunk* pKey = pFirst->GetKeySignature();
    // The first staff decides whether a key is written here; SaveKeySignatures then looks at the
    // other staves.
    const bool bKey = nMeasure > 0 && pKey && pKey->IsFirst(pFirst);
    bool bLayout = false;
    for (const CStaff* pStaff : part.staves) {
        const CMeasure* pMeasure = MeasureOf(pStaff, nMeasure);
        const CMeasure* pPrev = pMeasure ? pMeasure->GetPrevMeasure() : nullptr;
        if (pPrev
            && (pPrev->GetCurrentLineDistance() != pMeasure->GetCurrentLineDistance()
                || pPrev->IsShown() != pMeasure->IsShown()))
            bLayout = true;
    }
    xml.StartElement("attributes", false, false);
    if (bKey)
        SaveKeySignatures(xml, part, nMeasure);
    if (bTime)
        SaveTimeSignatures(xml, part, nMeasure);
    if (bLayout) {
        for (size_t j = 0; j < part.staves.size(); ++j) {
            const CMeasure* pMeasure = MeasureOf(part.staves[j], nMeasure);
            const CMeasure* pPrev = pMeasure ? pMeasure->GetPrevMeasure() : nullptr;
            if (pPrev && pPrev->GetCurrentLineDistance() != pMeasure->GetCurrentLineDistance())
                AddStaffDetails(xml, pMeasure, static_cast<int>(j));
        }
    }
    for (size_t j = 0; j < part.staves.size(); ++j) {
        if (const CMeasure* pMeasure = MeasureOf(part.staves[j], nMeasure))
            AddMeasureStyle(xml, pMeasure, static_cast<int>(j), true);
    }
    xml.FinishElement();
}

void CZAZtoMusicXML::SaveMeasureAttributeEnd(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure)
{
    const bool bRepeats = std::any_of(part.staves.begin(), part.staves.end(), [nMeasure](const CStaff* pStaff) {
        const CMeasure* pMeasure = MeasureOf(pStaff, nMeasure);
        return pMeasure && pMeasure->GetRepeatLastMeasure();
    });
    // Without this return, each bar that repeats nothing would end in an empty attributes element.
    if (!bRepeats)
        return;
    xml.StartElement("attributes", false, false);
    for (size_t j = 0; j < part.staves.size(); ++j) {
        if (const CMeasure* pMeasure = MeasureOf(part.staves[j], nMeasure))
            AddMeasureStyle(xml, pMeasure, static_cast<int>(j), false);
    }
    xml.FinishElement();
}

// Writes a single key without a number when the staves agree, which in MusicXML holds for the
// whole part, and otherwise one numbered key for each staff.
void CZAZtoMusicXML::SaveKeySignatures(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure)
{
    const CMeasure* pFirst = MeasureOf(part.staves.front(), nMeasure);
    const CKeySignatureChunk* pKey = pFirst ? pFirst->GetKeySignature() : nullptr;
    bool bAgree = true;
    for (const CStaff* pStaff : part.staves) {
        const CMeasure* pMeasure = MeasureOf(pStaff, nMeasure);
        const CKeySignatureChunk* pOther = pMeasure ? pMeasure->GetKeySignature() : nullptr;
        if (pKey && pOther && (pOther->GetKind() != pKey->GetKind() || pOther->GetCount() != pKey->GetCount()))
            bAgree = false;
    }
    if (bAgree) {
        AddKeySignature(xml, pKey, -1);
        return;
    }
    for (size_t j = 0; j < part.staves.size(); ++j) {
        const CMeasure* pMeasure = MeasureOf(part.staves[j], nMeasure);
        AddKeySignature(xml, pMeasure ? pMeasure->GetKeySignature() : nullptr, static_cast<int>(j));
    }
}

void CZAZtoMusicXML::SaveTimeSignatures(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure)
{
    // The time signature belongs to the system, so every staff of a bar has the same one.
    const CMeasure* pFirst = MeasureOf(part.staves.front(), nMeasure);
    AddTimeSignature(xml, pFirst && pFirst->GetSystem() ? pFirst->GetSystem()->GetTimeSignature() : nullptr, -1);
}

void CZAZtoMusicXML::AddKeySignature(CXMLCreator& xml, const CKeySignatureChunk* pKey, int nStaff)
{
    const CKeySignatureChunk* pPrev = pKey ? pKey->GetPrevKey() : nullptr;
    // A key that only restates the one before it is left out.
    if (pPrev && pPrev->GetKind() == pKey->GetKind() && pPrev->GetCount() == pKey->GetCount())
        return;
    xml.StartElement("key", false, nStaff >= 0);
    if (nStaff >= 0) {
        xml.AddAttribute("number", nStaff + 1);
        xml.FinishAttributeSection();
    }
    if (pPrev) {
        // Counts the accidentals that the new key drops. From four sharps to one sharp, 4 - 1 = 3
        // are cancelled; from three sharps to two flats, all 3 are. Going from one sharp to four
        // gives -3, so no cancel is written.
        int d = pPrev->GetCount();
        if (pPrev->GetKind() == pKey->GetKind())
            d -= pKey->GetCount();
        if (d > 0)
            xml.AddSimpleElement("cancel", pPrev->GetKind() == CKeySignatureChunk::kFlats ? -d : d);
    }
    // Sharps count up and flats count down, so three flats become -3. A missing key is written as
    // 0, the key without accidentals.
    int fifths = 0;
    if (pKey)
        fifths = pKey->GetKind() == CKeySignatureChunk::kSharps ? pKey->GetCount() : -pKey->GetCount();
    xml.AddSimpleElement("fifths", fifths);
    xml.FinishElement();
}

void CZAZtoMusicXML::AddTimeSignature(CXMLCreator& xml, const CTimeSignatureChunk* pTime, int nStaff)
{
    // Reads a zero denominator the same way as MeasureDuration, so the written meter and the bar's
    // length agree: a numerator of 2 gives "cut" with 2/2, and 4 gives "common" with 4/4.
    const bool bSymbol = pTime && pTime->GetDenominator() == 0;
    xml.StartElement("time", false, nStaff >= 0 || bSymbol);
    if (nStaff >= 0)
        xml.AddAttribute("number", nStaff + 1);
    if (bSymbol)
        xml.AddAttribute("symbol", CString(pTime->GetNumerator() == 2 ? "cut" : "common"));
    if (nStaff >= 0 || bSymbol)
        xml.FinishAttributeSection();
    if (pTime) {
        xml.AddSimpleElement("beats", pTime->GetNumerator());
        xml.AddSimpleElement("beat-type", bSymbol ? pTime->GetNumerator() : pTime->GetDenominator());
    } else {
        xml.AddSimpleElement("beats", 4);
        xml.AddSimpleElement("beat-type", 4);
    }
    xml.FinishElement();
}

void CZAZtoMusicXML::AddClef(CXMLCreator& xml, const CClefChunk* pClef, int nStaff)
{
    // One clef as MusicXML describes it. A 0 in line or octaveChange means that the element is
    // left out, as with the percussion clef, which has no line.
    struct ClefRow
    {
        const char* sign;
        int line;
        int octaveChange;
    };
    static constexpr ClefRow kRows[] = {
        {"G", 2, 0},  {"G", 2, 0}, {"F", 4, 0},  {"C", 2, 0},          {"C", 3, 0},   {"C", 4, 0}, {"G", 2, 1},
        {"G", 2, -1}, {"F", 4, 1}, {"F", 4, -1}, {"percussion", 0, 0}, {"TAB", 5, 0}, {"C", 1, 0},
    };
    xml.StartElement("clef", false, nStaff >= 0);
    if (nStaff >= 0) {
        xml.AddAttribute("number", nStaff + 1);
        xml.FinishAttributeSection();
    }
    if (!pClef) {
        xml.AddSimpleElement("sign", CString("none"));
        xml.FinishElement();
        return;
    }
    const int type = pClef->GetClefType();
    const ClefRow& row = type >= 1 && type <= 12 ? kRows[type] : kRows[0];
    xml.AddSimpleElement("sign", CString(row.sign));
    if (row.line != 0)
        xml.AddSimpleElement("line", row.line);
    if (row.octaveChange != 0)
        xml.AddSimpleElement("clef-octave-change", row.octaveChange);
    xml.FinishElement();
}

// A clef change in mid-bar needs an attributes element of its own, written at the place the writer
// has reached.
void CZAZtoMusicXML::AddClefChange(CXMLCreator& xml, const CClefChunk* pClef, int nStaff, int nStaffCount)
{
    xml.StartElement("attributes", false, false);
    AddClef(xml, pClef, nStaffCount >= 2 ? nStaff : -1);
    xml.FinishElement();
}

void CZAZtoMusicXML::AddStaffDetails(CXMLCreator& xml, const CMeasure* pMeasure, int nStaff)
{
    static constexpr const char* kTuningSteps[] = {"E", "A", "D", "G", "B", "E"};
    static constexpr int kTuningOctaves[] = {3, 3, 4, 4, 4, 5};
    xml.StartElement("staff-details", false, true);
    xml.AddAttribute("number", nStaff + 1);
    xml.AddAttribute("print-object", CString(pMeasure->IsShown() ? "yes" : "no"));
    xml.FinishAttributeSection();
    const bool bTablature = pMeasure->IsTabulatureMeasure();
    if (bTablature || pMeasure->IsPercussionMeasure())
        xml.AddSimpleElement("staff-lines", pMeasure->GetRealNumStaffLines());
    if (bTablature) {
        const int lines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
        // The tuning table knows six strings; further lines get none.
        for (int l = 0; l < std::min(lines, 6); ++l) {
            xml.StartElement("staff-tuning", false, true);
            xml.AddAttribute("line", l + 1);
            xml.FinishAttributeSection();
            xml.AddSimpleElement("tuning-step", CString(kTuningSteps[l]));
            // Six lines give E3 A3 D4 G4 B4 E5. Any other number of lines is set an octave lower,
            // so four lines give E2 A2 D3 G3.
            xml.AddSimpleElement("tuning-octave", lines == 6 ? kTuningOctaves[l] : kTuningOctaves[l] - 1);
            xml.FinishElement();
        }
    }
    if (pMeasure->IsShown())
        xml.AddSimpleElement("staff-size", pMeasure->GetCurrentLineDistance() * 10 / kUnitsPerTenth);
    xml.FinishElement();
}

// Splits the transposition into whole octaves and a rest of less than an octave. For -14
// semitones, chromatic is -2, octave-change is -1 and diatonic is -1. A staff without an
// instrument, or one that does not transpose, writes nothing.
void CZAZtoMusicXML::AddTranspose(CXMLCreator& xml, const CStaff& staff)
{
    static constexpr int kDiatonic[] = {-6, -6, -5, -5, -4, -3, -3, -2, -2, -1, -1, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
    const CMidiInstrument* pInstrument = staff.GetInstrument(0);
    const int t = pInstrument ? pInstrument->GetTransposition() : 0;
    if (t == 0)
        return;
    // The remainder takes the sign of t and lies between -11 and 11, so adding 11 gives an index
    // from 0 to 22 into the 23 entries.
    const int chromatic = t % 12;
    xml.StartElement("transpose", false, false);
    xml.AddSimpleElement("diatonic", kDiatonic[chromatic + 11]);
    xml.AddSimpleElement("chromatic", chromatic);
    xml.AddSimpleElement("octave-change", t / 12);
    xml.FinishElement();
}

// A measure-style holds one kind of style, so at the start of a bar a multi-bar rest goes before a
// bar repeat. At the end of a bar only the "stop" of a repeat can be written.
void CZAZtoMusicXML::AddMeasureStyle(CXMLCreator& xml, const CMeasure* pMeasure, int nStaff, bool bAtStart)
{
    const int multiRest = pMeasure->GetSystem() ? pMeasure->GetSystem()->GetMultiRest() : 0;
    const bool bMultiRest = bAtStart && multiRest != 0;
    if (!bMultiRest && !pMeasure->GetRepeatLastMeasure())
        return;
    xml.StartElement("measure-style", false, true);
    xml.AddAttribute("number", nStaff + 1);
    xml.FinishAttributeSection();
    if (bMultiRest) {
        xml.AddSimpleElement("multiple-rest", multiRest);
    } else {
        // Started as an empty element, so finishing its attributes also closes it. The
        // FinishElement below belongs to measure-style.
        xml.StartElement("measure-repeat", true, true);
        xml.AddAttribute("type", CString(bAtStart ? "start" : "stop"));
        xml.FinishAttributeSection();
    }
    xml.FinishElement();
}

// Bit n stands for ending n + 1, so the value 5, with bits 0 and 2 set, gives "1, 3". No bits give
// an empty text.
CString CZAZtoMusicXML::GenerateEndingsText(uint32_t nBits)
{
    CString text;
    for (int n = 0; n < 32; ++n) {
        if (!(nBits & (1u << n)))
            continue;
        CString number;
        number.Format(text.GetLength() ? ", %i" : "%i", n + 1);
        text += number;
    }
    return text;
}

// Writes one side of a bar. A barline between two bars can serve as the right side of one and the
// left side of the next, so a double repeat gives "backward" in the first and "forward" in the
// second. Within a barline MusicXML wants bar-style, then ending, then repeat.
void CZAZtoMusicXML::AddBarlineInfo(CXMLCreator& xml, const CBarlineChunk* pBarline, bool bLeft)
{
    if (!pBarline)
        return;
    const int type = pBarline->GetType();
    const auto ending = [&xml](uint32_t nNumbers, const char* pszType) {
        xml.StartElement("ending", false, true);
        xml.AddAttribute("number", GenerateEndingsText(nNumbers));
        xml.AddAttribute("type", CString(pszType));
        xml.FinishAttributeSection();
        xml.FinishElement();
    };
    const auto repeat = [&xml](const char* pszDirection) {
        xml.StartElement("repeat", true, true);
        xml.AddAttribute("direction", CString(pszDirection));
        xml.FinishAttributeSection();
    };
    // Leaves the barline element open; the code that calls it must add the contents and then
    // finish the element.
    const auto start = [&xml](const char* pszLocation) {
        xml.StartElement("barline", false, true);
        xml.AddAttribute("location", CString(pszLocation));
        xml.FinishAttributeSection();
    };
    if (bLeft) {
        const bool bRepeat = type == BARLINE_LEFT_REPEAT || type == BARLINE_DOUBLE_REPEAT
                             || type == BARLINE_LEFT_REPEAT_DOUBLE || type == BARLINE_LEFT_REPEAT_ENDING;
        const uint32_t endings = pBarline->GetAltRepeatNum();
        if (bRepeat || endings != 0) {
            start("left");
            if (bRepeat)
                xml.AddSimpleElement("bar-style", CString("heavy-light"));
            if (endings != 0)
                ending(endings, "start");
            if (bRepeat)
                repeat("forward");
            xml.FinishElement();
        }
        AddBeginingJumpSymbols(xml, pBarline);
        return;
    }
    AddEndingJumpSymbols(xml, pBarline);
    const bool bClosing = pBarline->GetAltRepeatEnd();
    // The plain left repeat is not listed, because its look is written with the left side of the
    // bar it opens.
    const bool bStyled = type == BARLINE_DOUBLE || type == BARLINE_ENDING || type == BARLINE_RIGHT_REPEAT
                         || type == BARLINE_DOUBLE_REPEAT || type == BARLINE_LEFT_REPEAT_DOUBLE
                         || type == BARLINE_LEFT_REPEAT_ENDING;
    if (!bStyled && !bClosing)
        return;
    start("right");
    if (type == BARLINE_DOUBLE || type == BARLINE_LEFT_REPEAT_DOUBLE)
        xml.AddSimpleElement("bar-style", CString("light-light"));
    else if (bStyled)
        xml.AddSimpleElement("bar-style", CString("light-heavy"));
    // An ending can close on an ordinary barline, which is then written without a bar-style.
    if (bClosing) {
        CBarlineChunk* pOpening = nullptr;
        const uint32_t numbers = pBarline->GetAltRepeatEndNum(&pOpening);
        if (numbers != 0)
            ending(numbers, "stop");
    }
    if (type == BARLINE_RIGHT_REPEAT || type == BARLINE_DOUBLE_REPEAT)
        repeat("backward");
    xml.FinishElement();
}

void CZAZtoMusicXML::AddPrintNoNewSystem(CXMLCreator& xml)
{
    xml.StartElement("print", true, true);
    xml.AddAttribute("new-system", CString("no"));
    xml.FinishAttributeSection();
}

void CZAZtoMusicXML::AddPageLayout(CXMLCreator& xml, const CPageInfo& info)
{
    xml.StartElement("page-layout", false, false);
    // Divided as doubles, so page sizes keep their fractions, while the distances within a page
    // are cut to whole tenths.
    xml.AddSimpleElement("page-height", info.height / double(kUnitsPerTenth));
    xml.AddSimpleElement("page-width", info.width / double(kUnitsPerTenth));
    xml.StartElement("page-margins", false, false);
    xml.AddSimpleElement("left-margin", info.leftMargin / double(kUnitsPerTenth));
    xml.AddSimpleElement("right-margin", info.rightMargin / double(kUnitsPerTenth));
    xml.AddSimpleElement("top-margin", info.topMargin / double(kUnitsPerTenth));
    xml.AddSimpleElement("bottom-margin", info.bottomMargin / 2 / double(kUnitsPerTenth));
    xml.FinishElement();
    xml.FinishElement();
}

// Writes the print element for a bar that opens a new line: page layout if the line is the first
// on its page, then the system layout, then the staff distances, in the order MusicXML asks for.
void CZAZtoMusicXML::AddPrintNewSystem(CXMLCreator& xml, CZAZSystem* pLine, CMusicXMLPart& part)
{
    CZAZPage* pPage = pLine->GetPage();
    const bool bFirstOnPage = pPage && pPage->IsFirst(pLine);
    const bool bFirstLine = m_bPrintFirstLine;
    m_bPrintFirstLine = false;
    // A part's first line begins a system and a page in any case, so it carries no attributes. The
    // flag is cleared here and set again by AddPart.
    xml.StartElement("print", false, !bFirstLine);
    if (!bFirstLine) {
        xml.AddAttribute("new-system", CString("yes"));
        if (bFirstOnPage)
            xml.AddAttribute("new-page", CString("yes"));
        xml.FinishAttributeSection();
    }
    // bFirstOnPage is true only when there is a page, so pPage can be used here and for the title
    // heights below without another test.
    if (bFirstOnPage)
        AddPageLayout(xml, pPage->GetPageInfo());
    const CZAZStaff* pFirstStaff = pLine->GetFirstNonOssiaStaff();
    const int m = pLine->GetSystemDistance();
    const int e = pLine->GetTopOffset();
    xml.StartElement("system-layout", false, false);
    xml.StartElement("system-margins", false, false);
    xml.AddSimpleElement("left-margin", pLine->GetLeftIndent() / kUnitsPerTenth);
    xml.AddSimpleElement("right-margin", pLine->GetRightIndent() / kUnitsPerTenth);
    xml.FinishElement();
    const int top = pFirstStaff ? pFirstStaff->GetTopDistance() : 0;
    if (bFirstOnPage) {
        xml.AddSimpleElement("top-system-distance",
                             (m / 2 + top + e + pPage->GetTitleHeight() + pPage->GetComposerHeight()) / kUnitsPerTenth);
    } else {
        const CZAZSystem* pPrev = pPage ? pPage->GetPrevZAZSystem(pLine, false) : nullptr;
        const CZAZStaff* pPrevLast = pPrev ? pPrev->GetLastStaff() : nullptr;
        const int prevBottom = pPrevLast ? pPrevLast->GetBottomDistance() : 0;
        const int prevM = pPrev ? pPrev->GetSystemDistance() : 0;
        // Each line gives half of its own system distance to the gap. With a bottom distance of
        // 540 above, a top distance of 1080, system distances of 1080 and 540 and no offset, 540 +
        // 1080 + 540 + 270 = 2430 units give 45 tenths. Without a line before this one, its two
        // terms are 0.
        xml.AddSimpleElement("system-distance", (prevBottom + top + m / 2 + prevM / 2 + e) / kUnitsPerTenth);
    }
    xml.FinishElement();
    // The distance of every staff but the line's first from the staff above it.
    for (size_t j = 0; j < part.staves.size(); ++j) {
        const CZAZStaff* pStaff = pLine->FindStaff(part.staves[j]);
        // The first staff's top distance is already part of the system distance above.
        if (pStaff == pFirstStaff)
            continue;
        const CZAZStaff* pAbove = nullptr;
        if (pStaff) {
            // Takes the last staff before this one that is not an ossia. The search runs through
            // the whole line, so the staff found may belong to another part.
            for (const CZAZStaff* pCandidate : pLine->GetStaves()) {
                if (pCandidate == pStaff)
                    break;
                if (!pCandidate->GetStaff()->IsOssia())
                    pAbove = pCandidate;
            }
        } else {
            // A staff missing from the line has no place in it, so it is measured from the line's
            // last staff that is not an ossia.
            for (const CZAZStaff* pCandidate : pLine->GetStaves()) {
                if (!pCandidate->GetStaff()->IsOssia())
                    pAbove = pCandidate;
            }
        }
        // A staff the line does not show keeps the top distance its measures ask for.
        const CMeasure* pHidden = pStaff ? nullptr : MeasureOf(part.staves[j], 0);
        const int topDistance = pStaff ? pStaff->GetTopDistance() : pHidden ? pHidden->GetFavouriteMeasureParam(0) : 0;
        xml.StartElement("staff-layout", false, true);
        xml.AddAttribute("number", static_cast<int>(j) + 1);
        xml.FinishAttributeSection();
        xml.AddSimpleElement("staff-distance",
                             (topDistance + (pAbove ? pAbove->GetBottomDistance() : 0)) / kUnitsPerTenth);
        xml.FinishElement();
    }
    xml.FinishElement();
}

} // namespace vq
