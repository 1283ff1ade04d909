#pragma once
// While it lives, a score load runs on this thread and message boxes are answered at once; both
// as they were afterwards. For entry points that feed arbitrary bytes to the score loader. Image
// paths in the stream name files of this machine: the loader opens regular files only and reads
// them through the bounded readers of the imaging library.

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"

namespace vq::test {

class ScopedQuietScoreLoad
{
public:
    ScopedQuietScoreLoad()
    {
        CProgressInterface::sWorkSyncAndDontShowProgress = true;
        AfxSetMessageBoxPresenter([](const char*, const char*, unsigned int) { return 1; });
    }
    ~ScopedQuietScoreLoad()
    {
        CProgressInterface::sWorkSyncAndDontShowProgress = m_bSync;
        AfxSetMessageBoxPresenter(nullptr);
    }
    ScopedQuietScoreLoad(const ScopedQuietScoreLoad&) = delete;
    ScopedQuietScoreLoad& operator=(const ScopedQuietScoreLoad&) = delete;

private:
    bool m_bSync = CProgressInterface::sWorkSyncAndDontShowProgress;
};

} // namespace vq::test
