/*
 * Exercises CFile on real files in a temporary folder, on built-in resource data and on a device
 * that is always full. Where the result on disk matters, it is read back with Qt's own classes, so
 * CFile does not judge itself. Failures arrive in two ways: Open returns false and may fill an
 * exception record, while the constructor and calls such as Seek or Close throw a CFileException
 * pointer that the catcher has to release with Delete. ADD_FAILURE after a call marks that it
 * should have thrown.
 */
#include "Mac/MacMFC/IO/File.h"

#include "Mac/MacMFC/Exception.h"
#include "Support/FileSizeLimit.h"
#include "Support/ResourceBlob.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

using vq::CFile;
using vq::CFileException;

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray Contents(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void SetContents(const QString& strPath, const QByteArray& contents)
{
    QFile file(strPath);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

class CFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string PathOf(const char* lpszName) const { return m_dir.filePath(lpszName).toStdString(); }

    // One folder per test: it is created with the fixture and removed with it, along with the
    // files inside.
    QTemporaryDir m_dir;
};

// The flags that once meant appending now open for reading and writing where the caller seeks.
TEST_F(CFileTest, OpenFlagsDecideTruncationAndWritesGoWhereSeekPutsThem)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        bool bExists;
        const char* expected;
    };
    // A kept file starts as abcd: "ef" at its end gives abcdef, and X over index 1 gives aXcdef. A
    // truncated or new file starts empty: "ef" lands at 0 and X replaces the f, which leaves eX.
    const Case cases[] = {
        {"create truncates", CFile::modeCreate | CFile::modeWrite, true, "eX"},
        {"create read-write truncates", CFile::modeCreate | CFile::modeReadWrite, true, "eX"},
        {"create keeps with no-truncate", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, true,
         "aXcdef"},
        {"no-truncate with write-only bits", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true,
         "aXcdef"},
        {"read-write keeps", CFile::modeReadWrite, true, "aXcdef"},
        {"read-write binary keeps", CFile::modeReadWrite | CFile::typeBinary, true, "aXcdef"},
        {"read-write creates a missing file", CFile::modeReadWrite, false, "eX"},
        {"create keeps creates a missing file", CFile::modeCreate | CFile::modeNoTruncate, false, "eX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string strPath = PathOf("flags.bin");
        QFile::remove(QString::fromStdString(strPath));
        if (c.bExists)
            SetContents(QString::fromStdString(strPath), "abcd");

        CFile file;
        ASSERT_TRUE(file.Open(strPath.c_str(), c.flags));
        EXPECT_EQ(file.GetPosition(), 0u);
        const uint64_t nEnd = file.GetLength();
        EXPECT_EQ(file.Seek(0, CFile::end), nEnd);
        EXPECT_EQ(file.Write("ef", 2), 2u);
        EXPECT_EQ(file.Seek(1, CFile::begin), 1u);
        EXPECT_EQ(file.Write("X", 1), 1u);
        EXPECT_EQ(file.Seek(-1, CFile::current), 1u);
        file.Close();
        EXPECT_EQ(Contents(QString::fromStdString(strPath)), QByteArray(c.expected));
    }
}

TEST_F(CFileTest, FailedOpensFillTheRecordAndTheConstructorThrowsIt)
{
    const std::string strMissing = PathOf("missing.bin");
    const std::string strTooLong(CFile::kMaxPath, 'a');
    // Short enough as given, too long once made absolute: it must not open a cut name.
    const std::string strLongRelative(CFile::kMaxPath - 2, 'b');
    struct Case
    {
        const char* name;
        std::string path;
        uint32_t flags;
        int cause;
        int32_t osError;
    };
    const Case cases[] = {
        {"missing file", strMissing, CFile::modeRead, CFileException::fileNotFound, 2},
        {"path of 260 characters", strTooLong, CFile::modeRead, CFileException::badPath, -1},
        {"absolute form too long", strLongRelative, CFile::modeCreate | CFile::modeWrite, CFileException::badPath, -1},
        {"no access mode", strMissing, 3, CFileException::genericException, 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_lOsError, c.osError);
        EXPECT_STREQ(error.m_strFileName, c.path.c_str());
        EXPECT_EQ(file.m_hFile, nullptr);

        try {
            // The same path and flags go through the constructor, which has no return value and
            // throws instead. The exception must carry the path as given, even where the absolute
            // form was the problem.
            CFile thrower(c.path.c_str(), c.flags);
            ADD_FAILURE() << "the constructor opened the file";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, c.cause);
            EXPECT_EQ(e->m_lOsError, c.osError);
            EXPECT_STREQ(e->m_strFileName, c.path.c_str());
            e->Delete();
        }
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(strLongRelative)));
}

