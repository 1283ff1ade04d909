/*
 * Runs the page-level dialogs of the editing context: bracketing, drum track, header, page
 * templates, empty pages, unifying and formatting. The dialog methods first refresh a stale
 * context with ValidateIfStale, then in most cases fill a data record from the current part, page,
 * system or staff and hand it to m_pView, which shows the dialog. An accepted record is written to
 * the score through m_pOperator; the slower jobs do this in a Proc method that RunLongJob calls
 * with a progress object. Several methods end by rearranging the pages and validating once more,
 * so that the context matches the new layout.
 */
#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/BracketingInfo.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/DrumTrackDialogData.h"
#include "Score/Pagging/PageDialogData.h"
#include "Score/Pagging/ScoreContextView.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace vq {

namespace {

// Unit lengths of the page units the user chose: inches (application property 48 = 0) or
// centimetres.
constexpr int32_t kInch = 9144;
// Both constants count the same small length unit, since 9144 / 3600 = 2.54, the number of
// centimetres in an inch. Shown divides and Written multiplies by the one the user chose, so
// stored layout values do not depend on that choice.
constexpr int32_t kCentimetre = 3600;
// String ids of the unit's label. FormatScore picks one with the same flag that picks the unit
// length, so that label and numbers agree.
constexpr unsigned int kIdsInches = 52000;
constexpr unsigned int kIdsCentimetres = 52001;
// A part with more staves than this unifies its keys from the first measure by default.
constexpr int kKeysFromFirstMeasureStaves = 5;

// The result may be null, so callers test it before they read or write a setting.
IPropertiesOwner* AppSettings()
{
    return CGProperties::getInstance().m_pApp;
}

// Without a settings owner the unit falls back to inches. FormatScore and FormatScoreProc both ask
// here and must get the same answer, because the dialog data carries bare numbers in that unit.
bool UnitIsCentimetre()
{
    const IPropertiesOwner* pSettings = AppSettings();
    return pSettings != nullptr && pSettings->GetPropertyValue_int(CPageInfo::kPropPageUnits) != 0;
}

// A length as the dialog shows it: in the unit, to three decimals.
double Shown(int32_t nValue, int32_t nUnit)
{
    // Scaling by 1000, adding a half and cutting to int rounds a non-negative length to the
    // nearest thousandth. For 3000 in inches, 3000 / 9144 = 0.32808, which times 1000 plus 0.5 is
    // 328.58, cut to 328 and shown as 0.328.
    return static_cast<int>(static_cast<double>(nValue) / nUnit * 1000 + 0.5) / 1000.0;
}

int32_t Written(double dValue, int32_t nUnit)
{
    // The cast cuts toward zero: 0.328 inches gives 0.328 * 9144 = 2999.23, stored as 2999. A
    // length that goes through Shown and back can therefore differ slightly from the one it
    // started as.
    return static_cast<int32_t>(dValue * nUnit);
}

// The style a header font comes from: its own when the score has it, else the first.
int HeaderStyle(const CETextStyleMgr& styles, int nStyle)
{
    // An empty list also gives 0, so callers check GetSize() before they pass the result to GetAt.
    // With two styles, index 1 stays 1 and index 2 becomes 0.
    return styles.GetSize() > nStyle ? nStyle : 0;
}

// The font and colour of a header font into a style, which keeps its name and attributes.
void WriteFont(tagETextStyle& style, const tagETextStyle& font)
{
    // The whole record is taken over first, so a field of tagETextStyle counts as part of the font
    // unless it is restored here, as the name and the attributes are.
    tagETextStyle written = font;
    std::memcpy(written.name, style.name, sizeof written.name);
    written.attributes = style.attributes;
    style = written;
}

} // namespace

// The CBracketingInfo built from the current part is both the dialog's input and the carrier of
// its result, and SetBracketing writes it back only on result 1. The pages are rearranged whatever
// the dialog returns.
void CScoreContext::EditBracketing()
{
    // Validation comes before the pointer checks, here and in the other dialog methods, so that
    // the checks see the context as it stands after the refresh.
    ValidateIfStale();
    if (m_pView == nullptr || m_pCurrentPart == nullptr)
        return;
    CBracketingInfo info(m_pCurrentPart);
    if (m_pView->RunBracketDialog(info) == 1)
        info.SetBracketing(m_pOperator);
    m_pCurrentPart->RearrangePages();
    ValidateIfStale();
}

