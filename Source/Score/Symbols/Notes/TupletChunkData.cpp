/*
 * Keeps a tuplet's counts, text, voice and bracket heights, and the list of chunks that belong to
 * it. Membership is derived: ReassociateStems empties the list and refills it from the events
 * between the two markers, so it has to run after a marker or the voice changes. Timing, type
 * inference and bracket placement then read that list, taking its first and last entries as the
 * ends of the group. Edits given a recording operator become atoms of an undoable operation;
 * without one they are applied directly.
 */
#include "Score/Symbols/Notes/TupletChunkData.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int kCommandDuplet = 16498;
constexpr int kCommandCustom = 16503;
constexpr int kCommandSeptuplet = 16561;
// A bracket whose heights sum below this lies at or below staff position 0x8004.
constexpr int64_t kLowBracketSum = 0x11000802;
// The clearance ties the limits below together: 0x087ffd00 less 768 is 0x087ffa00, and 0x08800b00
// plus 768 is 0x08800e00. The bracket height therefore does not jump where a limit is crossed.
constexpr int32_t kBracketClearance = 768;
constexpr int32_t kLowestBelow = 0x087ffd00;
constexpr int32_t kBracketBelow = 0x087ffa00;
constexpr int32_t kHighestAbove = 0x08800b01;
constexpr int32_t kBracketAbove = 0x08800e00;

// A count from a file or a caller that would divide by zero reads as 1.
int32_t CountOrOne(int32_t nCount)
{
    return nCount < 1 ? 1 : nCount;
}

} // namespace

CTupletChunk::CTupletChunk(uint32_t id, CTupletChunkData* pData) : TSpanPiece(id, kTag, pData) {}

// The selection state is held by the shared data, so selecting one piece selects the tuplet in all
// its measures.
bool CTupletChunk::IsSelected() const
{
    return m_pData && m_pData->IsSelected();
}

void CTupletChunk::Select()
{
    if (m_pData)
        m_pData->Select();
}

void CTupletChunk::Unselect()
{
    if (m_pData)
        m_pData->Unselect();
}

bool CTupletChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                         unsigned int nModifiers)
{
    // The septuplet's number lies outside the contiguous range of the other tuplet commands and
    // needs its own test.
    const bool own =
        (nCommand >= static_cast<unsigned int>(kCommandDuplet) && nCommand <= static_cast<unsigned int>(kCommandCustom))
        || nCommand == static_cast<unsigned int>(kCommandSeptuplet);
    return IsSpanOperationRealizable(nToolFlags, own, nCommand, nModifiers);
}

// Looks the counts up as an exact pair: 3 in the time of 2 gives kCommandDuplet + 1, while 3 in
// the time of 4 is not in the table and falls through to the custom command.
int CTupletChunk::GetMainCommand(CStaffRect*)
{
    if (!m_pData)
        return kCommandCustom;
    static constexpr struct
    {
        int actual;
        int normal;
        int command;
    } kCommands[] = {{2, 3, kCommandDuplet},     {3, 2, kCommandDuplet + 1}, {4, 3, kCommandDuplet + 2},
                     {5, 4, kCommandDuplet + 3}, {6, 4, kCommandDuplet + 4}, {7, 4, kCommandSeptuplet}};
    for (const auto& entry : kCommands) {
        if (entry.actual == m_pData->GetActual() && entry.normal == m_pData->GetNormal())
            return entry.command;
    }
    return kCommandCustom;
}

std::pair<int64_t, int64_t> CTupletChunkData::Ratio::GetNoteDuration(int64_t nDuration) const
{
    // Multiplying before dividing keeps the precision, and the remainder tells the caller whether
    // the result is exact. For the ratio (2, 3), 100 gives 150 with remainder 0, and 101 gives 151
    // with remainder 1.
    const int64_t scaled = nDuration * second;
    const int64_t divisor = CountOrOne(first);
    return {scaled / divisor, scaled % divisor};
}

CTupletChunkData* CTupletChunkData::Create(CScoreOperator* pOperator, CMeasure* pBegin, int32_t nBegin, CMeasure* pEnd,
                                           int32_t nEnd)
{
    auto* pSpan = static_cast<CTupletChunkData*>(CreateMarkedSpan(
        pOperator, [](uint32_t id) -> CLongChunkData* { return new CTupletChunkData(id); }, pBegin, nBegin, pEnd,
        nEnd));
    if (pSpan) {
        // The pieces must exist first, because RecalculateSelf returns at once when there are
        // none.
        pSpan->CheckMeasures();
        pSpan->RecalculateSelf();
    }
    return pSpan;
}

