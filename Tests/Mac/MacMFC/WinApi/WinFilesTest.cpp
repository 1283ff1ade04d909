/*
 * Runs the file calls against real files in temporary folders: wildcard search, error codes,
 * creation and deletion, attributes, times, sizes and temporary names. A search goes from
 * FindFirstFile through FindNextFile until that gives 0, and ends with FindClose. Success is
 * mostly 1 and failure 0, but the search start, the attributes and the file size have failure
 * values of their own. errno, TMPDIR and the time zone belong to the whole process, so errno is
 * read right after the call concerned, and scoped objects set the other two.
 */
#include "Mac/MacMFC/WinApi/WinFiles.h"

#include "Support/FileFixture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Returns a new string, so c_str() on an unnamed result is valid only until the end of that
// statement. Paths used for longer are kept in named strings.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Every name the search reports, in order.
std::vector<std::string> SearchNames(const std::string& pattern)
{
    std::vector<std::string> names;
    vq::_WIN32_FIND_DATAA data{};
    void* handle = vq::FindFirstFile(pattern.c_str(), &data);
    // No search was opened, so there is nothing to close.
    if (handle == vq::kInvalidFindHandle)
        return names;
    // FindFirstFile has already filled in the first match, so the name is stored before the next
    // one is asked for.
    do
        names.push_back(data.cFileName);
    while (vq::FindNextFile(handle, &data));
    EXPECT_EQ(vq::FindClose(handle), 1);
    return names;
}

// Gives the permission bits without the file type, including the set-id and sticky bits. A path
// that cannot be examined gives 0, the same as a file without permissions.
mode_t Permissions(const std::string& path)
{
    struct stat st
    {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

TEST(WinFilesTest, WildcardsMatchWithRegardToCase)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A '?' takes exactly one character: in "score12.zaz" it takes the 1, and the 2 then meets the
    // dot of the pattern. "*.*" needs a dot in the name, so "abc" fails. The names "." and ".."
    // are refused even when the pattern is identical, and an empty name or pattern matches
    // nothing.
    const Case cases[] = {
        {"score1.zaz", "score?.zaz", true},
        {"score12.zaz", "score?.zaz", false},
        {"a", "*", true},
        {"abc", "a*c", true},
        {"abc", "a**", true},
        {"a.b.c", "*.c", true}, // the first dot leads nowhere, the second matches
        {"a.b.zaz", "*.*", true},
        {"abc", "*.*", false},
        {"abc.", "*.", false}, // the rest "." is refused like the name "."
        {"a.zaz", "*.ZAZ", false},
        {"abc", "ab", false},
        {"ab", "abc", false},
        {"ab", "ab**", true},
        {"a.zaz", "*?zaz", false}, // a '?' after stars is looked for as itself
        {".", "*", false},
        {"..", "*", false},
        {"..", "..", false},
        {"", "*", false},
        {"abc", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " against " << c.pattern);
        EXPECT_EQ(vq::FindFileMatches(c.name, c.pattern), c.matches);
    }
    EXPECT_FALSE(vq::FindFileMatches(nullptr, "*"));
    EXPECT_FALSE(vq::FindFileMatches("a", nullptr));
}

// Gives each search test a fresh folder with the same four files, chosen to differ in the case of
// the extension and to include a hidden name. QTemporaryDir deletes the folder with the fixture.
class WinFilesSearchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Each file contains its own name, so its size is known: "a.zaz" holds 5 bytes.
        for (const char* name : {"a.zaz", "B.ZAZ", ".hidden.zaz", "c.zaz"})
            ASSERT_TRUE(vq::test::WriteFile(m_dir.filePath(name), name));
    }

    // Puts the folder in front of the name pattern, because a search without a folder part is
    // refused.
    std::string Pattern(const char* namePattern) const { return Utf8(m_dir.path()) + "/" + namePattern; }

    QTemporaryDir m_dir;
};

