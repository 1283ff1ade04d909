/*
 * Finds the application's and the user's standard folders through Qt, splits paths into parts,
 * creates folders and temporary files, and lists folder contents. Folder queries return a path
 * without promising that it exists, and most build it with one helper that adds the sub-path.
 * Listing recurses through the file-search functions and carries a set of visited folders along.
 * The functions that start from the program's own location need an existing QCoreApplication.
 */
#include "Mac/MacMFC/FileTools.h"

#include "Mac/MacMFC/StringArray.h"
#include "Mac/MacMFC/WinApi/WinFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QtDebug>

#include <climits>
#include <set>
#include <string>

namespace vq {

namespace {

constexpr const char* kBuildResourceFolder = "Resources";
constexpr const char* kInstalledResourceFolder = "../share/VelzaQuornVantor";

// Every name of a folder: with the search's own wildcard rules a dot pattern would skip
// files and sub-folders whose names have no dot.
constexpr const char* kAllNamesPattern = "*";

CString WithSubPath(const QString& folder, const char* pszSubPath)
{
    CString strResult(folder);
    if (pszSubPath != nullptr && *pszSubPath != '\0') {
        strResult += '/';
        strResult += pszSubPath;
    }
    return strResult;
}

QString FirstLocation(QStandardPaths::StandardLocation location)
{
    const QStringList locations = QStandardPaths::standardLocations(location);
    return locations.isEmpty() ? QString() : locations.first();
}

QStandardPaths::StandardLocation LocationOf(DocumentDirType type)
{
    switch (type) {
    case kPicturesDirType:
        return QStandardPaths::PicturesLocation;
    case kMusicDirType:
        return QStandardPaths::MusicLocation;
    case kHomeDirType:
        return QStandardPaths::HomeLocation;
    default:
        return QStandardPaths::DocumentsLocation;
    }
}

CString JoinFolderAndName(const CString& strFolder, const char* pszName)
{
    CString strPath = strFolder;
    // The empty test comes first because the index would otherwise be -1. Both "/a" and "/a/"
    // joined with "b" give "/a/b".
    if (strPath.IsEmpty() || (strPath[strPath.GetLength() - 1] != '/' && strPath[strPath.GetLength() - 1] != '\\'))
        strPath += '/';
    strPath += pszName;
    return strPath;
}

void ListFilesInto(const CString& strFolder, CStringArray& files, bool bRecursive, std::set<QString>& visited)
{
    // A link back to a folder above would otherwise make the descent endless.
    const QString canonical = QFileInfo(QString(strFolder)).canonicalFilePath();
    // The canonical path resolves links, so two routes to one folder compare equal. It is empty
    // for a folder that does not exist, in which case the search below decides.
    if (!canonical.isEmpty() && !visited.insert(canonical).second)
        return;

    const CString strPattern = strFolder + "/" + kAllNamesPattern;
    _WIN32_FIND_DATAA found{};
    void* hFind = FindFirstFile(strPattern, &found);
    if (hFind == kInvalidFindHandle)
        return;
    do {
        const CString strPath = JoinFolderAndName(strFolder, found.cFileName);
        // isDir follows links, so a link to a folder is descended into like a folder. Without
        // bRecursive, folders are left out of the result altogether.
        if (QFileInfo(QString(strPath)).isDir()) {
            if (bRecursive)
                ListFilesInto(strPath, files, true, visited);
        } else {
            files.Add(strPath);
        }
    } while (FindNextFile(hFind, &found));
    // Each level of the descent holds its own search handle until its loop ends, so it must be
    // closed here, after the nested calls have returned.
    FindClose(hFind);
}

} // namespace

CString GetDefaultDir(const char* pszSubPath)
{
    // The program's own file, not the module-name shim, which has no name to give here.
    CString strFolder = FileFolder(CString(QCoreApplication::applicationFilePath()), 1);
    // FileFolder has kept the trailing "/", so the sub-path is appended directly; WithSubPath
    // would double the separator.
    strFolder += pszSubPath ? pszSubPath : "";
    return strFolder;
}

CString GetDefaultUserDir(const char* pszSubPath)
{
    const QString folder = FirstLocation(QStandardPaths::AppDataLocation);
    // Without this test, an empty folder and the sub-path "x" would become "/x", a path at the
    // root of the file system.
    if (folder.isEmpty())
        return CString();
    return WithSubPath(folder, pszSubPath);
}

CString GetDocumentsDir(DocumentDirType type)
{
    return CString(FirstLocation(LocationOf(type)));
}

CString GetDocumentsDir(const char* pszSubPath, DocumentDirType type)
{
    return WithSubPath(FirstLocation(LocationOf(type)), pszSubPath);
}

CString GetExecutableDir(const char* pszSubPath)
{
    return WithSubPath(QCoreApplication::applicationDirPath(), pszSubPath);
}

CString GetResourceDirFor(const char* pszExecutableDir)
{
    const QString executableDir = QString::fromUtf8(pszExecutableDir ? pszExecutableDir : "");
    const QString buildFolder = executableDir + '/' + QLatin1String(kBuildResourceFolder);
    if (QFileInfo(buildFolder).isDir())
        return CString(buildFolder);
    // cleanPath resolves the "..", so an executable in /opt/app/bin leads to a folder under
    // /opt/app/share.
    const QString installedFolder = QDir::cleanPath(executableDir + '/' + QLatin1String(kInstalledResourceFolder));
    if (QFileInfo(installedFolder).isDir())
        return CString(installedFolder);
    return CString(buildFolder);
}

CString GetResourceDir()
{
    return GetResourceDirFor(CString(QCoreApplication::applicationDirPath()));
}

CString GetCurrentDir()
{
    return CString(QDir::currentPath());
}

CString TempFilePath(const char* pszExtension)
{
    const char* pszExt = pszExtension ? pszExtension : "";
    char szFolder[PATH_MAX] = {};
    if (GetTempPath(sizeof(szFolder), szFolder) == 0)
        return CString();
    // The folder has to exist before the next call, which creates the file in it.
    QDir().mkpath(QString::fromUtf8(szFolder));
    char szPath[PATH_MAX] = {};
    if (GetTempFileNameExt(szFolder, pszExt, 0, pszExt, szPath) == 0)
        return CString();
    return CString(szPath);
}

int CreateDirectoryRecursively(const char* pszPath)
{
    if (pszPath == nullptr)
        return 0;
    const std::string path(pszPath);
    // For "/a/b/c" the loop tries "", "/a" and "/a/b", and the final call makes the whole path.
    // Results inside the loop are ignored, since leading folders usually exist already. A 0 from
    // the last call can likewise mean that the folder was there before.
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '/' || path[i] == '\\')
            CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
    }
    return CreateDirectoryA(pszPath, nullptr);
}

