/*
 * Builds an XML document as UTF-8 bytes in one growing memory buffer and hands the finished bytes
 * to a file writer. Everything that is output, from the declaration to single escaped characters,
 * ends in PushToBuffer, which makes room first and then appends. A stack of open elements supplies
 * the indentation depth and the names for closing tags, so starts and finishes must nest. For an
 * element with attributes the order is StartElement, AddAttribute calls, FinishAttributeSection,
 * then content and FinishElement. Element names, attribute names and the DTD text are written as
 * given; only text and attribute values are escaped.
 */
#include "Exchange/Xml/XMLCreator.h"

#include "Exchange/ExchangeLogging.h"
#include "Mac/MacMFC/IO/ReplacingFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vq {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char32_t kReplacement = 0xFFFD;

// What a well-formed document may hold: the C0 controls other than TAB, LF and CR go, and code
// points no UTF-8 text may carry become the replacement character.
constexpr bool IsDroppedControl(char32_t c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

constexpr bool IsUnencodable(char32_t c)
{
    return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF;
}

// The length of a well-formed UTF-8 sequence at p (at most n bytes) and its code point; 0 for a
// malformed one.
int DecodeUtf8(const unsigned char* p, int n, char32_t& c)
{
    // The lead byte gives the length and the first payload bits, and each following byte adds six
    // more. For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9 with length 2.
    const unsigned char lead = p[0];
    int length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the n bytes when a sequence is
    // cut off at the end.
    if (length > n)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    // Rejects overlong forms: C0 80 decodes to 0, below the minimum of 0x80 for two bytes.
    // Surrogates and values above 0x10FFFF pass here with their full length, and AddTextCharacter
    // then turns each into a single replacement character.
    return c < min ? 0 : length;
}

CString Formatted(const char* pszFormat, double dValue)
{
    CString text;
    text.Format(pszFormat, dValue);
    // A locale that writes a decimal comma must not reach the file.
    std::string bytes(static_cast<const char*>(text));
    std::replace(bytes.begin(), bytes.end(), ',', '.');
    return CString(bytes.c_str());
}

} // namespace

CXMLCreator::CXMLCreator() : m_pBuffer(std::make_unique<char[]>(kInitialCapacity)), m_nCapacity(kInitialCapacity) {}

CXMLCreator::~CXMLCreator() = default;

void CXMLCreator::Reallocate(int n)
{
    // The strict comparison keeps at least one byte free after the content. The sum is taken in 64
    // bits so that it cannot overflow an int.
    if (static_cast<int64_t>(m_nLength) + n < m_nCapacity)
        return;
    // Growing by a fixed step would copy the whole document once per step, quadratic in its
    // size; half the capacity again keeps large documents to a few copies.
    const int64_t step = std::max<int64_t>(kMinimalGrowth, n);
    // From 10240 bytes a small append grows the buffer to 20480, because the fixed step beats the
    // half (15360). From 40960 the half wins and gives 61440. Taking n into the step makes one
    // large append fit after a single move.
    const int64_t capacity = std::max<int64_t>(m_nCapacity + step, static_cast<int64_t>(m_nCapacity) + m_nCapacity / 2);
    const int64_t bounded = std::min<int64_t>(capacity, INT32_MAX);
    auto pBuffer = std::make_unique<char[]>(static_cast<size_t>(bounded));
    std::memcpy(pBuffer.get(), m_pBuffer.get(), static_cast<size_t>(m_nLength));
    m_pBuffer = std::move(pBuffer);
    m_nCapacity = static_cast<int>(bounded);
    ++m_nReallocations;
}

// Appends raw bytes without escaping. pBytes must not point into this buffer, because Reallocate
// may free the old block before the copy. An n of zero or less leaves the document unchanged.
void CXMLCreator::PushToBuffer(const char* pBytes, int n)
{
    if (n <= 0)
        return;
    Reallocate(n);
    std::memcpy(m_pBuffer.get() + m_nLength, pBytes, static_cast<size_t>(n));
    m_nLength += n;
}

void CXMLCreator::Push(const char* psz)
{
    PushToBuffer(psz, static_cast<int>(std::strlen(psz)));
}

void CXMLCreator::PushByte(char c)
{
    PushToBuffer(&c, 1);
}

