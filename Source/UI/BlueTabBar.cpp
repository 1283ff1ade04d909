/*
 * Builds a tool bar around a tab widget and gives callers access to its pages by tab bit value.
 * The constructor creates a page for each table row, but only rows with a nonzero tab value enter
 * m_pages, the map behind every lookup by tab; the others are taken off the strip again. Buttons,
 * separators and spacers go into a page's row layout, which scrolls under two arrows when it is
 * too wide. Hiding a tab takes its page out of the tab widget without deleting it, so the page
 * keeps its contents and m_tabTitles supplies the title when it returns.
 */
#include "UI/BlueTabBar.h"

#include "UI/Themes/Theme.h"
#include "UI/Tools/VQToolBtn.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace vq {

namespace detail {

namespace {

// On a page of the fixed height of 60 these margins leave 60 - 9 - 6 = 45, exactly the height of
// an arrow button.
constexpr int kPageTopMargin = 9;
constexpr int kPageBottomMargin = 6;
constexpr int kRowSpacing = 9;
constexpr int kButtonsInLayoutSpacing = 3;
constexpr QSize kContentsSize(709, 68);
constexpr QSize kPageFormSize(786, 84);
constexpr QSize kTopFormSize(1233, 110);
constexpr QSize kTopSpacer(20, 12);
constexpr QSize kRowSpacer(40, 20);
constexpr double kTabFontScale = 1.2;
constexpr int kTabFontWeight = 700;

} // namespace

VQQtBlueTabBar::VQQtBlueTabBar(QWidget* pParent) : QTabBar(pParent)
{
    // Qt gives this name to the bar a QTabWidget makes for itself, so style rules and lookups by
    // that name also reach this one.
    setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    setDrawBase(false);
}

// The maximum only grows, even after the widest tab is gone. Hints of 80, 100 and 90 asked for in
// that order come back as 80, 100 and 100, and as 100 for each from then on.
QSize VQQtBlueTabBar::tabSizeHint(int nIndex) const
{
    const QSize size = QTabBar::tabSizeHint(nIndex);
    if (size.width() > m_nWidest) {
        m_nWidest = size.width();
        m_nWidestIndex = nIndex;
    }
    return QSize(m_nWidest, size.height());
}

VQQtBlueTabWidget::VQQtBlueTabWidget(QWidget* pParent) : QTabWidget(pParent)
{
    // Qt requires the bar to be replaced before the first tab is added.
    setTabBar(new VQQtBlueTabBar(this));
}

VQQtBluePageWidget::VQQtBluePageWidget(QWidget* pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("VQQtBluePageWidget"));
    resize(kPageFormSize);
    auto* pRow = new QHBoxLayout(this);
    pRow->setObjectName(QStringLiteral("horizontalLayout"));
    pRow->setSpacing(0);
    const QMargins margins = pRow->contentsMargins();
    pRow->setContentsMargins(margins.left(), kPageTopMargin, margins.right(), kPageBottomMargin);

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setFocusPolicy(Qt::NoFocus);
    // Made without a parent because setWidget() below takes ownership. Its layout is installed
    // before that call, as QScrollArea expects, and widgetResizable then lets the contents fill
    // the viewport, so the geometry set here is only a starting size.
    m_pContents = new QWidget();
    m_pContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_pContents->setGeometry(QRect(QPoint(0, 0), kContentsSize));
    m_pContentsLayout = new QHBoxLayout(m_pContents);
    m_pContentsLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pContentsLayout->setSpacing(kRowSpacing);
    m_pContentsLayout->setContentsMargins(0, 0, 0, 0);
    m_pScrollArea->setWidget(m_pContents);
    pRow->addWidget(m_pScrollArea);

    m_pLeftButton = new CVQToolBtn(CSize(kArrowWidth, kArrowHeight), 0, this);
    m_pLeftButton->setObjectName(QStringLiteral("leftButton"));
    m_pLeftButton->ChangeBitmaps(kLeftArrowBitmap, false);
    m_pLeftButton->hide();
    pRow->addWidget(m_pLeftButton);
    m_pRightButton = new CVQToolBtn(CSize(kArrowWidth, kArrowHeight), 0, this);
    m_pRightButton->setObjectName(QStringLiteral("rightButton"));
    m_pRightButton->ChangeBitmaps(kRightArrowBitmap, false);
    m_pRightButton->hide();
    pRow->addWidget(m_pRightButton);

