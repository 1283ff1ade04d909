/*
 * Implements a copy-on-write byte string whose characters lie directly behind a reference-counted
 * header, so that m_pchData alone leads to both. A count above one means the buffer is shared, and
 * a negative count marks a locked buffer that must not be shared; strings without text point at
 * one static buffer that is not freed. Methods that edit in place first make the buffer exclusive
 * through CopyBeforeWrite or GetBuffer, then keep the stored length and the terminating NUL in
 * step. Methods that replace a buffer release the old one after copying wherever the source may
 * lie inside it. Formatting estimates the output size, prints into the buffer and then sets the
 * length from the printed text. Conversions to and from QString treat the bytes as UTF-8.
 */
#include "Mac/MacMFC/String.h"

#include "Mac/MacMFC/TextEncoding.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "ResourceTables/StringTable.h"

#include <QtCore/QString>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <new>
#include <strings.h>

namespace vq {

namespace {

// Mirrors the layout of a heap buffer, a header followed by its text, so GetData and data() work
// on the empty string without a special case. The assertion below fails if padding ever separates
// the two.
struct EmptyBuffer
{
    CStringData header;
    char terminator;
};
static_assert(offsetof(EmptyBuffer, terminator) == sizeof(CStringData), "the empty text must follow its header");

// Constant-initialised so that strings built during static initialisation find it ready.
constinit EmptyBuffer g_emptyBuffer{{-1, 0, 0}, '\0'};

CStringData* EmptyData()
{
    return &g_emptyBuffer.header;
}

// Returns writable memory that many strings share. Writers check for EmptyData first, or write
// nothing but a NUL there.
char* EmptyChars()
{
    return EmptyData()->data();
}

// atomic_ref needs a non-const object, hence the cast; the count is only read. The value may be
// out of date as soon as it returns if other threads hold the same buffer.
int32_t RefCount(const CStringData* pData)
{
    return std::atomic_ref<int32_t>(const_cast<CStringData*>(pData)->nRefs).load(std::memory_order_acquire);
}

// Callers must have checked that the count is not negative: adding to a locked buffer's -1 would
// give 0 and lose the lock mark.
void AddRef(CStringData* pData)
{
    _InterlockedIncrement(&pData->nRefs);
}

// Cuts off the run of characters that isTrimmed accepts at the end of the string; a string
// that does not end in one is left alone, a shared buffer included.
template <class IS_TRIMMED>
void TrimTrailing(CString& str, IS_TRIMMED isTrimmed)
{
    // Marks where the current run of trimmed characters began; any other character resets it. With
    // spaces trimmed from "ab c  ", the mark goes to 2, back to null at c, then to 4, and the text
    // is cut to four bytes.
    const char* lpszLast = nullptr;
    for (const char* lpsz = str.GetString(); *lpsz != '\0'; ++lpsz) {
        if (isTrimmed(*lpsz)) {
            if (lpszLast == nullptr)
                lpszLast = lpsz;
        } else {
            lpszLast = nullptr;
        }
    }
    // Copies a shared buffer before it ends the text where the run starts.
    if (lpszLast != nullptr)
        str.ReleaseBuffer(static_cast<int>(lpszLast - str.GetString()));
}

// Lets callers pass null as a text of length zero. They must then not read through the pointer,
// which the copying helpers respect by skipping or sizing their copies at zero.
int SafeStrlen(const char* lpsz)
{
    return lpsz == nullptr ? 0 : static_cast<int>(std::strlen(lpsz));
}

// Numbers are always formatted with a decimal point: texts end up in score files and
// settings, and the user's locale must not change them.
locale_t ClassicLocale()
{
    // Created once, on first use, and kept for the life of the process. newlocale can fail and
    // return null, which the caller checks.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

int FormatInClassicLocale(char* buffer, std::size_t size, const char* lpszFormat, va_list argList)
{
    // uselocale switches the calling thread only, so other threads keep their locale. The previous
    // one has to be restored before returning, or later output of this thread would change.
    // Without a classic locale the current one is used.
    const locale_t classic = ClassicLocale();
    const locale_t previous = classic ? uselocale(classic) : static_cast<locale_t>(nullptr);
    // The result is the full length the output needs without its NUL, even when size cut it short;
    // FormatV relies on this to enlarge the buffer.
    const int result = std::vsnprintf(buffer, size, lpszFormat, argList);
    if (classic)
        uselocale(previous);
    return result;
}

constexpr int64_t kMaxFormatLength = std::numeric_limits<int>::max();

// A width or precision written in digits, held at one past the int range: printf fails on any
// beyond it, since no output that long can be counted in its int result.
int64_t ReadFormatNumber(const char*& lpsz)
{
    int64_t nValue = 0;
    // Reads on to the last digit even after the value has reached its ceiling, so the caller
    // continues at the right character. 99999999999 comes back as 2147483648, and the product
    // before the clamp still fits in 64 bits.
    for (; std::isdigit(static_cast<unsigned char>(*lpsz)); ++lpsz)
        nValue = std::min(nValue * 10 + (*lpsz - '0'), kMaxFormatLength + 1);
    return nValue;
}

// Walks the format once and adds up how many bytes its output may take, held at the int range.
// bTooLong is set when a width or precision lies beyond that range: printf fails on the
// format then, whatever else it holds.
int ReserveForFormat(const char* lpszFormat, va_list argList, bool& bTooLong)
{
    bTooLong = false;
    int64_t nMaxLen = 0;
    // Consumes argList in step with the format, one argument for each item that takes one. The
    // caller therefore passes a copy that is not used for anything else.
    for (const char* lpsz = lpszFormat; *lpsz != '\0'; ++lpsz) {
        // Ordinary characters and the pair %% count one byte each: "a%%b" gives 3. The increment
        // inside the condition steps past the % so that the item's flags come next.
        if (*lpsz != '%' || *(++lpsz) == '%') {
            ++nMaxLen;
            if (*lpsz == '\0')
                break;
            continue;
        }

        int64_t nItemLen = 0;
        int64_t nWidth = 0;
        // A star takes its width from the arguments, and it has to be read here, before the
        // argument of the item itself. A leading 0 is taken as a flag, so "%05d" leaves 5 as the
        // width.
        for (; *lpsz != '\0'; ++lpsz) {
            if (*lpsz == '#')
                nMaxLen += 2;
            else if (*lpsz == '*')
                nWidth = va_arg(argList, int);
            else if (*lpsz == '-' || *lpsz == '+' || *lpsz == '0' || *lpsz == ' ')
                ;
            else
                break;
        }
        // Digits are read only when no star supplied a width; after a star lpsz already stands
        // behind it, so a star argument of 0 finds no digits and stays 0.
        if (nWidth == 0)
            nWidth = ReadFormatNumber(lpsz);
        // A negative width is a '-' flag and its magnitude; the magnitude of INT_MIN is one
        // past the int range.
        if (nWidth < 0)
            nWidth = -nWidth;

        int64_t nPrecision = 0;
        if (*lpsz == '.') {
            ++lpsz;
            if (*lpsz == '*') {
                nPrecision = va_arg(argList, int);
                ++lpsz;
            } else {
                nPrecision = ReadFormatNumber(lpsz);
            }
            // printf treats a negative precision from a star as if none were given; 0 has that
            // meaning in the sums below.
            if (nPrecision < 0)
                nPrecision = 0;
        }
        // Only marks the format. The walk goes on, and the caller looks at the flag before it uses
        // the returned size.
        if (nWidth > kMaxFormatLength || nPrecision > kMaxFormatLength)
            bTooLong = true;

        bool bShort = false;
        int nLongs = 0;
        // Collects the size prefixes in whatever order they come. Only h and l influence the cases
        // below; the others are stepped over.
        for (;; ++lpsz) {
            if (*lpsz == 'h')
                bShort = true;
            else if (*lpsz == 'l')
                ++nLongs;
            else if (*lpsz == 'F' || *lpsz == 'L' || *lpsz == 'N')
                ;
            else
                break;
        }
        const bool bLong = nLongs > 0;

        switch (*lpsz) {
        case 'c':
        case 'C':
            // A char reaches a variable argument list promoted to int, so that is the type to
            // read.
            nItemLen = 2;
            (void)va_arg(argList, int);
            break;
        case 's':
        case 'S':
            if (bLong && !bShort) {
                nItemLen = 0;
                break;
            }
            {
                const char* pstrNextArg = va_arg(argList, const char*);
                // A null text is counted as six bytes, the length of "(null)", and a text without
                // characters as one.
                nItemLen = pstrNextArg == nullptr ? 6 : SafeStrlen(pstrNextArg);
                if (nItemLen < 1)
                    nItemLen = 1;
            }
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            // A single l is read as long long as well, which has the same width as long on 64-bit
            // macOS. Arguments with h arrive promoted to int.
            if (nLongs >= 1)
                (void)va_arg(argList, long long);
            else
                (void)va_arg(argList, int);
            // Numbers reserve at least 32 bytes, and more when width and precision ask for it:
            // "%d" gives 32, "%40.10d" gives 50.
            nItemLen = std::max<int64_t>(32, nWidth + nPrecision);
            break;
        case 'p':
            (void)va_arg(argList, void*);
            nItemLen = std::max<int64_t>(32, nWidth + nPrecision);
            break;
        case 'e':
        case 'f':
        case 'g':
        case 'G':
            (void)va_arg(argList, double);
            // Floating-point items start from a larger floor of 128 bytes. A value whose digits
            // exceed it is caught by the second pass in FormatV.
            nItemLen = std::max<int64_t>(128, nWidth + nPrecision);
            break;
        // Produces no output, but its argument must be taken so that the following items read
        // their own.
        case 'n':
            (void)va_arg(argList, int*);
            break;
        default:
            break;
        }

        if (*lpsz == 'c' || *lpsz == 'C' || *lpsz == 's' || *lpsz == 'S') {
            // Width pads a text and precision cuts it: for "abc", "%10s" counts 10 and "%.2s"
            // counts 2.
            if (nItemLen != 0) {
                nItemLen = std::max(nItemLen, nWidth);
                if (nPrecision != 0 && nPrecision < nItemLen)
                    nItemLen = nPrecision;
            }
        }
        // Held at the range at every step: a long format of huge items cannot wrap.
        nMaxLen = std::min(nMaxLen + nItemLen, kMaxFormatLength);
        // The format ended inside an item. Leaving here stops the loop's increment from stepping
        // past the NUL.
        if (*lpsz == '\0')
            break;
    }
    return static_cast<int>(std::min(nMaxLen, kMaxFormatLength));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Buffer management

void CString::Init()
{
    m_pchData = EmptyChars();
}

// Points the string at a new buffer with one reference and room for nLen bytes plus the NUL. The
// text bytes are left for the caller to fill, and the previous buffer is not released, so the
// caller must have saved or released it. If malloc fails, m_pchData is still the old value.
void CString::AllocBuffer(int nLen)
{
    if (nLen <= 0) {
        Init();
        return;
    }
    auto* pData = static_cast<CStringData*>(std::malloc(sizeof(CStringData) + static_cast<std::size_t>(nLen) + 1));
    if (pData == nullptr)
        throw std::bad_alloc();
    pData->nRefs = 1;
    pData->nDataLength = nLen;
    pData->nAllocLength = nLen;
    pData->data()[nLen] = '\0';
    m_pchData = pData->data();
}

// Drops one reference and frees the buffer with the last one. The static empty buffer is skipped,
// since it was not allocated. A locked buffer goes from -1 to -2 and is freed too, because it has
// a single owner.
void CString::Release(CStringData* pData)
{
    if (pData == EmptyData())
        return;
    if (_InterlockedDecrement(&pData->nRefs) <= 0)
        std::free(pData);
}

void CString::Release()
{
    CStringData* pData = GetData();
    // Detaches the string before the buffer can be freed, so m_pchData does not point at freed
    // memory at any moment.
    Init();
    Release(pData);
}

void CString::Empty()
{
    CStringData* pData = GetData();
    if (pData == EmptyData())
        return;
    // A locked buffer stays in place and merely loses its text, so a pointer obtained from
    // LockBuffer remains usable.
    if (RefCount(pData) < 0) {
        pData->nDataLength = 0;
        m_pchData[0] = '\0';
        return;
    }
    Release();
}

// Makes a shared buffer exclusive and keeps the text; an unshared, locked or static one is left as
// it is. The copy has room for the text alone, without spare capacity. A shared buffer of length 0
// becomes the static empty one, which is why callers check for EmptyData afterwards.
void CString::CopyBeforeWrite()
{
    CStringData* pOld = GetData();
    if (RefCount(pOld) > 1) {
        // The copy is taken while this string still holds its reference, so another thread
        // releasing the last other copy cannot free the bytes under it.
        AllocBuffer(pOld->nDataLength);
        if (GetData() != EmptyData())
            std::memcpy(m_pchData, pOld->data(), static_cast<std::size_t>(pOld->nDataLength) + 1);
        Release(pOld);
    }
}

// Provides an exclusive buffer of at least nLen bytes for text that will be overwritten
// completely: when the buffer is replaced, the old text is lost. Releasing first leaves a valid
// empty string if the allocation throws.
void CString::AllocBeforeWrite(int nLen)
{
    CStringData* pData = GetData();
    if (RefCount(pData) > 1 || nLen > pData->nAllocLength) {
        Release();
        AllocBuffer(nLen);
    }
}

// Fills dest with nCopyLen bytes from nCopyIndex and leaves nExtraLen further bytes unset, though
// they count in its length. The buffer dest had is overwritten without a release, so dest must be
// newly constructed. The range is the caller's duty to check.
void CString::AllocCopy(CString& dest, int nCopyLen, int nCopyIndex, int nExtraLen) const
{
    const int nNewLen = nCopyLen + nExtraLen;
    if (nNewLen == 0) {
        dest.Init();
        return;
    }
    dest.AllocBuffer(nNewLen);
    std::memcpy(dest.m_pchData, m_pchData + nCopyIndex, static_cast<std::size_t>(nCopyLen));
}

void CString::AssignCopy(int nSrcLen, const char* lpszSrcData)
{
    CStringData* pOld = GetData();
    if (RefCount(pOld) > 1 || nSrcLen > pOld->nAllocLength) {
        // Keep the source alive until it is copied: it may live inside the old buffer.
        AllocBuffer(nSrcLen);
        if (nSrcLen > 0)
            std::memcpy(m_pchData, lpszSrcData, static_cast<std::size_t>(nSrcLen));
        Release(pOld);
        return;
    }
    // Reached with the static buffer only when the source has no bytes; returning here avoids
    // writing to shared memory.
    if (pOld == EmptyData())
        return;
    // The source may overlap the destination, as when a string is assigned a part of itself, so
    // memmove is required.
    std::memmove(m_pchData, lpszSrcData, static_cast<std::size_t>(nSrcLen));
    pOld->nDataLength = nSrcLen;
    m_pchData[nSrcLen] = '\0';
}

// Builds the joined text in a new buffer. It does not release the old one, which may hold either
// source; ConcatInPlace does that afterwards, and the + operators call it on a fresh string.
void CString::ConcatCopy(int nSrc1Len, const char* lpszSrc1Data, int nSrc2Len, const char* lpszSrc2Data)
{
    const int nNewLen = nSrc1Len + nSrc2Len;
    if (nNewLen == 0) {
        Init();
        return;
    }
    AllocBuffer(nNewLen);
    if (nSrc1Len > 0)
        std::memcpy(m_pchData, lpszSrc1Data, static_cast<std::size_t>(nSrc1Len));
    if (nSrc2Len > 0)
        std::memcpy(m_pchData + nSrc1Len, lpszSrc2Data, static_cast<std::size_t>(nSrc2Len));
}

// Appends within the buffer if it is unshared and has room, otherwise moves to a new one sized
// exactly for the result. With "abc" in a buffer of capacity 5, two more bytes stay in place and a
// third reallocates.
void CString::ConcatInPlace(int nSrcLen, const char* lpszSrcData)
{
    if (nSrcLen <= 0)
        return;
    CStringData* pOld = GetData();
    if (RefCount(pOld) > 1 || pOld->nDataLength + nSrcLen > pOld->nAllocLength) {
        ConcatCopy(pOld->nDataLength, pOld->data(), nSrcLen, lpszSrcData);
        Release(pOld);
        return;
    }
    // The source length was measured before the call, so appending a string to itself copies the
    // old text once and then ends it with a new NUL.
    std::memmove(m_pchData + pOld->nDataLength, lpszSrcData, static_cast<std::size_t>(nSrcLen));
    pOld->nDataLength += nSrcLen;
    m_pchData[pOld->nDataLength] = '\0';
}

// ---------------------------------------------------------------------------------------------
// Construction and assignment

CString::CString()
{
    Init();
}

CString::CString(const CString& stringSrc)
{
    CStringData* pSrc = stringSrc.GetData();
    // A countable buffer is shared by adding a reference. A negative count means locked, and then
    // the bytes are copied so that the lock holder stays the sole owner.
    if (RefCount(pSrc) >= 0) {
        AddRef(pSrc);
        m_pchData = stringSrc.m_pchData;
    } else {
        Init();
        AssignCopy(pSrc->nDataLength, stringSrc.m_pchData);
    }
}

CString::CString(const char* lpsz)
{
    Init();
    const int nLen = SafeStrlen(lpsz);
    if (nLen > 0) {
        AllocBuffer(nLen);
        std::memcpy(m_pchData, lpsz, static_cast<std::size_t>(nLen));
    }
}

// Copies exactly nLength bytes, NULs included, so the caller must guarantee that many are
// readable. Null or a length of zero or less gives an empty string.
CString::CString(const char* lpch, int nLength)
{
    Init();
    if (lpch != nullptr && nLength > 0) {
        AllocBuffer(nLength);
        std::memcpy(m_pchData, lpch, static_cast<std::size_t>(nLength));
    }
}

CString::CString(char ch, int nRepeat)
{
    Init();
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        std::memset(m_pchData, ch, static_cast<std::size_t>(nRepeat));
    }
}

CString::CString(const wchar_t* lpsz)
{
    Init();
    // wchar_t is 32 bits wide on macOS, so the text can be read as UCS-4; -1 tells Qt to stop at
    // the terminating zero.
    if (lpsz != nullptr)
        *this = CString(QString::fromUcs4(reinterpret_cast<const char32_t*>(lpsz), -1));
}

CString::CString(const wchar_t* lpsz, int nLength)
{
    Init();
    if (lpsz != nullptr && nLength > 0)
        *this = CString(QString::fromUcs4(reinterpret_cast<const char32_t*>(lpsz), nLength));
}

CString::CString(const QString& str)
{
    Init();
    const QByteArray utf8 = str.toUtf8();
    // Measures up to the first NUL, so text behind an embedded NUL in the QString is dropped.
    const int nLen = SafeStrlen(utf8.constData());
    if (nLen > 0) {
        AllocBuffer(nLen);
        std::memcpy(m_pchData, utf8.constData(), static_cast<std::size_t>(nLen));
    }
}

CString::CString(const std::string& str) : CString(str.c_str()) {}

CString::~CString()
{
    Release(GetData());
}

// Shares the source's buffer where it can. If either side is locked, the bytes are copied: the
// source must not gain a second owner, and this string's locked buffer is kept as long as the text
// fits. Strings already on the same buffer need nothing, which also covers self-assignment.
CString& CString::operator=(const CString& stringSrc)
{
    if (m_pchData == stringSrc.m_pchData)
        return *this;
    CStringData* pOwn = GetData();
    CStringData* pSrc = stringSrc.GetData();
    const bool bOwnLocked = pOwn != EmptyData() && RefCount(pOwn) < 0;
    const bool bSrcLocked = RefCount(pSrc) < 0;
    if (bOwnLocked || bSrcLocked) {
        AssignCopy(pSrc->nDataLength, stringSrc.m_pchData);
    } else {
        // The new reference is taken before the old buffer is released, so the source's buffer is
        // already held when this string's own is given up.
        AddRef(pSrc);
        m_pchData = stringSrc.m_pchData;
        Release(pOwn);
    }
    return *this;
}

CString& CString::operator=(const char* lpsz)
{
    AssignCopy(SafeStrlen(lpsz), lpsz);
    return *this;
}

CString& CString::operator=(char ch)
{
    AssignCopy(1, &ch);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Conversions

CString::operator QString() const
{
    // Passes the stored length, so embedded NULs survive; ToStdString and ToStdWString stop at the
    // first one.
    return QString::fromUtf8(m_pchData, GetLength());
}

std::string CString::ToStdString() const
{
    return std::string(m_pchData);
}

std::wstring CString::ToStdWString() const
{
    return Utf8ToWide(std::string(m_pchData));
}

const CString& AfxGetEmptyString()
{
    // Constructed on first use and kept until exit, so the returned reference can be held.
    static const CString empty;
    return empty;
}

// ---------------------------------------------------------------------------------------------
// Buffer access

char* CString::GetBuffer()
{
    return GetBuffer(0);
}

// Returns an exclusive buffer with room for at least nMinBufLength bytes and the present text
// intact. Writing through the pointer does not update the stored length, so ReleaseBuffer has to
// follow. Another call that reallocates makes the pointer invalid.
char* CString::GetBuffer(int nMinBufLength)
{
    CStringData* pOld = GetData();
    if (RefCount(pOld) > 1 || nMinBufLength > pOld->nAllocLength) {
        const int nOldLen = pOld->nDataLength;
        // Raises a small request to the text length, so unsharing with GetBuffer(0) does not
        // truncate.
        if (nMinBufLength < nOldLen)
            nMinBufLength = nOldLen;
        AllocBuffer(nMinBufLength);
        if (GetData() != EmptyData()) {
            std::memcpy(m_pchData, pOld->data(), static_cast<std::size_t>(nOldLen) + 1);
            // AllocBuffer set the length to the full capacity; this puts back the real one.
            GetData()->nDataLength = nOldLen;
        }
        Release(pOld);
    }
    return m_pchData;
}

// Ends direct writing by fixing the length and the NUL. -1 measures up to the first NUL; other
// lengths below 0 or above the capacity are set to the capacity. TrimTrailing also uses it to
// shorten a text, which is why it unshares first.
void CString::ReleaseBuffer(int nNewLength)
{
    CopyBeforeWrite();
    CStringData* pData = GetData();
    if (pData == EmptyData())
        return;
    if (nNewLength == -1)
        nNewLength = static_cast<int>(std::strlen(m_pchData));
    if (nNewLength < 0 || nNewLength > pData->nAllocLength)
        nNewLength = pData->nAllocLength;
    pData->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

// Sets the length at once, so no ReleaseBuffer is needed if exactly nNewLength bytes are written.
// When the string grows, the bytes after the old text are the caller's to fill.
char* CString::GetBufferSetLength(int nNewLength)
{
    GetBuffer(nNewLength);
    CStringData* pData = GetData();
    if (pData != EmptyData()) {
        pData->nDataLength = nNewLength;
        m_pchData[nNewLength] = '\0';
    }
    return m_pchData;
}

// Moves the text to a buffer of exactly its length, provided there is spare capacity. A text of
// length 0 ends on the static empty buffer, with nothing to copy.
void CString::FreeExtra()
{
    CStringData* pOld = GetData();
    if (pOld->nDataLength != pOld->nAllocLength) {
        AllocBuffer(pOld->nDataLength);
        std::memcpy(m_pchData, pOld->data(), static_cast<std::size_t>(pOld->nDataLength));
        Release(pOld);
    }
}

char* CString::LockBuffer()
{
    // Unsharing comes first: the count is 1 afterwards and can be replaced by -1 without losing
    // another owner's reference. The static empty buffer is not marked.
    char* lpsz = GetBuffer(0);
    if (GetData() != EmptyData())
        GetData()->nRefs = -1;
    return lpsz;
}

void CString::UnlockBuffer()
{
    CStringData* pData = GetData();
    // A locked buffer is not shared by copying or assignment, so its count can return to exactly
    // 1.
    if (pData != EmptyData() && pData->nRefs == -1)
        pData->nRefs = 1;
}

void CString::SetLength(int nLength)
{
    // The length is checked against the capacity before anything changes, so a rejected value
    // leaves the string as it was.
    if (nLength < 0 || nLength > GetData()->nAllocLength)
        throw kInvalidArgument;
    CopyBeforeWrite();
    if (nLength > GetData()->nAllocLength)
        GetBuffer(nLength); // a shared buffer was copied without its slack
    CStringData* pData = GetData();
    if (pData == EmptyData())
        return;
    pData->nDataLength = nLength;
    m_pchData[nLength] = '\0';
}

// ---------------------------------------------------------------------------------------------
// Concatenation

CString& CString::operator+=(const char* lpsz)
{
    ConcatInPlace(SafeStrlen(lpsz), lpsz);
    return *this;
}

CString& CString::operator+=(const CString& string)
{
    ConcatInPlace(string.GetLength(), string.m_pchData);
    return *this;
}

CString& CString::operator+=(char ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

void CString::AppendChar(char ch)
{
    ConcatInPlace(1, &ch);
}

CString operator+(const CString& string1, const CString& string2)
{
    CString s;
    s.ConcatCopy(string1.GetLength(), string1.m_pchData, string2.GetLength(), string2.m_pchData);
    return s;
}

CString operator+(const CString& string, const char* lpsz)
{
    CString s;
    s.ConcatCopy(string.GetLength(), string.m_pchData, SafeStrlen(lpsz), lpsz);
    return s;
}

CString operator+(const char* lpsz, const CString& string)
{
    CString s;
    s.ConcatCopy(SafeStrlen(lpsz), lpsz, string.GetLength(), string.m_pchData);
    return s;
}

CString operator+(const CString& string, char ch)
{
    CString s;
    s.ConcatCopy(string.GetLength(), string.m_pchData, 1, &ch);
    return s;
}

CString operator+(char ch, const CString& string)
{
    CString s;
    s.ConcatCopy(1, &ch, string.GetLength(), string.m_pchData);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Search

int CString::Find(char ch) const
{
    // Results of the search methods are byte offsets, not character positions. Searching for NUL
    // finds the terminator, so it returns the length when the text holds no earlier NUL.
    const char* lpsz = std::strchr(m_pchData, ch);
    return lpsz == nullptr ? -1 : static_cast<int>(lpsz - m_pchData);
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const char* lpsz = std::strchr(m_pchData + nStart, ch);
    return lpsz == nullptr ? -1 : static_cast<int>(lpsz - m_pchData);
}

int CString::Find(const char* lpszSub, int nStart) const
{
    // nStart may equal the length here, unlike in the single-character search: the scan then
    // starts on the terminator, which is still inside the buffer.
    if (lpszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    const char* lpsz = std::strstr(m_pchData + nStart, lpszSub);
    return lpsz == nullptr ? -1 : static_cast<int>(lpsz - m_pchData);
}

int CString::ReverseFind(char ch) const
{
    const char* lpsz = std::strrchr(m_pchData, ch);
    return lpsz == nullptr ? -1 : static_cast<int>(lpsz - m_pchData);
}

int CString::FindOneOf(const char* lpszCharSet) const
{
    if (lpszCharSet == nullptr)
        return -1;
    const char* lpsz = std::strpbrk(m_pchData, lpszCharSet);
    return lpsz == nullptr ? -1 : static_cast<int>(lpsz - m_pchData);
}

// ---------------------------------------------------------------------------------------------
// Extraction

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    const int nLen = GetLength();
    if (nFirst > nLen)
        return CString();
    // Added in 64 bits because nFirst plus a count such as INT_MAX would overflow an int. The
    // count is cut to what remains: Mid(3, 10) of a five-byte text takes 2 bytes.
    if (static_cast<int64_t>(nFirst) + nCount > nLen)
        nCount = nLen - nFirst;
    // The whole text is returned by sharing the buffer instead of copying.
    if (nFirst == 0 && nCount == nLen)
        return *this;
    CString dest;
    AllocCopy(dest, nCount, nFirst, 0);
    return dest;
}

CString CString::Mid(int nFirst) const
{
    if (nFirst < 0)
        nFirst = 0;
    // A start beyond the end makes the count negative; the two-argument form turns that into 0 and
    // returns an empty string.
    return Mid(nFirst, GetLength() - nFirst);
}

CString CString::Left(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount >= GetLength())
        return *this;
    CString dest;
    AllocCopy(dest, nCount, 0, 0);
    return dest;
}

CString CString::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    const int nLen = GetLength();
    if (nCount >= nLen)
        return *this;
    CString dest;
    // The last nCount bytes begin at nLen - nCount: Right(2) of "abcde" copies from index 3.
    AllocCopy(dest, nCount, nLen - nCount, 0);
    return dest;
}

CString CString::SpanIncluding(const char* lpszCharSet) const
{
    return Left(static_cast<int>(std::strspn(m_pchData, lpszCharSet ? lpszCharSet : "")));
}

CString CString::SpanExcluding(const char* lpszCharSet) const
{
    return Left(static_cast<int>(std::strcspn(m_pchData, lpszCharSet ? lpszCharSet : "")));
}

// Returns the next token and moves iStart behind the delimiter that ended it. For "a,b" with ","
// the calls give "a" with iStart 2, "b" with iStart 4, then an empty string with iStart -1. Runs
// of delimiters are skipped, so no empty tokens come from them; callers should loop until iStart
// is -1. A null delimiter set returns the whole text and leaves iStart unchanged.
CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    if (pszTokens == nullptr)
        return *this;
    const int nLen = GetLength();
    if (iStart >= 0 && iStart < nLen) {
        const char* pszPlace = m_pchData + iStart;
        const char* pszEnd = m_pchData + nLen;
        const int nIncluding = static_cast<int>(std::strspn(pszPlace, pszTokens));
        if (pszPlace + nIncluding < pszEnd) {
            pszPlace += nIncluding;
            const int nExcluding = static_cast<int>(std::strcspn(pszPlace, pszTokens));
            const int iFrom = iStart + nIncluding;
            iStart = iFrom + nExcluding + 1;
            return Mid(iFrom, nExcluding);
        }
    }
    iStart = -1;
    return CString();
}

// ---------------------------------------------------------------------------------------------
// Changing

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        return; // would write outside the text
    CopyBeforeWrite();
    m_pchData[nIndex] = ch;
}

void CString::MakeUpper()
{
    // Runs before the loop because other strings may share these bytes and must not see the
    // change.
    CopyBeforeWrite();
    const int nLen = GetLength();
    for (int i = 0; i < nLen; ++i)
        m_pchData[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_pchData[i])));
}

void CString::MakeLower()
{
    CopyBeforeWrite();
    const int nLen = GetLength();
    for (int i = 0; i < nLen; ++i)
        m_pchData[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_pchData[i])));
}

