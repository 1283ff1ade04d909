#include "UI/MultiExtDocTemplate.h"

namespace vq {

IMPLEMENT_DYNAMIC(CMultiExtDocTemplate, CMultiDocTemplate)

CMultiExtDocTemplate::CMultiExtDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass,
                                           CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

CMultiExtDocTemplate::~CMultiExtDocTemplate() = default;

} // namespace vq
