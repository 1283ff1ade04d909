#pragma once
// A read-only XML tree built in one pass by the expat stream parser: elements with their
// attributes and text, in document order, owned by their document and freed with it. Files
// come from outside, so a parse is bounded (size, depth, nodes and text kept) and a failure
// keeps its reason. Names are kept as written, prefixes included; texts are kept as delivered,
// white space included; references and CDATA sections arrive resolved.

#include "Mac/MacMFC/String.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vq {

class CVQXmlAttribute;
class CVQXmlDocument;
class CVQXmlElement;

// Why a parse failed.
enum class XmlParseError
{
    None,
    CannotOpen,    // the file cannot be opened
    ReadFailed,    // the file reported a read error
    TooLarge,      // more bytes than any score file, or more nodes or text than they make
    TooDeep,       // elements nested deeper than any document of ours
    Malformed,     // the parser refused the bytes (its code and place are kept)
    NoElement,     // well-formed but without any element (an empty file is malformed)
    AlreadyParsed, // a document is parsed once
};

class CVQXmlBase
{
public:
    CVQXmlBase(CVQXmlDocument* pDocument, std::string_view name) : document(pDocument), name(name) {}

    // The text with the XML references of the export replaced, each kind once over the whole
    // text: "&lt;", "&gt;", "&amp;", "&quot;", "&apos;" and "&#xd;" (a line feed).
    static CString Utf8ToASCI(const CString& text);

    CVQXmlDocument* document;
    // As written, prefix included; shared by every node of that name in the document.
    std::string_view name;
};

class CVQXmlAttribute : public CVQXmlBase
{
public:
    CVQXmlAttribute(CVQXmlDocument* pDocument, CVQXmlElement* pOwner, std::string_view name, std::string_view value);

    std::string_view value;
    CVQXmlElement* owner;
    CVQXmlAttribute* next = nullptr;
    CVQXmlAttribute* previous = nullptr;
};

class CVQXmlElement : public CVQXmlBase
{
public:
    CVQXmlElement(CVQXmlDocument* pDocument, CVQXmlElement* pParent, std::string_view name);

    // The value of the first attribute of that name; false, and the value untouched, without one.
    bool Attribute(std::string_view attributeName, CString& value) const;
    // All character data standing directly in the element, in document order.
    std::string Text() const;
    // The first child of that name, or null.
    const CVQXmlElement* FindChild(std::string_view childName) const;

    CVQXmlElement* parent;
    CVQXmlElement* nextSibling = nullptr;
    CVQXmlElement* previousSibling = nullptr;
    CVQXmlElement* firstChild = nullptr;
    CVQXmlElement* lastChild = nullptr;
    CVQXmlAttribute* firstAttribute = nullptr;
    CVQXmlAttribute* lastAttribute = nullptr;
    // Child elements; text does not count.
    int32_t childCount = 0;

private:
    friend class CVQXmlDocument;
    // The element's runs of text, a chain through the document's run table (-1: none).
    int32_t m_nFirstRun = -1;
    int32_t m_nLastRun = -1;
};

class CVQXmlDocument
{
public:
    // Larger than any score file written here or elsewhere.
    static constexpr int64_t kMaxBytes = 256LL * 1024 * 1024;
    // MusicXML nests about ten deep; anything far deeper is no score.
    static constexpr int kMaxDepth = 256;
    // Nodes and text kept: what a file of the largest size could hold as markup, so entity
    // expansion cannot make more.
    static constexpr int64_t kMaxNodes = 16LL * 1024 * 1024;
    static constexpr int64_t kMaxTextBytes = 512LL * 1024 * 1024;
    // The blocks the file is read and handed to the parser in.
    static constexpr size_t kBlockSize = 1024;

    CVQXmlDocument();
    ~CVQXmlDocument();
    CVQXmlDocument(const CVQXmlDocument&) = delete;
    CVQXmlDocument& operator=(const CVQXmlDocument&) = delete;

    // Reads the file at the UTF-8 path and builds the tree; true when it was read whole and
    // parsed without error and holds an element.
    bool Parse(const CString& path);
    // The same from bytes in memory.
    bool ParseBytes(const uint8_t* pData, size_t nSize);

    CVQXmlElement* GetRoot() const { return m_pRoot; }
    XmlParseError GetError() const { return m_error; }
    // The parser's own error code (0 for none) and where it stopped, for a malformed file.
    int GetParserCode() const { return m_nParserCode; }
    int64_t GetErrorLine() const { return m_nErrorLine; }
    int64_t GetErrorColumn() const { return m_nErrorColumn; }
    size_t GetElementCount() const { return m_elements.size(); }
    size_t GetAttributeCount() const { return m_attributes.size(); }

private:
    friend class CVQXmlElement;
    friend class CVQXmlAttribute;
    struct Parser;
    struct TextRun
    {
        const char* pData;
        uint32_t nLength;
        int32_t nNext;
    };

    // Reads blocks through the source until it reports the end; shared by both parses.
    template <class Source>
    bool RunParser(Source& source);
    bool Fail(XmlParseError error);
    std::string_view SharedName(const char* pszName);
    std::string_view KeepText(const char* pData, size_t nLength);
    void AppendText(CVQXmlElement* pElement, const char* pData, size_t nLength);
    void OnStart(const char* pszName, const char** attributes);
    void OnEnd();
    void OnText(const char* pData, int nLength);

    CVQXmlElement* m_pRoot = nullptr;
    // The nodes in creation order; blocks of them, so their addresses never move.
    std::deque<CVQXmlElement> m_elements;
    std::deque<CVQXmlAttribute> m_attributes;
    std::unordered_set<std::string> m_names;
    // Text and attribute values in blocks that never move; runs point into them.
    std::vector<std::unique_ptr<char[]>> m_textBlocks;
    size_t m_nBlockUsed = 0;
    size_t m_nBlockSize = 0;
    int64_t m_nTextBytes = 0;
    std::vector<TextRun> m_runs;
    // Open elements, innermost last; only during a parse.
    std::vector<CVQXmlElement*> m_open;
    XmlParseError m_error = XmlParseError::None;
    int m_nParserCode = 0;
    int64_t m_nErrorLine = 0;
    int64_t m_nErrorColumn = 0;
    bool m_bParsed = false;
    bool m_bStopped = false;
    void* m_pParser = nullptr;
};

} // namespace vq
