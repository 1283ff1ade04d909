#pragma once
// Audio files read by sox, the outside judge of what the sound tests record and render: what
// soxi says of a file, and the file converted into headerless signed 16-bit samples.

#include <QtCore/QProcess>
#include <QtCore/QString>

#include <string>

namespace vq::test {

// soxi's answer for one option ("-t" type, "-r" rate, "-c" channels, "-b" bits), trimmed; empty
// when it fails.
inline std::string SoxInfo(const QString& path, const char* pszOption)
{
    QProcess soxi;
    soxi.start(QStringLiteral("soxi"), {QString::fromUtf8(pszOption), path});
    if (!soxi.waitForFinished(10000) || soxi.exitCode() != 0)
        return {};
    return QString::fromUtf8(soxi.readAllStandardOutput()).trimmed().toStdString();
}

// False when sox fails.
inline bool SoxToRaw16(const QString& path, const QString& raw)
{
    return QProcess::execute(QStringLiteral("sox"),
                             {path, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                              QStringLiteral("signed-integer"), QStringLiteral("-b"), QStringLiteral("16"), raw})
           == 0;
}

} // namespace vq::test
