/*
 * Reads records of an early score stream, one at a time, through a loader positioned at the
 * record's start. The header comes first, because the body's layout is chosen by the tag read
 * there and by the stream's version, and old arcs also need the rectangle. The same few members
 * are reused by different tags, so a stored number has a meaning only together with the tag. The
 * getters turn these raw numbers into accidentals, barline types, ending masks, tuplet texts and
 * articulation marks. The helpers in ZAZ1xTo2x do the conversions that need no stream, among them
 * the rebuilding of arc curves.
 */
#include "Score/File/Zaz1x/ZAZ1xChunk.h"

#include "Score/File/Zaz1x/ZAZ1xFields.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace vq {

namespace {

// Versions at which a body gains or changes a field.
constexpr int kNoteWideSkipVersion = 290;
constexpr int kNoteTailVersion = 274;
// Constants with Last in their name are compared with <=, so that version still has the old
// layout; the others name the first version with the new one.
constexpr int kStemShortLastVersion = 272;
constexpr int kStemLongTailVersion = 289;
constexpr int kStemExtraByteVersion = 293;
constexpr int kStemExtraWordVersion = 296;
constexpr int kBeamValuesVersion = 280;
constexpr int kTieVoiceVersion = 294;
constexpr int kSpanVoiceVersion = 291;
constexpr int kSlurTailVersion = 295;
constexpr int kArpeggioPropertyVersion = 299;
constexpr int kHairpinByteVersion = 290;
constexpr int kTrillByteVersion = 292;
constexpr int kWideLineTypeVersion = 278;
constexpr int kLineSkipVersion = 290;
constexpr int kRitardandoSkipVersion = 297;
constexpr int kPointShortLastVersion = 277;
constexpr int kPointWordVersion = 284;
constexpr int kPedalWideVersion = 275;
constexpr int kTempoTailVersion = 290;

constexpr uint32_t kPedalPoint = ZAZTag("ped^");

// Point records have no rectangle in their header. Reading one for them would take eight bytes of
// the body and shift the reads that follow.
bool IsPointTag(uint32_t nTag)
{
    const char last = static_cast<char>(nTag & 0xFF);
    return last == '^' || last == '~';
}

// A placed mark from a pair of bits: none, or above (-1) or below (+1) by the low bit.
int8_t PairMark(int32_t nByte, int nLowBit)
{
    // The higher bit of the pair says that the mark exists, the lower one where. With nLowBit 6,
    // 0xC0 gives 1, 0x80 gives -1, and 0x40 alone gives 0.
    if ((nByte & (2 << nLowBit)) == 0)
        return 0;
    return (nByte & (1 << nLowBit)) ? 1 : -1;
}

int32_t Truncate(double value)
{
    return static_cast<int32_t>(std::trunc(value));
}

} // namespace

