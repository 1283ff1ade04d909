#pragma once
// A file replaced whole: the new contents go to a temporary sibling in the target's folder, which
// is flushed to disk and renamed over the target only when every byte was written. A write that
// fails (a full disk, a size limit, a read-only folder) leaves the old file as it was, and the
// temporary sibling is removed whatever happens. Writers that open files by name themselves
// (libtiff, FluidSynth, stdio) write to `GetTemporaryPath` and close their handle before `Commit`.

#include <cstddef>
#include <string>

namespace vq {

class CReplacingFile
{
public:
    // Makes the temporary sibling, with the permissions of the file it replaces. A link is
    // followed: the file it names is replaced, not the link.
    explicit CReplacingFile(const std::string& target);
    // Removes the temporary sibling unless it was committed.
    ~CReplacingFile();
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // False when no sibling could be made (a read-only or missing folder); `GetErrno` says why.
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& GetTarget() const { return m_target; }
    const std::string& GetTemporaryPath() const { return m_temporary; }
    // The first failure's errno, 0 while none.
    int GetErrno() const { return m_nErrno; }

    // Appends bytes through the sibling's own handle; false on a short write.
    bool Write(const void* pData, std::size_t nCount);
    // Flushes the sibling to disk and renames it over the target. False, with the target as it
    // was and the sibling removed, when anything failed before or now. nExpectedSize, when not
    // negative, is the size the whole file has: a writer that lost bytes without saying so is
    // caught by it.
    bool Commit(long long nExpectedSize = -1);
    // Drops the sibling; the target stays as it was.
    void Discard();

    // The bytes as the target's whole new contents.
    static bool WriteWhole(const std::string& target, const void* pData, std::size_t nCount, int* pErrno = nullptr);

private:
    void Fail(int nErrno);

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    int m_nErrno = 0;
    bool m_bDone = false;
};

} // namespace vq
