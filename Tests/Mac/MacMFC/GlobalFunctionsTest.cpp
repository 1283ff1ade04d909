/*
 * Runs helper functions for substrings, paths and message boxes over tables of inputs and compares
 * both the return value and the output. Output strings and buffers are filled beforehand, so an
 * untouched result can be told from a written one. The message box presenter is shared state: its
 * test needs none set at the start and sets null again at the end.
 */
#include "Mac/MacMFC/GlobalFunctions.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

TEST(AfxExtractSubStringTest, TakesTheFieldBetweenSeparators)
{
    struct Case
    {
        const char* text;
        int index;
        bool expected;
        const char* result;
    };
    // An empty text still counts as one empty field: index 0 succeeds with "", index 1 fails. A
    // failed lookup also empties the result, so only the return value tells the two apart.
    const Case cases[] = {
        {"a|b|c", 0, true, "a"}, {"a|b|c", 1, true, "b"}, {"a|b|c", 2, true, "c"},
        {"a|b|c", 3, false, ""}, {"a||c", 1, true, ""},   {"|", 1, true, ""},
        {"", 0, true, ""},       {"", 1, false, ""},      {"abc", 0, true, "abc"},
    };
    for (const Case& c : cases) {
        CString result("old");
        EXPECT_EQ(AfxExtractSubString(result, c.text, c.index, '|'), c.expected) << c.text << " #" << c.index;
        EXPECT_EQ(result, c.result) << c.text << " #" << c.index;
    }

    // Null text differs from an index that is too high: the call fails too, but the old result
    // stays.
    CString result("old");
    EXPECT_FALSE(AfxExtractSubString(result, nullptr, 0, '|'));
    EXPECT_EQ(result, "old");
}

TEST(AfxPathTest, FileTitleAndExtensionLookOnlyAtTheFileName)
{
    struct Case
    {
        const char* path;
        const char* title;
        const char* extension;
    };
    const Case cases[] = {
        {"/x/y/song.zaz", "song", ".zaz"},
        {"/home/j.doe/Etude", "Etude", ""},
        {"/home/j.doe/Etude.v2.zaz", "Etude.v2", ".zaz"},
        {"song.zaz", "song", ".zaz"},
        {"noext", "noext", ""},
        {"/x/y/", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        char szTitle[64];
        std::memset(szTitle, 'x', sizeof szTitle);
        EXPECT_EQ(AfxGetFileTitle(c.path, szTitle, sizeof szTitle), 0) << c.path;
        EXPECT_STREQ(szTitle, c.title) << c.path;

        const char* pszExtension = PathFindExtension(c.path);
        EXPECT_STREQ(pszExtension, c.extension) << c.path;
        // The upper bound includes the terminator of the path. For "noext" the returned empty
        // string must therefore lie outside the path altogether, not at its end.
        const bool bInPath = pszExtension >= c.path && pszExtension <= c.path + std::strlen(c.path);
        EXPECT_EQ(bInPath, *c.extension != '\0') << c.path;
    }
}

TEST(AfxPathTest, FileTitleKeepsToTheBuffer)
{
    char szTitle[8];
    std::memset(szTitle, 'x', sizeof szTitle);
    // The size counts the terminator: 5 leaves four letters and the zero at index 4, so index 5
    // keeps its fill.
    AfxGetFileTitle("/a/Symphony.zaz", szTitle, 5);
    EXPECT_STREQ(szTitle, "Symp");
    EXPECT_EQ(szTitle[5], 'x');

    szTitle[0] = 'x';
    AfxGetFileTitle("/a/Symphony.zaz", szTitle, 0);
    EXPECT_EQ(szTitle[0], 'x');
}

TEST(AfxPathTest, FullPathJoinsTheCurrentFolder)
{
    // With a null buffer getcwd allocates the result itself, so it has to be released with free.
    const std::unique_ptr<char, decltype(&std::free)> pszCurrent(::getcwd(nullptr, 0), &std::free);
    ASSERT_NE(pszCurrent, nullptr);
    const std::string strCurrent = pszCurrent.get();
    const std::string strLong(300, 'n');
    struct Case
    {
        const char* name;
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {"relative name", "song.zaz", strCurrent + "/song.zaz"},
        {"dot parts stay", "./a/../b.zaz", strCurrent + "/./a/../b.zaz"},
        {"absolute path stays", "/x/./y/../z.zaz", "/x/./y/../z.zaz"},
        {"long result is cut to 259 bytes", strLong, (strCurrent + "/" + strLong).substr(0, 259)},
    };
    for (const Case& c : cases) {
        char szPath[260];
        EXPECT_TRUE(AfxFullPath(szPath, c.path.c_str())) << c.name;
        EXPECT_EQ(std::string(szPath), c.expected) << c.name;
    }

    char szPath[260] = "untouched";
    EXPECT_FALSE(AfxFullPath(szPath, nullptr));
    EXPECT_STREQ(szPath, "untouched");
}

TEST(AfxPathTest, ComparePathIgnoresAsciiCase)
{
    EXPECT_TRUE(AfxComparePath("/Music/Song.ZAZ", "/music/song.zaz"));
    EXPECT_FALSE(AfxComparePath("/music/song.zaz", "/music/song.zaz "));
}

TEST(AfxMessageBoxTest, WithoutWindowsABoxGoesToThePresenterOrIsNotShown)
{
    EXPECT_EQ(AfxMessageBox("No window here", kMbOk), 0) << "no presenter: the box could not be shown";

    // A lambda without captures can still reach a static local. The list outlives one run of the
    // test, hence the clear.
    static std::vector<std::string> shown;
    shown.clear();
    AfxSetMessageBoxPresenter([](const char* lpszText, const char* lpszCaption, unsigned int nType) {
        shown.push_back(std::string(lpszText) + "|" + lpszCaption + "|" + std::to_string(nType));
        return 6;
    });
    // The first argument comes out as the caption and the second as the text; 0x24 is printed as
    // 36, and the presenter's 6 becomes the return value.
    EXPECT_EQ(AfxDoMessageBox("VelzaQuorn Vantor", "Prompt", 0x24, 0), 6);
    AfxSetMessageBoxPresenter(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"Prompt|VelzaQuorn Vantor|36"});
}

} // namespace
} // namespace vq
