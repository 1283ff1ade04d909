/*
 * Keeps a tempo span in step with its markers, its drawn pieces and the vertical events beneath
 * it. An accepted marker given to SetEnd leads to CheckMeasures, which rebuilds the pieces, lists
 * the events anew and then lays the pieces out. During loading that chain is held back: Load
 * raises a flag that stays up until CheckMeasures is called from outside. Span and events point at
 * each other, so links are made and broken through the event, which calls back into the span.
 * Edits of the percentages go through an atom, recorded when the operator keeps a history.
 */
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <algorithm>
#include <unordered_set>

namespace vq {

namespace {

struct SubTypeRow
{
    int subType;
    uint32_t beginProperty;
    int32_t beginFactory;
    uint32_t endProperty;
    int32_t endFactory;
};

// Each row pairs a property with its factory value for the begin and the end. A decelerando, for
// instance, goes from 100 to 35 percent when no properties owner is there to ask.
constexpr SubTypeRow kSubTypes[] = {
    {CAccelerandoChunkData::kAccelerando, 1047, 100, 1048, 150},
    {CAccelerandoChunkData::kDecelerando, 1049, 100, 1050, 35},
    {CAccelerandoChunkData::kRitardando, 1051, 100, 1052, 50},
};

constexpr int32_t kOtherBegin = 100;
constexpr int32_t kOtherEnd = 150;
// Two separate tool bits; either one alone makes a piece accept the operation.
constexpr unsigned int kEraseOrSignatures = 0x100100;

} // namespace

// Tempo span base.

void CTempoChunkData::Load(CZAZLoader& loader)
{
    CLongChunkData::Load(loader);
    loader.GetNumber(m_nBasePitchEx);
}

void CTempoChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CLongChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_nBasePitchEx);
}

bool CTempoChunkData::HasBasePitchEx() const
{
    return true;
}

int CTempoChunkData::GetBasePitchEx() const
{
    return m_nBasePitchEx;
}

void CTempoChunkData::SetBasePitchExDirect(int nPitchEx)
{
    m_nBasePitchEx = nPitchEx;
}

int CTempoChunkData::GetBeginValue() const
{
    return m_nBeginValue;
}

int CTempoChunkData::GetEndValue() const
{
    return m_nEndValue;
}

void CTempoChunkData::SetBeginValue(int nValue)
{
    // Clamped first, because the value is later written as 16 bits; the ramp is recalculated
    // afterwards so that it sees the new value.
    m_nBeginValue = SymbolSettings::ClampToU16(nValue);
    RecalculateMidiRamp();
}

void CTempoChunkData::SetEndValue(int nValue)
{
    m_nEndValue = SymbolSettings::ClampToU16(nValue);
    RecalculateMidiRamp();
}

void CTempoChunkData::HighlightAssociated(bool bHighlight)
{
    for (CVerticalEventChunk* pEvent : GetAssociatedEvents()) {
        if (bHighlight)
            pEvent->Highlight();
        else
            pEvent->Unhighlight();
    }
}

// Called back by the event's AssociateTempoSymbol. It does not look for duplicates, so the caller
// must not link an event twice. While ReassociateVEs is listing, the mirror step is left out here
// and done once for the whole list.
void CTempoChunkData::AssociateVE(CVerticalEventChunk* pEvent)
{
    m_events.push_back(pEvent);
    if (!m_bListing)
        MirrorEventNotes(pEvent, true);
}

void CTempoChunkData::DeassociateVE(CVerticalEventChunk* pEvent)
{
    m_events.erase(std::remove(m_events.begin(), m_events.end(), pEvent), m_events.end());
    MirrorEventNotes(pEvent, false);
}

void CTempoChunkData::DeassociateAllVEs()
{
    // Walks a copy, because the event calls back into DeassociateVE, which erases from m_events
    // and would invalidate the iteration.
    for (CVerticalEventChunk* pEvent : std::vector<CVerticalEventChunk*>(m_events))
        pEvent->DeassociateTempoSymbol(this);
    m_events.clear();
}

