#pragma once
// A property set: the items of one owner's visible or hidden settings, by id, with the pages
// and groups that place them in the properties dialog. A stored set writes every value that a
// setter changes to the settings store at once; a set that is not stored never writes there.
// A set is saved in a score file as a property block: per item in ascending id order its
// 4-byte id and its record, then a 4-byte 0.

#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QListWidget;
class QStackedWidget;
class QWidget;

namespace vq {

class CDC;
class IPropertiesDialog;
class CFont;
class CPropertiesPage;
class CPropertyItem;
class IZAZReader;
class IZAZWriter;
class CWnd;

class CPropertiesManager
{
public:
    // Show commands of the dialog pages.
    static constexpr int kShowPage = 5;
    static constexpr int kHidePage = 0;

    explicit CPropertiesManager(bool bStored);
    CPropertiesManager(const CPropertiesManager&) = delete;
    CPropertiesManager& operator=(const CPropertiesManager&) = delete;
    // Deletes the pages (and with them the groups), then the items.
    ~CPropertiesManager();

    bool IsStored() const { return m_bStored; }
    const CString& GetDialogCaption() const { return m_strDialogCaption; }
    void SetDialogCaption(const CString& strCaption) { m_strDialogCaption = strCaption; }

    const std::map<uint32_t, CPropertiesPage*>& GetPages() const { return m_pages; }
    // Every walk over the items runs in ascending id order.
    const std::map<uint32_t, CPropertyItem*>& GetItems() const { return m_items; }
    CPropertyItem* GetItem(uint32_t nID) const;

    // Take the page or item unless the key is taken; false, with the object still the caller's,
    // when it was (the first entry stays).
    bool AddPage(uint32_t nIndex, CPropertiesPage* pPage);
    bool AddItem(uint32_t nID, CPropertyItem* pItem);

    // The value of the item with that id and type; for an unknown id or another type: false,
    // -1, -1, -1.0, "error", "error", an all-zero font, 0, an empty vector.
    bool GetPropertyValue_bool(uint32_t nID) const;
    int32_t GetPropertyValue_int(uint32_t nID) const;
    int64_t GetPropertyValue_int64(uint32_t nID) const;
    double GetPropertyValue_double(uint32_t nID) const;
    CString GetPropertyValue_string(uint32_t nID) const;
    CString GetPropertyValue_filepath(uint32_t nID) const;
    tagLOGFONTA GetPropertyValue_font(uint32_t nID) const;
    uint32_t GetPropertyValue_dword(uint32_t nID) const;
    const std::vector<uint8_t>& GetPropertyValue_binary(uint32_t nID) const;

    // Set the value (not the working copy) of the item with that id and type and, in a stored
    // set, write it to the settings store; nothing for an unknown id or another type.
    void SetPropertyValue_bool(uint32_t nID, bool bValue);
    void SetPropertyValue_int(uint32_t nID, int32_t nValue);
    void SetPropertyValue_int64(uint32_t nID, int64_t nValue);
    void SetPropertyValue_double(uint32_t nID, double dValue);
    // False when the settings store refused the new value (it then lasts only for this run).
    bool SetPropertyValue_string(uint32_t nID, const CString& strValue);
    void SetPropertyValue_filepath(uint32_t nID, const CString& strValue);
    void SetPropertyValue_font(uint32_t nID, const tagLOGFONTA& lfValue);
    void SetPropertyValue_dword(uint32_t nID, uint32_t nValue);
    void SetPropertyValue_binary(uint32_t nID, const std::vector<uint8_t>& value);
    // Flips a bool value; never written to the settings store.
    void SwitchPropertyValue_bool(uint32_t nID);

    void UpdateValues(bool bCommit);
    void RestoreDefault();
    void RestoreFromRegistry(bool bTemp);
    // Only a stored set writes.
    void PutItemsToRegistry();

    // For every page in index order: its title (the text of its title id) at the end of the
    // list, and its form from the map (the map keeps it) or a new empty widget at the end of the
    // stack.
    void FillPages(QListWidget* pList, QStackedWidget* pStack,
                   const std::map<uint32_t, std::unique_ptr<QWidget>>& forms) const;
    void FillPagesList(QListWidget* pList) const;
    // Runs the properties dialog on this set: every working copy starts from its value; only
    // the dialog's OK or Apply commits. The parent is kept with the dialog, which opens over the
    // main window. Returns the dialog's end code.
    int DialogDoModal(CWnd* pParent, bool bDocument, int nPage);
    // Every item refreshes (or paints) its auxiliary controls in the open dialog.
    void UpdateAuxControls(IPropertiesDialog* pDialog);
    void PaintAuxControls(IPropertiesDialog* pDialog, CDC* pDC);
    // The older path: every page makes its controls as hidden children of the dialog, the
    // group rectangles moved by (x, y).
    void CreateDialogPages(CWnd* pDialog, int x, int y, CFont* pFont);
    // Shows the page with that index and hides every other.
    void ShowDialogPage(uint32_t nIndex);
    // Every item placed on a page forgets its dialog controls.
    void DestroyDialogPages();

    void Save(IZAZWriter& saver) const;
    // Reads a property block into the values. A record of an unknown id is skipped by the
    // length its type gives; a record of an unknown type ends the block where it stands.
    void Load(IZAZReader& loader);

    // The vector that binary getters give when they find nothing.
    static const std::vector<uint8_t>& EmptyBinary();

private:
    template <class TItem>
    TItem* FindTyped(uint32_t nID, uint32_t nType) const;
    // Writes the item to the settings store when this set is stored; false when the store
    // refused it.
    bool Store(CPropertyItem* pItem) const;

    bool m_bStored;
    CString m_strDialogCaption;
    std::map<uint32_t, CPropertiesPage*> m_pages; // owned
    std::map<uint32_t, CPropertyItem*> m_items;   // owned
};

} // namespace vq