class CFileResourceTest : public CFileTest
{
protected:
    // Registered once for all tests of the class. registerResource keeps pointing at the given
    // bytes and does not copy them, so the blob stays on the heap until the tests are over.
    static void SetUpTestSuite()
    {
        vq::test::ResourceBlob blob;
        QByteArray contents;
        // Each byte holds its own offset, so a value that was read tells where it came from.
        for (int i = 0; i < 100; ++i)
            contents.append(static_cast<char>(i));
        blob.AddFile("blank.zaz", contents);
        s_blob = new QByteArray(blob.Build());
        ASSERT_TRUE(QResource::registerResource(reinterpret_cast<const uchar*>(s_blob->constData()), "/templates"));
    }
    static void TearDownTestSuite()
    {
        // The data must be unregistered before it is deleted, or the resource system would hold a
        // dangling pointer.
        QResource::unregisterResource(reinterpret_cast<const uchar*>(s_blob->constData()), "/templates");
        delete s_blob;
        s_blob = nullptr;
    }

    static QByteArray* s_blob;
};

QByteArray* CFileResourceTest::s_blob = nullptr;

TEST_F(CFileResourceTest, ResourcePathsReadBuiltInDataAndRefuseWriting)
{
    CFile file;
    ASSERT_TRUE(file.Open(":/templates/blank.zaz", CFile::modeRead));
    // A resource has no stream: m_hFile stays null although the file is open, so it cannot serve
    // as a test for an open file.
    EXPECT_EQ(file.m_hFile, nullptr);
    EXPECT_EQ(file.GetLength(), 100u);
    EXPECT_EQ(std::string(file.GetFilePath()), QDir::currentPath().toStdString() + "/:/templates/blank.zaz");
    uint8_t bytes[8] = {};
    EXPECT_EQ(file.Read(bytes, 3), 3u);
    EXPECT_EQ(bytes[2], 2);
    EXPECT_EQ(file.Seek(-4, CFile::end), 96u);
    EXPECT_EQ(file.Read(bytes, 8), 4u);
    EXPECT_EQ(bytes[0], 96);
    EXPECT_EQ(bytes[3], 99);
    file.Close();
    EXPECT_TRUE(file.GetFilePath().IsEmpty());

    // Resource failures return false and leave the record alone, unlike the failures on disk
    // above, which fill it. A caller cannot rely on the cause here.
    for (uint32_t flags :
         {uint32_t{CFile::modeWrite}, uint32_t{CFile::modeReadWrite}, uint32_t{CFile::modeCreate | CFile::modeWrite}}) {
        SCOPED_TRACE(flags);
        CFileException error;
        EXPECT_FALSE(file.Open(":/templates/blank.zaz", flags, &error));
        EXPECT_EQ(error.m_cause, CFileException::none); // left as the caller prepared it
    }
    CFileException error;
    EXPECT_FALSE(file.Open(":/templates/none.zaz", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::none);
}

TEST_F(CFileTest, SeekFromTheEndMatchesResourceBehaviourOnDisk)
{
    const std::string strPath = PathOf("hundred.bin");
    SetContents(QString::fromStdString(strPath), QByteArray(100, 'z'));
    CFile file(strPath.c_str(), CFile::modeRead);
    EXPECT_EQ(file.Seek(-4, CFile::end), 96u);
    EXPECT_EQ(file.GetPosition(), 96u);
    EXPECT_EQ(file.GetLength(), 100u);
    EXPECT_EQ(file.GetPosition(), 96u); // measuring the length leaves the position alone
    try {
        file.Seek(-200, CFile::current);
        ADD_FAILURE() << "seeking before the start succeeded";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_lOsError, 87);
        EXPECT_STREQ(e->m_strFileName, strPath.c_str());
        e->Delete();
    }
}

TEST_F(CFileTest, CloseTwiceOnlyResetsTheSecondTime)
{
    const std::string strPath = PathOf("twice.bin");
    CFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(file.m_bCloseOnDelete, 1);
    file.Close();
    EXPECT_EQ(file.m_hFile, nullptr);
    EXPECT_EQ(file.m_bCloseOnDelete, 0);
    EXPECT_TRUE(file.GetFilePath().IsEmpty());
    // With the file already closed, neither Close nor Abort throws, and the handle stays null.
    file.Close();
    file.Abort();
    EXPECT_EQ(file.m_hFile, nullptr);
}

