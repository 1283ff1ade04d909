/*
 * Writes old-format records with a test builder, reads them through CZAZ1xChunk and compares both
 * the values and the number of bytes consumed. A Rec holds the values; ReadRecord encodes it and
 * loads it in two steps, header and then contents; ExpectValues or a case's own check looks at the
 * getters. The version decides which fields a record has, so the writer and the loader must be
 * given the same one. The later tests call the ZAZ1xTo2x conversion helpers directly.
 */
#include "Score/File/Zaz1x/ZAZ1xChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/Zaz1x/Zaz1xPieces.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Support/Zaz1xBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vq::test::zaz1x {
namespace {

constexpr int kDpi = 300;

int32_t Px(int value)
{
    // At 300 dpi a pixel is 30.48 units. The product is taken in 64 bits so that it cannot
    // overflow, and the division cuts toward zero: 100 gives 3048, -30 gives -914.
    return static_cast<int32_t>(int64_t{value} * 9144 / kDpi);
}

// Reads one record written at nVersion; the loader's reads are counted against the oracle.
struct ReadRecord
{
    ReadRecord(const Rec& rec, int nVersion) : bytes(Encode(rec, nVersion))
    {
        // The version must be set before the first read, because the header's layout already
        // depends on it.
        loader.SetVersion(nVersion);
        chunk.LoadBasicHeader(kDpi);
        nHeader = loader.GetPosition();
        chunk.LoadChunkContents(kDpi);
        // GetPosition counts from the start of the record, so the header's length has to be taken
        // off to get the length of the contents.
        nBody = loader.GetPosition() - nHeader;
    }
    static Bytes Encode(const Rec& rec, int nVersion)
    {
        Writer w;
        WriteRecord(w, rec, nVersion);
        return w.Get();
    }
    // Members are initialized in the order of declaration: the loader is built on bytes and the
    // chunk on the loader, so these three must stay in this order.
    Bytes bytes;
    CZAZLoader loader{CZAZLoader::InPlace{}, bytes, nullptr};
    CZAZ1xChunk chunk{loader};
    size_t nHeader = 0;
    size_t nBody = 0;
};

// The builder's values come back through the getters, as the current model takes them.
void ExpectValues(const CZAZ1xChunk& c, const Rec& r, int v, const std::string& where)
{
    SCOPED_TRACE(where);
    const std::string& t = r.tag;
    // Before 285 the count has 7 bits, flags read as 0 and the offset comes back unscaled. A count
    // of 0x85 is then 5, and from 285 on it is 133.
    EXPECT_EQ(c.GetCount(), v >= 285 ? r.count : (r.count & 0x7F));
    EXPECT_EQ(c.GetFlags(), v >= 285 ? r.flags : 0);
    EXPECT_EQ(c.GetOffset(), v >= 285 ? Px(r.offset) : r.offset);
    if (!IsPointTag(t)) {
        EXPECT_EQ(c.GetRect(), CRect(Px(r.left), Px(r.top), Px(r.right), Px(r.bottom)));
    }
    // Comparing a std::string with a const char* compares the characters, not the pointers.
    const auto in = [&t](std::initializer_list<const char*> tags) {
        return std::any_of(tags.begin(), tags.end(), [&t](const char* tag) { return t == tag; });
    };
    if (in({"vrte", "grcn", "text"})) {
        // The condition groups as (text or version 266 and later): a text record has its reference
        // at every version tested, the other two tags read 0 at 265.
        EXPECT_EQ(c.GetTextReference(), t == "text" || v >= 266 ? r.textRef : 0);
    }
    if (in({"beam", "bea~", "tieb", "tie-", "slur", "slu-", "tupl", "tup~", "arpg", "dyna", "tril", "acct", "cres",
            "all8", "ritt", "pedd", "ped^", "ped~"})) {
        EXPECT_EQ(c.GetSymbolID(), r.id);
    }
    if (in({"clef", "dyns", "repe", "barl", "dyna", "tril", "acct", "cres", "all8", "ritt", "pedd", "ped^", "ped~",
            "pedl", "brth", "fing", "bowg", "temp"})) {
        EXPECT_EQ(c.GetType(), r.type);
    }
    if (t == "stem") {
        EXPECT_EQ(c.GetDuration(), r.duration);
        EXPECT_EQ(c.GetNumDots(), r.dots);
        // The remainder takes the sign of the voice, so -5 gives -1 and not 3.
        EXPECT_EQ(c.GetVoice(), r.voice % 4);
        EXPECT_EQ(c.IsStemUp(), (r.stemFlags & 8) != 0);
        // The top bit says that a mark is present and the next bit gives its side: 0xC9 gives 1,
        // 0x80 gives -1, and 0x40 gives 0 because the top bit is clear.
        EXPECT_EQ(c.GetStemArticulation().bytes[0], (r.art1 & 0x80) ? ((r.art1 & 0x40) ? 1 : -1) : 0);
        if (v >= 273) {
            EXPECT_EQ(c.GetStemArticulation().bytes[7], r.tremolo & 7);
            // Same scheme in the two lowest bits: bit 1 says there is a fermata, bit 0 gives its
            // side. 0x43 has both set and gives 1.
            EXPECT_EQ(c.GetFermata(), (r.stemFlags2 & 2) ? ((r.stemFlags2 & 1) ? 1 : -1) : 0);
        }
    }
    if (t == "not~") {
        EXPECT_EQ(c.GetPitch(), 0x7F80 + r.step);
        EXPECT_EQ(c.GetAccidental(), r.accidentalKind);
    }
    if (t == "beam") {
        EXPECT_EQ(c.GetFirstValue(), v >= 280 ? Px(r.first) : 0);
        EXPECT_EQ(c.GetSecondValue(), v >= 280 ? Px(r.second) : 0);
    }
    // At 265 the points are not compared with the written ones, because the reader computes a
    // tie's control points from its ends; OldTieEndsGetTheirArc covers that.
    if ((in({"tieb", "tie-", "slur", "slu-"})) && v > 265) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(c.GetPoint(i).x, Px(r.x[i])) << i;
            EXPECT_EQ(c.GetPoint(i).y, Px(r.y[i])) << i;
        }
    }
    // The first version whose voice is read back for the tag; 0 means the tag is not in this group
    // and the check below is skipped. Older versions give -1, so a tie at 293 has voice -1 and at
    // 294 its own.
    const int nVoiceFrom = in({"tieb", "tie-"})                                                                   ? 294
                           : in({"slur", "slu-", "dyna", "dyn-", "tril", "tri-", "cres", "all8", "cre^", "all^"}) ? 291
                                                                                                                  : 0;
    if (nVoiceFrom > 0) {
        EXPECT_EQ(c.GetVoice(), v >= nVoiceFrom ? r.voice % 4 : -1);
    }
    if (in({"acct", "ritt", "acc^", "rit^"})) {
        EXPECT_EQ(c.GetVoice(), -1);
    }
    if (in({"tupl"})) {
        int a = 0;
        int b = 0;
        CString text;
        c.GetTupletData(a, b, text);
        EXPECT_EQ(a, r.first);
        EXPECT_EQ(b, r.second);
    }
    if (t == "kysg") {
        EXPECT_EQ(c.GetAccidental(), r.kind == 16 ? 0x80 : 0x20);
        EXPECT_EQ(c.GetNumAccidentals(), r.accidentals);
    }
    // Rec uses the same two fields for several tags: accidentals and secondCount are numerator and
    // denominator here, and the ending data of a barline below.
    if (t == "tmsg") {
        int num = 0;
        int den = 0;
        c.GetTimeSignatureData(num, den);
        EXPECT_EQ(num, r.accidentals);
        EXPECT_EQ(den, r.secondCount);
    }
    if (t == "barl") {
        EXPECT_EQ(c.GetNumAccidentals(), r.accidentals);
        EXPECT_EQ(c.GetBarlineAltNum(), r.secondCount);
    }
    if (t == "arpg") {
        EXPECT_EQ(c.GetFirstValue(), r.first);
        EXPECT_EQ(c.GetSecondValue(), r.second);
        EXPECT_EQ(c.GetThirdValue(), r.third);
        EXPECT_EQ(c.GetArpeggioProperty(), v >= 299 ? r.arpeggioProperty : 0);
    }
    if (in({"acct", "cres", "all8", "ritt", "pedd"})) {
        EXPECT_EQ(c.GetSecondID(), r.id2);
    }
    if (in({"ped^", "ped~"})) {
        // The first value is a distance and is scaled to page units, while the second comes back
        // as written.
        EXPECT_EQ(c.GetFirstValue(), Px(r.first));
        EXPECT_EQ(c.GetSecondValue(), r.second);
        EXPECT_EQ(TagText(c.GetTag()), v < 275 ? "ped^" : t);
    }
    if (t == "temk") {
        EXPECT_EQ(c.GetFirstValue(), r.first);
        EXPECT_EQ(c.GetSecondValue(), r.second);
    }
    if (t == "guch") {
        const CGuitarChunkData& g = c.GetGuitarData();
        EXPECT_EQ(g.root, r.chord.root);
        EXPECT_EQ(g.bass, r.chord.bass);
        EXPECT_EQ(std::string(g.kind), r.chord.kind);
        EXPECT_EQ(std::string(g.degree), r.chord.degree);
        EXPECT_EQ(std::string(g.addition), r.chord.addition);
        EXPECT_EQ(g.layout, r.chord.layout);
        EXPECT_EQ(g.position, r.chord.position);
        for (size_t i = 0; i < r.chord.strings.size(); ++i) {
            EXPECT_EQ(g.strings[i], r.chord.strings[i]) << i;
        }
    }
}

