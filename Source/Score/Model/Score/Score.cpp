#include "Score/Model/Score/Score.h"

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Mirror/CorrespondingMidi.h"
#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/DeletionWatch.h"
#include "Score/File/LoadIDLists.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ScoreObjectPool.h"
#include "Score/File/TagCast.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/File/Zaz1x/ZAZ1xImporter.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/ZAZPage.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/PalSavedState.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Notes/VerticalEventOrganizer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <unordered_set>

namespace vq {

namespace {

// Steps of the load job's progress range.
constexpr int kLoadSteps = 8;

bool IsGridObject(const CScoreObject* pObject)
{
    const uint32_t tag = pObject->GetTag();
    return tag == CPart::kTag || tag == CStaff::kTag || tag == CSystem::kTag;
}

// Whether a load's walks must call the object's RemoveSelfIfInvalid: the base one does nothing.
bool ChecksItself(const CScoreObject* pObject)
{
    return !pObject->HasBaseLoadHook(CScoreObject::kBaseSelfCheck);
}

// Deletes the objects nothing took, with what they own.
void DeleteUnowned(const std::vector<CScoreObject*>& roots)
{
    // A root's going can take a later one with it.
    for (CScoreObject* pRoot : roots) {
        if (!HasGoneWhileWatched(pRoot))
            delete pRoot;
    }
}

// Keeps, at the front of a read list and in its order, the objects that stay with the score:
// those whose chain of owners ends at it; the places after them are cleared. In place: a second
// list of every object would come on top of the load's highest use of memory. In the same walk,
// while each object is at hand, the objects that nothing took (the roots of what goes) are
// gathered in list order, and the kept places whose object's class checks itself are marked;
// nothing is deleted yet.
void KeepOwnedByScore(CScoreObjectList& list, const CScoreObject* pScore, std::vector<CScoreObject*>& roots,
                      CPlaceMarks& checks)
{
    // The stream holds an object's owner shortly before it (a note after its stem, a stem after
    // its event), so the last few objects found kept end most walks after one step.
    constexpr size_t kRecent = 8;
    std::array<const CScoreObject*, kRecent> recent{};
    size_t next = 0;
    const size_t limit = list.GetCount() + 1;
    auto kept = list.begin();
    for (CScoreObject* pObject : list) {
        const CScoreObject* pOwner = pObject->GetLoadOwner();
        if (!pOwner)
            roots.push_back(pObject);
        bool bKept = false;
        for (size_t steps = 0; pOwner && steps < limit && !HasGoneWhileWatched(pOwner); ++steps) {
            if (pOwner == pScore || std::find(recent.begin(), recent.end(), pOwner) != recent.end()) {
                bKept = true;
                break;
            }
            pOwner = pOwner->GetLoadOwner();
        }
        if (bKept) {
            if (ChecksItself(pObject))
                checks.Set(static_cast<size_t>(kept - list.begin()));
            *kept++ = pObject;
            recent[next] = pObject;
            next = (next + 1) % kRecent;
        }
    }
    std::fill(kept, list.end(), nullptr);
}

// Deletes the objects that a finishing walk took out of the model, after the walk: an object
// that went during the walk could take later objects of it with it (an event its arpeggio), and
// one that nothing owned would stay behind in the read list. The objects that went, and what
// they own, leave the read list when one is given.
void DeleteRemoved(CScoreObjectList* pList, const CScoreObjectList& removed)
{
    if (removed.IsEmpty())
        return;
    const std::unordered_set<const CScoreObject*> gone(removed.begin(), removed.end());
    const size_t limit = gone.size() + (pList ? pList->GetCount() : 0) + 1;
    const auto ownedByGone = [&gone, limit](const CScoreObject* pObject) {
        size_t steps = 0;
        for (const CScoreObject* pOwner = pObject->GetLoadOwner();
             pOwner && steps < limit && !HasGoneWhileWatched(pOwner); pOwner = pOwner->GetLoadOwner(), ++steps) {
            if (gone.count(pOwner))
                return true;
        }
        return false;
    };
    if (pList) {
        std::vector<CScoreObject*> staying;
        staying.reserve(pList->GetCount());
        for (CScoreObject* pObject : *pList) {
            if (!gone.count(pObject) && !HasGoneWhileWatched(pObject) && !ownedByGone(pObject))
                staying.push_back(pObject);
        }
        pList->RemoveAll();
        pList->Reserve(staying.size());
        for (CScoreObject* pObject : staying)
            pList->AddTail(pObject);
    }
    // Checked one at a time: the going of one can take a later one with it.
    std::unordered_set<const CScoreObject*> deleted;
    for (CScoreObject* pObject : removed) {
        if (!HasGoneWhileWatched(pObject) && !ownedByGone(pObject) && deleted.insert(pObject).second)
            delete pObject;
    }
}

} // namespace

namespace {

const ITextStyles* FindScoreTextStyles(const CChunk& chunk)
{
    CScore* pScore = CScore::FindScoreOf(chunk);
    return pScore ? &pScore->GetTextStyles() : nullptr;
}

} // namespace

CScore::CScore() : CScoreObject(kTag, 0)
{
    // Text symbols find their styles in the score of their measure.
    SetTextStylesFinder(&FindScoreTextStyles);
    std::fill(std::begin(m_lVolumes), std::end(m_lVolumes), kUnsetVolume);
    std::fill(std::begin(m_rVolumes), std::end(m_rVolumes), kUnsetVolume);
    if (IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp)
        m_nViewMode = pApp->GetPropertyValue_int(kPropViewMode);
}

int CScore::GetDefaultTempoBPM() const
{
    return static_cast<int>(int64_t{m_nTempoBPM} * CTempoMarkChunk::GetAbsBaseTime(m_nTempoNote, m_nTempoDots)
                            / CTempoMarkChunk::GetAbsBaseTime(4, 0));
}

CScore* CScore::FindScoreOf(const CChunk& chunk)
{
    const auto* pChunk = dynamic_cast<const CMeasureChunk*>(&chunk);
    CScoreObject* pParent = pChunk ? pChunk->GetParentMeasureObject() : nullptr;
    CSystemManager* pManager = nullptr;
    if (auto* pMeasure = dynamic_cast<CMeasure*>(pParent))
        pManager = pMeasure->GetSystemManager();
    else if (auto* pSystem = dynamic_cast<CSystem*>(pParent))
        pManager = pSystem->GetSystemManager();
    else if (auto* pStaff = dynamic_cast<CStaff*>(pParent))
        pManager = pStaff->GetSystemManager();
    CPart* pPart = pManager ? pManager->GetPart() : nullptr;
    return pPart ? pPart->GetScore() : nullptr;
}

CScore::~CScore()
{
    DeleteParts();
}

void CScore::DeleteParts()
{
    std::vector<CPart*> parts;
    parts.swap(m_parts);
    m_pages.clear();
    for (CPart* pPart : parts)
        delete pPart;
    m_pDrumPart = nullptr;
}

void CScore::CreateScoreEmpty(IScoreDocument* pDocument)
{
    m_pDocument = pDocument;
}

IPropertiesOwner* CScore::GetDocProperties() const
{
    return m_pDocument ? m_pDocument->GetDocProperties() : nullptr;
}

CScoreIdGenerator* CScore::GetIDGen() const
{
    return m_pDocument ? m_pDocument->GetIDGen() : nullptr;
}

uint32_t CScore::InvalidateLayout()
{
    if (++m_nLayoutCounter == 0)
        m_nLayoutCounter = 1;
    return m_nLayoutCounter;
}

uint32_t CScore::RearrangePages(CPart* pPart, SpanCheck check)
{
    const bool bLongView = IsLongView();
    if (pPart) {
        pPart->RearrangePages(bLongView, check);
    } else {
        for (CPart* pEach : m_parts)
            pEach->RearrangePages(bLongView, check);
    }
    m_pRearranged = pPart;
    m_nRearrangedFrom = m_nLayoutCounter;
    m_nRearrangedTo = InvalidateLayout();
    return m_nRearrangedTo;
}

void CScore::SwitchToView(int32_t nMode)
{
    m_nViewMode = nMode;
    RearrangePages(nullptr);
}

void CScore::RebuildPageReferences()
{
    m_pages.clear();
    for (const CPart* pPart : m_parts)
        pPart->AddPagesToRef(m_pages);
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->SetScorePageIndex(static_cast<int>(i));
}

void CScore::SetPercussion(int32_t nPan, int32_t nVolume)
{
    m_nPercussionPan = nPan;
    m_nPercussionVolume = nVolume;
    CInstrumentList* pInstruments = m_pDocument ? m_pDocument->GetInstrumentList() : nullptr;
    if (CMidiInstrument* pPercussion = pInstruments ? pInstruments->GetPercussionInstrument() : nullptr) {
        pPercussion->SetPan(nPan);
        pPercussion->SetVolume(nVolume);
    }
}

bool CScore::CreateScore(IScoreDocument* pDocument, CZAZLoader& loader, bool bLayOut)
{
    m_pDocument = pDocument;
    m_loadError = LoadError::None;
    if (!loader.LoadHeader() || (loader.GetTag() != CZAZLoader::kMagic && loader.GetTag() != CZAZLoader::kMagicDUVI)) {
        m_loadError = LoadError::NotAScore;
        return false;
    }
    // Files of the older generation (below the first current version) go to their importer.
    if (loader.GetVersion() > CZAZLoader::kLastVersion) {
        m_loadError = LoadError::IncorrectVersion;
        AfxMessageBox(kIdsIncorrectVersion, kMbIconStop);
        return false;
    }
    m_pLoader = &loader;
    // The load lets go of the stream's bytes as soon as it has read them.
    const size_t nStreamLength = loader.GetLength();
    CProgressInterface progress(&___CreateScore, this, false);
    CString message;
    message.Format(CString::LoadString_(kIdsLoadingFile).GetString(),
                   FileName(loader.GetPath().GetString()).GetString());
    progress.SetMessage(message.GetString());
    const bool bLoaded = progress.Run();
    m_pLoader = nullptr;
    // The first save of a score just read writes about as many bytes as it was read from: room
    // for them at once spares the copies of a growing stream.
    if (bLoaded)
        m_nLastSaveLength = nStreamLength;
    if (bLoaded && !bLayOut)
        return true;
    if (bLoaded) {
        // The texts are measured and the layout runs here, on the UI thread, the layout twice
        // as the views expect after a load; nothing changes between the two, so the second
        // checks again only the spans of the columns the first one moved. The events' times
        // come first: the arrangement measures the room of every column's notes by them.
        SetupTimePositions();
        RearrangeTexts();
        RearrangePages(nullptr);
        RearrangePages(nullptr, SpanCheck::kMovedOnly);
        return true;
    }
    m_loadError = LoadError::Corrupted;
    AfxMessageBox(kIdsFileCorrupted, kMbIconStop);
    return false;
}

int ___CreateScore(CProgressInterface* pProgress, void* pScore)
{
    return static_cast<CScore*>(pScore)->CreateScoreProc(pProgress) ? 1 : 0;
}

bool CScore::FailLoad(LoadError error, CScoreObjectList& list, const char* pszReason)
{
    qCWarning(lcScore) << "score not loaded:" << pszReason;
    m_loadError = error;
    m_pDrumPart = nullptr;
    // Nothing of the list is the score's yet: every object goes with the container that took
    // it, or on its own.
    m_parts.clear();
    list.DeleteUnclaimed();
    list.RemoveAll();
    return false;
}

bool CScore::CreateScoreProc(CProgressInterface* pProgress)
{
    CZAZLoader* pLoader = m_pLoader;
    if (!pLoader)
        return false;
    CZAZLoader& loader = *pLoader;
    // The id lists of the load live in its arena and go with it once every part has taken its
    // objects, before the renumbering below.
    std::optional<CLoadArena> arena(std::in_place);
    std::optional<CLoadArena::CScope> arenaScope(std::in_place, *arena);
    // Declared before the list, so that it notes every object the finishing and a failed load
    // delete until the list is gone.
    CDeletionWatch watch;
    // Stems, notes and beams ask their events to be organised as they connect and finish; each
    // event is organised once, when the load has finished.
    const CVerticalEventOrganizer::CDeferral organizeOnce;
    CScoreObjectList list;
    if (pProgress)
        pProgress->BeginSubproces(kLoadSteps);

    const bool bOlderFile = loader.GetVersion() < CZAZLoader::kFirstVersion;
    std::vector<uint32_t> partIDs;
    std::vector<CScoreObject*> partObjects;
    // Followed by the pool from the reading to the load's end: what the connecting and finishing
    // add takes blocks of their own, not a huge-page region that would stay mostly empty at the
    // load's highest use of memory.
    std::optional<CScoreObjectPool::CLoadScope> poolScope;
    if (bOlderFile) {
        // The importer makes the objects a score record and its records would have given, with
        // their references as ids; from here on the load is the current file's.
        CZAZ1xImporter importer(loader, *this, list, partIDs);
        const bool bImported = importer.Import();
        loader.ReleaseBytes();
        if (!bImported)
            return FailLoad(LoadError::Corrupted, list, "the older-generation file is damaged");
        for (CScoreObject* pObject : list) {
            if (pObject->GetTag() == CPart::kTag)
                partObjects.push_back(pObject);
        }
    } else {
        uint32_t tag = 0;
        uint16_t length = 0;
        uint32_t id = 0;
        loader.GetNumber(tag);
        loader.GetNumber(length);
        loader.GetNumber(id);
        loader.LoadIDList(partIDs);
        LoadContents(loader);
        if (loader.HasFailed() || tag != kTag)
            return FailLoad(LoadError::Corrupted, list, "the score record is damaged");
        arena->FollowReading(loader);
        poolScope.emplace(loader);
        const bool bRead = list.Load(loader, CPart::kTag, &partObjects);
        arena->EndReading();
        poolScope->ReadingEnded();
        // Nothing reads the stream after its records: its memory goes before the model grows.
        loader.ReleaseBytes();
        if (!bRead)
            return FailLoad(LoadError::Corrupted, list, "a record is damaged");
    }
    if (pProgress)
        pProgress->Step();

    // Each part goes into the first slot that lists its id, so no part has two places.
    m_pDrumPart = nullptr;
    std::vector<CPart*> partSlots(partIDs.size(), nullptr);
    for (CScoreObject* pObject : partObjects) {
        auto* pPart = static_cast<CPart*>(pObject);
        const auto found = std::find(partIDs.begin(), partIDs.end(), pPart->GetID());
        if (found == partIDs.end() || partSlots[static_cast<size_t>(found - partIDs.begin())])
            continue;
        partSlots[static_cast<size_t>(found - partIDs.begin())] = pPart;
        pPart->AssignScoreCreateManager(this);
        if (m_nDrumPartID != 0 && pPart->GetID() == m_nDrumPartID)
            m_pDrumPart = pPart;
    }
    std::vector<CPart*> parts;
    std::copy_if(partSlots.begin(), partSlots.end(), std::back_inserter(parts), [](CPart* p) { return p != nullptr; });
    if (pProgress)
        pProgress->Step();

    // The events read ask to be organised as their stems and notes finish (one of a rest alone
    // does not): counted as they connect, room for them all is made at once.
    size_t nEvents = 0;
    {
        // Only the connecting looks objects up by their stored ids. The map is made once the
        // stream's bytes went: made while reading, it would add to the load's highest use of
        // memory.
        CScoreIDMap map;
        list.CreateMap(map);
        for (CScoreObject* pObject : list) {
            pObject->ConnectSelf(map);
            nEvents += pObject->GetTag() == CVerticalEventChunk::kTag ? 1 : 0;
        }
    }
    if (bOlderFile)
        CZAZ1xImporter::PostImportRecalculations(list);
    if (pProgress)
        pProgress->Step();

    organizeOnce.Expect(nEvents);
    if (!FinishLoadedObjects(list, parts))
        return FailLoad(LoadError::Corrupted, list, "a part's grid is damaged");
    if (pProgress)
        pProgress->Step();

    // Each staff set its clefs, keys and the accidentals in force up as it finished loading
    // (CStaff::OnFinishLoading); visiting events, the only link between staves, are made by
    // edits, never by a load, so a second pass here would only repeat the first.
    if (pProgress)
        pProgress->Step(3);

    for (CPart* pPart : parts)
        pPart->ClaimLoadOwnership(this);
    list.RemoveGone();
    // What no part took is not part of the score. Its going can take one end of a span that
    // was sound before (a glissando to a note of a stem no event took), so what stays is
    // checked once more.
    {
        std::vector<CScoreObject*> roots;
        // The kept places whose object's class checks itself: the check of the others does
        // nothing, and they are not read again. A bit a place, beside a list of a pointer each.
        CPlaceMarks checks(list.GetCount());
        KeepOwnedByScore(list, this, roots, checks);
        DeleteUnowned(roots);
        // An unclaimed owner can take objects a measure took from it (a pedal line its steps),
        // and one object's check can take a later one with it: each is looked at only while it
        // stands.
        CScoreObjectList removed;
        const auto places = list.begin();
        checks.ForEachMarked([&](size_t place) {
            CScoreObject* pObject = places[place];
            if (pObject && !watch.HasGone(pObject))
                pObject->RemoveSelfIfInvalid(&removed);
        });
        list.RemoveAll();
        DeleteRemoved(nullptr, removed);
    }
    m_parts = std::move(parts);
    RenumberParts();
    if (bOlderFile) {
        // The old program set a clef in every line; those that change nothing go, without
        // history.
        CScoreOperator op(nullptr, nullptr, GetIDGen());
        RemoveUselessClefs(&op, nullptr);
    }

    // The score owns every object now. The id lists served only the reading: they go before the
    // renumbering walks the whole model, so that its lists do not add to theirs at the load's
    // highest use of memory.
    arenaScope.reset();
    arena.reset();

    // Fresh ids in the order a save writes the objects, so that objects the finishing made
    // (a clef or key a staff lacked, a measure) are numbered where they are written and a
    // second round trip gives the same bytes. Every object takes a new id, so the numbering
    // starts again at 1: the ids the finishing took would otherwise shift the whole score.
    if (CScoreIdGenerator* pGenerator = GetIDGen()) {
        pGenerator->Reset();
        RenumberInSaveOrder(*pGenerator);
    }
    if (pProgress) {
        pProgress->Step();
        pProgress->EndSubproces();
    }
    return true;
}

void CScore::DeleteRemovedObjects(CScoreObjectList* pList, const CScoreObjectList& removed)
{
    DeleteRemoved(pList, removed);
}

bool CScore::FinishLoadedObjects(CScoreObjectList& list, const std::vector<CPart*>& parts)
{
    // The finishing of a part rebuilds span pieces and pedal marks, which can delete objects of
    // the list; the callers watch for that, and each object is looked at only while it stands.
    // The places whose object's class checks itself, marked while the walk has each object at
    // hand: the check of the others does nothing, and they are not read again. A bit a place,
    // beside a list of a pointer each. One that goes later is skipped below.
    CPlaceMarks checks(list.GetCount());
    size_t place = 0;
    // Notes on a neighbouring staff are rare: the grid looks for their events only when the walk
    // met one, rather than walking every event's notes again.
    bool bNeighbourNotes = false;
    for (CScoreObject* pObject : list) {
        const size_t at = place++;
        if (HasGoneWhileWatched(pObject))
            continue;
        if (ChecksItself(pObject))
            checks.Set(at);
        if (const CNoteChunk* pNote = bNeighbourNotes ? nullptr : TagCast<CNoteChunk>(pObject))
            bNeighbourNotes = pNote->IsOnNeighbourStaff();
        if (!IsGridObject(pObject) && !pObject->HasBaseLoadHook(CScoreObject::kBaseFinishing))
            pObject->OnFinishLoading();
    }
    // From here on only the claims of the objects are read, never their id lists.
    if (CLoadArena* pArena = CLoadArena::Current())
        pArena->DropLists();
    bool bValid = true;
    for (CPart* pPart : parts) {
        pPart->FinishLoading(bNeighbourNotes);
        bValid = bValid && pPart->GetGridError() == CSystemManager::GridError::None;
    }
    list.RemoveGone(&checks);
    if (!bValid)
        return false;
    // What leaves is collected and deleted after the walk, so the walk never meets an object
    // that an earlier one took with it.
    CScoreObjectList removed;
    const auto places = list.begin();
    checks.ForEachMarked([&](size_t at) {
        CScoreObject* pObject = places[at];
        if (!HasGoneWhileWatched(pObject))
            pObject->RemoveSelfIfInvalid(&removed);
    });
    DeleteRemoved(&list, removed);
    return true;
}

void CScore::LoadContents(CZAZLoader& loader)
{
    const int version = loader.GetVersion();
    m_strTitle = loader.GetStringMFC(CEncodingConversion::kUtf8);
    m_strComposer = loader.GetStringMFC(CEncodingConversion::kUtf8);
    loader.GetNumber(m_nTempoNote);
    loader.GetNumber(m_nTempoDots);
    loader.GetNumber(m_nTempoBPM);
    m_voices.Load(loader);
    m_textStyles.Load(loader);
    if (loader.HasFailed())
        return;
    if (IPropertiesOwner* pProperties = GetDocProperties()) {
        pProperties->LoadProperties(loader);
    } else {
        // The block is read even without a document to take it.
        IPropertiesOwner discard;
        discard.InitializeProperties(false);
        discard.InitializeHiddenProperties(false);
        discard.LoadProperties(loader);
    }
    if (version >= kPaletteVersion)
        CPalSavedState::Load(loader);
    m_drumPatterns.Load(loader);
    m_nDrumPartID = 0;
    if (version >= kDrumPartVersion)
        loader.GetNumber(m_nDrumPartID);
    if (version <= kDrumMapLastVersion) {
        CDrumSet drumSet = loader.GetDrumSet();
        drumSet.Load(loader);
        loader.SetDrumSet(drumSet);
    }
    if (version >= kVolumesVersion) {
        for (int i = 0; i < kNumChannels; ++i) {
            uint16_t left = 0;
            uint16_t right = 0;
            loader.GetNumber(left);
            loader.GetNumber(right);
            m_lVolumes[i] = left;
            m_rVolumes[i] = right;
        }
    }
    if (version >= kPercussionVersion) {
        int32_t pan = 0;
        int32_t volume = 0;
        loader.GetNumber(pan);
        loader.GetNumber(volume);
        SetPercussion(pan, volume);
    }
    if (version >= kTiffSyncVersion) {
        uint8_t flag = 0;
        loader.GetNumber(flag);
        m_bTiffSync = flag != 0;
    }
}

void CScore::SaveContents(CZAZSaver& saver)
{
    saver.AddStringMFC(m_strTitle, CEncodingConversion::kUtf8);
    saver.AddStringMFC(m_strComposer, CEncodingConversion::kUtf8);
    saver.AddNumber(m_nTempoNote);
    saver.AddNumber(m_nTempoDots);
    saver.AddNumber(m_nTempoBPM);
    m_voices.Save(saver);
    m_textStyles.Save(saver);
    SaveDocProperties(saver);
    m_drumPatterns.Save(saver);
    saver.AddNumber(static_cast<uint32_t>(m_pDrumPart ? m_pDrumPart->GetID() : 0));
    SaveMidiMix(saver);
    saver.AddNumber(static_cast<uint8_t>(m_bTiffSync ? 1 : 0));
}

void CScore::Save(CZAZSaver& saver, bool bOnlyMarked)
{
    // A little more than last time, so that a score that grew a little still fits.
    if (!bOnlyMarked && m_nLastSaveLength > 0)
        saver.Reserve(saver.GetLength() + m_nLastSaveLength + m_nLastSaveLength / 16);
    const size_t nStart = saver.GetLength();
    saver.StartScore();
    saver.StartObject(kTag, GetID(), this);
    std::vector<CPart*> written;
    for (CPart* pPart : m_parts) {
        if (!bOnlyMarked || pPart->IsToCopy())
            written.push_back(pPart);
    }
    std::vector<uint32_t> ids;
    for (CPart* pPart : written)
        ids.push_back(pPart->GetID());
    saver.AddIDList(ids);
    SaveContents(saver);
    saver.FinishObject();
    for (CPart* pPart : written)
        pPart->Save(saver, false);
    if (!bOnlyMarked && !saver.IsOrderOnly())
        m_nLastSaveLength = saver.GetLength() - nStart;
}

CScore* CScore::Clone(IScoreDocument* pDocument, CPart* pPart)
{
    auto* pCopy = new CScore();
    pCopy->CreateScoreEmpty(pDocument);
    std::vector<CPart*> sources;
    if (pPart)
        sources.push_back(pPart);
    else
        sources = m_parts;
    for (CPart* pSource : sources) {
        CPart* pClone = pSource->Clone(pCopy);
        if (!pClone)
            continue;
        if (pSource == m_pDrumPart)
            pCopy->m_pDrumPart = pClone;
        pCopy->AddPart(pClone);
    }
    pCopy->m_textStyles = m_textStyles;
    pCopy->m_voices = m_voices;
    pCopy->m_drumPatterns = m_drumPatterns;
    pCopy->m_nTempoNote = m_nTempoNote;
    pCopy->m_nTempoDots = m_nTempoDots;
    pCopy->m_nTempoBPM = m_nTempoBPM;
    pCopy->m_strTitle = m_strTitle;
    pCopy->m_strComposer = m_strComposer;
    pCopy->m_bTiffSync = m_bTiffSync;
    pCopy->RearrangePages(nullptr);
    return pCopy;
}

namespace {

// Gives each object its fresh id as the order-only save starts its record, while the writer is
// at hand: the save's walk is the numbering's, with no list of the objects made first. An object
// that writes a second record keeps the id of its first. What the save passes over (span pieces,
// visiting copies) is numbered after all that is written, in the order the walk met it.
class CSaveOrderNumbering final : public CZAZSaver::IRecordSink
{
public:
    explicit CSaveOrderNumbering(CScoreIdGenerator& generator)
        : m_generator(generator), m_nFirst(generator.GetCounter())
    {}

