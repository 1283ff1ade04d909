// The properties tool of the editing controller: which dialog a click opens by the tag of the
// symbol under the pointer, the hide toggle, and the symbols that share the range dialog (slurs,
// crescendi, hairpins, dynamic marks, accelerandi, tempo words) with the grand-staff partner
// that a dynamic edit reaches as well.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/PropertyDialogs.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"

#include <cstdlib>

namespace vq {

namespace {

// Undo step names.
constexpr uint32_t kIdsDynamicsProperties = 44104;
constexpr uint32_t kIdsSlurProperties = 44105;
constexpr uint32_t kIdsAccelerandoProperties = 44108;
constexpr uint32_t kIdsDynamicSymbolProperties = 44109;
constexpr uint32_t kIdsTempoProperties = 44111;

// Saved defaults of the range dialog's symbols.
constexpr uint32_t kHiddenSlurExtension = 1027;
// Stands in when there is no settings owner, and is written back when the user resets the
// defaults.
constexpr int kFactorySlurExtension = 25;
// One below the first word's property, because TempoWordProperty adds the kind: kind 1 lands on
// 1053 and kind 8 on 1060. The number 1052 itself holds the end default of accelerando subtype 9
// (1051 + 1), so it is not free for a tempo word.
constexpr uint32_t kHiddenFirstTempoWord = 1052;
constexpr uint32_t kHiddenLastTempoWord = 1067;
// The document's "Apply all dynamics to Active Staffline only".
constexpr uint32_t kDocDynamicsOnActiveStaffOnly = 8388;
// The staff step taken for the this-staff pitch numbers.
constexpr int kThisStaffFlag = 0x80000;

// May be null. The four helpers below then return the fallback or drop the write, so the dialog
// methods need no check of their own.
IPropertiesOwner* RangeDialogSettings()
{
    return CGProperties::getInstance().m_pApp;
}

// The fallback covers a missing settings owner only; what an existing owner returns is passed on
// as it is.
int32_t VisibleInt(uint32_t nID, int32_t nFallback)
{
    const IPropertiesOwner* pSettings = RangeDialogSettings();
    return pSettings != nullptr ? pSettings->GetPropertyValue_int(nID) : nFallback;
}

// Hidden and visible settings go through separate calls, so an id has to be read and written by
// the same pair. Slurs, accelerandi and tempo words use the hidden pair; crescendi, hairpins and
// dynamic marks use the visible one.
int32_t HiddenInt(uint32_t nID, int32_t nFallback)
{
    const IPropertiesOwner* pSettings = RangeDialogSettings();
    return pSettings != nullptr ? pSettings->GetHiddenPropertyValue_int(nID) : nFallback;
}

void SetVisibleInt(uint32_t nID, int32_t nValue)
{
    if (IPropertiesOwner* pSettings = RangeDialogSettings())
        pSettings->SetPropertyValue_int(nID, nValue);
}

void SetHiddenInt(uint32_t nID, int32_t nValue)
{
    if (IPropertiesOwner* pSettings = RangeDialogSettings())
        pSettings->SetHiddenPropertyValue_int(nID, nValue);
}

// Callers mask these flags before testing a record, with kToolMask for the properties click and
// kHitSearchMask for hiding.
uint32_t RangeDialogToolFlags()
{
    return static_cast<uint32_t>(CEMFPalettes::GetInstance()->m_nFlags);
}

// dynamic_cast passes null through, so a chunk without a parent and a parent that is not a
// CMeasure both give null.
CMeasure* MeasureOfSpanPiece(const CMeasureChunk* pChunk)
{
    return pChunk != nullptr ? dynamic_cast<CMeasure*>(pChunk->GetParentMeasureObject()) : nullptr;
}

CSystem* SystemOfSpanPiece(const CMeasureChunk* pChunk)
{
    const CMeasure* pMeasure = MeasureOfSpanPiece(pChunk);
    return pMeasure != nullptr ? pMeasure->GetSystem() : nullptr;
}

// The first chunk of the tag in a measure of the system whose staff is joined in a grand
// staff, that the test accepts.
template <class Test>
CMeasureChunk* FindGrandStaffPartner(const CSystem* pSystem, uint32_t nTag, Test test)
{
    // SystemOfSpanPiece can hand in null, which simply means that there is no partner.
    if (pSystem == nullptr)
        return nullptr;
    // Goes through the system's measures row by row. The row of the edited symbol is visited too
    // when its staff is joined, so the test has to reject that symbol itself.
    for (size_t row = 0; row < pSystem->GetNumMeasures(); ++row) {
        const CMeasure* pMeasure = pSystem->GetMeasureRef(static_cast<int>(row));
        if (pMeasure == nullptr || pMeasure->GetStaff() == nullptr
            || (pMeasure->GetStaff()->GetBracketing() & CSystemManager::kGrandStaffBit) == 0)
            continue;
        for (CMeasureChunk* pChunk = pMeasure->GetFirstChunk(nTag); pChunk != nullptr;
             pChunk = pMeasure->GetNextChunk(pChunk, nTag)) {
            if (test(pChunk))
                return pChunk;
        }
    }
    return nullptr;
}

// The tempo word kinds 1..8 keep their defaults from 1053, kind 9 in 1067.
uint32_t TempoWordProperty(int nKind)
{
    // Kind 3 gives 1052 + 3 = 1055. Any kind outside 1 to 9 gives 0, which TempoSymbolProperties
    // takes to mean that no default is saved.
    if (nKind >= 1 && nKind <= 8)
        return kHiddenFirstTempoWord + static_cast<uint32_t>(nKind);
    return nKind == 9 ? kHiddenLastTempoWord : 0;
}

} // namespace

// Crescendi and hairpins of the same direction share their property ids, 1028 and 1029 when
// rising, 1024 and 1023 when falling. A default saved from one dialog is therefore offered by the
// other; within such a pair only the text ids differ.
const CScoreContext::CrescendoPropertiesData CScoreContext::kCrescendoData{1028, 1029, 70, 130, 61451, 61453};
const CScoreContext::CrescendoPropertiesData CScoreContext::kDecrescendoData{1024, 1023, 130, 70, 61452, 61454};
const CScoreContext::CrescendoPropertiesData CScoreContext::kRisingHairpinData{1028, 1029, 70, 130, 61447, 61450};
const CScoreContext::CrescendoPropertiesData CScoreContext::kFallingHairpinData{1024, 1023, 130, 70, 61447, 61450};

IPropertyDialogs* CScoreContext::PropertyDialogs() const
{
    return m_pView != nullptr ? m_pView->GetPropertyDialogs() : nullptr;
}

// Without a view or its dialogs the answer is kDialogCancel, so the property methods take their
// cancel path and change nothing.
int CScoreContext::RunDialog(const std::function<int(IPropertyDialogs&)>& run) const
{
    IPropertyDialogs* pDialogs = PropertyDialogs();
    return pDialogs != nullptr ? run(*pDialogs) : kDialogCancel;
}

// The highlight is read afresh on each call. The property methods cast the chunk to the type they
// need and give up quietly when the cast yields null.
CChunk* CScoreContext::ActiveChunk() const
{
    return m_pHilightRect != nullptr ? m_pHilightRect->GetChunk() : nullptr;
}

// A missing score, document or property owner counts as false, in which case a dynamic edit also
// reaches the grand-staff partner.
bool CScoreContext::IsDynamicsOnActiveStaffOnly() const
{
    IScoreDocument* pDocument = m_pScore != nullptr ? m_pScore->GetDocument() : nullptr;
    IPropertiesOwner* pProperties = pDocument != nullptr ? pDocument->GetDocProperties() : nullptr;
    return pProperties != nullptr && pProperties->GetPropertyValue_bool(kDocDynamicsOnActiveStaffOnly);
}

// Returns true when the click is used up. Print preview swallows it, a staff marker is looked for
// only when nothing is highlighted, and a barline gives way to a symbol inside its area. After
// that the highlighted chunk's tag chooses the dialog, provided the active tool can act on the
// record. Expressions, guitar chords, unlisted tags and clicks without a usable highlight run on
// to the tail, which brings the tempo up to date and returns false.
bool CScoreContext::PropertiesButtonClick(CPointEx& point)
{
    if (IsInPrintPreview())
        return true;
    ValidateIfStale();
    if (m_pHilightRect == nullptr && m_pCurrentSystem != nullptr) {
        if (CStaffPropRect* pMarker = m_pCurrentSystem->FindPropStaffRect(ToPageFrame(point).score)) {
            StaffProperties(pMarker, false);
            return true;
        }
    }
    CChunk* pChunk = ActiveChunk();
    // The opening barline's area spans the clef, key and time zone: a click on a symbol there
    // that has no dialog of its own (a clef) is that symbol's, and opens nothing.
    if (pChunk != nullptr && pChunk->GetTag() == ZAZTag("brln") && SymbolUnderPoint(point) != nullptr)
        return true;
    // A highlight alone is not enough: its record must also accept the current tool bits and
    // command. Otherwise the click is handled by position, in the else branch below the switch.
    const bool bAllowed = m_pHilightRect != nullptr
                          && m_pHilightRect->IsOperationRealizable(RangeDialogToolFlags() & kToolMask,
                                                                   CEMFPalettes::GetInstance()->GetActiveCommand(), 0);
    if (bAllowed && pChunk != nullptr) {
        switch (pChunk->GetTag()) {
        case ZAZTag("acc~"):
            AccelerandoProperties();
            return true;
        case ZAZTag("arpg"):
            ArpeggioProperties();
            return true;
        case ZAZTag("brln"):
            BarlineProperties();
            return true;
        case ZAZTag("cre~"):
            CrescendoProperties();
            return true;
        case ZAZTag("dyns"):
            DynaSymbolProperties();
            return true;
        case ZAZTag("dyn~"):
            HairpinProperties();
            return true;
        case ZAZTag("expr"):
            // The expression and chord edits leave the click to the tail below.
            InsertExpression(0, 0, dynamic_cast<CExpressionChunk*>(pChunk));
            break;
        case ZAZTag("guch"):
            ChangeGuitarChord(dynamic_cast<CGuitarChordChunk*>(pChunk), 0, IsInHiddenSymbolsMode(), true);
            break;
        case ZAZTag("kysg"):
            KeySignatureProperties();
            return true;
        case ZAZTag("note"):
        case ZAZTag("rest"):
            NoteProperties();
            return true;
        case ZAZTag("pchg"):
            MidiProperties();
            return true;
        case ZAZTag("slu~"):
            SlurProperties();
            return true;
        case ZAZTag("temk"):
            TempoMarkProperties();
            return true;
        case ZAZTag("temp"):
            TempoSymbolProperties();
            return true;
        case ZAZTag("tmsg"):
            TimeSignatureProperties();
            return true;
        case ZAZTag("tri~"):
            TrillProperties();
            return true;
        case ZAZTag("tup~"):
            TupletProperties();
            return true;
        default:
            break;
        }
    } else if (m_pCurrentStaff != nullptr) {
        // Taken when there is no highlight, when it has no chunk, or when the tool cannot act on
        // it. A multi-measure rest is found from the click position instead.
        OpenMultiRestUnderPoint(point);
    }
    // The beginning tempo is updated through the first system's manager before the rectangles are
    // created, so that rectangles rebuilt while m_bTempoVisible is set can follow the new value.
    if (m_pCurrentSystem != nullptr) {
        if (CSystem* pFirst = m_pCurrentSystem->GetFirstSystem(); pFirst != nullptr && pFirst->GetSystemManager())
            pFirst->GetSystemManager()->UpdateBeginningTempo();
        if (m_bTempoVisible)
            m_pCurrentSystem->CreateRectangles(false);
    }
    return false;
}

// Searches the current staff for a symbol at the point that the active tool cannot act on; symbols
// it does accept are passed over. PropertiesButtonClick uses this to tell a click on such a symbol
// from one on the barline whose area covers it. Where several match, the first in the order of
// GetObjectRects is returned.
CChunk* CScoreContext::SymbolUnderPoint(const CPointEx& point)
{
    if (m_pCurrentStaff == nullptr || m_pCurrentStaff->GetRectPool() == nullptr)
        return nullptr;
    const CPointEx local = ToPageFrame(point);
    // The pitch number below is asked for with the flag for this staff, so the drawing context has
    // to be told first which staff that is.
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    // The point is brought into the units of the record rectangles: horizontally from the staff's
    // left edge, vertically in 1/256 of a pitch number. Pitch number 5, for example, becomes 5 <<
    // 8 = 1280.
    const int64_t x = int64_t(local.score.x) - m_pCurrentStaff->GetStaffRect().left;
    const int64_t y = int64_t(m_dc.GetStaffPitchNumber(local.logical.y, false, kThisStaffFlag)) << 8;
    for (int index : m_pCurrentStaff->GetObjectRects()) {
        CStaffRect& record = (*m_pCurrentStaff->GetRectPool())[index];
        const CRect& rect = record.GetRect();
        // Points on the rectangle's edges count as inside. The negated tool test is what leaves
        // only the symbols that have nothing to offer for this click.
        if (record.GetChunk() != nullptr && x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom
            && !record.IsOperationRealizable(RangeDialogToolFlags() & kToolMask,
                                             CEMFPalettes::GetInstance()->GetActiveCommand(), 0))
            return record.GetChunk();
    }
    return nullptr;
}

// Finds the measure by the horizontal position and then requires the click to lie on or next to
// its staff lines. The system's multi-rest count decides last whether there is a rest to edit.
void CScoreContext::OpenMultiRestUnderPoint(const CPointEx& point)
{
    CMeasure* pMeasure = nullptr;
    int32_t nPos = 0;
    if (!m_pCurrentStaff->FindMeasureForScreenX(ToPageFrame(point).score.x, pMeasure, nPos, false)
        || pMeasure == nullptr || pMeasure->GetSystem() == nullptr)
        return;
    m_dc.SetCurrentStaff(m_pCurrentStaff);
    const int p = static_cast<int>(m_dc.GetStaffPitchNumber(point.logical.y, false, kThisStaffFlag) & 0xFFFF);
    const int b = pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep);
    const int n = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
    // Lines lie two pitch steps apart, so the range runs from one step below the bottom line to
    // one step above the top line. With b = 10 and n = 5 the top line is 10 + 2 * 4 = 18, and p
    // may be 9 to 19.
    if (p >= b - 1 && p <= b + 2 * n - 1 && pMeasure->GetSystem()->GetMultiRest() != 0)
        MultiMeasureRestProperties(pMeasure->GetSystem());
}

