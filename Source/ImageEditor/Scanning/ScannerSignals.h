#pragma once
// What the scanner access learns from its device, announced to whoever listens.

#include "Mac/MacMFC/String.h"

#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtCore/QMetaType>
#include <QtCore/QObject>

namespace vq {

class CScannerSignals : public QObject
{
    Q_OBJECT

public:
    enum Request
    {
        OpenSession = 0,
        CloseSession = 1
    };

    CScannerSignals();

signals:
    void status(const vq::CString& statusMessage);
    // A receiver that sets cancelled asks for the scan to stop; emitted once more with done
    // and 100 when the scan completed.
    void progress(bool done, float percentProgress, bool& cancelled);
    void ready();
    void unready();
    void deviceChanged(const vq::CString& id);
    void deviceRequested(vq::CScannerSignals::Request request);
    void deviceAnswered(vq::CScannerSignals::Request request);
    void deviceListRefreshed();
};

QDebug operator<<(QDebug debug, CScannerSignals::Request request);
QDataStream& operator<<(QDataStream& stream, CScannerSignals::Request request);
QDataStream& operator>>(QDataStream& stream, CScannerSignals::Request& request);

} // namespace vq

Q_DECLARE_METATYPE(vq::CScannerSignals::Request)
