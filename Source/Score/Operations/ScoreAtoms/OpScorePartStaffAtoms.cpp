/*
 * Reads and writes the values that the value atoms on score, part and staff save and restore, and
 * inserts or deletes whole parts and staves. The Read and Write pairs forward to the model object
 * they are given and keep no state. The four structural atoms work from ids: Execute looks the
 * objects up afresh and returns false when they are not found, and CreateInverted passes the same
 * ids to the opposite atom, so a re-created part or staff gets its former id back. A part deletion
 * must run before its inverse is made, since running it updates the index the inverse uses.
 */
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"

namespace vq {

namespace {

// Stops at the first column whose cell holds a measure. A staff with no columns, or with only null
// cells, counts as empty.
bool HasMeasures(const CStaff& staff)
{
    for (size_t column = 0; column < staff.GetNumMeasures(); ++column) {
        if (staff.GetMeasureRef(column))
            return true;
    }
    return false;
}

} // namespace

int32_t ScoreParamTraits::Read(const CScore& score, int nParam)
{
    return score.GetScoreParam(nParam);
}

void ScoreParamTraits::Write(CScore& score, int nParam, int32_t nValue)
{
    score.SetScoreParamDirect(nParam, nValue);
}

// The key goes unnamed here and in the other pairs that have a single value per object; only
// parameter and voice keys select something.
ScoreTempoTraits::Value ScoreTempoTraits::Read(const CScore& score, int)
{
    Value tempo;
    score.GetDefaultTempo(tempo.nNote, tempo.nDots, tempo.nBPM);
    return tempo;
}

void ScoreTempoTraits::Write(CScore& score, int, const Value& tempo)
{
    score.SetDefaultTempoDirect(tempo.nNote, tempo.nDots, tempo.nBPM);
}

CETextStyleMgr ScoreTextStylesTraits::Read(const CScore& score, int)
{
    // The getter is not const, hence the cast; the styles are returned by value, so Read hands out
    // no reference into the score.
    return const_cast<CScore&>(score).GetTextStyles();
}

void ScoreTextStylesTraits::Write(CScore& score, int, const CETextStyleMgr& styles)
{
    score.GetTextStyles() = styles;
}

CVoices ScoreVoicesTraits::Read(const CScore& score, int)
{
    return const_cast<CScore&>(score).GetVoices();
}

void ScoreVoicesTraits::Write(CScore& score, int, const CVoices& voices)
{
    score.SetVoices(voices);
}

ScoreTitleComposerTraits::Value ScoreTitleComposerTraits::Read(const CScore& score, int)
{
    return {score.GetTitle(), score.GetComposer()};
}

void ScoreTitleComposerTraits::Write(CScore& score, int, const Value& texts)
{
    score.SetTitle(texts.strTitle);
    score.SetComposer(texts.strComposer);
}

ScoreDrumTrackTraits::Value ScoreDrumTrackTraits::Read(const CScore& score, int)
{
    const CPart* pPart = score.GetDrumPart();
    // The part is kept by id, not by pointer, so the value can outlast the part object; 0 stands
    // for no drum part.
    return {const_cast<CScore&>(score).GetDrumPatternList(), pPart ? pPart->GetID() : 0};
}

void ScoreDrumTrackTraits::Write(CScore& score, int, const Value& track)
{
    // An id of 0 skips the search and passes a null part.
    score.SetDrumPatternList(&track.patterns, track.nPartID ? score.FindPartByID(track.nPartID) : nullptr);
}

CString PartNameTraits::Read(const CPart& part, int)
{
    return part.GetName();
}

void PartNameTraits::Write(CPart& part, int, const CString& strName)
{
    part.SetNameDirect(strName);
}

int32_t PartParamTraits::Read(const CPart& part, int nParam)
{
    return part.GetParam(nParam);
}

void PartParamTraits::Write(CPart& part, int nParam, int32_t nValue)
{
    part.SetParamDirect(nParam, nValue);
}

CPageInfoManager PartPageTemplatesTraits::Read(const CPart& part, int)
{
    return part.GetPageTemplates();
}

void PartPageTemplatesTraits::Write(CPart& part, int, const CPageInfoManager& templates)
{
    part.GetPageTemplates() = templates;
}

uint32_t StaffBracketingTraits::Read(const CStaff& staff, int)
{
    return staff.GetBracketing();
}

void StaffBracketingTraits::Write(CStaff& staff, int, uint32_t nFlags)
{
    staff.SetBracketing(nullptr, nFlags);
}

CDrumSet StaffDrumSetTraits::Read(const CStaff& staff, int)
{
    return staff.GetDrumSet();
}

void StaffDrumSetTraits::Write(CStaff& staff, int, const CDrumSet& drumSet)
{
    staff.SetDrumSetDirect(drumSet);
}

StaffNameAbbrTraits::Value StaffNameAbbrTraits::Read(const CStaff& staff, int)
{
    return {staff.GetOwnName(), staff.GetAbbreviation()};
}

void StaffNameAbbrTraits::Write(CStaff& staff, int, const Value& names)
{
    staff.SetNameDirect(names.strName);
    staff.SetAbbreviationDirect(names.strAbbreviation);
}

int32_t StaffTranspositionTraits::Read(const CStaff& staff, int nVoice)
{
    const CMidiInstrument* pInstrument = staff.GetInstrument(nVoice);
    // A voice without an instrument reads as the template value, the same as one whose instrument
    // has no transposition of its own.
    return pInstrument != nullptr ? pInstrument->GetOwnTransposition() : CMidiInstrument::kTemplateTransposition;
}

// Fails for a voice without an instrument, so the template value Read reports for such a voice
// cannot be written back to it.
bool StaffTranspositionTraits::Write(CStaff& staff, int nVoice, int32_t nTransposition)
{
    CMidiInstrument* pInstrument = staff.GetInstrument(nVoice);
    if (pInstrument == nullptr)
        return false;
    pInstrument->SetTransposition(nTransposition);
    return true;
}

int32_t StaffTemplateTraits::Read(const CStaff& staff, int)
{
    return staff.GetTemplateIndex();
}

bool StaffTemplateTraits::Write(CStaff& staff, int, int32_t nIndex)
{
    return staff.SetTemplateIndexDirect(nIndex);
}

COpPartIns::COpPartIns(const PartIDs& ids) : m_part(ids) {}

bool COpPartIns::Execute()
{
    // A missing score and one that is not a CScore both end as null here, and the atom fails
    // before touching anything.
    auto* pScore = dynamic_cast<CScore*>(GetScore());
    return pScore && DoIt(pScore, m_part);
}

std::unique_ptr<COperation> COpPartIns::CreateInverted()
{
    return MakeInverse<COpPartDel>(m_part);
}

// Success is judged by finding the new part under its id afterwards; a null result makes Execute
// return false.
CPart* COpPartIns::DoIt(CScore* pScore, const PartIDs& ids)
{
    pScore->InsertPart(ids.nIndex, ids.nPartID, ids.nStaffID, ids.nSystemID, ids.nMeasureID, ids.nBegBarlineID,
                       ids.nEndBarlineID);
    return pScore->FindPartByID(ids.nPartID);
}

COpPartDel::COpPartDel(const PartIDs& ids) : m_part(ids) {}

bool COpPartDel::Execute()
{
    auto* pScore = dynamic_cast<CScore*>(GetScore());
    CPart* pPart = pScore ? pScore->FindPartByID(m_part.nPartID) : nullptr;
    if (!pPart)
        return false;
    // The index is taken anew before the deletion, while the part can still be found. If the atom
    // was made with index 2 and the part now stands at 0, part 0 is deleted and the inverse
    // inserts at 0.
    m_part.nIndex = pScore->GetPartNum(pPart);
    pScore->DeletePart(m_part.nIndex);
    return true;
}

std::unique_ptr<COperation> COpPartDel::CreateInverted()
{
    return MakeInverse<COpPartIns>(m_part);
}

COpStaffIns::COpStaffIns(CPart* pPart, int32_t nIndex, uint32_t nStaffID, STAFF_TYPE nType)
    : m_nIndex(nIndex), m_nType(nType)
{
    // A null part is recorded as id 0.
    m_nIDs[kPartSlot] = pPart ? pPart->GetID() : 0;
    m_nIDs[kStaffSlot] = nStaffID;
}

COpStaffIns::COpStaffIns(const IDArray& ids, int32_t nIndex, STAFF_TYPE nType) : m_nIndex(nIndex), m_nType(nType)
{
    m_nIDs = ids;
}

bool COpStaffIns::Execute()
{
    // The staff does not exist yet, so only the part's id goes into the lookup; the staff's id is
    // used below to name the new staff.
    IDArray partOnly{};
    partOnly[kPartSlot] = m_nIDs[kPartSlot];
    ObjectArray objects{};
    if (!FindPointers(GetScore(), partOnly, objects))
        return false;
    auto* pPart = dynamic_cast<CPart*>(objects[kPartSlot]);
    CSystemManager* pManager = pPart ? pPart->GetSystemManager() : nullptr;
    return pManager && pManager->InsertNewStaff(m_nIDs[kStaffSlot], m_nType, m_nIndex);
}

std::unique_ptr<COperation> COpStaffIns::CreateInverted()
{
    return MakeInverse<COpStaffDel>(m_nIDs, m_nIndex, m_nType);
}

// The staff must not be null: its type is read at once, because the inverse needs it to make the
// staff again. Without a system manager the index stays 0.
COpStaffDel::COpStaffDel(CStaff* pStaff) : m_nType(pStaff->GetStaffType())
{
    SetStaff(pStaff);
    if (CSystemManager* pManager = pStaff->GetSystemManager())
        m_nIndex = pManager->FindStaffPosition(pStaff);
}

COpStaffDel::COpStaffDel(const IDArray& ids, int32_t nIndex, STAFF_TYPE nType) : m_nIndex(nIndex), m_nType(nType)
{
    m_nIDs = ids;
}

// Each refusal comes before the removal, so a false result leaves the staff in place. The index is
// not renewed here: the inverse uses the one recorded at construction.
bool COpStaffDel::Execute()
{
    if (!ResolvePointers())
        return false;
    CStaff* pStaff = ResolvedStaff();
    CSystemManager* pManager = pStaff ? pStaff->GetSystemManager() : nullptr;
    // Only an empty staff goes: its measures would otherwise be lost to undo.
    if (!pManager || HasMeasures(*pStaff) || !pManager->CanRemoveStaff())
        return false;
    pManager->RemoveEmptyStaff(pStaff);
    return true;
}

std::unique_ptr<COperation> COpStaffDel::CreateInverted()
{
    return MakeInverse<COpStaffIns>(m_nIDs, m_nIndex, m_nType);
}

} // namespace vq
