#pragma once
// An editable combo box: the list offers texts and the user may type any other. Its control
// kind is the editable combo's, so data exchange reads and writes the typed text, and the
// framework's text limit (CComboBox::LimitText) bounds what can be typed.

#include <QtWidgets/QComboBox>

namespace vq {

class VQQtEditComboBox : public QComboBox
{
    Q_OBJECT

public:
    // A Windows combo box takes this many characters until its owner limits it.
    static constexpr int kDefaultTextLimit = 30000;

    explicit VQQtEditComboBox(QWidget* parent = nullptr);
};

} // namespace vq
