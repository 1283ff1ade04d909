#include "Mac/MacMFC/Properties/PropertiesManager.h"

#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/CoreLogging.h"
#include "Mac/MacMFC/IO/ZAZStream.h"
#include "Mac/MacMFC/Properties/PropertiesDialog.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"

#include <QtCore/QtGlobal>

namespace vq {

namespace {

const char kErrorText[] = "error";

// An object or command item writes no record, so after its id the next id begins, whose first
// byte is 0 for every id below 2^24.
constexpr uint8_t kNoRecord = 0;

PropertiesDialogRunner g_pfnDialogRunner = nullptr;

} // namespace

CPropertiesManager::CPropertiesManager(bool bStored) : m_bStored(bStored) {}

CPropertiesManager::~CPropertiesManager()
{
    for (const auto& [nIndex, pPage] : m_pages)
        delete pPage;
    for (const auto& [nID, pItem] : m_items)
        delete pItem;
}

const std::vector<uint8_t>& CPropertiesManager::EmptyBinary()
{
    static const std::vector<uint8_t> empty;
    return empty;
}

CPropertyItem* CPropertiesManager::GetItem(uint32_t nID) const
{
    const auto it = m_items.find(nID);
    return it == m_items.end() ? nullptr : it->second;
}

bool CPropertiesManager::AddPage(uint32_t nIndex, CPropertiesPage* pPage)
{
    return m_pages.emplace(nIndex, pPage).second;
}

bool CPropertiesManager::AddItem(uint32_t nID, CPropertyItem* pItem)
{
    return m_items.emplace(nID, pItem).second;
}

template <class TItem>
TItem* CPropertiesManager::FindTyped(uint32_t nID, uint32_t nType) const
{
    CPropertyItem* pItem = GetItem(nID);
    if (!pItem || pItem->GetType() != nType)
        return nullptr;
    return static_cast<TItem*>(pItem);
}

bool CPropertiesManager::Store(CPropertyItem* pItem) const
{
    if (!m_bStored || pItem->PutValueToRegistry())
        return true;
    qCWarning(lcCore) << "The settings store refused property" << pItem->GetID();
    return false;
}

// Typed access.

bool CPropertiesManager::GetPropertyValue_bool(uint32_t nID) const
{
    const auto* pItem = FindTyped<CPropertyItem_bool>(nID, CPropertyItem::kTypeBool);
    return pItem ? pItem->GetValue() : false;
}

int32_t CPropertiesManager::GetPropertyValue_int(uint32_t nID) const
{
    const auto* pItem = FindTyped<CPropertyItem_int>(nID, CPropertyItem::kTypeInt);
    return pItem ? pItem->GetValue() : -1;
}

int64_t CPropertiesManager::GetPropertyValue_int64(uint32_t nID) const
{
    const auto* pItem = FindTyped<CPropertyItem_int64>(nID, CPropertyItem::kTypeInt64);
    return pItem ? pItem->GetValue() : -1;
}

double CPropertiesManager::GetPropertyValue_double(uint32_t nID) const
{
    const auto* pItem = FindTyped<CPropertyItem_double>(nID, CPropertyItem::kTypeDouble);
    return pItem ? pItem->GetValue() : -1.0;
}

CString CPropertiesManager::GetPropertyValue_string(uint32_t nID) const
{
    const auto* pItem = FindTyped<CPropertyItem_string>(nID, CPropertyItem::kTypeString);
    return pItem ? pItem->GetValue() : CString(kErrorText);
}

CString CPropertiesManager::GetPropertyValue_filepath(uint32_t nID) const
{
    const auto* pItem = FindTyped<CPropertyItem_string>(nID, CPropertyItem::kTypeFilePath);
    return pItem ? pItem->GetValue() : CString(kErrorText);
}

tagLOGFONTA CPropertiesManager::GetPropertyValue_font(uint32_t nID) const
{
    const auto* pItem = FindTyped<CPropertyItem_font>(nID, CPropertyItem::kTypeFont);
    return pItem ? pItem->GetValue() : tagLOGFONTA{};
}

uint32_t CPropertiesManager::GetPropertyValue_dword(uint32_t nID) const
{
    const auto* pItem = FindTyped<CPropertyItem_dword>(nID, CPropertyItem::kTypeDword);
    return pItem ? pItem->GetValue() : 0;
}

const std::vector<uint8_t>& CPropertiesManager::GetPropertyValue_binary(uint32_t nID) const
{
    const auto* pItem = FindTyped<CPropertyItem_binary>(nID, CPropertyItem::kTypeBinary);
    return pItem ? pItem->GetValue() : EmptyBinary();
}

void CPropertiesManager::SetPropertyValue_bool(uint32_t nID, bool bValue)
{
    if (auto* pItem = FindTyped<CPropertyItem_bool>(nID, CPropertyItem::kTypeBool)) {
        pItem->SetValue(bValue);
        Store(pItem);
    }
}

void CPropertiesManager::SetPropertyValue_int(uint32_t nID, int32_t nValue)
{
    if (auto* pItem = FindTyped<CPropertyItem_int>(nID, CPropertyItem::kTypeInt)) {
        pItem->SetValue(nValue);
        Store(pItem);
    }
}

void CPropertiesManager::SetPropertyValue_int64(uint32_t nID, int64_t nValue)
{
    if (auto* pItem = FindTyped<CPropertyItem_int64>(nID, CPropertyItem::kTypeInt64)) {
        pItem->SetValue(nValue);
        Store(pItem);
    }
}

void CPropertiesManager::SetPropertyValue_double(uint32_t nID, double dValue)
{
    if (auto* pItem = FindTyped<CPropertyItem_double>(nID, CPropertyItem::kTypeDouble)) {
        pItem->SetValue(dValue);
        Store(pItem);
    }
}

bool CPropertiesManager::SetPropertyValue_string(uint32_t nID, const CString& strValue)
{
    if (auto* pItem = FindTyped<CPropertyItem_string>(nID, CPropertyItem::kTypeString)) {
        pItem->SetValue(strValue);
        return Store(pItem);
    }
    return true;
}

void CPropertiesManager::SetPropertyValue_filepath(uint32_t nID, const CString& strValue)
{
    if (auto* pItem = FindTyped<CPropertyItem_string>(nID, CPropertyItem::kTypeFilePath)) {
        pItem->SetValue(strValue);
        Store(pItem);
    }
}

void CPropertiesManager::SetPropertyValue_font(uint32_t nID, const tagLOGFONTA& lfValue)
{
    if (auto* pItem = FindTyped<CPropertyItem_font>(nID, CPropertyItem::kTypeFont)) {
        pItem->SetValue(lfValue);
        Store(pItem);
    }
}

void CPropertiesManager::SetPropertyValue_dword(uint32_t nID, uint32_t nValue)
{
    if (auto* pItem = FindTyped<CPropertyItem_dword>(nID, CPropertyItem::kTypeDword)) {
        pItem->SetValue(nValue);
        Store(pItem);
    }
}

void CPropertiesManager::SetPropertyValue_binary(uint32_t nID, const std::vector<uint8_t>& value)
{
    if (auto* pItem = FindTyped<CPropertyItem_binary>(nID, CPropertyItem::kTypeBinary)) {
        pItem->SetValue(value);
        Store(pItem);
    }
}

void CPropertiesManager::SwitchPropertyValue_bool(uint32_t nID)
{
    if (auto* pItem = FindTyped<CPropertyItem_bool>(nID, CPropertyItem::kTypeBool))
        pItem->SetValue(!pItem->GetValue());
}

// Whole set.

void CPropertiesManager::UpdateValues(bool bCommit)
{
    for (const auto& [nID, pItem] : m_items)
        pItem->UpdateValue(bCommit);
}

void CPropertiesManager::RestoreDefault()
{
    for (const auto& [nID, pItem] : m_items)
        pItem->RestoreDefault();
}

void CPropertiesManager::RestoreFromRegistry(bool bTemp)
{
    for (const auto& [nID, pItem] : m_items)
        pItem->SetValueFromRegistry(bTemp);
}

void CPropertiesManager::PutItemsToRegistry()
{
    if (!m_bStored)
        return;
    // Every item lives in one section: the store is written once for all of them.
    const CAppProfile::CBatchedWrites batch(CAppProfile::Current(), CPropertyItem::kSection);
    for (const auto& [nID, pItem] : m_items)
        Store(pItem);
}

int CPropertiesManager::DialogDoModal(CWnd* pParent, bool bDocument, int nPage)
{
    const PropertiesDialogRunner pfnRunner = GetPropertiesDialogRunner();
    if (pfnRunner == nullptr) {
        qCWarning(lcCore) << "No properties dialog in this program";
        return -1;
    }
    UpdateValues(false);
    return pfnRunner(this, pParent, &m_items, bDocument, nPage, m_strDialogCaption);
}

void SetPropertiesDialogRunner(PropertiesDialogRunner pfnRunner)
{
    g_pfnDialogRunner = pfnRunner;
}

PropertiesDialogRunner GetPropertiesDialogRunner()
{
    return g_pfnDialogRunner;
}

void CPropertiesManager::Save(IZAZWriter& saver) const
{
    for (const auto& [nID, pItem] : m_items) {
        if (nID == 0) {
            // Id 0 ends a block: written, it would cut the block short and the rest of the
            // record would be read as the fields after it.
            qCWarning(lcCore, "Property with id 0 is not saved");
            continue;
        }
        saver.AddNumber(nID);
        pItem->Save(saver);
    }
    saver.AddNumber(uint32_t{0});
}

void CPropertiesManager::Load(IZAZReader& loader)
{
    for (;;) {
        uint32_t nID = 0;
        loader.GetNumber(nID);
        if (nID == 0)
            return;
        if (CPropertyItem* pItem = GetItem(nID)) {
            pItem->Load(loader);
            continue;
        }
        if (loader.GetBytesLeft() == 0)
            return;
        uint8_t nType = 0;
        loader.GetNumberFromPos(&nType, loader.GetPosition(), 1);
        if (nType == kNoRecord)
            continue;
        const std::unique_ptr<CPropertyItem> pSkipped = CreatePropertyItemForRecord(nType);
        if (!pSkipped) {
            // Without a known type the record's length is unknown, and reading on would take
            // its bytes for ids.
            qCWarning(lcCore,
                      "Property block: record of unknown type %u after id %u; the rest of the block is not read",
                      static_cast<unsigned>(nType), static_cast<unsigned>(nID));
            return;
        }
        pSkipped->Load(loader);
    }
}

} // namespace vq