// Flips the hidden state of the highlighted symbol, so a second click brings it back. The result
// is true for the tags listed below and false for any other tag, a missing highlight, print
// preview or a tool that does not fit.
bool CScoreContext::HideSelectedSymbol(CPointEx& /*point*/)
{
    ValidateIfStale();
    if (IsInPrintPreview() || m_pHilightRect == nullptr)
        return false;
    // Tests a different part of the tool flags than PropertiesButtonClick does, so a record may
    // accept one of the two clicks and refuse the other.
    if (!m_pHilightRect->IsOperationRealizable(RangeDialogToolFlags() & kHitSearchMask,
                                               CEMFPalettes::GetInstance()->GetActiveCommand(), 0))
        return false;
    CChunk* pChunk = m_pHilightRect->GetChunk();
    if (pChunk == nullptr)
        return false;
    switch (pChunk->GetTag()) {
    case ZAZTag("acc~"):
    case ZAZTag("al8~"):
    case ZAZTag("clef"):
    case ZAZTag("cre~"):
    case ZAZTag("dyns"):
    case ZAZTag("dyn~"):
    case ZAZTag("guch"):
    case ZAZTag("pedl"):
    case ZAZTag("slu~"):
    case ZAZTag("temp"):
    case ZAZTag("tri~"):
    case ZAZTag("tup~"):
        // The tags are grouped by the class through which the state is set. A tag added to this
        // group must belong to a CMeasureChunk, or the cast gives null and nothing is toggled.
        if (auto* pMeasureChunk = dynamic_cast<CMeasureChunk*>(pChunk))
            pMeasureChunk->SetHidden(m_pOperator, !pMeasureChunk->IsHidden());
        return true;
    case ZAZTag("stem"):
    case ZAZTag("rest"):
        if (auto* pDuration = dynamic_cast<CDurationChunk*>(pChunk))
            pDuration->SetHidden(m_pOperator, !pDuration->IsHidden());
        return true;
    case ZAZTag("note"):
        // A note has no toggle of its own here: the state is read from and written to its parent,
        // so the edit reaches beyond the single note that was clicked.
        if (auto* pNote = dynamic_cast<CNoteChunk*>(pChunk); pNote != nullptr && pNote->GetParent() != nullptr)
            pNote->GetParent()->SetHidden(m_pOperator, !pNote->GetParent()->IsHidden());
        return true;
    case ZAZTag("tmsg"):
        if (auto* pTime = dynamic_cast<CTimeSignatureChunk*>(pChunk))
            pTime->SetHidden(m_pOperator, !pTime->IsHidden());
        return true;
    case ZAZTag("kysg"):
        if (auto* pKey = dynamic_cast<CKeySignatureChunk*>(pChunk))
            pKey->SetHidden(m_pOperator, !pKey->IsHidden());
        return true;
    default:
        return false;
    }
}