CTupletChunkData::CTupletChunkData(uint32_t id) : TSpanData(id, kTag), m_strText("3") {}

CTupletChunkData::~CTupletChunkData()
{
    std::vector<CDurationChunk*> stems;
    // The list is emptied before the members are told, so a DeassociateStem call coming back from
    // one of them cannot disturb the loop.
    stems.swap(m_stems);
    for (CDurationChunk* pChunk : stems)
        pChunk->DeassociateTuplet(this);
}

// Reads the fields in the order SaveContents writes them. The version tests keep the reading
// position right for older records, which lack the voice or the heights; those members then keep
// their defaults, -1 for all voices and kDefaultHeight.
void CTupletChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    if (loader.GetVersion() >= kVoiceVersion) {
        int8_t voice = -1;
        loader.GetNumber(voice);
        // The voice indexes four slots of each event.
        m_nVoice = voice < -1 || voice > 3 ? -1 : voice;
    }
    uint16_t normal = 0;
    uint16_t actual = 0;
    loader.GetNumber(normal);
    loader.GetNumber(actual);
    m_nNormal = CountOrOne(normal);
    m_nActual = CountOrOne(actual);
    m_strText = loader.GetStringMFC(CEncodingConversion::kUtf8);
    if (loader.GetVersion() >= kHeightsVersion) {
        loader.GetNumber(m_nParam[0]);
        loader.GetNumber(m_nParam[1]);
    }
    loader.CheckRecordEnd();
}

void CTupletChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CLongChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<int8_t>(m_nVoice));
    saver.AddNumber(static_cast<uint16_t>(m_nNormal));
    saver.AddNumber(static_cast<uint16_t>(m_nActual));
    saver.AddStringMFC(m_strText, CEncodingConversion::kUtf8);
    saver.AddNumber(m_nParam[0]);
    saver.AddNumber(m_nParam[1]);
}

// Rebuilds the bracket pieces for the measures between the markers and then the membership, which
// also times the affected measures again. Call it after the markers have come to lie in other
// measures.
void CTupletChunkData::CheckMeasures()
{
    RebuildSpanPieces(this, m_pieces, dynamic_cast<CStaff*>(GetStaffObject()), GetMarkerMeasure(this, true),
                      GetMarkerMeasure(this, false));
    ReassociateStems();
}

void CTupletChunkData::RecalculateSelf()
{
    if (m_pieces.empty() || !GetBeginEnd() || !GetEndEnd())
        return;
    m_nTotalLength = LayOutSpanPieces(m_pieces, GetMarkerCurrentPos(GetBeginEnd()), GetMarkerCurrentPos(GetEndEnd()));
}

// Takes the recorded path only when the staff really lists this object under its id. Otherwise the
// object deletes itself, and after a true result from that path the caller must not touch it
// again.
bool CTupletChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    auto* pStaff = dynamic_cast<CStaff*>(GetStaffObject());
    if (RecordsAtoms(pOperator) && pStaff && pStaff->FindLongChunkByID(GetID()) == this) {
        pOperator->BeginOperation(0);
        // Heights, counts and text are set to the values they already have, which puts them into
        // the operation's record ahead of the removal.
        for (int param : {0, 1})
            SetParam(pOperator, param, GetParam(param));
        RecordAtom(*pOperator, std::make_unique<COpTupletSetData>(
                                   this, 0, TupletSetDataTraits::Value{m_nActual, m_nNormal, m_strText}));
        const bool bRemoved = RecordSpanRemoval(*pOperator, this);
        pOperator->FinishOperation();
        return bRemoved;
    }
    // Leaving the staff comes first, and a failure there ends the call with the markers and the
    // object intact. The markers go next, while this object can still name them.
    if (!pStaff || !pStaff->RemoveLongSymbol(this))
        return false;
    DeleteSpanMarkers(this);
    delete this;
    return true;
}

// Any value outside -1 to 3 becomes -1, which admits all voices. The member list stays as it was
// until ReassociateStems runs.
void CTupletChunkData::SetVoiceDirect(int nVoice)
{
    m_nVoice = nVoice < -1 || nVoice > 3 ? -1 : nVoice;
}

bool CTupletChunkData::IsOnTabulature() const
{
    const auto* pStaff = dynamic_cast<const CStaff*>(GetStaffObject());
    return pStaff && pStaff->IsTabulature();
}

