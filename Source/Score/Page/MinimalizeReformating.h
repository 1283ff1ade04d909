#pragma once
// Keeps a part's line breaks across a change of the room its lines have (page templates,
// indents, staff distances): before the change it records every line's width and the widths
// of its systems; after it, it scales the systems so that each line holds the same systems.

#include <cstdint>
#include <vector>

namespace vq {

class CPart;
class CProgressInterface;
class CScoreOperator;
class CSystemManager;

class CMinimalizeReformating
{
public:
    CMinimalizeReformating(CProgressInterface* pProgress, CPart* pPart);
    ~CMinimalizeReformating();
    CMinimalizeReformating(const CMinimalizeReformating&) = delete;
    CMinimalizeReformating& operator=(const CMinimalizeReformating&) = delete;

    // Records the lines of the part (after rearranging its pages first when asked); returns
    // the part's page count.
    int Prepare(bool bRearrangeFirst);
    // Resizes the systems, line by line, through the operator. A line whose first system no
    // longer lies on any line ends the work there: the lines before it keep their new widths.
    void Reformat(CScoreOperator* pOperator);

    struct LineRecord
    {
        int32_t nOldWidth = 0;
        std::vector<int32_t> widths;
    };
    const std::vector<LineRecord>& GetLines() const { return m_lines; }

private:
    CProgressInterface* m_pProgress;
    CPart* m_pPart;
    CSystemManager* m_pSystemManager;
    std::vector<LineRecord> m_lines;
};

} // namespace vq