// The dialog's result chooses what follows: 1 stores the pattern list and the drum part in the
// score as one operation, kDrumTrackModify opens the chosen pattern for editing, and
// kDrumTrackNewPattern starts a new drum score. In the last two cases, as after a cancel, this
// method does not store the edited list.
void CScoreContext::EditAutomaticDrumTrack()
{
    ValidateIfStale();
    if (m_pView == nullptr || m_pOperator == nullptr)
        return;
    DrumTrackDialogData data;
    data.patterns = m_pScore->GetDrumPatternList();
    data.pPart = m_pScore->GetDrumPart();
    switch (m_pView->RunAutoDrumTrackDialog(m_pScore, data)) {
    case 1:
        m_pOperator->BeginOperation(kChangeDrumTrackName);
        // The atom refers to the drum part by its id, and 0 stands for no drum part.
        m_pOperator->ExecuteAtom(std::make_unique<COpScoreDrumTrack>(
            m_pScore, 0, ScoreDrumTrackTraits::Value{data.patterns, data.pPart != nullptr ? data.pPart->GetID() : 0}));
        m_pOperator->FinishOperation();
        break;
    case kDrumTrackModify:
        m_pView->EditDrumPatternInNewDocument(data.pattern);
        break;
    case kDrumTrackNewPattern:
        m_pView->NewDrumScore();
        break;
    default:
        break;
    }
}

// Title and composer text belong to the score, while the part name and the two show flags belong
// to the current part. Accepting the dialog writes them, together with the fonts, inside one
// operation.
void CScoreContext::EditScoreHeader()
{
    ValidateIfStale();
    if (m_pView == nullptr || m_pCurrentPart == nullptr || m_pOperator == nullptr)
        return;
    const CETextStyleMgr& styles = m_pScore->GetTextStyles();
    const int nTitleStyle = HeaderStyle(styles, kTitleStyle);
    const int nComposerStyle = HeaderStyle(styles, kComposerStyle);
    HeaderDialogData data;
    data.strTitle = m_pScore->GetTitle();
    data.strComposer = m_pScore->GetComposer();
    data.strPartName = m_pCurrentPart->GetName();
    data.bTitle = (m_pCurrentPart->GetParam(CPart::kShowTitle) & 1) != 0;
    data.bComposer = (m_pCurrentPart->GetParam(CPart::kShowComposer) & 1) != 0;
    // Without any style the fonts keep the record's defaults, and the same test further down stops
    // them from being written.
    if (styles.GetSize() > 0) {
        data.titleFont = styles.GetAt(nTitleStyle);
        data.composerFont = styles.GetAt(nComposerStyle);
    }
    if (m_pView->RunHeaderDialog(data) == 1) {
        m_pOperator->BeginOperation(kChangeHeaderName);
        m_pOperator->ExecuteAtom(std::make_unique<COpScoreTitleComposer>(
            m_pScore, 0, ScoreTitleComposerTraits::Value{data.strTitle, data.strComposer}));
        m_pCurrentPart->SetName(m_pOperator, data.strPartName);
        m_pCurrentPart->SetParam(m_pOperator, CPart::kShowComposer, data.bComposer ? 1 : 0);
        m_pCurrentPart->SetParam(m_pOperator, CPart::kShowTitle, data.bTitle ? 1 : 0);
        if (styles.GetSize() > 0) {
            // With fewer than three styles both fonts go to the first, the composer's last.
            CETextStyleMgr copy = styles;
            // The fonts go into a copy of the style list, and the atom receives the finished copy.
            // The score's own list, which the reference still points to, is not touched by these
            // two writes.
            WriteFont(copy.GetAt(nTitleStyle), data.titleFont);
            WriteFont(copy.GetAt(nComposerStyle), data.composerFont);
            m_pOperator->ExecuteAtom(std::make_unique<COpScoreTextStylesChange>(m_pScore, 0, copy));
        }
        // The texts are recalculated once the new strings and styles have been executed, while the
        // operation is still open.
        m_pView->RecalculateTexts();
        m_pOperator->FinishOperation();
    }
    // This runs after a cancel as well. The part is tested again because view and operator calls
    // lie between this point and the first test.
    if (m_pCurrentPart != nullptr)
        m_pCurrentPart->RearrangePages();
    ValidateIfStale();
}