int BrowseFolder(unsigned int, CString&)
{
    return 0;
}

CString FileFolder(CString strPath, int bKeepSlash)
{
    // Only "/" separates here. "/a/b.txt" gives "/a/" or "/a", and "/x" without the slash gives an
    // empty text.
    const int nSlash = strPath.ReverseFind('/');
    if (nSlash < 0)
        return CString();
    return strPath.Left(bKeepSlash ? nSlash + 1 : nSlash);
}

CString FileName(const char* pszPath)
{
    const CString strPath(pszPath ? pszPath : "");
    const int nSlash = strPath.ReverseFind('/');
    // A path that ends in "/" has an empty name.
    return nSlash < 0 ? strPath : strPath.Mid(nSlash + 1);
}

CString Stem(const char* pszPath)
{
    const CString strName = FileName(pszPath);
    // Stem cuts at the first dot and Extension at the last, so the two need not add up to the
    // name: "a.tar.gz" has the stem "a" and the extension ".gz". The stem of ".rc" is empty.
    const int nDot = strName.Find('.');
    return nDot < 0 ? strName : strName.Left(nDot);
}

CString Extension(const char* pszPath)
{
    const CString strPath(pszPath ? pszPath : "");
    if (strPath == "." || strPath == "..")
        return CString();
    const int nDot = strPath.ReverseFind('.');
    return nDot < 0 ? CString() : strPath.Mid(nDot);
}

void ListFiles(const char* pszFolder, CStringArray& files, bool bRecursive)
{
    // The set lives for one call, so a later call lists the same folders again.
    std::set<QString> visited;
    ListFilesInto(CString(pszFolder ? pszFolder : ""), files, bRecursive, visited);
}

} // namespace vq
