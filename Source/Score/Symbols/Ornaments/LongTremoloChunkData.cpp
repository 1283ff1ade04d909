/*
 * Holds a tremolo that alternates between two stems as one span of a staff, and supplies its
 * pieces, saved record and played notes. The two stems are its ends, and each stem links back to
 * the tremolo, so both sides of the link have to change together. Loading reads the stem ids first
 * and joins the stems as they are offered later; editing goes through the operator functions.
 * Whenever an end changes, CheckMeasures rebuilds the pieces, and RecalculateSelf can measure them
 * only after that.
 */
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Spans/SpanEdits.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <algorithm>

namespace vq {

namespace {

// Place in m_IDLists of the two stem ids: entry 0 names the first stem, entry 1 the second.
constexpr size_t kLongTremoloChunkDataStemList = 2;

} // namespace

CLongTremoloChunk::CLongTremoloChunk(uint32_t id, CLongTremoloChunkData* pData) : TSpanPiece(id, kTag, pData) {}

int CLongTremoloChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

CLongTremoloChunkData::CLongTremoloChunkData(uint32_t id) : TSpanData(id, kTag) {}

CLongTremoloChunkData::~CLongTremoloChunkData()
{
    // A back link is cleared only while it still points here, so a stem that has since joined
    // another tremolo keeps that one.
    for (CStemChunk* pStem : {m_pFirst, m_pSecond}) {
        if (pStem && pStem->GetLongTremolo() == this)
            pStem->SetLongTremoloDirect(nullptr);
    }
}

void CLongTremoloChunkData::PrepareLoadData()
{
    CLongChunkData::PrepareLoadData();
    // Load writes entries 0 and 1 by index, so both must exist before it runs.
    m_IDLists[kLongTremoloChunkDataStemList].resize(2);
}

void CLongTremoloChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    uint8_t strokes = 1;
    // The order and widths match SaveContents: first stem id, second stem id, then one byte of
    // strokes, all after the base data.
    loader.GetNumber(m_IDLists[kLongTremoloChunkDataStemList][0]);
    loader.GetNumber(m_IDLists[kLongTremoloChunkDataStemList][1]);
    loader.GetNumber(strokes);
    m_nStrokes = strokes;
    loader.CheckRecordEnd();
}

// Joins a stem only when both records agree: this one lists the stem's id and the stem names this
// tremolo. Stems may arrive in either order. With ids 7 and 9 loaded, stem 9 coming first fills
// m_pSecond, and stem 7 later fills m_pFirst. Objects other than stems go to the base class.
void CLongTremoloChunkData::ConnectSelfTo(CScoreObject* pObject)
{
    auto* pStem = dynamic_cast<CStemChunk*>(pObject);
    if (!pStem || pObject->GetTag() != CStemChunk::kTag) {
        CLongChunkData::ConnectSelfTo(pObject);
        return;
    }
    if (m_IDLists.size() <= kLongTremoloChunkDataStemList || m_IDLists[kLongTremoloChunkDataStemList].size() < 2)
        return;
    const uint32_t first = m_IDLists[kLongTremoloChunkDataStemList][0];
    const uint32_t second = m_IDLists[kLongTremoloChunkDataStemList][1];
    // One stem cannot be both ends; a stem whose record names another tremolo is not this one's.
    if (first == second || pStem->GetLongTremolo() || !pStem->NamesSpan_Load(GetID()))
        return;
    if (pStem->GetID() == first && !m_pFirst)
        m_pFirst = pStem;
    else if (pStem->GetID() == second && !m_pSecond)
        m_pSecond = pStem;
    else
        return;
    pStem->SetLongTremoloDirect(this);
}