// Byte strings hold UTF-8: reversing bytes would break multi-byte characters, so these stay
// no-ops as callers expect.
void CString::MakeReverse() {}
void CString::AnsiToOem() {}
void CString::OemToAnsi() {}

void CString::TrimLeft()
{
    const char* lpsz = m_pchData;
    while (*lpsz != '\0' && std::isspace(static_cast<unsigned char>(*lpsz)))
        ++lpsz;
    if (lpsz == m_pchData)
        return;
    // Keeps an offset instead of the pointer, since CopyBeforeWrite may move the text to another
    // buffer. For "  ab" nSkip is 2, and three bytes, "ab" with its NUL, move to the front.
    const int nSkip = static_cast<int>(lpsz - m_pchData);
    CopyBeforeWrite();
    const int nNewLen = GetLength() - nSkip;
    std::memmove(m_pchData, m_pchData + nSkip, static_cast<std::size_t>(nNewLen) + 1);
    GetData()->nDataLength = nNewLen;
}

void CString::TrimLeft(char chTarget)
{
    const char* lpsz = m_pchData;
    // The NUL test ends the scan even when chTarget is itself NUL.
    while (*lpsz != '\0' && *lpsz == chTarget)
        ++lpsz;
    if (lpsz == m_pchData)
        return;
    const int nSkip = static_cast<int>(lpsz - m_pchData);
    CopyBeforeWrite();
    const int nNewLen = GetLength() - nSkip;
    std::memmove(m_pchData, m_pchData + nSkip, static_cast<std::size_t>(nNewLen) + 1);
    GetData()->nDataLength = nNewLen;
}

