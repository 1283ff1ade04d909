#pragma once
// A runner for scripts of the desktop's scripting language, which this platform does not
// have: making it, running a script and ending it each show a notice instead.

namespace vq {

class CAppleScript
{
public:
    CAppleScript();
    ~CAppleScript();
    CAppleScript(const CAppleScript&) = delete;
    CAppleScript& operator=(const CAppleScript&) = delete;

    // Runs nothing; false.
    bool DoScript(const char* pszScript);
};

} // namespace vq
