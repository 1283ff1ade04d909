#pragma once
// The process's command line as the logging set-up reads it: the program, the switches
// ("--name", "--name=value", "-name") and the other arguments in their order. "--" ends the
// switches; everything after it is an argument, however it starts.

#include <map>
#include <string>
#include <vector>

namespace base {

class CommandLine
{
public:
    using SwitchMap = std::map<std::string, std::string>;
    using StringVector = std::vector<std::string>;

    CommandLine(int argc, const char* const* argv);

    // Makes the process's command line; false (and nothing changes) when it exists already.
    static bool Init(int argc, const char* const* argv);
    // The process's command line; null before Init.
    static CommandLine* ForCurrentProcess();
    // Forgets the process's command line, so that a later Init makes a new one.
    static void Reset();

    const std::string& GetProgram() const { return m_program; }
    bool HasSwitch(const std::string& switchName) const;
    // The switch's value, or the empty text when the switch is missing, has no value or its
    // value holds any character outside ASCII.
    std::string GetSwitchValueASCII(const std::string& switchName) const;
    const SwitchMap& GetSwitches() const { return m_switches; }
    // The arguments that are not switches, in their order.
    const StringVector& GetArgs() const { return m_args; }

private:
    std::string m_program;
    SwitchMap m_switches;
    StringVector m_args;
};

} // namespace base