void CString::TrimRight()
{
    TrimTrailing(*this, [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; });
}

void CString::TrimRight(char chTarget)
{
    TrimTrailing(*this, [chTarget](char ch) { return ch == chTarget; });
}

// Inserts one byte and returns the new length; positions outside the text are moved to its nearer
// end.
int CString::Insert(int nIndex, char ch)
{
    CopyBeforeWrite();
    const int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLen)
        nIndex = nLen;
    const int nNewLen = nLen + 1;
    if (GetData()->nAllocLength < nNewLen) {
        CStringData* pOld = GetData();
        AllocBuffer(nNewLen);
        std::memcpy(m_pchData, pOld->data(), static_cast<std::size_t>(nLen) + 1);
        Release(pOld);
    }
    // The count includes the NUL: inserting at 1 into "ab" moves two bytes, b and the terminator,
    // up by one.
    std::memmove(m_pchData + nIndex + 1, m_pchData + nIndex, static_cast<std::size_t>(nNewLen - nIndex));
    m_pchData[nIndex] = ch;
    GetData()->nDataLength = nNewLen;
    return nNewLen;
}

int CString::Insert(int nIndex, const char* pstr)
{
    const int nInsertLen = SafeStrlen(pstr);
    if (nInsertLen == 0)
        return GetLength();
    CopyBeforeWrite();
    const int nLen = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLen)
        nIndex = nLen;
    const int nNewLen = nLen + nInsertLen;
    if (GetData()->nAllocLength < nNewLen) {
        // pstr may point into the old buffer: it is released only after the copy.
        CStringData* pOld = GetData();
        AllocBuffer(nNewLen);
        std::memcpy(m_pchData, pOld->data(), static_cast<std::size_t>(nIndex));
        std::memcpy(m_pchData + nIndex, pstr, static_cast<std::size_t>(nInsertLen));
        std::memcpy(m_pchData + nIndex + nInsertLen, pOld->data() + nIndex,
                    static_cast<std::size_t>(nLen - nIndex) + 1);
        Release(pOld);
        return nNewLen;
    }
    // pstr may lie in this buffer, and the memmove below would shift its bytes, so they are copied
    // out first.
    const std::string inserted(pstr, static_cast<std::size_t>(nInsertLen));
    std::memmove(m_pchData + nIndex + nInsertLen, m_pchData + nIndex, static_cast<std::size_t>(nLen - nIndex) + 1);
    std::memcpy(m_pchData + nIndex, inserted.data(), inserted.size());
    GetData()->nDataLength = nNewLen;
    return nNewLen;
}

