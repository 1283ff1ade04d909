// The notations of a note: beams, tuplets, ties, slurs, articulations, lyrics and the dynamics
// written inside "notations".

#include "Exchange/MusicXml/Import/MusicXMLImport.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

#include <algorithm>
#include <numeric>

namespace vq {

namespace {

// Lyric lines the model keeps: 0 to 254.
constexpr int32_t kMaxLyricLine = 254;

// False for a missing attribute as well as for a different value; a caller cannot tell the two
// apart.
bool AttributeIs(const CVQXmlElement& element, const char* name, const char* value)
{
    CString text;
    return element.Attribute(name, text) && std::string(text) == value;
}

// 1 above, 2 below, as the element's "placement" says; 3 without one, for the side an
// engraver gives the mark: most files leave the side of a staccato or accent to the reader.
int32_t PlacementOf(const CVQXmlElement& element)
{
    if (AttributeIs(element, "placement", "above"))
        return 1;
    return AttributeIs(element, "placement", "below") ? 2 : 3;
}

// Pairs the name of an element inside "dynamics" with the kind number that
// CDynaSymbolChunk::Create takes.
struct DynamicKind
{
    const char* name;
    int32_t kind;
};

// Names of five and six letters share the number of the four-letter ones, so "ppppp" and "pppppp"
// are imported like "pppp". A name that is not listed, such as "sfz", creates no symbol.
constexpr DynamicKind kDynamics[] = {
    {"ppp", 3},   {"pp", 4},     {"p", 5},       {"mp", 6},    {"mf", 7},     {"f", 8},       {"ff", 9},  {"fff", 10},
    {"pppp", 13}, {"ppppp", 13}, {"pppppp", 13}, {"ffff", 14}, {"fffff", 14}, {"ffffff", 14}, {"fp", 15},
};

} // namespace

// Finds a note's beam through m_openBeams, which holds one open beam per nVoiceKey between calls.
// Only beam number 1, also assumed when the number is missing, opens, continues or closes it;
// other numbers just report a hook through nHook, 1 for forward and -1 for backward. pBeam keeps
// the caller's value where no branch sets it, so it has to be initialised before the call.
bool CMusicXMLImport::Import_measure_note_beam(const CVQXmlElement& element, int64_t nVoiceKey, CStaff* pStaff,
                                               CBeamChunkData*& pBeam, int& nHook)
{
    CString numberText;
    const int32_t number = element.Attribute("number", numberText) ? ReadNumber(std::string(numberText)) : 1;
    const std::string text = element.Text();
    if (number != 1) {
        if (text == "forward hook")
            nHook = 1;
        else if (text == "backward hook")
            nHook = -1;
        return true;
    }
    const auto open = m_openBeams.find(nVoiceKey);
    if (text == "begin") {
        // A "begin" while a beam is still open joins that beam, so the open entry is not
        // overwritten.
        if (open != m_openBeams.end()) {
            pBeam = open->second;
        } else if (pStaff) {
            // A beam that could not be created is not stored, so a later "continue" finds no entry
            // rather than a null one.
            pBeam = CBeamChunkData::CreateBeam(m_pOperator, pStaff);
            if (pBeam)
                m_openBeams[nVoiceKey] = pBeam;
        }
    } else if (text == "continue") {
        pBeam = open != m_openBeams.end() ? open->second : nullptr;
    } else if (text == "end") {
        // The closing note still belongs to the beam, so the pointer is taken before the entry is
        // erased and the iterator becomes invalid.
        pBeam = open != m_openBeams.end() ? open->second : nullptr;
        if (open != m_openBeams.end())
            m_openBeams.erase(open);
    }
    return true;
}

// Only collects into data; CreateSlurs and the Apply methods turn it into symbols once the note
// has its stem and event. The dynamics are kept as pointers into the XML tree, which therefore has
// to stay alive until ApplyEventNotations has read them. Children with other names are passed
// over.
bool CMusicXMLImport::Import_measure_note_notations(const CVQXmlElement& element, SXmlNoteData& data)
{
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        const std::string_view name = pChild->Name();
        if (name == "tuplet")
            Import_measure_note_notations_tuplet(*pChild, data);
        else if (name == "slur")
            Import_measure_note_notations_slur(*pChild, data);
        else if (name == "dynamics")
            data.dynamics.push_back(pChild);
        else if (name == "technical")
            Import_measure_note_notations_technical(*pChild, data);
        else if (name == "articulations")
            Import_measure_note_notations_articulations(*pChild, data);
        else if (name == "tied") {
            // Some files tie notes with the drawn tie only, without the "tie" element.
            if (AttributeIs(*pChild, "type", "start"))
                data.tiedStart = true;
            else if (AttributeIs(*pChild, "type", "stop"))
                data.tiedStop = true;
        }
    }
    return true;
}

