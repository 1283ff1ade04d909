/*
 * Names, edits, compares and exports a chord record made of fixed text fields and packed words.
 * The diagram editors take their limits from layout, so it must be set before strings are edited.
 * A barre is written in steps: MxSetTieBeg, then MxSetTieEnd, then MxClearNotEndedTies for
 * beginnings that got no end. The MusicXML path turns the texts into a kind, looks up that kind's
 * tones and judges the written alteration against them.
 */
#include "Score/Symbols/Guitar/GuitarChunkData.h"

#include "Score/File/ZAZLoader.h"
#include "Score/Symbols/Guitar/MusicXmlHarmony.h"

#include <algorithm>
#include <cstring>
#include <regex>
#include <stdexcept>
#include <utility>

namespace vq {

namespace {

// Index 0 is a space, 1 to 7 are C to B, and index 8 is the ending zero, which GetRootName returns
// for letters out of range.
constexpr char kRootLetters[] = " CDEFGAB";
constexpr char kSteps[] = "CDEFGAB";
constexpr unsigned char kDefaultLayout = 0x65;
constexpr unsigned char kDefaultPosition = 0x01;
constexpr std::uint16_t kLow7 = 0x7f;
constexpr std::uint16_t kLowByte = 0xff;
constexpr std::uint16_t kEndMask = 0xf000;

// A text that fills its field has no ending zero; the search stops at nSize and the whole field is
// taken.
std::string FieldText(const char* pField, size_t nSize)
{
    const void* nul = std::memchr(pField, 0, nSize);
    return std::string(pField, nul ? static_cast<const char*>(nul) - pField : nSize);
}

// The string a primitive works on, or -1 when the diagram has none.
int ClampString(int nString, int nStrings)
{
    const int last = std::min(nStrings, CGuitarChunkData::kMaxStrings) - 1;
    // Without strings last is -1 and must be caught first, as std::clamp needs an upper bound not
    // below the lower one.
    return last < 0 ? -1 : std::clamp(nString, 0, last);
}

// An index at or beyond the count stands for the last string but one.
int BarreString(int nString, int nStrings)
{
    // With six strings, 6 and above become 4, while 5 stays 5. With one string the resulting -1 is
    // clamped to 0.
    return ClampString(nString >= nStrings ? nStrings - 2 : nString, nStrings);
}

int ClampFret(int nFret, int nFrets)
{
    return std::clamp(nFret, 0, std::max(nFrets - 1, 0));
}

enum class Quality
{
    Plain,
    Major,
    Minor,
    Diminished,
    Augmented
};

Quality QualityOf(const std::string& kind)
{
    if (kind == "m" || kind == "min")
        return Quality::Minor;
    if (kind == "M" || kind == "maj")
        return Quality::Major;
    if (kind == "dim")
        return Quality::Diminished;
    if (kind == "aug")
        return Quality::Augmented;
    return Quality::Plain;
}

// An extension other than 6, 7, 9, 11 or 13 leaves the triad of the quality. Plain with "7" is
// "dominant", Major with "7" is "major-seventh".
std::string KindOf(Quality quality, const std::string& extension)
{
    const bool major = quality == Quality::Plain || quality == Quality::Major;
    // Plain, major and minor spellings of the sizes that have no diminished or augmented form.
    auto three = [quality](const char* plain, const char* maj, const char* min) -> std::string {
        switch (quality) {
        case Quality::Plain:
            return plain;
        case Quality::Major:
            return maj;
        case Quality::Minor:
            return min;
        default:
            return "major";
        }
    };
    if (extension == "6")
        return major ? "major-sixth" : quality == Quality::Minor ? "minor-sixth" : "major";
    if (extension == "7") {
        if (quality == Quality::Diminished)
            return "diminished-seventh";
        if (quality == Quality::Augmented)
            return "augmented-seventh";
        return three("dominant", "major-seventh", "minor-seventh");
    }
    if (extension == "9")
        return three("dominant-ninth", "major-ninth", "minor-ninth");
    if (extension == "11")
        return three("dominant-11th", "major-11th", "minor-11th");
    if (extension == "13")
        return three("dominant-13th", "major-13th", "minor-13th");
    switch (quality) {
    case Quality::Minor:
        return "minor";
    case Quality::Diminished:
        return "diminished";
    case Quality::Augmented:
        return "augmented";
    default:
        return "major";
    }
}

void StepOf(unsigned char nNote, std::string& step, int& alter)
{
    const int letter = nNote & CGuitarChunkData::kLetterMask;
    // Letter 1 is C. Adding 7 before the remainder keeps the index from going negative for letter
    // 0.
    step = std::string(1, kSteps[(letter - 1 + 7) % 7]);
    const bool sharp = (nNote & CGuitarChunkData::kSharp) != 0;
    const bool flat = (nNote & CGuitarChunkData::kFlat) != 0;
    // Sharp and flat together cancel out here, while ConstructChordRootName writes both signs.
    alter = sharp && !flat ? 1 : flat && !sharp ? -1 : 0;
}

} // namespace

char CGuitarChunkData::GetRootName(unsigned char nNote)
{
    return kRootLetters[std::min(nNote & kLetterMask, 8)];
}

void CGuitarChunkData::ConstructChordRootName(std::string& strText, unsigned char nNote)
{
    // A letter out of range yields the zero character and adds nothing; letter 0 yields a space,
    // which is added.
    if (const char letter = GetRootName(nNote))
        strText += letter;
    if (nNote & kSharp)
        strText += '#';
    if (nNote & kFlat)
        strText += 'b';
}

std::string CGuitarChunkData::GetNormTonality(const char* pszKind, bool bLongStyle)
{
    const std::string kind = pszKind ? pszKind : "";
    if (kind == "maj" || kind == "M" || kind == "ma")
        return bLongStyle ? "maj" : "M";
    if (kind == "min" || kind == "mi" || kind == "m")
        return bLongStyle ? "min" : "m";
    return kind;
}

void CGuitarChunkData::ConstructChordName(std::string& strText, bool bLongStyle) const
{
    strText.clear();
    ConstructChordRootName(strText, root);
    strText += GetNormTonality(FieldText(kind, sizeof(kind)).c_str(), bLongStyle);
    strText += FieldText(degree, sizeof(degree));
    strText += FieldText(addition, sizeof(addition));
    if (bass != 0) {
        strText += '/';
        ConstructChordRootName(strText, bass);
    }
}

// The text is cut so that an ending zero fits: a four-byte field keeps three characters. A null
// source empties the field.
bool CGuitarChunkData::SetChordDataString(char* pDest, const char* pszSource, size_t nSize)
{
    nSize = std::min<size_t>(nSize, sizeof(addition));
    if (!pDest || nSize == 0)
        return false;
    const std::string wanted = pszSource ? std::string(pszSource).substr(0, nSize - 1) : std::string();
    if (FieldText(pDest, nSize) == wanted)
        return false;
    // Clearing the whole field supplies the ending zero and removes the rest of a longer text.
    // wanted is a copy, so a source inside this field survives.
    std::memset(pDest, 0, nSize);
    std::memcpy(pDest, wanted.data(), wanted.size());
    return true;
}

bool CGuitarChunkData::SetChordData(unsigned char nRoot, unsigned char nBass, const char* pszKind,
                                    const char* pszExtension, const char* pszAlterations)
{
    bool changed = false;
    if (root != nRoot) {
        root = nRoot;
        changed = true;
    }
    if (bass != nBass) {
        bass = nBass;
        changed = true;
    }
    // The long spelling is stored, so "m" over a stored "min" is no change. With || instead of |=
    // the later setters would be skipped after a first change.
    if (pszKind)
        changed |= SetChordDataString(kind, GetNormTonality(pszKind, true).c_str(), sizeof(kind));
    changed |= SetChordDataString(degree, pszExtension, sizeof(degree));
    changed |= SetChordDataString(addition, pszAlterations, sizeof(addition));
    return changed;
}

bool CGuitarChunkData::SetDefault()
{
    const bool changed = root != 1 || bass != 0;
    root = 1;
    bass = 0;
    return changed;
}

// The chord's name stays. The string count becomes 0, so the string setters do nothing and
// MxGetShape throws until layout is set again.
void CGuitarChunkData::Reset()
{
    layout = 0;
    position = 0;
    std::fill(std::begin(strings), std::end(strings), 0);
}

int CGuitarChunkData::MxReset()
{
    Reset();
    return 1;
}

void CGuitarChunkData::MxSetDefault()
{
    Reset();
    layout = kDefaultLayout;
    position = kDefaultPosition;
}

// Mask and bits are given as 0 to 15 and moved to the high half; the first fret stays. Position
// 0x01 with mask 8 and bits 8 becomes 0x81, a primary diagram.
void CGuitarChunkData::MxSetFlags(unsigned char nMask, unsigned char nBits)
{
    const unsigned char mask = static_cast<unsigned char>((nMask & 0x0f) << 4);
    position = static_cast<unsigned char>((position & ~mask) | (((nBits & 0x0f) << 4) & mask));
}

void CGuitarChunkData::MxClearString(int nString)
{
    const int s = BarreString(nString, GetStringCount());
    if (s >= 0)
        strings[s] = 0;
}

// The marker comes back unshifted, in the form MxSetShape takes. Barre bits are not reported.
void CGuitarChunkData::MxGetShape(int nString, int& nFret, int& nMarker) const
{
    if (nString < 0 || nString >= std::min(GetStringCount(), kMaxStrings))
        throw std::out_of_range("string index out of bounds");
    nFret = strings[nString] & kFretMask;
    nMarker = strings[nString] & (kPlayed | kNotPlayed);
}

void CGuitarChunkData::MxSetShape(int nString, int nFret, int nMarker)
{
    const int s = ClampString(nString, GetStringCount());
    if (s < 0)
        return;
    const int f = ClampFret(nFret, GetFretLines());
    // The barre bits are kept: 0x4283 with fret 3 and marker 0x10 becomes 0x4293. Marker bits
    // above bit 6 are cut off so that they cannot reach the barre.
    strings[s] = static_cast<std::uint16_t>((strings[s] & ~kLow7) | ((f | nMarker) & kLow7));
}

void CGuitarChunkData::MxSetTieBeg(int nString, int nFret)
{
    const int s = BarreString(nString, GetStringCount());
    if (s < 0)
        return;
    const int f = ClampFret(nFret, GetFretLines());
    // Keeping just the low byte wipes an earlier end, so the end has to be set after the
    // beginning. Fret 2 on 0x0011 gives 0x0291.
    strings[s] = static_cast<std::uint16_t>((f << kBarreFretShift) | (strings[s] & kLowByte) | kBarreStart);
}

void CGuitarChunkData::MxSetTieEnd(int nString, int nEnd)
{
    const int s = BarreString(nString, GetStringCount());
    if (s < 0)
        return;
    const int end = ClampString(nEnd, GetStringCount());
    // An end must lie beyond its start string, so a real one is at least 1 and 0 can mean none.
    // For string 1 of six holding 0x0291, end 9 is clamped to 5 and gives 0x5291.
    const int stored = s < end ? end : 0;
    strings[s] = static_cast<std::uint16_t>((strings[s] & ~kEndMask) | (stored << kBarreEndShift));
}

// Must run after the ends are set, or it strips barres still waiting for theirs. 0x0291 becomes
// 0x0011; 0x5291 is left alone.
void CGuitarChunkData::MxClearNotEndedTies()
{
    for (std::uint16_t& word : strings) {
        if ((word & kBarreStart) && (word & kEndMask) == 0)
            word &= kLow7;
    }
}

bool CGuitarChunkData::IsSimilarTo(const CGuitarChunkData& other) const
{
    if (GetStringCount() != other.GetStringCount())
        return false;
    const int count = std::min(GetStringCount(), kMaxStrings);
    if (count == 0)
        return true;
    // Both shapes shifted so that their lowest pressed fret becomes fret 1.
    auto shift = [count](const CGuitarChunkData& chord, std::array<int, kMaxStrings>& frets) {
        int lowest = 0;
        for (int i = 0; i < count; ++i) {
            frets[i] = chord.strings[i] & kFretMask;
            if (frets[i] > 0 && (lowest == 0 || frets[i] < lowest))
                lowest = frets[i];
        }
        // Zero frets are shifted too: a lowest fret of 3 turns them into -2. Shapes holding a zero
        // therefore match only when their lowest frets are equal.
        if (lowest > 0) {
            for (int i = 0; i < count; ++i)
                frets[i] -= lowest - 1;
        }
        return lowest;
    };
    std::array<int, kMaxStrings> mine{};
    std::array<int, kMaxStrings> theirs{};
    const int a = shift(other, theirs);
    // The neck position of the other chord's lowest pressed fret: first fret 5 and lowest fret 2
    // give 6.
    const int p = a > 0 ? other.GetFirstFret() + a - 1 : other.GetFirstFret();
    const int b = shift(*this, mine);
    // p - (b - 1) is the first fret this diagram would need to bring its lowest fret to p, and a
    // negative one means no match. With p = 1, b = 3 is refused and b = 2 passes.
    if (b == 0 ? p < 0 : p < b - 1)
        return false;
    return std::equal(mine.begin(), mine.begin() + count, theirs.begin());
}

// The texts are copied at full field size because they may lack an ending zero. The words beyond
// this diagram's string count come along too.
void CGuitarChunkData::TakeChordFrom(const CGuitarChunkData& other)
{
    root = other.root;
    bass = other.bass;
    std::memcpy(kind, other.kind, sizeof(kind));
    std::memcpy(degree, other.degree, sizeof(degree));
    std::memcpy(addition, other.addition, sizeof(addition));
    position = other.position;
    std::copy(std::begin(other.strings), std::end(other.strings), std::begin(strings));
}

int CGuitarChunkData::IntegerNotationChord::ValueOf(int nDegree) const
{
    if (nDegree < 2 || nDegree > 13)
        return 0;
    // Integer division pairs the degrees: 2 and 3 read slot 0, 4 and 5 slot 1, 12 and 13 slot 5.
    return tones[static_cast<size_t>(nDegree / 2 - 1)];
}

CGuitarChunkData::IntegerNotationChord CGuitarChunkData::IntegerNotationChord::ForKind(const std::string& strKind)
{
    // Ninth, eleventh and thirteenth are reduced to one octave, as 2, 5 and 9. Sixth chords hold
    // their 9 in the seventh's slot, so ValueOf(7) is not 0 for them.
    static const std::pair<const char*, std::array<int, 6>> kTable[] = {
        {"major", {4, 7, 0, 0, 0, 0}},
        {"minor", {3, 7, 0, 0, 0, 0}},
        {"augmented", {4, 8, 0, 0, 0, 0}},
        {"diminished", {3, 6, 0, 0, 0, 0}},
        {"dominant", {4, 7, 10, 0, 0, 0}},
        {"major-seventh", {4, 7, 11, 0, 0, 0}},
        {"minor-seventh", {3, 7, 10, 0, 0, 0}},
        {"diminished-seventh", {3, 6, 9, 0, 0, 0}},
        {"augmented-seventh", {4, 8, 10, 0, 0, 0}},
        {"half-diminished", {3, 6, 10, 0, 0, 0}},
        {"major-minor", {3, 7, 11, 0, 0, 0}},
        {"major-sixth", {4, 7, 9, 0, 0, 0}},
        {"minor-sixth", {3, 7, 9, 0, 0, 0}},
        {"dominant-ninth", {4, 7, 10, 2, 0, 0}},
        {"major-ninth", {4, 7, 11, 2, 0, 0}},
        {"minor-ninth", {3, 7, 10, 2, 0, 0}},
        {"dominant-11th", {4, 7, 10, 2, 5, 0}},
        {"major-11th", {4, 7, 11, 2, 5, 0}},
        {"minor-11th", {3, 7, 10, 2, 5, 0}},
        {"dominant-13th", {4, 7, 10, 2, 5, 9}},
        {"major-13th", {4, 7, 11, 2, 5, 9}},
        {"minor-13th", {3, 7, 10, 2, 5, 9}},
        {"suspended-second", {2, 7, 0, 0, 0, 0}},
        {"suspended-fourth", {5, 7, 0, 0, 0, 0}},
    };
    IntegerNotationChord chord;
    // Stays in force for a kind that is not in the table.
    chord.tones = {4, 7, 0, 0, 0, 0};
    for (const auto& [name, tones] : kTable) {
        if (strKind == name)
            chord.tones = tones;
    }
    return chord;
}

bool CGuitarChunkData::ToMusicXmlHarmony(bool bLongStyle, MusicXmlHarmony& harmony) const
{
    // A chord without a root letter has nothing a harmony element could name.
    if ((root & kLetterMask) == 0)
        return false;
    MusicXmlHarmony result;
    StepOf(root, result.rootStep, result.rootAlter);
    if ((bass & kLetterMask) != 0)
        StepOf(bass, result.bassStep, result.bassAlter);
    const std::string kindText = FieldText(kind, sizeof(kind));
    const std::string extension = FieldText(degree, sizeof(degree));
    result.kind = KindOf(QualityOf(kindText), extension);
    const IntegerNotationChord chord = IntegerNotationChord::ForKind(result.kind);

    // The groups are opening parenthesis, operation, degree and closing parenthesis. The search
    // takes the first alteration in the text and ignores what follows it.
    static const std::regex kAlteration(R"((\()?(add|#|b|\+|-|maj|sus)(13|11|2|4|5|7|9)?(\))?)");
    const std::string alterations = FieldText(addition, sizeof(addition));
    std::smatch match;
    if (std::regex_search(alterations, match, kAlteration) && match[1].matched == match[4].matched) {
        result.parenthesesDegrees = match[1].matched;
        const std::string op = match[2].str();
        const std::string written = match[3].str();
        // The empty case is caught because std::stoi throws on an empty text.
        const int n = written.empty() ? 0 : std::stoi(written);
        int alter = 0;
        bool plusMinus = false;
        if (op == "#" || op == "+")
            alter = 1;
        else if (op == "b" || op == "-")
            alter = -1;
        plusMinus = op == "+" || op == "-";
        auto setDegree = [&result](const char* type, int value, int degreeAlter) {
            result.degreeType = type;
            result.degreeValue = value;
            result.degreeAlter = degreeAlter;
        };
        // A tone the kind already has is not added: "add9" works on "major" but not on
        // "dominant-ninth".
        if (op == "add") {
            if ((n == 5 || n == 7 || n == 9 || n == 11 || n == 13) && chord.ValueOf(n) == 0)
                setDegree("add", n, 0);
        } else if (op == "sus") {
            const int semitones = n == 0 || n == 4 ? 5 : n == 2 ? 2 : 0;
            if (semitones) {
                // A suspension is written as an altered third: on "major", sus4 gives 5 - 4 = 1
                // and sus2 gives 2 - 4 = -2. The degree is not printed because kindText spells it,
                // as in "7sus4".
                setDegree("alter", 3, semitones - chord.ValueOf(3));
                result.degreePrintObject = false;
                result.kindText = GetNormTonality(kindText.c_str(), bLongStyle) + extension + "sus" + written;
            }
        } else if (op == "maj") {
            if (n == 7 && chord.ValueOf(7) != 0)
                setDegree("alter", 7, 11 - chord.ValueOf(7));
        } else if (n == 3 || n == 5 || n == 7 || n == 9 || n == 11 || n == 13) {
            // On "dominant" (4, 7, 10) a b9 is missing but has a seventh below it, so it is added
            // with -1; a b5 is present with a seventh above it, so it is altered by -1.
            if (chord.ValueOf(n) == 0 && n >= 4 && chord.ValueOf(n - 2) != 0)
                setDegree("add", n, alter);
            else if (chord.ValueOf(n) != 0 && n < 11 && chord.ValueOf(n + 2) != 0)
                setDegree("alter", n, alter);
            if (!result.degreeType.empty())
                result.plusMinus = plusMinus;
        }
    }
    harmony = std::move(result);
    return true;
}

void CGuitarChunkData::Load(CZAZLoader& loader)
{
    loader.GetNumber(root);
    loader.GetNumber(bass);
    loader.GetString(kind, sizeof kind, CEncodingConversion::kUtf8);
    loader.GetString(degree, sizeof degree, CEncodingConversion::kUtf8);
    loader.GetString(addition, sizeof addition, CEncodingConversion::kUtf8);
    // Has to be read before the words, as it gives their number: 0x65 reads six. Words beyond that
    // keep what they held.
    loader.GetNumber(layout);
    loader.GetNumber(position);
    // Four bits of strings name at most 15 words of the 16.
    for (int i = 0; i < GetStringCount(); ++i)
        loader.GetNumber(strings[i]);
}

} // namespace vq
