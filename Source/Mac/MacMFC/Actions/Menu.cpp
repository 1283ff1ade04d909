/*
 * Builds Qt menus from trees of menu nodes and edits their items through flags that choose an item
 * by command or by position. LoadMenu walks a tree, creating sub-menus and separators and fetching
 * command actions from the action manager by id. Since those actions are shared, changing the
 * text, check mark or enabled state through one menu shows wherever else the action is used. The
 * state, check, enable, insert, modify and delete operations find their item through FindItem and
 * report failure when it yields null.
 */
#include "Mac/MacMFC/Actions/Menu.h"

#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QPoint>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidgetAction>

namespace vq {

namespace {

// The title line of a context menu: a label in the theme's style instead of an item.
class VQQtContextMenuTitleAction : public QWidgetAction
{
public:
    VQQtContextMenuTitleAction(QObject* pParent, QString strTitle)
        : QWidgetAction(pParent), m_strTitle(std::move(strTitle))
    {}

protected:
    QWidget* createWidget(QWidget* pParent) override
    {
        // The label belongs to the container Qt passes in, and the style sheet is asked for anew
        // with each label. Without a style callback it keeps the default look.
        auto* pLabel = new QLabel(m_strTitle, pParent);
        if (const auto& fnStyle = AfxGetShellMenuCallbacks().pfnGetContextMenuStyleSheet)
            pLabel->setStyleSheet(fnStyle());
        return pLabel;
    }

    void deleteWidget(QWidget* pWidget) override
    {
        // Deletion waits for the event loop, so a label still handling an event is not destroyed
        // under it.
        if (pWidget != nullptr)
            pWidget->deleteLater();
    }

private:
    QString m_strTitle;
};

// Separators are made as VQQtAction so that the cast in GetActionByPosition finds them; a plain
// QAction there would come back as null.
VQQtAction* NewSeparator(QObject* pOwner)
{
    auto* pSeparator = new VQQtAction(pOwner);
    pSeparator->setSeparator(true);
    return pSeparator;
}

} // namespace

CMenu::CMenu(QWidget* pParent) : QMenu(pParent), m_hMenu(this) {}

CMenu::CMenu(QMenu* hMenu, int bOwns, QWidget* pParent) : QMenu(pParent), m_hMenu(hMenu), m_bOwnsHandle(bOwns) {}

CMenu::~CMenu()
{
    // A menu that is its own handle is going away now anyway.
    if (m_bOwnsHandle == 1 && m_hMenu != nullptr && m_hMenu != this)
        m_hMenu->deleteLater();
    m_hMenu = nullptr;
}

bool CMenu::DestroyMenu()
{
    // The handle is cleared at once but deleted later by the event loop, so a second call returns
    // false. For a menu that is its own handle this schedules the menu itself for deletion,
    // whatever the ownership flag says.
    if (m_hMenu == nullptr)
        return false;
    m_hMenu->deleteLater();
    m_hMenu = nullptr;
    return true;
}

bool CMenu::operator!=(const CMenu&) const
{
    return m_hMenu != nullptr;
}

bool CMenu::operator==(const CMenu&) const
{
    return false;
}

bool CMenu::LoadMenu(uint32_t nIDResource)
{
    const MenuNode node = AfxCreateMenuNode(nIDResource);
    if (node.kind != MenuNode::kPopup)
        return false;
    LoadMenu(node);
    m_hMenu = this;
    return true;
}

// Appends to whatever the menu already holds; nothing is cleared first. A node that is no pop-up
// is refused before the title or any item changes.
bool CMenu::LoadMenu(const MenuNode& node)
{
    if (node.kind != MenuNode::kPopup)
        return false;
    setTitle(node.text);
    for (const MenuNode& child : node.children) {
        switch (child.kind) {
        case MenuNode::kPopup: {
            auto* pSubMenu = new CMenu(this);
            // A non-zero id takes the sub-menu's title and items from the description it names,
            // and the child's own text and children are ignored. If that id names no pop-up, the
            // sub-menu is still added, empty and untitled. Descriptions must not refer to each
            // other in a circle, since nothing here ends the recursion.
            const uint32_t* pnOtherMenu = std::get_if<uint32_t>(&child.payload);
            if (pnOtherMenu != nullptr && *pnOtherMenu != 0) {
                const MenuNode other = AfxCreateMenuNode(*pnOtherMenu);
                if (other.kind == MenuNode::kPopup) {
                    pSubMenu->LoadMenu(other);
                    pSubMenu->m_hMenu = pSubMenu;
                }
            } else {
                pSubMenu->LoadMenu(child);
            }
            addMenu(pSubMenu);
            break;
        }
        case MenuNode::kSeparator:
            addAction(NewSeparator(this));
            break;
        default:
            if (const auto* pfnFunction = std::get_if<std::function<void()>>(&child.payload)) {
                auto* pItem = new VQQtAction(this);
                pItem->setText(child.text);
                // The lambda holds its own copy of the function because the node may be a
                // temporary that is gone before the item is chosen. An empty function makes an
                // item that does nothing.
                connect(pItem, &QAction::triggered, pItem, [fnFunction = *pfnFunction]() {
                    if (fnFunction)
                        fnFunction();
                });
                addAction(pItem);
            } else {
                const uint32_t nID = std::get<uint32_t>(child.payload);
                if (VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID)) {
                    // Shared with every other holder of the command: the last menu built names it.
                    pAction->setText(child.text);
                    addAction(pAction);
                } else {
                    // An id without a registered action still takes a place in the menu, so the
                    // positions of later items match the description.
                    addAction(QStringLiteral("NotImpl"));
                }
            }
            break;
        }
    }
    return true;
}

