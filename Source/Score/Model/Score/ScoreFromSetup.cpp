// New scores from the new-score set-up: a template score loaded and set up, or, for the custom
// type, one part built from the set-up alone; and parts inserted from a set-up.

#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ZAZLoader.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextData.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace vq {

namespace {

// The drum template's instruction sits left of the first measure's start, at this distance
// before the begin zone, high above the staff.
constexpr double kDrumTextOffset = -4000.0;
constexpr int32_t kDrumTextPitchEx = 0x8803800;
// A full inside width in logical position units: halfway across the measure is 16384, and negative
// values lie left of the inside area.
constexpr double kScoreFromSetupWhole = 32768.0;

// Marked for the translation catalogues; translated where it is used.
const char* const kDrumInstruction = QT_TRANSLATE_NOOP(
    "CScore", "To create a new drum accompaniment style:\n"
              "1) Build your new rhythmic pattern here (Pay attention to the time signature).\n"
              "2) Push \"Open Map\" to reassign drum sounds. Hit spacebar to test. Push \"Save Pattern\" when done.\n"
              "3) Give your new pattern a name in the \"Name\" field. Push \"Generate\" to save.\n"
              "\n"
              "You will then be able to select it from the Automatic Drum Pattern Library.");

} // namespace

// Inserts a bare part under fresh ids, then fills it from the set-up within the same operation.
// The result is what RearrangePages returns, or the current layout counter, with nothing changed,
// when there is no operator.
uint32_t CScore::InsertPart(int nIndex, CScoreOperator* pOperator, CPageInfo info, CScoreSetup setup,
                            CSystemSetup systemSetup, CPageInfoManager templates)
{
    if (!pOperator)
        return m_nLayoutCounter;
    PartIDs ids;
    ids.nIndex = nIndex;
    ids.nPartID = pOperator->GetNewID();
    pOperator->BeginOperation(kInsertPartName);
    ids.nStaffID = pOperator->GetNewID();
    ids.nSystemID = pOperator->GetNewID();
    ids.nMeasureID = pOperator->GetNewID();
    ids.nBegBarlineID = pOperator->GetNewID();
    ids.nEndBarlineID = pOperator->GetNewID();
    if (RecordsAtoms(pOperator))
        pOperator->ExecuteAtom(std::make_unique<COpPartIns>(ids));
    else
        COpPartIns::DoIt(this, ids);
    // The insertion hands back no pointer, so the part is found by its id. If it is not found, the
    // filling is skipped but the operation is still finished.
    if (CPart* pPart = FindPartByID(ids.nPartID))
        pPart->CreatePartFromTemplate(this, pOperator, info, setup, systemSetup, templates);
    pOperator->FinishOperation();
    return RearrangePages(nullptr);
}

