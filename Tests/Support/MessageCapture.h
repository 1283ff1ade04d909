/*
 * Installs its own Qt message handler on construction and puts the previous one back on
 * destruction. The handler is a static function, so it finds the living capture through a shared
 * pointer, and one mutex guards that pointer and the message list. The pointer has room for one
 * capture, so captures must not overlap. Messages received meanwhile are not passed on to the
 * previous handler.
 */
#pragma once
// Collects the warnings and other messages that Qt's logging receives while it lives, from
// any thread.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <mutex>

namespace vq::test {

class ScopedMessageCapture
{
public:
    ScopedMessageCapture()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Current() = this;
        m_previous = qInstallMessageHandler(&Handler);
    }
    ~ScopedMessageCapture()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        qInstallMessageHandler(m_previous);
        Current() = nullptr;
    }
    ScopedMessageCapture(const ScopedMessageCapture&) = delete;
    ScopedMessageCapture& operator=(const ScopedMessageCapture&) = delete;

    QStringList Messages() const
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return m_messages;
    }

    bool Contains(const QString& strPart) const
    {
        // Works on a copy, since Messages takes the lock itself and the mutex is not recursive.
        const QStringList messages = Messages();
        for (const QString& s : messages)
            if (s.contains(strPart))
                return true;
        return false;
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static ScopedMessageCapture*& Current()
    {
        static ScopedMessageCapture* pCurrent = nullptr;
        return pCurrent;
    }
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& strMessage)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        // A call that was waiting for the lock while the capture ended finds null here and drops
        // its message.
        if (Current() != nullptr)
            Current()->m_messages.append(strMessage);
    }

    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};

} // namespace vq::test
