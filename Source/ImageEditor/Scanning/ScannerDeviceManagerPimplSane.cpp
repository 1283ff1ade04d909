#include "ImageEditor/Scanning/ScannerDeviceManagerPimplSane.h"

#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/Scanning/QImageToImg.h"
#include "ImageEditor/Scanning/ScanningLogging.h"
#include "Mac/MacMFC/FileTools.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vq {

namespace {

constexpr int kReadBufferSize = 32 * 1024;
// A hand scanner reads to its end, which a broken back end might never reach.
constexpr qsizetype kMaxFrameBytes = CScannerDeviceManagerPimplSane::ImageData::kMaxFrameBytes;
// After a cancel, the back end is read until it says so, but not for ever.
constexpr std::chrono::seconds kCancelDrainLimit{10};
// How long the last read of a frame waits for the back end's own reader threads to leave.
constexpr std::chrono::milliseconds kReaderExitLimit{1000};
// The scan runs under this thread name, which the threads it starts inherit; it tells the back
// end's readers from every other thread of the process.
constexpr char kScanThreadName[] = "vq-scan";

// The threads of this process that the scan started, by the name they inherited.
int CountReaderThreads()
{
    const long nSelf = static_cast<long>(gettid());
    int nCount = 0;
    const QStringList names = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool bNumber = false;
        const long id = name.toLong(&bNumber);
        if (!bNumber || id == nSelf)
            continue;
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(name));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == kScanThreadName)
            ++nCount;
    }
    return nCount;
}

