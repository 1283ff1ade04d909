/*
 * Keeps a tool button bound to one command id: SetID makes the id's action the default action, and
 * ChangeBitmaps builds a style from the theme's picture ids, which paintEvent then draws with.
 * Create completes the window part, setting the CWnd handles and registering for the mouse press
 * and release events. The press starts a timer whose expiry opens the same drop-down as a right
 * click, and the release stops it. A click on a drop-down entry leads back into SetID of the
 * owning button. The style and the menu are owned through raw pointers, so the order of replacing
 * and deleting them matters.
 */
#include "UI/Tools/VQToolBtn.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "UI/Themes/VQQtToolBtnStyle.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStyleOptionToolButton>

namespace vq {

IMPLEMENT_DYNAMIC(CVQToolBtn, CWnd)

namespace detail {

VQQtToolBtnMenu::VQQtToolBtnMenu(CVQToolBtn* pOwner)
    : QWidget(pOwner, Qt::Popup), m_pOwner(pOwner), m_pLayout(new QVBoxLayout(this))
{
    m_pLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_pLayout->setSpacing(kSpacing);
}

void VQQtToolBtnMenu::AddButton(int nID)
{
    // The entry copies the owner's size as it is now, and the size also selects the pictures: an
    // owner of 30 by 30 gives entries with small pictures.
    auto* pButton = new CVQToolBtn(CSize(m_pOwner->size()), nID, this, CTheme::ButtonType::ToolBar, true);
    CVQToolBtn* pOwner = m_pOwner;
    // Qt has already triggered the entry's default action when clicked arrives, so only the
    // rebinding and the closing are left to do.
    QObject::connect(pButton, &QToolButton::clicked, this, [this, pOwner, nID]() {
        pOwner->SetID(nID);
        close();
    });
    m_pLayout->addWidget(pButton);
}

void VQQtToolBtnMenu::AddButtons(std::initializer_list<int> ids)
{
    for (int nID : ids)
        AddButton(nID);
}

} // namespace detail

namespace {

int ThemeIcon(int nID, CTheme::ButtonState state, CTheme::ButtonType type, bool bSmall)
{
    // Without a theme the picture id is 0 for each state.
    const CTheme* pTheme = CTheme::Get();
    return pTheme != nullptr ? pTheme->GetButtonIconId(nID, state, type, bSmall) : 0;
}

// The arrows are drawn by every button with a drop-down on every repaint; they are read once
// and kept for the run. A picture that fails to load stays null and draws nothing.
enum class Arrow
{
    Grey,
    Down,
    Up,
};

const QPixmap& ArrowPixmap(Arrow arrow)
{
    // All three pictures load at the first call, which must come after the Qt application object
    // exists, as a QPixmap needs it.
    static const QPixmap s_grey(QString::fromUtf8(CVQToolBtn::kArrowGrey));
    static const QPixmap s_down(QString::fromUtf8(CVQToolBtn::kArrowDown));
    static const QPixmap s_up(QString::fromUtf8(CVQToolBtn::kArrowUp));
    switch (arrow) {
    case Arrow::Grey:
        return s_grey;
    case Arrow::Down:
        return s_down;
    case Arrow::Up:
        break;
    }
    return s_up;
}

} // namespace

CVQToolBtn::CVQToolBtn(QWidget* pParent) : QToolButton(pParent)
{
    // Makes Qt repaint the button when the pointer enters or leaves, so that the hover picture
    // appears and goes at once.
    setAttribute(Qt::WA_Hover);
}

CVQToolBtn::CVQToolBtn(const CSize& size, int nID, QWidget* pParent, CTheme::ButtonType type, bool bShowTooltip)
    : QToolButton(pParent), m_buttonType(type)
{
    // The size comes before Create, because SetID reads width() and height() to choose between
    // small and regular pictures.
    setFixedSize(size);
    Create(nID, bShowTooltip);
    setAttribute(Qt::WA_Hover);
}

CVQToolBtn::~CVQToolBtn()
{
    QObject::disconnect(m_actionConnection);
    // QWidget does not own a style set on it, so the style is taken off before it is deleted. The
    // menu is a child widget; deleting it here removes it from the child list, so Qt does not
    // delete it again.
    setStyle(nullptr);
    delete m_pStyle;
    m_pStyle = nullptr;
    delete m_pMenu;
    m_pMenu = nullptr;
    // The widget is this object itself: the window part lets go of it without destroying it.
    Detach();
}

int CVQToolBtn::Create(int nID, bool bShowTooltip)
{
    m_bShowTooltip = bShowTooltip;
    SetID(nID);
    // This one object is window, widget and control at the same time, so all three handles point
    // to it.
    m_hWnd = this;
    m_hWindowWidget = this;
    m_hControlWidget = this;
    RememberPtrToProperty();
    RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
    // Binding the action in SetID copied the action's tool tip to the button, so the tip can only
    // be cleared afterwards.
    if (!m_bShowTooltip)
        setToolTip(QString());
    return 1;
}

int CVQToolBtn::Create(QWidget* pParent, int nID, bool bShowTooltip)
{
    setParent(pParent);
    return Create(nID, bShowTooltip);
}

int CVQToolBtn::Create(int nID, const CSize& size, bool bShowTooltip)
{
    setFixedSize(size);
    return Create(nID, bShowTooltip);
}

void CVQToolBtn::SetID(int nID)
{
    QObject::disconnect(m_actionConnection);
    // Removing the action also ends its role as default action. An id without an action thus
    // leaves a button with pictures but no command.
    if (QAction* pOld = defaultAction())
        removeAction(pOld);
    m_nID = nID;
    const bool bSmall = width() == kDefaultSmallSize.cx && height() == kDefaultSmallSize.cy;
    ChangeBitmaps(nID, bSmall);

    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(static_cast<uint32_t>(nID));
    if (pAction == nullptr)
        return;
    setDefaultAction(pAction);
    // The button shows only its picture, also when the action's text changes later.
    setText(QString());
    // Qt copies the action's text to the button again at each change, before it emits changed, so
    // this handler has the last word.
    m_actionConnection = QObject::connect(pAction, &QAction::changed, this, [this]() { setText(QString()); });
}

void CVQToolBtn::ChangeBitmaps(int nID, bool bSmall)
{
    m_nBitmapID = nID;
    InstallStyle(ThemeIcon(nID, CTheme::ButtonState::Normal, m_buttonType, bSmall),
                 ThemeIcon(nID, CTheme::ButtonState::Hover, m_buttonType, bSmall),
                 ThemeIcon(nID, CTheme::ButtonState::Pressed, m_buttonType, bSmall),
                 ThemeIcon(nID, CTheme::ButtonState::Disabled, m_buttonType, bSmall));
}

void CVQToolBtn::ChangeBitmaps(int nNormal, int nHover, int nDisabled, int nPressed)
{
    m_nBitmapID = 0;
    // InstallStyle takes pressed before disabled, so the last two arguments change places here.
    InstallStyle(nNormal, nHover, nPressed, nDisabled);
}

void CVQToolBtn::InstallStyle(int nNormal, int nHover, int nPressed, int nDisabled)
{
    // The old style is deleted only once the new one is in place and the widget no longer refers
    // to it.
    setStyle(nullptr);
    auto* pStyle = new VQQtToolBtnStyle(nNormal, nHover, nPressed, nDisabled);
    setStyle(pStyle);
    delete m_pStyle;
    m_pStyle = pStyle;
    update();
}

void CVQToolBtn::SetFlat()
{
    setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
}

void CVQToolBtn::SetMenuButtons(std::initializer_list<int> ids)
{
    auto* pMenu = new detail::VQQtToolBtnMenu(this);
    delete m_pMenu;
    m_pMenu = pMenu;
    m_pMenu->AddButtons(ids);
    update();
}

void CVQToolBtn::CopyButtonProperties(CVQToolBtn* pOther)
{
    if (pOther == nullptr)
        return;
    // The type is set before SetID, which looks up the theme pictures by it.
    m_buttonType = pOther->m_buttonType;
    SetID(pOther->m_nID);
    setChecked(pOther->isChecked());
    if (!m_bShowTooltip)
        setToolTip(QString());
}

void CVQToolBtn::SetupTooltip()
{
    if (!m_bShowTooltip)
        setToolTip(QString());
}

void CVQToolBtn::ShowPopupMenu()
{
    if (m_pMenu == nullptr || !isEnabled())
        return;
    // Against the button's right edge, the first entry level with the button.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0)) + QPoint(width(), -m_pMenu->GetLayout()->contentsMargins().top());
    // A button 30 wide at (100, 200) with a top margin of 3 opens the column at (130, 197), which
    // puts the first entry's top at 200.
    m_pMenu->move(topLeft);
    m_pMenu->show();
}

void CVQToolBtn::OnRButtonUp(uint32_t, CPoint)
{
    ShowPopupMenu();
}

void CVQToolBtn::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    SetTimer(kLongPressTimer, kLongPressMs, nullptr);
}

