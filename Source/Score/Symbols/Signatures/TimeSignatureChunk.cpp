#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSignatureAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int kCommandOther = 16497;

struct MeterCommand
{
    int32_t numerator;
    int32_t denominator;
    int command;
};

constexpr MeterCommand kMeterCommands[] = {
    {4, 0, 16474}, {2, 0, 16475}, {2, 2, 16476}, {2, 4, 16477},
    {3, 4, 16478}, {4, 4, 16479}, {3, 8, 16480}, {6, 8, 16481},
};

} // namespace

CTimeSignatureChunk::CTimeSignatureChunk(uint32_t id) : CChunk(kTag, id) {}

CTimeSignatureChunk::~CTimeSignatureChunk()
{
    std::vector<CSystem*> systems;
    systems.swap(m_systems);
    for (CSystem* pSystem : systems)
        pSystem->ForgetTimeSignature(this);
}

void CTimeSignatureChunk::Load(CZAZLoader& loader)
{
    CChunk::Load(loader);
    uint8_t value = 0;
    loader.GetNumber(m_nNumerator);
    loader.GetNumber(m_nDenominator);
    loader.GetNumber(value);
    m_bCourtesy = value != 0;
    loader.GetNumber(value);
    SetHiddenDirect(value != 0);
    if (!loader.CheckRecordEnd())
        return;
    // Durations divide by the numerator of a symbol meter and multiply it by the ticks of a
    // whole note in 32 bits.
    if (m_nNumerator < 1 || m_nNumerator > kMaxNumerator || m_nDenominator < 0)
        loader.SetFailed("a time signature has a numerator outside 1 to 12483 or a negative denominator");
}

void CTimeSignatureChunk::ConnectSelfTo(CScoreObject*)
{
    // The systems that name the time signature register themselves.
}

void CTimeSignatureChunk::OnFinishLoading()
{
    SortSystems();
}

void CTimeSignatureChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_nNumerator);
    saver.AddNumber(m_nDenominator);
    saver.AddNumber(static_cast<uint8_t>(m_bCourtesy ? 1 : 0));
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
}

int CTimeSignatureChunk::GetMainCommand(CStaffRect*)
{
    for (const MeterCommand& meter : kMeterCommands) {
        if (meter.numerator == m_nNumerator && meter.denominator == m_nDenominator)
            return meter.command;
    }
    return kCommandOther;
}

bool CTimeSignatureChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    DeleteTimeSignature(pOperator, this);
    return true;
}

bool CTimeSignatureChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                                unsigned int nModifiers)
{
    if (nModifiers & ToolFlags::kForceModifier)
        return true;
    const bool meterCommand = (nCommand >= 16474 && nCommand <= 16481) || nCommand == kCommandOther;
    if ((nToolFlags & ToolFlags::kInsert) && meterCommand)
        return true;
    if ((nToolFlags & ToolFlags::kSelect) && (nCommand == 0 || meterCommand))
        return true;
    if (nToolFlags & (ToolFlags::kErase | ToolFlags::kSignatures))
        return true;
    return (nToolFlags & ToolFlags::kInsert) && (nToolFlags & ToolFlags::kEmptyCommand) && nCommand == 0;
}

void CTimeSignatureChunk::AssociateToSystem(CSystem* pSystem, bool bSort)
{
    pSystem->SetTimeSignatureDirect(this);
    m_systems.push_back(pSystem);
    if (bSort)
        SortSystems();
    MirrorTimeSignature(pSystem);
}

void CTimeSignatureChunk::DeassociateFromSystem(CSystem* pSystem, bool bDeleteWhenUnused)
{
    pSystem->ForgetTimeSignature(this);
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), pSystem), m_systems.end());
    SortSystems();
    MirrorTimeSignature(pSystem);
    if (bDeleteWhenUnused && m_systems.empty())
        delete this;
}

void CTimeSignatureChunk::SortSystems()
{
    const auto byIndex = [](const CSystem* a, const CSystem* b) { return a->GetIndex() < b->GetIndex(); };
    // A stable sort of a sorted list changes nothing, and skipping it keeps a score's teardown,
    // which takes the systems out one by one, from sorting (and allocating) for each of them.
    if (!std::is_sorted(m_systems.begin(), m_systems.end(), byIndex))
        std::stable_sort(m_systems.begin(), m_systems.end(), byIndex);
}

bool CTimeSignatureChunk::IsFirst(const CSystem* pSystem) const
{
    return !m_systems.empty() && m_systems.front() == pSystem;
}

CSystem* CTimeSignatureChunk::GetFirstSystem() const
{
    return m_systems.empty() ? nullptr : m_systems.front();
}