namespace ZAZ1xTo2x {

BarlineType GetBarlineType(int nType)
{
    // Indexed by type minus 131, so the order of entries matters: 138 is entry 7, a double repeat.
    // Numbers outside 131 to 146 become single barlines.
    static constexpr BarlineType kTypes[] = {
        BARLINE_DOUBLE,        BARLINE_ENDING,        BARLINE_ENDING,        BARLINE_LEFT_REPEAT,
        BARLINE_RIGHT_REPEAT,  BARLINE_LEFT_REPEAT,   BARLINE_RIGHT_REPEAT,  BARLINE_DOUBLE_REPEAT,
        BARLINE_DOUBLE_REPEAT, BARLINE_DOUBLE_REPEAT, BARLINE_SINGLE,        BARLINE_ENDING,
        BARLINE_LEFT_REPEAT,   BARLINE_RIGHT_REPEAT,  BARLINE_DOUBLE_REPEAT, BARLINE_DOUBLE};
    constexpr int kFirst = 131;
    if (nType < kFirst || nType >= kFirst + static_cast<int>(std::size(kTypes)))
        return BARLINE_SINGLE;
    return kTypes[nType - kFirst];
}

// Halves and more go up for positive values, while negative ones are cut toward zero: 2.5 gives 3,
// but -2.7 gives -2. pCarry may be null; otherwise it receives the signed fraction before
// rounding, so 2.7 gives 3 with a carry of 0.7.
int32_t round(double value, double* pCarry)
{
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    const double toNextAbove = std::floor(value) + 1.0 - value;
    int32_t result = static_cast<int32_t>(whole);
    if (fraction >= toNextAbove)
        ++result;
    if (pCarry)
        *pCarry = fraction;
    return result;
}

// Computes the two inner points from the ends in points[0] and points[3]. Swapping the ends puts
// the curve on the other side of the chord.
void VQArcPoints(tagPOINT points[4], bool bTie)
{
    const tagPOINT s = points[0];
    const tagPOINT e = points[3];
    // Coincident ends would make the length zero and the division below meaningless, so the inner
    // points stay as the caller set them.
    if (s.x == e.x && s.y == e.y)
        return;
    const double dx = static_cast<double>(e.x) - s.x;
    const double dy = static_cast<double>(e.y) - s.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    double k = (bTie ? 140.0 : 130.0) / length;
    // Compresses a tie's factor between 0.1 and 1 into 0.1 to 0.5: a length of 280 gives 0.5 first
    // and about 0.278 after this step.
    if (bTie && k > 0.1 && k < 1.0)
        k = (k - 0.1) * 0.4 / 0.9 + 0.1;
    k = std::min(k, bTie ? 0.6 : 0.5);
    // The control centre lies 0.4 of the chord's length to its side, and the inner points lie at
    // fraction k of the way to it from each end. A slur from (0,0) to (520,0) has k 0.25 and
    // centre (260,-208), giving (65,-52) and (455,-52). The 64-bit sum cannot overflow.
    const double cx = (static_cast<int64_t>(s.x) + e.x) / 2 + round(0.4 * dy);
    const double cy = (static_cast<int64_t>(s.y) + e.y) / 2 - round(0.4 * dx);
    points[1] = {Truncate(s.x + k * (cx - s.x)), Truncate(s.y + k * (cy - s.y))};
    points[2] = {Truncate(e.x + k * (cx - e.x)), Truncate(e.y + k * (cy - e.y))};
}

void RecalcArcPoints(const tagPOINT& a, const tagPOINT& b, bool bOrder, tagPOINT& nearA, tagPOINT& nearB, bool bTie)
{
    // The starting end decides the side of the curve. With bOrder the arc starts at the end with
    // the larger x and bulges toward larger y; without it, at the smaller x and toward smaller y.
    // Equal x values start at a.
    const bool bFromB = (bOrder && a.x < b.x) || (!bOrder && a.x > b.x);
    tagPOINT points[4] = {bFromB ? b : a, bFromB ? nearB : nearA, bFromB ? nearA : nearB, bFromB ? a : b};
    VQArcPoints(points, bTie);
    // Undoes the swap, so that nearA again belongs to a and nearB to b.
    nearA = bFromB ? points[2] : points[1];
    nearB = bFromB ? points[1] : points[2];
}

} // namespace ZAZ1xTo2x

// Only the loader's address is taken, so the loader must outlive the loading calls.
CZAZ1xChunk::CZAZ1xChunk(CZAZLoader& loader) : m_pLoader(&loader) {}

int CZAZ1xChunk::LoadChunk(int nResolution)
{
    LoadBasicHeader(nResolution);
    LoadChunkContents(nResolution);
    return m_nCount;
}

// nBytes must not be negative, since the cast would turn it into a huge count.
void CZAZ1xChunk::Skip(int nBytes)
{
    zaz1x::Skip(*m_pLoader, static_cast<size_t>(nBytes));
}

int32_t CZAZ1xChunk::U8()
{
    return zaz1x::Read<uint8_t>(*m_pLoader);
}

