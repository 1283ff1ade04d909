/*
 * Feeds hand-built byte streams to the loader and checks the value read, where the cursor stops
 * and whether the stream is marked as failed. Most streams are small arrays given to MakeLoader;
 * others come from a saver or from temporary files. Many cases put a known field after the one
 * under test, since a wrong number of consumed bytes shows only in the next read. Failure stays on
 * the loader and is asked through HasFailed, so reads return zeros or empty values instead of
 * reporting it themselves. The later tests compare a file read piece by piece with the same bytes
 * held in memory.
 */
#include "Score/File/ZAZLoader.h"

#include "Score/File/ZAZSaver.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using vq::CEncodingConversion;
using vq::CString;
using vq::test::Bytes;
using vq::test::MakeLoader;

// The encoding a caller wants the text returned in. How the text was stored is a separate matter,
// told by the stream's encoding byte or, before version 583, by the version alone.
constexpr int kLatin1 = CEncodingConversion::kLatin1;
constexpr int kUtf8 = CEncodingConversion::kUtf8;

// The same character, Latin-1 0xE9, must come out as the two UTF-8 bytes C3 A9 from each stored
// form. If version 582 were read with an encoding byte, its first 0 would be taken for that byte
// and 01 E9 for a length of 489.
TEST(ZAZLoaderTest, StringsBeforeVersion583AreLatin1WithoutEncodingByte)
{
    struct Case
    {
        const char* name;
        int version;
        Bytes stored;
        std::string expected; // read as UTF-8
    };
    const Case cases[] = {
        {"version 582: no encoding byte, Latin-1", 582, {0x00, 0x01, 0xE9}, "\xC3\xA9"},
        {"version 583: Latin-1 by its byte", 583, {0x01, 0x00, 0x01, 0xE9}, "\xC3\xA9"},
        {"version 583: UTF-8 unchanged", 583, {0x03, 0x00, 0x02, 0xC3, 0xA9}, "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        Bytes stream = c.stored;
        // One byte that belongs to no string: it reads back as 0x7F only if the string consumed
        // exactly its encoding byte, if any, its two length bytes and its text.
        stream.push_back(0x7F); // the next field
        auto loader = MakeLoader(stream, c.version);
        EXPECT_EQ(loader->GetString(kUtf8), c.expected) << c.name;
        uint8_t next = 0;
        loader->GetNumber(next);
        EXPECT_EQ(next, 0x7F) << c.name;

        // A second loader over the same bytes, because the first has already moved past the
        // string; both string readers must agree on the result.
        auto mfcLoader = MakeLoader(stream, c.version);
        EXPECT_EQ(std::string(mfcLoader->GetStringMFC(kUtf8).GetString()), c.expected) << c.name;
        EXPECT_FALSE(loader->HasFailed()) << c.name;
    }
}

TEST(ZAZLoaderTest, StringIsCutAtZeroByteAndNextFieldFollowsAllStoredBytes)
{
    // The stored length is 4, so the cursor must pass 'b' and 'c' although the text ends at the
    // zero after 'a'. Stopping at the zero would make the next number 0x6263 instead of 0x1234.
    // Numbers are stored high byte first.
    auto loader = MakeLoader({0x03, 0x00, 0x04, 'a', 0x00, 'b', 'c', 0x12, 0x34});
    EXPECT_EQ(loader->GetString(kUtf8), "a");
    uint16_t next = 0;
    loader->GetNumber(next);
    EXPECT_EQ(next, 0x1234);
}

// Fixed-size character fields are always terminated inside their size, and a text that does
// not fit is cut at a character boundary, never inside a UTF-8 character.
TEST(ZAZLoaderTest, FixedSizeFieldsAreTerminatedAndCutAtCharacterBoundaries)
{
    struct Case
    {
        const char* name;
        int version;
        Bytes stored;
        // The whole field including its terminator, so at most size - 1 bytes of text fit.
        size_t size;
        int wanted;
        std::string expected; // the field up to its terminator
    };
    // The limit applies after conversion. In the last row four Latin-1 bytes become five in UTF-8
    // (c, a, f, C3, A9); a field of 5 has room for four, which would end on a lone C3, so the
    // result is "caf". With size 3, 'a' C3 A9 shrinks to "a" for the same reason, while C3 A9 'b'
    // 'c' keeps its whole first character.
    const Case cases[] = {
        {"field stored with its zero bytes", 586, {3, 0, 4, 'a', 'b', 0, 0}, 4, kUtf8, "ab"},
        {"shorter text is terminated", 586, {3, 0, 3, 'a', 'b', 'c'}, 8, kUtf8, "abc"},
        {"longer text is cut", 586, {3, 0, 6, 'a', 'b', 'c', 'd', 'e', 'f'}, 4, kUtf8, "abc"},
        {"cut before a two-byte character", 586, {3, 0, 3, 'a', 0xC3, 0xA9}, 3, kUtf8, "a"},
        {"cut after a whole character", 586, {3, 0, 4, 0xC3, 0xA9, 'b', 'c'}, 3, kUtf8, "\xC3\xA9"},
        {"Latin-1 field is cut at any byte", 586, {1, 0, 3, 'a', 0xE9, 'b'}, 3, kLatin1, "a\xE9"},
        {"converted text that fits", 582, {0, 1, 0xE9}, 4, kUtf8, "\xC3\xA9"},
        {"converted text cut before its last character", 582, {0, 4, 'c', 'a', 'f', 0xE9}, 5, kUtf8, "caf"},
    };
    for (const Case& c : cases) {
        Bytes stream = c.stored;
        stream.push_back(0x55);
        auto loader = MakeLoader(stream, c.version);
        // Filled with 'x' so that a terminator the loader did not write cannot be mistaken for one
        // that was already there.
        std::vector<char> field(c.size, 'x');
        loader->GetString(field.data(), field.size(), c.wanted);
        // The search is limited to the field's size; building a string straight from the pointer
        // would run past an unterminated field.
        const char* end = static_cast<const char*>(std::memchr(field.data(), 0, field.size()));
        ASSERT_NE(end, nullptr) << c.name << ": field not terminated";
        EXPECT_EQ(std::string(field.data(), static_cast<size_t>(end - field.data())), c.expected) << c.name;
        // Cutting the text must not shorten what is consumed: the six-byte text read into a field
        // of 4 still leaves the cursor after all six bytes.
        uint8_t next = 0;
        loader->GetNumber(next);
        EXPECT_EQ(next, 0x55) << c.name << ": next field";
    }
}

// Every read is bounded by the bytes left: one that would pass the end yields zeros, fails the
// stream and leaves the cursor at the end, whatever length the stream claims.
TEST(ZAZLoaderTest, ReadsPastTheEndFailTheStreamWithoutReadingOn)
{
    struct Case
    {
        const char* name;
        Bytes stream;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*read)(vq::CZAZLoader&);
    };
    // Each stream holds less than its read asks for: the string claims 65535 bytes and has one,
    // the id list claims 3 ids (12 bytes) and has 4 bytes, the buffer claims 4096 bytes and has
    // two. Whatever part is present is not handed out as a short result.
    const Case cases[] = {
        {"number",
         {0x01, 0x02},
         [](vq::CZAZLoader& l) {
             // Starts as nonzero so that the zero expected below proves the loader wrote it.
             uint32_t v = 7;
             l.GetNumber(v);
             EXPECT_EQ(v, 0u);
         }},
        {"string length beyond the end",
         {0x03, 0xFF, 0xFF, 'a'},
         [](vq::CZAZLoader& l) { EXPECT_EQ(l.GetString(3), ""); }},
        {"string without its length", {0x03, 0x00}, [](vq::CZAZLoader& l) { l.GetStringMFC(3); }},
        {"fixed field beyond the end",
         {0x03, 0x00, 0x09, 'a'},
         [](vq::CZAZLoader& l) {
             char f[4] = {'x', 'x', 'x', 'x'};
             l.GetString(f, sizeof f, 3);
         }},
        {"id list count beyond the end",
         {0x00, 0x03, 0, 0, 0, 1},
         [](vq::CZAZLoader& l) {
             // The old entry must go too: a failed list comes back empty, neither keeping the 9
             // nor holding the one id that is present.
             std::vector<uint32_t> ids{9};
             l.LoadIDList(ids);
             EXPECT_TRUE(ids.empty());
         }},
        {"buffer count beyond the end",
         {0x10, 0x00, 1, 2},
         [](vq::CZAZLoader& l) { EXPECT_TRUE(l.GetBuffer().empty()); }},
        {"raw bytes beyond the end",
         {1, 2},
         [](vq::CZAZLoader& l) {
             uint8_t b[4];
             l.LoadBuffer(b, sizeof b);
         }},
        {"header shorter than 6 bytes",
         {'Z', 'A', 'Z', ' ', 0x02},
         [](vq::CZAZLoader& l) { EXPECT_FALSE(l.LoadHeader()); }},
        {"number at an offset outside",
         {1, 2, 3},
         [](vq::CZAZLoader& l) {
             uint32_t v = 7;
             // Four bytes from offset 1 would end at 5 in a stream of 3.
             l.GetNumberFromPos(&v, 1, 4);
             EXPECT_EQ(v, 0u);
             // A read at an offset is not a read at the cursor, so this case moves the cursor to
             // the end itself to meet the position check shared by all cases.
             l.SetPosition(3);
         }},
    };
    for (const Case& c : cases) {
        auto loader = MakeLoader(c.stream);
        c.read(*loader);
        EXPECT_TRUE(loader->HasFailed()) << c.name;
        EXPECT_EQ(loader->GetPosition(), loader->GetLength()) << c.name;
    }
}

