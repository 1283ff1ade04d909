#pragma once
// Makes writes past a file size fail (EFBIG) while it lives, so a save can be made to fail
// halfway even for a user whom folder permissions do not stop.

#include <sys/resource.h>

#include <csignal>

namespace vq::test {

class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t nBytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace vq::test
