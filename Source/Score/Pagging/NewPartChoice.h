#pragma once
// What the new-score dialog in its part mode gives the controller for "Insert part": the page
// template, the score and system set-ups and a copy of the page-template set.

#include "Score/Page/PageInfoManager.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"

namespace vq {

struct NewPartChoice
{
    CPageInfo pageInfo;
    CScoreSetup scoreSetup;
    CSystemSetup systemSetup;
    CPageInfoManager templates;
};

} // namespace vq
