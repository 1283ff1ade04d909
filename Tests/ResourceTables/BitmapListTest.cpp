/*
 * Checks the two tables that lead from a numeric id to a resource path, one for images and one for
 * cursors. Totals per folder and per extension guard the image table as a whole, and lists of
 * chosen ids guard single rows, including ids that must have no path. The tables are shared by the
 * tests of the process, and operator[] adds an entry for an unknown id, so the checks read them
 * through helpers that treat a null path like a missing row.
 */
#include "ResourceTables/BitmapList.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace vq {
namespace {

// Other tests' lookups add null entries to the global table; only rows with a path count.
std::map<int32_t, std::string> Rows(const std::map<int32_t, const char*>& map)
{
    // Copied into std::string so that later comparisons go by text; two const char pointers would
    // compare by address.
    std::map<int32_t, std::string> rows;
    for (const auto& [nId, pszPath] : map)
        if (pszPath != nullptr)
            rows.emplace(nId, pszPath);
    return rows;
}

std::string Find(const std::map<int32_t, const char*>& map, int32_t nId)
{
    const auto it = map.find(nId);
    return it == map.end() || it->second == nullptr ? std::string("<none>") : std::string(it->second);
}

// Cuts between the prefix and the last slash: ":/icons/toolbars/tools/X.svg" gives
// "toolbars/tools", and ":/icons/PBComBtU.png" gives an empty name. The path must start with
// ":/icons/", since the prefix is skipped by length and substr() throws on a shorter string.
std::string FolderOf(const std::string& strPath)
{
    const std::string strRelative = strPath.substr(std::string_view(":/icons/").size());
    const size_t nSlash = strRelative.rfind('/');
    return nSlash == std::string::npos ? std::string() : strRelative.substr(0, nSlash);
}

TEST(BitmapList, ImageTableHasEveryRowUnderItsFolder)
{
    const auto rows = Rows(BitmapList().m_bitmaps);
    ASSERT_EQ(rows.size(), 1355u);
    EXPECT_EQ(rows.begin()->first, 132);
    EXPECT_EQ(rows.rbegin()->first, 648005);
    EXPECT_EQ(rows.rbegin()->second, ":/icons/midiconsole/faderKnob_ChannelSlotDM_over.svg");

    std::map<std::string, int> perFolder;
    std::map<std::string, int> perExtension;
    for (const auto& [nId, strPath] : rows) {
        // rfind() with position 0 can match at the very start and nowhere else, so this is a
        // starts-with test. It must come before FolderOf(), which relies on the prefix.
        ASSERT_EQ(strPath.rfind(":/icons/", 0), 0u) << nId;
        ++perFolder[FolderOf(strPath)];
        ++perExtension[strPath.substr(strPath.rfind('.'))];
    }
    // The counts add up to the 1355 rows. A path moved to another folder leaves that total
    // unchanged but alters two entries here. The empty key stands for files directly under
    // :/icons/.
    const std::map<std::string, int> expectedFolders = {{"palettes", 8},
                                                        {"palettes/Accidentals", 15},
                                                        {"palettes/Articulations", 60},
                                                        {"palettes/BarlinesRepeats", 120},
                                                        {"palettes/Clefs", 66},
                                                        {"palettes/Dynamics", 102},
                                                        {"palettes/Expressions", 21},
                                                        {"palettes/KeySignatures", 90},
                                                        {"palettes/Notes", 63},
                                                        {"palettes/Ottavas", 12},
                                                        {"palettes/Rests", 30},
                                                        {"palettes/Tempo", 78},
                                                        {"palettes/TextTools", 78},
                                                        {"palettes/TimeSignatures", 54},
                                                        {"palettes/Tuplets", 21},
                                                        {"guch", 19},
                                                        {"midiconsole", 82},
                                                        {"miniconsole", 51},
                                                        {"other", 12},
                                                        {"statusbar", 30},
                                                        {"sub_window", 16},
                                                        {"task_window", 31},
                                                        {"toolbars", 69},
                                                        {"toolbars/image_editor", 42},
                                                        {"toolbars/input_output", 33},
                                                        {"toolbars/note_editor", 38},
                                                        {"toolbars/playback", 24},
                                                        {"toolbars/print_preview", 3},
                                                        {"toolbars/tools", 84},
                                                        {"", 3}};
    EXPECT_EQ(perFolder, expectedFolders);
    // The spelling of the extension counts, so .png and .PNG are separate entries; 1255 + 97 + 3
    // is again 1355.
    const std::map<std::string, int> expectedExtensions = {{".svg", 1255}, {".png", 97}, {".PNG", 3}};
    EXPECT_EQ(perExtension, expectedExtensions);
}

TEST(BitmapList, ImageIdsAnswerTheirPaths)
{
    struct Case
    {
        int32_t nId;
        const char* pszPath; // null: no entry
    };
    // The order within a group of neighbouring ids is not fixed, so an id cannot be worked out
    // from a variant: 41229 to 41231 run color, white, grey, while 504 to 506 run white, color,
    // grey. The grey partner of 1024 and 1025 is far away at 64294. Several ids may share one
    // path, as 668 and 669 do.
    const Case cases[] = {
        {41229, ":/icons/palettes/Clefs/c01_color.svg"},
        {41230, ":/icons/palettes/Clefs/c01_white.svg"},
        {41231, ":/icons/palettes/Clefs/c01_grey.svg"},
        {41232, nullptr},
        {504, ":/icons/toolbars/Copy_white.svg"},
        {505, ":/icons/toolbars/Copy_color.svg"},
        {506, ":/icons/toolbars/Copy_grey.svg"},
        {501, ":/icons/toolbars/Console_color.png"},
        {682, ":/icons/toolbars/note_editor/DeleteTrack_color.png"},
        {64733, ":/icons/sub_window/minimize_window_up.svg"},
        {64734, ":/icons/sub_window/minimize_window_down.svg"},
        {64735, ":/icons/sub_window/minimize_window_grey.svg"},
        {652, ":/icons/miniconsole/play_down.svg"},
        {653, ":/icons/miniconsole/play_up.svg"},
        {64258, ":/icons/midiconsole/btnSettings_up.svg"},
        {64260, ":/icons/midiconsole/btnSettings_over.svg"},
        {64716, ":/icons/miniconsole/roundKnob_down.svg"},
        {40901, ":/icons/statusbar/NewPage_over.png"},
        {647897, ":/icons/statusbar/NewPage_up_over.svg"},
        {64249, ":/icons/miniconsole/faderKnob_down.svg"},
        {1024, ":/icons/guch/guch_dot_color.svg"},
        {1025, ":/icons/guch/guch_dot_white.svg"},
        {1026, nullptr},
        {64294, ":/icons/guch/guch_dot_grey.svg"},
        {668, ":/icons/miniconsole/faderBar.svg"},
        {669, ":/icons/miniconsole/faderBar.svg"},
        {629, ":/icons/toolbars/tools/Voice 1 Overide_up_over_LM.svg"},
        {631, ":/icons/toolbars/tools/Voice 1 Overide_up_over_LM.svg"},
        {647895, ":/icons/toolbars/tools/Show Voices_grey_DM.svg"},
        {64795, nullptr},
        {572, ":/icons/toolbars/tools/Hidden Objects_hidden_white.svg"},
        {886, ":/icons/toolbars/tools/Hidden Objects_hidden_white.svg"},
        {750, ":/icons/toolbars/tools/Page Setup_color.svg"},
        {64220, ":/icons/toolbars/tools/Page Setup_color.svg"},
        {64305, ":/icons/task_window/Task_Help_color.svg"},
        {64307, nullptr},
        {148, ":/icons/PBComBtU.png"},
        {132, ":/icons/guch/MOUSE.PNG"},
        {878, nullptr},
        {884, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(BitmapList().m_bitmaps, c.nId), c.pszPath ? c.pszPath : "<none>") << c.nId;
}

TEST(BitmapList, CursorTableHasPairsAndSingleFiles)
{
    const auto rows = Rows(BitmapList().m_cursors);
    ASSERT_EQ(rows.size(), 427u);
    EXPECT_EQ(rows.begin()->first, 165);
    EXPECT_EQ(rows.rbegin()->first, 20607);

    std::set<std::string> paths;
    int nPairs = 0;
    for (const auto& [nId, strPath] : rows) {
        ASSERT_EQ(strPath.rfind(":/cursors/palettes/", 0), 0u) << nId;
        // The prefix check above guarantees more than four characters, so the subtraction cannot
        // wrap below zero.
        ASSERT_EQ(strPath.substr(strPath.size() - 4), ".cur") << nId;
        paths.insert(strPath);
        // The suffix has 8 characters, and nIns + 8 must be the full length for it to stand at the
        // end. Searching from the right handles id_ins1__ins.cur, where "_ins" occurs twice.
        const size_t nIns = strPath.rfind("_ins.cur");
        if (nIns == std::string::npos || nIns + 8 != strPath.size())
            continue;
        // A pair is an insert cursor and a delete cursor 512 ids higher with the same stem: 16400
        // is 1NN000_ins.cur and 16912 is 1NN000_del.cur. A partner at another distance is not
        // counted.
        const auto del = rows.find(nId + 512);
        if (del != rows.end() && del->second == strPath.substr(0, nIns) + "_del.cur")
            ++nPairs;
    }
    // Fewer paths than the 427 rows, because ids can share a file: 16529, 16577 and 16833 all give
    // 1EText_ins.cur.
    EXPECT_EQ(paths.size(), 424u);
    EXPECT_EQ(nPairs, 177 + 2) << "the text cursor's two further pairs share its paths";

    struct Case
    {
        int32_t nId;
        const char* pszPath;
    };
    const Case cases[] = {
        {16400, ":/cursors/palettes/1NN000_ins.cur"},
        {16912, ":/cursors/palettes/1NN000_del.cur"},
        {16437, ":/cursors/palettes/1AAccent_ins.cur"},
        {16949, ":/cursors/palettes/1AAccent_del.cur"},
        {16562, ":/cursors/palettes/1TATempo_ins.cur"},
        {17074, ":/cursors/palettes/1TATempo_del.cur"},
        {17078, ":/cursors/palettes/1AaTrem3_del.cur"},
        {16529, ":/cursors/palettes/1EText_ins.cur"},
        {16577, ":/cursors/palettes/1EText_ins.cur"},
        {16833, ":/cursors/palettes/1EText_ins.cur"},
        {16558, ":/cursors/palettes/id_ins1__ins.cur"},
        {20001, ":/cursors/palettes/1ECIRC_A_del.cur"},
        {20011, ":/cursors/palettes/1ecirc_a_ins.cur"},
        {20020, ":/cursors/palettes/1ecirc_j_ins.cur"},
        {18450, ":/cursors/palettes/5NN002_ins.cur"},
        {19288, ":/cursors/palettes/7NN128_ins.cur"},
        {19352, ":/cursors/palettes/8NN128_ins.cur"},
        {17070, ":/cursors/palettes/1Dfp_del.cur"},
        {20022, ":/cursors/palettes/ProgramChange_delDOWN.cur"},
        {1024, ":/cursors/palettes/BUT_D.cur"},
        {1025, ":/cursors/palettes/BUT_X.cur"},
        {16421, nullptr},
        {18962, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(BitmapList().m_cursors, c.nId), c.pszPath ? c.pszPath : "<none>") << c.nId;
}

TEST(BitmapList, LookupOfAnAbsentIdAddsOneNullEntry)
{
    constexpr int32_t kAbsent = 16421;
    // Clears an entry that an earlier lookup may have left; otherwise the size would not grow and
    // the count below would fail.
    BitmapList().m_cursors.erase(kAbsent);
    const size_t nBefore = BitmapList().m_cursors.size();
    // operator[] on a std::map inserts a missing key with a null pointer as its value. The second
    // call finds that entry, so the size grows by one, not two.
    EXPECT_EQ(BitmapList().m_cursors[kAbsent], nullptr);
    EXPECT_EQ(BitmapList().m_cursors[kAbsent], nullptr);
    EXPECT_EQ(BitmapList().m_cursors.size(), nBefore + 1);
    // The table outlives this test, so the added entry is taken out again.
    BitmapList().m_cursors.erase(kAbsent);
}

} // namespace
} // namespace vq