int CMenu::LoadMenu(const char*)
{
    return 0;
}

int CMenu::LoadMenuIndirect(const void*)
{
    return 0;
}

// Searches this menu's own items only, not its sub-menus, and returns the first match.
VQQtAction* CMenu::GetActionByCommand(uint32_t nID) const
{
    for (QAction* pAction : actions()) {
        auto* pCommand = qobject_cast<VQQtAction*>(pAction);
        if (pCommand != nullptr && pCommand->GetCommandID() == nID)
            return pCommand;
    }
    return nullptr;
}

VQQtAction* CMenu::GetActionByPosition(int nPos) const
{
    const QList<QAction*> items = actions();
    if (nPos < 0 || nPos >= items.size())
        return nullptr;
    // Null also for an item that is not a VQQtAction, such as a sub-menu's entry or the context
    // menu title, although it counts as a position.
    return qobject_cast<VQQtAction*>(items.at(nPos));
}

VQQtAction* CMenu::GetAction(uint32_t nIDOrPos, uint32_t nFlags) const
{
    // kByCommand is 0, so it can't be tested as a bit: the flags must equal it exactly. Flags of
    // 0x0008 alone choose neither way and give null, which is why FindItem masks them first.
    if (nFlags == kByCommand)
        return GetActionByCommand(nIDOrPos);
    if ((nFlags & kByPosition) != 0)
        return GetActionByPosition(static_cast<int>(nIDOrPos));
    return nullptr;
}

QAction* CMenu::FindItem(uint32_t nIDOrPos, uint32_t nFlags) const
{
    // The state bits that come with the flags (checked, grayed) do not choose the item.
    return GetAction(nIDOrPos, nFlags & kByPosition);
}

int CMenu::GetMenuItemCount() const
{
    return static_cast<int>(actions().size());
}

uint32_t CMenu::GetMenuItemID(int nPos) const
{
    const QList<QAction*> items = actions();
    if (nPos < 0 || nPos >= items.size())
        return kFailed;
    // Works on the raw action list, so a separator gives 0 and an item without a command, such as
    // a sub-menu, gives kFailed.
    QAction* pAction = items.at(nPos);
    if (pAction->isSeparator())
        return 0;
    if (auto* pCommand = qobject_cast<VQQtAction*>(pAction))
        return pCommand->GetCommandID();
    return kFailed;
}

