#include "Score/Setup/WholeFileWriter.h"

#include "Score/ScoreLogging.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryFile>

#include <unistd.h>

#include <cstdio>

namespace vq {

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QTemporaryFile temp(path + ".XXXXXX");
    // A write cut short (a full disk, a size limit) can still report every byte as written:
    // the size on disk is what counts.
    const bool bWritten = temp.open() && temp.write(bytes) == bytes.size() && temp.flush()
                          && ::fsync(temp.handle()) == 0 && temp.size() == bytes.size();
    if (bWritten) {
        temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        temp.close();
        if (temp.error() == QFileDevice::NoError
            && std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) == 0) {
            temp.setAutoRemove(false);
            return true;
        }
    }
    qCWarning(lcScore) << "cannot write" << path << ":"
                       << (temp.error() == QFileDevice::NoError ? QString("the file came out short")
                                                                : temp.errorString());
    return false; // the temporary file goes with its object
}

} // namespace vq
