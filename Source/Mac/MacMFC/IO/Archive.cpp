#include "Mac/MacMFC/IO/Archive.h"

#include "Mac/MacMFC/CoreLogging.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/IO/File.h"
#include "Mac/MacMFC/MapPtrToPtr.h"
#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/PtrArray.h"

#include <QtCore/QtGlobal>

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

constexpr int kLoadArrayGrowBy = 64;
constexpr int kStoreMapBlockSize = 16;
constexpr uint32_t kStoreMapHashSize = 137;

void* IndexAsValue(uint32_t nIndex)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(nIndex));
}

} // namespace

CArchive::CArchive(CFile* pFile, uint32_t nMode, int nBufSize, void* lpBuf)
    : m_pDocument(nullptr), m_strFileName(pFile->GetFilePath()), m_bForceFlat(1), m_bDirectBuffer(0),
      m_bBlocking(pFile->GetBufferPtr(0) != 0 ? 1 : 0), m_nMode(nMode), m_pFile(pFile), m_nObjectSchema(kNoSchema),
      m_nBufSize(nBufSize), m_bUserBuf(lpBuf != nullptr), m_lpBufStart(static_cast<uint8_t*>(lpBuf)),
      m_lpBufCur(nullptr), m_lpBufMax(nullptr), m_nMapCount(0), m_pLoadArray(nullptr), m_pStoreMap(nullptr),
      m_pSchemaMap(nullptr)
{
    if (m_nBufSize < kMinBufSize) {
        m_nBufSize = kMinBufSize;
        m_bUserBuf = false;
    }
    if (!m_bUserBuf)
        m_lpBufStart = new uint8_t[static_cast<std::size_t>(m_nBufSize)];
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive::~CArchive()
{
    if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
        // A destructor cannot pass the failure on; the caller who wanted to know called Close.
        try {
            Close();
        } catch (CException* e) {
            qCWarning(lcCore, "CArchive: the archive of \"%s\" could not be flushed when destroyed",
                      m_strFileName.GetString());
            e->Delete();
        }
    }
    FreeBufferAndMaps();
}

void CArchive::Throw(int cause) const
{
    AfxThrowArchiveException(cause, cause == CArchiveException::endOfFile ? nullptr : m_strFileName.GetString());
}

void CArchive::FreeBufferAndMaps()
{
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
    m_lpBufStart = m_lpBufCur = m_lpBufMax = nullptr;
    delete m_pLoadArray;
    m_pLoadArray = nullptr;
    delete m_pStoreMap;
    m_pStoreMap = nullptr;
    m_loadedClassIndexes.clear();
}

uint32_t CArchive::GetObjectSchema()
{
    const uint32_t nResult = m_nObjectSchema;
    m_nObjectSchema = kNoSchema;
    return nResult;
}

uint32_t CArchive::FillTo(uint32_t nTotal)
{
    const std::size_t nUnread = static_cast<std::size_t>(m_lpBufMax - m_lpBufCur);
    if (nUnread != 0 && m_lpBufCur != m_lpBufStart)
        std::memmove(m_lpBufStart, m_lpBufCur, nUnread);
    uint32_t nHeld = static_cast<uint32_t>(nUnread);
    while (nHeld < nTotal) {
        const uint32_t nRead = m_pFile->Read(m_lpBufStart + nHeld, static_cast<uint32_t>(m_nBufSize) - nHeld);
        if (nRead == 0)
            break;
        nHeld += nRead;
    }
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nHeld;
    return nHeld;
}

