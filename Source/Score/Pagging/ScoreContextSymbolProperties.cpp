// The property dialogs of the symbols that have one of their own: trill, metronome mark,
// arpeggio, note or rest, key and time signature, tuplet, multi-measure rest and barline. Each
// fills its dialog from the symbol (and the saved default, where it has one) and writes the
// result back as one undo step.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/PropertyDialogs.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace vq {

namespace {

// Undo step names.
constexpr uint32_t kIdsTrillProperties = 44107;
constexpr uint32_t kIdsTempoMarkProperties = 44116;
constexpr uint32_t kIdsArpeggioProperties = 44163;
constexpr uint32_t kIdsProperties = 44164;

// The document's "Lock to Time Signature:" choice; 1 plays every measure as written.
constexpr uint32_t kDocPlayAsWritten = 8321;
// The area of a barline at an edge of its line.
constexpr int32_t kLineEdgeFlags = 4 | 8;
// The ornament accidentals of a stem's articulation record.
constexpr size_t kOrnamentAccidentalAbove = 13;
constexpr size_t kOrnamentAccidentalBelow = 14;
// Notes of this value or longer have no notehead choice.
constexpr ZAZ_DURATION kLongestWithoutNotehead = CDurationChunk::kWhole;

// The stem parameter, its settings and whether it needs a stem, by row of the note dialog.
struct StemRow
{
    // Passed to GetParam and SetParam of the edited stem or rest.
    int nParam;
    // bStems and bRests tell ChangeAllStemsProperty which kinds of symbol an apply-to-all reaches;
    // only the fermata row includes rests.
    bool bStems;
    bool bRests;
    // The hidden setting that takes the value when the user saves it as the default.
    uint32_t nHiddenProperty;
    // Rows with this set are skipped when a rest is edited.
    bool bNeedsStem;
};
// The position in this table is the dialog's row number, which also indexes aParam and aChanged
// and is what kStemRowOrder lists. Moving a row means changing all of these together.
constexpr StemRow kStemRows[StemDialogFields::kRows] = {
    {kStemParamStaccatoLength, true, false, 1068, true},
    {kStemParamTenutoLength, true, false, 1064, true},
    {kStemParamFermataValue, true, true, 1066, false},
    {kStemParamAccentVelocity, true, false, 1065, true},
};
// The order the rows are written in: fermata, accents, staccato, tenuto.
constexpr int kStemRowOrder[StemDialogFields::kRows] = {2, 3, 0, 1};

// Stores an application default. No operator is involved, so undoing the step that goes with it
// does not bring the old default back. Without an application object nothing is stored.
void SetHiddenSetting(uint32_t nID, int32_t nValue)
{
    if (IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp)
        pSettings->SetHiddenPropertyValue_int(nID, nValue);
}

uint32_t SymbolDialogToolFlags()
{
    return static_cast<uint32_t>(CEMFPalettes::GetInstance()->m_nFlags);
}

// Builds the text shown on a tuplet: 3 and 2 give "3" with one number and "3:2" otherwise.
// TupletProperties later looks for the colon to tell the two forms apart.
CString TupletText(bool bOneNumber, int nFirst, int nSecond)
{
    CString strText;
    if (bOneNumber)
        strText.Format("%i", nFirst);
    else
        strText.Format("%i:%i", nFirst, nSecond);
    return strText;
}

// The tuplet's numbers and text as one undoable change.
void SetTupletData(CScoreOperator* pOperator, CTupletChunkData* pTuplet, int nFirst, int nSecond,
                   const CString& strText)
{
    // When the operator records, the change goes in as an atom holding both numbers and the text;
    // otherwise the values are set directly and there is nothing to undo.
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpTupletSetData>(
                                   pTuplet, 0, TupletSetDataTraits::Value{nFirst, nSecond, strText}));
    else
        pTuplet->SetData(nFirst, nSecond, strText);
}

} // namespace

