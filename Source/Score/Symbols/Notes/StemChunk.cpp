/*
 * Holds a chord's notes, articulation bytes and span links, moves them to and from the score file
 * and answers questions about pitches and marks. Notes enter through InsertNote or AddLoadedNote
 * into a storage that owns them, and a sort has to follow before its first and last note or its
 * extreme positions can be relied on. Slurs, octave lines, trills and dynamics are linked both
 * ways: the stem changes its own list first and then tells the span. Those lists sit behind one
 * pointer that stays empty until something joins.
 */
#include "Score/Symbols/Notes/StemChunk.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

#include <algorithm>

namespace vq {

namespace {

constexpr size_t kSpanList = 2;
constexpr int kForcedAccentByte = 9;
constexpr int kBowingByte = 8;
// Bytes 0 to 6 are scanned in a loop for both sides; bytes 8 and 9 are handled one by one, and
// byte 7 is loaded and saved but takes no part in the side tests.
constexpr int kLastPlacementByte = 6;
constexpr int kOrnamentAbove = 13;
constexpr int kOrnamentBelow = 14;

int32_t PositionOf(const CNoteChunk* pNote)
{
    // The staff bits lie above the step, so they decide a comparison first: 0x10000 sorts before
    // 0x80000, and that before 0x200000, whatever the step.
    return static_cast<int32_t>(pNote->GetPosition());
}

} // namespace

CStemArticulation::CStemArticulation()
{
    // The playback settings of a new record: the staccato, tenuto and accent percentages.
    bytes[kStaccatoLength] =
        static_cast<int8_t>(SymbolSettings::GetHiddenInt(kStaccatoLengthProperty, kDefaultStaccatoLength));
    bytes[kTenutoLength] =
        static_cast<int8_t>(SymbolSettings::GetHiddenInt(kTenutoLengthProperty, kDefaultTenutoLength));
    bytes[kAccentVelocity] =
        static_cast<int8_t>(SymbolSettings::GetHiddenInt(kAccentVelocityProperty, kDefaultAccentVelocity));
}

bool CStemArticulation::HasTopArticulation() const
{
    for (int i = 0; i <= kLastPlacementByte; ++i) {
        if (bytes[static_cast<size_t>(i)] < 0)
            return true;
    }
    // Bowing counts when negative, but the forced accent counts as above with either sign.
    return bytes[kBowingByte] < 0 || bytes[kForcedAccentByte] != 0;
}

bool CStemArticulation::HasBottomArticulation() const
{
    return std::any_of(bytes.begin(), bytes.begin() + kLastPlacementByte + 1, [](int8_t b) { return b > 0; });
}

void CStemArticulation::RemoveTopArticulation()
{
    for (int i = 0; i <= kLastPlacementByte; ++i) {
        if (bytes[static_cast<size_t>(i)] < 0)
            bytes[static_cast<size_t>(i)] = 0;
    }
    // These two are zeroed whatever their sign, while the loop takes negative values alone and
    // leaves the marks below in place.
    bytes[kBowingByte] = 0;
    bytes[kForcedAccentByte] = 0;
}

void CStemArticulation::RemoveBottomArticulation()
{
    for (int i = 0; i <= kLastPlacementByte; ++i) {
        if (bytes[static_cast<size_t>(i)] > 0)
            bytes[static_cast<size_t>(i)] = 0;
    }
}

CNoteChunksStorageType::~CNoteChunksStorageType()
{
    RemoveAll();
}

void CNoteChunksStorageType::Remove(const CNoteChunk* pNote)
{
    m_notes.remove(pNote);
}

void CNoteChunksStorageType::SortChunks()
{
    // Notes at equal positions keep their relative order.
    const auto byPosition = [](const CNoteChunk* a, const CNoteChunk* b) { return PositionOf(a) < PositionOf(b); };
    // Loaded and edited chords are mostly in order already; a stable sort would change nothing
    // and still allocate its buffer, even for a single note.
    if (!std::is_sorted(m_notes.begin(), m_notes.end(), byPosition))
        std::stable_sort(m_notes.begin(), m_notes.end(), byPosition);
    // The extremes are refreshed here and not in Add or Remove, so a changed list or a moved note
    // needs a sort before they are read. Without notes both are 0.
    m_nLowest = m_notes.empty() ? 0 : PositionOf(m_notes.front());
    m_nHighest = m_notes.empty() ? 0 : PositionOf(m_notes.back());
}

void CNoteChunksStorageType::RemoveAll()
{
    TSmallList<CNoteChunk*, 1> notes;
    // The list is emptied before the first delete, so anything that looks into the storage while a
    // note is destroyed finds no dangling pointer, and the loop walks a list nobody else can
    // change.
    notes.swap(m_notes);
    for (CNoteChunk* pNote : notes)
        delete pNote;
    m_nHighest = m_nLowest = 0;
}

int CNoteChunksStorageType::GetPosNum(const CNoteChunk* pNote) const
{
    const auto found = std::find(m_notes.begin(), m_notes.end(), pNote);
    return found == m_notes.end() ? -1 : static_cast<int>(found - m_notes.begin());
}

// Breve and whole start with height 0, which agrees with GetHeight; from the half on a stem starts
// seven steps long.
CStemChunk::CStemChunk(uint32_t id, ZAZ_DURATION nValue, int nDots)
    : TNoteOwningStem(kTag, id, nValue, nDots), m_nHeight(nValue >= kHalf ? kDefaultHeight : 0)
{
    PrepareLoadData();
}

CStemChunk::~CStemChunk()
{
    if (m_pSpans) {
        // The slurs are copied and the member cleared before any slur is told. If a slur calls
        // DeassociateSlur in turn, it finds nothing to erase, so the calls end there and the
        // loop's vector stays intact.
        const std::vector<CSlurChunkData*> slurs = m_pSpans->slurs;
        m_pSpans->slurs.clear();
        for (CSlurChunkData* pSlur : slurs)
            pSlur->DeassociateStem(this);
        // Lowered first, so GetOctavaModifier answers 0 while the lines are being left.
        SetRareFlag(kUnderOctaveLines, false);
        LeaveSpans(m_pSpans->all8s);
        LeaveSpans(m_pSpans->trills);
        LeaveSpans(m_pSpans->dynamics);
    }
    // The tremolo pointer lives in the span record, so it is read here while that record still
    // exists. The flag behind GetLongTremolo implies the record, because SetLongTremoloDirect
    // makes it before raising the flag.
    if (CLongTremoloChunkData* pTremolo = GetLongTremolo())
        pTremolo->ForgetStem(this);
}

const CStemChunk::Spans& CStemChunk::GetSpans() const
{
    // One shared empty record answers for the stems without spans, so reading the lists never
    // allocates one.
    static const Spans none;
    return m_pSpans ? *m_pSpans : none;
}

CStemChunk::Spans& CStemChunk::EnsureSpans()
{
    if (!m_pSpans)
        m_pSpans = std::make_unique<Spans>();
    return *m_pSpans;
}

template <class Span>
void CStemChunk::LeaveSpans(std::vector<Span*>& spans)
{
    // Copied and cleared first for the same reason as the slurs in the destructor: a span may call
    // back.
    const std::vector<Span*> copy = spans;
    spans.clear();
    for (Span* pSpan : copy)
        pSpan->DeassociateStem(this);
}

template <class Span>
void CStemChunk::JoinSpan(std::vector<Span*>& spans, Span* pSpan)
{
    if (!pSpan)
        return;
    // Listed before the span is told, so the span already finds itself here. The list is not
    // searched first; joining the same span twice would list it twice.
    spans.push_back(pSpan);
    pSpan->AssociateStem(this);
}

template <class Span>
void CStemChunk::LeaveSpan(std::vector<Span*>& spans, Span* pSpan)
{
    const size_t before = spans.size();
    spans.erase(std::remove(spans.begin(), spans.end(), pSpan), spans.end());
    // The span is told only if something was erased. When it calls back into the stem the size no
    // longer changes, and this test ends the exchange.
    if (pSpan && before != spans.size())
        pSpan->DeassociateStem(this);
}

void CStemChunk::AssociateAll8(CAll8ChunkData* pLine)
{
    JoinSpan(EnsureSpans().all8s, pLine);
    // The flag follows the list rather than the argument, so a null line leaves it correct too.
    SetRareFlag(kUnderOctaveLines, !m_pSpans->all8s.empty());
}

void CStemChunk::DeassociateAll8(CAll8ChunkData* pLine)
{
    if (!m_pSpans)
        return;
    LeaveSpan(m_pSpans->all8s, pLine);
    SetRareFlag(kUnderOctaveLines, !m_pSpans->all8s.empty());
}

void CStemChunk::AssociateDynamics(CDynamicCommonChunkData* pSpan)
{
    JoinSpan(EnsureSpans().dynamics, pSpan);
}

void CStemChunk::DeassociateDynamics(CDynamicCommonChunkData* pSpan)
{
    if (m_pSpans)
        LeaveSpan(m_pSpans->dynamics, pSpan);
}

void CStemChunk::AssociateTrill(CTrillChunkData* pTrill)
{
    JoinSpan(EnsureSpans().trills, pTrill);
}

void CStemChunk::DeassociateTrill(CTrillChunkData* pTrill)
{
    if (m_pSpans)
        LeaveSpan(m_pSpans->trills, pTrill);
}

int CStemChunk::GetOctavaModifier() const
{
    // The flag spares the many stems without octave lines a walk through the list.
    if (!HasRareFlag(kUnderOctaveLines))
        return 0;
    int octaves = 0;
    // Lines add up: two alto lines and one other give +1.
    for (const CAll8ChunkData* pLine : GetSpans().all8s)
        octaves += pLine->IsAlto() ? 1 : -1;
    return octaves;
}

bool CStemChunk::NamesSpan_Load(uint32_t id) const
{
    // With fewer than three id lists there is no span list to search, and the answer is false.
    if (m_IDLists.size() <= kSpanList)
        return false;
    const auto& ids = m_IDLists[kSpanList];
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void CStemChunk::AssociateSlur(CSlurChunkData* pSlur)
{
    if (!pSlur)
        return;
    // The same order as in JoinSpan: the own list first, then the slur.
    EnsureSpans().slurs.push_back(pSlur);
    pSlur->AssociateStem(this);
}

void CStemChunk::DeassociateSlur(CSlurChunkData* pSlur)
{
    if (!m_pSpans)
        return;
    std::vector<CSlurChunkData*>& slurs = m_pSpans->slurs;
    const size_t before = slurs.size();
    slurs.erase(std::remove(slurs.begin(), slurs.end(), pSlur), slurs.end());
    if (pSlur && before != slurs.size())
        pSlur->DeassociateStem(this);
}

void CStemChunk::Load(CZAZLoader& loader)
{
    CDurationChunk::Load(loader);
    auto& bytes = m_articulation.bytes;
    // Bytes 0 to 8 are read whatever the version. Byte 9 needs 513, the ornament bytes 517 and the
    // half-beam direction 519; a record of version 515 has byte 9 but neither of the others, which
    // keep the values they had before loading.
    for (int i = 0; i <= kBowingByte; ++i)
        loader.GetNumber(bytes[static_cast<size_t>(i)]);
    if (loader.GetVersion() >= kForcedAccentVersion)
        loader.GetNumber(bytes[kForcedAccentByte]);
    // The record holds these as bytes 12, 10 and 11, not in index order; SaveContents writes the
    // same sequence.
    loader.GetNumber(bytes[CStemArticulation::kAccentVelocity]);
    loader.GetNumber(bytes[CStemArticulation::kStaccatoLength]);
    loader.GetNumber(bytes[CStemArticulation::kTenutoLength]);
    if (loader.GetVersion() >= kOrnamentAccidentalVersion) {
        loader.GetNumber(bytes[kOrnamentAbove]);
        loader.GetNumber(bytes[kOrnamentBelow]);
    }
    loader.GetNumber(m_nHeight);
    if (loader.GetVersion() >= kHalfBeamVersion) {
        uint8_t halfBeam = 1;
        loader.GetNumber(halfBeam);
        SetHalfBeamDirection(halfBeam);
    }
    loader.LoadIDList(m_IDLists[kNoteList]);
    loader.LoadIDList(m_IDLists[kSpanList]);
    // Built from the note ids, so it has to follow the reading of that list.
    m_noteIndex.Build(m_IDLists[kNoteList]);
    loader.CheckRecordEnd();
}

void CStemChunk::AddLoadedNote(CNoteChunk* pNote)
{
    m_notes.Add(pNote);
    // Sorted after each note, so order and extremes hold throughout loading; notes that arrive in
    // order cost just the check.
    m_notes.SortChunks();
}

void CStemChunk::OnFinishLoading()
{
    TNoteOwningStem::OnFinishLoading();
    // The sort comes first because the sides are worked out from neighbouring notes.
    m_notes.SortChunks();
    ManageNoteSides();
}

void CStemChunk::PostRecogRecalculation()
{
    m_notes.SortChunks();
    ManageNoteSides();
}

void CStemChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CDurationChunk::SaveContents(saver, bCopyOnly);
    const auto& bytes = m_articulation.bytes;
    // All fields are written without a version test, so Load gets the same record back only when
    // the loader reports version 519 or later.
    for (int i = 0; i <= kForcedAccentByte; ++i)
        saver.AddNumber(bytes[static_cast<size_t>(i)]);
    saver.AddNumber(bytes[CStemArticulation::kAccentVelocity]);
    saver.AddNumber(bytes[CStemArticulation::kStaccatoLength]);
    saver.AddNumber(bytes[CStemArticulation::kTenutoLength]);
    saver.AddNumber(bytes[kOrnamentAbove]);
    saver.AddNumber(bytes[kOrnamentBelow]);
    saver.AddNumber(m_nHeight);
    // One byte, the width Load reads it with.
    saver.AddNumber(static_cast<uint8_t>(GetHalfBeamDirection()));
    // Chords of a few notes, written a save after a save: their ids go through the stack.
    constexpr size_t kFewNotes = 16;
    uint32_t few[kFewNotes];
    std::vector<uint32_t> many;
    uint32_t* ids = few;
    // Up to 16 ids stay in the array on the stack; the 17th note is the first to need the vector.
    if (m_notes.GetCount() > kFewNotes) {
        many.resize(m_notes.GetCount());
        ids = many.data();
    }
    size_t count = 0;
    for (const CNoteChunk* pNote : m_notes)
        ids[count++] = pNote->GetID();
    saver.AddIDList(ids, count);
    uint32_t spans[2];
    size_t spanCount = 0;
    // At most one beam and one tremolo, so two places are enough. NamesSpan_Load searches the
    // whole list and does not depend on their order.
    if (GetBeam())
        spans[spanCount++] = GetBeam()->GetID();
    if (CLongTremoloChunkData* pTremolo = GetLongTremolo())
        spans[spanCount++] = pTremolo->GetID();
    saver.AddIDList(spans, spanCount);
}

bool CStemChunk::InsertNote(CNoteBaseChunk* pNote)
{
    auto* pChord = dynamic_cast<CNoteChunk*>(pNote);
    // The cast would also let a class derived from CNoteChunk through; the tag narrows it to the
    // plain note. On false the stem has not taken the note over.
    if (!pChord || pNote->GetTag() != CNoteChunk::kTag)
        return false;
    // A note already here counts as success. Adding it again would make RemoveAll delete it twice.
    if (m_notes.GetPosNum(pChord) >= 0)
        return true;
    pChord->SetParent(this);
    m_notes.Add(pChord);
    // Add merely appends, so the order and the extremes are stale until this call has sorted the
    // notes.
    OnNotePitchAccidentalChange();
    MirrorNoteIn(pChord);
    return true;
}

void CStemChunk::RemoveNote(CNoteBaseChunk* pNote)
{
    auto* pChord = dynamic_cast<CNoteChunk*>(pNote);
    if (!pChord)
        return;
    // Takes the note out without deleting it; from here on the stem no longer owns it.
    m_notes.Remove(pChord);
    OnNotePitchAccidentalChange();
}

int CStemChunk::GetGraceType() const
{
    return GetVE() ? GetVE()->GetGraceType() : 0;
}

int CStemChunk::GetParam(int nParam) const
{
    switch (nParam) {
    case kStemParamHalfBeam:
        return static_cast<int>(GetHalfBeamDirection());
    case kStemParamStaccatoLength:
        return m_articulation.bytes[CStemArticulation::kStaccatoLength];
    case kStemParamTenutoLength:
        return m_articulation.bytes[CStemArticulation::kTenutoLength];
    case kStemParamAccentVelocity:
        return m_articulation.bytes[CStemArticulation::kAccentVelocity];
    default:
        return CDurationChunk::GetParam(nParam);
    }
}

void CStemChunk::SetParamDirect(int nParam, int nValue)
{
    switch (nParam) {
    case kStemParamHalfBeam:
        SetHalfBeamDirection(static_cast<uint32_t>(nValue));
        break;
    case kStemParamStaccatoLength:
        // The record keeps signed bytes, so a value has to lie between -128 and 127 to come back
        // unchanged from GetParam.
        m_articulation.bytes[CStemArticulation::kStaccatoLength] = static_cast<int8_t>(nValue);
        break;
    case kStemParamTenutoLength:
        m_articulation.bytes[CStemArticulation::kTenutoLength] = static_cast<int8_t>(nValue);
        break;
    case kStemParamAccentVelocity:
        m_articulation.bytes[CStemArticulation::kAccentVelocity] = static_cast<int8_t>(nValue);
        break;
    default:
        CDurationChunk::SetParamDirect(nParam, nValue);
        break;
    }
}

CNoteChunk* CStemChunk::GetLastNote() const
{
    return m_notes.GetCount() ? m_notes.GetNoteOnPos(m_notes.GetCount() - 1) : nullptr;
}

CNoteChunk* CStemChunk::CreateNote(uint32_t id)
{
    auto* pNote = new CNoteChunk(id, 0, 0);
    // The stem owns the note from here; the caller gets a pointer to use, not to delete.
    InsertNote(pNote);
    return pNote;
}

CNoteChunk* CStemChunk::FindNote(uint32_t nPosition) const
{
    for (CNoteChunk* pNote : m_notes) {
        // The whole word is compared, staff bits included, so the same step on another staff is
        // not a match.
        if (pNote->GetPosition() == nPosition)
            return pNote;
    }
    return nullptr;
}

CNoteChunk* CStemChunk::FindNoteWithMusicPitch(int nLetterPitch) const
{
    for (CNoteChunk* pNote : m_notes) {
        // Compares the cached pitch, which is current only once CalculateMusicPitches has run for
        // the note's staff.
        if (pNote->GetMusicPitch() == nLetterPitch)
            return pNote;
    }
    return nullptr;
}

CNoteChunk* CStemChunk::FindNoteWithMidiPitch(int nPitch) const
{
    for (CNoteChunk* pNote : m_notes) {
        if (pNote->GetMidiPitch(false) == nPitch)
            return pNote;
    }
    return nullptr;
}

// The notes lie in ascending order of their position words.
CNoteChunk* CStemChunk::GetTopArpeggioNote() const
{
    // Walks down from the highest note; the iterator steps back before it is read, so end() itself
    // is never touched.
    for (auto it = m_notes.end(); it != m_notes.begin();) {
        if ((*--it)->IsInArpeggio())
            return *it;
    }
    return nullptr;
}

CNoteChunk* CStemChunk::GetBottomArpeggioNote() const
{
    for (CNoteChunk* pNote : m_notes) {
        if (pNote->IsInArpeggio())
            return pNote;
    }
    return nullptr;
}

void CStemChunk::SetupAccidentalsModifiers(CAccidentalModifiers& modifiers, uint32_t nSelector,
                                           const CVeBaseChunk* pInForce) const
{
    // A source named by the caller wins over the event's own. With neither, the table of
    // accidentals is left as it is.
    if (!pInForce && GetVE())
        pInForce = GetVE()->GetInForceForSide(nSelector);
    const CClefChunk* pClef = pInForce ? pInForce->GetClef() : nullptr;
    if (!pClef || pClef->GetEffectiveType() == CLEF_PERCUSSION || pClef->GetEffectiveType() == CLEF_TABULATURE)
        return;
    for (const CNoteChunk* pNote : m_notes) {
        if (pNote->GetStaffSide() == nSelector)
            pNote->ApplyAccidental(pClef, modifiers);
    }
}

void CStemChunk::CalculateMusicPitches(uint32_t nSelector, const CVeBaseChunk* pInForce) const
{
    if (!pInForce && GetVE())
        pInForce = GetVE()->GetInForceForSide(nSelector);
    // With nothing in force the notes keep the pitches cached earlier.
    if (!pInForce)
        return;
    for (CNoteChunk* pNote : m_notes) {
        if (pNote->GetStaffSide() == nSelector)
            pNote->CalculateMusicPitch(pInForce->GetClef(), pInForce->GetAccidentalsAfter());
    }
}

bool CStemChunk::HasTopArticulation() const
{
    // A fermata's sign follows the placement bytes: negative above, positive below.
    return GetFermata() < 0 || m_articulation.HasTopArticulation();
}

bool CStemChunk::HasBottomArticulation() const
{
    return GetFermata() > 0 || m_articulation.HasBottomArticulation();
}

namespace {

// One edge over the notes recognition found; the fallback when it found none.
template <class Edge, class Better>
int32_t RecogEdgeOfNotes(const CNoteChunksStorageType& notes, int32_t nNone, Edge edge, Better better)
{
    int32_t result = nNone;
    for (const CNoteChunk* pNote : notes) {
        const CRecogRect& rect = pNote->GetRecogRect();
        // The first recognised rectangle replaces the fallback without being compared to it. Later
        // ones have to be better, and notes without a rectangle are passed over.
        if (rect.HasRect() && (result == nNone || better(edge(rect.GetRect()), result)))
            result = edge(rect.GetRect());
    }
    return result;
}

} // namespace

int32_t CStemChunk::GetRecogPosLeft() const
{
    // INT32_MAX for a stem without rectangles never wins a minimum taken over several stems. Right
    // and bottom, where the larger value counts, fall back to 0.
    return RecogEdgeOfNotes(
        m_notes, INT32_MAX, [](const CRect& r) { return r.left; }, std::less<int32_t>());
}

int32_t CStemChunk::GetRecogPosRight() const
{
    return RecogEdgeOfNotes(
        m_notes, 0, [](const CRect& r) { return r.right; }, std::greater<int32_t>());
}

int32_t CStemChunk::GetRecogPosTop() const
{
    return RecogEdgeOfNotes(
        m_notes, INT32_MAX, [](const CRect& r) { return r.top; }, std::less<int32_t>());
}

int32_t CStemChunk::GetRecogPosBottom() const
{
    return RecogEdgeOfNotes(
        m_notes, 0, [](const CRect& r) { return r.bottom; }, std::greater<int32_t>());
}

void CStemChunk::CloneNotesFrom(CScoreOperator* pOperator, const CStemChunk* pOther)
{
    // Cloning a stem from itself would walk the very list that new notes are added to.
    if (!pOther || pOther == this)
        return;
    // Positions keep their staff bits: a note without them would belong to no staff and sort
    // below the notes of the staff below.
    for (const CNoteChunk* pNote : pOther->GetNotes()) {
        // Only the position is handed on; the other note's accidental and further properties are
        // not.
        if (!FindNote(pNote->GetPosition()))
            CNoteChunk::Create(pOperator, this, pNote->GetPosition());
    }
}

int32_t CStemChunk::GetHeight() const
{
    // Breve and whole have no stem, whatever height is stored.
    if (GetDuration() <= kWhole)
        return 0;
    // While beamed, the height given by the beam replaces the own one, unless the beam has not set
    // any yet. m_nHeight stays untouched, so a stem that leaves its beam has its former height
    // again.
    if (IsBeamed() && m_nBeamHeight != kNoBeamHeight)
        return m_nBeamHeight;
    return m_nHeight;
}

} // namespace vq