uint32_t CArchive::Read(void* lpBuf, uint32_t nMax)
{
    if (nMax == 0 || lpBuf == nullptr)
        return 0;
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);

    auto* pDest = static_cast<uint8_t*>(lpBuf);
    uint32_t nLeft = nMax;
    uint32_t nTemp = std::min<uint32_t>(nLeft, static_cast<uint32_t>(m_lpBufMax - m_lpBufCur));
    std::memcpy(pDest, m_lpBufCur, nTemp);
    m_lpBufCur += nTemp;
    pDest += nTemp;
    nLeft -= nTemp;
    if (nLeft == 0)
        return nMax;

    // Whole buffers go straight from the file to the caller.
    const uint32_t nDirect = nLeft - nLeft % static_cast<uint32_t>(m_nBufSize);
    uint32_t nDone = 0;
    while (nDone < nDirect) {
        const uint32_t nRead = m_pFile->Read(pDest + nDone, nDirect - nDone);
        if (nRead == 0)
            break;
        nDone += nRead;
    }
    pDest += nDone;
    nLeft -= nDone;
    if (nLeft != 0 && nDone == nDirect) {
        const uint32_t nHeld = FillTo(nLeft);
        nTemp = std::min(nLeft, nHeld);
        std::memcpy(pDest, m_lpBufCur, nTemp);
        m_lpBufCur += nTemp;
        nLeft -= nTemp;
    }
    return nMax - nLeft;
}

void CArchive::Write(const void* lpBuf, uint32_t nMax)
{
    if (nMax == 0 || lpBuf == nullptr)
        return;
    if (!IsStoring())
        Throw(CArchiveException::readOnly);

    const auto* pSrc = static_cast<const uint8_t*>(lpBuf);
    uint32_t nTemp = std::min<uint32_t>(nMax, static_cast<uint32_t>(m_lpBufMax - m_lpBufCur));
    std::memcpy(m_lpBufCur, pSrc, nTemp);
    m_lpBufCur += nTemp;
    pSrc += nTemp;
    nMax -= nTemp;
    if (nMax == 0)
        return;

    Flush();
    const uint32_t nDirect = nMax - nMax % static_cast<uint32_t>(m_nBufSize);
    if (nDirect != 0)
        m_pFile->Write(pSrc, nDirect);
    pSrc += nDirect;
    nMax -= nDirect;
    std::memcpy(m_lpBufCur, pSrc, nMax);
    m_lpBufCur += nMax;
}

void CArchive::FillBuffer(uint32_t nBytesNeeded)
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    const uint32_t nUnread = static_cast<uint32_t>(m_lpBufMax - m_lpBufCur);
    // More than the buffer can hold can never be satisfied.
    if (nBytesNeeded > static_cast<uint32_t>(m_nBufSize) - nUnread)
        Throw(CArchiveException::genericException);
    if (FillTo(nUnread + nBytesNeeded) < nUnread + nBytesNeeded)
        Throw(CArchiveException::endOfFile);
}

void CArchive::Flush()
{
    if (IsLoading()) {
        // Give back what was buffered but not consumed, so the file stands after the last byte read.
        if (m_lpBufMax != m_lpBufCur)
            m_pFile->Seek(-static_cast<int64_t>(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax;
    } else {
        if (m_lpBufCur != m_lpBufStart)
            m_pFile->Write(m_lpBufStart, static_cast<uint32_t>(m_lpBufCur - m_lpBufStart));
        m_lpBufCur = m_lpBufStart;
    }
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    FreeBufferAndMaps();
}

CArchive& CArchive::operator<<(uint16_t w)
{
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
    if (m_lpBufMax - m_lpBufCur < 2)
        Flush();
    m_lpBufCur[0] = static_cast<uint8_t>(w);
    m_lpBufCur[1] = static_cast<uint8_t>(w >> 8);
    m_lpBufCur += 2;
    return *this;
}

CArchive& CArchive::operator<<(uint32_t dw)
{
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
    if (m_lpBufMax - m_lpBufCur < 4)
        Flush();
    for (int i = 0; i < 4; ++i)
        m_lpBufCur[i] = static_cast<uint8_t>(dw >> (8 * i));
    m_lpBufCur += 4;
    return *this;
}

CArchive& CArchive::operator>>(uint16_t& w)
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    if (m_lpBufMax - m_lpBufCur < 2)
        FillBuffer(static_cast<uint32_t>(2 - (m_lpBufMax - m_lpBufCur)));
    w = static_cast<uint16_t>(m_lpBufCur[0] | (m_lpBufCur[1] << 8));
    m_lpBufCur += 2;
    return *this;
}

CArchive& CArchive::operator>>(uint32_t& dw)
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    if (m_lpBufMax - m_lpBufCur < 4)
        FillBuffer(static_cast<uint32_t>(4 - (m_lpBufMax - m_lpBufCur)));
    dw = 0;
    for (int i = 0; i < 4; ++i)
        dw |= static_cast<uint32_t>(m_lpBufCur[i]) << (8 * i);
    m_lpBufCur += 4;
    return *this;
}

