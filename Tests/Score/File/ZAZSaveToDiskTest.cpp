#include "Score/File/ZAZSaver.h"

#include "Mac/MacMFC/Exception.h"
#include "Score/Model/Score/Score.h"
#include "Support/FullDisk.h"
#include "Support/ScaleScore.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vq::CString;
using vq::CZAZSaver;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A stream of about 200 kB: larger than the write limit of the failing-write case.
void FillScore(CZAZSaver& saver)
{
    saver.StartScore();
    for (uint32_t id = 1; id <= 4; ++id) {
        saver.StartObject(vq::ZAZTag("text"), id);
        saver.AddString(std::string(50000, 'a'), vq::CEncodingConversion::kUtf8);
        saver.FinishObject();
    }
}

class ZAZSaveToDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path() + "/scores";
        ASSERT_TRUE(QDir().mkpath(m_folder));
        m_target = m_folder + "/old.zaz";
        WriteFile(m_target, m_oldBytes);
    }

    // The old score is still there, unchanged, and no half-written file is left beside it.
    void ExpectOldFileIntact(const char* what)
    {
        EXPECT_EQ(ReadFile(m_target), m_oldBytes) << what;
        EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.zaz"}) << what;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_target;
    const QByteArray m_oldBytes{"ZAZ \x02\x4A old score"};
};

TEST_F(ZAZSaveToDiskTest, SaveReplacesTheFileAndKeepsItsPermissions)
{
    ASSERT_EQ(chmod(m_target.toLocal8Bit().constData(), 0640), 0);
    CZAZSaver saver{CString(m_target)};
    FillScore(saver);
    ASSERT_TRUE(saver.SaveToDisk());
    const std::vector<uint8_t> written = saver.CopyBuffer();
    EXPECT_EQ(ReadFile(m_target),
              QByteArray(reinterpret_cast<const char*>(written.data()), static_cast<int>(written.size())));
    struct stat info;
    ASSERT_EQ(stat(m_target.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.zaz"});

    CZAZSaver fresh{CString(m_folder + "/new.zaz")};
    fresh.StartScore();
    EXPECT_TRUE(fresh.SaveToDisk());
    EXPECT_EQ(ReadFile(m_folder + "/new.zaz"), QByteArray("ZAZ \x02\x4A"));
}

TEST_F(ZAZSaveToDiskTest, StreamThatCannotBeReadBackIsNotSaved)
{
    CZAZSaver saver{CString(m_target)};
    saver.StartScore();
    saver.AddString(std::string(70000, 'a'), vq::CEncodingConversion::kUtf8);
    EXPECT_FALSE(saver.SaveToDisk());
    ExpectOldFileIntact("failed stream");
}

TEST_F(ZAZSaveToDiskTest, ReadOnlyFolderFailsAndKeepsTheOldFile)
{
    ASSERT_EQ(chmod(m_folder.toLocal8Bit().constData(), 0555), 0);
    // The superuser writes into read-only folders; the save runs as an ordinary user then.
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(chmod(m_dir.path().toLocal8Bit().constData(), 0755), 0);
        ASSERT_EQ(seteuid(65534), 0);
    }
    CZAZSaver saver{CString(m_target)};
    FillScore(saver);
    const bool saved = saver.SaveToDisk();
    if (asRoot) {
        ASSERT_EQ(seteuid(0), 0);
    }
    chmod(m_folder.toLocal8Bit().constData(), 0755);
    EXPECT_FALSE(saved);
    ExpectOldFileIntact("read-only folder");
}

TEST_F(ZAZSaveToDiskTest, WriteThatFailsPartWayKeepsTheOldFile)
{
    // A full disk, as the system reports it to the writer: writes past the limit fail.
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    CZAZSaver saver{CString(m_target)};
    FillScore(saver);
    const bool saved = saver.SaveToDisk();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved);
    ExpectOldFileIntact("failing write");
}

// The message the document shows for a failed save.
std::string SaveFailureMessage(const CZAZSaver& saver, const QString& path)
{
    const int nErrno = saver.GetSaveErrno();
    vq::CFileException error(nErrno != 0 ? vq::CFileException::ErrnoToException(nErrno)
                                         : vq::CFileException::genericException,
                             nErrno, path.toUtf8().constData());
    char szMessage[256] = {};
    error.GetErrorMessage(szMessage, sizeof szMessage);
    return std::string(szMessage);
}

