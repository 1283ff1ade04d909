// A staff's kind (melody, percussion, tablature), the MIDI instruments of its voices, its
// template and its names, with the track-name chunk that mirrors the name.

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/ScoreAtoms/OpMeasureChunkAtoms.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Operations/ScoreAtoms/OpStaffVoiceInstr.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/MidiInstruments.h"
#include "Score/Setup/Voices.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"

#include <memory>
#include <vector>

namespace vq {

namespace {

// Switches a staff between melody, percussion and tablature, and keeps its instruments, template
// and names in step with that kind. The kind is not stored here: it is read from the clef that
// begins the first measure, so replacing that clef is what changes it. MakeMelodyStaff is the
// common ground, through which a tablature passes on its way to percussion and a percussion staff
// on its way to tablature. Most setters either record an atom on the operator or write the member
// directly, depending on whether the operator records. Names left empty are read from the
// template, so setting the names or the template ends by refreshing the track-name chunk.
constexpr int32_t kFiveLineBottomStep = 32768;
// The bottom-line step of n strings is this less n: 32767 for six strings, 32769 for four.
constexpr int32_t kStringStepBase = 32773;
constexpr int kGuitarStrings = 6;
constexpr int kGuitarTemplate = 9;
constexpr int kBassTemplate = 13;

// Pairs BeginSubproces with EndSubproces over a scope, so the sub-process is closed on every way
// out of it. A null progress turns each call into nothing, which lets callers pass nullptr.
// Copying is deleted because a copy would close the same sub-process twice.
class ProgressSteps
{
public:
    ProgressSteps(CProgressInterface* pProgress, int nSteps) : m_pProgress(pProgress)
    {
        if (m_pProgress)
            m_pProgress->BeginSubproces(nSteps);
    }
    ~ProgressSteps()
    {
        if (m_pProgress)
            m_pProgress->EndSubproces();
    }
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;
    void Step()
    {
        if (m_pProgress)
            m_pProgress->Step();
    }

private:
    CProgressInterface* m_pProgress;
};

// Null when slot 0 holds no measure or that measure has no beginning clef, and both kind tests
// below then answer false.
CClefChunk* BeginningClefOfFirst(const CStaff& staff)
{
    const CMeasure* pFirst = staff.GetMeasureRef(0);
    return pFirst ? pFirst->GetBeginingClef() : nullptr;
}

// Returns a separate list, because the callers convert and remove events while they go through it,
// and that may change the measure's own chunk list.
std::vector<CVerticalEventChunk*> EventsOf(const CMeasure& measure)
{
    std::vector<CVerticalEventChunk*> events;
    for (CMeasureChunk* pChunk : measure.GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
            events.push_back(pVE);
    }
    return events;
}

// A MIDI chunk at position 0 that undo takes back out: inserted bare, then given its data.
CMidiChunk* InsertMidiChunk(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, const CMidiChunkData& data)
{
    // Atoms are used only for a measure that sits in a system; otherwise the chunk is created
    // directly even if the operator records.
    if (RecordsAtoms(pOperator) && pMeasure->GetSystem()) {
        RecordAtom(*pOperator, std::make_unique<COpMeasureChunkIns>(pMeasure, data.kind, 0, id,
                                                                    static_cast<int32_t>(data.subtype)));
        // The atom builds the chunk, so it has to be looked up by its id. If nothing is found, the
        // data atom is skipped and the result is null.
        auto* pChunk = dynamic_cast<CMidiChunk*>(pMeasure->FindChunkByID(id));
        if (pChunk)
            RecordAtom(*pOperator, std::make_unique<COpMidiChunkChg>(pChunk, data));
        return pChunk;
    }
    // Two kinds are told apart here: anything that is not a control event is created as a meta
    // event.
    if (data.kind == CControlEvChunk::kTag)
        return CControlEvChunk::Create(nullptr, pMeasure, id, data.timePos, data.voice, data.value1, data.value2);
    return CMetaEvChunk::Create(nullptr, pMeasure, id, data.subtype, data.timePos, data.data);
}

// The staff's own generator comes first, and the operator's numbering serves a staff without one.
// Zero means that neither was there; InsertFirstClef and UpdateNameChunk take it as a reason to
// give up.
uint32_t NewIdFor(const CStaff& staff, CScoreOperator* pOperator)
{
    if (CScoreIdGenerator* pGenerator = staff.GetIDGen())
        return pGenerator->GetNewID();
    return pOperator ? pOperator->GetNewID() : 0;
}

} // namespace

// A staff without a first measure or without a beginning clef is neither percussion nor tablature,
// and so is handled as a melody staff.
bool CStaff::IsPercussionStaff() const
{
    const CClefChunk* pClef = BeginningClefOfFirst(*this);
    return pClef && pClef->GetClefType() == CLEF_PERCUSSION;
}

bool CStaff::IsTabulature() const
{
    const CClefChunk* pClef = BeginningClefOfFirst(*this);
    return pClef && pClef->GetClefType() == CLEF_TABULATURE;
}

// Inserts the clef at position 0 of the first measure and gives it its type in a second step. Null
// comes back if there is no first measure, no id or no inserted clef, so callers test the result
// before they tune strings on it.
CClefChunk* CStaff::InsertFirstClef(CScoreOperator* pOperator, int32_t nType)
{
    CMeasure* pFirst = GetMeasureRef(0);
    const uint32_t id = NewIdFor(*this, pOperator);
    if (!pFirst || id == 0)
        return nullptr;
    CClefChunk* pClef = CClefChunk::InsertClef(pOperator, pFirst, 0, id);
    if (pClef)
        pClef->SetClefType(pOperator, nType);
    return pClef;
}

void CStaff::MakePercussionStaff(CScoreOperator* pOperator, CProgressInterface* pProgress)
{
    if (IsPercussionStaff())
        return;
    COperationScope operation(pOperator, kInsertClefOperationName);
    ProgressSteps progress(pProgress, 2);
    // Nothing below touches line counts or events, so a tablature is first brought back to five
    // lines and ordinary notes. The null progress keeps the inner conversion from opening
    // sub-processes inside this one.
    if (IsTabulature())
        MakeMelodyStaff(pOperator, nullptr);
    progress.Step();
    RemoveAllClefs(pOperator);
    RemoveAllKeySignatures(pOperator);
    InsertFirstClef(pOperator, CLEF_PERCUSSION);
    progress.Step();
}

// Does not return early for a staff that is already melodic: its lines are reset, its clef is
// replaced and its events are converted all the same.
void CStaff::MakeMelodyStaff(CScoreOperator* pOperator, CProgressInterface* pProgress)
{
    ProgressSteps progress(pProgress, 2);
    // Both the kind and the line count are read before anything changes, since the loops overwrite
    // the count and RemoveAllClefs takes away the clef that tells the kind. They decide the new
    // clef further down.
    const bool bWasTabulature = IsTabulature();
    const CMeasure* pFirst = GetMeasureRef(0);
    const int32_t firstLines = pFirst ? pFirst->GetFavouriteMeasureParam(CMeasure::kLineCount) : 0;
    COperationScope operation(pOperator, kInsertClefOperationName);
    // Taken while the old clef and line layout still stand, because the steps below replace both.
    StoreMidiPitches();
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        const int64_t lines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
        if (lines >= 3) {
            const int64_t distance = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance);
            pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kLineDistance,
                                               static_cast<int32_t>((lines - 1) * distance / 4));
        }
    }
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kLineCount, CMeasure::kDefaultLineCount);
        pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kBottomLineStep, kFiveLineBottomStep);
    }
    RemoveAllClefs(pOperator);
    // The whole condition precedes the choice: a former tablature with fewer than six lines gets
    // the bass clef, for example one of four strings. Six strings or more, and any staff that was
    // not a tablature, get the treble clef.
    InsertFirstClef(pOperator, bWasTabulature && firstLines < kGuitarStrings ? CLEF_BASS : CLEF_TREBLE);
    // The notes about to be placed read their positions from the clef their events know.
    SetupClefAndSignaturesInVEs();
    progress.Step();
    ConvertEvents(pOperator, pProgress, false);
}

