/*
 * Saves and loads the visibility of a frame's tool bar and status bar through one int of the
 * settings store. Each test puts TestControlBar objects into a CFrameWnd, calls CProfile, and then
 * checks the raw stored int or the visibility of the bars' widgets. The docking calls are held to
 * the opposite: they may write no key and change no bar.
 */
#include "Mac/MacMFC/Profile.h"

#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "Support/ProfileFixture.h"
#include "Support/TestControlBar.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>

namespace vq::test_profile_bar_state {

// An int entry of the string table ("Settings\nZoomWndFlags\n65796") to hold the state.
constexpr unsigned int kStateEntry = 296;

class ProfileBarStateTest : public test::ProfileFixture
{
protected:
    // The default of -1 lies outside the states 0 to 3, so a missing entry cannot pass for a
    // stored one.
    int StoredState() const { return Store().GetInt("Settings", "ZoomWndFlags", -1); }

    // Lists the keys of the whole settings file, so a value written under an unexpected section or
    // name shows up too.
    QStringList StoredKeys() const
    {
        QSettings settings(CMacPreferences::Format(), QSettings::UserScope, QString::fromUtf8(kOrganisation),
                           QString::fromUtf8(App()));
        return settings.allKeys();
    }
};

TEST_F(ProfileBarStateTest, StandardBarStateStoresWhichBarsAreHidden)
{
    struct Case
    {
        bool bToolBarVisible;
        bool bStatusBarVisible;
        int nStored;
    };
    // A set bit means hidden: 1 for the tool bar, 2 for the status bar, so both hidden give 1 + 2
    // = 3.
    const Case cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 2}, {false, false, 3}};
    for (const Case& c : cases) {
        test::TestControlBar toolBar(static_cast<int>(CProfile::kToolBarId), c.bToolBarVisible);
        test::TestControlBar statusBar(static_cast<int>(CProfile::kStatusBarId), c.bStatusBarVisible);
        CFrameWnd frame;
        frame.AddControlBar(&toolBar);
        frame.AddControlBar(&statusBar);
        CProfile::SaveStandardBarState(kStateEntry, &frame);
        EXPECT_EQ(StoredState(), c.nStored)
            << "tool bar " << c.bToolBarVisible << " status bar " << c.bStatusBarVisible;
    }

    CFrameWnd bare;
    CProfile::SaveStandardBarState(kStateEntry, &bare);
    EXPECT_EQ(StoredState(), 3) << "bars the frame lacks count as hidden";
}

TEST_F(ProfileBarStateTest, LoadingTheStandardStateShowsAndHidesTheBarsAtOnce)
{
    struct Case
    {
        int nStored;
        bool bToolBarVisible;
        bool bStatusBarVisible;
    };
    const Case cases[] = {{2, true, false}, {1, false, true}, {0, true, true}, {3, false, false}};
    for (const Case& c : cases) {
        // Each bar starts in the opposite of the expected visibility, so a load that does nothing
        // fails in every case.
        test::TestControlBar toolBar(static_cast<int>(CProfile::kToolBarId), !c.bToolBarVisible);
        test::TestControlBar statusBar(static_cast<int>(CProfile::kStatusBarId), !c.bStatusBarVisible);
        CFrameWnd frame;
        frame.AddControlBar(&toolBar);
        frame.AddControlBar(&statusBar);
        ASSERT_EQ(CProfile::WriteProfileInt(kStateEntry, c.nStored), 1);

        CProfile::LoadStandardBarState(kStateEntry, &frame);

        EXPECT_EQ(toolBar.Widget()->isVisible(), c.bToolBarVisible) << "stored " << c.nStored;
        EXPECT_EQ(statusBar.Widget()->isVisible(), c.bStatusBarVisible) << "stored " << c.nStored;
        EXPECT_EQ(toolBar.m_nStateFlags, 0u) << "no delay is left for the idle update";

        // Saving again gives back what was loaded.
        CProfile::SaveStandardBarState(kStateEntry, &frame);
        EXPECT_EQ(StoredState(), c.nStored);
    }
}

TEST_F(ProfileBarStateTest, DockingStateGoesNowhereAndChangesNoBar)
{
    test::TestControlBar bar(5, true);
    CFrameWnd frame;
    frame.AddControlBar(&bar);
    CProfile::SaveBarState(kStateEntry, &frame);
    EXPECT_TRUE(StoredKeys().isEmpty()) << StoredKeys().join(",").toStdString();
    CProfile::LoadBarState(kStateEntry, &frame);
    EXPECT_TRUE(bar.Widget()->isVisible());
    EXPECT_EQ(bar.m_nMRUWidth, 32767);
    // A null frame has to be accepted; there is no result to compare, the call only has to return.
    CProfile::SaveBarState(kStateEntry, nullptr);
}

} // namespace vq::test_profile_bar_state
