#include "Score/Model/Chunks/SmallList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vq::TSmallList;

// One step of a script run on a small list and on a vector side by side.
struct ListStep
{
    enum Kind
    {
        kPush,
        kEraseAt,
        kRemove,
        kClear,
        kCopyBack,
        kSwapThrough,
    } kind;
    int32_t value;
    const char* label;
};

// The list after every step holds what the vector holds, in the same order. The script crosses
// from the entries kept in place to heap room and back, and copies and swaps the list in both
// states, where a list of few entries goes wrong first.
template <class List>
void RunListScript(const std::vector<ListStep>& steps)
{
    List list;
    std::vector<int32_t> expected;
    for (const ListStep& step : steps) {
        switch (step.kind) {
        case ListStep::kPush:
            list.push_back(step.value);
            expected.push_back(step.value);
            break;
        case ListStep::kEraseAt:
            list.erase(list.begin() + step.value);
            expected.erase(expected.begin() + step.value);
            break;
        case ListStep::kRemove:
            list.remove(step.value);
            std::erase(expected, step.value);
            break;
        case ListStep::kClear:
            list.clear();
            expected.clear();
            break;
        case ListStep::kCopyBack: {
            // A copy holds the same entries, and the original is what it was.
            const List copy = list;
            EXPECT_TRUE(copy == expected) << step.label;
            List assigned;
            assigned.push_back(-1);
            assigned.push_back(-2);
            assigned.push_back(-3);
            assigned = copy;
            list = assigned;
            break;
        }
        case ListStep::kSwapThrough: {
            // Swapped out and back through a list of another state: in place, or on the heap.
            List other;
            for (int32_t n = 0; n < step.value; ++n)
                other.push_back(100 + n);
            list.swap(other);
            EXPECT_EQ(list.size(), static_cast<size_t>(step.value)) << step.label;
            EXPECT_TRUE(other == expected) << step.label;
            list.swap(other);
            break;
        }
        }
        ASSERT_TRUE(list == expected) << step.label;
        ASSERT_EQ(list.size(), expected.size()) << step.label;
        ASSERT_EQ(list.empty(), expected.empty()) << step.label;
        if (!expected.empty()) {
            EXPECT_EQ(list.front(), expected.front()) << step.label;
            EXPECT_EQ(list.back(), expected.back()) << step.label;
            EXPECT_EQ(list[expected.size() - 1], expected.back()) << step.label;
        }
    }
}

const std::vector<ListStep>& ListScript()
{
    static const std::vector<ListStep> steps = {
        {ListStep::kPush, 7, "one entry"},
        {ListStep::kCopyBack, 0, "copy of one entry"},
        {ListStep::kSwapThrough, 5, "swapped with a heap list"},
        {ListStep::kPush, 8, "two entries"},
        {ListStep::kPush, 9, "three entries: past the room in place"},
        {ListStep::kPush, 7, "a repeated entry"},
        {ListStep::kPush, 10, "five entries: the heap room grows again"},
        {ListStep::kCopyBack, 0, "copy of a heap list"},
        {ListStep::kSwapThrough, 1, "swapped with a list in place"},
        {ListStep::kEraseAt, 0, "the first taken out"},
        {ListStep::kEraseAt, 3, "the last taken out"},
        {ListStep::kEraseAt, 1, "a middle one taken out"},
        {ListStep::kRemove, 42, "a value not listed"},
        {ListStep::kPush, 8, "the value again"},
        {ListStep::kRemove, 8, "every occurrence"},
        {ListStep::kClear, 0, "emptied"},
        {ListStep::kPush, 1, "filled again"},
        {ListStep::kPush, 2, "filled again, second"},
        {ListStep::kPush, 3, "filled again, third"},
        {ListStep::kRemove, 1, "the first by value"},
        {ListStep::kEraseAt, 0, "down to one"},
        {ListStep::kEraseAt, 0, "down to none"},
        {ListStep::kSwapThrough, 0, "swapped with an empty list"},
    };
    return steps;
}

TEST(SmallList, FollowsAVectorInPlaceAndOnTheHeap)
{
    {
        SCOPED_TRACE("two entries in place");
        RunListScript<TSmallList<int32_t, 2>>(ListScript());
    }
    {
        SCOPED_TRACE("one entry in place");
        RunListScript<TSmallList<int32_t, 1>>(ListScript());
    }
    {
        // Room in place wider than the heap pointer it shares.
        SCOPED_TRACE("four entries in place");
        RunListScript<TSmallList<int32_t, 4>>(ListScript());
    }
}

} // namespace