// A start is not recorded as such: ApplyEventNotations opens a tuplet when none is open under this
// number and extends the open one otherwise. Without a "number" attribute, tupletNumber keeps the
// value it had.
bool CMusicXMLImport::Import_measure_note_notations_tuplet(const CVQXmlElement& element, SXmlNoteData& data)
{
    data.tupletNotation = true;
    CString text;
    if (element.Attribute("number", text))
        data.tupletNumber = ReadNumber(std::string(text));
    if (AttributeIs(element, "type", "stop"))
        data.tupletStop = true;
    return true;
}

// Slur numbers from 1 up to the size of data.slurs map to the entries from 0, with 1 assumed when
// the number is missing; others are refused before the array is indexed. The type becomes 1 for
// start, 2 for stop and 3 for continue, the cases CreateSlurs switches on. An unknown type or
// placement leaves the entry's value alone.
bool CMusicXMLImport::Import_measure_note_notations_slur(const CVQXmlElement& element, SXmlNoteData& data)
{
    CString text;
    const int32_t number = element.Attribute("number", text) ? ReadNumber(std::string(text)) : 1;
    if (number < 1 || number > static_cast<int32_t>(data.slurs.size()))
        return false;
    SXmlNoteData::SSlur& slur = data.slurs[static_cast<size_t>(number - 1)];
    if (element.Attribute("type", text)) {
        const std::string type(text);
        if (type == "start")
            slur.type = 1;
        else if (type == "stop")
            slur.type = 2;
        else if (type == "continue")
            slur.type = 3;
    }
    if (element.Attribute("placement", text)) {
        const std::string placement(text);
        if (placement == "above")
            slur.placement = 1;
        else if (placement == "below")
            slur.placement = 2;
    }
    return true;
}

// Takes the string and the fret and ignores other technical marks. The numbers are stored
// unchecked, so their range is left to whoever uses them.
bool CMusicXMLImport::Import_measure_note_notations_technical(const CVQXmlElement& element, SXmlNoteData& data)
{
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "string")
            data.string = ReadNumber(*pChild);
        else if (pChild->Name() == "fret")
            data.fret = ReadNumber(*pChild);
    }
    return true;
}

// Stores a side for each mark it knows. PlacementOf returns 1 to 3 and ApplyArticulations takes 0
// as no mark, so a stored value also says that the mark is there.
bool CMusicXMLImport::Import_measure_note_notations_articulations(const CVQXmlElement& element, SXmlNoteData& data)
{
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        const std::string_view name = pChild->Name();
        if (name == "accent")
            Import_measure_note_notations_articulations_accent(*pChild, data);
        else if (name == "strong-accent")
            Import_measure_note_notations_articulations_strongaccent(*pChild, data);
        else if (name == "staccato")
            Import_measure_note_notations_articulations_staccato(*pChild, data);
        else if (name == "tenuto")
            Import_measure_note_notations_articulations_tenuto(*pChild, data);
    }
    return true;
}

