/*
 * Turns XML bytes into a linked tree by feeding expat blocks of up to 1024 bytes, from a file or
 * from memory, through one shared loop. The parser's callbacks add elements, attributes and text
 * to the document's stores, with a stack of open elements giving each new node its parent. Nodes
 * hold indexes and text offsets, so the navigation methods look everything up in the document,
 * which must outlive them. A document is good for one parse; the first failure fixes the error and
 * stops the parser, and what was built until then stays readable.
 */
#include "Exchange/Xml/VQXmlDocument.h"

#include "Exchange/ExchangeLogging.h"

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vq {

namespace {

// Copies into a new string in one pass, so inserted text is not searched again and many matches
// cost no repeated shifting. The pattern must not be empty, as the search would then never move
// on.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    size_t at = 0;
    for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, at)) {
        result.append(text, at, found - at);
        result.append(to);
        at = found + from.size();
    }
    result.append(text, at, std::string::npos);
    text = std::move(result);
}

// A file read in blocks; the end-of-file indicator makes the block the final one, so a file
// whose length is a multiple of the block ends with a read of nothing.
class FileSource
{
public:
    explicit FileSource(std::FILE* pFile) : m_pFile(pFile) {}
    // On success nRead may be 0 together with bFinal; the loop still hands that empty block to the
    // parser, which needs the final call to finish the document.
    bool Read(char* pBuffer, size_t& nRead, bool& bFinal)
    {
        nRead = std::fread(pBuffer, 1, CVQXmlDocument::kBlockSize, m_pFile);
        if (std::ferror(m_pFile))
            return false;
        bFinal = std::feof(m_pFile) != 0;
        return true;
    }

private:
    std::FILE* m_pFile;
};