// The highlight gives one piece of the slur, while the extension is kept in the CSlurChunkData
// that the piece refers to. The dialog edits that shared record, or all slurs of the score when
// the apply-to-all box stays ticked, as it is preset.
void CScoreContext::SlurProperties()
{
    auto* pPiece = dynamic_cast<CLongChunk*>(ActiveChunk());
    auto* pSlur = pPiece != nullptr ? dynamic_cast<CSlurChunkData*>(pPiece->GetLongChunkData()) : nullptr;
    if (pSlur == nullptr)
        return;
    const int32_t nSaved = HiddenInt(kHiddenSlurExtension, kFactorySlurExtension);
    RangeDialogFields fields;
    fields.nCaptionID = 61480;
    fields.nSecondLabelID = 61479;
    fields.nApplyToAllTextID = 61481;
    fields.bPercentShown = true;
    fields.bFirstHidden = true;
    fields.bNoValueHidden = false;
    fields.nMinimum = 10;
    fields.nMaximum = 50;
    fields.bApplyToAll = true;
    // The saved number holds two things: the extension itself and the kExtendOff flag for
    // switching it off. They are split here for the dialog and joined again when a default is
    // saved.
    fields.nUserDefault2 = nSaved & ~CSlurChunkData::kExtendOff;
    fields.bUserDefaultNoValue = (nSaved & CSlurChunkData::kExtendOff) != 0;
    fields.nFactoryDefault2 = kFactorySlurExtension;
    fields.nValue2 = pSlur->GetExtendDuration();
    fields.bNoValue = pSlur->IsExtendDurationOff();
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunRangeDialog(fields); }) == kDialogCancel)
        return;
    // A negative number would carry its high bits into the saved value, where they could be taken
    // for the flag, so the size alone is used.
    const int nValue = std::abs(fields.nValue2);
    // The reset is written before the save, so the user's value wins when both are requested. The
    // other range dialogs that write in two steps keep the same order.
    if (fields.bDefaultsReset)
        SetHiddenInt(kHiddenSlurExtension, kFactorySlurExtension);
    if (fields.bSaveAsDefault)
        SetHiddenInt(kHiddenSlurExtension, nValue | (fields.bNoValue ? CSlurChunkData::kExtendOff : 0));
    // Defaults are application settings and are written outside the operation; only the change to
    // the score belongs in it.
    m_pOperator->BeginOperation(kIdsSlurProperties);
    if (fields.bApplyToAll)
        m_pScore->ChangeAllSlurs(m_pOperator, nValue, !fields.bNoValue);
    else
        pSlur->ChangeExtendDurationValue(m_pOperator, nValue, !fields.bNoValue);
    m_pOperator->FinishOperation();
}

