#include "Mac/MacMFC/Properties/PMGenerator.h"

#include "Mac/MacMFC/CoreLogging.h"

#include "Mac/MacMFC/Properties/PropertiesGroup.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"

namespace vq {

CPMGenerator::CPMGenerator() = default;

CPMGenerator::~CPMGenerator() = default;

void CPMGenerator::SetPM(CPropertiesManager* pManager)
{
    m_pManager = pManager;
    m_pPage = nullptr;
    m_nPageCounter = 0;
    m_pGroup = nullptr;
    m_nGroupCounter = 0;
    m_pItem = nullptr;
}

// Pages and groups.

void CPMGenerator::PlacePage(std::unique_ptr<CPropertiesPage> pPage)
{
    m_pPage = pPage.get();
    if (!m_pManager) {
        m_unplacedPages.push_back(std::move(pPage));
        return;
    }
    if (m_pManager->AddPage(static_cast<uint32_t>(m_nPageCounter), m_pPage))
        pPage.release();
    else
        m_unplacedPages.push_back(std::move(pPage));
    ++m_nPageCounter;
}

void CPMGenerator::CreatePage(uint32_t nTitleID)
{
    PlacePage(std::make_unique<CPropertiesPage>(m_pManager, CString(), nTitleID));
}

void CPMGenerator::CreatePage(const CString& strTitle)
{
    PlacePage(std::make_unique<CPropertiesPage>(m_pManager, strTitle, 0));
}

void CPMGenerator::PlaceGroup(std::unique_ptr<CPropertiesGroup> pGroup)
{
    m_pGroup = pGroup.get();
    if (!m_pPage) {
        m_unplacedGroups.push_back(std::move(pGroup));
        return;
    }
    if (m_pPage->AddGroup(static_cast<uint32_t>(m_nGroupCounter), m_pGroup))
        pGroup.release();
    else
        m_unplacedGroups.push_back(std::move(pGroup));
    ++m_nGroupCounter;
}

void CPMGenerator::CreateGroup(uint32_t nTitleID, const CRect& rect)
{
    PlaceGroup(std::make_unique<CPropertiesGroup>(m_pPage, CString(), nTitleID, rect));
}

void CPMGenerator::CreateGroup(const CString& strTitle, const CRect& rect)
{
    PlaceGroup(std::make_unique<CPropertiesGroup>(m_pPage, strTitle, 0, rect));
}

// Items.

void CPMGenerator::EnterItem(std::unique_ptr<CPropertyItem> pItem)
{
    m_pItem = pItem.get();
    if (m_pGroup)
        m_pGroup->AddItem(m_pItem->GetID(), m_pItem);
    if (m_pManager && m_pManager->AddItem(m_pItem->GetID(), m_pItem)) {
        pItem.release();
        return;
    }
    // Still the current item: the controls declared next belong to it.
    m_unplacedItems.push_back(std::move(pItem));
}

template <class TItem, class TValue>
void CPMGenerator::DeclareItem(std::unique_ptr<TItem> pItem, uint32_t nID, bool bFromStore, const TValue& defaultValue)
{
    pItem->SetGroup(m_pGroup);
    pItem->SetID(nID);
    if (bFromStore)
        pItem->SetValueFromRegistry(defaultValue, false);
    else
        pItem->SetValue(defaultValue);
    pItem->SetDefault(defaultValue);
    EnterItem(std::move(pItem));
}

void CPMGenerator::CreateItem_bool(uint32_t nID, bool bFromStore, bool bDefault)
{
    DeclareItem(std::make_unique<CPropertyItem_bool>(), nID, bFromStore, bDefault);
}

void CPMGenerator::CreateItem_int(uint32_t nID, bool bFromStore, int32_t nDefault)
{
    DeclareItem(std::make_unique<CPropertyItem_int>(), nID, bFromStore, nDefault);
}

void CPMGenerator::CreateItem_int64(uint32_t nID, bool bFromStore, int64_t nDefault)
{
    DeclareItem(std::make_unique<CPropertyItem_int64>(), nID, bFromStore, nDefault);
}

void CPMGenerator::CreateItem_dword(uint32_t nID, bool bFromStore, uint32_t nDefault)
{
    DeclareItem(std::make_unique<CPropertyItem_dword>(), nID, bFromStore, nDefault);
}

void CPMGenerator::CreateItem_double(uint32_t nID, bool bFromStore, double dDefault)
{
    DeclareItem(std::make_unique<CPropertyItem_double>(), nID, bFromStore, dDefault);
}

void CPMGenerator::CreateItem_font(uint32_t nID, bool bFromStore, const tagLOGFONTA& lfDefault)
{
    DeclareItem(std::make_unique<CPropertyItem_font>(), nID, bFromStore, lfDefault);
}

void CPMGenerator::CreateItem_binary(uint32_t nID, bool bFromStore, const std::vector<uint8_t>& defaultValue)
{
    DeclareItem(std::make_unique<CPropertyItem_binary>(), nID, bFromStore, defaultValue);
}

void CPMGenerator::CreateItem_string(uint32_t nID, bool bFromStore, const CString& strDefault, bool bEmptyIsDefault)
{
    auto pItem = std::make_unique<CPropertyItem_string>();
    pItem->SetGroup(m_pGroup);
    pItem->SetID(nID);
    if (bFromStore)
        pItem->SetValueFromRegistry(strDefault, false, bEmptyIsDefault);
    else
        pItem->SetValue(strDefault);
    pItem->SetDefault(strDefault);
    EnterItem(std::move(pItem));
}

void CPMGenerator::CreateItem_filepath(uint32_t nID, bool bFromStore, const CString& strDefault)
{
    auto pItem = std::make_unique<CPropertyItem_filepath>();
    pItem->SetGroup(m_pGroup);
    pItem->SetID(nID);
    if (bFromStore)
        pItem->SetValueFromRegistry(strDefault, false, false);
    else
        pItem->SetValue(strDefault);
    pItem->SetDefault(strDefault);
    EnterItem(std::move(pItem));
}

void CPMGenerator::CreateItem_command(uint32_t nID, uint32_t nCommandID)
{
    auto pItem = std::make_unique<CPropertyItem_command>();
    pItem->SetGroup(m_pGroup);
    pItem->SetID(nID);
    pItem->SetCommandID(nCommandID);
    EnterItem(std::move(pItem));
}

// Controls.

CString CPMGenerator::CaptionText(uint32_t nCaptionID)
{
    CString strText;
    if (nCaptionID != 0)
        strText.LoadStringA(nCaptionID);
    return strText;
}

SWndDescr* CPMGenerator::AddControl(WndType kind, const CRect& rect, uint32_t nRole, int32_t nRadioValue)
{
    if (!m_pItem)
        return nullptr;
    auto pDescr = std::make_unique<SWndDescr>();
    pDescr->nKind = kind;
    pDescr->nRadioValue = nRadioValue;
    pDescr->rect = rect;
    pDescr->nPage = m_nPageCounter - 1;
    const uint32_t nItemID = m_pItem->GetID();
    if (nRole == SWndDescr::kRoleValue) {
        pDescr->nControlID = kind == kWndRadio ? nItemID + static_cast<uint32_t>(nRadioValue) : nItemID;
        m_pItem->SetValueControlKind(kind);
    } else if (nRole == SWndDescr::kRoleAux)
        pDescr->nControlID = kind == kWndRadio ? SWndDescr::kNoControlID : nItemID + SWndDescr::kAuxIDBit;
    else
        pDescr->nControlID = kind == kWndStatic ? 0 : SWndDescr::kNoControlID;
    SWndDescr* pAdded = pDescr.get();
    m_pItem->AddDescriptor(std::move(pDescr));
    return pAdded;
}

void CPMGenerator::ItemStatic(uint32_t nCaptionID, const CRect& rect, uint32_t nRole, uint32_t nStaticStyle,
                              uint32_t nColor)
{
    if (m_pItem)
        ItemStatic(CaptionText(nCaptionID), rect, nRole, nStaticStyle, nColor);
}

void CPMGenerator::ItemStatic(const CString& strCaption, const CRect& rect, uint32_t nRole, uint32_t nStaticStyle,
                              uint32_t nColor)
{
    if (SWndDescr* pDescr = AddControl(kWndStatic, rect, nRole)) {
        pDescr->texts.push_back(strCaption);
        pDescr->nStaticStyle = nStaticStyle;
        pDescr->nStaticColor = nColor;
    }
}

void CPMGenerator::ItemButton(uint32_t nCaptionID, const CRect& rect, uint32_t nRole)
{
    if (m_pItem)
        ItemButton(CaptionText(nCaptionID), rect, nRole);
}

void CPMGenerator::ItemButton(const CString& strCaption, const CRect& rect, uint32_t nRole)
{
    if (SWndDescr* pDescr = AddControl(kWndButton, rect, nRole))
        pDescr->texts.push_back(strCaption);
}

void CPMGenerator::ItemCheck(uint32_t nCaptionID, const CRect& rect, uint32_t nRole)
{
    if (m_pItem)
        ItemCheck(CaptionText(nCaptionID), rect, nRole);
}

void CPMGenerator::ItemCheck(const CString& strCaption, const CRect& rect, uint32_t nRole)
{
    if (SWndDescr* pDescr = AddControl(kWndCheck, rect, nRole))
        pDescr->texts.push_back(strCaption);
}

void CPMGenerator::ItemRadio(uint32_t nCaptionID, const CRect& rect, uint32_t nRole, int32_t nValue)
{
    if (m_pItem)
        ItemRadio(CaptionText(nCaptionID), rect, nRole, nValue);
}

void CPMGenerator::ItemRadio(const CString& strCaption, const CRect& rect, uint32_t nRole, int32_t nValue)
{
    if (SWndDescr* pDescr = AddControl(kWndRadio, rect, nRole, nValue))
        pDescr->texts.push_back(strCaption);
}

void CPMGenerator::ItemEdit(const CRect& rect, uint32_t nRole, WndType companion, int32_t nMin, int32_t nMax,
                            const CRect& rect2, uint32_t nCompanionCaptionID)
{
    if (m_pItem)
        ItemEdit(rect, nRole, companion, nMin, nMax, rect2, CaptionText(nCompanionCaptionID));
}

void CPMGenerator::ItemEdit(const CRect& rect, uint32_t nRole, WndType companion, int32_t nMin, int32_t nMax,
                            const CRect& rect2, const CString& strCompanionCaption)
{
    if (SWndDescr* pDescr = AddControl(kWndEdit, rect, nRole)) {
        pDescr->companion = companion;
        pDescr->nMin = nMin;
        pDescr->nMax = nMax;
        pDescr->rect2 = rect2;
        if (!strCompanionCaption.IsEmpty())
            pDescr->texts.push_back(strCompanionCaption);
    }
}

void CPMGenerator::ItemSpin(const CRect& rect, uint32_t nRole, int32_t nMin, int32_t nMax)
{
    if (SWndDescr* pDescr = AddControl(kWndSpin, rect, nRole)) {
        pDescr->nMin = nMin;
        pDescr->nMax = nMax;
    }
}

void CPMGenerator::ItemSpin(const CRect& rect, uint32_t nRole, double dMin, double dMax)
{
    if (SWndDescr* pDescr = AddControl(kWndDoubleSpin, rect, nRole)) {
        pDescr->dMin = dMin;
        pDescr->dMax = dMax;
    }
}

void CPMGenerator::ItemCombo(const std::vector<uint32_t>& entryIDs, const CRect& rect, uint32_t nRole, bool bSorted)
{
    if (!m_pItem)
        return;
    std::vector<CString> entries;
    entries.reserve(entryIDs.size());
    for (const uint32_t nEntryID : entryIDs)
        entries.push_back(CaptionText(nEntryID));
    ItemCombo(entries, rect, nRole, bSorted);
}

void CPMGenerator::ItemCombo(const std::vector<CString>& entries, const CRect& rect, uint32_t nRole, bool bSorted)
{
    if (SWndDescr* pDescr = AddControl(kWndCombo, rect, nRole)) {
        pDescr->bSorted = bSorted;
        pDescr->texts = entries;
    }
}

void CPMGenerator::ItemSlider(const CRect& rect, int32_t nMin, int32_t nMax, uint32_t nRole, WndType companion,
                              const CRect& rect2, const CString& strFormat)
{
    if (SWndDescr* pDescr = AddControl(kWndSlider, rect, nRole)) {
        pDescr->companion = companion;
        pDescr->nMin = nMin;
        pDescr->nMax = nMax;
        pDescr->rect2 = rect2;
        if (!strFormat.IsEmpty())
            pDescr->texts.push_back(strFormat);
    }
}

void CPMGenerator::PutItemToRegistry()
{
    if (m_pItem && !m_pItem->PutValueToRegistry())
        qCWarning(lcCore) << "The settings store refused property" << m_pItem->GetID();
}

} // namespace vq