bool CMusicXMLImport::Import_measure_note_notations_articulations_accent(const CVQXmlElement& element,
                                                                         SXmlNoteData& data)
{
    data.accent = PlacementOf(element);
    return true;
}

bool CMusicXMLImport::Import_measure_note_notations_articulations_strongaccent(const CVQXmlElement& element,
                                                                               SXmlNoteData& data)
{
    data.strongAccent = PlacementOf(element);
    return true;
}

bool CMusicXMLImport::Import_measure_note_notations_articulations_staccato(const CVQXmlElement& element,
                                                                           SXmlNoteData& data)
{
    data.staccato = PlacementOf(element);
    return true;
}

bool CMusicXMLImport::Import_measure_note_notations_articulations_tenuto(const CVQXmlElement& element,
                                                                         SXmlNoteData& data)
{
    data.tenuto = PlacementOf(element);
    return true;
}

// The counts are kept as written, even 0 or a negative one; ApplyImplicitTuplet and
// ApplyEventNotations ask for at least 1 before they build a tuplet.
bool CMusicXMLImport::Import_measure_note_timemodification(const CVQXmlElement& element, SXmlNoteData& data)
{
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "actual-notes")
            data.actualNotes = ReadNumber(*pChild);
        else if (pChild->Name() == "normal-notes")
            data.normalNotes = ReadNumber(*pChild);
    }
    return true;
}

// Writes one lyric line into syllables at index number - 1 and keeps continuingLines up to date. A
// line stays in that list from an "extend" or a "_" until another text arrives, so the list has to
// be carried from note to note. ApplyEventNotations uses it to fill notes that have no syllable of
// their own.
bool CMusicXMLImport::Import_measure_note_lyric(const CVQXmlElement& element, std::vector<CLyricSyllabe>& syllables,
                                                std::vector<uint32_t>& continuingLines)
{
    CString numberText;
    const int32_t number = element.Attribute("number", numberText) ? ReadNumber(std::string(numberText)) : 1;
    // The vector grows to the line: a line the model cannot carry is not read at all.
    if (number < 1 || number - 1 > kMaxLyricLine)
        return false;
    const auto line = static_cast<uint32_t>(number - 1);
    // Enters a line only once, so a "_" followed by an "extend" does not list it twice.
    const auto addContinuing = [&] {
        if (std::find(continuingLines.begin(), continuingLines.end(), line) == continuingLines.end())
            continuingLines.push_back(line);
    };
    // The separator says what follows the syllable: '-' while the word goes on, after "begin" or
    // "middle", and a blank when the word ends or no "syllabic" is given.
    char separator = ' ';
    CString text;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        const std::string_view name = pChild->Name();
        if (name == "syllabic") {
            const std::string syllabic = pChild->Text();
            if (syllabic == "single" || syllabic == "end")
                separator = ' ';
            else if (syllabic == "begin" || syllabic == "middle")
                separator = '-';
        } else if (name == "text") {
            // The text "_" stands for a held syllable, just like "extend". Other text ends the
            // hold, but the children are read in order: for "glo" followed by an "extend", the
            // line is removed and then entered again.
            const std::string value = pChild->Text();
            text = CString(value);
            if (value == "_")
                addContinuing();
            else
                continuingLines.erase(std::remove(continuingLines.begin(), continuingLines.end(), line),
                                      continuingLines.end());
        } else if (name == "extend") {
            addContinuing();
        }
    }
    // The vector only grows, so lines already written for this note remain. Line index 2 in an
    // empty vector makes three entries, the first two of them default syllables.
    if (syllables.size() < line + 1)
        syllables.resize(line + 1);
    syllables[line] = CLyricSyllabe(text, separator, line);
    return true;
}

