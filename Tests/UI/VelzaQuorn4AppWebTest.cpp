// The application's services: web addresses, the hand-over of the playback engine's
// notifications and the idle test, the factory velocities of dynamic marks, the menu search,
// the part-template names and the locations of other programs.

#include "UI/VelzaQuorn4App.h"

#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Score/Setup/Voices.h"
#include "Support/ProfileFixture.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

// What the desktop services were asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // Qt finds the receiving slot by the name given here, so Open must stay a public slot of a
    // Q_OBJECT class; renaming it alone would leave the handlers without a target.
    OpenedUrls()
    {
        for (const char* pszScheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(pszScheme), this, "Open");
    }
    // Qt's handler table belongs to the process, not to this object. Without this a later openUrl
    // call would reach a destroyed receiver.
    ~OpenedUrls() override
    {
        for (const char* pszScheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(pszScheme));
    }

    std::vector<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.push_back(url); }

private:
    // Schemes that the application must refuse are listed too, so that opening one by mistake adds
    // an entry to urls instead of starting a program.
    static constexpr const char* kSchemes[] = {"http", "https", "file", "mailto", "ftp"};
};

namespace {

class ApplicationServicesTest : public ProfileFixture
{
protected:
    // Members are initialised in the order of their declaration, so m_argc, m_name and m_argv have
    // to stay above m_app, whose constructor is given them. They also outlive it, since
    // destruction runs the other way.
    ApplicationServicesTest() : m_app(m_argc, m_argv) {}

    int m_argc = 1;
    char m_name[12] = "vq_ui_tests";
    char* m_argv[2] = {m_name, nullptr};
    CVelzaQuorn4App m_app;
};

TEST_F(ApplicationServicesTest, OnlyWebAddressesAreOpened)
{
    struct Row
    {
        const char* pszAddress;
        bool bOpened;
    };
    const Row rows[] = {
        {"http://tavorin.example/help", true},
        {"https://tavorin.example/manual?lang=de", true},
        {"HTTPS://tavorin.example/", true},
        {"file:///etc/passwd", false},
        {"mailto:someone@tavorin.example", false},
        {"ftp://tavorin.example/", false},
        {"/usr/bin/true", false},
        {"http://", false},
        {"", false},
        {nullptr, false},
    };
    for (const Row& row : rows) {
        OpenedUrls opened;
        m_app.ShowWWWAddress(row.pszAddress);
        // The assertion ends the test on a wrong count, so front() below is not reached with an
        // empty list. The conditional keeps a null pointer out of the stream.
        ASSERT_EQ(opened.urls.size(), row.bOpened ? 1U : 0U) << (row.pszAddress ? row.pszAddress : "null");
        if (row.bOpened) {
            // QUrl turns the scheme to lower case when it parses, so the HTTPS row reaches the
            // https handler and compares equal to a URL parsed from the same text.
            EXPECT_EQ(opened.urls.front(), QUrl(QString::fromUtf8(row.pszAddress)));
        }
    }
}

TEST_F(ApplicationServicesTest, TheEmptyWebStringsOpenNothing)
{
    OpenedUrls opened;
    for (const unsigned int nID : {63027U, 64216U, 1178U, 1188U})
        m_app.ShowWWWAddress(nID);
    EXPECT_TRUE(opened.urls.empty());
}

TEST_F(ApplicationServicesTest, PlaybackNotificationsAndTimersAreNotIdleMessages)
{
    for (const uint32_t nMessage : {1286U, 1287U, 1288U, 1289U, 1291U, 275U}) {
        tagMSG msg{nullptr, nMessage, 0, 0};
        EXPECT_FALSE(m_app.IsIdleMessage(&msg)) << nMessage;
    }
    // Everything else is the thread's own decision, 1290 included.
    for (const uint32_t nMessage : {1290U, 0x0200U}) {
        tagMSG msg{nullptr, nMessage, 0, 0};
        // The qualified call skips the application's override and asks the base class directly, so
        // the test needs no fixed answer for these messages.
        EXPECT_EQ(m_app.IsIdleMessage(&msg), m_app.CWinApp::IsIdleMessage(&msg)) << nMessage;
    }
}

// A controller that keeps which of its notice handlers ran, and can fail in them.
class RecordingPlayback : public CMidiPlayback
{
public:
    int64_t OnPeriod(uint64_t, int64_t) override { return Record(1286); }
    int64_t OnTakenEvent(uint64_t, int64_t) override { return Record(1287); }
    int64_t OnBufferEmpty(uint64_t, int64_t) override { return Record(1288); }
    int64_t OnInputEvent(uint64_t, int64_t) override { return Record(1289); }
    int64_t OnEventTime(uint64_t, int64_t) override { return Record(1290); }
    int64_t OnEventData(uint64_t, int64_t) override { return Record(1291); }

