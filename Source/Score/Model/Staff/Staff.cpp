/*
 * Keeps one staff of the score: a slot for each column's measure, the spans such as beams and
 * ties, and an instrument per voice. Loading goes in stages: Load fills the id lists and leaves
 * the slots empty, ConnectSelfTo puts in the arriving measures and spans, and OnFinishLoading
 * fills the gaps and recomputes what depends on neighbours. Clefs, keys and dynamics are carried
 * from measure to measure, left to right, so a change to the slots calls for their recalculation.
 * The staff deletes its spans, while its measures belong to their systems.
 */
#include "Score/Model/Staff/Staff.h"

#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/TagCast.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/UndoRestating.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vq {

namespace {

constexpr size_t kPartList = 0;
constexpr size_t kMeasureList = 1;
constexpr size_t kLongSymbolList = 2;
constexpr size_t kStaffLoadListCount = 3;

constexpr uint8_t kVolumePresent = 1;
constexpr uint8_t kPanPresent = 2;
constexpr uint32_t kOssiaSpanTag = ZAZTag("oss-");

} // namespace

CStaff::CStaff(uint32_t id) : CScoreObject(kTag, id) {}

CStaff::~CStaff()
{
    for (CLongChunkData* pSpan : m_longSymbols)
        delete pSpan;
    m_longSymbols.clear();
    // A measure can outlive the staff, its system owning it, so its pointer back is cleared; one
    // that names another staff by now is left alone.
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure && pMeasure->GetStaff() == this)
            pMeasure->SetStaff(nullptr);
    }
    m_measures.clear();
    for (int voice = 0; voice < kVoices; ++voice) {
        CMidiInstrument* pInstrument = m_instruments[static_cast<size_t>(voice)];
        m_instruments[static_cast<size_t>(voice)] = nullptr;
        if (!pInstrument)
            continue;
        int tiedVoice = -1;
        if (pInstrument->GetCorrespondingScoreStaff(&tiedVoice) == this)
            pInstrument->SetCorrespondingScoreStaff(nullptr, -1);
        // An instrument without a list has no other owner and is freed; one in a list is left to
        // the list.
        if (!pInstrument->GetList())
            delete pInstrument;
    }
}

void CStaff::PrepareLoadData()
{
    m_IDLists.resize(kStaffLoadListCount);
    m_IDLists[kPartList].resize(1);
}

void CStaff::SetLoadPartID(uint32_t id)
{
    PrepareLoadData();
    m_IDLists[kPartList][0] = id;
}

void CStaff::AddMeasureID(uint32_t id)
{
    PrepareLoadData();
    m_IDLists[kMeasureList].push_back(id);
    // The id and an empty slot are added together, so the place of an id in the list is the index
    // of its measure in m_measures.
    m_measures.push_back(nullptr);
    m_measureIndex.Added(m_IDLists[kMeasureList]);
}

void CStaff::AddLongSymbolID(uint32_t id)
{
    PrepareLoadData();
    m_IDLists[kLongSymbolList].push_back(id);
    m_longSymbolIndex.Added(m_IDLists[kLongSymbolList]);
}

uint32_t CStaff::GetLoadPartID() const
{
    return m_IDLists.size() < kStaffLoadListCount ? 0 : m_IDLists[kPartList][0];
}

// The call to SetCorrespondingScoreStaff has to enter the instrument in this staff's slot, for the
// last line reads it from there. nVoice is not checked and must lie from 0 to kVoices - 1.
CMidiInstrument* CStaff::EnsureInstrument(int nVoice)
{
    // A placed staff's instruments are the document's, so the channel assignment sees them; a
    // loaded staff's join the list when loading finishes.
    if (!m_instruments[static_cast<size_t>(nVoice)])
        CreateInstrument(GetDocumentInstrumentList())->SetCorrespondingScoreStaff(this, nVoice);
    return m_instruments[static_cast<size_t>(nVoice)];
}

