/*
 * Runs the same tables of edits and size changes over CPtrArray, CStringArray and CArray, so that
 * the array kinds are held to the same behaviour. Fill turns a word into elements, one operation
 * edits the array, and Word turns the result back into text for the comparison. A probe subclass
 * exposes the allocated count for the growth tests. The ownership tests watch the reference count
 * of a CString to see when elements are copied, moved or released.
 */
#include "Mac/MacMFC/Array.h"
#include "Mac/MacMFC/PtrArray.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/StringArray.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vq::test_array {

namespace {

// Arrays are written as words: a letter is an element, '.' an empty slot (null pointer or
// empty string).
char g_letters[26];

// The unnamed second parameter only selects the overload by element type. Apart from '.', a letter
// must lie between 'a' and 'z' because it becomes an index: 'c' gives &g_letters[2].
void* MakeElement(char letter, void*)
{
    return letter == '.' ? nullptr : &g_letters[letter - 'a'];
}

CString MakeElement(char letter, const CString&)
{
    return letter == '.' ? CString() : CString(letter, 1);
}

// Undoes MakeElement through the distance from the start of g_letters, so &g_letters[2] gives 'c'.
// The subtraction has a meaning only for pointers into that array.
char LetterOf(const void* element)
{
    return element == nullptr ? '.' : static_cast<char>('a' + (static_cast<const char*>(element) - g_letters));
}

char LetterOf(const CString& element)
{
    return element.IsEmpty() ? '.' : element[0];
}

// Takes the element type from what GetAt returns, without reference and const, so that the helpers
// work for template and non-template arrays alike.
template <class ARRAY>
using ElementOf = std::decay_t<decltype(std::declval<ARRAY&>().GetAt(0))>;

template <class ARRAY>
ElementOf<ARRAY> Make(char letter)
{
    // The default-made element is a tag: its type picks the overload and its value is ignored.
    return MakeElement(letter, ElementOf<ARRAY>());
}

template <class ARRAY>
std::string Word(const ARRAY& array)
{
    std::string word;
    for (int i = 0; i < array.GetSize(); ++i)
        word += LetterOf(array.GetAt(i));
    return word;
}

template <class ARRAY>
void Fill(ARRAY& array, const char* word)
{
    for (; *word != '\0'; ++word)
        array.Add(Make<ARRAY>(*word));
}

// Sees the allocated element count that the array keeps.
template <class ARRAY>
class CCapacityProbe : public ARRAY
{
public:
    // The this-> is required: the base class depends on the template parameter, so the bare name
    // would not be looked up there.
    int Capacity() const { return this->m_nMaxSize; }
};

enum class Op
{
    InsertAt,
    InsertArray,
    RemoveAt,
    SetAtGrow,
    Append,
    AppendSelf,
    Copy,
    CopySelf,
    SetSize,
    ShrinkThenGrow
};

// One edit: start fills the array, op is applied, and expected is the word that must remain. The
// meaning of index and count depends on op: for SetSize, index is the new size; for
// ShrinkThenGrow, index is the first size and count the second. Fields that an operation does not
// use are 0 or empty.
struct EditCase
{
    const char* name;
    const char* start;
    Op op;
    int index;
    char element;
    int count;
    const char* other;
    const char* expected;
    int expectedResult;
};

// Inserting 'b' twice at index 3 of "a" gives "a..bb", because the skipped slots 1 and 2 must be
// filled with empty elements. In the last row "abcd" is cut to size 1 and grown to 3; it must read
// "a.." and not bring back "abc".
const EditCase kEditCases[] = {
    {"InsertAt inside moves later elements up", "abc", Op::InsertAt, 1, 'x', 2, "", "axxbc", 0},
    {"InsertAt at the end", "ab", Op::InsertAt, 2, 'c', 1, "", "abc", 0},
    {"InsertAt beyond the size leaves empty slots", "a", Op::InsertAt, 3, 'b', 2, "", "a..bb", 0},
    {"InsertAt of an array", "ad", Op::InsertArray, 1, 0, 0, "bc", "abcd", 0},
    {"InsertAt of an empty array", "ab", Op::InsertArray, 1, 0, 0, "", "ab", 0},
    {"RemoveAt inside", "abcd", Op::RemoveAt, 1, 0, 2, "", "ad", 0},
    {"RemoveAt of the tail", "abcd", Op::RemoveAt, 3, 0, 1, "", "abc", 0},
    {"SetAtGrow beyond the size", "a", Op::SetAtGrow, 3, 'd', 0, "", "a..d", 0},
    {"SetAtGrow inside", "ab", Op::SetAtGrow, 0, 'x', 0, "", "xb", 0},
    {"Append returns the old size", "ab", Op::Append, 0, 0, 0, "cd", "abcd", 2},
    {"Append to an empty array", "", Op::Append, 0, 0, 0, "cd", "cd", 0},
    {"Append of itself", "ab", Op::AppendSelf, 0, 0, 0, "", "abab", 2},
    {"Copy", "abc", Op::Copy, 0, 0, 0, "xy", "xy", 0},
    {"Copy of itself", "abc", Op::CopySelf, 0, 0, 0, "", "abc", 0},
    {"SetSize grows with empty slots", "ab", Op::SetSize, 4, 0, 0, "", "ab..", 0},
    {"SetSize shrinks", "abcd", Op::SetSize, 1, 0, 0, "", "a", 0},
    {"slots coming back into use are empty", "abcd", Op::ShrinkThenGrow, 1, 0, 3, "", "a..", 0},
};

// Each row gets fresh arrays, so rows cannot influence each other. The result stays 0 except for
// the two Append operations, which return the size before appending.
template <class ARRAY>
void RunEditCases()
{
    for (const EditCase& c : kEditCases) {
        ARRAY array;
        Fill(array, c.start);
        ARRAY other;
        Fill(other, c.other);
        int result = 0;
        switch (c.op) {
        case Op::InsertAt:
            array.InsertAt(c.index, Make<ARRAY>(c.element), c.count);
            break;
        case Op::InsertArray:
            array.InsertAt(c.index, &other);
            break;
        case Op::RemoveAt:
            array.RemoveAt(c.index, c.count);
            break;
        case Op::SetAtGrow:
            array.SetAtGrow(c.index, Make<ARRAY>(c.element));
            break;
        case Op::Append:
            result = array.Append(other);
            break;
        case Op::AppendSelf:
            // Source and target are one object, so the length to copy has to be the one from
            // before the growth: "ab" becomes "abab" and 2 is returned.
            result = array.Append(array);
            break;
        case Op::Copy:
            array.Copy(other);
            break;
        case Op::CopySelf:
            array.Copy(array);
            break;
        case Op::SetSize:
            array.SetSize(c.index);
            break;
        case Op::ShrinkThenGrow:
            array.SetSize(c.index);
            array.SetSize(c.count);
            break;
        }
        EXPECT_EQ(Word(array), c.expected) << c.name;
        EXPECT_EQ(result, c.expectedResult) << c.name;
    }
}

// Holds a sequence of SetSize calls and the allocated count expected after the last one. A grow-by
// of -1 keeps the value already stored in the array.
struct GrowthCase
{
    const char* name;
    std::vector<std::pair<int, int>> sizes; // SetSize(new size, grow-by) in order
    int expectedCapacity;
};

// With a stored grow-by of 0 the step is an eighth of the current size, held between 4 and 1024,
// and the new capacity is the larger of the asked size and the old capacity plus the step. From 96
// the step is 12, giving 108. From 8200 it would be 1025, is cut to 1024 and gives 9224. From 1,
// the sum 1 + 4 = 5 loses against an asked size of 20.
const GrowthCase kGrowthCases[] = {
    {"first allocation is exact", {{1, 0}}, 1},
    {"second growth is max(2, 1 + 4)", {{1, 0}, {2, -1}}, 5},
    {"an eighth of 96 is the step", {{96, 0}, {100, -1}}, 108},
    {"a size of 32 steps by 4", {{32, 0}, {33, -1}}, 36},
    {"a size above 8199 steps by 1024", {{8200, 0}, {8201, -1}}, 9224},
    {"a stored grow-by is kept by -1", {{5, 10}, {6, -1}}, 15},
    {"a new size beyond the step", {{1, 0}, {20, -1}}, 20},
    {"growing within the capacity", {{1, 0}, {2, -1}, {4, -1}}, 5},
    {"shrinking keeps the storage", {{8, 0}, {2, -1}}, 8},
    {"size 0 frees the storage", {{8, 0}, {0, -1}}, 0},
};

template <class ARRAY>
void RunGrowthCases()
{
    for (const GrowthCase& c : kGrowthCases) {
        CCapacityProbe<ARRAY> array;
        for (const auto& [size, growBy] : c.sizes)
            array.SetSize(size, growBy);
        EXPECT_EQ(array.Capacity(), c.expectedCapacity) << c.name;
        EXPECT_EQ(array.GetSize(), c.sizes.back().first) << c.name;
        // The data pointer must be null exactly when nothing is allocated.
        EXPECT_EQ(array.GetData() == nullptr, c.expectedCapacity == 0) << c.name;
    }
}

template <class ARRAY>
void RunFreeExtra()
{
    CCapacityProbe<ARRAY> array;
    Fill(array, "ab");
    // Fill adds one element at a time: the first allocates exactly 1 slot, the second grows to
    // max(2, 1 + 4) = 5.
    ASSERT_EQ(array.Capacity(), 5);
    array.FreeExtra();
    EXPECT_EQ(array.Capacity(), 2);
    EXPECT_EQ(Word(array), "ab");

    // Removing the elements empties the array but keeps its two slots; FreeExtra then has to bring
    // the capacity down to 0 and the pointer to null.
    array.RemoveAt(0, 2);
    EXPECT_EQ(array.Capacity(), 2);
    array.FreeExtra();
    EXPECT_EQ(array.Capacity(), 0);
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(ArrayEditTest, PointerArray)
{
    RunEditCases<CPtrArray>();
}
TEST(ArrayEditTest, StringArray)
{
    RunEditCases<CStringArray>();
}
TEST(ArrayEditTest, TemplateArrayOfStrings)
{
    RunEditCases<CArray<CString>>();
}

TEST(ArrayGrowthTest, PointerArray)
{
    RunGrowthCases<CPtrArray>();
}
TEST(ArrayGrowthTest, StringArray)
{
    RunGrowthCases<CStringArray>();
}
TEST(ArrayGrowthTest, TemplateArray)
{
    RunGrowthCases<CArray<int>>();
}

TEST(ArrayGrowthTest, FreeExtraFitsTheStorageToTheSize)
{
    RunFreeExtra<CPtrArray>();
    RunFreeExtra<CStringArray>();
    RunFreeExtra<CArray<CString>>();
}

TEST(StringArrayOwnershipTest, StringsAreReleasedWhenTheyLeaveUseAndMovedOtherwise)
{
    // nRefs counts the CString objects sharing one text, so 2 means this local and one array slot.
    const CString text("text");
    {
        CStringArray array;
        array.SetSize(3);
        array.SetAt(2, text);
        EXPECT_EQ(text.GetData()->nRefs, 2);
        array.SetSize(2);
        EXPECT_EQ(text.GetData()->nRefs, 1) << "shrinking releases";

        array.SetAt(0, text);
        // Two empty slots go in front, so "t." becomes "..t." and the text now sits at index 2,
        // the slot removed further down.
        array.InsertEmpty(0, 2);
        EXPECT_EQ(text.GetData()->nRefs, 2) << "making a gap moves, it does not copy";
        EXPECT_EQ(Word(array), "..t.");
        array.SetSize(100);
        EXPECT_EQ(text.GetData()->nRefs, 2) << "growing moves, it does not copy";

        array.RemoveAt(2);
        EXPECT_EQ(text.GetData()->nRefs, 1) << "RemoveAt releases";
        // Puts a shared reference back, so that the end of the scope has something to release.
        array.SetAt(0, text);
    }
    EXPECT_EQ(text.GetData()->nRefs, 1) << "the destructor releases";
}

// The argument refers to a slot in storage that the call itself may replace, so its value has to
// outlive the old storage until the new slots are filled.
TEST(StringArrayOwnershipTest, AnElementOfTheArrayItselfSurvivesTheGrowthItCauses)
{
    CStringArray array;
    array.Add("keep");
    array.SetAtGrow(40, array[0]);
    // The size is 41 before this call. Inserting 50 elements at index 1 makes 91 and pushes the
    // element at 40 up to 90, while index 40 now holds one of the inserted copies.
    array.InsertAt(1, array[0], 50);
    EXPECT_EQ(array.GetSize(), 91);
    EXPECT_EQ(array[40], "keep");
    EXPECT_EQ(array[90], "keep");
}

TEST(StringArrayOwnershipTest, PlainTextsBecomeStrings)
{
    CStringArray array;
    // The word goes from ".b" to "a.b" with the insertion, and to "axb" once the empty slot is
    // set.
    array.SetAtGrow(1, "b");
    array.InsertAt(0, "a");
    array.SetAt(1, "x");
    EXPECT_EQ(Word(array), "axb");
}

TEST(TemplateArrayTest, NewElementsStartAsZeroBytes)
{
    // A plain struct without constructors or initialisers, so zeros can only come from the array
    // clearing the slots.
    struct Record
    {
        int number;
        double value;
        char name[8];
    };
    CArray<Record> array;
    array.SetSize(3);
    // Dirties the last slot before it leaves use. Shrinking to 1 keeps the storage, so old bytes
    // would show up after growing again if the slots were not cleared.
    array[2] = Record{7, 1.5, "abc"};
    array.SetSize(1);
    array.SetSize(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(array[i].number, 0) << i;
        EXPECT_EQ(array[i].value, 0.0) << i;
        EXPECT_EQ(array[i].name[0], '\0') << i;
    }
}

TEST(TemplateArrayTest, ElementsThatLeaveUseAreDestroyed)
{
    const CString text("text");
    {
        CArray<CString> array;
        array.Add(text);
        array.Add(text);
        array.Add(text);
        // One reference is the local text, the other three are the array elements; each element
        // leaving the array must lower the count by one.
        EXPECT_EQ(text.GetData()->nRefs, 4);
        array.SetSize(2);
        EXPECT_EQ(text.GetData()->nRefs, 3);
        array.RemoveAt(0);
        EXPECT_EQ(text.GetData()->nRefs, 2);
    }
    EXPECT_EQ(text.GetData()->nRefs, 1);
}

} // namespace

} // namespace vq::test_array