int CTupletChunkData::GetEndOffset(int nLineDistance) const
{
    // A tablature notehead is half as wide.
    const int width = IsOnTabulature() ? nLineDistance * 9 / 16 : nLineDistance * 9 / 8;
    // A quarter of the width is added as a margin. For a line distance of 64 the result is 72 + 18
    // = 90, and on tablature 36 + 9 = 45.
    return width + width / 4;
}

void CTupletChunkData::Reassociate()
{
    ReassociateStems();
}

// The arguments are the normal count and then the actual count, but the text names the actual
// count first: (2, 3) gives "3", and (3, 5), which is not in the table, gives "5:3".
CString CTupletChunkData::GetStringFor(int nFirst, int nSecond)
{
    static constexpr struct
    {
        int first;
        int second;
        const char* text;
    } kTexts[] = {{3, 2, "2"}, {2, 3, "3"}, {3, 4, "4"}, {4, 5, "5"}, {4, 6, "6"}, {4, 7, "7"}};
    for (const auto& entry : kTexts) {
        if (entry.first == nFirst && entry.second == nSecond)
            return CString(entry.text);
    }
    CString text;
    text.Format("%i:%i", nSecond, nFirst);
    return text;
}

std::vector<CTupletChunkData::Ratio> CTupletChunkData::GetMostCommonRatios()
{
    return {{2, 3}, {3, 4}, {4, 5}, {4, 6}, {4, 7}};
}

bool CTupletChunkData::SetData(int nActual, int nNormal, const CString& strText)
{
    if (nActual < 1 || nNormal < 1)
        return false;
    m_nActual = nActual;
    m_nNormal = nNormal;
    m_strText = strText;
    return true;
}

bool CTupletChunkData::SetData(CScoreOperator* pOperator, const Ratio& ratio)
{
    // Ratio stores the normal count first while SetData expects the actual count first, hence the
    // swap.
    return SetData(pOperator, ratio.second, ratio.first, GetStringFor(ratio.first, ratio.second));
}

bool CTupletChunkData::SetData(CScoreOperator* pOperator, int nActual, int nNormal, const CString& strText)
{
    if (!RecordsAtoms(pOperator))
        return SetData(nActual, nNormal, strText);
    // Checked before recording, so that refused counts leave no atom behind in the undo record.
    if (nActual < 1 || nNormal < 1)
        return false;
    return RecordAtom(
        *pOperator, std::make_unique<COpTupletSetData>(this, 0, TupletSetDataTraits::Value{nActual, nNormal, strText}));
}

void CTupletChunkData::SetStringNumber(int n)
{
    static constexpr int kNormals[] = {3, 2, 3, 4, 4, 4, 12, 12, 12};
    if (n < 2 || n > 10)
        return;
    CString text;
    text.Format("%i", n);
    // The table starts at 2 notes, so 5 reads kNormals[3] and becomes 5 in the time of 4.
    SetData(n, kNormals[n - 2], text);
}

int CTupletChunkData::GetParam(int nWhich) const
{
    return nWhich == 0 || nWhich == 1 ? m_nParam[nWhich] : 0;
}

void CTupletChunkData::SetParamDirect(int nWhich, int nValue)
{
    if (nWhich == 0 || nWhich == 1)
        m_nParam[nWhich] = nValue;
}

void CTupletChunkData::SetParam(CScoreOperator* pOperator, int nWhich, int nValue)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpTupletParam>(this, nWhich, nValue));
    else
        COpTupletParam::DoIt(this, nWhich, nValue);
}

// The side follows from where the bracket lies now, not from the stems: two default heights sum to
// 0x11002000 and count as above. Both ends get the same height, so the bracket comes out level. A
// lowest stem end of 0x087ffc00 puts it at 0x087ff900, whereas stems that stay nearer the staff
// leave it at the fixed limit.
void CTupletChunkData::GetPitchesFromStems(CScoreOperator* pOperator)
{
    if (m_stems.empty())
        return;
    int32_t height = 0;
    if (static_cast<int64_t>(m_nParam[0]) + m_nParam[1] < kLowBracketSum) {
        int32_t lowest = GetChunkDownEnd(m_stems.front());
        for (const CDurationChunk* pChunk : m_stems)
            lowest = std::min(lowest, GetChunkDownEnd(pChunk));
        height = lowest < kLowestBelow ? lowest - kBracketClearance : kBracketBelow;
    } else {
        int32_t highest = 0;
        for (const CDurationChunk* pChunk : m_stems)
            highest = std::max(highest, GetChunkUpEnd(pChunk));
        // No member reported an upper end, so the bracket keeps its heights.
        if (highest == 0)
            return;
        height = highest >= kHighestAbove ? highest + kBracketClearance : kBracketAbove;
    }
    SetParam(pOperator, 0, height);
    SetParam(pOperator, 1, height);
}

