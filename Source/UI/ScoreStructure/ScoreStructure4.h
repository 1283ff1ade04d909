#pragma once
// The builder of the score-structure editor's new documents: for each description it asks the
// application for a new score document, which fills its empty score from the description on a
// worker with a progress dialog (CreateDocument, called by the document).

#include "Score/Structure/ScrStrucDoc.h"

#include <cstdint>

namespace vq {

class CScore;
class CVelzaQuorn4Doc;

class CScoreStructure4
{
public:
    // The request bit of the application's flags that the next new document serves.
    static constexpr uint32_t kFlagScoreStructure = 0x2000;

    CScoreStructure4();
    ~CScoreStructure4();
    CScoreStructure4(const CScoreStructure4&) = delete;
    CScoreStructure4& operator=(const CScoreStructure4&) = delete;

    // One new document per description, in order, each titled by its description.
    void CreateAllDocs(CMyList<CScrStrucDoc>& list);
    // Fills the document's empty score from the stored description; 1 when it is built.
    int CreateDocument(CVelzaQuorn4Doc* pDocument);

    // The builder at work, for the documents it asks for.
    static inline CScoreStructure4* m_pThis = nullptr;

private:
    const CScrStrucDoc* m_pCurrent = nullptr;
    CScoreStructure4* m_pPrevious = nullptr;
};

} // namespace vq
