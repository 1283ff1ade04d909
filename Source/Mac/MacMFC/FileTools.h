#pragma once
// The system's folders, path parts, file listing and opening a file with the desktop's
// default application. Paths are UTF-8 texts with "/" as separator.

#include "Mac/MacMFC/String.h"

namespace vq {

class CStringArray;

// The kinds of standard folder GetDocumentsDir answers.
enum DocumentDirType : int
{
    kDocumentsDirType = 0,
    kPicturesDirType = 1,
    kMusicDirType = 2,
    kHomeDirType = 3,
};

// Folders. A sub-path, when not empty, follows the folder after a "/"; null counts as empty.

// The program file's folder with a trailing "/", then the sub-path.
CString GetDefaultDir(const char* pszSubPath);
// The user's data folder of the application (the first application-data location, which Qt
// derives from the organisation and application names); empty when the system has none.
// Nothing is created.
CString GetDefaultUserDir(const char* pszSubPath);
// The first standard folder of the kind (any value other than 1 to 3 selects documents);
// empty when the system has none.
CString GetDocumentsDir(DocumentDirType type = kDocumentsDirType);
CString GetDocumentsDir(const char* pszSubPath, DocumentDirType type = kDocumentsDirType);
CString GetExecutableDir(const char* pszSubPath = nullptr);
// The application's read-only resources: the folder "Resources" beside the executable in a
// build tree, else the installed folder "../share/VelzaQuornVantor" beside it; the first when
// neither exists.
CString GetResourceDir();
// GetResourceDir for a given executable folder.
CString GetResourceDirFor(const char* pszExecutableDir);
CString GetCurrentDir();

// A new unique path "<prefix><n>_<random>.<extension>" in the application's temporary folder.
// The file is created empty under that name, so no other process can take it first; empty
// when no temporary folder or name can be had.
CString TempFilePath(const char* pszExtension);
// Creates each folder of the path from left to right (each prefix that ends before a "/" or
// "\", then the whole path); the result of the last creation (1 created, 0 failed or existed).
int CreateDirectoryRecursively(const char* pszPath);
// Folder choosers are not offered: 0, the path unchanged.
int BrowseFolder(unsigned int nTitleID, CString& strPath);

// Path parts.

// The text before the last "/", with that "/" when bKeepSlash is nonzero; empty without "/".
CString FileFolder(CString strPath, int bKeepSlash);
// The text after the last "/", or the whole path.
CString FileName(const char* pszPath);
// The file name up to its first dot; the whole name without one.
CString Stem(const char* pszPath);
// From the last dot of the whole path to its end, dot included; empty without a dot and for
// the paths "." and "..".
CString Extension(const char* pszPath);

// Appends the full path of every file of the folder, in name order (case ignored, hidden
// files left out); with bRecursive, the files of each sub-folder follow where the sub-folder
// stands in that order. A folder reached twice through links is listed once.
void ListFiles(const char* pszFolder, CStringArray& files, bool bRecursive);

} // namespace vq