void CStaff::LoadVoiceBlock(CZAZLoader& loader, CMidiInstrument* pInstrument)
{
    const int version = loader.GetVersion();
    uint32_t device = 0;
    uint8_t channel = 0;
    uint8_t lock = 0;
    int32_t transposition = 0;
    uint8_t program = 0;
    loader.GetNumber(device);
    loader.GetNumber(channel);
    loader.GetNumber(lock);
    loader.GetNumber(transposition);
    loader.GetNumber(program);
    pInstrument->SetDevice(static_cast<int>(device));
    pInstrument->SetChannel(channel);
    pInstrument->SetLock(lock != 0);
    // The template mark means that no value of the voice's own was saved, so nothing is set.
    if (transposition != CMidiInstrument::kTemplateTransposition)
        pInstrument->SetTransposition(transposition);
    if (program != CMidiInstrument::kTemplateProgram)
        pInstrument->SetBasicInstrument(program);
    // Which of volume and pan follow depends on the version: from kPresenceVersion on a byte
    // tells, from kMuteSoloVersion up to there both are present, and earlier files have neither.
    // Reading a byte too many or too few here would shift everything after it.
    uint8_t presence = 0;
    if (version >= kPresenceVersion)
        loader.GetNumber(presence);
    else if (version >= kMuteSoloVersion)
        presence = kVolumePresent | kPanPresent;
    uint8_t value = 0;
    if (presence & kVolumePresent) {
        loader.GetNumber(value);
        pInstrument->SetVolume(value);
    }
    if (presence & kPanPresent) {
        loader.GetNumber(value);
        pInstrument->SetPan(value);
    }
    if (version >= kMuteSoloVersion) {
        loader.GetNumber(value);
        pInstrument->SetMute(value != 0);
        loader.GetNumber(value);
        pInstrument->SetSolo(value != 0);
    }
}

// Writes the newest layout, in the order LoadVoiceBlock reads. With the pan set and the volume
// not, presence is 2 and one value byte follows before mute and solo.
void CStaff::SaveVoiceBlock(CZAZSaver& saver, const CMidiInstrument* pInstrument) const
{
    saver.AddNumber(static_cast<uint32_t>(pInstrument->GetDevice()));
    saver.AddNumber(pInstrument->GetChannel());
    saver.AddNumber(static_cast<uint8_t>(pInstrument->GetLock() ? 1 : 0));
    saver.AddNumber(static_cast<uint32_t>(pInstrument->GetOwnTransposition()));
    saver.AddNumber(pInstrument->GetOwnBasicInstrument());
    const uint8_t presence = static_cast<uint8_t>((pInstrument->IsVolumeSet() ? kVolumePresent : 0)
                                                  | (pInstrument->IsPanSet() ? kPanPresent : 0));
    saver.AddNumber(presence);
    if (presence & kVolumePresent)
        saver.AddNumber(static_cast<uint8_t>(pInstrument->GetVolume()));
    if (presence & kPanPresent)
        saver.AddNumber(static_cast<uint8_t>(pInstrument->GetPan()));
    saver.AddNumber(static_cast<uint8_t>(pInstrument->GetOwnMute() ? 1 : 0));
    saver.AddNumber(static_cast<uint8_t>(pInstrument->GetSolo() ? 1 : 0));
}

void CStaff::Save(CZAZSaver& saver, bool bSelectedOnly)
{
    std::vector<CLongChunkData*> listed;
    for (CLongChunkData* pSpan : m_longSymbols) {
        if (!bSelectedOnly || pSpan->IsToCopy())
            listed.push_back(pSpan);
    }
    saver.StartObject(GetTag(), GetID(), this);
    saver.AddNumber(static_cast<uint32_t>(m_pManager ? m_pManager->GetPartID() : GetLoadPartID()));
    saver.AddNumber(static_cast<uint32_t>(m_nNumber));
    saver.AddStringMFC(m_strName, CEncodingConversion::kUtf8);
    saver.AddStringMFC(m_strAbbreviation, CEncodingConversion::kUtf8);
    saver.AddNumber(m_nBracketFlags);
    saver.AddNumber(static_cast<uint32_t>(m_nTemplateIndex));
    saver.AddNumber(static_cast<uint8_t>(m_nStaffType));
    // A missing instrument is made on the spot: Load reads exactly kVoices blocks, so none may be
    // skipped.
    for (int voice = 0; voice < kVoices; ++voice)
        SaveVoiceBlock(saver, EnsureInstrument(voice));
    m_drumSet.Save(saver);
    saver.AddIDListOf(m_measures);
    saver.AddIDListOf(listed);
    saver.FinishObject();
    for (CLongChunkData* pSpan : listed) {
        // The id is already in the staff's record. When the count shows that the span wrote no
        // record, the saver is told to pass it over.
        const size_t nBefore = saver.GetRecordCount();
        pSpan->Save(saver);
        if (saver.GetRecordCount() == nBefore)
            saver.PassOver(pSpan);
    }
}