TEST_F(CFileTest, ReverseReadAndWriteTurnTheBytesAround)
{
    const std::string strPath = PathOf("reverse.bin");
    {
        CFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        const uint8_t source[] = {0x01, 0x02, 0x03, 0x04};
        // The four bytes go out in reverse, then once more in plain order by Write, so the file
        // holds both forms side by side.
        EXPECT_EQ(file.ReverseWrite(source, 4), 4u);
        EXPECT_EQ(source[0], 0x01); // the caller's buffer stays as it was
        EXPECT_EQ(file.Write(source, 4), 4u);
    }
    EXPECT_EQ(Contents(QString::fromStdString(strPath)), QByteArray("\x04\x03\x02\x01\x01\x02\x03\x04", 8));

    CFile file(strPath.c_str(), CFile::modeRead);
    file.Seek(4, CFile::begin);
    uint8_t bytes[4] = {};
    EXPECT_EQ(file.ReverseRead(bytes, 4), 4u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), 4), QByteArray("\x04\x03\x02\x01", 4));
}

TEST_F(CFileTest, AFullDiskIsReportedByWriteFlushAndClose)
{
    // Writes to /dev/full fail on the device for lack of space, which gives a full disk without
    // filling one.
    CFile file("/dev/full", CFile::modeWrite);
    // A small write sits in the stream's buffer; the failure shows when it is flushed.
    EXPECT_EQ(file.Write("abc", 3), 3u);
    try {
        file.Flush();
        ADD_FAILURE() << "flush succeeded";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::diskFull);
        EXPECT_EQ(e->m_lOsError, 39);
        e->Delete();
    }
    // 65536 bytes do not fit in the stream's buffer, so the error comes from Write itself and not
    // from a later flush. The cause is the same, but m_lOsError is -1 here and 39 after Flush.
    const std::string big(1 << 16, 'x');
    try {
        file.Write(big.data(), static_cast<uint32_t>(big.size()));
        ADD_FAILURE() << "write succeeded";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::diskFull);
        EXPECT_EQ(e->m_lOsError, -1);
        EXPECT_STREQ(e->m_strFileName, "/dev/full");
        e->Delete();
    }
    // Abort stands outside any try block: it must drop the file without raising the error again.
    file.Abort();

    // The last buffer goes out on close: the error still names the file.
    CFile closing("/dev/full", CFile::modeWrite);
    closing.Write("abc", 3);
    try {
        closing.Close();
        ADD_FAILURE() << "close succeeded";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::diskFull);
        EXPECT_STREQ(e->m_strFileName, "/dev/full");
        e->Delete();
    }
    // A Close that fails still clears the path, so afterwards the name is available only from the
    // exception.
    EXPECT_STREQ(closing.GetFilePath(), "");
}

// A write past the file size limit stops as a full disk does, on flush and on close.
TEST_F(CFileTest, AWritePastTheSizeLimitIsReportedAsADiskFull)
{
    const std::string strPath = PathOf("limited.bin");
    const std::string text(1000, 'x');
    for (const bool bFlush : {true, false}) {
        SCOPED_TRACE(bFlush ? "flush" : "close");
        CFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        // Declared after the file, so the limit is lifted before the file's destructor runs.
        const vq::test::ScopedFileSizeLimit limit(100);
        // Within the stream's buffer: the failure shows only when it goes out.
        EXPECT_EQ(file.Write(text.data(), static_cast<uint32_t>(text.size())), text.size());
        try {
            // With bFlush set, Flush throws and Close is never reached; otherwise Close is the
            // first to push the 1000 bytes against the limit of 100.
            if (bFlush)
                file.Flush();
            file.Close();
            ADD_FAILURE() << "the write past the limit succeeded";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, CFileException::diskFull);
            EXPECT_STREQ(e->m_strFileName, strPath.c_str());
            e->Delete();
            // A Flush that threw has not closed the file, so Abort lets go of it here.
            file.Abort();
        }
    }
}