TEST_F(WinFilesSearchTest, ListsVisibleNamesSortedWithoutCaseAndMatchesWithCase)
{
    struct Case
    {
        const char* pattern;
        std::vector<std::string> names;
    };
    // Order ignores case while matching does not. "*" gives a, B, c, where plain byte order would
    // put B first, yet "*.zaz" leaves B.ZAZ out. "*.hidden*" would fit .hidden.zaz by its letters,
    // so the empty result shows that hidden names are dropped whatever the pattern.
    const Case cases[] = {
        {"*.zaz", {"a.zaz", "c.zaz"}},
        {"*.ZAZ", {"B.ZAZ"}},
        {"*", {"a.zaz", "B.ZAZ", "c.zaz"}},
        {"?.zaz", {"a.zaz", "c.zaz"}},
        {"c.zaz", {"c.zaz"}},
        {"*.hidden*", {}},
        {"*.txt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(SearchNames(Pattern(c.pattern)), c.names);
    }
}

TEST_F(WinFilesSearchTest, FillsTheRecordOfEachFile)
{
    // Five seconds of slack cover file systems that store times more coarsely than the clock.
    const qint64 secondsBefore = QDateTime::currentSecsSinceEpoch() - 5;
    vq::_WIN32_FIND_DATAA data{};
    // Old contents are placed in two fields, so the checks below show that the search overwrites
    // them and does not just leave zeros from the initialisation.
    std::memset(data.cAlternateFileName, 'x', sizeof data.cAlternateFileName);
    data.dwReserved = 99;
    void* handle = vq::FindFirstFile(Pattern("*.zaz").c_str(), &data);
    ASSERT_NE(handle, vq::kInvalidFindHandle);
    EXPECT_STREQ(data.cFileName, "a.zaz");
    EXPECT_EQ(data.dwFileAttributes, vq::kFileAttributeNormal);
    EXPECT_EQ(data.nFileSize, 5u);
    EXPECT_EQ(data.dwReserved, 0u);
    EXPECT_STREQ(data.cAlternateFileName, "");
    // Both the time and its stated zone are checked: a local time could name the right moment and
    // still fail.
    for (const QDateTime* time : {&data.ftCreationTime, &data.ftLastAccessTime, &data.ftLastWriteTime}) {
        EXPECT_EQ(time->timeSpec(), Qt::UTC);
        EXPECT_GE(time->toSecsSinceEpoch(), secondsBefore);
    }
    EXPECT_EQ(vq::FindClose(handle), 1);

    // The folder is made after the first search has closed. It is the only name that starts with
    // d, so the record must describe a folder.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("d.zaz"));
    handle = vq::FindFirstFile(Pattern("d*").c_str(), &data);
    ASSERT_NE(handle, vq::kInvalidFindHandle);
    EXPECT_EQ(data.dwFileAttributes, vq::kFileAttributeDirectory);
    EXPECT_EQ(vq::FindClose(handle), 1);
}

// The search stands on a.zaz when the next match, c.zaz, is deleted. FindNextFile then gives 0
// each time it is asked, without moving on, and delivers c.zaz once the file is back. A 0
// therefore does not prove that the end was reached.
TEST_F(WinFilesSearchTest, StopsAtANameThatVanishedWithoutPassingIt)
{
    vq::_WIN32_FIND_DATAA data{};
    void* handle = vq::FindFirstFile(Pattern("*.zaz").c_str(), &data);
    ASSERT_NE(handle, vq::kInvalidFindHandle);
    ASSERT_TRUE(QFile::remove(m_dir.filePath("c.zaz")));
    EXPECT_EQ(vq::FindNextFile(handle, &data), 0);
    EXPECT_EQ(vq::FindNextFile(handle, &data), 0);
    ASSERT_TRUE(vq::test::WriteFile(m_dir.filePath("c.zaz")));
    EXPECT_EQ(vq::FindNextFile(handle, &data), 1);
    EXPECT_STREQ(data.cFileName, "c.zaz");
    EXPECT_EQ(vq::FindNextFile(handle, &data), 0);
    EXPECT_EQ(vq::FindClose(handle), 1);
}

TEST_F(WinFilesSearchTest, FailedSearchesGiveTheInvalidHandle)
{
    vq::_WIN32_FIND_DATAA data{};
    struct Case
    {
        const char* name;
        std::string pattern;
    };
    // A bare "*.zaz" is refused instead of being looked up in the working folder. The other three
    // fail because no name fits, the folder does not exist or the name pattern is empty.
    const Case cases[] = {
        {"no folder part", "*.zaz"},
        {"nothing matches", Pattern("*.txt")},
        {"missing folder", Pattern("missing/*")},
        {"empty name pattern", Pattern("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vq::FindFirstFile(c.pattern.c_str(), &data), vq::kInvalidFindHandle);
    }
    EXPECT_EQ(vq::FindFirstFile(nullptr, &data), vq::kInvalidFindHandle);
    EXPECT_EQ(vq::FindFirstFile(Pattern("*").c_str(), nullptr), vq::kInvalidFindHandle);
    // Without a search to work on, both following calls give 0.
    EXPECT_EQ(vq::FindNextFile(nullptr, &data), 0);
    EXPECT_EQ(vq::FindClose(nullptr), 0);
}

TEST(WinFilesTest, LastErrorMapsErrnoByName)
{
    struct Case
    {
        const char* name;
        int error;
        uint32_t code;
    };
    // Several errno values may share a code: EPERM and EACCES both give 5, ENOENT and ENFILE both
    // give 2. An errno outside the table, such as EEXIST, gives 0, the same as no error.
    const Case cases[] = {
        {"EPERM", EPERM, 5},   {"EACCES", EACCES, 5},  {"ENOENT", ENOENT, 2},    {"ENFILE", ENFILE, 2},
        {"EIO", EIO, 1117},    {"EBADF", EBADF, 11},   {"EDEADLK", EDEADLK, 33}, {"EINVAL", EINVAL, 87},
        {"EMFILE", EMFILE, 4}, {"ENOSPC", ENOSPC, 39}, {"none", 0, 0},           {"EEXIST", EEXIST, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // errno is set directly before the call that reads it, because any library call in between
        // could change it.
        errno = c.error;
        EXPECT_EQ(vq::GetLastError(), c.code);
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A real failure checks the same path from end to end: fopen sets ENOENT, which must come out
    // as the file-not-found code.
    EXPECT_EQ(std::fopen(Utf8(dir.filePath("missing.zaz")).c_str(), "rb"), nullptr);
    EXPECT_EQ(vq::GetLastError(), vq::kErrorFileNotFound);
}

TEST(WinFilesTest, CreatesAndDeletesFilesAndFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = Utf8(dir.filePath("Noten"));
    const std::string file = Utf8(dir.filePath("a.zaz"));
    // The umlaut makes the wide path hold a character outside ASCII, so a conversion that only
    // narrowed each character would create another name.
    const std::wstring wideFolder = dir.filePath("Übung").toStdWString();
    ASSERT_TRUE(vq::test::WriteFile(dir.filePath("a.zaz")));

    EXPECT_EQ(vq::CreateDirectoryA(folder.c_str(), nullptr), 1);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
    // An existing folder counts as a failure.
    EXPECT_EQ(vq::CreateDirectoryA(folder.c_str(), nullptr), 0);
    // Missing parents are not created: x does not exist, so x/y fails.
    EXPECT_EQ(vq::CreateDirectoryA(Utf8(dir.filePath("x/y")).c_str(), nullptr), 0);
    EXPECT_EQ(vq::CreateDirectoryA(nullptr, nullptr), 0);
    EXPECT_EQ(vq::CreateDirectoryW(wideFolder.c_str(), nullptr), 1);
    EXPECT_TRUE(QFileInfo(dir.filePath("Übung")).isDir());

    EXPECT_EQ(vq::DeleteFileA(file.c_str()), 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a.zaz")));
    EXPECT_EQ(vq::DeleteFileA(file.c_str()), 0);
    // Deletion also takes an empty folder, in both the narrow and the wide form.
    EXPECT_EQ(vq::DeleteFileA(folder.c_str()), 1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder)));
    EXPECT_EQ(vq::DeleteFileW(wideFolder.c_str()), 1);
    EXPECT_EQ(vq::DeleteFileA(nullptr), 0);
    EXPECT_EQ(vq::DeleteFileW(nullptr), 0);

    // Creates both levels, so that "full" is not empty; such a folder must be refused and not
    // deleted with its contents.
    ASSERT_TRUE(QDir(dir.path()).mkpath("full/inner"));
    EXPECT_EQ(vq::DeleteFileA(Utf8(dir.filePath("full")).c_str()), 0);
}

TEST(WinFilesTest, AttributesTellReadOnlyFromMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = Utf8(dir.filePath("a.zaz"));
    ASSERT_TRUE(vq::test::WriteFile(dir.filePath("a.zaz")));
    // A writable file and a writable folder both give 0, so this call does not tell them apart.
    // The search record does, with its normal and directory values.
    EXPECT_EQ(vq::GetFileAttributesA(file.c_str()), 0u);
    EXPECT_EQ(vq::GetFileAttributesA(Utf8(dir.path()).c_str()), 0u);
    EXPECT_EQ(vq::GetFileAttributesA(Utf8(dir.filePath("missing")).c_str()), vq::kInvalidFileAttributes);
    EXPECT_EQ(vq::GetFileAttributesA(nullptr), vq::kInvalidFileAttributes);
    // The superuser may write to any file, so only an ordinary user sees the read-only bit.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(file.c_str(), 0444), 0);
        EXPECT_EQ(vq::GetFileAttributesA(file.c_str()), vq::kFileAttributeReadOnly);
        // Without read permission the file is reported as if it were missing; the read-only value
        // needs a file that can be read but not written.
        ASSERT_EQ(chmod(file.c_str(), 0000), 0);
        EXPECT_EQ(vq::GetFileAttributesA(file.c_str()), vq::kInvalidFileAttributes);
    }
}

TEST(WinFilesTest, FileTimesAreUtc)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = Utf8(dir.filePath("a.zaz"));
    ASSERT_TRUE(vq::test::WriteFile(dir.filePath("a.zaz")));
    // utimes takes the access time first and the modification time second. The two differ, so
    // swapped outputs would be noticed.
    const struct timeval times[2] = {{1600000000, 0}, {1700000000, 0}};
    ASSERT_EQ(utimes(file.c_str(), times), 0);

    QDateTime creation, access, write;
    EXPECT_EQ(vq::GetFileTime(file.c_str(), &creation, &access, &write), 1);
    EXPECT_EQ(access, QDateTime::fromSecsSinceEpoch(1600000000, QTimeZone::utc()));
    EXPECT_EQ(write, QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc()));
    EXPECT_EQ(write.timeSpec(), Qt::UTC);
    // utimes has no argument for the creation time, so only its validity can be checked.
    EXPECT_TRUE(creation.isValid());
    // A caller may pass null for the times it does not need.
    EXPECT_EQ(vq::GetFileTime(file.c_str(), nullptr, nullptr, &write), 1);

    // A missing file still gives 1 and is shown only by invalid times. The variables hold valid
    // times from the call above, so they must have been reset.
    EXPECT_EQ(vq::GetFileTime(Utf8(dir.filePath("missing")).c_str(), &creation, &access, &write), 1);
    EXPECT_FALSE(creation.isValid());
    EXPECT_FALSE(access.isValid());
    EXPECT_FALSE(write.isValid());
}

TEST(WinFilesTest, FileSizeSplitsIntoHalvesAndKeepsThePosition)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char* name;
        off_t size;
        uint32_t low, high;
    };
    // The size is high * 4294967296 + low. 5 GiB plus 7 is 5368709127, which leaves 1073741831, or
    // (1 << 30) + 7, once one whole 4 GiB is taken off.
    const Case cases[] = {
        {"empty", 0, 0, 0},
        {"small", 10, 10, 0},
        {"beyond 4 GiB", (off_t{5} << 30) + 7, (1u << 30) + 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Utf8(dir.filePath(c.name));
        FILE* file = std::fopen(path.c_str(), "w+b");
        ASSERT_NE(file, nullptr);
        // A sparse file: the large case costs no disk space.
        ASSERT_EQ(ftruncate(fileno(file), c.size), 0);
        // The file stands in its middle, neither at the start nor at the end, so a measurement
        // that seeks and does not return is caught.
        const off_t position = c.size / 2;
        ASSERT_EQ(fseeko(file, position, SEEK_SET), 0);
        // The marker shows that the high half is written even when it is 0.
        uint32_t high = 0xDEAD;
        EXPECT_EQ(vq::GetFileSize(file, &high), c.low);
        EXPECT_EQ(high, c.high);
        EXPECT_EQ(ftello(file), position);
        EXPECT_EQ(vq::GetFileSize(file, nullptr), c.low);
        std::fclose(file);
        std::remove(path.c_str());
    }
    // The failure value equals the low half of a real size of 4 GiB minus 1.
    EXPECT_EQ(vq::GetFileSize(nullptr, nullptr), 0xFFFFFFFFu);
}

