/*
 * Edits a part's staves as a table of rows and writes the result back to the score. DoModal fills
 * the rows from the current part, binds them to a form and, on OK, calls Apply, which opens an
 * operation, writes names and instruments, and then handles visibility at the chosen reach. The
 * rows are shared state and pair by index with the part's non-ossia staves, so steps that use this
 * index have to run before staves are removed. After the result for a new document the same object
 * must live on, since ApplyToPart takes its data from those rows.
 */
#include "UI/Dialogs/Score/EMFSystemDlg.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/MinimalizeReformating.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vq {

namespace {

constexpr uint32_t kMbIconStop = 0x10;
// Score spacing of a part applied to a new document: system distance 0.1 inch, staff top and
// bottom distances 0.3 inch.
constexpr int32_t kNewSystemDistance = 914;
constexpr int32_t kNewStaffDistance = 2743;

QString SystemDlgText(const CString& str)
{
    return QString::fromUtf8(str.GetString());
}

CString SystemDlgString(const QString& str)
{
    return CString(str.toUtf8().constData());
}

} // namespace

CEMFSystemDlg::CEMFSystemDlg(CWnd* pParent) : m_bMasterView(stc_ForceVisMaster)
{
    (void)pParent;
    stc_ForceVisMaster = false;
}

// Returns 1 once the changes are applied, kResultNew for a new document, and 2 on cancel or when
// there is no context, current part or current system.
int CEMFSystemDlg::DoModal()
{
    if (m_pScoreContext == nullptr)
        return 2;
    m_pScoreContext->ValidateIfStale();
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    if (pPart == nullptr || pLine == nullptr)
        return 2;
    CSystemManager* pManager = pPart->GetSystemManager();
    // A part with 120 non-ossia staves gives 100 rows; the later walks stop at the row count, so
    // the last 20 are not shown, hidden or renamed.
    const int nRows = std::min(pManager->GetNumOfNoOssiaStaffs(), kMaxRows);
    m_rows.assign(static_cast<size_t>(nRows), Row());
    for (int k = 0; k < nRows; ++k) {
        const CStaff* pStaff = pManager->GetNoOssiaStaffRef(k);
        Row& row = m_rows[static_cast<size_t>(k)];
        row.strName = pStaff->GetName();
        row.strAbbr = pStaff->GetNameAbbr();
        row.nTemplateIndex = pStaff->GetTemplateIndex();
        for (int v = 0; v < kVoices; ++v)
            row.instruments[static_cast<size_t>(v)] = pStaff->GetInstrumentNumber(v) & 0xFF;
        row.bShown = pLine->IsStaffVisible(pStaff);
    }
    // A refused Apply comes back here and builds a fresh form from the rows, so the user's entries
    // survive.
    for (;;) {
        CThinForm form(QObject::tr("System Manager"));
        // Sized in full before the form takes pointers to the elements; growing the vector later
        // could move them and leave those pointers dangling.
        std::vector<QString> names(static_cast<size_t>(nRows));
        std::vector<QString> abbrs(static_cast<size_t>(nRows));
        for (int k = 0; k < nRows; ++k) {
            Row& row = m_rows[static_cast<size_t>(k)];
            const QString strRow = QString::number(k + 1) + QStringLiteral(". ");
            names[static_cast<size_t>(k)] = SystemDlgText(row.strName);
            abbrs[static_cast<size_t>(k)] = SystemDlgText(row.strAbbr);
            form.AddCheck(RowFieldId(k, kShown), strRow + QObject::tr("Visibility"), &row.bShown);
            form.AddText(RowFieldId(k, kName), strRow + QObject::tr("Part Name"), &names[static_cast<size_t>(k)]);
            form.AddText(RowFieldId(k, kAbbr), strRow + QObject::tr("Abbr"), &abbrs[static_cast<size_t>(k)]);
            for (int v = 0; v < kVoices; ++v) {
                const QString strVoice = strRow + QObject::tr("Voice %1").arg(v + 1);
                // The keep box and the instrument share a label but not an id: for the second
                // row's third voice they are 6000 + 16 + 3 + 2 = 6021 and 6000 + 16 + 7 + 2 =
                // 6025.
                form.AddCheck(RowFieldId(k, kKeepVoice + v), strVoice, &row.keep[static_cast<size_t>(v)]);
                form.AddNumber(RowFieldId(k, kInstrument + v), strVoice, &row.instruments[static_cast<size_t>(v)], 0,
                               127);
            }
        }
        form.AddCheck(kIdApplyVisibility, QObject::tr("Visibility"), &m_bApplyVisibility);
        form.AddCheck(kIdApplyPartNames, QObject::tr("Part names"), &m_bApplyPartNames);
        form.AddCheck(kIdApplyVoices, QObject::tr("Voices"), &m_bApplyVoices);
        form.AddChoice(kIdApplyTo, QObject::tr("Apply To"), &m_nApplyTo,
                       {QObject::tr("System"), QObject::tr("System +"), QObject::tr("Score \\ Part"),
                        QObject::tr("Super System"), QObject::tr("All")});
        form.AddButton(kIdApplyToNew, QObject::tr("Apply to New"), kResultNew);
        const int nResult = form.DoModal();
        if (nResult != 1 && nResult != kResultNew)
            return 2;
        // The form edited QString copies, so the names go back to the rows before either exit;
        // ApplyToPart and a repeated form both read them there.
        for (int k = 0; k < nRows; ++k) {
            m_rows[static_cast<size_t>(k)].strName = SystemDlgString(names[static_cast<size_t>(k)]);
            m_rows[static_cast<size_t>(k)].strAbbr = SystemDlgString(abbrs[static_cast<size_t>(k)]);
        }
        if (nResult == kResultNew) {
            // Makes ChangeMasterSystem write the names into the new document whatever the box
            // says.
            m_bApplyPartNames = true;
            return kResultNew;
        }
        if (Apply())
            return 1;
    }
}