void CArchive::WriteCount(uint64_t dwCount)
{
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
    if (dwCount < kBigCountTag) {
        *this << static_cast<uint16_t>(dwCount);
    } else {
        *this << kBigCountTag;
        *this << static_cast<uint32_t>(dwCount);
    }
}

uint64_t CArchive::BytesLeft() const
{
    const uint64_t nLength = m_pFile->GetLength();
    const uint64_t nPosition = m_pFile->GetPosition();
    return static_cast<uint64_t>(m_lpBufMax - m_lpBufCur) + (nLength > nPosition ? nLength - nPosition : 0);
}

uint64_t CArchive::ReadCount()
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    uint16_t wCount = 0;
    *this >> wCount;
    uint64_t nCount = wCount;
    if (wCount == kBigCountTag) {
        uint32_t dwCount = 0;
        *this >> dwCount;
        nCount = dwCount;
    }
    // Every counted item takes at least one byte, so a larger count can only come from a
    // damaged or cut file; callers must not size anything by it.
    if (nCount > BytesLeft())
        Throw(CArchiveException::endOfFile);
    return nCount;
}

void CArchive::CheckCount()
{
    if (m_nMapCount >= kMaxMapCount)
        Throw(CArchiveException::badIndex);
}

void CArchive::EnsureMaps()
{
    if (IsLoading()) {
        if (m_pLoadArray == nullptr) {
            m_pLoadArray = new CPtrArray();
            m_pLoadArray->SetSize(0, kLoadArrayGrowBy);
            m_pLoadArray->Add(nullptr);
            m_nMapCount = 1;
        }
    } else if (m_pStoreMap == nullptr) {
        m_pStoreMap = new CMapPtrToPtr(kStoreMapBlockSize);
        m_pStoreMap->InitHashTable(kStoreMapHashSize);
        m_pStoreMap->SetAt(nullptr, IndexAsValue(kNullTag));
        m_nMapCount = 1;
    }
}

void CArchive::MapObject(const CObject* pOb)
{
    EnsureMaps();
    if (pOb == nullptr)
        return;
    CheckCount();
    void* pKey = const_cast<CObject*>(pOb);
    if (IsLoading())
        m_pLoadArray->SetAtGrow(static_cast<int>(m_nMapCount++), pKey);
    else
        m_pStoreMap->SetAt(pKey, IndexAsValue(m_nMapCount++));
}

bool CArchive::WriteStoredIndex(void* pKey, uint16_t wTagBits, uint32_t dwBigTagBits)
{
    void* pValue = nullptr;
    if (!m_pStoreMap->Lookup(pKey, pValue))
        return false;
    const auto nIndex = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pValue));
    if (nIndex < kBigObjectTag) {
        *this << static_cast<uint16_t>(wTagBits | nIndex);
    } else {
        *this << kBigObjectTag;
        *this << (dwBigTagBits | nIndex);
    }
    return true;
}

void CArchive::StoreIndex(void* pKey)
{
    CheckCount();
    m_pStoreMap->SetAt(pKey, IndexAsValue(m_nMapCount++));
}

