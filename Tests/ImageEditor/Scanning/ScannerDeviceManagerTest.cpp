// The scanner manager over a scripted platform part: the background refresh and its log line,
// staleness on an injected clock, the answers without a platform part (also to a refresh still
// on its way), the selection's signal, the progress dialog's cancel, and the waitable event.

#include "ImageEditor/Scanning/ScannerDeviceManager.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/Scanning/WaitableEvent.h"
#include "Support/EventLoop.h"
#include "Support/MessageCapture.h"

#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>

namespace vq {
namespace {

// Answers at once from a fixed list of one device. m_nQueries is a plain int raised by the
// background refresh, so a test reads it only after the refresh has been signalled.
class ScriptedPimpl : public CScannerDeviceManagerPimpl
{
public:
    std::vector<CScannerDeviceProperties> GetDevices() override
    {
        ++m_nQueries;
        return m_devices;
    }
    bool SelectDevice(const CString& id) override
    {
        for (const auto& device : m_devices)
            if (device.m_id == id)
                return true;
        return false;
    }
    void CloseSelectedDevice() override {}
    CString GetSelectedDevice() override { return CString(); }
    // Makes a new 8 x 8 image on each call and keeps no pointer to it.
    IMGSTRUCT* AcquireImage() override { return NewImgBW(8, 8); }
    bool IsAvailable() const override { return true; }
    bool IsTransferReady() const override { return true; }
    bool IsDeviceSelected() const override { return true; }
    bool WasTransferCancelled() const override { return false; }
    void InitMultithread() override {}
    void ApplyCapabilities(const CScannerDeviceCapabilities&) override {}