// Supplies a temporary folder of its own to each test, so folders and names made by one do not
// meet those of another.
class WinFilesTempTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }

    // The folder that GetTempPath should give with m_tmp as the temporary location.
    std::string Expected() const
    {
        // The path is compared in resolved form, because the temporary folder may lie behind a
        // link, as /var does on macOS. The effective user id at the end keeps users who share one
        // location apart.
        return Utf8(QFileInfo(m_tmp.path()).canonicalFilePath()) + "/VelzaQuorn Vantor-" + std::to_string(geteuid());
    }

    QTemporaryDir m_tmp;
};

TEST_F(WinFilesTempTest, TempPathIsAPrivateFolderOfTheUser)
{
    vq::test::ScopedEnvironment tmpdir("TMPDIR", Utf8(m_tmp.path()).c_str());
    char buffer[PATH_MAX];
    const std::string expected = Expected();
    // The result is the length without the zero byte.
    EXPECT_EQ(vq::GetTempPath(sizeof buffer, buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(expected)).isDir());
    EXPECT_EQ(Permissions(expected), 0700u);
    // The second call finds the folder already there and must accept it.
    EXPECT_EQ(vq::GetTempPath(sizeof buffer, buffer), expected.size());

    char small[12];
    std::memset(small, 'x', sizeof small);
    // Room for 10 gives 9 characters and a zero byte at index 9. Index 10 keeps its marker
    // although the array has space, and the result is the length stored, not the length needed.
    EXPECT_EQ(vq::GetTempPath(10, small), 9u);
    EXPECT_EQ(std::string(small), expected.substr(0, 9));
    EXPECT_EQ(small[10], 'x');
    EXPECT_EQ(vq::GetTempPath(0, small), 0u);
}

