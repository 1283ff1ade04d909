// The controller's measure-symbol insertion: barlines with their endings and jumps, clefs, key
// and time signatures, repeat marks, multi-measure rests, the simply placed symbols, texts,
// metronome marks and guitar chords, each one undo step under its own name, and the insert- and
// delete-mode click rows that reach them.

#include "MIDI/Mirror/MirrorSteps.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Chunks/ChunkCreation.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpBarlineJumpAtoms.h"
#include "Score/Operations/ScoreAtoms/OpGuitarChordAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Pagging/ShadowNote.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include <algorithm>
#include <memory>
#include <string>

namespace vq {

namespace {

// Names of the undo steps.
constexpr uint32_t kSymbolStepInsertBarline = 44012;
constexpr uint32_t kSymbolStepChangeBarline = 44117;
constexpr uint32_t kSymbolStepDeleteBarline = 44049;
constexpr uint32_t kSymbolStepInsertAltRepeat = 44122;
constexpr uint32_t kSymbolStepRemoveAltRepeat = 44123;
constexpr uint32_t kSymbolStepInsertClef = 44070;
constexpr uint32_t kSymbolStepKeySignature = 44069;
constexpr uint32_t kSymbolStepTimeSignature = 44068;
constexpr uint32_t kSymbolStepJumpSymbol = 44083;
constexpr uint32_t kSymbolStepRemoveRepeatLast = 44087;
constexpr uint32_t kSymbolStepRemoveMultiRest = 44089;
constexpr uint32_t kSymbolStepRehearsal = 44039;
constexpr uint32_t kSymbolStepText = 44125;
constexpr uint32_t kSymbolStepTempoMark = 44096;
constexpr uint32_t kSymbolStepGuitarChord = 44066;

// The barline question at the edge of a line, with OK and Cancel and the information icon.
constexpr unsigned int kSymbolMsgBarlineAtLineEdge = 54055;
constexpr unsigned int kSymbolMbOkCancelInformation = 0x41;
// AfxMessageBox answers 1 (IDOK) for OK. DeleteBarline compares against this value alone, so any
// other answer counts as a refusal.
constexpr int kSymbolAnswerOK = 1;

// Palette commands.
constexpr unsigned int kSymbolCmdTrebleClef = 16447;
constexpr unsigned int kSymbolCmdLastClef = 16455;
constexpr unsigned int kSymbolCmdPercussionClef = 16553;
constexpr unsigned int kSymbolCmdSopranoClef = 16578;
// The commands from here to kSymbolCmdDoubleRepeat form one unbroken block that
// InsertSymbolButtonClick maps to barline types by offset. The enumerators from BARLINE_SINGLE on
// must therefore keep the order of the commands.
constexpr unsigned int kSymbolCmdBarline = 16456;
constexpr unsigned int kSymbolCmdDoubleRepeat = 16461;
constexpr unsigned int kSymbolCmdAltRepeat = 16468;
constexpr unsigned int kSymbolCmdAltRepeatEnd = 16469;
constexpr unsigned int kSymbolCmdRepeatLast = 16473;
constexpr unsigned int kSymbolCmdFirstTime = 16474;
constexpr unsigned int kSymbolCmdLastTime = 16481;
// Key commands are read by distance: 16482 is no accidentals, the next seven count sharps and the
// seven after kSymbolCmdLastSharps count flats. The three bounds must move together.
constexpr unsigned int kSymbolCmdCMajor = 16482;
constexpr unsigned int kSymbolCmdLastSharps = 16489;
constexpr unsigned int kSymbolCmdLastKey = 16496;
constexpr unsigned int kSymbolCmdTempoMark = 16528;
constexpr unsigned int kSymbolCmdGuitarChord = 16531;
constexpr unsigned int kSymbolCmdFirstRehearsal = 16536;
constexpr unsigned int kSymbolCmdLastRehearsal = 16545;

// Clef types the command arithmetic does not give.
constexpr int32_t kSymbolClefOffset = 16446;

// Rectangle flags: a barline at the start or end of its line; a clef repeated at a line start.
constexpr int32_t kSymbolRectLineEdges = CZAZStaff::kBarlineAtLineStart | CZAZStaff::kBarlineAtLineEnd;
constexpr int32_t kSymbolRectRepeatedClef = 0x80;

// DeleteBarline looks for this tag to tell whether a system holds any vertical events besides its
// signatures.
constexpr uint32_t kSymbolVerticalEventTag = ZAZTag("vert");
// Keeps the low 16 bits of a pitch, the part that IsInStaffBand compares with staff steps.
// Anything carried in the higher bits would push the value out of every band.
constexpr int kSymbolPitchMask = 0xFFFF;

// One palette command with the numbers it stands for. A denominator of 0 is a regular value here
// and reaches SetNumDenom unchanged, so it must not be taken for a missing entry.
struct SymbolTimeRow
{
    unsigned int nCommand;
    int nNumerator;
    int nDenominator;
};
// The rows have to cover the whole range from kSymbolCmdFirstTime to kSymbolCmdLastTime.
// InsertSymbolButtonClick passes 0 and 0 for that range and relies on InsertTimeSignature to find
// the real numbers here.
constexpr SymbolTimeRow kSymbolTimeRows[] = {
    {16474, 4, 0}, {16475, 2, 0}, {16476, 2, 2}, {16477, 2, 4},
    {16478, 3, 4}, {16479, 4, 4}, {16480, 3, 8}, {16481, 6, 8},
};

// One palette command with its jump kind. A table is used because the commands are not
// consecutive: 16468 and 16469, in the middle of the block, belong to the alternative endings.
struct SymbolJumpRow
{
    unsigned int nCommand;
    RepeatType nKind;
};
constexpr SymbolJumpRow kSymbolJumpRows[] = {
    {16463, REPEAT_DC_AL_FINE}, {16464, REPEAT_DS_AL_CODA}, {16465, REPEAT_DC_AL_SEGNO}, {16466, REPEAT_FINE},
    {16467, REPEAT_SEGNO},      {16470, REPEAT_DS_AL_FINE}, {16471, REPEAT_CODA},        {16472, REPEAT_TO_CODA},
    {16559, REPEAT_DC},         {16560, REPEAT_DS},
};
// Every command that places a jump: the table's and the one that falls back to Da Capo al Coda.
constexpr unsigned int kSymbolCmdDaCapoAlCoda = 16462;

// The fallback command has no row in the table, so it is tested by itself. Without that test the
// click row would pass it on to the simple symbols, which do not know it either, and the click
// would be refused.
bool SymbolIsJumpCommand(unsigned int nCommand)
{
    return nCommand == kSymbolCmdDaCapoAlCoda
           || std::any_of(std::begin(kSymbolJumpRows), std::end(kSymbolJumpRows),
                          [nCommand](const SymbolJumpRow& row) { return row.nCommand == nCommand; });
}

// What a placed symbol needs: the tag of the chunk to create, the parameter it is created with and
// the name of its undo step. For rehearsal numbers the parameter is not given to the chunk but
// turned into its text.
struct SymbolSimpleRow
{
    unsigned int nCommand;
    uint32_t nTag;
    int32_t nParameter;
    uint32_t nStep;
};
constexpr uint32_t kSymbolDynamicTag = ZAZTag("dyns");
constexpr uint32_t kSymbolTempoTag = ZAZTag("temp");
constexpr uint32_t kSymbolPedalTag = ZAZTag("pedl");
constexpr uint32_t kSymbolBreathTag = ZAZTag("brth");
// Rows are found by a linear search on the command, so their order is free. Parameters do not
// follow the command numbers: 16508 gives 3 while 16554 gives 13. The dynamics tag also switches
// on the grand staff handling in InsertSimpleSymbol.
constexpr SymbolSimpleRow kSymbolSimpleRows[] = {
    {16554, kSymbolDynamicTag, 13, 44017}, {16508, kSymbolDynamicTag, 3, 44018},  {16509, kSymbolDynamicTag, 4, 44019},
    {16510, kSymbolDynamicTag, 5, 44020},  {16511, kSymbolDynamicTag, 6, 44021},  {16558, kSymbolDynamicTag, 15, 44022},
    {16512, kSymbolDynamicTag, 7, 44023},  {16513, kSymbolDynamicTag, 8, 44024},  {16514, kSymbolDynamicTag, 9, 44025},
    {16515, kSymbolDynamicTag, 10, 44026}, {16555, kSymbolDynamicTag, 14, 44027}, {16518, kSymbolTempoTag, 1, 44028},
    {16519, kSymbolTempoTag, 2, 44029},    {16520, kSymbolTempoTag, 3, 44030},    {16521, kSymbolTempoTag, 4, 44031},
    {16522, kSymbolTempoTag, 5, 44032},    {16523, kSymbolTempoTag, 6, 44033},    {16524, kSymbolTempoTag, 7, 44034},
    {16525, kSymbolTempoTag, 8, 44035},    {16562, kSymbolTempoTag, 9, 44185},    {16532, kSymbolPedalTag, 1, 44036},
    {16533, kSymbolPedalTag, 0, 44037},    {16551, kSymbolBreathTag, 0, 44038},
};

// The row of a simple-symbol command; the rehearsal numbers share one row shape.
bool SymbolFindSimpleRow(unsigned int nCommand, SymbolSimpleRow& row)
{
    // Rehearsal numbers are computed, not listed. The parameter is the distance from the first
    // command, so 16538 gives 2, which SymbolRehearsalText shows as "3".
    if (nCommand >= kSymbolCmdFirstRehearsal && nCommand <= kSymbolCmdLastRehearsal) {
        row = {nCommand, CRehearsalChunk::kTag, static_cast<int32_t>(nCommand - kSymbolCmdFirstRehearsal),
               kSymbolStepRehearsal};
        return true;
    }
    const auto* pRow =
        std::find_if(std::begin(kSymbolSimpleRows), std::end(kSymbolSimpleRows),
                     [nCommand](const SymbolSimpleRow& candidate) { return candidate.nCommand == nCommand; });
    // An unknown command leaves the caller's row as it was. InsertSymbolButtonClick turns this
    // false into an unhandled click.
    if (pRow == std::end(kSymbolSimpleRows))
        return false;
    row = *pRow;
    return true;
}

// The chunk under an area if it is of the wanted class. No area, an area without a chunk and a
// chunk of another class all give null, which callers read as "nothing of this kind was hit".
template <class Chunk>
Chunk* SymbolChunkOf(const CStaffRect* pRect)
{
    return pRect != nullptr ? dynamic_cast<Chunk*>(pRect->GetChunk()) : nullptr;
}

// A rehearsal number is a text of one character that counts from '1'.
CTextData SymbolRehearsalText(int32_t nNumber)
{
    return CTextData(std::u32string(1, static_cast<char32_t>('1' + nNumber)), CRehearsalChunk::kRehearsalStyle);
}

} // namespace

// Looks up the measure of the current staff at a screen x, with the offset inside it that
// LogicalPosInMeasure later turns into a position. Success guarantees a non-null measure. Placed
// symbols, texts, tempo marks and chords search leniently; barlines, clefs, signatures, rests and
// the delete row search strictly.
bool CScoreContext::FindSymbolMeasure(int x, bool bLenient, CMeasure*& pMeasure, int32_t& nInside)
{
    pMeasure = nullptr;
    nInside = 0;
    return m_pCurrentStaff != nullptr && m_pCurrentStaff->FindMeasureForScreenX(x, pMeasure, nInside, bLenient)
           && pMeasure != nullptr;
}

// Shows a hidden measure before asking for the position in it. Showing goes through the operator,
// so callers do this between BeginOperation and FinishOperation to make it part of the same undo
// step as the symbol.
int32_t CScoreContext::ShowAndPlace(CMeasure* pMeasure, int32_t nInside)
{
    if (!pMeasure->IsShown())
        pMeasure->Show(m_pOperator, true);
    return LogicalPosInMeasure(pMeasure, nInside);
}

// Tells whether a pitch lies on the staff, with one step of margin above and below. Lines are two
// steps apart: with the bottom line at step 30 and five lines, the top line is at 38 and the band
// runs from 29 to 39.
bool CScoreContext::IsInStaffBand(const CMeasure* pMeasure, int nPitch)
{
    const int nBottom = pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep);
    const int nLines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
    const int nStep = nPitch & kSymbolPitchMask;
    return nStep >= nBottom - 1 && nStep <= nBottom + 2 * nLines - 1;
}

