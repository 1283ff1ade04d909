#pragma once
// The multi-document template of documents that open from several file extensions. Until
// opening and saving scores arrive it is the framework's template under this name.

#include "Mac/MacMFC/App/MultiDocTemplate.h"

namespace vq {

class CMultiExtDocTemplate : public CMultiDocTemplate
{
    DECLARE_DYNAMIC(CMultiExtDocTemplate)

public:
    CMultiExtDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                         CRuntimeClass* pViewClass);
    ~CMultiExtDocTemplate() override;
};

} // namespace vq