bool CEMFSystemDlg::Apply()
{
    const auto anyShown = [this] {
        return std::any_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.bShown; });
    };
    // Checked before the operation begins, so a refusal changes nothing in the score. An empty
    // table is refused as well, as any_of is false on an empty range.
    if (m_bApplyVisibility && !anyShown()) {
        AfxMessageBox(kIdsNoStaffShown, kMbIconStop);
        return false;
    }
    // The list position picks the level: 1 gives 4, 3 gives 8, and an out-of-range 7 is clamped to
    // the last entry, 16.
    const int nLevel = kApplyLevels[std::clamp(m_nApplyTo, 0, static_cast<int>(std::size(kApplyLevels)) - 1)];
    CScoreOperator* pOperator = m_pScoreContext->GetOperator();
    if (pOperator != nullptr)
        pOperator->BeginOperation(kSystemManagerName);
    m_pScoreContext->Validate_Correct();
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    // Runs at every level: names and instruments are set on the staves themselves, so the chosen
    // reach limits only what follows.
    ChangeMasterSystem(pPart, pOperator);
    // Voice removal hangs on the visibility box; the voices box governs instruments alone. At the
    // super level neither voice removal nor visibility is carried out.
    if (m_bApplyVisibility && nLevel != kLevelSuper) {
        // Voices go first, while row k still matches staff k; removing staves would shift that
        // match. DeleteVoiceLines has no branch for the All level, so Part is passed in its place.
        DeleteVoiceLines(pOperator, nLevel == kLevelAll ? kLevelPart : nLevel);
        switch (nLevel) {
        case kLevelSystem:
            ChangeSystemAtSystemScope(pOperator, false);
            break;
        case kLevelFollowing:
            ChangeSystemAtSystemScope(pOperator, true);
            break;
        case kLevelPart:
            ChangeSystemAtPartScope(pOperator);
            break;
        case kLevelAll:
            ChangeSystemAtAllScope(pPart, pOperator);
            break;
        default:
            break;
        }
    }
    if (pOperator != nullptr)
        pOperator->FinishOperation();
    m_pScoreContext->RearrangePages();
    return true;
}