// Expects the new clef and line layout to be in place already, as both callers arrange. Beams are
// rebuilt only on the way to a melody staff.
void CStaff::ConvertEvents(CScoreOperator* pOperator, CProgressInterface* pProgress, bool bToTabulature)
{
    ProgressSteps measures(pProgress, static_cast<int>(m_measures.size()));
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        for (CVerticalEventChunk* pVE : EventsOf(*pMeasure))
            pVE->Tabulature_Convert(pOperator, bToTabulature);
        // The events are collected afresh for this pass, since the conversion above may have
        // changed which ones the measure holds.
        if (bToTabulature) {
            // What a tablature cannot carry leaves events without any voice.
            for (CVerticalEventChunk* pVE : EventsOf(*pMeasure)) {
                if (pVE->GetVoicesCount(false) == 0)
                    pVE->Remove(pOperator, nullptr);
            }
        } else
            pMeasure->AutoBeamStems(pOperator);
        measures.Step();
    }
}

// The order matters: pitches are stored first, then the lines and the clef with its tuning are
// set, and only then are the events converted. Names, instruments and template follow, and the
// spans come last because the conversion can remove events.
void CStaff::MakeTabulature(CScoreOperator* pOperator, int nStrings, const int* pTuning, bool bReconvert,
                            CProgressInterface* pProgress)
{
    // The line distance is shared out over n - 1 gaps.
    if (nStrings < 2) {
        qCWarning(lcScore) << "A tablature needs at least 2 strings, not" << nStrings;
        return;
    }
    ProgressSteps progress(pProgress, 2);
    COperationScope operation(pOperator, kInsertClefOperationName);
    // With bReconvert false, a staff that is already a tablature keeps its converted events and is
    // laid out again directly. With it true, the staff goes back to notes first, so its events are
    // converted from scratch.
    if (IsPercussionStaff() || (bReconvert && IsTabulature()))
        MakeMelodyStaff(pOperator, nullptr);
    StoreMidiPitches();
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        const int64_t lines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
        const int64_t distance = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance);
        pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kLineDistance,
                                           static_cast<int32_t>((lines - 1) * distance / (nStrings - 1)));
        pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kLineCount, nStrings);
        pMeasure->SetFavouriteMeasureParam(pOperator, CMeasure::kBottomLineStep, kStringStepBase - nStrings);
    }
    RemoveAllClefs(pOperator);
    RemoveAllKeySignatures(pOperator);
    CClefChunk* pClef = InsertFirstClef(pOperator, CLEF_TABULATURE);
    // The tuning runs opposite to the clef's string index: with six strings, pTuning[0] goes to
    // string 5 and pTuning[5] to string 0. The array must hold nStrings values; a null one leaves
    // the clef's pitches as inserted.
    if (pClef && pTuning) {
        for (int i = 0; i < nStrings; ++i)
            pClef->SetMidiPitchForTabulatureString(pOperator, nStrings - 1 - i, pTuning[i]);
    }
    progress.Step();
    ConvertEvents(pOperator, pProgress, true);
    // Empty names make GetName and GetNameAbbr fall back to the template, which is set below and
    // refreshes the track name again.
    SetNameAndNameAbbr(pOperator, CString(), CString());
    // Every voice is set to the template marker instead of a fixed program.
    for (int voice = 0; voice < kVoices; ++voice) {
        if (RecordsAtoms(pOperator))
            RecordAtom(*pOperator,
                       std::make_unique<COpStaffVoiceInstr>(this, voice, CMidiInstrument::kTemplateProgram));
        else
            SetInstrumentNumberDirect(voice, CMidiInstrument::kTemplateProgram);
    }
    // Six strings take the guitar template and every other count the bass one.
    SetTemplateIndex(pOperator, nStrings == kGuitarStrings ? kGuitarTemplate : kBassTemplate);
    // The spans are checked against their measures before they are recalculated, as converted or
    // removed events may have left them out of date.
    CheckLongSymbols();
    RecalculateLongSymbols();
    SetupTimePositions();
}

