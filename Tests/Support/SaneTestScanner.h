#pragma once
// SANE's "test" back end as the scanner of a test: a private configuration folder that names
// only that back end (so nothing else is probed), with the test.conf lines a case asks for, a
// private data folder for the scan folder, and scanimage as the outside judge of a scan.
// SANE keeps the configuration folder it first found for the whole process, so there is one
// folder a process, rewritten for each case; its back end reads test.conf when SANE starts.

#include "ImageEditor/ImgStruct.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace vq::test {

class SaneTestScanner
{
public:
    // test.conf lines, such as "test-picture \"Grid\"", after two devices at 300 dpi steps.
    explicit SaneTestScanner(const QStringList& conf = {})
    {
        WriteFile("dll.conf", "test\n");
        QByteArray text = "number_of_devices 2\n";
        for (const QString& line : conf)
            text += line.toUtf8() + '\n';
        WriteFile("test.conf", text);
        // Without a trailing ':' SANE reads this folder alone, not the system's.
        qputenv("SANE_CONFIG_DIR", Config().path().toUtf8());
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
    }
    ~SaneTestScanner()
    {
        qunsetenv("SANE_CONFIG_DIR");
        qunsetenv("XDG_DATA_HOME");
    }
    SaneTestScanner(const SaneTestScanner&) = delete;
    SaneTestScanner& operator=(const SaneTestScanner&) = delete;

    QString DataPath() const { return m_data.path(); }

private:
    void WriteFile(const char* pszName, const QByteArray& bytes)
    {
        QFile file(Config().filePath(QString::fromLatin1(pszName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QTemporaryDir& Config()
    {
        static QTemporaryDir folder;
        return folder;
    }

    QTemporaryDir m_data;
};

// A PNM picture as scanimage writes it: 1 bit (P4, set is black), grey or RGB (P5, P6) at 8
// or 16 bits; each sample kept as 8 bits (the high byte of a 16-bit sample).
struct PnmPicture
{
    int width = 0;
    int height = 0;
    int channels = 1;
    bool bBitmap = false;
    std::vector<uint8_t> samples;

    // Grey level, or red, green, blue.
    uint8_t At(int x, int y, int channel = 0) const
    {
        return samples[(static_cast<size_t>(y) * width + x) * channels + channel];
    }
};

inline std::optional<PnmPicture> ParsePnm(const QByteArray& bytes)
{
    if (bytes.size() < 3 || bytes[0] != 'P')
        return std::nullopt;
    const char kind = bytes[1];
    PnmPicture picture;
    picture.bBitmap = kind == '4';
    picture.channels = kind == '6' ? 3 : 1;
    if (kind != '4' && kind != '5' && kind != '6')
        return std::nullopt;
    qsizetype i = 2;
    int fields[3] = {0, 0, 1};
    const int nFields = picture.bBitmap ? 2 : 3;
    for (int f = 0; f < nFields; ++f) {
        for (;;) {
            while (i < bytes.size() && QChar(bytes[i]).isSpace())
                ++i;
            if (i < bytes.size() && bytes[i] == '#') {
                while (i < bytes.size() && bytes[i] != '\n')
                    ++i;
                continue;
            }
            break;
        }
        const qsizetype start = i;
        while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9')
            ++i;
        fields[f] = bytes.mid(start, i - start).toInt();
    }
    ++i;
    picture.width = fields[0];
    picture.height = fields[1];
    const bool bWide = fields[2] > 255;
    const auto* pData = reinterpret_cast<const uint8_t*>(bytes.constData() + i);
    const qsizetype nData = bytes.size() - i;
    const size_t nSamples = static_cast<size_t>(picture.width) * picture.height * picture.channels;
    picture.samples.resize(nSamples);
    if (picture.bBitmap) {
        const int nRowBytes = (picture.width + 7) / 8;
        if (nData < qsizetype{nRowBytes} * picture.height)
            return std::nullopt;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.samples[static_cast<size_t>(y) * picture.width + x] =
                    (pData[y * nRowBytes + x / 8] >> (7 - x % 8)) & 1;
        return picture;
    }
    const size_t nStep = bWide ? 2 : 1;
    if (static_cast<size_t>(nData) < nSamples * nStep)
        return std::nullopt;
    for (size_t s = 0; s < nSamples; ++s)
        picture.samples[s] = pData[s * nStep];
    return picture;
}

// What scanimage scans on the device with the options, under the same configuration.
inline std::optional<PnmPicture> ScanWithScanimage(const QString& strDevice, const QStringList& options)
{
    QStringList arguments{QStringLiteral("-d"), strDevice, QStringLiteral("--format=pnm")};
    arguments << options;
    // scanimage runs the back end's reader threads in its own process, where the back end's
    // asynchronous cancel can leave it hanging at the end of a scan; a hung run is tried again.
    for (int nTry = 0; nTry < 3; ++nTry) {
        QProcess process;
        process.start(QStringLiteral(VQ_SCANIMAGE), arguments);
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished(5000);
            continue;
        }
        if (process.exitCode() != 0)
            return std::nullopt;
        return ParsePnm(process.readAllStandardOutput());
    }
    return std::nullopt;
}

// Pixels of a record that differ from scanimage's picture: 1-bit set is black as in P4, grey
// levels as they are, 32-bit records blue, green, red in address order.
inline int CountDifferences(const IMGSTRUCT* pImg, const PnmPicture& picture)
{
    if (GetWidth(pImg) != picture.width || GetHeight(pImg) != picture.height)
        return -1;
    int nDiffer = 0;
    const int nBits = GetBitCount(pImg);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* pRow = GetLine(pImg, y);
        for (int x = 0; x < picture.width; ++x) {
            if (nBits == 1) {
                nDiffer += ((pRow[x / 8] >> (7 - x % 8)) & 1) != picture.At(x, y);
            } else if (nBits == 8) {
                nDiffer += pRow[x] != picture.At(x, y);
            } else {
                const uint8_t* pPixel = pRow + x * 4;
                nDiffer += pPixel[2] != picture.At(x, y, 0) || pPixel[1] != picture.At(x, y, 1)
                           || pPixel[0] != picture.At(x, y, 2);
            }
        }
    }
    return nDiffer;
}

} // namespace vq::test