void CStaff::Load(CZAZLoader& loader)
{
    PrepareLoadData();
    const int version = loader.GetVersion();
    loader.GetNumber(m_IDLists[kPartList][0]);
    uint32_t value = 0;
    // Signed numbers travel as unsigned words: -1 is written as 0xFFFFFFFF, and the cast brings
    // back -1.
    loader.GetNumber(value);
    m_nNumber = static_cast<int32_t>(value);
    m_strName = loader.GetStringMFC(CEncodingConversion::kUtf8);
    m_strAbbreviation = loader.GetStringMFC(CEncodingConversion::kUtf8);
    loader.GetNumber(m_nBracketFlags);
    loader.GetNumber(value);
    m_nTemplateIndex = static_cast<int32_t>(value);
    uint8_t type = 0;
    loader.GetNumber(type);
    m_nStaffType = static_cast<STAFF_TYPE>(type);
    for (int voice = 0; voice < kVoices; ++voice) {
        CMidiInstrument* pInstrument = EnsureInstrument(voice);
        if (version >= kVoiceBlocksVersion)
            LoadVoiceBlock(loader, pInstrument);
    }
    if (version >= CDrumSet::kPerStaffVersion)
        m_drumSet.Load(loader);
    else
        m_drumSet = loader.GetDrumSet();
    loader.LoadIDList(m_IDLists[kMeasureList]);
    loader.LoadIDList(m_IDLists[kLongSymbolList]);
    m_measures.assign(m_IDLists[kMeasureList].size(), nullptr);
    // The indexes find the place of an id without a walk through the lists as objects connect;
    // they serve until OnFinishLoading clears them.
    m_measureIndex.Build(m_IDLists[kMeasureList]);
    m_longSymbolIndex.Build(m_IDLists[kLongSymbolList]);
    loader.CheckRecordEnd();
}

void CStaff::ConnectSelfTo(CScoreObject* pObject)
{
    if (auto* pMeasure = TagCast<CMeasure>(pObject)) {
        // The system owns the measure; the staff only points to it, and only to a measure whose
        // own record names this staff and that no other staff took.
        if (pMeasure->GetStaffID_Load() != GetID() || pMeasure->GetStaff())
            return;
        // The slot follows the staff's own list, not the order of arrival: with ids 7, 9 and 12
        // listed, measure 12 goes to slot 2 even if it comes first.
        const size_t slot = m_measureIndex.Find(m_IDLists[kMeasureList], pMeasure->GetID());
        if (slot != CLoadIndex::kNotListed)
            SetMeasure(slot, pMeasure);
        return;
    }
    // Every object the staff's lists name comes here: beams and ties, the spans a staff holds
    // most, are taken without walking the class graph.
    if (auto* pSpan = LikelyCast<CLongChunkData, CBeamChunkData, CTieChunkData>(pObject)) {
        // Staves connect before their spans: let the span find its own staff first.
        if (!pSpan->GetStaffObject())
            pSpan->ConnectSelfTo(this);
        if (m_longSymbolIndex.Find(m_IDLists[kLongSymbolList], pSpan->GetID()) == CLoadIndex::kNotListed
            || pSpan->GetStaffObject() != this)
            return;
        // The destructor deletes the spans in this list, so a span enters only if it grants the
        // claim; entering it twice would delete it twice.
        if (pSpan->ClaimLoadOwnership(this)) {
            pSpan->SetStaffObject(this);
            m_longSymbols.push_back(pSpan);
            ++m_nLongSymbolEdits;
        }
    }
}