    std::vector<uint32_t> m_received;
    bool m_bFail = false;

private:
    int64_t Record(uint32_t nMessage)
    {
        // Failing comes before recording, so a notification that throws leaves no entry in
        // m_received.
        if (m_bFail)
            throw std::runtime_error("device lost");
        m_received.push_back(nMessage);
        return 1;
    }
};

// The engine is made by the first notification when start-up has not made it; its answer
// decides, and a notification that fails is reported and taken as handled.
TEST_F(ApplicationServicesTest, PlaybackNotificationsReachTheEngineMadeOnFirstUse)
{
    CMidiPlayback* pPrevious = std::exchange(CMidiPlayback::m_pInstance, nullptr);
    tagMSG first{nullptr, 1286, 0, 0};
    EXPECT_TRUE(m_app.VQPreTranslateMessage(&first));
    ASSERT_NE(CMidiPlayback::m_pInstance, nullptr) << "made by the first notification";
    delete CMidiPlayback::m_pInstance;
    auto* pPlayback = new RecordingPlayback;
    // Nothing here assigns the pointer: constructing a CMidiPlayback is what installs it, and the
    // derived recorder is installed the same way. The engine made above is deleted first so that
    // the two do not coexist.
    ASSERT_EQ(CMidiPlayback::m_pInstance, pPlayback);
    struct Row
    {
        uint32_t nMessage;
        bool bRouted;
    };
    const Row rows[] = {{1286, true},  {1287, true}, {1288, true}, {1289, true},
                        {1290, false}, {1291, true}, {275, false}, {0x0200, false}};
    for (const Row& row : rows) {
        tagMSG msg{nullptr, row.nMessage, 0, 0};
        if (row.bRouted)
            EXPECT_TRUE(m_app.PreTranslateMessage(&msg)) << row.nMessage;
        else
            EXPECT_EQ(m_app.PreTranslateMessage(&msg), m_app.CWinApp::PreTranslateMessage(&msg)) << row.nMessage;
        // The same message goes out a second time, directly through VQPreTranslateMessage, so each
        // routed number appears twice in the list: 1286 is recorded once by PreTranslateMessage
        // and once here. 1290 has a handler in the recorder, yet must not reach it.
        EXPECT_EQ(m_app.VQPreTranslateMessage(&msg), row.bRouted) << row.nMessage;
    }
    EXPECT_EQ(pPlayback->m_received,
              (std::vector<uint32_t>{1286, 1286, 1287, 1287, 1288, 1288, 1289, 1289, 1291, 1291}));

    pPlayback->m_bFail = true;
    {
        ScriptedMessageBoxResponder boxes({1});
        tagMSG msg{nullptr, 1288, 0, 0};
        EXPECT_TRUE(m_app.PreTranslateMessage(&msg));
        ASSERT_EQ(boxes.Boxes().size(), 1U);
        // rfind with start position 0 can match only at the beginning, so this is a prefix test
        // and leaves the rest of the text free.
        EXPECT_EQ(boxes.Boxes()[0].text.rfind("A critical error has occurred.", 0), 0U) << boxes.Boxes()[0].text;
        // The mask keeps bits 4 to 7 of the type: 16 and 17 both give 16, so the low bits do not
        // matter.
        EXPECT_EQ(boxes.Boxes()[0].type & 0xF0U, 16U);
    }
    delete pPlayback;
    // Restored after the delete, so that whatever the destructor does to the pointer cannot remain
    // for later tests.
    CMidiPlayback::m_pInstance = pPrevious;
}

TEST_F(ApplicationServicesTest, PartTemplatesFollowTheNamesAlreadyListed)
{
    const CVoices voices;
    ASSERT_GT(voices.GetCount(), 1);
    std::vector<CString> names{"Mine", "Piano"};
    CVelzaQuorn4App::PreparePartTemplateList(names);
    // The exact count shows that listed names are neither replaced nor merged with equal ones:
    // with five voices the list would hold seven names, and voice 0 would stand at index 2.
    ASSERT_EQ(names.size(), 2U + static_cast<size_t>(voices.GetCount()));
    EXPECT_STREQ(names[0].GetString(), "Mine");
    EXPECT_STREQ(names[1].GetString(), "Piano");
    for (int i = 0; i < voices.GetCount(); ++i)
        EXPECT_STREQ(names[2 + static_cast<size_t>(i)].GetString(), voices.GetVoice(i).name) << i;
}

// Nothing is registered and the fixed paths do not exist here; the probe only looks.
TEST_F(ApplicationServicesTest, OtherProgramsAreFoundOnlyWhereTheyExist)
{
    for (const CString& strPath : {m_app.LocalizeSibelius(), m_app.LocalizeDorico(), m_app.LocalizeVelzaQuorn(),
                                   m_app.LocalizeFinale(), m_app.LocalizeGarritanSounds()})
        EXPECT_TRUE(strPath.IsEmpty()) << strPath.GetString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("Program.exe"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MZ");
    }
    const CString strFolder(dir.path().toUtf8().constData());
    const CString strMissing(dir.filePath(QStringLiteral("Missing.exe")).toUtf8().constData());
    const CString strExisting(existing.toUtf8().constData());
    struct Case
    {
        std::vector<CString> paths;
        const char* pszFound;
    };
    // The folder exists but is not a file, so that row expects nothing found. The last two rows
    // swap the order to show that missing entries are skipped wherever they stand. The expected
    // pointers refer to strExisting's buffer, which has to outlive the table.
    const Case cases[] = {
        {{}, ""},
        {{strMissing}, ""},
        {{strFolder, strMissing}, ""},
        {{strMissing, strExisting}, strExisting.GetString()},
        {{strExisting, strMissing}, strExisting.GetString()},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FindFirstExistingFile(c.paths).GetString(), c.pszFound) << c.paths.size();
    QFile file(existing);
    // Opening the file for plain writing would have cut it to 0 bytes.
    EXPECT_EQ(file.size(), 2) << "the probe leaves the file as it was";
}

TEST(DefaultDynaValTest, FactoryVelocities)
{
    const int expected[16] = {0, 0, 0, 40, 50, 60, 70, 80, 90, 100, 110, 110, 110, 30, 120, 75};
    for (int nKind = 0; nKind < 16; ++nKind)
        EXPECT_EQ(GetDefaultDynaVal(static_cast<uint8_t>(nKind)), expected[nKind]) << nKind;
    // 16 is the first kind past the table and 255 the largest a uint8_t holds; both get the
    // fallback of 85.
    EXPECT_EQ(GetDefaultDynaVal(16), 85);
    EXPECT_EQ(GetDefaultDynaVal(255), 85);
}

// The framework's menus give no sub-menu of a pop-up item yet, so the search stays in the menu
// itself; separators and pop-up items are passed over.
TEST(FindSubMenuTest, FindsTheMenuThatHoldsTheCommand)
{
    CMenu menu;
    menu.addSeparator();
    menu.addMenu(QStringLiteral("Pop-up"))->addAction(new VQQtAction(&menu, 300));
    // Added last, so the search has to get past the separator and the pop-up before it meets 400.
    menu.addAction(new VQQtAction(&menu, 400));

    EXPECT_EQ(FindSubMenu(&menu, 400), &menu);
    EXPECT_EQ(FindSubMenu(&menu, 999), nullptr);
    EXPECT_EQ(FindSubMenu(nullptr, 400), nullptr);
    CMenu empty;
    EXPECT_EQ(FindSubMenu(&empty, 400), nullptr);
}

} // namespace
} // namespace vq::test

#include "VelzaQuorn4AppWebTest.moc"
