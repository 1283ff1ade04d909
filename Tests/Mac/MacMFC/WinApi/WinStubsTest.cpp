#include "Mac/MacMFC/WinApi/WinStubs.h"

#include "Mac/MacMFC/Rect.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

TEST(WinStubsTest, FontEnumerationNeverCallsBack)
{
    std::vector<std::string> names;
    auto collect = [](const void*, const void*, uint32_t, int64_t lParam) -> int {
        reinterpret_cast<std::vector<std::string>*>(lParam)->push_back("font");
        return 1;
    };
    const auto lParam = reinterpret_cast<int64_t>(&names);
    EXPECT_EQ(vq::EnumFontFamiliesExA(nullptr, nullptr, collect, lParam, 0), 0);
    EXPECT_EQ(vq::EnumFontFamiliesExW(nullptr, nullptr, collect, lParam, 0), 0);
    EXPECT_TRUE(names.empty());
}

TEST(WinStubsTest, StubsWithBuffersLeaveThemAlone)
{
    struct Case
    {
        const char* name;
        std::function<long long(char* buffer, int size)> call;
    };
    const Case cases[] = {
        {"GetWindowTextA", [](char* b, int n) { return vq::GetWindowTextA(nullptr, b, n); }},
        {"GetClassNameA", [](char* b, int n) { return vq::GetClassNameA(nullptr, b, n); }},
        {"GetFullPathNameA", [](char* b, int n) { return vq::GetFullPathNameA("a.zaz", n, b, nullptr); }},
        {"SHGetSpecialFolderPathA", [](char* b, int) { return vq::SHGetSpecialFolderPathA(nullptr, b, 0, 1); }},
        {"RegQueryValueExA",
         [](char* b, int) {
             uint32_t type = 77, size = 16;
             const long long result =
                 vq::RegQueryValueExA(nullptr, "v", nullptr, &type, reinterpret_cast<uint8_t*>(b), &size);
             return result + (type != 77) + (size != 16);
         }},
    };
    for (const Case& c : cases) {
        char buffer[16] = "untouched";
        EXPECT_EQ(c.call(buffer, sizeof buffer), 0) << c.name;
        EXPECT_STREQ(buffer, "untouched") << c.name;
    }
}

TEST(WinStubsTest, ModuleFileNameIsAlwaysEmptyAndTerminated)
{
    vq::test::ScopedEnvironment quiet("VQ_NOT_IMPLEMENTED", "ignore");
    char one[1] = {'x'};
    EXPECT_EQ(vq::GetModuleFileName(nullptr, one, 1), 0u);
    EXPECT_EQ(one[0], '\0');
    char none[1] = {'x'};
    EXPECT_EQ(vq::GetModuleFileName(nullptr, none, 0), 0u); // no room, nothing written
    EXPECT_EQ(none[0], 'x');
}

TEST(WinStubsTest, StubsWithOutputsOrConditionalResults)
{
    int low = 5, high = 9;
    EXPECT_EQ(vq::GetScrollRange(nullptr, 0, &low, &high), 0);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);

    EXPECT_EQ(vq::ShowScrollBar(nullptr, 0, 0), 1);
    EXPECT_EQ(vq::ShowScrollBar(nullptr, 0, 1), 0);

    int menu = 0;
    EXPECT_EQ(vq::IsMenu(&menu), 1);
    EXPECT_EQ(vq::IsMenu(nullptr), 0);

    vq::tagRECT rect{1, 2, 3, 4};
    EXPECT_EQ(vq::MapDialogRect(nullptr, &rect), 1);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 4);

    EXPECT_EQ(vq::RegCreateKeyExA(nullptr, "k", 0, nullptr, 0, 0, nullptr, nullptr, nullptr), 110);
    EXPECT_EQ(vq::VirtualProtect(&menu, sizeof menu, 0, nullptr), 1);
}

} // namespace
