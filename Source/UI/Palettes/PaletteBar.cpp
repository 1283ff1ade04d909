/*
 * Builds a fixed tool bar for the left edge whose buttons and labels are widgets wrapped in
 * QActions. Lookups walk those actions in the order they were added, so no separate list of
 * buttons has to be kept in step.
 */
#include "UI/Palettes/PaletteBar.h"

#include "UI/Themes/StyleSheetBuilders.h"
#include "UI/Themes/Theme.h"
#include "UI/Tools/VQToolBtn.h"

#include <QtWidgets/QLabel>

namespace vq {

CPaletteBar::CPaletteBar(QWidget* pParent) : QToolBar(pParent)
{
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::LeftToolBarArea);
    if (const CTheme* pTheme = CTheme::Get())
        setStyleSheet(pTheme->GetPaletteBarStyleSheet());
}

CVQToolBtn* CPaletteBar::AddButton(int nID, const CSize& size)
{
    auto* pButton = new CVQToolBtn(size, nID, this, CTheme::ButtonType::Palette);
    pButton->setCheckable(true);
    addWidget(pButton);
    return pButton;
}

void CPaletteBar::AddButtons(const std::vector<int>& ids, const CSize& size)
{
    for (const int nID : ids)
        AddButton(nID, size);
}

QLabel* CPaletteBar::AddLabel(unsigned int nBitmap, const CSize& size)
{
    auto* pLabel = new QLabel(this);
    pLabel->setStyleSheet(QLabelStyleSheet(nBitmap));
    pLabel->setFixedSize(size.cx, size.cy);
    addWidget(pLabel);
    return pLabel;
}

void CPaletteBar::SetMenu(int nID, std::initializer_list<int> ids)
{
    // The button has to be on the bar before its menu is set, or the call does nothing.
    if (CVQToolBtn* pButton = GetButtonById(nID))
        pButton->SetMenuButtons(ids);
}

CVQToolBtn* CPaletteBar::GetButtonById(int nID) const
{
    for (QAction* pAction : actions()) {
        // Labels fail the cast and are passed over.
        auto* pButton = dynamic_cast<CVQToolBtn*>(widgetForAction(pAction));
        if (pButton != nullptr && pButton->GetID() == nID)
            return pButton;
    }
    return nullptr;
}

CVQToolBtn* CPaletteBar::GetButtonByIndex(int nIndex) const
{
    // The index counts labels as well: with a label added first, index 0 gives null and the first
    // button has index 1.
    const QList<QAction*> all = actions();
    if (nIndex < 0 || nIndex >= all.size())
        return nullptr;
    return dynamic_cast<CVQToolBtn*>(widgetForAction(all[nIndex]));
}

} // namespace vq