// --- Barlines.

void CScoreContext::InsertBarline(int x, BarlineType nType)
{
    // Nothing is opened yet, so leaving here adds no undo step. After BeginOperation the function
    // has no early return, which keeps begin and finish paired.
    if (m_pOperator == nullptr || !ValidateIfStale())
        return;
    CSystemManager* pManager = m_pCurrentPart != nullptr ? m_pCurrentPart->GetSystemManager() : nullptr;
    m_pOperator->BeginOperation(kSymbolStepInsertBarline);
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (FindSymbolMeasure(x, false, pMeasure, nInside) && pMeasure->GetSystem() != nullptr) {
        CSystem* pBefore = pMeasure->GetSystem();
        // The widths are stored before the division changes the systems, and through the operator,
        // so they belong to this undo step.
        if (m_pCurrentSystem != nullptr)
            m_pCurrentSystem->StoreWidths(m_pOperator);
        // The system is split at the clicked offset. pBefore stays the left part and the returned
        // system is the right one; a null result means there is no second part, and the code below
        // has to allow for it.
        CSystem* pAfter = pBefore->DivideSystem(nInside, m_pOperator);
        // The new barline stands between the two parts, so it is reached as the opening barline of
        // the right part.
        if (pAfter != nullptr && pAfter->GetBegBarline() != nullptr)
            pAfter->GetBegBarline()->SetProperty(m_pOperator, BARLINE_PARAM_TYPE, nType);
        RearrangePages();
        const uint64_t nFlags = CEMFPalettes::GetInstance()->m_nFlags;
        // Both parts hold a changed set of events, so beams and punctuation are redone in each,
        // according to two independent palette flags. This stays inside the step, so undoing the
        // barline takes these changes back as well.
        for (CSystem* pSystem : {pBefore, pAfter}) {
            if (pSystem == nullptr)
                continue;
            if ((nFlags & CEMFPalettes::kFlagAutoBeams) != 0) {
                for (size_t row = 0; row < pSystem->GetNumMeasures(); ++row) {
                    // A system has one measure per row, and a row may be empty.
                    if (CMeasure* pRow = pSystem->GetMeasureRef(static_cast<int>(row)))
                        pRow->RegenerateAutoBeams(m_pOperator);
                }
            }
            if ((nFlags & CEMFPalettes::kFlagAutoPunctuation) != 0)
                pSystem->Punctuate(m_pOperator);
        }
    }
    if (pManager != nullptr)
        pManager->SetupClefsAndSignatures();
    m_pOperator->FinishOperation();
    // The selection is refreshed after the step is closed, when the barline has its final state.
    UpdateSelectionFromRect(true, true);
}