void CTempoChunkData::ReassociateVEs()
{
    // Old links go before any of the early returns, so a span without a begin marker, or whose
    // measure is in no staff, ends up with an empty list.
    DeassociateAllVEs();
    const CLongChunkEnd* pBegin = GetBeginEnd();
    const CMeasure* pMeasure = pBegin ? dynamic_cast<const CMeasure*>(pBegin->GetParentMeasureObject()) : nullptr;
    const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    if (!pStaff)
        return;
    const int nFirst = pStaff->FindMeasure(pMeasure);
    if (nFirst < 0)
        return;
    // Slot by slot and along each measure's list: a damaged staff may list a measure in two
    // slots, or a symbol in two measures, where a walk from symbol to symbol would come round to
    // them again and again, and finding each symbol anew in its measure would cost the
    // measure's length at every step. An event met twice is listed once. The mirror's group
    // takes the events' notes once the list is complete.
    const CLongChunkEnd* pEnd = GetEndEnd();
    std::unordered_set<const CVerticalEventChunk*> listed;
    m_bListing = true;
    for (size_t nSlot = static_cast<size_t>(nFirst); nSlot < pStaff->GetNumMeasures(); ++nSlot) {
        const CMeasure* pSlot = pStaff->GetMeasureRef(nSlot);
        if (!pSlot)
            break;
        const CMeasureChunksStorageType& chunks = pSlot->GetChunks();
        auto it = chunks.begin();
        if (nSlot == static_cast<size_t>(nFirst)) {
            // Listing starts just behind the begin marker. If the marker is not among the chunks
            // of its measure, the iterator stays at the end and this measure adds nothing.
            it = std::find(chunks.begin(), chunks.end(), pBegin);
            if (it != chunks.end())
                ++it;
        }
        // With the begin marker in slot 4 and the end marker in slot 6, this takes the events
        // behind the marker in 4, those of 5, and those before the marker in 6. A null end marker
        // matches no chunk, so the walk runs on to the last slot.
        for (; it != chunks.end() && *it != pEnd; ++it) {
            if ((*it)->GetTag() != CVerticalEventChunk::kTag)
                continue;
            auto* pEvent = static_cast<CVerticalEventChunk*>(*it);
            if (listed.insert(pEvent).second)
                pEvent->AssociateTempoSymbol(this);
        }
        // The inner loop stops short of the list's end only at the end marker, so later slots lie
        // outside the span.
        if (it != chunks.end())
            break;
    }
    // Lowered again so that an event linked on its own later reaches the mirror straight from
    // AssociateVE.
    m_bListing = false;
    MirrorEventsNotes();
}

// Accelerando.

CAccelerandoChunkData::CAccelerandoChunkData(uint32_t id, int nSubType) : TSpanData(id, kTag), m_nSubType(kAccelerando)
{
    m_nBasePitchEx = kDefaultBasePitchEx;
    m_nBeginValue = kOtherBegin;
    m_nEndValue = kOtherEnd;
    // The fallback values are already in place and a matching row overwrites them. Sub-type 9
    // takes its values from properties 1051 and 1052; sub-type 7 matches no row, stays an
    // accelerando and asks for no property.
    for (const SubTypeRow& row : kSubTypes) {
        if (row.subType != nSubType)
            continue;
        m_nSubType = nSubType;
        m_nBeginValue = SymbolSettings::GetHiddenInt(row.beginProperty, row.beginFactory);
        m_nEndValue = SymbolSettings::GetHiddenInt(row.endProperty, row.endFactory);
    }
}

CAccelerandoChunkData::~CAccelerandoChunkData()
{
    DeleteSpanPieces(m_pieces);
    if (GetBeginEnd())
        DetachEnd(GetBeginEnd());
    if (GetEndEnd())
        DetachEnd(GetEndEnd());
}

void CAccelerandoChunkData::Load(CZAZLoader& loader)
{
    // Stays set when Load returns, so that SetEnd only stores the markers that follow.
    // CheckMeasures must run once afterwards to build the pieces and the event list.
    m_bLoading = true;
    CTempoChunkData::Load(loader);
    uint16_t subType = 0;
    uint16_t begin = 0;
    uint16_t end = 0;
    loader.GetNumber(subType);
    loader.GetNumber(begin);
    loader.GetNumber(end);
    m_nSubType = subType;
    m_nBeginValue = begin;
    m_nEndValue = end;
    // The text is the last field and SaveContents writes it unconditionally; for an older file
    // nothing may be read here, or the loader would run into the data that follows.
    if (loader.GetVersion() >= kTextVersion)
        m_strText = loader.GetStringMFC(CEncodingConversion::kUtf8);
}

void CAccelerandoChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CTempoChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint16_t>(m_nSubType));
    saver.AddNumber(static_cast<uint16_t>(m_nBeginValue));
    saver.AddNumber(static_cast<uint16_t>(m_nEndValue));
    saver.AddStringMFC(m_strText, CEncodingConversion::kUtf8);
}

