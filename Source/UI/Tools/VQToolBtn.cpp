#include "UI/Tools/VQToolBtn.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "UI/Themes/Theme.h"
#include "UI/Themes/VQQtToolBtnStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionToolButton>

namespace vq {

namespace {

int IconId(int nBitmapID, CTheme::ButtonState state)
{
    const CTheme* pTheme = CTheme::Get();
    return pTheme != nullptr ? pTheme->GetButtonIconId(nBitmapID, state, CTheme::ButtonType::ToolBar, false) : 0;
}

} // namespace

CVQToolBtn::CVQToolBtn(uint32_t nCommandID, int cx, int cy, int nType, QWidget* pParent)
    : QToolButton(pParent), m_nCommandID(nCommandID), m_nBitmapID(static_cast<int>(nCommandID))
{
    setObjectName(QStringLiteral("CVQToolBtn%1").arg(nCommandID));
    setFixedSize(cx, cy);
    setFocusPolicy(Qt::NoFocus);
    if (VQQtActionManager* pManager = VQQtActionManager::Get()) {
        if (VQQtAction* pAction = pManager->GetAction(nCommandID))
            setDefaultAction(pAction);
    }
    setCheckable(nType == 0);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    ChangeBitmaps(m_nBitmapID, false);
}

void CVQToolBtn::ChangeBitmaps(int nBitmapID, bool bRedraw)
{
    m_nBitmapID = nBitmapID;
    // The style is a child of the button, so it goes with it; the old one goes only after the
    // button uses the new one.
    auto* pStyle = new VQQtToolBtnStyle(
        IconId(nBitmapID, CTheme::ButtonState::Normal), IconId(nBitmapID, CTheme::ButtonState::Hover),
        IconId(nBitmapID, CTheme::ButtonState::Pressed), IconId(nBitmapID, CTheme::ButtonState::Disabled));
    pStyle->setParent(this);
    setStyle(pStyle);
    delete m_pStyle;
    m_pStyle = pStyle;
    if (bRedraw)
        update();
}

void CVQToolBtn::paintEvent(QPaintEvent*)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    QPainter painter(this);
    m_pStyle->DrawButton(&option, &painter);
}

QToolButton* CVQToolBtn::MakeCommandButton(int cx, int cy, unsigned int nCommandID, QWidget* pParent)
{
    return new CVQToolBtn(nCommandID, cx, cy, 0, pParent);
}

} // namespace vq