void CStaff::OnFinishLoading()
{
    m_measureIndex.Clear();
    m_longSymbolIndex.Clear();
    // The slots are completed before the spans and the clef, key and dynamics passes rely on them.
    // A slot is still empty here when its listed measure did not connect.
    CheckMeasures(m_pManager ? m_pManager->GetIdGenerator() : nullptr);
    // Every span is recomputed below, once all are checked.
    for (CLongChunkData* pSpan : m_longSymbols)
        pSpan->CheckMeasuresBeforeRecalculation();
    MirrorRecalculateTrack(this);
    for (CLongChunkData* pSpan : m_longSymbols)
        pSpan->RecalculateSelf();
    AddInstrumentsToList();
    // The clef recalculation right after sets the events up again; a first pass with the
    // clefs not yet in force would only be overwritten.
    CheckKeySignatures(!m_bClefRecalculation);
    RecalculateClefInfo();
    RecalculateDynamicsInfo();
    CheckPedals();
    // The name lives in an event of the first measure, which the MIDI track plays: a staff read
    // without it, or with one that names something else, gets it right here; an ossia's goes.
    UpdateNameChunk(nullptr);
}

void CStaff::CheckPedals()
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->CheckPedals();
    }
}

void CStaff::AddLongSymbol(CLongChunkData* pSpan)
{
    if (!pSpan)
        return;
    // Every span this list holds names this staff as its own, so only such a span needs the
    // look through the list: a staff of thousands of ties and tuplets is built in linear time.
    if (pSpan->GetStaffObject() == this
        && std::find(m_longSymbols.begin(), m_longSymbols.end(), pSpan) != m_longSymbols.end())
        return;
    pSpan->SetStaffObject(this);
    m_longSymbols.push_back(pSpan);
    ++m_nLongSymbolEdits;
}

// Only takes the span off the list. It is not deleted and still names this staff, so the caller
// has to dispose of it or place it anew; a span that was not listed gives false.
bool CStaff::RemoveLongSymbol(CLongChunkData* pSpan)
{
    const auto found = std::find(m_longSymbols.begin(), m_longSymbols.end(), pSpan);
    if (found == m_longSymbols.end())
        return false;
    m_longSymbols.erase(found);
    ++m_nLongSymbolEdits;
    return true;
}

void CStaff::AddToList(CScoreObjectList& list)
{
    for (CLongChunkData* pSpan : m_longSymbols)
        pSpan->AddToList(list);
    list.AddTail(this);
}

void CStaff::ToCopy(bool bToCopy)
{
    CScoreObject::ToCopy(bToCopy);
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->ToCopy(bToCopy);
    }
    for (CLongChunkData* pSpan : m_longSymbols)
        pSpan->ToCopy(bToCopy);
}

// Marks the staff for copying when one of its measures is marked or one of its spans says so;
// otherwise its own flag is cleared.
bool CStaff::SelectedToCopy()
{
    bool any = std::any_of(m_measures.begin(), m_measures.end(), [](const CMeasure* m) { return m && m->IsToCopy(); });
    // The span is asked first and the result joined after, so || cannot skip the call: each span
    // has to settle its own flag even when the answer is already true.
    for (CLongChunkData* pSpan : m_longSymbols)
        any = pSpan->SelectedToCopy() || any;
    CScoreObject::ToCopy(any);
    return any;
}

CLongChunkData* CStaff::FindLongChunkByID(uint32_t id) const
{
    for (CLongChunkData* pSpan : m_longSymbols) {
        if (pSpan->GetID() == id)
            return pSpan;
    }
    return nullptr;
}

void CStaff::CreateStaff(CSystemManager* pManager, int nNumber, size_t nMeasures)
{
    m_pManager = pManager;
    m_nNumber = nNumber;
    m_measures.resize(nMeasures, nullptr);
    for (int voice = 0; voice < kVoices; ++voice)
        EnsureInstrument(voice);
}

CMidiInstrument* CStaff::CreateInstrument(CInstrumentList* pList)
{
    if (pList) {
        if (CMidiInstrument* pInstrument = pList->MakeInstrument())
            return pInstrument;
    }
    return new CMidiInstrument();
}