void CAccelerandoChunkData::CheckMeasures()
{
    m_bLoading = false;
    // Pieces are rebuilt before RecalculateSelf, since the layout works on m_pieces.
    SpanPieces::Rebuild(*this, m_pieces, [this](uint32_t id) { return new CAccelerandoChunk(id, this); });
    ReassociateVEs();
    RecalculateSelf();
}

void CAccelerandoChunkData::RecalculateSelf()
{
    SpanPieces::Layout(*this, m_pieces);
}

bool CAccelerandoChunkData::IsUsefull()
{
    return true;
}

void CAccelerandoChunkData::SetEnd(CLongChunkEnd* pMarker)
{
    // Markers of another kind are ignored, and so is null.
    if (!pMarker || !IsOwnMarkerTag(pMarker->GetTag()))
        return;
    CLongChunkData::SetEnd(pMarker);
    if (!m_bLoading)
        CheckMeasures();
}

int CAccelerandoChunkData::GetSubType() const
{
    return m_nSubType;
}

bool CAccelerandoChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // Decelerando and ritardando share one undo name; sub-type 3 has its own.
    const uint32_t name = m_nSubType == kAccelerando ? kDeleteAccelerandoName : kDeleteDecelerandoName;
    return SpanPieces::RemoveSpan(this, pOperator, name, [this, pOperator] {
        // Values and height are set to what they already are, so only the hidden state and the
        // text really change here.
        ChangeBeginEndValues(pOperator, m_nBeginValue, m_nEndValue);
        SetBasePitchExOp(pOperator, GetBasePitchEx());
        SetHidden(pOperator, false);
        SetUncommonName(pOperator, CString());
    });
}

void CAccelerandoChunkData::CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource)
{
    // Any tempo span can be the source; another kind of span changes nothing. The sub-type is not
    // taken over.
    auto* pFrom = dynamic_cast<CTempoChunkData*>(pSource);
    if (!pFrom)
        return;
    // Through the undoable setters, so that a redone paste makes the same copy.
    SetBasePitchExOp(pOperator, pFrom->GetBasePitchEx());
    ChangeBeginEndValues(pOperator, pFrom->GetBeginValue(), pFrom->GetEndValue());
    SetUncommonName(pOperator, pFrom->GetUncommonName());
}

int CAccelerandoChunkData::GetEndOffset(int nUnit) const
{
    // One eighth more than the unit, rounded down by integer division: 8 gives 9, and 10 gives 11.
    return nUnit * 9 / 8;
}

void CAccelerandoChunkData::SetUncommonNameDirect(const CString& strName)
{
    m_strText = strName;
}

CString CAccelerandoChunkData::GetUncommonName() const
{
    return m_strText;
}

void CAccelerandoChunkData::ChangeBeginEndValues(CScoreOperator* pOperator, int nBegin, int nEnd)
{
    const AccelBeginEndValuesTraits::Value values{nBegin, nEnd};
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpAccelBeginEndValues>(this, 0, values));
    else
        COpAccelBeginEndValues::DoIt(this, 0, values);
}

CAccelerandoChunkData* CAccelerandoChunkData::Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1,
                                                     CMeasure* pSecond, int32_t x2, int nSubType)
{
    auto* pData = new CAccelerandoChunkData(SpanPieces::NewID(pOperator, pFirst), nSubType);
    // The result of the placing is returned rather than pData, so callers must expect null when it
    // yields no accelerando span.
    return dynamic_cast<CAccelerandoChunkData*>(SpanPieces::PlaceNewSpan(pData, pOperator, pFirst, x1, pSecond, x2));
}

// Pieces.

CAccelerandoChunk::CAccelerandoChunk(uint32_t id, CAccelerandoChunkData* pData) : CSpanPiece(id, kTag, pData) {}

bool CAccelerandoChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                              unsigned int nModifiers)
{
    if ((nModifiers & ToolFlags::kForceModifier) || (nToolFlags & kEraseOrSignatures))
        return true;
    // The same three commands that GetMainCommand can return. They count only with the select
    // tool; the insert tool needs the empty-command flag and command 0.
    const bool own = nCommand == 16526 || nCommand == 16527 || nCommand == 16552;
    if ((nToolFlags & ToolFlags::kSelect) && (nCommand == 0 || own))
        return true;
    return (nToolFlags & ToolFlags::kInsert) && (nToolFlags & ToolFlags::kEmptyCommand) && nCommand == 0;
}

int CAccelerandoChunk::GetMainCommand(CStaffRect*)
{
    switch (GetData()->GetSubType()) {
    case CAccelerandoChunkData::kDecelerando:
        return 16552;
    case CAccelerandoChunkData::kRitardando:
        return 16526;
    default:
        return 16527;
    }
}

} // namespace vq
