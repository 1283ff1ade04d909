/*
 * Maps operations on one radio button to its whole QButtonGroup, addressing buttons by their
 * position in the group's list. Without a group, reads give -1 and writes do nothing.
 */
#include "Mac/MacMFC/Controls/VQQtRadioButtonG.h"

#include <QtCore/QEvent>
#include <QtWidgets/QButtonGroup>

namespace vq {

VQQtRadioButtonG::VQQtRadioButtonG(QWidget* parent) : QRadioButton(parent) {}

int VQQtRadioButtonG::checkedIndex() const
{
    if (const QButtonGroup* pGroup = group()) {
        const QList<QAbstractButton*> buttons = pGroup->buttons();
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked())
                return i;
        }
    }
    return -1;
}

void VQQtRadioButtonG::setCheckedIndex(int nIndex)
{
    if (const QButtonGroup* pGroup = group()) {
        const QList<QAbstractButton*> buttons = pGroup->buttons();
        // The range test covers negative values such as -1, so passing back checkedIndex's "none"
        // result leaves the current choice in place.
        if (nIndex >= 0 && nIndex < buttons.size())
            buttons[nIndex]->setChecked(true);
    }
}

void VQQtRadioButtonG::blockSignals(bool bBlock)
{
    if (const QButtonGroup* pGroup = group()) {
        // Without a group nothing is blocked, not even this button. The previous blocking state is
        // not returned, so callers cannot restore it.
        for (QAbstractButton* pButton : pGroup->buttons())
            pButton->QObject::blockSignals(bBlock);
    }
}

void VQQtRadioButtonG::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::EnabledChange) {
        if (const QButtonGroup* pGroup = group()) {
            const bool bEnabled = isEnabled();
            for (QAbstractButton* pButton : pGroup->buttons()) {
                // Peers of this same class react by updating the group again, but Qt sends no
                // EnabledChange to a button already in the requested state, so the exchange ends.
                if (pButton != this)
                    pButton->setEnabled(bEnabled);
            }
        }
    }
    QRadioButton::changeEvent(pEvent);
}

} // namespace vq
