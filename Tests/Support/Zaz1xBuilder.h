/*
 * Turns a Piece into the bytes of a score file in one forward pass: Write emits the settings and
 * then the parts, WriteBlock the staff blocks, WriteRecord a record's header and WriteBody its
 * fields. The version is handed down through these calls and picks the layout at each step. Writer
 * just appends, so counts and lengths are taken from the containers before their contents go out.
 * TextBlock is filled beforehand by the caller, who copies its references into the records and its
 * bytes into the staff block. BodyTable, BodyLength and HeaderLength state the same layout a
 * second time and are not used while writing, so a layout change has to be made on both sides.
 */
#pragma once
// Writes older-generation (1.x) score files from a logical description, at any version from 265
// to 511: settings, parts, pages, lines, staff entries, staff blocks of symbol records with their
// budget, and text blocks whose references count back from the block's end. The version table
// and the body lengths below are the file format's own, written down independently of the
// reader: the length table is the oracle a reader's consumption is checked against.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vq::test::zaz1x {

using Bytes = std::vector<uint8_t>;

// The versions at which the layout changes.
namespace version {
constexpr int kFirst = 265;
constexpr int kLast = 511;
constexpr int kTextBlockLength = 266;   // staff blocks carry a text-block length
constexpr int kTextStyles = 267;        // settings begin with the text styles
constexpr int kTempoBuffer = 271;       // a counted tempo buffer
// This constant, kLineTableLast and kOldVoiceLast name the last version with the older layout and
// are compared with <=. Most of the others name the first version with the newer layout.
constexpr int kWideLineTableLast = 272; // 15-byte line-table entries, 8-byte staff entry skip
constexpr int kLineTableLast = 275;     // a line table in the settings and the part record
constexpr int kOldVoiceLast = 275;      // 4 more bytes per voice
constexpr int kStaffTemplates = 276;    // template indexes, staff extra table, MIDI ports
constexpr int kBlockWord = 279;         // a word after the block rectangle
// Holds for version 282 alone and is compared with ==. Versions 276 to 281 have the table with
// nothing after it.
constexpr int kExtraTailShort = 282;    // 3 bytes after the staff extra table
constexpr int kExtraTail = 283;         // 4 bytes after it
constexpr int kFullHeader = 285;        // flags and a scaled offset in record headers
constexpr int kTempoWord = 286;         // one more tempo word
constexpr int kMidiGeneral = 287;       // 33 bytes of MIDI settings
constexpr int kWideExtraTable = 288;    // 36 rows instead of 32
constexpr int kDrumTrack = 292;         // an automatic drum track
// Versions 292 to 295 store the drum track as a single string instead.
constexpr int kDrumList = 296;          // the drum track as a counted list
constexpr int kStyleTable = 298;        // the styles are the table
} // namespace version

// One segment of a body: nBytes present from nFrom to nTo (inclusive).
struct Segment
{
    // Segments add up, and their order in a row does not give the position of the bytes. The
    // default range covers every version, so {6} means six bytes throughout.
    int nBytes;
    int nFrom = 0;
    int nTo = 100000;
};

struct BodyRow
{
    std::vector<std::string> tags;
    std::vector<Segment> segments;
};

