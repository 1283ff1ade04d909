#pragma once
// ImageMagick's convert as the outside judge of the imaging library: raw pixels in, an
// operation, raw pixels out, so that no file format of ours stands between the two.

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vq::test {

// Runs convert (VQ_CONVERT, from the build) on nWidth x nHeight raw pixels of the input format
// ("gray" or "rgb", 8 bits a sample) with the operations, writing 8-bit grey; empty when convert
// failed.
inline std::optional<std::vector<uint8_t>> ConvertRaw(const std::vector<uint8_t>& input, int nWidth, int nHeight,
                                                      const char* pszFormat, const QStringList& operations)
{
    QStringList arguments{QStringLiteral("-size"), QStringLiteral("%1x%2").arg(nWidth).arg(nHeight),
                          QStringLiteral("-depth"), QStringLiteral("8"),
                          QString::fromLatin1(pszFormat) + QStringLiteral(":-")};
    arguments << operations << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("gray:-");
    QProcess convert;
    convert.start(QStringLiteral(VQ_CONVERT), arguments);
    if (!convert.waitForStarted(10000))
        return std::nullopt;
    convert.write(reinterpret_cast<const char*>(input.data()), static_cast<qint64>(input.size()));
    convert.closeWriteChannel();
    if (!convert.waitForFinished(60000) || convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0)
        return std::nullopt;
    const QByteArray output = convert.readAllStandardOutput();
    return std::vector<uint8_t>(output.begin(), output.end());
}

} // namespace vq::test