// Bytes in memory read the same way: a short block is the final one.
class BytesSource
{
public:
    BytesSource(const uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    bool Read(char* pBuffer, size_t& nRead, bool& bFinal)
    {
        nRead = std::min(CVQXmlDocument::kBlockSize, m_nSize - m_nAt);
        // An empty input may come with a null pointer, which memcpy must not get even for zero
        // bytes.
        if (nRead > 0)
            std::memcpy(pBuffer, m_pData + m_nAt, nRead);
        m_nAt += nRead;
        // 2048 bytes give two full blocks and then an empty final one; 1500 bytes give 1024 and a
        // final 476.
        bFinal = nRead < CVQXmlDocument::kBlockSize;
        return true;
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nAt = 0;
};

} // namespace

// Plain functions with the signatures expat calls; the user pointer set in RunParser leads back to
// the document. Nesting gives them access to its private handlers.
struct CVQXmlDocument::Parser
{
    static void XMLCALL Start(void* pUser, const XML_Char* pszName, const XML_Char** attributes)
    {
        static_cast<CVQXmlDocument*>(pUser)->OnStart(pszName, attributes);
    }
    static void XMLCALL End(void* pUser, const XML_Char*) { static_cast<CVQXmlDocument*>(pUser)->OnEnd(); }
    static void XMLCALL Text(void* pUser, const XML_Char* pData, int nLength)
    {
        static_cast<CVQXmlDocument*>(pUser)->OnText(pData, nLength);
    }
};

// Six passes in this order, each working on the result of the one before; other references stay as
// they are.
CString CVQXmlBase::Utf8ToASCI(const CString& text)
{
    std::string result(static_cast<const char*>(text), static_cast<size_t>(text.GetLength()));
    ReplaceAll(result, "&lt;", "<");
    ReplaceAll(result, "&gt;", ">");
    ReplaceAll(result, "&amp;", "&");
    ReplaceAll(result, "&quot;", "\"");
    ReplaceAll(result, "&apos;", "'");
    ReplaceAll(result, "&#xd;", "\n");
    return CString(result);
}

// The view points into a key of the document's name table, so it is valid only as long as the
// document.
std::string_view CVQXmlBase::Name() const
{
    return *m_pDocument->m_names[m_nName];
}

CVQXmlAttribute::CVQXmlAttribute(CVQXmlDocument* pDocument, uint32_t nOwner, uint32_t nName, uint32_t nValue,
                                 uint32_t nLength)
    : CVQXmlBase(pDocument, nName), m_nValue(nValue), m_nLength(nLength), m_nOwner(nOwner)
{}

// Returns a copy because a value may run across two blocks of the store and so has no single
// address.
std::string CVQXmlAttribute::Value() const
{
    std::string value;
    m_pDocument->m_values.AppendTo(value, m_nValue, m_nValue + m_nLength);
    return value;
}

const CVQXmlElement* CVQXmlAttribute::Owner() const
{
    return m_pDocument->ElementAt(m_nOwner);
}

const CVQXmlAttribute* CVQXmlAttribute::Next() const
{
    return m_pDocument->AttributeAt(m_nNext);
}

const CVQXmlAttribute* CVQXmlAttribute::Previous() const
{
    return m_pDocument->AttributeAt(m_nPrevious);
}

// The text stretch starts empty at the store's current end; OnEnd sets its real end, or RunParser
// does when the parse fails first.
CVQXmlElement::CVQXmlElement(CVQXmlDocument* pDocument, uint32_t nParent, uint32_t nName, uint32_t nTextBegin)
    : CVQXmlBase(pDocument, nName), m_nParent(nParent), m_nTextBegin(nTextBegin), m_nTextEnd(nTextBegin)
{}

const CVQXmlElement* CVQXmlElement::Parent() const
{
    return m_pDocument->ElementAt(m_nParent);
}

const CVQXmlElement* CVQXmlElement::NextSibling() const
{
    return m_pDocument->ElementAt(m_nNext);
}

const CVQXmlElement* CVQXmlElement::PreviousSibling() const
{
    return m_pDocument->ElementAt(m_nPrevious);
}

const CVQXmlElement* CVQXmlElement::FirstChild() const
{
    return m_pDocument->ElementAt(m_nFirstChild);
}

const CVQXmlElement* CVQXmlElement::LastChild() const
{
    return m_pDocument->ElementAt(m_nLastChild);
}

const CVQXmlAttribute* CVQXmlElement::FirstAttribute() const
{
    return m_pDocument->AttributeAt(m_nFirstAttribute);
}

const CVQXmlAttribute* CVQXmlElement::LastAttribute() const
{
    return m_pDocument->AttributeAt(m_nLastAttribute);
}

bool CVQXmlElement::Attribute(std::string_view attributeName, CString& value) const
{
    for (const CVQXmlAttribute* pAttribute = FirstAttribute(); pAttribute; pAttribute = pAttribute->Next()) {
        if (pAttribute->Name() == attributeName) {
            value = CString(pAttribute->Value());
            return true;
        }
    }
    return false;
}

// With xy, a child holding cd, then z, the store has xycdz: the element spans 0 to 5, the child 2
// to 4. Appending 0 to 2 and 4 to 5 gives xyz.
std::string CVQXmlElement::Text() const
{
    // The element's stretch of the store without those of its children.
    std::string text;
    uint32_t at = m_nTextBegin;
    for (const CVQXmlElement* pChild = FirstChild(); pChild; pChild = pChild->NextSibling()) {
        m_pDocument->m_text.AppendTo(text, at, pChild->m_nTextBegin);
        at = pChild->m_nTextEnd;
    }
    m_pDocument->m_text.AppendTo(text, at, m_nTextEnd);
    return text;
}

const CVQXmlElement* CVQXmlElement::FindChild(std::string_view childName) const
{
    for (const CVQXmlElement* pChild = FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == childName)
            return pChild;
    }
    return nullptr;
}

// Keep must have accepted the length first, as the 32-bit size is not checked here. With 65530
// bytes stored, 10 more are split: 6 fill the block and 4 open the next.
void CVQXmlDocument::TextStore::Append(const char* pData, size_t nLength)
{
    while (nLength > 0) {
        const size_t used = m_nSize % kBlock;
        // At a block boundary the last block is full, or there is none yet, so a new one is needed
        // before the copy.
        if (used == 0 && m_blocks.size() * kBlock <= m_nSize)
            m_blocks.push_back(std::make_unique<char[]>(kBlock));
        const size_t piece = std::min(nLength, kBlock - used);
        std::memcpy(m_blocks.back().get() + used, pData, piece);
        m_nSize += static_cast<uint32_t>(piece);
        pData += piece;
        nLength -= piece;
    }
}

// An empty or reversed range appends nothing, which Text relies on where children stand side by
// side.
void CVQXmlDocument::TextStore::AppendTo(std::string& text, uint32_t nBegin, uint32_t nEnd) const
{
    nEnd = std::min(nEnd, m_nSize);
    while (nBegin < nEnd) {
        const size_t offset = nBegin % kBlock;
        const size_t piece = std::min<size_t>(nEnd - nBegin, kBlock - offset);
        text.append(m_blocks[nBegin / kBlock].get() + offset, piece);
        nBegin += static_cast<uint32_t>(piece);
    }
}