    void OnRecord(uint32_t tag, uint32_t, CScoreObject* pWriter) override
    {
        if (tag != CScore::kTag && pWriter)
            Number(pWriter);
    }

    // With its own parts (the stems and notes of a visiting event), in their order.
    void OnPassedOver(CScoreObject* pObject) override { pObject->AddToList(m_passedOver); }

    void NumberPassedOver()
    {
        for (CScoreObject* pObject : m_passedOver)
            Number(pObject);
        m_passedOver.RemoveAll();
    }

private:
    // The fresh ids run on from the first, so the id of an object numbered names it.
    bool IsNumbered(const CScoreObject* pObject) const
    {
        const uint32_t id = pObject->GetID();
        return id > m_nFirst && id - m_nFirst <= m_fresh.size() && m_fresh[id - m_nFirst - 1] == pObject;
    }

    void Number(CScoreObject* pObject)
    {
        if (IsNumbered(pObject))
            return;
        pObject->SetID(m_generator.GetNewID());
        m_fresh.push_back(pObject);
    }

    CScoreIdGenerator& m_generator;
    const uint32_t m_nFirst;
    // The objects numbered, in the order of their fresh ids.
    std::vector<const CScoreObject*> m_fresh;
    CScoreObjectList m_passedOver;
};

} // namespace

void CScore::RenumberInSaveOrder(CScoreIdGenerator& generator)
{
    // The written stream tells the order: a symbol's record comes before those of its own
    // parts.
    CSaveOrderNumbering numbering(generator);
    CZAZSaver saver(CZAZSaver::OrderOnly{}, numbering);
    Save(saver, false);
    numbering.NumberPassedOver();
}

void CScore::AddPart(CPart* pPart)
{
    m_parts.push_back(pPart);
    pPart->SetScore(this);
    RenumberParts();
}

void CScore::InsertPart(int nIndex, uint32_t nPartID, uint32_t nStaffID, uint32_t nSystemID, uint32_t nMeasureID,
                        uint32_t nBegBarlineID, uint32_t nEndBarlineID)
{
    auto* pPart = new CPart(nPartID);
    pPart->CreatePart(this, nStaffID, nSystemID, nMeasureID, nBegBarlineID, nEndBarlineID);
    const size_t at = std::min(static_cast<size_t>(std::max(nIndex, 0)), m_parts.size());
    m_parts.insert(m_parts.begin() + static_cast<ptrdiff_t>(at), pPart);
    RenumberParts();
    MirrorInsertedPart(pPart);
    RearrangePages(nullptr);
}

void CScore::DeletePart(int nIndex)
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_parts.size())
        return;
    CPart* pPart = m_parts[static_cast<size_t>(nIndex)];
    MirrorDeletedPart(pPart);
    m_parts.erase(m_parts.begin() + nIndex);
    if (pPart == m_pDrumPart)
        m_pDrumPart = nullptr;
    delete pPart;
    RenumberParts();
    RebuildPageReferences();
}

