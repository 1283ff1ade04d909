/*
 * Builds the status bar as one row of Qt buttons beside a tool-search field and turns clicks on it
 * into commands. Create has to run before the panes can be used: it makes the object its own
 * window widget, fills m_panes in index order, lays the row out and then connects the clicks. The
 * pane methods afterwards look buttons up in m_panes by index. A click on pane 1, 2 or 3 first
 * stores which pane it was in the module state and then triggers the shared go-to action. The
 * widget makers are shared by all bars and are read during Create, so they affect only bars
 * created after they are installed.
 */
#include "Mac/MacMFC/Bars/StatusBarMac.h"

#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>

namespace vq {

namespace {

constexpr int kCommandButtonWidth = 30;
constexpr int kCommandButtonHeight = 20;
constexpr uint32_t kRdwInvalidate = 0x0001;
// These three are values of one two-bit field, not separate flags: position (0x300) has the bits
// of both part (0x100) and page (0x200). Test them by masking with kClickBitsMask and comparing
// the whole result.
constexpr uint32_t kClickBitsPart = 0x100;
constexpr uint32_t kClickBitsPage = 0x200;
constexpr uint32_t kClickBitsPosition = 0x300;

// A static inside the function is constructed on first use, so makers can be installed even while
// other files' globals are still being initialised.
CStatusBarMac::WidgetMakers& Makers()
{
    static CStatusBarMac::WidgetMakers s_makers;
    return s_makers;
}

QToolButton* MakeTextButton(QWidget* pParent)
{
    auto* pButton = new QToolButton(pParent);
    pButton->setStyleSheet(QString::fromUtf8(CStatusBarMac::kTextPaneStyleSheet));
    return pButton;
}

// The fallback when no command-button maker is installed. A default action brings its own text,
// icon, checkable and enabled state to the button, so the checkable setting made here lasts only
// when the command has no action.
QToolButton* MakePlainCommandButton(int cx, int cy, unsigned int nCommandID, QWidget* pParent)
{
    auto* pButton = new QToolButton(pParent);
    pButton->setFixedSize(cx, cy);
    pButton->setCheckable(true);
    if (VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nCommandID))
        pButton->setDefaultAction(pAction);
    return pButton;
}

} // namespace

void CStatusBarMac::SetWidgetMakers(const WidgetMakers& makers)
{
    Makers() = makers;
}

CStatusBarMac::CStatusBarMac(QWidget* pParent) : QWidget(pParent) {}

CStatusBarMac::~CStatusBarMac()
{
    // The widget is this object itself: the window part lets go of it without destroying it.
    Detach();
}

bool CStatusBarMac::Create(CFrameWnd* pParent, int nPaneCount)
{
    // All three handles point at this object, because the bar is a widget and the window that
    // wraps it. They are set before RememberPtrToProperty and SetControlID, which work on the
    // window.
    m_hWnd = this;
    m_hWindowWidget = this;
    m_hControlWidget = this;
    RememberPtrToProperty();
    m_pParentWnd = pParent;
    CWnd::SetControlID(this, kStatusBarId, kControlKind);

    m_nPaneCount = nPaneCount;
    setObjectName(QString::fromUtf8(kObjectName));

    m_panes.clear();
    // The order of the pushes fixes the pane indexes: five text buttons become panes 0 to 4, the
    // command buttons 5 to 9 and the zoom button 10. All eleven are made whatever nPaneCount says,
    // so later code may index them directly.
    for (int i = 0; i < kCommandPaneOffset; ++i)
        m_panes.push_back(MakeTextButton(this));
    const WidgetMakers& makers = Makers();
    for (unsigned int nCommandID : kPaneCommands) {
        QToolButton* pButton =
            makers.pfnMakeCommandButton != nullptr
                ? makers.pfnMakeCommandButton(kCommandButtonWidth, kCommandButtonHeight, nCommandID, this)
                : MakePlainCommandButton(kCommandButtonWidth, kCommandButtonHeight, nCommandID, this);
        m_panes.push_back(pButton);
    }
    auto* pZoom = new QToolButton(this);
    pZoom->setPopupMode(QToolButton::InstantPopup);
    pZoom->setStyleSheet(QString::fromUtf8(kZoomPaneStyleSheet));
    m_panes.push_back(pZoom);

    auto* pLayout = new QHBoxLayout;
    m_pToolSearchWidget = makers.pfnMakeToolSearch != nullptr ? makers.pfnMakeToolSearch(this) : nullptr;
    if (m_pToolSearchWidget == nullptr)
        m_pToolSearchWidget = new QLineEdit(this);
    // The maker may return the line edit itself or a widget around it. If neither the cast nor the
    // search among its descendants finds one, m_pToolSearch stays null, and the search methods
    // check for that.
    m_pToolSearch = qobject_cast<QLineEdit*>(m_pToolSearchWidget);
    if (m_pToolSearch == nullptr)
        m_pToolSearch = m_pToolSearchWidget->findChild<QLineEdit*>();
    m_pToolSearchWidget->setMaximumWidth(kToolSearchMaxWidth);

    pLayout->addWidget(m_pToolSearchWidget);
    m_panes[0]->setMinimumWidth(kMessagePaneMinWidth);
    pLayout->addWidget(m_panes[0]);
    // The expanding spacer takes up the spare width, which keeps the search field and message pane
    // on one side and the remaining panes on the other.
    pLayout->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // With a pane count of 4, panes 1 to 3 join the row and panes 4 to 10 are hidden. Pane 0 is
    // already in the row, so the hiding loop starts at 1 even when the count is 0.
    const int nLaidOut = std::min(m_nPaneCount, static_cast<int>(m_panes.size()));
    for (int i = 1; i < nLaidOut; ++i)
        pLayout->addWidget(m_panes[static_cast<size_t>(i)]);
    // Buttons beyond the pane count have no place in the row; shown, they would cover it.
    for (size_t i = static_cast<size_t>(std::max(nLaidOut, 1)); i < m_panes.size(); ++i)
        m_panes[i]->hide();
    setLayout(pLayout);

    // This has to follow the filling of m_panes, since the connections index it without a range
    // check.
    MakeQtConnections();
    return true;
}