void CArchive::WriteObject(const CObject* pOb)
{
    if (IsLoading())
        Throw(CArchiveException::readOnly);
    EnsureMaps();
    if (pOb == nullptr) {
        *this << kNullTag;
        return;
    }
    void* pKey = const_cast<CObject*>(pOb);
    if (WriteStoredIndex(pKey, 0, 0))
        return;
    WriteClass(pOb->GetRuntimeClass());
    StoreIndex(pKey);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (IsLoading())
        Throw(CArchiveException::readOnly);
    EnsureMaps();
    void* pKey = const_cast<CRuntimeClass*>(pClassRef);
    if (WriteStoredIndex(pKey, kClassTag, kBigClassTag))
        return;
    *this << kNewClassTag;
    pClassRef->Store(*this);
    StoreIndex(pKey);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, uint32_t* pSchema, uint32_t* pObTag)
{
    if (!IsLoading())
        Throw(CArchiveException::genericException);
    EnsureMaps();

    uint16_t wTag = 0;
    *this >> wTag;
    uint32_t obTag = 0;
    if (wTag == kBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<uint32_t>(wTag & kClassTag) << 16) | (wTag & 0x7FFFu);

    if (!(obTag & kBigClassTag)) {
        if (pObTag == nullptr)
            Throw(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    uint32_t nSchema = 0;
    if (wTag == kNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == nullptr)
            Throw(CArchiveException::badClass);
        CheckCount();
        m_loadedClassIndexes.insert(m_nMapCount);
        m_pLoadArray->SetAtGrow(static_cast<int>(m_nMapCount++), pClassRef);
    } else {
        const uint32_t nClassIndex = obTag & ~kBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= static_cast<uint32_t>(m_pLoadArray->GetSize())
            || m_loadedClassIndexes.count(nClassIndex) == 0)
            Throw(CArchiveException::badIndex);
        pClassRef = static_cast<CRuntimeClass*>(m_pLoadArray->GetAt(static_cast<int>(nClassIndex)));
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);

    if (pSchema != nullptr)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef, &m_nObjectSchema, nullptr);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);

    uint32_t nSchema = 0;
    uint32_t obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef != nullptr) {
        CObject* pOb = pClassRef->CreateObject();
        if (pOb == nullptr)
            Throw(CArchiveException::badClass);
        if (m_nMapCount >= kMaxMapCount) {
            delete pOb;
            Throw(CArchiveException::badIndex);
        }
        const auto nIndex = static_cast<int>(m_nMapCount);
        m_pLoadArray->SetAtGrow(static_cast<int>(m_nMapCount++), pOb);
        const uint32_t nSchemaSave = m_nObjectSchema;
        m_nObjectSchema = nSchema;
        try {
            pOb->Serialize(*this);
        } catch (...) {
            // Nobody else holds the half-read object yet.
            m_nObjectSchema = nSchemaSave;
            m_pLoadArray->SetAt(nIndex, nullptr);
            delete pOb;
            throw;
        }
        m_nObjectSchema = nSchemaSave;
        return pOb;
    }

    if (obTag >= static_cast<uint32_t>(m_pLoadArray->GetSize()) || m_loadedClassIndexes.count(obTag) != 0)
        Throw(CArchiveException::badIndex);
    CObject* pOb = static_cast<CObject*>(m_pLoadArray->GetAt(static_cast<int>(obTag)));
    if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
        Throw(CArchiveException::badClass);
    return pOb;
}

void CArchive::WriteString(const char* lpsz)
{
    if (lpsz != nullptr)
        Write(lpsz, static_cast<uint32_t>(std::strlen(lpsz)));
}

bool CArchive::ReadString(CString& rString)
{
    rString.Empty();
    return false;
}

char* CArchive::ReadString(char*, uint32_t)
{
    return nullptr;
}

} // namespace vq
