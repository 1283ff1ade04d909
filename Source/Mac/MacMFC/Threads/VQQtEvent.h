#pragma once
// The program's own Qt event types.

#include <QtCore/QEvent>

namespace vq {

class VQQtEvent : public QEvent
{
public:
    enum Type
    {
        kTask = 1000,
        kSetCursor = 1001,
        kChar = 1002,
    };

    explicit VQQtEvent(Type type) : QEvent(static_cast<QEvent::Type>(type)) {}
};

} // namespace vq
