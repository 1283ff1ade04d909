#pragma once
// A new score of a new-score template, made as the new-score dialog hands its set-up over.

#include "Score/Model/Score/Score.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"

namespace vq::test {

inline bool CreateNewScore(CScore& score, IScoreDocument& document, const CNewScoreTemplates& templates, int nType)
{
    CSystemSetup system;
    system.LoadTemplate(templates, nType, 0);
    CScoreSetup setup;
    setup.m_nSystemType = nType;
    setup.m_strTitle = CString("Title");
    CPageInfo info;
    info.paper = 0;
    return score.CreateScoreFromTemplate(&document, info, setup, system, CPageInfoManager(), templates);
}

} // namespace vq::test
