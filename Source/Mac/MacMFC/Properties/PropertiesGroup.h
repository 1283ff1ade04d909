#pragma once
// A titled group of property items on a page of the properties dialog. The group lists its
// items by id; the property set owns them.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <map>

namespace vq {

class CPropertiesPage;
class CPropertyItem;

class CPropertiesGroup
{
public:
    CPropertiesGroup(CPropertiesPage* pPage, const CString& strTitle, uint32_t nTitleID, const CRect& rect);
    CPropertiesGroup(const CPropertiesGroup&) = delete;
    CPropertiesGroup& operator=(const CPropertiesGroup&) = delete;

    CPropertiesPage* GetPage() const { return m_pPage; }
    const CString& GetTitle() const { return m_strTitle; }
    uint32_t GetTitleID() const { return m_nTitleID; }
    const CRect& GetRect() const { return m_rect; }
    const std::map<uint32_t, CPropertyItem*>& GetItems() const { return m_items; }

    // Enters the pair unless the id is taken; false when it was (the first entry stays).
    bool AddItem(uint32_t nID, CPropertyItem* pItem);

    // Every item's ShowDialogItem, in id order.
    void ShowDialogGroup(int nCmdShow);
    // Every item forgets its dialog controls.
    void DestroyDialogGroup();

private:
    CPropertiesPage* m_pPage;
    CString m_strTitle;
    uint32_t m_nTitleID;
    CRect m_rect;
    std::map<uint32_t, CPropertyItem*> m_items;
};

} // namespace vq