// Picks the record for the span's direction and leaves the work to CommonCrescendoProperties. An
// unexpected subtype is logged and opens no dialog.
void CScoreContext::CrescendoProperties()
{
    auto* pPiece = dynamic_cast<CDynamicCommonChunk*>(ActiveChunk());
    if (pPiece == nullptr || pPiece->GetLongChunkData() == nullptr)
        return;
    switch (pPiece->GetLongChunkData()->GetSubType()) {
    case CDynamicCommonChunkData::kCrescendo:
        CommonCrescendoProperties(pPiece, kCrescendoData);
        break;
    case CDynamicCommonChunkData::kDecrescendo:
        CommonCrescendoProperties(pPiece, kDecrescendoData);
        break;
    default:
        qCWarning(lcScore, "Wrong crescendo subtype");
        break;
    }
}

// The same choice as in CrescendoProperties, but with the hairpin records, whose texts differ.
void CScoreContext::HairpinProperties()
{
    auto* pPiece = dynamic_cast<CDynamicCommonChunk*>(ActiveChunk());
    if (pPiece == nullptr || pPiece->GetLongChunkData() == nullptr)
        return;
    switch (pPiece->GetLongChunkData()->GetSubType()) {
    case CDynamicCommonChunkData::kCrescendo:
        CommonCrescendoProperties(pPiece, kRisingHairpinData);
        break;
    case CDynamicCommonChunkData::kDecrescendo:
        CommonCrescendoProperties(pPiece, kFallingHairpinData);
        break;
    default:
        qCWarning(lcScore, "Wrong hairpin subtype");
        break;
    }
}

