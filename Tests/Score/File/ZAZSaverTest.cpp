/*
 * Checks the saver's output byte by byte against literal arrays, then feeds such bytes to the
 * loader to see that the values survive. A record is written by StartObject, the field calls and
 * FinishObject in that order, after StartScore where a file header is wanted. A value that does
 * not fit its length field turns IsValid false, and SaveToDisk then refuses the stream.
 */
#include "Score/File/ZAZSaver.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vq::CEncodingConversion;
using vq::CString;
using vq::CZAZSaver;
using vq::test::Bytes;

Bytes Written(const CZAZSaver& saver)
{
    return saver.CopyBuffer();
}

TEST(ZAZSaverTest, NumbersAreWrittenMostSignificantFirstAndReadBack)
{
    struct Case
    {
        const char* name;
        int64_t value;
        int size;
        Bytes expected;
    };
    // 258 is 1 * 256 + 2, so its bytes 01 02 show the order at once. -1 is there for the sign,
    // which must survive the trip through two bytes.
    const Case cases[] = {
        {"1 in one byte", 1, 1, {0x01}},
        {"258 in two bytes", 258, 2, {0x01, 0x02}},
        {"four bytes", 0x01020304, 4, {0x01, 0x02, 0x03, 0x04}},
        {"-1 in two bytes", -1, 2, {0xFF, 0xFF}},
        {"eight bytes", 0x0102030405060708, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        CZAZSaver saver(CString(""));
        // The static type of the argument decides how many bytes AddNumber writes, so the value is
        // cast to the width of the case.
        switch (c.size) {
        case 1:
            saver.AddNumber(static_cast<int8_t>(c.value));
            break;
        case 2:
            saver.AddNumber(static_cast<int16_t>(c.value));
            break;
        case 4:
            saver.AddNumber(static_cast<int32_t>(c.value));
            break;
        default:
            saver.AddNumber(c.value);
            break;
        }
        EXPECT_EQ(Written(saver), c.expected) << c.name;

        auto loader = vq::test::MakeLoader(c.expected);
        int64_t read = 0;
        switch (c.size) {
        case 1: {
            int8_t v = 0;
            loader->GetNumber(v);
            read = v;
            break;
        }
        // Reading into a variable of the written width keeps the sign: FF FF is -1 as int16_t and
        // stays -1 when widened to int64_t, where an unsigned type would give 65535.
        case 2: {
            int16_t v = 0;
            loader->GetNumber(v);
            read = v;
            break;
        }
        case 4: {
            int32_t v = 0;
            loader->GetNumber(v);
            read = v;
            break;
        }
        default:
            loader->GetNumber(read);
            break;
        }
        EXPECT_EQ(read, c.value) << c.name;
        // The loader must have consumed exactly the bytes written; a wrong width would shift the
        // fields that follow in a real stream.
        EXPECT_EQ(loader->GetPosition(), static_cast<size_t>(c.size)) << c.name;
    }
}

TEST(ZAZSaverTest, RecordLengthCountsFromTheTagAndHeaderIsMagicAndVersion)
{
    CZAZSaver saver(CString(""));
    saver.StartScore();
    saver.StartObject(vq::ZAZTag("meas"), 7);
    saver.AddNumber(uint32_t{1});
    saver.AddNumber(uint32_t{2});
    saver.FinishObject();
    // The length 0x12 is 18: 4 bytes of tag, 2 of length, 4 of id and 8 for the two numbers. The 6
    // bytes of file header are not counted.
    const Bytes expected = {0x5A, 0x41, 0x5A, 0x20, 0x02, 0x4A,             // "ZAZ " 586
                            'm',  'e',  'a',  's',  0x00, 0x12, 0, 0, 0, 7, // 18 bytes
                            0,    0,    0,    1,    0,    0,    0, 2};
    EXPECT_EQ(Written(saver), expected);
    EXPECT_TRUE(saver.IsValid());
}

TEST(ZAZSaverTest, StringsAreStoredAsUtf8WithEncodingByteThree)
{
    struct Case
    {
        const char* name;
        std::string text;
        CEncodingConversion::Encoding inMemory;
        Bytes expected;
    };
    // After the encoding byte come a 16-bit length and the text. The length counts stored bytes:
    // the one Latin-1 byte E9 becomes C3 A9, so its length is 2.
    const Case cases[] = {
        {"empty string", "", CEncodingConversion::kUtf8, {0x03, 0x00, 0x00}},
        {"UTF-8 unchanged", "\xC3\xA9", CEncodingConversion::kUtf8, {0x03, 0x00, 0x02, 0xC3, 0xA9}},
        {"Latin-1 converted", "\xE9", CEncodingConversion::kLatin1, {0x03, 0x00, 0x02, 0xC3, 0xA9}},
    };
    for (const Case& c : cases) {
        CZAZSaver stdSaver(CString(""));
        stdSaver.AddString(c.text, c.inMemory);
        EXPECT_EQ(Written(stdSaver), c.expected) << c.name;
        CZAZSaver mfcSaver(CString(""));
        mfcSaver.AddStringMFC(CString(c.text.data(), static_cast<int>(c.text.size())), c.inMemory);
        EXPECT_EQ(Written(mfcSaver), c.expected) << c.name;
    }
}

// Values too long for their 16-bit length fields used to be written cut or with a wrapped
// length, which saves "successfully" and cannot be read back. They fail the stream instead.
TEST(ZAZSaverTest, ValuesTooLongForTheirLengthFieldFailTheStream)
{
    // One more than 65535, the largest number a 16-bit length or count can hold.
    const std::string longText(65536, 'a');
    const std::vector<uint32_t> longList(65536, 1);
    struct Case
    {
        const char* name;
        // The lambdas below capture nothing, which lets them convert to this plain function
        // pointer; the long inputs therefore come in as arguments.
        void (*write)(CZAZSaver&, const std::string&, const std::vector<uint32_t>&);
        bool valid;
    };
    const Case cases[] = {
        {"record of 65535 bytes",
         [](CZAZSaver& s, const std::string&, const std::vector<uint32_t>&) {
             s.StartObject(vq::ZAZTag("text"), 1);
             // 10 bytes of tag, length and id plus 3 of encoding and string length leave 65522 for
             // the text, so the record is exactly 65535 bytes long.
             s.AddString(std::string(65535 - 10 - 3, 'x'), CEncodingConversion::kUtf8);
             s.FinishObject();
         },
         true},
        {"record of 65536 bytes",
         [](CZAZSaver& s, const std::string&, const std::vector<uint32_t>&) {
             s.StartObject(vq::ZAZTag("text"), 1);
             // The text of 65523 bytes still fits its own length field; it is the record's length
             // that overflows, which tests that check by itself.
             s.AddString(std::string(65536 - 10 - 3, 'x'), CEncodingConversion::kUtf8);
             s.FinishObject();
         },
         false},
        {"string of 65536 bytes",
         [](CZAZSaver& s, const std::string& text, const std::vector<uint32_t>&) {
             s.AddString(text, CEncodingConversion::kUtf8);
         },
         false},
        {"Latin-1 text that grows past the limit as UTF-8",
         [](CZAZSaver& s, const std::string&, const std::vector<uint32_t>&) {
             // 40000 characters fit before conversion but become 80000 bytes of UTF-8, so the
             // limit has to be checked on the converted text.
             s.AddString(std::string(40000, '\xE9'), CEncodingConversion::kLatin1);
         },
         false},
        {"buffer of 65536 bytes",
         [](CZAZSaver& s, const std::string& text, const std::vector<uint32_t>&) {
             s.AddBuffer(text.data(), text.size());
         },
         false},
        {"id list of 65536 ids",
         [](CZAZSaver& s, const std::string&, const std::vector<uint32_t>& ids) { s.AddIDList(ids); }, false},
        {"record started inside a record",
         [](CZAZSaver& s, const std::string&, const std::vector<uint32_t>&) {
             s.StartObject(vq::ZAZTag("meas"), 1);
             s.StartObject(vq::ZAZTag("meas"), 2);
         },
         false},
    };
    for (const Case& c : cases) {
        CZAZSaver saver(CString(""));
        c.write(saver, longText, longList);
        EXPECT_EQ(saver.IsValid(), c.valid) << c.name;
        if (!c.valid) {
            EXPECT_FALSE(saver.SaveToDisk()) << c.name;
        }
    }
}

TEST(ZAZSaverTest, LongestRecordAndGrownBufferReadBack)
{
    // Three records of the largest length make the buffer grow past its first capacity twice.
    CZAZSaver saver(CString(""));
    const std::string text(65535 - 10 - 3, 'x');
    for (uint32_t id = 1; id <= 3; ++id) {
        saver.StartObject(vq::ZAZTag("tre-"), id);
        saver.AddString(text, CEncodingConversion::kUtf8);
        saver.FinishObject();
    }
    ASSERT_TRUE(saver.IsValid());
    // There is no StartScore here, so the 196605 bytes are the three records alone, with no file
    // header.
    ASSERT_EQ(saver.GetLength(), 3u * 65535u);
    vq::CZAZLoader loader(saver, nullptr);
    vq::test::LoadedList loaded;
    ASSERT_TRUE(loaded.list.Load(loader));
    ASSERT_EQ(loaded.list.GetCount(), 3u);
    uint32_t id = 1;
    for (vq::CScoreObject* object : loaded.list)
        EXPECT_EQ(object->GetID(), id++);
}

} // namespace