// Back ends read the device on threads of their own and, once the last byte is taken, cancel
// them asynchronously whatever they are doing (the test back end does so in the read that
// reports the end). A thread cancelled inside the C library's loader takes its thread-local
// storage lock with it, and the next thread any part of the program starts waits for ever. So
// when a frame's data is all read, the readers are given time to end on their own before the
// read that lets the back end cancel them.
void WaitForReadersToEnd()
{
    const auto deadline = std::chrono::steady_clock::now() + kReaderExitLimit;
    for (;;) {
        const int nLeft = CountReaderThreads();
        if (nLeft == 0)
            return;
        if (std::chrono::steady_clock::now() >= deadline) {
            qCWarning(lcScanning) << "The scanner's reader threads did not end in time:" << nLeft;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Names the calling thread for the scan and gives it its own name back after.
class CScanThreadName
{
public:
    CScanThreadName()
    {
        m_bNamed = pthread_getname_np(pthread_self(), m_szOld, sizeof m_szOld) == 0
                   && pthread_setname_np(pthread_self(), kScanThreadName) == 0;
    }
    ~CScanThreadName()
    {
        if (m_bNamed)
            pthread_setname_np(pthread_self(), m_szOld);
    }
    CScanThreadName(const CScanThreadName&) = delete;
    CScanThreadName& operator=(const CScanThreadName&) = delete;

private:
    char m_szOld[16] = {};
    bool m_bNamed = false;
};

std::atomic<int64_t> g_stallLimitMs{CScannerDeviceManagerPimplSane::kDefaultStallLimit.count()};

// SANE is one library state for the process, so parts that overlap (Create makes the new one
// before the old one goes) share one sane_init and the last one ends it.
std::mutex g_saneMutex;
int g_nSaneUsers = 0;

bool StartSane()
{
    std::lock_guard lock(g_saneMutex);
    if (g_nSaneUsers == 0) {
        SANE_Int nVersion = 0;
        const SANE_Status status = sane_init(&nVersion, nullptr);
        if (status != SANE_STATUS_GOOD) {
            qCWarning(lcScanning) << "SANE did not start:" << sane_strstatus(status);
            return false;
        }
    }
    ++g_nSaneUsers;
    return true;
}

void StopSane()
{
    std::lock_guard lock(g_saneMutex);
    if (--g_nSaneUsers == 0)
        sane_exit();
}

SANE_Handle Handle(void* hDevice)
{
    return static_cast<SANE_Handle>(hDevice);
}

QString Translate(const char* pszText)
{
    return QCoreApplication::translate("vq::CScannerSignals", pszText);
}

// One device option found by its name.
struct Option
{
    SANE_Int nIndex = -1;
    const SANE_Option_Descriptor* pDescriptor = nullptr;
};

Option FindOption(SANE_Handle hDevice, const char* pszName)
{
    SANE_Int nCount = 0;
    if (sane_control_option(hDevice, 0, SANE_ACTION_GET_VALUE, &nCount, nullptr) != SANE_STATUS_GOOD)
        return {};
    for (SANE_Int i = 1; i < nCount; ++i) {
        const SANE_Option_Descriptor* pDescriptor = sane_get_option_descriptor(hDevice, i);
        if (pDescriptor != nullptr && pDescriptor->name != nullptr && std::strcmp(pDescriptor->name, pszName) == 0
            && SANE_OPTION_IS_ACTIVE(pDescriptor->cap) && SANE_OPTION_IS_SETTABLE(pDescriptor->cap))
            return {i, pDescriptor};
    }
    return {};
}

double FromWord(const SANE_Option_Descriptor& descriptor, SANE_Word word)
{
    return descriptor.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

SANE_Word ToWord(const SANE_Option_Descriptor& descriptor, double dValue)
{
    return descriptor.type == SANE_TYPE_FIXED ? SANE_FIX(dValue) : static_cast<SANE_Word>(std::lround(dValue));
}

bool SetNumber(SANE_Handle hDevice, const char* pszName, double dValue)
{
    const Option option = FindOption(hDevice, pszName);
    if (option.pDescriptor == nullptr
        || (option.pDescriptor->type != SANE_TYPE_INT && option.pDescriptor->type != SANE_TYPE_FIXED))
        return false;
    SANE_Word word = ToWord(*option.pDescriptor, dValue);
    const SANE_Status status = sane_control_option(hDevice, option.nIndex, SANE_ACTION_SET_VALUE, &word, nullptr);
    if (status != SANE_STATUS_GOOD)
        qCWarning(lcScanning) << "Option" << pszName << "refused" << dValue << ":" << sane_strstatus(status);
    return status == SANE_STATUS_GOOD;
}

bool SetString(SANE_Handle hDevice, const char* pszName, const char* pszValue)
{
    const Option option = FindOption(hDevice, pszName);
    if (option.pDescriptor == nullptr || option.pDescriptor->type != SANE_TYPE_STRING)
        return false;
    QByteArray value(pszValue);
    value.resize(std::max<qsizetype>(option.pDescriptor->size, value.size() + 1));
    const SANE_Status status =
        sane_control_option(hDevice, option.nIndex, SANE_ACTION_SET_VALUE, value.data(), nullptr);
    return status == SANE_STATUS_GOOD;
}

bool OffersString(SANE_Handle hDevice, const char* pszName, const char* pszValue)
{
    const Option option = FindOption(hDevice, pszName);
    if (option.pDescriptor == nullptr || option.pDescriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return false;
    for (const SANE_String_Const* pItem = option.pDescriptor->constraint.string_list; *pItem != nullptr; ++pItem)
        if (std::strcmp(*pItem, pszValue) == 0)
            return true;
    return false;
}

// The option's range, when it has one.
std::optional<std::pair<double, double>> RangeOf(const SANE_Option_Descriptor& descriptor)
{
    if (descriptor.constraint_type != SANE_CONSTRAINT_RANGE)
        return std::nullopt;
    return std::make_pair(FromWord(descriptor, descriptor.constraint.range->min),
                          FromWord(descriptor, descriptor.constraint.range->max));
}

// The resolution the device offers nearest to the requested one.
double ChooseResolution(const SANE_Option_Descriptor& descriptor, double dRequested)
{
    double dBelow = 0;
    double dAbove = 0;
    bool bBelow = false;
    bool bAbove = false;
    auto consider = [&](double dValue) {
        if (dValue <= dRequested && (!bBelow || dValue > dBelow)) {
            dBelow = dValue;
            bBelow = true;
        }
        if (dValue >= dRequested && (!bAbove || dValue < dAbove)) {
            dAbove = dValue;
            bAbove = true;
        }
    };
    if (descriptor.constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* pList = descriptor.constraint.word_list;
        for (SANE_Word i = 1; i <= pList[0]; ++i)
            consider(FromWord(descriptor, pList[i]));
    } else if (descriptor.constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range& range = *descriptor.constraint.range;
        const double dMin = FromWord(descriptor, range.min);
        const double dMax = FromWord(descriptor, range.max);
        const double dQuant = FromWord(descriptor, range.quant);
        if (dQuant <= 0) {
            consider(std::clamp(dRequested, dMin, dMax));
        } else {
            const double dSteps = std::floor((std::clamp(dRequested, dMin, dMax) - dMin) / dQuant);
            const double dLow = dMin + dSteps * dQuant;
            consider(dLow);
            if (dLow + dQuant <= dMax)
                consider(dLow + dQuant);
        }
    } else {
        return dRequested;
    }
    return CScannerDeviceManagerPimplSane::NearestResolution(dRequested, dBelow, bBelow, dAbove, bAbove);
}

double UnitToMillimetres(int32_t nUnit, double dValue, double dResolution)
{
    switch (nUnit) {
    case CScannerDeviceCapabilities::kInches:
        return dValue * 25.4;
    case CScannerDeviceCapabilities::kCentimetres:
        return dValue * 10.0;
    case CScannerDeviceCapabilities::kPicas:
        return dValue * 25.4 / 6.0;
    case CScannerDeviceCapabilities::kPoints:
        return dValue * 25.4 / 72.0;
    case CScannerDeviceCapabilities::kTwips:
        return dValue * 25.4 / 1440.0;
    case CScannerDeviceCapabilities::kPixels:
        return dResolution > 0 ? dValue * 25.4 / dResolution : 0.0;
    default:
        return dValue;
    }
}

void SetEdge(SANE_Handle hDevice, const char* pszName, double dMillimetres, double dResolution)
{
    const Option option = FindOption(hDevice, pszName);
    if (option.pDescriptor == nullptr)
        return;
    double dValue = dMillimetres;
    if (option.pDescriptor->unit == SANE_UNIT_PIXEL)
        dValue = dMillimetres / 25.4 * dResolution;
    if (const auto range = RangeOf(*option.pDescriptor))
        dValue = std::clamp(dValue, range->first, range->second);
    SetNumber(hDevice, pszName, dValue);
}

int32_t PaddedRow(int32_t nBits)
{
    return (nBits + 31) / 32 * 4;
}

// The sample of a pixel's channel as 8 bits: the high byte of a 16-bit sample.
uint8_t Sample8(const uint8_t* pLine, int nIndex, int nDepth)
{
    if (nDepth == 16) {
        uint16_t nSample = 0;
        std::memcpy(&nSample, pLine + nIndex * 2, sizeof nSample);
        return static_cast<uint8_t>(nSample >> 8);
    }
    return pLine[nIndex];
}

} // namespace

QImage CScannerDeviceManagerPimplSane::ImageData::CreateImage() const
{
    if (m_url.isValid()) {
        QImage image;
        if (m_url.isLocalFile())
            image.load(m_url.toLocalFile());
        return image;
    }
    if (m_width <= 0 || m_height <= 0 || m_bytesPerRow <= 0
        || m_data.size() < static_cast<qsizetype>(m_height) * m_bytesPerRow)
        return QImage();
    QImage::Format format = QImage::Format_Grayscale8;
    if (m_pixelDataType == kMono)
        format = QImage::Format_Mono;
    else if (m_pixelDataType == kRgb32)
        format = QImage::Format_RGB32;
    return QImage(reinterpret_cast<const uchar*>(m_data.constData()), m_width, m_height, m_bytesPerRow, format);
}

bool CScannerDeviceManagerPimplSane::ImageData::AddFrame(const Frame& frame, const QByteArray& raw, CString& error)
{
    const bool bColour = frame.format != Frame::kGray;
    const int nDepth = frame.depth;
    const bool bSupported = bColour ? (nDepth == 8 || nDepth == 16) : (nDepth == 1 || nDepth == 8 || nDepth == 16);
    const int nChannels = frame.format == Frame::kRgb ? 3 : 1;
    const int nWidth = frame.pixelsPerLine;
    // A line must hold its pixels, or the conversion would read past it.
    const int64_t nLineBytes = (int64_t{nWidth} * nDepth * nChannels + 7) / 8;
    if (!bSupported || nWidth <= 0 || frame.bytesPerLine < nLineBytes || int64_t{nWidth} * 32 > kMaxImgBitmapSize
        || raw.size() > kMaxFrameBytes) {
        error = CString(sane_strstatus(SANE_STATUS_UNSUPPORTED));
        return false;
    }
    const int nLines = static_cast<int>(raw.size() / frame.bytesPerLine);
    const int32_t nBytesPerRow = PaddedRow(bColour ? nWidth * 32 : nWidth * (nDepth == 1 ? 1 : 8));
    if (int64_t{nBytesPerRow} * nLines > kMaxImgBitmapSize) {
        error = CString(Translate("The scanned page is too large"));
        return false;
    }
    const int32_t nType = bColour ? kRgb32 : (nDepth == 1 ? kMono : kGrey);
    if (m_data.isEmpty()) {
        m_width = nWidth;
        m_height = nLines;
        m_pixelDataType = nType;
        m_bytesPerRow = nBytesPerRow;
        m_data = QByteArray(static_cast<qsizetype>(nBytesPerRow) * nLines, '\0');
    } else if (nWidth != m_width || nType != m_pixelDataType) {
        error = CString(sane_strstatus(SANE_STATUS_INVAL));
        return false;
    }

    const int nRows = std::min(nLines, m_height);
    const auto* pRaw = reinterpret_cast<const uint8_t*>(raw.constData());
    auto* pRows = reinterpret_cast<uint8_t*>(m_data.data());
    for (int row = 0; row < nRows; ++row) {
        const uint8_t* pLine = pRaw + static_cast<ptrdiff_t>(row) * frame.bytesPerLine;
        uint8_t* pRow = pRows + static_cast<ptrdiff_t>(row) * m_bytesPerRow;
        if (nDepth == 1) {
            std::memcpy(pRow, pLine, static_cast<size_t>((nWidth + 7) / 8));
        } else if (!bColour) {
            for (int x = 0; x < nWidth; ++x)
                pRow[x] = Sample8(pLine, x, nDepth);
        } else {
            // RGB32 rows hold blue, green, red and an opaque fourth byte.
            for (int x = 0; x < nWidth; ++x) {
                uint8_t* pPixel = pRow + x * 4;
                pPixel[3] = 0xFF;
                if (frame.format == Frame::kRgb) {
                    pPixel[2] = Sample8(pLine, x * 3, nDepth);
                    pPixel[1] = Sample8(pLine, x * 3 + 1, nDepth);
                    pPixel[0] = Sample8(pLine, x * 3 + 2, nDepth);
                } else {
                    const int nChannel = frame.format == Frame::kRed ? 2 : frame.format == Frame::kGreen ? 1 : 0;
                    pPixel[nChannel] = Sample8(pLine, x, nDepth);
                }
            }
        }
    }
    return true;
}

CScannerDeviceManagerPimplSane::CScannerDeviceManagerPimplSane() : m_bSaneStarted(StartSane()) {}

CScannerDeviceManagerPimplSane::~CScannerDeviceManagerPimplSane()
{
    CloseHandle();
    if (m_bSaneStarted)
        StopSane();
}

void CScannerDeviceManagerPimplSane::SetStallLimit(std::chrono::milliseconds limit)
{
    g_stallLimitMs.store(limit.count());
}

std::chrono::milliseconds CScannerDeviceManagerPimplSane::GetStallLimit()
{
    return std::chrono::milliseconds(g_stallLimitMs.load());
}

double CScannerDeviceManagerPimplSane::NearestResolution(double dRequested, double dBelow, bool bHasBelow,
                                                         double dAbove, bool bHasAbove)
{
    if (!bHasBelow && !bHasAbove)
        return dRequested;
    if (!bHasBelow)
        return dAbove;
    if (!bHasAbove)
        return dBelow;
    return dRequested - dBelow < dAbove - dRequested ? dBelow : dAbove;
}

CString CScannerDeviceManagerPimplSane::ScanFolderPath()
{
    return GetDefaultUserDir(kScanFolder);
}

void CScannerDeviceManagerPimplSane::PrepareTmpDir()
{
    const QString path = ScanFolderPath();
    QDir folder(path);
    if (folder.exists() && !folder.removeRecursively())
        qCWarning(lcScanning) << "The scan folder could not be emptied:" << path;
    if (!QDir().mkpath(path))
        qCWarning(lcScanning) << "The scan folder could not be made:" << path;
}

void CScannerDeviceManagerPimplSane::Status(const char* pszText, const CString& detail)
{
    emit m_signals.status(CString(Translate(pszText)) + detail);
}

void CScannerDeviceManagerPimplSane::PostStatus(const char* pszText, const CString& detail)
{
    QMetaObject::invokeMethod(
        &m_signals, [this, pszText, detail] { Status(pszText, detail); }, Qt::QueuedConnection);
}

std::vector<CScannerDeviceProperties> CScannerDeviceManagerPimplSane::GetDevices()
{
    std::vector<CScannerDeviceProperties> devices;
    if (!m_bSaneStarted)
        return devices;
    const SANE_Device** ppList = nullptr;
    const SANE_Status status = sane_get_devices(&ppList, SANE_FALSE);
    if (status != SANE_STATUS_GOOD || ppList == nullptr) {
        qCWarning(lcScanning) << "The scanners could not be listed:" << sane_strstatus(status);
        return devices;
    }
    for (; *ppList != nullptr; ++ppList) {
        const SANE_Device& device = **ppList;
        CScannerDeviceProperties properties;
        properties.m_id = CString(device.name);
        properties.m_name = CString(QString::fromUtf8(device.vendor) + ' ' + QString::fromUtf8(device.model));
        properties.m_location = CString(device.type);
        devices.push_back(properties);
    }
    return devices;
}

bool CScannerDeviceManagerPimplSane::SelectDevice(const CString& id)
{
    emit m_signals.unready();
    if (!m_strDevice.IsEmpty() && m_strDevice == id) {
        if (m_hDevice != nullptr) {
            emit m_signals.ready();
            return true;
        }
    } else {
        CloseSelectedDevice();
        bool bFound = false;
        for (const CScannerDeviceProperties& device : GetDevices())
            bFound = bFound || device.m_id == id;
        if (!bFound) {
            Status("Device not found");
            return false;
        }
        m_strDevice = id;
    }

    emit m_signals.deviceRequested(CScannerSignals::OpenSession);
    Status("Openning session. Waiting for device answer.");
    SANE_Handle hDevice = nullptr;
    const SANE_Status status = sane_open(static_cast<const char*>(id), &hDevice);
    m_hDevice = status == SANE_STATUS_GOOD ? hDevice : nullptr;
    // SANE answers at once; the answer reaches listeners after SelectDevice returns, as a
    // device's answer would.
    const uint64_t nSelection = ++m_nSelection;
    const CString error(sane_strstatus(status));
    const bool bOpened = status == SANE_STATUS_GOOD;
    QMetaObject::invokeMethod(
        &m_signals,
        [this, nSelection, bOpened, error] {
            if (nSelection != m_nSelection)
                return;
            emit m_signals.deviceAnswered(CScannerSignals::OpenSession);
            if (!bOpened) {
                qCCritical(lcScanning) << "Session was not opened:" << static_cast<const char*>(m_strDevice)
                                       << static_cast<const char*>(error);
                Status("Session was not opened. Error: ", error);
                return;
            }
            Status("Session was opened");
            qCInfo(lcScanning).noquote() << "Device is ready:" << static_cast<const char*>(m_strDevice);
            Status("Device is ready");
            m_transferReady = true;
            emit m_signals.ready();
        },
        Qt::QueuedConnection);
    return true;
}

void CScannerDeviceManagerPimplSane::CloseHandle()
{
    if (m_hDevice != nullptr)
        sane_close(Handle(m_hDevice));
    m_hDevice = nullptr;
}

void CScannerDeviceManagerPimplSane::CloseSelectedDevice()
{
    if (m_strDevice.IsEmpty())
        return;
    const bool bWasOpen = m_hDevice != nullptr;
    CloseHandle();
    m_strDevice = CString();
    m_transferReady = false;
    ++m_nSelection;
    if (bWasOpen) {
        QMetaObject::invokeMethod(
            &m_signals,
            [this] {
                emit m_signals.deviceAnswered(CScannerSignals::CloseSession);
                Status("Session was closed");
            },
            Qt::QueuedConnection);
    }
}

CString CScannerDeviceManagerPimplSane::GetSelectedDevice()
{
    return m_strDevice;
}

bool CScannerDeviceManagerPimplSane::IsAvailable() const
{
    return m_bSaneStarted;
}

bool CScannerDeviceManagerPimplSane::IsTransferReady() const
{
    return m_transferReady;
}

bool CScannerDeviceManagerPimplSane::IsDeviceSelected() const
{
    return !m_strDevice.IsEmpty() && m_hDevice != nullptr;
}

bool CScannerDeviceManagerPimplSane::WasTransferCancelled() const
{
    return m_cancelled.load();
}

void CScannerDeviceManagerPimplSane::ApplyCapabilities(const CScannerDeviceCapabilities& capabilities)
{
    if (m_hDevice == nullptr)
        return;
    SANE_Handle hDevice = Handle(m_hDevice);
    switch (capabilities.m_pixelDataType) {
    case CScannerDeviceCapabilities::kBlackAndWhite:
        if (OffersString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_LINEART)) {
            SetString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_LINEART);
        } else {
            SetString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_GRAY);
            SetNumber(hDevice, SANE_NAME_BIT_DEPTH, 1);
        }
        break;
    case CScannerDeviceCapabilities::kGrey:
        SetString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_GRAY);
        break;
    case CScannerDeviceCapabilities::kRgb:
        SetString(hDevice, SANE_NAME_SCAN_MODE, SANE_VALUE_SCAN_MODE_COLOR);
        break;
    default:
        break;
    }
    if (capabilities.m_bitDepth > 0 && capabilities.m_pixelDataType != CScannerDeviceCapabilities::kBlackAndWhite)
        SetNumber(hDevice, SANE_NAME_BIT_DEPTH, capabilities.m_bitDepth);

    const double dRequested = std::trunc(static_cast<double>(capabilities.m_resolution));
    const Option resolution = FindOption(hDevice, SANE_NAME_SCAN_RESOLUTION);
    if (resolution.pDescriptor != nullptr) {
        const double dChosen = ChooseResolution(*resolution.pDescriptor, dRequested);
        if (SetNumber(hDevice, SANE_NAME_SCAN_RESOLUTION, dChosen))
            SetCurrentResolution(static_cast<float>(dChosen));
    }

    const Option threshold = FindOption(hDevice, SANE_NAME_THRESHOLD);
    if (threshold.pDescriptor != nullptr) {
        const double dByte = static_cast<double>(static_cast<int>(capabilities.m_threshold) & 0xFF);
        double dValue = dByte;
        if (const auto range = RangeOf(*threshold.pDescriptor))
            dValue = range->first + dByte / 255.0 * (range->second - range->first);
        SetNumber(hDevice, SANE_NAME_THRESHOLD, dValue);
    }

    const double* pArea = capabilities.m_scanArea;
    if (pArea[0] != 0 || pArea[1] != 0 || pArea[2] != 0 || pArea[3] != 0) {
        const double dResolution = GetCurrentResolution();
        const int32_t nUnit = capabilities.m_measurementUnit;
        SetEdge(hDevice, SANE_NAME_SCAN_TL_X, UnitToMillimetres(nUnit, pArea[0], dResolution), dResolution);
        SetEdge(hDevice, SANE_NAME_SCAN_TL_Y, UnitToMillimetres(nUnit, pArea[1], dResolution), dResolution);
        SetEdge(hDevice, SANE_NAME_SCAN_BR_X, UnitToMillimetres(nUnit, pArea[2], dResolution), dResolution);
        SetEdge(hDevice, SANE_NAME_SCAN_BR_Y, UnitToMillimetres(nUnit, pArea[3], dResolution), dResolution);
    }
}