// Creates a voice's instrument on first request and keeps it in its slot. A percussion staff
// answers with the document list's percussion instrument for every valid voice, and the slots stay
// untouched, so they are found again once the clef changes back.
CMidiInstrument* CStaff::GetInstrument(int nVoice, IScoreDocument* pDocument)
{
    if (nVoice < 0 || nVoice >= kVoices)
        return nullptr;
    if (IsPercussionStaff())
        return GetPercussionInstrument();
    // A reference to the slot, so that the assignment below fills m_instruments and not a local
    // copy.
    CMidiInstrument*& pInstrument = m_instruments[static_cast<size_t>(nVoice)];
    if (!pInstrument) {
        CMidiInstrument* pMade = CreateInstrument(pDocument ? pDocument->GetInstrumentList() : nullptr);
        pMade->SetCorrespondingScoreStaff(this, nVoice);
        pInstrument = pMade;
    }
    return pInstrument;
}

// Climbs from the manager through part and score to the document. Any link may be absent, for
// instance on a staff that has no manager, and the answer is then null.
CInstrumentList* CStaff::GetDocumentInstrumentList() const
{
    const CPart* pPart = m_pManager ? m_pManager->GetPart() : nullptr;
    const CScore* pScore = pPart ? pPart->GetScore() : nullptr;
    IScoreDocument* pDocument = pScore ? pScore->GetDocument() : nullptr;
    return pDocument ? pDocument->GetInstrumentList() : nullptr;
}

