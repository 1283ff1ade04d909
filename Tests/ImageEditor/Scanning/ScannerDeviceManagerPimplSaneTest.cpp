// The scanner manager over SANE's test back end: the devices listed, the selection and its
// answers in the order a device gives them, the resolution chosen from the offered steps,
// scans equal to scanimage's for the same options, failures, cancel and a stalled scan.

#include "ImageEditor/Scanning/ScannerDeviceManagerPimplSane.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/Scanning/ScannerDeviceManager.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Support/EventLoop.h"
#include "Support/ModalDriver.h"
#include "Support/SaneTestScanner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace vq {
namespace {

// What a manager's signals said, in order.
class SignalLog
{
public:
    // Each connection names m_context as its receiver, so a signal emitted on another thread is
    // queued to the thread that built the log, and the connections end with the log. Requests are
    // logged by their enum number: 0 opens a session, 1 closes it.
    explicit SignalLog(CScannerSignals* pSignals)
    {
        QObject::connect(pSignals, &CScannerSignals::status, &m_context,
                         [this](const CString& text) { m_entries << QStringLiteral("status ") + QString(text); });
        QObject::connect(pSignals, &CScannerSignals::ready, &m_context, [this] { m_entries << "ready"; });
        QObject::connect(pSignals, &CScannerSignals::unready, &m_context, [this] { m_entries << "unready"; });
        QObject::connect(pSignals, &CScannerSignals::deviceChanged, &m_context,
                         [this](const CString& id) { m_entries << QStringLiteral("changed ") + QString(id); });
        QObject::connect(pSignals, &CScannerSignals::deviceRequested, &m_context,
                         [this](CScannerSignals::Request r) { m_entries << QStringLiteral("requested %1").arg(r); });
        QObject::connect(pSignals, &CScannerSignals::deviceAnswered, &m_context,
                         [this](CScannerSignals::Request r) { m_entries << QStringLiteral("answered %1").arg(r); });
    }
    // Hands over the entries and leaves the log empty, so the next comparison sees only what was
    // signalled since this call.
    QStringList Take() { return std::exchange(m_entries, {}); }
    const QStringList& Entries() const { return m_entries; }

private:
    QObject m_context;
    QStringList m_entries;
};

class SaneScannerTest : public ::testing::Test
{
protected:
    // A manager over the test back end configured with the lines; test:0 selected and ready.
    void Open(const QStringList& conf, bool bSelect = true)
    {
        // The listener goes before the manager it listens to, and the manager before the scanner,
        // so that it shuts down while the back end's configuration is still in place.
        m_pLog.reset();
        m_pManager.reset();
        // The old folders go first: going, they clear the variables the new ones set.
        m_pScanner.reset();
        m_pScanner = std::make_unique<test::SaneTestScanner>(conf);
        m_pManager = std::make_unique<CScannerDeviceManager>();
        m_pLog = std::make_unique<SignalLog>(m_pManager->GetSignals());
        if (bSelect) {
            // SelectDevice only sends the request. The device's answer comes in through the event
            // loop, so readiness has to be pumped for.
            ASSERT_TRUE(m_pManager->SelectDevice(CString("test:0")));
            ASSERT_TRUE(test::PumpEventsUntil([this] { return m_pManager->IsTransferReady(); }));
        }
    }
    void TearDown() override
    {
        // The same order as in Open, for the same reason; a test that never called Open resets
        // three null pointers, which does nothing.
        m_pLog.reset();
        m_pManager.reset();
        m_pScanner.reset();
        // The limit is static and would outlive the test: the 80 ms set by the stall test would
        // otherwise apply to the scans of later tests in this process.
        CScannerDeviceManagerPimplSane::SetStallLimit(CScannerDeviceManagerPimplSane::kDefaultStallLimit);
    }
    // The last status text.
    QString LastStatus()
    {
        // The condition never holds, so this pumps events up to its time limit and lets status
        // texts still on their way arrive.
        test::PumpEventsUntil([] { return false; }, 50);
        // Stays null when no status was logged. Later entries overwrite earlier ones, and mid(7)
        // cuts off the seven characters of "status ". The log itself is left as it is.
        QString last;
        for (const QString& entry : m_pLog->Entries())
            if (entry.startsWith("status "))
                last = entry.mid(7);
        return last;
    }