int32_t CZAZ1xChunk::U16()
{
    return zaz1x::Read<uint16_t>(*m_pLoader);
}

int32_t CZAZ1xChunk::S16()
{
    return zaz1x::Read<int16_t>(*m_pLoader);
}

// Depends on m_nResolution, which is why both loading methods set it before their first read.
int32_t CZAZ1xChunk::Scaled(int32_t value) const
{
    return zaz1x::Scale(value, m_nResolution);
}

void CZAZ1xChunk::LoadBasicHeader(int nResolution)
{
    m_nResolution = nResolution;
    const int nVersion = m_pLoader->GetVersion();
    m_pLoader->GetNumber(m_nTag);
    m_nCount = U8();
    if (nVersion >= kFullHeaderVersion) {
        m_nFlags = U8();
        m_nOffset = Scaled(S16());
    } else {
        // The older header has no flags byte, drops the top bit of the count (0x85 becomes 5) and
        // holds the offset as one unsigned byte, taken without scaling.
        m_nCount &= 0x7F;
        m_nFlags = 0;
        m_nOffset = U8();
    }
    if (!IsPointTag(m_nTag)) {
        // Separate statements fix the order of the reads; as arguments of one call they could be
        // evaluated in another order. For point tags m_rect keeps its earlier value.
        const int32_t left = Scaled(S16());
        const int32_t top = Scaled(S16());
        const int32_t right = Scaled(S16());
        const int32_t bottom = Scaled(S16());
        m_rect = CRect(left, top, right, bottom);
    }
}

void CZAZ1xChunk::ReadArcPoints()
{
    for (tagPOINT& point : m_points) {
        point.x = Scaled(S16());
        point.y = Scaled(S16());
    }
}