CVQXmlDocument::CVQXmlDocument() = default;
CVQXmlDocument::~CVQXmlDocument() = default;

bool CVQXmlDocument::Parse(const CString& path)
{
    if (m_bParsed)
        return Fail(XmlParseError::AlreadyParsed);
    // Set before the file is opened, so a path that cannot be opened uses the document up as well.
    m_bParsed = true;
    std::FILE* pFile = std::fopen(static_cast<const char*>(path), "rb");
    if (!pFile)
        return Fail(XmlParseError::CannotOpen);
    FileSource source(pFile);
    const bool bParsed = RunParser(source);
    std::fclose(pFile);
    return bParsed;
}

bool CVQXmlDocument::ParseBytes(const uint8_t* pData, size_t nSize)
{
    if (m_bParsed)
        return Fail(XmlParseError::AlreadyParsed);
    m_bParsed = true;
    if (nSize > static_cast<uint64_t>(kMaxBytes))
        return Fail(XmlParseError::TooLarge);
    BytesSource source(pData, nSize);
    return RunParser(source);
}

// Both source types are local to this file, so the template can be defined here.
template <class Source>
bool CVQXmlDocument::RunParser(Source& source)
{
    // No forced encoding (the declaration's, UTF-8 by default) and no namespace processing, so
    // names keep their prefixes. Without an external-entity handler no outside file is read;
    // the parser's own limit on entity amplification stays on.
    XML_Parser parser = XML_ParserCreate(nullptr);
    // expat returns null when it cannot get memory; that is reported under the same reason as an
    // oversized input.
    if (!parser)
        return Fail(XmlParseError::TooLarge);
    // From here until it is cleared below, Fail can stop the running parser.
    m_pParser = parser;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, Parser::Start, Parser::End);
    XML_SetCharacterDataHandler(parser, Parser::Text);
    char buffer[kBlockSize];
    int64_t nTotal = 0;
    bool bParsed = true;
    for (;;) {
        size_t nRead = 0;
        bool bFinal = false;
        if (!source.Read(buffer, nRead, bFinal)) {
            bParsed = Fail(XmlParseError::ReadFailed);
            break;
        }
        nTotal += static_cast<int64_t>(nRead);
        // Checked before the block is parsed: exactly 256 MiB passes, one byte more does not.
        if (nTotal > kMaxBytes) {
            bParsed = Fail(XmlParseError::TooLarge);
            break;
        }
        if (XML_Parse(parser, buffer, static_cast<int>(nRead), bFinal ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            // A bound this side stopped the parser and gave its own reason.
            if (!m_bStopped) {
                // Code and place are read before Fail, which calls into the parser again, and
                // before the parser is freed.
                m_nParserCode = static_cast<int>(XML_GetErrorCode(parser));
                m_nErrorLine = static_cast<int64_t>(XML_GetCurrentLineNumber(parser));
                m_nErrorColumn = static_cast<int64_t>(XML_GetCurrentColumnNumber(parser));
                Fail(XmlParseError::Malformed);
            }
            bParsed = false;
            break;
        }
        if (bFinal)
            break;
    }
    XML_ParserFree(parser);
    // Later calls of Fail, such as from a second Parse, must not reach the freed parser.
    m_pParser = nullptr;
    // Elements a failed parse left open hold the text read so far.
    for (const uint32_t open : m_open)
        m_elements[open].m_nTextEnd = m_text.Size();
    m_open.clear();
    if (bParsed && m_elements.empty())
        bParsed = Fail(XmlParseError::NoElement);
    if (!bParsed)
        qCDebug(lcExchange) << "XML document not read: reason" << static_cast<int>(m_error) << "parser code"
                            << m_nParserCode << "line" << m_nErrorLine;
    return bParsed;
}

// Keeps the first reason and ignores later ones. It returns false so that callers can report and
// leave in one statement.
bool CVQXmlDocument::Fail(XmlParseError error)
{
    if (m_error == XmlParseError::None)
        m_error = error;
    if (m_pParser && !m_bStopped) {
        // expat may still deliver a few callbacks after a stop, so the handlers test this flag
        // before they touch the tree.
        m_bStopped = true;
        XML_StopParser(static_cast<XML_Parser>(m_pParser), XML_FALSE);
    }
    return false;
}

