#include "Mac/MacMFC/Properties/PropertyItem.h"

#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/IO/ZAZStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vq {

namespace {

constexpr size_t kFaceNameBytes = sizeof(tagLOGFONTA::lfFaceName);

// Raw record bytes from outside (the settings store, an old file) may lack the face name's
// terminator; every reader of the record relies on it.
void TerminateFaceName(tagLOGFONTA& font)
{
    font.lfFaceName[kFaceNameBytes - 1] = '\0';
}

void CopyRawFont(const uint8_t* pBytes, size_t nBytes, tagLOGFONTA& font)
{
    std::memcpy(&font, pBytes, std::min(nBytes, CPropertyItem_font::kRecordBytes));
    TerminateFaceName(font);
}

uint8_t ReadByte(IZAZReader& loader)
{
    uint8_t value = 0;
    loader.GetNumber(value);
    return value;
}

// A number that files up to version 527 hold in one byte, later ones in four.
int32_t ReadVersionedNumber(IZAZReader& loader)
{
    if (loader.GetVersion() <= CPropertyItem::kLastOneByteNumberVersion)
        return ReadByte(loader);
    int32_t value = 0;
    loader.GetNumber(value);
    return value;
}

} // namespace

// Base.

CPropertyItem::CPropertyItem(uint32_t nType) : m_nType(nType) {}

CPropertyItem::~CPropertyItem() = default;

void CPropertyItem::Load(IZAZReader&) {}

void CPropertyItem::Save(IZAZWriter&) {}

void CPropertyItem::AddDescriptor(std::unique_ptr<SWndDescr> pDescr)
{
    m_descriptors.push_back(std::move(pDescr));
}

CString CPropertyItem::GetRegistryName() const
{
    CString strName;
    strName.Format("%x", m_nID);
    return strName;
}

void CPropertyItem::SaveType(IZAZWriter& saver) const
{
    saver.AddNumber(static_cast<uint8_t>(m_nType));
}

void CPropertyItem::SkipType(IZAZReader& loader)
{
    ReadByte(loader);
}

// bool.

bool CPropertyItem_bool::PutValueToRegistry()
{
    return CAppProfile::Current().WriteProfileInt(kSection, GetRegistryName(), m_value) != 0;
}

void CPropertyItem_bool::UpdateValue(bool bCommit)
{
    if (bCommit)
        m_value = m_tempValue != 0 ? 1 : 0;
    else
        m_tempValue = m_value;
}

void CPropertyItem_bool::RestoreDefault()
{
    m_tempValue = m_defaultValue;
}

void CPropertyItem_bool::SetValueFromRegistry(bool bTemp)
{
    SetValueFromRegistry(m_defaultValue != 0, bTemp);
}

void CPropertyItem_bool::SetValueFromRegistry(bool bDefault, bool bTemp)
{
    const int nStored = CAppProfile::Current().GetProfileInt(kSection, GetRegistryName(), bDefault ? 1 : 0);
    const uint8_t value = nStored != 0 ? 1 : 0;
    if (bTemp)
        m_tempValue = value;
    else
        m_value = value;
}

void CPropertyItem_bool::Load(IZAZReader& loader)
{
    SkipType(loader);
    m_value = ReadByte(loader) != 0 ? 1 : 0;
}

void CPropertyItem_bool::Save(IZAZWriter& saver)
{
    SaveType(saver);
    saver.AddNumber(static_cast<uint8_t>(m_value != 0 ? 1 : 0));
}

// int.

bool CPropertyItem_int::PutValueToRegistry()
{
    return CAppProfile::Current().WriteProfileInt(kSection, GetRegistryName(), m_value) != 0;
}

void CPropertyItem_int::SetValueFromRegistry(bool bTemp)
{
    SetValueFromRegistry(m_defaultValue, bTemp);
}

void CPropertyItem_int::SetValueFromRegistry(int32_t nDefault, bool bTemp)
{
    Target(bTemp) = CAppProfile::Current().GetProfileInt(kSection, GetRegistryName(), nDefault);
}