// Gives an existing barline another type. With bKeepRepeat a left repeat survives the change;
// without it the new type simply replaces the old one.
void CScoreContext::ChangeBarline(CBarlineChunk* pBarline, BarlineType nType, bool bKeepRepeat)
{
    if (m_pOperator == nullptr || pBarline == nullptr)
        return;
    ValidateIfStale();
    m_pOperator->BeginOperation(kSymbolStepChangeBarline);
    const BarlineType nOld = pBarline->GetType();
    const bool bRepeat =
        nOld == BARLINE_LEFT_REPEAT || nOld == BARLINE_LEFT_REPEAT_DOUBLE || nOld == BARLINE_LEFT_REPEAT_ENDING;
    // A left repeat is part of the barline type, so a plain new type would erase it. The three
    // plain styles are swapped for their repeat counterparts: BARLINE_LEFT_REPEAT_DOUBLE changed
    // to BARLINE_SINGLE becomes BARLINE_LEFT_REPEAT. Any other requested type is applied as it is.
    if (bKeepRepeat && bRepeat) {
        if (nType == BARLINE_SINGLE)
            nType = BARLINE_LEFT_REPEAT;
        else if (nType == BARLINE_DOUBLE)
            nType = BARLINE_LEFT_REPEAT_DOUBLE;
        else if (nType == BARLINE_ENDING)
            nType = BARLINE_LEFT_REPEAT_ENDING;
    }
    pBarline->SetProperty(m_pOperator, BARLINE_PARAM_TYPE, nType);
    m_pOperator->FinishOperation();
    UpdateSelectionFromRect(true, true);
}