// Body lengths by tag and version, as the record format lists them ("guch" is the chord's own
// length and not here; an unknown tag has no body).
inline const std::vector<BodyRow>& BodyTable()
{
    // A tag must stand in one row at most, because BodyLength stops at the first match. "sbeg" and
    // "send" are listed with no segments so that AllTags still returns them although they have no
    // body.
    static const std::vector<BodyRow> rows = {
        {{"vrte", "grcn"}, {{6}, {2, 266}}},
        {{"stem"}, {{6}, {3, 0, 272}, {6, 273, 288}, {9, 289}, {1, 293}, {4, 296}}},
        {{"not~"}, {{5}, {1, 0, 289}, {2, 290}, {2, 274}}},
        {{"beam"}, {{4}, {4, 280}}},
        {{"bea~"}, {{4}}},
        {{"tieb", "tie-"}, {{23}, {2, 294}}},
        {{"slur", "slu-"}, {{23}, {2, 291}, {1, 295}}},
        {{"tupl"}, {{10}, {4, 280}}},
        {{"tup~"}, {{8}}},
        {{"clef", "dyns", "repe"}, {{2}}},
        {{"kysg"}, {{7}}},
        {{"tmsg"}, {{4}}},
        {{"barl"}, {{8}}},
        {{"arpg"}, {{5}, {1, 299}}},
        {{"rept", "rep-"}, {{3}}},
        {{"dyna", "dyn-"}, {{3}, {1, 290}, {2, 291}}},
        {{"tril"}, {{3}, {1, 292}, {2, 291}}},
        {{"tri-"}, {{3}, {2, 291}}},
        {{"acct"}, {{4}, {1, 0, 277}, {2, 278}, {2, 290}}},
        {{"cres"}, {{4}, {1, 0, 277}, {2, 278}, {2, 290}, {2, 291}}},
        {{"all8"}, {{4}, {1, 0, 277}, {2, 278}, {2, 291}}},
        {{"ritt"}, {{4}, {1, 0, 277}, {2, 278}, {2, 297}}},
        {{"acc^"}, {{6}, {1, 0, 277}, {2, 284}, {2, 290}}},
        {{"cre^"}, {{6}, {1, 0, 277}, {2, 284}, {2, 290}, {2, 291}}},
        {{"all^"}, {{6}, {1, 0, 277}, {2, 284}, {2, 291}}},
        {{"rit^"}, {{6}, {1, 0, 277}, {2, 284}, {2, 297}}},
        {{"pedd"}, {{3}, {1, 0, 274}, {2, 275}}},
        {{"ped^", "ped~"}, {{6}, {1, 275}}},
        {{"pedl", "brth", "fing", "bowg"}, {{1}}},
        {{"temp"}, {{2}, {4, 290}}},
        {{"temk"}, {{4}}},
        {{"text"}, {{4}}},
        {{"sbeg", "send"}, {}},
    };
    return rows;
}

// Adds the segments whose range includes the version. "cres" at 291 gives 4 + 2 (from 278) + 2
// (from 290) + 2 (from 291) = 10, which is what WriteBody emits for it. Zero is the answer for
// "sbeg", for an unknown tag and for "guch" alike; ChordLength gives the length for the last.
inline int BodyLength(const std::string& tag, int nVersion)
{
    for (const BodyRow& row : BodyTable()) {
        if (std::find(row.tags.begin(), row.tags.end(), tag) == row.tags.end())
            continue;
        int n = 0;
        for (const Segment& segment : row.segments) {
            if (nVersion >= segment.nFrom && nVersion <= segment.nTo)
                n += segment.nBytes;
        }
        return n;
    }
    return 0;
}

// Point records carry no rectangle. The fourth character decides, so the tag must have four; tags
// ending in '-' keep the rectangle.
inline bool IsPointTag(const std::string& tag)
{
    return tag[3] == '^' || tag[3] == '~';
}

// Tag, count byte, then flags and a 16-bit offset or just an 8-bit offset, then four words of
// rectangle. "stem" at 300 gives 4 + 1 + 3 + 8 = 16, and "bea~" at 284 gives 4 + 1 + 1 = 6. Must
// agree with WriteRecord.
inline int HeaderLength(const std::string& tag, int nVersion)
{
    return 4 + 1 + (nVersion >= version::kFullHeader ? 3 : 1) + (IsPointTag(tag) ? 0 : 8);
}

// Every tag of the record format, the chord last.
inline std::vector<std::string> AllTags()
{
    std::vector<std::string> tags;
    for (const BodyRow& row : BodyTable())
        tags.insert(tags.end(), row.tags.begin(), row.tags.end());
    tags.push_back("guch");
    return tags;
}

