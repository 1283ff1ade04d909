#pragma once
// A score window whose first part the system dialogs work on, line by line: the score's bytes,
// its undo history, the lines of the current page and the part staves each shows, whether the
// current line is highlighted, and the check that one dialog step is one undo step.

#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/ZAZStaff.h"
#include "Support/ScoreViewHitFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq::test {

class LineDialogTest : public ScoreViewHitTest
{
protected:
    Bytes Save() const
    {
        CZAZSaver saver(CString(""));
        m_pDocument->GetScore()->Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }
    CUndoManager& Undo() const { return *m_pDocument->GetUndoManager(); }
    CSystemManager& Manager() const { return *m_pDocument->GetScore()->GetParts()[0]->GetSystemManager(); }
    std::vector<CZAZSystem*> Lines() const
    {
        m_pContext->ValidateIfStale();
        const auto& lines = m_pContext->GetCurrentPage()->GetSystems();
        return std::vector<CZAZSystem*>(lines.begin(), lines.end());
    }
    // The part staves a line shows.
    std::vector<int> ShownRows(int nLine) const
    {
        std::vector<int> rows;
        for (const CZAZStaff* pStaff : Lines()[static_cast<size_t>(nLine)]->GetStaves())
            rows.push_back(Manager().FindNoOssiaStaffPosition(pStaff->GetStaff()));
        return rows;
    }
    // The spacing dialog's highlight also shows the spacing.
    bool LineHighlighted(bool bSpacing = false) const
    {
        CLineDrawState state;
        m_pContext->FillLineDrawState(state, false);
        return state.bSystemHighlight && state.bSpacing == bSpacing;
    }
    // After one OK: one step of the name; undo gives the bytes before, redo those after; the
    // score is left as before, laid out again.
    void ExpectOneStep(uint32_t nName, const Bytes& before, int32_t nSteps)
    {
        ASSERT_EQ(Undo().GetUndoStackLength(), nSteps + 1);
        EXPECT_EQ(Undo().GetLastOperation()->GetNameID(), nName);
        const Bytes after = Save();
        EXPECT_NE(after, before);
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Save(), before);
        ASSERT_TRUE(Undo().Redo());
        EXPECT_EQ(Save(), after);
        ASSERT_TRUE(Undo().Undo());
        // As the view's undo command does, so that the next case sees the lines as they are.
        m_pDocument->GetScore()->RearrangePages(nullptr);
    }
};

} // namespace vq::test