// A counted field that claims more than its record holds ends at the record's end: the next
// record's bytes are never taken for its text, and the stream reads on from there.
TEST(ZAZLoaderTest, CountedFieldsStopAtTheirRecordsEnd)
{
    // Takes the record by value and returns it with four bytes of a following record, so the
    // stream goes on after the record's end.
    const auto withNext = [](Bytes record) {
        record.insert(record.end(), {'N', 'E', 'X', 'T'});
        return record;
    };
    {
        auto loader = MakeLoader(withNext({0x03, 0x00, 0x0A, 'a', 'b', 'c'}));
        // The record is 1 encoding byte, 2 length bytes and 3 of text, hence 6. The text claims
        // 10, but only 3 are left in the record. Unlike a claim past the end of the stream, this
        // one is shortened and does not fail.
        loader->SetRecordEnd(6);
        EXPECT_EQ(loader->GetString(3), "abc");
        EXPECT_EQ(loader->GetPosition(), 6u);
        EXPECT_FALSE(loader->HasFailed());
    }
    {
        auto loader = MakeLoader(withNext({0x00, 0x0A, 1, 2, 3}));
        loader->SetRecordEnd(5);
        EXPECT_EQ(loader->GetBuffer(), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(loader->GetPosition(), 5u);
    }
    {
        auto loader = MakeLoader(withNext({0x00, 0x0A, 1, 2, 3}));
        loader->SetRecordEnd(5);
        uint8_t dest[16] = {};
        // The count returned is the number of bytes delivered, 3, and not the 10 claimed; the next
        // byte stays 0 instead of receiving the 'N'.
        EXPECT_EQ(loader->GetBuffer(dest, sizeof dest), 3u);
        EXPECT_EQ(dest[3], 0);
        EXPECT_FALSE(loader->HasFailed());
    }
}

TEST(ZAZLoaderTest, BufferLargerThanItsDestinationIsRefused)
{
    auto loader = MakeLoader({0x00, 0x04, 1, 2, 3, 4});
    uint8_t dest[2] = {9, 9};
    // The stored count, 4, is returned even though nothing is copied, so a caller cannot take the
    // return value as a sign of success; HasFailed tells. The destination keeps its 9s, with no
    // partial copy.
    EXPECT_EQ(loader->GetBuffer(dest, sizeof dest), 4u);
    EXPECT_TRUE(loader->HasFailed());
    EXPECT_EQ(dest[0], 9);
    EXPECT_EQ(dest[1], 9);

    // A count equal to the destination's size is still accepted.
    auto fits = MakeLoader({0x00, 0x02, 1, 2});
    EXPECT_EQ(fits->GetBuffer(dest, sizeof dest), 2u);
    EXPECT_EQ(dest[1], 2);
    EXPECT_FALSE(fits->HasFailed());
}

TEST(ZAZLoaderTest, IdListsAndBuffersReadInStoredOrder)
{
    // Two ids (5 and 0x0100 = 256), then a buffer with count 0, then one with count 3. An empty
    // buffer is a valid field: it takes its two count bytes and does not fail the stream.
    auto loader = MakeLoader({0x00, 0x02, 0, 0, 0, 5, 0, 0, 1, 0, 0x00, 0x00, 0x00, 0x03, 7, 8, 9});
    std::vector<uint32_t> ids;
    loader->LoadIDList(ids);
    EXPECT_EQ(ids, (std::vector<uint32_t>{5, 256}));
    EXPECT_TRUE(loader->GetBuffer().empty());
    EXPECT_EQ(loader->GetBuffer(), (Bytes{7, 8, 9}));
    EXPECT_FALSE(loader->HasFailed());
}

TEST(ZAZLoaderTest, MemoryStreamFromSaverReadsFromOffsetZeroAsCurrentVersion)
{
    vq::CZAZSaver saver(CString(""));
    saver.StartObject(vq::ZAZTag("meas"), 3);
    saver.FinishObject();
    // The saver's bytes hold records without a file header, so tag and version are set by the
    // loader itself and the first number read is already the record's tag.
    vq::CZAZLoader loader(saver, nullptr);
    EXPECT_EQ(loader.GetPosition(), 0u);
    EXPECT_EQ(loader.GetVersion(), 586);
    EXPECT_EQ(loader.GetTag(), vq::ZAZTag("ZAZ "));
    uint32_t tag = 0;
    loader.GetNumber(tag);
    EXPECT_EQ(tag, vq::ZAZTag("meas"));

    vq::CZAZSaver failed(CString(""));
    // Finishing an object that was never started puts the saver into failure, which both the
    // copying and the moving constructor must pass on to the loader.
    failed.FinishObject();
    vq::CZAZLoader fromFailed(failed, nullptr);
    EXPECT_TRUE(fromFailed.HasFailed());
    EXPECT_EQ(fromFailed.GetLength(), 0u);
    vq::CZAZLoader fromFailedMoved(std::move(failed), nullptr);
    EXPECT_TRUE(fromFailedMoved.HasFailed());

    // Taken over instead of copied: the saver is empty, the loader reads the same bytes.
    const Bytes written = saver.CopyBuffer();
    vq::CZAZLoader moved(std::move(saver), nullptr);
    EXPECT_EQ(saver.GetLength(), 0u);
    EXPECT_EQ(moved.GetVersion(), 586);
    vq::CZAZLoader fromBytes(written, nullptr);
    // The loader that took the saver's buffer and the one built from a byte copy must see the same
    // stream.
    for (vq::CZAZLoader* pLoader : {&moved, &fromBytes}) {
        ASSERT_EQ(pLoader->GetLength(), written.size());
        pLoader->GetNumber(tag);
        EXPECT_EQ(tag, vq::ZAZTag("meas"));
    }

    // Once the records are read the bytes go; a read after it fails as at the end.
    moved.ReleaseBytes();
    // Releasing is not an error in itself; only the read that follows marks the stream as failed.
    EXPECT_EQ(moved.GetLength(), 0u);
    EXPECT_FALSE(moved.HasFailed());
    uint16_t length = 7;
    moved.GetNumber(length);
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(moved.HasFailed());
}

TEST(ZAZLoaderTest, LoadFromDiskReadsWholeFilesAndResources)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/score.zaz";
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Tag, then version 0x024A = 586, then one byte of content. The length of 7 expected below
        // counts the header, which LoadFromDisk leaves for LoadHeader to read.
        const unsigned char bytes[] = {'Z', 'A', 'Z', ' ', 0x02, 0x4A, 0xAB};
        std::fwrite(bytes, 1, sizeof bytes, file);
        std::fclose(file);
    }
    vq::CZAZLoader loader(CString(path.c_str()), nullptr);
    ASSERT_TRUE(loader.LoadFromDisk());
    EXPECT_EQ(loader.GetLength(), 7u);
    ASSERT_TRUE(loader.LoadHeader());
    EXPECT_EQ(loader.GetTag(), vq::CZAZLoader::kMagic);
    EXPECT_EQ(loader.GetVersion(), 586);

    // Larger than a chunk of the reader, byte for byte.
    Bytes large(200003);
    // The i / 256 term makes neighbouring blocks of 256 bytes differ: byte 0 is 0, byte 256 is 1.
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<uint8_t>(i * 7 + i / 256);
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(large.data(), 1, large.size(), file);
        std::fclose(file);
    }
    vq::CZAZLoader whole(CString(path.c_str()), nullptr);
    ASSERT_TRUE(whole.LoadFromDisk());
    ASSERT_EQ(whole.GetLength(), large.size());
    Bytes read(large.size());
    whole.LoadBuffer(read.data(), read.size());
    EXPECT_EQ(read, large);

    // A file that tells no size is read to its end all the same.
    vq::CZAZLoader sizeless(CString("/proc/self/status"), nullptr);
    // Files under /proc report a size of 0 on Linux though they have content, so the reported size
    // cannot be trusted as the amount to read.
    ASSERT_TRUE(sizeless.LoadFromDisk());
    EXPECT_GT(sizeless.GetLength(), 0u);

    vq::CZAZLoader missing(CString((path + ".missing").c_str()), nullptr);
    EXPECT_FALSE(missing.LoadFromDisk());
    EXPECT_EQ(missing.GetLength(), 0u);

    vq::CZAZLoader resource(CString(":/no/such/template.zaz"), nullptr);
    // A path starting with ':' names a Qt resource. A missing one loads as an empty stream and
    // returns true, unlike a missing file; only LoadHeader then reports it.
    EXPECT_TRUE(resource.LoadFromDisk());
    EXPECT_EQ(resource.GetLength(), 0u);
    EXPECT_FALSE(resource.LoadHeader());
}