// Derives a scale limit from the widest and the tallest inside area over the score's pages, which
// may come from two different pages. Each limit constant is divided by its side and the smaller
// quotient wins; integer division rounds down, so scale times side does not exceed the constant.
int CScoreContext::GetOptimalScaleLimit() const
{
    int64_t nWidth = 0;
    int64_t nHeight = 0;
    if (m_pScore != nullptr) {
        for (const CZAZPage* pPage : m_pScore->GetPages()) {
            nWidth = std::max<int64_t>(nWidth, pPage->GetInsideWidth());
            nHeight = std::max<int64_t>(nHeight, pPage->GetInsideHeight());
        }
    }
    // A side without room takes no part; without either, the largest scale the dialog offers.
    int64_t nLimit = FormatScoreDialogData::kMaxScale;
    bool bAny = false;
    if (nWidth > 0) {
        nLimit = kFormatWidthLimit / nWidth;
        bAny = true;
    }
    // kMaxScale is a fallback here and not a cap: when no page has a width, the height quotient
    // replaces it outright, even if it is larger.
    if (nHeight > 0)
        nLimit = bAny ? std::min(nLimit, kFormatHeightLimit / nHeight) : kFormatHeightLimit / nHeight;
    // A very small side can give a quotient beyond the range of int, so it is clamped before the
    // cast.
    return static_cast<int>(std::min<int64_t>(nLimit, INT_MAX));
}

// Manual use returns false only after kDlgFormatScore, by which time the new templates have been
// applied. A cancelled manual dialog, a fit to page and an incomplete context return true. In
// automatic mode the dialog's own result decides.
bool CScoreContext::PageSettings(bool bAutomatic)
{
    ValidateIfStale();
    if (m_pView == nullptr || m_pCurrentPart == nullptr || m_pOperator == nullptr)
        return true;
    PageSetupDialogData data;
    data.templates = m_pCurrentPart->GetPageTemplates();
    data.nParts = GetNumberOfPartsInScore();
    if (bAutomatic) {
        // Only a set with available layouts in page-layout mode 0 is fitted.
        if (data.templates.GetPages().empty() || data.templates.GetMode() != CPageInfoManager::kFromRecognition)
            return true;
        // The automatic run ends with the dialog, and nothing from data is applied here.
        // kDlgNotCreated counts as true whatever its number is.
        const int nResult = m_pView->RunPageSetupDialog(data, true);
        return nResult == kDlgNotCreated || nResult != 0;
    }
    const int nResult = m_pView->RunPageSetupDialog(data, false);
    // Fitting is left to the view and the templates in data are dropped, so this is settled before
    // an operation is opened.
    if (nResult == kDlgFitToPage) {
        m_pView->FitToPage();
        return true;
    }
    if (nResult != 1 && nResult != kDlgFormatScore)
        return true;
    m_pOperator->BeginOperation(kPageSettingsName);
    // The callable holds data by reference, and the next lines close the operation, so RunLongJob
    // has to be finished with the job when it returns.
    RunLongJob([this, &data](CProgressInterface* pProgress) { PageSettingsProc(pProgress, data); });
    BreakTiffSynchro();
    m_pOperator->FinishOperation();
    m_pScore->RearrangePages(nullptr);
    ValidateIfStale();
    return nResult == 1;
}

// Announces a single step and makes it after the templates are set; the change itself gets
// pProgress too and can report on its own. pProgress may be null.
int CScoreContext::PageSettingsProc(CProgressInterface* pProgress, PageSetupDialogData& data)
{
    if (pProgress != nullptr)
        pProgress->BeginSubproces(1);
    // Only the single-part choice needs the current part, and without one the templates stay as
    // they were.
    if (data.bAllParts)
        m_pScore->ChangePageTemplatesInAllParts(m_pOperator, data.templates, true, pProgress);
    else if (m_pCurrentPart != nullptr)
        m_pCurrentPart->SetPageTemplates(m_pOperator, data.templates, true, pProgress);
    if (pProgress != nullptr) {
        pProgress->Step();
        pProgress->EndSubproces();
    }
    return 0;
}

