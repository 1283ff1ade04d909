#pragma once
// A titled group of property items on a page of the properties dialog. The group lists its
// items by id; the property set owns them.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace vq {

class CButton;
class CFont;
class CPropertiesPage;
class CWnd;
class CPropertyItem;

class CPropertiesGroup
{
public:
    CPropertiesGroup(CPropertiesPage* pPage, const CString& strTitle, uint32_t nTitleID, const CRect& rect);
    ~CPropertiesGroup();
    CPropertiesGroup(const CPropertiesGroup&) = delete;
    CPropertiesGroup& operator=(const CPropertiesGroup&) = delete;

    CPropertiesPage* GetPage() const { return m_pPage; }
    const CString& GetTitle() const { return m_strTitle; }
    uint32_t GetTitleID() const { return m_nTitleID; }
    const CRect& GetRect() const { return m_rect; }
    const std::map<uint32_t, CPropertyItem*>& GetItems() const { return m_items; }

    // Enters the pair unless the id is taken; false when it was (the first entry stays).
    bool AddItem(uint32_t nID, CPropertyItem* pItem);

    // The older path: a hidden group box titled by the title id at the rectangle moved by
    // (x, y), then every item's controls from the box's inner origin, in id order.
    void CreateDialogGroup(CWnd* pDialog, int x, int y, CFont* pFont);
    // Every item's ShowDialogItem, in id order, then every group box.
    void ShowDialogGroup(int nCmdShow);
    // Every item forgets its dialog controls; the group boxes are deleted.
    void DestroyDialogGroup();
    size_t GetGroupBoxCount() const { return m_groupBoxes.size(); }

private:
    CPropertiesPage* m_pPage;
    CString m_strTitle;
    uint32_t m_nTitleID;
    CRect m_rect;
    std::map<uint32_t, CPropertyItem*> m_items;
    // The group boxes a dialog made; held as objects, so that the group's data side needs
    // nothing of the window classes.
    std::vector<std::unique_ptr<CObject>> m_groupBoxes;
};

} // namespace vq
