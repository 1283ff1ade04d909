/*
 * Pins down the byte format that CArchive writes and reads, and how it fails. Storing checks
 * mostly go through Stored, which runs a callback against an empty memory file and returns the
 * bytes; loading checks start from known bytes and look at the value, the exception cause or the
 * file position. CauseOf turns thrown exceptions into plain numbers for the tables. Classes and
 * objects share one index sequence within an archive, starting at 1, so the order of the calls in
 * a test decides the tags it expects.
 */
#include "Mac/MacMFC/IO/Archive.h"

#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/IO/File.h"
#include "Mac/MacMFC/ObList.h"
#include "Mac/MacMFC/Object.h"
#include "Support/MemoryFile.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace vq::test {

// Serializable classes of the tests; an item stores its 16-bit value.
class CTestItem : public CObject
{
    DECLARE_SERIAL(CTestItem)

public:
    CTestItem() = default;
    explicit CTestItem(uint16_t nValue) : m_nValue(nValue) {}
    ~CTestItem() override = default;

    void Serialize(CArchive& ar) override
    {
        // Both directions move the same 16 bits, which is why each stored object adds two bytes,
        // such as 05 00 for 5.
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }

    uint16_t m_nValue = 0;
};

class CTestOther : public CObject
{
    DECLARE_SERIAL(CTestOther)

public:
    ~CTestOther() override = default;
};

// The last argument is the schema, which shows up as the second 16-bit word of a class record: 00
// 00 for CTestItem, 01 00 for CTestOther.
IMPLEMENT_SERIAL(CTestItem, CObject, 0)
IMPLEMENT_SERIAL(CTestOther, CObject, 1)

} // namespace vq::test

