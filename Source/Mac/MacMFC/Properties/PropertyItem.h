#pragma once
// Property items: typed settings addressed by a numeric id. Each keeps a value (what the system
// reads and writes), a working copy (what an open properties dialog edits until the user
// confirms) and a default. An item stores its value in the section "Settings" of the settings
// store under its id in lower-case hexadecimal, and writes itself as a record of a property
// block in a score file.

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/Properties/WndDescr.h"
#include "Mac/MacMFC/String.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace vq {

class CDC;
class IPropertiesDialog;
class CFont;
class CPropertiesGroup;
class CWnd;
class IZAZReader;
class IZAZWriter;

// The value of an object item. The system declares no object item, but the item type is part of
// the framework.
class IPropertyObject
{
public:
    virtual ~IPropertyObject() = default;
    // A new copy, owned by the caller.
    virtual IPropertyObject* Clone() const = 0;
    virtual void GetFromRegistry(uint32_t nID, bool bTemp) = 0;
    virtual void PutToRegistry(uint32_t nID) = 0;
};

class CPropertyItem
{
public:
    static constexpr uint32_t kTypeBase = 'u';
    static constexpr uint32_t kTypeBool = 'b';
    static constexpr uint32_t kTypeInt = 'i';
    static constexpr uint32_t kTypeDword = '2';
    static constexpr uint32_t kTypeInt64 = 'l';
    static constexpr uint32_t kTypeDouble = 'd';
    static constexpr uint32_t kTypeString = 's';
    static constexpr uint32_t kTypeFilePath = 'p';
    static constexpr uint32_t kTypeFont = 'f';
    static constexpr uint32_t kTypeBinary = 'a';
    static constexpr uint32_t kTypeObject = 'o';
    static constexpr uint32_t kTypeCommand = 'c';

    // The settings store section of every item.
    static constexpr const char* kSection = "Settings";
    // Files up to this version hold int and double records in one byte.
    static constexpr int kLastOneByteNumberVersion = 527;
    // Files up to this version hold a font record as one raw buffer.
    static constexpr int kLastRawFontVersion = 525;

    CPropertyItem(const CPropertyItem&) = delete;
    CPropertyItem& operator=(const CPropertyItem&) = delete;
    virtual ~CPropertyItem();

    // Writes the value (never the working copy or the default) to the settings store; false when
    // the store refused it (full or read-only): the value then lasts only for this run.
    virtual bool PutValueToRegistry() = 0;
    // true commits (value <- working copy); false resets (working copy <- value).
    virtual void UpdateValue(bool bCommit) = 0;
    // Working copy <- default; the value stays until a commit.
    virtual void RestoreDefault() = 0;
    // Reads the stored value, the item's own default standing in, into the working copy (true)
    // or the value (false).
    virtual void SetValueFromRegistry(bool bTemp) = 0;
    // Reads the item's record into the value; the record's type byte is not compared.
    virtual void Load(IZAZReader& loader);
    virtual void Save(IZAZWriter& saver);

    uint32_t GetType() const { return m_nType; }
    uint32_t GetID() const { return m_nID; }
    void SetID(uint32_t nID) { m_nID = nID; }
    CPropertiesGroup* GetGroup() const { return m_pGroup; }
    void SetGroup(CPropertiesGroup* pGroup) { m_pGroup = pGroup; }
    // The kind (WndType) of the control declared as the item's value control; 0 until then.
    uint32_t GetValueControlKind() const { return m_nValueControlKind; }
    void SetValueControlKind(uint32_t nKind) { m_nValueControlKind = nKind; }

    const std::vector<std::unique_ptr<SWndDescr>>& GetDescriptors() const { return m_descriptors; }
    void AddDescriptor(std::unique_ptr<SWndDescr> pDescr);

    // The value name in the settings store: the id with "%x".
    CString GetRegistryName() const;

    // Binding to an open properties dialog, whose controls carry their control ids. The
    // attached controls belong to the dialog and are valid only while it exists.
    void AttachDialogItem(QWidget* pDialog);
    const std::vector<QWidget*>& GetAttachedControls() const { return m_attached; }
    // Among the attached radio buttons, in order: the index of the first checked one, or their
    // number when none is checked.
    int GetCheckedRadio() const;
    void CheckRadio(int nIndex);
    // The index of the attached radio button with that control id; 0 when none has it.
    int GetRadioPos(uint32_t nControlID) const;
    bool HasWindowID(uint32_t nControlID) const;
    // Asks the dialog to refresh (or paint) each declared auxiliary control (id with the
    // auxiliary bit) from this item.
    void UpdateAuxControls(IPropertiesDialog* pDialog);
    void PaintAuxControls(IPropertiesDialog* pDialog, CDC* pDC);
    // 0 hides the attached controls, any other show command shows them.
    void ShowDialogItem(int nCmdShow);
    // Forgets the attached controls; the dialog destroys those of its form, the item the
    // controls it made itself (CreateDialogItem).
    void DestroyDialogItem();
    // The older path: makes the declared controls as hidden children of the dialog, each at
    // its rectangle moved by (x, y), and attaches them.
    void CreateDialogItem(CWnd* pDialog, int x, int y, CFont* pFont);

protected:
    explicit CPropertyItem(uint32_t nType);

