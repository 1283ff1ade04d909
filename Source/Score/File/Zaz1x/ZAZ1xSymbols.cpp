// The notes, chords and signatures of a 1.x staff block: events, stems, rests, notes, beams,
// ties, tuplets, arpeggios, clefs, key and time signatures. Every symbol is made with its
// references as ids, which the load resolves once the whole file is read.

#include "Score/File/Zaz1x/ZAZ1xImporter.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/Zaz1x/ZAZ1xTextBlockMgr.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"

#include <algorithm>

namespace vq {

namespace {

// Rests of this duration or more stand for a count of measures.
constexpr int32_t kMultiRestDuration = 10;
// The low seven bits are the measure count: a duration of 12 gives 12, and 140 gives 12 as well.
constexpr int32_t kMultiRestMask = 0x7F;
// Passed to AddStemID where stems and rests pass their voice, so an arpeggio does not share a
// voice's slot.
constexpr int kArpeggioSlot = 4;
// Durations below this one have no stem line (breve, whole).
constexpr int32_t kFirstStemmedDuration = 3;
// Durations below this one put a rest on its rectangle's bottom (breve, whole, half).
constexpr int32_t kFirstCentredRest = 4;

// A note value and dots as a current file's reading keeps them: within the values the model
// times.
ZAZ_DURATION ModelValue(int32_t nDuration)
{
    // Values outside the range move to the nearer limit. ImportStem makes its own tests on the
    // unclamped duration.
    return std::clamp<int32_t>(nDuration, CDurationChunk::kBreve, CDurationChunk::kShortest);
}

int ModelDots(int32_t nDots)
{
    return std::clamp<int32_t>(nDots, 0, CDurationChunk::kMaxDots);
}

// The x that events, clefs and signatures are placed by: the record's offset plus its left edge,
// so 40 and 10 give 50.
int32_t RecordX(const CZAZ1xChunk& record)
{
    return record.GetOffset() + record.GetRect().left;
}

template <class T>
T* LookupOrEmpty(std::unordered_map<int32_t, T*>& map, int32_t id)
{
    // A missing id gets an empty entry, as the old program's map did.
    return map[id];
}

} // namespace

// Records are handled strictly in file order, because most of them refer to what came before: an
// event is followed by its stems, a stem by its notes, a note by its ties. The handlers pass the
// current event, stem and note on through members, so reordering the records would attach symbols
// to the wrong owner.
void CZAZ1xImporter::ImportStaff(int nRow, int32_t nLineSpacing, int nResolution)
{
    (void)nResolution;
    const int32_t s = nLineSpacing;
    for (const auto& pRecord : m_chunks) {
        const CZAZ1xChunk& r = *pRecord;
        switch (r.GetTag()) {
        case ZAZTag("vrte"):
        // Grace events share the handler, which tells them apart by their tag.
        case ZAZTag("grcn"):
            ImportVert(nRow, r);
            break;
        case ZAZTag("stem"):
            ImportStem(nRow, r, s);
            break;
        case ZAZTag("not~"):
            ImportNote(nRow, r);
            break;
        case ZAZTag("beam"):
            ImportBeamSymbol(nRow, r, s);
            break;
        case ZAZTag("bea~"):
            ImportBeamRef(nRow, r, s);
            break;
        case ZAZTag("tieb"):
            ImportTieBegin(nRow, r);
            break;
        case ZAZTag("tie-"):
            ImportTieEnd(nRow, r);
            break;
        case ZAZTag("tupl"):
            ImportTuplet(nRow, r, s);
            break;
        case ZAZTag("tup~"):
            ImportTupletRef(nRow, r);
            break;
        case ZAZTag("arpg"):
            ImportArpeggio(nRow, r, s);
            break;
        case ZAZTag("clef"):
            ImportClef(nRow, r);
            break;
        case ZAZTag("kysg"):
            ImportKeySignature(nRow, r);
            break;
        case ZAZTag("tmsg"):
            ImportTimeSignature(nRow, r);
            break;
        case ZAZTag("dyns"):
        case ZAZTag("temp"):
        case ZAZTag("brth"):
        case ZAZTag("fing"):
        case ZAZTag("pedl"):
        case ZAZTag("guch"):
        case ZAZTag("temk"):
            ImportPlacedMark(nRow, r, s);
            break;
        case ZAZTag("text"):
            ImportText(nRow, r, s);
            break;
        case ZAZTag("repe"):
            ImportJumpSymbol(nRow, r);
            break;
        case ZAZTag("dyna"):
        case ZAZTag("cres"):
        case ZAZTag("all8"):
        case ZAZTag("acct"):
        case ZAZTag("ritt"):
        case ZAZTag("tril"):
        case ZAZTag("slur"):
            ImportSpan(nRow, r, s);
            break;
        case ZAZTag("pedd"):
            ImportLongPedal(nRow, r, s);
            break;
        case ZAZTag("ped^"):
            ImportLongPedalStep(nRow, r);
            break;
        default:
            break;
        }
    }
    // Has to wait for the whole block: an event read late may still turn out to be the earliest of
    // its measure.
    PlaceLeadingMarksAtFirstEvents();
}

void CZAZ1xImporter::PlaceLeadingMarksAtFirstEvents()
{
    // The older program kept a bar's first dynamic or chord name at the bar's left edge, ahead of
    // a note spaced into the bar; the mark belongs to that note and stands under or over it.
    for (CMeasureChunk* pMark : m_noteMarks) {
        // A measure in which this block placed no event has no entry, and its marks stay where
        // they are.
        const auto first = m_firstEvents.find(pMark->GetParentID_Load());
        // Marks only ever move to the right: with the first event at 3000, a mark at 500 goes to
        // 3000 and one at 5000 stays.
        if (first != m_firstEvents.end() && pMark->GetLogicalPos() < first->second)
            pMark->SetLogicalPos(first->second);
    }
    // Both collections belong to one staff block; entries left over would mix this staff's events
    // with those of the next.
    m_noteMarks.clear();
    m_firstEvents.clear();
}

// Opens a new event, to which the stems, rests, arpeggios and tuplets read after it belong until
// the next event record.
void CZAZ1xImporter::ImportVert(int nRow, const CZAZ1xChunk& record)
{
    auto* pVE = Make<CVerticalEventChunk>();
    m_pVE = pVE;
    if (Place(pVE, nRow, RecordX(record))) {
        // Keeps the smallest position for each measure, since records need not come in order of
        // position: 4000 followed by 2500 leaves 2500.
        const auto [it, bNew] = m_firstEvents.emplace(pVE->GetParentID_Load(), pVE->GetLogicalPos());
        if (!bNew)
            it->second = std::min(it->second, pVE->GetLogicalPos());
    }
    // A reference of 0 means the event has no lyrics.
    if (record.GetTextReference() != 0) {
        std::vector<CString> syllables;
        std::vector<char> separators;
        m_texts.GetLyric(record.GetTextReference(), syllables, separators);
        for (size_t i = 0; i < syllables.size(); ++i) {
            const auto nLine = static_cast<uint32_t>(i);
            // A syllable's index is also its lyric line. The separators are read by the same
            // index, so GetLyric must deliver one for each syllable.
            pVE->SetLyricLineDirect(CLyricSyllabe(syllables[i], separators[i], nLine), nLine);
        }
    }
    // Must be set before the event's stems are read, because ImportStem shortens a stem according
    // to the event's grace type.
    if (record.GetTag() == ZAZTag("grcn"))
        pVE->SetGraceType(kGraceAppoggiatura);
    if (record.IsHidden())
        pVE->SetHiddenDirect(true);
}

// A record turns into one of three things: a measure count on the column, a rest, or a stem that
// the following notes join. Without a current event it is dropped.
void CZAZ1xImporter::ImportStem(int nRow, const CZAZ1xChunk& record, int32_t s)
{
    (void)nRow;
    if (!m_pVE)
        return;
    const int32_t nDuration = record.GetDuration();
    if (record.IsRest()) {
        if (nDuration >= kMultiRestDuration) {
            // The references are still ids at this stage, so the way from the event to its measure
            // and on to its column goes through lookups. If one of them fails, the count is
            // dropped.
            auto* pMeasure = dynamic_cast<CMeasure*>(FindObjectByID(m_pVE->GetParentID_Load()));
            auto* pSystem = pMeasure ? dynamic_cast<CSystem*>(FindObjectByID(pMeasure->GetSystemID_Load())) : nullptr;
            if (pSystem)
                pSystem->SetMultiRest(nDuration & kMultiRestMask);
            return;
        }
        auto* pRest = Make<CRestChunk>(ModelValue(nDuration), ModelDots(record.GetNumDots()));
        m_pVE->AddStemID(pRest->GetID(), record.GetVoice());
        pRest->SetVoice(record.GetVoice());
        pRest->SetVEID(m_pVE->GetID());
        pRest->SetFermataDirect(record.GetFermata());
        const CRect& rect = record.GetRect();
        // With a rectangle from 40 to 60, a half rest (3) is measured at 60 and a quarter rest (4)
        // at 50.
        const int32_t y = nDuration < kFirstCentredRest ? rect.bottom : (rect.top + rect.bottom) / 2;
        // Half a line spacing is one step. With spacing 20, a y of 40 gives 0x800877 - 1024 =
        // 0x800477, shifted to 0x8004. The product is taken in 64 bits so that a large y cannot
        // overflow, and a spacing of 0 counts as 1 to avoid dividing by zero.
        const int32_t nStep =
            static_cast<int32_t>(0x800877 - int64_t{512} * y / (s != 0 ? s : 1)) >> 8; // arithmetic shift
        // Rests on step 0x8004 or one step either side all go to 0x8004 with the mark. With
        // spacing 20, a y of 30 gives 0x8005 and snaps, while 60 gives 0x8002 and is kept as
        // 0x88002.
        const uint32_t nBase = (nStep == 0x8003 || nStep == 0x8004 || nStep == 0x8005)
                                   ? 0x88004u
                                   : (static_cast<uint32_t>(nStep) | kStepMark);
        pRest->SetBasePitchDirect(nBase);
        if (record.IsHidden())
            pRest->SetHiddenDirect(true);
        // A rest closes the stem before it; otherwise notes or beam references that follow would
        // still be added to that stem.
        m_pStem = nullptr;
        m_bStemRecord = false;
        return;
    }
    auto* pStem = Make<CStemChunk>(ModelValue(nDuration), ModelDots(record.GetNumDots()));
    m_pStem = pStem;
    m_bStemRecord = true;
    // The beam's heights are taken from this record's rectangle and direction, not from the stem
    // object, so they are kept until the next stem or rest.
    m_bStemRecordUp = record.IsStemUp();
    m_stemRecordRect = record.GetRect();
    m_pVE->AddStemID(pStem->GetID(), record.GetVoice());
    pStem->SetVoice(record.GetVoice());
    pStem->SetVEID(m_pVE->GetID());
    pStem->SetArticulationDirect(record.GetStemArticulation());
    // Stems of grace events get three quarters of the height: 40 becomes 30.
    if (m_pVE->GetGraceType() != kGraceNone)
        pStem->SetHeightDirect(pStem->GetHeight() * 3 / 4);
    pStem->SetFermataDirect(record.GetFermata());
    // A downward stem has a negative height, except that breves and wholes, which have no line,
    // get 0.
    if (!record.IsStemUp())
        pStem->SetHeightDirect(nDuration < kFirstStemmedDuration ? 0 : -pStem->GetOwnHeight());
    // The notes' sides are laid out once the stem has its notes (PostImportRecalculations).
    if (record.IsHidden())
        pStem->SetHiddenDirect(true);
}

void CZAZ1xImporter::ImportNote(int nRow, const CZAZ1xChunk& record)
{
    (void)nRow;
    // Without a current stem, as after a rest, the note is dropped.
    if (!m_pStem)
        return;
    // The record's pitch lacks the step mark that the model's pitches carry: 0x8004 becomes
    // 0x88004.
    auto* pNote = Make<CNoteChunk>(static_cast<uint32_t>(record.GetPitch()) | kStepMark,
                                   static_cast<uint8_t>(record.GetAccidental()));
    // Tie records carry no note of their own; they apply to the note remembered here.
    m_pNote = pNote;
    pNote->SetStemID(m_pStem->GetID());
    m_pStem->AddNoteID(pNote->GetID());
}

// Links span and staff in both directions. A row outside the line's staves leaves the span without
// a staff, and the caller carries on with it.
void CZAZ1xImporter::TakeStaff(CLongChunkData* pSpan, int nRow)
{
    if (nRow < 0 || nRow >= static_cast<int>(m_staves.size()))
        return;
    m_staves[static_cast<size_t>(nRow)]->AddLongSymbolID(pSpan->GetID());
    pSpan->SetStaffID(m_staves[static_cast<size_t>(nRow)]->GetID());
}

// The record that opens a beam also counts as its first reference, so the current stem joins at
// once. A beam with the same id read earlier is replaced in the map.
void CZAZ1xImporter::ImportBeamSymbol(int nRow, const CZAZ1xChunk& record, int32_t s)
{
    auto* pBeam = Make<CBeamChunkData>();
    TakeStaff(pBeam, nRow);
    m_beams[record.GetSymbolID()] = pBeam;
    ImportBeamRef(nRow, record, s);
}

void CZAZ1xImporter::ImportBeamRef(int nRow, const CZAZ1xChunk& record, int32_t s)
{
    (void)nRow;
    CBeamChunkData* pBeam = LookupOrEmpty(m_beams, record.GetSymbolID());
    // The remembered rectangle is only meaningful while a stem is current, hence the test of both
    // the stem and its flag.
    if (!pBeam || !m_pStem || !m_bStemRecord)
        return;
    pBeam->AddAssociatedID(m_pStem->GetID());
    // The beam meets the stem's free end: the top of an upward stem, the bottom of a downward one.
    const int32_t y = m_bStemRecordUp ? m_stemRecordRect.top : m_stemRecordRect.bottom;
    const int32_t p = MarkedPitchEx(y, s);
    // The stem has been added already, so a count of 1 means the first. Every later stem
    // overwrites the right height: with three stems, the left comes from the first and the right
    // ends up from the third.
    if (pBeam->GetNumAssociatedIDs() == 1)
        pBeam->SetLeftPitchExDirect(p);
    else
        pBeam->SetRightPitchExDirect(p);
    m_pStem->AddLongChunkID(pBeam->GetID());
}

void CZAZ1xImporter::ImportTieBegin(int nRow, const CZAZ1xChunk& record)
{
    if (!m_pNote)
        return;
    auto* pTie = Make<CTieChunkData>();
    TakeStaff(pTie, nRow);
    m_ties[record.GetSymbolID()] = pTie;
    // y grows downward, so the direction is set when the second point lies below the first; equal
    // heights keep the default.
    if (record.GetPoint(0).y < record.GetPoint(1).y)
        pTie->SetPropertyDirect(CTieChunkData::kPropertyDirection, 1);
    if (record.IsHidden())
        pTie->SetHiddenDirect(true);
    // The flags run opposite ways: true names the tie's first note, whereas on the note false
    // stands for the tie that starts there. ImportTieEnd uses both the other way round.
    pTie->SetNoteID(true, m_pNote->GetID());
    m_pNote->SetTieID(false, pTie->GetID());
}

void CZAZ1xImporter::ImportTieEnd(int nRow, const CZAZ1xChunk& record)
{
    (void)nRow;
    if (!m_pNote)
        return;
    CTieChunkData* pTie = LookupOrEmpty(m_ties, record.GetSymbolID());
    // An end whose beginning was never read, or was dropped for want of a note, finds an empty
    // entry and is ignored.
    if (!pTie)
        return;
    pTie->SetNoteID(false, m_pNote->GetID());
    m_pNote->SetTieID(true, pTie->GetID());
}

void CZAZ1xImporter::ImportTuplet(int nRow, const CZAZ1xChunk& record, int32_t s)
{
    if (!m_pVE)
        return;
    auto* pTuplet = Make<CTupletChunkData>();
    TakeStaff(pTuplet, nRow);
    const CRect& rect = record.GetRect();
    // Both ends get the height of the rectangle's middle, so the bracket starts out level.
    const int32_t p = MarkedPitchEx((rect.top + rect.bottom) / 2, s);
    pTuplet->SetParamDirect(0, p);
    pTuplet->SetParamDirect(1, p);
    int nFirst = 0;
    int nSecond = 0;
    CString strText;
    record.GetTupletData(nFirst, nSecond, strText);
    pTuplet->SetData(nFirst, nSecond, strText);
    // The record's own voice is not used; after a rest there is no current stem and the tuplet
    // keeps the voice it was made with.
    if (m_pStem)
        pTuplet->SetVoiceDirect(m_pStem->GetVoice());
    const uint32_t nMeasureID = m_pVE->GetParentID_Load();
    auto* pBegin = Make<CLongChunkEnd>(ZAZTag("tup["));
    auto* pEnd = Make<CLongChunkEnd>(ZAZTag("tup]"));
    pBegin->SetParentID(nMeasureID);
    pEnd->SetParentID(nMeasureID);
    pBegin->SetLongChunkDataID(pTuplet->GetID());
    pEnd->SetLongChunkDataID(pTuplet->GetID());
    // The markers enclose the event by one position on each side, held within the measure: an
    // event at 0 gives 0 and 1, one at 32768 gives 32767 and 32768.
    pBegin->SetLogicalPos(std::max(m_pVE->GetLogicalPos() - 1, 0));
    pEnd->SetLogicalPos(std::min(m_pVE->GetLogicalPos() + 1, kPositionEnd));
    // Only the end marker is kept by id, because later references move the end and never the
    // beginning.
    m_tuplets[record.GetSymbolID()] = pEnd;
    pTuplet->SetEndsIDs(pBegin->GetID(), pEnd->GetID());
    if (record.IsHidden())
        pTuplet->SetHiddenDirect(true);
    if (auto* pMeasure = dynamic_cast<CMeasure*>(FindObjectByID(nMeasureID)))
        pMeasure->AddChunkID(pBegin->GetID());
    // The end marker joins the measure it ends in once no later reference can move it.
    m_tupletEnds.push_back(pEnd);
}

// Each reference pulls the tuplet's end to just behind the current event, so the last one read
// decides where it ends.
void CZAZ1xImporter::ImportTupletRef(int nRow, const CZAZ1xChunk& record)
{
    (void)nRow;
    CLongChunkEnd* pEnd = LookupOrEmpty(m_tuplets, record.GetSymbolID());
    if (!pEnd || !m_pVE)
        return;
    // Compared before the parent is overwritten below, since afterwards the two ids would always
    // agree.
    if (pEnd->GetParentID_Load() != m_pVE->GetParentID_Load())
        Repaired(Repair::TupletEndMoved, "a tuplet ending in a later measure: its end joins that measure");
    pEnd->SetParentID(m_pVE->GetParentID_Load());
    pEnd->SetLogicalPos(std::min(m_pVE->GetLogicalPos() + 1, kPositionEnd));
}

void CZAZ1xImporter::ImportArpeggio(int nRow, const CZAZ1xChunk& record, int32_t s)
{
    (void)nRow;
    if (!m_pVE)
        return;
    // The third value is reduced to a flag: 0 stays 0, anything else becomes 1.
    auto* pArpeggio = Make<CArpeggioChunk>(record.GetThirdValue() != 0 ? 1 : 0);
    pArpeggio->SetVEID(m_pVE->GetID());
    m_pVE->AddStemID(pArpeggio->GetID(), kArpeggioSlot);
    // Must be read before this arpeggio is stored under the same id, or it would find itself.
    CArpeggioChunk* pAbove = LookupOrEmpty(m_arpeggios, record.GetSymbolID());
    const CRect& rect = record.GetRect();
    pArpeggio->SetPitchesDirect(static_cast<int32_t>(static_cast<uint32_t>(YtoPitch(rect.top, s)) | kStepMark),
                                static_cast<int32_t>(static_cast<uint32_t>(YtoPitch(rect.bottom, s)) | kStepMark));
    if (pAbove) {
        // Arpeggios sharing an id form a chain. The earlier one keeps its upper link and gains
        // this one below; this one has nothing below yet. After A, B and C, B is linked to A and
        // C.
        pAbove->SetLinkIDs(pAbove->GetLinkID(true), pArpeggio->GetID());
        pArpeggio->SetLinkIDs(pAbove->GetID(), 0);
    }
    pArpeggio->SetDurationPropertyDirect(record.GetArpeggioProperty());
    m_arpeggios[record.GetSymbolID()] = pArpeggio;
    if (record.IsHidden())
        pArpeggio->SetHiddenDirect(true);
}

void CZAZ1xImporter::ImportClef(int nRow, const CZAZ1xChunk& record)
{
    CMeasure* pMeasure = nullptr;
    int32_t nPosition = 0;
    const int nColumn = CalculateMeasureLogicalPos(nRow, RecordX(record), pMeasure, nPosition);
    // The cell is checked before the clef is made; the measure used below relies on that check
    // too.
    Cell* pCell = CellAt(nRow, nColumn);
    if (!pCell)
        return;
    auto* pClef = Make<CClefChunk>();
    pClef->SetParentID(pMeasure->GetID());
    pMeasure->AddChunkID(pClef->GetID());
    // A change of clef stands at its own position within the measure. Another clef belongs to the
    // measure's start, at position 0, and takes up room there.
    if (record.IsClefChange()) {
        pClef->SetLogicalPos(nPosition);
    } else {
        pClef->SetLogicalPos(0);
        // The zone grows to the widest symbol at the measure's start and never shrinks: a right
        // edge of 340 in a column starting at 300 needs 40.
        pCell->nBeginZone = std::max(pCell->nBeginZone, record.GetRect().right - ColumnStart(nColumn));
    }
    pClef->SetClefTypeDirect(record.GetClefType());
    if (record.IsHidden())
        pClef->SetHiddenDirect(true);
}

void CZAZ1xImporter::ImportKeySignature(int nRow, const CZAZ1xChunk& record)
{
    CMeasure* pMeasure = nullptr;
    int32_t nPosition = 0;
    const int nColumn = CalculateMeasureLogicalPos(nRow, RecordX(record), pMeasure, nPosition);
    Cell* pCell = CellAt(nRow, nColumn);
    if (!pCell)
        return;
    int32_t nOffset = 0;
    const int32_t nRight = record.GetRect().right;
    const int32_t nStart = nRight >= TotalWidth() ? TotalWidth() : ColumnStart(GetSystemForPos(nRight, nOffset));
    auto* pKey = Make<CKeySignatureChunk>();
    pCell->nBeginZone = std::max(pCell->nBeginZone, nRight - nStart);
    // The measure keeps key signatures in a list of their own, so no logical position is set.
    pMeasure->AddKeySignatureID(pKey->GetID());
    pKey->Set(record.GetNumAccidentals(), static_cast<uint8_t>(record.GetAccidental()), true);
    if (record.IsHidden())
        pKey->SetHiddenDirect(true);
}

void CZAZ1xImporter::ImportTimeSignature(int nRow, const CZAZ1xChunk& record)
{
    CMeasure* pMeasure = nullptr;
    int32_t nPosition = 0;
    const int nColumn = CalculateMeasureLogicalPos(nRow, RecordX(record), pMeasure, nPosition);
    Cell* pCell = CellAt(nRow, nColumn);
    if (!pCell)
        return;
    int32_t nOffset = 0;
    const int32_t nRight = record.GetRect().right;
    const int32_t nStart = nRight >= TotalWidth() ? TotalWidth() : ColumnStart(GetSystemForPos(nRight, nOffset));
    // Done ahead of the returns below, so that each staff's measure gets its room even when the
    // column has its time signature already.
    pCell->nBeginZone = std::max(pCell->nBeginZone, nRight - nStart);
    CSystem* pSystem = m_columns[static_cast<size_t>(nColumn)];
    // A time signature belongs to the column and serves all its staves; the first row to bring one
    // decides, and those of later rows are passed over.
    if (pSystem->HasTimeSignatureID())
        return;
    int nNumerator = 0;
    int nDenominator = 0;
    record.GetTimeSignatureData(nNumerator, nDenominator);
    // The column stays without a time signature here, so a later row can still supply one.
    if (nNumerator == 0 && nDenominator == 0) {
        Repaired(Repair::EmptyTimeSignature, "a time signature of 0/0: none made");
        return;
    }
    auto* pTime = Make<CTimeSignatureChunk>();
    pSystem->SetTimeSignatureID(pTime->GetID());
    // A lone number is stored in the first place: a record with 0 and 3 becomes 3 and 0.
    if (nNumerator == 0)
        pTime->Set(nDenominator, 0, false);
    else
        pTime->Set(nNumerator, nDenominator, false);
    if (record.IsHidden())
        pTime->SetHiddenDirect(true);
}

} // namespace vq