    m_pScrollArea->horizontalScrollBar()->setValue(0);
    m_pScrollArea->verticalScrollBar()->setValue(0);
    // The bar is never visible, but it still holds the scroll range and position: its range
    // decides whether the arrows show, and a click on an arrow moves it by one single step.
    QScrollBar* pBar = m_pScrollArea->horizontalScrollBar();
    QObject::connect(pBar, &QScrollBar::rangeChanged, this,
                     [this](int nMinimum, int nMaximum) { OnRangeChanged(nMinimum, nMaximum); });
    QObject::connect(m_pLeftButton, &QToolButton::clicked, this,
                     [pBar] { pBar->triggerAction(QAbstractSlider::SliderSingleStepSub); });
    QObject::connect(m_pRightButton, &QToolButton::clicked, this,
                     [pBar] { pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd); });
}

// Both arrows share the row with the scroll area, so showing them narrows the viewport further.
// They go away only when the contents fit beside them, which needs a wider page than the one at
// which they appeared. An empty range other than 0 to 0 leaves them as they are.
void VQQtBluePageWidget::OnRangeChanged(int nMinimum, int nMaximum)
{
    if (nMinimum < nMaximum) {
        m_pLeftButton->show();
        m_pRightButton->show();
    } else if (nMinimum == 0 && nMaximum == 0) {
        m_pLeftButton->hide();
        m_pRightButton->hide();
    }
}

} // namespace detail

namespace {

struct PageRow
{
    const char* pszObjectName;
    const char* pszTitle;
    CBlueTabBar::Tab tab; // 0: a page no tab value reaches
    bool bFixedHeight;
};

// Row order is the order in which tabs are added. Titles are only marked for translation here; the
// constructor translates them under the same "CBlueTabBar" context, and the two must match.
constexpr PageRow kPages[] = {
    {"tabInputOutput", QT_TRANSLATE_NOOP("CBlueTabBar", "Input/Output"), CBlueTabBar::kTabInputOutput, true},
    {"tabNoteEditor", QT_TRANSLATE_NOOP("CBlueTabBar", "Note Editor"), 0, true},
    {"tabTools", QT_TRANSLATE_NOOP("CBlueTabBar", "Tools"), 0, true},
    {"tabPlayback", QT_TRANSLATE_NOOP("CBlueTabBar", "Playback"), CBlueTabBar::kTabPlayback, true},
    {"tabImageEditor", QT_TRANSLATE_NOOP("CBlueTabBar", "Image Editor"), 0, true},
    {"tabPrintPreview", QT_TRANSLATE_NOOP("CBlueTabBar", "Print Preview"), CBlueTabBar::kTabPrintPreview, false},
    {"tabSymbolLocator", QT_TRANSLATE_NOOP("CBlueTabBar", "Symbol Locator"), 0, false},
};
// An index into kPages, here Playback. It is applied while all rows are still in the strip, so it
// has to follow a change in the row order.
constexpr int kFormCurrentPage = 3;
// The values without a page may stay in the list, since SetTabVisible() ignores them.
constexpr CBlueTabBar::Tab kAllTabs[] = {1, 2, 4, 8, 16, 32};

} // namespace

CBlueTabBar::CBlueTabBar(QWidget* pParent) : QToolBar(pParent)
{
    setObjectName(QStringLiteral("CBlueTabBar"));
    setMovable(false);
    setFloatable(false);
    // Stops the right click here instead of passing it to the parent, where a QMainWindow would
    // offer its menu for hiding tool bars.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_pTop = new QWidget(this);
    m_pTop->setObjectName(QStringLiteral("CBlueTabBar"));
    m_pTop->resize(detail::kTopFormSize);
    m_pTop->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pTop->setFixedHeight(kHeight);
    auto* pLayout = new QVBoxLayout(m_pTop);
    pLayout->setObjectName(QStringLiteral("verticalLayout"));
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    // The spacer takes what the fixed tab widget leaves, 110 - 98 = 12, and so keeps the tabs at
    // the bottom of the strip.
    pLayout->addItem(new QSpacerItem(detail::kTopSpacer.width(), detail::kTopSpacer.height(), QSizePolicy::Minimum,
                                     QSizePolicy::Expanding));
    m_pTabWidget = new detail::VQQtBlueTabWidget(m_pTop);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTabWidget->setFixedHeight(kTabWidgetHeight);
    std::vector<detail::VQQtBluePageWidget*> unreached;
    for (const PageRow& row : kPages) {
        auto* pPage = new detail::VQQtBluePageWidget(nullptr);
        pPage->setObjectName(QString::fromLatin1(row.pszObjectName));
        if (row.bFixedHeight)
            pPage->setFixedHeight(kPageHeight);
        m_pTabWidget->addTab(pPage, QCoreApplication::translate("CBlueTabBar", row.pszTitle));
        if (row.tab != 0)
            m_pages[row.tab] = pPage;
        else
            unreached.push_back(pPage);
    }
    m_pTabWidget->setCurrentIndex(kFormCurrentPage);
    pLayout->addWidget(m_pTabWidget);
    addWidget(m_pTop);

    if (const CTheme* pTheme = CTheme::Get()) {
        m_pTabWidget->setStyleSheet(pTheme->GetBlueTabWidgetStyleSheet());
        m_pTop->setStyleSheet(pTheme->GetBlueTabBarStyleSheet());
        for (const auto& [tab, pPage] : m_pages) {
            pPage->setStyleSheet(pTheme->GetBlueTabPageStyleSheet());
            pPage->GetContentsWidget()->setStyleSheet(pTheme->GetBlueTabPageStyleSheet());
        }
    }
    // Titles are saved now because removeTab() drops them with the tab.
    for (const auto& [tab, pPage] : m_pages)
        m_tabTitles[tab] = m_pTabWidget->tabText(m_pTabWidget->indexOf(pPage));

    QFont font = m_pTabWidget->font();
    // The cast cuts the fraction: 9 points become 10.8 and then 10.
    font.setPointSize(static_cast<int>(font.pointSize() * detail::kTabFontScale));
    font.setWeight(static_cast<QFont::Weight>(detail::kTabFontWeight));
    m_pTabWidget->setFont(font);

    // The pages no tab value reaches leave the strip; the tab widget's stack still owns them.
    for (detail::VQQtBluePageWidget* pPage : unreached)
        m_pTabWidget->removeTab(m_pTabWidget->indexOf(pPage));
}

