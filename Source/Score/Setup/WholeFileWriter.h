#pragma once
// Replaces a file's contents in one step: the bytes go to a temporary sibling, which is renamed
// over the target only when every byte reached the disk, so a failed save leaves an older file
// as it was and no partial file behind.

class QByteArray;
class QString;

namespace vq {

bool WriteWholeFile(const QString& path, const QByteArray& bytes);

} // namespace vq