std::vector<int> OracleVersions()
{
    std::vector<int> versions;
    // The run of consecutive versions has both sides of each version limit used in ExpectValues,
    // from 265 and 266 up to 298 and 299.
    for (int v = 265; v <= 299; ++v)
        versions.push_back(v);
    versions.push_back(511);
    return versions;
}

// Every tag at every version that changes a layout reads exactly its documented length and
// gives back what was written.
TEST(ZAZ1xChunkTest, EveryTagConsumesItsDocumentedLengthAndGivesItsValues)
{
    for (int v : OracleVersions()) {
        int n = 0;
        for (const std::string& tag : AllTags()) {
            // n starts again at 0 for each version, so the sample for a tag depends on its place
            // in AllTags and not on the version.
            const Rec rec = Sample(tag, n++);
            ReadRecord read(rec, v);
            const std::string where = tag + " at " + std::to_string(v);
            EXPECT_FALSE(read.loader.HasFailed()) << where;
            EXPECT_EQ(read.nHeader, static_cast<size_t>(HeaderLength(tag, v))) << where;
            // A chord's length depends on its contents, so it is worked out from the record and
            // not from tag and version.
            const int nBody = tag == "guch" ? ChordLength(rec.chord) : BodyLength(tag, v);
            EXPECT_EQ(read.nBody, static_cast<size_t>(nBody)) << where;
            // Header and contents together must use up the whole record, which also catches bytes
            // that the builder wrote and the reader left behind.
            EXPECT_EQ(read.bytes.size(), read.nHeader + read.nBody) << where;
            ExpectValues(read.chunk, rec, v, where);
        }
    }
}

