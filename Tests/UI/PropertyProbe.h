#pragma once
// Reading and changing declared settings by id and kind, as text, for the tables of the
// property-set tests: a row names an id, its kind and its default; Read gives what the owner
// holds through the getter of that kind, WriteOther sets a value unlike the default through the
// setter of that kind. A row that reads its default and then the changed value is declared with
// that kind.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacOthers/System/MacPreferences.h"

#include <QtCore/QVariant>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vq::test {

enum class Kind
{
    Bool,
    Int,
    Dword,
    Double,
    String,
    Binary,
};

struct PropertyRow
{
    uint32_t nID;
    Kind kind;
    // Bool, Int and Dword defaults; a Double default; a String default.
    int64_t nDefault = 0;
    double dDefault = 0.0;
    std::string strDefault;
    // Hidden sets: whether the item starts from the settings store.
    bool bFromStore = true;
};

inline PropertyRow Bool(uint32_t nID, bool bDefault, bool bFromStore = true)
{
    return {nID, Kind::Bool, bDefault ? 1 : 0, 0.0, {}, bFromStore};
}
inline PropertyRow Int(uint32_t nID, int32_t nDefault, bool bFromStore = true)
{
    return {nID, Kind::Int, nDefault, 0.0, {}, bFromStore};
}
inline PropertyRow Dword(uint32_t nID, uint32_t nDefault, bool bFromStore = true)
{
    return {nID, Kind::Dword, nDefault, 0.0, {}, bFromStore};
}
inline PropertyRow Double(uint32_t nID, double dDefault)
{
    return {nID, Kind::Double, 0, dDefault, {}, true};
}
inline PropertyRow String(uint32_t nID, std::string strDefault, bool bFromStore = true)
{
    return {nID, Kind::String, 0, 0.0, std::move(strDefault), bFromStore};
}
inline PropertyRow Binary(uint32_t nID)
{
    return {nID, Kind::Binary, 0, 0.0, {}, true};
}

inline std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text = "[";
    for (uint8_t byte : bytes) {
        char sz[4];
        std::snprintf(sz, sizeof(sz), "%02x", byte);
        text += sz;
    }
    return text + "]";
}

inline std::string Quoted(const char* pszText)
{
    std::string text(1, '\'');
    text.append(pszText);
    text.push_back('\'');
    return text;
}

inline std::string NumberText(Kind kind, int64_t nValue, double dValue)
{
    char sz[32];
    switch (kind) {
    case Kind::Bool:
        return nValue != 0 ? "true" : "false";
    case Kind::Dword:
        std::snprintf(sz, sizeof(sz), "0x%06X", static_cast<unsigned>(nValue));
        return sz;
    case Kind::Double:
        std::snprintf(sz, sizeof(sz), "%.2f", dValue);
        return sz;
    default:
        return std::to_string(nValue);
    }
}

// The default as Read shows it.
inline std::string DefaultText(const PropertyRow& row)
{
    if (row.kind == Kind::String)
        return Quoted(row.strDefault.c_str());
    if (row.kind == Kind::Binary)
        return "[]";
    return NumberText(row.kind, row.nDefault, row.dDefault);
}

// The value WriteOther sets, as Read shows it.
inline const std::vector<uint8_t> kOtherBytes{0xAB, 0x00, 0xCD};
constexpr double kOtherDouble = 12.5;
inline std::string OtherText(const PropertyRow& row)
{
    switch (row.kind) {
    case Kind::Bool:
        return row.nDefault != 0 ? "false" : "true";
    case Kind::Int:
        return std::to_string(row.nDefault + 7);
    case Kind::Dword:
        return NumberText(Kind::Dword, row.nDefault ^ 0x010203, 0.0);
    case Kind::Double:
        return NumberText(Kind::Double, 0, kOtherDouble);
    case Kind::String:
        return Quoted((row.strDefault + "+").c_str());
    case Kind::Binary:
        return Hex(kOtherBytes);
    }
    return {};
}

inline std::string Read(const IPropertiesOwner& owner, bool bHidden, const PropertyRow& row)
{
    const uint32_t nID = row.nID;
    switch (row.kind) {
    case Kind::Bool:
        return NumberText(row.kind, bHidden ? owner.GetHiddenPropertyValue_bool(nID) : owner.GetPropertyValue_bool(nID),
                          0.0);
    case Kind::Int:
        return NumberText(row.kind, bHidden ? owner.GetHiddenPropertyValue_int(nID) : owner.GetPropertyValue_int(nID),
                          0.0);
    case Kind::Dword:
        return NumberText(row.kind,
                          bHidden ? owner.GetHiddenPropertyValue_dword(nID) : owner.GetPropertyValue_dword(nID), 0.0);
    case Kind::Double:
        return NumberText(row.kind, 0,
                          bHidden ? owner.GetHiddenPropertyValue_double(nID) : owner.GetPropertyValue_double(nID));
    case Kind::String: {
        const CString strValue =
            bHidden ? owner.GetHiddenPropertyValue_string(nID) : owner.GetPropertyValue_string(nID);
        return Quoted(strValue.GetString());
    }
    case Kind::Binary:
        return bHidden ? Hex(owner.GetHiddenPropertyValue_binary(nID)) : "no binary in a visible set";
    }
    return {};
}

inline void WriteOther(IPropertiesOwner& owner, bool bHidden, const PropertyRow& row)
{
    const uint32_t nID = row.nID;
    switch (row.kind) {
    case Kind::Bool:
        bHidden ? owner.SetHiddenPropertyValue_bool(nID, row.nDefault == 0)
                : owner.SetPropertyValue_bool(nID, row.nDefault == 0);
        break;
    case Kind::Int: {
        const auto nValue = static_cast<int32_t>(row.nDefault + 7);
        bHidden ? owner.SetHiddenPropertyValue_int(nID, nValue) : owner.SetPropertyValue_int(nID, nValue);
        break;
    }
    case Kind::Dword: {
        const auto nValue = static_cast<uint32_t>(row.nDefault ^ 0x010203);
        bHidden ? owner.SetHiddenPropertyValue_dword(nID, nValue) : owner.SetPropertyValue_dword(nID, nValue);
        break;
    }
    case Kind::Double:
        bHidden ? owner.SetHiddenPropertyValue_double(nID, kOtherDouble)
                : owner.SetPropertyValue_double(nID, kOtherDouble);
        break;
    case Kind::String: {
        const CString strValue((row.strDefault + "+").c_str());
        if (bHidden)
            owner.SetHiddenPropertyValue_string(nID, strValue);
        else
            owner.SetPropertyValue_string(nID, strValue);
        break;
    }
    case Kind::Binary:
        if (bHidden)
            owner.SetHiddenPropertyValue_binary(nID, kOtherBytes);
        break;
    }
}

// The value name of an id in the settings store.
inline std::string RegistryName(uint32_t nID)
{
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%x", static_cast<unsigned>(nID));
    return sz;
}

// Whether the store holds a value for the id.
inline bool IsStored(CMacPreferences& store, uint32_t nID)
{
    return store.FindDictionary("Settings") && store.GetObject(RegistryName(nID).c_str()).isValid();
}

} // namespace vq::test