// Settles on a template index first, then either loads that template's score or, for the custom
// type, inserts one part into this score. Title, composer and tempo are applied on both paths.
// False means that no usable template was found or that its file did not load.
bool CScore::CreateScoreFromTemplate(IScoreDocument* pDocument, CPageInfo info, CScoreSetup setup,
                                     CSystemSetup systemSetup, CPageInfoManager templates,
                                     const CNewScoreTemplates& templateList)
{
    m_pDocument = pDocument;
    const int nType = setup.m_nSystemType;
    // Taken from the type as it was asked for: the block below may replace setup.m_nSystemType
    // with a real template index, and the later steps still need to know which path they are on.
    const bool bCustom = nType == CScoreSetup::kCustomSystemType;
    // The last list index and anything above it name no template directly, so the number of staves
    // picks one. With ten templates, type 9 and two staves gives the piano template; a count
    // outside 1 to 4 gives the orchestra.
    if (nType >= templateList.GetCount() - 1) {
        const char* pszId = "IDR_ST_SYSTEM_ORCHESTRA";
        switch (systemSetup.m_nStaves) {
        case 1:
            pszId = "IDR_ST_SYSTEM_SOLO_PART";
            break;
        case 2:
            pszId = "IDR_ST_SYSTEM_PIANO";
            break;
        case 3:
            pszId = "IDR_ST_SYSTEM_VOCAL_PIANO";
            break;
        case 4:
            pszId = "IDR_ST_SYSTEM_QUARTET";
            break;
        default:
            break;
        }
        setup.m_nSystemType = templateList.FindTemplateById(CString(pszId));
    }
    // Catches a negative type as well as a lookup above that ended outside the list. The warning
    // shows the type asked for, not the replaced one.
    if (setup.m_nSystemType < 0 || setup.m_nSystemType >= templateList.GetCount()) {
        qCWarning(lcScore) << "No new-score template for type" << nType;
        return false;
    }

    if (!bCustom) {
        CString path(kTemplateFolder);
        path += templateList.GetTemplate(setup.m_nSystemType).m_strFile;
        CZAZLoader loader(path, nullptr);
        // CreateScore runs only once the file has been read. A failure of either one leaves before
        // the title, tempo and voices are set.
        if (!loader.LoadFromDisk() || !CreateScore(pDocument, loader)) {
            qCWarning(lcScore) << "The new-score template" << path.GetString() << "did not load";
            return false;
        }
        // The type has passed the range check, so a lookup result outside the list cannot match it
        // here.
        if (setup.m_nSystemType == templateList.FindTemplateById(CString(kDrumTemplateId)))
            InsertDrumInstruction();
        // The template scores end on a plain barline; a new piece ends with the final one.
        for (CPart* pPart : m_parts) {
            CSystemManager* pManager = pPart->GetSystemManager();
            CSystem* pLast = pManager ? pManager->GetLastSystem() : nullptr;
            if (pLast && pLast->GetEndBarline())
                pLast->GetEndBarline()->SetPropertyDirect(BARLINE_PARAM_TYPE, BARLINE_ENDING);
        }
    }

    // The voice template is the fallback, used only when the default voices do not load.
    if (!m_voices.LoadDefault())
        m_voices.LoadTemplate();
    for (CPart* pPart : m_parts) {
        CSystemManager* pManager = pPart->GetSystemManager();
        for (int k = 0; pManager && k < pManager->GetNumOfStaffs(); ++k) {
            if (CStaff* pStaff = pManager->GetStaffRef(k))
                pStaff->UpdateNameChunk(nullptr);
        }
    }

    m_strTitle = setup.m_strTitle;
    m_strComposer = setup.m_strComposer;
    if (bCustom) {
        // Reads with the index settled above, not the custom type, so the staves come from the
        // template that matches the staff count.
        systemSetup.LoadTemplate(templateList, setup.m_nSystemType, info.paper);
        // Cleared first, so that entries past the copied staves stay at zero. The copy stops at
        // kMaxStaves even if the system has more.
        setup.ZeroClefsAndSignatures();
        for (int k = 0; k < systemSetup.m_nStaves && k < CScoreSetup::kMaxStaves; ++k) {
            setup.m_clefs[k] = systemSetup.m_staves[k].m_nClef;
            setup.m_keySignatures[k] = systemSetup.m_staves[k].m_nKeySignature;
        }
        CScoreOperator op(nullptr, nullptr, GetIDGen());
        // InsertPart begins and finishes an operation of its own inside this one, so the two calls
        // here must stay paired around it.
        op.BeginOperation(0);
        InsertPart(0, &op, info, setup, systemSetup, templates);
        op.FinishOperation();
    }

    // Comes after the load or insertion, so the set-up's tempo replaces whatever that step left.
    SetDefaultTempoDirect(setup.m_nTempoNoteValue, setup.m_nTempoDots, setup.m_nTempo);
    RenumberParts();
    RearrangePages(nullptr);

    // A custom part already received the page templates through InsertPart. A loaded score still
    // has its own pages, so they are exchanged here, and the pages are arranged a second time
    // because the first pass ran on the old ones.
    if (!bCustom) {
        CScoreOperator op(nullptr, nullptr, GetIDGen());
        op.BeginOperation(0);
        // Each part takes the new pages with the lines the template score laid out.
        ChangePageTemplatesInAllParts(&op, templates, true, nullptr);
        op.FinishOperation();
        RearrangePages(nullptr);
    }
    return true;
}

// Needs a first part with a first measure, and an id generator; lacking one of these, it logs a
// warning and leaves the score as it is. The text chunk is created only after these checks, so no
// early return can leave it without a measure.
void CScore::InsertDrumInstruction()
{
    CPart* pPart = m_parts.empty() ? nullptr : m_parts.front();
    CSystemManager* pManager = pPart ? pPart->GetSystemManager() : nullptr;
    CMeasure* pMeasure = pManager ? pManager->GetFirstMeasure(false) : nullptr;
    CScoreIdGenerator* pIds = GetIDGen();
    if (!pMeasure || !pIds) {
        qCWarning(lcScore) << "The drum template has no measure for its instruction";
        return;
    }
    // Splitting happens after translation, so a translated text may have a different number of
    // lines. In UTF-8 a newline byte is never part of another character, so cutting at it is
    // exact.
    const std::string text = QCoreApplication::translate("CScore", kDrumInstruction).toStdString();
    CTextData data;
    // A new text holds one empty line; the instruction brings all of its own.
    data.GetLines().clear();
    // Empty lines are kept: "a\n\nb" gives "a", then an empty line as begin and end are both 2,
    // then "b". The last piece has no newline after it and ends the loop.
    for (size_t begin = 0;;) {
        const size_t end = text.find('\n', begin);
        data.AddLine(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    auto* pText = new CTextChunk(pIds->GetNewID());
    pText->SetDataDirect(data);
    // A measure not laid out yet has no inside width to share out: the text then starts at 0.
    const double inside = pMeasure->GetCurrentInsideWidth();
    // With an inside width of 2000 and a begin zone of 400, this is (-4000 - 400) / 2000 * 32768 =
    // -72089.6, cut to -72089.
    const double position =
        inside > 0
            ? std::trunc((kDrumTextOffset - pMeasure->GetCurrentBeginZoneWidth()) / inside * kScoreFromSetupWhole)
            : 0.0;
    // A very narrow measure can push the quotient beyond the int range: an inside width of 0.01 in
    // the same case gives about -14.4 billion. Converting such a double to int is undefined, so it
    // is clamped first.
    pText->SetLogicalPos(static_cast<int>(std::clamp<double>(position, INT32_MIN, INT32_MAX)));
    pText->SetBasePitchExDirect(kDrumTextPitchEx);
    pMeasure->InsertChunk(pText);
}

} // namespace vq