// A score saved on a full disk or into a read-only folder: the old score stays, and the save's
// cause gives the message the document shows for it.
TEST(ZAZSaveToDiskFaultTest, AFullDiskOrAReadOnlyFolderKeepsTheOldScoreAndSaysWhy)
{
    vq::test::ExpectWriterKeepsTheOldFileAndSays(
        [](const QString& path, int nVariant) -> std::optional<std::string> {
            // Four notes first; then the scale's eight notes sixteen times over.
            const std::unique_ptr<vq::test::MirroredScore> pScale = vq::test::FallingScale(nVariant == 0 ? 4 : 128);
            CZAZSaver saver{CString(path.toStdString())};
            pScale->score->Save(saver, false);
            if (saver.SaveToDisk())
                return std::nullopt;
            return SaveFailureMessage(saver, path);
        },
        QStringLiteral("scale.zaz"), {"The disk is full", "Access denied"});
}

// The document's save writes the stream out as it goes: a disk that fills while the first part
// is out, or a folder with no room for a new file, leave the old score as the buffered save does.
TEST(ZAZSaveToDiskFaultTest, AWriteThroughSaveOnAFullDiskOrAReadOnlyFolderKeepsTheOldScoreAndSaysWhy)
{
    vq::test::ExpectWriterKeepsTheOldFileAndSays(
        [](const QString& path, int nVariant) -> std::optional<std::string> {
            // Four notes first; then a scale long enough to be written out in several parts.
            const std::unique_ptr<vq::test::MirroredScore> pScale = vq::test::FallingScale(nVariant == 0 ? 4 : 4096);
            CZAZSaver saver{CString(path.toStdString()), CZAZSaver::WriteThrough{}};
            pScale->score->Save(saver, false);
            if (nVariant != 0) {
                EXPECT_GT(saver.GetLength(), 2 * CZAZSaver::kWriteThroughRoom) << "written out in parts";
            }
            if (saver.SaveToDisk())
                return std::nullopt;
            return SaveFailureMessage(saver, path);
        },
        QStringLiteral("scale.zaz"), {"The disk is full", "Access denied"});
}

// A save written out as it goes gives the file the bytes a save into memory gives, records that
// were open when a part went out among them, and touches the old file only at the end.
TEST_F(ZAZSaveToDiskTest, WriteThroughSaveWritesTheBytesOfASaveIntoMemory)
{
    struct Case
    {
        const char* name;
        std::function<void(CZAZSaver&)> write;
    };
    const std::unique_ptr<vq::test::MirroredScore> pScale = vq::test::FallingScale(4096);
    const Case cases[] = {
        {"a long scale", [&](CZAZSaver& saver) { pScale->score->Save(saver, false); }},
        {"records of 50,000 bytes",
         [](CZAZSaver& saver) {
             FillScore(saver);
             FillScore(saver);
         }},
    };
    for (const Case& c : cases) {
        CZAZSaver inMemory{CString("")};
        c.write(inMemory);
        ASSERT_TRUE(inMemory.IsValid()) << c.name;
        const std::vector<uint8_t> expected = inMemory.CopyBuffer();
        ASSERT_GT(expected.size(), CZAZSaver::kWriteThroughRoom) << c.name;

        CZAZSaver saver{CString(m_target), CZAZSaver::WriteThrough{}};
        c.write(saver);
        EXPECT_EQ(saver.GetLength(), expected.size()) << c.name;
        EXPECT_EQ(ReadFile(m_target), m_oldBytes) << c.name << ": the old file stays while the save goes on";
        ASSERT_TRUE(saver.SaveToDisk()) << c.name;
        EXPECT_TRUE(ReadFile(m_target)
                    == QByteArray(reinterpret_cast<const char*>(expected.data()), static_cast<int>(expected.size())))
            << c.name;
        EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.zaz"}) << c.name;
        WriteFile(m_target, m_oldBytes);
    }
}

// Part of the stream is out when it fails, or the save is dropped before its end: the old file
// stays, and nothing is left beside it.
TEST_F(ZAZSaveToDiskTest, WriteThroughSaveThatFailsOrIsDroppedKeepsTheOldFile)
{
    {
        CZAZSaver saver{CString(m_target), CZAZSaver::WriteThrough{}};
        FillScore(saver);
        FillScore(saver);
        saver.AddString(std::string(70000, 'a'), vq::CEncodingConversion::kUtf8);
        EXPECT_FALSE(saver.SaveToDisk());
        EXPECT_EQ(saver.GetSaveErrno(), 0);
    }
    ExpectOldFileIntact("failed stream after a part went out");
    {
        CZAZSaver saver{CString(m_target), CZAZSaver::WriteThrough{}};
        FillScore(saver);
        FillScore(saver);
        const uint16_t value = 7;
        saver.AddNumberAtPos(&value, 0, sizeof value);
        EXPECT_FALSE(saver.SaveToDisk());
    }
    ExpectOldFileIntact("number written back into bytes already out");
    {
        CZAZSaver saver{CString(m_target), CZAZSaver::WriteThrough{}};
        FillScore(saver);
        FillScore(saver);
    }
    ExpectOldFileIntact("save dropped before its end");
}

} // namespace