TEST(ZAZ1xChunkTest, RecordCases)
{
    struct Case
    {
        const char* name;
        Rec rec;
        int version;
        std::function<void(const CZAZ1xChunk&)> check;
    };
    // Changes a copy of the tag's sample, so a case names just the fields it is about and the rest
    // keep their sample values.
    const auto with = [](const char* tag, auto change) {
        Rec r = Sample(tag);
        change(r);
        return r;
    };
    const std::vector<Case> cases = {
        {"284 header: 7-bit count, no flags, raw offset",
         with("clef",
              [](Rec& r) {
                  // 0x85 has its top bit set, so the 7-bit and the full reading differ: 5 here,
                  // 133 in the next case.
                  r.count = 0x85;
                  r.offset = 200;
                  r.flags = 2;
              }),
         284,
         [](const CZAZ1xChunk& c) {
             EXPECT_EQ(c.GetCount(), 5);
             EXPECT_EQ(c.GetFlags(), 0);
             EXPECT_EQ(c.GetOffset(), 200);
             EXPECT_FALSE(c.IsHidden());
         }},
        {"285 header: full count, flags, scaled signed offset",
         with("clef",
              [](Rec& r) {
                  r.count = 0x85;
                  r.offset = -30;
                  r.flags = 2;
              }),
         285,
         [](const CZAZ1xChunk& c) {
             EXPECT_EQ(c.GetCount(), 0x85);
             EXPECT_TRUE(c.IsHidden());
             // -914.4 cut toward zero is -914; the negative value also shows that the offset is
             // read as signed.
             EXPECT_EQ(c.GetOffset(), -30 * 9144 / 300);
         }},
        {"ped~ at 274 is ped^", Sample("ped~"), 274,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetTag(), ZAZTag("ped^")); }},
        {"ped~ at 275 stays", Sample("ped~"), 275, [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetTag(), ZAZTag("ped~")); }},
        {"slur voice at 290", Sample("slur"), 290, [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetVoice(), -1); }},
        {"slur voice at 291", Sample("slur"), 291, [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetVoice(), 2); }},
        {"tie voice at 293", Sample("tieb"), 293, [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetVoice(), -1); }},
        {"tie voice at 294", Sample("tieb"), 294, [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetVoice(), 2); }},
        {"negative voice keeps its sign", with("slur", [](Rec& r) { r.voice = -5; }), 291,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetVoice(), -1); }},
        {"clef 0x85", with("clef", [](Rec& r) { r.type = 0x85; }), 300,
         [](const CZAZ1xChunk& c) {
             // The low bits 5 are the clef and the top bit 0x80 marks a clef change.
             EXPECT_EQ(c.GetClefType(), 5);
             EXPECT_TRUE(c.IsClefChange());
         }},
        {"trill type 3 keeps the kind", with("tril", [](Rec& r) { r.type = 3; }), 300,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetAccidental(), 0); }},
        {"trill type 6", with("tril", [](Rec& r) { r.type = 6; }), 300,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetAccidental(), 8); }},
        {"trill type 2", with("tril", [](Rec& r) { r.type = 2; }), 300,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetAccidental(), 128); }},
        {"key kind 16", with("kysg", [](Rec& r) { r.kind = 16; }), 300,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetAccidental(), 0x80); }},
        {"key kind 0", with("kysg", [](Rec& r) { r.kind = 0; }), 300,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetAccidental(), 0x20); }},
        {"ending 18 count 2",
         with("barl",
              [](Rec& r) {
                  // The expected schemes fit a first ending number in the low four bits and a
                  // count of endings, with ending 1 at bit 0. 18 gives ending 2, and a count of 2
                  // sets bits 1 and 2, which is 6.
                  r.accidentals = 18;
                  r.secondCount = 2;
              }),
         300,
         [](const CZAZ1xChunk& c) {
             EXPECT_EQ(c.GetBarlineAltEndSheme(), 6u);
             EXPECT_TRUE(c.IsBarlineAltEnd());
         }},
        {"ending 15 count 200 keeps the bits that exist",
         with("barl",
              [](Rec& r) {
                  r.accidentals = 15;
                  // Ending 15 is bit 14. A count of 200 would run far past bit 31, so the result
                  // is bits 14 to 31, 0xFFFFC000.
                  r.secondCount = 200;
              }),
         300, [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetBarlineAltEndSheme(), 0xFFFFC000u); }},
        {"ending without a first number",
         with("barl",
              [](Rec& r) {
                  // The low four bits of 16 are 0, so no ending bit is set, yet the barline still
                  // counts as an alternative ending.
                  r.accidentals = 16;
                  r.secondCount = 2;
              }),
         300,
         [](const CZAZ1xChunk& c) {
             EXPECT_EQ(c.GetBarlineAltEndSheme(), 0u);
             EXPECT_TRUE(c.IsBarlineAltEnd());
         }},
        {"tuplet 3:4",
         with("tupl",
              [](Rec& r) {
                  r.first = 3;
                  r.second = 4;
              }),
         300,
         [](const CZAZ1xChunk& c) {
             int a = 0;
             int b = 0;
             CString text;
             c.GetTupletData(a, b, text);
             EXPECT_STREQ(text.GetString(), "3:4");
         }},
        {"tuplet 2 in 3 reads 2",
         with("tupl",
              [](Rec& r) {
                  r.first = 2;
                  r.second = 3;
              }),
         300,
         [](const CZAZ1xChunk& c) {
             int a = 0;
             int b = 0;
             CString text;
             c.GetTupletData(a, b, text);
             EXPECT_STREQ(text.GetString(), "2");
         }},
        {"rest", with("stem", [](Rec& r) { r.stemFlags = 0; }), 300,
         [](const CZAZ1xChunk& c) {
             EXPECT_TRUE(c.IsRest());
             EXPECT_FALSE(c.IsStemUp());
         }},
        {"stem articulation", Sample("stem"), 300,
         [](const CZAZ1xChunk& c) {
             // art1 0xC9: bits 7-6 below, 5-4 none, 3-2 above, 1-0 none; art2 0x80 above,
             // art3 0xC0 below, art4 0x40 none; stem flags 2 0x43: 254 and fermata below.
             const auto bytes = c.GetStemArticulation().bytes;
             // Entry 7 is the tremolo. Entry 8 is -2, which is 254 held in a signed byte.
             const int expected[9] = {1, -1, 0, 0, 0, -1, 1, 3, -2};
             for (int i = 0; i < 9; ++i) {
                 EXPECT_EQ(bytes[static_cast<size_t>(i)], expected[i]) << i;
             }
             EXPECT_EQ(c.GetFermata(), 1);
         }},
        {"line end is a single barline", Tagged("send"), 300,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetBarlineType(), BARLINE_SINGLE); }},
        {"rehearsal type", with("repe", [](Rec& r) { r.type = 3; }), 300,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetRehearsalType(), 2); }},
        {"chord of fifteen strings, the most its layout names",
         with("guch",
              [](Rec& r) {
                  // The upper four bits of 0xF4 give the number of strings, 15, the largest that
                  // four bits can hold.
                  r.chord.layout = 0xF4;
                  r.chord.strings = std::vector<uint16_t>(15, 0x13);
                  r.chord.kind = "maj7+";
              }),
         300,
         [](const CZAZ1xChunk& c) {
             EXPECT_EQ(c.GetGuitarData().strings[14], 0x13);
             // The entry after the last string read must still be 0.
             EXPECT_EQ(c.GetGuitarData().strings[15], 0);
             // The kind keeps three characters, so "maj7+" is cut to "maj" and still ends in a
             // terminator.
             EXPECT_STREQ(c.GetGuitarData().kind, "maj");
         }},
        {"unknown tag reads its header only", Tagged("zzzz"), 300,
         [](const CZAZ1xChunk& c) { EXPECT_EQ(c.GetType(), 0); }},
    };
    for (const Case& c : cases) {
        ReadRecord read(c.rec, c.version);
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(read.loader.HasFailed());
        // The record must be consumed to its last byte, for the unknown tag too, whose record is a
        // header alone.
        EXPECT_EQ(read.loader.GetPosition(), read.bytes.size());
        c.check(read.chunk);
    }
}

