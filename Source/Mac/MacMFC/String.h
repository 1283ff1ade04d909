#pragma once
// The framework's string: one pointer to a reference-counted, exactly sized buffer of UTF-8
// bytes. Copies share the buffer; a shared buffer is copied before it is written.

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

class QString;

namespace vq {

// Header in front of the characters of every string buffer.
struct CStringData
{
    int32_t nRefs;        // -1: locked, or the shared empty buffer
    int32_t nDataLength;  // bytes in use, without the terminator
    int32_t nAllocLength; // bytes available for characters, without the terminator

    char* data() { return reinterpret_cast<char*>(this + 1); }
};

class CString
{
public:
    // Thrown by value for an out-of-range SetLength.
    static constexpr int kInvalidArgument = static_cast<int>(0x80000003u);

    CString();
    CString(const CString& stringSrc);
    CString(const char* lpsz);
    CString(const char* lpch, int nLength);
    CString(char ch, int nRepeat = 1);
    CString(const wchar_t* lpsz);
    CString(const wchar_t* lpsz, int nLength);
    CString(const QString& str);
    CString(const std::string& str);
    ~CString();

    CString& operator=(const CString& stringSrc);
    CString& operator=(const char* lpsz);
    CString& operator=(char ch);

    // Conversions.
    operator QString() const;
    operator const char*() const { return m_pchData; }
    std::string ToStdString() const;
    std::wstring ToStdWString() const;

    // Inline reading over the layout.
    int GetLength() const { return GetData()->nDataLength; }
    int GetAllocLength() const { return GetData()->nAllocLength; }
    bool IsEmpty() const { return GetData()->nDataLength == 0; }
    char GetAt(int nIndex) const { return m_pchData[nIndex]; }
    char operator[](int nIndex) const { return m_pchData[nIndex]; }
    const char* GetString() const { return m_pchData; }

    // Buffer access.
    char* GetBuffer();
    char* GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    char* GetBufferSetLength(int nNewLength);
    void FreeExtra();
    char* LockBuffer();
    void UnlockBuffer();
    void SetLength(int nLength);
    void Empty();
    void Release();
    static void Release(CStringData* pData);

    // Concatenation.
    CString& operator+=(const char* lpsz);
    CString& operator+=(const CString& string);
    CString& operator+=(char ch);
    void AppendChar(char ch);
    friend CString operator+(const CString& string1, const CString& string2);
    friend CString operator+(const CString& string, const char* lpsz);
    friend CString operator+(const char* lpsz, const CString& string);
    friend CString operator+(const CString& string, char ch);
    friend CString operator+(char ch, const CString& string);

    // Search; -1 means not found.
    int Find(char ch) const;
    int Find(char ch, int nStart) const;
    int Find(const char* lpszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* lpszCharSet) const;

    // Extraction.
    CString Mid(int nFirst, int nCount) const;
    CString Mid(int nFirst) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* lpszCharSet) const;
    CString SpanExcluding(const char* lpszCharSet) const;
    CString Tokenize(const char* pszTokens, int& iStart) const;

    // Changing.
    void SetAt(int nIndex, char ch);
    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void AnsiToOem();
    void OemToAnsi();
    void TrimLeft();
    void TrimLeft(char chTarget);
    void TrimRight();
    void TrimRight(char chTarget);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* pstr);
    int Delete(int nIndex, int nCount = 1);
    int Remove(char chRemove);
    int Replace(char chOld, char chNew);
    int Replace(const char* lpszOld, const char* lpszNew);

    // Comparison.
    int Compare(const char* lpsz) const { return std::strcmp(m_pchData, lpsz); }
    int CompareNoCase(const char* lpsz) const;
    static int CompareIgnoringCase(const char* lpsz1, const char* lpsz2);

    // Formatting and loading by string id.
    void FormatV(const char* lpszFormat, va_list argList);
    void Format(const char* lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void Format(unsigned int nFormatID, ...);
    bool LoadStringA(unsigned int nID, short nUnused = 0);
    bool LoadString(unsigned int nID) { return LoadStringA(nID); }
    static CString LoadString_(unsigned int nID);

    // Internal steps, kept visible for the element functions of the string array.
    CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pchData) - 1; }

protected:
    void Init();
    void AllocBuffer(int nLen);
    void AllocBeforeWrite(int nLen);
    void CopyBeforeWrite();
    void AllocCopy(CString& dest, int nCopyLen, int nCopyIndex, int nExtraLen) const;
    void AssignCopy(int nSrcLen, const char* lpszSrcData);
    void ConcatCopy(int nSrc1Len, const char* lpszSrc1Data, int nSrc2Len, const char* lpszSrc2Data);
    void ConcatInPlace(int nSrcLen, const char* lpszSrcData);

private:
    char* m_pchData;
};

static_assert(sizeof(CString) == sizeof(void*), "a string is one pointer: arrays move strings as raw memory");

inline bool operator==(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) == 0;
}
inline bool operator==(const CString& s1, const char* s2)
{
    return s1.Compare(s2) == 0;
}
inline bool operator==(const char* s1, const CString& s2)
{
    return s2.Compare(s1) == 0;
}
inline bool operator!=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) != 0;
}
inline bool operator!=(const CString& s1, const char* s2)
{
    return s1.Compare(s2) != 0;
}
inline bool operator!=(const char* s1, const CString& s2)
{
    return s2.Compare(s1) != 0;
}
inline bool operator<(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) < 0;
}
inline bool operator<(const CString& s1, const char* s2)
{
    return s1.Compare(s2) < 0;
}
inline bool operator>(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) > 0;
}
inline bool operator>(const CString& s1, const char* s2)
{
    return s1.Compare(s2) > 0;
}
inline bool operator<=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) <= 0;
}
inline bool operator>=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) >= 0;
}

// The string that every empty string points to.
const CString& AfxGetEmptyString();

// Element functions for arrays that hold strings as raw pointer-sized slots.
void ConstructElements(CString* pElements, int nCount);
void DestructElements(CString* pElements, int nCount);
void CopyElements(CString* pDest, const CString* pSrc, int nCount);

// value * 33 + byte, the bytes taken as signed chars.
uint32_t HashKey(const char* key);

} // namespace vq
