/*
 * Lets CScannerSignals::Request pass through queued signals, debug output and data streams, where
 * it is written as a 32-bit integer.
 */
#include "ImageEditor/Scanning/ScannerSignals.h"

namespace vq {

CScannerSignals::CScannerSignals()
{
    // Queued connections and QVariant need the type's record before the first signal.
    qRegisterMetaType<CScannerSignals::Request>();
}

QDebug operator<<(QDebug debug, CScannerSignals::Request request)
{
    // Puts back the caller's spacing, which nospace() switches off.
    QDebugStateSaver saver(debug);
    debug.nospace() << "Request(" << static_cast<int>(request) << ')';
    return debug;
}

QDataStream& operator<<(QDataStream& stream, CScannerSignals::Request request)
{
    return stream << static_cast<qint32>(request);
}

QDataStream& operator>>(QDataStream& stream, CScannerSignals::Request& request)
{
    qint32 nValue = 0;
    stream >> nValue;
    // A stream that ends early yields 0, which is OpenSession, so check the stream's status.
    request = static_cast<CScannerSignals::Request>(nValue);
    return stream;
}

} // namespace vq
