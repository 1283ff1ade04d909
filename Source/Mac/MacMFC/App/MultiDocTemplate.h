#pragma once
// The template that keeps every open document of its kind, each in its own frame, and titles
// new documents with its document name and a running number.

#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/PtrList.h"

#include <cstdint>

namespace vq {

class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)

public:
    CMultiDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    // Creates a document with its frame and opens the path into it, or, without a path,
    // initialises it as new. The document, or null.
    CDocument* OpenDocumentFile(const char* lpszPathName, bool bMakeVisible = true) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    CPtrList m_docList;
    uint32_t m_nUntitledCount;
    void* m_hMenuShared;
    void* m_hAccelTable;
};

} // namespace vq
