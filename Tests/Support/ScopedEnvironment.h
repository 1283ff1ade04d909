#pragma once
// Sets or unsets one environment variable for the lifetime of the object and restores the
// value it had before, so that tests of environment switches, time zones or temporary
// folders do not leak into each other or depend on the machine.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vq::test {

class ScopedEnvironment
{
public:
    // A null value unsets the variable.
    ScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(m_previous ? m_previous->c_str() : nullptr); }

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const char* value)
    {
        if (value)
            setenv(m_name.c_str(), value, 1);
        else
            unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_previous;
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
    std::optional<ScopedEnvironment> m_env;
};

} // namespace vq::test