// Gives equal names one index: note, pitch, note yield 0, 1, 0. The pointers in m_names stay good
// because an unordered_map does not move its keys when it rehashes.
uint32_t CVQXmlDocument::SharedName(const char* pszName)
{
    const auto [found, bAdded] = m_nameIndex.emplace(pszName, static_cast<uint32_t>(m_names.size()));
    if (bAdded)
        m_names.push_back(&found->first);
    return found->second;
}

// Called before each append. The total covers text and attribute values together; the second test
// keeps every offset below kNone, which marks a missing link.
bool CVQXmlDocument::Keep(TextStore& store, size_t nLength)
{
    m_nTextBytes += static_cast<int64_t>(nLength);
    if (m_nTextBytes > kMaxTextBytes || int64_t{store.Size()} + static_cast<int64_t>(nLength) >= CVQXmlBase::kNone)
        return Fail(XmlParseError::TooLarge);
    return true;
}

void CVQXmlDocument::OnStart(const char* pszName, const char** attributes)
{
    if (m_bStopped)
        return;
    // The stack holds the ancestors, so 256 nested elements are accepted and the 257th fails.
    if (static_cast<int>(m_open.size()) >= kMaxDepth) {
        Fail(XmlParseError::TooDeep);
        return;
    }
    // expat passes names and values in turn, ended by a null: two attributes fill entries 0 to 3,
    // with the null at 4.
    size_t nAttributes = 0;
    while (attributes[2 * nAttributes])
        ++nAttributes;
    // The element and all its attributes are counted before anything is added, so this bound
    // leaves no half-built node.
    if (static_cast<int64_t>(m_elements.size() + m_attributes.size() + 1 + nAttributes) > kMaxNodes) {
        Fail(XmlParseError::TooLarge);
        return;
    }
    const uint32_t parent = m_open.empty() ? CVQXmlBase::kNone : m_open.back();
    const auto index = static_cast<uint32_t>(m_elements.size());
    // The reference stays valid through the attribute loop, since a deque does not move its items
    // when it grows at the end.
    CVQXmlElement& element = m_elements.emplace_back(this, parent, SharedName(pszName), m_text.Size());
    if (parent != CVQXmlBase::kNone) {
        CVQXmlElement& owner = m_elements[parent];
        // Appends to the end of the parent's child list. If the last child is 4 and this is 7,
        // then 7 points back to 4, 4 forward to 7, and the parent's last child becomes 7.
        element.m_nPrevious = owner.m_nLastChild;
        if (owner.m_nLastChild != CVQXmlBase::kNone)
            m_elements[owner.m_nLastChild].m_nNext = index;
        else
            owner.m_nFirstChild = index;
        owner.m_nLastChild = index;
        ++owner.m_nChildCount;
    }
    // Pushed before the attributes are kept: if one exceeds the text bound, the element stays open
    // and RunParser closes it.
    m_open.push_back(index);
    for (size_t i = 0; i < nAttributes; ++i) {
        const char* pszValue = attributes[2 * i + 1];
        const size_t length = std::strlen(pszValue);
        if (!Keep(m_values, length))
            return;
        // The offset must be taken before Append moves the store's end.
        const uint32_t value = m_values.Size();
        m_values.Append(pszValue, length);
        const auto attribute = static_cast<uint32_t>(m_attributes.size());
        CVQXmlAttribute& kept =
            m_attributes.emplace_back(this, index, SharedName(attributes[2 * i]), value, static_cast<uint32_t>(length));
        kept.m_nPrevious = element.m_nLastAttribute;
        if (element.m_nLastAttribute != CVQXmlBase::kNone)
            m_attributes[element.m_nLastAttribute].m_nNext = attribute;
        else
            element.m_nFirstAttribute = attribute;
        element.m_nLastAttribute = attribute;
    }
}

// The name is not needed, as expat refuses mismatched tags and the innermost open element is the
// one that ends. Its children have ended already, so their stretches lie within its own.
void CVQXmlDocument::OnEnd()
{
    if (m_bStopped || m_open.empty())
        return;
    m_elements[m_open.back()].m_nTextEnd = m_text.Size();
    m_open.pop_back();
}

// expat may deliver one run of text in several calls; the pieces follow each other in the store
// and read back as one. The data has no terminating null, so the length governs.
void CVQXmlDocument::OnText(const char* pData, int nLength)
{
    if (m_bStopped || m_open.empty() || nLength <= 0 || !Keep(m_text, static_cast<size_t>(nLength)))
        return;
    m_text.Append(pData, static_cast<size_t>(nLength));
}

} // namespace vq