CDurString CTupletChunkData::CreateDurationDataString() const
{
    CDurString string;
    for (const CDurationChunk* pChunk : m_stems)
        string.Add(*pChunk);
    return string;
}

bool CTupletChunkData::IsSingleBeamTuplet(bool bSkipNonStems, CBeamChunkData** ppBeam) const
{
    if (ppBeam)
        *ppBeam = nullptr;
    if (m_stems.empty())
        return false;
    CBeamChunkData* pBeam = nullptr;
    bool first = true;
    const CDurationChunk* pFirstStem = nullptr;
    const CDurationChunk* pLastStem = nullptr;
    for (const CDurationChunk* pChunk : m_stems) {
        if (pChunk->GetTag() != CStemChunk::kTag)
            continue;
        // The first stem fixes the beam, which may be null; any later stem with a different one
        // ends the test. Chunks of other kinds were skipped above and do not break the beam.
        if (first)
            pBeam = pChunk->GetBeam();
        else if (pChunk->GetBeam() != pBeam)
            return false;
        first = false;
        if (!pFirstStem)
            pFirstStem = pChunk;
        pLastStem = pChunk;
    }
    if (!pBeam)
        return false;
    // With a rest before two beamed stems, the beam's first stem is not the first member, so the
    // group passes only when bSkipNonStems is set.
    const CDurationChunk* pFirst = bSkipNonStems ? pFirstStem : m_stems.front();
    const CDurationChunk* pLast = bSkipNonStems ? pLastStem : m_stems.back();
    if (pBeam->GetFirstStem() != pFirst || pBeam->GetLastStem() != pLast)
        return false;
    if (ppBeam)
        *ppBeam = pBeam;
    return true;
}

// Adds up the members' written lengths and divides by the actual count to get the unit note. With
// 24 divisions, a quarter and an eighth in a triplet sum to 24 + 12 = 36, and 36 / 3 = 12 is an
// eighth without dots. The outputs are left alone when the result is false.
bool CTupletChunkData::InferTupletType(int nDivisions, int& nType, int& nDots) const
{
    if (m_stems.empty() || nDivisions <= 0)
        return false;
    const int32_t start = m_stems.front()->GetTimePos();
    const int32_t end = m_stems.back()->GetTimePos();
    // Tuplets around this one scale its members' written lengths; this one itself and those
    // inside it do not, so the average below is the written length of one member.
    auto counts = [this, start, end](const CTupletChunkData* pOther) {
        if (pOther == this || pOther->m_stems.empty())
            return false;
        const int32_t otherStart = pOther->m_stems.front()->GetTimePos();
        const int32_t otherEnd = pOther->m_stems.back()->GetTimePos();
        return otherStart < start || (otherStart == start && otherEnd >= end) || (otherStart > start && otherEnd > end);
    };
    int64_t sum = 0;
    for (const CDurationChunk* pChunk : m_stems) {
        const int value = pChunk->GetDuration();
        const int64_t base = value < CDurationChunk::kQuarter + 1
                                 ? static_cast<int64_t>(nDivisions) << (CDurationChunk::kQuarter - value)
                                 : static_cast<int64_t>(nDivisions) >> (value - CDurationChunk::kQuarter);
        int64_t length = base;
        for (int dot = 1; dot <= pChunk->GetNumDots(); ++dot)
            length += base >> dot;
        for (size_t n = 0; n < pChunk->GetNumTuplets(); ++n) {
            const CTupletChunkData* pOther = pChunk->GetTuplet(n);
            // Within an enclosing triplet, a member of 12 divisions counts as 12 * 2 / 3 = 8.
            if (counts(pOther))
                length = length * pOther->m_nNormal / pOther->m_nActual;
        }
        sum += length;
    }
    if (sum % m_nActual != 0)
        return false;
    // Both sides are scaled by 128 so that the shortest types stay whole numbers even when a
    // quarter has few divisions.
    const int64_t d128 = 128 * (sum / m_nActual);
    // Shortest type first: the 128th (code 9) lasts q / 32, the breve (code 1) 8q.
    for (int code = CDurationChunk::kShortest; code >= CDurationChunk::kBreve; --code) {
        const int64_t l128 = static_cast<int64_t>(nDivisions) << (11 - code);
        // A type with two dots reaches 1.75 times its plain length, so anything longer needs the
        // next longer type. With 24 divisions, a unit of 18 exceeds 1.75 sixteenths (10.5) but
        // fits the eighth, and at exactly 1.5 times 12 it gets one dot.
        if (4 * d128 > 7 * l128)
            continue;
        nType = code;
        nDots = d128 <= l128 ? 0 : (2 * d128 <= 3 * l128 ? 1 : 2);
        return true;
    }
    return false;
}

