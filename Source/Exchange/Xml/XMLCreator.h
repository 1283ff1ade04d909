#pragma once
// A streaming XML writer: one document built element by element in a growing buffer, with
// fixed indentation (CR LF and one TAB per open element) and escaping, written in one piece.
// It knows nothing of what the document means; the caller chooses elements and their order.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CXMLCreator
{
public:
    static constexpr int kInitialCapacity = 10240;
    static constexpr int kMinimalGrowth = 10240;

    CXMLCreator();
    ~CXMLCreator();
    CXMLCreator(const CXMLCreator&) = delete;
    CXMLCreator& operator=(const CXMLCreator&) = delete;

    void Reallocate(int n);
    void PushToBuffer(const char* pBytes, int n);
    void Initialize(bool bStandalone);
    void AddDTD(const char* pszText);
    void CreateIdent();
    void StartElement(const CString& name, bool bEmpty, bool bAttributesFollow);
    void FinishAttributeSection();
    void FinishElement();
    void AddTextCharacter(char32_t c);
    void AddText(const CString& text);
    void AddText(int nValue);
    void AddAttribute(const CString& name, const CString& value);
    void AddAttribute(const CString& name, int nValue);
    void AddAttribute(const CString& name, double dValue);
    void AddAttribute(const CString& name, unsigned int nColor);
    void AddSimpleElement(const CString& name, const CString& text);
    void AddSimpleElement(const CString& name, int nValue);
    void AddSimpleElement(const CString& name, double dValue);
    void AddSeparator();
    bool SaveToFile(const CString& path) const;

    const char* GetData() const { return m_pBuffer.get(); }
    int GetLength() const { return m_nLength; }
    int GetCapacity() const { return m_nCapacity; }
    // How often the buffer moved to a larger one.
    int GetReallocationCount() const { return m_nReallocations; }
    int GetDepth() const { return static_cast<int>(m_open.size()); }

private:
    struct OpenElement
    {
        CString name;
        bool bAttributesClosed = false;
        bool bEmpty = false;
        bool bHasChildren = false;
    };

    void Push(const char* psz);
    void PushByte(char c);
    // Text of the framework's UTF-8 strings, decoded up to the first NUL.
    void AddEscapedUtf8(const char* psz, int nLength);

    std::unique_ptr<char[]> m_pBuffer;
    int m_nLength = 0;
    int m_nCapacity = 0;
    int m_nReallocations = 0;
    // Innermost last.
    std::vector<OpenElement> m_open;
};

} // namespace vq