// pNote is the end of the tie and must already hang on a stem in a measure. It must not be in
// m_openTies yet, because it would satisfy the search itself. False means that no tie was made, be
// it for want of a stem, of a measure or of a fitting start.
bool CMusicXMLImport::CreateTie(CNoteChunk* pNote)
{
    CDurationChunk* pStem = pNote ? pNote->GetParent() : nullptr;
    CMeasure* pMeasure = pStem ? pStem->GetParentMeasure() : nullptr;
    if (!pMeasure)
        return false;
    const CStaff* pStaff = pMeasure->GetStaff();
    // An open note fits when it lies on the same staff and has the same GetPosition(). The measure
    // may differ, so ties reach across barlines, and the voice is not compared.
    const auto sameStaff = [&](const CNoteChunk* pOpen) {
        const CDurationChunk* pOpenStem = pOpen->GetParent();
        const CMeasure* pOpenMeasure = pOpenStem ? pOpenStem->GetParentMeasure() : nullptr;
        return pOpenMeasure && pOpenMeasure->GetStaff() == pStaff && pOpen->GetPosition() == pNote->GetPosition();
    };
    const auto found = std::find_if(m_openTies.begin(), m_openTies.end(), sameStaff);
    if (found == m_openTies.end())
        return false;
    // The pointer is copied out first because the erase below invalidates the iterator.
    CNoteChunk* pStart = *found;
    // Removes each entry of the start note, so a note listed twice cannot begin a second tie. It
    // is gone from the list even if TieWith then fails.
    m_openTies.erase(std::remove(m_openTies.begin(), m_openTies.end(), pStart), m_openTies.end());
    return pStart->TieWith(m_pOperator, pNote, false) != nullptr;
}

// Entry i of data.slurs works with entry i of m_openSlurs, which carries a start over from earlier
// notes until its stop arrives. Nothing is created in the score before the stop, so a start
// without one leaves no slur behind. A stem without an event or a measure is passed over.
void CMusicXMLImport::CreateSlurs(const SXmlNoteData& data, CStemChunk* pStem)
{
    CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
    CMeasure* pStemMeasure = pStem ? pStem->GetParentMeasure() : nullptr;
    if (!pVE || !pStemMeasure)
        return;
    const int32_t position = pStem->GetLogicalPos();
    for (size_t i = 0; i < data.slurs.size(); ++i) {
        SOpenSlur& open = m_openSlurs[i];
        switch (data.slurs[i].type) {
        case 1:
            open.startMeasure = pVE->GetMeasure();
            // The slur begins one position before its first stem and ends one after its last, so
            // both stems lie inside the span. The limits keep it within the measure: a stem at 0
            // starts the slur at 0.
            open.startPosition = std::max(0, position - 1);
            open.voice = pStem->GetVoice();
            open.placement = data.slurs[i].placement;
            break;
        case 2: {
            if (!open.startMeasure)
                break;
            // A slur stays on one staff: its end goes to the start's staff, over or under.
            CMeasure* pEnd = pStemMeasure;
            const int startRow = open.startMeasure->GetStaff()->GetPosition();
            // Moves from staff to staff until the start's staff is reached. A staff whose row is
            // at or beyond the start's goes up, one with a smaller row goes down. If the measures
            // run out first, pEnd is null and no slur is made.
            while (pEnd && pEnd->GetStaff() != open.startMeasure->GetStaff()) {
                const int row = pEnd->GetStaff()->GetPosition();
                pEnd = row >= startRow ? pEnd->GetUpMeasure(false) : pEnd->GetDownMeasure(false);
            }
            if (pEnd) {
                if (CSlurChunkData* pSlur = CSlurChunkData::Create(m_pOperator, open.startMeasure, open.startPosition,
                                                                   pEnd, std::min(kMeasureEnd, position + 1))) {
                    pSlur->ChangeVoice(m_pOperator, open.voice);
                    // Only a placement of 2, below, passes true here; above and no placement both
                    // pass false.
                    pSlur->GetPositionFromStems(m_pOperator, open.placement == 2);
                    m_slurs.push_back(pSlur);
                }
            }
            // Cleared even when no slur came of it, so a second stop with the same number does
            // nothing.
            open.startMeasure = nullptr;
            break;
        }
        case 3:
            // A continuation in another voice replaces the start's voice with -1, and the stop
            // then hands that value to ChangeVoice.
            if (pStem->GetVoice() != open.voice)
                open.voice = -1;
            break;
        default:
            break;
        }
    }
}