// Shared by crescendi and hairpins of both directions: data supplies the texts, the property ids
// and the factory values, and the span supplies the current ones. An accepted edit goes either to
// all spans of this tag and subtype in the score, or to this span and possibly its grand-staff
// partner.
void CScoreContext::CommonCrescendoProperties(CDynamicCommonChunk* pChunk, const CrescendoPropertiesData& data)
{
    auto* pSpan = pChunk != nullptr ? dynamic_cast<CRelativeDynamicChunkData*>(pChunk->GetLongChunkData()) : nullptr;
    if (pSpan == nullptr)
        return;
    // This tells the crescendo tag from the hairpin tag and says nothing about the direction, so
    // it is true for a decrescendo as well. The direction is in the subtype.
    const bool bCrescendo = pSpan->GetTag() == CCrescendoChunkData::kTag;
    RangeDialogFields fields;
    fields.nCaptionID = static_cast<uint32_t>(data.nCaptionID);
    fields.nApplyToAllTextID = static_cast<uint32_t>(data.nApplyToAllTextID);
    fields.nFirstLabelID = 61448;
    fields.nSecondLabelID = 61449;
    fields.bPercentShown = true;
    fields.nMinimum = 10;
    fields.nMaximum = 200;
    fields.bApplyToAll = false;
    fields.nUserDefault1 = VisibleInt(static_cast<uint32_t>(data.nStartProperty), data.nFactoryStart);
    fields.nUserDefault2 = VisibleInt(static_cast<uint32_t>(data.nEndProperty), data.nFactoryEnd);
    fields.nFactoryDefault1 = data.nFactoryStart;
    fields.nFactoryDefault2 = data.nFactoryEnd;
    // The order of the factory values shows which way the span runs, and the coupling keeps the
    // user's two values in that order. Equal values are allowed either way.
    fields.coupling = data.nFactoryEnd > data.nFactoryStart ? RangeDialogFields::Coupling::kSecondNotBelowFirst
                                                            : RangeDialogFields::Coupling::kSecondNotAboveFirst;
    // The span stores permill and the dialog shows whole percent, so the last digit is cut: 705 is
    // shown as 70 and comes back as 700.
    fields.nValue1 = pSpan->GetBeginPermill() / 10;
    fields.nValue2 = pSpan->GetEndPermill() / 10;
    fields.bNameShown = bCrescendo;
    if (bCrescendo)
        fields.strName = pSpan->GetUncommonName();
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunRangeDialog(fields); }) == kDialogCancel)
        return;
    if (fields.bDefaultsReset) {
        SetVisibleInt(static_cast<uint32_t>(data.nStartProperty), data.nFactoryStart);
        SetVisibleInt(static_cast<uint32_t>(data.nEndProperty), data.nFactoryEnd);
    }
    if (fields.bSaveAsDefault) {
        SetVisibleInt(static_cast<uint32_t>(data.nStartProperty), fields.nValue1);
        SetVisibleInt(static_cast<uint32_t>(data.nEndProperty), fields.nValue2);
    }
    // Back from percent to permill, for example 130 to 1300. The saved defaults above stay in
    // percent, as the dialog reads them.
    const int32_t nBegin = fields.nValue1 * 10;
    const int32_t nEnd = fields.nValue2 * 10;
    const int nSubType = pSpan->GetSubType();
    const bool bKnownSubType =
        nSubType == CDynamicCommonChunkData::kCrescendo || nSubType == CDynamicCommonChunkData::kDecrescendo;
    m_pOperator->BeginOperation(kIdsDynamicsProperties);
    // Cleared once the edit goes to the whole score. If it stays set, the code below changes the
    // clicked span and looks for a partner.
    bool bSingle = true;
    if (bCrescendo) {
        // Only a crescendo has its name field shown, so only there is the name written back. It
        // goes to the clicked span even when the values are applied to all.
        pSpan->SetUncommonName(m_pOperator, fields.strName);
        if (fields.bApplyToAll) {
            bSingle = false;
            if (bKnownSubType)
                m_pScore->ChangeAllCrescendos(m_pOperator, nBegin, nEnd, nSubType);
        }
    } else if (fields.bApplyToAll && pSpan->GetTag() == CHairpinChunkData::kTag) {
        bSingle = false;
        if (bKnownSubType)
            m_pScore->ChangeAllHearpins(m_pOperator, nBegin, nEnd, nSubType);
    }
    if (bSingle) {
        pSpan->ChangeBeginEndPermill(m_pOperator, nBegin, nEnd);
        // The document option confines the edit to the clicked span; without it, the partner gets
        // the same two values inside the same operation.
        if (!IsDynamicsOnActiveStaffOnly()) {
            // The comparison is on the span data and not on the piece, because several pieces can
            // refer to one span. Any of them would otherwise be taken for the partner.
            const auto isOtherSpan = [pSpan](CMeasureChunk* pCandidate) {
                auto* pPiece = dynamic_cast<CLongChunk*>(pCandidate);
                return pPiece != nullptr && pPiece->GetLongChunkData() != pSpan;
            };
            auto* pPartner = dynamic_cast<CLongChunk*>(
                FindGrandStaffPartner(SystemOfSpanPiece(pChunk), pChunk->GetTag(), isOtherSpan));
            if (auto* pOther = pPartner != nullptr
                                   ? dynamic_cast<CRelativeDynamicChunkData*>(pPartner->GetLongChunkData())
                                   : nullptr)
                pOther->ChangeBeginEndPermill(m_pOperator, nBegin, nEnd);
        }
    }
    m_pOperator->FinishOperation();
}

