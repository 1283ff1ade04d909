/*
 * Builds, loads, saves and copies a part together with the grid it owns. A loaded part passes
 * through fixed stages: Load reads only the ids of its staves and systems,
 * AssignScoreCreateManager makes a grid with an empty slot for each id, ConnectSelfTo fills the
 * slots, and FinishLoading completes the grid and records its error. Clone runs the same stages on
 * a record saved to memory. Wherever the grid is replaced, the pages are cleared first, because
 * they refer to its systems.
 */
#include "Score/Model/Part/Part.h"

#include "Score/File/DeletionWatch.h"
#include "Score/File/IDRecalculator.h"
#include "Score/File/LoadIDLists.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/BracketingInfo.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/ZAZPage.h"
#include "Score/ScoreLogging.h"

#include <algorithm>
#include <utility>

namespace vq {

namespace {

// Indexes into m_IDLists, in the order in which the record stores the two lists.
constexpr size_t kPartStaffList = 0;
constexpr size_t kPartSystemList = 1;

// The first position of the id in the list, or -1.
int FirstPosition(const CLoadIDList& ids, uint32_t id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

} // namespace

CPart::CPart(uint32_t id) : CScoreObject(kTag, id), m_pPages(std::make_unique<PagesStorageType>()) {}

// Defined here because the header only forward-declares PagesStorageType, and the unique_ptr needs
// the complete type to destroy it.
CPart::~CPart() = default;

CScoreIdGenerator* CPart::GetIdGenerator() const
{
    return m_pScore ? m_pScore->GetIDGen() : nullptr;
}

void CPart::MakeEmptyManager(CScoreIdGenerator* pGenerator)
{
    // Both lists must exist before their sizes are taken, even for a part that listed nothing.
    // With 3 staff ids and 10 system ids the grid gets 3 and 10 empty slots.
    m_IDLists.resize(2);
    m_pPages->TotalClear();
    m_pManager = std::make_unique<CSystemManager>(pGenerator);
    m_pManager->SetPartID(GetID());
    m_pManager->SetPart(this);
    m_pManager->CreateEmptySystemManager(m_IDLists[kPartStaffList].size(), m_IDLists[kPartSystemList].size());
}

void CPart::CreatePart(CScore* pScore)
{
    // The score has to be set before the manager is made, since GetIdGenerator reads it.
    m_pScore = pScore;
    m_pPages->TotalClear();
    m_pManager = std::make_unique<CSystemManager>(GetIdGenerator());
    m_pManager->SetPartID(GetID());
    m_pManager->SetPart(this);
    m_pManager->CreateSystemManager();
}

void CPart::CreatePart(CScore* pScore, uint32_t nStaffID, uint32_t nSystemID, uint32_t nMeasureID,
                       uint32_t nBegBarlineID, uint32_t nEndBarlineID)
{
    m_pScore = pScore;
    m_pPages->TotalClear();
    m_pManager = std::make_unique<CSystemManager>(GetIdGenerator());
    m_pManager->SetPartID(GetID());
    m_pManager->SetPart(this);
    m_pManager->CreateSystemManager(nStaffID, nSystemID, nMeasureID, nBegBarlineID, nEndBarlineID);
}

// Stops after binding the manager, so no staff or system is created here.
void CPart::CreatePartEmpty(CScore* pScore)
{
    m_pScore = pScore;
    m_pPages->TotalClear();
    m_pManager = std::make_unique<CSystemManager>(GetIdGenerator());
    m_pManager->SetPartID(GetID());
    m_pManager->SetPart(this);
}

// A grid that is already there is kept, with its contents; only the score changes.
void CPart::AssignScoreCreateManager(CScore* pScore)
{
    m_pScore = pScore;
    if (!m_pManager)
        MakeEmptyManager(GetIdGenerator());
}

void CPart::AssignScoreCreateManager(CScoreIdGenerator* pGenerator)
{
    // With no score bound, GetIdGenerator would give null, so the generator is passed on directly.
    m_pScore = nullptr;
    if (!m_pManager)
        MakeEmptyManager(pGenerator);
}

void CPart::AddStaffID(uint32_t id)
{
    // Grows to at least two lists but never shrinks, so further lists survive.
    m_IDLists.resize(std::max<size_t>(m_IDLists.size(), 2));
    m_IDLists[kPartStaffList].push_back(id);
}

void CPart::AddSystemID(uint32_t id)
{
    m_IDLists.resize(std::max<size_t>(m_IDLists.size(), 2));
    m_IDLists[kPartSystemList].push_back(id);
}

void CPart::SetSystemManager(std::unique_ptr<CSystemManager> pManager)
{
    // The pages refer to the old grid's systems.
    m_pPages->TotalClear();
    // A null manager is accepted and leaves the part without a grid.
    m_pManager = std::move(pManager);
    if (m_pManager) {
        m_pManager->SetPartID(GetID());
        m_pManager->SetPart(this);
    }
}

void CPart::Load(CZAZLoader& loader)
{
    m_strName = loader.GetStringMFC(CEncodingConversion::kUtf8);
    uint8_t flag = 0;
    loader.GetNumber(flag);
    m_bShowTitle = flag != 0;
    loader.GetNumber(flag);
    m_bShowComposer = flag != 0;
    // A record of version 522 has no positions, so reading them would consume the bytes of the
    // page templates; both members then keep their values.
    if (loader.GetVersion() >= kPositionsVersion) {
        loader.GetNumber(m_nTitlePosition);
        loader.GetNumber(m_nComposerPosition);
    }
    m_pageTemplates.Load(loader);
    m_IDLists.resize(2);
    loader.LoadIDList(m_IDLists[kPartStaffList]);
    loader.LoadIDList(m_IDLists[kPartSystemList]);
    // The images come last in the record and are read only while the loader has not failed.
    if (!loader.HasFailed())
        m_images.Load(loader);
}

void CPart::ConnectSelfTo(CScoreObject* pObject)
{
    // Without a grid there are no slots, so an object offered before AssignScoreCreateManager is
    // ignored.
    if (!m_pManager || m_IDLists.size() < 2)
        return;
    if (auto* pStaff = dynamic_cast<CStaff*>(pObject)) {
        const int pos = FirstPosition(m_IDLists[kPartStaffList], pStaff->GetID());
        // The claim is tested last, so an object that finds no free slot stays unclaimed. With
        // staff ids 7, 9, 7, staff 7 goes into slot 0 and slot 2 stays empty.
        if (pos >= 0 && !m_pManager->GetStaffRef(pos) && pStaff->ClaimLoadOwnership(this))
            m_pManager->SetStaff(static_cast<size_t>(pos), pStaff);
    } else if (auto* pSystem = dynamic_cast<CSystem*>(pObject)) {
        const int pos = FirstPosition(m_IDLists[kPartSystemList], pSystem->GetID());
        if (pos >= 0 && !m_pManager->GetSystemRef(pos) && pSystem->ClaimLoadOwnership(this))
            m_pManager->SetSystem(static_cast<size_t>(pos), pSystem);
    }
}

void CPart::OnFinishLoading()
{
    // This entry point has no knowledge of the notes, so it passes true, the answer that allows
    // for notes on a neighbouring staff.
    FinishLoading(true);
}

void CPart::FinishLoading(bool bNeighbourNotes)
{
    // The outcome is kept in m_gridError for GetGridError; a missing manager counts as a grid
    // without systems.
    if (!m_pManager) {
        m_gridError = CSystemManager::GridError::NoSystem;
        return;
    }
    m_pManager->SetPartID(GetID());
    m_pManager->SetPart(this);
    m_gridError = m_pManager->FinishLoading(bNeighbourNotes);
    // Time signatures are checked only on a grid that was found valid.
    if (m_gridError == CSystemManager::GridError::None)
        m_pManager->CheckTimeSignatures();
    else
        qCWarning(lcScore) << "part" << GetID() << "holds no valid grid:" << static_cast<int>(m_gridError);
}

void CPart::AddToList(CScoreObjectList& list)
{
    if (m_pManager)
        m_pManager->AddToList(list);
    list.AddTail(this);
}

void CPart::ToCopy(bool bToCopy)
{
    CScoreObject::ToCopy(bToCopy);
    if (m_pManager)
        m_pManager->ToCopy(bToCopy);
}

bool CPart::SelectedToCopy()
{
    const bool bMarked = m_pManager && m_pManager->SelectedToCopy();
    // Calls the base version on purpose: the part's own ToCopy would pass the mark on to the grid
    // and overwrite the selection just found.
    CScoreObject::ToCopy(bMarked);
    return bMarked;
}

void CPart::Save(CZAZSaver& saver, bool bOnlyMarked)
{
    saver.StartObject(kTag, GetID(), this);
    // The grid's atoms of edits name the part by the id it has now: an order-only save can
    // renumber the part as its record starts.
    if (m_pManager)
        m_pManager->SetPartID(GetID());
    saver.AddStringMFC(m_strName, CEncodingConversion::kUtf8);
    saver.AddNumber(static_cast<uint8_t>(m_bShowTitle ? 1 : 0));
    saver.AddNumber(static_cast<uint8_t>(m_bShowComposer ? 1 : 0));
    saver.AddNumber(m_nTitlePosition);
    saver.AddNumber(m_nComposerPosition);
    m_pageTemplates.Save(saver);
    if (m_pManager) {
        m_pManager->SaveStaffIDs(saver, bOnlyMarked);
        m_pManager->SaveSystemIDs(saver);
    } else {
        // Load reads two id lists in every case, so a part without a grid writes two empty ones to
        // keep the images in their place.
        saver.AddIDList({});
        saver.AddIDList({});
    }
    m_images.Save(saver);
    // The part's record is closed before the staves and systems are written, so they follow it as
    // records of their own and are joined again by id.
    saver.FinishObject();
    if (m_pManager) {
        m_pManager->SaveStaffs(saver, bOnlyMarked);
        m_pManager->SaveSystemsAndMeasures(saver, bOnlyMarked);
    }
}

CPart* CPart::Clone(CScore* pTarget)
{
    // The saver's bytes move straight into a loader, so the copy is read just as a stored part
    // would be. Null is returned when saving, reading or finishing fails.
    CZAZSaver saver(CString(""));
    Save(saver, false);
    if (!saver.IsValid())
        return nullptr;
    CZAZLoader loader(std::move(saver), nullptr);
    // The copy's id lists go when the clone ends.
    CLoadArena arena;
    const CLoadArena::CScope arenaScope(arena);
    // The finishing can delete objects of the list; the watch keeps the walks off them.
    CDeletionWatch watch;
    CScoreObjectList list;
    const bool bRead = list.Load(loader);
    loader.ReleaseBytes();
    list.HierarchySort();
    CPart* pCopy = nullptr;
    for (CScoreObject* pObject : list) {
        if (pObject->GetTag() == kTag && !pCopy)
            pCopy = static_cast<CPart*>(pObject);
    }
    // Nothing has been claimed yet at this point, so the list can delete all it read.
    if (!bRead || !pCopy) {
        list.DeleteUnclaimed();
        return nullptr;
    }
    CScoreIdGenerator* pGenerator = pTarget ? pTarget->GetIDGen() : nullptr;
    // The grid must exist before the ConnectSelf loop, or ConnectSelfTo would return without
    // placing anything.
    pCopy->AssignScoreCreateManager(pGenerator);
    CScoreIDMap map;
    list.CreateMap(map);
    for (CScoreObject* pObject : list)
        pObject->ConnectSelf(map);
    // The generator overload above cleared the score. The copy is bound to the target only while
    // it is being finished, then released, as it does not belong to that score yet.
    pCopy->SetScore(pTarget);
    const bool bFinished = CScore::FinishLoadedObjects(list, {pCopy});
    pCopy->SetScore(nullptr);
    if (!bFinished) {
        list.DeleteUnclaimed();
        return nullptr;
    }
    // The copy leaves the list's care; what no container took goes.
    pCopy->ClaimLoadOwnership(pTarget ? static_cast<CScoreObject*>(pTarget) : this);
    list.DeleteUnclaimed();
    // Renumbering comes after the clean-up, so new ids go only to objects that stay. Without a
    // target the copy keeps the ids of its source.
    if (pGenerator) {
        CIDRecalculator{pGenerator}(list);
        // The grid names its part by id in every undo step: it takes the copy's new one.
        if (pCopy->m_pManager)
            pCopy->m_pManager->SetPartID(pCopy->GetID());
    }
    list.RemoveAll();
    return pCopy;
}

int32_t CPart::GetParam(int nParam) const
{
    switch (nParam) {
    case kShowTitle:
        return m_bShowTitle ? 1 : 0;
    case kShowComposer:
        return m_bShowComposer ? 1 : 0;
    case kTitlePosition:
        return m_nTitlePosition;
    case kComposerPosition:
        return m_nComposerPosition;
    default:
        // An unknown parameter reads as 0, the same as a switched-off flag or a zero position.
        return 0;
    }
}

void CPart::SetParamDirect(int nParam, int32_t nValue)
{
    switch (nParam) {
    case kShowTitle:
        // Any nonzero value switches the flag on, so setting 5 reads back as 1; positions are
        // stored unchanged.
        m_bShowTitle = nValue != 0;
        break;
    case kShowComposer:
        m_bShowComposer = nValue != 0;
        break;
    case kTitlePosition:
        m_nTitlePosition = nValue;
        break;
    case kComposerPosition:
        m_nComposerPosition = nValue;
        break;
    default:
        break;
    }
}

void CPart::CorrectBracketing(CScoreOperator* pOperator)
{
    CBracketingInfo info(this);
    // Correct takes no operator: the groups are worked out in info first, and SetBracketing then
    // applies them through the operator.
    info.Correct();
    info.SetBracketing(pOperator);
}

bool CPart::AssociateImage(int nPage, const std::string& strPath, int nImagePage, const CString& strFolder)
{
    // Image pages count from 1 for the caller and from 0 in the image list, so 1 is passed as 0;
    // nPage goes through unchanged.
    return m_images.SetAssociation(nPage, strPath, nImagePage - 1, strFolder, CString());
}

} // namespace vq
