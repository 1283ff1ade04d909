#pragma once
// The application-wide filter that runs posted tasks on the user-interface thread.

#include <QtCore/QObject>

namespace vq {

class GlobalEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
};

} // namespace vq
