// Every save of a set-up file under the faults a user's disk can raise: a disk that fills up
// halfway, a folder that is read-only, a folder removed before the save. Each save reports the
// failure, leaves the file that was there as it was and leaves no partial or temporary file.

#include "Score/Model/Part/DrumSetTemplates.h"
#include "Score/Setup/CustTabTemplates.h"
#include "Score/Setup/DrumData.h"
#include "Score/Setup/ETextStyleLib.h"
#include "Score/Setup/GuchLibrary.h"
#include "Score/Setup/MidiInstruments.h"
#include "Score/Setup/Voices.h"
#include "Support/FileSizeLimit.h"
#include "Support/FullDisk.h"
#include "Support/ScopedEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using namespace vq;

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder nobody can write to while it lives: without write permission, and for a user whom
// permissions do not stop (root) also marked immutable where the file system allows it.
class ScopedReadOnlyFolder
{
public:
    explicit ScopedReadOnlyFolder(const QString& path) : m_path(QFile::encodeName(path).toStdString())
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        if (::geteuid() == 0)
            m_bImmutable = SetImmutable(true);
    }
    ~ScopedReadOnlyFolder()
    {
        if (m_bImmutable)
            SetImmutable(false);
        QFile::setPermissions(QFile::decodeName(m_path.c_str()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                     | QFile::ReadGroup | QFile::ExeGroup);
    }
    ScopedReadOnlyFolder(const ScopedReadOnlyFolder&) = delete;
    ScopedReadOnlyFolder& operator=(const ScopedReadOnlyFolder&) = delete;

    // False where neither way stops this process (root on a file system without the flag).
    bool Holds() const { return ::access(m_path.c_str(), W_OK) != 0 || m_bImmutable; }

private:
    bool SetImmutable(bool bOn)
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = bOn ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::string m_path;
    bool m_bImmutable = false;
};

// One set-up save: the file it writes and the save itself, true when it reports success.
struct Save
{
    const char* name;
    std::function<bool(const QString& path)> save;
};

class SetupSavesFaultTest : public ::testing::Test
{
protected:
    void SetUp() override { m_previous = qInstallMessageHandler(Quiet); }
    void TearDown() override { qInstallMessageHandler(m_previous); }

    QTemporaryDir m_dir;
    // The text-style library lives at a path of its own, below the data folder.
    test::ScopedEnvironment m_data{"XDG_DATA_HOME", m_dir.filePath("data").toUtf8().constData()};
    QtMessageHandler m_previous = nullptr;

    static QString LibraryPath() { return QString::fromUtf8(CETextStyleLib::GetLibraryPath().GetString()); }

    // Every set-up save, each writing more than a hundred bytes to the path (the library to its
    // own).
    static std::vector<Save> Saves()
    {
        return {
            {"voice table", [](const QString& path) { return CVoices().SaveToFile(path.toUtf8().constData()); }},
            {"custom instrument names",
             [](const QString& path) {
                 return CMidiInstruments::SaveInstrNames(INSTR_GENERAL_MIDI, DRUM_GENERAL_MIDI,
                                                         CString(path.toStdString()));
             }},
            {"drum pattern",
             [](const QString& path) {
                 QFile file(":/drum_patterns/Swing.vqd");
                 CDrumData pattern;
                 return file.open(QIODevice::ReadOnly) && pattern.FromBytes(file.readAll(), true)
                        && pattern.SaveToFile(path.toUtf8().constData());
             }},
            {"chord library",
             [](const QString& path) {
                 CGuchLibrary lib;
                 return lib.Load(":/chords.dat") > 0 && lib.Save(path.toUtf8().constData()) == 0;
             }},
            {"tablature tunings",
             [](const QString& path) {
                 CCustTabTemplates tunings;
                 tunings.LoadFromFile(CCustTabTemplates::kResourcePath, false);
                 return tunings.SaveTo(path.toStdString());
             }},
            {"percussion map library",
             [](const QString& path) {
                 CDrumSetTemplates maps;
                 maps.LoadFromBytes("", 0);
                 return maps.SaveTo(path.toStdString());
             }},
            {"text-style library",
             [](const QString&) {
                 CETextStyleLib lib;
                 lib.SetupDefaults();
                 for (int i = 0; i < 4; ++i)
                     lib.Add(lib.GetAt(i));
                 return lib.Save();
             }},
        };
    }