// Creates one symbol for each child found in kDynamics, so an element holding "p" and "f" yields
// two at the same position. Without a measure nothing happens.
void CMusicXMLImport::Import__dynamic(const CVQXmlElement& element, CMeasure* pMeasure, int32_t nPosition)
{
    if (!pMeasure)
        return;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        for (const DynamicKind& dynamic : kDynamics) {
            if (pChild->Name() == dynamic.name) {
                CDynaSymbolChunk::Create(m_pOperator, pMeasure, dynamic.kind, nPosition);
                break;
            }
        }
    }
}

// Writes the marks of one note into the stem's articulation bytes, -1 for above and 1 for below.
// Marks without a written side are only noted in m_engravedMarks and wait for PlaceEngravedMarks.
// pStem is used without a test, so it must not be null.
void CMusicXMLImport::ApplyArticulations(const SXmlNoteData& data, CStemChunk* pStem)
{
    if (data.staccato == 0 && data.accent == 0 && data.strongAccent == 0 && data.tenuto == 0)
        return;
    // Starts from what the stem already has, so marks set by an earlier note of the same stem
    // survive.
    CStemArticulation articulation = pStem->GetArticulation();
    // One bit for each waiting byte: staccato and tenuto without a side set bits 0 and 4, which
    // makes 17.
    uint32_t engraved = 0;
    const auto set = [&](size_t nByte, int32_t nPlacement) {
        if (nPlacement == 3)
            engraved |= uint32_t{1} << nByte;
        else if (nPlacement != 0)
            articulation.bytes[nByte] = static_cast<int8_t>(nPlacement == 2 ? 1 : -1);
    };
    set(0, data.staccato);
    set(1, data.accent);
    set(2, data.strongAccent);
    set(4, data.tenuto);
    pStem->SetArticulation(m_pOperator, articulation);
    // The side follows the stem, which a beam or the voices of the event may still turn.
    if (engraved != 0)
        m_engravedMarks.emplace_back(pStem, engraved);
}

// Gives the waiting marks their side from the stem's state at this moment, so it has to run after
// beams and voices are settled; a stem turned later would keep its marks on the old side. Bytes
// whose bit is not set keep the side the file wrote.
void CMusicXMLImport::PlaceEngravedMarks()
{
    // The import removes no stem: each one waiting is still in the score.
    for (const auto& [pStem, bytes] : m_engravedMarks) {
        CStemArticulation articulation = pStem->GetArticulation();
        for (size_t byte = 0; byte < CStemArticulation::kSize; ++byte) {
            if ((bytes >> byte) & 1u)
                articulation.bytes[byte] = pStem->GetEngravedPlacement(byte);
        }
        pStem->SetArticulation(m_pOperator, articulation);
    }
    // The list holds bare stem pointers, so it is emptied once they are used, and a second call
    // finds nothing to do.
    m_engravedMarks.clear();
}

