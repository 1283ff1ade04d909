/*
 * Checks path splitting, standard folder lookups, the choice of resource folder, folder creation,
 * temporary files and folder listings, partly against fixed tables and partly against what Qt
 * itself reports. Results are compared as std::string through the two Std overloads, so CString
 * and QString values meet in one type. Tests that build folders do so in a QTemporaryDir, which
 * deletes its tree when it goes out of scope; the temporary-file test removes its two files
 * itself.
 */
#include "Mac/MacMFC/FileTools.h"

#include "Mac/MacMFC/StringArray.h"
#include "Mac/MacMFC/WinApi/WinFiles.h"
#include "Support/FileFixture.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <climits>
#include <string>
#include <vector>

namespace {

using vq::CString;

std::string Std(const CString& str)
{
    return str.GetString();
}

std::string Std(const QString& str)
{
    return str.toStdString();
}

TEST(FileToolsTest, PathParts)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* folderWithSlash;
        const char* name;
        const char* stem;
        const char* extension;
    };
    // The stem ends at the first dot of the name, while the extension starts at the last dot of
    // the whole path: "/x/score.v2.zaz" gives "score" and ".zaz", and "/x.y/file" gives ".y/file".
    // The names "." and ".." have neither stem nor extension.
    const Case cases[] = {
        {"/a/b.zaz", "/a", "/a/", "b.zaz", "b", ".zaz"},
        {"b.zaz", "", "", "b.zaz", "b", ".zaz"},
        {"/b.zaz", "", "/", "b.zaz", "b", ".zaz"},
        {"/x/score.v2.zaz", "/x", "/x/", "score.v2.zaz", "score", ".zaz"},
        {"/x.y/file", "/x.y", "/x.y/", "file", "file", ".y/file"},
        {"/x/", "/x", "/x/", "", "", ""},
        {".", "", "", ".", "", ""},
        {"..", "", "", "..", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Std(vq::FileFolder(c.path, 0)), c.folder);
        // Only this form tells a file in the root from a bare name: "/b.zaz" gives "/" and "b.zaz"
        // gives "", while both give "" with 0.
        EXPECT_EQ(Std(vq::FileFolder(c.path, 1)), c.folderWithSlash);
        EXPECT_EQ(Std(vq::FileName(c.path)), c.name);
        EXPECT_EQ(Std(vq::Stem(c.path)), c.stem);
        EXPECT_EQ(Std(vq::Extension(c.path)), c.extension);
    }
}

TEST(FileToolsTest, StandardFoldersTakeTheSubPathAfterASlash)
{
    // These folders differ by user and platform, so the expected values are asked of Qt at run
    // time. value(0) yields an empty string if Qt reports no location, where indexing would be out
    // of range.
    const QString data = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation).value(0);
    const QString documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    const QString pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
    const QString music = QStandardPaths::standardLocations(QStandardPaths::MusicLocation).value(0);
    const QString home = QStandardPaths::standardLocations(QStandardPaths::HomeLocation).value(0);
    const QString executable = QCoreApplication::applicationDirPath();

    struct Case
    {
        const char* what;
        CString actual;
        QString expected;
    };
    // A sub-path is joined with one slash, and an empty one adds no slash. The kind 9 is expected
    // to fall back to the documents folder.
    const Case cases[] = {
        {"user folder", vq::GetDefaultUserDir(""), data},
        {"user sub-path", vq::GetDefaultUserDir("Pages"), data + "/Pages"},
        {"documents", vq::GetDocumentsDir(), documents},
        {"documents, empty sub-path", vq::GetDocumentsDir("", vq::kDocumentsDirType), documents},
        {"pictures", vq::GetDocumentsDir(vq::kPicturesDirType), pictures},
        {"music sub-path", vq::GetDocumentsDir("Songs", vq::kMusicDirType), music + "/Songs"},
        {"home", vq::GetDocumentsDir(vq::kHomeDirType), home},
        {"unknown kind", vq::GetDocumentsDir(static_cast<vq::DocumentDirType>(9)), documents},
        {"executable", vq::GetExecutableDir(), executable},
        {"executable sub-path", vq::GetExecutableDir("lib"), executable + "/lib"},
        {"program folder", vq::GetDefaultDir("Style"), executable + "/Style"},
        {"current", vq::GetCurrentDir(), QDir::currentPath()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Std(c.actual), Std(c.expected)) << c.what;
}

TEST(FileToolsTest, ResourceFolderIsTheBuildsOrTheInstalledOne)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.path() + "/bin";
    const QString installed = root.path() + "/share/VelzaQuornVantor";
    ASSERT_TRUE(QDir().mkpath(bin));
    const CString binDir(bin);

    // The three states build on each other, so the order matters: with neither folder the build
    // path is returned though it does not exist, then the installed folder is found alone, then
    // bin/Resources wins over it. Creating bin/Resources earlier would hide the installed case.
    EXPECT_EQ(Std(vq::GetResourceDirFor(binDir)), Std(bin + "/Resources")) << "neither exists";
    ASSERT_TRUE(QDir().mkpath(installed));
    EXPECT_EQ(Std(vq::GetResourceDirFor(binDir)), Std(installed)) << "installed";
    ASSERT_TRUE(QDir().mkpath(bin + "/Resources"));
    EXPECT_EQ(Std(vq::GetResourceDirFor(binDir)), Std(bin + "/Resources")) << "build tree first";

    EXPECT_EQ(Std(vq::GetResourceDir()), Std(vq::GetResourceDirFor(CString(QCoreApplication::applicationDirPath()))));
}