void CStaff::CreateEmptyMeasures(CScoreIdGenerator* pIdGenerator)
{
    if (!m_pManager || !pIdGenerator)
        return;
    m_measures.resize(m_pManager->GetNumOfSystems(), nullptr);
    for (size_t i = 0; i < m_measures.size(); ++i) {
        if (!m_measures[i])
            (new CMeasure(pIdGenerator->GetNewID()))
                ->CreateMeasure(m_pManager->GetSystemRef(static_cast<int>(i)), this);
    }
}

void CStaff::CheckMeasures(CScoreIdGenerator* pIdGenerator)
{
    // For an empty slot the system's own measure for this staff number is taken first, and a new
    // one is made only where the system has none and ids can be given.
    for (size_t i = 0; i < m_measures.size(); ++i) {
        if (m_measures[i])
            continue;
        CSystem* pSystem = m_pManager ? m_pManager->GetSystemRef(static_cast<int>(i)) : nullptr;
        if (!pSystem) {
            // The systems have run out. This removes every empty slot at once, so there is nothing
            // left to walk: with two systems, slots A, B, empty, empty become A, B.
            RemoveMeasureAtPos(i, false);
            return;
        }
        if (CMeasure* pMeasure = pSystem->GetMeasureRef(m_nNumber)) {
            // A measure of the system that names another staff stays where it is; the grid check
            // refuses the grid.
            if (pMeasure->GetStaff() && pMeasure->GetStaff() != this)
                continue;
            SetMeasure(i, pMeasure);
        } else if (pIdGenerator)
            (new CMeasure(pIdGenerator->GetNewID()))->CreateMeasure(pSystem, this);
        else
            continue;
    }
}

CMeasure* CStaff::GetMeasureRef(size_t nIndex) const
{
    return nIndex < m_measures.size() ? m_measures[nIndex] : nullptr;
}

void CStaff::SetMeasure(size_t nIndex, CMeasure* pMeasure)
{
    // Slots skipped by growing stay empty: setting index 5 in a staff of three slots leaves 3 and
    // 4 null.
    if (nIndex >= m_measures.size())
        m_measures.resize(nIndex + 1, nullptr);
    m_measures[nIndex] = pMeasure;
    if (pMeasure)
        pMeasure->SetStaff(this);
}

void CStaff::InsertMeasureAtPos(size_t nIndex, CMeasure* pMeasure)
{
    nIndex = std::min(nIndex, m_measures.size());
    m_measures.insert(m_measures.begin() + static_cast<ptrdiff_t>(nIndex), pMeasure);
    if (pMeasure)
        pMeasure->SetStaff(this);
}

CMeasure* CStaff::RemoveMeasureAtPos(size_t nIndex, bool bKeepSlot)
{
    CMeasure* pMeasure = nullptr;
    if (nIndex < m_measures.size()) {
        pMeasure = m_measures[nIndex];
        m_measures[nIndex] = nullptr;
    }
    // Closing up drops every empty slot, not just this one: from A, empty, C, taking position 2
    // leaves A alone, while keeping the slot leaves A and two empty ones. The measure handed back
    // still names this staff.
    if (!bKeepSlot)
        m_measures.erase(std::remove(m_measures.begin(), m_measures.end(), nullptr), m_measures.end());
    return pMeasure;
}

int CStaff::FindMeasure(const CMeasure* pMeasure) const
{
    if (!pMeasure)
        return -1;
    // The system's index is the measure's column, so that slot is tried first. It counts only if
    // it holds this very measure; otherwise the whole row is searched.
    if (const CSystem* pSystem = pMeasure->GetSystem()) {
        const int index = pSystem->GetIndex();
        if (index >= 0 && static_cast<size_t>(index) < m_measures.size()
            && m_measures[static_cast<size_t>(index)] == pMeasure)
            return index;
    }
    const auto found = std::find(m_measures.begin(), m_measures.end(), pMeasure);
    return found == m_measures.end() ? -1 : static_cast<int>(found - m_measures.begin());
}

CMeasure* CStaff::FindMeasureByID(uint32_t) const
{
    return nullptr;
}

void CStaff::ForgetMeasure(const CMeasure* pMeasure)
{
    std::replace(m_measures.begin(), m_measures.end(), const_cast<CMeasure*>(pMeasure),
                 static_cast<CMeasure*>(nullptr));
}

