#pragma once
// The main window's command strip: a tool bar holding one tab widget whose pages are rows of
// tool buttons, separators, spacers and other widgets. The main frame fills the pages and
// shows, hides, enables and switches them as documents and views become active; other code
// finds a button on a page by its command id.

#include <QtCore/QSize>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLayout;
class QScrollArea;

namespace vq {

class CVQToolBtn;

namespace detail {

// Gives every tab the width of the widest tab seen so far.
class VQQtBlueTabBar : public QTabBar
{
public:
    explicit VQQtBlueTabBar(QWidget* pParent);

protected:
    QSize tabSizeHint(int nIndex) const override;

private:
    mutable int m_nWidest = 0;
    mutable int m_nWidestIndex = 0;
};

class VQQtBlueTabWidget : public QTabWidget
{
public:
    explicit VQQtBlueTabWidget(QWidget* pParent);
};

// A horizontally scrolling row with a left and a right arrow that show only while the row is
// wider than the page.
class VQQtBluePageWidget : public QWidget
{
public:
    static constexpr int kArrowWidth = 15;
    static constexpr int kArrowHeight = 45;
    static constexpr int kLeftArrowBitmap = 647965;
    static constexpr int kRightArrowBitmap = 647966;

    explicit VQQtBluePageWidget(QWidget* pParent);

    QHBoxLayout* GetLayout() const { return m_pContentsLayout; }
    QWidget* GetContentsWidget() const { return m_pContents; }
    QScrollArea* GetScrollArea() const { return m_pScrollArea; }
    CVQToolBtn* GetLeftButton() const { return m_pLeftButton; }
    CVQToolBtn* GetRightButton() const { return m_pRightButton; }

private:
    void OnRangeChanged(int nMinimum, int nMaximum);

    QScrollArea* m_pScrollArea = nullptr;
    QWidget* m_pContents = nullptr;
    QHBoxLayout* m_pContentsLayout = nullptr;
    CVQToolBtn* m_pLeftButton = nullptr;
    CVQToolBtn* m_pRightButton = nullptr;
};

} // namespace detail

class CBlueTabBar : public QToolBar
{
public:
    // Tab bit values; 2, 4 and 16 have no page.
    using Tab = int;
    static constexpr Tab kTabInputOutput = 1;
    static constexpr Tab kTabPlayback = 8;
    static constexpr Tab kTabPrintPreview = 32;
    static constexpr int kHeight = 110;
    static constexpr int kTabWidgetHeight = 98;
    static constexpr int kPageHeight = 60;
    static constexpr int kSeparatorWidth = 2;

    explicit CBlueTabBar(QWidget* pParent);

    void SetCurrentTab(Tab tab);
    Tab GetCurrentTab() const;
    Tab GetTabForPageWidget(const QWidget* pPage) const;
    detail::VQQtBluePageWidget* GetTabWidget(Tab tab) const;
    QHBoxLayout* GetTabLayout(Tab tab) const;
    detail::VQQtBlueTabWidget* GetTabs() const { return m_pTabWidget; }

    CVQToolBtn* GetButton(Tab tab, uint32_t nCommandID) const;
    static QWidget* FindWidget(QLayout* pLayout, const std::function<bool(QWidget*)>& predicate);

    CVQToolBtn* AddButton(Tab tab, uint32_t nCommandID, const QSize& size);
    CVQToolBtn* CreateButton(uint32_t nCommandID, const QSize& size);
    void AddWidget(Tab tab, QWidget* pWidget, int nPosition);
    void AddSeparator(Tab tab);
    void AddSpacer(Tab tab);
    void RemoveWidget(Tab tab, QWidget* pWidget);
    int GetNumItems(Tab tab) const;
    void AddButtonsInLayout(Tab tab, const std::vector<std::pair<uint32_t, QSize>>& buttons);

    void SetTabVisible(Tab tab, bool bVisible);
    void SetTabsVisible(int nMask, bool bVisible);
    void SetTabEnabled(Tab tab, bool bEnabled);
    void SetTabsEnabled(int nMask, bool bEnabled);

private:
    // A tab other than input/output and print preview taken as playback.
    static Tab PageTab(Tab tab);

    QWidget* m_pTop = nullptr;
    detail::VQQtBlueTabWidget* m_pTabWidget = nullptr;
    std::map<Tab, detail::VQQtBluePageWidget*> m_pages;
    std::map<Tab, QString> m_tabTitles;
};

} // namespace vq