// Removes up to nCount bytes from nIndex and returns the length before the removal, not after it.
// A count that is not positive, or an index at or behind the end, changes nothing.
int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    const int nOldLen = GetLength();
    if (nCount > 0 && nIndex < nOldLen) {
        CopyBeforeWrite();
        // Compared by subtraction so that a huge nCount cannot overflow a sum with nIndex.
        if (nCount > nOldLen - nIndex)
            nCount = nOldLen - nIndex;
        // The tail plus its NUL: Delete(1, 2) on "abcdef" moves 4 bytes, "def" and the terminator.
        const int nBytesToCopy = nOldLen - (nIndex + nCount) + 1;
        std::memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, static_cast<std::size_t>(nBytesToCopy));
        GetData()->nDataLength = nOldLen - nCount;
    }
    return nOldLen;
}

int CString::Remove(char chRemove)
{
    const int nLen = GetLength();
    // Looks first, so a shared buffer is not copied when there is nothing to remove.
    if (std::memchr(m_pchData, chRemove, static_cast<std::size_t>(nLen)) == nullptr)
        return 0;
    CopyBeforeWrite();
    char* pstrDest = m_pchData;
    for (int i = 0; i < nLen; ++i) {
        // Compacts in place; the write position cannot overtake the read position. Removing a from
        // "banana" leaves "bnn" and returns 3.
        if (m_pchData[i] != chRemove)
            *pstrDest++ = m_pchData[i];
    }
    *pstrDest = '\0';
    const int nCount = nLen - static_cast<int>(pstrDest - m_pchData);
    GetData()->nDataLength = nLen - nCount;
    return nCount;
}