TEST(ZAZ1xChunkTest, BarlineTable)
{
    // Entry i belongs to type 131 + i, so the table runs from 131 to 146.
    const int expected[] = {2, 3, 3, 4, 5, 4, 5, 6, 6, 6, 1, 3, 4, 5, 6, 2};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(ZAZ1xTo2x::GetBarlineType(131 + i), expected[i]) << 131 + i;
    }
    // 130 and 147 are the neighbours of the table's two ends; types outside it fall back to a
    // single barline.
    for (int other : {0, 130, 147, 255}) {
        EXPECT_EQ(ZAZ1xTo2x::GetBarlineType(other), BARLINE_SINGLE) << other;
    }
}

TEST(ZAZ1xChunkTest, RoundGoesUpFromHalvesOfPositiveValuesOnly)
{
    struct Case
    {
        double value;
        int expected;
    };
    // Negative values are cut toward zero, even -2.7, which gives -2, while 2.5 goes up to 3.
    const Case cases[] = {{2.3, 2}, {2.5, 3}, {2.7, 3}, {-2.3, -2}, {-2.5, -2}, {-2.7, -2}, {2.0, 2}, {0.0, 0}};
    for (const Case& c : cases) {
        // 9 can never be a fractional part, so a call that leaves carry alone is noticed.
        double carry = 9;
        EXPECT_EQ(ZAZ1xTo2x::round(c.value, &carry), c.expected) << c.value;
        // The carry is the fraction cut off, not the rounding error: 2.7 returns 3 and still
        // carries 0.7.
        EXPECT_DOUBLE_EQ(carry, c.value - std::trunc(c.value)) << c.value;
    }
}

