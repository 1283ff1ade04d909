#pragma once
// The framework's menu as a QMenu. A menu built from a menu description holds the registered
// command actions, so an item shares its state with the toolbar button and the shortcut of
// the same command; the item operations work on those actions.

#include <QtCore/QString>
#include <QtWidgets/QMenu>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

class QAction;
class QWidget;

namespace vq {

class CBitmap;
class CDC;
class CMenu;
class CString;
class CWnd;
class VQQtAction;
struct tagRECT;
struct tagDRAWITEMSTRUCT;
struct tagMEASUREITEMSTRUCT;

class CMenu : public QMenu
{
    Q_OBJECT

public:
    // One entry of a menu description.
    struct MenuNode
    {
        enum Kind : uint32_t
        {
            kItem = 0,
            kSeparator = 1,
            kPopup = 2,
        };

        uint32_t kind = kItem;
        // An item's command id or the function a function item runs; for a pop-up a non-zero
        // id names another description to use in place of the children.
        std::variant<uint32_t, std::function<void()>> payload = uint32_t{0};
        // "&" marks the mnemonic; a tab separates the shortcut text shown at the right.
        QString text;
        std::vector<MenuNode> children;
    };

    // Item-operation flags.
    static constexpr uint32_t kByCommand = 0x0000;
    static constexpr uint32_t kByPosition = 0x0400;
    static constexpr uint32_t kSeparatorFlag = 0x0800;
    static constexpr uint32_t kChecked = 0x0008;
    static constexpr uint32_t kGrayed = 0x0001;
    static constexpr uint32_t kDisabled = 0x0002;
    static constexpr uint32_t kFailed = 0xFFFFFFFF;

    explicit CMenu(QWidget* pParent = nullptr);
    // A menu standing for a menu handle; with bOwns 1 the handle is deleted after this menu.
    CMenu(QMenu* hMenu, int bOwns, QWidget* pParent = nullptr);
    ~CMenu() override;

    bool DestroyMenu();
    // Whether this menu has a handle; two menus are never equal.
    bool operator!=(const CMenu& other) const;
    bool operator==(const CMenu& other) const;
    QMenu* GetHandle() const { return m_hMenu; }

    // Builds the menu of a menu id from the application's descriptions; false, with nothing
    // built, when the id names no pop-up.
    bool LoadMenu(uint32_t nIDResource);
    bool LoadMenu(const MenuNode& node);
    int LoadMenu(const char* lpszResourceName);
    int LoadMenuIndirect(const void* lpMenuTemplate);

    VQQtAction* GetActionByCommand(uint32_t nID) const;
    VQQtAction* GetActionByPosition(int nPos) const;
    VQQtAction* GetAction(uint32_t nIDOrPos, uint32_t nFlags) const;

    int GetMenuItemCount() const;
    uint32_t GetMenuItemID(int nPos) const;
    int GetMenuString(uint32_t nIDItem, CString& rString, uint32_t nFlags) const;
    int GetMenuString(uint32_t nIDItem, char* lpString, int nMaxCount, uint32_t nFlags) const;
    uint32_t GetMenuState(uint32_t nID, uint32_t nFlags) const;
    uint32_t CheckMenuItem(uint32_t nIDCheckItem, uint32_t nCheck);
    uint32_t EnableMenuItem(uint32_t nIDEnableItem, uint32_t nEnable);
    bool DeleteMenu(uint32_t nPosition, uint32_t nFlags);
    bool InsertMenu(uint32_t nPosition, uint32_t nFlags, uint64_t nIDNewItem = 0, const char* lpszNewItem = nullptr);
    bool ModifyMenu(uint32_t nPosition, uint32_t nFlags, uint64_t nIDNewItem = 0, const char* lpszNewItem = nullptr);
    // Runs the menu modally at the screen point; the chosen item's action runs the command.
    bool TrackPopupMenu(uint32_t nFlags, int x, int y, CWnd* pWnd, const tagRECT* lpRect = nullptr);

    // Inserts a title item before the first item of a context menu.
    void SetContextMenuTitle(const char* lpszTitle);

    // Members without a Qt counterpart: no effect.
    static CMenu* FromHandle(QMenu* hMenu);
    int Attach(QMenu* hMenu);
    QMenu* Detach();
    int CreateMenu();
    int CreatePopupMenu();
    QMenu* GetSafeHmenu() const;
    operator QMenu*() const;
    int AppendMenu(uint32_t nFlags, uint64_t nIDNewItem = 0, const char* lpszNewItem = nullptr);
    int AppendMenu(uint32_t nFlags, uint64_t nIDNewItem, const CBitmap* pBmp);
    int SetDefaultItem(uint32_t uItem, int fByPos = 0);
    uint32_t GetDefaultItem(uint32_t gmdiFlags, int fByPos = 0);
    int GetMenuItemInfo(uint32_t uItem, void* lpMenuItemInfo, int fByPos = 0);
    int SetMenuItemInfo(uint32_t uItem, void* lpMenuItemInfo, int fByPos = 0);
    int InsertMenuItem(uint32_t uItem, void* lpMenuItemInfo, int fByPos = 0);
    CMenu* GetSubMenu(int nPos) const;
    int InsertMenu(uint32_t nPosition, uint32_t nFlags, uint64_t nIDNewItem, const CBitmap* pBmp);
    int ModifyMenu(uint32_t nPosition, uint32_t nFlags, uint64_t nIDNewItem, const CBitmap* pBmp);
    int RemoveMenu(uint32_t nPosition, uint32_t nFlags);
    int SetMenuItemBitmaps(uint32_t nPosition, uint32_t nFlags, const CBitmap* pBmpUnchecked,
                           const CBitmap* pBmpChecked);
    int SetMenuContextHelpId(uint32_t dwContextHelpId);
    uint32_t GetMenuContextHelpId() const;
    int CheckMenuRadioItem(uint32_t nIDFirst, uint32_t nIDLast, uint32_t nIDItem, uint32_t nFlags);
    int TrackPopupMenuEx(uint32_t fuFlags, int x, int y, CWnd* pWnd, void* lptpm);
    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);
    virtual void MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct);

private:
    // The action the flags name: by command for 0, by position with 0x400, none otherwise.
    QAction* FindItem(uint32_t nIDOrPos, uint32_t nFlags) const;

    QMenu* m_hMenu = nullptr;
    int32_t m_bOwnsHandle = 0;
};

// The menu bar of a resource id shown by the main window; TRUE.
int SetMenuBarFromNib(uint32_t nIDResource);

} // namespace vq
