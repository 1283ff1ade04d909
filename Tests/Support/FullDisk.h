#pragma once
// Writers taken through a full disk and a read-only folder. The folder is a small tmpfs the test
// mounts where it may; where it may not, a plain temporary folder stands in, whose writes past
// the old file's size fail by a file size limit, and whose read-only case runs only for a user
// whom folder permissions stop.

#include "Support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vq::test {

class ScopedSmallDisk
{
public:
    static constexpr const char* kFiller = "filler";

    explicit ScopedSmallDisk(std::size_t nBytes = std::size_t{64} << 20)
    {
        m_folder = m_dir.path() + QStringLiteral("/disk");
        if (!m_dir.isValid() || !QDir().mkpath(m_folder))
            return;
        const QByteArray options = "size=" + QByteArray::number(static_cast<qulonglong>(nBytes)) + ",mode=0777";
        m_bMounted = ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~ScopedSmallDisk()
    {
        m_limit.reset();
        if (m_bMounted) {
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
            return;
        }
        for (const QString& folder : Folders())
            ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    ScopedSmallDisk(const ScopedSmallDisk&) = delete;
    ScopedSmallDisk& operator=(const ScopedSmallDisk&) = delete;

    bool IsMounted() const { return m_bMounted; }
    QString FilePath(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

    // No room is left from now on: the disk is filled, or writes beyond nLimit bytes fail.
    void Fill(rlim_t nLimit)
    {
        if (!m_bMounted) {
            m_limit = std::make_unique<ScopedFileSizeLimit>(nLimit);
            return;
        }
        QFile filler(FilePath(QString::fromLatin1(kFiller)));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // The last bytes that do not make a block.
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1 && filler.flush()) {
        }
    }
    // Lifts the size limit (a filled disk stays filled).
    void EndLimit() { m_limit.reset(); }
    // The folder and the folders below it made read-only; false where that cannot stop this user.
    bool MakeReadOnly()
    {
        const QByteArray folder = QFile::encodeName(m_folder);
        if (m_bMounted)
            return ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        if (::geteuid() != 0) {
            bool bAll = true;
            for (const QString& folder : Folders())
                bAll = ::chmod(QFile::encodeName(folder).constData(), 0555) == 0 && bAll;
            return bAll;
        }
        return false;
    }
    // The files below the folder, hidden ones among them, but the filler: their paths from the
    // folder, in order.
    QStringList Entries() const
    {
        QStringList names;
        const QDir folder(m_folder);
        QDirIterator it(m_folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(folder.relativeFilePath(it.next()));
        names.removeAll(QString::fromLatin1(kFiller));
        names.sort();
        return names;
    }

private:
    // The folder and the folders below it, the deepest first.
    QStringList Folders() const
    {
        QStringList folders;
        QDirIterator it(m_folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            folders.prepend(it.next());
        folders.append(m_folder);
        return folders;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    bool m_bMounted = false;
    std::unique_ptr<ScopedFileSizeLimit> m_limit;
};

inline std::optional<QByteArray> ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A writer under test: it writes its file at the path, nVariant 0 the old contents and 1 new,
// longer ones, and answers whether the whole file was written.
using FileWriter = std::function<bool(const QString& path, int nVariant)>;
// A writer that also says what its caller or user is told: nothing when the whole file was
// written, else the failure's text as the program gives it.
using ReportingFileWriter = std::function<std::optional<std::string>(const QString& path, int nVariant)>;

// The texts a failure gives under each fault; an empty one takes any failure.
struct FaultReports
{
    std::string fullDisk;
    std::string readOnlyFolder;
};

// On a full disk and in a read-only folder the writer answers the failure, in the words given,
// and the old file stays byte for byte, alone in its folder; with room, the new file is written
// whole, alone too. The file's name may hold folders of its own, which the writer makes.
inline void ExpectWriterKeepsTheOldFileAndSays(const ReportingFileWriter& write, const QString& fileName,
                                               const FaultReports& reports)
{
    enum class Fault
    {
        FullDisk,
        ReadOnlyFolder,
        None
    };
    for (const Fault fault : {Fault::FullDisk, Fault::ReadOnlyFolder, Fault::None}) {
        SCOPED_TRACE(fault == Fault::FullDisk         ? "a full disk"
                     : fault == Fault::ReadOnlyFolder ? "a read-only folder"
                                                      : "room enough");
        ScopedSmallDisk disk;
        const QString path = disk.FilePath(fileName);
        ASSERT_EQ(write(path, 0), std::nullopt) << "the old file is written";
        const std::optional<QByteArray> old = ReadBytes(path);
        ASSERT_TRUE(old && !old->isEmpty());
        if (fault == Fault::FullDisk)
            disk.Fill(static_cast<rlim_t>(old->size()));
        if (fault == Fault::ReadOnlyFolder && !disk.MakeReadOnly()) {
            std::printf("[ skipped  ] no read-only folder can be made for this user\n");
            continue;
        }
        const std::optional<std::string> report = write(path, 1);
        disk.EndLimit();
        EXPECT_EQ(disk.Entries(), QStringList{fileName}) << "nothing is left beside the file";
        const std::optional<QByteArray> now = ReadBytes(path);
        ASSERT_TRUE(now);
        if (fault == Fault::None) {
            EXPECT_EQ(report, std::nullopt);
            EXPECT_GT(now->size(), old->size()) << "the new file is whole";
        } else {
            EXPECT_TRUE(*now == *old) << "the old file is whole: " << old->size() << " bytes before, " << now->size()
                                      << " after";
            ASSERT_TRUE(report) << "the failure is answered";
            const std::string& expected = fault == Fault::FullDisk ? reports.fullDisk : reports.readOnlyFolder;
            if (!expected.empty()) {
                EXPECT_EQ(*report, expected);
            }
        }
    }
}

// On a full disk and in a read-only folder the writer answers the failure and the old file stays
// byte for byte, alone in its folder; with room, the new file is written whole, alone too.
inline void ExpectWriterKeepsTheOldFile(const FileWriter& write, const QString& fileName)
{
    ExpectWriterKeepsTheOldFileAndSays(
        [&](const QString& path, int nVariant) -> std::optional<std::string> {
            if (write(path, nVariant))
                return std::nullopt;
            return std::string("failed");
        },
        fileName, FaultReports{});
}

} // namespace vq::test
