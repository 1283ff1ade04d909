#pragma once
// Small files made on disk for tests of the file functions.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace vq::test {

// Writes the bytes to the path, replacing what was there; false when the file cannot be made.
inline bool WriteFile(const QString& path, const QByteArray& content = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace vq::test
