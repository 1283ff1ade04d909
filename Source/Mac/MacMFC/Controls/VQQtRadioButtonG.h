#pragma once
// A radio button that stands for the whole button group it belongs to: its value is the index
// of the group's checked button, and blocking or enabling it does so for every button.

#include <QtWidgets/QRadioButton>

namespace vq {

class VQQtRadioButtonG : public QRadioButton
{
    Q_OBJECT

public:
    explicit VQQtRadioButtonG(QWidget* parent = nullptr);

    // The index, in the group's button order, of the first checked button; -1 when none.
    int checkedIndex() const;
    // An index outside the group checks nothing.
    void setCheckedIndex(int nIndex);
    // Blocks or unblocks the whole group; hides QObject::blockSignals for calls made on this class.
    void blockSignals(bool bBlock);

protected:
    void changeEvent(QEvent* pEvent) override;
};

} // namespace vq