// Edits the name and volume of one dynamic mark, or the volume of all marks of its kind. The
// volume range is 10 to 127.
void CScoreContext::DynaSymbolProperties()
{
    auto* pMark = dynamic_cast<CDynaSymbolChunk*>(ActiveChunk());
    if (pMark == nullptr)
        return;
    const int nKind = pMark->GetSubType();
    // Kinds 0 to 15 have a saved volume each, at kFirstVolumeProperty plus the kind. A kind such
    // as 0x13 has higher bits set, so it is offered kNeutralVolume as its default and never writes
    // the property that its low digit 3 would point to.
    const bool bTableKind = (nKind & 0xF0) == 0;
    const uint32_t nProperty = CDynaSymbolChunk::kFirstVolumeProperty + static_cast<uint32_t>(nKind & 0xF);
    RangeDialogFields fields;
    fields.nCaptionID = 61459;
    fields.nSecondLabelID = 61461;
    fields.nApplyToAllTextID = 61460;
    fields.bFirstHidden = true;
    fields.nMinimum = 10;
    fields.nMaximum = 127;
    fields.bApplyToAll = true;
    fields.bNameShown = true;
    fields.strName = pMark->GetUncommonName();
    fields.nValue2 = pMark->GetVolume();
    fields.nUserDefault2 = bTableKind ? (VisibleInt(nProperty, CDynaSymbolChunk::GetDefaultDynaVal(nKind)) & 0xFF)
                                      : CDynaSymbolChunk::kNeutralVolume;
    fields.nFactoryDefault2 = CDynaSymbolChunk::GetDefaultDynaVal(nKind);
    // Read before the edit, because the partner is recognised by still having the volume this mark
    // had.
    const int32_t nVolumeBefore = pMark->GetVolume();
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunRangeDialog(fields); }) == kDialogCancel)
        return;
    m_pOperator->BeginOperation(kIdsDynamicSymbolProperties);
    pMark->SetUncommonName(m_pOperator, fields.strName);
    // Saving takes precedence over resetting. A reset stores nUserDefault2 as the dialog left it,
    // which is why fields is passed by reference.
    if (bTableKind && (fields.bSaveAsDefault || fields.bDefaultsReset))
        SetVisibleInt(nProperty, (fields.bSaveAsDefault ? fields.nValue2 : fields.nUserDefault2) & 0xFF);
    if (fields.bApplyToAll) {
        m_pScore->ChangeAllDynamicSymbolsVolumes(m_pOperator, fields.nValue2, nKind);
    } else {
        pMark->ChangeVolume(m_pOperator, fields.nValue2);
        if (!IsDynamicsOnActiveStaffOnly()) {
            // A partner must be another mark at the same logical position with the same kind,
            // pitch and former volume. One that the user has already set to a different volume is
            // therefore left alone.
            const auto isTwin = [pMark, nVolumeBefore](CMeasureChunk* pCandidate) {
                auto* pOther = dynamic_cast<CDynaSymbolChunk*>(pCandidate);
                return pOther != nullptr && pOther != pMark && pOther->GetLogicalPos() == pMark->GetLogicalPos()
                       && pOther->GetSubType() == pMark->GetSubType() && pOther->GetPitchEx() == pMark->GetPitchEx()
                       && pOther->GetVolume() == nVolumeBefore;
            };
            if (auto* pPartner = dynamic_cast<CDynaSymbolChunk*>(
                    FindGrandStaffPartner(SystemOfSpanPiece(pMark), CDynaSymbolChunk::kTag, isTwin)))
                pPartner->ChangeVolume(m_pOperator, fields.nValue2);
        }
    }
    m_pOperator->FinishOperation();
    // The layout is redone after the operation is closed; a cancelled dialog has returned before
    // this point.
    RearrangePages();
}