// Joins the systems on both sides of a barline. The order matters: read the area, revalidate,
// check the neighbours, ask the user, and only then open the step, so that a refusal leaves
// nothing in the undo list.
void CScoreContext::DeleteBarline(CStaffRect* pRect)
{
    auto* pBarline = SymbolChunkOf<CBarlineChunk>(pRect);
    if (m_pOperator == nullptr || pBarline == nullptr)
        return;
    // A revalidation rebuilds the areas: what the area says is read first.
    const int32_t nEdges = pRect->m_nKindFlags & kSymbolRectLineEdges;
    ValidateIfStale();
    CSystem* pA = pBarline->GetLeftSystem();
    CSystem* pB = pBarline->GetRightSystem();
    // The part's first and last barlines cannot go: ask nothing and leave no step.
    if (pA == nullptr || pB == nullptr)
        return;
    // The question is asked only for a barline drawn at the start or end of its line; elsewhere
    // the deletion goes ahead at once.
    if (nEdges != 0 && AfxMessageBox(kSymbolMsgBarlineAtLineEdge, kSymbolMbOkCancelInformation) != kSymbolAnswerOK)
        return;
    m_pOperator->BeginOperation(kSymbolStepDeleteBarline);
    if (m_pCurrentSystem != nullptr)
        m_pCurrentSystem->StoreWidths(m_pOperator);
    // The right system's end barline and width are read now because the removal joins the two
    // systems. Afterwards pB can no longer be relied on, while the end barline still leads to the
    // joined system.
    CBarlineChunk* pBEnd = pB->GetEndBarline();
    const int32_t nBWidth = pB->GetFavouriteWidth();
    bool bKeepSignatures = false;
    // Special case for a barline at a line end whose left system holds a key or time signature but
    // no vertical events. Such a system carries only the signatures, and they are to be kept when
    // the two are joined.
    if ((nEdges & CZAZStaff::kBarlineAtLineEnd) != 0) {
        CExistanceMap existing;
        pA->FillExistance(existing);
        const bool bKey = existing.Get(CKeySignatureChunk::kTag) != 0;
        const bool bTime = existing.Get(CTimeSignatureChunk::kTag) != 0;
        if (existing.Get(kSymbolVerticalEventTag) == 0 && (bKey || bTime)) {
            bKeepSignatures = true;
            if (bKey) {
                // Both neighbours show their signature changes before the removal, while they
                // still exist as separate systems.
                pB->ShowKeySignatureChanges(m_pOperator);
                pA->ShowKeySignatureChanges(m_pOperator);
            }
            if (bTime) {
                pB->ShowTimeSignatureChanges(m_pOperator);
                pA->ShowTimeSignatureChanges(m_pOperator);
            }
        }
    }
    pBarline->Remove(m_pOperator, bKeepSignatures);
    // The left system added signatures but no events, so the joined system gets the width the
    // right one had: if pB was 300 wide, the result is set to 300 again. The system is fetched
    // anew through the end barline.
    if (bKeepSignatures && pBEnd != nullptr && pBEnd->GetLeftSystem() != nullptr)
        pBEnd->GetLeftSystem()->Resize(m_pOperator, nBWidth);
    m_pOperator->FinishOperation();
    UpdateSelectionFromRect(true, true);
}

// Sets the ending numbers of a barline. The dialog starts from the present value and writes its
// answer into the same variable; it runs before the step is opened, so cancelling leaves no trace.
void CScoreContext::InsertBarlineAltRepeat(CBarlineChunk* pBarline)
{
    if (m_pOperator == nullptr || pBarline == nullptr || m_pView == nullptr)
        return;
    uint32_t nEndings = pBarline->GetAltRepeatNum();
    if (!m_pView->RunAltEndingDialog(nEndings))
        return;
    m_pOperator->BeginOperation(kSymbolStepInsertAltRepeat);
    pBarline->SetAltRepeatNum(m_pOperator, nEndings);
    m_pOperator->FinishOperation();
}

// Marks the barline where an ending closes. This is a flag of its own, separate from the ending
// numbers on the barline that starts it, though both insertions share one undo name.
void CScoreContext::InsertBarlineAltRepeatEnd(CBarlineChunk* pBarline)
{
    if (m_pOperator == nullptr || pBarline == nullptr)
        return;
    m_pOperator->BeginOperation(kSymbolStepInsertAltRepeat);
    pBarline->SetAltRepeatEnd(m_pOperator, true);
    m_pOperator->FinishOperation();
}

// Removes an ending as a whole: the numbers on its first barline and the closing mark on its last,
// in one step, so a single undo restores both.
void CScoreContext::DeleteBarlineAltRepeat(CBarlineChunk* pBarline)
{
    if (m_pOperator == nullptr || pBarline == nullptr)
        return;
    m_pOperator->BeginOperation(kSymbolStepRemoveAltRepeat);
    // The closing barline is searched for while the numbers are still set, since the search starts
    // from the barline that carries them. An ending without a closing mark gives null.
    CBarlineChunk* pEnd = pBarline->FindAltRepeatEnd();
    pBarline->SetAltRepeatNum(m_pOperator, 0);
    if (pEnd != nullptr)
        pEnd->SetAltRepeatEnd(m_pOperator, false);
    m_pOperator->FinishOperation();
}

// Takes away only the closing mark. The barline that starts the ending keeps its numbers, unlike
// in DeleteBarlineAltRepeat.
void CScoreContext::DeleteBarlineAltRepeatEnd(CBarlineChunk* pBarline)
{
    if (m_pOperator == nullptr || pBarline == nullptr)
        return;
    m_pOperator->BeginOperation(kSymbolStepRemoveAltRepeat);
    pBarline->SetAltRepeatEnd(m_pOperator, false);
    m_pOperator->FinishOperation();
}

void CScoreContext::InsertJumpSymbol(CBarlineChunk* pBarline, unsigned int nCommand, bool bHidden)
{
    if (m_pOperator == nullptr || pBarline == nullptr)
        return;
    // The start value is the answer for 16462, which has no row. Any other command without a row
    // would end up here too, so callers filter with SymbolIsJumpCommand first.
    RepeatType nKind = REPEAT_DC_AL_CODA;
    for (const SymbolJumpRow& row : kSymbolJumpRows) {
        if (row.nCommand == nCommand)
            nKind = row.nKind;
    }
    m_pOperator->BeginOperation(kSymbolStepJumpSymbol);
    // The ID is drawn before the atom runs because it is the only link to the new jump: the atom
    // hands back no pointer, so the chunk is looked up by ID to set its hidden state.
    const uint32_t id = m_pOperator->GetNewID();
    m_pOperator->ExecuteAtom(std::make_unique<COpJumpSymbolIns>(pBarline, id, nKind));
    if (CJumpChunk* pJump = pBarline->GetJumpById(id))
        pJump->SetHidden(m_pOperator, bHidden);
    m_pOperator->FinishOperation();
}

// --- Clefs and signatures.

