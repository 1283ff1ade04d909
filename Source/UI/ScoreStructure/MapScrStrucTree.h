#pragma once
// Binds the score-structure editor's tree to the open scores and reads the documents to create
// back out of it.

#include "Mac/MacMFC/String.h"
#include "Score/Structure/ScrStrucDoc.h"

#include <utility>
#include <vector>

namespace vq {

class CScore;
class CScrStrucTree;

class CMapScrStrucTree
{
public:
    explicit CMapScrStrucTree(CScrStrucTree& tree);
    ~CMapScrStrucTree();
    CMapScrStrucTree(const CMapScrStrucTree&) = delete;
    CMapScrStrucTree& operator=(const CMapScrStrucTree&) = delete;

    // Every open score document of the application, by its title, as original items.
    void Init();
    // The given scores as original items, in order.
    void Init(const std::vector<std::pair<CString, CScore*>>& documents);
    // The documents to create, each with its score parts, parts and voices.
    void CreateDocList(CScrStrucTree& tree, CMyList<CScrStrucDoc>& list);

private:
    CScrStrucTree& m_tree;
};

} // namespace vq