// Each branch must consume exactly the bytes its record has in this version, because no length is
// checked here and the next record is read from wherever this one stops. Members that a branch
// does not read keep their previous values.
void CZAZ1xChunk::LoadChunkContents(int nResolution)
{
    m_nResolution = nResolution;
    const int v = m_pLoader->GetVersion();
    const uint32_t t = m_nTag;
    const auto is = [t](const char(&tag)[5]) { return t == ZAZTag(tag); };
    if (is("vrte") || is("grcn")) {
        Skip(6);
        if (v >= kTextReferenceVersion)
            m_nTextReference = U16();
    } else if (is("stem")) {
        m_nDuration = U8();
        m_nDots = U8();
        m_nStemFlags = static_cast<uint8_t>(U8());
        m_nVoice = U8();
        Skip(1);
        m_nArticulation1 = U8();
        if (v <= kStemShortLastVersion) {
            Skip(3);
        } else {
            m_nArticulation2 = U8();
            m_nArticulation3 = U8();
            m_nArticulation4 = U8();
            m_nStemFlags2 = U8();
            m_nTremolo = U8();
            Skip(v >= kStemLongTailVersion ? 4 : 1);
        }
        // Together the stem's body takes 9 bytes up to version 272, 12 from 273, 15 from 289, 16
        // from 293 and 20 from 296.
        if (v >= kStemExtraByteVersion)
            Skip(1);
        if (v >= kStemExtraWordVersion)
            Skip(4);
    } else if (is("not~")) {
        Skip(1);
        // Puts the pitch byte in the second-lowest byte around a centre of 0x800000: 128 gives
        // 0x800000 and 60 gives 0x7FBC00.
        m_nPitch = U8() * 256 + 0x7F8000;
        Skip(2);
        m_nAccidentalKind = U8();
        Skip(v >= kNoteWideSkipVersion ? 2 : 1);
        if (v >= kNoteTailVersion)
            Skip(2);
    } else if (is("beam")) {
        m_nSymbolID = U16();
        Skip(2);
        if (v >= kBeamValuesVersion) {
            m_nFirstValue = Scaled(U16());
            m_nSecondValue = Scaled(U16());
        }
    } else if (is("bea~")) {
        m_nSymbolID = U16();
        Skip(2);
    } else if (is("tieb") || is("tie-") || is("slur") || is("slu-")) {
        const bool bTie = is("tieb") || is("tie-");
        m_nSymbolID = U16();
        Skip(1);
        ReadArcPoints();
        Skip(4);
        // -1 stands for a version that stores no voice, and so differs from a stored 0.
        m_nVoice = -1;
        if (v >= (bTie ? kTieVoiceVersion : kSpanVoiceVersion))
            m_nVoice = S16();
        // In these versions the arc's ends are in the last two points, and the inner points are
        // computed here.
        if (v <= kArcEndsOnlyLastVersion) {
            const tagPOINT a = m_points[2];
            const tagPOINT b = m_points[3];
            // An end on the rectangle's top edge means that the arc bulges toward larger y. The
            // exact comparison works because both values went through the same scaling.
            const bool bOrder = b.y == m_rect.top || a.y == m_rect.top;
            tagPOINT nearA = m_points[1];
            tagPOINT nearB = m_points[2];
            ZAZ1xTo2x::RecalcArcPoints(a, b, bOrder, nearA, nearB, bTie);
            // Keeps the low 16 bits of each coordinate, so 40000 wraps to -25536.
            const auto cut = [](tagPOINT p) { return tagPOINT{static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)}; };
            nearA = cut(nearA);
            nearB = cut(nearB);
            // The side also decides which end is stored first; each inner point moves with its
            // end, so the curve stays the same.
            if (bOrder) {
                m_points[0] = a;
                m_points[1] = nearA;
                m_points[2] = nearB;
                m_points[3] = b;
            } else {
                m_points[0] = b;
                m_points[1] = nearB;
                m_points[2] = nearA;
                m_points[3] = a;
            }
        }
        if (!bTie && v >= kSlurTailVersion)
            Skip(1);
    } else if (is("tupl")) {
        m_nSymbolID = U16();
        Skip(2);
        if (v >= kBeamValuesVersion)
            Skip(4);
        m_nFirstValue = U8();
        m_nSecondValue = U8();
        Skip(4);
    } else if (is("tup~")) {
        m_nSymbolID = U16();
        Skip(6);
    } else if (is("clef") || is("dyns") || is("repe")) {
        m_nType = U8();
        Skip(1);
    } else if (is("kysg")) {
        Skip(4);
        // The same accidental codes as GetAccidental gives for trills: 0x80 is its 128 and 0x20
        // its 32.
        m_nAccidentalKind = U8() == 16 ? 0x80 : 0x20;
        m_nAccidentalCount = U8();
        Skip(1);
    } else if (is("tmsg")) {
        Skip(2);
        m_nAccidentalCount = U8();
        m_nSecondCount = U8();
    } else if (is("barl")) {
        Skip(4);
        m_nType = U8();
        Skip(1);
        // For a barline these two bytes are the first ending number and the count of endings, read
        // by GetBarlineAltEndSheme.
        m_nAccidentalCount = U8();
        m_nSecondCount = U8();
    } else if (is("arpg")) {
        m_nSymbolID = U16();
        m_nFirstValue = U8();
        m_nSecondValue = U8();
        m_nThirdValue = U8();
        if (v >= kArpeggioPropertyVersion)
            m_nArpeggioProperty = U8();
    } else if (is("rept") || is("rep-")) {
        Skip(3);
    } else if (is("dyna") || is("dyn-")) {
        if (is("dyna")) {
            m_nSymbolID = U16();
            m_nType = U8();
        } else {
            // As long as the three bytes read above, but not kept: m_nSymbolID and m_nType are
            // left unchanged.
            Skip(3);
        }
        m_nVoice = -1;
        if (v >= kHairpinByteVersion) {
            Skip(1);
            if (v >= kSpanVoiceVersion)
                m_nVoice = S16();
        }
    } else if (is("tril")) {
        m_nSymbolID = U16();
        m_nType = U8();
        // This byte came one version after the voice and stands before it: version 291 has 5 bytes
        // here, 292 has 6.
        if (v >= kTrillByteVersion)
            Skip(1);
        m_nVoice = v >= kSpanVoiceVersion ? S16() : -1;
    } else if (is("tri-")) {
        Skip(3);
        m_nVoice = v >= kSpanVoiceVersion ? S16() : -1;
    } else if (IsMultiSimpleChunk()) {
        m_nSymbolID = U16();
        m_nSecondID = U16();
        m_nType = v >= kWideLineTypeVersion ? U16() : U8();
        if (((is("acct") || is("cres")) && v >= kLineSkipVersion) || (is("ritt") && v >= kRitardandoSkipVersion))
            Skip(2);
        m_nVoice = (is("cres") || is("all8")) && v >= kSpanVoiceVersion ? S16() : -1;
    } else if (IsMultiSimpleChunkPoint()) {
        Skip(6);
        // The byte ends with version 277 and the word begins with 284, so versions between have
        // neither. A "cre^" body takes 7 bytes at 277, 6 at 280 and 12 at 291.
        if (v <= kPointShortLastVersion)
            Skip(1);
        if (v >= kPointWordVersion)
            Skip(2);
        if (((is("acc^") || is("cre^")) && v >= kLineSkipVersion) || (is("rit^") && v >= kRitardandoSkipVersion))
            Skip(2);
        m_nVoice = (is("cre^") || is("all^")) && v >= kSpanVoiceVersion ? S16() : -1;
    } else if (is("pedd")) {
        m_nSymbolID = U16();
        m_nSecondID = v >= kPedalWideVersion ? U16() : U8();
        m_nType = U8();
    } else if (is("ped^") || is("ped~")) {
        // The early form has the id first and the position last, with a one-byte second value.
        // Both tags become "ped^" here, so later tests of m_nTag no longer tell them apart.
        if (v < kPedalWideVersion) {
            m_nTag = kPedalPoint;
            m_nSymbolID = U16();
            m_nSecondValue = U8();
            m_nType = U8();
            m_nFirstValue = Scaled(S16());
        } else {
            m_nFirstValue = Scaled(S16());
            m_nSymbolID = U16();
            m_nSecondValue = U16();
            m_nType = U8();
        }
    } else if (IsSimpleChunk()) {
        m_nType = U8();
    } else if (is("temp")) {
        m_nType = U8();
        Skip(v >= kTempoTailVersion ? 5 : 1);
    } else if (is("temk")) {
        m_nFirstValue = U16();
        m_nSecondValue = U16();
    } else if (is("text")) {
        m_nTextReference = U16();
        Skip(2);
    } else if (is("guch")) {
        m_guitar.Load(*m_pLoader);
    }
    // Line starts and ends have no body; nor has an unknown tag, whose next bytes are taken
    // as the next record.
}

