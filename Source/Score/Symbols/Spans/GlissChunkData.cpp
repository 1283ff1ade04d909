#include "Score/Symbols/Spans/GlissChunkData.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure.h"
#include "Score/Model/PasteData.h"
#include "Score/Model/Staff.h"
#include "Score/Operations/AtomRecording.h"
#include "Score/Operations/OpLongChunkAtoms.h"
#include "Score/Operations/ScoreOperator.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <memory>

namespace vq {

namespace {

constexpr size_t kNoteList = 2;

CDurationChunk* StemOf(const CNoteChunk* pNote)
{
    return pNote ? pNote->GetParent() : nullptr;
}

} // namespace

CGlissChunk::CGlissChunk(uint32_t id, CGlissChunkData* pData) : TSpanPiece(id, kTag, pData) {}

int CGlissChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

CGlissChunkData::CGlissChunkData(uint32_t id) : TSpanData(id, kTag)
{
    PrepareLoadData();
}

CGlissChunkData::~CGlissChunkData()
{
    DeassociateDirect(m_pEnd);
    DeassociateDirect(m_pBegin);
}

bool CGlissChunkData::IsToCopy() const
{
    return m_pBegin && m_pEnd && m_pBegin->IsToCopy() && m_pEnd->IsToCopy();
}

bool CGlissChunkData::SelectedToCopy()
{
    CScoreObject::ToCopy(false);
    for (CNoteChunk* pNote : {m_pBegin, m_pEnd}) {
        if (pNote && pNote->IsSelected()) {
            pNote->ToCopy(true);
            CScoreObject::ToCopy(true);
        }
    }
    return IsToCopy();
}

void CGlissChunkData::PrepareLoadData()
{
    CLongChunkData::PrepareLoadData();
    if (m_IDLists.size() <= kNoteList)
        m_IDLists.resize(kNoteList + 1);
    m_IDLists[kNoteList].resize(2);
}

void CGlissChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    PrepareLoadData();
    loader.GetNumber(m_IDLists[kNoteList][0]);
    loader.GetNumber(m_IDLists[kNoteList][1]);
    loader.CheckRecordEnd();
}

void CGlissChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CLongChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint32_t>(m_pBegin ? m_pBegin->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pEnd ? m_pEnd->GetID() : 0));
}

void CGlissChunkData::ConnectSelfTo(CScoreObject* pObject)
{
    auto* pNote = dynamic_cast<CNoteChunk*>(pObject);
    if (!pNote || pNote->GetTag() != CNoteChunk::kTag) {
        CLongChunkData::ConnectSelfTo(pObject);
        return;
    }
    const uint32_t id = pNote->GetID();
    if (!m_pBegin && id == m_IDLists[kNoteList][0] && pNote->GetGlissandoID_Load(false) == GetID()
        && !pNote->GetGlissando(1)) {
        m_pBegin = pNote;
        pNote->SetGlissando(this, false);
    }
    if (!m_pEnd && id == m_IDLists[kNoteList][1] && pNote->GetGlissandoID_Load(true) == GetID()
        && !pNote->GetGlissando(0)) {
        m_pEnd = pNote;
        pNote->SetGlissando(this, true);
    }
}

bool CGlissChunkData::IsSound() const
{
    return m_pBegin && m_pEnd && m_pBegin != m_pEnd && m_pBegin->GetGlissando(1) == this
           && m_pEnd->GetGlissando(0) == this;
}

void CGlissChunkData::OnFinishLoading()
{
    m_bDropOnLoad = !IsSound();
}

bool CGlissChunkData::RemoveSelfIfInvalid(CScoreObjectList* pRemoved)
{
    if (!m_bDropOnLoad && IsSound())
        return false;
    if (auto* pStaff = dynamic_cast<CStaff*>(GetStaffObject()))
        pStaff->RemoveLongSymbol(this);
    DeassociateDirect(m_pEnd);
    DeassociateDirect(m_pBegin);
    DeleteSpanPieces(m_pieces);
    if (pRemoved)
        pRemoved->AddTail(this);
    else
        delete this;
    return true;
}

void CGlissChunkData::CheckMeasures()
{
    const bool sound = !m_bDropOnLoad && StemOf(m_pBegin) && StemOf(m_pEnd);
    RebuildSpanPieces(this, m_pieces, dynamic_cast<CStaff*>(GetStaffObject()),
                      sound ? GetChunkMeasure(StemOf(m_pBegin)) : nullptr,
                      sound ? GetChunkMeasure(StemOf(m_pEnd)) : nullptr);
    RecalculateSelf();
}

