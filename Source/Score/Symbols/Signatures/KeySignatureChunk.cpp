#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/Drawing/DravikFont.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSignatureAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Symbols/Notes/AccidentalModifiers.h"

#include <algorithm>

namespace vq {

namespace {

// Letter indices (C = 0 .. B = 6) in the order accidentals are added to a key.
constexpr int kSharpOrder[CKeySignatureChunk::kMaxCount] = {3, 0, 4, 1, 5, 2, 6};
constexpr int kFlatOrder[CKeySignatureChunk::kMaxCount] = {6, 2, 5, 1, 4, 0, 3};

// The accidental code of the naturals that cancel a key.
constexpr int kCancelNatural = 0x08;

constexpr int kCommandNoKey = 16482;
constexpr int kCommandLastSharps = 16489;
constexpr int kCommandLastFlats = 16496;

int KeySignatureSystemIndex(const CMeasure* pMeasure)
{
    return pMeasure->GetSystem() ? pMeasure->GetSystem()->GetIndex() : 0;
}

} // namespace

CKeySignatureChunk::CKeySignatureChunk(uint32_t id) : CChunk(kTag, id) {}

CKeySignatureChunk::~CKeySignatureChunk()
{
    if (m_pPrev && m_pPrev->m_pNext == this)
        m_pPrev->m_pNext = m_pNext;
    if (m_pNext && m_pNext->m_pPrev == this)
        m_pNext->m_pPrev = m_pPrev;
    std::vector<CMeasure*> measures;
    measures.swap(m_measures);
    for (CMeasure* pMeasure : measures)
        pMeasure->ForgetKeySignature(this);
}

void CKeySignatureChunk::Load(CZAZLoader& loader)
{
    CChunk::Load(loader);
    uint8_t value = 0;
    loader.GetNumber(m_nKind);
    loader.GetNumber(m_nCount);
    loader.GetNumber(value);
    m_bCourtesy = value != 0;
    loader.GetNumber(value);
    SetHiddenDirect(value != 0);
    loader.CheckRecordEnd();
}

void CKeySignatureChunk::ConnectSelfTo(CScoreObject*)
{
    // The measures that name the key register themselves.
}

void CKeySignatureChunk::OnFinishLoading()
{
    SortMeasures();
}

void CKeySignatureChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_nKind);
    saver.AddNumber(m_nCount);
    saver.AddNumber(static_cast<uint8_t>(m_bCourtesy ? 1 : 0));
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
}

int CKeySignatureChunk::GetMainCommand(CStaffRect*)
{
    if (m_nCount == 0 || m_nCount > kMaxCount)
        return kCommandNoKey;
    return m_nKind == kFlats ? kCommandLastSharps + m_nCount : kCommandNoKey + m_nCount;
}

bool CKeySignatureChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    if (!RecordsAtoms(pOperator) || !GetFirstMeasure())
        return COpKeySignatureDel::DoIt(this);
    // Undo re-creates a bare key; the change recorded first gives it its values back.
    pOperator->BeginOperation(0);
    Set(pOperator, 0, 0, false);
    SetHidden(pOperator, false);
    pOperator->ExecuteAtom(std::make_unique<COpKeySignatureDel>(this));
    pOperator->FinishOperation();
    return true;
}

bool CKeySignatureChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                               unsigned int nModifiers)
{
    if ((nModifiers & ToolFlags::kForceModifier) || (nToolFlags & ToolFlags::kSignatures))
        return true;
    const bool keyCommand = nCommand >= kCommandNoKey && nCommand <= kCommandLastFlats;
    return ToolFlags::AcceptsFamily(nToolFlags, keyCommand, nCommand);
}

void CKeySignatureChunk::AssociateToMeasure(CMeasure* pMeasure)
{
    pMeasure->SetKeySignatureDirect(this);
    // A staff's check walks its measures in order: appending a later measure to a sorted list
    // keeps it sorted, and skipping the sort keeps that walk linear in the measures.
    const bool bInOrder =
        m_measures.empty() || KeySignatureSystemIndex(m_measures.back()) <= KeySignatureSystemIndex(pMeasure);
    m_measures.push_back(pMeasure);
    if (!bInOrder)
        SortMeasures();
}

void CKeySignatureChunk::DeassociateFromMeasure(CMeasure* pMeasure, bool bDeleteWhenUnused, CScoreObjectList* pRemoved)
{
    pMeasure->ForgetKeySignature(this);
    // Taking one measure out keeps the others in their order, so the list needs no sort: a
    // score's teardown, measure by measure, stays linear in the key's measures.
    // A measure is listed once as a rule: finding it and closing the gap in one move is cheaper
    // than a compacting pass, which a teardown from the first measure on paid for every measure.
    const auto found = std::find(m_measures.begin(), m_measures.end(), pMeasure);
    if (found != m_measures.end()) {
        if (std::find(found + 1, m_measures.end(), pMeasure) == m_measures.end())
            m_measures.erase(found);
        else
            m_measures.erase(std::remove(found, m_measures.end(), pMeasure), m_measures.end());
    }
    if (bDeleteWhenUnused && m_measures.empty()) {
        if (pRemoved)
            pRemoved->AddTail(this);
        delete this;
    }
}