// Returns true only when the tremolo has left its staff. With no list to take it, the object
// deletes itself, so the caller must not touch it after true. A tremolo that no staff holds loses
// its stems but stays alive, and the result is false.
bool CLongTremoloChunkData::RemoveSelfIfInvalid(CScoreObjectList* pRemoved)
{
    auto* pStaff = dynamic_cast<CStaff*>(GetStaffObject());
    const bool bInStaff = pStaff
                          && std::find(pStaff->GetLongSymbols().begin(), pStaff->GetLongSymbols().end(), this)
                                 != pStaff->GetLongSymbols().end();
    if (IsComplete() && bInStaff)
        return false;
    // Stems keep no link to a tremolo that leaves, nor to one that no staff took.
    for (CStemChunk* pStem : {m_pFirst, m_pSecond}) {
        // DeassociateDirect clears the members, but the loop runs over copies of the two pointers,
        // so the second stem is still reached.
        if (pStem)
            DeassociateDirect(pStem);
    }
    if (!bInStaff)
        return false;
    pStaff->RemoveLongSymbol(this);
    DeleteSpanPieces(m_pieces);
    if (pRemoved)
        pRemoved->AddTail(this);
    else
        delete this;
    return true;
}

bool CLongTremoloChunkData::IsComplete() const
{
    return m_pFirst && m_pSecond && m_pFirst != m_pSecond;
}

bool CLongTremoloChunkData::IsHidden() const
{
    return !IsComplete() || m_pFirst->IsHidden() || m_pSecond->IsHidden();
}

void CLongTremoloChunkData::CheckMeasures()
{
    const bool complete = IsComplete();
    // With an end missing, both measures are passed as null, even if the other stem is known.
    RebuildSpanPieces(this, m_pieces, dynamic_cast<CStaff*>(GetStaffObject()),
                      complete ? GetChunkMeasure(m_pFirst) : nullptr, complete ? GetChunkMeasure(m_pSecond) : nullptr);
}

void CLongTremoloChunkData::RecalculateSelf()
{
    if (m_pieces.empty() || !IsComplete())
        return;
    m_nTotalLength = LayOutSpanPieces(m_pieces, GetChunkCurrentPos(m_pFirst), GetChunkCurrentPos(m_pSecond));
    // Each stem is measured at the end it points to, so the two values can come from opposite
    // sides when the stem directions differ.
    auto end = [](const CStemChunk* pStem) {
        return pStem->IsStemDown() ? pStem->GetDownEnd(true) : pStem->GetUpEnd(true);
    };
    m_nFirstEnd = end(m_pFirst);
    m_nSecondEnd = end(m_pSecond);
}

// The ends are stems, set by AssociateDirect and ConnectSelfTo, so end objects are ignored.
void CLongTremoloChunkData::SetEnd(CLongChunkEnd*) {}

void CLongTremoloChunkData::RemoveEnd(CLongChunkEnd*) {}

bool CLongTremoloChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    SetProperty(pOperator, kStrokesProperty, 1);
    // The second stem is released before the first. AssociateDirect fills an empty m_pFirst before
    // m_pSecond, so taking these steps back in reverse puts each stem in its old place.
    for (CStemChunk* pStem : {m_pSecond, m_pFirst}) {
        if (pStem)
            DeassociateStem(pOperator, pStem);
    }
    DeleteSpanOp(pOperator, this);
    return true;
}

void CLongTremoloChunkData::Save(CZAZSaver& saver)
{
    // An incomplete tremolo writes no record at all.
    if (IsComplete())
        CLongChunkData::Save(saver);
}

void CLongTremoloChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CLongChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint32_t>(m_pFirst ? m_pFirst->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pSecond ? m_pSecond->GetID() : 0));
    saver.AddNumber(static_cast<uint8_t>(m_nStrokes));
}

int CLongTremoloChunkData::GetProperty(int nProperty) const
{
    return nProperty == kStrokesProperty ? m_nStrokes : CLongChunkData::GetProperty(nProperty);
}

void CLongTremoloChunkData::SetPropertyDirect(int nProperty, int nValue)
{
    if (nProperty == kStrokesProperty)
        SetNumDirect(nValue);
    else
        CLongChunkData::SetPropertyDirect(nProperty, nValue);
}

// The first stem decides the voice, the second only when there is no first; -1 means no stem.
int CLongTremoloChunkData::GetVoice() const
{
    if (m_pFirst)
        return m_pFirst->GetVoice();
    return m_pSecond ? m_pSecond->GetVoice() : -1;
}