bool CStaff::IsUsefull() const
{
    if (!IsOssia())
        return true;
    return std::any_of(m_longSymbols.begin(), m_longSymbols.end(),
                       [](const CLongChunkData* s) { return s->GetTag() == kOssiaSpanTag; });
}

std::optional<CInstrumentTemplate> CStaff::GetInstrumentTemplate() const
{
    if (!m_pManager)
        return std::nullopt;
    return m_pManager->GetInstrumentTemplate(m_nTemplateIndex);
}

void CStaff::SetBracketing(CScoreOperator* pOperator, uint32_t nFlags)
{
    // Under a recording operator the change runs as an atom that undo can take back; otherwise, or
    // when the staff has no manager, the flags are written directly.
    if (RecordsAtoms(pOperator) && m_pManager)
        RecordAtom(*pOperator, std::make_unique<COpStaffBracketing>(this, 0, nFlags));
    else
        m_nBracketFlags = nFlags;
}

CMidiInstrument* CStaff::GetInstrument(int nVoice) const
{
    if (nVoice < 0 || nVoice >= kVoices)
        return nullptr;
    return m_instruments[static_cast<size_t>(nVoice)];
}

void CStaff::SetInstrument(CMidiInstrument* pInstrument, int nVoice)
{
    if (nVoice < 0 || nVoice >= kVoices)
        return;
    CMidiInstrument* pOld = m_instruments[static_cast<size_t>(nVoice)];
    m_instruments[static_cast<size_t>(nVoice)] = pInstrument;
    // Another instrument taking the voice frees the one the staff made for it without a list,
    // which nothing else owns; an instrument that went to another staff is only let go.
    int oldVoice = -1;
    if (pOld && pInstrument && pOld != pInstrument && !pOld->GetList()
        && pOld->GetCorrespondingScoreStaff(&oldVoice) == this && oldVoice == nVoice) {
        pOld->SetCorrespondingScoreStaff(nullptr, -1);
        delete pOld;
    }
}

void CStaff::CreateAllMeasures(CScoreOperator* pOperator, CScoreIdGenerator* pIdGenerator)
{
    if (m_pManager)
        m_pManager->InsertNewMeasuresToStaff(m_nNumber, pOperator, pIdGenerator);
}

void CStaff::InsertNewMeasure(int nIndex, CScoreOperator* pOperator, CScoreIdGenerator* pIdGenerator)
{
    if (m_pManager)
        m_pManager->InsertNewMeasure(nIndex, m_nNumber, pOperator, pIdGenerator);
}

bool CStaff::IsEmpty() const
{
    return std::all_of(m_measures.begin(), m_measures.end(), [](const CMeasure* m) { return !m || m->IsEmpty(); });
}

void CStaff::RemoveAllMeasures(CScoreOperator* pOperator)
{
    // Runs from the end, so a removal that closes its own slot shifts none of the slots still to
    // be visited. The test comes before the decrement: three slots are taken as 2, 1, 0.
    for (size_t i = m_measures.size(); i-- > 0;) {
        if (CMeasure* pMeasure = m_measures[i])
            pMeasure->Remove(pOperator);
    }
}

void CStaff::HideAllMeasures(CScoreOperator* pOperator)
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->Show(pOperator, false);
    }
}

bool CStaff::RemoveSelfIfEmpty(CScoreObjectList* pRemoved)
{
    if (!IsEmpty())
        return false;
    RemoveSelf(pRemoved);
    return true;
}

// Takes the staff down without undo, contents first, since the manager is asked to remove an empty
// staff. The staff has to be treated as gone once RemoveEmptyStaff returns, so that call stays
// last.
void CStaff::RemoveSelf(CScoreObjectList* pRemoved)
{
    for (size_t i = m_measures.size(); i-- > 0;) {
        if (CMeasure* pMeasure = m_measures[i])
            pMeasure->RemoveMeasure(pRemoved);
    }
    for (CLongChunkData* pSpan : m_longSymbols)
        delete pSpan;
    m_longSymbols.clear();
    ++m_nLongSymbolEdits;
    if (pRemoved)
        pRemoved->AddTail(this);
    if (m_pManager)
        m_pManager->RemoveEmptyStaff(this);
}