    // The type byte that begins every record.
    void SaveType(IZAZWriter& saver) const;
    static void SkipType(IZAZReader& loader);

private:
    CPropertiesGroup* m_pGroup = nullptr;
    uint32_t m_nID = 0;
    uint32_t m_nType;
    uint32_t m_nValueControlKind = 0;
    std::vector<std::unique_ptr<SWndDescr>> m_descriptors;
    // Hides a control the item made, gives it the font (when one is given) and attaches it.
    QWidget* KeepCreated(std::unique_ptr<CWnd> pWnd, CFont* pFont);

    std::vector<QWidget*> m_attached;
    // The controls CreateDialogItem made; nothing else would delete their objects.
    // Held as objects, so that the item's data side needs nothing of the window classes.
    std::vector<std::unique_ptr<CObject>> m_created;
};

// Items whose value, working copy and default are plain copies of one type.
template <class T>
class CPropertyItemT : public CPropertyItem
{
public:
    const T& GetValue() const { return m_value; }
    void SetValue(const T& value) { m_value = value; }
    const T& GetTempValue() const { return m_tempValue; }
    void SetTempValue(const T& value) { m_tempValue = value; }
    const T& GetDefault() const { return m_defaultValue; }
    void SetDefault(const T& value) { m_defaultValue = value; }

    void UpdateValue(bool bCommit) override
    {
        if (bCommit)
            m_value = m_tempValue;
        else
            m_tempValue = m_value;
    }
    void RestoreDefault() override { m_tempValue = m_defaultValue; }

protected:
    explicit CPropertyItemT(uint32_t nType) : CPropertyItem(nType), m_value(), m_tempValue(), m_defaultValue() {}

    // The copy that a read from the store fills.
    T& Target(bool bTemp) { return bTemp ? m_tempValue : m_value; }

    T m_value;
    T m_tempValue;
    T m_defaultValue;
};

class CPropertyItem_bool : public CPropertyItem
{
public:
    CPropertyItem_bool() : CPropertyItem(kTypeBool) {}

    bool GetValue() const { return m_value != 0; }
    void SetValue(bool bValue) { m_value = bValue ? 1 : 0; }
    // The dialog exchanges a check box state through the working copy.
    int32_t GetTempValue() const { return m_tempValue; }
    void SetTempValue(int32_t nValue) { m_tempValue = nValue; }
    bool GetDefault() const { return m_defaultValue != 0; }
    void SetDefault(bool bValue) { m_defaultValue = bValue ? 1 : 0; }

    bool PutValueToRegistry() override;
    void UpdateValue(bool bCommit) override;
    void RestoreDefault() override;
    void SetValueFromRegistry(bool bTemp) override;
    void SetValueFromRegistry(bool bDefault, bool bTemp);
    void Load(IZAZReader& loader) override;
    void Save(IZAZWriter& saver) override;

private:
    uint8_t m_value = 0;
    int32_t m_tempValue = 0;
    uint8_t m_defaultValue = 0;
};

class CPropertyItem_int : public CPropertyItemT<int32_t>
{
public:
    CPropertyItem_int() : CPropertyItemT(kTypeInt) {}

    bool PutValueToRegistry() override;
    void SetValueFromRegistry(bool bTemp) override;
    void SetValueFromRegistry(int32_t nDefault, bool bTemp);
    void Load(IZAZReader& loader) override;
    void Save(IZAZWriter& saver) override;
};

// A dword item with a colour button or swatch holds a colour.
class CPropertyItem_dword : public CPropertyItemT<uint32_t>
{
public:
    CPropertyItem_dword() : CPropertyItemT(kTypeDword) {}

    bool PutValueToRegistry() override;
    void SetValueFromRegistry(bool bTemp) override;
    void SetValueFromRegistry(uint32_t nDefault, bool bTemp);
    void Load(IZAZReader& loader) override;
    void Save(IZAZWriter& saver) override;
};

// Stored in full in the settings store; a property block keeps only its type byte.
class CPropertyItem_int64 : public CPropertyItemT<int64_t>
{
public:
    CPropertyItem_int64() : CPropertyItemT(kTypeInt64) {}

    bool PutValueToRegistry() override;
    void SetValueFromRegistry(bool bTemp) override;
    void SetValueFromRegistry(int64_t nDefault, bool bTemp);
    void Load(IZAZReader& loader) override;
    void Save(IZAZWriter& saver) override;
};

