// The members of the property set, its pages and groups that work on an open dialog's widgets.

#include "Mac/MacMFC/Properties/PropertiesManager.h"

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/Properties/PropertiesGroup.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/String.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>

namespace vq {

namespace {

constexpr uint32_t kStyleGroupBox = 0x50010000 | CButton::kStyleGroupBox;
constexpr uint32_t kGroupBoxID = static_cast<uint32_t>(-1);
constexpr int kHide = 0;
// Where the items of a group start inside its box.
constexpr int kItemsLeft = 9;
constexpr int kItemsTop = 20;

} // namespace

void CPropertiesManager::FillPages(QListWidget* pList, QStackedWidget* pStack,
                                   const std::map<uint32_t, std::unique_ptr<QWidget>>& forms) const
{
    for (const auto& [nIndex, pPage] : m_pages) {
        pList->addItem(static_cast<QString>(CString::LoadString_(pPage->GetTitleID())));
        const auto it = forms.find(pPage->GetTitleID());
        // A form stays the map's; the stack only shows it.
        pStack->addWidget(it != forms.end() && it->second ? it->second.get() : new QWidget);
    }
}

void CPropertiesManager::FillPagesList(QListWidget* pList) const
{
    for (const auto& [nIndex, pPage] : m_pages)
        pList->addItem(static_cast<QString>(CString::LoadString_(pPage->GetTitleID())));
}

void CPropertiesManager::UpdateAuxControls(IPropertiesDialog* pDialog)
{
    for (const auto& [nID, pItem] : m_items)
        pItem->UpdateAuxControls(pDialog);
}

void CPropertiesManager::PaintAuxControls(IPropertiesDialog* pDialog, CDC* pDC)
{
    for (const auto& [nID, pItem] : m_items)
        pItem->PaintAuxControls(pDialog, pDC);
}

void CPropertiesManager::CreateDialogPages(CWnd* pDialog, int x, int y, CFont* pFont)
{
    for (const auto& [nIndex, pPage] : m_pages)
        pPage->CreateDialogPage(pDialog, x, y, pFont);
}

void CPropertiesManager::ShowDialogPage(uint32_t nIndex)
{
    for (const auto& [nPageIndex, pPage] : m_pages)
        pPage->ShowDialogPage(nPageIndex == nIndex ? kShowPage : kHidePage);
}

void CPropertiesManager::DestroyDialogPages()
{
    for (const auto& [nIndex, pPage] : m_pages)
        pPage->DestroyDialogPage();
}

// Property block.

void CPropertiesPage::CreateDialogPage(CWnd* pDialog, int x, int y, CFont* pFont)
{
    for (const auto& [nIndex, pGroup] : m_groups)
        pGroup->CreateDialogGroup(pDialog, x, y, pFont);
}

void CPropertiesPage::ShowDialogPage(int nCmdShow)
{
    for (const auto& [nIndex, pGroup] : m_groups)
        pGroup->ShowDialogGroup(nCmdShow);
}

void CPropertiesPage::DestroyDialogPage()
{
    for (const auto& [nIndex, pGroup] : m_groups)
        pGroup->DestroyDialogGroup();
}

void CPropertiesGroup::CreateDialogGroup(CWnd* pDialog, int x, int y, CFont* pFont)
{
    m_rect.OffsetRect(x, y);
    auto pBox = std::make_unique<CButton>();
    if (pBox->Create(CString::LoadString_(m_nTitleID).GetString(), kStyleGroupBox, m_rect, pDialog, kGroupBoxID)) {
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
    for (const std::unique_ptr<CObject>& pBox : m_groupBoxes)
        static_cast<CButton*>(pBox.get())->ShowWindow(nCmdShow);
}

void CPropertiesGroup::DestroyDialogGroup()
{
    for (const auto& [nID, pItem] : m_items)
        pItem->DestroyDialogItem();
    m_groupBoxes.clear();
}

} // namespace vq
