#pragma once
// The page set-up dialog of a document: how the pages of a part take their templates (the layout
// kind), the paper and orientation, and whether the settings go to every part; and the place of
// its page-layout library, which the reset to factory settings deletes.

#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Page/PageInfoManager.h"

#include <cstdint>

namespace vq {

class CWnd;

class CDialogDocumentPageSetup
{
public:
    // The end code of Apply; an opener takes the set back after it as after OK.
    static constexpr int kIdApply = 20900;
    // The end code of Fit to Page.
    static constexpr int kIdFitToPage = 10;
    static constexpr int kIdLayoutKind = 2038;
    static constexpr int kIdPaper = 2036;
    static constexpr int kIdOrientation = 2055;
    static constexpr int kIdAllParts = 1158;
    static constexpr int kIdApplyButton = 3;
    static constexpr int kIdFitToPageButton = 2186;
    static constexpr int kIdFormatScoreButton = 2187;
    // The score view's Format Score command, which the Format Score button posts.
    static constexpr uint32_t kCmdFormatScore = cmd::kFormatScore;

    explicit CDialogDocumentPageSetup(CWnd* /*pParent*/ = nullptr) {}

    // The page-layout file "pages.vqp" in the folder "Pages" of the user's data folder; with
    // the flag set the folder and its missing parents are created first.
    static CString CreateFullFileName(bool bCreate);

    // 2 when the set holds recognised-page templates, else 1.
    int GetDocumentLayoutSet() const { return m_pageTemplates.GetPages().empty() ? 1 : 2; }
    // Apply (20900) and OK (1) write the form into the set and the all-parts flag; Fit to Page
    // ends with 10, Cancel with 2, Format Score posts its command and ends with 2.
    int DoModal();
    // Centres the recognised pages on the paper, in the orientation of page 0's template, as
    // OK would store it; 1.
    int AutoCenterOnPage();

    // The set being edited and the number of parts of the score, given by the opener.
    CPageInfoManager m_pageTemplates;
    int32_t m_nParts = 0;
    // "Set these settings in all score-parts".
    int32_t m_nAllParts = 0;
};

} // namespace vq