namespace {

using vq::CArchive;
using vq::CArchiveException;
using vq::CObject;
using vq::CObList;
using vq::test::CTestItem;
using vq::test::CTestOther;
using vq::test::MemoryFile;
using Bytes = std::vector<uint8_t>;

// Turns pairs of hex digits into bytes and skips the spaces between them, so "05 00" gives 5 and
// 0. Two characters are taken at a time, so the digits must come in complete pairs.
Bytes Hex(const char* lpszHex)
{
    Bytes bytes;
    for (const char* p = lpszHex; *p != '\0';) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return bytes;
}

Bytes Text(const char* lpsz)
{
    return Bytes(lpsz, lpsz + std::strlen(lpsz));
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// New-class tag FF FF, schema 0, name length 9, then the nine letters without a terminator; the
// numbers have their low byte first.
const Bytes kItemClassRecord = Hex("FF FF 00 00 09 00") + Text("CTestItem");

// What a storing archive over an empty file leaves behind.
Bytes Stored(const std::function<void(CArchive&)>& store)
{
    MemoryFile file;
    // The file is declared first so that it outlives the archive. Close has to come before the
    // bytes are read, since short output may still sit in the 128-byte buffer.
    CArchive ar(&file, CArchive::store, 128);
    store(ar);
    ar.Close();
    return file.m_bytes;
}

// Runs a call that must throw an archive exception; returns its cause, or -1 when none came.
int CauseOf(const std::function<void()>& call, std::string* pFileName = nullptr)
{
    try {
        call();
    } catch (CArchiveException* e) {
        // The exception arrives as a pointer and is released by Delete, so its fields are copied
        // first.
        const int cause = e->m_cause;
        if (pFileName != nullptr)
            *pFileName = e->m_strFileName.GetString();
        e->Delete();
        return cause;
    }
    return -1;
}

TEST(CArchiveTest, CountsTakeTheShortOrTheLongForm)
{
    struct Case
    {
        uint64_t count;
        const char* expected;
    };
    // 0xFFFF in the short form announces a 32-bit count, so 0xFFFE is the largest count that fits
    // two bytes and 0xFFFF itself already needs six.
    const Case cases[] = {
        {0, "00 00"},
        {0xFFFE, "FE FF"},
        {0xFFFF, "FF FF FF FF 00 00"},
        {0x12345678, "FF FF 78 56 34 12"},
        {0x100000001ull, "FF FF 01 00 00 00"}, // only the low 32 bits are kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteCount(c.count); }), Hex(c.expected));
    }
}

TEST(CArchiveTest, CountsReadBackWhenTheirItemsFollow)
{
    for (uint64_t nCount : {0ull, 1ull, 0xFFFEull, 0xFFFFull, 0x10000ull}) {
        SCOPED_TRACE(nCount);
        Bytes bytes = Stored([&](CArchive& ar) { ar.WriteCount(nCount); });
        // ReadCount rejects a count larger than the number of bytes left, so the file is padded
        // with one byte per counted item.
        bytes.resize(bytes.size() + nCount, 0xAA);
        MemoryFile file(bytes);
        CArchive ar(&file, CArchive::load, 128);
        EXPECT_EQ(ar.ReadCount(), nCount);
    }
}

TEST(CArchiveTest, ObjectsAreWrittenOnceAndThenReferencedByIndex)
{
    CTestItem a(5);
    CTestItem b(6);
    CTestOther other;
    struct Case
    {
        const char* name;
        std::function<void(CArchive&)> store;
        Bytes expected;
    };
    const Case cases[] = {
        {"null", [](CArchive& ar) { ar.WriteObject(nullptr); }, Hex("00 00")},
        {"same object twice",
         [&](CArchive& ar) {
             // The first call writes the class (index 1) and the object (index 2) with its value
             // 5; the second finds the object known and writes only its index, 02 00.
             ar.WriteObject(&a);
             ar.WriteObject(&a);
         },
         kItemClassRecord + Hex("05 00  02 00")},
        // Class 1, first object 2, so the second object is 3.
        {"two objects of one class",
         [&](CArchive& ar) {
             ar.WriteObject(&a);
             // The class is known by now, so 01 80 stands for it: index 1 with the top bit 0x8000
             // marking a class. The value 6 follows, and the repeat writes index 3.
             ar.WriteObject(&b);
             ar.WriteObject(&b);
         },
         kItemClassRecord + Hex("05 00  01 80 06 00  03 00")},
        {"class before its object",
         [&](CArchive& ar) {
             // WriteClass alone enters the class as index 1. The object after it needs only the
             // reference 01 80 and its value, and SerializeClass on a storing archive writes the
             // same reference.
             ar.WriteClass(RUNTIME_CLASS(CTestItem));
             ar.WriteObject(&a);
             ar.SerializeClass(RUNTIME_CLASS(CTestItem));
         },
         kItemClassRecord + Hex("01 80 05 00  01 80")},
        {"schema in the class record", [&](CArchive& ar) { ar.WriteObject(&other); },
         Hex("FF FF 01 00 0A 00") + Text("CTestOther")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Stored(c.store), c.expected);
    }
}

// Indexes from 0x7FFF on do not fit the 16-bit tag and take the 6-byte form.
TEST(CArchiveTest, LargeIndexesTakeTheLongForm)
{
    static std::vector<CTestItem> items(40000);
    struct Case
    {
        const char* name;
        bool bClass; // reference a class entered after nMapped objects, else object nMapped
        int nMapped;
        const char* reference;
    };
    // Index 32767 is 0x7FFF, which as a tag announces a 32-bit index, so 32766 is the last short
    // one. 40000 is 0x9C40 and comes out as 40 9C 00 00. In the long form the class mark moves to
    // bit 31: class 32767 becomes 0x80007FFF.
    const Case cases[] = {
        {"object 32766", false, 32766, "FE 7F"},
        {"object 32767", false, 32767, "FF 7F FF 7F 00 00"},
        {"object 40000", false, 40000, "FF 7F 40 9C 00 00"},
        {"class 32766", true, 32765, "FE FF"},
        {"class 32767", true, 32766, "FF 7F FF 7F 00 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = Stored([&](CArchive& ar) {
            // The null entry does not shift the numbering: items[0] gets index 1, so items[n - 1]
            // is object n.
            ar.MapObject(nullptr);
            for (int i = 0; i < c.nMapped; ++i)
                ar.MapObject(&items[static_cast<std::size_t>(i)]);
            if (c.bClass) {
                // The first call writes the full class record and gives the class index nMapped +
                // 1; the second writes just the reference under test. With 32765 objects the class
                // is 32766, or 0xFFFE with its mark.
                ar.WriteClass(RUNTIME_CLASS(CTestItem));
                ar.WriteClass(RUNTIME_CLASS(CTestItem));
            } else {
                ar.WriteObject(&items[static_cast<std::size_t>(c.nMapped - 1)]);
            }
        });
        EXPECT_EQ(bytes, (c.bClass ? kItemClassRecord : Bytes()) + Hex(c.reference));
    }

    // The same forms read back.
    for (const auto& [name, nIndex, tag] :
         {std::tuple{"object 32766", 32766, "FE 7F"}, std::tuple{"object 32767", 32767, "FF 7F FF 7F 00 00"}}) {
        SCOPED_TRACE(name);
        MemoryFile file(Hex(tag));
        CArchive ar(&file, CArchive::load, 128);
        ar.MapObject(nullptr);
        for (int i = 0; i < nIndex; ++i)
            ar.MapObject(&items[static_cast<std::size_t>(i)]);
        EXPECT_EQ(ar.ReadObject(nullptr), &items[static_cast<std::size_t>(nIndex - 1)]);
    }
}

TEST(CArchiveTest, ReadingResolvesNullAndObjectReferencesButNoClassByName)
{
    CTestItem a(1);
    struct Case
    {
        const char* name;
        Bytes bytes;
        const vq::CRuntimeClass* pRequested;
        CObject* pExpected;
        int cause; // -1: no exception
    };
    // Index 1 is the object a, mapped before the read. The class mark on that index must be
    // refused, since the entry is no class, while a derived object satisfies a request for its
    // base. A class record ends in badClass even for the existing CObList: the name is not turned
    // into a class.
    const Case cases[] = {
        {"null tag", Hex("00 00"), nullptr, nullptr, -1},
        {"null tag with a class asked for", Hex("00 00"), RUNTIME_CLASS(CTestOther), nullptr, -1},
        {"object index", Hex("01 00"), nullptr, &a, -1},
        {"long object index", Hex("FF 7F 01 00 00 00"), nullptr, &a, -1},
        {"object of a base class asked for", Hex("01 00"), RUNTIME_CLASS(CObject), &a, -1},
        {"object of another class", Hex("01 00"), RUNTIME_CLASS(CTestOther), nullptr, CArchiveException::badClass},
        {"object beyond the table", Hex("02 00"), nullptr, nullptr, CArchiveException::badIndex},
        {"long index beyond the table", Hex("FF 7F 05 00 00 00"), nullptr, nullptr, CArchiveException::badIndex},
        {"new class by name", Hex("FF FF 00 00 07 00") + Text("CObList"), nullptr, nullptr,
         CArchiveException::badClass},
        {"class index 0", Hex("00 80"), nullptr, nullptr, CArchiveException::badIndex},
        {"class index that names an object", Hex("01 80"), nullptr, nullptr, CArchiveException::badIndex},
        {"long class index that names an object", Hex("FF 7F 01 00 00 80"), nullptr, nullptr,
         CArchiveException::badIndex},
        {"long class index beyond the table", Hex("FF 7F FF FF FF FF"), nullptr, nullptr, CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFile file(c.bytes);
        CArchive ar(&file, CArchive::load, 128);
        ar.MapObject(&a);
        CObject* pRead = reinterpret_cast<CObject*>(&file); // anything but the expected result
        std::string strFileName;
        EXPECT_EQ(CauseOf([&] { pRead = ar.ReadObject(c.pRequested); }, &strFileName), c.cause);
        if (c.cause == -1)
            EXPECT_EQ(pRead, c.pExpected);
        else
            EXPECT_EQ(strFileName, "/memory/file.bin");
    }

    // A bare class read has no place for an object index.
    MemoryFile file(Hex("01 00"));
    CArchive ar(&file, CArchive::load, 128);
    EXPECT_EQ(CauseOf([&] { ar.ReadClass(); }), CArchiveException::badIndex);
}

TEST(CArchiveTest, EachDirectionRefusesTheOther)
{
    CTestItem a;
    struct Case
    {
        const char* name;
        bool bLoading;
        std::function<void(CArchive&)> call;
        int cause;
    };
    // The loading rows expect readOnly and the storing rows writeOnly, except ReadClass, which
    // reports genericException.
    const Case cases[] = {
        {"Write", true, [](CArchive& ar) { ar.Write("x", 1); }, CArchiveException::readOnly},
        {"WriteCount", true, [](CArchive& ar) { ar.WriteCount(1); }, CArchiveException::readOnly},
        {"WriteObject", true, [&](CArchive& ar) { ar.WriteObject(&a); }, CArchiveException::readOnly},
        {"WriteClass", true, [](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CTestItem)); },
         CArchiveException::readOnly},
        {"class record Store", true, [](CArchive& ar) { RUNTIME_CLASS(CObList)->Store(ar); },
         CArchiveException::readOnly},
        {"Read", false,
         [](CArchive& ar) {
             char c;
             ar.Read(&c, 1);
         },
         CArchiveException::writeOnly},
        {"ReadCount", false, [](CArchive& ar) { ar.ReadCount(); }, CArchiveException::writeOnly},
        {"FillBuffer", false, [](CArchive& ar) { ar.FillBuffer(1); }, CArchiveException::writeOnly},
        {"ReadObject", false, [](CArchive& ar) { ar.ReadObject(nullptr); }, CArchiveException::writeOnly},
        {"class record Load", false,
         [](CArchive& ar) {
             uint32_t n;
             vq::CRuntimeClass::Load(ar, &n);
         },
         CArchiveException::writeOnly},
        {"ReadClass", false, [](CArchive& ar) { ar.ReadClass(); }, CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFile file(Hex("00 00 00 00"));
        CArchive ar(&file, c.bLoading ? CArchive::load : CArchive::store, 128);
        std::string strFileName;
        EXPECT_EQ(CauseOf([&] { c.call(ar); }, &strFileName), c.cause);
        EXPECT_EQ(strFileName, "/memory/file.bin");
    }
}

TEST(CArchiveTest, ClassRecordsStoreNameAndSchemaAndLoadToNothing)
{
    // Store writes only schema, name length and name; the FF FF tag in front of a new class is not
    // part of it.
    EXPECT_EQ(Stored([](CArchive& ar) { RUNTIME_CLASS(CObList)->Store(ar); }), Hex("00 00 07 00") + Text("CObList"));

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool bSchemaPlace;
        uint32_t schema;
        uint64_t consumed;
    };
    // The consumed column adds 2 bytes of schema, 2 of length and the name: 4 + 7 = 11 and 4 + 63
    // = 67. At 64 bytes the name is not read, which leaves 4. Without a place for the schema
    // nothing is read at all.
    const Case cases[] = {
        {"short name is consumed", Hex("00 00 07 00") + Text("CObList") + Text("next"), true, 0, 11},
        {"name of 63 bytes is consumed", Hex("03 00 3F 00") + Bytes(63, 'n') + Text("next"), true, 3, 67},
        {"name of 64 bytes is left", Hex("FF FF 40 00") + Bytes(64, 'n'), true, 0xFFFF, 4},
        {"no schema place reads nothing", Hex("00 00 07 00") + Text("CObList"), false, 0x1234, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFile file(c.bytes);
        CArchive ar(&file, CArchive::load, 128);
        uint32_t nSchema = 0x1234;
        EXPECT_EQ(vq::CRuntimeClass::Load(ar, c.bSchemaPlace ? &nSchema : nullptr), nullptr);
        EXPECT_EQ(nSchema, c.schema);
        // Close moves the file back to just behind the last byte used; before it the position
        // could include what the buffer read ahead.
        ar.Close();
        EXPECT_EQ(file.m_nPos, c.consumed);
    }
}

TEST(CArchiveTest, CutArchivesFailWithEndOfFile)
{
    enum class Op
    {
        count,
        object
    };
    struct Case
    {
        const char* name;
        Op op;
        Bytes bytes;
    };
    // The two rows with a complete count fail because too few bytes follow: 3 are announced with 2
    // left, and 0x10000 with 100 left.
    const Case cases[] = {
        {"no count", Op::count, Bytes()},
        {"half a count", Op::count, Hex("05")},
        {"long count without its value", Op::count, Hex("FF FF 01 00")},
        {"count above the bytes left", Op::count, Hex("03 00 01 02")},
        {"long count above the bytes left", Op::count, Hex("FF FF 00 00 01 00") + Bytes(100, 0)},
        {"half a tag", Op::object, Hex("01")},
        {"long tag without its index", Op::object, Hex("FF 7F 01 00")},
        {"class record without its length", Op::object, Hex("FF FF 00 00")},
        {"class record with a cut name", Op::object, Hex("FF FF 00 00 07 00") + Text("CO")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFile file(c.bytes);
        CArchive ar(&file, CArchive::load, 128);
        // The preset shows that the exception really delivered an empty name, unlike the direction
        // and index errors, which name the file.
        std::string strFileName = "<none>";
        EXPECT_EQ(CauseOf(
                      [&] {
                          if (c.op == Op::count)
                              ar.ReadCount();
                          else
                              ar.ReadObject(nullptr);
                      },
                      &strFileName),
                  CArchiveException::endOfFile);
        EXPECT_EQ(strFileName, "");
    }
}

TEST(CArchiveTest, ReadsAcrossTheBufferDeliverEveryByteOnce)
{
    Bytes pattern(1000);
    // The i / 256 term keeps the pattern from repeating every 256 bytes, so a block delivered
    // twice or skipped would show.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>(i * 7 + i / 256);
    MemoryFile file(pattern);
    CArchive ar(&file, CArchive::load, 128);

    struct Case
    {
        uint32_t asked;
        uint32_t delivered;
    };
    // Parts from the buffer, whole buffers straight from the file, and a short last read.
    const Case cases[] = {{10, 10}, {500, 500}, {1, 1}, {128, 128}, {256, 256}, {400, 105}, {5, 0}};
    // The first five reads take 895 of the 1000 bytes, so the request for 400 gets the last 105
    // and the next one gets none.
    std::size_t nOffset = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Bytes chunk(c.asked);
        EXPECT_EQ(ar.Read(chunk.data(), c.asked), c.delivered);
        chunk.resize(c.delivered);
        EXPECT_EQ(chunk, Bytes(pattern.begin() + static_cast<long>(nOffset),
                               pattern.begin() + static_cast<long>(nOffset + c.delivered)));
        nOffset += c.delivered;
    }
    uint16_t w = 0;
    // At the end of the data Read returns a short count, while the extraction operator has no
    // count to return and throws.
    EXPECT_EQ(CauseOf([&] { ar >> w; }), CArchiveException::endOfFile);
    EXPECT_EQ(ar.Read(nullptr, 4), 0u);
}

TEST(CArchiveTest, WritesAcrossTheBufferKeepTheirOrder)
{
    Bytes expected;
    const Bytes bytes = Stored([&](CArchive& ar) {
        uint8_t next = 0;
        // The sizes lie below, at and above the 128-byte buffer, and the four-byte value after
        // each block shifts where the next one starts in it.
        for (uint32_t nSize : {3u, 200u, 128u, 1u, 300u, 125u}) {
            Bytes chunk(nSize);
            for (uint8_t& b : chunk)
                b = next++;
            ar.Write(chunk.data(), nSize);
            expected = expected + chunk;
            ar << uint32_t{0x04030201};
            expected = expected + Hex("01 02 03 04");
        }
    });
    EXPECT_EQ(bytes, expected);
}

TEST(CArchiveTest, ASmallCallerBufferIsReplacedByAnOwnOne)
{
    uint8_t callerBuffer[16] = {};
    MemoryFile file;
    {
        // Sixteen bytes are too small for the archive. The buffer staying all zero proves that the
        // data went through another one, which the destructor wrote out without a call to Close.
        CArchive ar(&file, CArchive::store, sizeof(callerBuffer), callerBuffer);
        const Bytes data(100, 0x5A);
        ar.Write(data.data(), 100);
    }
    EXPECT_EQ(file.m_bytes, Bytes(100, 0x5A));
    EXPECT_EQ(Bytes(callerBuffer, callerBuffer + sizeof(callerBuffer)), Bytes(16, 0));
}

TEST(CArchiveTest, ClosingALoadingArchiveLeavesTheFileAfterTheLastByteRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string strPath = dir.filePath("data.bin").toStdString();
    {
        QFile out(QString::fromStdString(strPath));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (int i = 0; i < 300; ++i)
            out.putChar(static_cast<char>(i));
    }
    vq::CFile file(strPath.c_str(), vq::CFile::modeRead);
    {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 128);
        char bytes[5];
        EXPECT_EQ(ar.Read(bytes, 5), 5u);
        EXPECT_EQ(file.GetPosition(), 128u); // the archive read ahead
        uint16_t w = 0;
        ar >> w;
        EXPECT_EQ(w, 0x0605);
        // Five bytes plus two were used, so Close has to take the file back from 128 to 7 for the
        // next reader.
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 7u);
    CArchive next(&file, CArchive::load, 128);
    uint16_t w = 0;
    next >> w;
    EXPECT_EQ(w, 0x0807);
}

TEST(CArchiveTest, AFailingFlushOnDestructionIsContained)
{
    MemoryFile file;
    file.m_bFailWrites = true;
    {
        CArchive ar(&file, CArchive::store, 128);
        // The two bytes fit in the buffer, so this line does not touch the file; the failure shows
        // first in Flush.
        ar << uint16_t{1};
        // An explicit close reports the failure to its caller.
        bool bThrown = false;
        try {
            ar.Flush();
        } catch (vq::CFileException* e) {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
    } // the destructor's own attempt must neither throw nor leak
    EXPECT_TRUE(file.m_bytes.empty());
}

} // namespace