void CStaff::Remove(CScoreOperator* pOperator)
{
    const bool bRecords = RecordsAtoms(pOperator) && m_pManager;
    // A part keeps a staff: the deletion atom would refuse it after its measures had gone.
    if (bRecords && !m_pManager->CanRemoveStaff())
        return;
    if (bRecords)
        pOperator->BeginOperation(kDeleteStaffName);
    // Only a normal staff takes its ossias along. The recursive calls stop after one level,
    // because an ossia is not of the normal type.
    if (m_pManager && m_nStaffType == STAFF_NORMAL) {
        // Ossia staves directly above, then directly below, go with their normal staff.
        while (m_nNumber > 0) {
            // Each removal is expected to lower this staff's number, which is read anew every
            // round: at number 3 with ossias at 1 and 2, staff 2 goes, then staff 1, and the
            // search ends at the first staff of another type.
            CStaff* pAbove = m_pManager->GetStaffRef(m_nNumber - 1);
            if (!pAbove || pAbove->GetStaffType() != STAFF_OSSIA_ABOVE)
                break;
            pAbove->Remove(pOperator);
        }
        for (;;) {
            // Below, this staff's number stays, and the next staff moves up into m_nNumber + 1.
            CStaff* pBelow = m_pManager->GetStaffRef(m_nNumber + 1);
            if (!pBelow || pBelow->GetStaffType() != STAFF_OSSIA_BELOW)
                break;
            pBelow->Remove(pOperator);
        }
    }
    if (!bRecords) {
        RemoveSelf(nullptr);
        return;
    }
    RemoveRecorded(*pOperator);
    pOperator->FinishOperation();
}

void CStaff::RemoveRecorded(CScoreOperator& op)
{
    // Undo re-creates a bare staff; the values restated before the deletion give it back its
    // measures and values.
    const std::list<CLongChunkData*> spans = m_longSymbols;
    // A copy is walked, because removing a span takes it out of m_longSymbols. The spans go before
    // the measures, so undo, which works backwards, has the measures again before the spans that
    // lie on them.
    for (CLongChunkData* pSpan : spans)
        pSpan->Remove(&op, nullptr);
    RemoveAllMeasures(&op);
    // Beyond brackets and drum map, names, template and voice programs are restated too, or
    // the re-created staff would come back without them.
    RestateStaff(op, *this);
    // Read beforehand: after the deletion no member of this staff may be touched.
    CPart* pPart = m_pManager->GetPart();
    // A staff the atom cannot reach (an operator on another document) still goes.
    if (!op.ExecuteAtom(std::make_unique<COpStaffDel>(this)))
        RemoveSelf(nullptr);
    if (pPart)
        pPart->CorrectBracketing(&op);
}

} // namespace vq

namespace vq {

void CStaff::RemoveClefsInfo()
{
    // Each clef in force drops its users of this staff in one pass: a clef at the start of a
    // long staff has every measure as user, and dropping them one by one was quadratic.
    // Sorted lists rather than hash sets: this runs for every staff at every load, and a node
    // for each measure cost more than the look-ups it saved.
    std::vector<const CMeasure*> members(m_measures.begin(), m_measures.end());
    std::sort(members.begin(), members.end());
    const auto isMember = [&members](const CMeasure* pUser) {
        return std::binary_search(members.begin(), members.end(), pUser);
    };
    std::vector<CClefChunk*> clefs;
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        for (CClefChunk* pClef : {pMeasure->GetBeginingClef(), pMeasure->GetEndingClef()}) {
            // Runs of measures share their clef: the last one taken is the common repeat.
            if (pClef && (clefs.empty() || clefs.back() != pClef))
                clefs.push_back(pClef);
        }
    }
    // The check above drops just neighbouring repeats: A, A, B, A comes out as A, B, A, and
    // sorting brings the two A together for unique.
    std::sort(clefs.begin(), clefs.end());
    clefs.erase(std::unique(clefs.begin(), clefs.end()), clefs.end());
    for (CClefChunk* pClef : clefs) {
        // A clef can have users on other staves, so only the measures of this one are dropped. The
        // first pass handles those that begin with the clef, the second those that end with it.
        pClef->RemoveMeasureReferencesIf(false, [&isMember, pClef](const CMeasure* pUser) {
            return pUser->GetBeginingClef() == pClef && isMember(pUser);
        });
        pClef->RemoveMeasureReferencesIf(true, [&isMember, pClef](const CMeasure* pUser) {
            return pUser->GetEndingClef() == pClef && isMember(pUser);
        });
    }
    // The measures forget their clefs after the clefs have dropped them: the tests above compare
    // with the measures' own clef pointers and would match nothing if these were cleared first.
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        // Read before the first call, which may clear it where the measure begins and ends with
        // the same clef.
        CClefChunk* pEnd = pMeasure->GetEndingClef();
        pMeasure->ForgetClef(pMeasure->GetBeginingClef());
        pMeasure->ForgetClef(pEnd);
    }
}