void CVQToolBtn::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    // A release within the second cancels the long press, so a plain click does not open the
    // drop-down.
    KillTimer(kLongPressTimer);
}

void CVQToolBtn::OnTimer(uint64_t nIDEvent)
{
    if (nIDEvent != kLongPressTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    ShowPopupMenu();
    KillTimer(kLongPressTimer);
}

void CVQToolBtn::paintEvent(QPaintEvent* pEvent)
{
    if (m_pStyle == nullptr) {
        QToolButton::paintEvent(pEvent);
    } else {
        // Drawn by the button's own style also under the style sheets of the pages it sits
        // on, which would otherwise draw the button themselves.
        QStyleOptionToolButton option;
        initStyleOption(&option);
        QPainter painter(this);
        m_pStyle->DrawButton(&option, &painter);
    }
    if (m_pMenu == nullptr)
        return;
    // Disabled outranks the other states: a checked button that is disabled gets the grey arrow.
    const Arrow kind = !isEnabled() ? Arrow::Grey : (isDown() || isChecked()) ? Arrow::Down : Arrow::Up;
    const QPixmap& arrow = ArrowPixmap(kind);
    if (arrow.isNull())
        return;
    // The painter above has ended with its block; two painters may not be active on one widget.
    QPainter painter(this);
    painter.drawPixmap(width() - arrow.width() - kArrowInset, height() - arrow.height() - kArrowInset, arrow);
}

QToolButton* CVQToolBtn::MakeCommandButton(int cx, int cy, unsigned int nCommandID, QWidget* pParent)
{
    return new CVQToolBtn(CSize(cx, cy), static_cast<int>(nCommandID), pParent, CTheme::ButtonType::ToolBar, true);
}

} // namespace vq