struct Chord
{
    uint8_t root = 0;
    uint8_t bass = 0;
    std::string kind, degree, addition;
    // The high four bits are the number of string words that follow the chord: 0x65 gives 6,
    // matching the six default strings. Changing the layout changes the body length.
    uint8_t layout = 0x65;
    uint8_t position = 1;
    std::vector<uint16_t> strings = std::vector<uint16_t>(6, 0);
};

// One record: header and body values as stored (pixels, not page units).
struct Rec
{
    std::string tag;
    // Also feeds the block's budget, where versions before 285 use the low seven bits.
    uint8_t count = 8;
    uint8_t flags = 0;
    // Before 285 just the low byte is stored, so values from -128 to 127 survive as a signed byte,
    // while 300 would come out as 0x2C.
    int16_t offset = 0;
    int16_t left = 10, top = 20, right = 30, bottom = 40;
    int type = 0, id = 0, id2 = 0, kind = 0, accidentals = 0, secondCount = 0, step = 0;
    int duration = 0, dots = 0, voice = 0, first = 0, second = 0, third = 0;
    int stemFlags = 0, art1 = 0, art2 = 0, art3 = 0, art4 = 0, stemFlags2 = 0, tremolo = 0;
    // For "vrte", "grcn" and "text": the value of TextBlock::Reference, taken after the last entry
    // has been added.
    int textRef = 0, arpeggioProperty = 0, accidentalKind = 0;
    int16_t x[4] = {}, y[4] = {};
    Chord chord;
};

// A record of that tag with the default values.
inline Rec Tagged(const std::string& tag)
{
    Rec r;
    r.tag = tag;
    return r;
}

// What a skipped byte holds: not zero, so that a reader that takes it for a field shows it.
constexpr uint8_t kFiller = 0xE7;