// The mode sits in the top three bits of the byte.
void ArpeggioDialogFields::SetValue(uint8_t nValue)
{
    // Rotating left by three brings the mode to the bottom and puts the lower five bits above it,
    // so any stray low bit makes the result larger than 4 and selects mode 2. For example 96 gives
    // 3, while 97 gives 11 and so 2; 160 gives 5 and also ends as 2.
    const int nMode = ((nValue >> 5) | (nValue << 3)) & 0xFF;
    this->nMode = nMode <= 4 ? nMode : 2;
}

// The way back from SetValue: modes 0 to 3 become 0, 32, 64 and 96, and anything else is written
// as mode 4, which is 128.
uint8_t ArpeggioDialogFields::GetValue() const
{
    return static_cast<uint8_t>((nMode >= 0 && nMode < 4 ? nMode : 4) << 5);
}

// Turns a dialog choice into the stored accidental code; a choice outside 0 to 3 means none.
uint8_t StemDialogFields::NumToAccid(int nChoice)
{
    static constexpr uint8_t kCodes[] = {0, 128, 32, 8};
    return nChoice >= 0 && nChoice < 4 ? kCodes[nChoice] : 0;
}

// The inverse of NumToAccid, found by searching its table so that the codes stand in one place.
// Code 32 gives choice 2; 0 and codes not in the table give 0.
int StemDialogFields::AccidToNum(uint8_t nCode)
{
    for (int nChoice = 1; nChoice < 4; ++nChoice) {
        if (NumToAccid(nChoice) == nCode)
            return nChoice;
    }
    return 0;
}

// Called once an edit's undo step has closed, when the edit may have changed how long measures
// last. Time positions are set up first, then the pages are laid out.
void CScoreContext::AfterTimeChange()
{
    if (m_pCurrentPart != nullptr && m_pCurrentPart->GetSystemManager() != nullptr)
        m_pCurrentPart->GetSystemManager()->SetupTimePositions();
    RearrangePages();
}

// The active chunk is only one piece of the trill; the value belongs to the shared span data, so
// that is what gets edited.
void CScoreContext::TrillProperties()
{
    auto* pPiece = dynamic_cast<CLongChunk*>(ActiveChunk());
    auto* pTrill = pPiece != nullptr ? dynamic_cast<CTrillChunkData*>(pPiece->GetLongChunkData()) : nullptr;
    if (pTrill == nullptr)
        return;
    TrillDialogFields fields;
    // The level is the low six bits of the value: 0x45 opens the dialog with 5.
    fields.nLevel = pTrill->GetValue() & 0x3F;
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunTrillDialog(fields); }) == kDialogCancel)
        return;
    const int nLevel = fields.nLevel & 0x3F;
    // The scope opens only after the dialog was accepted, so a cancel leaves no step behind, and
    // it closes on every way out of the method. The other dialogs here follow the same order.
    COperationScope step(m_pOperator, kIdsTrillProperties);
    if (fields.bApplyToAll)
        m_pScore->ChangeAllTrillsProp(m_pOperator, nLevel);
    else
        pTrill->ChangeValue(m_pOperator, nLevel);
}

void CScoreContext::TempoMarkProperties()
{
    // Metronome marks are the one kind of tempo mark this file holds.
    auto* pMark = dynamic_cast<CTempoMarkChunk*>(ActiveChunk());
    if (pMark == nullptr)
        return;
    TempoDialogFields fields;
    int32_t nUnit = 0;
    int32_t nDots = 0;
    int32_t nBPM = 0;
    // GetData fills three int32_t locals by reference; they are then copied into the dialog's own
    // fields.
    pMark->GetData(nUnit, nDots, nBPM);
    fields.nBeatUnit = nUnit;
    fields.nDots = nDots;
    fields.nBPM = nBPM;
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunTempoDialog(fields); }) == kDialogCancel)
        return;
    COperationScope step(m_pOperator, kIdsTempoMarkProperties);
    pMark->ChangeData(m_pOperator, fields.nBeatUnit, fields.nDots, fields.nBPM);
}

