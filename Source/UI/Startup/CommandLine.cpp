/*
 * Sorts the program's arguments once, in the constructor, into the program path, named switches
 * and plain arguments; the lookups afterwards just read the result. One instance for the process
 * sits in a function-local static that Init fills, ForCurrentProcess exposes and Reset empties. No
 * lock guards it, so Init and Reset must not overlap with use on other threads.
 */
#include "UI/Startup/CommandLine.h"

#include <memory>

namespace base {

namespace {

std::unique_ptr<CommandLine>& CurrentProcessLine()
{
    static std::unique_ptr<CommandLine> s_pLine;
    return s_pLine;
}

// The switch's text without its prefix, or false when the argument is no switch.
bool StripSwitchPrefix(const std::string& arg, std::string& rest)
{
    // The longer prefix goes first, or "--v=1" would yield the name "-v". The size test leaves a
    // lone "-" an ordinary argument.
    for (const char* pszPrefix : {"--", "-"}) {
        const std::string prefix(pszPrefix);
        if (arg.size() > prefix.size() && arg.compare(0, prefix.size(), prefix) == 0) {
            rest = arg.substr(prefix.size());
            return true;
        }
    }
    return false;
}

} // namespace

CommandLine::CommandLine(int argc, const char* const* argv)
{
    if (argc > 0 && argv != nullptr && argv[0] != nullptr)
        m_program = argv[0];
    bool bSwitchesEnded = false;
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        if (argv[i] == nullptr)
            continue;
        const std::string arg(argv[i]);
        // Tested before stripping, which would turn "--" into a switch named "-".
        if (!bSwitchesEnded && arg == "--") {
            bSwitchesEnded = true;
            continue;
        }
        std::string rest;
        if (bSwitchesEnded || !StripSwitchPrefix(arg, rest)) {
            m_args.push_back(arg);
            continue;
        }
        // The first "=" splits, so "--a=b=c" stores "b=c" under "a"; a repeated switch keeps its
        // last value.
        const size_t nEquals = rest.find('=');
        if (nEquals == std::string::npos)
            m_switches[rest] = std::string();
        else
            m_switches[rest.substr(0, nEquals)] = rest.substr(nEquals + 1);
    }
}

bool CommandLine::Init(int argc, const char* const* argv)
{
    std::unique_ptr<CommandLine>& pLine = CurrentProcessLine();
    if (pLine)
        return false;
    pLine = std::make_unique<CommandLine>(argc, argv);
    return true;
}

CommandLine* CommandLine::ForCurrentProcess()
{
    return CurrentProcessLine().get();
}

void CommandLine::Reset()
{
    CurrentProcessLine().reset();
}

bool CommandLine::HasSwitch(const std::string& switchName) const
{
    return m_switches.count(switchName) != 0;
}

std::string CommandLine::GetSwitchValueASCII(const std::string& switchName) const
{
    const auto it = m_switches.find(switchName);
    if (it == m_switches.end())
        return std::string();
    for (const char c : it->second) {
        // Where char is signed, bytes above 0x7F are negative and would pass the comparison
        // without the cast.
        if (static_cast<unsigned char>(c) > 0x7F)
            return std::string();
    }
    return it->second;
}

} // namespace base
