#pragma once
// File references of the platform's file services: a reference names an existing file or
// folder. Here it is an opaque record of the absolute path.

#include <cstdint>
#include <string>

namespace vq {

using OSStatus = int32_t;

constexpr OSStatus kFSRefParamError = -50;   // a missing argument
constexpr OSStatus kFSRefFileNotFound = -43; // nothing at the path

class FSRef
{
public:
    FSRef() = default;

    // The absolute path of the file or folder; empty before a reference was made.
    const std::string& GetPath() const { return m_path; }

private:
    friend OSStatus FSPathMakeRef(const char* pszPath, FSRef* pRef, bool* pbIsDirectory);
    std::string m_path;
};

// Makes a reference to the file or folder at the UTF-8 path and tells, when asked, whether it
// is a folder. 0 on success; kFSRefFileNotFound, with the reference unchanged, when nothing is
// there.
OSStatus FSPathMakeRef(const char* pszPath, FSRef* pRef, bool* pbIsDirectory);

} // namespace vq
