#pragma once
// The events the Qt event filter posts to a widget after a mouse move and after a key press,
// so that the cursor update and the typed characters reach the window in a later turn of
// the event loop, after the move or key handler.

#include "Mac/MacMFC/Threads/VQQtEvent.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

namespace vq {

class VQQtSetCursorEvent : public VQQtEvent
{
public:
    explicit VQQtSetCursorEvent(const QPoint& globalPos) : VQQtEvent(kSetCursor), m_globalPos(globalPos) {}

    // The mouse position in screen pixels.
    QPoint GlobalPos() const { return m_globalPos; }

private:
    QPoint m_globalPos;
};

class VQQtCharEvent : public VQQtEvent
{
public:
    explicit VQQtCharEvent(const QString& strText) : VQQtEvent(kChar), m_strText(strText) {}

    QString GetText() const { return m_strText; }

private:
    QString m_strText;
};

} // namespace vq