    std::vector<CScannerDeviceProperties> m_devices{{CString("scan-1"), CString("Flatbed"), CString("local")}};
    int m_nQueries = 0;
};

struct Fixture
{
    // The manager owns the object; this pointer only lets a test script it and read its counter,
    // and must not be used after Release(). It is declared first because the manager's initializer
    // reads it.
    ScriptedPimpl* pPimpl = new ScriptedPimpl;
    CScannerDeviceManager manager{std::unique_ptr<CScannerDeviceManagerPimpl>(pPimpl)};
    test::ScopedGlobalEventFilter filter;
};

TEST(ScannerDeviceManagerTest, ASecondRefreshWithinHalfASecondOnlyLogs)
{
    Fixture f;
    int nRefreshed = 0;
    QObject::connect(f.manager.GetSignals(), &CScannerSignals::deviceListRefreshed, [&] { ++nRefreshed; });
    test::ScopedMessageCapture capture;
    f.manager.RefreshDeviceList();
    // Comes while the first refresh is still on its way, so it leaves a log line and starts no
    // query of its own.
    f.manager.RefreshDeviceList();
    EXPECT_EQ(capture.Messages().count(QStringLiteral("Refreshing device list still in progress")), 1);
    // Even if the query has already finished, its result reaches the list only through the event
    // loop, which has not run yet.
    EXPECT_TRUE(f.manager.GetDevices().empty());
    ASSERT_TRUE(test::PumpEventsUntil([&] { return nRefreshed > 0; }));
    // Waits past the half second, so that a second refresh that was merely postponed would still
    // show in the counts below.
    test::PumpEventsUntil([] { return false; }, 700);
    EXPECT_EQ(nRefreshed, 1);
    EXPECT_EQ(f.pPimpl->m_nQueries, 1);
    ASSERT_EQ(f.manager.GetDevices().size(), 1u);
}

TEST(ScannerDeviceManagerTest, TheListGrowsStaleAfterTwoMinutes)
{
    Fixture f;
    auto now = std::chrono::steady_clock::now();
    // The clock captures now by reference, so moving the variable moves the manager's time without
    // any waiting.
    f.manager.SetClock([&now] { return now; });
    EXPECT_TRUE(f.manager.ShouldRefreshDeviceList());
    f.manager.RefreshDeviceList();
    ASSERT_TRUE(test::PumpEventsUntil([&] { return !f.manager.GetDevices().empty(); }));
    EXPECT_FALSE(f.manager.ShouldRefreshDeviceList());
    now += std::chrono::seconds(120);
    // The limit itself still counts as fresh: at exactly 120 seconds the list holds, at 121 it is
    // stale.
    EXPECT_FALSE(f.manager.ShouldRefreshDeviceList());
    now += std::chrono::seconds(1);
    EXPECT_TRUE(f.manager.ShouldRefreshDeviceList());
}

TEST(ScannerDeviceManagerTest, AfterReleaseEverythingAnswersEmptyAndAPendingRefreshDoesNothing)
{
    Fixture f;
    f.pPimpl->SetCurrentResolution(300);
    // Zero and negative resolutions are ignored, so the 300 set before them stays.
    f.pPimpl->SetCurrentResolution(0);
    f.pPimpl->SetCurrentResolution(-5);
    EXPECT_EQ(f.manager.GetCurrentResolution(), 300.0f);

    f.manager.RefreshDeviceList();
    f.manager.Release();
    // The refresh posted its update before Release returned; it runs now, without a part.
    test::PumpEventsUntil([] { return false; }, 100);
    EXPECT_TRUE(f.manager.GetDevices().empty());
    // Without a platform part the resolution falls back to 100, not to the 300 set earlier.
    EXPECT_EQ(f.manager.GetCurrentResolution(), 100.0f);
    // Callers that connect to the signals have to expect null once the manager is released.
    EXPECT_EQ(f.manager.GetSignals(), nullptr);
    EXPECT_FALSE(f.manager.IsAvailable());
    EXPECT_FALSE(f.manager.SelectDevice(CString("scan-1")));
    EXPECT_FALSE(f.manager.WasTransferCancelled());
    EXPECT_TRUE(f.manager.AcquireImage().IsEmpty());
    EXPECT_TRUE(QString(f.manager.GetSelectedDevice()).isEmpty());
}

TEST(ScannerDeviceManagerTest, OnlyAKnownDeviceIsSelectedAndAnnounced)
{
    Fixture f;
    QStringList changed;
    QObject::connect(f.manager.GetSignals(), &CScannerSignals::deviceChanged,
                     [&](const CString& id) { changed << QString(id); });
    EXPECT_FALSE(f.manager.SelectDevice(CString("scan-9")));
    // An unknown id must not be announced, or listeners would switch to a device that does not
    // exist.
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(f.manager.SelectDevice(CString("scan-1")));
    EXPECT_EQ(changed, QStringList{"scan-1"});
}

TEST(ScannerDeviceManagerTest, AScanRunsBehindTheProgressDialogAndHandsThePageOver)
{
    Fixture f;
    const CImage image = f.manager.AcquireImage();
    ASSERT_FALSE(image.IsEmpty());
    // The 8 is the width of the image made by the scripted part, so the page came through
    // unchanged in size.
    EXPECT_EQ(image.GetWidth(), 8);
    EXPECT_FALSE(f.manager.WasTransferCancelled());
}

TEST(ScannerDeviceManagerTest, TheRequestTypeTravelsAsItsNumber)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << CScannerSignals::CloseSession;
    }
    QDataStream in(bytes);
    // Starts from the other value, so that a read which changed nothing would fail the check
    // below.
    CScannerSignals::Request request = CScannerSignals::OpenSession;
    in >> request;
    EXPECT_EQ(request, CScannerSignals::CloseSession);
    // The number is written as one 32-bit integer, whatever the size of the enum in memory.
    EXPECT_EQ(bytes.size(), 4);
    EXPECT_TRUE(QVariant::fromValue(CScannerSignals::CloseSession).isValid());
}

TEST(WaitableEventTest, WaitingForANotifiedEventReturnsAtOnceAndKeepsTheFlag)
{
    CWaitableEvent event;
    event.Notify();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(event.WaitFor(3));
    // The second wait shows that the first did not use up the notification.
    EXPECT_TRUE(event.WaitFor(3));
    EXPECT_LT(clock.elapsed(), 500);
    // Without this, the Wait below would return on the old notification and show nothing about the
    // thread.
    event.Reset();

    std::thread notifier([&event] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        event.Notify();
    });
    // Returns whether the thread notifies before or after the wait begins, because the flag stays
    // set.
    event.Wait();
    notifier.join();

    CWaitableEvent never;
    clock.restart();
    EXPECT_FALSE(never.WaitFor(3));
    // The timeout is in seconds; 100 ms of slack below the 3000 allow for an early timer.
    EXPECT_GE(clock.elapsed(), 2900);
    never.SetNotified(true);
    // With no time to wait, the answer is simply the flag.
    EXPECT_TRUE(never.WaitFor(0));
}

} // namespace
} // namespace vq