CMidiInstrument* CStaff::GetPercussionInstrument() const
{
    CInstrumentList* pList = GetDocumentInstrumentList();
    return pList ? pList->GetPercussionInstrument() : nullptr;
}

// Zero is a valid program and also the answer when the voice has no instrument.
int CStaff::GetInstrumentNumber(int nVoice) const
{
    const CMidiInstrument* pInstrument = GetInstrument(nVoice);
    return pInstrument ? pInstrument->GetBasicInstrument() : 0;
}

bool CStaff::IsTemplateInstrument(int nVoice) const
{
    const CMidiInstrument* pInstrument = GetInstrument(nVoice);
    return pInstrument && !pInstrument->HasSpecialInstrument();
}

// A program equal to the template's is stored as the template marker and not as a number. If the
// template's program is 24, asking for 24 stores the marker while 25 is stored as 25.
void CStaff::SetInstrumentNumber(CScoreOperator* pOperator, int nVoice, int nProgram)
{
    if (nVoice < 0 || nVoice >= kVoices)
        return;
    const std::optional<CInstrumentTemplate> pTemplate = GetInstrumentTemplate();
    const uint8_t program = pTemplate && pTemplate->program == nProgram ? CMidiInstrument::kTemplateProgram
                                                                        : static_cast<uint8_t>(nProgram);
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpStaffVoiceInstr>(this, nVoice, program));
    else
        SetInstrumentNumberDirect(nVoice, program);
}

// Writes without recording and without comparing against the template, so a caller that wants the
// marker has to pass it.
void CStaff::SetInstrumentNumberDirect(int nVoice, int nProgram)
{
    if (nVoice < 0 || nVoice >= kVoices)
        return;
    EnsureInstrument(nVoice)->SetBasicInstrument(static_cast<uint8_t>(nProgram));
}

CString CStaff::GetInstrumentName(int nVoice) const
{
    const CMidiInstrument* pInstrument = GetInstrument(nVoice);
    if (!pInstrument)
        return CString();
    // Programs are named in the table's instrument set; a set the table cannot name is read as
    // General MIDI.
    INSTR_IDENT set = INSTR_GENERAL_MIDI;
    if (const CVoices* pTable = GetInstrumentTemplates();
        pTable && pTable->GetInstrumentSet() >= INSTR_GENERAL_MIDI && pTable->GetInstrumentSet() <= INSTR_CUSTOM)
        set = static_cast<INSTR_IDENT>(pTable->GetInstrumentSet());
    return CMidiInstruments::GetInstrName(pInstrument->GetBasicInstrument(), set);
}

