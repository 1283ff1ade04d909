#pragma once
// The document template of scores: the score document, the score window and the score view
// under resource id 129. It can also clone one part of a document into a new score window.

#include "UI/MultiExtDocTemplate.h"

namespace vq {

class CPart;
class CVelzaQuorn4Doc;

class CVelzaQuornMultiDocTemplate : public CMultiExtDocTemplate
{
    DECLARE_DYNAMIC(CVelzaQuornMultiDocTemplate)

public:
    static constexpr unsigned int kIdResource = 129;
    // "A new document could not be created."
    static constexpr unsigned int kIdsCreateFailed = 61700;

    CVelzaQuornMultiDocTemplate(unsigned int nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                CRuntimeClass* pViewClass);
    ~CVelzaQuornMultiDocTemplate() override;

    // The score template with its three classes.
    static CVelzaQuornMultiDocTemplate* CreateScoreTemplate();

    // A new score window holding a copy of one part of the source document; null, after the
    // failure message, when the document or its window cannot be made.
    CVelzaQuorn4Doc* Clone(CVelzaQuorn4Doc* pSource, CPart* pPart);
};

} // namespace vq
