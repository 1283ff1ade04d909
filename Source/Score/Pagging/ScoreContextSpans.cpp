// The controller's span symbols: slurs, hairpins, crescendo texts, tempo changes, tuplets,
// ottavas, trills, arpeggios and pedal lines drawn over the selection, pedal steps, two-note
// tremolos and ties by clicks. Every action is one undo step; one that finds too little to
// work on records none.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/File/SelectedDeletions.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/ChunkListManager.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpLongChunkAtoms.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/SpanGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vq {

namespace {

// Names of the undo steps.
constexpr uint32_t kSpanStepLegato = 44054;
constexpr uint32_t kSpanStepRitenuto = 44056;
constexpr uint32_t kSpanStepAccelerando = 44058;
constexpr uint32_t kSpanStepDeceleration = 44060;
constexpr uint32_t kSpanStepCrescendo = 44062;
constexpr uint32_t kSpanStepDecrescendo = 44064;
constexpr uint32_t kSpanStepOttavaAlta = 44072;
constexpr uint32_t kSpanStepOttavaBassa = 44074;
constexpr uint32_t kSpanStepTrill = 44076;
constexpr uint32_t kSpanStepTuplet = 44081;
constexpr uint32_t kSpanStepArpeggio = 44118;
constexpr uint32_t kSpanStepPedal = 44131;
constexpr uint32_t kSpanStepTremolo = 44192;
constexpr uint32_t kSpanStepDeleteTremolo = 44193;

// Palette commands.
constexpr uint32_t kSpanCmdLegato = 16436;
constexpr uint32_t kSpanCmdTrill = 16440;
constexpr uint32_t kSpanCmdDuplet = 16498;
constexpr uint32_t kSpanCmdTriplet = 16499;
constexpr uint32_t kSpanCmdQuadruplet = 16500;
constexpr uint32_t kSpanCmdQuintuplet = 16501;
constexpr uint32_t kSpanCmdSextuplet = 16502;
constexpr uint32_t kSpanCmdCustomGroup = CEMFPalettes::kCustomRhythmicGroup;
constexpr uint32_t kSpanCmdSeptuplet = 16561;
constexpr uint32_t kSpanCmdHairpinCrescendo = 16504;
constexpr uint32_t kSpanCmdHairpinDecrescendo = 16505;
constexpr uint32_t kSpanCmdTextCrescendo = 16506;
constexpr uint32_t kSpanCmdTextDecrescendo = 16507;
constexpr uint32_t kSpanCmdRitenuto = 16526;
constexpr uint32_t kSpanCmdAccelerando = 16527;
constexpr uint32_t kSpanCmdDeceleration = 16552;
constexpr uint32_t kSpanCmdPedalSteps = 16534;
constexpr uint32_t kSpanCmdPedalSlanted = 16535;
constexpr uint32_t kSpanCmdOttavaAlta = 16546;
constexpr uint32_t kSpanCmdOttavaBassa = 16547;
constexpr uint32_t kSpanCmdArpeggio = 16556;
constexpr uint32_t kSpanCmdFirstTremolo = 16564;
constexpr uint32_t kSpanCmdLastTremolo = 16567;

// Heights (extended pitches): a span over notes inside the staff stands at a fixed height
// beyond it, over notes beyond that a gap further out.
constexpr int32_t kSpanThisStaff = 0x8000000;
// The same flag in a note's position word.
constexpr int kSpanNoteThisStaff = 0x80000;
// The low byte is a fraction of a step, so 0x500 is five steps. The two limits are the heights
// that a span leaves behind even when its notes lie between them.
constexpr int32_t kSpanHairpinLowest = 0x87FFF00;
constexpr int32_t kSpanHairpinHighest = 0x8800900;
constexpr int32_t kSpanHairpinGap = 0x500;
constexpr int32_t kSpanTabAboveGap = 0x500;
constexpr int32_t kSpanTabBelowGap = 0x700;
// A note's position word without its accidental and staff flags; from here up a tie keeps the
// side it is given.
constexpr uint32_t kSpanTiePositionFlags = 0x200000 | 0xF0000;
constexpr uint32_t kSpanTieTurnBelow = 0x8005;

// Auto tuplets: the box and its texts.
constexpr unsigned int kSpanIdsAutoTupletsText = 25100;
// The tuplet's number is added to this base: 2 gives 25115 and 15 gives 25128, which stays below
// the caption's 25130. The range of remembered numbers below keeps the sum in these bounds.
constexpr unsigned int kSpanIdsTupletNameBase = 25113;
constexpr unsigned int kSpanIdsAutoTupletsCaption = 25130;
constexpr unsigned int kSpanIdsAutoTupletsStop = 25131;
constexpr int kSpanMemoryLowestNumber = 2;
constexpr int kSpanMemoryHighestNumber = 15;
constexpr int kSpanMemoryVoices = 4;

// The tuplets' commands with their texts and numbers.
struct SpanTupletCommand
{
    uint32_t nCommand;
    const char* pszText;
    int nNumber;
    int nInTheTimeOf;
};
// Each row reads as so many notes in the time of so many: three in the time of two for the
// triplet, two in the time of three for the duplet.
constexpr SpanTupletCommand kSpanTupletCommands[] = {
    {kSpanCmdDuplet, "2", 2, 3},     {kSpanCmdTriplet, "3", 3, 2},   {kSpanCmdQuadruplet, "4", 4, 3},
    {kSpanCmdQuintuplet, "5", 5, 4}, {kSpanCmdSextuplet, "6", 6, 4}, {kSpanCmdSeptuplet, "7", 7, 4},
};

uint64_t SpanFlags()
{
    return CEMFPalettes::GetInstance()->m_nFlags;
}

uint32_t SpanFamilyTag(uint32_t nDataTag, char last)
{
    return ZAZTagWithLastLetter(nDataTag, last);
}

// The order of two places of the part: the system, then the position in the measure.
std::pair<int, int> SpanPartPlace(const CMeasure* pMeasure, int nPosition)
{
    // Pairs compare by their first member and then the second, so system 2, position 900 comes
    // before system 3, position 10. A measure without a system gets -1 and sorts before the rest.
    const CSystem* pSystem = pMeasure->GetSystem();
    return {pSystem != nullptr ? pSystem->GetPosition() : -1, nPosition};
}

// The note under the point: the hovered note, or on a hovered stem the note at the pitch.
CNoteChunk* SpanHoveredNote(CChunk* pHovered, uint32_t nPitch)
{
    if (auto* pNote = dynamic_cast<CNoteChunk*>(pHovered))
        return pNote;
    // The tag is tested besides the class, since the cast also accepts classes derived from
    // CStemChunk that carry another tag.
    auto* pStem = dynamic_cast<CStemChunk*>(pHovered);
    return pStem != nullptr && pStem->GetTag() == CStemChunk::kTag ? pStem->FindNote(nPitch) : nullptr;
}

// A band selects stems and rests, never their notes or events (those take only the insert
// tool's commands). The arpeggio works on notes and the tempo lines on events: they get the
// notes or the events of the selected stems and rests, each once, beside the selection's own.
std::unique_ptr<CSelection> SpanSelectionWithParts(const CSelection& selection, bool bNotes)
{
    auto pWide = std::make_unique<CSelection>(selection);
    // Starts out with what the selection already holds, so a note or event that was selected
    // itself is not added again. An event shared by several stems or rests is added once for the
    // same reason.
    std::unordered_set<const CChunk*> listed(selection.GetChunkList().begin(), selection.GetChunkList().end());
    const auto add = [&](CChunk* pChunk) {
        if (pChunk != nullptr && listed.insert(pChunk).second)
            pWide->AddChunk(pChunk);
    };
    // The loop runs over the original selection while chunks are added to the copy, so the list
    // being walked does not change.
    for (CChunk* pChunk : selection.GetChunkList()) {
        auto* pDuration = dynamic_cast<CDurationChunk*>(pChunk);
        if (pDuration == nullptr)
            continue;
        if (!bNotes) {
            add(pDuration->GetVE());
            continue;
        }
        auto* pStem = dynamic_cast<CStemChunk*>(pDuration);
        if (pStem == nullptr || pStem->GetTag() != CStemChunk::kTag)
            continue;
        for (CNoteChunk* pNote : pStem->GetNotes())
            add(pNote);
    }
    return pWide;
}

CStemChunk* SpanHoveredStem(CChunk* pHovered)
{
    if (auto* pNote = dynamic_cast<CNoteChunk*>(pHovered))
        pHovered = pNote->GetParent();
    auto* pStem = dynamic_cast<CStemChunk*>(pHovered);
    return pStem != nullptr && pStem->GetTag() == CStemChunk::kTag ? pStem : nullptr;
}

} // namespace

