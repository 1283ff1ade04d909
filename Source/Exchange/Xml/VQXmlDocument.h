#pragma once
// A read-only XML tree built in one pass by the expat stream parser: elements with their
// attributes and text, in document order, owned by their document and freed with it. Files
// come from outside, so a parse is bounded (size, depth, nodes and text kept) and a failure
// keeps its reason. Names are kept as written, prefixes included; texts are kept as delivered,
// white space included; references and CDATA sections arrive resolved.
//
// A score's file has hundreds of thousands of elements, so a node is small: its links are
// indexes into the document, its name an index into the names, and all character data stands
// once in one store in document order. An element's text is its stretch of that store less its
// children's stretches, so no text is copied as its element grows.

#include "Mac/MacMFC/String.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
    static constexpr uint32_t kNone = UINT32_MAX;

    CVQXmlBase(CVQXmlDocument* pDocument, uint32_t nName) : m_pDocument(pDocument), m_nName(nName) {}

    CVQXmlDocument* GetDocument() const { return m_pDocument; }
    // As written, prefix included.
    std::string_view Name() const;

    // The text with the XML references of the export replaced, each kind once over the whole
    // text: "&lt;", "&gt;", "&amp;", "&quot;", "&apos;" and "&#xd;" (a line feed).
    static CString Utf8ToASCI(const CString& text);

protected:
    CVQXmlDocument* m_pDocument;
    uint32_t m_nName;
};

class CVQXmlAttribute : public CVQXmlBase
{
public:
    CVQXmlAttribute(CVQXmlDocument* pDocument, uint32_t nOwner, uint32_t nName, uint32_t nValue, uint32_t nLength);

    std::string Value() const;
    const CVQXmlElement* Owner() const;
    const CVQXmlAttribute* Next() const;
    const CVQXmlAttribute* Previous() const;

private:
    friend class CVQXmlDocument;
    uint32_t m_nValue;
    uint32_t m_nLength;
    uint32_t m_nOwner;
    uint32_t m_nNext = kNone;
    uint32_t m_nPrevious = kNone;
};

class CVQXmlElement : public CVQXmlBase
{
public:
    CVQXmlElement(CVQXmlDocument* pDocument, uint32_t nParent, uint32_t nName, uint32_t nTextBegin);

    const CVQXmlElement* Parent() const;
    const CVQXmlElement* NextSibling() const;
    const CVQXmlElement* PreviousSibling() const;
    const CVQXmlElement* FirstChild() const;
    const CVQXmlElement* LastChild() const;
    const CVQXmlAttribute* FirstAttribute() const;
    const CVQXmlAttribute* LastAttribute() const;
    // Child elements; text does not count.
    int32_t ChildCount() const { return m_nChildCount; }

    // The value of the first attribute of that name; false, and the value untouched, without one.
    bool Attribute(std::string_view attributeName, CString& value) const;
    // All character data standing directly in the element, in document order.
    std::string Text() const;
    // The first child of that name, or null.
    const CVQXmlElement* FindChild(std::string_view childName) const;

private:
    friend class CVQXmlDocument;
    uint32_t m_nParent;
    uint32_t m_nNext = kNone;
    uint32_t m_nPrevious = kNone;
    uint32_t m_nFirstChild = kNone;
    uint32_t m_nLastChild = kNone;
    uint32_t m_nFirstAttribute = kNone;
    uint32_t m_nLastAttribute = kNone;
    int32_t m_nChildCount = 0;
    // The element's stretch of the text store, its children's inside it.
    uint32_t m_nTextBegin;
    uint32_t m_nTextEnd;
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

    const CVQXmlElement* GetRoot() const { return m_elements.empty() ? nullptr : &m_elements.front(); }
    XmlParseError GetError() const { return m_error; }
    // The parser's own error code (0 for none) and where it stopped, for a malformed file.
    int GetParserCode() const { return m_nParserCode; }
    int64_t GetErrorLine() const { return m_nErrorLine; }
    int64_t GetErrorColumn() const { return m_nErrorColumn; }
    size_t GetElementCount() const { return m_elements.size(); }
    size_t GetAttributeCount() const { return m_attributes.size(); }

private:
    friend class CVQXmlBase;
    friend class CVQXmlElement;
    friend class CVQXmlAttribute;
    struct Parser;

    // Bytes appended in blocks that never move, read back by offset.
    class TextStore
    {
    public:
        static constexpr size_t kBlock = 64 * 1024;
        uint32_t Size() const { return m_nSize; }
        void Append(const char* pData, size_t nLength);
        void AppendTo(std::string& text, uint32_t nBegin, uint32_t nEnd) const;

    private:
        std::vector<std::unique_ptr<char[]>> m_blocks;
        uint32_t m_nSize = 0;
    };

    // Reads blocks through the source until it reports the end; shared by both parses.
    template <class Source>
    bool RunParser(Source& source);
    bool Fail(XmlParseError error);
    uint32_t SharedName(const char* pszName);
    bool Keep(TextStore& store, size_t nLength);
    void OnStart(const char* pszName, const char** attributes);
    void OnEnd();
    void OnText(const char* pData, int nLength);
    const CVQXmlElement* ElementAt(uint32_t nIndex) const
    {
        return nIndex == CVQXmlBase::kNone ? nullptr : &m_elements[nIndex];
    }
    const CVQXmlAttribute* AttributeAt(uint32_t nIndex) const
    {
        return nIndex == CVQXmlBase::kNone ? nullptr : &m_attributes[nIndex];
    }

    // The nodes in creation order, the root first; blocks of them, so their addresses never move.
    std::deque<CVQXmlElement> m_elements;
    std::deque<CVQXmlAttribute> m_attributes;
    std::unordered_map<std::string, uint32_t> m_nameIndex;
    std::vector<const std::string*> m_names;
    TextStore m_text;
    TextStore m_values;
    int64_t m_nTextBytes = 0;
    // Open elements, innermost last; only during a parse.
    std::vector<uint32_t> m_open;
    XmlParseError m_error = XmlParseError::None;
    int m_nParserCode = 0;
    int64_t m_nErrorLine = 0;
    int64_t m_nErrorColumn = 0;
    bool m_bParsed = false;
    bool m_bStopped = false;
    void* m_pParser = nullptr;
};

} // namespace vq
