#include "UI/ScoreStructure/ScoreStructure4.h"

#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Score/Score.h"
#include "Score/Structure/StructureBuild.h"
#include "UI/UiLogging.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

namespace {

constexpr int kScoreTemplateMask = 1;

} // namespace

CScoreStructure4::CScoreStructure4() : m_pPrevious(m_pThis)
{
    m_pThis = this;
}

CScoreStructure4::~CScoreStructure4()
{
    m_pThis = m_pPrevious;
}

void CScoreStructure4::CreateAllDocs(CMyList<CScrStrucDoc>& list)
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    CDocTemplate* pTemplate = pApp != nullptr ? pApp->GetTemplate(kScoreTemplateMask) : nullptr;
    if (pTemplate == nullptr) {
        qCWarning(lcUi, "score structure: no score template to create documents with");
        return;
    }
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr) {
        m_pCurrent = list.GetNext(pos);
        pApp->m_nAppFlags |= kFlagScoreStructure;
        CDocument* pDocument = pTemplate->OpenDocumentFile(nullptr, true);
        // A document that failed before its filling leaves the request behind.
        pApp->m_nAppFlags &= ~kFlagScoreStructure;
        if (pDocument != nullptr)
            pDocument->SetTitle(m_pCurrent->strName.GetString());
        else
            qCWarning(lcUi, "score structure: document \"%s\" was not created", m_pCurrent->strName.GetString());
    }
    m_pCurrent = nullptr;
}

int CScoreStructure4::CreateDocument(CVelzaQuorn4Doc* pDocument)
{
    CScore* pScore = pDocument != nullptr ? pDocument->GetScore() : nullptr;
    if (pScore == nullptr || m_pCurrent == nullptr)
        return 0;
    const CScrStrucDoc& description = *m_pCurrent;
    bool bBuilt = false;
    CProgressInterface progress(
        [&](CProgressInterface* pProgress) {
            bBuilt = BuildScoreFromStructure(*pScore, description, pProgress);
            return bBuilt;
        },
        false);
    progress.Run();
    return bBuilt ? 1 : 0;
}

} // namespace vq