void CScoreContext::ArpeggioProperties()
{
    auto* pArpeggio = dynamic_cast<CArpeggioChunk*>(ActiveChunk());
    if (pArpeggio == nullptr)
        return;
    ArpeggioDialogFields fields;
    fields.SetValue(pArpeggio->GetDurationProperty());
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunArpeggioDialog(fields); }) == kDialogCancel)
        return;
    // Packed once, so the single symbol, all arpeggios and the saved default receive the same
    // byte.
    const uint8_t nValue = fields.GetValue();
    COperationScope step(m_pOperator, kIdsArpeggioProperties);
    if (fields.bApplyToAll)
        m_pScore->ChangeAllArpeggioProperties(m_pOperator, nValue);
    else
        pArpeggio->SetDurationProperty(m_pOperator, nValue);
    // The default is saved whether the value went to one arpeggio or to all of them.
    if (fields.bSaveAsDefault)
        SetHiddenSetting(CArpeggioChunk::kDurationProperty, nValue);
}

// Edits the active note or rest. A note is edited through its parent stem, which carries duration,
// dots and parameters, while a rest carries them itself. The result is 0 on every path, so it does
// not tell whether anything changed.
long CScoreContext::NoteProperties()
{
    CChunk* pChunk = ActiveChunk();
    if (pChunk == nullptr)
        return 0;
    auto* pNote = dynamic_cast<CNoteChunk*>(pChunk);
    auto* pRest = dynamic_cast<CRestChunk*>(pChunk);
    CStemChunk* pStem = pNote != nullptr ? dynamic_cast<CStemChunk*>(pNote->GetParent()) : nullptr;
    // The common target for both cases. It is null for other chunks and for a note without a stem
    // parent, and the method then ends.
    CDurationChunk* pSymbol = pRest != nullptr ? static_cast<CDurationChunk*>(pRest) : pStem;
    if (pSymbol == nullptr)
        return 0;
    // Clearing pNote drops the notehead from both the dialog and the write-back; the stem is still
    // edited.
    if (pStem != nullptr && pStem->GetDuration() <= kLongestWithoutNotehead)
        pNote = nullptr;
    StemDialogFields fields;
    fields.bRest = pRest != nullptr;
    fields.bNoteheadOffered = pNote != nullptr;
    // The dialog counts durations from 0 and the symbol from 1; the write-back adds the 1 again.
    fields.nDurationIndex = pSymbol->GetDuration() - 1;
    fields.nDots = pSymbol->GetNumDots();
    if (pNote != nullptr)
        fields.nNotehead = pNote->GetNoteheadType();
    if (pStem != nullptr) {
        fields.nHalfBeam = pStem->GetParam(kStemParamHalfBeam) != 0 ? 1 : 0;
        const CStemArticulation& articulation = pStem->GetArticulation();
        // The record's bytes are signed, so code 128 is held as -128; the cast brings it back
        // before the table lookup.
        fields.nUpAccidental =
            StemDialogFields::AccidToNum(static_cast<uint8_t>(articulation.bytes[kOrnamentAccidentalAbove]));
        fields.nDownAccidental =
            StemDialogFields::AccidToNum(static_cast<uint8_t>(articulation.bytes[kOrnamentAccidentalBelow]));
    }
    // Parameters are read for all rows, even on a rest; rows that need a stem are filtered when
    // writing.
    for (int row = 0; row < StemDialogFields::kRows; ++row)
        fields.aParam[static_cast<size_t>(row)] = pSymbol->GetParam(kStemRows[row].nParam);
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunStemDialog(fields); }) == kDialogCancel)
        return 0;
    {
        // The block ends the undo step before the pages are rearranged.
        COperationScope step(m_pOperator, kIdsProperties);
        if (pNote != nullptr) {
            const auto nNotehead = static_cast<uint8_t>(fields.nNotehead);
            // pStem cannot be null here: a note without a stem already left the method at the
            // pSymbol test.
            CStaff* pStaff = pStem->GetParentMeasure() != nullptr ? pStem->GetParentMeasure()->GetStaff() : nullptr;
            if (fields.bApplyToSimilar && pStaff != nullptr)
                pStaff->MassSetNoteheads(m_pOperator, pNote, nNotehead);
            else
                pNote->SetNotehead(m_pOperator, nNotehead);
            // This comes on top of the choice above, so one OK can change both similar and
            // selected noteheads.
            if (fields.bApplyToSelected && pStaff != nullptr && pStaff->GetSystemManager() != nullptr)
                pStaff->GetSystemManager()->SetNoteheadsInSelected(m_pOperator, nNotehead);
        }
        if (pStem != nullptr)
            pStem->SetParam(m_pOperator, kStemParamHalfBeam, fields.nHalfBeam != 0 ? 1 : 0);
        pSymbol->SetDuration(m_pOperator, fields.nDurationIndex + 1);
        pSymbol->ChangeDots(m_pOperator, fields.nDots, false);
        // Beams and punctuation follow once the new duration and dots are in place, because they
        // have to work from those. Each runs only if its palette flag is on.
        if (CMeasure* pMeasure = pSymbol->GetParentMeasure()) {
            if ((SymbolDialogToolFlags() & CEMFPalettes::kFlagAutoBeams) != 0)
                pMeasure->RegenerateAutoBeams(m_pOperator);
            if ((SymbolDialogToolFlags() & CEMFPalettes::kFlagAutoPunctuation) != 0 && pMeasure->GetSystem() != nullptr)
                pMeasure->GetSystem()->Punctuate(m_pOperator);
        }
        for (int row : kStemRowOrder) {
            const StemRow& stemRow = kStemRows[row];
            const auto index = static_cast<size_t>(row);
            // An unchanged row is skipped entirely, including its apply-to-all and save-as-default
            // choices. For a rest only the fermata row gets past this test.
            if (!fields.aChanged[index] || (stemRow.bNeedsStem && pStem == nullptr))
                continue;
            const int nValue = fields.aParam[index];
            // Column 0 of the row's checkboxes applies the value to all symbols, column 1 further
            // down saves it as the default.
            if (fields.GetBoolValue(row, 0))
                m_pScore->ChangeAllStemsProperty(m_pOperator, stemRow.nParam, nValue, stemRow.bStems, stemRow.bRests);
            else
                pSymbol->SetParam(m_pOperator, stemRow.nParam, nValue);
            if (fields.GetBoolValue(row, 1))
                SetHiddenSetting(stemRow.nHiddenProperty, nValue);
        }
        if (pStem != nullptr) {
            // Works on a copy of the whole record and replaces two bytes, so the stem's other
            // articulations survive the write.
            CStemArticulation articulation = pStem->GetArticulation();
            articulation.bytes[kOrnamentAccidentalAbove] =
                static_cast<int8_t>(StemDialogFields::NumToAccid(fields.nUpAccidental));
            articulation.bytes[kOrnamentAccidentalBelow] =
                static_cast<int8_t>(StemDialogFields::NumToAccid(fields.nDownAccidental));
            pStem->SetArticulation(m_pOperator, articulation);
        }
    }
    RearrangePages();
    return 0;
}