int CMenu::GetMenuString(uint32_t nIDItem, CString& rString, uint32_t nFlags) const
{
    QAction* pAction = FindItem(nIDItem, nFlags);
    if (pAction == nullptr)
        return 0;
    rString = pAction->text();
    return rString.GetLength();
}

int CMenu::GetMenuString(uint32_t, char*, int, uint32_t) const
{
    return 0;
}

uint32_t CMenu::GetMenuState(uint32_t nID, uint32_t nFlags) const
{
    QAction* pAction = FindItem(nID, nFlags);
    if (pAction == nullptr)
        return kFailed;
    if (pAction->isSeparator())
        return kSeparatorFlag;
    // The bits don't overlap, so the sum acts as an or: a disabled, checked item gives 3 + 8 = 11,
    // an enabled, unchecked one 0.
    return (pAction->isEnabled() ? 0 : kGrayed | kDisabled) + (pAction->isChecked() ? kChecked : 0);
}

uint32_t CMenu::CheckMenuItem(uint32_t nIDCheckItem, uint32_t nCheck)
{
    QAction* pAction = FindItem(nIDCheckItem, nCheck);
    if (pAction == nullptr)
        return kFailed;
    // The old state is read before the change because it is the return value; kFailed stands for
    // an item not found.
    const bool bWasChecked = pAction->isChecked();
    const bool bCheck = (nCheck & kChecked) != 0;
    // Qt keeps a plain action unchecked.
    if (bCheck && !pAction->isCheckable())
        pAction->setCheckable(true);
    pAction->setChecked(bCheck);
    return bWasChecked ? kChecked : 0;
}

uint32_t CMenu::EnableMenuItem(uint32_t nIDEnableItem, uint32_t nEnable)
{
    QAction* pAction = FindItem(nIDEnableItem, nEnable);
    if (pAction == nullptr)
        return kFailed;
    const bool bWasEnabled = pAction->isEnabled();
    // Either bit alone disables the item; with neither set it is enabled.
    pAction->setEnabled((nEnable & (kGrayed | kDisabled)) == 0);
    return bWasEnabled ? 0 : kGrayed | kDisabled;
}

bool CMenu::DeleteMenu(uint32_t nPosition, uint32_t nFlags)
{
    QAction* pAction = FindItem(nPosition, nFlags);
    if (pAction == nullptr)
        return false;
    // Only takes the item out of this menu. The action is not deleted, since a command action may
    // still be in use elsewhere.
    removeAction(pAction);
    return true;
}

bool CMenu::InsertMenu(uint32_t nPosition, uint32_t nFlags, uint64_t nIDNewItem, const char* lpszNewItem)
{
    // The new item goes before an existing one, so a position equal to the item count, or an empty
    // menu, returns false.
    QAction* pBefore = FindItem(nPosition, nFlags);
    if (pBefore == nullptr)
        return false;
    if ((nFlags & kSeparatorFlag) != 0) {
        insertAction(pBefore, NewSeparator(this));
        return true;
    }
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(static_cast<uint32_t>(nIDNewItem));
    if (pAction == nullptr)
        return false;
    // Qt removes an action already in the list before inserting it again, so inserting one before
    // itself would lose its place and move it to the end.
    if (pAction != pBefore)
        insertAction(pBefore, pAction);
    pAction->setText(QString::fromUtf8(lpszNewItem != nullptr ? lpszNewItem : ""));
    return true;
}

bool CMenu::ModifyMenu(uint32_t nPosition, uint32_t nFlags, uint64_t nIDNewItem, const char*)
{
    QAction* pItem = FindItem(nPosition, nFlags);
    if (pItem == nullptr)
        return false;
    QAction* pReplacement = nullptr;
    if ((nFlags & kSeparatorFlag) != 0) {
        pReplacement = NewSeparator(this);
    } else {
        pReplacement = VQQtActionManager::Get()->GetAction(static_cast<uint32_t>(nIDNewItem));
        if (pReplacement == nullptr)
            return false;
        // Replacing an item by itself leaves it in place.
        if (pReplacement == pItem)
            return true;
    }
    // The replacement goes in while the old item still marks the place; removing that item first
    // would lose the position. The text argument is ignored, so the replacement keeps the text it
    // has.
    insertAction(pItem, pReplacement);
    removeAction(pItem);
    return true;
}

