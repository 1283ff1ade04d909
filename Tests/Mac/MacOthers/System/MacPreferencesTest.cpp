/*
 * Checks the typed settings store through its own calls, through a second store object on the same
 * data, and by decoding its file with ReadRecords. The fixture names the application after the
 * running test and clears it first, so tests do not see each other's values. SetInt and its
 * siblings save at once, while the lower path goes FindDictionary, SetObject, ApplyChanges and
 * then Release. The failure tests make the disk refuse the write, then check both the answer and
 * what is left in the store and on disk.
 */
#include "Mac/MacOthers/System/MacPreferences.h"

#include "Mac/MacMFC/String.h"
#include "Support/FullDisk.h"
#include "Support/MessageCapture.h"
#include "Support/ScopedSettingsFolder.h"
#include "Support/SettingsProbe.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QVariant>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

using vq::CMacPreferences;
using vq::CString;

constexpr const char* kOrganisation = "Tavorin";

// A store of its own for each test, emptied before the test runs.
class MacPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before Store(), which builds the store from this name.
        // RemovalsReachTheirScope, for example, works under "Preferences RemovalsReachTheirScope".
        m_application = std::string("Preferences ") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Store().Clear();
    }

    // Builds a new object on each call; two of them meet at the same values because organisation
    // and application name match.
    CMacPreferences Store() const { return CMacPreferences(kOrganisation, m_application.c_str()); }
    // Points into m_application, so it stays valid only while that string is unchanged.
    const char* App() const { return m_application.c_str(); }
    // Asks QSettings for the path with the store's own format and scope, so no test has to spell
    // out the folder or the extension.
    QString FileName() const
    {
        return QSettings(CMacPreferences::Format(), QSettings::UserScope, QString::fromUtf8(kOrganisation),
                         QString::fromUtf8(App()))
            .fileName();
    }

    // The records on disk, read past the store's cache. Empty when the file is not whole.
    QSettings::SettingsMap OnDisk(const QString& file) const
    {
        QFile device(file);
        QSettings::SettingsMap map;
        // ReadRecords can leave the records before a break in the map even when it answers false,
        // so an empty map is returned instead of a partial one.
        if (!device.open(QIODevice::ReadOnly) || !CMacPreferences::ReadRecords(device, map))
            return {};
        return map;
    }

    std::string m_application;
};