// Writes the bytes to a new file at the path.
void WriteFile(const std::string& path, const Bytes& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    // A fatal assertion in a helper leaves only the helper. The calling test goes on and stops at
    // its own LoadFromDisk assertion.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A file is read in windows as the cursor goes; every read gives what the same read of the bytes
// in memory gives: fields across a window's end, raw bytes longer than a window's rest, numbers
// at offsets behind and ahead of the window, the cursor set back, and the reads past the end.
TEST(ZAZLoaderTest, AFileReadInWindowsReadsAsTheSameBytesInMemory)
{
    // Three times 256 KB and a rest, so the last stretch of the file is shorter than the others.
    Bytes bytes(3 * 256 * 1024 + 12345);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + i / 4096);
    // Declared before the loader that reads from it, so the directory is deleted only after that
    // loader is gone.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/large.zaz";
    WriteFile(path, bytes);

    enum class Op
    {
        Number,
        Raw,
        FromPos,
        Seek
    };
    // Seek ignores size, and Number and Raw ignore position because they read at the cursor.
    struct Step
    {
        Op op;
        size_t size;
        size_t position;
    };
    // Used only to place the steps around multiples of 256 KB. With another window size in the
    // loader the comparisons would still hold, but the steps would no longer land on its edges.
    const size_t window = 256 * 1024;
    // The first seek goes 3 bytes before a multiple, so the 8-byte number straddles it. The raw
    // read of window + 5 bytes starts at 524286 and ends at 786435, crossing two multiples. The
    // last seek leaves 3 bytes: the 2-byte number fits, the 4-byte one finds a single byte and
    // fails, and the final one reads from a stream that has already failed.
    const Step steps[] = {
        {Op::Number, 4, 0},
        {Op::Seek, 0, window - 3},
        {Op::Number, 8, 0},
        {Op::Number, 2, 0},
        {Op::Raw, 70000, 0},
        {Op::FromPos, 4, 10},
        {Op::Number, 1, 0},
        {Op::Seek, 0, 2 * window - 2},
        {Op::Raw, window + 5, 0},
        {Op::FromPos, 8, bytes.size() - 8},
        {Op::Seek, 0, 5},
        {Op::Number, 4, 0},
        {Op::Seek, 0, bytes.size() - 3},
        {Op::Number, 2, 0},
        {Op::Number, 4, 0},
        {Op::Number, 1, 0},
    };
    vq::CZAZLoader file(CString(path.c_str()), nullptr);
    ASSERT_TRUE(file.LoadFromDisk());
    auto memory = MakeLoader(bytes);
    ASSERT_EQ(file.GetLength(), memory->GetLength());
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        // Both outputs start with the same filler, so a read that leaves its output untouched on
        // one side and writes zeros on the other shows as a difference.
        Bytes fromFile(step.size, 0xEE);
        Bytes fromMemory(step.size, 0xEE);
        for (auto [pLoader, pOut] : {std::pair{&file, &fromFile}, std::pair{memory.get(), &fromMemory}}) {
            switch (step.op) {
            case Op::Number:
                pLoader->GetNumber(pOut->data(), static_cast<int>(step.size));
                break;
            case Op::Raw:
                pLoader->LoadBuffer(pOut->data(), step.size);
                break;
            case Op::FromPos:
                pLoader->GetNumberFromPos(pOut->data(), step.position, static_cast<int>(step.size));
                break;
            case Op::Seek:
                pLoader->SetPosition(step.position);
                break;
            }
        }
        EXPECT_EQ(fromFile, fromMemory) << "step " << i;
        // Compared after every step, so a divergence is reported at the step that caused it and
        // not at a later read.
        EXPECT_EQ(file.GetPosition(), memory->GetPosition()) << "step " << i;
        EXPECT_EQ(file.HasFailed(), memory->HasFailed()) << "step " << i;
    }
    EXPECT_TRUE(file.HasFailed());
    EXPECT_EQ(file.GetPosition(), file.GetLength());
}