    // Where a save writes: the library's own path, else a file of the folder.
    static QString PathFor(const Save& save, const QString& folder)
    {
        return std::string(save.name) == "text-style library" ? LibraryPath() : folder + "/setup.file";
    }

    static void WriteOld(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("the old file");
    }

    static QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(SetupSavesFaultTest, EveryWriteSucceedsOnAHealthyDisk)
{
    for (const Save& save : Saves()) {
        const QString path = PathFor(save, m_dir.filePath("healthy"));
        WriteOld(path);
        EXPECT_TRUE(save.save(path)) << save.name;
        EXPECT_GT(ReadAll(path).size(), 100) << save.name;
        EXPECT_EQ(FilesIn(QFileInfo(path).path()).size(), 1) << save.name;
    }
}

TEST_F(SetupSavesFaultTest, ADiskThatFillsUpHalfwayLeavesTheOldFileAndFails)
{
    for (const Save& save : Saves()) {
        const QString path = PathFor(save, m_dir.filePath("full"));
        WriteOld(path);
        bool bSaved = true;
        {
            // Writes beyond 100 bytes fail, as on a disk that fills up; every save writes more.
            const test::ScopedFileSizeLimit limit(100);
            bSaved = save.save(path);
        }
        EXPECT_FALSE(bSaved) << save.name;
        EXPECT_EQ(ReadAll(path), "the old file") << save.name;
        EXPECT_EQ(FilesIn(QFileInfo(path).path()), QStringList{QFileInfo(path).fileName()})
            << save.name << ": no partial or temporary file";
    }
}

TEST_F(SetupSavesFaultTest, AReadOnlyFolderLeavesTheOldFileAndFails)
{
    for (const Save& save : Saves()) {
        const QString path = PathFor(save, m_dir.filePath("readonly"));
        WriteOld(path);
        bool bSaved = true;
        {
            const ScopedReadOnlyFolder readOnly(QFileInfo(path).path());
            if (!readOnly.Holds())
                GTEST_SKIP() << "this process can write to a read-only folder here";
            bSaved = save.save(path);
        }
        EXPECT_FALSE(bSaved) << save.name;
        EXPECT_EQ(ReadAll(path), "the old file") << save.name;
        EXPECT_EQ(FilesIn(QFileInfo(path).path()).size(), 1) << save.name;
    }
}

TEST_F(SetupSavesFaultTest, AFolderRemovedBeforeTheSaveFailsAndIsNotMadeAgain)
{
    for (const Save& save : Saves()) {
        const QString path = PathFor(save, m_dir.filePath("removed"));
        WriteOld(path);
        const QString folder = QFileInfo(path).path();
        ASSERT_TRUE(QDir(folder).removeRecursively()) << save.name;
        EXPECT_FALSE(save.save(path)) << save.name;
        EXPECT_FALSE(QFileInfo::exists(folder)) << save.name;
    }
}

// The same saves on a disk that is full, and on one that is read-only as a whole.
TEST_F(SetupSavesFaultTest, AFullDiskOrAReadOnlyDiskLeavesTheOldFileAndFails)
{
    // The text-style library's place below the data folder, which moves onto the disk.
    const QString library = QDir(m_dir.filePath("data")).relativeFilePath(LibraryPath());
    for (const Save& save : Saves()) {
        SCOPED_TRACE(save.name);
        const bool bLibrary = std::string(save.name) == "text-style library";
        test::ExpectWriterKeepsTheOldFile(
            [&](const QString& path, int nVariant) {
                std::optional<test::ScopedEnvironment> data;
                if (bLibrary)
                    data.emplace("XDG_DATA_HOME", path.left(path.size() - library.size() - 1).toUtf8().constData());
                // The old file stands for one an earlier version saved: shorter than any save.
                if (nVariant == 0) {
                    WriteOld(path);
                    return ReadAll(path) == "the old file";
                }
                return save.save(path);
            },
            bLibrary ? library : QStringLiteral("setup.file"));
    }
}

} // namespace