// The limits, texts and defaults come from a table keyed by the span's subtype. A subtype that is
// not in the table still gets a dialog for its name and values, but saves no defaults and cannot
// be applied to the whole score.
void CScoreContext::AccelerandoProperties()
{
    auto* pPiece = dynamic_cast<CLongChunk*>(ActiveChunk());
    auto* pSpan = pPiece != nullptr ? dynamic_cast<CAccelerandoChunkData*>(pPiece->GetLongChunkData()) : nullptr;
    if (pSpan == nullptr)
        return;
    struct Kind
    {
        int nSubType;
        uint32_t nCaptionID;
        int nMinimum;
        int nMaximum;
        uint32_t nStartProperty;
        int nFactoryStart;
        int nFactoryEnd;
    };
    // The end default is kept one id above the start default, so each row takes up two: 1047 and
    // 1048, 1049 and 1050, 1051 and 1052. The subtypes are the ones that
    // ChangeAllAccelDescelValues accepts.
    static constexpr Kind kinds[] = {
        {3, 61463, 100, 400, 1047, 100, 150},
        {4, 61464, 15, 100, 1049, 100, 35},
        {9, 63009, 15, 100, 1051, 100, 50},
    };
    const int nSubType = pSpan->GetSubType();
    const Kind* pKind = nullptr;
    for (const Kind& kind : kinds) {
        if (kind.nSubType == nSubType)
            pKind = &kind;
    }
    RangeDialogFields fields;
    fields.nFirstLabelID = 61466;
    fields.nSecondLabelID = 61465;
    fields.bPercentShown = true;
    fields.nApplyToAllTextID = 61462;
    fields.bNameShown = true;
    fields.strName = pSpan->GetUncommonName();
    fields.bApplyToAll = false;
    if (pKind != nullptr) {
        fields.nCaptionID = pKind->nCaptionID;
        fields.nMinimum = pKind->nMinimum;
        fields.nMaximum = pKind->nMaximum;
        fields.nUserDefault1 = HiddenInt(pKind->nStartProperty, pKind->nFactoryStart);
        fields.nUserDefault2 = HiddenInt(pKind->nStartProperty + 1, pKind->nFactoryEnd);
        fields.nFactoryDefault1 = pKind->nFactoryStart;
        fields.nFactoryDefault2 = pKind->nFactoryEnd;
        // Subtype 3 goes from 100 to 150, so its second value may not fall below the first.
        // Subtypes 4 and 9 go down from 100, so theirs may not rise above it.
        fields.coupling = pKind->nFactoryEnd > pKind->nFactoryStart ? RangeDialogFields::Coupling::kSecondNotBelowFirst
                                                                    : RangeDialogFields::Coupling::kSecondNotAboveFirst;
    }
    // These values are used as they are, without the factor of ten that the crescendo dialog
    // applies.
    fields.nValue1 = pSpan->GetBeginValue();
    fields.nValue2 = pSpan->GetEndValue();
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunRangeDialog(fields); }) == kDialogCancel)
        return;
    if (pKind != nullptr && fields.bDefaultsReset) {
        SetHiddenInt(pKind->nStartProperty, pKind->nFactoryStart);
        SetHiddenInt(pKind->nStartProperty + 1, pKind->nFactoryEnd);
    }
    if (pKind != nullptr && fields.bSaveAsDefault) {
        SetHiddenInt(pKind->nStartProperty, fields.nValue1);
        SetHiddenInt(pKind->nStartProperty + 1, fields.nValue2);
    }
    m_pOperator->BeginOperation(kIdsAccelerandoProperties);
    pSpan->SetUncommonName(m_pOperator, fields.strName);
    if (fields.bApplyToAll) {
        if (pKind != nullptr)
            m_pScore->ChangeAllAccelDescelValues(m_pOperator, fields.nValue1, fields.nValue2, nSubType);
    } else {
        pSpan->ChangeBeginEndValues(m_pOperator, fields.nValue1, fields.nValue2);
    }
    m_pOperator->FinishOperation();
}