// Appends without looking for duplicates. The order of the calls is the order of the members, on
// which the first, last, next and previous queries depend.
void CTupletChunkData::AssociateStem(CDurationChunk* pChunk)
{
    if (pChunk)
        m_stems.push_back(pChunk);
}

void CTupletChunkData::DeassociateStem(CDurationChunk* pChunk)
{
    m_stems.erase(std::remove(m_stems.begin(), m_stems.end(), pChunk), m_stems.end());
}

void CTupletChunkData::DeassociateAllStems()
{
    // The loop runs over a copy, because a member that lets go may call DeassociateStem and erase
    // from m_stems meanwhile.
    const std::vector<CDurationChunk*> stems = m_stems;
    for (CDurationChunk* pChunk : stems)
        pChunk->DeassociateTuplet(this);
    m_stems.clear();
}

// Rebuilds the membership from the marker positions and the voice. Pointers and references into
// m_stems taken before the call are no longer valid after it.
void CTupletChunkData::ReassociateStems()
{
    // Members that leave change their measures' timing as much as those that join.
    std::vector<CMeasure*> touched;
    // Collected before the members are let go, since afterwards nothing here would lead to the
    // measures they leave.
    for (const CDurationChunk* pChunk : m_stems)
        touched.push_back(pChunk->GetParentMeasure());
    DeassociateAllStems();
    ForEachVEBetweenMarkers(this, [this, &touched](CVerticalEventChunk* pVE) {
        for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
            if (m_nVoice != -1 && slot != m_nVoice)
                continue;
            if (CDurationChunk* pChunk = pVE->GetVoiceChunk(slot))
                pChunk->AssociateTuplet(this);
        }
        // This only avoids runs of the same measure; the sort and unique below remove the
        // remaining repeats, so each measure is timed once.
        if (touched.empty() || touched.back() != pVE->GetMeasure())
            touched.push_back(pVE->GetMeasure());
    });
    // The members' lengths changed: their measures time again.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (CMeasure* pMeasure : touched) {
        if (pMeasure)
            pMeasure->SetupTimePositions(false);
    }
}

// Null means either that the chunk is the last member or that it is no member at all.
CDurationChunk* CTupletChunkData::GetNextStem(const CDurationChunk* pChunk) const
{
    const auto found = std::find(m_stems.begin(), m_stems.end(), pChunk);
    return found == m_stems.end() || found + 1 == m_stems.end() ? nullptr : *(found + 1);
}

CDurationChunk* CTupletChunkData::GetPrevStem(const CDurationChunk* pChunk) const
{
    const auto found = std::find(m_stems.begin(), m_stems.end(), pChunk);
    return found == m_stems.end() || found == m_stems.begin() ? nullptr : *(found - 1);
}

bool CTupletChunkData::IsFirst(const CDurationChunk* pChunk) const
{
    return !m_stems.empty() && m_stems.front() == pChunk;
}

bool CTupletChunkData::IsLast(const CDurationChunk* pChunk) const
{
    return !m_stems.empty() && m_stems.back() == pChunk;
}

// Compares events rather than chunks, so a chunk of another voice in the same event also counts as
// standing at the start.
bool CTupletChunkData::IsFirst(const CVerticalEventChunk* pVE) const
{
    return !m_stems.empty() && m_stems.front()->GetVE() == pVE;
}

bool CTupletChunkData::IsLast(const CVerticalEventChunk* pVE) const
{
    return !m_stems.empty() && m_stems.back()->GetVE() == pVE;
}

