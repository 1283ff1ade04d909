/*
 * Checks the recent file list as an array with a fixed number of slots: adding, removing, saving
 * to the profile and reading back. Unused slots hold empty strings, and the helper Entries copies
 * every slot so that each test can compare the whole list at once.
 */
#include "Mac/MacMFC/App/RecentFileList.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Exception.h"
#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

std::vector<std::string> Entries(const CRecentFileList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetSize(); ++i)
        entries.emplace_back(list[i].GetString());
    return entries;
}

class RecentFileListTest : public ProfileFixture
{
protected:
    // Four slots, stored in the profile under File1 to File4.
    CRecentFileList m_list{0, "Recent File List", "File%d", 4};
};

TEST_F(RecentFileListTest, AddKeepsTheMostRecentFirstAndMovesKnownPathsUp)
{
    for (const char* path : {"/s/A", "/s/B", "/s/C", "/s/D", "/s/E"})
        m_list.Add(path);
    // The fifth path pushes out the oldest, "/s/A".
    EXPECT_EQ(Entries(m_list), (std::vector<std::string>{"/s/E", "/s/D", "/s/C", "/s/B"}));

    m_list.Add("/s/C");
    EXPECT_EQ(Entries(m_list), (std::vector<std::string>{"/s/C", "/s/E", "/s/D", "/s/B"}));

    // The comparison ignores case, so this is entry 2 again, not a new one.
    m_list.Add("/S/d");
    EXPECT_EQ(Entries(m_list), (std::vector<std::string>{"/S/d", "/s/C", "/s/E", "/s/B"}));
}

TEST_F(RecentFileListTest, RemoveMovesLaterEntriesUp)
{
    for (const char* path : {"/s/D", "/s/C", "/s/B", "/s/A"})
        m_list.Add(path);
    // The list reads A, B, C, D, as the last path added comes first. Index 1 is therefore B, and
    // the freed last slot becomes empty.
    m_list.Remove(1);
    EXPECT_EQ(Entries(m_list), (std::vector<std::string>{"/s/A", "/s/C", "/s/D", ""}));
}

TEST_F(RecentFileListTest, AnOverlongPathThrowsAndLeavesTheListAlone)
{
    m_list.Add("/s/A");
    // The slash makes the path one character longer than kMaxPath.
    const std::string longPath = "/" + std::string(CRecentFileList::kMaxPath, 'x');
    try {
        m_list.Add(longPath.c_str());
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badPath);
        e->Delete();
    }
    EXPECT_EQ(Entries(m_list), (std::vector<std::string>{"/s/A", "", "", ""}));
}

TEST_F(RecentFileListTest, WriteListLeavesGapsInTheNumberingAndReadListRestoresPositions)
{
    m_list[0] = "/s/A";
    m_list[2] = "/s/C";
    m_list[3] = "/s/D";
    // Slot 1 is empty, so WriteList has to erase this old value. Otherwise the next ReadList would
    // bring it back.
    Store().SetString("Recent File List", "File2", "/stale");
    m_list.WriteList();

    EXPECT_STREQ(Store().GetString("Recent File List", "File1", "-"), "/s/A");
    EXPECT_STREQ(Store().GetString("Recent File List", "File2", "-"), "-");
    EXPECT_STREQ(Store().GetString("Recent File List", "File4", "-"), "/s/D");

    CRecentFileList reread(0, "Recent File List", "File%d", 4);
    reread.ReadList();
    EXPECT_EQ(Entries(reread), (std::vector<std::string>{"/s/A", "", "/s/C", "/s/D"}));
}

TEST_F(RecentFileListTest, AnEmptyListDisablesTheFirstRecentFileCommand)
{
    CTestCmdUI cmdUI;
    cmdUI.m_nID = 57616;
    cmdUI.m_pMenu = nullptr;
    // Enabled first, so the disabled state can only come from UpdateMenu.
    cmdUI.Enable(true);
    m_list.UpdateMenu(&cmdUI);
    EXPECT_FALSE(cmdUI.m_bEnabled);
}

} // namespace
} // namespace vq::test