int CString::Replace(char chOld, char chNew)
{
    if (chOld == chNew)
        return 0;
    const int nLen = GetLength();
    int nCount = 0;
    for (int i = 0; i < nLen; ++i) {
        if (m_pchData[i] == chOld)
            ++nCount;
    }
    if (nCount == 0)
        return 0;
    // Copying waits until a match is certain, so a call without matches leaves the buffer shared.
    CopyBeforeWrite();
    for (int i = 0; i < nLen; ++i) {
        if (m_pchData[i] == chOld)
            m_pchData[i] = chNew;
    }
    return nCount;
}

// Replaces byte sequences and returns how many were found; a null lpszNew removes them. Replacing
// "X" by "YY" in "aXbX" gives "aYYbYY" and 2. Since the result is built apart, both arguments may
// point into this string.
int CString::Replace(const char* lpszOld, const char* lpszNew)
{
    const int nSourceLen = SafeStrlen(lpszOld);
    if (nSourceLen == 0 || IsEmpty())
        return 0;
    const int nReplacementLen = SafeStrlen(lpszNew);
    const int nOldLength = GetLength();

    // Builds the replaced bytes, scanning each NUL-separated run of the text in turn so that
    // embedded NULs do not end the scan and inserted text is never searched again.
    std::string result;
    int nCount = 0;
    const char* lpszStart = m_pchData;
    const char* lpszEnd = m_pchData + nOldLength;
    while (lpszStart < lpszEnd) {
        const char* lpszTarget;
        while ((lpszTarget = std::strstr(lpszStart, lpszOld)) != nullptr) {
            ++nCount;
            result.append(lpszStart, static_cast<std::size_t>(lpszTarget - lpszStart));
            result.append(lpszNew ? lpszNew : "", static_cast<std::size_t>(nReplacementLen));
            // Continues behind the matched text, so matches do not overlap: "aa" is found once in
            // "aaa".
            lpszStart = lpszTarget + nSourceLen;
        }
        const std::size_t nRest = std::strlen(lpszStart);
        result.append(lpszStart, nRest);
        lpszStart += nRest;
        if (lpszStart < lpszEnd) {
            result.push_back('\0');
            ++lpszStart;
        }
    }
    if (nCount == 0)
        return 0;

    const int nNewLength = static_cast<int>(result.size());
    CopyBeforeWrite();
    if (GetData()->nAllocLength < nNewLength) {
        // The old text is no longer needed, as result holds the complete new one. Releasing first
        // leaves a valid empty string if the allocation throws.
        Release();
        AllocBuffer(nNewLength);
    }
    if (nNewLength > 0) {
        std::memcpy(m_pchData, result.data(), result.size());
        GetData()->nDataLength = nNewLength;
        m_pchData[nNewLength] = '\0';
    } else if (GetData() != EmptyData()) {
        GetData()->nDataLength = 0;
        m_pchData[0] = '\0';
    }
    return nCount;
}

