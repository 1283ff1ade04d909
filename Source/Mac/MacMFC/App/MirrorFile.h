#pragma once
// A file that, when it replaces an existing file, writes to a temporary sibling first and puts
// it over the target only when closed, so that a failed save leaves the old file whole.

#include "Mac/MacMFC/IO/File.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CFileException;

class CMirrorFile : public CFile
{
public:
    // Prefix of the temporary sibling's name.
    static constexpr const char* kMirrorPrefix = "MFC";

    CMirrorFile();
    ~CMirrorFile() override;

    // With modeCreate on an existing file, writes to a temporary sibling, and fails (the file
    // untouched, the error naming it) when no sibling can be made; a new file, or one opened
    // without modeCreate, is written in place.
    bool Open(const char* lpszFileName, uint32_t nOpenFlags, CFileException* pError = nullptr) override;
    // Discards the mirror; the target stays as it was.
    void Abort() override;
    // Puts the mirror over the target in one rename; throws a CFileException when the target
    // cannot be replaced (the target then stays as it was and the mirror is removed).
    void Close() override;

    const CString& GetMirrorName() const { return m_strMirrorName; }

    CString m_strMirrorName;
};

} // namespace vq