// The dialog starts from the layout in view: the lines from the number of systems on the current
// page, the measures per line from the references of the current system. Where either is missing
// the record's own default stays.
void CScoreContext::AddEmptyPages()
{
    ValidateIfStale();
    if (m_pView == nullptr || m_pCurrentPart == nullptr || m_pOperator == nullptr)
        return;
    AddEmptyPagesDialogData data;
    if (m_pCurrentPage != nullptr)
        data.nLines = static_cast<int>(m_pCurrentPage->GetSystems().size());
    if (m_pCurrentSystem != nullptr)
        data.nMeasuresPerLine = static_cast<int>(m_pCurrentSystem->GetReferences().size());
    if (m_pView->RunAddEmptyPagesDialog(data) != 1)
        return;
    m_pOperator->BeginOperation(kAddEmptyPagesName);
    m_pCurrentPart->AddEmptyPages(m_pOperator, data.nLines, data.nMeasuresPerLine);
    m_pOperator->FinishOperation();
}

// Besides starting the job, the dialog edits an application setting. The setting says that
// unifying follows recognition and the dialog shows the opposite, hence the negation on reading
// and on writing. It is written back after a cancel too.
void CScoreContext::UnifyScore()
{
    ValidateIfStale();
    if (m_pView == nullptr || m_pCurrentPart == nullptr || m_pOperator == nullptr)
        return;
    UnifyScoreDialogData data;
    // One large part is enough to preset the key basis for the dialog: 5 staves leave the default,
    // 6 set it to 1.
    for (const CPart* pPart : m_pScore->GetParts()) {
        if (pPart->GetSystemManager() != nullptr
            && pPart->GetSystemManager()->GetNumOfStaffs() > kKeysFromFirstMeasureStaves)
            data.nKeyBasis = 1;
    }
    IPropertiesOwner* pSettings = AppSettings();
    data.bDoNotLaunch = pSettings == nullptr || !pSettings->GetPropertyValue_bool(kPropUnifyAfterRecognition);
    if (m_pView->RunUnifyScoreDialog(data) == 1) {
        RunLongJob([this, &data](CProgressInterface* pProgress) { UnifyScoreProc(pProgress, data); });
    }
    if (pSettings != nullptr)
        pSettings->SetPropertyValue_bool(kPropUnifyAfterRecognition, !data.bDoNotLaunch);
}

int CScoreContext::UnifyScoreProc(CProgressInterface* pProgress, const UnifyScoreDialogData& data)
{
    if (m_pCurrentPart == nullptr)
        return 0;
    // A reference system is looked up only when spacing is to be unified. It stays null otherwise,
    // and also when the basis is the current system and there is none.
    CSystem* pReference = nullptr;
    if (data.nSpacing != 0) {
        if (data.nSpacingBasis == 1)
            pReference = m_pCurrentPart->GetSystemManager()->GetFirstSystem();
        else if (m_pCurrentSystem != nullptr)
            pReference = m_pCurrentSystem->GetFirstSystem();
    }
    // The dialog's numbers become flags here: a nonzero choice switches an item on, and a basis of
    // 1 selects the first measure or the first system.
    CUnifyScoreSettings settings;
    settings.bUnifyKeys = data.nKeys != 0;
    settings.bUnifyTimes = data.nTimes != 0;
    settings.bUnifyClefs = data.nClefs != 0;
    settings.bUnifySpaces = data.nSpacing != 0;
    settings.bKeysFromFirstMeasure = data.nKeyBasis == 1;
    settings.bSpacesFromFirstSystem = data.nSpacingBasis == 1;
    settings.nClefOption = data.nParse;
    m_pCurrentPart->UnifyScore(m_pOperator, pProgress, settings, pReference);
    ValidateIfStale();
    return 0;
}

