/*
 * Checks which icon id the light and the dark theme answer for a button, given its command id, its
 * state or style, its type and whether it is small. One test compares chosen answers of both
 * themes with fixed numbers. The others walk the ids that have an icon row, which are collected
 * once by asking a theme for every id in a range and keeping those with an answer other than 0.
 * They count the rows through differences between answers, and follow answers into the bitmap
 * table to compare the file names with the style asked for.
 */
#include "ResourceTables/BitmapList.h"
#include "ResourceTables/CommandIds.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vq {
namespace {

using State = CTheme::ButtonState;
using Style = CTheme::IconStyle;
using Type = CTheme::ButtonType;

// The search stops here, so an id above this limit would escape the tests that walk the table;
// raise it when a larger id gets a row.
constexpr int kLastTableId = 650000; // above every id of the icon tables

class ThemeButtonIconsTest : public ::testing::Test
{
protected:
    CLightTheme m_light;
    CDarkTheme m_dark;

    // The ids that have an icon row, found by asking every id up to the largest in use.
    static const std::vector<int>& TableIds()
    {
        // Filled on the first call and kept for the whole run, so the 650001 questions are asked
        // once and not again for each test.
        static const std::vector<int> s_ids = [] {
            CLightTheme theme;
            std::vector<int> ids;
            // An id without a row answers 0, which is what tells the two kinds apart.
            for (int nId = 0; nId <= kLastTableId; ++nId)
                if (theme.GetButtonIconId(nId, Style::LightNormal, Type::ToolBar, false) != 0)
                    ids.push_back(nId);
            return ids;
        }();
        return s_ids;
    }
};

TEST_F(ThemeButtonIconsTest, StatesThemesTypesAndSmallButtons)
{
    struct Case
    {
        int nId;
        // A plain number, so that the table can also hold states outside the enumeration.
        int nState;
        Type type;
        bool bSmall;
        int32_t nLight;
        int32_t nDark;
    };
    // Id 57600 shows the effect of the type: the light theme answers 513 on a tool bar but 41709
    // in a task window or palette. Unknown ids such as 12345 answer 0. States 7 and -1 fall back
    // to the answer of state 0, and type 9 gets 57600's answer for task window and palette, 41709,
    // not the tool bar's 513.
    const Case cases[] = {
        {cmd::kFileOpen, 0, Type::ToolBar, false, 521, 520},
        {cmd::kFileOpen, 1, Type::Palette, false, 521, 520},
        {cmd::kFileOpen, 2, Type::TaskWindow, false, 520, 520},
        {cmd::kFileOpen, 3, Type::ToolBar, true, 522, 522},
        {57600, 0, Type::ToolBar, false, 513, 512},
        {57600, 0, Type::TaskWindow, false, 41709, 41710},
        {57600, 0, Type::Palette, false, 41709, 41710},
        {57600, 3, Type::TaskWindow, false, 64242, 64242},
        {16529, 0, Type::ToolBar, false, 585, 584},
        {16529, 0, Type::Palette, false, 41569, 41570},
        {16529, 0, Type::TaskWindow, false, 41569, 41570},
        {16473, 0, Type::ToolBar, true, 64354, 64355},
        {16473, 3, Type::TaskWindow, true, 64356, 64356},
        {16473, 0, Type::Palette, false, 41397, 41398},
        {16400, 0, Type::Palette, true, 41000, 41001},
        {0, 0, Type::ToolBar, false, 0, 0},
        {0, 0, Type::ToolBar, true, 0, 0},
        {12345, 2, Type::Palette, true, 0, 0},
        {cmd::kFileOpen, 7, Type::ToolBar, false, 521, 520},
        {cmd::kFileOpen, -1, Type::ToolBar, false, 521, 520},
        {647968, 0, Type::ToolBar, false, 20815, 647955},
        {647968, 1, Type::ToolBar, false, 64266, 64266},
        {647968, 2, Type::ToolBar, false, 20814, 647954},
        {647968, 3, Type::ToolBar, false, 64267, 64267},
        {64271, 0, Type::Palette, false, 878, 879},
        {64275, 3, Type::Palette, false, 884, 884},
        {33189, 1, Type::ToolBar, false, 647, 64794},
        {906, 3, Type::ToolBar, false, 40903, 647896},
        {41744, 2, Type::Palette, true, 41744, 41744},
        {cmd::kFileOpen, 0, static_cast<Type>(-1), false, 521, 520},
        {57600, 0, static_cast<Type>(9), false, 41709, 41710},
    };
    for (const Case& c : cases) {
        const auto state = static_cast<State>(c.nState);
        EXPECT_EQ(m_light.GetButtonIconId(c.nId, state, c.type, c.bSmall), c.nLight) << c.nId << " state " << c.nState;
        EXPECT_EQ(m_dark.GetButtonIconId(c.nId, state, c.type, c.bSmall), c.nDark) << c.nId << " state " << c.nState;
    }
    // A style out of range gives 0, unlike a state out of range, which still gets an icon.
    EXPECT_EQ(m_light.GetButtonIconId(cmd::kFileOpen, static_cast<Style>(8), Type::ToolBar, false), 0);
    EXPECT_EQ(m_light.GetButtonIconId(cmd::kFileOpen, static_cast<Style>(-1), Type::ToolBar, false), 0);
}

TEST_F(ThemeButtonIconsTest, TablesHoldTheirRows)
{
    const std::vector<int>& ids = TableIds();
    EXPECT_EQ(ids.size(), 275u);
    int nSecondRows = 0;
    int nSmallRows = 0;
    for (int nId : ids) {
        // An id counts as having a second row when at least one of the eight styles answers
        // differently for a tool bar and a task window.
        for (int nStyle = 0; nStyle < 8; ++nStyle) {
            const auto style = static_cast<Style>(nStyle);
            if (m_light.GetButtonIconId(nId, style, Type::ToolBar, false)
                != m_light.GetButtonIconId(nId, style, Type::TaskWindow, false)) {
                ++nSecondRows;
                // One difference is enough; going on would count the same id again for another
                // style.
                break;
            }
        }
        // One style suffices here: a small row shows itself by an answer that differs from the
        // large button's.
        if (m_light.GetButtonIconId(nId, Style::LightNormal, Type::Palette, true)
            != m_light.GetButtonIconId(nId, Style::LightNormal, Type::Palette, false))
            ++nSmallRows;
    }
    // 275 ids plus 6 with a second row make 281.
    EXPECT_EQ(ids.size() + static_cast<size_t>(nSecondRows), 281u);
    EXPECT_EQ(nSmallRows, 86);
}

// Every answer names an image of the bitmap table whose state fits the column, except the
// rows the table lists in full.
TEST_F(ThemeButtonIconsTest, EveryAnswerIsAnImageOfTheRightState)
{
    // These ids are excused only from the file name checks; their answers must still be non-zero
    // and, outside the range skipped below, name an existing image.
    const std::set<int> irregular = {33189,  32839,  647906, 647907, 647908, 1171,   1172,   1173,
                                     647967, 647968, 647970, 647971, 647972, 647973, 647988, 902,
                                     903,    904,    905,    906,    41096,  41744,  64271,  64275};
    // Indexed by the style's number, so the order must follow the enumeration: style 3, for
    // example, expects a file name ending in "_grey".
    const char* const endings[8] = {"_color", "_color", "_white", "_grey", "_white", "_white", "_white", "_grey"};
    const auto& bitmaps = BitmapList().m_bitmaps;
    for (int nId : TableIds()) {
        for (int nStyle = 0; nStyle < 8; ++nStyle)
            for (int nType = 0; nType < 3; ++nType)
                for (bool bSmall : {false, true}) {
                    const int32_t nIcon =
                        m_dark.GetButtonIconId(nId, static_cast<Style>(nStyle), static_cast<Type>(nType), bSmall);
                    ASSERT_NE(nIcon, 0) << nId;
                    // Answers from 878 to 884 are not looked up in the bitmap table at all; ids
                    // 64271 and 64275 give such answers.
                    if (nIcon >= 878 && nIcon <= 884)
                        continue;
                    // find() leaves the table as it is, where operator[] would add an entry for a
                    // missing id.
                    const auto it = bitmaps.find(nIcon);
                    ASSERT_TRUE(it != bitmaps.end() && it->second != nullptr) << nId << " -> " << nIcon;
                    if (irregular.count(nId) != 0)
                        continue;
                    const std::string strPath = it->second;
                    // Cuts off the extension, so that a name like "x_white.svg" is compared by the
                    // end of "x_white".
                    const std::string strStem = strPath.substr(0, strPath.rfind('.'));
                    const std::string strEnding = endings[nStyle];
                    EXPECT_EQ(strStem.substr(strStem.size() - strEnding.size()), strEnding)
                        << nId << " style " << nStyle << ": " << strPath;
                    // A button without a small picture of its own answers the same id as the large
                    // one, so the "_ls_" mark is asked for only where the two answers differ.
                    if (bSmall
                        && nIcon
                               != m_dark.GetButtonIconId(nId, static_cast<Style>(nStyle), static_cast<Type>(nType),
                                                         false)) {
                        EXPECT_NE(strPath.find("_ls_"), std::string::npos) << strPath;
                    }
                }
    }
}

} // namespace
} // namespace vq