void CScoreContext::KeySignatureProperties()
{
    auto* pKey = dynamic_cast<CKeySignatureChunk*>(ActiveChunk());
    if (pKey == nullptr)
        return;
    KeySignatureDialogFields fields;
    const int nCount = pKey->GetStoredCount();
    // Index 7 stands for no accidentals, flats count down from it and sharps up: three flats give
    // 4, two sharps give 9. The valid range is 0 to 14.
    fields.nIndex = 7 + (pKey->GetKind() == CKeySignatureChunk::kFlats ? -nCount : nCount);
    // A damaged signature of more than seven accidentals opens with no choice, so that a plain
    // OK cannot turn it into seven flats.
    if (fields.nIndex < 0 || fields.nIndex > 14)
        fields.nIndex = -1;
    fields.bNoCourtesy = !pKey->GetCourtesy();
    // The index is tested again after the dialog, so a signature that opened with no choice and
    // got none is left as it was.
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunKeySignatureDialog(fields); })
            == kDialogCancel
        || fields.nIndex < 0 || fields.nIndex > 14)
        return;
    {
        COperationScope step(m_pOperator, kIdsProperties);
        // Undoes the index mapping: 4 becomes three flats, 9 two sharps, and 7 is stored as zero
        // sharps. The dialog's courtesy flag is negated, so it is turned round again here.
        pKey->Set(m_pOperator, std::abs(fields.nIndex - 7),
                  fields.nIndex < 7 ? CKeySignatureChunk::kFlats : CKeySignatureChunk::kSharps, !fields.bNoCourtesy);
    }
    AfterTimeChange();
}

