/*
 * Checks that CMirrorFile keeps an existing file intact until its replacement is complete. Opening
 * such a file for writing sends the bytes to a sibling in the same folder; Close renames the
 * sibling over the target and Abort discards it. A target that does not exist yet is written
 * directly. The tests compare the target's contents and the folder listing after success, abort
 * and several failures.
 */
#include "Mac/MacMFC/App/MirrorFile.h"

#include "Mac/MacMFC/Exception.h"
#include "Support/FileFixture.h"
#include "Support/FullDisk.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace vq::test {
namespace {

class MirrorFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_target = m_dir.filePath("Score.zaz");
    }

    // The marker text tells a file that cannot be opened from one that is empty.
    QByteArray Contents() const
    {
        QFile file(m_target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Folders are listed too, since one of the tests puts a folder in the target's place.
    QStringList Entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    bool OpenForWriting(CMirrorFile& file) { return OpenForWritingWith(file, nullptr); }
    // With a null pError a failed open shows only in the return value.
    bool OpenForWritingWith(CMirrorFile& file, CFileException* pError)
    {
        return file.Open(m_target.toUtf8().constData(), CFile::modeCreate | CFile::modeWrite, pError);
    }

    QTemporaryDir m_dir;
    QString m_target;
};

TEST_F(MirrorFileTest, ReplacingAnExistingFileWritesASiblingAndSwapsItInOnClose)
{
    ASSERT_TRUE(WriteFile(m_target, "old"));
    // An uncommon mode, 0640, so that the check at the end shows the new file took over the old
    // one's permissions rather than default ones.
    ASSERT_TRUE(
        QFile::setPermissions(m_target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    CMirrorFile file;
    ASSERT_TRUE(OpenForWriting(file));
    const QFileInfo mirror(QString(file.GetMirrorName()));
    // The sibling must share the target's folder, because a rename can replace a file in one step
    // only within a single file system.
    EXPECT_EQ(mirror.absolutePath(), QFileInfo(m_target).absolutePath());
    EXPECT_TRUE(mirror.fileName().startsWith(CMirrorFile::kMirrorPrefix));
    EXPECT_STREQ(file.GetFilePath(), m_target.toUtf8().constData());

    file.Write("new", 3);
    // Until Close the target still holds the old bytes.
    EXPECT_EQ(Contents(), QByteArray("old"));
    file.Close();

    EXPECT_EQ(Contents(), QByteArray("new"));
    EXPECT_EQ(Entries(), QStringList{"Score.zaz"});
    // Owner, group and other bits only: the "user" bits describe whoever runs the test.
    const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::WriteOther
                                              | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(m_target) & modeBits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

TEST_F(MirrorFileTest, AbortLeavesTheExistingFileUntouched)
{
    ASSERT_TRUE(WriteFile(m_target, "old"));
    CMirrorFile file;
    ASSERT_TRUE(OpenForWriting(file));
    file.Write("half", 4);
    file.Abort();
    EXPECT_EQ(Contents(), QByteArray("old"));
    EXPECT_EQ(Entries(), QStringList{"Score.zaz"});
}

TEST_F(MirrorFileTest, ANewFileIsWrittenInPlace)
{
    CMirrorFile file;
    ASSERT_TRUE(OpenForWriting(file));
    // An empty mirror name means there is no sibling: without old contents there is nothing to
    // protect.
    EXPECT_TRUE(file.GetMirrorName().IsEmpty());
    file.Write("fresh", 5);
    file.Close();
    EXPECT_EQ(Contents(), QByteArray("fresh"));
}

// A folder that takes no new file, with a target that could be written in place: writing in
// place would lose the old contents to any failing write, so the open fails and names the file.
TEST_F(MirrorFileTest, AFolderThatTakesNoSiblingFailsTheOpenAndKeepsTheFile)
{
    ASSERT_TRUE(WriteFile(m_target, "old"));
    // Anyone may write the file itself, so a refusal can only come from the folder.
    ASSERT_EQ(chmod(m_target.toUtf8().constData(), 0666), 0);
    const QByteArray folder = m_dir.path().toUtf8();
    // Mode 0555 still lets every user list and enter the folder but not create files in it.
    ASSERT_EQ(chmod(folder.constData(), 0555), 0);
    // The superuser writes into read-only folders; the open runs as an ordinary user then.
    const bool asRoot = geteuid() == 0;
    // Stays false for an ordinary user, who needs no switch. It therefore equals asRoot unless a
    // switch was needed and failed, which is checked further down.
    const bool switched = asRoot && seteuid(65534) == 0;
    CMirrorFile file;
    CFileException error;
    const bool opened = OpenForWritingWith(file, &error);
    if (opened)
        file.Abort();
    // The user id goes back first, because only the folder's owner or the superuser may change its
    // mode. Both are restored before the checks, so a failing one leaves neither behind.
    if (switched) {
        EXPECT_EQ(seteuid(0), 0);
    }
    chmod(folder.constData(), 0700);
    EXPECT_EQ(asRoot, switched);

    EXPECT_FALSE(opened);
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    // The error names the file the caller asked for, not the sibling that could not be made.
    EXPECT_STREQ(error.m_strFileName, m_target.toUtf8().constData());
    EXPECT_EQ(Contents(), QByteArray("old"));
    EXPECT_EQ(Entries(), QStringList{"Score.zaz"});
}

TEST_F(MirrorFileTest, AFailedReplaceThrowsAndLeavesNoMirror)
{
    ASSERT_TRUE(WriteFile(m_target, "old"));
    CMirrorFile file;
    ASSERT_TRUE(OpenForWriting(file));
    file.Write("new", 3);
    // A folder now stands where the target was, so the mirror cannot be renamed over it.
    ASSERT_TRUE(QFile::remove(m_target));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Score.zaz"));
    try {
        file.Close();
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        // The exact cause is left open; it only has to be a real one.
        EXPECT_NE(e->m_cause, CFileException::none);
        EXPECT_STREQ(e->m_strFileName, m_target.toUtf8().constData());
        // The exception is thrown as a pointer, so whoever catches it must release it with Delete.
        e->Delete();
    }
    EXPECT_TRUE(QFileInfo(m_target).isDir());
    // The single entry is the new folder: the failed Close has removed its mirror without a call
    // to Abort.
    EXPECT_EQ(Entries(), QStringList{"Score.zaz"});
}

std::string MessageOf(CFileException& error)
{
    // Zeroed, so the result is an empty string if no message is written.
    char szMessage[256] = {};
    error.GetErrorMessage(szMessage, sizeof szMessage);
    return szMessage;
}

// A document saved through a mirror on a full disk or into a read-only folder: the old file stays
// and the save fails with the error the user is shown.
TEST(MirrorFileFaultTest, AFullDiskOrAReadOnlyFolderKeepsTheOldFileAndSaysWhy)
{
    // The callback writes one file and returns nothing on success or the message on failure.
    // Variant 0 writes 64 bytes of 'o', any other 256 KiB of 'n', so old and new contents differ
    // in both size and letter.
    ExpectWriterKeepsTheOldFileAndSays(
        [](const QString& path, int nVariant) -> std::optional<std::string> {
            const QByteArray bytes(nVariant == 0 ? 64 : 256 * 1024, nVariant == 0 ? 'o' : 'n');
            CMirrorFile file;
            CFileException error;
            // A failed open reports through the error object, while Write and Close throw. Both
            // ways end in the same kind of message.
            if (!file.Open(path.toUtf8().constData(), CFile::modeCreate | CFile::modeWrite, &error))
                return MessageOf(error);
            try {
                file.Write(bytes.constData(), static_cast<uint32_t>(bytes.size()));
                file.Close();
            } catch (CFileException* e) {
                // The text is copied out before Delete releases the exception.
                const std::string strMessage = MessageOf(*e);
                e->Delete();
                file.Abort();
                return strMessage;
            }
            return std::nullopt;
        },
        QStringLiteral("Score.zaz"), {"The disk is full", "Access denied"});
}

} // namespace
} // namespace vq::test