TEST_F(WinFilesTempTest, TempPathRefusesAFolderOthersCouldReach)
{
    vq::test::ScopedEnvironment tmpdir("TMPDIR", Utf8(m_tmp.path()).c_str());
    const std::string folder = Expected();
    char buffer[PATH_MAX];

    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    // mkdir applies the umask to its mode, so chmod is needed to open the folder to everyone for
    // certain.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    EXPECT_EQ(vq::GetTempPath(sizeof buffer, buffer), folder.size());
    EXPECT_EQ(Permissions(folder), 0700u) << "an open folder of our own is closed";

    // The folder has to go first, because the link takes its exact name.
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    ASSERT_TRUE(QDir(m_tmp.path()).mkdir("elsewhere"));
    // The link leads to a folder of the same user, so the refusal is due to the link and not to
    // the owner.
    ASSERT_EQ(symlink(Utf8(m_tmp.filePath("elsewhere")).c_str(), folder.c_str()), 0);
    EXPECT_EQ(vq::GetTempPath(sizeof buffer, buffer), 0u) << "a link in place of the folder";
    ASSERT_EQ(unlink(folder.c_str()), 0);

    // Only the superuser can give a folder to another user. The mode is already 0700 here, so
    // ownership alone must cause the refusal.
    if (geteuid() == 0) {
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
        EXPECT_EQ(vq::GetTempPath(sizeof buffer, buffer), 0u) << "another user's folder";
    }
}

