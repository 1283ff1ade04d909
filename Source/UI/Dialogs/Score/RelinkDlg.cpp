/*
 * Re-links the current line's staves to other staves of the part in one modal run. The line's
 * staves are looked up in the part's staff list to preset the checks, and the form is shown until
 * the number of checks equals the line's staff count or the user cancels. The re-linking starts
 * only after that, with the symbol and ossia clean-up in the same operation, and the pages are
 * rearranged last. The result is 1 after a relink and 2 on cancel or when the context, line or
 * staff manager is missing.
 */
#include "UI/Dialogs/Score/RelinkDlg.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vq {

int CRelinkDlg::DoModal()
{
    if (m_pScoreContext == nullptr)
        return 2;
    m_pScoreContext->ValidateIfStale();
    CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    if (pLine == nullptr || pManager == nullptr)
        return 2;
    const int nLineStaves = pLine->GetNumZAZNoOssiaStaffs();
    const int nRows = std::min(pManager->GetNumOfNoOssiaStaffs(), kMaxRows);
    // The array form of make_unique starts every check at false, and a plain bool array gives the
    // form a separate address for each row.
    auto checked = std::make_unique<bool[]>(static_cast<size_t>(nRows));
    for (int k = 0; k < nLineStaves; ++k) {
        const CZAZStaff* pLineStaff = pLine->GetNoOssiaStaffOfNum(k);
        const int nRow = pLineStaff != nullptr ? pManager->FindNoOssiaStaffPosition(pLineStaff->GetStaff()) : -1;
        // A line staff whose row lies outside the list, kMaxRows included, presets no check.
        if (nRow >= 0 && nRow < nRows)
            checked[static_cast<size_t>(nRow)] = true;
    }
    const auto checkedRows = [&checked, nRows] {
        std::vector<int> rows;
        for (int row = 0; row < nRows; ++row) {
            if (checked[static_cast<size_t>(row)])
                rows.push_back(row);
        }
        return rows;
    };
    int nScope = 0;
    std::vector<int> order;
    // The form is built anew each round, while the checks and scope live outside the loop, so a
    // refused choice is still there on the next showing.
    for (;;) {
        CThinForm form(QObject::tr("Re-link parts"));
        for (int row = 0; row < nRows; ++row) {
            const CStaff* pStaff = pManager->GetNoOssiaStaffRef(row);
            form.AddCheck(kFirstCheck + row,
                          QStringLiteral("%1\t%2").arg(QString::fromUtf8(pStaff->GetName().GetString()),
                                                       QString::fromUtf8(pStaff->GetNameAbbr().GetString())),
                          &checked[static_cast<size_t>(row)]);
        }
        form.AddChoice(kIdScope, QObject::tr("Apply to"), &nScope, {QObject::tr("System"), QObject::tr("System +")});
        if (form.DoModal() != 1)
            return 2;
        order = checkedRows();
        const int nChecked = static_cast<int>(order.size());
        // For a line of 4 staves, 6 checks ask to uncheck 2 and 3 checks ask to check 1 more.
        if (nChecked == nLineStaves)
            break;
        CString strMessage;
        AfxFormatString1(strMessage, nChecked < nLineStaves ? kIdsCheckMore : kIdsUncheckSome,
                         std::to_string(std::abs(nLineStaves - nChecked)).c_str());
        AfxMessageBox(strMessage.GetString(), kMbOk);
    }
    CScoreOperator* pOperator = m_pScoreContext->GetOperator();
    // Without an operator the same edits still run, with no operation around them.
    if (pOperator != nullptr)
        pOperator->BeginOperation(kRelinkName);
    pLine->RelinkStaves(pOperator, order.data(), static_cast<int>(order.size()), kScopeLevels[nScope]);
    pManager->CorrectLongSymbols(pOperator);
    pManager->RemoveEmptyOssias(pOperator);
    if (pOperator != nullptr)
        pOperator->FinishOperation();
    m_pScoreContext->ValidateIfStale();
    pPart->RearrangePages();
    return 1;
}

} // namespace vq