void CKeySignatureChunk::AddMeasure(CMeasure* pMeasure)
{
    if (std::find(m_measures.begin(), m_measures.end(), pMeasure) == m_measures.end())
        m_measures.push_back(pMeasure);
}

void CKeySignatureChunk::SortMeasures()
{
    const auto byIndex = [](const CMeasure* a, const CMeasure* b) {
        return KeySignatureSystemIndex(a) < KeySignatureSystemIndex(b);
    };
    // Measures mostly come and go in order; a stable sort of a sorted list changes nothing, and
    // skipping it keeps a staff's load and teardown linear in its measures.
    if (!std::is_sorted(m_measures.begin(), m_measures.end(), byIndex))
        std::stable_sort(m_measures.begin(), m_measures.end(), byIndex);
}

bool CKeySignatureChunk::IsFirst(const CMeasure* pMeasure) const
{
    return !m_measures.empty() && m_measures.front() == pMeasure;
}

CMeasure* CKeySignatureChunk::GetFirstMeasure() const
{
    return m_measures.empty() ? nullptr : m_measures.front();
}

CMeasure* CKeySignatureChunk::GetLastMeasure() const
{
    return m_measures.empty() ? nullptr : m_measures.back();
}

int CKeySignatureChunk::GetCount() const
{
    // A damaged count would index past the seven letters of the orders and of the clef rows.
    return std::min<int>(m_nCount, kMaxCount);
}

int CKeySignatureChunk::GetMidiValue() const
{
    if (m_nKind == kFlats)
        return -GetCount();
    if (m_nKind == kSharps)
        return GetCount();
    return 0;
}

void CKeySignatureChunk::Set(CScoreOperator* pOperator, int nCount, uint8_t nKind, bool bCourtesy)
{
    if (RecordsAtoms(pOperator) && GetFirstMeasure())
        RecordAtom(*pOperator, std::make_unique<COpKeySignatureChg>(this, nCount, nKind, bCourtesy));
    else
        COpKeySignatureChg::DoIt(this, nCount, nKind, bCourtesy);
}

void CKeySignatureChunk::SetHidden(CScoreOperator* pOperator, bool bHidden)
{
    RecordOrApply<COpHideKeySignature>(pOperator, GetFirstMeasure() != nullptr, this, 0, bHidden);
}

void CKeySignatureChunk::Set(int nCount, uint8_t nKind, bool bCourtesy)
{
    m_nCount = static_cast<uint8_t>(std::clamp(nCount, 0, kMaxCount));
    m_nKind = nKind;
    m_bCourtesy = bCourtesy;
    for (CMeasure* pMeasure : m_measures)
        MirrorKeySignature(pMeasure);
}

int CKeySignatureChunk::GetNumNaturals() const
{
    if (!m_pPrev)
        return 0;
    if (m_pPrev->m_nKind != m_nKind)
        return m_pPrev->GetCount();
    return std::max(0, m_pPrev->GetCount() - GetCount());
}

int32_t CKeySignatureChunk::GetWidth(int32_t nUnit, bool bWithCancel) const
{
    int n = GetCount();
    if (bWithCancel) {
        if (m_pPrev && m_pPrev->m_nKind == m_nKind && m_pPrev->GetCount() == GetCount())
            return 0;
        n += GetNumNaturals();
    }
    if (n == 0)
        return nUnit / 2;
    // A space for each accidental, each centred on its space; a glyph wider than a space
    // widens the last one, which the next symbol must clear.
    int32_t widest = CDravikFont::AccidentalInkWidth(m_nKind, nUnit);
    if (bWithCancel && GetNumNaturals() > 0)
        widest = std::max(widest, CDravikFont::AccidentalInkWidth(kCancelNatural, nUnit));
    return nUnit * n + std::max(nUnit / 2, widest / 2);
}

void CKeySignatureChunk::SetupAccidentalModifiers(CAccidentalModifiers& modifiers) const
{
    // Only sharps count as sharps; every other kind alters downwards.
    const bool sharps = m_nKind == kSharps;
    const int* order = sharps ? kSharpOrder : kFlatOrder;
    for (int i = 0; i < GetCount(); ++i)
        modifiers.SetForLetter(order[i], sharps ? 1 : -1);
}

CKeySignatureChunk* CKeySignatureChunk::InsertKeySignature(CScoreOperator* pOperator, uint32_t id, CMeasure* pMeasure)
{
    if (!RecordsAtoms(pOperator))
        return COpKeySignatureIns::DoIt(pMeasure, id);
    RecordAtom(*pOperator, std::make_unique<COpKeySignatureIns>(pMeasure, id));
    return pMeasure->GetKeySignature();
}

} // namespace vq