void CGlissChunkData::RecalculateSelf()
{
    if (m_pieces.empty())
        return;
    m_nTotalLength =
        LayOutSpanPieces(m_pieces, GetChunkCurrentPos(StemOf(m_pBegin)), GetChunkCurrentPos(StemOf(m_pEnd)));
    RecalculateDistances();
}

void CGlissChunkData::RecalculateDistances()
{
    // Side 1 puts the notehead left of the stem line.
    m_fBeginInset = m_pBegin && m_pBegin->GetSide() == 1 ? 0.3 : 1.3;
    m_fEndInset = m_pEnd && m_pEnd->GetSide() == 1 ? 1.3 : 0.3;
}

bool CGlissChunkData::IsUsefull()
{
    return m_pBegin && m_pEnd;
}

void CGlissChunkData::SetEnd(CLongChunkEnd*) {}

void CGlissChunkData::RemoveEnd(CLongChunkEnd*) {}

void CGlissChunkData::CopyParametersFrom(CScoreOperator*, CLongChunkData*) {}

bool CGlissChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // The notes let go of it as it is destroyed, end note first.
    return SpanPieces::RemoveSpan(this, pOperator, kDeleteName, [] {});
}

void CGlissChunkData::AssociateDirect(CNoteChunk* pNote)
{
    if (!pNote)
        return;
    const bool bEnd = m_pBegin != nullptr;
    (bEnd ? m_pEnd : m_pBegin) = pNote;
    pNote->SetGlissando(this, bEnd);
}

void CGlissChunkData::DeassociateDirect(CNoteChunk* pNote)
{
    if (!pNote)
        return;
    if (pNote == m_pEnd) {
        m_pEnd = nullptr;
        if (pNote->GetGlissando(0) == this)
            pNote->SetGlissando(nullptr, true);
    }
    if (pNote == m_pBegin) {
        m_pBegin = nullptr;
        if (pNote->GetGlissando(1) == this)
            pNote->SetGlissando(nullptr, false);
    }
}

void CGlissChunkData::ForgetNote(const CNoteChunk* pNote)
{
    if (m_pBegin == pNote)
        m_pBegin = nullptr;
    if (m_pEnd == pNote)
        m_pEnd = nullptr;
}

void CGlissChunkData::CorrectStaffAttachment(CScoreOperator* pOperator)
{
    if (m_pBegin && m_pEnd)
        CorrectBoundSpanStaff(this, pOperator, StemOf(m_pBegin), StemOf(m_pEnd));
}

CGlissChunkData* CGlissChunkData::Create(CScoreOperator* pOperator, CStaff* pStaff, CNoteChunk* pBegin,
                                         CNoteChunk* pEnd)
{
    if (!pStaff || !pBegin || !pEnd || pBegin == pEnd || pBegin->GetGlissando(1) || pEnd->GetGlissando(0))
        return nullptr;
    CScoreIdGenerator* pIds = pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetIdGenerator() : nullptr;
    const uint32_t id = pOperator ? pOperator->GetNewID() : (pIds ? pIds->GetNewID() : 0);
    if (RecordsAtoms(pOperator)) {
        pOperator->BeginOperation(kInsertName);
        pOperator->ExecuteAtom(std::make_unique<COpLongChunkCreate>(pStaff, kTag, id, 0));
        auto* pMade = dynamic_cast<CGlissChunkData*>(pStaff->FindLongChunkByID(id));
        for (CNoteChunk* pNote : {pBegin, pEnd}) {
            if (pMade)
                pOperator->ExecuteAtom(std::make_unique<COpLongChunkAssociate>(pMade, pNote));
        }
        pOperator->FinishOperation();
        return pMade;
    }
    auto* pGlissando = new CGlissChunkData(id);
    pStaff->AddLongSymbol(pGlissando);
    pGlissando->AssociateDirect(pBegin);
    pGlissando->AssociateDirect(pEnd);
    pGlissando->CheckMeasures();
    return pGlissando;
}

CGlissChunkData* CGlissChunkData::PasteCopyOfSelf(CStaff* pTarget, CScoreOperator* pOperator,
                                                  const CPasteAssociationsMap& map) const
{
    const auto copyOf = [&map](const CNoteChunk* pNote) {
        return pNote ? dynamic_cast<CNoteChunk*>(map.find(static_cast<int>(pNote->GetID()))) : nullptr;
    };
    return Create(pOperator, pTarget, copyOf(m_pBegin), copyOf(m_pEnd));
}

} // namespace vq
