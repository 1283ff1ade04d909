// The application's services: web addresses, the idle test, the factory velocities of dynamic
// marks and the menu search.

#include "UI/VelzaQuorn4App.h"

#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <memory>
#include <vector>

namespace vq::test {

// What the desktop services were asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    OpenedUrls()
    {
        for (const char* pszScheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(pszScheme), this, "Open");
    }
    ~OpenedUrls() override
    {
        for (const char* pszScheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(pszScheme));
    }

    std::vector<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.push_back(url); }

private:
    static constexpr const char* kSchemes[] = {"http", "https", "file", "mailto", "ftp"};
};

namespace {

class ApplicationServicesTest : public ProfileFixture
{
protected:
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
        ASSERT_EQ(opened.urls.size(), row.bOpened ? 1U : 0U) << (row.pszAddress ? row.pszAddress : "null");
        if (row.bOpened) {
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
        EXPECT_EQ(m_app.IsIdleMessage(&msg), m_app.CWinApp::IsIdleMessage(&msg)) << nMessage;
    }
}

TEST(DefaultDynaValTest, FactoryVelocities)
{
    const int expected[16] = {0, 0, 0, 40, 50, 60, 70, 80, 90, 100, 110, 110, 110, 30, 120, 75};
    for (int nKind = 0; nKind < 16; ++nKind)
        EXPECT_EQ(GetDefaultDynaVal(static_cast<uint8_t>(nKind)), expected[nKind]) << nKind;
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