void CPropertyItem_int::Load(IZAZReader& loader)
{
    SkipType(loader);
    m_value = ReadVersionedNumber(loader);
}

void CPropertyItem_int::Save(IZAZWriter& saver)
{
    SaveType(saver);
    saver.AddNumber(m_value);
}

// dword.

bool CPropertyItem_dword::PutValueToRegistry()
{
    return CAppProfile::Current().WriteProfileInt(kSection, GetRegistryName(), static_cast<int32_t>(m_value)) != 0;
}

void CPropertyItem_dword::SetValueFromRegistry(bool bTemp)
{
    SetValueFromRegistry(m_defaultValue, bTemp);
}

void CPropertyItem_dword::SetValueFromRegistry(uint32_t nDefault, bool bTemp)
{
    Target(bTemp) = static_cast<uint32_t>(
        CAppProfile::Current().GetProfileInt(kSection, GetRegistryName(), static_cast<int32_t>(nDefault)));
}

void CPropertyItem_dword::Load(IZAZReader& loader)
{
    SkipType(loader);
    loader.GetNumber(m_value);
}

void CPropertyItem_dword::Save(IZAZWriter& saver)
{
    SaveType(saver);
    saver.AddNumber(m_value);
}

// int64.

bool CPropertyItem_int64::PutValueToRegistry()
{
    return CAppProfile::Current().WriteProfileInt64(kSection, GetRegistryName(), m_value) != 0;
}

void CPropertyItem_int64::SetValueFromRegistry(bool bTemp)
{
    SetValueFromRegistry(m_defaultValue, bTemp);
}

void CPropertyItem_int64::SetValueFromRegistry(int64_t nDefault, bool bTemp)
{
    Target(bTemp) = CAppProfile::Current().GetProfileInt64(kSection, GetRegistryName(), nDefault);
}

void CPropertyItem_int64::Load(IZAZReader& loader)
{
    SkipType(loader);
}

void CPropertyItem_int64::Save(IZAZWriter& saver)
{
    SaveType(saver);
}

// double.

