#pragma once
// ImageMagick's convert as the outside judge of the imaging library: it writes the files the
// readers are given and decodes the files the writers make, or works on raw pixels, so that no
// code of ours stands on both sides of a comparison.

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vq::test {

// Runs a program with the arguments and the bytes on its standard input; its standard output,
// or nothing when it did not start, failed or took more than a minute.
inline std::optional<QByteArray> RunTool(const QString& strProgram, const QStringList& arguments,
                                         const QByteArray& input = {})
{
    QProcess process;
    process.start(strProgram, arguments);
    if (!process.waitForStarted(10000))
        return std::nullopt;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

inline std::optional<QByteArray> RunConvert(const QStringList& arguments, const QByteArray& input = {})
{
    return RunTool(QStringLiteral(VQ_CONVERT), arguments, input);
}

inline QByteArray AsBytes(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

inline std::vector<uint8_t> AsVector(const QByteArray& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The arguments that read nWidth x nHeight raw pixels of the format, 8 bits a sample, from the
// standard input.
inline QStringList RawInput(int nWidth, int nHeight, const char* pszFormat)
{
    return {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(nWidth).arg(nHeight), QStringLiteral("-depth"),
            QStringLiteral("8"), QString::fromLatin1(pszFormat) + QStringLiteral(":-")};
}

// nWidth x nHeight raw pixels of the input format ("gray" or "rgb", 8 bits a sample) through
// the operations, written as 8-bit grey; nothing when convert failed.
inline std::optional<std::vector<uint8_t>> ConvertRaw(const std::vector<uint8_t>& input, int nWidth, int nHeight,
                                                      const char* pszFormat, const QStringList& operations)
{
    QStringList arguments = RawInput(nWidth, nHeight, pszFormat);
    arguments << operations << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("gray:-");
    const auto output = RunConvert(arguments, AsBytes(input));
    if (!output)
        return std::nullopt;
    return AsVector(*output);
}

// An 8-bit grey picture of any size, top row first.
struct GreyPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// A binary PGM (P5, at most 255 levels) as convert writes it; nothing for anything else.
inline std::optional<GreyPicture> ParsePgm(const QByteArray& bytes)
{
    int fields[3] = {};
    qsizetype i = 2;
    if (!bytes.startsWith("P5"))
        return std::nullopt;
    for (int& field : fields) {
        while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t'))
            ++i;
        const qsizetype start = i;
        while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9')
            ++i;
        bool bOk = false;
        field = bytes.mid(start, i - start).toInt(&bOk);
        if (!bOk || field <= 0)
            return std::nullopt;
    }
    ++i;
    GreyPicture picture{fields[0], fields[1], {}};
    const qsizetype nBytes = qsizetype{picture.width} * picture.height;
    if (fields[2] > 255 || bytes.size() - i != nBytes)
        return std::nullopt;
    picture.pixels.assign(bytes.begin() + i, bytes.end());
    return picture;
}

// Like ConvertRaw, for operations that change the size: the result with its size.
inline std::optional<GreyPicture> ConvertRawToPicture(const std::vector<uint8_t>& input, int nWidth, int nHeight,
                                                      const char* pszFormat, const QStringList& operations)
{
    QStringList arguments = RawInput(nWidth, nHeight, pszFormat);
    arguments << operations << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("pgm:-");
    const auto output = RunConvert(arguments, AsBytes(input));
    if (!output)
        return std::nullopt;
    return ParsePgm(*output);
}

// What convert prints for the format (-format ... info:) after the operations.
inline std::optional<QString> ConvertRawInfo(const std::vector<uint8_t>& input, int nWidth, int nHeight,
                                             const char* pszFormat, const QStringList& operations)
{
    QStringList arguments = RawInput(nWidth, nHeight, pszFormat);
    arguments << operations;
    const auto output = RunConvert(arguments, AsBytes(input));
    if (!output)
        return std::nullopt;
    return QString::fromUtf8(*output);
}

// Raw pixels written as a file by convert with the options before the output name.
inline bool WriteWithConvert(const std::vector<uint8_t>& input, int nWidth, int nHeight, const char* pszFormat,
                             const QStringList& options, const QString& strPath)
{
    QStringList arguments = RawInput(nWidth, nHeight, pszFormat);
    arguments << options << strPath;
    return RunConvert(arguments, AsBytes(input)).has_value();
}

// A file's picture as convert decodes it, in the raw format ("gray" or "rgb", 8 bits a sample),
// after the options (a page is chosen as "file[n]").
inline std::optional<std::vector<uint8_t>> DecodeWithConvert(const QString& strPath, const char* pszFormat,
                                                             const QStringList& options = {})
{
    QStringList arguments{strPath};
    arguments << options << QStringLiteral("-depth") << QStringLiteral("8")
              << QString::fromLatin1(pszFormat) + QStringLiteral(":-");
    const auto output = RunConvert(arguments);
    if (!output)
        return std::nullopt;
    return AsVector(*output);
}

} // namespace vq::test