// Used by AddSpacer() and GetNumItems(), which therefore always find a layout: a spacer for tab 4
// lands on the Playback page. The other methods that add or remove items use the tab as given and
// need one that has a page.
CBlueTabBar::Tab CBlueTabBar::PageTab(Tab tab)
{
    return tab == kTabInputOutput || tab == kTabPrintPreview ? tab : kTabPlayback;
}

void CBlueTabBar::SetCurrentTab(Tab tab)
{
    // A hidden page is not in the tab widget, so it has to be made visible before it can become
    // current.
    if (detail::VQQtBluePageWidget* pPage = GetTabWidget(tab))
        m_pTabWidget->setCurrentWidget(pPage);
}

CBlueTabBar::Tab CBlueTabBar::GetCurrentTab() const
{
    return GetTabForPageWidget(m_pTabWidget->currentWidget());
}

CBlueTabBar::Tab CBlueTabBar::GetTabForPageWidget(const QWidget* pPage) const
{
    for (const auto& [tab, pTabPage] : m_pages) {
        if (pTabPage == pPage)
            return tab;
    }
    // Also the answer when no page is current, so input/output does not prove that its page is
    // showing.
    return kTabInputOutput;
}

detail::VQQtBluePageWidget* CBlueTabBar::GetTabWidget(Tab tab) const
{
    const auto it = m_pages.find(tab);
    return it != m_pages.end() ? it->second : nullptr;
}

QHBoxLayout* CBlueTabBar::GetTabLayout(Tab tab) const
{
    detail::VQQtBluePageWidget* pPage = GetTabWidget(tab);
    return pPage != nullptr ? pPage->GetLayout() : nullptr;
}

CVQToolBtn* CBlueTabBar::GetButton(Tab tab, uint32_t nCommandID) const
{
    // The predicate accepts nothing but a CVQToolBtn, which makes the static_cast valid; a null
    // result passes through it. If a command id occurs twice on a page, the first in layout order
    // wins.
    return static_cast<CVQToolBtn*>(FindWidget(GetTabLayout(tab), [nCommandID](QWidget* pWidget) {
        const auto* pButton = dynamic_cast<CVQToolBtn*>(pWidget);
        return pButton != nullptr && pButton->GetCommandID() == nCommandID;
    }));
}

// Depth first, in layout order. It descends into nested layouts, where AddButtonsInLayout() puts
// its buttons, but not into the children of a widget, so a button inside a composite widget is not
// found. The null test also ends the recursion for items that hold no layout.
QWidget* CBlueTabBar::FindWidget(QLayout* pLayout, const std::function<bool(QWidget*)>& predicate)
{
    if (pLayout == nullptr)
        return nullptr;
    for (int i = 0; i < pLayout->count(); ++i) {
        QLayoutItem* pItem = pLayout->itemAt(i);
        if (QWidget* pWidget = pItem->widget(); pWidget != nullptr && predicate(pWidget))
            return pWidget;
        if (QWidget* pFound = FindWidget(pItem->layout(), predicate))
            return pFound;
    }
    return nullptr;
}

CVQToolBtn* CBlueTabBar::CreateButton(uint32_t nCommandID, const QSize& size)
{
    // The strip is only the first parent; adding the button to a page's layout moves it to that
    // page's contents widget.
    return new CVQToolBtn(CSize(size), static_cast<int>(nCommandID), this);
}

