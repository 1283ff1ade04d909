// The text recogniser's steps on a scripted net: every symbol and every union of symbols reads as
// the test's table says, so each rule meets exactly the readings it decides on.

#include "Recognition/TextSymbolRecognizer.h"
#include "Recognition/Image.h"
#include "Recognition/Nets/NetFamily.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using kestrin::ComplexSymbolData;
using kestrin::Rect;
using kestrin::TextSymbolRecognizer;
using Symbol = TextSymbolRecognizer::Symbol;
using Symbols = TextSymbolRecognizer::Symbols;
using TextLine = TextSymbolRecognizer::TextLine;

// The type number of a character, its code less 31: 'a' is 97, so 66. typesOf adds the 31 back.
int32_t ch(char c)
{
    return static_cast<unsigned char>(c) - 31;
}

using Key = std::tuple<int, int, int, int>;

// A tuple brings both the ordering that the map of readings needs and the equality that the
// expectations compare with.
Key keyOf(const Rect& r)
{
    return {r.x, r.y, r.width, r.height};
}

// Answers each rectangle from its table; a rectangle it does not know reads as nothing.
class ScriptedNet : public kestrin::AllNet
{
public:
    ScriptedNet() : AllNet(false) {}
    using AllNet::forward;
    // Looks the rectangle up exactly, so a union one pixel off its scripted box reads as nothing.
    // The pixels of the image are not looked at, which is why the fixture can leave its image
    // blank.
    void forward(const kestrin::Image&, ComplexSymbolData& data) const override
    {
        ++calls;
        // All candidates are reset first, so that a reading left in the data from an earlier pass
        // or a copied symbol cannot pass for an answer of the net.
        for (auto& candidate : data.candidates)
            candidate = {};
        const auto found = readings.find(keyOf(data.rect));
        // Only the first candidate is filled; the others stay at their defaults. An empty
        // candidate list is left empty.
        if (found != readings.end() && !data.candidates.empty()) {
            data.candidates.front().type = found->second.first;
            data.candidates.front().probability = found->second.second;
        }
    }
    // Scripts one reading. A second call for the same rectangle replaces the first.
    void read(const Rect& r, char c, float probability) { readings[keyOf(r)] = {ch(c), probability}; }

    std::map<Key, std::pair<int32_t, float>> readings;
    // Mutable because forward is const; the count shows whether an object was turned away before
    // the net was asked.
    mutable int calls = 0;
};

// Builds a symbol as if already read, without asking the net. Its three candidates match the count
// that Fixture::join gives the recogniser.
Symbol symbol(const Rect& r, char c, float probability)
{
    auto s = std::make_shared<ComplexSymbolData>();
    s->rect = r;
    s->candidates.resize(3);
    s->candidates.front().type = ch(c);
    s->candidates.front().probability = probability;
    return s;
}

// Spells out the best readings in the order of the symbols, so one comparison checks types, count
// and order together.
std::string typesOf(const Symbols& symbols)
{
    std::string out;
    for (const Symbol& s : symbols)
        out += static_cast<char>(s->candidates.front().type + 31);
    return out;
}

// Builds a filled rectangle with one vertical run in each column. Both ends of a run are
// inclusive, hence the - 1: y 20 with height 10 gives rows 20 to 29.
std::shared_ptr<kestrin::VerObject> box(const Rect& r)
{
    auto object = std::make_shared<kestrin::VerObject>();
    for (int x = r.x; x < r.x + r.width; ++x)
        object->addRun(x, kestrin::VerLine{r.y, r.y + r.height - 1});
    return object;
}

// Holds what a recogniser works on. A test fills the net, objects and output first and only then
// builds the recogniser or calls join; the results are read back from output.
struct Fixture
{
    explicit Fixture(Symbols initial = {}) : output(std::move(initial)) {}
    // Joins the output from index first on, with the net as scripted so far.
    void join(unsigned first = 0)
    {
        // A new recogniser is made for every join, so no state carries over between calls except
        // what is in output.
        TextSymbolRecognizer recognizer(image, area, net, objects, output, 3, nullptr);
        recognizer.joinSplittedSymbols(first);
    }

    std::shared_ptr<kestrin::Image> image = std::make_shared<kestrin::Image>(400, 300, kestrin::Image::Grayscale);
    Rect area{0, 0, 400, 300};
    ScriptedNet net;
    TextSymbolRecognizer::Objects objects;
    Symbols output;
};