// Without a score or its properties the answer is false, the same as for a flag that is not set.
bool CScoreContext::IsDocumentFlagSet(uint32_t nProperty) const
{
    const IPropertiesOwner* pDoc = m_pScore != nullptr ? m_pScore->GetDocProperties() : nullptr;
    return pDoc != nullptr && pDoc->GetPropertyValue_bool(nProperty);
}

// Creates a span in three atoms: the data on the staff of the first measure, then its beginning
// and its end, each with a new ID. An undo step must be open already. The result is null if the
// operator, the staff, the end measure or the created data is missing, so callers test it before
// setting anything.
CLongChunkData* CScoreContext::InsertLongSymbolBegEnd(uint32_t nDataTag, uint32_t nBeginTag, uint32_t nEndTag,
                                                      CMeasure* pBegin, int nBeginPos, CMeasure* pEnd, int nEndPos,
                                                      LongChunkSubType nSubType)
{
    CStaff* pStaff = pBegin != nullptr ? pBegin->GetStaff() : nullptr;
    if (m_pOperator == nullptr || pStaff == nullptr || pEnd == nullptr)
        return nullptr;
    const uint32_t nID = m_pOperator->GetNewID();
    m_pOperator->ExecuteAtom(std::make_unique<COpLongChunkCreate>(pStaff, nDataTag, nID, nSubType));
    // The atom does not hand the data back, so it is looked up by its ID. Both ends need it, which
    // is why the data has to be created first.
    CLongChunkData* pData = pStaff->FindLongChunkByID(nID);
    if (pData == nullptr)
        return nullptr;
    m_pOperator->ExecuteAtom(
        std::make_unique<COpLongChunkEndCreate>(pData, pBegin, nBeginTag, m_pOperator->GetNewID(), nBeginPos));
    m_pOperator->ExecuteAtom(
        std::make_unique<COpLongChunkEndCreate>(pData, pEnd, nEndTag, m_pOperator->GetNewID(), nEndPos));
    return pData;
}

// Fills the manager with the selected chunks of its kind that stand on pStaff, in order. The
// minimum is tested twice: three stems of which one is on this staff pass the first test for a
// minimum of 2 and fail the second. Callers run this before opening an undo step, so a failure
// leaves no empty step.
bool CScoreContext::CreateChunkManager(CSelection* pSelection, CStaff* pStaff, CChunkListManager& manager, int nMinimum)
{
    if (pSelection == nullptr || pSelection->GetChunkList().empty())
        return false;
    // A negative minimum counts as 0; cast directly to size_t it would become a huge number that
    // no selection could reach.
    const auto nMin = static_cast<size_t>(std::max(nMinimum, 0));
    if (manager.GetFromList(pSelection->GetChunkList()) < nMin)
        return false;
    if (manager.RemoveIfNotInStaff(pStaff) < nMin)
        return false;
    // Callers take the first and last chunk as the ends of the span, which holds only once the
    // list is sorted.
    manager.SortChunks();
    return true;
}