CVQToolBtn* CBlueTabBar::AddButton(Tab tab, uint32_t nCommandID, const QSize& size)
{
    CVQToolBtn* pButton = CreateButton(nCommandID, size);
    GetTabLayout(tab)->addWidget(pButton);
    return pButton;
}

void CBlueTabBar::AddWidget(Tab tab, QWidget* pWidget, int nPosition)
{
    // A negative position appends, as insertWidget() defines it.
    GetTabLayout(tab)->insertWidget(nPosition, pWidget);
}

void CBlueTabBar::AddSeparator(Tab tab)
{
    auto* pHolder = new QWidget(this);
    auto* pLayout = new QHBoxLayout(pHolder);
    const int nSide = CVQToolBtn::kDefaultMediumSize.cx / 4;
    pLayout->setContentsMargins(nSide, 0, nSide, 0);
    auto* pLine = new QFrame(pHolder);
    pLine->setFrameShape(QFrame::VLine);
    pLine->setFrameShadow(QFrame::Plain);
    if (const CTheme* pTheme = CTheme::Get())
        pLine->setStyleSheet(
            pTheme->GetBlueTabBarSeparatorStyleSheet(kSeparatorWidth, CVQToolBtn::kDefaultMediumSize.cy));
    pLayout->addWidget(pLine);
    GetTabLayout(tab)->addWidget(pHolder);
}

void CBlueTabBar::AddSpacer(Tab tab)
{
    GetTabLayout(PageTab(tab))
        ->addItem(new QSpacerItem(detail::kRowSpacer.width(), detail::kRowSpacer.height(), QSizePolicy::Expanding,
                                  QSizePolicy::Minimum));
}

void CBlueTabBar::RemoveWidget(Tab tab, QWidget* pWidget)
{
    // This only takes the widget out of the row. It is neither hidden nor deleted, and one inside
    // a nested layout is not reached, because only direct items are looked at.
    GetTabLayout(tab)->removeWidget(pWidget);
}

int CBlueTabBar::GetNumItems(Tab tab) const
{
    // Spacers and separators count too, and a group from AddButtonsInLayout() counts as one item.
    return GetTabLayout(PageTab(tab))->count();
}

void CBlueTabBar::AddButtonsInLayout(Tab tab, const std::vector<std::pair<uint32_t, QSize>>& buttons)
{
    auto* pLayout = new QHBoxLayout();
    pLayout->setSpacing(detail::kButtonsInLayoutSpacing);
    pLayout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [nCommandID, size] : buttons)
        pLayout->addWidget(CreateButton(nCommandID, size));
    GetTabLayout(tab)->addLayout(pLayout);
}

// The page outlives removeTab(), so its pointer in m_pages stays valid and the tab can be shown
// again later.
void CBlueTabBar::SetTabVisible(Tab tab, bool bVisible)
{
    detail::VQQtBluePageWidget* pPage = GetTabWidget(tab);
    if (pPage == nullptr)
        return;
    const int nIndex = m_pTabWidget->indexOf(pPage);
    if (!bVisible) {
        if (nIndex >= 0)
            m_pTabWidget->removeTab(nIndex);
        pPage->hide();
        return;
    }
    if (nIndex < 0) {
        const auto it = m_tabTitles.find(tab);
        // The page returns at the end of the strip: with three tabs, hiding and showing the first
        // makes it the last.
        m_pTabWidget->addTab(pPage, it != m_tabTitles.end() ? it->second : QString());
    }
    // The tab widget's stack shows only its current page; another page shown here would be
    // drawn over it.
    if (m_pTabWidget->currentWidget() == pPage)
        pPage->show();
}

// The mask is a sum of tab values: 9 stands for input/output (1) and playback (8).
void CBlueTabBar::SetTabsVisible(int nMask, bool bVisible)
{
    for (const Tab tab : kAllTabs) {
        if ((nMask & tab) != 0)
            SetTabVisible(tab, bVisible);
    }
}

void CBlueTabBar::SetTabEnabled(Tab tab, bool bEnabled)
{
    detail::VQQtBluePageWidget* pPage = GetTabWidget(tab);
    if (pPage == nullptr)
        return;
    pPage->setEnabled(bEnabled);
    // A hidden page has no tab to enable, but the page itself has already taken the state above.
    if (const int nIndex = m_pTabWidget->indexOf(pPage); nIndex >= 0)
        m_pTabWidget->setTabEnabled(nIndex, bEnabled);
}

void CBlueTabBar::SetTabsEnabled(int nMask, bool bEnabled)
{
    for (const Tab tab : {kTabInputOutput, kTabPlayback, kTabPrintPreview}) {
        if ((nMask & tab) != 0)
            SetTabEnabled(tab, bEnabled);
    }
}

} // namespace vq