// Connects the position panes when there are at least two panes and gives the zoom button its menu
// only when the bar has all eleven. Create calls it once; another call would connect the clicks a
// second time.
void CStatusBarMac::MakeQtConnections()
{
    if (m_nPaneCount >= 2) {
        m_pGoToAction = VQQtActionManager::Get()->GetAction(kGoToCommand);
        const uint32_t bits[] = {kClickBitsPart, kClickBitsPage, kClickBitsPosition};
        for (int i = 0; i < 3; ++i) {
            const uint32_t nBits = bits[i];
            // The lambda holds its own copy of the bits, so each button keeps its value after the
            // loop ends. Passing this as the context object lets Qt drop the connection when the
            // bar is destroyed.
            QObject::connect(m_panes[static_cast<size_t>(i + 1)], &QToolButton::clicked, this,
                             [this, nBits]() { OnPaneClicked(nBits); });
        }
    }
    if (m_nPaneCount >= kPaneCount) {
        QToolButton* pZoom = m_panes[kZoomPane];
        auto* pMenu = new CMenu(pZoom);
        // The menu is attached only once it has loaded. Otherwise it is deleted at once and the
        // zoom button stays without one.
        if (pMenu->LoadMenu(static_cast<uint32_t>(kZoomMenuId))) {
            pZoom->setMenu(pMenu);
            m_pZoomMenu = pMenu;
        } else {
            delete pMenu;
        }
    }
}

void CStatusBarMac::OnPaneClicked(uint32_t nBits)
{
    // A new click replaces a request the dialog has not read yet.
    uint32_t& nFlags = AfxGetModuleState()->m_nStatusBarClickFlags;
    // Only the two click bits change: flags of 0x105 and a click on the page pane (0x200) give
    // 0x205. The bits are stored before the trigger because directly connected handlers run inside
    // trigger().
    nFlags = (nFlags & ~kClickBitsMask) | (nBits & kClickBitsMask);
    if (m_pGoToAction != nullptr)
        m_pGoToAction->trigger();
}

// Both limits matter: the pane count keeps hidden buttons out of reach, and the vector size covers
// a bar not yet created or a count above eleven.
QToolButton* CStatusBarMac::GetPaneButton(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nPaneCount || nIndex >= static_cast<int>(m_panes.size()))
        return nullptr;
    return m_panes[static_cast<size_t>(nIndex)];
}

void CStatusBarMac::SetPaneText(int nIndex, const char* lpszText, bool bRedraw)
{
    QToolButton* pButton = GetPaneButton(nIndex);
    if (pButton == nullptr)
        return;
    pButton->setText(QString::fromUtf8(lpszText != nullptr ? lpszText : ""));
    if (bRedraw)
        RedrawWindow(nullptr, nullptr, kRdwInvalidate);
}

// Sets only the minimum, so a pane can still grow with its text. A width of zero or less also
// hides the pane.
void CStatusBarMac::SetPaneSize(int nIndex, int nWidth)
{
    QToolButton* pButton = GetPaneButton(nIndex);
    if (pButton == nullptr)
        return;
    pButton->setMinimumWidth(nWidth);
    if (nWidth <= 0)
        pButton->hide();
}

// Adds the offset of 5, so number 0 gives pane 5 and number 4 gives pane 9. The pane count is not
// consulted, so a command button hidden by a small count is still returned.
QToolButton* CStatusBarMac::GetPane(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kCommandPaneCount)
        return nullptr;
    const auto nPane = static_cast<size_t>(nIndex + kCommandPaneOffset);
    return nPane < m_panes.size() ? m_panes[nPane] : nullptr;
}

// The flags follow the order of kPaneCommands, so b0 belongs to command 906 and b4 to command 902.
void CStatusBarMac::EnableItems(bool b0, bool b1, bool b2, bool b3, bool b4)
{
    const bool enabled[kCommandPaneCount] = {b0, b1, b2, b3, b4};
    for (int i = 0; i < kCommandPaneCount; ++i) {
        if (QToolButton* pButton = GetPane(i))
            pButton->setEnabled(enabled[i]);
    }
}

void CStatusBarMac::SetToolSearchFocus()
{
    if (m_pToolSearch == nullptr)
        return;
    // Focusing the maker's widget reaches its line edit through the focus proxy and lets the
    // widget react, as the search field opens its list.
    m_pToolSearchWidget->setFocus(Qt::OtherFocusReason);
    // Selecting the old text lets the user's typing replace it.
    m_pToolSearch->selectAll();
}

void CStatusBarMac::SetToolSearchText(const char* lpszText)
{
    if (m_pToolSearch != nullptr)
        m_pToolSearch->setText(QString::fromUtf8(lpszText != nullptr ? lpszText : ""));
}

CString CStatusBarMac::GetToolSearchText() const
{
    if (m_pToolSearch == nullptr)
        return CString();
    return CString(m_pToolSearch->text().toUtf8().constData());
}

} // namespace vq