// Hands over only instruments that already exist in the slots; none is created for a voice that
// was not asked for.
void CStaff::AddInstrumentsToList()
{
    CInstrumentList* pList = GetDocumentInstrumentList();
    if (!pList)
        return;
    for (CMidiInstrument* pInstrument : m_instruments) {
        if (pInstrument)
            pList->AddInstrument(pInstrument);
    }
}

// Puts one pan event per voice into the first measure. The seven-bit pan is moved to the upper
// half of a fourteen-bit value: 64 becomes 8192 and 127 becomes 16256. The remainder comes first,
// so 128 wraps to 0.
void CStaff::SetPan(CScoreOperator* pOperator, int nPan)
{
    CMeasure* pFirst = GetMeasureRef(0);
    COperationScope operation(pOperator, kControllerOperationName);
    if (!pFirst)
        return;
    for (int voice = 0; voice < kVoices; ++voice) {
        COperationScope nested(pOperator, kControllerOperationName);
        CMidiChunkData data;
        data.kind = CControlEvChunk::kTag;
        data.voice = voice;
        data.value1 = kPanController;
        data.value2 = (nPan % 128) * 128;
        InsertMidiChunk(pOperator, pFirst, NewIdFor(*this, pOperator), data);
    }
}

// Unlike SetPan, this stores the value exactly as given, so any scaling is up to the caller.
void CStaff::SetControllerValue(CScoreOperator* pOperator, int nVoice, int nController, int nValue)
{
    CMeasure* pFirst = GetMeasureRef(0);
    if (!pFirst)
        return;
    COperationScope operation(pOperator, kControllerOperationName);
    CMidiChunkData data;
    data.kind = CControlEvChunk::kTag;
    data.voice = nVoice;
    data.value1 = nController;
    data.value2 = nValue;
    InsertMidiChunk(pOperator, pFirst, NewIdFor(*this, pOperator), data);
}

void CStaff::SetDrumSet(CScoreOperator* pOperator, const CDrumSet& drumSet)
{
    COperationScope operation(pOperator, kDrumSetOperationName);
    // The atom is used only when the staff has a manager; without one the member is written
    // directly and nothing is recorded.
    if (RecordsAtoms(pOperator) && m_pManager)
        RecordAtom(*pOperator, std::make_unique<COpStaffDrumSet>(this, 0, drumSet));
    else
        m_drumSet = drumSet;
}

void CStaff::SetTemplateIndex(CScoreOperator* pOperator, int nIndex)
{
    if (RecordsAtoms(pOperator) && m_pManager)
        RecordAtom(*pOperator, std::make_unique<COpStaffTemplate>(this, 0, nIndex));
    else
        COpStaffTemplate::DoIt(this, 0, nIndex);
    // A staff without a name of its own shows the template's, so a new template can change the
    // track name.
    UpdateNameChunk(pOperator);
}

// An ossia's fixed name wins over any stored one. Otherwise the stored name counts, then the
// template's, and the result is empty if there is neither.
CString CStaff::GetName() const
{
    if (m_nStaffType == STAFF_OSSIA_ABOVE)
        return CString::LoadString_(kOssiaTopName);
    if (m_nStaffType == STAFF_OSSIA_BELOW)
        return CString::LoadString_(kOssiaBottomName);
    if (!m_strName.IsEmpty())
        return m_strName;
    const std::optional<CInstrumentTemplate> pTemplate = GetInstrumentTemplate();
    return pTemplate ? pTemplate->strName : CString();
}

CString CStaff::GetNameAbbr() const
{
    if (IsOssia())
        return CString();
    if (!m_strAbbreviation.IsEmpty())
        return m_strAbbreviation;
    const std::optional<CInstrumentTemplate> pTemplate = GetInstrumentTemplate();
    return pTemplate ? pTemplate->strAbbreviation : CString();
}