// Makes tuplets for notes that have a time modification but no written bracket. m_implicitTuplets
// holds one growing group per measure and voice, and each call can start, extend or close it.
// Since nDuration is added on each call, an event has to be passed once and in order of time.
void CMusicXMLImport::ApplyImplicitTuplet(const SXmlNoteData& data, CVerticalEventChunk* pVE, int64_t nVoice,
                                          int64_t nDuration)
{
    CMeasure* pMeasure = pVE->GetMeasure();
    const int32_t position = pVE->GetLogicalPos();
    const auto key = std::make_pair(static_cast<const CMeasure*>(pMeasure), nVoice);
    // Equal counts such as 3:3, or a count below 1, make no tuplet.
    const bool bModified = data.actualNotes != data.normalNotes && data.actualNotes >= 1 && data.normalNotes >= 1;
    auto open = m_implicitTuplets.find(key);
    // An unmodified note or another ratio ends the group. The tuplet itself stays in the score and
    // is just not extended any further.
    if (open != m_implicitTuplets.end()
        && (!bModified || open->second.actual != data.actualNotes || open->second.normal != data.normalNotes)) {
        m_implicitTuplets.erase(open);
        open = m_implicitTuplets.end();
    }
    // A note of a bracket the file writes, or one that no time modification shortens, is no
    // member of a tuplet the import makes up.
    if (data.tupletNotation && pMeasure)
        m_bracketedMeasures.insert(pMeasure);
    // Nor is a note of a measure whose tuplets the file brackets: one after a bracket's stop
    // belongs to that bracket or to one the file leaves unfinished.
    if (!bModified || data.tupletNotation || !pMeasure || m_bracketedMeasures.count(pMeasure) != 0)
        return;
    // The first note opens the group with a span from one position before the event to one after
    // it; later notes only move the end.
    if (open == m_implicitTuplets.end()) {
        CTupletChunkData* pTuplet = CTupletChunkData::Create(m_pOperator, pMeasure, std::max(0, position - 1), pMeasure,
                                                             std::min(kMeasureEnd, position + 1));
        if (!pTuplet)
            return;
        // SetData takes the actual count first, GetStringFor the normal count first.
        pTuplet->SetData(m_pOperator, data.actualNotes, data.normalNotes,
                         CTupletChunkData::GetStringFor(data.normalNotes, data.actualNotes));
        open = m_implicitTuplets.emplace(key, SImplicitTuplet{pTuplet, data.actualNotes, data.normalNotes, 0}).first;
    } else if (CLongChunkEnd* pEnd = open->second.tuplet->GetEndEnd()) {
        pEnd->MoveTo(m_pOperator, pMeasure, std::min(kMeasureEnd, position + 1));
        open->second.tuplet->CheckMeasures();
        open->second.tuplet->Reassociate();
    }
    // The group is whole when it lasts its normal count of a plain value: four quarters times
    // the normal count over its length is a power of two.
    SImplicitTuplet& group = open->second;
    // A negative duration counts as 0, and the cap keeps the sum from growing without bound.
    group.length = std::min(group.length + std::max<int64_t>(nDuration, 0), kMaxTime);
    // With 6 divisions to the quarter and a ratio of 3:2, whole is 48. Three eighths of length 2
    // bring the group to 2, 4 and 6, with ratios 24, 12 and 8; only 8 is a power of two, so the
    // group closes after the third. A quarter of 4 and an eighth of 2 close it just as well.
    const int64_t whole = int64_t{4} * m_nDivisions * group.normal;
    if (group.length > 0 && whole % group.length == 0) {
        const int64_t ratio = whole / group.length;
        if ((ratio & (ratio - 1)) == 0)
            m_implicitTuplets.erase(open);
    }
}

