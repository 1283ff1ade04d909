/*
 * Ties a glissando to its begin and end notes, and creates, saves, lays out and copies it. The
 * notes take the place of the markers that other spans use: their ids go into the record, their
 * stems give the length, and their selection decides about copying. Create is the common way in,
 * for pasting too, and either records atoms or links the notes directly.
 */
#include "Score/Symbols/Spans/GlissChunkData.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"
#include "Score/Symbols/Spans/SpanWalk.h"

#include <memory>

namespace vq {

CGlissChunk::CGlissChunk(uint32_t id, CGlissChunkData* pData) : TSpanPiece(id, kTag, pData) {}

int CGlissChunk::GetMainCommand(CStaffRect*)
{
    return 0;
}

CGlissChunkData::CGlissChunkData(uint32_t id) : TNotePairSpan(id, kTag)
{
    PrepareLoadData();
}

CGlissChunkData::~CGlissChunkData()
{
    ReleaseNotes();
}

bool CGlissChunkData::SelectedToCopy()
{
    // The qualified call touches only this object's own flag. One selected note is enough to mark
    // the glissando, but an unselected partner is not marked here.
    CScoreObject::ToCopy(false);
    for (CNoteChunk* pNote : {m_pBegin, m_pEnd}) {
        if (pNote && pNote->IsSelected()) {
            pNote->ToCopy(true);
            CScoreObject::ToCopy(true);
        }
    }
    return IsToCopy();
}

void CGlissChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    // The two id slots must exist before the reads below write into them.
    PrepareLoadData();
    loader.GetNumber(m_IDLists[kNoteList][0]);
    loader.GetNumber(m_IDLists[kNoteList][1]);
    loader.CheckRecordEnd();
}

void CGlissChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CLongChunkData::SaveContents(saver, bCopyOnly);
    // Begin before end, as Load reads them; 0 stands for a missing note.
    saver.AddNumber(static_cast<uint32_t>(m_pBegin ? m_pBegin->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pEnd ? m_pEnd->GetID() : 0));
}

void CGlissChunkData::RecalculateSelf()
{
    if (m_pieces.empty())
        return;
    m_nTotalLength =
        LayOutSpanPieces(m_pieces, GetChunkCurrentPos(StemOf(m_pBegin)), GetChunkCurrentPos(StemOf(m_pEnd)));
    RecalculateDistances();
}

// Insets are in line distances. A missing note counts as not being on side 1, which gives 1.3 at
// the begin and 0.3 at the end. The two tests are mirrored because a head left of its stem takes
// up room at the end of the line but not at its begin.
void CGlissChunkData::RecalculateDistances()
{
    // Side 1 puts the notehead left of the stem line.
    m_fBeginInset = m_pBegin && m_pBegin->GetSide() == 1 ? 0.3 : 1.3;
    m_fEndInset = m_pEnd && m_pEnd->GetSide() == 1 ? 1.3 : 0.3;
}

void CGlissChunkData::CopyParametersFrom(CScoreOperator*, CLongChunkData*) {}

bool CGlissChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // The notes let go of it as it is destroyed, end note first.
    return SpanPieces::RemoveSpan(this, pOperator, kDeleteName, [] {});
}

CGlissChunkData* CGlissChunkData::Create(CScoreOperator* pOperator, CStaff* pStaff, CNoteChunk* pBegin,
                                         CNoteChunk* pEnd)
{
    // Only the begin note's slot 1 and the end note's slot 0 must be free, so one note can end a
    // glissando and begin the next.
    if (!pStaff || !pBegin || !pEnd || pBegin == pEnd || pBegin->GetGlissando(1) || pEnd->GetGlissando(0))
        return nullptr;
    CScoreIdGenerator* pIds = pStaff->GetSystemManager() ? pStaff->GetSystemManager()->GetIdGenerator() : nullptr;
    const uint32_t id = pOperator ? pOperator->GetNewID() : (pIds ? pIds->GetNewID() : 0);
    if (RecordsAtoms(pOperator)) {
        pOperator->BeginOperation(kInsertName);
        pOperator->ExecuteAtom(std::make_unique<COpLongChunkCreate>(pStaff, kTag, id, 0));
        // The atom makes the object inside the staff, so it has to be found again by its id; if
        // that fails, no note is associated and null is returned.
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
    // Comes after both associations, since the pieces run from the begin note's measure to the end
    // note's.
    pGlissando->CheckMeasures();
    return pGlissando;
}

CGlissChunkData* CGlissChunkData::PasteCopyOfSelf(CStaff* pTarget, CScoreOperator* pOperator,
                                                  const CPasteAssociationsMap& map) const
{
    // A note without a copy in the map gives null, and Create then refuses, so no glissando is
    // pasted with one end loose.
    const auto copyOf = [&map](const CNoteChunk* pNote) {
        return pNote ? dynamic_cast<CNoteChunk*>(map.find(static_cast<int>(pNote->GetID()))) : nullptr;
    };
    return Create(pOperator, pTarget, copyOf(m_pBegin), copyOf(m_pEnd));
}

} // namespace vq
