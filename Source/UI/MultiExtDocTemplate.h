#pragma once
// The multi-document template of documents that open from several file extensions: the
// filter-extension field of its document string lists them separated by ";".

#include "Mac/MacMFC/App/MultiDocTemplate.h"

namespace vq {

class CMultiExtDocTemplate : public CMultiDocTemplate
{
    DECLARE_DYNAMIC(CMultiExtDocTemplate)

public:
    CMultiExtDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                         CRuntimeClass* pViewClass);
    ~CMultiExtDocTemplate() override;

    // Already open (the document is set) when a document of this template holds the same
    // file; a native match when the path's extension is one of the listed ones, in any letter
    // case; a foreign match otherwise.
    Confidence MatchDocType(const char* lpszPathName, CDocument*& rpDocMatch) override;

    // Whether two paths name the same file: their canonical forms compared exactly, so that a
    // link and the file it names are one, and names differing in letter case are two. A path
    // that does not resolve is compared as written.
    static bool IsSameFile(const char* lpszPath1, const char* lpszPath2);
};

} // namespace vq