TEST(TextSymbolRecognizer, ReadsOnlyObjectsStrictlyInsideTheRectangle)
{
    struct Case
    {
        const char* name;
        Rect object;
        bool read;
    };
    // The area covers columns 10 to 109 and rows 10 to 57, and an object must keep clear of its
    // outermost ones. At x 99 an object ends at 99 + 10 = 109, below the edge 110, and is read; at
    // x 100 it ends at 110 and is not. Downwards, 20 + 37 = 57 passes and 20 + 38 = 58 does not.
    const Case cases[] = {
        {"inside", {20, 20, 10, 10}, true},
        {"one column in from the left", {11, 20, 10, 10}, true},
        {"on the left edge", {10, 20, 10, 10}, false},
        {"on the top edge", {20, 10, 10, 10}, false},
        {"one row in from the bottom", {20, 20, 10, 37}, true},
        {"on the bottom edge", {20, 20, 10, 38}, false},
        {"one column in from the right", {99, 20, 10, 10}, true},
        {"on the right edge", {100, 20, 10, 10}, false},
        {"past the right edge", {105, 20, 10, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.area = Rect{10, 10, 100, 48};
        f.objects = {box(c.object)};
        f.net.read(c.object, 'a', 0.99f);
        TextSymbolRecognizer recognizer(f.image, f.area, f.net, f.objects, f.output, 200, nullptr);
        // A request for 200 candidates is cut to 93, and the 0 at the end of this test is raised
        // to 1, so a symbol has at least one candidate to read.
        EXPECT_EQ(recognizer.getCandidateCount(), 93u);
        Symbols read;
        recognizer.recognizeSymbols(read);
        ASSERT_EQ(read.size(), c.read ? 1u : 0u);
        // An object outside the area costs no call of the net, and one inside costs exactly one.
        EXPECT_EQ(f.net.calls, c.read ? 1 : 0);
        if (c.read) {
            EXPECT_EQ(keyOf(read.front()->rect), keyOf(c.object));
            EXPECT_EQ(read.front()->candidates.size(), 93u);
            EXPECT_EQ(read.front()->candidates.front().type, ch('a'));
        }
    }
    Fixture f;
    EXPECT_EQ(TextSymbolRecognizer(f.image, f.area, f.net, f.objects, f.output, 0, nullptr).getCandidateCount(), 1u);
}

TEST(TextSymbolRecognizer, ANewLineSetsItsGuideLinesFromItsFirstLetter)
{
    struct Case
    {
        char letter;
        Rect rect;
        int ascender, mean, base, descender;
    };
    // The letter's shape tells which guide lines its box touches; the others follow by equal
    // spacing. The "j" spans all three bands, so its 30 rows give bands of 10. The "b" spans two,
    // giving bands of 15, and its descender line lies one band further down at 145. The "a" spans
    // one, so a whole height of 20 is added above and below.
    const Case cases[] = {
        {'j', {0, 100, 8, 30}, 100, 110, 120, 130}, // ascender and descender
        {'b', {0, 100, 8, 30}, 100, 115, 130, 145}, // ascender only
        {'g', {0, 100, 8, 30}, 85, 100, 115, 130},  // descender only
        {'a', {0, 100, 8, 20}, 80, 100, 120, 140},  // neither
        {'a', {0, -7, 8, 3}, -10, -7, -4, -1},      // divisions round towards zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        const TextLine line(symbol(c.rect, c.letter, 0.99f));
        EXPECT_EQ(std::make_tuple(line.ascenderLine, line.meanLine, line.baseLine, line.descenderLine),
                  std::make_tuple(c.ascender, c.mean, c.base, c.descender));
        EXPECT_EQ(std::make_tuple(line.left, line.right, line.widestWidth), std::make_tuple(0, 8, 8));
    }
    // A "j" from y = 101, height 30: mean line 111, base line 2 * 111 - 101.
    const TextLine odd(symbol({0, 101, 8, 30}, 'j', 0.99f));
    EXPECT_EQ(odd.baseLine, 121);
}

TEST(TextSymbolRecognizer, ALineTakesLettersThatFitItsGuideLinesAndDoubtfulSymbolsInReach)
{
    // The line of an "a" at x 0 ... 9, rows 100 ... 119: mean 100, base 120, ascender 80, descender 140.
    const auto line = [] { return TextLine(symbol({0, 100, 10, 20}, 'a', 0.99f)); };
    struct Good
    {
        const char* name;
        char letter;
        Rect rect;
        bool taken;
        int ascender, mean, base, descender;
    };
    // A fitting letter pulls the mean and base lines halfway towards itself: an "o" from 102 to
    // 122 moves 100 and 120 to 101 and 121. The ascender line only moves outwards, so a "b" from
    // 75 lifts it from 80 to 75 while one from 85 leaves it. The refused cases sit exactly on a
    // line, which shows that touching is not enough, and they leave the line unchanged.
    const Good good[] = {
        {"an x-height letter", 'o', {12, 102, 10, 20}, true, 80, 101, 121, 140},
        {"an ascender above the mean line", 'b', {12, 75, 10, 45}, true, 75, 100, 120, 140},
        {"an ascender below the ascender line", 'b', {12, 85, 10, 35}, true, 80, 100, 120, 140},
        {"an ascender starting on the mean line", 'b', {12, 100, 10, 20}, false, 80, 100, 120, 140},
        {"a descender below the base line", 'p', {12, 101, 10, 34}, true, 80, 100, 120, 140},
        {"a descender ending on the base line", 'p', {12, 101, 10, 19}, false, 80, 100, 120, 140},
        {"a letter starting on the base line", 'o', {12, 120, 10, 10}, false, 80, 100, 120, 140},
        {"a letter ending on the descender line", 'o', {12, 110, 10, 30}, false, 80, 100, 120, 140},
        {"a letter starting on the ascender line", 'o', {12, 80, 10, 30}, false, 80, 100, 120, 140},
    };
    for (const Good& c : good) {
        SCOPED_TRACE(c.name);
        TextLine l = line();
        EXPECT_EQ(l.addGoodSymbol(symbol(c.rect, c.letter, 0.99f)), c.taken);
        EXPECT_EQ(std::make_tuple(l.ascenderLine, l.meanLine, l.baseLine, l.descenderLine),
                  std::make_tuple(c.ascender, c.mean, c.base, c.descender));
        EXPECT_EQ(l.symbols.size(), c.taken ? 2u : 1u);
        // A letter taken at x 12 with width 10 moves the right end to 22.
        EXPECT_EQ(l.right, c.taken ? 22 : 10);
    }
    struct Bad
    {
        const char* name;
        Rect rect;
        bool taken;
    };
    // The reach is the widest width, 10, beyond either end of the line, with the limit itself
    // outside. On the right, x 19 is below 10 + 10 and x 20 is not. On the left, -12 + 3 = -9 is
    // above 0 - 10 and -13 + 3 = -10 is not. Vertically the symbol must overlap the band from 80
    // to 140.
    const Bad bad[] = {
        {"just inside the reach on the right", {19, 100, 3, 5}, true},
        {"a widest width past the right end", {20, 100, 3, 5}, false},
        {"just inside the reach on the left", {-12, 100, 3, 5}, true},
        {"just out of reach on the left", {-13, 100, 3, 5}, false},
        {"starting on the descender line", {5, 140, 3, 5}, false},
        {"ending on the ascender line", {5, 70, 3, 11}, true},
        {"ending above the ascender line", {5, 70, 3, 10}, false},
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.name);
        TextLine l = line();
        EXPECT_EQ(l.addBadSymbol(symbol(c.rect, '.', 0.5f)), c.taken);
        // A doubtful symbol joins without a say in the guide lines, since its shape cannot be
        // relied on.
        EXPECT_EQ(std::make_tuple(l.ascenderLine, l.meanLine, l.baseLine, l.descenderLine, l.widestWidth),
                  std::make_tuple(80, 100, 120, 140, 10));
        EXPECT_EQ(l.symbols.size(), c.taken ? 2u : 1u);
    }
    // Symbols go in x order; equal x keep their arrival order.
    TextLine l = line();
    // This one arrives second but must end up first, while the one at x 0 must stay behind the "a"
    // that was there before it.
    const Symbol before = symbol({-5, 100, 3, 5}, ',', 0.5f);
    const Symbol same = symbol({0, 110, 3, 5}, '.', 0.5f);
    ASSERT_TRUE(l.addBadSymbol(same));
    ASSERT_TRUE(l.addBadSymbol(before));
    EXPECT_EQ(typesOf(l.symbols), ",a.");
    EXPECT_EQ(l.left, -5);
}

TEST(TextSymbolRecognizer, OnlyLettersReadAbove95HundredthsStartLines)
{
    struct Case
    {
        const char* name;
        float probability;
        char type;
        Rect rect;
        size_t lines;
        std::string kept;
    };
    // The limit is exclusive: 0.9501 starts a line and 0.95 does not. The first line ends at 10
    // with widest width 10, so a doubtful symbol at 14 is within reach of 20, and one at 300
    // belongs to no line and drops out of the result.
    const Case cases[] = {
        {"a far letter read well starts its own line", 0.9501f, 'b', {300, 100, 10, 20}, 2, "ab"},
        {"read at 0.95 exactly it is doubtful and out of reach: lost", 0.95f, 'b', {300, 100, 10, 20}, 1, "a"},
        {"doubtful within reach joins the line", 0.95f, 'b', {14, 100, 10, 20}, 1, "ab"},
        {"punctuation read well is doubtful all the same", 0.999f, '!', {300, 100, 10, 20}, 1, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Symbols symbols = {symbol({0, 100, 10, 20}, 'a', 0.99f), symbol(c.rect, c.type, c.probability)};
        std::vector<TextLine> lines;
        TextSymbolRecognizer::splitIntoLines(symbols, lines);
        EXPECT_EQ(lines.size(), c.lines);
        Symbols kept;
        // Collects the symbols line by line, so anything that splitIntoLines could not place is
        // absent from kept.
        TextSymbolRecognizer::validateSymbols(kept, lines);
        EXPECT_EQ(typesOf(kept), c.kept);
    }
}

TEST(TextSymbolRecognizer, MarksInsideAnotherSymbolOfTheLineAreDropped)
{
    // Using insert puts the symbols in without the checks for guide lines and reach, so the test
    // can lay marks anywhere. The full stop and the comma inside the "M" go; the full stop at x 50
    // lies outside its 40 columns and stays.
    TextLine line(symbol({0, 0, 40, 30}, 'M', 0.99f));
    line.insert(symbol({4, 20, 6, 6}, 'x', 0.9f)); // a letter stays wherever it lies
    line.insert(symbol({5, 5, 3, 3}, '.', 0.9f));
    line.insert(symbol({6, 5, 3, 6}, ',', 0.9f));
    line.insert(symbol({50, 27, 3, 3}, '.', 0.9f));
    line.validateSymbols();
    EXPECT_EQ(typesOf(line.symbols), "Mx.");

    TextLine corner(symbol({0, 0, 40, 30}, 'M', 0.99f));
    // 37 + 3 = 40 and 27 + 3 = 30 are exactly the ends of the "M"; from x 38 the mark would end at
    // 41, one column outside.
    corner.insert(symbol({37, 27, 3, 3}, '.', 0.9f)); // sharing the box's corner is inside
    corner.insert(symbol({38, 27, 3, 3}, ',', 0.9f)); // reaching out of it is not
    corner.validateSymbols();
    EXPECT_EQ(typesOf(corner.symbols), "M,");
    // The search stops at the first symbol wholly to the left: a box further back is not asked.
    TextLine blocked(symbol({0, 0, 40, 30}, 'M', 0.99f));
    // This "x" ends at 8, to the left of the full stop at 37, and stands between it and the "M" in
    // x order. It therefore hides the "M" from the search, and the full stop stays although it
    // lies inside.
    blocked.insert(symbol({5, 5, 3, 3}, 'x', 0.9f));
    blocked.insert(symbol({37, 27, 3, 3}, '.', 0.9f));
    blocked.validateSymbols();
    EXPECT_EQ(typesOf(blocked.symbols), "Mx.");
}

// One join on paper: symbols already read, the readings the net gives to their unions, and the
// expected output. A union that is not listed reads as nothing, so only the listed ones can
// succeed through the net.
struct JoinCase
{
    // The text is not copied, so it must outlive the case; a string built at run time has to be
    // kept elsewhere.
    const char* name;
    std::vector<std::tuple<Rect, char, float>> symbols;
    // Unions the net reads, by their bounding box.
    std::vector<std::tuple<Rect, char, float>> unions;
    // The expected characters in output order, by x and then by y, and not in the order in which
    // the symbols were given.
    std::string types;
    Rect first; // the rectangle of the first symbol after joining
};

// Every case gets a fixture of its own, since joining changes the output and the net's script must
// not reach the next case.
void runJoinCases(const std::vector<JoinCase>& cases)
{
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (const auto& [r, type, probability] : c.symbols)
            f.output.push_back(symbol(r, type, probability));
        for (const auto& [r, type, probability] : c.unions)
            f.net.read(r, type, probability);
        f.join();
        EXPECT_EQ(typesOf(f.output), c.types);
        if (!f.output.empty()) {
            EXPECT_EQ(keyOf(f.output.front()->rect), keyOf(c.first));
        }
    }
}

TEST(TextSymbolRecognizer, ADotAboveAStemMakesAnIOrAJ)
{
    const Rect dot{50, 100, 4, 4};
    const Rect stem{50, 110, 4, 20};
    const Rect both{50, 100, 4, 30};
    // The dot's rows 100 to 103 and the stem's 110 to 129 give a union 30 high. The net must read
    // it as "i" or "j": 0.22 is enough for an "i" and 0.21 is not. When nothing joins, the dot
    // comes first because x is equal and its y is smaller. In the case of the distant dot, its
    // lower end 90 is 20 rows above the stem, exactly the stem's height, and that is already too
    // far.
    runJoinCases({
        {"stem read as l", {{stem, 'l', 0.99f}, {dot, '.', 0.9f}}, {{both, 'i', 0.8f}}, "i", both},
        {"stem read as 1", {{stem, '1', 0.99f}, {dot, '.', 0.9f}}, {{both, 'i', 0.22f}}, "i", both},
        {"stem read as I", {{stem, 'I', 0.99f}, {dot, '.', 0.9f}}, {{both, 'i', 0.8f}}, "i", both},
        {"a j", {{stem, 'J', 0.99f}, {dot, '.', 0.9f}}, {{both, 'j', 0.8f}}, "j", both},
        {"stem hardly read at all", {{stem, 'o', 0.005f}, {dot, '.', 0.9f}}, {{both, 'i', 0.8f}}, "i", both},
        {"the union read as i at 0.21 only", {{stem, 'l', 0.99f}, {dot, '.', 0.9f}}, {{both, 'i', 0.21f}}, ".l", dot},
        {"the union read as something else", {{stem, 'l', 0.99f}, {dot, '.', 0.9f}}, {{both, 'l', 0.9f}}, ".l", dot},
        {"a stem that is no dotted letter's", {{stem, 'o', 0.99f}, {dot, '.', 0.9f}}, {{both, 'i', 0.8f}}, ".o", dot},
        {"the dot a stem's height away",
         {{stem, 'l', 0.99f}, {{50, 86, 4, 4}, '.', 0.9f}},
         {{{50, 86, 4, 44}, 'i', 0.8f}},
         ".l",
         {50, 86, 4, 4}},
        // The last symbol of the output, nothing to its right: the search ends with the output.
        {"a lone stem", {{stem, 'l', 0.99f}}, {}, "l", stem},
    });
}

TEST(TextSymbolRecognizer, AnMOrADoubtfulPieceWithAPieceBelowMakesAG)
{
    const Rect top{60, 100, 12, 12};
    const Rect bottom{61, 115, 10, 8};
    const Rect both{60, 100, 12, 23};
    // The union reaches from row 100 to 115 + 8 = 123, so it is 23 high. A top hardly read, at
    // 0.005, or read as "m" allows the join, and the union must then read as "g" above 0.46. A top
    // read as "o" at 0.5 prevents it even with a "g" at 0.9.
    runJoinCases({
        {"doubtful top", {{top, 'o', 0.005f}, {bottom, 'o', 0.5f}}, {{both, 'g', 0.47f}}, "g", both},
        {"top read as m", {{top, 'm', 0.99f}, {bottom, 'o', 0.5f}}, {{both, 'g', 0.8f}}, "g", both},
        {"g read at 0.46 only", {{top, 'o', 0.005f}, {bottom, 'o', 0.5f}}, {{both, 'g', 0.46f}}, "oo", top},
        {"top read well as o", {{top, 'o', 0.5f}, {bottom, 'o', 0.5f}}, {{both, 'g', 0.9f}}, "oo", top},
    });
}

TEST(TextSymbolRecognizer, NeighboursSideBySideJoinByTheHorizontalRules)
{
    const Rect s{100, 100, 8, 20};
    const Rect t{110, 100, 8, 20};
    const Rect u{100, 100, 18, 20};
    // The two boxes stand 110 - 108 = 2 columns apart. A gap of 4 still joins and 5 does not, and
    // boxes whose rows only touch at 120 have none in common. A dot beside a letter needs a union
    // strictly better than the letter: 0.6 against 0.5 joins, 0.5 against 0.5 does not. Under the
    // general rule, a union that reads as its right part may merely equal it, as the "k" at 0.9
    // shows.
    runJoinCases({
        {"general: both doubtful, the union better", {{s, 'c', 0.5f}, {t, 'l', 0.5f}}, {{u, 'd', 0.8f}}, "d", u},
        {"general: both read fairly well", {{s, 'c', 0.7f}, {t, 'l', 0.7f}}, {{u, 'd', 0.8f}}, "cl", s},
        {"general: the union is the left part, better", {{s, 'h', 0.8f}, {t, 'l', 0.5f}}, {{u, 'h', 0.85f}}, "h", u},
        {"general: the right part read surely", {{s, 'h', 0.8f}, {t, 'l', 0.99f}}, {{u, 'h', 0.85f}}, "hl", s},
        {"general: the union is the right part", {{s, '.', 0.9f}, {t, 'k', 0.9f}}, {{u, 'k', 0.9f}}, "k", u},
        {"general: never an m", {{s, 'r', 0.5f}, {t, 'n', 0.5f}}, {{u, 'm', 0.9f}}, "rn", s},
        {"general: never punctuation", {{s, ',', 0.5f}, {t, ',', 0.5f}}, {{u, '"', 0.9f}}, ",,", s},
        {"dot right of a letter", {{s, 'e', 0.5f}, {t, '.', 0.995f}}, {{u, 'e', 0.6f}}, "e", u},
        {"dot, the union no better", {{s, 'e', 0.5f}, {t, '.', 0.995f}}, {{u, 'e', 0.5f}}, "e.", s},
        {"dot left of a letter", {{s, '.', 0.995f}, {t, 'e', 0.5f}}, {{u, 'e', 0.6f}}, "e", u},
        {"more than 4 columns apart",
         {{s, 'c', 0.5f}, {{113, 100, 8, 20}, 'l', 0.5f}},
         {{{100, 100, 21, 20}, 'd', 0.9f}},
         "cl",
         s},
        {"4 columns apart",
         {{s, 'c', 0.5f}, {{112, 100, 8, 20}, 'l', 0.5f}},
         {{{100, 100, 20, 20}, 'd', 0.9f}},
         "d",
         {100, 100, 20, 20}},
        {"no rows in common",
         {{s, 'c', 0.5f}, {{110, 120, 8, 20}, 'l', 0.5f}},
         {{{100, 100, 18, 40}, 'd', 0.9f}},
         "cl",
         s},
        {"a union lower than 6",
         {{{100, 100, 3, 5}, 'c', 0.5f}, {{104, 100, 3, 5}, 'l', 0.5f}},
         {{{100, 100, 7, 5}, 'd', 0.9f}},
         "cl",
         {100, 100, 3, 5}},
    });
}

TEST(TextSymbolRecognizer, KnownSplitsJoinAboveTheirProbability)
{
    // Parts read surely, so that only the table can join them (the second comma below 0.75, so that
    // the quotation-mark join after it leaves the pair alone).
    struct Row
    {
        char joined;
        float above;
        char left;
        float leftProbability;
        char right;
        float rightProbability;
    };
    // The first number is the limit the union's reading must exceed, and it belongs to the pair
    // and not just to the result: "w" needs 0.93 from "M" and "r" but 0.91 from "1" and ")". Where
    // a part is an "x" at 0.005, it stands for a piece hardly read at all, whose letter does not
    // matter.
    const Row rows[] = {
        {'"', 0.91f, ',', 0.995f, ',', 0.7f},   {'D', 0.91f, '1', 0.995f, ')', 0.995f},
        {'D', 0.91f, 'I', 0.995f, ')', 0.995f}, {'D', 0.91f, 'l', 0.995f, ')', 0.995f},
        {'O', 0.87f, 'L', 0.995f, ')', 0.995f}, {'O', 0.87f, '(', 0.995f, ')', 0.995f},
        {'d', 0.79f, '(', 0.995f, '}', 0.995f}, {'e', 0.25f, 'C', 0.995f, '>', 0.995f},
        {'e', 0.25f, '(', 0.995f, 'A', 0.995f}, {'h', 0.63f, 'I', 0.995f, 'l', 0.995f},
        {'h', 0.63f, 'l', 0.995f, 't', 0.995f}, {'h', 0.63f, '}', 0.995f, 'l', 0.995f},
        {'m', 0.92f, 'n', 0.995f, '1', 0.995f}, {'m', 0.92f, 'n', 0.995f, 'l', 0.995f},
        {'n', 0.68f, 'I', 0.995f, '1', 0.995f}, {'n', 0.68f, 'r', 0.995f, 'l', 0.995f},
        {'n', 0.68f, 'x', 0.005f, 'l', 0.995f}, {'n', 0.68f, 'l', 0.995f, 'x', 0.005f},
        {'t', 0.48f, '|', 0.995f, '.', 0.995f}, {'u', 0.21f, 'l', 0.995f, 'l', 0.995f},
        {'u', 0.21f, 'I', 0.995f, 'l', 0.995f}, {'w', 0.93f, 'M', 0.995f, 'r', 0.995f},
        {'w', 0.93f, '/', 0.995f, 'r', 0.995f}, {'w', 0.91f, '1', 0.995f, ')', 0.995f},
        {'w', 0.91f, 'l', 0.995f, ')', 0.995f}, {'y', 0.59f, '\\', 0.995f, ',', 0.995f},
    };
    const Rect s{100, 100, 8, 20};
    const Rect t{110, 100, 8, 20};
    const Rect u{100, 100, 18, 20};
    std::vector<JoinCase> cases;
    std::vector<std::string> names;
    // The cases keep pointers into these strings. Without the reserve, a growing vector would move
    // them and leave earlier names dangling, so its size must cover the two names added for each
    // row.
    names.reserve(2 * std::size(rows));
    for (const Row& row : rows) {
        const std::string parts = std::string(1, row.left) + std::string(1, row.right);
        names.push_back(std::string(1, row.joined) + " from " + parts);
        // Just above the limit the pair becomes one symbol with the union's box; for "D" the net
        // reads 0.915 against 0.91.
        cases.push_back({names.back().c_str(),
                         {{s, row.left, row.leftProbability}, {t, row.right, row.rightProbability}},
                         {{u, row.joined, row.above + 0.005f}},
                         std::string(1, row.joined),
                         u});
        names.push_back(std::string(1, row.joined) + " from " + parts + " at its probability");
        // With the reading exactly at the limit both parts remain, which shows that the comparison
        // is strict.
        cases.push_back({names.back().c_str(),
                         {{s, row.left, row.leftProbability}, {t, row.right, row.rightProbability}},
                         {{u, row.joined, row.above}},
                         parts,
                         s});
    }
    // Parts the table does not name.
    cases.push_back({"m from r and l", {{s, 'r', 0.995f}, {t, 'l', 0.995f}}, {{u, 'm', 0.99f}}, "rl", s});
    // The same pair joins in the table when the "x" is read at 0.005, so here it is the reading of
    // 0.5 that prevents it.
    cases.push_back({"n from x read fairly", {{s, 'x', 0.5f}, {t, 'l', 0.995f}}, {{u, 'n', 0.99f}}, "xl", s});
    runJoinCases(cases);
}

TEST(TextSymbolRecognizer, ASymbolInsideAnotherGivesWayToTheBetterReading)
{
    const Rect outer{100, 100, 20, 20};
    // No union is scripted, so the outcome depends on the symbols alone. A box of 4 by 4 goes even
    // when read at 0.99. At 6 by 6 an "x" goes at 0.5 but stays at 0.95, above the 0.9 of the "M",
    // and then both are kept. A full stop or ">" goes in spite of a better reading.
    runJoinCases({
        {"a speck inside", {{outer, 'M', 0.9f}, {{105, 105, 4, 4}, 'x', 0.99f}}, {}, "M", outer},
        {"a worse reading inside", {{outer, 'M', 0.9f}, {{105, 105, 6, 6}, 'x', 0.5f}}, {}, "M", outer},
        {"a dot inside", {{outer, 'M', 0.9f}, {{105, 105, 6, 6}, '.', 0.95f}}, {}, "M", outer},
        {"a > inside", {{outer, 'M', 0.9f}, {{105, 105, 6, 6}, '>', 0.95f}}, {}, "M", outer},
        {"a better reading inside", {{outer, 'M', 0.9f}, {{105, 105, 6, 6}, 'x', 0.95f}}, {}, "Mx", outer},
        // Equal corners: the smaller comes first and lies inside the one after it.
        {"around a worse reading", {{{100, 100, 6, 6}, 'x', 0.5f}, {outer, 'M', 0.9f}}, {}, "M", outer},
        {"around a speck", {{{100, 100, 4, 4}, 'x', 0.99f}, {outer, 'M', 0.9f}}, {}, "M", outer},
        {"around a dot", {{{100, 100, 6, 6}, '.', 0.99f}, {outer, 'M', 0.9f}}, {}, "M", outer},
        {"around a better reading", {{{100, 100, 6, 6}, 'x', 0.95f}, {outer, 'M', 0.9f}}, {}, "xM", {100, 100, 6, 6}},
    });
}

TEST(TextSymbolRecognizer, ThreePiecesJoinByTheBestOfTheNeighboursJoins)
{
    // Three strokes, 3 columns wide and 3 apart. The first and third are 112 - 103 = 9 columns
    // apart, too far to be neighbours, so the middle one is what both pairs compete for.
    const Rect a{100, 100, 3, 20};
    const Rect b{106, 100, 3, 20};
    const Rect c{112, 100, 3, 20};
    const Rect ab{100, 100, 9, 20};
    const Rect bc{106, 100, 9, 20};
    const Rect abc{100, 100, 15, 20};
    // The joins of both pairs and of all three are compared before any is made. With "n" at 0.7
    // and "u" at 0.9 the first stroke stays alone and the result is "lu"; with "u" at 0.6 it is
    // "nl". The last case is the exception: "u" reads better at 0.95, yet the first pair joins,
    // because its first piece is hardly read and the third is read well by itself.
    runJoinCases({
        // "n" from the first two strokes, "u" from the last two, "m" from all three.
        {"an m from n and a stroke",
         {{a, 'l', 0.6f}, {b, 'l', 0.6f}, {c, 'l', 0.6f}},
         {{ab, 'n', 0.7f}, {bc, 'u', 0.6f}, {abc, 'm', 0.97f}},
         "m",
         abc},
        {"the partner's join reads better",
         {{a, 'l', 0.6f}, {b, 'l', 0.6f}, {c, 'l', 0.6f}},
         {{ab, 'n', 0.7f}, {bc, 'u', 0.9f}, {abc, 'x', 0.3f}},
         "lu",
         a},
        {"the first join reads better",
         {{a, 'l', 0.6f}, {b, 'l', 0.6f}, {c, 'l', 0.6f}},
         {{ab, 'n', 0.7f}, {bc, 'u', 0.6f}, {abc, 'x', 0.3f}},
         "nl",
         ab},
        {"a hardly read first piece and a surely read third",
         {{a, 'x', 0.05f}, {b, 'l', 0.6f}, {c, 'l', 0.9f}},
         {{ab, 'n', 0.7f}, {bc, 'u', 0.95f}, {abc, 'x', 0.3f}},
         "nl",
         ab},
    });
}

TEST(TextSymbolRecognizer, PunctuationMarksJoinIntoTheirCharacters)
{
    // The lists of unions are empty, so these marks join by their own readings and positions. A
    // first quotation stroke at 0.9 with a second at 0.75 is enough, while 0.89 in front fails
    // even before a 0.95. Strokes 3 wide join over a gap of 2 and not of 3. For the exclamation
    // mark the gap must stay below half the stroke: 129 - 120 = 9 is under 10, and 130 gives 10.
    runJoinCases({
        {"two apostrophes",
         {{{100, 100, 3, 8}, '\'', 0.95f}, {{103, 100, 3, 8}, '\'', 0.8f}},
         {},
         "\"",
         {100, 100, 6, 8}},
        {"two commas, the second one width on",
         {{{100, 100, 3, 8}, ',', 0.9f}, {{105, 100, 3, 8}, ',', 0.75f}},
         {},
         "\"",
         {100, 100, 8, 8}},
        {"two apostrophes too far apart",
         {{{100, 100, 3, 8}, '\'', 0.95f}, {{106, 100, 3, 8}, '\'', 0.8f}},
         {},
         "''",
         {100, 100, 3, 8}},
        {"the first apostrophe read below 0.9",
         {{{100, 100, 3, 8}, '\'', 0.89f}, {{103, 100, 3, 8}, '\'', 0.95f}},
         {},
         "''",
         {100, 100, 3, 8}},
        {"colon, the second dot below",
         {{{100, 100, 4, 4}, '.', 0.95f}, {{100, 108, 4, 4}, '.', 0.8f}},
         {},
         ":",
         {100, 100, 4, 12}},
        {"colon, the second dot above",
         {{{100, 100, 4, 4}, '.', 0.8f}, {{100, 108, 4, 4}, '.', 0.95f}},
         {},
         ":",
         {100, 100, 4, 12}},
        {"two dots too far apart",
         {{{100, 100, 4, 4}, '.', 0.95f}, {{100, 112, 4, 4}, '.', 0.8f}},
         {},
         "..",
         {100, 100, 4, 4}},
        {"semicolon", {{{100, 100, 4, 4}, '.', 0.95f}, {{100, 108, 4, 7}, ',', 0.8f}}, {}, ";", {100, 100, 4, 15}},
        {"exclamation mark, the dot half a stroke below",
         {{{100, 100, 4, 20}, 'l', 0.95f}, {{100, 129, 4, 4}, '.', 0.8f}},
         {},
         "!",
         {100, 100, 4, 33}},
        {"a dot further down stays a full stop",
         {{{100, 100, 4, 20}, 'l', 0.95f}, {{100, 130, 4, 4}, '.', 0.8f}},
         {},
         "l.",
         {100, 100, 4, 20}},
        {"exclamation mark from a 1",
         {{{100, 100, 4, 20}, '1', 0.95f}, {{101, 121, 4, 4}, '.', 0.8f}},
         {},
         "!",
         {100, 100, 5, 25}},
    });
}

TEST(TextSymbolRecognizer, TwoDotsAboveAVowelMarkItAsAnUmlaut)
{
    struct Case
    {
        const char* name;
        std::vector<Rect> dots;
        char vowel;
        // How many symbols remain: 1 when both dots went into the vowel, otherwise the vowel and
        // its dots.
        size_t left;
        uint32_t flags;
        Rect rect;
    };
    // The vowel starts at row 110 and its box grows up to the higher dot: dots at 102 and 104 give
    // a top of 102 and a height of 122 - 102 = 20. Dots starting at 100 are too far above it. The
    // character itself stays an "o" or "A"; only the flag records the umlaut.
    const Case cases[] = {
        {"two dots", {{101, 104, 3, 3}, {107, 104, 3, 3}}, 'o', 1, 1, {100, 104, 12, 18}},
        {"two dots on an A", {{101, 102, 3, 3}, {107, 104, 3, 3}}, 'A', 1, 1, {100, 102, 12, 20}},
        {"one dot", {{101, 104, 3, 3}}, 'o', 2, 0, {100, 110, 12, 12}},
        {"two dots on a letter without umlaut", {{101, 104, 3, 3}, {107, 104, 3, 3}}, 'e', 3, 0, {100, 110, 12, 12}},
        {"two dots too high", {{101, 100, 3, 3}, {107, 100, 3, 3}}, 'o', 3, 0, {100, 110, 12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.output.push_back(symbol({100, 110, 12, 12}, c.vowel, 0.95f));
        for (const Rect& dot : c.dots)
            f.output.push_back(symbol(dot, '.', 0.8f));
        f.join();
        ASSERT_EQ(f.output.size(), c.left);
        // The vowel is at the front whether or not it took the dots, since its x of 100 is smaller
        // than theirs.
        EXPECT_EQ(f.output.front()->candidates.front().type, ch(c.vowel));
        EXPECT_EQ(f.output.front()->candidates.front().flags, c.flags);
        EXPECT_EQ(keyOf(f.output.front()->rect), keyOf(c.rect));
    }
}

TEST(TextSymbolRecognizer, SymbolsBeforeTheFirstIndexAreLeftAlone)
{
    // These two stand in falling x order on purpose: sorting them would put 103 before 300. From
    // index 2 on, the pair given as 200 and 100 does come back in rising order.
    Fixture f({symbol({300, 100, 3, 8}, '\'', 0.8f), symbol({103, 100, 3, 8}, '\'', 0.8f)});
    f.output.push_back(symbol({200, 100, 3, 8}, '\'', 0.95f));
    f.output.push_back(symbol({100, 100, 3, 8}, '\'', 0.5f));
    f.join(2);
    ASSERT_EQ(f.output.size(), 4u);
    EXPECT_EQ(f.output[0]->rect.x, 300);
    EXPECT_EQ(f.output[1]->rect.x, 103);
    EXPECT_EQ(f.output[2]->rect.x, 100);
    EXPECT_EQ(f.output[3]->rect.x, 200);
    EXPECT_EQ(typesOf(f.output), "''''");
}

TEST(TextSymbolRecognizer, RunDropsSpecksButSmallMarks)
{
    Fixture f;
    // Small objects survive only as certain marks. The "x" of 4 by 4 goes although read at 0.99,
    // and so does the colon, while the full stop, both quote marks and the comma stay. The
    // doubtful "x" of 4 by 6 is high enough to stay.
    const std::vector<std::tuple<Rect, char, float>> objects = {
        {{50, 50, 10, 10}, 'a', 0.99f}, {{62, 56, 4, 4}, '.', 0.9f},  {{40, 50, 4, 4}, 'x', 0.99f},
        {{64, 48, 4, 6}, 'x', 0.5f},    {{70, 46, 3, 3}, '\'', 0.5f}, {{74, 56, 2, 3}, ',', 0.5f},
        {{30, 46, 3, 3}, '`', 0.5f},    {{78, 50, 4, 4}, ':', 0.5f},
    };
    for (const auto& [r, type, probability] : objects) {
        f.objects.push_back(box(r));
        f.net.read(r, type, probability);
    }
    // Only 2 by 2, so it would go as a speck if run looked at symbols that were in the output
    // before it started.
    const Symbol earlier = symbol({1, 1, 2, 2}, 'x', 0.99f);
    f.output.push_back(earlier);
    TextSymbolRecognizer recognizer(f.image, f.area, f.net, f.objects, f.output, 3, nullptr);
    EXPECT_TRUE(recognizer.run());
    // The earlier "x" comes first, followed by the new symbols by x: 30, 50, 62, 64, 70 and 74.
    EXPECT_EQ(typesOf(f.output), "x`a.x',");
    // Compares the pointers, so the earlier symbol must be the very same object and not an equal
    // copy.
    EXPECT_EQ(f.output.front(), earlier);
    // Index 4 is the "x" at 64; its height of 6 tells it from the dropped one, which was 4 high.
    EXPECT_EQ(f.output[4]->rect.height, 6);
}

} // namespace