// The spans whose body starts with two 16-bit ids and a type. "pedd" is not among them because its
// widths change at another version.
bool CZAZ1xChunk::IsMultiSimpleChunk() const
{
    return m_nTag == ZAZTag("acct") || m_nTag == ZAZTag("all8") || m_nTag == ZAZTag("cres") || m_nTag == ZAZTag("ritt");
}

bool CZAZ1xChunk::IsMultiSimpleChunkPoint() const
{
    return m_nTag == ZAZTag("acc^") || m_nTag == ZAZTag("all^") || m_nTag == ZAZTag("cre^") || m_nTag == ZAZTag("rit^");
}

bool CZAZ1xChunk::IsSimpleChunk() const
{
    return m_nTag == ZAZTag("bowg") || m_nTag == ZAZTag("brth") || m_nTag == ZAZTag("fing") || m_nTag == ZAZTag("pedl");
}

// Trill types are translated to accidental codes. A trill of another type, like other records,
// gives m_nAccidentalKind, which a trill's body does not set.
int32_t CZAZ1xChunk::GetAccidental() const
{
    if (m_nTag == ZAZTag("tril")) {
        switch (m_nType) {
        case 1:
            return 0;
        case 2:
            return 128;
        case 4:
            return 32;
        case 6:
            return 8;
        default:
            break;
        }
    }
    return m_nAccidentalKind;
}