// Opens the undo step and creates the span between two events. The step is open even when the
// result is null, so each caller must close it on that path too. m_pOperator must not be null.
CLongChunkData* CScoreContext::OpenSelectionSpan(uint32_t nName, uint32_t nDataTag, CVerticalEventChunk* pFirst,
                                                 CVerticalEventChunk* pLast, LongChunkSubType nSubType, bool bHidden)
{
    m_pOperator->BeginOperation(nName);
    if (pFirst == nullptr || pLast == nullptr)
        return nullptr;
    // The two ends get the data's tag with the last letter changed to a bracket. They stand one
    // position outside the events: for events at 120 and 480 the ends go to 119 and 481. That also
    // lets a span over a single event have a length.
    CLongChunkData* pData = InsertLongSymbolBegEnd(nDataTag, SpanFamilyTag(nDataTag, '['), SpanFamilyTag(nDataTag, ']'),
                                                   pFirst->GetMeasure(), pFirst->GetLogicalPos() - 1,
                                                   pLast->GetMeasure(), pLast->GetLogicalPos() + 1, nSubType);
    if (pData != nullptr)
        pData->SetHidden(m_pOperator, bHidden);
    return pData;
}

// Ends what OpenSelectionSpan began. The repair of the long symbols runs after the step is closed
// and before the pages are arranged, so the arrangement sees its result. InsertSlur asks for no
// repair.
void CScoreContext::CloseSelectionSpan(CStaff* pStaff, bool bRepair)
{
    m_pOperator->FinishOperation();
    if (bRepair && pStaff != nullptr)
        pStaff->CheckLongSymbols();
    RearrangePages();
}

// Needs two stems on the current staff. The direction in which the band was dragged, read through
// IsInverted, is passed on for the slur's position.
void CScoreContext::InsertSlur(CSelection* pSelection, bool bHidden)
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    CStaff* pStaff = m_pCurrentStaff->GetStaff();
    CStemListManager stems;
    if (!CreateChunkManager(pSelection, pStaff, stems, 2))
        return;
    CLongChunkData* pData = OpenSelectionSpan(kSpanStepLegato, ZAZTag("slu-"), stems.GetFirstStem()->GetVE(),
                                              stems.GetLastStem()->GetVE(), kSubTypePlain, bHidden);
    if (auto* pSlur = dynamic_cast<CSlurChunkData*>(pData)) {
        pSlur->ChangeVoice(m_pOperator, pSelection->GetVoiceForSelection());
        pSlur->GetPositionFromStems(m_pOperator, pSelection->IsInverted());
    }
    // The slur has placed itself from its stems; a repair would move it again.
    CloseSelectionSpan(pStaff, false);
}

void CScoreContext::InsertDynamicHarpin(CSelection* pSelection, int nCommand, bool bHidden)
{
    if (nCommand != static_cast<int>(kSpanCmdHairpinCrescendo)
        && nCommand != static_cast<int>(kSpanCmdHairpinDecrescendo))
        return;
    // The two commands were told apart above, so whatever is not the crescendo is the decrescendo
    // here. Hairpins and texts differ in their data tag and in the limits and gap of their height.
    InsertDynamicSpan(pSelection, nCommand == static_cast<int>(kSpanCmdHairpinCrescendo), ZAZTag("dyn-"),
                      kSpanHairpinLowest, kSpanHairpinHighest, kSpanHairpinGap, bHidden);
}

void CScoreContext::InsertDynamic(CSelection* pSelection, int nCommand, bool bHidden)
{
    InsertDynamicSpan(pSelection, nCommand == static_cast<int>(kSpanCmdTextCrescendo), ZAZTag("cre-"), kSpanTextLowest,
                      kSpanTextHighest, kSpanTextGap, bHidden);
}

// Common work of hairpins and crescendo texts: at least two stems, one span from the first event
// to the last, then voice, height and copies, all within one undo step.
void CScoreContext::InsertDynamicSpan(CSelection* pSelection, bool bCrescendo, uint32_t nDataTag, int32_t nBelowLimit,
                                      int32_t nAboveLimit, int32_t nGap, bool bHidden)
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    CStaff* pStaff = m_pCurrentStaff->GetStaff();
    CStemListManager stems;
    if (!CreateChunkManager(pSelection, pStaff, stems, 2))
        return;
    CLongChunkData* pData = OpenSelectionSpan(bCrescendo ? kSpanStepCrescendo : kSpanStepDecrescendo, nDataTag,
                                              stems.GetFirstStem()->GetVE(), stems.GetLastStem()->GetVE(),
                                              bCrescendo ? kSubTypeCrescendo : kSubTypeDecrescendo, bHidden);
    // The property forbids the copies, so they are made when it is unset, and also when the score
    // has no properties to ask.
    const bool bCopies = !IsDocumentFlagSet(kPropNoGrandStaffCopies);
    if (pData != nullptr) {
        pData->ChangeVoice(m_pOperator, pSelection->GetVoiceForSelection());
        pData->SetBasePitchExOp(m_pOperator, SpanHeightBeyond(pSelection->IsInverted(), stems.GetBottomPitchEx(),
                                                              stems.GetTopPitchEx(), nBelowLimit, nAboveLimit, nGap));
        // Made before the step is closed, so that one undo takes back the span and its copies
        // together.
        if (bCopies && pStaff->GetSystemManager() != nullptr)
            pStaff->GetSystemManager()->CreateDynaLongChunkForGrandStaff(m_pOperator, pData->GetBeginEnd());
    }
    CloseSelectionSpan(pStaff, true);
    // Posted after the step is closed and the pages are arranged.
    if (bCopies && m_pView != nullptr)
        m_pView->PostGrandStaffDynamicsNotice();
}

// The command gives both the name of the undo step and the kind of line. An unknown one returns
// before anything is touched. One event is enough, and unlike the dynamics the line gets no voice.
void CScoreContext::InsertTempo(CSelection* pSelection, int nCommand, bool bHidden)
{
    uint32_t nName = 0;
    LongChunkSubType nSubType = kSubTypePlain;
    switch (static_cast<uint32_t>(nCommand)) {
    case kSpanCmdRitenuto:
        nName = kSpanStepRitenuto;
        nSubType = kSubTypeRitenuto;
        break;
    case kSpanCmdAccelerando:
        nName = kSpanStepAccelerando;
        nSubType = kSubTypeAccelerando;
        break;
    case kSpanCmdDeceleration:
        nName = kSpanStepDeceleration;
        nSubType = kSubTypeDeceleration;
        break;
    default:
        return;
    }
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    CStaff* pStaff = m_pCurrentStaff->GetStaff();
    // Collects events and not stems. A band selects no events, so ApplySpanCommand passes a
    // widened copy of the selection.
    CVeListManager events;
    if (!CreateChunkManager(pSelection, pStaff, events, 1))
        return;
    CLongChunkData* pData =
        OpenSelectionSpan(nName, ZAZTag("acc-"), events.GetFirstVe(), events.GetLastVe(), nSubType, bHidden);
    if (pData != nullptr)
        pData->SetBasePitchExOp(m_pOperator, SpanHeightBeyond(pSelection->IsInverted(), events.GetBottomPitchEx(),
                                                              events.GetTopPitchEx(), kSpanTextLowest, kSpanTextHighest,
                                                              kSpanTextGap));
    CloseSelectionSpan(pStaff, true);
}

