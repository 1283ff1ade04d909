/*
 * Keeps an arpeggio sign that belongs to one vertical event and may be linked to signs above and
 * below, forming a chain that is selected, moved and removed as one. Links are pointers held on
 * both sides, and most of the code exists to keep the two sides in agreement. Changes that take an
 * operator either record an atom, when there is a history, or go straight to the matching direct
 * method. Loading runs in stages: ids are read, partners that name each other are linked, doubtful
 * links are marked on all arpeggios, and only then are they cut.
 */
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpArpeggioAtoms.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace vq {

namespace {

// Places in the load id lists: the first list holds the event's id, the second the id above and
// then the id below.
constexpr size_t kEventList = 0;
constexpr size_t kArpeggioChunkLinkList = 1;

// Walks from the arpeggio along one side until the chain ends or comes back to a member.
template <class Next>
CArpeggioChunk* WalkTo(CArpeggioChunk* pFrom, Next next)
{
    // The start counts as seen, so a damaged chain A, B, A ends at B instead of running forever. A
    // chunk without a neighbour on that side is its own end.
    std::unordered_set<const CArpeggioChunk*> seen{pFrom};
    CArpeggioChunk* pLast = pFrom;
    for (CArpeggioChunk* p = next(pFrom); p && seen.insert(p).second; p = next(p))
        pLast = p;
    return pLast;
}

CArpeggioChunk* Above(CArpeggioChunk* p)
{
    return p->GetAbove();
}

CArpeggioChunk* Below(CArpeggioChunk* p)
{
    return p->GetBelow();
}

} // namespace

CArpeggioChunk::CArpeggioChunk(uint32_t id, int32_t nType)
    : CChunk(kTag, id), m_nType(nType),
      m_nDuration(static_cast<uint8_t>(SymbolSettings::GetHiddenInt(kDurationProperty, kFactoryDuration)))
{
    // A virtual call in a constructor runs this class's version, so the lists have their sizes
    // before Load writes into them by index.
    PrepareLoadData();
}

// Partners and event are told to let go, but only where they still point here; one that has
// meanwhile been given another arpeggio keeps it. The neighbours are not joined to each other:
// deleting B from A, B, C leaves A and C single.
CArpeggioChunk::~CArpeggioChunk()
{
    if (m_pAbove && m_pAbove->m_pBelow == this)
        m_pAbove->m_pBelow = nullptr;
    if (m_pBelow && m_pBelow->m_pAbove == this)
        m_pBelow->m_pAbove = nullptr;
    m_pAbove = m_pBelow = nullptr;
    if (m_pVE && m_pVE->GetArpeggio() == this)
        m_pVE->SetArpeggio(nullptr);
    m_pVE = nullptr;
    // Its MIDI arpeggio belongs to it.
    DeleteMirrorNoteGroup(DetachCorrespondingMidiObject());
}

void CArpeggioChunk::Select()
{
    // The chain members are selected through the base method; calling their own Select would start
    // a new walk of the chain from each of them.
    CChunk::Select();
    for (CArpeggioChunk* p : GetChain()) {
        if (!p->IsSelected())
            p->CChunk::Select();
    }
}

void CArpeggioChunk::Unselect()
{
    CChunk::Unselect();
    for (CArpeggioChunk* p : GetChain()) {
        if (p->IsSelected())
            p->CChunk::Unselect();
    }
}

void CArpeggioChunk::PrepareLoadData()
{
    CChunk::PrepareLoadData();
    m_IDLists[kEventList].resize(1);
    m_IDLists[kArpeggioChunkLinkList].resize(2);
}

// Gives 0, the id that also stands for no event in a saved record, when no id was stored.
uint32_t CArpeggioChunk::GetVEID_Load() const
{
    return m_IDLists.size() > kEventList && !m_IDLists[kEventList].empty() ? m_IDLists[kEventList][0] : 0;
}

void CArpeggioChunk::SetVEID(uint32_t id)
{
    PrepareLoadData();
    m_IDLists[kEventList][0] = id;
}

void CArpeggioChunk::SetLinkIDs(uint32_t nAboveID, uint32_t nBelowID)
{
    PrepareLoadData();
    m_IDLists[kArpeggioChunkLinkList][0] = nAboveID;
    m_IDLists[kArpeggioChunkLinkList][1] = nBelowID;
}

uint32_t CArpeggioChunk::GetLinkID(bool bAbove) const
{
    if (m_IDLists.size() <= kArpeggioChunkLinkList || m_IDLists[kArpeggioChunkLinkList].size() < 2)
        return 0;
    return m_IDLists[kArpeggioChunkLinkList][bAbove ? 0 : 1];
}

// The fields must be read in the order and widths SaveContents writes them.
void CArpeggioChunk::Load(CZAZLoader& loader)
{
    CChunk::Load(loader);
    loader.GetNumber(m_IDLists[kEventList][0]);
    loader.GetNumber(m_IDLists[kArpeggioChunkLinkList][0]);
    loader.GetNumber(m_IDLists[kArpeggioChunkLinkList][1]);
    // The type takes one byte in the record, so it is read into a byte and then widened; only 0 to
    // 255 survive a save and load.
    uint8_t type = 0;
    loader.GetNumber(type);
    m_nType = type;
    loader.GetNumber(m_nTopLimit);
    loader.GetNumber(m_nBottomLimit);
    loader.GetNumber(m_nDuration);
    loader.CheckRecordEnd();
}

void CArpeggioChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CChunk::SaveContents(saver, bCopyOnly);
    // A missing event or neighbour is written as id 0.
    saver.AddNumber(static_cast<uint32_t>(m_pVE ? m_pVE->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pAbove ? m_pAbove->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pBelow ? m_pBelow->GetID() : 0));
    saver.AddNumber(static_cast<uint8_t>(m_nType));
    saver.AddNumber(m_nTopLimit);
    saver.AddNumber(m_nBottomLimit);
    saver.AddNumber(m_nDuration);
}