void CScore::SetDrumPatternList(const CDrumPatternList* pList, CPart* pPart)
{
    if (!pList)
        m_drumPatterns.RemoveAll();
    else if (pList != &m_drumPatterns)
        m_drumPatterns = *pList;
    m_pDrumPart = pPart;
    MirrorDrumTrack(this);
}

void CScore::CopyDataFromScore(const CScore& other)
{
    m_voices = other.m_voices;
    m_textStyles = other.m_textStyles;
}

void CScore::LoadDocProperties(CZAZLoader& loader)
{
    if (IPropertiesOwner* pProperties = GetDocProperties())
        pProperties->LoadProperties(loader);
    if (loader.GetVersion() >= kPaletteVersion)
        CPalSavedState::Load(loader);
}

void CScore::SaveDocProperties(CZAZSaver& saver)
{
    if (IPropertiesOwner* pProperties = GetDocProperties()) {
        pProperties->SaveProperties(saver);
        saver.AddNumber(static_cast<uint8_t>(0));
    }
}

void CScore::RenumberParts()
{
    for (size_t i = 0; i < m_parts.size(); ++i)
        m_parts[i]->SetNumber(static_cast<int>(i));
}

CPart* CScore::FindPartByID(uint32_t id) const
{
    for (CPart* pPart : m_parts) {
        if (pPart->GetID() == id)
            return pPart;
    }
    return nullptr;
}

int CScore::GetPartNum(const CPart* pPart) const
{
    const auto found = std::find(m_parts.begin(), m_parts.end(), pPart);
    return found == m_parts.end() ? -1 : static_cast<int>(found - m_parts.begin());
}

void CScore::FinishRecognition(CDC* pDC)
{
    RecalculateTextsSizes(pDC);
    RearrangePages(nullptr);
    RearrangePages(nullptr, SpanCheck::kMovedOnly);
}

void CScore::RearrangeTexts()
{
    if (!m_pDocument || !m_pDocument->HasView())
        return;
    if (CDC* pDC = m_pDocument->GetFirstViewDC()) {
        RecalculateTextsSizes(pDC);
        m_pDocument->ReleaseFirstViewDC(pDC);
    }
}

} // namespace vq