// A tie stored by its ends only (265 and older) gets its control points computed.
TEST(ZAZ1xChunkTest, OldTieEndsGetTheirArc)
{
    struct Case
    {
        int nApart;
        double k;
    };
    // k is the share of the way from an end to the apex at which its control point lies. It is 0.6
    // for ends 100 apart and about 0.118 for ends 1000 apart.
    const Case cases[] = {{100, 0.6}, {1000, (0.14 - 0.1) * 0.4 / 0.9 + 0.1}};
    for (const Case& c : cases) {
        // At 9144 dpi a pixel is a page unit.
        Rec rec = Sample("tieb");
        rec.top = 0;
        rec.x[2] = 0;
        rec.y[2] = 500;
        // The version 265 record holds its two ends in entries 2 and 3. The coordinates are
        // 16-bit, so nApart must stay within that range.
        rec.x[3] = static_cast<int16_t>(c.nApart);
        rec.y[3] = 500;
        Writer w;
        WriteRecord(w, rec, 265);
        Bytes bytes = w.Get();
        CZAZLoader loader(CZAZLoader::InPlace{}, bytes, nullptr);
        loader.SetVersion(265);
        CZAZ1xChunk chunk(loader);
        chunk.LoadChunk(9144);
        SCOPED_TRACE(c.nApart);
        // Neither end is at the rectangle's top: the arc runs from B = point 3 back to A.
        const double half = c.nApart / 2.0;
        const int cx = static_cast<int>(half);
        // The apex lies above the middle by 0.4 of the distance. For 100 that is (50, 460), and
        // with k 0.6 the control points come out at (70, 476) and (30, 476).
        const int cy = 500 - ZAZ1xTo2x::round(0.4 * c.nApart);
        EXPECT_EQ(chunk.GetPoint(0).x, c.nApart);
        EXPECT_EQ(chunk.GetPoint(3).x, 0);
        EXPECT_EQ(chunk.GetPoint(1).x, static_cast<int>(std::trunc(c.nApart + c.k * (cx - c.nApart))));
        EXPECT_EQ(chunk.GetPoint(1).y, static_cast<int>(std::trunc(500 + c.k * (cy - 500))));
        EXPECT_EQ(chunk.GetPoint(2).x, static_cast<int>(std::trunc(c.k * cx)));
        EXPECT_EQ(chunk.GetPoint(2).y, chunk.GetPoint(1).y);
    }
}

