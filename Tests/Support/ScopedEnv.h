#pragma once
// Environment variables set for one test and put back afterwards, so that results that
// depend on the time zone or the temporary folder do not depend on the machine.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vq::test {

class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// The C library reads TZ only when told to, on entry and again on the way out.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        m_env.emplace("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        m_env.reset();
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedEnv> m_env;
};

} // namespace vq::test