// ---------------------------------------------------------------------------------------------
// Comparison

int CString::CompareNoCase(const char* lpsz) const
{
    return strcasecmp(m_pchData, lpsz ? lpsz : "");
}

int CString::CompareIgnoringCase(const char* lpsz1, const char* lpsz2)
{
    // strcasecmp returns a negative, zero or positive value for the order; its size has no
    // meaning, so test the sign alone.
    return strcasecmp(lpsz1 ? lpsz1 : "", lpsz2 ? lpsz2 : "");
}

// ---------------------------------------------------------------------------------------------
// Formatting and loading

void CString::FormatV(const char* lpszFormat, va_list argList)
{
    if (lpszFormat == nullptr)
        lpszFormat = "";
    va_list argListSave;
    // Each pass over the arguments uses up its va_list, so the walk and both printing attempts get
    // their own copy.
    va_copy(argListSave, argList);
    bool bTooLong = false;
    const int nReserve = ReserveForFormat(lpszFormat, argListSave, bTooLong);
    va_end(argListSave);
    if (bTooLong) {
        // printf fails on such a format, and only after writing some 2 GB of padding for a
        // width of INT_MIN: give its failed result at once.
        Empty();
        return;
    }

    // Uses the estimate as the first buffer size: "%d items" reserves 32 + 6 = 38 bytes. The size
    // given to the formatter is the capacity plus one, because the allocation has a separate byte
    // for the NUL.
    GetBuffer(nReserve);
    va_copy(argListSave, argList);
    const int nNeeded = FormatInClassicLocale(m_pchData, static_cast<std::size_t>(GetData()->nAllocLength) + 1,
                                              lpszFormat, argListSave);
    va_end(argListSave);
    // Compared with the real capacity, not with nReserve, since the buffer may already have been
    // larger.
    if (nNeeded > GetData()->nAllocLength) {
        // The walk underestimated (a conversion it does not know): enlarge and repeat.
        GetBuffer(nNeeded);
        va_copy(argListSave, argList);
        FormatInClassicLocale(m_pchData, static_cast<std::size_t>(nNeeded) + 1, lpszFormat, argListSave);
        va_end(argListSave);
    }
    // A negative result means that formatting failed and the buffer content cannot be relied on,
    // so the text is ended at its start.
    if (nNeeded < 0 && GetData() != EmptyData())
        m_pchData[0] = '\0';
    // Measures the printed text and brings the stored length into line with it.
    ReleaseBuffer(-1);
}

