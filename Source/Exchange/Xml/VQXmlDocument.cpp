#include "Exchange/Xml/VQXmlDocument.h"

#include "Exchange/ExchangeLogging.h"

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vq {

namespace {

// Text is kept in blocks of this size, or of the run's own size when larger.
constexpr size_t kTextBlock = 64 * 1024;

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
        if (nRead > 0)
            std::memcpy(pBuffer, m_pData + m_nAt, nRead);
        m_nAt += nRead;
        bFinal = nRead < CVQXmlDocument::kBlockSize;
        return true;
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nAt = 0;
};

} // namespace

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

CVQXmlAttribute::CVQXmlAttribute(CVQXmlDocument* pDocument, CVQXmlElement* pOwner, std::string_view name,
                                 std::string_view value)
    : CVQXmlBase(pDocument, name), value(value), owner(pOwner)
{
    if (!pOwner)
        return;
    previous = pOwner->lastAttribute;
    if (previous)
        previous->next = this;
    else
        pOwner->firstAttribute = this;
    pOwner->lastAttribute = this;
}

CVQXmlElement::CVQXmlElement(CVQXmlDocument* pDocument, CVQXmlElement* pParent, std::string_view name)
    : CVQXmlBase(pDocument, name), parent(pParent)
{
    if (!pParent)
        return;
    previousSibling = pParent->lastChild;
    if (previousSibling)
        previousSibling->nextSibling = this;
    else
        pParent->firstChild = this;
    pParent->lastChild = this;
    ++pParent->childCount;
}

bool CVQXmlElement::Attribute(std::string_view attributeName, CString& value) const
{
    for (const CVQXmlAttribute* pAttribute = firstAttribute; pAttribute; pAttribute = pAttribute->next) {
        if (pAttribute->name == attributeName) {
            value = CString(std::string(pAttribute->value));
            return true;
        }
    }
    return false;
}

std::string CVQXmlElement::Text() const
{
    std::string text;
    if (!document)
        return text;
    for (int32_t run = m_nFirstRun; run >= 0; run = document->m_runs[static_cast<size_t>(run)].nNext) {
        const CVQXmlDocument::TextRun& piece = document->m_runs[static_cast<size_t>(run)];
        text.append(piece.pData, piece.nLength);
    }
    return text;
}

const CVQXmlElement* CVQXmlElement::FindChild(std::string_view childName) const
{
    for (const CVQXmlElement* pChild = firstChild; pChild; pChild = pChild->nextSibling) {
        if (pChild->name == childName)
            return pChild;
    }
    return nullptr;
}

CVQXmlDocument::CVQXmlDocument() = default;
CVQXmlDocument::~CVQXmlDocument() = default;