void CStaff::SetNameAndNameAbbr(CScoreOperator* pOperator, const CString& strName, const CString& strAbbr)
{
    // A name that only repeats the template's is not stored, so a template change carries it.
    const std::optional<CInstrumentTemplate> pTemplate = GetInstrumentTemplate();
    // Name and abbreviation are compared separately, so one can be stored while the other keeps
    // following the template.
    StaffNameAbbrTraits::Value names{strName, strAbbr};
    if (pTemplate && names.strName == pTemplate->strName)
        names.strName = CString();
    if (pTemplate && names.strAbbreviation == pTemplate->strAbbreviation)
        names.strAbbreviation = CString();
    if (RecordsAtoms(pOperator) && m_pManager)
        RecordAtom(*pOperator, std::make_unique<COpStaffNameAbbr>(this, 0, names));
    else
        COpStaffNameAbbr::DoIt(this, 0, names);
    UpdateNameChunk(pOperator);
}

// Searches the slots in order, so the name event may come from a later measure than the first.
CMetaEvChunk* CStaff::GetNameChunk() const
{
    for (const CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        if (CMidiChunk* pName = pMeasure->GetFirstMidiChunk(CMetaEvChunk::kTag, CMetaEvChunk::kTrackName))
            return static_cast<CMetaEvChunk*>(pName);
    }
    return nullptr;
}

CMetaEvChunk* CStaff::UpdateNameChunk(CScoreOperator* pOperator)
{
    if (IsOssia()) {
        // An ossia plays no track of its own, so every name event in its measures goes: taking
        // only the first left a file with several to lose one more at each load and save.
        std::vector<CMetaEvChunk*> names;
        // The events are gathered before any is removed, because GetNextMidiChunk needs the
        // current one still in its measure to find the next.
        for (CMeasure* pMeasure : m_measures) {
            if (!pMeasure)
                continue;
            for (CMidiChunk* pName = pMeasure->GetFirstMidiChunk(CMetaEvChunk::kTag, CMetaEvChunk::kTrackName); pName;
                 pName = pMeasure->GetNextMidiChunk(pName, CMetaEvChunk::kTag, CMetaEvChunk::kTrackName))
                names.push_back(static_cast<CMetaEvChunk*>(pName));
        }
        for (CMetaEvChunk* pName : names) {
            if (pOperator)
                pName->Remove(pOperator, nullptr);
            else if (CMeasure* pMeasure = pName->GetMeasure())
                pMeasure->RemoveChunk(pName, true, nullptr);
        }
        return nullptr;
    }
    CMetaEvChunk* pChunk = GetNameChunk();
    const CString strName = GetName();
    if (pChunk) {
        // Writes only on a difference, so refreshing an unchanged name adds nothing to the
        // operation.
        if (pChunk->GetTextData() != strName) {
            if (pOperator)
                pChunk->SetTextData(pOperator, strName);
            else
                pChunk->SetTextDataDirect(strName);
        }
        return pChunk;
    }
    CMeasure* pFirst = GetMeasureRef(0);
    if (!pFirst)
        return nullptr;
    const uint32_t id = NewIdFor(*this, pOperator);
    if (id == 0)
        return nullptr;
    if (!pOperator)
        return CMetaEvChunk::CreateText(nullptr, pFirst, id, CMetaEvChunk::kTrackName, 0, strName);
    CMidiChunkData data;
    data.kind = CMetaEvChunk::kTag;
    data.subtype = CMetaEvChunk::kTrackName;
    const char* text = strName;
    // Copies the characters by length, without the closing zero: "Flute" gives five bytes.
    data.data.assign(text, text + strName.GetLength());
    return dynamic_cast<CMetaEvChunk*>(InsertMidiChunk(pOperator, pFirst, id, data));
}

CScoreIdGenerator* CStaff::GetIDGen() const
{
    return m_pManager ? m_pManager->GetIdGenerator() : nullptr;
}

} // namespace vq
