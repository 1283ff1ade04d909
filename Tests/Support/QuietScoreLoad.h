#pragma once
// While it lives, a score load runs on this thread, message boxes are answered at once and image
// paths in the stream, which name files of this machine, are not read; all as it was afterwards.
// For entry points that feed arbitrary bytes to the score loader.

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Page/AssociatedImage.h"

namespace vq::test {

class ScopedQuietScoreLoad
{
public:
    ScopedQuietScoreLoad()
    {
        CProgressInterface::sWorkSyncAndDontShowProgress = true;
        AfxSetMessageBoxPresenter([](const char*, const char*, unsigned int) { return 1; });
        CAssociatedImagePage::SetReader([](const QString&, int, CImagePageData&) { return false; });
    }
    ~ScopedQuietScoreLoad()
    {
        CProgressInterface::sWorkSyncAndDontShowProgress = m_bSync;
        AfxSetMessageBoxPresenter(nullptr);
        CAssociatedImagePage::SetReader(nullptr);
    }
    ScopedQuietScoreLoad(const ScopedQuietScoreLoad&) = delete;
    ScopedQuietScoreLoad& operator=(const ScopedQuietScoreLoad&) = delete;

private:
    bool m_bSync = CProgressInterface::sWorkSyncAndDontShowProgress;
};

} // namespace vq::test
