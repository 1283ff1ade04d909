/*
 * Checks that a file is replaced only by a successful commit: until then readers see the old
 * bytes, and an abandoned or failed write leaves no extra file. The second test writes through a
 * symbolic link and expects the link, the target's mode and the target's path to survive the
 * replacement.
 */
#include "Mac/MacMFC/IO/ReplacingFile.h"

#include "Support/FullDisk.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

#include <string>

namespace {

using vq::CReplacingFile;

// The variants differ in length and letter, so a truncated or mixed file equals neither.
QByteArray Contents(int nVariant)
{
    return QByteArray(nVariant == 0 ? 3000 : 9000, nVariant == 0 ? 'o' : 'n');
}

TEST(ReplacingFileTest, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind)
{
    vq::test::ExpectWriterKeepsTheOldFile(
        [](const QString& path, int nVariant) {
            const QByteArray bytes = Contents(nVariant);
            return CReplacingFile::WriteWhole(QFile::encodeName(path).toStdString(), bytes.constData(),
                                              static_cast<std::size_t>(bytes.size()));
        },
        QStringLiteral("page.bin"));
}

TEST(ReplacingFileTest, KeepsTheModeAndTheLinkAndDiscardsWhatIsNotCommitted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string target = QFile::encodeName(dir.filePath("score.bin")).toStdString();
    ASSERT_TRUE(CReplacingFile::WriteWhole(target, "old", 3));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = QFile::encodeName(dir.filePath("link.bin")).toStdString();
    ASSERT_TRUE(QFile::link(dir.filePath("score.bin"), dir.filePath("link.bin")));
    {
        // Leaving this scope without Commit must discard the bytes written.
        CReplacingFile file(link);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.Write("abandoned", 9));
    }
    EXPECT_EQ(vq::test::ReadBytes(dir.filePath("score.bin")), QByteArray("old"));
    // Only the target and the link may remain; the Hidden and System filters make a leftover dot
    // file count too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);

    CReplacingFile file(link);
    ASSERT_TRUE(file.Write("new", 3));
    // This second writer has written 0 bytes, so a commit expecting 5 fails. Its failure must not
    // disturb the pending "new" in file.
    EXPECT_FALSE(CReplacingFile(link).Commit(5)) << "a file of another size than it should have";
    ASSERT_TRUE(file.Commit(3));
    EXPECT_TRUE(QFileInfo(dir.filePath("link.bin")).isSymLink()) << "the link is kept";
    EXPECT_EQ(vq::test::ReadBytes(dir.filePath("score.bin")), QByteArray("new"));
    struct stat status;
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // The mask drops the file type bits. A fresh file under the usual umask 022 would show 0644,
    // so 0640 proves the mode was carried over.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

} // namespace