// The second note starts where the first one's length ends: start 480 with a first length of 240
// puts it at 720. Each stem contributes the pitch of its last note only. A missing stem or a stem
// without notes gives an empty result.
std::vector<OrnamentPlayback::PlayedNote> CLongTremoloChunkData::Alternate(int32_t nStart, int32_t nFirstLength,
                                                                           int32_t nSecondLength,
                                                                           int nTicksPerQuarter) const
{
    const CNoteChunk* pFirst = m_pFirst ? m_pFirst->GetLastNote() : nullptr;
    const CNoteChunk* pSecond = m_pSecond ? m_pSecond->GetLastNote() : nullptr;
    if (!IsComplete() || !pFirst || !pSecond)
        return {};
    return OrnamentPlayback::AlternateTremolo({nStart, nFirstLength, pFirst->GetMidiPitch(false)},
                                              {nStart + nFirstLength, nSecondLength, pSecond->GetMidiPitch(false)},
                                              nTicksPerQuarter, m_nStrokes);
}

bool CLongTremoloChunkData::IsInverted() const
{
    const CStemChunk* pStem = m_pFirst ? m_pFirst : m_pSecond;
    return pStem && pStem->IsStemDown();
}

// The order of calls decides the ends: the first stem given becomes m_pFirst, the next m_pSecond.
// A stem that is already an end is ignored.
void CLongTremoloChunkData::AssociateDirect(CStemChunk* pStem)
{
    if (!pStem || pStem == m_pFirst || pStem == m_pSecond)
        return;
    (m_pFirst ? m_pSecond : m_pFirst) = pStem;
    pStem->SetLongTremoloDirect(this);
    // Pieces come first, because RecalculateSelf returns at once while there are none.
    CheckMeasures();
    RecalculateSelf();
}

void CLongTremoloChunkData::DeassociateDirect(CStemChunk* pStem)
{
    if (!pStem)
        return;
    if (pStem == m_pFirst)
        m_pFirst = nullptr;
    else if (pStem == m_pSecond)
        m_pSecond = nullptr;
    if (pStem->GetLongTremolo() == this)
        pStem->SetLongTremoloDirect(nullptr);
    CheckMeasures();
}

// Only compares the pointer and clears the matching end. Unlike DeassociateDirect, it neither
// touches the stem nor rebuilds the pieces.
void CLongTremoloChunkData::ForgetStem(const CStemChunk* pStem)
{
    if (pStem == m_pFirst)
        m_pFirst = nullptr;
    if (pStem == m_pSecond)
        m_pSecond = nullptr;
}

void CLongTremoloChunkData::AssociateStem(CScoreOperator* pOperator, CStemChunk* pStem)
{
    AssociateSpanOp(pOperator, this, pStem, true);
}

void CLongTremoloChunkData::DeassociateStem(CScoreOperator* pOperator, CStemChunk* pStem)
{
    AssociateSpanOp(pOperator, this, pStem, false);
}

CLongTremoloChunkData* CLongTremoloChunkData::CreateTremolo(CScoreOperator* pOperator, CStemChunk* pFirst,
                                                            CStemChunk* pSecond)
{
    CMeasure* pMeasure = GetChunkMeasure(pFirst);
    CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    if (!pStaff || !pSecond)
        return nullptr;
    auto* pData = dynamic_cast<CLongTremoloChunkData*>(CreateSpanOp(pOperator, pStaff, kTag, 0));
    if (!pData)
        return nullptr;
    // The first stem must be associated first to land in m_pFirst.
    pData->AssociateStem(pOperator, pFirst);
    pData->AssociateStem(pOperator, pSecond);
    return pData;
}

// Keeps the tremolo on the staff its stems stand on. If both moved to one other staff, the span
// follows them; if they are on different staves or one has no measure, the tremolo is removed. An
// incomplete one is left alone.
void CLongTremoloChunkData::CorrectStaffAttachment(CScoreOperator* pOperator)
{
    if (!IsComplete())
        return;
    CMeasure* pFirst = GetChunkMeasure(m_pFirst);
    CMeasure* pSecond = GetChunkMeasure(m_pSecond);
    CStaff* pStaff = pFirst ? pFirst->GetStaff() : nullptr;
    if (!pStaff || !pSecond || pSecond->GetStaff() != pStaff) {
        Remove(pOperator, nullptr);
        return;
    }
    if (pStaff != GetStaffObject())
        ChangeSpanStaffOp(pOperator, this, pStaff);
}

} // namespace vq
