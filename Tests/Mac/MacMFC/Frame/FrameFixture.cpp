// The message maps and class records of the frame test fixtures (Tests/Support/FrameFixture.h).

#include "Support/FrameFixture.h"

namespace vq::test {

// The maps are staggered: the view handles only kCmdAll, the document adds kCmdDocUp, and the
// frames add kCmdFrameUp. The first handler to run therefore shows how far along the route a
// command had to travel.
BEGIN_MESSAGE_MAP(FrameTestDocument, CDocument)
ON_COMMAND(kCmdAll, OnAll)
ON_COMMAND(kCmdDocUp, OnDocUp)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(TestScrollView, CScrollView)

BEGIN_MESSAGE_MAP(TestScrollView, CScrollView)
ON_COMMAND(kCmdAll, OnAll)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(FailingView, CScrollView)

BEGIN_MESSAGE_MAP(TestChildFrame, CMDIChildWnd)
ON_COMMAND(kCmdAll, OnAll)
ON_COMMAND(kCmdDocUp, OnDocUp)
ON_COMMAND(kCmdFrameUp, OnFrameUp)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(kCmdAll, OnAll)
ON_COMMAND(kCmdDocUp, OnDocUp)
ON_COMMAND(kCmdFrameUp, OnFrameUp)
END_MESSAGE_MAP()

} // namespace vq::test