// Offered another object, links to it if it is the partner named in the record. Say this one has
// id 7 and names 5 above: it links to chunk 5 only if that one names 7 below. A side that already
// has a partner is left alone, so the first match stays.
void CArpeggioChunk::ConnectSelfTo(CScoreObject* pObject)
{
    auto* pOther = dynamic_cast<CArpeggioChunk*>(pObject);
    if (!pOther || pOther == this)
        return;
    if (m_IDLists.size() <= kArpeggioChunkLinkList || pOther->m_IDLists.size() <= kArpeggioChunkLinkList)
        return;
    const CLoadIDList& ids = m_IDLists[kArpeggioChunkLinkList];
    const CLoadIDList& otherIds = pOther->m_IDLists[kArpeggioChunkLinkList];
    // A link is made on both sides at once and only when the other record names this one back:
    // a pointer the partner does not return would outlive the partner on a load that fails
    // before the finishing pass cuts it.
    if (!m_pAbove && !pOther->m_pBelow && pOther->GetID() == ids[0] && otherIds[1] == GetID()) {
        m_pAbove = pOther;
        pOther->m_pBelow = this;
    } else if (!m_pBelow && !pOther->m_pAbove && pOther->GetID() == ids[1] && otherIds[0] == GetID()) {
        m_pBelow = pOther;
        pOther->m_pAbove = this;
    }
}

void CArpeggioChunk::OnFinishLoading()
{
    // A link stays only between two arpeggios that name each other and belong to events, on a
    // chain without a loop; every arpeggio decides before any cuts, so a loop loses all links.
    m_bCutAbove = !(m_pAbove && m_pAbove->m_pVE && m_pAbove->m_pBelow == this);
    // The marks are also set where there is no link at all; that does no harm, because the cutting
    // pass looks at the pointer first.
    m_bCutBelow = !(m_pBelow && m_pBelow->m_pVE && m_pBelow->m_pAbove == this);
    // Any member met twice counts, so a loop further along the chain is found even if it does not
    // lead back to this arpeggio.
    const auto loops = [this](auto next) {
        std::unordered_set<const CArpeggioChunk*> seen{this};
        for (const CArpeggioChunk* p = next(this); p; p = next(p)) {
            if (!seen.insert(p).second)
                return true;
        }
        return false;
    };
    // The same partner above and below is a loop of two and is tested first; otherwise the chain
    // is walked in both directions.
    if ((m_pAbove && m_pAbove == m_pBelow) || loops([](const CArpeggioChunk* p) { return p->m_pBelow; })
        || loops([](const CArpeggioChunk* p) { return p->m_pAbove; }))
        m_bCutAbove = m_bCutBelow = true;
}