// Edits the tempo of a tempo word. A stored value of 0 means that the word sets no tempo of its
// own, which the dialog shows as its no-value box.
void CScoreContext::TempoSymbolProperties()
{
    auto* pSymbol = dynamic_cast<CTempoSymbolChunk*>(ActiveChunk());
    if (pSymbol == nullptr)
        return;
    const int nKind = pSymbol->GetSubType();
    const int nScoreTempo = m_pScore->GetDefaultTempoBPM();
    const uint32_t nProperty = TempoWordProperty(nKind);
    RangeDialogFields fields;
    fields.nCaptionID = 61456;
    fields.nSecondLabelID = 61455;
    fields.nApplyToAllTextID = 61458;
    fields.nNoValueTextID = 63508;
    fields.bNoValueHidden = false;
    fields.bFirstHidden = true;
    fields.nMinimum = 20;
    fields.nMaximum = 400;
    fields.bApplyToAll = true;
    fields.bNameShown = true;
    fields.strName = pSymbol->GetUncommonName();
    fields.nValue2 = pSymbol->GetValue();
    // With no value of its own the word shows the score's tempo, so the field has a sensible
    // number if the user clears the box.
    if (fields.nValue2 == 0) {
        fields.nValue2 = nScoreTempo;
        fields.bNoValue = true;
    }
    if (nProperty != 0) {
        // Only the low 16 bits of the setting count as the tempo. Zero means that nothing is
        // saved, and the default offered is then the score's tempo with the no-value box set.
        const int32_t nSaved = HiddenInt(nProperty, 0) & 0xFFFF;
        fields.nUserDefault2 = nSaved != 0 ? nSaved : nScoreTempo;
        fields.bUserDefaultNoValue = nSaved == 0;
    } else {
        fields.nUserDefault2 = CSystem::kDefaultTempo;
    }
    if (nKind >= 1 && nKind <= 8) {
        // The factory tempo rises by 30 with each kind: kind 1 gives 30, kind 4 gives 120 and kind
        // 8 gives 240.
        fields.nFactoryDefault2 = 30 * nKind;
    } else if (nKind == 9) {
        fields.nFactoryDefault2 = nScoreTempo;
        fields.bFactoryDefaultNoValue = true;
    } else {
        fields.nFactoryDefault2 = CSystem::kDefaultTempo;
    }
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunRangeDialog(fields); }) == kDialogCancel)
        return;
    // The no-value box turns back into 0, whatever number the field still shows. The same 0 is
    // used for the saved default and for the symbols.
    const int32_t d = fields.bNoValue ? 0 : fields.nValue2;
    m_pOperator->BeginOperation(kIdsTempoProperties);
    pSymbol->SetUncommonName(m_pOperator, fields.strName);
    if (nProperty != 0) {
        if (fields.bSaveAsDefault)
            SetHiddenInt(nProperty, d);
        else if (fields.bDefaultsReset)
            SetHiddenInt(nProperty, fields.bUserDefaultNoValue ? 0 : fields.nUserDefault2);
    }
    // The box is preset, so unless the user clears it the new tempo goes to all words of this kind
    // in the score. The name set above still belongs to the clicked word alone.
    if (fields.bApplyToAll)
        m_pScore->ChangeAllTempos(m_pOperator, d, nKind);
    else
        pSymbol->ChangeValue(m_pOperator, d);
    m_pOperator->FinishOperation();
    RearrangePages();
}

// Like the wrappers below, this passes the change to the score with the context's operator and
// opens no operation itself. The dialog methods above call the score directly instead.
void CScoreContext::ChangeAllSlursProp(int nValue, bool bExtended)
{
    m_pScore->ChangeAllSlurs(m_pOperator, nValue, bExtended);
}

// Other subtypes are ignored, which matches the test in CommonCrescendoProperties. Both values are
// passed on unscaled, so they have to be in permill already.
void CScoreContext::ChangeAllCrescendosProp(int nStart, int nEnd, int nSubType)
{
    if (nSubType == CDynamicCommonChunkData::kCrescendo || nSubType == CDynamicCommonChunkData::kDecrescendo)
        m_pScore->ChangeAllCrescendos(m_pOperator, nStart, nEnd, nSubType);
}

// The hairpin counterpart, with the same subtype test and also in permill.
void CScoreContext::ChangeAllHarpinsProp(int nStart, int nEnd, int nSubType)
{
    if (nSubType == CDynamicCommonChunkData::kCrescendo || nSubType == CDynamicCommonChunkData::kDecrescendo)
        m_pScore->ChangeAllHearpins(m_pOperator, nStart, nEnd, nSubType);
}

void CScoreContext::ChangeAllDynamicSymbolsVolumes(int nVolume, int nKind)
{
    m_pScore->ChangeAllDynamicSymbolsVolumes(m_pOperator, nVolume, nKind);
}

void CScoreContext::ChangeAllTrillsProp(int nLevel)
{
    m_pScore->ChangeAllTrillsProp(m_pOperator, nLevel);
}

// The three subtypes are those of the table in AccelerandoProperties; a new row there has to be
// admitted here as well.
void CScoreContext::ChangeAllAccelDescelValues(int nStart, int nEnd, int nSubType)
{
    if (nSubType == 3 || nSubType == 4 || nSubType == 9)
        m_pScore->ChangeAllAccelDescelValues(m_pOperator, nStart, nEnd, nSubType);
}

// A tempo of 0 takes the words' own tempo away, as the no-value box does in TempoSymbolProperties.
void CScoreContext::ChangeAllTempos(int nBPM, int nKind)
{
    m_pScore->ChangeAllTempos(m_pOperator, nBPM, nKind);
}

} // namespace vq