void CEMFSystemDlg::ChangeMasterSystem(CPart* pPart, CScoreOperator* pOperator)
{
    if (pPart == nullptr)
        return;
    CSystemManager* pManager = pPart->GetSystemManager();
    const int nStaves = std::min(pManager->GetNumOfNoOssiaStaffs(), static_cast<int>(m_rows.size()));
    for (int i = 0; i < nStaves; ++i) {
        CStaff* pStaff = pManager->GetNoOssiaStaffRef(i);
        const Row& row = m_rows[static_cast<size_t>(i)];
        if (m_bApplyPartNames) {
            pStaff->SetTemplateIndex(pOperator, row.nTemplateIndex);
            // The match is exact and case-sensitive: "Drum" makes a percussion staff, whereas
            // "Drums" turns a tablature or percussion staff into a melody staff.
            if (std::strcmp(row.strName.GetString(), kDrumName) == 0) {
                pStaff->MakePercussionStaff(pOperator, nullptr);
            } else if (pStaff->IsTabulature() || pStaff->IsPercussionStaff()) {
                const bool bTablature = pStaff->IsTabulature();
                pStaff->MakeMelodyStaff(pOperator, nullptr);
                if (bTablature)
                    pStaff->SetLineDistance(pOperator, kMelodyLineDistance, 0, 0x7FFFFFFF);
            }
            pStaff->SetNameAndNameAbbr(pOperator, row.strName, row.strAbbr);
        }
        if (m_bApplyVoices) {
            for (int v = 0; v < kVoices; ++v)
                pStaff->SetInstrumentNumber(pOperator, v, row.instruments[static_cast<size_t>(v)] & 0xFF);
        }
    }
}

void CEMFSystemDlg::FillKeepTable(CPart* pPart, int (&table)[kMaxRows][kVoices]) const
{
    // A one means keep, so table rows that no dialog row maps to, such as those of ossia staves,
    // lose no voice.
    for (auto& staff : table)
        std::fill(std::begin(staff), std::end(staff), 1);
    CSystemManager* pManager = pPart->GetSystemManager();
    for (size_t k = 0; k < m_rows.size(); ++k) {
        // Positions count ossia rows: with an ossia staff at position 1, the second dialog row
        // lands in table[2] and table[1] keeps its ones.
        const int nRow = pManager->FindStaffPosition(pManager->GetNoOssiaStaffRef(static_cast<int>(k)));
        if (nRow < 0 || nRow >= kMaxRows)
            continue;
        for (int v = 0; v < kVoices; ++v)
            table[nRow][v] = m_rows[k].keep[static_cast<size_t>(v)] ? 1 : 0;
    }
}

void CEMFSystemDlg::DeleteVoiceLines(CScoreOperator* pOperator, int nLevel)
{
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    if (pPart == nullptr || pLine == nullptr)
        return;
    int table[kMaxRows][kVoices];
    FillKeepTable(pPart, table);
    if (nLevel == kLevelFollowing)
        pLine->RemoveVoice(pOperator, table, true);
    else if (nLevel == kLevelPart)
        pPart->GetSystemManager()->RemoveVoice(pOperator, table);
    else if (nLevel == kLevelSystem)
        pLine->RemoveVoice(pOperator, table, false);
    m_pScoreContext->GetScore()->RearrangePages(nullptr);
}