// A file cut while it is read ends the stream as damaged, at the first read of a window that is
// no longer there; what was read before stands, and nothing reads on.
TEST(ZAZLoaderTest, AFileCutWhileItIsReadFailsTheStream)
{
    Bytes bytes(700000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i % 251);
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/cut.zaz";
    WriteFile(path, bytes);
    vq::CZAZLoader loader(CString(path.c_str()), nullptr);
    ASSERT_TRUE(loader.LoadFromDisk());
    uint32_t first = 0;
    loader.GetNumber(first);
    // The first bytes are 0, 1, 2, 3. Reading them before the cut shows the stream was good when
    // it was opened.
    EXPECT_EQ(first, 0x00010203u);
    ASSERT_EQ(::truncate(path.c_str(), 400000), 0);

    // Offset 300000 lies beyond the first 256 KB but before the cut at 400000, so these bytes are
    // still in the file.
    loader.SetPosition(300000);
    uint8_t raw[16];
    std::memset(raw, 0xEE, sizeof raw);
    loader.LoadBuffer(raw, sizeof raw);
    EXPECT_FALSE(loader.HasFailed());
    // 300000 % 251 is 55, which differs from the 0xEE filler, so the match proves that the bytes
    // were delivered.
    EXPECT_EQ(raw[0], bytes[300000]);
    // This offset was inside the file when it was opened but is beyond the cut now; the read must
    // give 0 and fail rather than return stale bytes.
    loader.SetPosition(600000);
    uint32_t value = 7;
    loader.GetNumber(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(loader.HasFailed());
    EXPECT_EQ(loader.GetPosition(), loader.GetLength());
}

// The record count a stream in memory gives its loaded list: the records from the cursor, the
// last one cut at the end included; none after a length that cannot be right; none for a file.
TEST(ZAZLoaderTest, AStreamInMemoryCountsItsRecords)
{
    // A four-byte tag, a two-byte length, four more header bytes and two of content. The length,
    // 12, counts the whole record with its ten-byte header, so it is also the step to the next
    // record.
    const Bytes record = {'a', 'b', 'c', 'd', 0, 12, 0, 0, 0, 1, 9, 9};
    // A length of 9 is less than the header itself, so it cannot lead to a next record.
    const Bytes tooShort = {'a', 'b', 'c', 'd', 0, 9, 0, 0, 0, 1};
    struct Case
    {
        const char* name;
        Bytes stream;
        size_t count;
    };
    // A record counts once its ten header bytes are there: 11 of 12 bytes still count, 9 do not.
    // After the impossible length counting stops, so the good record behind it is left out and the
    // result is 1.
    const Case cases[] = {
        {"none", {}, 0},
        {"three", vq::test::Join(vq::test::Join(record, record), record), 3},
        {"the last one cut", vq::test::Join(record, Bytes(record.begin(), record.begin() + 11)), 2},
        {"a header cut", vq::test::Join(record, Bytes(record.begin(), record.begin() + 9)), 1},
        {"a length shorter than a header", vq::test::Join(vq::test::Join(record, tooShort), record), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeLoader(c.stream)->CountRecordsInMemory(), c.count) << c.name;

    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/records.zaz";
    // The same three records that count as 3 in memory. From a file the answer is 0, so 0 does not
    // mean that the stream has no records.
    WriteFile(path, cases[1].stream);
    vq::CZAZLoader file(CString(path.c_str()), nullptr);
    ASSERT_TRUE(file.LoadFromDisk());
    EXPECT_EQ(file.CountRecordsInMemory(), 0u);
}

} // namespace
