#include "UI/ScoreStructure/MapScrStrucTree.h"

#include "Mac/MacMFC/App/DocTemplate.h"
#include "Score/Model/Score/Score.h"
#include "UI/ScoreStructure/ScrStrucTree.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

namespace {

// The score template of the application.
constexpr int kScoreTemplateMask = 1;

} // namespace

CMapScrStrucTree::CMapScrStrucTree(CScrStrucTree& tree) : m_tree(tree) {}

CMapScrStrucTree::~CMapScrStrucTree() = default;

void CMapScrStrucTree::Init()
{
    std::vector<std::pair<CString, CScore*>> documents;
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    CDocTemplate* pTemplate = pApp != nullptr ? pApp->GetTemplate(kScoreTemplateMask) : nullptr;
    if (pTemplate != nullptr) {
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            auto* pDoc = dynamic_cast<CVelzaQuorn4Doc*>(pTemplate->GetNextDoc(pos));
            if (pDoc != nullptr && pDoc->GetScore() != nullptr && !pDoc->GetScore()->GetParts().empty())
                documents.emplace_back(pDoc->GetTitle(), pDoc->GetScore());
        }
    }
    Init(documents);
}

void CMapScrStrucTree::Init(const std::vector<std::pair<CString, CScore*>>& documents)
{
    for (const auto& [strName, pScore] : documents)
        m_tree.Model().AddOpenDocument(strName, pScore);
    m_tree.Refresh();
}

void CMapScrStrucTree::CreateDocList(CScrStrucTree& tree, CMyList<CScrStrucDoc>& list)
{
    tree.Model().CreateDocList(list);
}

} // namespace vq