void CEMFSystemDlg::ChangeSystemAtSystemScope(CScoreOperator* pOperator, bool bFollowing)
{
    // Voice removal has just rearranged the pages, so the context is refreshed and the line
    // fetched again.
    m_pScoreContext->ValidateIfStale();
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    if (pPart == nullptr || pLine == nullptr)
        return;
    CSystemManager* pManager = pPart->GetSystemManager();
    const int nStaves = std::min(pManager->GetNumOfNoOssiaStaffs(), static_cast<int>(m_rows.size()));
    for (int i = 0; i < nStaves; ++i) {
        const int nPosition = pManager->FindStaffPosition(pManager->GetNoOssiaStaffRef(i));
        if (m_rows[static_cast<size_t>(i)].bShown)
            pLine->ShowStaff(pOperator, nPosition, bFollowing);
        else
            pLine->HideStaff(pOperator, nPosition, bFollowing);
    }
    m_pScoreContext->RearrangePages();
}

void CEMFSystemDlg::ChangeSystemAtPartScope(CScoreOperator* pOperator)
{
    m_pScoreContext->ValidateIfStale();
    CSystemManager* pManager = m_pScoreContext->GetCurrentPart()->GetSystemManager();
    const int nStaves = std::min(pManager->GetNumOfNoOssiaStaffs(), static_cast<int>(m_rows.size()));
    for (int i = 0; i < nStaves; ++i) {
        CStaff* pStaff = pManager->GetNoOssiaStaffRef(i);
        if (m_rows[static_cast<size_t>(i)].bShown)
            pStaff->ShowAll(pOperator);
        else
            pStaff->RemoveAllChunkAndHideMeasures(pOperator);
    }
    m_pScoreContext->RearrangePages();
}

void CEMFSystemDlg::ChangeSystemAtAllScope(CPart* pPart, CScoreOperator* pOperator)
{
    CSystemManager* pManager = pPart->GetSystemManager();
    int i = 0;
    int nRemoved = 0;
    // Here i counts the staves that stay and nRemoved those taken out; their sum is the row. With
    // rows shown, hidden, shown, the staff of row 1 is removed at i = 1, the next staff moves to
    // index 1 and is matched with row 1 + 1 = 2. The staff count is read again on each pass
    // because it shrinks.
    while (i < pManager->GetNumOfNoOssiaStaffs() && i + nRemoved < static_cast<int>(m_rows.size())) {
        CStaff* pStaff = pManager->GetNoOssiaStaffRef(i);
        if (m_rows[static_cast<size_t>(i + nRemoved)].bShown) {
            pStaff->SetupClefKeyInFirstHiddenMeasure(pOperator);
            pStaff->ShowAll(pOperator);
            ++i;
        } else {
            pStaff->Remove(pOperator);
            ++nRemoved;
        }
    }
    m_pScoreContext->RearrangePages();
}

void CEMFSystemDlg::ApplyToPart(CScoreOperator* pOperator, CPart* pPart)
{
    if (pPart == nullptr || pPart->GetScore() == nullptr)
        return;
    CScore* pScore = pPart->GetScore();
    pScore->RearrangePages(nullptr);
    if (pOperator != nullptr)
        pOperator->BeginOperation(kSystemManagerName);
    // Prepare runs before the staves change and Reformat after all the changes, still inside the
    // operation.
    CMinimalizeReformating lines(nullptr, pPart);
    lines.Prepare(true);
    if (m_bApplyVisibility) {
        int table[kMaxRows][kVoices];
        FillKeepTable(pPart, table);
        // DeleteVoiceLines does not fit here, as it works on the context's current part and not on
        // pPart. The table is filled before ChangeSystemAtAllScope can remove staves.
        pPart->GetSystemManager()->RemoveVoice(pOperator, table);
        pScore->RearrangePages(nullptr);
    }
    ChangeMasterSystem(pPart, pOperator);
    if (m_bApplyVisibility) {
        ChangeSystemAtAllScope(pPart, pOperator);
        pPart->SetupSpacing(pOperator, kNewSystemDistance, kNewStaffDistance, kNewStaffDistance);
        pPart->SetupLineDistances(pOperator, kMelodyLineDistance);
    }
    lines.Reformat(pOperator);
    if (pOperator != nullptr)
        pOperator->FinishOperation();
    pScore->RearrangePages(nullptr);
}

} // namespace vq
