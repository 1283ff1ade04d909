#pragma once
// The declaration generator: owners declare their properties in the order of the properties
// dialog (a page, a group on it, an item, the controls that show the item, the next item ...)
// and the generator turns each call into pages, groups, items and control records of the
// current set.

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Properties/WndDescr.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CPropertiesGroup;
class CPropertiesManager;
class CPropertiesPage;
class CPropertyItem;

class CPMGenerator
{
public:
    CPMGenerator();
    CPMGenerator(const CPMGenerator&) = delete;
    CPMGenerator& operator=(const CPMGenerator&) = delete;
    ~CPMGenerator();

    // Starts a declaration run into the set: no current page, group or item, counters at 0.
    void SetPM(CPropertiesManager* pManager);

    CPropertiesManager* GetPM() const { return m_pManager; }
    CPropertiesPage* GetCurrentPage() const { return m_pPage; }
    CPropertiesGroup* GetCurrentGroup() const { return m_pGroup; }
    CPropertyItem* GetCurrentItem() const { return m_pItem; }

    // A page of the current set, registered under the page counter. The current group stays.
    void CreatePage(uint32_t nTitleID);
    void CreatePage(const CString& strTitle);
    // A group on the current page, registered under the group counter, which counts the groups
    // of the whole set.
    void CreateGroup(uint32_t nTitleID, const CRect& rect);
    void CreateGroup(const CString& strTitle, const CRect& rect);

    // An item, read from the settings store (the default standing in) or set to the default,
    // entered in the current group and set unless its id is taken there; it becomes the current
    // item either way.
    void CreateItem_bool(uint32_t nID, bool bFromStore, bool bDefault);
    void CreateItem_int(uint32_t nID, bool bFromStore, int32_t nDefault);
    void CreateItem_int64(uint32_t nID, bool bFromStore, int64_t nDefault);
    void CreateItem_dword(uint32_t nID, bool bFromStore, uint32_t nDefault);
    void CreateItem_double(uint32_t nID, bool bFromStore, double dDefault);
    void CreateItem_string(uint32_t nID, bool bFromStore, const CString& strDefault, bool bEmptyIsDefault);
    void CreateItem_filepath(uint32_t nID, bool bFromStore, const CString& strDefault);
    void CreateItem_font(uint32_t nID, bool bFromStore, const tagLOGFONTA& lfDefault);
    void CreateItem_binary(uint32_t nID, bool bFromStore, const std::vector<uint8_t>& defaultValue);
    void CreateItem_command(uint32_t nID, uint32_t nCommandID);

    // Controls of the current item; nothing without one. Role 1 makes the control the item's
    // value control (control id: the item's id, a radio's plus its value), role 2 an auxiliary
    // control (the item's id + 0x4000, a radio's 0xFFFF); others get 0xFFFF, a static 0.
    // Captions given as string id 0 are empty.
    void ItemStatic(uint32_t nCaptionID, const CRect& rect, uint32_t nRole, uint32_t nStaticStyle, uint32_t nColor);
    void ItemStatic(const CString& strCaption, const CRect& rect, uint32_t nRole, uint32_t nStaticStyle,
                    uint32_t nColor);
    void ItemButton(uint32_t nCaptionID, const CRect& rect, uint32_t nRole);
    void ItemButton(const CString& strCaption, const CRect& rect, uint32_t nRole);
    void ItemCheck(uint32_t nCaptionID, const CRect& rect, uint32_t nRole);
    void ItemCheck(const CString& strCaption, const CRect& rect, uint32_t nRole);
    void ItemRadio(uint32_t nCaptionID, const CRect& rect, uint32_t nRole, int32_t nValue);
    void ItemRadio(const CString& strCaption, const CRect& rect, uint32_t nRole, int32_t nValue);
    // Companion 7 is a spin button, 2 a push button with the companion caption, both at the
    // control id + 1.
    void ItemEdit(const CRect& rect, uint32_t nRole, WndType companion, int32_t nMin, int32_t nMax,
                  const CRect& rect2 = CRect{}, uint32_t nCompanionCaptionID = 0);
    void ItemEdit(const CRect& rect, uint32_t nRole, WndType companion, int32_t nMin, int32_t nMax, const CRect& rect2,
                  const CString& strCompanionCaption);
    void ItemSpin(const CRect& rect, uint32_t nRole, int32_t nMin, int32_t nMax);
    void ItemSpin(const CRect& rect, uint32_t nRole, double dMin, double dMax);
    void ItemCombo(const std::vector<uint32_t>& entryIDs, const CRect& rect, uint32_t nRole, bool bSorted);
    void ItemCombo(const std::vector<CString>& entries, const CRect& rect, uint32_t nRole, bool bSorted);
    // Companion 1 is a value text at the control id + 1 that shows the position through the
    // format.
    void ItemSlider(const CRect& rect, int32_t nMin, int32_t nMax, uint32_t nRole, WndType companion,
                    const CRect& rect2 = CRect{}, const CString& strFormat = CString());

    // The current item writes its value to the settings store.
    void PutItemToRegistry();

private:
    static CString CaptionText(uint32_t nCaptionID);
    // A record of the current item's next control, with its id, page and rectangle; null
    // without a current item.
    SWndDescr* AddControl(WndType kind, const CRect& rect, uint32_t nRole, int32_t nRadioValue = 0);
    template <class TItem, class TValue>
    void DeclareItem(std::unique_ptr<TItem> pItem, uint32_t nID, bool bFromStore, const TValue& defaultValue);
    void PlacePage(std::unique_ptr<CPropertiesPage> pPage);
    void PlaceGroup(std::unique_ptr<CPropertiesGroup> pGroup);
    void EnterItem(std::unique_ptr<CPropertyItem> pItem);

    CPropertiesManager* m_pManager = nullptr;
    CPropertiesPage* m_pPage = nullptr;
    int32_t m_nPageCounter = 0;
    CPropertiesGroup* m_pGroup = nullptr;
    int32_t m_nGroupCounter = 0;
    CPropertyItem* m_pItem = nullptr;

    // Pages, groups and items that no set, page or set took (declared without one, or under a
    // key already taken). They stay alive, since declarations may still refer to them.
    std::vector<std::unique_ptr<CPropertiesPage>> m_unplacedPages;
    std::vector<std::unique_ptr<CPropertiesGroup>> m_unplacedGroups;
    std::vector<std::unique_ptr<CPropertyItem>> m_unplacedItems;
};

} // namespace vq
