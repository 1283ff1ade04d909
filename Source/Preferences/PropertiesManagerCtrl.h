#pragma once
// The title of the properties dialog's page area: the text of the page list's current row in
// white on blue.

#include "Mac/MacMFC/Controls/Static.h"

namespace vq {

class CDC;
class CListBox;

class CPropertiesManagerCtrl : public CStatic
{
    DECLARE_DYNAMIC(CPropertiesManagerCtrl)

public:
    CPropertiesManagerCtrl();
    ~CPropertiesManagerCtrl() override;

    // The page list whose current row is the title; not owned.
    void SetPageList(CListBox* pList) { m_pList = pList; }
    CListBox* GetPageList() const { return m_pList; }

    void OnDraw(CDC* pDC) override;

    DECLARE_MESSAGE_MAP()

private:
    CListBox* m_pList = nullptr;
};

} // namespace vq