// Stored as the value times 100, truncated toward zero, in 32 bits: two decimals survive.
class CPropertyItem_double : public CPropertyItemT<double>
{
public:
    CPropertyItem_double() : CPropertyItemT(kTypeDouble) {}

    bool PutValueToRegistry() override;
    void SetValueFromRegistry(bool bTemp) override;
    void SetValueFromRegistry(double dDefault, bool bTemp);
    void Load(IZAZReader& loader) override;
    void Save(IZAZWriter& saver) override;

    // The stored form: value x 100 truncated toward zero, once the binary representation error
    // is taken out (1.16 stores 116, 4.305 stores 430). Values beyond the 32-bit range are held
    // at its ends.
    static int32_t ToStored(double dValue);
    static double FromStored(int32_t nStored) { return nStored / 100.0; }
};

class CPropertyItem_string : public CPropertyItemT<CString>
{
public:
    CPropertyItem_string() : CPropertyItemT(kTypeString) {}

    bool PutValueToRegistry() override;
    // Empty-is-default off: only a declaration asks for it.
    void SetValueFromRegistry(bool bTemp) override;
    // With bEmptyIsDefault, an empty stored text gives the default too.
    void SetValueFromRegistry(const CString& strDefault, bool bTemp, bool bEmptyIsDefault);
    void Load(IZAZReader& loader) override;
    void Save(IZAZWriter& saver) override;

protected:
    explicit CPropertyItem_string(uint32_t nType) : CPropertyItemT(nType) {}
};

class CPropertyItem_filepath : public CPropertyItem_string
{
public:
    CPropertyItem_filepath() : CPropertyItem_string(kTypeFilePath) {}
};

class CPropertyItem_font : public CPropertyItemT<tagLOGFONTA>
{
public:
    // The record is stored and compared as its raw bytes.
    static constexpr size_t kRecordBytes = sizeof(tagLOGFONTA);

    CPropertyItem_font() : CPropertyItemT(kTypeFont) {}

    bool PutValueToRegistry() override;
    void SetValueFromRegistry(bool bTemp) override;
    void SetValueFromRegistry(const tagLOGFONTA& lfDefault, bool bTemp);
    void Load(IZAZReader& loader) override;
    void Save(IZAZWriter& saver) override;
};

// Stored in full in the settings store; a property block keeps only its type byte.
class CPropertyItem_binary : public CPropertyItemT<std::vector<uint8_t>>
{
public:
    CPropertyItem_binary() : CPropertyItemT(kTypeBinary) {}

    bool PutValueToRegistry() override;
    void SetValueFromRegistry(bool bTemp) override;
    void SetValueFromRegistry(const std::vector<uint8_t>& defaultValue, bool bTemp);
    void Load(IZAZReader& loader) override;
    void Save(IZAZWriter& saver) override;
};

// Value, working copy and default are separate objects owned by the item, each possibly null.
class CPropertyItem_object : public CPropertyItem
{
public:
    CPropertyItem_object() : CPropertyItem(kTypeObject) {}

    IPropertyObject* GetValue() const { return m_pValue.get(); }
    // Each setter takes a clone of the object given (null for null) and releases the object
    // it replaces.
    void SetValue(const IPropertyObject* pObject);
    void SetDefault(const IPropertyObject* pObject);
    void SetTempValue(const IPropertyObject* pObject);

    bool PutValueToRegistry() override;
    void UpdateValue(bool bCommit) override;
    void RestoreDefault() override;
    // Asks the default object to read itself.
    void SetValueFromRegistry(bool bTemp) override;
    // Asks the object given to read itself.
    void SetValueFromRegistry(IPropertyObject* pObject, bool bTemp);

private:
    static std::unique_ptr<IPropertyObject> CloneOf(const IPropertyObject* pObject);

    std::unique_ptr<IPropertyObject> m_pValue;
    std::unique_ptr<IPropertyObject> m_pTempValue;
    std::unique_ptr<IPropertyObject> m_pDefault;
};

// No value: the command that the item's dialog button runs.
class CPropertyItem_command : public CPropertyItem
{
public:
    CPropertyItem_command() : CPropertyItem(kTypeCommand) {}

    uint32_t GetCommandID() const { return m_nCommandID; }
    void SetCommandID(uint32_t nCommandID) { m_nCommandID = nCommandID; }

    bool PutValueToRegistry() override { return true; }
    void UpdateValue(bool) override {}
    void RestoreDefault() override {}
    void SetValueFromRegistry(bool) override {}

private:
    uint32_t m_nCommandID = 0;
};

// An empty item of the type that a record's type byte names; null for a byte that names none
// or a type that writes no record.
std::unique_ptr<CPropertyItem> CreatePropertyItemForRecord(uint32_t nType);

} // namespace vq