void CScoreContext::TimeSignatureProperties()
{
    auto* pTime = dynamic_cast<CTimeSignatureChunk*>(ActiveChunk());
    if (pTime == nullptr)
        return;
    TimeSignatureDialogFields fields;
    fields.nNumerator = pTime->GetNumerator();
    fields.nDenominator = pTime->GetDenominator();
    fields.bNoCourtesy = !pTime->GetCourtesy();
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunTimeSignatureDialog(fields); })
        == kDialogCancel)
        return;
    {
        COperationScope step(m_pOperator, kIdsProperties);
        // Both numbers and the courtesy flag go in through one call, with the flag turned back
        // from the dialog's negative form.
        pTime->SetNumDenom(m_pOperator, fields.nNumerator, fields.nDenominator, !fields.bNoCourtesy);
    }
    AfterTimeChange();
}

void CScoreContext::TupletProperties()
{
    auto* pPiece = dynamic_cast<CTupletChunk*>(ActiveChunk());
    auto* pTuplet = pPiece != nullptr ? dynamic_cast<CTupletChunkData*>(pPiece->GetLongChunkData()) : nullptr;
    if (pTuplet == nullptr)
        return;
    TupletDialogFields fields;
    fields.nFirst = pTuplet->GetActual();
    fields.nSecond = pTuplet->GetNormal();
    // A text without a colon, an empty one included, opens the dialog in its one-number form.
    fields.bOneNumber = pTuplet->GetText().Find(':') < 0;
    fields.bHidden = pTuplet->IsHidden();
    // Only a plain OK goes on here, whereas most dialogs in these methods accept every result
    // except cancel.
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunTupletDialog(fields); }) != kDialogOK)
        return;
    // Both numbers are raised to at least 1, so a 0 entered in either field is stored as 1. The
    // text is built from the raised values and matches them.
    const int nFirst = std::max(1, fields.nFirst);
    const int nSecond = std::max(1, fields.nSecond);
    const CString strText = TupletText(fields.bOneNumber, nFirst, nSecond);
    {
        COperationScope step(m_pOperator, kIdsProperties);
        SetTupletData(m_pOperator, pTuplet, nFirst, nSecond, strText);
        CStaff* pStaff = m_pCurrentStaff != nullptr ? m_pCurrentStaff->GetStaff() : nullptr;
        // Scope 1 sets the visibility along the staff, starting from this tuplet; without a staff
        // it falls back to this tuplet alone.
        if (fields.nSymbolScope == 1 && pStaff != nullptr)
            pStaff->SetupSubsequentTupletsVisibility(m_pOperator, nFirst, nSecond, pTuplet, fields.bHidden);
        else
            pTuplet->SetHidden(m_pOperator, fields.bHidden);
        // The number scope is separate from the visibility scope: with 1 the text also goes to the
        // score's other tuplets of these numbers.
        if (fields.nNumberScope == 1)
            m_pScore->ChangeAllTupletsText(m_pOperator, nFirst, nSecond, strText);
    }
    RearrangePages();
    AfterTimeChange();
}

