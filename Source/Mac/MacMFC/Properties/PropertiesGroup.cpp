#include "Mac/MacMFC/Properties/PropertiesGroup.h"

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"

namespace vq {

namespace {

constexpr uint32_t kStyleGroupBox = 0x50010000 | CButton::kStyleGroupBox;
constexpr uint32_t kGroupBoxID = static_cast<uint32_t>(-1);
constexpr int kHide = 0;
// Where the items of a group start inside its box.
constexpr int kItemsLeft = 9;
constexpr int kItemsTop = 20;

} // namespace

CPropertiesGroup::CPropertiesGroup(CPropertiesPage* pPage, const CString& strTitle, uint32_t nTitleID,
                                   const CRect& rect)
    : m_pPage(pPage), m_strTitle(strTitle), m_nTitleID(nTitleID), m_rect(rect)
{
}

CPropertiesGroup::~CPropertiesGroup() = default;

bool CPropertiesGroup::AddItem(uint32_t nID, CPropertyItem* pItem)
{
    return m_items.emplace(nID, pItem).second;
}

void CPropertiesGroup::CreateDialogGroup(CWnd* pDialog, int x, int y, CFont* pFont)
{
    m_rect.OffsetRect(x, y);
    auto pBox = std::make_unique<CButton>();
    if (pBox->Create(CString::LoadString_(m_nTitleID).GetString(), kStyleGroupBox, m_rect, pDialog, kGroupBoxID))
    {
        if (pFont)
            pBox->SetFont(pFont);
        pBox->ShowWindow(kHide);
        m_groupBoxes.push_back(std::move(pBox));
    }
    for (const auto& [nID, pItem] : m_items)
        pItem->CreateDialogItem(pDialog, m_rect.left + kItemsLeft, m_rect.top + kItemsTop, pFont);
}

void CPropertiesGroup::ShowDialogGroup(int nCmdShow)
{
    for (const auto& [nID, pItem] : m_items)
        pItem->ShowDialogItem(nCmdShow);
    for (const std::unique_ptr<CButton>& pBox : m_groupBoxes)
        pBox->ShowWindow(nCmdShow);
}

void CPropertiesGroup::DestroyDialogGroup()
{
    for (const auto& [nID, pItem] : m_items)
        pItem->DestroyDialogItem();
    m_groupBoxes.clear();
}

} // namespace vq