// One stem is enough. The band's direction chooses the side, so an ottava alta can also stand
// below the staff; the command decides only the kind of span and the name of the step.
void CScoreContext::InsertAll8(CSelection* pSelection, int nCommand, bool bHidden)
{
    if (nCommand != static_cast<int>(kSpanCmdOttavaAlta) && nCommand != static_cast<int>(kSpanCmdOttavaBassa))
        return;
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    CStaff* pStaff = m_pCurrentStaff->GetStaff();
    CStemListManager stems;
    if (!CreateChunkManager(pSelection, pStaff, stems, 1))
        return;
    const bool bAlta = nCommand == static_cast<int>(kSpanCmdOttavaAlta);
    CLongChunkData* pData = OpenSelectionSpan(bAlta ? kSpanStepOttavaAlta : kSpanStepOttavaBassa, ZAZTag("al8-"),
                                              stems.GetFirstStem()->GetVE(), stems.GetLastStem()->GetVE(),
                                              bAlta ? kSubTypeOttavaAlta : kSubTypeOttavaBassa, bHidden);
    if (pData != nullptr) {
        pData->ChangeVoice(m_pOperator, pSelection->GetVoiceForSelection());
        const bool bBelow = pSelection->IsInverted();
        // The lower side uses the hairpins' limit, the upper one that of the texts. If the lowest
        // note is at 0x8800000, the limit 0x87FFF00 is the smaller and the line goes to 0x87FFA00.
        // For a note at 0x87FF800 it goes to 0x87FF300, five steps below the note.
        const int32_t nHeight = bBelow ? std::min(stems.GetBottomPitchEx(), kSpanHairpinLowest) - kSpanHairpinGap
                                       : std::max(stems.GetTopPitchEx(), kSpanTextHighest) + kSpanTextGap;
        pData->SetBasePitchExOp(m_pOperator, nHeight);
    }
    CloseSelectionSpan(pStaff, true);
}

void CScoreContext::InsertTrill(CSelection* pSelection, bool bHidden)
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    CStaff* pStaff = m_pCurrentStaff->GetStaff();
    CStemListManager stems;
    if (!CreateChunkManager(pSelection, pStaff, stems, 1))
        return;
    CLongChunkData* pData = OpenSelectionSpan(kSpanStepTrill, ZAZTag("tri-"), stems.GetFirstStem()->GetVE(),
                                              stems.GetLastStem()->GetVE(), kSubTypePlain, bHidden);
    if (pData != nullptr) {
        pData->ChangeVoice(m_pOperator, 0);
        // A trill ignores the band's direction: it stands above the highest note or the upper
        // limit, whichever is higher, plus the gap. The voice is set to 0 likewise, whatever the
        // selection's voice.
        pData->SetBasePitchExOp(m_pOperator, std::max(stems.GetTopPitchEx(), kSpanTextHighest) + kSpanTextGap);
    }
    CloseSelectionSpan(pStaff, true);
}

