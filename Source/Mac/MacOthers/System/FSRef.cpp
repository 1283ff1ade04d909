/*
 * Turns a UTF-8 path into a file reference, using QFileInfo to check it and make it absolute.
 */
#include "Mac/MacOthers/System/FSRef.h"

#include <QtCore/QFileInfo>
#include <QtCore/QString>

namespace vq {

OSStatus FSPathMakeRef(const char* pszPath, FSRef* pRef, bool* pbIsDirectory)
{
    if (pszPath == nullptr || pRef == nullptr)
        return kFSRefParamError;
    const QFileInfo info(QString::fromUtf8(pszPath));
    if (!info.exists())
        return kFSRefFileNotFound;
    // Symbolic links in the path are kept, not resolved.
    pRef->m_path = info.absoluteFilePath().toStdString();
    if (pbIsDirectory != nullptr)
        *pbIsDirectory = info.isDir();
    return 0;
}

} // namespace vq