bool CArpeggioChunk::RemoveSelfIfInvalid(CScoreObjectList*)
{
    // Either side's verdict cuts the link on both sides at once, whichever of the two runs
    // first, so no arpeggio is left pointing at one that no longer points back.
    if (m_pAbove && (m_bCutAbove || m_pAbove->m_pBelow != this || m_pAbove->m_bCutBelow)) {
        if (m_pAbove->m_pBelow == this)
            m_pAbove->m_pBelow = nullptr;
        m_pAbove = nullptr;
    }
    if (m_pBelow && (m_bCutBelow || m_pBelow->m_pAbove != this || m_pBelow->m_bCutAbove)) {
        if (m_pBelow->m_pAbove == this)
            m_pBelow->m_pAbove = nullptr;
        m_pBelow = nullptr;
    }
    // The marks can be cleared although the neighbour may run later: whatever they condemned is
    // already cut on both sides.
    m_bCutAbove = m_bCutBelow = false;
    // Only links are cut here; the arpeggio itself is never reported as invalid.
    return false;
}

bool CArpeggioChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                           unsigned int nModifiers)
{
    if (nModifiers & 0x1u)
        return true;
    if ((nToolFlags & 0x40u) && (nCommand == 0 || nCommand == static_cast<unsigned int>(kCommand)))
        return true;
    // Either bit of 0x100100 is enough here, whereas the last test needs both 0x10 and 0x10000 and
    // no command: flags 0x100 pass, 0x10 alone does not, 0x10010 passes with command 0.
    if (nToolFlags & 0x100100u)
        return true;
    return (nToolFlags & 0x10u) && (nToolFlags & 0x10000u) && nCommand == 0;
}

int CArpeggioChunk::GetMainCommand(CStaffRect*)
{
    return kCommand;
}

// An event holds one arpeggio at most, so null comes back if it already has one, and callers must
// expect that.
CArpeggioChunk* CArpeggioChunk::InsertArpeggio(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int32_t nType)
{
    if (!pVE || pVE->GetArpeggio())
        return nullptr;
    if (!RecordsAtoms(pOperator)) {
        CMeasure* pMeasure = pVE->GetMeasure();
        CSystemManager* pManager = pMeasure ? pMeasure->GetSystemManager() : nullptr;
        CScoreIdGenerator* pIds = pManager ? pManager->GetIdGenerator() : nullptr;
        // The id comes from the operator if there is one, else from the score's generator, and is
        // 0 when the event has no way to reach one.
        const uint32_t id = pOperator ? pOperator->GetNewID() : (pIds ? pIds->GetNewID() : 0);
        (new CArpeggioChunk(id, nType))->InsertSelfToVe(pVE);
        return pVE->GetArpeggio();
    }
    const uint32_t id = pOperator->GetNewID();
    RecordAtom(*pOperator, std::make_unique<COpArpeggioIns>(pVE, id, nType));
    // The atom creates the chunk, so the new arpeggio is looked up by the id it was given.
    return dynamic_cast<CArpeggioChunk*>(pVE->FindSubChunkByID(id));
}

void CArpeggioChunk::InsertSelfToVe(CVerticalEventChunk* pVE)
{
    m_pVE = pVE;
    if (pVE)
        pVE->SetArpeggio(this);
}

// Takes the arpeggio off its event but leaves its links alone; with bDelete the destructor
// releases those too, and the object must not be touched afterwards.
void CArpeggioChunk::RemoveSelf(bool bDelete)
{
    CVerticalEventChunk* pVE = m_pVE;
    // Cleared first, so that the destructor does not go to the event a second time.
    m_pVE = nullptr;
    if (pVE && pVE->GetArpeggio() == this)
        pVE->SetArpeggio(nullptr);
    if (bDelete)
        delete this;
}

void CArpeggioChunk::SetPitches(CScoreOperator* pOperator, int32_t nTop, int32_t nBottom)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpArpeggioChangePitches>(this, nTop, nBottom));
    else
        SetPitchesDirect(nTop, nBottom);
}