// Makes a tuplet of the selected durations, then compares it with the last one made in the same
// voice. If the two are alike, AutoTuplets offers to do the rest of the score. The numbers passed
// in count only for the custom command; for the others the table replaces them.
void CScoreContext::InsertRythmicGroup(CSelection* pSelection, int nCommand, int nNumber, int nInTheTimeOf,
                                       bool bHidden)
{
    CString strText;
    if (static_cast<uint32_t>(nCommand) == kSpanCmdCustomGroup) {
        // A custom group shows both numbers, so 7 in the time of 4 reads 7:4, while the fixed
        // commands show one number.
        strText.Format("%i:%i", nNumber, nInTheTimeOf);
    } else {
        const auto* pFound =
            std::find_if(std::begin(kSpanTupletCommands), std::end(kSpanTupletCommands),
                         [&](const SpanTupletCommand& row) { return row.nCommand == uint32_t(nCommand); });
        if (pFound == std::end(kSpanTupletCommands))
            return;
        strText = pFound->pszText;
        nNumber = pFound->nNumber;
        nInTheTimeOf = pFound->nInTheTimeOf;
    }
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    CStaff* pStaff = m_pCurrentStaff->GetStaff();
    CDurationChunkListManager chunks;
    if (!CreateChunkManager(pSelection, pStaff, chunks, 1))
        return;
    // The list is sorted, so if the first and last chunk share a measure, those between do too. A
    // selection across a bar line is refused before a step is opened.
    CMeasure* pMeasure = chunks.GetFirstChunk()->GetParentMeasure();
    if (pMeasure == nullptr || chunks.GetLastChunk()->GetParentMeasure() != pMeasure)
        return;
    const int nVoice = pSelection->GetVoiceForSelection();
    auto* pTuplet = dynamic_cast<CTupletChunkData*>(
        OpenSelectionSpan(kSpanStepTuplet, ZAZTag("tup-"), chunks.GetFirstChunk()->GetVE(),
                          chunks.GetLastChunk()->GetVE(), kSubTypePlain, bHidden));
    if (pTuplet == nullptr) {
        // OpenSelectionSpan has begun the step even though there is no tuplet, so it must be
        // closed here.
        m_pOperator->FinishOperation();
        return;
    }
    pTuplet->ChangeVoice(m_pOperator, nVoice);
    if (pStaff->IsTabulature()) {
        const int32_t nBottom = pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep);
        const int32_t nLines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
        // On a tablature the height comes from the lines and not from the notes. Each line counts
        // two steps, hence the shift by 9 where a step takes 8. With nBottom 10 and 6 lines, voice
        // 0 gets 0xA00 + 0xC00 + 0x500 = 0x1B00, above the lines. The other voices get 0xA00 -
        // 0x700 = 0x300, below them. The staff flag is then added to either.
        const int32_t nHeight = nVoice == 0 ? ((nBottom << 8) + (nLines << 9) + kSpanTabAboveGap) | kSpanThisStaff
                                            : ((nBottom << 8) - kSpanTabBelowGap) | kSpanThisStaff;
        pTuplet->SetParam(m_pOperator, 0, nHeight);
        pTuplet->SetParam(m_pOperator, 1, nHeight);
    } else {
        const int32_t nHeight =
            SpanHeightBeyond(pSelection->IsInverted(), chunks.GetBottomPitchEx(), chunks.GetTopPitchEx(),
                             kSpanTextLowest, kSpanTextHighest, kSpanTextGap);
        // Both parameters start with the same height; on a normal staff GetPitchesFromStems then
        // runs with these as its starting values.
        pTuplet->SetParam(m_pOperator, 0, nHeight);
        pTuplet->SetParam(m_pOperator, 1, nHeight);
        pTuplet->GetPitchesFromStems(m_pOperator);
    }
    pTuplet->SetData(m_pOperator, nNumber, nInTheTimeOf, strText);
    FinishEdit(pMeasure, false);
    RearrangePages();

    // nVoice indexes the memory and nNumber chooses a text, so both are checked before use. A
    // custom group with a number outside 2 to 15 is still inserted, but is not remembered.
    if (nNumber < kSpanMemoryLowestNumber || nNumber > kSpanMemoryHighestNumber || nVoice < 0
        || nVoice >= kSpanMemoryVoices)
        return;
    const CDurString durations = pTuplet->CreateDurationDataString();
    RhythmicGroupMemory& memory = m_lastRhythmicGroups[nVoice];
    // Two tuplets are alike if durations, command and both numbers agree. After two triplets of
    // the same durations in one voice, the second finds the first here. A different one in between
    // overwrites the memory and the comparison starts afresh.
    if (durations.GetString() == memory.durations.GetString() && nCommand == memory.nCommand
        && nInTheTimeOf == memory.nInTheTimeOf && nNumber == memory.nNumber) {
        // This destroys m_pSelection, which is what pSelection points to when ApplySpanCommand
        // calls. pSelection must not be used from here on; that is why the voice was read
        // beforehand.
        CancelSelectionRect(true);
        const std::vector<CDurationChunk*> members = GetDurationChunks(pTuplet);
        // Tells how the members are beamed, tested from the strictest case down: 0 if IsSingleBeam
        // holds for them, 1 if they share a beam without that, 2 if some member has a beam, 3 if
        // none has. The order matters, since an earlier case would mostly pass the later tests as
        // well.
        int nClass = 3;
        if (IsSingleBeam(members, 0, members.size()))
            nClass = 0;
        else if (GetSameBeam(members, 0, members.size()) != nullptr)
            nClass = 1;
        else if (AnyHasBeam(members, 0, members.size()))
            nClass = 2;
        AutoTuplets(durations, nNumber, nInTheTimeOf, nVoice, strText, nClass);
    }
    // memory refers to the voice's entry, so this writes into m_lastRhythmicGroups. It is written
    // after a match as well, so a third equal tuplet brings the question again while the property
    // allows it.
    memory = RhythmicGroupMemory{durations, nCommand, nInTheTimeOf, nNumber};
}

// Asks whether the remaining groups of the same durations are to become tuplets, and does it if
// the answer is yes. It makes an undo step of its own, apart from that of the tuplet the user has
// just inserted.
void CScoreContext::AutoTuplets(const CDurString& durations, int nNumber, int nInTheTimeOf, int nVoice,
                                const CString& strText, int nClass)
{
    IPropertiesOwner* pDoc = m_pScore != nullptr ? m_pScore->GetDocProperties() : nullptr;
    if (pDoc == nullptr || !pDoc->GetPropertyValue_bool(kPropAskAutoTuplets))
        return;
    const CString strName = CString::LoadString_(kSpanIdsTupletNameBase + static_cast<unsigned int>(nNumber));
    CString strMessage;
    // The duration text uses two characters for each duration, so a text of 6 characters is
    // announced as 3.
    strMessage.Format(kSpanIdsAutoTupletsText, strName.GetString(), durations.GetString().GetLength() / 2,
                      durations.GetShortDescription().GetString());
    bool bChecked = false;
    // Without a view there is nobody to ask, and the score stays as it is.
    int nAnswer = IScoreContextView::kAnswerNo;
    if (m_pView != nullptr)
        nAnswer = m_pView->AskCheckedQuestion(CString::LoadString_(kSpanIdsAutoTupletsCaption), strMessage,
                                              CString::LoadString_(kSpanIdsAutoTupletsStop), bChecked);
    if (nAnswer == IScoreContextView::kAnswerYes && m_pOperator != nullptr && m_pScore != nullptr) {
        m_pOperator->BeginOperation(kSpanStepTuplet);
        m_pScore->AutoTuplets(m_pOperator, durations.GetString(), nNumber, nInTheTimeOf, nVoice, strText, nClass);
        m_pOperator->FinishOperation();
        m_pScore->SetupTimePositions();
    }
    // The box to stop asking counts whatever the answer was, also together with yes.
    if (bChecked)
        pDoc->SetPropertyValue_bool(kPropAskAutoTuplets, false);
    RearrangePages();
}

