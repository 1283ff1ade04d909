#pragma once
// What the page dialogs of the long layout edits show and give back. The controller fills one,
// the view runs its dialog on it, and the controller reads the answers.

#include "Mac/MacMFC/String.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Setup/ETextStyleMgr.h"

#include <cstdint>
#include <string>

namespace vq {

// Dialog results beyond OK (1) and Cancel (2).
constexpr int kDlgFitToPage = 10;
constexpr int kDlgFormatScore = 20900;
// A dialog that could not be made (the automatic forms, which show nothing).
constexpr int kDlgNotCreated = -1;

struct PageSetupDialogData
{
    CPageInfoManager templates;
    int nParts = 1;
    // "Set these settings in all score-parts".
    bool bAllParts = false;
};

struct FormatScoreDialogData
{
    // The scale control's limits.
    static constexpr int kMinScale = 10;
    static constexpr int kMaxScale = 300;

    bool bIndents = false;
    bool bMeasuresPerSystem = false;
    int nMeasuresPerSystem = 1;
    bool bSpacing = false;
    bool bScale = false;
    int nScale = 100;
    bool bPunctuation = false;
    // Lengths in the unit shown.
    double dBetweenSystems = 0;
    double dBelowStaff = 0;
    double dOverStaff = 0;
    double dIndent = 0;
    std::string strUnit;
    // The largest scale that still fits every page; the automatic form takes it.
    int nOptimalScaleLimit = kMaxScale;
};

// The seven values the unify job reads, in their order.
struct UnifyScoreDialogData
{
    int32_t nKeys = 0;
    int32_t nTimes = 0;
    int32_t nClefs = 0;
    int32_t nSpacing = 0;
    // 0 "Based on Topmost Staffline", 1 "Based on First Measure".
    int32_t nKeyBasis = 0;
    // 0 "Based on active System", 1 "Based on 1st System".
    int32_t nSpacingBasis = 0;
    int32_t nParse = 0;
    // "Do not launch Unify Score after Recognition".
    bool bDoNotLaunch = false;
};

struct AddEmptyPagesDialogData
{
    // "Number of systems" (1..100) and "Number of measures per system" (1..10).
    int nLines = 1;
    int nMeasuresPerLine = 1;
};

// The score header: title, composer, the part's name, whether the title and composer show, and
// the two fonts (each a text style's font with its colour).
struct HeaderDialogData
{
    CString strTitle;
    CString strComposer;
    CString strPartName;
    bool bTitle = false;
    bool bComposer = false;
    tagETextStyle titleFont{};
    tagETextStyle composerFont{};
};

} // namespace vq
