/*
 * Tests small desktop helpers: cutting a path, cycling progress dots, judging dark mode, two fixed
 * answers and opening files. Several of them depend on state shared by the process, namely the
 * application palette, an environment variable and Qt's URL handlers. Those tests put their own
 * state in place, make the call, and then restore or remove it so that later tests are not
 * affected.
 */
#include "Mac/MacOthers/System/Gui/MacServices.h"

#include "Support/MessageCapture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include <string>

namespace {

TEST(MacServicesTest, PathRemoveFileSpecCutsAtTheLastSlash)
{
    struct Case
    {
        const char* path;
        const char* left;
        int result;
    };
    // The result is the index of the last slash, 6 for the first row. Zero is ambiguous: it comes
    // back both when there is no slash and the text stays, and when the only slash is at the start
    // and the text becomes empty.
    const Case cases[] = {
        {"/Users/score.zaz", "/Users", 6},
        {"a/b/c", "a/b", 3},
        {"score.zaz", "score.zaz", 0},
        {"/score.zaz", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        // The function cuts in place, so it gets a writable copy. The string object keeps its old
        // length, hence the comparison through c_str().
        std::string buffer = c.path;
        EXPECT_EQ(vq::PathRemoveFileSpec(buffer.data()), c.result) << c.path;
        EXPECT_STREQ(buffer.c_str(), c.left) << c.path;
    }
    EXPECT_EQ(vq::PathRemoveFileSpec(nullptr), 0);
}

TEST(MacServicesTest, TrailingDotsCycleUpToTheMaximum)
{
    struct Case
    {
        const char* text;
        int maximum;
        const char* expected;
    };
    // With a maximum of 4 the count runs 1, 2, 3 and back to 1, so four dots never appear. In the
    // row with \"v1.2.\" two dots are counted and removed, then three are appended.
    const Case cases[] = {
        {"Loading.", 4, "Loading.."},
        {"Loading..", 4, "Loading..."},
        {"Loading...", 4, "Loading."},
        {"Loading", 4, "Loading"},
        {"", 4, ""},
        {"v1.2.", 4, "v12..."},      // every dot counts and goes
        {"Loading.", 0, "Loading."}, // no count of dots to cycle through
    };
    for (const Case& c : cases)
        EXPECT_STREQ(vq::IncreaseNumberOfDots(c.text, c.maximum), c.expected) << c.text << " / " << c.maximum;
}

// A dark and a light application palette, and the one the test found, put back at the end.
class DarkModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_original = QGuiApplication::palette();
        // Only the window and its text colour differ from the original: 30 against 230 for dark,
        // 240 against 0 for light.
        m_dark = m_original;
        m_dark.setColor(QPalette::Window, QColor(30, 30, 30));
        m_dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        m_light = m_original;
        m_light.setColor(QPalette::Window, QColor(240, 240, 240));
        m_light.setColor(QPalette::WindowText, QColor(0, 0, 0));
    }
    void TearDown() override { QGuiApplication::setPalette(m_original); }

    QPalette m_original;
    QPalette m_dark;
    QPalette m_light;
};

TEST_F(DarkModeTest, DarkModeFollowsThePalette)
{
    const vq::test::ScopedEnvironment noAppearance(vq::kAppearanceVariable, nullptr);
    QGuiApplication::setPalette(m_dark);
    EXPECT_TRUE(vq::IsInDarkMode());
    QGuiApplication::setPalette(m_light);
    EXPECT_FALSE(vq::IsInDarkMode());
}

// The variable overrules the palette; an empty one leaves the palette to judge, and any other
// value is reported once and ignored.
TEST_F(DarkModeTest, AppearanceVariableOverrulesThePalette)
{
    struct Case
    {
        const char* value;
        bool bDarkPalette;
        bool bExpected;
        int nWarnings;
    };
    // The first two rows pair the value with the opposite palette, so the answer can come only
    // from the variable. Matching is case-sensitive: \"Dark\" is an unknown value, so the light
    // palette decides and one warning is logged.
    const Case cases[] = {
        {"dark", false, true, 0}, {"light", true, false, 0}, {"", true, true, 0},
        {"", false, false, 0},    {"Dark", false, false, 1}, {"purple", true, true, 1},
    };
    for (const Case& c : cases) {
        const vq::test::ScopedEnvironment appearance(vq::kAppearanceVariable, c.value);
        QGuiApplication::setPalette(c.bDarkPalette ? m_dark : m_light);
        const vq::test::ScopedMessageCapture capture;
        EXPECT_EQ(vq::IsInDarkMode(), c.bExpected) << '"' << c.value << '"';
        EXPECT_EQ(capture.Messages().size(), c.nWarnings) << '"' << c.value << '"';
    }
}

TEST(MacServicesTest, ServicesWithoutCounterpartAnswerTheirFixedValues)
{
    // The tests run without an X server: no keyboard state to read.
    EXPECT_FALSE(vq::IsCapslockOn());
    EXPECT_FALSE(vq::IsChromeOS());
}

// Takes the URLs the desktop would open, so that a test opens nothing for real.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Qt invokes the handler by its name, so this must remain a slot called open.
    void open(const QUrl& url) { urls.append(url); }
};

TEST(MacServicesTest, OpeningAFileNeverReadsItsPathAsUrlSyntax)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    // Read as a URL, # would start a fragment, ? a query, and %41 would turn into A. Each path
    // must come back from toLocalFile() unchanged.
    const char* paths[] = {"/tmp/plain.zaz", "/tmp/a#b?c%41 d.zaz", "/tmp/äö/score.zaz"};
    for (const char* path : paths)
        vq::Mac_OpenFile(path);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // Stops the test here on a wrong count, since the loop below indexes three entries.
    ASSERT_EQ(catcher.urls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(catcher.urls[i].isLocalFile()) << paths[i];
        EXPECT_EQ(catcher.urls[i].toLocalFile().toStdString(), paths[i]);
    }
}

} // namespace

#include "MacServicesTest.moc"