// Puts an arpeggio on each staff that has selected notes, starting at the topmost and going down
// without a gap, and joins them. With notes on staves 1, 2 and 4, counted from 0, staves 1 and 2
// get one and staff 4 does not. The second argument is ignored.
void CScoreContext::InsertArpeggio(CSelection* pSelection, bool)
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentPart == nullptr)
        return;
    CSystemManager* pManager = m_pCurrentPart->GetSystemManager();
    if (pManager == nullptr)
        return;
    const int nStaves = pManager->GetNumOfStaffs();
    int nFirst = 0;
    // Looks for the first staff with notes before the step is opened, so a selection without notes
    // leaves no empty step. The manager filled here is dropped; the loop below fills its own for
    // each staff.
    for (; nFirst < nStaves; ++nFirst) {
        CNoteChunkListManager notes;
        if (CreateChunkManager(pSelection, pManager->GetStaffRef(nFirst), notes, 1))
            break;
    }
    if (nFirst >= nStaves)
        return;
    m_pOperator->BeginOperation(kSpanStepArpeggio);
    CArpeggioChunk* pPrevious = nullptr;
    CVerticalEventChunk* pPreviousVE = nullptr;
    for (int nStaff = nFirst; nStaff < nStaves; ++nStaff) {
        CNoteChunkListManager notes;
        if (!CreateChunkManager(pSelection, pManager->GetStaffRef(nStaff), notes, 1))
            break;
        CDurationChunk* pStem = notes.GetFirstChunk()->GetParent();
        CVerticalEventChunk* pVE = pStem != nullptr ? pStem->GetVE() : nullptr;
        if (pVE == nullptr)
            break;
        // An arpeggio belongs to one event: selected notes of later chords on this staff are
        // dropped, so they do not stretch its pitches.
        notes.RemoveIfNotInVe(pVE);
        // From the second staff on, the event must be brought level with that of the staff above;
        // if that fails, the chain ends with the arpeggios made so far.
        if (pPrevious != nullptr && !pVE->LevelWith(m_pOperator, pPreviousVE))
            break;
        CArpeggioChunk* pArpeggio = CArpeggioChunk::InsertArpeggio(m_pOperator, pVE, pSelection->IsInverted() ? 0 : 1);
        if (pArpeggio == nullptr)
            break;
        int nLowest = 0;
        int nHighest = 0;
        notes.FindMinMaxPitchs(nLowest, nHighest);
        // The highest pitch goes first here, while FindMinMaxPitchs gives the lowest first.
        pArpeggio->SetPitches(m_pOperator, nHighest, nLowest);
        if (pPrevious != nullptr)
            pPrevious->ConnectDownTo(m_pOperator, pArpeggio);
        pPrevious = pArpeggio;
        pPreviousVE = pVE;
    }
    m_pOperator->FinishOperation();
    RearrangePages();
}

// Draws a pedal line from the ends of the rubber band and not from the selected chunks, so a
// selection without a band does nothing. Both ends are looked up on the current staff, even if the
// band covers others.
void CScoreContext::InsertLongPedal(CSelection* pSelection, int nCommand, bool bHidden)
{
    if (m_pOperator == nullptr || pSelection == nullptr || !pSelection->HasBand() || !ValidateIfStale()
        || m_pCurrentStaff == nullptr)
        return;
    // The selection keeps the band in the view's frame, while the staff is searched in the frame
    // of the areas.
    const CPointEx begin = ToPageFrame(pSelection->GetBandBegin());
    const CPointEx end = ToPageFrame(pSelection->GetBandEnd());
    CMeasure* pBegin = nullptr;
    CMeasure* pEnd = nullptr;
    int32_t nBeginInside = 0;
    int32_t nEndInside = 0;
    if (!m_pCurrentStaff->FindMeasureForScreenX(begin.score.x, pBegin, nBeginInside, true) || pBegin == nullptr
        || !m_pCurrentStaff->FindMeasureForScreenX(end.score.x, pEnd, nEndInside, true) || pEnd == nullptr)
        return;
    int nBeginPos = LogicalPosInMeasure(pBegin, nBeginInside);
    int nEndPos = LogicalPosInMeasure(pEnd, nEndInside);
    // A band dragged leftward starts where the line ends: the line runs from the earlier point.
    if (SpanPartPlace(pEnd, nEndPos) < SpanPartPlace(pBegin, nBeginPos)) {
        // Measure and position are swapped together, as a position means something only within its
        // own measure. The heights need no swap, because their minimum and their distance do not
        // depend on the order.
        std::swap(pBegin, pEnd);
        std::swap(nBeginPos, nEndPos);
    }
    // Set after the ToPageFrame calls, which use m_dc for their own measurement. The heights below
    // are read against this staff.
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    const int32_t nBeginHeight = m_dc.GetStaffPitchExNumber(begin.logical.y, false, kSpanThisStaff);
    const int32_t nEndHeight = m_dc.GetStaffPitchExNumber(end.logical.y, false, kSpanThisStaff);
    m_pOperator->BeginOperation(kSpanStepPedal);
    CLongPedalChunkData* pLine = CLongPedalChunkData::CreateLongPedal(
        m_pOperator,
        static_cast<uint32_t>(nCommand) == kSpanCmdPedalSlanted ? kSubTypePedalSlanted : kSubTypePedalNotched, pBegin,
        nBeginPos, pEnd, nEndPos);
    if (pLine != nullptr) {
        pLine->SetHidden(m_pOperator, bHidden);
        // The lower end is the base and property 0 holds the distance to the other: ends at
        // 0x8800300 and 0x8800100 give 0x8800100 and 0x200. Property 0 is thus not negative,
        // whichever end is higher.
        pLine->SetBasePitchExOp(m_pOperator, std::min(nBeginHeight, nEndHeight));
        pLine->SetProperty(m_pOperator, 0, std::abs(nBeginHeight - nEndHeight));
    }
    CloseSelectionSpan(m_pCurrentStaff->GetStaff(), true);
}