TEST_F(MacPreferencesTest, ValuesOfEveryTypeReadBackWithTheirTypesInAnotherProcess)
{
    namespace probe = vq::test::probe;
    QProcess writer;
    // Writing from a second process means the values read below must have come through the file
    // and not from settings cached in this process.
    writer.start(QStringLiteral(VQ_SETTINGS_PROBE), {QString::fromUtf8(kOrganisation), QString::fromUtf8(App())});
    // Also false when the program could not be started, which is why the error text is printed.
    ASSERT_TRUE(writer.waitForFinished(30000)) << writer.errorString().toStdString();
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    ASSERT_EQ(writer.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(writer.exitCode(), 0) << "the other process could not write every value";

    CMacPreferences store(kOrganisation, App());
    EXPECT_EQ(store.GetInt(probe::kSection, probe::kIntKey, -1), probe::kIntValue);
    EXPECT_EQ(store.GetInt64(probe::kSection, probe::kInt64Key, -1), probe::kInt64Value);
    EXPECT_STREQ(store.GetString(probe::kSection, probe::kTextKey, "default"), probe::kTextValue);
    // The non-empty default tells a stored empty text from a missing key.
    EXPECT_STREQ(store.GetString(probe::kSection, probe::kEmptyTextKey, "default"), "");

    // A number is no text, however it was written.
    EXPECT_STREQ(store.GetString(probe::kSection, probe::kIntKey, "default"), "default");
    EXPECT_STREQ(store.GetString(probe::kSection, probe::kInt64Key, "default"), "default");
    EXPECT_STREQ(store.GetString(probe::kSection, probe::kBytesKey, "default"), "default");

    uint8_t* pData = nullptr;
    uint32_t nLength = 0;
    ASSERT_TRUE(store.GetBinary(probe::kSection, probe::kBytesKey, &pData, &nLength));
    // GetBinary hands over an array that the caller must free with delete[], which this pointer
    // does even if an assertion below ends the test.
    const std::unique_ptr<uint8_t[]> data(pData);
    ASSERT_EQ(nLength, sizeof(probe::kBytesValue));
    EXPECT_EQ(0, std::memcmp(data.get(), probe::kBytesValue, nLength));
    uint8_t* pOther = nullptr;
    EXPECT_FALSE(store.GetBinary(probe::kSection, probe::kTextKey, &pOther, &nLength));
    EXPECT_FALSE(store.GetBinary(probe::kSection, probe::kIntKey, &pOther, &nLength));
    // Both refused reads left the pointer as it was.
    EXPECT_EQ(pOther, nullptr);
}

TEST_F(MacPreferencesTest, ReadsConvertOrFallBackToTheDefault)
{
    CMacPreferences store = Store();
    ASSERT_TRUE(store.SetString("S", "Letters", "abc"));
    ASSERT_TRUE(store.SetString("S", "Digits", "123"));
    ASSERT_TRUE(store.SetInt("S", "Int", 7));
    // 2 to the power 40 does not fit in 32 bits, so this key is read back with GetInt64 only.
    ASSERT_TRUE(store.SetInt64("S", "Wide", int64_t{1} << 40));

    struct Case
    {
        const char* key;
        int32_t expectedInt;
        int64_t expectedInt64;
    };
    // The default passed below is -9, so a converted 0 and a fallback cannot be confused: "abc"
    // gives 0, a missing key gives -9.
    const Case cases[] = {
        {"Letters", 0, 0}, // a text that is no number converts to 0, not the default
        {"Digits", 123, 123}, {"Int", 7, 7}, {"Missing", -9, -9}, // the default
        {nullptr, -9, -9},                                        // no key: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "(null key)");
        EXPECT_EQ(store.GetInt("S", c.key, -9), c.expectedInt);
        EXPECT_EQ(store.GetInt64("S", c.key, -9), c.expectedInt64);
    }
    EXPECT_EQ(store.GetInt64("S", "Wide", 0), int64_t{1} << 40);
    EXPECT_EQ(store.GetInt(nullptr, "Int", -9), -9);
    // A null default reads as an empty text, not as a null pointer.
    EXPECT_STREQ(store.GetString("S", "Missing", nullptr), "");
}

TEST_F(MacPreferencesTest, RejectedWritesLeaveTheStoredValue)
{
    CMacPreferences store = Store();
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_TRUE(store.SetString("S", "Text", "kept"));
    ASSERT_TRUE(store.SetBinary("S", "Bytes", bytes, sizeof(bytes)));

    EXPECT_FALSE(store.SetString("S", "Text", nullptr));
    // A length of zero is refused even with a valid pointer, and the next call shows the reverse
    // case.
    EXPECT_FALSE(store.SetBinary("S", "Bytes", bytes, 0));
    EXPECT_FALSE(store.SetBinary("S", "Bytes", nullptr, 3));
    EXPECT_FALSE(store.SetInt("S", nullptr, 1));
    EXPECT_FALSE(store.SetInt(nullptr, "Text", 1));

    // The refused calls used the same keys as the stored values, so a partial write would show
    // here.
    EXPECT_STREQ(store.GetString("S", "Text", ""), "kept");
    uint8_t* pData = nullptr;
    uint32_t nLength = 0;
    ASSERT_TRUE(store.GetBinary("S", "Bytes", &pData, &nLength));
    delete[] pData;
    EXPECT_EQ(nLength, 3u);
}

TEST_F(MacPreferencesTest, EmptyApplicationNameFailsEverything)
{
    CMacPreferences store(kOrganisation, "");
    const uint8_t byte = 1;
    uint8_t* pData = nullptr;
    // An arbitrary start value: finding 77 again shows that a failed GetBinary does not touch the
    // length.
    uint32_t nLength = 77;
    EXPECT_FALSE(store.FindDictionary("S"));
    EXPECT_EQ(store.GetInt("S", "K", 5), 5);
    EXPECT_EQ(store.GetInt64("S", "K", 6), 6);
    EXPECT_STREQ(store.GetString("S", "K", "d"), "d");
    EXPECT_FALSE(store.GetBinary("S", "K", &pData, &nLength));
    EXPECT_EQ(nLength, 77u);
    EXPECT_FALSE(store.SetInt("S", "K", 1));
    EXPECT_FALSE(store.SetInt64("S", "K", 1));
    EXPECT_FALSE(store.SetString("S", "K", "v"));
    EXPECT_FALSE(store.SetBinary("S", "K", &byte, 1));
    EXPECT_FALSE(store.RemoveKey("S", "K"));
    EXPECT_FALSE(store.RemoveDictionary("S"));
}

TEST_F(MacPreferencesTest, WritesThatDoNotReachTheDiskReportFailure)
{
    // Without an organisation the store has no place of its own.
    CMacPreferences orphan("", App());
    EXPECT_FALSE(orphan.SetInt("S", "K", 1));

    // A folder where the store's file belongs cannot be replaced by the file.
    const QString file = QSettings(CMacPreferences::Format(), QSettings::UserScope, QString::fromUtf8(kOrganisation),
                                   QString::fromUtf8(App()))
                             .fileName();
    // Creates a directory at the very path of the settings file, not just its parent folders.
    ASSERT_TRUE(QDir().mkpath(file)) << file.toStdString();
    CMacPreferences store = Store();
    EXPECT_FALSE(store.SetInt("S", "K", 1));
    EXPECT_FALSE(store.SetString("S", "K", "v"));
    // The path is the same on every run, so the folder must not stay behind.
    EXPECT_TRUE(QDir(file).removeRecursively());
}

// A full disk, as the system reports it to the writer, while the calls run: no file grows.
template <class TCalls>
void WithFullDisk(TCalls calls)
{
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Ignoring it
    // turns the event into a failed write, so this has to precede setrlimit.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    // Only the soft limit drops to 0. The hard limit stays, which lets an unprivileged process
    // raise the soft one again afterwards.
    limited.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // A failing ASSERT inside the lambda returns from the lambda only, so the limit and the
    // handler are still restored.
    calls();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
}

TEST_F(MacPreferencesTest, FailedWritesLeaveTheStoreAsItWas)
{
    CMacPreferences store = Store();
    ASSERT_TRUE(store.SetInt("S", "Kept", 1));
    // A nested section, there to show that the failed RemoveDictionary("S") below loses nothing
    // underneath "S" either.
    ASSERT_TRUE(store.SetString("S/Deeper", "Child", "child"));
    WithFullDisk([&] {
        EXPECT_FALSE(store.SetInt("S", "Kept", 2));
        EXPECT_FALSE(store.SetString("S", "New", "lost"));
        EXPECT_FALSE(store.RemoveKey("S", "Kept"));
        EXPECT_FALSE(store.RemoveDictionary("S"));
        ASSERT_TRUE(store.FindDictionary("S"));
        // SetObject succeeds on the full disk because it only changes the held section; the
        // failure appears at ApplyChanges.
        ASSERT_TRUE(store.SetObject("Held", QVariant(5)));
        EXPECT_FALSE(store.ApplyChanges("S"));
        store.Release();
    });

    // In this run, and on disk once a later write succeeds.
    EXPECT_EQ(store.GetInt("S", "Kept", -1), 1);
    EXPECT_STREQ(store.GetString("S", "New", "none"), "none");
    EXPECT_EQ(store.GetInt("S", "Held", -1), -1);
    // A successful write would also carry out any change still pending from the failed calls, so
    // the file is examined only after it.
    ASSERT_TRUE(store.SetInt("Other", "Later", 3));
    const QSettings::SettingsMap disk = OnDisk(FileName());
    // The map is sorted by key, hence "Other" before "S" and "S/Deeper/Child" before "S/Kept".
    EXPECT_EQ(disk.keys(), (QStringList{"Other/Later", "S/Deeper/Child", "S/Kept"}));
    EXPECT_EQ(disk.value("S/Kept").toInt(), 1);
    EXPECT_EQ(disk.value("S/Deeper/Child").toString(), QStringLiteral("child"));
}

// The store's file on a full disk or in a read-only folder: the write answers false and the
// file keeps every value it had.
TEST_F(MacPreferencesTest, AFullDiskOrAReadOnlyFolderKeepsTheStoredFile)
{
    struct Case
    {
        const char* name;
        std::function<bool(CMacPreferences&, int nLength)> write;
    };
    const Case cases[] = {
        {"a string",
         [](CMacPreferences& store, int nLength) {
             return store.SetString("Soundfonts", "List", std::string(static_cast<size_t>(nLength), 'f').c_str());
         }},
        {"a byte block",
         [](CMacPreferences& store, int nLength) {
             const std::vector<uint8_t> bytes(static_cast<size_t>(nLength), 0x5a);
             return store.SetBinary("Windows", "Layout", bytes.data(), static_cast<uint32_t>(bytes.size()));
         }},
    };
    const QString fileName =
        vq::test::ScopedSettingsFolder::FileName(QString::fromUtf8(kOrganisation), QString::fromUtf8(App()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vq::test::ExpectWriterKeepsTheOldFile(
            [&](const QString& path, int nVariant) {
                // Cuts the file name and the slash before it, leaving the folder. It is declared
                // before the store so that it is in place when the store is built and outlasts the
                // write.
                const vq::test::ScopedSettingsFolder folder(path.left(path.size() - fileName.size() - 1));
                CMacPreferences store = Store();
                // Variant 0 writes 16 bytes of content, the others 65536, so both a small and a
                // large file are tried.
                return c.write(store, nVariant == 0 ? 16 : 64 * 1024);
            },
            fileName);
    }
}

TEST_F(MacPreferencesTest, DamagedFileKeepsItsReadableRecordsAndIsCopiedAside)
{
    CMacPreferences store = Store();
    ASSERT_TRUE(store.SetInt("A", "One", 1));
    ASSERT_TRUE(store.SetString("A", "Two", "two"));
    ASSERT_TRUE(store.SetString("B", "Three", "three"));
    const QString file = FileName();
    QFile device(file);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const QByteArray whole = device.readAll();
    device.close();
    // Cut inside the last record: the records come in key order.
    const QByteArray damaged = whole.left(whole.size() - 3);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(device.write(damaged), damaged.size());
    device.close();

    // Starts before the first read of the damaged file, since that read is what reports the copy.
    vq::test::ScopedMessageCapture messages;
    EXPECT_EQ(store.GetInt("A", "One", -1), 1);
    EXPECT_STREQ(store.GetString("A", "Two", "none"), "two");
    EXPECT_STREQ(store.GetString("B", "Three", "none"), "none");
    const QString copy = file + ".damaged";
    EXPECT_TRUE(messages.Contains(copy)) << messages.Messages().join('\n').toStdString();
    QFile aside(copy);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    // The copy holds the damaged bytes exactly as found, including the part that could not be
    // read.
    EXPECT_EQ(aside.readAll(), damaged);

    // The next write keeps what could be read.
    ASSERT_TRUE(store.SetInt("C", "Four", 4));
    const QSettings::SettingsMap disk = OnDisk(file);
    EXPECT_EQ(disk.keys(), (QStringList{"A/One", "A/Two", "C/Four"}));
    QFile::remove(copy);
}

TEST_F(MacPreferencesTest, EmptyByteBlockReadsAsNullBufferOfLengthZero)
{
    CMacPreferences store = Store();
    ASSERT_TRUE(store.FindDictionary("S"));
    // SetBinary refuses a length of zero, so the empty block has to be stored through SetObject.
    ASSERT_TRUE(store.SetObject("Empty", QVariant(QByteArray())));
    ASSERT_TRUE(store.ApplyChanges("S"));
    store.Release();

    uint8_t sentinel = 0;
    // Starts as a non-null address, so the null checked below must have been written by GetBinary.
    uint8_t* pData = &sentinel;
    uint32_t nLength = 5;
    ASSERT_TRUE(store.GetBinary("S", "Empty", &pData, &nLength));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nLength, 0u);
}

// The file reads back scalars, texts and byte blocks only: a value it would not read back is
// not stored, and one found in a file ends the readable records there.
TEST_F(MacPreferencesTest, OnlyValuesTheFileReadsBackAreStored)
{
    CMacPreferences store = Store();
    ASSERT_TRUE(store.FindDictionary("S"));
    // The list is refused here, before anything is saved; the two scalars after it are still
    // accepted in the same section.
    EXPECT_FALSE(store.SetObject("List", QVariant(QStringList{"a"})));
    EXPECT_TRUE(store.SetObject("Flag", QVariant(true)));
    EXPECT_TRUE(store.SetObject("Ratio", QVariant(0.25)));
    ASSERT_TRUE(store.ApplyChanges("S"));
    store.Release();
    const QSettings::SettingsMap disk = OnDisk(FileName());
    EXPECT_EQ(disk.keys(), (QStringList{"S/Flag", "S/Ratio"}));
}

TEST_F(MacPreferencesTest, RemovalsReachTheirScope)
{
    CMacPreferences store = Store();
    ASSERT_TRUE(store.SetInt("A", "One", 1));
    ASSERT_TRUE(store.SetInt("A", "Two", 2));
    // The same key name in another section shows that removing "One" from "A" does not reach "B".
    ASSERT_TRUE(store.SetInt("B", "One", 3));
    ASSERT_TRUE(store.SetInt("A/Nested", "Deep", 4));

    ASSERT_TRUE(store.RemoveKey("A", "One"));
    EXPECT_EQ(store.GetInt("A", "One", -1), -1);
    EXPECT_EQ(store.GetInt("A", "Two", -1), 2);

    // Takes the nested section "A/Nested" along with the keys directly in "A".
    ASSERT_TRUE(store.RemoveDictionary("A"));
    EXPECT_EQ(store.GetInt("A", "Two", -1), -1);
    EXPECT_EQ(store.GetInt("A/Nested", "Deep", -1), -1);
    EXPECT_EQ(store.GetInt("B", "One", -1), 3);
    // A null section is refused and is not taken to mean the whole store.
    EXPECT_FALSE(store.RemoveDictionary(nullptr));
    EXPECT_EQ(store.GetInt("B", "One", -1), 3);

    store.Clear();
    EXPECT_EQ(store.GetInt("B", "One", -1), -1);
}

// Writing what the store already holds, with its type, needs no disk: with the disk full it
// still succeeds, while every write of something new fails and changes nothing.
TEST_F(MacPreferencesTest, AValueAlreadyStoredIsNotWrittenAgain)
{
    CMacPreferences store = Store();
    const uint8_t bytes[] = {1, 2, 3};
    const uint8_t otherBytes[] = {1, 2, 4};
    ASSERT_TRUE(store.SetInt("S", "Int", 7));
    ASSERT_TRUE(store.SetInt64("S", "Int64", int64_t(1) << 40));
    ASSERT_TRUE(store.SetString("S", "Text", "7"));
    ASSERT_TRUE(store.SetBinary("S", "Bytes", bytes, 3));
    const QSettings::SettingsMap before = OnDisk(FileName());
    ASSERT_EQ(before.size(), 4);

    struct Case
    {
        const char* what;
        std::function<bool()> write;
        // The answer expected from the call, not whether the disk was touched: true marks the rows
        // whose value is already stored.
        bool bWritten;
    };
    const Case cases[] = {
        {"the same int", [&] { return store.SetInt("S", "Int", 7); }, true},
        {"another int", [&] { return store.SetInt("S", "Int", 8); }, false},
        {"the same 64-bit int", [&] { return store.SetInt64("S", "Int64", int64_t(1) << 40); }, true},
        {"the int as a 64-bit int", [&] { return store.SetInt64("S", "Int", 7); }, false},
        {"the same text", [&] { return store.SetString("S", "Text", "7"); }, true},
        {"the int's digits as a text", [&] { return store.SetString("S", "Int", "7"); }, false},
        {"another text", [&] { return store.SetString("S", "Text", "8"); }, false},
        {"the same bytes", [&] { return store.SetBinary("S", "Bytes", bytes, 3); }, true},
        {"other bytes", [&] { return store.SetBinary("S", "Bytes", otherBytes, 3); }, false},
        {"the same int in another section", [&] { return store.SetInt("T", "Int", 7); }, false},
    };
    WithFullDisk([&] {
        for (const Case& c : cases)
            EXPECT_EQ(c.write(), c.bWritten) << c.what;
    });
    // The refused rows must not have altered the file, and the accepted ones had nothing to add.
    EXPECT_EQ(OnDisk(FileName()), before);
    EXPECT_EQ(store.GetInt("S", "Int", -1), 7);
    EXPECT_STREQ(store.GetString("S", "Text", ""), "7");
}

} // namespace