    std::unique_ptr<test::SaneTestScanner> m_pScanner;
    std::unique_ptr<CScannerDeviceManager> m_pManager;
    std::unique_ptr<SignalLog> m_pLog;
};

TEST_F(SaneScannerTest, BothTestDevicesAreListedWithNameAndType)
{
    Open({}, false);
    test::ScopedGlobalEventFilter filter;
    EXPECT_TRUE(m_pManager->ShouldRefreshDeviceList());
    m_pManager->RefreshDeviceList();
    // The refresh returns before the list is there; the devices appear once the event loop has
    // delivered them.
    ASSERT_TRUE(test::PumpEventsUntil([this] { return !m_pManager->GetDevices().empty(); }));
    const auto devices = m_pManager->GetDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(QString(devices[0].m_id), "test:0");
    EXPECT_EQ(QString(devices[1].m_id), "test:1");
    EXPECT_EQ(QString(devices[0].m_name), "Noname frontend-tester");
    EXPECT_EQ(QString(devices[0].m_location), "virtual device");
    EXPECT_FALSE(m_pManager->ShouldRefreshDeviceList());
}

TEST_F(SaneScannerTest, SelectingAnswersAfterItReturnsAndAgainOnlyReportsReady)
{
    Open({}, false);
    ASSERT_TRUE(m_pManager->SelectDevice(CString("test:0")));
    // All of this is signalled while SelectDevice runs, before any event is pumped: the change of
    // device is announced although the device has not answered yet.
    EXPECT_EQ(m_pLog->Take(), (QStringList{"unready", "requested 0",
                                           "status Openning session. Waiting for device answer.", "changed test:0"}));
    EXPECT_FALSE(m_pManager->IsTransferReady());
    ASSERT_TRUE(test::PumpEventsUntil([this] { return m_pManager->IsTransferReady(); }));
    // The answer must come before "ready", since a listener may start a scan as soon as it hears
    // that.
    EXPECT_EQ(m_pLog->Take(),
              (QStringList{"answered 0", "status Session was opened", "status Device is ready", "ready"}));
    EXPECT_TRUE(m_pManager->IsDeviceSelected());

    ASSERT_TRUE(m_pManager->SelectDevice(CString("test:0")));
    // Selecting the device that is already open starts no new session: there is no request and no
    // answer, only "unready" followed at once by "ready".
    EXPECT_EQ(m_pLog->Take(), (QStringList{"unready", "ready", "changed test:0"}));

    EXPECT_FALSE(m_pManager->SelectDevice(CString("test:7")));
    // An unknown id still ends the current selection. The manager reports no device right away,
    // while the answer to the closing (request 1) arrives only through the event loop pumped
    // below.
    EXPECT_EQ(m_pLog->Take(), (QStringList{"unready", "status Device not found"}));
    EXPECT_FALSE(m_pManager->IsDeviceSelected());
    EXPECT_TRUE(QString(m_pManager->GetSelectedDevice()).isEmpty());
    test::PumpEventsUntil([] { return false; }, 50);
    EXPECT_EQ(m_pLog->Take(), (QStringList{"answered 1", "status Session was closed"}));
}

TEST_F(SaneScannerTest, TheResolutionIsTheNearestOfTheOfferedSteps)
{
    struct Case
    {
        const char* pszSteps;
        float requested;
        float expected;
    };
    // The steps run from min to max in strides of quant. For 150 to 600 by 150 they are 150, 300,
    // 450 and 600, so 200 goes to 150 (50 away, against 100 to 300). 250 lies midway between 200
    // and 300 and goes up. Requests outside the range end at its nearer limit: 100 gives 150, 1000
    // gives 600.
    const Case cases[] = {
        {"resolution_min 150.0\nresolution_max 600.0\nresolution_quant 150.0", 300, 300},
        {"resolution_min 200.0\nresolution_max 300.0\nresolution_quant 100.0", 250, 300},
        {"resolution_min 150.0\nresolution_max 600.0\nresolution_quant 150.0", 100, 150},
        {"resolution_min 150.0\nresolution_max 600.0\nresolution_quant 150.0", 1000, 600},
        {"resolution_min 150.0\nresolution_max 600.0\nresolution_quant 150.0", 200, 150},
    };
    for (const Case& c : cases) {
        // The steps belong to the back end's configuration, so each case needs a new scanner and a
        // new manager.
        Open({QString::fromLatin1(c.pszSteps)});
        CScannerDeviceCapabilities capabilities = m_pManager->GetCapabilities();
        capabilities.m_resolution = c.requested;
        m_pManager->SetCapabilities(capabilities);
        m_pManager->ApplyCapabilities();
        EXPECT_EQ(m_pManager->GetCurrentResolution(), c.expected) << c.requested << " over " << c.pszSteps;
    }
}

// Scans at 300 dpi equal scanimage's for the same options, pixel for pixel.
TEST_F(SaneScannerTest, AGridScanEqualsScanimages)
{
    // The pixel type and depth go to the manager, and the scanimage options ask for the same scan
    // on the command line. nBits is the depth of the image handed over, which can differ from the
    // depth scanned: 16-bit grey arrives as 8 bits, 24-bit colour as 32.
    struct Case
    {
        const char* pszName;
        QStringList conf;
        int32_t nPixelType;
        int32_t nDepth;
        QStringList scanimage;
        int nBits;
    };
    const QString grid = QStringLiteral("test-picture \"Grid\"");
    // Black and white is requested as type 0 with depth 0, where scanimage is told a depth of 1.
    // The three-pass case delivers red, green and blue as separate frames that must be merged into
    // one page, and a hand scanner does not know its page height before the scan ends.
    const Case cases[] = {
        {"grey 8", {grid}, 1, 8, {"--mode", "Gray", "--depth", "8"}, 8},
        {"black and white", {grid}, 0, 0, {"--mode", "Gray", "--depth", "1"}, 1},
        {"colour", {"test-picture \"Color pattern\""}, 2, 8, {"--mode", "Color", "--depth", "8"}, 32},
        {"colour grid", {grid}, 2, 8, {"--mode", "Color", "--depth", "8"}, 32},
        {"grey 16", {"test-picture \"Color pattern\""}, 1, 16, {"--mode", "Gray", "--depth", "16"}, 8},
        {"three-pass",
         {"test-picture \"Color pattern\"", "three-pass true"},
         2,
         8,
         {"--mode", "Color", "--depth", "8"},
         32},
        {"hand scanner", {grid, "hand-scanner true"}, 1, 8, {"--mode", "Gray", "--depth", "8"}, 8},
    };
    for (const Case& c : cases) {
        Open(c.conf);
        CScannerDeviceCapabilities capabilities = m_pManager->GetCapabilities();
        capabilities.m_pixelDataType = c.nPixelType;
        capabilities.m_bitDepth = c.nDepth;
        capabilities.m_resolution = 300;
        m_pManager->SetCapabilities(capabilities);
        m_pManager->ApplyCapabilities();
        // At any other resolution the picture would differ in size from scanimage's, so a
        // comparison of pixels would say nothing.
        ASSERT_EQ(m_pManager->GetCurrentResolution(), 300.0f) << c.pszName;
        CImage image = m_pManager->AcquireImage();
        ASSERT_FALSE(image.IsEmpty()) << c.pszName << ": " << LastStatus().toStdString();
        EXPECT_EQ(image.BitsPerPixel(), c.nBits) << c.pszName;
        EXPECT_EQ(GetXres(image.Get()), 300) << c.pszName;
        EXPECT_FALSE(m_pManager->WasTransferCancelled()) << c.pszName;
        EXPECT_EQ(LastStatus(), "Scanning completed") << c.pszName;

        QStringList options = c.scanimage;
        options << "--resolution"
                << "300";
        // Runs while m_pScanner is alive, so that scanimage finds the same test:0 with the same
        // configured picture as the manager did.
        const auto picture = test::ScanWithScanimage(QStringLiteral("test:0"), options);
        ASSERT_TRUE(picture.has_value()) << c.pszName;
        EXPECT_EQ(test::CountDifferences(image.Get(), *picture), 0) << c.pszName;
        EXPECT_TRUE(QDir(QString(CScannerDeviceManagerPimplSane::ScanFolderPath())).exists()) << c.pszName;
    }
}

// The scan names the thread that reads the device, and so the back end's reader threads.
constexpr char kScanThreadName[] = "vq-scan";

// Threads of this process by that name.
int ScanThreadsInThisProcess()
{
    int nCount = 0;
    const QString root = QStringLiteral("/proc/self/task");
    // Linux shows each thread of a process as a folder in /proc/self/task, with the thread's name
    // in its comm file. The name ends in a line feed, which trimmed() removes before the
    // comparison.
    for (const QString& id : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(root + '/' + id + QStringLiteral("/comm"));
        // Adds 0 or 1. A thread that ended after the folder was listed cannot be opened any more
        // and counts as 0.
        nCount += comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == kScanThreadName;
    }
    return nCount;
}

// Child processes of this one by that name.
int ScanProcessesOfThisProcess()
{
    int nCount = 0;
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString& id : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile statFile(QStringLiteral("/proc/") + id + QStringLiteral("/stat"));
        // Passes over folders without a stat file, such as /proc/sys, and processes that ended
        // after the listing.
        if (!statFile.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...", the name in brackets.
        const QByteArray stat = statFile.readAll();
        // A process name may itself hold spaces and brackets, so it is taken from the first
        // opening to the last closing one: "12 (a) b) S 7" gives the name "a) b".
        const qsizetype nOpen = stat.indexOf('(');
        const qsizetype nClose = stat.lastIndexOf(')');
        if (nOpen < 0 || nClose < nOpen)
            continue;
        // Skipping the bracket and the space after it puts the state in field 0 and the parent's
        // id in field 1: "40 (vq-scan) S 31" leaves "S" and "31".
        const QList<QByteArray> fields = stat.mid(nClose + 2).split(' ');
        // The size check covers a cut-off line, which would have no field 1. A child that has
        // ended but has not been waited for still has its entry and is counted.
        nCount += fields.size() > 1 && fields[1] == self && stat.mid(nOpen + 1, nClose - nOpen - 1) == kScanThreadName;
    }
    return nCount;
}

// The back end reads the device on threads it cancels asynchronously, which can leave the C
// library's loader locked; its threads must never run in the program's own process. While the
// pages come in, they are read by a process of the scan's own, and scans one after another
// keep working.
TEST_F(SaneScannerTest, TheBackEndsReaderThreadsNeverRunInTheProgram)
{
    Open({"test-picture \"Color pattern\""});
    CScannerDeviceCapabilities capabilities = m_pManager->GetCapabilities();
    capabilities.m_pixelDataType = CScannerDeviceCapabilities::kRgb;
    capabilities.m_resolution = 150;
    m_pManager->SetCapabilities(capabilities);
    m_pManager->ApplyCapabilities();
    // The highest counts seen over all samples of the three scans, so a single reader thread
    // caught in the program once is enough to fail the test.
    int nMostInProgram = 0;
    int nMostProcesses = 0;
    int nReports = 0;
    // A direct connection counts inside the emit, while the scan is still going on; a queued call
    // could come after its end, and could not carry the bool reference either.
    QObject::connect(
        m_pManager->GetSignals(), &CScannerSignals::progress, m_pManager->GetSignals(),
        [&](bool bDone, float, bool&) {
            // Takes every eighth report, starting with the first, because each sample walks
            // through /proc. The closing report is neither sampled nor counted, as the || stops
            // before the increment.
            if (bDone || nReports++ % 8 != 0)
                return;
            nMostInProgram = std::max(nMostInProgram, ScanThreadsInThisProcess());
            nMostProcesses = std::max(nMostProcesses, ScanProcessesOfThisProcess());
        },
        Qt::DirectConnection);
    for (int nScan = 0; nScan < 3; ++nScan) {
        const CImage image = m_pManager->AcquireImage();
        ASSERT_FALSE(image.IsEmpty()) << nScan << ": " << LastStatus().toStdString();
        EXPECT_EQ(LastStatus(), "Scanning completed") << nScan;
    }
    // More than 8 reports means that at least two samples were taken, at reports 0 and 8.
    EXPECT_GT(nReports, 8);
    EXPECT_EQ(nMostInProgram, 0);
    // This also gives the 0 above its weight: the samples did fall within a scan, and the name
    // searched for is the one in use. A process left over from an earlier scan would make it 2.
    EXPECT_EQ(nMostProcesses, 1);
}

TEST_F(SaneScannerTest, AReadFailureGivesNullTheFailureTextAndCancelled)
{
    for (const char* pszStatus : {"SANE_STATUS_JAMMED", "SANE_STATUS_NO_DOCS", "SANE_STATUS_IO_ERROR"}) {
        // The back end answers reads with the configured status, so the scan starts normally and
        // fails while the page is being read.
        Open({QStringLiteral("read-status-code \"%1\"").arg(pszStatus)});
        const CImage image = m_pManager->AcquireImage();
        EXPECT_TRUE(image.IsEmpty()) << pszStatus;
        EXPECT_TRUE(LastStatus().startsWith("Scanning failed. Error: ")) << pszStatus << LastStatus().toStdString();
        // A failed scan reports itself as cancelled although nobody pressed Cancel, so this answer
        // alone does not tell the two apart; the status text does.
        EXPECT_TRUE(m_pManager->WasTransferCancelled()) << pszStatus;
    }
}

TEST_F(SaneScannerTest, CancelInTheProgressDialogGivesAnEmptyImage)
{
    // A 300 dpi page in 2000-byte reads 20 ms apart would take about ten seconds.
    Open({"read-limit true", "read-limit-size 2000", "read-delay true", "read-delay-duration 20000"});
    CScannerDeviceCapabilities capabilities = m_pManager->GetCapabilities();
    capabilities.m_resolution = 300;
    m_pManager->SetCapabilities(capabilities);
    m_pManager->ApplyCapabilities();
    test::ModalDriver driver({[](QDialog* pDialog) {
        // The progress dialog's one button is Cancel; this layer reaches it as an object.
        QTimer::singleShot(300, pDialog, [pDialog] {
            for (QObject* pChild : pDialog->findChildren<QObject*>())
                if (pChild->inherits("QAbstractButton"))
                    QMetaObject::invokeMethod(pChild, "click");
        });
    }});
    QElapsedTimer clock;
    clock.start();
    const CImage image = m_pManager->AcquireImage();
    // One step run means that the dialog did appear and that the empty image below follows from
    // its Cancel.
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_TRUE(m_pManager->WasTransferCancelled());
    // Half the time the whole page would take, so a cancel that only took effect at the end of the
    // scan fails here.
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(SaneScannerTest, AScanThatDeliversNothingInTimeFails)
{
    // The back end runs with and without a file descriptor to wait on, and the limit has to hold
    // either way.
    for (const char* pszSelect : {"select-fd true", "select-fd false"}) {
        Open({"read-delay true", "read-delay-duration 200000", QString::fromLatin1(pszSelect)});
        // The reads are 200 ms apart, so a limit of 80 ms runs out before the next data can come.
        CScannerDeviceManagerPimplSane::SetStallLimit(std::chrono::milliseconds(80));
        QElapsedTimer clock;
        clock.start();
        const CImage image = m_pManager->AcquireImage();
        EXPECT_TRUE(image.IsEmpty()) << pszSelect;
        EXPECT_TRUE(m_pManager->WasTransferCancelled()) << pszSelect;
        EXPECT_TRUE(LastStatus().startsWith("Scanning failed. Error: ")) << pszSelect;
        // A generous bound that is there to catch a scan that hangs, not to measure how fast it
        // gives up.
        EXPECT_LT(clock.elapsed(), 12000) << pszSelect;
    }
}

// The longest gap between ticks of a 5 ms timer on the interface thread while the devices are
// listed, one is selected and a 300 dpi page is scanned.
qint64 LongestGapOfAScan(CScannerDeviceManager& manager)
{
    QElapsedTimer sinceTick;
    qint64 nLongestGap = 0;
    QTimer ticker;
    ticker.setInterval(5);
    // restart() returns the time since the previous tick and starts the next measurement. A free
    // thread gives about 5 ms; a call that blocks it for 200 ms holds back the tick and shows as
    // about 200.
    QObject::connect(&ticker, &QTimer::timeout, [&] { nLongestGap = std::max(nLongestGap, sinceTick.restart()); });
    sinceTick.start();
    ticker.start();

    manager.RefreshDeviceList();
    // Ticks fire only while events are being processed, so everything that runs between two turns
    // of the event loop counts towards a gap.
    EXPECT_TRUE(test::PumpEventsUntil([&manager] { return !manager.GetDevices().empty(); }));
    EXPECT_TRUE(manager.SelectDevice(CString("test:1")));
    EXPECT_TRUE(test::PumpEventsUntil([&manager] { return manager.IsTransferReady(); }));
    CScannerDeviceCapabilities capabilities = manager.GetCapabilities();
    capabilities.m_resolution = 300;
    manager.SetCapabilities(capabilities);
    manager.ApplyCapabilities();
    EXPECT_FALSE(manager.AcquireImage().IsEmpty());
    ticker.stop();
    return nLongestGap;
}

TEST_F(SaneScannerTest, QueriesSelectionAndAScanLeaveTheInterfaceThreadFree)
{
    test::ScopedGlobalEventFilter filter;
    // Work done on the interface thread shows in every run; a busy machine's scheduling may
    // stretch one run, so the better of two counts.
    qint64 nBest = std::numeric_limits<qint64>::max();
    // The maximum as a start value makes the first run certain; the second takes place only if the
    // first reached 100 ms.
    for (int nRun = 0; nRun < 2 && nBest >= 100; ++nRun) {
        // Opened without a selection, because listing and selecting are part of what is measured.
        Open({"test-picture \"Grid\""}, false);
        nBest = std::min(nBest, LongestGapOfAScan(*m_pManager));
    }
    EXPECT_LT(nBest, 100);
}

} // namespace
} // namespace vq