// Adds a step to the pedal line of the area clicked. x must already be in the page frame, as
// InsertSpanClick passes it; that method also sees to it that the line is of the notched kind.
void CScoreContext::InsertLongPedalStep(CStaffRect* pRect, int x)
{
    auto* pPiece = pRect != nullptr ? dynamic_cast<CLongPedalChunk*>(pRect->GetChunk()) : nullptr;
    CLongPedalChunkData* pLine = pPiece != nullptr ? pPiece->GetData() : nullptr;
    if (m_pOperator == nullptr || pLine == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (!m_pCurrentStaff->FindMeasureForScreenX(x, pMeasure, nInside, true) || pMeasure == nullptr)
        return;
    m_pOperator->BeginOperation(kSpanStepPedal);
    CLongPedalStepChunk::Create(m_pOperator, pMeasure, LogicalPosInMeasure(pMeasure, nInside), pLine);
    m_pOperator->FinishOperation();
    RearrangePages();
}

// Joins the stem with its partner in a tremolo of nStrokes strokes. If the stem has a tremolo
// already, only the number of strokes changes; if no partner can be found, nothing happens and no
// step is recorded.
void CScoreContext::InsertLongTremolo(CStemChunk* pStem, int nStrokes)
{
    if (m_pOperator == nullptr || pStem == nullptr)
        return;
    if (CLongTremoloChunkData* pTremolo = pStem->GetLongTremolo()) {
        m_pOperator->BeginOperation(kSpanStepTremolo);
        pTremolo->SetProperty(m_pOperator, CLongTremoloChunkData::kStrokesProperty, nStrokes);
        m_pOperator->FinishOperation();
        RearrangePages();
        return;
    }
    CStemChunk* pPartner = pStem->GetLongTremoloCandidate();
    if (pPartner == nullptr)
        return;
    CMeasure* pMeasure = pStem->GetParentMeasure();
    m_pOperator->BeginOperation(kSpanStepTremolo);
    // Both stems leave their beams before the tremolo joins them. GetBeam is asked anew for the
    // partner, after the first stem's beam has been removed, since both may have been in the same
    // one.
    for (CStemChunk* pBeamed : {pStem, pPartner}) {
        if (CBeamChunkData* pBeam = pBeamed->GetBeam())
            pBeam->Remove(m_pOperator, nullptr);
    }
    if (CLongTremoloChunkData* pTremolo = CLongTremoloChunkData::CreateTremolo(m_pOperator, pStem, pPartner))
        pTremolo->SetProperty(m_pOperator, CLongTremoloChunkData::kStrokesProperty, nStrokes);
    if (pMeasure != nullptr) {
        // The time positions are renewed before the system is punctuated, so the spacing starts
        // from the new ones.
        pMeasure->SetupTimePositions(false);
        if ((SpanFlags() & CEMFPalettes::kFlagAutoPunctuation) != 0 && pMeasure->GetSystem() != nullptr)
            pMeasure->GetSystem()->Punctuate(m_pOperator);
    }
    m_pOperator->FinishOperation();
    RearrangePages();
}

// Takes the tremolo off and spaces the system again if automatic punctuation is on. A stem without
// a tremolo returns before a step is opened.
void CScoreContext::DeleteLongTremolo(CStemChunk* pStem)
{
    CLongTremoloChunkData* pTremolo = pStem != nullptr ? pStem->GetLongTremolo() : nullptr;
    if (m_pOperator == nullptr || pTremolo == nullptr)
        return;
    CMeasure* pMeasure = pStem->GetParentMeasure();
    m_pOperator->BeginOperation(kSpanStepDeleteTremolo);
    pTremolo->Remove(m_pOperator, nullptr);
    if (pMeasure != nullptr && (SpanFlags() & CEMFPalettes::kFlagAutoPunctuation) != 0 && pMeasure->GetSystem())
        pMeasure->GetSystem()->Punctuate(m_pOperator);
    m_pOperator->FinishOperation();
    RearrangePages();
}

// No step is opened here; the operator goes to the note, which makes the tie with it. The pages
// are then arranged again.
void CScoreContext::InsertTie(CNoteChunk* pNote, bool bHidden, bool bBelow)
{
    if (m_pOperator == nullptr || pNote == nullptr)
        return;
    // The staff and accidental bits are masked out first, as they would outweigh the pitch.
    // 0x88003 becomes 0x8003, which is under 0x8005, so the side is turned; 0x88007 becomes 0x8007
    // and keeps it. InsertSpanClick passes false, so its ties on lower notes get true.
    if ((pNote->GetPosition() & ~kSpanTiePositionFlags) < kSpanTieTurnBelow)
        bBelow = !bBelow;
    pNote->InsertTie(m_pOperator, bHidden, bBelow);
    RearrangePages();
}

void CScoreContext::InsertMultiTie(CStemChunk* pStem, bool bFlip)
{
    if (m_pOperator == nullptr || pStem == nullptr)
        return;
    pStem->InsertMultiTie(m_pOperator, bFlip);
    RearrangePages();
}

// Does not arrange the pages, unlike the inserting methods. DeleteSpanClick does that once at its
// end, and another caller has to do it too.
void CScoreContext::DeleteTie(CNoteChunk* pNote)
{
    if (m_pOperator != nullptr && pNote != nullptr)
        pNote->DeleteTie(m_pOperator);
}

void CScoreContext::DeleteMultiTie(CStemChunk* pStem)
{
    if (m_pOperator != nullptr && pStem != nullptr)
        pStem->DeleteMultiTie(m_pOperator);
}

// Empties both selections after objects they may name have been deleted. The deletions number is
// noted first, even if there is nothing to empty, so that these deletions count as seen.
void CScoreContext::ForgetSelectionOfDeletedObjects()
{
    m_nSelectedDeletionsSeen = GetSelectedDeletions();
    bool bForgot = false;
    for (CSelection* pSelection : {m_pSelection, m_pTempSelection}) {
        if (pSelection == nullptr || pSelection->IsEmpty())
            continue;
        // Emptied in place: callers may hold the selection.
        *pSelection = CSelection();
        bForgot = true;
    }
    if (!bForgot)
        return;
    // The symbols that are left keep no mark of a selection that no longer names them.
    if (m_pCurrentPart != nullptr)
        m_pCurrentPart->ClearSelection();
    StateChanged();
}

// Runs a span command on the current selection. The result tells whether the command is one of
// these, not whether a symbol was made: a slur over one stem still gives true. Without selected
// chunks it is false.
bool CScoreContext::ApplySpanCommand(uint32_t nCommand)
{
    // An undo or an edit since the selection was made may have deleted what it names.
    ValidateIfStale();
    // Read only after the validation, which may have emptied or replaced the selection.
    CSelection* pSelection = m_pSelection;
    if (pSelection == nullptr || pSelection->GetChunkList().empty())
        return false;
    const bool bHidden = IsInHiddenSymbolsMode();
    const int nCommandInt = static_cast<int>(nCommand);
    switch (nCommand) {
    case kSpanCmdLegato:
        InsertSlur(pSelection, bHidden);
        break;
    case kSpanCmdHairpinCrescendo:
    case kSpanCmdHairpinDecrescendo:
        InsertDynamicHarpin(pSelection, nCommandInt, bHidden);
        break;
    case kSpanCmdTextCrescendo:
        InsertDynamic(pSelection, nCommandInt, bHidden);
        break;
    case kSpanCmdRitenuto:
    case kSpanCmdAccelerando:
    case kSpanCmdDeceleration:
        // The widened copy is a temporary that lives until the end of this statement, so
        // InsertTempo must not keep the pointer. The context's own selection does not get the
        // extra events.
        InsertTempo(SpanSelectionWithParts(*pSelection, false).get(), nCommandInt, bHidden);
        break;
    case kSpanCmdDuplet:
    case kSpanCmdTriplet:
    case kSpanCmdQuadruplet:
    case kSpanCmdQuintuplet:
    case kSpanCmdSextuplet:
    case kSpanCmdSeptuplet:
    case kSpanCmdCustomGroup: {
        const CEMFPalettes::Customs& customs = CEMFPalettes::m_aCustoms;
        // The custom numbers are passed for all these commands, but InsertRythmicGroup uses them
        // for the custom group alone. It may also destroy m_pSelection, so pSelection is not used
        // after the switch.
        InsertRythmicGroup(pSelection, nCommandInt, customs.aRhythmicGroup[0], customs.aRhythmicGroup[1], bHidden);
        break;
    }
    case kSpanCmdOttavaAlta:
    case kSpanCmdOttavaBassa:
        InsertAll8(pSelection, nCommandInt, bHidden);
        break;
    case kSpanCmdTrill:
        InsertTrill(pSelection, bHidden);
        break;
    case kSpanCmdArpeggio:
        // Here the selection is widened by the notes of its stems, because a band selects stems
        // and the arpeggio counts notes.
        InsertArpeggio(SpanSelectionWithParts(*pSelection, true).get(), bHidden);
        break;
    case kSpanCmdPedalSteps:
    case kSpanCmdPedalSlanted:
        InsertLongPedal(pSelection, nCommandInt, bHidden);
        break;
    default:
        return false;
    }
    InvalidateView();
    return true;
}

// Inserts the symbols that are set by a click on the highlighted symbol. False means that nothing
// fitting is under the pointer or that the command is not one of these.
bool CScoreContext::InsertSpanClick(uint32_t nCommand, const CPointEx& point)
{
    CChunk* pHovered = m_pHilightRect != nullptr ? m_pHilightRect->GetChunk() : nullptr;
    if (pHovered == nullptr || m_pCurrentStaff == nullptr)
        return false;
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    // The flag is the one used in a note's position word, because SpanHoveredNote compares this
    // pitch with the notes of a stem. It matters when a stem is hovered; a hovered note is taken
    // directly.
    const auto nPitch = m_dc.GetStaffPitchNumber(point.logical.y, false, kSpanNoteThisStaff);
    if (nCommand == CEMFPalettes::kTie) {
        CNoteChunk* pNote = SpanHoveredNote(pHovered, nPitch);
        if (pNote == nullptr)
            return false;
        InsertTie(pNote, IsInHiddenSymbolsMode(), false);
        return true;
    }
    if (nCommand == CEMFPalettes::kMultipleTie
        || (nCommand >= kSpanCmdFirstTremolo && nCommand <= kSpanCmdLastTremolo)) {
        CStemChunk* pStem = SpanHoveredStem(pHovered);
        if (pStem == nullptr)
            return false;
        if (nCommand == CEMFPalettes::kMultipleTie)
            InsertMultiTie(pStem, false);
        else
            InsertLongTremolo(pStem, static_cast<int>(nCommand - kSpanCmdFirstTremolo) + 1);
        return true;
    }
    if (nCommand == kSpanCmdPedalSteps) {
        auto* pPiece = dynamic_cast<CLongPedalChunk*>(pHovered);
        // Steps go on notched lines only; a click on a slanted one is refused.
        if (pPiece == nullptr || pPiece->GetData() == nullptr
            || pPiece->GetData()->GetSubType() != kSubTypePedalNotched)
            return false;
        // The pointer's x is converted here, since the staff's measures are searched in the frame
        // of the areas.
        InsertLongPedalStep(m_pHilightRect, ToPageFrame(point).score.x);
        return true;
    }
    return false;
}

// Counterpart of InsertSpanClick for ties and tremolos; pedal steps are not handled and give
// false. True means that a note or stem was found, even if it had no tie or tremolo to delete.
bool CScoreContext::DeleteSpanClick(uint32_t nCommand, const CPointEx& point)
{
    CChunk* pHovered = m_pHilightRect != nullptr ? m_pHilightRect->GetChunk() : nullptr;
    if (pHovered == nullptr || m_pCurrentStaff == nullptr)
        return false;
    if (nCommand == CEMFPalettes::kTie) {
        m_dc.SetCurrentStaff(m_pCurrentStaff);
        CNoteChunk* pNote =
            SpanHoveredNote(pHovered, m_dc.GetStaffPitchNumber(point.logical.y, false, kSpanNoteThisStaff));
        if (pNote == nullptr)
            return false;
        DeleteTie(pNote);
    } else if (nCommand == CEMFPalettes::kMultipleTie) {
        CStemChunk* pStem = SpanHoveredStem(pHovered);
        if (pStem == nullptr)
            return false;
        DeleteMultiTie(pStem);
    } else if (nCommand >= kSpanCmdFirstTremolo && nCommand <= kSpanCmdLastTremolo) {
        CStemChunk* pStem = SpanHoveredStem(pHovered);
        if (pStem == nullptr)
            return false;
        DeleteLongTremolo(pStem);
    } else {
        return false;
    }
    // Needed for the ties, whose delete methods leave the arrangement to the caller.
    RearrangePages();
    return true;
}

} // namespace vq
