#include "Mac/MacMFC/Properties/PropertiesOwner.h"

#include "Mac/MacMFC/Properties/PMGenerator.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"

#include <initializer_list>

namespace vq {

IPropertiesOwner::IPropertiesOwner() : m_pGenerator(std::make_unique<CPMGenerator>()) {}

IPropertiesOwner::~IPropertiesOwner()
{
    // Items that no set took live in the generator and may still be listed in a set's groups,
    // so the sets go first.
    m_pProperties.reset();
    m_pHiddenProperties.reset();
    m_pGenerator.reset();
}

void IPropertiesOwner::InitializeProperties(bool bStored)
{
    m_pProperties = std::make_unique<CPropertiesManager>(bStored);
    m_pGenerator->SetPM(m_pProperties.get());
}

void IPropertiesOwner::InitializeHiddenProperties(bool bStored)
{
    m_pHiddenProperties = std::make_unique<CPropertiesManager>(bStored);
    m_pGenerator->SetPM(m_pHiddenProperties.get());
}

// Declarations.

void IPropertiesOwner::CreatePage(uint32_t nTitleID)
{
    m_pGenerator->CreatePage(nTitleID);
}

void IPropertiesOwner::CreatePage(const CString& strTitle)
{
    m_pGenerator->CreatePage(strTitle);
}

void IPropertiesOwner::CreateGroup(uint32_t nTitleID, const CRect& rect)
{
    m_pGenerator->CreateGroup(nTitleID, rect);
}

void IPropertiesOwner::CreateGroup(const CString& strTitle, const CRect& rect)
{
    m_pGenerator->CreateGroup(strTitle, rect);
}

void IPropertiesOwner::CreateItem_bool(uint32_t nID, bool bFromStore, bool bDefault)
{
    m_pGenerator->CreateItem_bool(nID, bFromStore, bDefault);
}

void IPropertiesOwner::CreateItem_int(uint32_t nID, bool bFromStore, int32_t nDefault)
{
    m_pGenerator->CreateItem_int(nID, bFromStore, nDefault);
}

void IPropertiesOwner::CreateItem_int64(uint32_t nID, bool bFromStore, int64_t nDefault)
{
    m_pGenerator->CreateItem_int64(nID, bFromStore, nDefault);
}

void IPropertiesOwner::CreateItem_dword(uint32_t nID, bool bFromStore, uint32_t nDefault)
{
    m_pGenerator->CreateItem_dword(nID, bFromStore, nDefault);
}

void IPropertiesOwner::CreateItem_double(uint32_t nID, bool bFromStore, double dDefault)
{
    m_pGenerator->CreateItem_double(nID, bFromStore, dDefault);
}

void IPropertiesOwner::CreateItem_string(uint32_t nID, bool bFromStore, const CString& strDefault, bool bEmptyIsDefault)
{
    m_pGenerator->CreateItem_string(nID, bFromStore, strDefault, bEmptyIsDefault);
}

void IPropertiesOwner::CreateItem_filepath(uint32_t nID, bool bFromStore, const CString& strDefault)
{
    m_pGenerator->CreateItem_filepath(nID, bFromStore, strDefault);
}

void IPropertiesOwner::CreateItem_font(uint32_t nID, bool bFromStore, const tagLOGFONTA& lfDefault)
{
    m_pGenerator->CreateItem_font(nID, bFromStore, lfDefault);
}

void IPropertiesOwner::CreateItem_binary(uint32_t nID, bool bFromStore, const std::vector<uint8_t>& defaultValue)
{
    m_pGenerator->CreateItem_binary(nID, bFromStore, defaultValue);
}

void IPropertiesOwner::CreateItem_command(uint32_t nID, uint32_t nCommandID)
{
    m_pGenerator->CreateItem_command(nID, nCommandID);
}

void IPropertiesOwner::ItemStatic(uint32_t nCaptionID, const CRect& rect, uint32_t nRole, uint32_t nStaticStyle,
                                  uint32_t nColor)
{
    m_pGenerator->ItemStatic(nCaptionID, rect, nRole, nStaticStyle, nColor);
}

void IPropertiesOwner::ItemStatic(const CString& strCaption, const CRect& rect, uint32_t nRole, uint32_t nStaticStyle,
                                  uint32_t nColor)
{
    m_pGenerator->ItemStatic(strCaption, rect, nRole, nStaticStyle, nColor);
}

void IPropertiesOwner::ItemCheck(uint32_t nCaptionID, const CRect& rect, uint32_t nRole)
{
    m_pGenerator->ItemCheck(nCaptionID, rect, nRole);
}

void IPropertiesOwner::ItemCheck(const CString& strCaption, const CRect& rect, uint32_t nRole)
{
    m_pGenerator->ItemCheck(strCaption, rect, nRole);
}

void IPropertiesOwner::ItemButton(uint32_t nCaptionID, const CRect& rect, uint32_t nRole)
{
    m_pGenerator->ItemButton(nCaptionID, rect, nRole);
}

void IPropertiesOwner::ItemRadio(uint32_t nCaptionID, const CRect& rect, uint32_t nRole, int32_t nValue)
{
    m_pGenerator->ItemRadio(nCaptionID, rect, nRole, nValue);
}

void IPropertiesOwner::ItemRadio(const CString& strCaption, const CRect& rect, uint32_t nRole, int32_t nValue)
{
    m_pGenerator->ItemRadio(strCaption, rect, nRole, nValue);
}

void IPropertiesOwner::ItemCombo(const std::vector<uint32_t>& entryIDs, const CRect& rect, uint32_t nRole, bool bSorted)
{
    m_pGenerator->ItemCombo(entryIDs, rect, nRole, bSorted);
}

void IPropertiesOwner::ItemCombo(const std::vector<CString>& entries, const CRect& rect, uint32_t nRole, bool bSorted)
{
    m_pGenerator->ItemCombo(entries, rect, nRole, bSorted);
}

void IPropertiesOwner::ItemEdit(const CRect& rect, uint32_t nRole, WndType companion, int32_t nMin, int32_t nMax,
                                const CRect& rect2, uint32_t nCompanionCaptionID)
{
    m_pGenerator->ItemEdit(rect, nRole, companion, nMin, nMax, rect2, nCompanionCaptionID);
}

void IPropertiesOwner::ItemSlider(const CRect& rect, int32_t nMin, int32_t nMax, uint32_t nRole, WndType companion,
                                  const CRect& rect2, const CString& strFormat)
{
    m_pGenerator->ItemSlider(rect, nMin, nMax, nRole, companion, rect2, strFormat);
}

void IPropertiesOwner::ItemSpin(const CRect& rect, uint32_t nRole, int32_t nMin, int32_t nMax)
{
    m_pGenerator->ItemSpin(rect, nRole, nMin, nMax);
}

void IPropertiesOwner::ItemSpin(const CRect& rect, uint32_t nRole, double dMin, double dMax)
{
    m_pGenerator->ItemSpin(rect, nRole, dMin, dMax);
}

void IPropertiesOwner::Register()
{
    m_pGenerator->PutItemToRegistry();
}

void IPropertiesOwner::SetPropertiesDialogCaption(const CString& strCaption)
{
    if (m_pProperties)
        m_pProperties->SetDialogCaption(strCaption);
}

// Values.

bool IPropertiesOwner::GetPropertyValue_bool(uint32_t nID) const
{
    return m_pProperties ? m_pProperties->GetPropertyValue_bool(nID) : false;
}

int32_t IPropertiesOwner::GetPropertyValue_int(uint32_t nID) const
{
    return m_pProperties ? m_pProperties->GetPropertyValue_int(nID) : 0;
}

int64_t IPropertiesOwner::GetPropertyValue_int64(uint32_t nID) const
{
    return m_pProperties ? m_pProperties->GetPropertyValue_int64(nID) : 0;
}

double IPropertiesOwner::GetPropertyValue_double(uint32_t nID) const
{
    return m_pProperties ? m_pProperties->GetPropertyValue_double(nID) : 0.0;
}

CString IPropertiesOwner::GetPropertyValue_string(uint32_t nID) const
{
    return m_pProperties ? m_pProperties->GetPropertyValue_string(nID) : CString();
}

CString IPropertiesOwner::GetPropertyValue_filepath(uint32_t nID) const
{
    return m_pProperties ? m_pProperties->GetPropertyValue_filepath(nID) : CString();
}

tagLOGFONTA IPropertiesOwner::GetPropertyValue_font(uint32_t nID) const
{
    return m_pProperties ? m_pProperties->GetPropertyValue_font(nID) : tagLOGFONTA{};
}

uint32_t IPropertiesOwner::GetPropertyValue_dword(uint32_t nID) const
{
    return m_pProperties ? m_pProperties->GetPropertyValue_dword(nID) : 0;
}

bool IPropertiesOwner::GetHiddenPropertyValue_bool(uint32_t nID) const
{
    return m_pHiddenProperties ? m_pHiddenProperties->GetPropertyValue_bool(nID) : false;
}

int32_t IPropertiesOwner::GetHiddenPropertyValue_int(uint32_t nID) const
{
    return m_pHiddenProperties ? m_pHiddenProperties->GetPropertyValue_int(nID) : 0;
}

int64_t IPropertiesOwner::GetHiddenPropertyValue_int64(uint32_t nID) const
{
    return m_pHiddenProperties ? m_pHiddenProperties->GetPropertyValue_int64(nID) : 0;
}

double IPropertiesOwner::GetHiddenPropertyValue_double(uint32_t nID) const
{
    return m_pHiddenProperties ? m_pHiddenProperties->GetPropertyValue_double(nID) : 0.0;
}

CString IPropertiesOwner::GetHiddenPropertyValue_string(uint32_t nID) const
{
    return m_pHiddenProperties ? m_pHiddenProperties->GetPropertyValue_string(nID) : CString();
}

tagLOGFONTA IPropertiesOwner::GetHiddenPropertyValue_font(uint32_t nID) const
{
    return m_pHiddenProperties ? m_pHiddenProperties->GetPropertyValue_font(nID) : tagLOGFONTA{};
}

uint32_t IPropertiesOwner::GetHiddenPropertyValue_dword(uint32_t nID) const
{
    return m_pHiddenProperties ? m_pHiddenProperties->GetPropertyValue_dword(nID) : 0;
}

const std::vector<uint8_t>& IPropertiesOwner::GetHiddenPropertyValue_binary(uint32_t nID) const
{
    return m_pHiddenProperties ? m_pHiddenProperties->GetPropertyValue_binary(nID) : CPropertiesManager::EmptyBinary();
}

void IPropertiesOwner::SetPropertyValue_bool(uint32_t nID, bool bValue)
{
    if (m_pProperties)
        m_pProperties->SetPropertyValue_bool(nID, bValue);
}

void IPropertiesOwner::SetPropertyValue_int(uint32_t nID, int32_t nValue)
{
    if (m_pProperties)
        m_pProperties->SetPropertyValue_int(nID, nValue);
}

void IPropertiesOwner::SetPropertyValue_int64(uint32_t nID, int64_t nValue)
{
    if (m_pProperties)
        m_pProperties->SetPropertyValue_int64(nID, nValue);
}

void IPropertiesOwner::SetPropertyValue_double(uint32_t nID, double dValue)
{
    if (m_pProperties)
        m_pProperties->SetPropertyValue_double(nID, dValue);
}

void IPropertiesOwner::SetPropertyValue_string(uint32_t nID, const CString& strValue)
{
    if (m_pProperties)
        m_pProperties->SetPropertyValue_string(nID, strValue);
}

void IPropertiesOwner::SetPropertyValue_filepath(uint32_t nID, const CString& strValue)
{
    if (m_pProperties)
        m_pProperties->SetPropertyValue_filepath(nID, strValue);
}

void IPropertiesOwner::SetPropertyValue_font(uint32_t nID, const tagLOGFONTA& lfValue)
{
    if (m_pProperties)
        m_pProperties->SetPropertyValue_font(nID, lfValue);
}

void IPropertiesOwner::SetPropertyValue_dword(uint32_t nID, uint32_t nValue)
{
    if (m_pProperties)
        m_pProperties->SetPropertyValue_dword(nID, nValue);
}

void IPropertiesOwner::SetHiddenPropertyValue_bool(uint32_t nID, bool bValue)
{
    if (m_pHiddenProperties)
        m_pHiddenProperties->SetPropertyValue_bool(nID, bValue);
}

void IPropertiesOwner::SetHiddenPropertyValue_int(uint32_t nID, int32_t nValue)
{
    if (m_pHiddenProperties)
        m_pHiddenProperties->SetPropertyValue_int(nID, nValue);
}

void IPropertiesOwner::SetHiddenPropertyValue_int64(uint32_t nID, int64_t nValue)
{
    if (m_pHiddenProperties)
        m_pHiddenProperties->SetPropertyValue_int64(nID, nValue);
}

void IPropertiesOwner::SetHiddenPropertyValue_double(uint32_t nID, double dValue)
{
    if (m_pHiddenProperties)
        m_pHiddenProperties->SetPropertyValue_double(nID, dValue);
}

bool IPropertiesOwner::SetHiddenPropertyValue_string(uint32_t nID, const CString& strValue)
{
    return !m_pHiddenProperties || m_pHiddenProperties->SetPropertyValue_string(nID, strValue);
}

void IPropertiesOwner::SetHiddenPropertyValue_font(uint32_t nID, const tagLOGFONTA& lfValue)
{
    if (m_pHiddenProperties)
        m_pHiddenProperties->SetPropertyValue_font(nID, lfValue);
}

void IPropertiesOwner::SetHiddenPropertyValue_dword(uint32_t nID, uint32_t nValue)
{
    if (m_pHiddenProperties)
        m_pHiddenProperties->SetPropertyValue_dword(nID, nValue);
}

void IPropertiesOwner::SetHiddenPropertyValue_binary(uint32_t nID, const std::vector<uint8_t>& value)
{
    if (m_pHiddenProperties)
        m_pHiddenProperties->SetPropertyValue_binary(nID, value);
}

void IPropertiesOwner::SwitchPropertyValue_bool(uint32_t nID)
{
    if (m_pProperties)
        m_pProperties->SwitchPropertyValue_bool(nID);
}

void IPropertiesOwner::SwitchHiddenPropertyValue_bool(uint32_t nID)
{
    if (m_pHiddenProperties)
        m_pHiddenProperties->SwitchPropertyValue_bool(nID);
}

// Whole sets.

void IPropertiesOwner::RestoreDefaultProperties()
{
    for (CPropertiesManager* pSet : {m_pProperties.get(), m_pHiddenProperties.get()}) {
        if (!pSet)
            continue;
        pSet->RestoreDefault();
        pSet->UpdateValues(true);
    }
}

int IPropertiesOwner::UserPropertiesDialog(CWnd* pParent, bool bDocument, int nPage)
{
    return m_pProperties ? m_pProperties->DialogDoModal(pParent, bDocument, nPage) : 0;
}

void IPropertiesOwner::RestoreRegistryProperties()
{
    for (CPropertiesManager* pSet : {m_pProperties.get(), m_pHiddenProperties.get()}) {
        if (!pSet)
            continue;
        pSet->RestoreFromRegistry(true);
        pSet->UpdateValues(true);
    }
}

void IPropertiesOwner::SaveProperties(IZAZWriter& saver) const
{
    if (m_pProperties)
        m_pProperties->Save(saver);
    if (m_pHiddenProperties)
        m_pHiddenProperties->Save(saver);
}

void IPropertiesOwner::LoadProperties(IZAZReader& loader)
{
    if (m_pProperties)
        m_pProperties->Load(loader);
    if (m_pHiddenProperties)
        m_pHiddenProperties->Load(loader);
}

CGProperties& CGProperties::getInstance()
{
    static CGProperties instance;
    return instance;
}

} // namespace vq