// Applies what belongs to the event as a whole: bracketed tuplets, lyric lines and dynamics.
// syllables is changed on the way, since held lines are filled in before they are written to the
// event.
void CMusicXMLImport::ApplyEventNotations(const SXmlNoteData& data, CVerticalEventChunk* pVE,
                                          std::vector<CLyricSyllabe>& syllables,
                                          const std::vector<uint32_t>& continuingLines)
{
    CMeasure* pMeasure = pVE->GetMeasure();
    const int32_t position = pVE->GetLogicalPos();
    // A count below 1 makes no tuplet: the model refuses it and would keep one of no ratio.
    if ((data.actualNotes != 1 || data.normalNotes != 1) && data.tupletNotation && data.actualNotes >= 1
        && data.normalNotes >= 1 && pMeasure) {
        // The first bracketed note under a number opens the tuplet, and a later one moves its end
        // past this event. Notes between them without a "tuplet" element need no step of their
        // own, because moving the end takes them into the span.
        const auto open = m_openTuplets.find(data.tupletNumber);
        if (open != m_openTuplets.end()) {
            if (CLongChunkEnd* pEnd = open->second->GetEndEnd())
                pEnd->MoveTo(m_pOperator, pMeasure, std::min(kMeasureEnd, position + 1));
            open->second->CheckMeasures();
            open->second->Reassociate();
        } else {
            // The time modification of a note counts every tuplet it lies in; a tuplet inside
            // others takes its own ratio, what is left after theirs.
            int64_t actual = data.actualNotes;
            int64_t normal = data.normalNotes;
            // For a quintuplet 5:4 inside a triplet 3:2 the note says 15:8. Multiplying crosswise
            // by the outer counts gives 30:24, which the common divisor 6 reduces to 5:4. Only
            // outer tuplets that begin in this measure take part.
            for (const auto& [number, pOuter] : m_openTuplets) {
                if (!pOuter || !pOuter->GetBeginEnd() || pOuter->GetBeginEnd()->GetParentMeasureObject() != pMeasure)
                    continue;
                actual *= std::max(1, pOuter->GetNormal());
                normal *= std::max(1, pOuter->GetActual());
                // Both numbers are at least 1 here, so the divisor is not 0. Reducing on each
                // turn, and leaving the loop above INT32_MAX, keeps the next product of two 32-bit
                // factors within 64 bits.
                const int64_t common = std::gcd(actual, normal);
                actual /= common;
                normal /= common;
                if (actual > INT32_MAX || normal > INT32_MAX)
                    break;
            }
            // Equal counts mean that nothing is left for the inner tuplet, as when a note says 3:2
            // inside an outer 3:2 and the product is 6:6. In that case, and when a count exceeds
            // 32 bits, the note's own counts are used.
            if (actual == normal || actual > INT32_MAX || normal > INT32_MAX) {
                actual = data.actualNotes;
                normal = data.normalNotes;
            }
            if (CTupletChunkData* pTuplet = CTupletChunkData::Create(m_pOperator, pMeasure, std::max(0, position - 1),
                                                                     pMeasure, std::min(kMeasureEnd, position + 1))) {
                const auto a = static_cast<int>(actual);
                const auto n = static_cast<int>(normal);
                pTuplet->SetData(m_pOperator, a, n, CTupletChunkData::GetStringFor(n, a));
                // Entered only after the ratio is worked out, so the new tuplet is not counted
                // among its own outer ones.
                m_openTuplets[data.tupletNumber] = pTuplet;
            }
        }
        // Frees the number for the next tuplet; the tuplet itself stays in the score. This also
        // works for a tuplet opened just above by the same note.
        if (data.tupletStop)
            m_openTuplets.erase(data.tupletNumber);
    }
    // A held line gets "_" only where the note has no text for it. After "glo" with an "extend", a
    // next note without a lyric receives "_" on that line, while the note that carries "glo" keeps
    // its text.
    for (const uint32_t line : continuingLines) {
        if (syllables.size() < line + 1)
            syllables.resize(line + 1);
        if (syllables[line].IsEmpty())
            syllables[line] = CLyricSyllabe(CString("_"), '_', line);
    }
    // Empty lines are passed on too, so each index up to the last gets its call.
    for (size_t line = 0; line < syllables.size(); ++line)
        pVE->SetLyricLine(m_pOperator, static_cast<uint32_t>(line), syllables[line]);
    // The dynamics stand one position before the event, but not below 0.
    for (const CVQXmlElement* pDynamics : data.dynamics)
        Import__dynamic(*pDynamics, pMeasure, std::max(0, position - 1));
}

} // namespace vq