void CArpeggioChunk::SetPitchesDirect(int32_t nTop, int32_t nBottom)
{
    m_nTopLimit = nTop;
    m_nBottomLimit = nBottom;
    ReassociateMidi();
}

void CArpeggioChunk::SetDurationProperty(CScoreOperator* pOperator, int nValue)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpArpeggioProperty>(this, nValue));
    else
        SetDurationPropertyDirect(nValue);
}

// The duration belongs to the chain as a whole: setting it on one member sets it on all. It is
// kept in one byte, so 256 would become 0.
void CArpeggioChunk::SetDurationPropertyDirect(int nValue)
{
    const auto value = static_cast<uint8_t>(nValue);
    for (CArpeggioChunk* p : GetChain())
        p->m_nDuration = value;
}

void CArpeggioChunk::ConnectDownTo(CScoreOperator* pOperator, CArpeggioChunk* pLower)
{
    if (!pLower || pLower == this)
        return;
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpArpeggioConnect>(this, pLower, true));
    else
        ConnectDownToDirect(pLower, true);
}

// Works from either end of the link. The pair is first put in order, upper and lower, so that the
// atom has the same form whichever one was asked; an arpeggio that is no neighbour is ignored.
void CArpeggioChunk::DisconnectFrom(CScoreOperator* pOperator, CArpeggioChunk* pOther)
{
    CArpeggioChunk* pUpper = nullptr;
    CArpeggioChunk* pLower = nullptr;
    if (pOther && pOther == m_pAbove) {
        pUpper = pOther;
        pLower = this;
    } else if (pOther && pOther == m_pBelow) {
        pUpper = this;
        pLower = pOther;
    } else {
        return;
    }
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpArpeggioConnect>(pUpper, pLower, false));
    else
        pUpper->ConnectDownToDirect(nullptr, true);
}

// Makes pLower the lower neighbour, or none if null. With bBothSides, old partners are released
// first: with A above B and C above D, connecting A to D leaves B and C single and A above D.
// Without it only this side's pointer changes, and the caller must set the other side.
void CArpeggioChunk::ConnectDownToDirect(CArpeggioChunk* pLower, bool bBothSides)
{
    if (pLower == m_pBelow || pLower == this)
        return;
    if (bBothSides && m_pBelow && m_pBelow->m_pAbove == this) {
        m_pBelow->m_pAbove = nullptr;
        m_pBelow->ReassociateMidi();
    }
    m_pBelow = pLower;
    if (bBothSides && pLower && pLower->m_pAbove != this) {
        if (pLower->m_pAbove && pLower->m_pAbove->m_pBelow == pLower)
            pLower->m_pAbove->m_pBelow = nullptr;
        pLower->m_pAbove = this;
        pLower->ReassociateMidi();
    }
    ReassociateMidi();
}

// The mirror image of ConnectDownToDirect, with the same duty on the caller when bBothSides is
// false.
void CArpeggioChunk::ConnectUpToDirect(CArpeggioChunk* pUpper, bool bBothSides)
{
    if (pUpper == m_pAbove || pUpper == this)
        return;
    if (bBothSides && m_pAbove && m_pAbove->m_pBelow == this) {
        m_pAbove->m_pBelow = nullptr;
        m_pAbove->ReassociateMidi();
    }
    m_pAbove = pUpper;
    if (bBothSides && pUpper && pUpper->m_pBelow != this) {
        if (pUpper->m_pBelow && pUpper->m_pBelow->m_pAbove == pUpper)
            pUpper->m_pBelow->m_pAbove = nullptr;
        pUpper->m_pBelow = this;
        pUpper->ReassociateMidi();
    }
    ReassociateMidi();
}

CArpeggioChunk* CArpeggioChunk::GetTopmost() const
{
    return WalkTo(const_cast<CArpeggioChunk*>(this), Above);
}

CArpeggioChunk* CArpeggioChunk::GetBottommost() const
{
    return WalkTo(const_cast<CArpeggioChunk*>(this), Below);
}

// Lists the members from top to bottom. The methods that tell members above from members below by
// their place in this list depend on that order.
std::vector<CArpeggioChunk*> CArpeggioChunk::GetChain() const
{
    std::vector<CArpeggioChunk*> chain;
    std::unordered_set<const CArpeggioChunk*> seen;
    for (CArpeggioChunk* p = GetTopmost(); p && seen.insert(p).second; p = p->m_pBelow)
        chain.push_back(p);
    return chain;
}

