#include "Score/Setup/DrumPatternList.h"

#include "Score/File/ZAZSaver.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vq {
namespace {

constexpr int kEnd = CDrumData::kOpenEnd;

// The entries as "name:first-last" ("-" alone for an open end), silence unnamed.
std::string Dump(CDrumPatternList& list)
{
    std::string text;
    list.BeginEnumeration();
    CDrumData* p = nullptr;
    while (list.GetNext(p)) {
        if (!text.empty())
            text += ' ';
        text += std::string(p->GetName()) + ':' + std::to_string(p->m_nFirstMeasure) + '-';
        if (p->m_nLastMeasure != kEnd)
            text += std::to_string(p->m_nLastMeasure);
    }
    return text;
}

// The restored state: ordered, covering 0 to the open end without gap or overlap, no empty
// range, no two neighbours of one name.
::testing::AssertionResult IsRestored(CDrumPatternList& list)
{
    std::uint32_t nNext = 0;
    std::string prevName = "\x01";
    list.BeginEnumeration();
    CDrumData* p = nullptr;
    bool bAny = false;
    while (list.GetNext(p)) {
        bAny = true;
        if (static_cast<std::uint32_t>(p->m_nFirstMeasure) != nNext || p->m_nFirstMeasure > p->m_nLastMeasure
            || std::string(p->GetName()) == prevName)
            return ::testing::AssertionFailure() << Dump(list);
        if (!p->GetName().IsEmpty() && p->IsUsefull())
            return ::testing::AssertionFailure() << "events without a pattern file: " << Dump(list);
        prevName = p->GetName();
        nNext = static_cast<std::uint32_t>(p->m_nLastMeasure) + 1;
    }
    if (!bAny || nNext != static_cast<std::uint32_t>(kEnd) + 1)
        return ::testing::AssertionFailure() << Dump(list);
    return ::testing::AssertionSuccess();
}

// A and B as the lists of the cases start: A 0-9, B from 10 on.
CDrumPatternList AThenB()
{
    CDrumPatternList list;
    list.RemoveAll();
    list.Add("A", 0);
    list.Add("B", 10);
    return list;
}

TEST(DrumPatternList, AddingCutsTheEntryThatCoveredTheMeasure)
{
    CDrumPatternList list;
    EXPECT_EQ(Dump(list), "");
    list.RemoveAll();
    EXPECT_EQ(Dump(list), ":0-");
    list.Add("Rock", 0);
    EXPECT_EQ(Dump(list), "Rock:0-");

    struct Case
    {
        const char* name;
        int first;
        const char* expected;
    } cases[] = {
        {"", 5, "A:0-4 :5-9 B:10-"}, {"C", 5, "A:0-4 C:5-9 B:10-"}, {"A", 10, "A:0-"},
        {"B", 3, "A:0-2 B:3-"},      {"", 0, ":0-9 B:10-"},
    };
    for (const Case& c : cases) {
        CDrumPatternList ab = AThenB();
        ASSERT_EQ(Dump(ab), "A:0-9 B:10-");
        ab.Add(c.name, c.first);
        EXPECT_EQ(Dump(ab), c.expected) << c.name << " at " << c.first;
        EXPECT_TRUE(IsRestored(ab));
    }

    // The one-argument form after RemoveAll, as an old score names its pattern.
    CDrumPatternList old;
    old.RemoveAll();
    old.Add("Swing");
    EXPECT_EQ(Dump(old), ":0-0 Swing:1-");
    // The three-argument form, as the stored block lists its entries.
    CDrumPatternList stored;
    stored.RemoveAll();
    stored.Add("A", 2, 4);
    stored.Add("B", 8, kEnd);
    EXPECT_EQ(Dump(stored), ":0-1 A:2-4 :5-7 B:8-");
    EXPECT_EQ(stored.GetNumOfNonSilentTracks(), 2);
    EXPECT_FALSE(stored.IsUsefull()) << "patterns without files play nothing";
}

TEST(DrumPatternList, EnumeratesFromAMeasure)
{
    CDrumPatternList list = AThenB();
    list.SetEnumerationAtMeasure(12);
    CDrumData* p = nullptr;
    ASSERT_TRUE(list.GetNext(p));
    EXPECT_STREQ(p->GetName(), "B");
    EXPECT_FALSE(list.GetNext(p));
    EXPECT_EQ(p, nullptr);
    list.SetEnumerationAtMeasure(-1); // past every range
    EXPECT_FALSE(list.GetNext(p));
    ASSERT_NE(list.GetAtMeasure(9), nullptr);
    EXPECT_STREQ(list.GetAtMeasure(9)->GetName(), "A");
    // A position whose entry is gone reads as the end, never as freed memory.
    list.SetEnumerationAtMeasure(0);
    list.Add("B", 0);
    EXPECT_FALSE(list.GetNext(p));
}

TEST(DrumPatternList, SelectionOperations)
{
    CDrumPatternList list = AThenB();
    list.Add("", 20); // A 0-9, B 10-19, silence from 20
    ASSERT_EQ(Dump(list), "A:0-9 B:10-19 :20-");
    EXPECT_TRUE(list.IsSelectedLast()) << "nothing selected";
    EXPECT_FALSE(list.IsSelectedFirst());

    list.SetSelected(1);
    EXPECT_EQ(list.GetMinBeginMeasureForSelected(), 1);
    EXPECT_EQ(list.GetMaxEndMeasureForSelected(), 998) << "the silence after it is open-ended";
    EXPECT_STREQ(list.GetPrevToSelected()->GetName(), "A");
    EXPECT_STREQ(list.GetNextToSelected()->GetName(), "");
    list.SetSelected(0);
    EXPECT_TRUE(list.IsSelectedFirst());
    EXPECT_EQ(list.GetMinBeginMeasureForSelected(), 0);
    EXPECT_EQ(list.GetMaxEndMeasureForSelected(), 18) << "B keeps at least its last measure";
    EXPECT_FALSE(list.SwapSelectedWithPrev());
    ASSERT_TRUE(list.SwapSelectedWithNext());
    EXPECT_EQ(Dump(list), "B:0-9 A:10-19 :20-");
    EXPECT_STREQ(list.GetPrevToSelected()->GetName(), "B") << "the selection follows the moved entry";

    // Removing the trailing silence lets the pattern before it run to the end.
    list.SetSelected(2);
    list.RemoveSelected();
    EXPECT_EQ(Dump(list), "B:0-9 A:10-");
    // Removing the last named pattern leaves silence behind.
    list.SetSelected(1);
    list.RemoveSelected();
    EXPECT_EQ(Dump(list), "B:0-9 :10-");
    list.SetSelected(-1);
    list.RemoveSelected();
    EXPECT_EQ(Dump(list), "B:0-9 :10-");
    EXPECT_FALSE(list.SwapSelectedWithNext());
}

TEST(DrumPatternList, RandomOperationsKeepTheListRestored)
{
    std::mt19937 random(42);
    const char* names[] = {"", "A", "B", "C"};
    for (int run = 0; run < 200; ++run) {
        CDrumPatternList list;
        list.RemoveAll();
        std::string trace;
        for (int step = 0; step < 30; ++step) {
            const int op = static_cast<int>(random() % 7);
            const char* name = names[random() % 4];
            const int a = static_cast<int>(random() % 40);
            const int b = a + static_cast<int>(random() % 10);
            trace += std::to_string(op) + name + std::to_string(a) + ' ';
            switch (op) {
            case 0:
                list.Add(name);
                break;
            case 1:
                list.Add(name, a);
                break;
            case 2:
                list.Add(name, a, random() % 3 ? b : kEnd);
                break;
            case 3:
                list.SetSelected(static_cast<int>(random() % 4));
                list.RemoveSelected();
                break;
            case 4:
                list.SetSelected(static_cast<int>(random() % 4));
                list.SwapSelectedWithNext();
                break;
            case 5:
                list.SetSelected(static_cast<int>(random() % 4));
                list.SwapSelectedWithPrev();
                break;
            default:
                list.SetSelected(-1);
                list.RemoveSelected();
                break;
            }
            ASSERT_TRUE(IsRestored(list)) << trace;
        }
    }
}

// The score record's block keeps the named entries; silences come back from the ranges.
TEST(DrumPatternList, BlockKeepsNamedEntriesAndRebuildsSilences)
{
    CDrumPatternList list;
    list.RemoveAll();
    list.Add("Rock", 2, 5);
    list.Add("C", 8, 9);
    CZAZSaver saver(CString(""));
    list.Save(saver);
    const test::Bytes block = saver.CopyBuffer();
    EXPECT_EQ(block.size(), 2u + 2 * (4 + 4 + 3) + 4 + 1);

    CDrumPatternList read = AThenB();
    auto loader = test::MakeLoader(block);
    read.Load(*loader);
    EXPECT_EQ(Dump(read), ":0-1 Rock:2-5 :6-7 C:8-9 :10-");
    EXPECT_TRUE(IsRestored(read));

    // Up to version 295 the block is one name, which plays from the second measure on.
    CDrumPatternList old;
    auto oldLoader = test::MakeLoader(test::Fields({{1, 2}, {'A', 1}}), 295);
    old.Load(*oldLoader);
    EXPECT_EQ(Dump(old), ":0-0 A:1-");
}

} // namespace
} // namespace vq
