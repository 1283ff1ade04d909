/*
 * Checks that whatever the settings reader accepts survives a round trip: the records are written,
 * read back and written again, and both outputs must match.
 */
#include "Mac/MacOthers/System/SettingsFileFuzzEntry.h"

#include "Mac/MacOthers/System/MacPreferences.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <optional>

namespace vq::test {

namespace {

// An empty optional means the write failed, which differs from empty output.
std::optional<QByteArray> Write(const QSettings::SettingsMap& map)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    if (!CMacPreferences::WriteRecords(device, map))
        return std::nullopt;
    return bytes;
}

bool Read(QByteArray bytes, QSettings::SettingsMap& map)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return CMacPreferences::ReadRecords(device, map);
}

} // namespace

bool FuzzSettingsFile(const uint8_t* pData, size_t nSize)
{
    QSettings::SettingsMap records;
    // The answer is ignored because broken input is expected; records read before the break must
    // still round-trip.
    Read(QByteArray(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize)), records);
    const std::optional<QByteArray> first = Write(records);
    if (!first)
        return false;
    QSettings::SettingsMap again;
    if (!Read(*first, again) || again.size() != records.size())
        return false;
    const std::optional<QByteArray> second = Write(again);
    return second && *second == *first;
}

} // namespace vq::test
