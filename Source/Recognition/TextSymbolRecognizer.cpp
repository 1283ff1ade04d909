/*
 * Reads the text in one rectangle of an image: each object's bounding box goes to the network, and
 * confident letters and digits then build text lines that doubtful symbols may join. What fits no
 * line is dropped, and the survivors are appended to the output. There, pieces of broken
 * characters are joined, first by classifying their union again and then by position alone. The
 * joining works on indexes into the output from the first new symbol on, and its sideways search
 * needs those symbols in x order, so sorting comes before it.
 */
#include "Recognition/TextSymbolRecognizer.h"

#include "Recognition/Image.h"
#include "Recognition/Nets/NetFamily.h"
#include "Recognition/SymbolTypeQuery.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace kestrin {

namespace {

using Symbol = TextSymbolRecognizer::Symbol;

int32_t typeOf(const ComplexSymbolData& s)
{
    return s.candidates.empty() ? none : s.candidates.front().type;
}

float probabilityOf(const ComplexSymbolData& s)
{
    return s.candidates.empty() ? 0.0f : s.candidates.front().probability;
}

SymbolType symbolType(const ComplexSymbolData& s)
{
    return static_cast<SymbolType>(typeOf(s));
}

bool isOneOf(int32_t type, std::initializer_list<SymbolType> types)
{
    return std::find(types.begin(), types.end(), static_cast<SymbolType>(type)) != types.end();
}

int bottomOf(const Rect& r)
{
    return r.y + r.height - 1;
}

int rightOf(const Rect& r)
{
    return r.x + r.width - 1;
}

// Inclusive: the outer rectangle may share edges with the inner one.
bool contains(const Rect& outer, const Rect& inner)
{
    return outer.x <= inner.x && inner.x + inner.width <= outer.x + outer.width && outer.y <= inner.y
           && inner.y + inner.height <= outer.y + outer.height;
}

Rect boundingBox(std::initializer_list<const ComplexSymbolData*> parts)
{
    // Needs at least one part. Right and bottom edges are exclusive here, so the differences below
    // are the width and height without adding 1.
    const Rect& firstRect = (*parts.begin())->rect;
    int x0 = firstRect.x, y0 = firstRect.y, x1 = firstRect.x + firstRect.width, y1 = firstRect.y + firstRect.height;
    for (const ComplexSymbolData* part : parts) {
        x0 = std::min(x0, part->rect.x);
        y0 = std::min(y0, part->rect.y);
        x1 = std::max(x1, part->rect.x + part->rect.width);
        y1 = std::max(y1, part->rect.y + part->rect.height);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

constexpr std::initializer_list<SymbolType> kQuoteMarks = {apostrophe, comma, grave_accent};

} // namespace

// --- TextLine ---

TextSymbolRecognizer::TextLine::TextLine(const Symbol& symbol)
{
    const Rect& r = symbol->rect;
    const int y = r.y;
    // Exclusive, one row past the symbol, unlike bottomOf; the line positions in this class follow
    // the same convention.
    const int bottom = r.y + r.height;
    left = r.x;
    right = r.x + r.width;
    widestWidth = r.width;
    const SymbolType type = symbolType(*symbol);
    const bool ascender = SymbolTypeQuery::hasAscender(type);
    const bool descender = SymbolTypeQuery::hasDescender(type);
    // One symbol fixes all four lines by assuming equal heights for the ascender, x-height and
    // descender zones. With lines at 10, 20, 30 and 40, a "j" at y 10 and height 30, a "b" at y 10
    // and height 20, a "p" at y 20 and height 20 and an "a" at y 20 and height 10 all give the
    // same four values.
    if (ascender && descender) {
        ascenderLine = y;
        meanLine = y + r.height / 3;
        baseLine = 2 * meanLine - y;
        descenderLine = bottom;
    } else if (ascender) {
        ascenderLine = y;
        meanLine = (y + bottom) / 2;
        baseLine = bottom;
        descenderLine = 2 * bottom - meanLine;
    } else if (descender) {
        meanLine = y;
        baseLine = (y + bottom) / 2;
        ascenderLine = 2 * y - baseLine;
        descenderLine = bottom;
    } else {
        meanLine = y;
        baseLine = bottom;
        ascenderLine = y - r.height;
        descenderLine = 2 * bottom - y;
    }
    symbols.push_back(symbol);
}

void TextSymbolRecognizer::TextLine::insert(const Symbol& symbol)
{
    // Inserts before the first symbol further right, so equal x values keep their order of
    // arrival. joinSymbols relies on this x order.
    const auto at = std::find_if(symbols.begin(), symbols.end(),
                                 [&](const Symbol& other) { return other->rect.x > symbol->rect.x; });
    symbols.insert(at, symbol);
}

void TextSymbolRecognizer::TextLine::widen(const Symbol& symbol)
{
    left = std::min(left, symbol->rect.x);
    right = std::max(right, symbol->rect.x + symbol->rect.width);
}

bool TextSymbolRecognizer::TextLine::addGoodSymbol(const Symbol& symbol)
{
    const int top = symbol->rect.y;
    const int bottom = symbol->rect.y + symbol->rect.height;
    const SymbolType type = symbolType(*symbol);
    const bool ascender = SymbolTypeQuery::hasAscender(type);
    const bool descender = SymbolTypeQuery::hasDescender(type);
    const bool topFits = ascender ? top < meanLine : ascenderLine < top && top < baseLine;
    const bool bottomFits = descender ? bottom > baseLine : meanLine < bottom && bottom < descenderLine;
    if (!topFits || !bottomFits)
        return false;
    insert(symbol);
    // The outer lines only move outwards, while the mean and base lines move halfway to the new
    // symbol: a mean line at 20 and a top at 24 give 22. The line can so follow slightly slanted
    // text.
    if (ascender)
        ascenderLine = std::min(ascenderLine, top);
    else if (top != meanLine)
        meanLine = (top + meanLine) / 2;
    if (descender)
        descenderLine = std::max(descenderLine, bottom);
    else if (bottom != baseLine)
        baseLine = (bottom + baseLine) / 2;
    widen(symbol);
    widestWidth = std::max(widestWidth, symbol->rect.width);
    return true;
}

bool TextSymbolRecognizer::TextLine::addBadSymbol(const Symbol& symbol)
{
    // A doubtful symbol need only overlap the line's rows and lie within one widest symbol of its
    // ends. With right at 100 and widestWidth at 12, x 111 is accepted and 112 is not.
    const Rect& r = symbol->rect;
    if (!(r.x - widestWidth < right && r.x + widestWidth + r.width > left && r.y < descenderLine
          && r.y + r.height - 1 >= ascenderLine))
        return false;
    insert(symbol);
    // Only the horizontal extent grows, so a chain of doubtful symbols can extend the line, but
    // the four lines and widestWidth still come from confident symbols alone.
    widen(symbol);
    return true;
}

// Tells whether the symbol at position lies inside the box of another symbol of the line,
// searching leftwards and then rightwards from it.
bool TextSymbolRecognizer::TextLine::joinSymbols(size_t position) const
{
    const Rect& q = symbols[position]->rect;
    // Whether the walk goes on past p: the symbols are in x order, so once p lies wholly to one
    // side of q nothing further on that side can contain it.
    const auto step = [&](const Rect& p, bool& found) {
        if (q.x >= p.x) {
            if (q.x >= p.x + p.width)
                return false;
            found = contains(p, q);
            return !found;
        }
        // A box that starts to the right of q cannot contain it, so this only decides whether the
        // walk goes on.
        return p.x < q.x + q.width;
    };
    bool found = false;
    for (size_t k = position; k-- > 0;)
        if (!step(symbols[k]->rect, found))
            break;
    if (found)
        return true;
    for (size_t k = position + 1; k < symbols.size(); ++k)
        if (!step(symbols[k]->rect, found))
            break;
    return found;
}

bool TextSymbolRecognizer::TextLine::validateSymbol(size_t position) const
{
    // Letters and digits stay even inside another box; other symbols there are taken as fragments
    // of the larger one.
    const SymbolType type = symbolType(*symbols[position]);
    if (SymbolTypeQuery::isLetter(type) || SymbolTypeQuery::isDigit(type))
        return true;
    return !joinSymbols(position);
}

void TextSymbolRecognizer::TextLine::validateSymbols()
{
    // The index stays put after an erase because the next symbol moves into its place. Later
    // checks see the shortened line, so an erased symbol can no longer contain another.
    for (size_t k = 0; k < symbols.size();) {
        if (validateSymbol(k))
            ++k;
        else
            symbols.erase(symbols.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

// --- the recogniser ---

TextSymbolRecognizer::TextSymbolRecognizer(std::shared_ptr<Image> image, const Rect& rect, const AllNet& net,
                                           const Objects& objects, Symbols& output, unsigned candidateCount,
                                           ProgressReporter* reporter)
    : RecogTask(std::move(image), reporter), m_rect(rect), m_net(net), m_objects(objects), m_output(output),
      m_candidateCount(std::clamp(candidateCount, 1u, static_cast<unsigned>(net.getSpecifiedSize())))
{}

bool TextSymbolRecognizer::compareRectsX(const Symbol& a, const Symbol& b)
{
    return a->rect.x < b->rect.x || (a->rect.x == b->rect.x && a->rect.y < b->rect.y);
}

bool TextSymbolRecognizer::run()
{
    Symbols symbols;
    recognizeSymbols(symbols);
    std::vector<TextLine> lines;
    splitIntoLines(symbols, lines);
    // The list is refilled from the lines, which drops the symbols that no line took.
    symbols.clear();
    validateSymbols(symbols, lines);
    // Symbols already in the output keep their place; joining and the speck filter start at this
    // index.
    const auto first = static_cast<unsigned>(m_output.size());
    m_output.insert(m_output.end(), symbols.begin(), symbols.end());
    // Must run before the specks are removed, since a small piece, such as the dot of an "i", may
    // be needed for a join.
    joinSplittedSymbols(first);
    // Specks left over are noise, but for the marks that are small by nature.
    for (size_t k = first; k < m_output.size();) {
        const ComplexSymbolData& s = *m_output[k];
        if (s.rect.width < 5 && s.rect.height < 5 && !isOneOf(typeOf(s), {apostrophe, comma, full_stop, grave_accent}))
            m_output.erase(m_output.begin() + static_cast<std::ptrdiff_t>(k));
        else
            ++k;
    }
    return true;
}

void TextSymbolRecognizer::recognizeSymbols(Symbols& symbols) const
{
    for (const auto& object : m_objects) {
        auto symbol = std::make_shared<ComplexSymbolData>();
        // The constructor clamps the count to at least 1, so the network is given room for a best
        // candidate.
        symbol->candidates.resize(m_candidateCount);
        object->findMinimumBoundingRectangle(symbol->rect);
        const Rect& r = symbol->rect;
        // A symbol touching the border may be cut off by it: not read.
        if (!(r.x > m_rect.x && r.y > m_rect.y && rightOf(r) < rightOf(m_rect) && bottomOf(r) < bottomOf(m_rect)))
            continue;
        m_net.forward(*m_image, *symbol);
        symbols.push_back(std::move(symbol));
    }
}

void TextSymbolRecognizer::splitIntoLines(const Symbols& symbols, std::vector<TextLine>& lines)
{
    // Doubtful symbols wait until the confident ones have built the lines; otherwise a doubtful
    // symbol read early would find no line to join.
    Symbols doubtful;
    for (const Symbol& symbol : symbols) {
        if (probabilityOf(*symbol) > 0.95f && SymbolTypeQuery::isAlphanumeric(symbolType(*symbol))) {
            // any_of stops at the first line that accepts the symbol. This matters because
            // addGoodSymbol changes the line: going on could put one symbol into two lines.
            const bool taken =
                std::any_of(lines.begin(), lines.end(), [&](TextLine& line) { return line.addGoodSymbol(symbol); });
            if (!taken)
                lines.emplace_back(symbol);
        } else {
            doubtful.push_back(symbol);
        }
    }
    for (const Symbol& symbol : doubtful)
        (void)std::any_of(lines.begin(), lines.end(), [&](TextLine& line) { return line.addBadSymbol(symbol); });
}

void TextSymbolRecognizer::validateSymbols(Symbols& symbols, std::vector<TextLine>& lines)
{
    for (TextLine& line : lines) {
        // Fragments are removed before the copy. The result is grouped by line, not sorted by x
        // across lines; joinSplittedSymbols sorts it later.
        line.validateSymbols();
        symbols.insert(symbols.end(), line.symbols.begin(), line.symbols.end());
    }
}

// Asks the network to read the parts as one symbol. The parts and the output stay unchanged, so
// callers can compare the reading with others and discard it.
Symbol TextSymbolRecognizer::classifyUnion(std::initializer_list<const ComplexSymbolData*> parts) const
{
    auto joined = std::make_shared<ComplexSymbolData>();
    joined->candidates.resize(m_candidateCount);
    // The box must be set before forward, which gets nothing but the image and this symbol to work
    // from.
    joined->rect = boundingBox(parts);
    m_net.forward(*m_image, *joined);
    return joined;
}

void TextSymbolRecognizer::joinSplittedSymbols(unsigned first)
{
    if (first >= m_output.size())
        return;
    // The search for a partner to the right stops at the first gap that is too wide, which is
    // valid only in x order.
    std::stable_sort(m_output.begin() + first, m_output.end(), compareRectsX);

    for (unsigned i = first; i < m_output.size();) {
        unsigned keep = 0;
        unsigned remove = 0;
        Symbol joined = findSymbolsToJoin(first, i, keep, remove);
        if (!joined) {
            ++i;
            continue;
        }
        // The joined symbol is stored before the erase, because erasing shifts the indexes after
        // remove.
        m_output[keep] = joined;
        m_output.erase(m_output.begin() + remove);
        // When the current symbol was kept and a later piece removed, i stays, so the joined
        // symbol is tried again and can take in a third piece. When the join belongs to a later
        // symbol, i moves on. The loop ends because each join shortens the output by one.
        if (keep != i)
            ++i;
    }

    // The second pass joins marks by position. The helpers take i by reference and lower it when
    // they erase an earlier symbol, so the loop neither skips nor repeats one.
    for (unsigned i = first; i < m_output.size(); ++i) {
        if (probabilityOf(*m_output[i]) <= 0.4f)
            continue;
        // The first join that succeeds ends the work on this symbol, since its type is then no
        // longer the one the other tests would look for.
        if (tryJoinSplitted_quotationMark(first, i) || tryJoinSplitted_colon(first, i)
            || tryJoinSplitted_semicolon(first, i))
            continue;
        tryJoinSplitted_lettersWithUmlauts(first, i);
        tryJoinSplitted_exclamationMark(first, i);
    }
}

// Chooses the best join for the symbol at current. The result belongs at index keep, and the
// symbol at remove is to be erased; both are meaningful only when a symbol is returned. Nothing in
// the output changes here.
Symbol TextSymbolRecognizer::findSymbolsToJoin(unsigned first, unsigned current, unsigned& keep, unsigned& remove) const
{
    unsigned partner = 0;
    // A vertical join wins over a horizontal one, but is tried only for symbols at least 6 rows
    // high.
    if (m_output[current]->rect.height >= 6) {
        if (Symbol vertical = findSymbolToJoinVertical(first, current, partner)) {
            keep = current;
            remove = partner;
            return vertical;
        }
    }
    Symbol horizontal = findSymbolToJoinHorizontal(current, partner);
    if (!horizontal)
        return {};
    unsigned k1 = 0;
    unsigned k2 = 0;
    // The partner's own best join may be the better reading of the pieces.
    Symbol partnerJoin = findSymbolsToJoin(first, partner, k1, k2);
    // From here three pieces compete: a, the partner, and b, which the partner would absorb. A
    // join further along that does not keep the partner is ignored.
    if (partnerJoin && k1 == partner) {
        const ComplexSymbolData& a = *m_output[current];
        const ComplexSymbolData& b = *m_output[k2];
        // Here a is unreadable alone while b reads well without help, so the partner goes to a and
        // b is left as it is.
        if (probabilityOf(a) < 0.1f && probabilityOf(b) > 0.5f && probabilityOf(*horizontal) > 0.5f) {
            keep = current;
            remove = partner;
            return horizontal;
        }
        // The three pieces as one symbol win if b does not change the reading. They also win as a
        // very probable "m" whose first two strokes read as "n" and last two as "u".
        Symbol whole = classifyUnion({&a, m_output[partner].get(), &b});
        if (typeOf(*whole) == typeOf(*horizontal)
            || (typeOf(*whole) == small_m && probabilityOf(*whole) > 0.96f && typeOf(*horizontal) == small_n
                && typeOf(*partnerJoin) == small_u)) {
            keep = current;
            // Only the far piece is erased. The middle one stays in the output, now inside the box
            // of the whole, where the containment test in findSymbolToJoinHorizontal can absorb it
            // on a later try.
            remove = k2;
            return whole;
        }
        // Compares a alone plus the partner's join with the horizontal join plus b alone. With 0.3
        // + 0.9 against 0.6 + 0.2, the partner's join wins and a stays separate.
        if (probabilityOf(a) + probabilityOf(*partnerJoin) > probabilityOf(*horizontal) + probabilityOf(b)) {
            keep = k1;
            remove = k2;
            return partnerJoin;
        }
    }
    keep = current;
    remove = partner;
    return horizontal;
}

// Looks for a piece above or below the symbol that completes an "i", "j" or "g", and sets partner
// only when it returns a symbol.
Symbol TextSymbolRecognizer::findSymbolToJoinVertical(unsigned first, unsigned current, unsigned& partner) const
{
    const ComplexSymbolData& s = *m_output[current];
    const Rect& sr = s.rect;
    // The gap must be smaller than the symbol's own height. For a symbol at y 20 and height 15, a
    // piece above must have its bottom row in 6 to 19.
    const auto neighbour = [&](const Rect& t) {
        const bool above = bottomOf(t) < sr.y && sr.y - bottomOf(t) < sr.height;
        const bool below = bottomOf(sr) < t.y && t.y - bottomOf(sr) < sr.height;
        return above || below;
    };
    // The scans stop at the end of the output as well as past the symbol's right edge.
    const auto scan = [&](unsigned from, float above, std::initializer_list<SymbolType> wanted) -> Symbol {
        for (unsigned k = from; k < m_output.size() && m_output[k]->rect.x <= rightOf(sr); ++k) {
            // The scan may start before current, so the symbol itself has to be skipped.
            if (k == current || !neighbour(m_output[k]->rect))
                continue;
            Symbol joined = classifyUnion({&s, m_output[k].get()});
            // A probable reading is not enough: it must also be one of the wanted letters, or the
            // scan goes on to the next neighbour.
            if (probabilityOf(*joined) > above && isOneOf(typeOf(*joined), wanted)) {
                partner = k;
                return joined;
            }
        }
        return {};
    };
    const float probability = probabilityOf(s);
    const int32_t type = typeOf(s);
    // Dotted letters: the stem read alone, its dot a separate object above it.
    if (probability < 0.01f
        || isOneOf(type, {right_parenthesis, comma, digit_1, capital_I, capital_J, reverse_solidus,
                          right_square_bracket, grave_accent, small_l, small_t, vertical_line})) {
        unsigned from = current + 1;
        if (current > first) {
            // A dot can start a little to the left of its stem and so come earlier in the output.
            // The walk back covers symbols less than 10 columns to the left: for a stem at x 50 it
            // passes x 41 and stops at x 40. It does not go before first, which keeps earlier
            // results out.
            unsigned earliest = current;
            while (earliest > first && sr.x - m_output[earliest - 1]->rect.x < 10)
                --earliest;
            if (earliest < current)
                from = earliest;
        }
        if (Symbol joined = scan(from, 0.21f, {small_i, small_j}))
            return joined;
    }
    // A "g" whose lower bowl came apart.
    if (probability < 0.01f || type == small_m) {
        // This scan looks only at symbols after current, without the walk back used for dots.
        if (Symbol joined = scan(current + 1, 0.46f, {small_g}))
            return joined;
    }
    return {};
}

namespace {

// The splits the scanner is known to make: the joined reading, its least probability, the left
// and right parts' readings; an empty part list with anyBelow takes any part read below 0.01.
struct KnownSplit
{
    SymbolType joined;
    // The joined probability must be strictly greater than this.
    float above;
    std::initializer_list<SymbolType> left;
    // Widens the list rather than replacing it: a part then matches by type or by being nearly
    // unreadable.
    bool leftAnyDoubtful;
    std::initializer_list<SymbolType> right;
    bool rightAnyDoubtful;
};

// Rows are alternatives, and a joined type may have several, as small_w does. A part "l" and a
// part ")" whose union reads as "D" at 0.92 match the capital_D row; the same parts read as "w" at
// 0.92 match the second small_w row.
const KnownSplit kKnownSplits[] = {
    {quotation_mark, 0.91f, {comma}, false, {comma}, false},
    {capital_D, 0.91f, {digit_1, capital_I, small_l}, false, {right_parenthesis}, false},
    {capital_O, 0.87f, {capital_L, left_parenthesis}, false, {right_parenthesis}, false},
    {small_d, 0.79f, {left_parenthesis}, false, {right_curly_bracket}, false},
    {small_e, 0.25f, {capital_C, left_parenthesis}, false, {greater_than_sign, capital_A}, false},
    {small_h, 0.63f, {capital_I, small_l, right_curly_bracket}, false, {small_l, small_t}, false},
    {small_m, 0.92f, {small_n}, false, {digit_1, small_l}, false},
    {small_n, 0.68f, {capital_I, small_l, small_r}, true, {digit_1, small_l}, true},
    {small_t, 0.48f, {vertical_line}, false, {full_stop}, false},
    {small_u, 0.21f, {small_l, capital_I}, false, {small_l}, false},
    {small_w, 0.93f, {capital_M, solidus}, false, {small_r}, false},
    {small_w, 0.91f, {digit_1, capital_I, small_l}, false, {right_parenthesis}, false},
    {small_y, 0.59f, {reverse_solidus}, false, {comma}, false},
};

bool partMatches(const ComplexSymbolData& part, std::initializer_list<SymbolType> types, bool anyDoubtful)
{
    // For the small_n row, a left part passes as "I", "l" or "r", or with any reading whose
    // probability is below 0.01.
    return isOneOf(typeOf(part), types) || (anyDoubtful && probabilityOf(part) < 0.01f);
}

} // namespace

// Walks right from current and returns the first acceptable join. The result may be a new reading
// of both boxes, or one of the two existing symbols when it already encloses the other.
Symbol TextSymbolRecognizer::findSymbolToJoinHorizontal(unsigned current, unsigned& partner) const
{
    const Symbol& sPtr = m_output[current];
    const ComplexSymbolData& s = *sPtr;
    const Rect& sr = s.rect;
    const float sp = probabilityOf(s);
    const int32_t st = typeOf(s);
    for (unsigned j = current + 1; j < m_output.size(); ++j) {
        const Symbol& tPtr = m_output[j];
        const ComplexSymbolData& t = *tPtr;
        const Rect& tr = t.rect;
        // More than 4 empty columns end the search, since the symbols after this one start no
        // further left. A symbol at x 10 and width 6 is tried with partners up to x 20.
        if (tr.x - (sr.x + sr.width) > 4)
            return {};
        // Symbols that share no row, such as those of different text lines, are passed over
        // without ending the search.
        if (!(tr.y <= bottomOf(sr) && bottomOf(tr) >= sr.y))
            continue;
        const float tp = probabilityOf(t);
        const int32_t tt = typeOf(t);
        if (contains(sr, tr)) {
            // The outer symbol stands as it was read and the inner one is dropped if it is a
            // speck, less probable, or a type that fragments tend to be read as. Otherwise both
            // stay separate.
            if ((tr.width < 5 && tr.height < 5) || tp < sp || tt == full_stop || tt == greater_than_sign) {
                partner = j;
                return sPtr;
            }
            continue;
        }
        if (contains(tr, sr)) {
            // The mirror case: the enclosing symbol takes the place of current, and its own entry
            // at j is erased by the caller.
            if ((sr.width < 5 && sr.height < 5) || tp > sp || st == full_stop) {
                partner = j;
                return tPtr;
            }
            continue;
        }
        const Rect box = boundingBox({&s, &t});
        // A union this small is not worth a reading, so the next symbol is tried.
        if (box.width < 6 || box.height < 6)
            continue;
        Symbol u = classifyUnion({&s, &t});
        const float up = probabilityOf(*u);
        const int32_t ut = typeOf(*u);
        // Three ways to pass: the union confirms the type of one part at no lower probability
        // while the other part is not near certain, or it beats two weak parts. Parts at 0.5 and
        // 0.6 with a union at 0.6 pass the last test, whatever the types.
        const bool general = (ut == st && up >= sp && tp < 0.99f) || (ut == tt && up >= tp && sp < 0.99f)
                             || (up >= sp && up >= tp && sp < 0.67f && tp < 0.67f);
        // "m" and "w" are excluded because two neighbouring narrow letters can look like them;
        // they have to pass one of the stricter tests below.
        if (general && SymbolTypeQuery::isAlphanumeric(static_cast<SymbolType>(ut)) && ut != small_m && ut != small_w) {
            partner = j;
            return u;
        }
        // A full stop beside a symbol may be a chip of it, so the type must stay the same and the
        // probability must really rise.
        if ((tt == full_stop && ut == st && up > sp) || (st == full_stop && ut == tt && up > tp)) {
            partner = j;
            return u;
        }
        // Last resort: pairs whose own readings may both be confident, which the general rule
        // would refuse.
        for (const KnownSplit& split : kKnownSplits) {
            if (ut == split.joined && up > split.above && partMatches(s, split.left, split.leftAnyDoubtful)
                && partMatches(t, split.right, split.rightAnyDoubtful)) {
                partner = j;
                return u;
            }
        }
    }
    return {};
}

// Makes the symbol at current cover both boxes under the new type and erases the partner. The
// network is not asked, so the probability stays that of the current symbol.
void TextSymbolRecognizer::mergeInto(unsigned& current, unsigned partner, int32_t joinedType)
{
    ComplexSymbolData& s = *m_output[current];
    s.rect = boundingBox({&s, m_output[partner].get()});
    // Callers have checked that the symbol's probability is high, which rules out an empty
    // candidate list.
    s.candidates.front().type = joinedType;
    m_output.erase(m_output.begin() + partner);
    // Erasing an earlier entry moves the merged symbol down by one, and current has to follow it.
    if (partner < current)
        --current;
}

bool TextSymbolRecognizer::mergeFirstPartner(unsigned first, unsigned& current, int32_t joinedType,
                                             const std::function<bool(const ComplexSymbolData&)>& fits)
{
    // Scans everything from first, not just what follows current, because a partner above or below
    // may start further left. The first fit in output order is taken, not the nearest.
    for (unsigned k = first; k < m_output.size(); ++k) {
        if (k != current && fits(*m_output[k])) {
            mergeInto(current, k, joinedType);
            return true;
        }
    }
    return false;
}

bool TextSymbolRecognizer::tryJoinSplitted_quotationMark(unsigned first, unsigned& current)
{
    const ComplexSymbolData& s = *m_output[current];
    if (!(probabilityOf(s) >= 0.9f && isOneOf(typeOf(s), kQuoteMarks)))
        return false;
    // A copy, because the merge changes the symbol's own box.
    const Rect sr = s.rect;
    // The partner must be to the right, starting between the last column of the first mark and one
    // width beyond, and may stray by half a height up or down. For a mark at x 10, y 20, width 4
    // and height 8, it starts at x 13 to 17, no higher than y 16, and ends no lower than row 31.
    return mergeFirstPartner(first, current, quotation_mark, [&](const ComplexSymbolData& t) {
        const Rect& tr = t.rect;
        return probabilityOf(t) >= 0.75f && isOneOf(typeOf(t), kQuoteMarks) && tr.x >= sr.x + sr.width - 1
               && tr.x <= sr.x + 2 * sr.width - 1 && tr.y >= sr.y - sr.height / 2
               && bottomOf(tr) <= bottomOf(sr) + sr.height / 2;
    });
}

bool TextSymbolRecognizer::tryJoinSplitted_colon(unsigned first, unsigned& current)
{
    const ComplexSymbolData& s = *m_output[current];
    if (!(probabilityOf(s) >= 0.9f && typeOf(s) == full_stop))
        return false;
    const Rect sr = s.rect;
    // The other dot may stick out by half a width on either side, so the two need not be exactly
    // aligned.
    const auto dotInBand = [sr](const ComplexSymbolData& t) {
        return probabilityOf(t) >= 0.75f && typeOf(t) == full_stop && t.rect.x >= sr.x - sr.width / 2
               && rightOf(t.rect) <= rightOf(sr) + sr.width / 2;
    };
    // A dot below first, then one above.
    return mergeFirstPartner(first, current, colon,
                             [&](const ComplexSymbolData& t) {
                                 // For a dot at y 20 and height 4, the lower dot must start in
                                 // rows 24 to 31, and the upper one tested below must end in rows
                                 // 12 to 19.
                                 return dotInBand(t) && bottomOf(sr) < t.rect.y && t.rect.y <= sr.y + 3 * sr.height - 1;
                             })
           || mergeFirstPartner(first, current, colon, [&](const ComplexSymbolData& t) {
                  return dotInBand(t) && sr.y - 2 * sr.height <= bottomOf(t.rect) && bottomOf(t.rect) < sr.y;
              });
}

bool TextSymbolRecognizer::tryJoinSplitted_semicolon(unsigned first, unsigned& current)
{
    const ComplexSymbolData& s = *m_output[current];
    if (!(probabilityOf(s) >= 0.9f && typeOf(s) == full_stop))
        return false;
    const Rect sr = s.rect;
    // Starts from the dot, so the comma-like mark is looked for only below it, within the same
    // limits as the lower dot of a colon.
    return mergeFirstPartner(first, current, semicolon, [&](const ComplexSymbolData& t) {
        const Rect& tr = t.rect;
        return probabilityOf(t) >= 0.75f && isOneOf(typeOf(t), kQuoteMarks) && tr.x >= sr.x - sr.width / 2
               && rightOf(tr) <= rightOf(sr) + sr.width / 2 && bottomOf(sr) < tr.y && tr.y <= sr.y + 3 * sr.height - 1;
    });
}

void TextSymbolRecognizer::tryJoinSplitted_exclamationMark(unsigned first, unsigned& current)
{
    const ComplexSymbolData& s = *m_output[current];
    if (!(probabilityOf(s) >= 0.9f && isOneOf(typeOf(s), {capital_I, small_l, vertical_line, digit_1})))
        return;
    const Rect sr = s.rect;
    // The dot must start within half the stroke's height below it. A stroke at y 10 and height 20
    // ends at row 29, so the dot may start in rows 30 to 39.
    const int reach = static_cast<int>(static_cast<float>(sr.height) * 0.5f + static_cast<float>(bottomOf(sr)));
    mergeFirstPartner(first, current, exclamation_mark, [&](const ComplexSymbolData& t) {
        const Rect& tr = t.rect;
        // Sideways the dot may stick out by one column on either side of the stroke.
        return probabilityOf(t) >= 0.75f && typeOf(t) == full_stop && tr.x >= sr.x - 1 && rightOf(tr) <= sr.x + sr.width
               && bottomOf(sr) < tr.y && tr.y <= reach;
    });
}

void TextSymbolRecognizer::tryJoinSplitted_lettersWithUmlauts(unsigned first, unsigned& current)
{
    ComplexSymbolData& s = *m_output[current];
    if (!(probabilityOf(s) >= 0.9f && isOneOf(typeOf(s), {capital_A, capital_O, capital_U, small_a, small_o, small_u})))
        return;
    const Rect sr = s.rect;
    std::vector<unsigned> dots;
    // Collects the first two marks that lie within the letter's columns and end between half a
    // height above its top and its top row. For a letter at y 20 and height 10, that means rows 15
    // to 20.
    for (unsigned k = first; k < m_output.size() && dots.size() < 2; ++k) {
        const ComplexSymbolData& t = *m_output[k];
        const Rect& tr = t.rect;
        if (k != current && probabilityOf(t) > 0.75f && isOneOf(typeOf(t), {apostrophe, comma, full_stop, grave_accent})
            && tr.x >= sr.x && rightOf(tr) <= rightOf(sr) && sr.y - sr.height / 2 <= bottomOf(tr)
            && bottomOf(tr) <= sr.y)
            dots.push_back(k);
    }
    // A single mark is not enough, and the letter is then left unchanged.
    if (dots.size() < 2)
        return;
    // The letter keeps its type; the two marks are recorded only in this flag bit.
    s.candidates.front().flags |= 1u;
    const int top = std::min({sr.y, m_output[dots[0]]->rect.y, m_output[dots[1]]->rect.y});
    s.rect.y = top;
    // Uses the saved box because s.rect.y has already changed, so the bottom row stays put. A
    // letter at y 20 and height 10 with marks at y 15 becomes y 15 and height 15.
    s.rect.height = bottomOf(sr) - top + 1;
    // Erases the higher index first, so that the lower one still points to its mark.
    for (auto it = dots.rbegin(); it != dots.rend(); ++it) {
        m_output.erase(m_output.begin() + *it);
        if (*it < current)
            --current;
    }
}

} // namespace kestrin