void CString::Format(const char* lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
    // Turns carriage returns into line feeds in the finished text, those that came in through
    // arguments included. FormatV called directly does not do this.
    Replace("\r", "\n");
}

void CString::Format(unsigned int nFormatID, ...)
{
    CString strFormat;
    // The result of the load is not checked: an id that LoadStringA refuses leaves the format
    // empty, and the formatted text is then empty too.
    strFormat.LoadStringA(nFormatID);
    va_list argList;
    va_start(argList, nFormatID);
    FormatV(strFormat, argList);
    va_end(argList);
    Replace("\r", "\n");
}

bool CString::LoadStringA(unsigned int nID, short)
{
    // Answers 128 with a fixed text and refuses 500 and 502 to 507, leaving the string unchanged;
    // 501 and other ids go to the lookup. The short parameter is ignored.
    if (nID == 128) {
        *this = "VelzaQuorn Vantor";
        return true;
    }
    if (nID == 500 || (nID >= 502 && nID <= 507))
        return false;
    *this = GetMFCString(nID);
    return true;
}

CString CString::LoadString_(unsigned int nID)
{
    CString s;
    // A refused id gives an empty string, so this form cannot tell failure from an empty text.
    s.LoadStringA(nID);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Element functions and hashing

void ConstructElements(CString* pElements, int nCount)
{
    // Constructs in raw storage by placement new. Running it over live strings would lose their
    // buffers without a release.
    for (int i = 0; i < nCount; ++i)
        new (&pElements[i]) CString();
}

void DestructElements(CString* pElements, int nCount)
{
    // Every slot gives up its buffer, locked ones included: the array's storage is about to
    // be reused or freed, and a buffer left behind would never be released.
    for (int i = 0; i < nCount; ++i)
        pElements[i].~CString();
}

void CopyElements(CString* pDest, const CString* pSrc, int nCount)
{
    // Assigns, so the destination slots must already be constructed: the assignment reads and
    // releases their old buffers.
    for (int i = 0; i < nCount; ++i)
        pDest[i] = pSrc[i];
}

// Multiplies by 33 and adds the next byte, wrapping modulo 2^32: "ab" gives 97 * 33 + 98 = 3299.
// Null hashes to 0, as does a key without characters.
uint32_t HashKey(const char* key)
{
    uint32_t nHash = 0;
    if (key == nullptr)
        return 0;
    // Bytes are widened as signed char, so the hash does not depend on whether plain char is
    // signed: byte 0xC3 adds -61 modulo 2^32.
    for (; *key != '\0'; ++key)
        nHash = nHash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*key)));
    return nHash;
}

} // namespace vq