void CScannerDeviceManagerPimplSane::EndScan()
{
    // A cancelled back end goes on answering until it reports the cancel; it is read until
    // then, within a bound, so that the next scan starts from a quiet device.
    SANE_Handle hDevice = Handle(m_hDevice);
    sane_cancel(hDevice);
    const auto deadline = std::chrono::steady_clock::now() + kCancelDrainLimit;
    SANE_Byte buffer[kReadBufferSize];
    while (std::chrono::steady_clock::now() < deadline) {
        SANE_Int nLength = 0;
        const SANE_Status status = sane_read(hDevice, buffer, kReadBufferSize, &nLength);
        if (status != SANE_STATUS_GOOD)
            break;
    }
}

CScannerDeviceManagerPimplSane::ReadEnd CScannerDeviceManagerPimplSane::ReadFrame(QByteArray& raw, int64_t nFrameBytes,
                                                                                  int64_t nExpectedTotal,
                                                                                  int64_t& nReadTotal, CString& error)
{
    SANE_Handle hDevice = Handle(m_hDevice);
    const auto limit = GetStallLimit();
    SANE_Int nFd = -1;
    const bool bSelectable = sane_get_select_fd(hDevice, &nFd) == SANE_STATUS_GOOD && nFd >= 0;
    auto lastData = std::chrono::steady_clock::now();
    SANE_Byte buffer[kReadBufferSize];
    bool bReadersAwaited = false;
    for (;;) {
        if (!bReadersAwaited && nFrameBytes > 0 && raw.size() >= nFrameBytes) {
            WaitForReadersToEnd();
            bReadersAwaited = true;
        }
        if (bSelectable) {
            pollfd descriptor{nFd, POLLIN, 0};
            const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
                lastData + limit - std::chrono::steady_clock::now());
            const int nReady = poll(&descriptor, 1, static_cast<int>(std::max<int64_t>(remaining.count(), 0)));
            if (nReady == 0) {
                error = CString(Translate("The scanner delivered no data in time"));
                return ReadEnd::Failed;
            }
        }
        SANE_Int nLength = 0;
        const SANE_Status status = sane_read(hDevice, buffer, kReadBufferSize, &nLength);
        const auto now = std::chrono::steady_clock::now();
        if (status == SANE_STATUS_EOF)
            return ReadEnd::Done;
        if (status != SANE_STATUS_GOOD) {
            error = CString(sane_strstatus(status));
            return ReadEnd::Failed;
        }
        // Without a descriptor to wait on, a read that kept the scan waiting past the limit
        // is the stall.
        if (now - lastData > limit) {
            error = CString(Translate("The scanner delivered no data in time"));
            return ReadEnd::Failed;
        }
        if (nLength > 0 && raw.size() + nLength > kMaxFrameBytes) {
            error = CString(Translate("The scanned page is too large"));
            return ReadEnd::Failed;
        }
        if (nLength > 0) {
            raw.append(reinterpret_cast<const char*>(buffer), nLength);
            nReadTotal += nLength;
            lastData = now;
        }
        bool bCancel = false;
        const float percent = nExpectedTotal > 0 ? static_cast<float>(std::min<int64_t>(nReadTotal, nExpectedTotal))
                                                       * 100.0f / static_cast<float>(nExpectedTotal)
                                                 : 0.0f;
        emit m_signals.progress(false, percent, bCancel);
        if (bCancel)
            return ReadEnd::Cancelled;
    }
}