// Works in stages that each depend on the membership left by the one before: choose the voice, fit
// the markers to the beams, then place the bracket. The heights stay untouched until the end, so
// the side chosen at the start still holds when GetPitchesFromStems tests it again.
void CTupletChunkData::PostRecog_SetupPositionAndVoice()
{
    if (m_stems.empty())
        return;
    const bool low = static_cast<int64_t>(m_nParam[0]) + m_nParam[1] < kLowBracketSum;
    const CDurationChunk* pOuter = m_stems.front();
    for (const CDurationChunk* pChunk : m_stems) {
        if (low ? pChunk->GetDownEnd(false) < pOuter->GetDownEnd(false)
                : pChunk->GetUpEnd(false) > pOuter->GetUpEnd(false))
            pOuter = pChunk;
    }
    SetVoiceDirect(pOuter->GetVoice());
    ReassociateStems();

    const auto positionOf = [](const CDurationChunk* pChunk) {
        return pChunk->GetVE() ? pChunk->GetVE()->GetLogicalPos() : pChunk->GetLogicalPos();
    };
    // The index of the chunk among the beam's stems, -1 when it is none of them.
    const auto indexIn = [](const CBeamChunkData* pBeam, const CDurationChunk* pChunk) -> ptrdiff_t {
        const auto& stems = pBeam->GetStems();
        const auto it = std::find(stems.begin(), stems.end(), pChunk);
        return it == stems.end() ? -1 : it - stems.begin();
    };
    const auto lastIndex = [](const CBeamChunkData* pBeam) {
        return static_cast<ptrdiff_t>(pBeam->GetStems().size()) - 1;
    };
    // Membership is rebuilt after each marker move, so the code that follows must read m_stems
    // afresh and allow for it being empty.
    const auto move = [this](CLongChunkEnd* pMarker, int32_t nPosition) {
        if (pMarker)
            pMarker->PlaceAt(nPosition);
        ReassociateStems();
    };

    // A whole beam in the tuplet but for its first or last stem takes the beam in.
    if (!m_stems.empty() && !(m_stems.size() == 3 && m_strText == "3")) {
        CBeamChunkData* pBeam = m_stems.front()->GetBeam();
        if (pBeam && pBeam == m_stems.back()->GetBeam() && !pBeam->GetStems().empty()) {
            const ptrdiff_t first = indexIn(pBeam, m_stems.front());
            const ptrdiff_t last = indexIn(pBeam, m_stems.back());
            // At most one stem may be missing at either end. For a beam of four stems, members
            // from index 1 to 3 qualify, and the markers go one position outside the beam's first
            // and last stems.
            if ((last == lastIndex(pBeam) || last == lastIndex(pBeam) - 1) && (first == 0 || first == 1)) {
                const int32_t begin = positionOf(pBeam->GetStems().front());
                const int32_t end = positionOf(pBeam->GetStems().back());
                move(GetBeginEnd(), begin - 1);
                move(GetEndEnd(), end + 1);
            }
        }
    }
    // A last member that starts another beam: a two-stem beam comes in whole, a longer one
    // stays out.
    for (int pass = 0; pass < 2 && !m_stems.empty(); ++pass) {
        CBeamChunkData* pBeam = m_stems.back()->GetBeam();
        if (!pBeam || pBeam == m_stems.front()->GetBeam() || indexIn(pBeam, m_stems.back()) != 0)
            continue;
        const bool pair = lastIndex(pBeam) == 1;
        // A tuplet that already has three or more members does not take in the pair.
        if (pass == 0 && pair && m_stems.size() <= 2) {
            move(GetEndEnd(), positionOf(pBeam->GetStems().back()) + 1);
        } else if (pass == 1 && !pair) {
            // The end marker first steps in front of the foreign beam, which drops its stem, and
            // then settles right behind whichever member is now last.
            move(GetEndEnd(), positionOf(pBeam->GetStems().front()) - 1);
            if (!m_stems.empty())
                move(GetEndEnd(), positionOf(m_stems.back()) + 1);
        }
    }
    // A first member that ends another beam, the same way round.
    for (int pass = 0; pass < 2 && !m_stems.empty(); ++pass) {
        CBeamChunkData* pBeam = m_stems.front()->GetBeam();
        if (!pBeam || pBeam == m_stems.back()->GetBeam() || indexIn(pBeam, m_stems.front()) != lastIndex(pBeam))
            continue;
        const bool pair = lastIndex(pBeam) == 1;
        if (pass == 0 && pair && m_stems.size() <= 2) {
            move(GetBeginEnd(), positionOf(pBeam->GetStems().front()) - 1);
        } else if (pass == 1 && !pair) {
            move(GetBeginEnd(), positionOf(pBeam->GetStems().back()) + 1);
            if (!m_stems.empty())
                move(GetBeginEnd(), positionOf(m_stems.front()) - 1);
        }
    }
    ReassociateStems();
    // The null operator makes the new heights apply directly.
    GetPitchesFromStems(nullptr);
}

} // namespace vq
