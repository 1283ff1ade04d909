#include "UI/MultiExtDocTemplate.h"

#include "Mac/MacMFC/Document/Document.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace vq {

namespace {

std::string CanonicalPath(const char* lpszPath)
{
    std::string canonical = lpszPath != nullptr ? lpszPath : "";
    if (char* resolved = realpath(canonical.c_str(), nullptr)) {
        canonical = resolved;
        std::free(resolved);
    }
    return canonical;
}

// From the last "." of the whole path to its end, or empty: a dot in a folder's name counts.
const char* ExtensionOfPath(const char* pszPath)
{
    const char* pchDot = std::strrchr(pszPath, '.');
    return pchDot != nullptr ? pchDot : "";
}

} // namespace

IMPLEMENT_DYNAMIC(CMultiExtDocTemplate, CMultiDocTemplate)

CMultiExtDocTemplate::CMultiExtDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass,
                                           CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

CMultiExtDocTemplate::~CMultiExtDocTemplate() = default;

bool CMultiExtDocTemplate::IsSameFile(const char* lpszPath1, const char* lpszPath2)
{
    return CanonicalPath(lpszPath1) == CanonicalPath(lpszPath2);
}

CDocTemplate::Confidence CMultiExtDocTemplate::MatchDocType(const char* lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    const char* pszPath = lpszPathName != nullptr ? lpszPathName : "";
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDocument = GetNextDoc(pos);
        if (!pDocument->GetPathName().IsEmpty() && IsSameFile(pDocument->GetPathName(), pszPath)) {
            rpDocMatch = pDocument;
            return yesAlreadyOpen;
        }
    }

    const char* pszExtension = ExtensionOfPath(pszPath);
    CString strExtensions;
    if (!GetDocString(strExtensions, filterExt) || strExtensions.IsEmpty())
        return yesAttemptForeign;
    int nStart = 0;
    for (;;) {
        const CString strToken = strExtensions.Tokenize(";", nStart);
        if (strToken.IsEmpty())
            return yesAttemptForeign;
        if (CString::CompareIgnoringCase(strToken, pszExtension) == 0)
            return yesAttemptNative;
    }
}

} // namespace vq
