#pragma once
// The widget of a colour swatch: a plain frame whose window colour the window object sets.

#include <QtWidgets/QFrame>

namespace vq {

class VQQtStaticColor : public QFrame
{
    Q_OBJECT

public:
    explicit VQQtStaticColor(QWidget* parent = nullptr);
};

} // namespace vq
