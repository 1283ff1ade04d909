#pragma once
// A document of recognised symbols: for each page of a scanned score, the page's rotation (a
// centre point and an angle) and the symbols found on it, each a symbol type and a rectangle.
// Documents are combined page by page and kept as CR LF text files. It uses the standard
// library only.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <stdexcept>
#include <string>

namespace docdata {

struct Rect
{
    Rect() = default;
    Rect(int32_t nX1, int32_t nY1, int32_t nX2, int32_t nY2) : x1(nX1), y1(nY1), x2(nX2), y2(nY2) {}
    bool operator==(const Rect& other) const = default;

    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

class Symbol
{
public:
    // The kinds a recogniser tells apart, numbered 0 to kTypeCount - 1; getName gives each its
    // name (two alphabets of letters share their names).
    enum Type : int32_t
    {
        unknown = 0,
    };
    static constexpr int32_t kTypeCount = 304;

    Symbol() = default;
    Symbol(Type eType, const Rect& rectangle) : type(eType), rect(rectangle) {}
    bool operator==(const Symbol& other) const = default;

    // Throws std::runtime_error "unknown index" outside 0 to kTypeCount - 1.
    static std::string getName(int index);

    Type type = unknown;
    Rect rect;
};

class Page
{
public:
    // Removes every symbol lying on the given one's rectangle, of its type unless bIgnoreType.
    void removeSymbol(const Symbol& symbol, bool bIgnoreType);
    // The three combinations need pages of equal rotation angles (a NaN is equal to nothing);
    // otherwise they throw std::runtime_error and change nothing.
    Page& operator+=(const Page& other);
    Page& operator-=(const Page& other);
    void difference(const Page& other, bool bIgnoreType);

    std::list<std::list<Symbol>> lists; // kept for the file's readers; nothing fills it
    std::list<Symbol> symbols;
    uint32_t number = 0;
    double angle = 0.0;
    int32_t pointX = 0;
    int32_t pointY = 0;
};

// Why a text did not read as a document, with the line (from 1) it failed on.
class ParseError : public std::runtime_error
{
public:
    enum class Reason
    {
        TooLarge,          // the text is longer than DocData::kMaxTextBytes
        LineTooLong,       // a line is longer than DocData::kMaxLineBytes
        NoVersion,         // the first line is not "version=4"
        Unreadable,        // neither a page line nor a symbol line
        TypeOutOfRange,    // a symbol type outside 0 to 303
        SymbolOutsidePage, // a symbol line before the first page line
        PageTwice,         // a second page with a number already read
    };
    ParseError(Reason eReason, size_t nLine, const std::string& strText);

    Reason reason() const { return m_eReason; }
    size_t line() const { return m_nLine; }

private:
    Reason m_eReason;
    size_t m_nLine;
};

class DocData
{
public:
    // What a text may hold before it is refused: far beyond any scanned score's symbols.
    static constexpr size_t kMaxTextBytes = size_t{64} << 20;
    static constexpr size_t kMaxLineBytes = 1024;

    DocData() = default;
    virtual ~DocData() = default;

    // The page of that number, appended empty when there is none.
    Page& getPage(uint32_t nNumber);
    // The page of that number or null; adds nothing.
    const Page* getPage(uint32_t nNumber) const;
    const std::list<Page>& pages() const { return m_pages; }

    // Page by page with the other document's pages, in its order, each taken from this document
    // or appended to it empty; a page that throws leaves the pages before it changed.
    DocData& operator+=(const DocData& other);
    DocData& operator-=(const DocData& other);
    void difference(const DocData& other, bool bIgnoreType);

    // The text form. The file form throws std::runtime_error "Cannot write <path>" when the file
    // cannot be opened or written.
    void save(const std::string& strPath) const;
    void save(std::ostream& out) const;
    // Reads the text form save writes, replacing the pages. A file that cannot be opened throws
    // std::runtime_error "Cannot read <path>"; a text that does not read throws ParseError. On
    // a throw the document is unchanged.
    void load(const std::string& strPath);
    void load(std::istream& in);

    // The wide text in the current locale's multibyte form; throws std::runtime_error when a
    // character has none.
    static std::string toMultiByte(const std::wstring& strWide);

private:
    std::list<Page> m_pages;
};

} // namespace docdata