IMGSTRUCT* CScannerDeviceManagerPimplSane::AcquireImage()
{
    if (m_strDevice.IsEmpty())
        return nullptr;
    m_imageData.Reset();
    m_cancelled = false;
    PrepareTmpDir();
    if (m_hDevice == nullptr) {
        PostStatus("Session is closed. Cannot perform scanning");
        return nullptr;
    }
    SANE_Handle hDevice = Handle(m_hDevice);
    PostStatus("Scanning...");
    // The back end's reader threads take this name from the thread that starts them.
    const CScanThreadName scanThreadName;

    auto fail = [this](const CString& error, bool bDrain) -> IMGSTRUCT* {
        m_cancelled = true;
        if (bDrain)
            EndScan();
        else
            sane_cancel(Handle(m_hDevice));
        qCCritical(lcScanning) << "Scanning failed:" << static_cast<const char*>(error);
        PostStatus("Scanning failed. Error: ", error);
        return nullptr;
    };

    ImageData& data = m_imageData;
    int64_t nReadTotal = 0;
    bool bLastFrame = false;
    while (!bLastFrame) {
        SANE_Status status = sane_start(hDevice);
        if (status != SANE_STATUS_GOOD)
            return fail(CString(sane_strstatus(status)), false);
        SANE_Parameters parameters{};
        status = sane_get_parameters(hDevice, &parameters);
        if (status != SANE_STATUS_GOOD)
            return fail(CString(sane_strstatus(status)), false);
        bLastFrame = parameters.last_frame != SANE_FALSE;

        ImageData::Frame frame;
        switch (parameters.format) {
        case SANE_FRAME_GRAY:
            frame.format = ImageData::Frame::kGray;
            break;
        case SANE_FRAME_RGB:
            frame.format = ImageData::Frame::kRgb;
            break;
        case SANE_FRAME_RED:
            frame.format = ImageData::Frame::kRed;
            break;
        case SANE_FRAME_GREEN:
            frame.format = ImageData::Frame::kGreen;
            break;
        case SANE_FRAME_BLUE:
            frame.format = ImageData::Frame::kBlue;
            break;
        default:
            return fail(CString(sane_strstatus(SANE_STATUS_UNSUPPORTED)), false);
        }
        frame.depth = parameters.depth;
        frame.pixelsPerLine = parameters.pixels_per_line;
        frame.bytesPerLine = parameters.bytes_per_line;

        const int nFrames = frame.format >= ImageData::Frame::kRed ? 3 : 1;
        const int64_t nExpected =
            parameters.lines > 0 ? static_cast<int64_t>(parameters.lines) * parameters.bytes_per_line * nFrames : 0;
        QByteArray raw;
        CString error;
        const int64_t nFrameBytes =
            parameters.lines > 0 ? static_cast<int64_t>(parameters.lines) * parameters.bytes_per_line : 0;
        const ReadEnd end = ReadFrame(raw, nFrameBytes, nExpected, nReadTotal, error);
        if (end == ReadEnd::Cancelled) {
            m_cancelled = true;
            EndScan();
            return nullptr;
        }
        if (end == ReadEnd::Failed)
            return fail(error, true);
        if (!data.AddFrame(frame, raw, error))
            return fail(error, false);
    }
    sane_cancel(hDevice);

    bool bIgnored = false;
    emit m_signals.progress(true, 100.0f, bIgnored);
    PostStatus("Scanning completed");
    QImage image = data.CreateImage();
    if (image.isNull())
        return nullptr;
    IMGSTRUCT* pImage = QImageToIMG(image);
    // Set on the record (on the image it would copy the rows it only looks at), in the
    // library's own dots per metre, so that its dpi reads back the resolution scanned.
    if (pImage != nullptr) {
        const int nDotsPerMetre = static_cast<int>(std::lround(GetCurrentResolution())) * kDotsPerMetrePerInch;
        SetXres_DPM(pImage, nDotsPerMetre);
        SetYres_DPM(pImage, nDotsPerMetre);
    }
    return pImage;
}

} // namespace vq
