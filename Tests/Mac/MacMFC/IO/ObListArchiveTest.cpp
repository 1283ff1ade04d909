/*
 * Pins down the bytes an object list writes to an archive and how it reads them back, using a file
 * held in memory. The store test compares exact bytes, while the load tests feed handmade ones
 * through an archive whose object table MapObject fills beforehand, so a bare index can name an
 * object. The failure cases check the exception's cause and how many elements had been added
 * before it.
 */
#include "Mac/MacMFC/ObList.h"

#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/IO/Archive.h"
#include "Support/MemoryFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using vq::CArchive;
using vq::CArchiveException;
using vq::CObject;
using vq::CObList;
using vq::test::MemoryFile;
using Bytes = std::vector<uint8_t>;

// Tag 0xFFFF announces a new class; schema 0, the name length 7 (low byte first) and the
// unterminated name follow.
const Bytes kObListClassRecord = {0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00, 'C', 'O', 'b', 'L', 'i', 's', 't'};

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<CObject*> Elements(CObList& list)
{
    std::vector<CObject*> elements;
    for (vq::POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        elements.push_back(list.GetNext(pos));
    return elements;
}

TEST(CObListArchiveTest, StoringWritesTheCountAndEachReferenceFromHeadToTail)
{
    CObList a;
    CObList b;
    CObList list;
    // Elements are added as objects: a list pointer would pick the add-a-whole-list overload.
    for (CObject* pElement : {static_cast<CObject*>(&a), static_cast<CObject*>(&b), static_cast<CObject*>(nullptr),
                              static_cast<CObject*>(&a)})
        list.AddTail(pElement);

    MemoryFile file;
    CArchive ar(&file, CArchive::store, 128);
    list.Serialize(ar);
    // Close flushes the archive's buffer, so the file holds every byte before the comparison.
    ar.Close();
    // The elements are empty lists themselves: class 1, a is 2, b is 3.
    const Bytes expected = Bytes{0x04, 0x00} + kObListClassRecord + Bytes{0x00, 0x00} + Bytes{0x01, 0x80, 0x00, 0x00}
                           + Bytes{0x00, 0x00} + Bytes{0x02, 0x00};
    EXPECT_EQ(file.m_bytes, expected);
}

TEST(CObListArchiveTest, LoadingAddsEachReferenceAtTheTail)
{
    CObList a;
    CObList list;
    CObList head;
    // An element already present shows that loading appends instead of replacing the contents.
    list.AddTail(static_cast<CObject*>(&head));

    MemoryFile file(Bytes{0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00});
    CArchive ar(&file, CArchive::load, 128);
    // Gives a index 1, so 01 00 in the stream resolves to it, while 00 00 is a null element.
    ar.MapObject(&a);
    list.Serialize(ar);
    EXPECT_EQ(Elements(list), (std::vector<CObject*>{&head, &a, nullptr, &a}));
}

TEST(CObListArchiveTest, LoadingStopsCleanlyAtBadOrMissingData)
{
    CObList a;
    struct Case
    {
        const char* name;
        Bytes bytes;
        int cause;
        std::size_t nRead;
    };
    // In the last case 0xFFFF escapes to a 32-bit count, 0x7FFFFFFF. A valid reference follows,
    // yet none is added: the load fails before the first element.
    const Case cases[] = {
        {"a class named in the stream", Bytes{0x01, 0x00} + kObListClassRecord + Bytes{0x00, 0x00},
         CArchiveException::badClass, 0},
        {"fewer references than counted", Bytes{0x03, 0x00, 0x01, 0x00, 0x01}, CArchiveException::endOfFile, 1},
        {"a count that cannot fit", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00}, CArchiveException::endOfFile,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObList list;
        MemoryFile file(c.bytes);
        CArchive ar(&file, CArchive::load, 128);
        ar.MapObject(&a);
        // Stays -1 if nothing is thrown, which matches no expected cause.
        int cause = -1;
        try {
            list.Serialize(ar);
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            // The exception is thrown by pointer, so the catcher must release it.
            e->Delete();
        }
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(static_cast<std::size_t>(list.GetCount()), c.nRead);
    }
}

} // namespace
