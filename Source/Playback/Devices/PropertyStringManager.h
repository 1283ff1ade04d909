#pragma once
// A sound setting kept as one text in a hidden string property of the global properties owner:
// items separated by ";", each a short tuple of fields. There is no escaping, so a field cannot
// hold ";" or its store's field separator. A store is a plain value, loaded, changed and saved
// whole; the property is the only lasting copy.

#include <cstdint>
#include <string>

namespace vq {

class CPropertyStringManager
{
public:
    explicit CPropertyStringManager(uint32_t nPropertyId) : m_nPropertyId(nPropertyId) {}

    // Fills the record from the property's text (a missing property reads as the empty text).
    void Load();
    // Stores the record's text as the property; false when the settings store refused it (full
    // or read-only), when the text lasts only until the program ends.
    bool Save() const;

    virtual void Parse(const std::string& text) = 0;
    virtual std::string Compose() const = 0;

    uint32_t GetPropertyId() const { return m_nPropertyId; }

    static constexpr char kItemSeparator = ';';

protected:
    // Stores are never deleted through the base.
    ~CPropertyStringManager() = default;
    CPropertyStringManager(const CPropertyStringManager&) = default;
    CPropertyStringManager& operator=(const CPropertyStringManager&) = default;

private:
    uint32_t m_nPropertyId;
};

} // namespace vq