void CStaff::SetupClefsInfo()
{
    if (!m_bClefRecalculation)
        return;
    // The staff starts with no clef. What SetupClefs gives back for one measure is handed to the
    // next, so the walk must go left to right; an empty slot passes the clef on unchanged.
    CClefChunk* pClef = nullptr;
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pClef = pMeasure->SetupClefs(pClef);
    }
}

void CStaff::RecalculateClefInfo()
{
    if (!m_bClefRecalculation)
        return;
    RemoveClefsInfo();
    SetupClefsInfo();
}

void CStaff::TurnOffClefRecalculationAndSignatures()
{
    // While the flag is down, RecalculateClefInfo and SetupClefsInfo return at once, so a series
    // of changes pays for a single pass when the flag is raised again.
    m_bClefRecalculation = false;
}

void CStaff::TurnOnClefRecalculationAndSignatures()
{
    m_bClefRecalculation = true;
    RecalculateClefInfo();
}

void CStaff::RemoveUselessClefs(CScoreOperator* pOperator)
{
    // Held down during the walk, so that a recalculation asked for by a removal does nothing. The
    // flag ends up true whatever it was before the call.
    m_bClefRecalculation = false;
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->RemoveUselessClefs(pOperator);
    }
    m_bClefRecalculation = true;
    RecalculateClefInfo();
}

// Links the keys of the staff into a chain and gives each measure the key in force. With K1
// starting in measure 0, K2 in measure 2 and measure 3 still on K1, measure 3 leaves K1 and joins
// K2, and the chain reads K1, K2.
void CStaff::CheckKeySignatures(bool bSetupEvents)
{
    CKeySignatureChunk* pCurrent = nullptr;
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
        if (pKey && pKey->IsFirst(pMeasure)) {
            if (pCurrent)
                pCurrent->SetNextKey(pKey);
            pKey->SetPrevKey(pCurrent);
            pCurrent = pKey;
        } else if (pKey != pCurrent) {
            // Before the staff's first key a measure has none: one that came from another
            // staff leaves that staff's key behind.
            if (pKey)
                pKey->DeassociateFromMeasure(pMeasure, false, nullptr);
            if (pCurrent)
                pCurrent->AssociateToMeasure(pMeasure);
        }
    }
    // The last key may still point to one that followed it earlier.
    if (pCurrent)
        pCurrent->SetNextKey(nullptr);
    if (bSetupEvents)
        SetupClefAndSignaturesInVEs();
}

void CStaff::SetupClefAndSignaturesInVEs()
{
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pMeasure->SetupClefAndSignaturesinVEs();
    }
}

void CStaff::RemoveDynamicsInfo()
{
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        pMeasure->SetBeginingDynamics(nullptr);
        pMeasure->SetEndingDynamics(nullptr);
    }
}

void CStaff::SetupDynamicsInfo()
{
    CMeasureChunk* pDyna = nullptr;
    for (CMeasure* pMeasure : m_measures) {
        if (pMeasure)
            pDyna = pMeasure->SetupDyna(pDyna);
    }
}

void CStaff::RecalculateDynamicsInfo()
{
    // The whole row is cleared before the first measure is set, so SetupDyna meets no mark left
    // from the old state; from there the mark is handed on from measure to measure, starting with
    // none.
    RemoveDynamicsInfo();
    SetupDynamicsInfo();
}

} // namespace vq