bool CMenu::TrackPopupMenu(uint32_t, int x, int y, CWnd*, const tagRECT*)
{
    // Blocks until the menu closes. The result is true even when nothing was chosen, and the
    // flags, window and rectangle are not used.
    exec(QPoint(x, y));
    return true;
}

void CMenu::SetContextMenuTitle(const char* lpszTitle)
{
    auto* pTitle = new VQQtContextMenuTitleAction(this, QString::fromUtf8(lpszTitle != nullptr ? lpszTitle : ""));
    // A title names the menu and runs nothing: it is not offered as an item to choose.
    pTitle->setEnabled(false);
    const QList<QAction*> items = actions();
    // A null reference action makes Qt append, which puts the title first in an empty menu. Later
    // positions all move up by one.
    insertAction(items.isEmpty() ? nullptr : items.first(), pTitle);
}

CMenu* CMenu::FromHandle(QMenu*)
{
    return nullptr;
}

int CMenu::Attach(QMenu*)
{
    return 0;
}

QMenu* CMenu::Detach()
{
    return nullptr;
}

int CMenu::CreateMenu()
{
    return 0;
}

int CMenu::CreatePopupMenu()
{
    return 0;
}

QMenu* CMenu::GetSafeHmenu() const
{
    return nullptr;
}

CMenu::operator QMenu*() const
{
    return nullptr;
}

int CMenu::AppendMenu(uint32_t, uint64_t, const char*)
{
    return 0;
}

int CMenu::AppendMenu(uint32_t, uint64_t, const CBitmap*)
{
    return 0;
}

int CMenu::SetDefaultItem(uint32_t, int)
{
    return 0;
}

uint32_t CMenu::GetDefaultItem(uint32_t, int)
{
    return 0;
}

int CMenu::GetMenuItemInfo(uint32_t, void*, int)
{
    return 0;
}

int CMenu::SetMenuItemInfo(uint32_t, void*, int)
{
    return 0;
}

int CMenu::InsertMenuItem(uint32_t, void*, int)
{
    return 0;
}

CMenu* CMenu::GetSubMenu(int) const
{
    return nullptr;
}

int CMenu::InsertMenu(uint32_t, uint32_t, uint64_t, const CBitmap*)
{
    return 0;
}

int CMenu::ModifyMenu(uint32_t, uint32_t, uint64_t, const CBitmap*)
{
    return 0;
}

int CMenu::RemoveMenu(uint32_t, uint32_t)
{
    return 0;
}

int CMenu::SetMenuItemBitmaps(uint32_t, uint32_t, const CBitmap*, const CBitmap*)
{
    return 0;
}

int CMenu::SetMenuContextHelpId(uint32_t)
{
    return 0;
}

uint32_t CMenu::GetMenuContextHelpId() const
{
    return 0;
}

int CMenu::CheckMenuRadioItem(uint32_t, uint32_t, uint32_t, uint32_t)
{
    return 0;
}

int CMenu::TrackPopupMenuEx(uint32_t, int, int, CWnd*, void*)
{
    return 0;
}

void CMenu::DrawItem(tagDRAWITEMSTRUCT*) {}

void CMenu::MeasureItem(tagMEASUREITEMSTRUCT*) {}

int SetMenuBarFromNib(uint32_t nIDResource)
{
    // The work is left to the callback; when none is set nothing happens, and the result is still
    // 1.
    if (const auto& fnSetMenuBar = AfxGetShellMenuCallbacks().pfnSetMenuBar)
        fnSetMenuBar(nIDResource);
    return 1;
}

} // namespace vq