int32_t CPropertyItem_double::ToStored(double dValue)
{
    // A value with two decimals has no exact binary form, so its product lands a few units in
    // the last place beside the whole number (1.16 x 100 = 115.99999999999999): such a product
    // counts as that number, or truncation would take a hundredth off on every store.
    const double dProduct = dValue * 100.0;
    const double dNearest = std::round(dProduct);
    const double dUlp = std::nextafter(std::fabs(dNearest), HUGE_VAL) - std::fabs(dNearest);
    const double dScaled = std::fabs(dProduct - dNearest) <= 4.0 * dUlp ? dNearest : std::trunc(dProduct);
    if (std::isnan(dScaled))
        return 0;
    if (dScaled >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (dScaled <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(dScaled);
}

bool CPropertyItem_double::PutValueToRegistry()
{
    return CAppProfile::Current().WriteProfileInt(kSection, GetRegistryName(), ToStored(m_value)) != 0;
}

void CPropertyItem_double::SetValueFromRegistry(bool bTemp)
{
    SetValueFromRegistry(m_defaultValue, bTemp);
}

void CPropertyItem_double::SetValueFromRegistry(double dDefault, bool bTemp)
{
    // The stored number is signed, so negative settings come back as they were written.
    const int32_t nStored = CAppProfile::Current().GetProfileInt(kSection, GetRegistryName(), ToStored(dDefault));
    Target(bTemp) = FromStored(nStored);
}

void CPropertyItem_double::Load(IZAZReader& loader)
{
    SkipType(loader);
    m_value = FromStored(ReadVersionedNumber(loader));
}

void CPropertyItem_double::Save(IZAZWriter& saver)
{
    SaveType(saver);
    saver.AddNumber(ToStored(m_value));
}

// string and file path.

bool CPropertyItem_string::PutValueToRegistry()
{
    return CAppProfile::Current().WriteProfileString(kSection, GetRegistryName(), m_value) != 0;
}

void CPropertyItem_string::SetValueFromRegistry(bool bTemp)
{
    SetValueFromRegistry(m_defaultValue, bTemp, false);
}

void CPropertyItem_string::SetValueFromRegistry(const CString& strDefault, bool bTemp, bool bEmptyIsDefault)
{
    CString strStored = CAppProfile::Current().GetProfileString(kSection, GetRegistryName(), strDefault);
    if (bEmptyIsDefault && strStored.IsEmpty())
        strStored = strDefault;
    Target(bTemp) = strStored;
}

void CPropertyItem_string::Load(IZAZReader& loader)
{
    SkipType(loader);
    m_value = loader.GetStringMFC(CEncodingConversion::kUtf8);
}

void CPropertyItem_string::Save(IZAZWriter& saver)
{
    SaveType(saver);
    saver.AddStringMFC(m_value, CEncodingConversion::kUtf8);
}

// font.

bool CPropertyItem_font::PutValueToRegistry()
{
    return CAppProfile::Current().WriteProfileBinary(kSection, GetRegistryName(),
                                                     reinterpret_cast<const uint8_t*>(&m_value),
                                                     static_cast<uint32_t>(CPropertyItem_font::kRecordBytes))
           != 0;
}

void CPropertyItem_font::SetValueFromRegistry(bool bTemp)
{
    SetValueFromRegistry(m_defaultValue, bTemp);
}

void CPropertyItem_font::SetValueFromRegistry(const tagLOGFONTA& lfDefault, bool bTemp)
{
    uint8_t* pData = nullptr;
    uint32_t nBytes = 0;
    if (!CAppProfile::Current().GetProfileBinary(kSection, GetRegistryName(), &pData, &nBytes)) {
        Target(bTemp) = lfDefault;
        return;
    }
    const std::unique_ptr<uint8_t[]> data(pData);
    if (data)
        CopyRawFont(data.get(), nBytes, Target(bTemp));
}

void CPropertyItem_font::Load(IZAZReader& loader)
{
    SkipType(loader);
    if (loader.GetVersion() <= kLastRawFontVersion) {
        const std::vector<uint8_t> raw = loader.GetBuffer();
        if (!raw.empty())
            CopyRawFont(raw.data(), raw.size(), m_value);
        return;
    }
    loader.GetNumber(m_value.lfHeight);
    loader.GetNumber(m_value.lfWidth);
    loader.GetNumber(m_value.lfEscapement);
    loader.GetNumber(m_value.lfOrientation);
    loader.GetNumber(m_value.lfWeight);
    loader.GetNumber(m_value.lfItalic);
    loader.GetNumber(m_value.lfUnderline);
    loader.GetNumber(m_value.lfStrikeOut);
    loader.GetNumber(m_value.lfCharSet);
    loader.GetNumber(m_value.lfOutPrecision);
    loader.GetNumber(m_value.lfClipPrecision);
    loader.GetNumber(m_value.lfQuality);
    loader.GetNumber(m_value.lfPitchAndFamily);
    const CString strFace = loader.GetStringMFC(CEncodingConversion::kUtf8);
    std::memset(m_value.lfFaceName, 0, kFaceNameBytes);
    std::memcpy(m_value.lfFaceName, strFace.GetString(),
                std::min(static_cast<size_t>(strFace.GetLength()), kFaceNameBytes - 1));
}

void CPropertyItem_font::Save(IZAZWriter& saver)
{
    SaveType(saver);
    saver.AddNumber(m_value.lfHeight);
    saver.AddNumber(m_value.lfWidth);
    saver.AddNumber(m_value.lfEscapement);
    saver.AddNumber(m_value.lfOrientation);
    saver.AddNumber(m_value.lfWeight);
    saver.AddNumber(m_value.lfItalic);
    saver.AddNumber(m_value.lfUnderline);
    saver.AddNumber(m_value.lfStrikeOut);
    saver.AddNumber(m_value.lfCharSet);
    saver.AddNumber(m_value.lfOutPrecision);
    saver.AddNumber(m_value.lfClipPrecision);
    saver.AddNumber(m_value.lfQuality);
    saver.AddNumber(m_value.lfPitchAndFamily);
    const size_t nFace = strnlen(m_value.lfFaceName, kFaceNameBytes);
    saver.AddStringMFC(CString(m_value.lfFaceName, static_cast<int>(nFace)), CEncodingConversion::kUtf8);
}

// binary.

bool CPropertyItem_binary::PutValueToRegistry()
{
    return CAppProfile::Current().WriteProfileBinary(kSection, GetRegistryName(), m_value.data(),
                                                     static_cast<uint32_t>(m_value.size()))
           != 0;
}

void CPropertyItem_binary::SetValueFromRegistry(bool bTemp)
{
    SetValueFromRegistry(m_defaultValue, bTemp);
}

void CPropertyItem_binary::SetValueFromRegistry(const std::vector<uint8_t>& defaultValue, bool bTemp)
{
    uint8_t* pData = nullptr;
    uint32_t nBytes = 0;
    if (!CAppProfile::Current().GetProfileBinary(kSection, GetRegistryName(), &pData, &nBytes)) {
        Target(bTemp) = defaultValue;
        return;
    }
    const std::unique_ptr<uint8_t[]> data(pData);
    if (data)
        Target(bTemp).assign(data.get(), data.get() + nBytes);
    else
        Target(bTemp).clear();
}

void CPropertyItem_binary::Load(IZAZReader& loader)
{
    SkipType(loader);
}

void CPropertyItem_binary::Save(IZAZWriter& saver)
{
    SaveType(saver);
}

// object.

std::unique_ptr<IPropertyObject> CPropertyItem_object::CloneOf(const IPropertyObject* pObject)
{
    return std::unique_ptr<IPropertyObject>(pObject ? pObject->Clone() : nullptr);
}

void CPropertyItem_object::SetValue(const IPropertyObject* pObject)
{
    m_pValue = CloneOf(pObject);
}

void CPropertyItem_object::SetDefault(const IPropertyObject* pObject)
{
    m_pDefault = CloneOf(pObject);
}

void CPropertyItem_object::SetTempValue(const IPropertyObject* pObject)
{
    m_pTempValue = CloneOf(pObject);
}

bool CPropertyItem_object::PutValueToRegistry()
{
    // The object keeps its own store and gives no answer.
    if (m_pValue)
        m_pValue->PutToRegistry(GetID());
    return true;
}

void CPropertyItem_object::UpdateValue(bool bCommit)
{
    if (bCommit)
        m_pValue = CloneOf(m_pTempValue.get());
    else
        m_pTempValue = CloneOf(m_pValue.get());
}

void CPropertyItem_object::RestoreDefault()
{
    m_pTempValue = CloneOf(m_pDefault.get());
}

void CPropertyItem_object::SetValueFromRegistry(bool bTemp)
{
    SetValueFromRegistry(m_pDefault.get(), bTemp);
}

void CPropertyItem_object::SetValueFromRegistry(IPropertyObject* pObject, bool bTemp)
{
    if (pObject)
        pObject->GetFromRegistry(GetID(), bTemp);
}

// Records.

std::unique_ptr<CPropertyItem> CreatePropertyItemForRecord(uint32_t nType)
{
    switch (nType) {
    case CPropertyItem::kTypeBool:
        return std::make_unique<CPropertyItem_bool>();
    case CPropertyItem::kTypeInt:
        return std::make_unique<CPropertyItem_int>();
    case CPropertyItem::kTypeDword:
        return std::make_unique<CPropertyItem_dword>();
    case CPropertyItem::kTypeDouble:
        return std::make_unique<CPropertyItem_double>();
    case CPropertyItem::kTypeString:
        return std::make_unique<CPropertyItem_string>();
    case CPropertyItem::kTypeFilePath:
        return std::make_unique<CPropertyItem_filepath>();
    case CPropertyItem::kTypeFont:
        return std::make_unique<CPropertyItem_font>();
    case CPropertyItem::kTypeInt64:
        return std::make_unique<CPropertyItem_int64>();
    case CPropertyItem::kTypeBinary:
        return std::make_unique<CPropertyItem_binary>();
    default:
        return nullptr;
    }
}

} // namespace vq