// The two modes read the dialog's result differently. In automatic mode any result except
// kDlgNotCreated goes on to the formatting; in manual mode 2 stops, and kDlgFitToPage hands over
// to the view without formatting.
void CScoreContext::FormatScore(bool bAutomatic)
{
    ValidateIfStale();
    if (m_pView == nullptr || m_pCurrentPart == nullptr || m_pOperator == nullptr)
        return;
    FormatScoreDialogData data;
    if (m_pCurrentSystem != nullptr)
        data.nMeasuresPerSystem = static_cast<int>(m_pCurrentSystem->GetReferences().size());
    data.nOptimalScaleLimit = GetOptimalScaleLimit();
    const bool bCentimetres = UnitIsCentimetre();
    const int32_t nUnit = bCentimetres ? kCentimetre : kInch;
    data.strUnit = CString::LoadString_(bCentimetres ? kIdsCentimetres : kIdsInches).GetString();
    if (m_pCurrentSystem != nullptr)
        data.dBetweenSystems = Shown(m_pCurrentSystem->GetSystemDistance(), nUnit);
    if (m_pCurrentStaff != nullptr) {
        data.dBelowStaff = Shown(m_pCurrentStaff->GetBottomDistance(), nUnit);
        data.dOverStaff = Shown(m_pCurrentStaff->GetTopDistance(), nUnit);
    }
    // The indent comes from the first system on the part's first page, unlike the distances above,
    // which come from the current system and staff.
    const CZAZPage* pFirst = m_pCurrentPart->GetFirstPage();
    if (pFirst != nullptr && !pFirst->GetSystems().empty())
        data.dIndent = Shown(pFirst->GetSystems().front()->GetLeftIndent(), nUnit);
    const int nResult = m_pView->RunFormatScoreDialog(data, bAutomatic);
    if (bAutomatic ? nResult == kDlgNotCreated : nResult == 2)
        return;
    if (!bAutomatic && nResult == kDlgFitToPage) {
        m_pView->FitToPage();
        return;
    }
    RunLongJob([this, &data](CProgressInterface* pProgress) { FormatScoreProc(pProgress, data); });
    if (m_pCurrentPart != nullptr)
        m_pCurrentPart->RearrangePages();
    ValidateIfStale();
}

// Follows the result rules of FormatScore for a dialog object that the caller supplies, but
// formats nothing itself. In manual mode a fit to page is carried out here and returns false, like
// a cancel.
bool CScoreContext::ProcessFormatScore(CFormatScoreDlg& dialog, bool bAutomatic)
{
    ValidateIfStale();
    if (m_pView == nullptr)
        return false;
    const int nResult = m_pView->RunGivenFormatScoreDialog(dialog, bAutomatic);
    if (bAutomatic)
        return nResult != kDlgNotCreated;
    if (nResult == 2)
        return false;
    if (nResult == kDlgFitToPage) {
        m_pView->FitToPage();
        return false;
    }
    return true;
}

// Applies the ticked options in a fixed order inside one operation. Scaling acts on the whole
// score, the other steps on the current part.
int CScoreContext::FormatScoreProc(CProgressInterface* pProgress, const FormatScoreDialogData& data)
{
    if (m_pCurrentPart == nullptr)
        return 0;
    const int32_t nUnit = UnitIsCentimetre() ? kCentimetre : kInch;
    m_pOperator->BeginOperation(kFormatScoreName);
    if (pProgress != nullptr) {
        // Five matches the step() calls below. They are made whether or not an option is ticked,
        // so the count comes out right for any choice; a new option needs its own step and a
        // higher number here.
        pProgress->BeginSubproces(5);
        pProgress->SetMessage(kFormatScoreName);
    }
    const auto step = [pProgress] {
        if (pProgress != nullptr)
            pProgress->Step();
    };
    if (data.bIndents)
        m_pCurrentPart->SetupIdents(m_pOperator, Written(data.dIndent, nUnit));
    step();
    if (data.bMeasuresPerSystem)
        m_pCurrentPart->SetNumMeasuresPerSystem(m_pOperator, 0, 0x7FFFFFFF, data.nMeasuresPerSystem);
    step();
    if (data.bSpacing)
        m_pCurrentPart->SetupSpacing(m_pOperator, Written(data.dBetweenSystems, nUnit), Written(data.dOverStaff, nUnit),
                                     Written(data.dBelowStaff, nUnit));
    step();
    // A scale below kMinScale is raised to it before it reaches the score.
    if (data.bScale)
        m_pScore->Scale(m_pOperator, std::max(data.nScale, FormatScoreDialogData::kMinScale));
    step();
    if (data.bPunctuation)
        m_pCurrentPart->Repunctuate(m_pOperator);
    step();
    BreakTiffSynchro();
    if (pProgress != nullptr)
        pProgress->EndSubproces();
    m_pOperator->FinishOperation();
    return 0;
}

} // namespace vq
