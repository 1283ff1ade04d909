#pragma once
// The user's library of text styles: the same records as a score's table, kept in a file of
// its own. A library object lives for one command: it reads the file when made and writes it
// back when it goes.

#include "Mac/MacMFC/String.h"
#include "Score/Setup/ETextStyleMgr.h"

namespace vq {

class CETextStyleLib : public CETextStyleMgr
{
public:
    static constexpr const char* kFileName = "VelzaQrn.tsl";
    // "VTSL" and the version word 0x01000000, both little-endian.
    static constexpr char kMagic[4] = {'V', 'T', 'S', 'L'};
    static constexpr uint32_t kVersion = 0x01000000;
    // No library holds more; a longer file is not read.
    static constexpr int kMaxStyles = 65536;

    CETextStyleLib();
    // Writes the file back, unless a file was there that could not be read: that one is left
    // as it is rather than replaced by what little was read from it. A write that fails is
    // logged and leaves the old file.
    ~CETextStyleLib() override;

    bool Load();
    // Replaces the file whole; false, with the old file left as it was, when it cannot be
    // written.
    bool Save() const;
    int FindName(const char* pszName) const;

    static CString GetLibraryPath();
    static CString GetLibraryPathOld();

private:
    bool m_bKeepFile = false;
};

} // namespace vq
