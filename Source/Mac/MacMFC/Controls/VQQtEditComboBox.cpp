#include "Mac/MacMFC/Controls/VQQtEditComboBox.h"

#include <QtWidgets/QLineEdit>

namespace vq {

VQQtEditComboBox::VQQtEditComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // A typed text stays a text: it is not added to the list on Return.
    setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* pEdit = lineEdit())
        pEdit->setMaxLength(kDefaultTextLimit);
}

} // namespace vq