// Under the organisation's folder, which does not exist yet either.
class DefaultUserDirTest : public vq::test::ProfileFixture
{};

TEST_F(DefaultUserDirTest, CreatedWithAllItsParents)
{
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    // Qt reads XDG_DATA_HOME at the time of the lookup, so the variable has to be set before
    // GetDefaultUserDir is called.
    const vq::test::ScopedEnvironment xdg("XDG_DATA_HOME", dataHome.path().toUtf8().constData());
    const CString userDir = vq::GetDefaultUserDir("");
    EXPECT_EQ(Std(userDir), Std(dataHome.path() + "/Tavorin/" + App()));
    // Creating an existing folder returns 0, so this check keeps a leftover folder from looking
    // like a failed creation below.
    ASSERT_FALSE(QFileInfo(QString(userDir)).exists());

    EXPECT_EQ(vq::CreateDirectoryRecursively(userDir), 1);
    EXPECT_TRUE(QFileInfo(QString(userDir)).isDir());
    // Made already: the last creation fails, and says so.
    EXPECT_EQ(vq::CreateDirectoryRecursively(userDir), 0);
    EXPECT_EQ(vq::CreateDirectoryRecursively(nullptr), 0);
}

TEST(FileToolsTest, TempFilePathsAreNewFilesOfTheExtension)
{
    char folder[PATH_MAX] = {};
    ASSERT_GT(vq::GetTempPath(sizeof(folder), folder), 0u);
    const CString first = vq::TempFilePath("wav");
    const CString second = vq::TempFilePath("wav");
    for (const CString& path : {first, second}) {
        SCOPED_TRACE(Std(path));
        // FileFolder with 0 leaves off the trailing slash, so this match also requires GetTempPath
        // to report its folder without one.
        EXPECT_EQ(Std(vq::FileFolder(path, 0)), folder);
        EXPECT_EQ(Std(vq::Extension(path)), ".wav");
        EXPECT_TRUE(QFileInfo(QString(path)).isFile());
    }
    EXPECT_NE(Std(first), Std(second));
    // The EXPECT checks above carry on after a failure, so both files are removed even when one of
    // them fails.
    QFile::remove(QString(first));
    QFile::remove(QString(second));
}

// Gives each test its own small tree with files at three depths, a hidden file, a folder with a
// dot in its name and a link that leads back to the top.
class ListFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* folder : {"sub/deeper", "zeta.dir"})
            ASSERT_TRUE(QDir(m_root.path()).mkpath(folder));
        // ".hidden" stands in neither expected list, so a listing has to leave it out.
        for (const char* file : {"b.zaz", "A.tif", "noext", ".hidden", "sub/c.txt", "sub/deeper/d", "zeta.dir/e.x"})
            ASSERT_TRUE(vq::test::WriteFile(m_root.path() + '/' + file)) << file;
        // A link back to the top must not make the listing endless.
        ASSERT_TRUE(QFile::link(m_root.path(), m_root.path() + "/sub/loop"));
    }

    std::vector<std::string> List(bool bRecursive)
    {
        vq::CStringArray files;
        // An entry put in beforehand shows that ListFiles appends to the array and does not clear
        // it.
        files.Add("kept");
        vq::ListFiles(CString(m_root.path()), files, bRecursive);
        std::vector<std::string> relative;
        for (int i = 0; i < files.GetSize(); ++i) {
            const std::string path = files[i].GetString();
            const std::string prefix = Std(m_root.path()) + '/';
            // The search is tried at position 0 only, so it works as a "starts with" test.
            // Stripping the prefix keeps the random folder name out of the expected lists; entries
            // without it, such as "kept", pass through whole.
            relative.push_back(path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path);
        }
        return relative;
    }

    QTemporaryDir m_root;
};

TEST_F(ListFilesTest, FilesOfTheFolderInNameOrder)
{
    const std::vector<std::string> expected = {"kept", "A.tif", "b.zaz", "noext"};
    EXPECT_EQ(List(false), expected);
}

TEST_F(ListFilesTest, RecursiveListingDescendsWhereEachFolderStands)
{
    // The walk follows the names: sub comes after noext, c.txt before deeper inside it, and
    // zeta.dir last. No path under sub/loop appears, so the link is not followed.
    const std::vector<std::string> expected = {"kept",      "A.tif",        "b.zaz",       "noext",
                                               "sub/c.txt", "sub/deeper/d", "zeta.dir/e.x"};
    EXPECT_EQ(List(true), expected);
}

// Receives the URLs handed to the desktop instead of opening them.
} // namespace
