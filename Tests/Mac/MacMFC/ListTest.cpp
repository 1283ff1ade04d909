/*
 * Tests the linked lists through words: each element is the address of a letter, so a whole list
 * can be compared with a string. Fill builds a list, Word and WordBackwards read it along the next
 * and previous links, and a probe subclass counts the blocks and free nodes behind it. The later
 * tests cover searching, the release of string elements in the template list and the typed pointer
 * wrapper.
 */
#include "Mac/MacMFC/List.h"
#include "Mac/MacMFC/PtrList.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/TypedPtrList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vq::test_list {

namespace {

// Elements are the addresses of letters, so that a list reads back as a word.
char g_letters[26];

// Takes lowercase letters only; another character would index outside the 26 entries.
void* Item(char letter)
{
    return &g_letters[letter - 'a'];
}

// Turns each pointer back into a letter by its distance from g_letters, so the list may hold only
// pointers made by Item. GetNext returns the current element and moves pos on, to null after the
// tail.
std::string Word(const CPtrList& list)
{
    std::string word;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        word += static_cast<char>('a' + (static_cast<char*>(list.GetNext(pos)) - g_letters));
    return word;
}

// Walks from the tail but puts each letter in front, so an intact list gives the same word as
// Word. A difference means that the previous links disagree with the next links.
std::string WordBackwards(const CPtrList& list)
{
    std::string word;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        word.insert(word.begin(), static_cast<char>('a' + (static_cast<char*>(list.GetPrev(pos)) - g_letters)));
    return word;
}

void Fill(CPtrList& list, const char* word)
{
    for (; *word != '\0'; ++word)
        list.AddTail(Item(*word));
}

// Sees the block chain and free list that the list keeps.
class CPtrListProbe : public CPtrList
{
public:
    using CPtrList::CPtrList;

