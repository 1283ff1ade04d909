#pragma once
// Property owners: the application and every score document carry a visible property set
// (what the properties dialog shows) and a hidden one (state the user does not edit there).
// The application's sets are stored sets, written through to the settings store; a document's
// are not, and travel in its score file instead. Code everywhere reads and writes settings by
// id through an owner; the application is the global owner (CGProperties::getInstance).

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Properties/WndDescr.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CPMGenerator;
class CWnd;
class CPropertiesManager;
class IZAZReader;
class IZAZWriter;

class IPropertiesOwner
{
public:
    IPropertiesOwner();
    IPropertiesOwner(const IPropertiesOwner&) = delete;
    IPropertiesOwner& operator=(const IPropertiesOwner&) = delete;
    // Deletes the visible set, the hidden set and the generator, in that order.
    virtual ~IPropertiesOwner();

    // Replace the set with a new empty one and direct the declarations that follow into it.
    void InitializeProperties(bool bStored);
    void InitializeHiddenProperties(bool bStored);

    // Declarations, into the set initialised last.
    void CreatePage(uint32_t nTitleID);
    void CreatePage(const CString& strTitle);
    void CreateGroup(uint32_t nTitleID, const CRect& rect);
    void CreateGroup(const CString& strTitle, const CRect& rect);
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
    void ItemStatic(uint32_t nCaptionID, const CRect& rect, uint32_t nRole, uint32_t nStaticStyle, uint32_t nColor);
    void ItemStatic(const CString& strCaption, const CRect& rect, uint32_t nRole, uint32_t nStaticStyle,
                    uint32_t nColor);
    void ItemCheck(uint32_t nCaptionID, const CRect& rect, uint32_t nRole);
    void ItemCheck(const CString& strCaption, const CRect& rect, uint32_t nRole);
    void ItemButton(uint32_t nCaptionID, const CRect& rect, uint32_t nRole);
    void ItemRadio(uint32_t nCaptionID, const CRect& rect, uint32_t nRole, int32_t nValue);
    void ItemRadio(const CString& strCaption, const CRect& rect, uint32_t nRole, int32_t nValue);
    void ItemCombo(const std::vector<uint32_t>& entryIDs, const CRect& rect, uint32_t nRole, bool bSorted);
    void ItemCombo(const std::vector<CString>& entries, const CRect& rect, uint32_t nRole, bool bSorted);
    void ItemEdit(const CRect& rect, uint32_t nRole, WndType companion, int32_t nMin, int32_t nMax,
                  const CRect& rect2 = CRect{}, uint32_t nCompanionCaptionID = 0);
    void ItemSlider(const CRect& rect, int32_t nMin, int32_t nMax, uint32_t nRole, WndType companion,
                    const CRect& rect2 = CRect{}, const CString& strFormat = CString());
    void ItemSpin(const CRect& rect, uint32_t nRole, int32_t nMin, int32_t nMax);
    void ItemSpin(const CRect& rect, uint32_t nRole, double dMin, double dMax);
    // Writes the most recently declared item's value to the settings store.
    void Register();
    void SetPropertiesDialogCaption(const CString& strCaption);
    // The visible set in the properties dialog, opened at the page whose title has the string
    // id nPage (the first page for -1); the dialog's end code, 0 without a visible set.
    int UserPropertiesDialog(CWnd* pParent, bool bDocument, int nPage);

    // Values by id. Without the set: false, 0, 0, 0.0, "", an all-zero font, "", 0 and an empty
    // vector, and setters do nothing; with it, the set's answers for unknown ids and other
    // types apply.
    bool GetPropertyValue_bool(uint32_t nID) const;
    int32_t GetPropertyValue_int(uint32_t nID) const;
    int64_t GetPropertyValue_int64(uint32_t nID) const;
    double GetPropertyValue_double(uint32_t nID) const;
    CString GetPropertyValue_string(uint32_t nID) const;
    CString GetPropertyValue_filepath(uint32_t nID) const;
    tagLOGFONTA GetPropertyValue_font(uint32_t nID) const;
    uint32_t GetPropertyValue_dword(uint32_t nID) const;

    bool GetHiddenPropertyValue_bool(uint32_t nID) const;
    int32_t GetHiddenPropertyValue_int(uint32_t nID) const;
    int64_t GetHiddenPropertyValue_int64(uint32_t nID) const;
    double GetHiddenPropertyValue_double(uint32_t nID) const;
    CString GetHiddenPropertyValue_string(uint32_t nID) const;
    tagLOGFONTA GetHiddenPropertyValue_font(uint32_t nID) const;
    uint32_t GetHiddenPropertyValue_dword(uint32_t nID) const;
    const std::vector<uint8_t>& GetHiddenPropertyValue_binary(uint32_t nID) const;

    void SetPropertyValue_bool(uint32_t nID, bool bValue);
    void SetPropertyValue_int(uint32_t nID, int32_t nValue);
    void SetPropertyValue_int64(uint32_t nID, int64_t nValue);
    void SetPropertyValue_double(uint32_t nID, double dValue);
    void SetPropertyValue_string(uint32_t nID, const CString& strValue);
    void SetPropertyValue_filepath(uint32_t nID, const CString& strValue);
    void SetPropertyValue_font(uint32_t nID, const tagLOGFONTA& lfValue);
    void SetPropertyValue_dword(uint32_t nID, uint32_t nValue);

    void SetHiddenPropertyValue_bool(uint32_t nID, bool bValue);
    void SetHiddenPropertyValue_int(uint32_t nID, int32_t nValue);
    void SetHiddenPropertyValue_int64(uint32_t nID, int64_t nValue);
    void SetHiddenPropertyValue_double(uint32_t nID, double dValue);
    // False when the settings store refused the new value.
    bool SetHiddenPropertyValue_string(uint32_t nID, const CString& strValue);
    void SetHiddenPropertyValue_font(uint32_t nID, const tagLOGFONTA& lfValue);
    void SetHiddenPropertyValue_dword(uint32_t nID, uint32_t nValue);
    void SetHiddenPropertyValue_binary(uint32_t nID, const std::vector<uint8_t>& value);

    // Flip a bool; never written to the settings store, even by a stored set.
    void SwitchPropertyValue_bool(uint32_t nID);
    void SwitchHiddenPropertyValue_bool(uint32_t nID);

    // Visible set, then hidden set: every value becomes its default. Nothing is stored.
    void RestoreDefaultProperties();
    // Visible set, then hidden set: every value becomes the stored value, the default standing
    // in where the store has none.
    void RestoreRegistryProperties();

    // The visible set's property block, then the hidden set's; a missing set writes or reads
    // nothing.
    void SaveProperties(IZAZWriter& saver) const;
    void LoadProperties(IZAZReader& loader);

private:
    std::unique_ptr<CPropertiesManager> m_pProperties;
    std::unique_ptr<CPropertiesManager> m_pHiddenProperties;
    std::unique_ptr<CPMGenerator> m_pGenerator;
};

// The slot of the global properties owner: the application's owner part, set by the
// application as one of its first start-up steps, before any setting is read; null until then.
struct CGProperties
{
    IPropertiesOwner* m_pApp = nullptr;

    // The one instance of the process, made on first use.
    static CGProperties& getInstance();
};

} // namespace vq