TEST_F(CFileTest, RenameAndRemoveReportMissingFiles)
{
    const std::string strOld = PathOf("old.bin");
    const std::string strNew = PathOf("new.bin");
    SetContents(QString::fromStdString(strOld), "data");
    CFile::Rename(strOld.c_str(), strNew.c_str());
    EXPECT_EQ(Contents(QString::fromStdString(strNew)), QByteArray("data"));
    CFile::Remove(strNew.c_str());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(strNew)));

    struct Case
    {
        const char* name;
        void (*call)(const std::string&, const std::string&);
    };
    // Neither file exists any more after the steps above, so both calls must fail. Rename reports
    // the old name, not the new one.
    const Case cases[] = {
        {"remove", [](const std::string& a, const std::string&) { CFile::Remove(a.c_str()); }},
        {"rename", [](const std::string& a, const std::string& b) { CFile::Rename(a.c_str(), b.c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call(strOld, strNew);
            ADD_FAILURE() << "no exception";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
            EXPECT_EQ(e->m_lOsError, 2);
            EXPECT_STREQ(e->m_strFileName, strOld.c_str());
            e->Delete();
        }
    }
}

TEST_F(CFileTest, ClassWideStatusFindsVisibleFilesAndFolders)
{
    SetContents(m_dir.filePath("score.zaz"), QByteArray(42, 'q'));
    SetContents(m_dir.filePath(".hidden.zaz"), "h");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));

    struct Case
    {
        const char* name;
        std::string path;
        bool bFound;
        uint64_t size;
        uint8_t attribute;
    };
    // A name that starts with a dot is reported as not found, as is a path of kMaxPath characters.
    // 0x10 is the attribute of a folder.
    const Case cases[] = {
        {"file", PathOf("score.zaz"), true, 42, 0x00},
        {"folder", PathOf("folder"), true, 0, 0x10},
        {"relative name in the working folder", "score.zaz", true, 42, 0x00},
        {"hidden file", PathOf(".hidden.zaz"), false, 0, 0},
        {"missing file", PathOf("none.zaz"), false, 0, 0},
        {"path of 260 characters", std::string(CFile::kMaxPath, 'c'), false, 0, 0},
    };
    const QString strOldCurrent = QDir::currentPath();
    // The relative row is looked up in the working folder, so the test moves there and goes back
    // at the end; the working folder belongs to the whole process.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vq::CFileStatus status{};
        status.m_mtime = vq::CTime(77); // times are left as they were
        EXPECT_EQ(CFile::GetStatus(c.path.c_str(), status), c.bFound);
        EXPECT_EQ(status.m_mtime.GetTime(), 77);
        if (c.bFound) {
            // The size of a folder depends on the file system, so it is compared for files only.
            if (c.attribute != 0x10) {
                EXPECT_EQ(status.m_size, c.size);
            }
            EXPECT_EQ(status.m_attribute, c.attribute);
            // The full name comes back absolute even for a relative input: section keeps what
            // follows the last slash, so score.zaz is expected as the folder plus score.zaz.
            EXPECT_EQ(QString::fromUtf8(status.m_szFullName),
                      m_dir.filePath(QString::fromStdString(c.path).section('/', -1)));
        }
    }
    QDir::setCurrent(strOldCurrent);
}

TEST_F(CFileTest, StatusOfAnOpenFileHasItsTimesAndSize)
{
    const std::string strPath = PathOf("status.bin");
    SetContents(QString::fromStdString(strPath), QByteArray(7, 's'));
    // The word struct is needed because a function named stat hides the type.
    struct stat st
    {};
    ASSERT_EQ(::stat(strPath.c_str(), &st), 0);

    CFile file(strPath.c_str(), CFile::modeRead);
    vq::CFileStatus status{};
    // Called on an open file, GetStatus fills in the times, which the class-wide form leaves
    // alone.
    EXPECT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 7u);
    EXPECT_EQ(status.m_mtime.GetTime(), st.st_mtime);
    EXPECT_NE(status.m_ctime.GetTime(), 0);
    EXPECT_NE(status.m_atime.GetTime(), 0);
    EXPECT_STREQ(status.m_szFullName, strPath.c_str());

    // Without an open stream only the name is known: the call still succeeds and the size stays 0.
    CFile closed;
    closed.SetFilePath("/some/name");
    vq::CFileStatus nameOnly{};
    EXPECT_TRUE(closed.GetStatus(nameOnly));
    EXPECT_STREQ(nameOnly.m_szFullName, "/some/name");
    EXPECT_EQ(nameOnly.m_size, 0u);
}

TEST_F(CFileTest, DuplicatesShareTheStreamWhichClosesOnce)
{
    const std::string strPath = PathOf("dup.bin");
    SetContents(QString::fromStdString(strPath), "0123456789");
    auto pFile = std::make_unique<CFile>(strPath.c_str(), CFile::modeRead);
    // Both objects hold the same stream pointer and both are marked to close it, so the stream
    // must live until the last of them lets go. The path is not carried over.
    std::unique_ptr<CFile> pCopy(pFile->Duplicate());
    EXPECT_EQ(pCopy->m_hFile, pFile->m_hFile);
    EXPECT_EQ(pCopy->m_bCloseOnDelete, 1);
    EXPECT_TRUE(pCopy->GetFilePath().IsEmpty());

    char bytes[4] = {};
    EXPECT_EQ(pFile->Read(bytes, 2), 2u);
    pFile->Close();
    // Destroying the original as well shows that the copy does not depend on it. The characters 0
    // and 1 were taken before, so the copy goes on with 23.
    pFile.reset();
    // The copy still reads on, from the shared position.
    EXPECT_EQ(pCopy->Read(bytes, 2), 2u);
    EXPECT_EQ(std::string(bytes, 2), "23");
    pCopy->Close();
}

} // namespace
