#pragma once
// Reads the characters of text inside one rectangle of a page: classifies the objects the
// vertical scanner isolated there with the text-character net, keeps what lines up as text and
// mends characters the scanner split into pieces (broken letters, dotted letters, umlauts and
// punctuation made of several marks).

#include "Recognition/Nets/ComplexSymbolData.h"
#include "Recognition/RecogTask.h"
#include "Recognition/Rect.h"
#include "Recognition/VerObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace kestrin {

class AllNet;

class TextSymbolRecognizer : public RecogTask
{
public:
    using Symbol = std::shared_ptr<ComplexSymbolData>;
    using Symbols = std::vector<Symbol>;
    using Objects = std::vector<std::shared_ptr<VerObject>>;

    // A line of text: the symbols it took, in ascending x, and its four guide lines.
    class TextLine
    {
    public:
        explicit TextLine(const Symbol& symbol);

        // A well-read letter or digit joins when its top and bottom fit the guide lines.
        bool addGoodSymbol(const Symbol& symbol);
        // A doubtful symbol joins when it lies within a widest symbol's reach of the line.
        bool addBadSymbol(const Symbol& symbol);
        // In x order; changes nothing else.
        void insert(const Symbol& symbol);
        void validateSymbols();
        bool validateSymbol(size_t position) const;
        // Whether another symbol of the line contains the one at the position.
        bool joinSymbols(size_t position) const;

        int left = 0;
        int right = 0;
        int ascenderLine = 0;
        int meanLine = 0;
        int baseLine = 0;
        int descenderLine = 0;
        int widestWidth = 0;
        Symbols symbols;

    private:
        void widen(const Symbol& symbol);
    };

    // The rectangle, net, objects and output stay the creator's and must outlive the recogniser.
    // A candidate count outside 1 ... 93 is brought into it.
    TextSymbolRecognizer(std::shared_ptr<Image> image, const Rect& rect, const AllNet& net, const Objects& objects,
                         Symbols& output, unsigned candidateCount, ProgressReporter* reporter);

    bool run() override;

    void recognizeSymbols(Symbols& symbols) const;
    static void splitIntoLines(const Symbols& symbols, std::vector<TextLine>& lines);
    static void validateSymbols(Symbols& symbols, std::vector<TextLine>& lines);
    void joinSplittedSymbols(unsigned first);

    static bool compareRectsX(const Symbol& a, const Symbol& b);

    Symbol findSymbolsToJoin(unsigned first, unsigned current, unsigned& keep, unsigned& remove) const;
    Symbol findSymbolToJoinVertical(unsigned first, unsigned current, unsigned& partner) const;
    Symbol findSymbolToJoinHorizontal(unsigned current, unsigned& partner) const;

    bool tryJoinSplitted_quotationMark(unsigned first, unsigned& current);
    bool tryJoinSplitted_colon(unsigned first, unsigned& current);
    bool tryJoinSplitted_semicolon(unsigned first, unsigned& current);
    void tryJoinSplitted_lettersWithUmlauts(unsigned first, unsigned& current);
    void tryJoinSplitted_exclamationMark(unsigned first, unsigned& current);

    unsigned getCandidateCount() const { return m_candidateCount; }

private:
    // The bounding box of the symbols, classified afresh.
    Symbol classifyUnion(std::initializer_list<const ComplexSymbolData*> parts) const;
    // The partner becomes part of the current symbol, read as the joined type, and leaves the output.
    void mergeInto(unsigned& current, unsigned partner, int32_t joinedType);
    // Merges the first symbol from index first on, but the current one, that fits.
    bool mergeFirstPartner(unsigned first, unsigned& current, int32_t joinedType,
                           const std::function<bool(const ComplexSymbolData&)>& fits);

    const Rect& m_rect;
    const AllNet& m_net;
    const Objects& m_objects;
    Symbols& m_output;
    unsigned m_candidateCount;
};

} // namespace kestrin