class Writer
{
public:
    // Keeps the low eight bits. The wider writers build on this, so negative values come out in
    // two's complement: U16(-1) stores FF FF.
    Writer& U8(int value)
    {
        m_bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    // High byte first, the order of most numbers in the file: 0x1234 becomes 12 34. The LE forms
    // serve the text styles.
    Writer& U16(int value) { return U8(value >> 8).U8(value); }
    Writer& U32(uint32_t value) { return U16(static_cast<int>(value >> 16)).U16(static_cast<int>(value & 0xFFFF)); }
    Writer& LE16(int value) { return U8(value).U8(value >> 8); }
    Writer& LE32(uint32_t value) { return LE16(static_cast<int>(value & 0xFFFF)).LE16(static_cast<int>(value >> 16)); }
    Writer& Skip(size_t n)
    {
        m_bytes.insert(m_bytes.end(), n, kFiller);
        return *this;
    }
    Writer& Raw(const Bytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // Cuts text that is too long and pads short text with zeros, so the field has exactly nSize
    // bytes. Text of nSize bytes or more leaves no terminating zero.
    Writer& Fixed(const std::string& text, size_t nSize)
    {
        std::string field = text.substr(0, nSize);
        field.resize(nSize, '\0');
        m_bytes.insert(m_bytes.end(), field.begin(), field.end());
        return *this;
    }
    // A 1.x string: a length and Latin-1 bytes.
    Writer& Str(const std::string& text)
    {
        // The length is stored in 16 bits but all bytes are appended, so text must not exceed
        // 65535 bytes. The bytes are copied unconverted; the caller supplies Latin-1.
        U16(static_cast<int>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    Writer& Tag(const std::string& tag)
    {
        // Copies exactly four characters; a shorter tag would read past its end.
        m_bytes.insert(m_bytes.end(), tag.begin(), tag.begin() + 4);
        return *this;
    }
    size_t Size() const { return m_bytes.size(); }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// For each tag, the bytes appended must add up to BodyLength at the same version, or ChordLength
// for "guch". A tag without a branch, such as "sbeg", appends nothing. Skip marks bytes that no
// Rec field feeds.
inline void WriteBody(Writer& w, const Rec& r, int v)
{
    const std::string& t = r.tag;
    const auto is = [&t](std::initializer_list<const char*> tags) {
        return std::any_of(tags.begin(), tags.end(), [&t](const char* tag) { return t == tag; });
    };
    if (is({"vrte", "grcn"})) {
        w.Skip(6);
        if (v >= 266)
            w.U16(r.textRef);
    } else if (is({"stem"})) {
        w.U8(r.duration).U8(r.dots).U8(r.stemFlags).U8(r.voice).Skip(1).U8(r.art1);
        // Through 272 filler stands here, and art2 to tremolo are not stored. At 300 the body is 6
        // + 9 + 1 + 4 = 20 bytes.
        if (v <= 272)
            w.Skip(3);
        else
            w.U8(r.art2).U8(r.art3).U8(r.art4).U8(r.stemFlags2).U8(r.tremolo).Skip(v >= 289 ? 4 : 1);
        if (v >= 293)
            w.Skip(1);
        if (v >= 296)
            w.Skip(4);
    } else if (is({"not~"})) {
        w.Skip(1).U8(r.step).Skip(2).U8(r.accidentalKind).Skip(v >= 290 ? 2 : 1);
        if (v >= 274)
            w.Skip(2);
    } else if (is({"beam"})) {
        w.U16(r.id).Skip(2);
        if (v >= 280)
            w.U16(r.first).U16(r.second);
    } else if (is({"bea~"})) {
        w.U16(r.id).Skip(2);
    } else if (is({"tieb", "tie-", "slur", "slu-"})) {
        const bool bTie = is({"tieb", "tie-"});
        w.U16(r.id).Skip(1);
        // Four points as x, y pairs, 16 bytes in all.
        for (int i = 0; i < 4; ++i)
            w.U16(r.x[i]).U16(r.y[i]);
        w.Skip(4);
        // Ties gain the voice word three versions later than slurs, so from 291 to 293 the two
        // bodies differ in length.
        if (v >= (bTie ? 294 : 291))
            w.U16(r.voice);
        if (!bTie && v >= 295)
            w.Skip(1);
    } else if (is({"tupl"})) {
        w.U16(r.id).Skip(2);
        // The extra bytes come before first and second, which therefore move from offset 4 to
        // offset 8 at version 280.
        if (v >= 280)
            w.Skip(4);
        w.U8(r.first).U8(r.second).Skip(4);
    } else if (is({"tup~"})) {
        w.U16(r.id).Skip(6);
    } else if (is({"clef", "dyns", "repe"})) {
        w.U8(r.type).Skip(1);
    } else if (is({"kysg"})) {
        w.Skip(4).U8(r.kind).U8(r.accidentals).Skip(1);
    } else if (is({"tmsg"})) {
        w.Skip(2).U8(r.accidentals).U8(r.secondCount);
    } else if (is({"barl"})) {
        w.Skip(4).U8(r.type).Skip(1).U8(r.accidentals).U8(r.secondCount);
    } else if (is({"arpg"})) {
        w.U16(r.id).U8(r.first).U8(r.second).U8(r.third);
        if (v >= 299)
            w.U8(r.arpeggioProperty);
    } else if (is({"rept", "rep-"})) {
        w.Skip(3);
    } else if (is({"dyna", "dyn-"})) {
        // Start and continuation have the same length, but id and type are stored for the start
        // alone.
        if (t == "dyna")
            w.U16(r.id).U8(r.type);
        else
            w.Skip(3);
        if (v >= 290)
            w.Skip(1);
        if (v >= 291)
            w.U16(r.voice);
    } else if (is({"tril"})) {
        w.U16(r.id).U8(r.type);
        // This byte goes before the voice word although it arrived one version later, so voice
        // sits at offset 3 in version 291 and at offset 4 from 292.
        if (v >= 292)
            w.Skip(1);
        if (v >= 291)
            w.U16(r.voice);
    } else if (is({"tri-"})) {
        w.Skip(3);
        if (v >= 291)
            w.U16(r.voice);
    } else if (is({"acct", "cres", "all8", "ritt"})) {
        w.U16(r.id).U16(r.id2);
        // At 278 type widens from a byte to a word, which shifts everything after it by one.
        if (v >= 278)
            w.U16(r.type);
        else
            w.U8(r.type);
        if ((is({"acct", "cres"}) && v >= 290) || (t == "ritt" && v >= 297))
            w.Skip(2);
        if (is({"cres", "all8"}) && v >= 291)
            w.U16(r.voice);
    } else if (is({"acc^", "cre^", "all^", "rit^"})) {
        w.Skip(6);
        // Versions 278 to 283 have neither this byte nor the two from 284. "acc^" is thus 7 bytes
        // at 277, 6 at 280, 8 at 284 and 10 at 290.
        if (v <= 277)
            w.Skip(1);
        if (v >= 284)
            w.Skip(2);
        if ((is({"acc^", "cre^"}) && v >= 290) || (t == "rit^" && v >= 297))
            w.Skip(2);
        if (is({"cre^", "all^"}) && v >= 291)
            w.U16(r.voice);
    } else if (is({"pedd"})) {
        w.U16(r.id);
        if (v >= 275)
            w.U16(r.id2);
        else
            w.U8(r.id2);
        w.U8(r.type);
    } else if (is({"ped^", "ped~"})) {
        // At 275 the order of the fields changes as well as the width of second: first moves from
        // the end to the front.
        if (v < 275)
            w.U16(r.id).U8(r.second).U8(r.type).U16(r.first);
        else
            w.U16(r.first).U16(r.id).U16(r.second).U8(r.type);
    } else if (is({"pedl", "brth", "fing", "bowg"})) {
        w.U8(r.type);
    } else if (is({"temp"})) {
        w.U8(r.type).Skip(v >= 290 ? 5 : 1);
    } else if (is({"temk"})) {
        w.U16(r.first).U16(r.second);
    } else if (is({"text"})) {
        w.U16(r.textRef).Skip(2);
    } else if (is({"guch"})) {
        const Chord& c = r.chord;
        w.U8(c.root).U8(c.bass).Str(c.kind).Str(c.degree).Str(c.addition).U8(c.layout).U8(c.position);
        // The layout decides how many words go out, not the vector: missing strings are written as
        // 0 and surplus ones are left out.
        for (int i = 0; i < (c.layout >> 4); ++i)
            w.U16(i < static_cast<int>(c.strings.size()) ? c.strings[static_cast<size_t>(i)] : 0);
    }
}

// The chord's body length, which its texts decide.
inline int ChordLength(const Chord& c)
{
    // Root and bass, three length words, the texts, layout and position, then the strings. A
    // default chord takes 2 + 6 + 0 + 2 + 12 = 22 bytes.
    return 2 + 6 + static_cast<int>(c.kind.size() + c.degree.size() + c.addition.size()) + 2 + 2 * (c.layout >> 4);
}

inline void WriteRecord(Writer& w, const Rec& r, int v)
{
    w.Tag(r.tag).U8(r.count);
    // Flags are not stored before 285.
    if (v >= version::kFullHeader)
        w.U8(r.flags).U16(r.offset);
    else
        w.U8(r.offset);
    if (!IsPointTag(r.tag))
        w.U16(r.left).U16(r.top).U16(r.right).U16(r.bottom);
    WriteBody(w, r, v);
}

// The words of a staff block: entries appended in turn, each named by a reference counted back
// from the block's end once the block is complete.
class TextBlock
{
public:
    // A text entry; answers its index.
    int AddText(const std::string& text, int nStyle) { return Add({{0, text}}, nStyle); }
    // A lyric entry: syllables with their flag bytes.
    int AddLyric(const std::vector<std::pair<uint8_t, std::string>>& syllables) { return Add(syllables, 0); }
    // Distance from the block's end back to the byte after the entry's terminator, so it grows
    // with each later entry. After AddText("ab", 1) the block has 13 bytes and the entry ends at
    // 9, giving 4; adding "c" makes the block 25 bytes and the same reference 16.
    int Reference(int nIndex) const { return static_cast<int>(m_bytes.size()) - m_ends[static_cast<size_t>(nIndex)]; }
    const Bytes& Get() const { return m_bytes; }

private:
    // Entry layout: five filler bytes, the syllables each led by its flag byte, a zero, then the
    // length and the style as words.
    int Add(const std::vector<std::pair<uint8_t, std::string>>& syllables, int nStyle)
    {
        const int nStart = static_cast<int>(m_bytes.size());
        m_bytes.insert(m_bytes.end(), 5, kFiller);
        for (size_t i = 0; i < syllables.size(); ++i) {
            // Separates syllables, so it is left out before the first.
            if (i > 0)
                m_bytes.push_back(0x04);
            m_bytes.push_back(syllables[i].first);
            m_bytes.insert(m_bytes.end(), syllables[i].second.begin(), syllables[i].second.end());
        }
        m_bytes.push_back(0x00);
        const int nEnd = static_cast<int>(m_bytes.size());
        // Counts from the filler through the zero and leaves out the four bytes that follow: "ab"
        // gives 5 + 1 + 2 + 1 = 9. Both words are low byte first, unlike Writer::U16.
        const int nLength = nEnd - nStart;
        m_bytes.push_back(static_cast<uint8_t>(nLength));
        m_bytes.push_back(static_cast<uint8_t>(nLength >> 8));
        m_bytes.push_back(static_cast<uint8_t>(nStyle));
        m_bytes.push_back(static_cast<uint8_t>(nStyle >> 8));
        m_ends.push_back(nEnd);
        return static_cast<int>(m_ends.size()) - 1;
    }

    Bytes m_bytes;
    std::vector<int> m_ends;
};

// Stored from version 267 as a fixed 132 bytes: 64 for the name, 20 for the five numbers, 8 single
// bytes, 32 for the face and 8 for the last two values.
struct TextStyle
{
    std::string name;
    int32_t height = -16, width = 7, escapement = 0, orientation = 0, weight = 400;
    uint8_t bytes[8] = {0, 0, 0, 1, 0, 0, 0, 0};
    std::string face = "Times";
    uint32_t colour = 0, attributes = 0;
};

struct Voice
{
    uint16_t index = 0;
    std::string name, abbreviation;
    int16_t program = 0, transposition = 0;
    uint32_t colour = 0;
};

// Versions 292 to 295 store the name of the first entry alone; the ranges and further entries
// appear from 296.
struct DrumEntry
{
    int32_t first = 0, last = 0;
    std::string name;
};

struct StaffEntry
{
    uint8_t row = 0, sizeIndex = 0;
    uint16_t distance = 0;
};

struct StaffBlock
{
    uint16_t left = 100, top = 200, right = 2400, bottom = 300;
    // Up to and including the line end.
    std::vector<Rec> records;
    // Read after the line end while the budget lasts, and dropped.
    std::vector<Rec> dropped;
    // Usually TextBlock::Get, copied once all entries are in. Before 266 neither the bytes nor
    // their length are written.
    Bytes text;
    // By default the count bytes of every record less one: exactly the records given.
    std::optional<int> budget;
};

// The file stores a count for the entries but none for the blocks, which simply follow one
// another.
struct Line
{
    std::vector<StaffEntry> entries;
    std::vector<StaffBlock> blocks;
};

struct Page
{
    uint16_t orientation = 2, resolution = 300, width = 2550, height = 3300;
    uint16_t margins[4] = {150, 150, 150, 150};
    std::string imagePath;
    uint16_t imageNumber = 1;
    std::vector<Line> lines;
};

struct Staff
{
    uint8_t programs[4] = {0, 0, 0, 0};
    uint16_t bracketing = 0;
    // Stored from 276; the default -1 goes out as FF FF.
    int16_t templateIndex = -1;
    std::string name, shortName;
};

struct Part
{
    std::vector<Staff> staves;
    // A staff count written instead of the staves' number (a damaged file).
    std::optional<uint16_t> staffCount;
    std::string name, unused;
    std::vector<Page> pages;
};

struct Piece
{
    std::string magic = "ZAZ ";
    std::vector<TextStyle> styles;
    std::vector<std::pair<int16_t, int16_t>> staffSizes = {{5, 80}};
    std::vector<Voice> voices;
    int16_t instrumentSet = 0;
    std::vector<DrumEntry> drums;
    // Used through 275, for the table in the settings and again for the one in every part.
    uint16_t lineTableCount = 2;
    std::string title, composer;
    Bytes tempoBuffer;
    std::vector<Part> parts;
};

inline void WriteBlock(Writer& w, const StaffBlock& b, int v)
{
    w.Skip(2).U16(b.left).U16(b.top).U16(b.right).U16(b.bottom);
    if (v >= version::kBlockWord)
        w.Skip(2);
    w.Skip(10);
    // Three records with count 8 give a budget of 23. Before 285 the top bit is masked off in this
    // sum, so 0x88 adds 8 rather than 136, yet the record itself keeps the whole byte. A block
    // with no records gets FF FF.
    int nSum = 0;
    for (const Rec& r : b.records)
        nSum += v >= version::kFullHeader ? r.count : (r.count & 0x7F);
    for (const Rec& r : b.dropped)
        nSum += v >= version::kFullHeader ? r.count : (r.count & 0x7F);
    w.U16(b.budget ? *b.budget : nSum - 1);
    const bool bText = v >= version::kTextBlockLength;
    // The text length stands before the records although the text comes after them.
    if (bText)
        w.U16(static_cast<int>(b.text.size()));
    for (const Rec& r : b.records)
        WriteRecord(w, r, v);
    for (const Rec& r : b.dropped)
        WriteRecord(w, r, v);
    if (bText)
        w.Raw(b.text);
}

// Two rows take 2 + 30 = 32 bytes through 272 and 2 + 22 = 24 from 273.
inline void WriteLineTable(Writer& w, int nCount, int v)
{
    w.U16(nCount).Skip(static_cast<size_t>(nCount) * (v <= version::kWideLineTableLast ? 15 : 11));
}

inline Bytes Write(const Piece& p, int v)
{
    Writer w;
    w.Tag(p.magic).U16(v);
    if (v >= version::kTextStyles) {
        w.U16(static_cast<int>(p.styles.size()));
        for (const TextStyle& s : p.styles) {
            w.Fixed(s.name, 64).LE32(static_cast<uint32_t>(s.height)).LE32(static_cast<uint32_t>(s.width));
            w.LE32(static_cast<uint32_t>(s.escapement)).LE32(static_cast<uint32_t>(s.orientation));
            w.LE32(static_cast<uint32_t>(s.weight));
            for (uint8_t b : s.bytes)
                w.U8(b);
            w.Fixed(s.face, 32).LE32(s.colour).LE32(s.attributes);
        }
    }
    w.U16(static_cast<int>(p.staffSizes.size()));
    for (const auto& [lines, height] : p.staffSizes)
        w.U16(lines).U16(height);
    w.U16(static_cast<int>(p.voices.size())).U16(p.instrumentSet);
    for (const Voice& voice : p.voices) {
        w.U16(voice.index).Str(voice.name).Str(voice.abbreviation).U16(voice.program);
        // The four extra bytes lie between program and transposition, so this must stay between
        // the two writes.
        if (v <= version::kOldVoiceLast)
            w.Skip(4);
        w.U16(voice.transposition).U32(voice.colour);
    }
    if (v >= version::kDrumTrack) {
        if (v < version::kDrumList) {
            // With no drums an empty string is still written, since the field itself is present in
            // these versions.
            w.Str(p.drums.empty() ? std::string() : p.drums.front().name);
        } else {
            w.U16(static_cast<int>(p.drums.size()));
            for (const DrumEntry& d : p.drums)
                w.U32(static_cast<uint32_t>(d.first)).U32(static_cast<uint32_t>(d.last)).Str(d.name);
        }
    }
    w.Skip(22);
    if (v <= version::kLineTableLast) {
        w.Skip(4);
        WriteLineTable(w, p.lineTableCount, v);
    }
    w.U16(static_cast<int>(p.parts.size())).Str(p.title).Str(p.composer);
    if (v >= version::kTempoWord)
        w.Skip(2);
    w.Skip(2).Skip(2);
    if (v >= version::kTempoBuffer)
        w.U16(static_cast<int>(p.tempoBuffer.size())).Raw(p.tempoBuffer);
    if (v >= version::kStaffTemplates)
        w.Skip(518);
    if (v >= version::kMidiGeneral)
        w.Skip(33);
    for (const Part& part : p.parts) {
        if (v <= version::kLineTableLast) {
            w.Skip(30);
            WriteLineTable(w, p.lineTableCount, v);
        } else {
            w.Skip(26);
        }
        w.Skip(4).U16(part.staffCount ? *part.staffCount : static_cast<int>(part.staves.size()));
        // Staves are written in two passes: first the fixed parts of all staves, 15 bytes each
        // through 272 and 11 afterwards, then all their names. Merging the loops would interleave
        // the two.
        for (const Staff& s : part.staves) {
            w.Skip(3);
            for (uint8_t program : s.programs)
                w.U8(program);
            if (v <= version::kWideLineTableLast)
                w.Skip(4);
            w.Skip(2).U16(s.bracketing);
        }
        for (const Staff& s : part.staves) {
            if (v >= version::kStaffTemplates)
                w.U16(static_cast<uint16_t>(s.templateIndex));
            w.Str(s.name).Str(s.shortName);
        }
        if (v >= version::kStaffTemplates) {
            // 32 rows of 40 bytes make 1280, and from 288 on 36 rows make 1440. The size does not
            // depend on the number of staves.
            w.Skip((v >= version::kWideExtraTable ? 36 : 32) * 40);
            if (v == version::kExtraTailShort)
                w.Skip(3);
            else if (v >= version::kExtraTail)
                w.Skip(4);
        }
        w.Str(part.name).Str(part.unused).U16(static_cast<int>(part.pages.size()));
        for (const Page& page : part.pages) {
            w.Skip(2).Skip(2).U16(page.orientation).Skip(2).U16(page.resolution).Skip(2);
            w.U16(page.width).U16(page.height);
            for (uint16_t margin : page.margins)
                w.U16(margin);
            w.Str(page.imagePath).U16(page.imageNumber).U16(static_cast<int>(page.lines.size()));
            for (const Line& line : page.lines) {
                w.Skip(6).U16(static_cast<int>(line.entries.size()));
                for (const StaffEntry& e : line.entries) {
                    // An entry takes 15 bytes through 272 and 11 from 273; the filler in the
                    // middle makes the difference, so distance moves from offset 11 to offset 7.
                    w.U8(e.row).Skip(1).U8(e.sizeIndex).Skip(v <= version::kWideLineTableLast ? 8 : 4);
                    w.U16(e.distance).Skip(2);
                }
                w.Skip(10);
                for (const StaffBlock& block : line.blocks)
                    WriteBlock(w, block, v);
            }
        }
    }
    return w.Get();
}

} // namespace vq::test::zaz1x