TEST(ZAZ1xChunkTest, ArcThroughTheTopRunsFromTheFirstEnd)
{
    // Entries 0 and 3 are the ends; 1 and 2 are filled in by the call. The apex is (50, -40), and
    // 0.6 of the way there from each end gives (30, -24) and (70, -24).
    tagPOINT points[4] = {{0, 0}, {0, 0}, {0, 0}, {100, 0}};
    ZAZ1xTo2x::VQArcPoints(points, true);
    EXPECT_EQ(points[1].x, 30);
    EXPECT_EQ(points[1].y, -24);
    EXPECT_EQ(points[2].x, 70);
    EXPECT_EQ(points[2].y, -24);
    // Ends that coincide have no arc, so the control points must keep the values they had.
    tagPOINT same[4] = {{5, 5}, {1, 1}, {2, 2}, {5, 5}};
    ZAZ1xTo2x::VQArcPoints(same, false);
    EXPECT_EQ(same[1].x, 1);
    EXPECT_EQ(same[2].x, 2);
    // Both points start at zero, so a call that writes nothing fails the checks for 30 and 70.
    tagPOINT nearA{};
    tagPOINT nearB{};
    ZAZ1xTo2x::RecalcArcPoints({0, 0}, {100, 0}, false, nearA, nearB, true);
    EXPECT_EQ(nearA.x, 30);
    EXPECT_EQ(nearB.x, 70);
    // Just the third argument differs from the call before. The apex is now at y 40, so the near
    // points lie at 0.6 * 40 = 24 while nearB keeps its x of 70.
    ZAZ1xTo2x::RecalcArcPoints({0, 0}, {100, 0}, true, nearA, nearB, true);
    // From B to A: the apex lies on the other side.
    EXPECT_EQ(nearA.y, 24);
    EXPECT_EQ(nearB.x, 70);
}

} // namespace
} // namespace vq::test::zaz1x
