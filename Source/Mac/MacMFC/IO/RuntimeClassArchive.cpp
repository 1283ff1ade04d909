// The stored form of a class reference: schema, name length and name, with no lookup of the
// name on the way back.

#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/IO/Archive.h"
#include "Mac/MacMFC/Object.h"

#include <cstring>

namespace vq {

namespace {

// Names at least this long are not read; they could not name a class of this program.
constexpr uint16_t kMaxClassNameLength = 64;

} // namespace

void CRuntimeClass::Store(CArchive& ar) const
{
    if (ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::readOnly, ar.m_strFileName);
    const auto nLength = static_cast<uint16_t>(std::strlen(m_lpszClassName));
    ar << static_cast<uint16_t>(m_wSchema);
    ar << nLength;
    ar.Write(m_lpszClassName, nLength);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, uint32_t* pwSchemaNum)
{
    if (pwSchemaNum == nullptr)
        return nullptr;
    if (ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::writeOnly, ar.m_strFileName);
    uint16_t wSchema = 0;
    ar >> wSchema;
    *pwSchemaNum = wSchema;
    uint16_t nLength = 0;
    ar >> nLength;
    if (nLength < kMaxClassNameLength) {
        char szClassName[kMaxClassNameLength];
        if (ar.Read(szClassName, nLength) != nLength)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    // Classes are not looked up by name, so the reference stays unresolved.
    return nullptr;
}

} // namespace vq