// Works on the system it is given rather than on the active chunk. A null system or any answer but
// OK changes nothing.
void CScoreContext::MultiMeasureRestProperties(CSystem* pSystem)
{
    if (pSystem == nullptr)
        return;
    MultiRestDialogFields fields;
    fields.nCount = pSystem->GetMultiRest();
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunMultiRestDialog(fields); }) != kDialogOK)
        return;
    COperationScope step(m_pOperator, kIdsProperties);
    pSystem->SetMultiRest(m_pOperator, fields.nCount);
}

void CScoreContext::BarlineProperties()
{
    auto* pBarline = dynamic_cast<CBarlineChunk*>(ActiveChunk());
    if (pBarline == nullptr)
        return;
    // The system to the left owns the playback choice; a barline without one, as at the start of a
    // line, uses the system to its right.
    CSystem* pSystem = pBarline->GetLeftSystem() != nullptr ? pBarline->GetLeftSystem() : pBarline->GetRightSystem();
    IScoreDocument* pDocument = m_pScore->GetDocument();
    IPropertiesOwner* pProperties = pDocument != nullptr ? pDocument->GetDocProperties() : nullptr;
    const int nKind = pBarline->GetType();
    BarlineDialogFields fields;
    // Choice 0 means locked to the time signature and 1 means not; with no system it shows 0.
    fields.nPlayback = pSystem != nullptr && !pSystem->LockToTimeSignature() ? 1 : 0;
    // Playback can be edited unless the document plays every measure as written. Without document
    // properties it stays enabled.
    fields.bPlaybackEnabled = pProperties == nullptr || pProperties->GetPropertyValue_int(kDocPlayAsWritten) != 1;
    // A split is not offered at either edge of the line. The mask is 12, so flags of 5 leave 4 and
    // switch it off.
    fields.bSplitEnabled = (m_pHilightRect->m_nKindFlags & kLineEdgeFlags) == 0;
    fields.bRepeatEnabled = nKind == BARLINE_LEFT_REPEAT || nKind == BARLINE_DOUBLE_REPEAT
                            || nKind == BARLINE_LEFT_REPEAT_DOUBLE || nKind == BARLINE_LEFT_REPEAT_ENDING;
    // Break modes 1 and 2 are shown as they are and every other stored value as 0.
    const int nBreak = pBarline->GetProperty(BARLINE_PARAM_BREAK_MODE);
    fields.nPageLayout = nBreak == 1 || nBreak == 2 ? nBreak : 0;
    fields.bInvisible = pBarline->IsHidden();
    // The list starts at two repeats, so a count of 4 is shown as index 2 and written back as 4.
    fields.nRepeatIndex = pBarline->GetProperty(BARLINE_PARAM_REPEAT_COUNT) - 2;
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunBarlineDialog(fields); }) == kDialogCancel)
        return;
    {
        COperationScope step(m_pOperator, kIdsProperties);
        // The stored parameter is the reverse of the dialog's choice: 0 writes a lock of 1. With
        // playback disabled the system's setting is left alone.
        if (pSystem != nullptr && fields.bPlaybackEnabled)
            pSystem->SetFavouriteSystemParam(m_pOperator, CSystem::kLockToTimeSignature, fields.nPlayback == 0 ? 1 : 0);
        if (fields.nPageLayout >= 0 && fields.nPageLayout <= 2)
            pBarline->SetProperty(m_pOperator, BARLINE_PARAM_BREAK_MODE, fields.nPageLayout);
        pBarline->SetProperty(m_pOperator, BARLINE_PARAM_HIDDEN, fields.bInvisible ? 1 : 0);
        pBarline->SetProperty(m_pOperator, BARLINE_PARAM_REPEAT_COUNT, fields.nRepeatIndex + 2);
        // The split comes after the barline's own properties are written but inside the same step,
        // so one undo reverts everything. It needs the highlighted staff and its line, and is left
        // out without them.
        if (fields.bSplit && m_pHilightRect->GetStaff() != nullptr && m_pHilightRect->GetStaff()->GetLine() != nullptr)
            m_pHilightRect->GetStaff()->GetLine()->SplitSystem(m_pOperator, pBarline, m_pHilightRect->m_nAnchorX);
    }
    AfterTimeChange();
}

} // namespace vq
