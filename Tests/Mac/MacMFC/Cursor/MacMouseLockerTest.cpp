/*
 * Checks that while CCmdTarget::m_pMac_MouseLocker is set, CMacMouseLocker::IsAllowed admits only
 * that window and the windows below it in the parent chain.
 */
#include "Mac/MacMFC/Cursor/MacMouseLocker.h"
#include "Mac/MacMFC/Actions/CmdTarget.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

class ChildWnd : public CWnd
{
public:
    // The parent link alone builds the test's window tree.
    explicit ChildWnd(CWnd* pParent) { m_pParentWnd = pParent; }
};

TEST(MacMouseLocker, OnlyTheLockerAndItsDescendantsTakeTheMouse)
{
    ChildWnd top(nullptr);
    ChildWnd dialog(&top);
    ChildWnd control(&dialog);
    ChildWnd inner(&control);
    ChildWnd sibling(&top);

    struct Case
    {
        const char* name;
        CWnd* pLocker;
        const CWnd* pWnd;
        bool bAllowed;
    };
    // With dialog as the locker, inner climbs through control to dialog and passes, while sibling
    // climbs to top and never meets it.
    const Case cases[] = {
        {"no lock, any window", nullptr, &sibling, true},    {"no lock, no window", nullptr, nullptr, true},
        {"the locker itself", &dialog, &dialog, true},       {"a control of the locker", &dialog, &control, true},
        {"deeper inside the locker", &dialog, &inner, true}, {"a window beside the locker", &dialog, &sibling, false},
        {"the locker's parent", &dialog, &top, false},       {"no window while locked", &dialog, nullptr, false},
    };
    // The locker is a static shared with other tests, so its value is put back at the end.
    CWnd* const pSaved = CCmdTarget::m_pMac_MouseLocker;
    for (const Case& c : cases) {
        CCmdTarget::m_pMac_MouseLocker = c.pLocker;
        EXPECT_EQ(CMacMouseLocker::IsAllowed(c.pWnd), c.bAllowed) << c.name;
    }
    CCmdTarget::m_pMac_MouseLocker = pSaved;
}

} // namespace
} // namespace vq
