#pragma once
// The status bar at the foot of every frame that shows a score or MIDI view: a row of Qt
// buttons that carry texts, five command buttons, a zoom button with a menu and the
// tool-search field. It is a widget and a framework window at once; the widget is the
// window's own widget.

#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "ResourceTables/CommandIds.h"

#include <QtWidgets/QWidget>

#include <cstdint>
#include <vector>

class QAction;
class QLineEdit;
class QToolButton;

namespace vq {

class CFrameWnd;
class CMenu;

class CStatusBarMac : public QWidget, public CWnd
{
public:
    static constexpr int kPaneCount = 11;
    static constexpr int kCommandPaneOffset = 5;
    static constexpr int kCommandPaneCount = 5;
    static constexpr int kZoomPane = 10;
    static constexpr int kStatusBarId = 0xE801;
    static constexpr uint32_t kControlKind = kControlKindGroupBox;
    static constexpr unsigned int kGoToCommand = cmd::kGoto;
    static constexpr unsigned int kZoomMenuId = 63577;
    static constexpr int kToolSearchMaxWidth = 250;
    static constexpr int kMessagePaneMinWidth = 50;
    // The commands of panes 5 to 9, in pane order.
    static constexpr unsigned int kPaneCommands[kCommandPaneCount] = {906, 904, 905, 903, 902};
    // The click bits of panes 1 to 3 (part, page, position) in the application's flags.
    static constexpr uint32_t kClickBitsMask = 0x300;
    static constexpr const char* kObjectName = "CStatusBarMac";
    static constexpr const char* kTextPaneStyleSheet = "QToolButton { border: none; }";
    static constexpr const char* kZoomPaneStyleSheet =
        "QToolButton { border: none; padding-right: 5px;}QToolButton::menu-indicator {image: "
        "url(:icons/midiconsole/arrow_up.svg);width: 6px; height: 5px;subcontrol-origin: padding;right: "
        "1px}QToolButton::menu-indicator:hover {image: "
        "url(:icons/midiconsole/arrow_over.svg);}QToolButton::menu-indicator:pressed, "
        "QToolButton::menu-indicator:open {image: "
        "url(:icons/midiconsole/arrow_down.svg);}QToolButton::menu-indicator:disabled {image: "
        "url(:icons/midiconsole/arrow_grey.svg);}";

    // The themed command buttons and the tool-search field belong to the score view's layer;
    // it installs makers for them. Without a maker the bar uses a plain checkable tool button
    // of the given size bound to the command's action, and a plain line edit. The search
    // maker's widget is a line edit or holds one, which the bar sets and reads.
    struct WidgetMakers
    {
        QToolButton* (*pfnMakeCommandButton)(int cx, int cy, unsigned int nCommandID, QWidget* pParent) = nullptr;
        QWidget* (*pfnMakeToolSearch)(QWidget* pParent) = nullptr;
    };
    static void SetWidgetMakers(const WidgetMakers& makers);

    explicit CStatusBarMac(QWidget* pParent = nullptr);
    ~CStatusBarMac() override;

    bool Create(CFrameWnd* pParent, int nPaneCount);
    void SetPaneText(int nIndex, const char* lpszText, bool bRedraw = true);
    void SetPaneSize(int nIndex, int nWidth);
    // The command button of number 0 to 4 (pane 5 to 9); null for any other number.
    QToolButton* GetPane(int nIndex) const;
    void EnableItems(bool b0, bool b1, bool b2, bool b3, bool b4);
    void SetToolSearchFocus();
    void SetToolSearchText(const char* lpszText);
    CString GetToolSearchText() const;
    void MakeQtConnections();

    int GetPaneCount() const { return m_nPaneCount; }
    // The button of a pane index; null outside 0 to pane count - 1.
    QToolButton* GetPaneButton(int nIndex) const;
    QLineEdit* GetToolSearch() const { return m_pToolSearch; }
    // The search field as the row holds it: the line edit or the maker's widget around it.
    QWidget* GetToolSearchWidget() const { return m_pToolSearchWidget; }

private:
    // Adds the pane's click bits to the application's flags and runs the go-to command.
    void OnPaneClicked(uint32_t nBits);

    int32_t m_nPaneCount = 0;
    std::vector<QToolButton*> m_panes; // children of the widget
    int32_t m_nCommandPaneOffset = kCommandPaneOffset;
    QLineEdit* m_pToolSearch = nullptr;
    QWidget* m_pToolSearchWidget = nullptr;
    QAction* m_pGoToAction = nullptr;
    CMenu* m_pZoomMenu = nullptr; // a child of the zoom button
};

} // namespace vq