void CXMLCreator::Initialize(bool bStandalone)
{
    Push("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"");
    Push(bStandalone ? "yes" : "no");
    Push("\"?>");
    Push(kLineEnd);
}

void CXMLCreator::AddDTD(const char* pszText)
{
    Push("<!DOCTYPE ");
    Push(pszText);
    Push(">");
    Push(kLineEnd);
}

// Starts a new line with one TAB per element on the stack, so the result depends on whether the
// caller has already pushed or popped its own element.
void CXMLCreator::CreateIdent()
{
    Push(kLineEnd);
    for (size_t i = 0; i < m_open.size(); ++i)
        PushByte('\t');
}

void CXMLCreator::StartElement(const CString& name, bool bEmpty, bool bAttributesFollow)
{
    // The parent is marked before the new element is pushed, while back() still refers to it. The
    // mark later puts the parent's closing tag on a line of its own.
    if (!m_open.empty())
        m_open.back().bHasChildren = true;
    // Indenting before the push counts just the ancestors: the root gets no TAB, its child one.
    CreateIdent();
    PushByte('<');
    Push(name);
    m_open.push_back(OpenElement{name, false, bEmpty, false});
    if (!bAttributesFollow)
        FinishAttributeSection();
}

// Ends the start tag. An empty element is closed and popped here, so it must not get a
// FinishElement call as well; that call would close its parent instead.
void CXMLCreator::FinishAttributeSection()
{
    if (m_open.empty()) {
        qCWarning(lcExchange) << "XML writer: attribute section finished with no element open";
        return;
    }
    OpenElement& element = m_open.back();
    element.bAttributesClosed = true;
    if (element.bEmpty) {
        Push("/>");
        m_open.pop_back();
    } else {
        PushByte('>');
    }
}

void CXMLCreator::FinishElement()
{
    if (m_open.empty()) {
        qCWarning(lcExchange) << "XML writer: element finished with no element open";
        return;
    }
    // A copy, because pop_back destroys the stack entry while its name is still needed for the
    // closing tag.
    const OpenElement element = m_open.back();
    m_open.pop_back();
    // The pop above has already lowered the depth, so the closing tag lines up with its start tag.
    // An element holding just text is closed on the same line, which keeps added whitespace out of
    // its content.
    if (element.bHasChildren)
        CreateIdent();
    Push("</");
    Push(element.name);
    PushByte('>');
}

// Appends one code point, escaped where markup needs it and otherwise encoded as UTF-8. Both quote
// characters are escaped because attribute values take this same path.
void CXMLCreator::AddTextCharacter(char32_t c)
{
    if (IsDroppedControl(c))
        return;
    // Done before the encoding below, so that branch sees no value needing more than four bytes.
    // The replacement U+FFFD comes out as EF BF BD.
    if (IsUnencodable(c))
        c = kReplacement;
    switch (c) {
    case '\n':
        Push("&#xd;");
        return;
    case '"':
        Push("&quot;");
        return;
    case '&':
        Push("&amp;");
        return;
    case '\'':
        Push("&apos;");
        return;
    case '<':
        Push("&lt;");
        return;
    case '>':
        Push("&gt;");
        return;
    default:
        break;
    }
    char bytes[4];
    int n = 0;
    if (c < 0x80) {
        bytes[n++] = static_cast<char>(c);
    } else if (c < 0x800) {
        bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
        bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes[n++] = static_cast<char>(0xF0 | (c >> 18));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    PushToBuffer(bytes, n);
}

void CXMLCreator::AddEscapedUtf8(const char* psz, int nLength)
{
    const auto* p = reinterpret_cast<const unsigned char*>(psz);
    for (int at = 0; at < nLength && p[at] != 0;) {
        char32_t c = 0;
        const int length = DecodeUtf8(p + at, nLength - at, c);
        if (length == 0) {
            // A malformed byte stands for one replacement character and is passed.
            AddTextCharacter(kReplacement);
            ++at;
            continue;
        }
        AddTextCharacter(c);
        at += length;
    }
}

void CXMLCreator::AddText(const CString& text)
{
    AddEscapedUtf8(text, text.GetLength());
}

void CXMLCreator::AddText(int nValue)
{
    // The longest int, -2147483648, takes 11 characters and the terminator. Digits and a minus
    // sign need no escaping, so the text is pushed directly.
    char text[16];
    std::snprintf(text, sizeof text, "%i", nValue);
    Push(text);
}

// Valid only between StartElement with bAttributesFollow set and FinishAttributeSection. Nothing
// here checks that, and a later call would write the attribute into the element's content.
void CXMLCreator::AddAttribute(const CString& name, const CString& value)
{
    PushByte(' ');
    Push(name);
    Push("=\"");
    AddText(value);
    PushByte('"');
}

void CXMLCreator::AddAttribute(const CString& name, int nValue)
{
    CString value;
    value.Format("%i", nValue);
    AddAttribute(name, value);
}

void CXMLCreator::AddAttribute(const CString& name, double dValue)
{
    AddAttribute(name, Formatted("%.4lf", dValue));
}

// The unsigned type alone selects this colour form; an int argument is written as a decimal
// number. The lowest byte is printed first, so 0x00FF8040 becomes "#4080FF".
void CXMLCreator::AddAttribute(const CString& name, unsigned int nColor)
{
    CString value;
    value.Format("#%02X%02X%02X", nColor & 0xFF, (nColor >> 8) & 0xFF, (nColor >> 16) & 0xFF);
    AddAttribute(name, value);
}

void CXMLCreator::AddSimpleElement(const CString& name, const CString& text)
{
    StartElement(name, false, false);
    AddText(text);
    FinishElement();
}

void CXMLCreator::AddSimpleElement(const CString& name, int nValue)
{
    StartElement(name, false, false);
    AddText(nValue);
    FinishElement();
}

// Two decimals here, against four for a double attribute: 1.5 gives "1.50" as an element and
// "1.5000" as an attribute.
void CXMLCreator::AddSimpleElement(const CString& name, double dValue)
{
    AddSimpleElement(name, Formatted("%.2lf", dValue));
}

// Neither indents nor touches the element stack, so the comment does not count as a child of the
// open element.
void CXMLCreator::AddSeparator()
{
    Push("<!--");
    Push(kLineEnd);
    Push(std::string(59, '=').c_str());
    Push(kLineEnd);
    Push("-->");
    Push(kLineEnd);
}

// Writes the buffer as it stands. Elements still open are not closed here, so the caller finishes
// them first.
bool CXMLCreator::SaveToFile(const CString& path) const
{
    // A sibling replaces an old file only when whole, so a full disk keeps the old export.
    int nErrno = 0;
    if (CReplacingFile::WriteWhole(path.GetString(), m_pBuffer.get(), static_cast<size_t>(m_nLength), &nErrno))
        return true;
    qCWarning(lcExchange) << "XML writer: cannot write" << static_cast<const char*>(path) << std::strerror(nErrno);
    return false;
}

} // namespace vq