// Collects the chords' notes between the two limits, but a link opens the limit on its side: with
// limits 4 and 10, a note at 2 takes part only if there is an arpeggio below, one at 12 only if
// there is one above.
std::vector<CNoteChunk*> CArpeggioChunk::GetTakingPartNotes() const
{
    std::vector<CNoteChunk*> notes;
    if (!m_pVE)
        return notes;
    for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
        const auto* pStem = dynamic_cast<const CStemChunk*>(m_pVE->GetVoiceChunk(slot));
        // The tag is checked besides the cast because a class derived from the stem would pass the
        // cast alone.
        if (!pStem || pStem->GetTag() != CStemChunk::kTag)
            continue;
        for (CNoteChunk* pNote : pStem->GetNotes()) {
            // In int64_t a negative limit stays below position 0; as uint32_t a limit of -1 would
            // be 4294967295 and shut out the notes.
            const auto position = static_cast<int64_t>(pNote->GetPosition());
            if ((position >= m_nBottomLimit || m_pBelow) && (position <= m_nTopLimit || m_pAbove))
                notes.push_back(pNote);
        }
    }
    return notes;
}

namespace {

// The note each chord of the arpeggio's event gives (its top or bottom arpeggio note) that
// wins over the others.
template <class Take, class Better>
CNoteChunk* PickArpeggioNote(const CArpeggioChunk& arpeggio, Take take, Better better)
{
    CNoteChunk* pPicked = nullptr;
    const CVerticalEventChunk* pVE = arpeggio.GetVE();
    for (int slot = 0; pVE && slot < CVerticalEventChunk::kVoices; ++slot) {
        const CDurationChunk* pVoice = pVE->GetVoiceChunk(slot);
        if (!pVoice || pVoice->GetTag() != CStemChunk::kTag)
            continue;
        CNoteChunk* pNote = take(*static_cast<const CStemChunk*>(pVoice));
        // The comparison is strict in both uses, so of two notes at the same position the one from
        // the lower slot number stays.
        if (pNote && (!pPicked || better(pNote->GetPosition(), pPicked->GetPosition())))
            pPicked = pNote;
    }
    return pPicked;
}

} // namespace

// The highest arpeggio in the chain that has a chord decides. Positions are compared only within
// its event: with notes at 3 and 8 there, the one at 8 is taken even if the next event has one at
// 12.
CNoteChunk* CArpeggioChunk::GetTopNote() const
{
    for (const CArpeggioChunk* p : GetChain()) {
        if (CNoteChunk* pTop = PickArpeggioNote(
                *p, [](const CStemChunk& stem) { return stem.GetTopArpeggioNote(); }, std::greater<uint32_t>()))
            return pTop;
    }
    return nullptr;
}

CNoteChunk* CArpeggioChunk::GetBottomNote() const
{
    const std::vector<CArpeggioChunk*> chain = GetChain();
    // Searched from the bottom up, so events without chords at the lower end are skipped.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (CNoteChunk* pBottom = PickArpeggioNote(
                **it, [](const CStemChunk& stem) { return stem.GetBottomArpeggioNote(); }, std::less<uint32_t>()))
            return pBottom;
    }
    return nullptr;
}

// How far left of the event the sign must stand: the largest left size plus 2 among its own event
// and, as asked, those above or below. With an own size of 10 and 15 above, bUp gives 17, without
// it 12. A member without an event counts as 0.
int CArpeggioChunk::GetLeftOffsetFromVe(bool bUp, bool bDown) const
{
    const auto extent = [](const CArpeggioChunk* p) { return p && p->m_pVE ? p->m_pVE->CalculateLeftSize() + 2 : 0; };
    int offset = extent(this);
    const std::vector<CArpeggioChunk*> chain = GetChain();
    // The place in the chain separates the members above, before it, from those below, after it.
    const auto self = std::find(chain.begin(), chain.end(), this);
    for (auto it = chain.begin(); it != chain.end(); ++it) {
        if ((bUp && it < self) || (bDown && it > self))
            offset = std::max(offset, extent(*it));
    }
    return offset;
}

