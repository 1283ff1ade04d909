/*
 * Checks the text style library, which is read from its file when the object is built and written
 * back when it is destroyed. The fixture puts that file in a temporary folder, and the tests
 * compare its raw bytes with ones put together by Header and Record.
 */
#include "Score/Setup/ETextStyleLib.h"

#include "Support/ScopedEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vq;

// The library file in a private data folder.
class ETextStyleLibTest : public ::testing::Test
{
protected:
    // Declared before the override below because that one's initialiser reads this path.
    QTemporaryDir dir;
    test::ScopedEnvironment data{"XDG_DATA_HOME", dir.path().toUtf8().constData()};

    QString Path() const { return QString::fromUtf8(CETextStyleLib::GetLibraryPath().GetString()); }
    void Write(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(Path()).path());
        QFile file(Path());
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Four bytes of magic, then the version with its lowest byte first.
QByteArray Header(quint32 version = CETextStyleLib::kVersion)
{
    QByteArray bytes("VTSL", 4);
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>(version >> (8 * i)));
    return bytes;
}

QByteArray Record(const char* name)
{
    tagETextStyle style{};
    // One byte less than the field is copied, so the zeroed last byte still ends a name that is
    // too long.
    std::strncpy(style.name, name, sizeof style.name - 1);
    style.height = -12;
    return QByteArray(reinterpret_cast<const char*>(&style), sizeof style);
}

TEST_F(ETextStyleLibTest, AMissingFileBecomesAnEmptyLibraryWrittenOnTheWayOut)
{
    {
        // The inner block matters: the file is written by the destructor, so it can be read only
        // after the brace.
        CETextStyleLib lib;
        EXPECT_EQ(lib.GetSize(), 0);
    }
    EXPECT_EQ(Read(), Header());
}

TEST_F(ETextStyleLibTest, StylesAreReadAndWrittenBackByName)
{
    Write(Header() + Record("Mine") + Record("Yours"));
    {
        CETextStyleLib lib;
        ASSERT_EQ(lib.GetSize(), 2);
        EXPECT_EQ(lib.FindName("Yours"), 1);
        EXPECT_EQ(lib.GetAt(0).height, -12);
        // Add keeps a second style of the same name, which ends up last in the file.
        lib.Add(lib.GetAt(0));
    }
    EXPECT_EQ(Read(), Header() + Record("Mine") + Record("Yours") + Record("Mine"));
}

// A file that could not be read whole is left as it was.
TEST_F(ETextStyleLibTest, AFileThatFailsToReadIsNotOverwritten)
{
    // One file has ten stray bytes after two whole records, the other a version that differs from
    // kVersion.
    const QByteArray cases[] = {Header() + Record("A") + Record("B") + QByteArray(10, 'x'),
                                Header(0x02000000) + Record("A")};
    for (const QByteArray& bytes : cases) {
        Write(bytes);
        {
            CETextStyleLib lib;
            // The destructor that follows must remember this failure and skip its write.
            EXPECT_FALSE(lib.Load());
        }
        EXPECT_EQ(Read(), bytes);
    }
}

} // namespace