void CScoreContext::InsertClef(int x, unsigned int nCommand, bool bHidden, CStaffRect* pRect)
{
    if (m_pOperator == nullptr)
        return;
    // A revalidation rebuilds the areas: what the area says is read first.
    auto* pTarget = SymbolChunkOf<CClefChunk>(pRect);
    const bool bRepeatedClef = pRect != nullptr && (pRect->m_nKindFlags & kSymbolRectRepeatedClef) != 0;
    if (!ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    // The main clef block maps by subtraction: 16447 gives type 1 and 16455 gives type 9. The
    // soprano and percussion commands lie outside that block, and their differences would be
    // meaningless, so they are set by name.
    int32_t nType = static_cast<int32_t>(nCommand) - kSymbolClefOffset;
    if (nCommand == kSymbolCmdSopranoClef)
        nType = CLEF_SOPRANO;
    else if (nCommand == kSymbolCmdPercussionClef)
        nType = CLEF_PERCUSSION;
    const CStaff* pStaff = m_pCurrentStaff->GetStaff();
    const bool bPercussion = pStaff != nullptr && pStaff->IsPercussionStaff();
    // A clef repeated at a line start is not the one to edit: the click is treated as an insertion
    // at that place. A percussion staff is exempt and keeps the clicked clef as its target.
    if (pTarget != nullptr && !bPercussion && bRepeatedClef)
        pTarget = nullptr;
    // A percussion staff accepts a change to a clef it already has but never a new one, so a click
    // beside the clef ends here without an undo step.
    if (bPercussion && pTarget == nullptr)
        return;
    m_pOperator->BeginOperation(kSymbolStepInsertClef);
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (pTarget == nullptr && FindSymbolMeasure(x, false, pMeasure, nInside)) {
        const int32_t nPosition = LogicalPosInMeasure(pMeasure, nInside);
        // At the very start of a measure the clef already standing there is reused, so a second
        // one is not stacked on it. Anywhere else, or when there is none, a new clef is inserted.
        pTarget = nPosition <= 0 ? pMeasure->GetZeroClef() : nullptr;
        // Positions before the measure's start are clamped: a click that works out at -12 places
        // the clef at 0.
        if (pTarget == nullptr)
            pTarget = CClefChunk::InsertClef(m_pOperator, pMeasure, std::max(nPosition, 0), m_pOperator->GetNewID());
    }
    // Reached with a clicked clef, a reused one or a new one; all three get their visibility and
    // type in the same way. With no measure under the click the target is still null and nothing
    // changes.
    if (pTarget != nullptr) {
        pTarget->SetHidden(m_pOperator, bHidden);
        pTarget->SetClefType(m_pOperator, nType);
    }
    m_pOperator->FinishOperation();
    RearrangePages();
}

void CScoreContext::InsertKeySignature(int x, unsigned int nCommand, bool bHidden)
{
    if (m_pOperator == nullptr || !ValidateIfStale() || m_pCurrentStaff == nullptr)
        return;
    CStaff* pStaff = m_pCurrentStaff->GetStaff();
    // Key signatures apply to neither percussion staves nor tabulature, so the click is dropped
    // before a step is opened.
    if (pStaff == nullptr || pStaff->IsPercussionStaff() || pStaff->IsTabulature())
        return;
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (FindSymbolMeasure(x, false, pMeasure, nInside)) {
        m_pOperator->BeginOperation(kSymbolStepKeySignature);
        CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
        // A found key signature is rewritten only if it is the first for this measure. Otherwise
        // it is left as it stands and a new chunk is inserted here.
        if (pKey == nullptr || !pKey->IsFirst(pMeasure))
            pKey = CKeySignatureChunk::InsertKeySignature(m_pOperator, m_pOperator->GetNewID(), pMeasure);
        if (pKey != nullptr) {
            pKey->SetHidden(m_pOperator, bHidden);
            int nCount = 0;
            uint8_t nKind = 0;
            // The count is the distance from the end of the preceding group: 16485 gives 3 sharps,
            // 16491 gives 2 flats. C major matches neither range and keeps count 0 and kind 0.
            if (nCommand > kSymbolCmdCMajor && nCommand <= kSymbolCmdLastSharps) {
                nCount = static_cast<int>(nCommand - kSymbolCmdCMajor);
                nKind = CKeySignatureChunk::kSharps;
            } else if (nCommand > kSymbolCmdLastSharps && nCommand <= kSymbolCmdLastKey) {
                nCount = static_cast<int>(nCommand - kSymbolCmdLastSharps);
                nKind = CKeySignatureChunk::kFlats;
            }
            pKey->Set(m_pOperator, nCount, nKind, true);
        }
        m_pOperator->FinishOperation();
    }
    // These run after the step is closed, and also when no measure was found: the staff's
    // signatures are checked, its mirror track recalculated and the pages laid out again, in that
    // order.
    pStaff->CheckKeySignatures();
    MirrorRecalculateTrack(pStaff);
    RearrangePages();
}

void CScoreContext::InsertTimeSignature(int x, unsigned int nCommand, int nNumerator, int nDenominator, bool bHidden)
{
    if (m_pOperator == nullptr || !ValidateIfStale())
        return;
    // A table row overrides the numbers passed in. A command without a row keeps them, which is
    // how the custom signature brings its own values.
    for (const SymbolTimeRow& row : kSymbolTimeRows) {
        if (row.nCommand == nCommand) {
            nNumerator = row.nNumerator;
            nDenominator = row.nDenominator;
        }
    }
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (FindSymbolMeasure(x, false, pMeasure, nInside) && pMeasure->GetSystem() != nullptr) {
        CSystem* pSystem = pMeasure->GetSystem();
        m_pOperator->BeginOperation(kSymbolStepTimeSignature);
        CTimeSignatureChunk* pTime = pSystem->GetTimeSignature();
        // The same rule as for keys, but applied to the system: a time signature holds for the
        // whole column, not for one staff. Only one that is first in this system is rewritten.
        if (pTime == nullptr || !pTime->IsFirst(pSystem))
            pTime = CTimeSignatureChunk::InsertTimeSignature(m_pOperator, pSystem, m_pOperator->GetNewID());
        if (pTime != nullptr) {
            pTime->SetNumDenom(m_pOperator, nNumerator, nDenominator, true);
            pTime->SetHidden(m_pOperator, bHidden);
        }
        // Only a signature in the first system can touch the score's tempo. The adjustment goes
        // through the operator before the step closes, so one undo reverts both.
        if (pSystem->GetPosition() == 0 && m_pScore != nullptr)
            m_pScore->SetTempoAutomaticalyFor_2_2(m_pOperator);
        m_pOperator->FinishOperation();
    }
    // Time positions depend on the signatures, so they are set up again before the pages are
    // rearranged.
    if (m_pCurrentPart != nullptr && m_pCurrentPart->GetSystemManager() != nullptr)
        m_pCurrentPart->GetSystemManager()->SetupTimePositions();
    RearrangePages();
}

// --- Repeat marks and multi-measure rests.

void CScoreContext::InsertRepeatLastMeasure(int x)
{
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (m_pOperator == nullptr || !ValidateIfStale() || !FindSymbolMeasure(x, false, pMeasure, nInside))
        return;
    // The first system has no measure before it to repeat, so the request is ignored there. No
    // step is opened here; MakeRepeatLast receives the operator directly.
    if (pMeasure->GetSystem() != nullptr && !pMeasure->GetSystem()->IsFirst())
        pMeasure->MakeRepeatLast(m_pOperator);
}

void CScoreContext::RemoveRepeatLastMeasure(int x, int nPitch)
{
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (m_pOperator == nullptr || !ValidateIfStale() || !FindSymbolMeasure(x, false, pMeasure, nInside))
        return;
    // The pitch must fall within the staff's band, so a click at the right x but far above or
    // below the staff removes nothing. Both tests come before BeginOperation, to leave no empty
    // step.
    if (!IsInStaffBand(pMeasure, nPitch) || !pMeasure->GetRepeatLastMeasure())
        return;
    m_pOperator->BeginOperation(kSymbolStepRemoveRepeatLast);
    pMeasure->SetRepeatLastMeasure(m_pOperator, false);
    m_pOperator->FinishOperation();
}

void CScoreContext::InsertMultiMeasureRest(int x, int nCount)
{
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (m_pOperator == nullptr || !ValidateIfStale() || !FindSymbolMeasure(x, false, pMeasure, nInside))
        return;
    CSystem* pSystem = pMeasure->GetSystem();
    if (pSystem == nullptr)
        return;
    // The system's own step: a count replaces the written durations of the column.
    pSystem->SetMultiRest(m_pOperator, nCount);
}

void CScoreContext::RemoveMultiMeasureRest(int x, int nPitch)
{
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (m_pOperator == nullptr || !ValidateIfStale() || !FindSymbolMeasure(x, false, pMeasure, nInside))
        return;
    CSystem* pSystem = pMeasure->GetSystem();
    // The count is held by the system, not by the clicked measure, and 0 means there is no
    // multi-measure rest. The band test still uses the clicked staff's own lines.
    if (!IsInStaffBand(pMeasure, nPitch) || pSystem == nullptr || pSystem->GetMultiRest() == 0)
        return;
    m_pOperator->BeginOperation(kSymbolStepRemoveMultiRest);
    pSystem->SetMultiRest(m_pOperator, 0);
    m_pOperator->FinishOperation();
}

// --- Placed symbols.

void CScoreContext::InsertSimpleSymbol(unsigned int nCommand, int x, int nPitchEx, bool bHidden, CStaffRect* pRect)
{
    SymbolSimpleRow row{};
    if (m_pOperator == nullptr || !SymbolFindSimpleRow(nCommand, row))
        return;
    // Any simple measure symbol counts as a target, whatever its kind, so a tempo word clicked
    // onto a dynamic replaces it.
    auto* pOld = SymbolChunkOf<CSimpleMeasureChunk>(pRect);
    const bool bDynamic = row.nTag == kSymbolDynamicTag;
    m_pOperator->BeginOperation(row.nStep);
    if (bDynamic && m_pView != nullptr)
        m_pView->PostGrandStaffDynamicsNotice();
    CMeasure* pMeasure = nullptr;
    int32_t nPosition = 0;
    if (pOld != nullptr) {
        // A click on a placed symbol replaces it where it stands, at its height.
        pMeasure = dynamic_cast<CMeasure*>(pOld->GetParentMeasureObject());
        // Position and height are read before the removal, while the old chunk can still be asked.
        // The stored height overrides the one from the click.
        nPosition = pOld->GetLogicalPos();
        nPitchEx = pOld->GetBasePitchEx();
        pOld->Remove(m_pOperator, nullptr);
    } else {
        int32_t nInside = 0;
        // Only the insertion by x depends on up-to-date areas. The replacement above takes its
        // place from the old chunk and needs no lookup.
        ValidateIfStale();
        if (FindSymbolMeasure(x, true, pMeasure, nInside))
            nPosition = ShowAndPlace(pMeasure, nInside);
    }
    CMeasureChunk* pNew = nullptr;
    if (pMeasure != nullptr) {
        const bool bRehearsal = row.nTag == CRehearsalChunk::kTag;
        // A rehearsal mark is created with parameter 0 and without the final flag, because its
        // content is text that SetData supplies right after. The other symbols are fully described
        // by the row's parameter.
        pNew = RecordChunkInsertion(*m_pOperator, pMeasure, row.nTag, nPosition, m_pOperator->GetNewID(),
                                    bRehearsal ? 0 : row.nParameter, !bRehearsal);
        if (auto* pRehearsal = dynamic_cast<CRehearsalChunk*>(pNew))
            pRehearsal->SetData(m_pOperator, SymbolRehearsalText(row.nParameter));
    }
    // Visibility and height belong to the class with a simple position, hence the cast. If nothing
    // was created, pNew is null and this and the following casts fail quietly.
    if (auto* pPlaced = dynamic_cast<CMeasureSimplePosChunk*>(pNew)) {
        pPlaced->SetHidden(m_pOperator, bHidden);
        pPlaced->SetBasePitchEx(m_pOperator, nPitchEx);
    }
    auto* pDynamic = dynamic_cast<CDynaSymbolChunk*>(pNew);
    const IPropertiesOwner* pDocument = m_pScore != nullptr ? m_pScore->GetDocProperties() : nullptr;
    const bool bNoCopy = pDocument != nullptr && pDocument->GetPropertyValue_bool(kPropNoGrandStaffDynamics);
    // A dynamic on a grand staff is handed on only after its own visibility and height are set,
    // unless the document property turns this off. pMeasure needs no test of its own: a non-null
    // pDynamic exists only if a measure was found.
    if (pDynamic != nullptr && !bNoCopy && pMeasure->GetStaff() != nullptr
        && pMeasure->GetStaff()->GetSystemManager() != nullptr)
        pMeasure->GetStaff()->GetSystemManager()->CreateDynaSymbolChunkForGrandStaff(m_pOperator, pDynamic);
    m_pOperator->FinishOperation();
}

namespace {

// A text chunk of the kind at the position, with its data and height.
template <class Text>
void SymbolPlaceTextChunk(CScoreOperator* pOperator, CMeasure* pMeasure, int32_t nPosition, int nPitchEx,
                          const CTextData& text)
{
    // The text and height are set on the new chunk through the operator, so they join the step the
    // caller has open. If creation fails, nothing is set.
    if (Text* pText = Text::Create(pOperator, pMeasure, nPosition, pOperator->GetNewID())) {
        pText->SetData(pOperator, text);
        pText->SetBasePitchEx(pOperator, nPitchEx);
    }
}

} // namespace

// Places a rehearsal mark with text supplied by the caller, unlike the numbered marks of
// InsertSimpleSymbol, whose text is derived from the command.
void CScoreContext::InsertRehearsal(int x, int nPitchEx, const CTextData& text)
{
    if (m_pOperator == nullptr)
        return;
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    m_pOperator->BeginOperation(kSymbolStepRehearsal);
    if (ValidateIfStale() && FindSymbolMeasure(x, true, pMeasure, nInside))
        SymbolPlaceTextChunk<CRehearsalChunk>(m_pOperator, pMeasure, ShowAndPlace(pMeasure, nInside), nPitchEx, text);
    m_pOperator->FinishOperation();
}

// Works like InsertRehearsal with a plain text chunk; only the chunk class and the undo name
// differ.
void CScoreContext::InsertText(int x, int nPitchEx, const CTextData& text)
{
    if (m_pOperator == nullptr)
        return;
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    m_pOperator->BeginOperation(kSymbolStepText);
    if (ValidateIfStale() && FindSymbolMeasure(x, true, pMeasure, nInside))
        SymbolPlaceTextChunk<CTextChunk>(m_pOperator, pMeasure, ShowAndPlace(pMeasure, nInside), nPitchEx, text);
    m_pOperator->FinishOperation();
}

void CScoreContext::InsertTempoMark(int x, bool bHidden)
{
    TempoChoice choice;
    // The dialog runs before the step is opened, so cancelling it leaves the undo list untouched.
    if (m_pOperator == nullptr || m_pView == nullptr || !m_pView->RunTempoDialog(choice))
        return;
    m_pOperator->BeginOperation(kSymbolStepTempoMark);
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (ValidateIfStale() && FindSymbolMeasure(x, true, pMeasure, nInside)) {
        const int32_t nPosition = ShowAndPlace(pMeasure, nInside);
        const uint32_t id = m_pOperator->GetNewID();
        RecordChunkInsertion(*m_pOperator, pMeasure, CTempoMarkChunk::kTag, nPosition, id, 0, false);
        // The chunk is inserted without its tempo, then found again by ID and filled by a separate
        // atom. Both atoms lie in one step, so undo never stops at an empty mark.
        if (auto* pMark = dynamic_cast<CTempoMarkChunk*>(pMeasure->FindChunkByID(id))) {
            const TempoMarkDataTraits::Value data{choice.nValue, choice.nDots, choice.nBeatsPerMinute, true};
            m_pOperator->ExecuteAtom(std::make_unique<COpTempoMarkData>(pMark, 0, data));
            pMark->SetHidden(m_pOperator, bHidden);
        }
    }
    m_pOperator->FinishOperation();
}

void CScoreContext::InsertGuitarChord(int x, int, bool bHidden)
{
    CGuitarChunkData data;
    int nFurther = 0;
    // The chord dialog starts from the last chord it made and answers 1 on OK.
    if (m_pOperator == nullptr || m_pView == nullptr || m_pView->RunGuitarChordDialog(nullptr, data, nFurther) != 1)
        return;
    // The dialog has been confirmed by now; as with the tempo mark, cancelling ends before this
    // point and adds no step.
    m_pOperator->BeginOperation(kSymbolStepGuitarChord);
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    if (ValidateIfStale() && FindSymbolMeasure(x, true, pMeasure, nInside)) {
        const int32_t nPosition = ShowAndPlace(pMeasure, nInside);
        const uint32_t id = m_pOperator->GetNewID();
        // Insertion and content are two atoms: the first creates an empty chord under the given
        // ID, the second fills in the dialog's data. The lookup between them guards against an
        // insertion that produced no chord.
        m_pOperator->ExecuteAtom(std::make_unique<COpGuitarChordChunkIns>(pMeasure, id, nPosition));
        if (auto* pChord = dynamic_cast<CGuitarChordChunk*>(pMeasure->FindChunkByID(id))) {
            pChord->SetHidden(m_pOperator, bHidden);
            m_pOperator->ExecuteAtom(std::make_unique<COpGuitarChordChunkChange>(pChord, data, nFurther));
        }
    }
    m_pOperator->FinishOperation();
    RearrangePages();
}

// No step is opened here; the chord's Remove is given the operator and handles the deletion.
void CScoreContext::DeleteGuitarChord(CGuitarChordChunk* pChord)
{
    if (m_pOperator != nullptr && pChord != nullptr)
        pChord->Remove(m_pOperator, nullptr);
}

// --- The click rows.

bool CScoreContext::InsertSymbolButtonClick(unsigned int nCommand, const CPointEx& point)
{
    // Sends the active palette command to its insertion. The return value tells whether a row took
    // the click, not whether the score changed: a cancelled dialog or a staff that refuses a clef
    // still gives true.
    CStaffRect* pRect = m_pHilightRect;
    auto* pBarline = SymbolChunkOf<CBarlineChunk>(pRect);
    const bool bHidden = IsInHiddenSymbolsMode();
    const int x = ToPageFrame(point).score.x;
    // The device context needs the current staff before the last branch asks it to turn a y
    // coordinate into a pitch.
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    if (nCommand >= kSymbolCmdBarline && nCommand <= kSymbolCmdDoubleRepeat) {
        // The offset in the command block selects the type: 16458 gives BARLINE_SINGLE + 2.
        const auto nType = static_cast<BarlineType>(nCommand - kSymbolCmdBarline + BARLINE_SINGLE);
        // On an existing barline the click changes its type and keeps a left repeat; elsewhere it
        // splits the measure with a new barline.
        if (pBarline != nullptr)
            ChangeBarline(pBarline, nType, true);
        else
            InsertBarline(x, nType);
    } else if (nCommand == kSymbolCmdAltRepeat || nCommand == kSymbolCmdAltRepeatEnd || SymbolIsJumpCommand(nCommand)) {
        // Endings and jumps are attached to a barline, so without one under the pointer the click
        // is reported as unhandled.
        if (pBarline == nullptr)
            return false;
        if (nCommand == kSymbolCmdAltRepeat)
            InsertBarlineAltRepeat(pBarline);
        else if (nCommand == kSymbolCmdAltRepeatEnd)
            InsertBarlineAltRepeatEnd(pBarline);
        else
            InsertJumpSymbol(pBarline, nCommand, bHidden);
    } else if ((nCommand >= kSymbolCmdTrebleClef && nCommand <= kSymbolCmdLastClef)
               || nCommand == kSymbolCmdPercussionClef || nCommand == kSymbolCmdSopranoClef) {
        InsertClef(x, nCommand, bHidden, pRect);
    } else if (nCommand >= kSymbolCmdCMajor && nCommand <= kSymbolCmdLastKey) {
        InsertKeySignature(x, nCommand, bHidden);
    } else if (nCommand >= kSymbolCmdFirstTime && nCommand <= kSymbolCmdLastTime) {
        InsertTimeSignature(x, nCommand, 0, 0, bHidden);
    } else if (nCommand == CEMFPalettes::kCustomTimeSignature) {
        const CEMFPalettes::Customs& customs = CEMFPalettes::m_aCustoms;
        InsertTimeSignature(x, nCommand, customs.aTimeSignature[0], customs.aTimeSignature[1], bHidden);
    } else if (nCommand == kSymbolCmdRepeatLast) {
        InsertRepeatLastMeasure(x);
    } else if (nCommand == CEMFPalettes::kMultipleRest) {
        InsertMultiMeasureRest(x, CEMFPalettes::m_aCustoms.nRestCount);
    } else if (nCommand == kSymbolCmdTempoMark) {
        InsertTempoMark(x, bHidden);
    } else if (nCommand == kSymbolCmdGuitarChord) {
        InsertGuitarChord(x, 0, bHidden);
    } else {
        SymbolSimpleRow row{};
        // The lookup here decides only whether the command is known; InsertSimpleSymbol repeats it
        // for the row's contents.
        if (!SymbolFindSimpleRow(nCommand, row))
            return false;
        // The extended pitch carries its flags eight bits higher than the plain pitch, hence the
        // shift. DeleteSymbolButtonClick passes the same flag unshifted to GetStaffPitchNumber.
        const int nPitchEx =
            m_dc.GetStaffPitchExNumber(point.logical.y, false, static_cast<int>(CShadowNote::kCurrentStaffFlag) << 8);
        InsertSimpleSymbol(nCommand, x, nPitchEx, bHidden, pRect);
    }
    return true;
}

bool CScoreContext::DeleteSymbolButtonClick(const CPointEx& point)
{
    CStaffRect* pRect = m_pHilightRect;
    CChunk* pHovered = pRect != nullptr ? pRect->GetChunk() : nullptr;
    if (auto* pBarline = dynamic_cast<CBarlineChunk*>(pHovered)) {
        // On a barline the active palette command decides what goes: with an ending command only
        // the ending or its closing mark, with any other command the barline itself.
        const uint32_t nCommand = CEMFPalettes::GetInstance()->GetActiveCommand();
        if (nCommand == kSymbolCmdAltRepeat)
            DeleteBarlineAltRepeat(pBarline);
        else if (nCommand == kSymbolCmdAltRepeatEnd)
            DeleteBarlineAltRepeatEnd(pBarline);
        else
            DeleteBarline(pRect);
        return true;
    }
    if (auto* pChord = dynamic_cast<CGuitarChordChunk*>(pHovered)) {
        DeleteGuitarChord(pChord);
        return true;
    }
    // Another kind of symbol is under the pointer. It is left to the caller, and the marks drawn
    // with the staff behind it are not considered.
    if (pHovered != nullptr)
        return false;
    // The repeat mark and the multi-measure rest are drawn with the staff: no area of their own.
    CMeasure* pMeasure = nullptr;
    int32_t nInside = 0;
    const int x = ToPageFrame(point).score.x;
    if (!FindSymbolMeasure(x, false, pMeasure, nInside))
        return false;
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    const int nPitch =
        static_cast<int>(m_dc.GetStaffPitchNumber(point.logical.y, false, CShadowNote::kCurrentStaffFlag));
    // The click counts as handled once the measure has the mark, even if the pitch lies outside
    // the staff and the removal does nothing. The repeat mark is tested first, so a measure with
    // both loses only that one per click.
    if (pMeasure->GetRepeatLastMeasure()) {
        RemoveRepeatLastMeasure(x, nPitch);
        return true;
    }
    if (pMeasure->GetSystem() != nullptr && pMeasure->GetSystem()->GetMultiRest() != 0) {
        RemoveMultiMeasureRest(x, nPitch);
        return true;
    }
    return false;
}

} // namespace vq