int32_t CTimeSignatureChunk::GetTimeDuration() const
{
    if (m_nDenominator == 0)
        return kTicksPerWhole;
    // Loaded numerators are bounded; one set in code is computed wide so it cannot overflow.
    return static_cast<int32_t>(static_cast<int64_t>(m_nNumerator) * kTicksPerWhole / m_nDenominator);
}

int32_t CTimeSignatureChunk::GetBeatTimeDuration() const
{
    const int32_t divisor = m_nDenominator != 0 ? m_nDenominator : m_nNumerator;
    return divisor > 0 ? kTicksPerWhole / divisor : kTicksPerWhole;
}

void CTimeSignatureChunk::GetNumDenom(int32_t& nNumerator, int32_t& nDenominator) const
{
    nNumerator = m_nNumerator;
    nDenominator = m_nDenominator != 0 ? m_nDenominator : m_nNumerator;
}

void CTimeSignatureChunk::Set(int32_t nNumerator, int32_t nDenominator, bool bCourtesy)
{
    m_nNumerator = nNumerator;
    m_nDenominator = nDenominator;
    m_bCourtesy = bCourtesy;
    for (CSystem* pSystem : m_systems)
        MirrorTimeSignature(pSystem);
}

void CTimeSignatureChunk::SetNumDenom(CScoreOperator* pOperator, int32_t nNumerator, int32_t nDenominator,
                                      bool bCourtesy)
{
    if (RecordsAtoms(pOperator) && GetFirstSystem())
        RecordAtom(*pOperator, std::make_unique<COpTimeSignatureChg>(this, nNumerator, nDenominator, bCourtesy));
    else
        COpTimeSignatureChg::DoIt(this, nNumerator, nDenominator, bCourtesy);
}

void CTimeSignatureChunk::SetHidden(CScoreOperator* pOperator, bool bHidden)
{
    RecordOrApply<COpHideTimeSignature>(pOperator, GetFirstSystem() != nullptr, this, 0, bHidden);
}

CTimeSignatureChunk* CTimeSignatureChunk::InsertTimeSignature(CScoreOperator* pOperator, CSystem* pSystem, uint32_t id)
{
    if (RecordsAtoms(pOperator)) {
        // A time signature that would keep no system leaves first through its own deletion, so
        // that undo makes it again with its values instead of handing its systems to the one
        // before.
        if (CTimeSignatureChunk* pOld = pSystem->GetTimeSignature(); pOld && pOld->GetFirstSystem() == pSystem)
            DeleteTimeSignature(pOperator, pOld);
        RecordAtom(*pOperator, std::make_unique<COpTimeSignatureIns>(pSystem, id));
        return pSystem->GetTimeSignature();
    }
    auto* pTime = new CTimeSignatureChunk(id);
    CTimeSignatureChunk* pOld = pSystem->GetTimeSignature();
    for (CSystem* pRun = pSystem; pRun && pRun->GetTimeSignature() == pOld; pRun = pRun->GetNextSystem()) {
        if (pOld)
            pOld->DeassociateFromSystem(pRun, false);
        pTime->AssociateToSystem(pRun, true);
    }
    // A time signature that kept no system is not in force anywhere.
    if (pOld && pOld->m_systems.empty())
        delete pOld;
    return pSystem->GetTimeSignature();
}

void CTimeSignatureChunk::DeleteTimeSignature(CScoreOperator* pOperator, CTimeSignatureChunk* pTime)
{
    CSystem* pFirst = pTime->GetFirstSystem();
    if (!pFirst) {
        delete pTime;
        return;
    }
    if (RecordsAtoms(pOperator)) {
        // Undo re-creates a bare time signature; the change recorded first restores its values.
        pOperator->BeginOperation(0);
        pTime->SetNumDenom(pOperator, kDefaultNumerator, 0, true);
        pTime->SetHidden(pOperator, false);
        pOperator->ExecuteAtom(std::make_unique<COpTimeSignatureDel>(pTime));
        pOperator->FinishOperation();
        return;
    }
    CSystem* pPrevSystem = pFirst->GetPrevSystem();
    CTimeSignatureChunk* pPrev = pPrevSystem ? pPrevSystem->GetTimeSignature() : nullptr;
    CSystem* pRun = pFirst;
    while (pRun && pRun->GetTimeSignature() == pTime) {
        CSystem* pNext = pRun->GetNextSystem();
        const bool last = pTime->m_systems.size() == 1;
        pTime->DeassociateFromSystem(pRun, true);
        if (pPrev)
            pPrev->AssociateToSystem(pRun, true);
        if (last)
            return;
        pRun = pNext;
    }
}

} // namespace vq