TEST_F(WinFilesTempTest, TempFileNamesCountUpAndAreCreatedAtOnce)
{
    const std::string folder = Utf8(m_tmp.path());
    // The path is escaped, since a dot or plus sign in it would otherwise act as part of the
    // expression. The first group is the counter compared below.
    const QRegularExpression plainForm("^" + QRegularExpression::escape(m_tmp.path()) + "/tpl(\\d+)_(\\d+)$");
    const QRegularExpression extForm("^" + QRegularExpression::escape(m_tmp.path()) + "/mid(\\d+)_(\\d+)\\.wav$");
    char first[PATH_MAX], ext[PATH_MAX], second[PATH_MAX];

    ASSERT_EQ(vq::GetTempFileNameA(folder.c_str(), "tpl", 0, first), 1u);
    ASSERT_EQ(vq::GetTempFileNameExt(folder.c_str(), "mid", 0, "wav", ext), 1u);
    // A 7 in place of 0 makes no difference: the counter still goes up by one and the file is
    // still created.
    ASSERT_EQ(vq::GetTempFileNameA(folder.c_str(), "tpl", 7, second), 1u);

    const QRegularExpressionMatch firstMatch = plainForm.match(first);
    const QRegularExpressionMatch secondMatch = plainForm.match(second);
    ASSERT_TRUE(firstMatch.hasMatch()) << first;
    ASSERT_TRUE(secondMatch.hasMatch()) << second;
    ASSERT_TRUE(extForm.match(ext).hasMatch()) << ext;
    // The call for the other name form came in between, yet this counter moved by exactly one, so
    // the two do not share it.
    EXPECT_EQ(secondMatch.captured(1).toInt(), firstMatch.captured(1).toInt() + 1) << "each function counts on its own";

    for (const char* path : {first, ext, second}) {
        SCOPED_TRACE(path);
        // The name is taken by an empty file that only its user can open.
        struct stat st
        {};
        // lstat looks at the entry itself, so a link to a regular file would not pass.
        ASSERT_EQ(lstat(path, &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(WinFilesTempTest, TempFileNameFailsWhereNoFileCanBeMade)
{
    const std::string missing = Utf8(m_tmp.filePath("missing"));
    // The old text shows that a failure empties the buffer, so a caller that ignores the result
    // does not go on with an earlier name.
    char buffer[PATH_MAX] = "stale";
    EXPECT_EQ(vq::GetTempFileNameA(missing.c_str(), "tpl", 0, buffer), 0u);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "stale");
    EXPECT_EQ(vq::GetTempFileNameExt(missing.c_str(), "tpl", 0, "wav", buffer), 0u);
    EXPECT_STREQ(buffer, "");
    // A folder name of PATH_MAX characters leaves no room for the file name; the call fails
    // instead of cutting the path.
    const std::string tooLong(PATH_MAX, 'x');
    EXPECT_EQ(vq::GetTempFileNameA(tooLong.c_str(), "tpl", 0, buffer), 0u);
    EXPECT_STREQ(buffer, "");
}

TEST(WinFilesTest, FileTimesBecomeSystemTimeRecords)
{
    struct Case
    {
        const char* name;
        QDateTime time;
        vq::_SYSTEMTIME expected;
    };
    const QTimeZone utc = QTimeZone::utc();
    // The weekday is the third field and counts from Sunday as 0. Qt counts Monday as 1 up to
    // Sunday as 7, so only Sunday changes: 7 becomes 0, Friday stays 5.
    const Case cases[] = {
        {"Sunday", QDateTime(QDate(2024, 3, 10), QTime(12, 34, 56, 789), utc), {2024, 3, 0, 10, 12, 34, 56, 789}},
        {"Monday", QDateTime(QDate(2024, 3, 11), QTime(0, 0), utc), {2024, 3, 1, 11, 0, 0, 0, 0}},
        {"Friday", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), utc), {1999, 12, 5, 31, 23, 59, 59, 0}},
        {"Saturday", QDateTime(QDate(2000, 1, 1), QTime(0, 0), utc), {2000, 1, 6, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vq::_SYSTEMTIME st{};
        ASSERT_EQ(vq::FileTimeToSystemTime(&c.time, &st), 1);
        EXPECT_EQ(st.wYear, c.expected.wYear);
        EXPECT_EQ(st.wMonth, c.expected.wMonth);
        EXPECT_EQ(st.wDayOfWeek, c.expected.wDayOfWeek);
        EXPECT_EQ(st.wDay, c.expected.wDay);
        EXPECT_EQ(st.wHour, c.expected.wHour);
        EXPECT_EQ(st.wMinute, c.expected.wMinute);
        EXPECT_EQ(st.wSecond, c.expected.wSecond);
        EXPECT_EQ(st.wMilliseconds, c.expected.wMilliseconds);
    }
    vq::_SYSTEMTIME st{};
    EXPECT_EQ(vq::FileTimeToSystemTime(nullptr, &st), 0);
    EXPECT_EQ(vq::FileTimeToSystemTime(&cases[0].time, nullptr), 0);
}

TEST(WinFilesTest, FileTimesConvertBetweenUtcAndLocalTime)
{
    // EST5 means five hours behind UTC with no summer time rule, so 12:00 becomes 7:00 on any date
    // and on any machine.
    vq::test::ScopedTimeZone zone("EST5");
    const QDateTime utcTime(QDate(2024, 3, 10), QTime(12, 0), QTimeZone::utc());
    QDateTime local, back;
    ASSERT_EQ(vq::FileTimeToLocalFileTime(&utcTime, &local), 1);
    EXPECT_EQ(local.time().hour(), 7);
    ASSERT_EQ(vq::LocalFileTimeToFileTime(&local, &back), 1);
    // Checked apart from the equality below, because QDateTime compares moments and would find a
    // local time equal to the same UTC time.
    EXPECT_EQ(back.timeSpec(), Qt::UTC);
    EXPECT_EQ(back.time().hour(), 12);
    EXPECT_EQ(back, utcTime);
    EXPECT_EQ(vq::FileTimeToLocalFileTime(nullptr, &local), 0);
    EXPECT_EQ(vq::FileTimeToLocalFileTime(&utcTime, nullptr), 0);
    EXPECT_EQ(vq::LocalFileTimeToFileTime(nullptr, &back), 0);
    EXPECT_EQ(vq::LocalFileTimeToFileTime(&local, nullptr), 0);
}

TEST(WinFilesTest, CalendarCallsWrapTheCLibrary)
{
    vq::test::ScopedTimeZone zone("EST5");
    int64_t stored = 0;
    // The time is both returned and stored, and the two must agree.
    const int64_t now = vq::_time64(&stored);
    EXPECT_EQ(stored, now);
    EXPECT_LE(now, static_cast<int64_t>(std::time(nullptr)));

    const int64_t epoch = 0;
    ASSERT_NE(vq::_gmtime64(&epoch), nullptr);
    EXPECT_EQ(vq::_gmtime64(&epoch)->tm_hour, 0);
    ASSERT_NE(vq::_localtime64(&epoch), nullptr);
    // Second 0 is 19:00 on the evening before in this zone, which the text form below also shows,
    // with the newline that ctime adds.
    EXPECT_EQ(vq::_localtime64(&epoch)->tm_hour, 19);
    ASSERT_NE(vq::_ctime64(&epoch), nullptr);
    EXPECT_STREQ(vq::_ctime64(&epoch), "Wed Dec 31 19:00:00 1969\n");

    // The fields are copied at once, since localtime returns storage that a later call may
    // overwrite. Converting them back must give second 0 again.
    struct tm fields = *vq::_localtime64(&epoch);
    EXPECT_EQ(vq::_mktime64(&fields), 0);

    EXPECT_EQ(vq::_gmtime64(nullptr), nullptr);
    EXPECT_EQ(vq::_localtime64(nullptr), nullptr);
    EXPECT_EQ(vq::_ctime64(nullptr), nullptr);
}

TEST(WinFilesTest, PathFromIdentifierListIsCutToAFileName)
{
    // The buffer is larger than the limit, so the cut comes from the function's own bound.
    char buffer[vq::kMaxPath + 8];
    const std::string longPath(300, 'p');
    // The list argument is read as plain path text. Of 300 characters 259 are kept, which with the
    // zero byte makes 260.
    ASSERT_EQ(vq::SHGetPathFromIDListA(longPath.c_str(), buffer), 1);
    EXPECT_EQ(std::string(buffer), longPath.substr(0, 259));
    ASSERT_EQ(vq::SHGetPathFromIDListA("/tmp/a", buffer), 1);
    EXPECT_STREQ(buffer, "/tmp/a");
    EXPECT_EQ(vq::SHGetPathFromIDListA(nullptr, buffer), 0);
    EXPECT_EQ(vq::SHGetPathFromIDListA("/tmp/a", nullptr), 0);
    // Memory from malloc is accepted here, so it can be released without a matching allocation
    // call.
    vq::CoTaskMemFree(std::malloc(16));
}