bool CVQXmlDocument::Parse(const CString& path)
{
    if (m_bParsed)
        return Fail(XmlParseError::AlreadyParsed);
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

template <class Source>
bool CVQXmlDocument::RunParser(Source& source)
{
    // No forced encoding (the declaration's, UTF-8 by default) and no namespace processing, so
    // names keep their prefixes. Without an external-entity handler no outside file is read;
    // the parser's own limit on entity amplification stays on.
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return Fail(XmlParseError::TooLarge);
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
        if (nTotal > kMaxBytes) {
            bParsed = Fail(XmlParseError::TooLarge);
            break;
        }
        if (XML_Parse(parser, buffer, static_cast<int>(nRead), bFinal ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            // A bound this side stopped the parser and gave its own reason.
            if (!m_bStopped) {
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
    m_pParser = nullptr;
    m_open.clear();
    if (bParsed && !m_pRoot)
        bParsed = Fail(XmlParseError::NoElement);
    if (!bParsed)
        qCDebug(lcExchange) << "XML document not read: reason" << static_cast<int>(m_error) << "parser code"
                            << m_nParserCode << "line" << m_nErrorLine;
    return bParsed;
}

bool CVQXmlDocument::Fail(XmlParseError error)
{
    if (m_error == XmlParseError::None)
        m_error = error;
    if (m_pParser && !m_bStopped) {
        m_bStopped = true;
        XML_StopParser(static_cast<XML_Parser>(m_pParser), XML_FALSE);
    }
    return false;
}

std::string_view CVQXmlDocument::SharedName(const char* pszName)
{
    return *m_names.emplace(pszName).first;
}

std::string_view CVQXmlDocument::KeepText(const char* pData, size_t nLength)
{
    m_nTextBytes += static_cast<int64_t>(nLength);
    if (m_nTextBytes > kMaxTextBytes) {
        Fail(XmlParseError::TooLarge);
        return {};
    }
    if (nLength == 0)
        return {};
    if (m_textBlocks.empty() || m_nBlockSize - m_nBlockUsed < nLength) {
        m_nBlockSize = std::max(kTextBlock, nLength);
        m_textBlocks.push_back(std::make_unique<char[]>(m_nBlockSize));
        m_nBlockUsed = 0;
    }
    char* pKept = m_textBlocks.back().get() + m_nBlockUsed;
    std::memcpy(pKept, pData, nLength);
    m_nBlockUsed += nLength;
    return {pKept, nLength};
}

void CVQXmlDocument::AppendText(CVQXmlElement* pElement, const char* pData, size_t nLength)
{
    const std::string_view kept = KeepText(pData, nLength);
    if (kept.empty())
        return;
    // The parser hands a run over in pieces; pieces kept one after the other stay one run.
    if (pElement->m_nLastRun >= 0) {
        TextRun& last = m_runs[static_cast<size_t>(pElement->m_nLastRun)];
        if (last.pData + last.nLength == kept.data()) {
            last.nLength += static_cast<uint32_t>(kept.size());
            return;
        }
    }
    if (static_cast<int64_t>(m_runs.size()) >= kMaxNodes) {
        Fail(XmlParseError::TooLarge);
        return;
    }
    const auto run = static_cast<int32_t>(m_runs.size());
    m_runs.push_back({kept.data(), static_cast<uint32_t>(kept.size()), -1});
    if (pElement->m_nLastRun >= 0)
        m_runs[static_cast<size_t>(pElement->m_nLastRun)].nNext = run;
    else
        pElement->m_nFirstRun = run;
    pElement->m_nLastRun = run;
}

void CVQXmlDocument::OnStart(const char* pszName, const char** attributes)
{
    if (m_bStopped)
        return;
    if (static_cast<int>(m_open.size()) >= kMaxDepth) {
        Fail(XmlParseError::TooDeep);
        return;
    }
    size_t nAttributes = 0;
    while (attributes[2 * nAttributes])
        ++nAttributes;
    if (static_cast<int64_t>(m_elements.size() + m_attributes.size() + 1 + nAttributes) > kMaxNodes) {
        Fail(XmlParseError::TooLarge);
        return;
    }
    CVQXmlElement* pParent = m_open.empty() ? nullptr : m_open.back();
    CVQXmlElement& element = m_elements.emplace_back(this, pParent, SharedName(pszName));
    if (!pParent && !m_pRoot)
        m_pRoot = &element;
    m_open.push_back(&element);
    for (size_t i = 0; i < nAttributes && !m_bStopped; ++i) {
        const char* pszValue = attributes[2 * i + 1];
        const std::string_view value = KeepText(pszValue, std::strlen(pszValue));
        m_attributes.emplace_back(this, &element, SharedName(attributes[2 * i]), value);
    }
}

void CVQXmlDocument::OnEnd()
{
    if (!m_bStopped && !m_open.empty())
        m_open.pop_back();
}

void CVQXmlDocument::OnText(const char* pData, int nLength)
{
    if (m_bStopped || m_open.empty() || nLength <= 0)
        return;
    AppendText(m_open.back(), pData, static_cast<size_t>(nLength));
}

} // namespace vq