bool CZAZ1xChunk::IsRest() const
{
    return m_nTag == ZAZTag("stem") && m_nStemFlags == 0;
}

bool CZAZ1xChunk::IsStemUp() const
{
    return m_nTag == ZAZTag("stem") && (m_nStemFlags & 0x08) != 0;
}

// Meaningful only after a "tmsg" record, as barlines and key signatures write to the same members.
void CZAZ1xChunk::GetTimeSignatureData(int& nNumerator, int& nDenominator) const
{
    nNumerator = m_nAccidentalCount;
    nDenominator = m_nSecondCount;
}

BarlineType CZAZ1xChunk::GetBarlineType() const
{
    if (m_nTag == ZAZTag("barl"))
        return ZAZ1xTo2x::GetBarlineType(m_nType);
    return BARLINE_SINGLE;
}

// Bit k-1 stands for ending k: first 2 and count 2 give endings 2 and 3, so 2 + 4 = 6. Only the
// low four bits of the first number count, and the limit of 32 keeps the shift within the mask.
uint32_t CZAZ1xChunk::GetBarlineAltEndSheme() const
{
    const int nFirst = m_nAccidentalCount & 15;
    const int nCount = m_nSecondCount;
    if (nFirst == 0 || nCount <= 0)
        return 0;
    uint32_t bits = 0;
    for (int k = nFirst; k <= nFirst + nCount - 1 && k <= 32; ++k)
        bits |= uint32_t{1} << (k - 1);
    return bits;
}

void CZAZ1xChunk::GetTupletData(int& nFirst, int& nSecond, CString& strText) const
{
    nFirst = m_nFirstValue;
    nSecond = m_nSecondValue;
    struct Plain
    {
        int first;
        int second;
    };
    // These ratios are shown by their first number alone: 3 and 2 give "3", while 3 and 4 give
    // "3:4".
    static constexpr Plain kPlain[] = {{2, 3}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {7, 2}};
    for (const Plain& plain : kPlain) {
        if (plain.first == nFirst && plain.second == nSecond) {
            strText.Format("%i", nFirst);
            return;
        }
    }
    strText.Format("%i:%i", nFirst, nSecond);
}

CStemArticulation CZAZ1xChunk::GetStemArticulation() const
{
    CStemArticulation articulation;
    auto& bytes = articulation.bytes;
    // The first byte packs four marks in pairs of bits: 0xC2 gives 1 in bytes[0], -1 in bytes[2],
    // and 0 in bytes[1] and bytes[4].
    bytes[0] = PairMark(m_nArticulation1, 6);
    bytes[1] = PairMark(m_nArticulation1, 2);
    bytes[2] = PairMark(m_nArticulation1, 0);
    bytes[3] = PairMark(m_nArticulation4, 6);
    bytes[4] = PairMark(m_nArticulation1, 4);
    bytes[5] = PairMark(m_nArticulation2, 6);
    bytes[6] = PairMark(m_nArticulation3, 6);
    bytes[7] = static_cast<int8_t>(m_nTremolo & 7);
    // As signed bytes these are -2 and -1. If both bits are set, 0x40 wins.
    if (m_nStemFlags2 & 0x40)
        bytes[8] = static_cast<int8_t>(254);
    else if (m_nStemFlags2 & 0x80)
        bytes[8] = static_cast<int8_t>(255);
    return articulation;
}

// Uses the two lowest bits of the byte whose two highest feed bytes[8] of the articulation: 2
// gives -1 and 3 gives 1.
int CZAZ1xChunk::GetFermata() const
{
    return PairMark(m_nStemFlags2, 0);
}

} // namespace vq