bool CArpeggioChunk::CanBeMovedTo(int nPosition, bool bUp, bool bDown) const
{
    const std::vector<CArpeggioChunk*> chain = GetChain();
    const auto self = std::find(chain.begin(), chain.end(), this);
    // A member without an event has nothing to move and so never stands in the way.
    const auto canMove = [nPosition](const CArpeggioChunk* p) {
        return !p->m_pVE || p->m_pVE->CanBeMovedTo_NoArpaggioCheck(nPosition, nullptr);
    };
    if (!(bUp && bDown) && !canMove(this))
        return false;
    for (auto it = chain.begin(); it != chain.end(); ++it) {
        if (((bUp && it < self) || (bDown && it > self)) && !canMove(*it))
            return false;
    }
    return true;
}

// Moves the arpeggio's own event first, then those of the members on the sides asked for. It does
// not test whether the place is free; CanBeMovedTo answers that beforehand.
void CArpeggioChunk::MoveTo(CScoreOperator* pOperator, int nPosition, bool bUp, bool bDown)
{
    const std::vector<CArpeggioChunk*> chain = GetChain();
    const auto self = std::find(chain.begin(), chain.end(), this);
    if (m_pVE)
        m_pVE->MoveTo_NoArpeggioMove(pOperator, nPosition);
    for (auto it = chain.begin(); it != chain.end(); ++it) {
        if (((bUp && it < self) || (bDown && it > self)) && (*it)->m_pVE)
            (*it)->m_pVE->MoveTo_NoArpeggioMove(pOperator, nPosition);
    }
}

// Removes the whole chain, not just this arpeggio, and between Begin and Finish so that it makes
// one operation.
bool CArpeggioChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    if (pOperator)
        pOperator->BeginOperation(kDeleteName);
    // The chain goes from the top down; each member first restates what undo must restore.
    const std::vector<CArpeggioChunk*> chain = GetChain();
    for (CArpeggioChunk* p : chain) {
        p->SetPitches(pOperator, p->m_nTopLimit, p->m_nBottomLimit);
        p->SetDurationProperty(pOperator, kRemovedDuration);
    }
    for (CArpeggioChunk* p : chain) {
        if (p->m_pBelow)
            p->DisconnectFrom(pOperator, p->m_pBelow);
    }
    // Deletion comes last because the steps before it still follow the members' pointers. Without
    // a history this arpeggio is deleted in the loop too, so nothing after it may use a member.
    for (CArpeggioChunk* p : chain) {
        if (RecordsAtoms(pOperator))
            RecordAtom(*pOperator, std::make_unique<COpArpeggioDel>(p));
        else
            p->RemoveSelf(true);
    }
    if (pOperator)
        pOperator->FinishOperation();
    return true;
}

// Copies the arpeggio and rebuilds its links among the copies. A target that is null or already
// has an arpeggio gets nothing, and no entry is made in the map.
CArpeggioChunk* CArpeggioChunk::PasteCopyOfSelfToVerticalEventChunk(CVerticalEventChunk* pTarget,
                                                                    CScoreOperator* pOperator,
                                                                    std::map<uint32_t, CScoreObject*>& map)
{
    CArpeggioChunk* pCopy = InsertArpeggio(pOperator, pTarget, m_nType);
    if (!pCopy)
        return nullptr;
    pCopy->SetPitches(pOperator, m_nTopLimit, m_nBottomLimit);
    pCopy->SetDurationProperty(pOperator, m_nDuration);
    map[GetID()] = pCopy;
    // Links are made only to partners already copied, so the order of pasting does not matter: if
    // the upper one comes first it finds no lower copy, and the lower one, pasted next, finds the
    // upper and makes the link.
    const auto copyOf = [&map](const CArpeggioChunk* p) -> CArpeggioChunk* {
        const auto found = p ? map.find(p->GetID()) : map.end();
        return found == map.end() ? nullptr : dynamic_cast<CArpeggioChunk*>(found->second);
    };
    if (CArpeggioChunk* pUpper = copyOf(m_pAbove))
        pUpper->ConnectDownTo(pOperator, pCopy);
    if (CArpeggioChunk* pLower = copyOf(m_pBelow))
        pCopy->ConnectDownTo(pOperator, pLower);
    return pCopy;
}

} // namespace vq