    // Follows the chain of allocated blocks; each block holds as many nodes as the block size
    // given to the constructor.
    int BlockCount() const
    {
        int n = 0;
        for (const CPlex* p = m_pBlocks; p != nullptr; p = p->pNext)
            ++n;
        return n;
    }
    // Counts nodes that are allocated but hold no element, so nodes in use plus this count equal
    // the capacity of all blocks.
    int FreeNodeCount() const
    {
        int n = 0;
        for (const CNode* p = m_pNodeFree; p != nullptr; p = p->pNext)
            ++n;
        return n;
    }
};

// Each way of emptying a list must end in the same state: no blocks, no free nodes and null ends.
// Free nodes live inside the blocks, so a free list kept after the blocks are gone would dangle.
TEST(ListBlocksTest, BecomingEmptyFreesEveryBlockAndTheNextAddStartsAFreshOne)
{
    struct Case
    {
        const char* name;
        std::function<void(CPtrList&)> empty;
    };
    const Case cases[] = {
        {"RemoveHead",
         [](CPtrList& l) {
             while (!l.IsEmpty())
                 l.RemoveHead();
         }},
        {"RemoveTail",
         [](CPtrList& l) {
             while (!l.IsEmpty())
                 l.RemoveTail();
         }},
        {"RemoveAt",
         [](CPtrList& l) {
             // Removes from the middle: index 6 of 12 at first, the tail when two are left, and
             // finally index 0.
             while (!l.IsEmpty())
                 l.RemoveAt(l.FindIndex(l.GetCount() / 2));
         }},
        {"RemoveAll", [](CPtrList& l) { l.RemoveAll(); }},
    };
    for (const Case& c : cases) {
        CPtrListProbe list(10);
        // Twelve elements at ten per block need two blocks.
        Fill(list, "abcdefghijkl");
        ASSERT_EQ(list.BlockCount(), 2) << c.name;

        c.empty(list);
        EXPECT_EQ(list.GetCount(), 0) << c.name;
        EXPECT_EQ(list.BlockCount(), 0) << c.name;
        EXPECT_EQ(list.FreeNodeCount(), 0) << c.name;
        EXPECT_EQ(list.GetHeadPosition(), nullptr) << c.name;
        EXPECT_EQ(list.GetTailPosition(), nullptr) << c.name;

        list.AddTail(Item('z'));
        EXPECT_EQ(list.BlockCount(), 1) << c.name;
        // The fresh block has ten nodes and one is in use.
        EXPECT_EQ(list.FreeNodeCount(), 9) << c.name;
        EXPECT_EQ(Word(list), "z") << c.name;
    }
}

// With four nodes per block, a, b and c leave one node free. Removing b makes two: d takes b's
// node, e takes the last one, and f forces a second block.
TEST(ListBlocksTest, NodesComeInAddressOrderAndFreedNodesAreReusedBeforeANewBlock)
{
    CPtrListProbe list(4);
    POSITION a = list.AddTail(Item('a'));
    POSITION b = list.AddTail(Item('b'));
    POSITION c = list.AddTail(Item('c'));
    EXPECT_LT(reinterpret_cast<char*>(a), reinterpret_cast<char*>(b));
    EXPECT_LT(reinterpret_cast<char*>(b), reinterpret_cast<char*>(c));

    list.RemoveAt(b);
    EXPECT_EQ(list.BlockCount(), 1);
    // The node freed last is handed out first, so the new position equals the old b even though
    // the element now sits at the tail.
    EXPECT_EQ(list.AddTail(Item('d')), b);
    list.AddTail(Item('e'));
    EXPECT_EQ(list.BlockCount(), 1);
    list.AddTail(Item('f'));
    EXPECT_EQ(list.BlockCount(), 2);
    EXPECT_EQ(Word(list), "acdef");
}

// Each case edits a short list and then checks it forwards, backwards and by count, since an edit
// can set one link and miss the other or forget the count.
TEST(ListEditTest, EditsLinkNodesInBothDirections)
{
    struct Case
    {
        const char* name;
        const char* start;
        std::function<void(CPtrList&)> edit;
        const char* expected;
    };
    const Case cases[] = {
        {"AddHead", "bc", [](CPtrList& l) { l.AddHead(Item('a')); }, "abc"},
        {"InsertBefore null is AddHead", "bc", [](CPtrList& l) { l.InsertBefore(nullptr, Item('a')); }, "abc"},
        {"InsertAfter null is AddTail", "ab", [](CPtrList& l) { l.InsertAfter(nullptr, Item('c')); }, "abc"},
        {"InsertBefore inside", "ac", [](CPtrList& l) { l.InsertBefore(l.FindIndex(1), Item('b')); }, "abc"},
        {"InsertBefore head", "bc", [](CPtrList& l) { l.InsertBefore(l.GetHeadPosition(), Item('a')); }, "abc"},
        {"InsertAfter inside", "ac", [](CPtrList& l) { l.InsertAfter(l.GetHeadPosition(), Item('b')); }, "abc"},
        {"InsertAfter tail", "ab", [](CPtrList& l) { l.InsertAfter(l.GetTailPosition(), Item('c')); }, "abc"},
        {"InsertBefore into empty", "", [](CPtrList& l) { l.InsertBefore(nullptr, Item('a')); }, "a"},
        {"RemoveAt head", "xab", [](CPtrList& l) { l.RemoveAt(l.GetHeadPosition()); }, "ab"},
        {"RemoveAt tail", "abx", [](CPtrList& l) { l.RemoveAt(l.GetTailPosition()); }, "ab"},
        {"RemoveAt inside", "axb", [](CPtrList& l) { l.RemoveAt(l.FindIndex(1)); }, "ab"},
        {"SetAt", "ax", [](CPtrList& l) { l.SetAt(l.GetTailPosition(), Item('b')); }, "ab"},
        {"AddHead of a list", "c",
         [](CPtrList& l) {
             // The source list dies when the lambda returns, so the target must hold nodes of its
             // own and not borrow these.
             CPtrList other;
             Fill(other, "ab");
             l.AddHead(&other);
         },
         "abc"},
        {"AddTail of a list", "a",
         [](CPtrList& l) {
             CPtrList other;
             Fill(other, "bc");
             l.AddTail(&other);
         },
         "abc"},
        {"AddHead of itself", "ab", [](CPtrList& l) { l.AddHead(&l); }, "abab"},
        {"AddTail of itself", "ab", [](CPtrList& l) { l.AddTail(&l); }, "abab"},
    };
    for (const Case& c : cases) {
        CPtrList list;
        Fill(list, c.start);
        c.edit(list);
        EXPECT_EQ(Word(list), c.expected) << c.name;
        EXPECT_EQ(WordBackwards(list), c.expected) << c.name;
        EXPECT_EQ(list.GetCount(), static_cast<int>(std::string(c.expected).size())) << c.name;
    }
}

TEST(ListEditTest, RemoveHeadAndTailReturnTheirData)
{
    CPtrList list;
    Fill(list, "abc");
    EXPECT_EQ(list.RemoveHead(), Item('a'));
    EXPECT_EQ(list.RemoveTail(), Item('c'));
    // One element is left, so head and tail must be the same node.
    EXPECT_EQ(list.GetHead(), Item('b'));
    EXPECT_EQ(list.GetTail(), Item('b'));
}

// Positions are compared as node addresses, so a hit on an equal element in the wrong node fails.
// In "abab" the letter a sits at indexes 0 and 2, and a search that starts after index 0 must give
// index 2.
TEST(ListSearchTest, FindIndexAndFindAnswerPositionsOrNull)
{
    CPtrList list;
    Fill(list, "abab");
    const POSITION first = list.GetHeadPosition();
    const POSITION third = list.FindIndex(2);
    struct Case
    {
        const char* name;
        POSITION actual;
        POSITION expected;
    };
    // The answers are all computed here, while the list stays unchanged, so the positions remain
    // valid in the loop below.
    const Case cases[] = {
        {"FindIndex 0 is the head", list.FindIndex(0), first},
        {"FindIndex of the last index is the tail", list.FindIndex(3), list.GetTailPosition()},
        {"FindIndex -1", list.FindIndex(-1), nullptr},
        {"FindIndex of the count", list.FindIndex(4), nullptr},
        {"Find from the head", list.Find(Item('a')), first},
        {"Find skips its start node", list.Find(Item('a'), first), third},
        {"Find behind the last hit", list.Find(Item('a'), third), nullptr},
        {"Find of a missing element", list.Find(Item('z')), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(list.GetAt(third), Item('a'));
}

// Uses the string's reference count to see when an element is destroyed. Copies share one buffer,
// so text and two nodes make 3.
TEST(ListElementTest, TemplateListReleasesItsElementsWhenNodesLeaveUse)
{
    const CString text("shared");
    CList<CString> list;
    list.AddTail(text);
    list.AddTail(text);
    EXPECT_EQ(text.GetData()->nRefs, 3);

    EXPECT_EQ(list.RemoveHead(), "shared");
    // The returned copy is already gone, which leaves text and one node. The block is still in
    // use, so the element was released with its node and not with the block.
    EXPECT_EQ(text.GetData()->nRefs, 2);
    // Adds an unrelated string, so that RemoveAll has to destroy different elements and still
    // bring the shared count back to 1.
    list.AddHead(CString("other"));
    list.RemoveAll();
    EXPECT_EQ(text.GetData()->nRefs, 1);
}

TEST(ListElementTest, TypedListHandsOutItsOwnPointerType)
{
    struct CItem
    {
        int id;
    };
    CItem first{1};
    CItem second{2};
    // The list stores bare pointers to these local items, which must outlive their use through it.
    CTypedPtrList<CPtrList, CItem*> list;
    list.AddTail(&first);
    list.AddTail(&second);
    // Compiles only because GetHead returns CItem* here; the base list's void* has no members.
    EXPECT_EQ(list.GetHead()->id, 1);
    EXPECT_EQ(list.RemoveTail()->id, 2);
    EXPECT_EQ(list.GetCount(), 1);
}

} // namespace

} // namespace vq::test_list
