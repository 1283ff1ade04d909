// The application's commands reached through their actions: the open commands with a recording
// file chooser, the scanner radio marks, the always-disabled and pending commands and the reset
// question.

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Support/ProfileFixture.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vq::test {
namespace {

class ApplicationCommandsTest : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        m_pApp = std::make_unique<CVelzaQuorn4App>(m_argc, m_argv);
        m_pApp->InitializeProperties();
        m_pApp->InitializeHiddenProperties();
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = m_pApp.get();
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(32949);
        if (pAction == nullptr
            || std::none_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                            [](const auto& pBundle) { return pBundle->type == VQQtAction::kApplication; }))
            CVelzaQuorn4App::RegisterActions();
        m_previousResponder = VQQtFileDialog::SetResponder([this](const VQQtFileDialog::Request& request) {
            m_requests.push_back(request);
            return VQQtFileDialog::Answer{};
        });
    }
    void TearDown() override
    {
        VQQtFileDialog::SetResponder(m_previousResponder);
        CGProperties::getInstance().m_pApp = m_pPrevious;
        m_pApp.reset();
        ProfileFixture::TearDown();
    }
    static VQQtAction* Refreshed(uint32_t nID)
    {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        if (pAction != nullptr)
            pAction->OnUpdateCommandUI();
        return pAction;
    }
    static void Run(uint32_t nID)
    {
        VQQtAction* pAction = Refreshed(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        pAction->trigger();
    }

    int m_argc = 1;
    char m_name[12] = "vq_ui_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<CVelzaQuorn4App> m_pApp;
    IPropertiesOwner* m_pPrevious = nullptr;
    VQQtFileDialog::Responder m_previousResponder;
    std::vector<VQQtFileDialog::Request> m_requests;
};

TEST_F(ApplicationCommandsTest, CommandsWithoutTargetOrOfferAreDisabled)
{
    for (const uint32_t nID : {32863U, 32867U, 32868U, 63530U, 32923U, 334U}) {
        VQQtAction* pAction = Refreshed(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        EXPECT_FALSE(pAction->isEnabled()) << nID;
    }
    for (const uint32_t nID : {57600U, 57601U, 32914U, 63528U, 35023U, 57664U, 356U, 648007U, 336U, 64526U, 32884U}) {
        VQQtAction* pAction = Refreshed(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        EXPECT_TRUE(pAction->isEnabled()) << nID;
    }
}

TEST_F(ApplicationCommandsTest, ReopenIsEnabledOnlyWithALastScore)
{
    EXPECT_FALSE(Refreshed(63529)->isEnabled());
    m_pApp->SetHiddenPropertyValue_string(265, "/tmp/none/Sonata.zaz");
    EXPECT_TRUE(Refreshed(63529)->isEnabled());
}

// The typed open commands choose the filter; a plain Open keeps the last choice.
TEST_F(ApplicationCommandsTest, OpenStartsInTheLastFolderWithTheTypedFilter)
{
    m_pApp->SetHiddenPropertyValue_string(266, "/tmp/scores/");
    struct Step
    {
        void (CVelzaQuorn4App::*pfnCommand)();
        int nFileType;
        const char* pszPreselected; // null: none of the listed filters
    };
    const Step steps[] = {
        {&CVelzaQuorn4App::OnFileOpen, 0, "All Files"},    {&CVelzaQuorn4App::OnFileOpenMidiConvert, 2, "MIDI Files"},
        {&CVelzaQuorn4App::OnFileOpen, 2, "MIDI Files"},   {&CVelzaQuorn4App::OnFileOpenImage, 3, nullptr},
        {&CVelzaQuorn4App::OnFileOpenZaz, 6, "All Files"},
    };
    for (const Step& step : steps) {
        m_requests.clear();
        ((*m_pApp).*step.pfnCommand)();
        ASSERT_EQ(m_requests.size(), 1U) << step.nFileType;
        const VQQtFileDialog::Request& request = m_requests.front();
        EXPECT_EQ(request.kind, VQQtFileDialog::Request::kOpenMany);
        EXPECT_EQ(request.startPath, QStringLiteral("/tmp/scores/"));
        EXPECT_EQ(m_pApp->GetHiddenPropertyValue_int(177), step.nFileType);
        if (step.pszPreselected != nullptr) {
            EXPECT_TRUE(request.selectedFilter.startsWith(QString::fromLatin1(step.pszPreselected)))
                << request.selectedFilter.toStdString();
        } else {
            EXPECT_FALSE(request.selectedFilter.startsWith(QStringLiteral("All Files")));
            EXPECT_FALSE(request.selectedFilter.startsWith(QStringLiteral("MIDI Files")));
        }
    }
    // A cancelled open-and-convert leaves its request for the next MIDI overview.
    EXPECT_NE(m_pApp->m_nAppFlags & 0x80000U, 0U);
}

TEST_F(ApplicationCommandsTest, ScannerRadioMarksFollowBitThree)
{
    EXPECT_TRUE(Refreshed(32949)->isChecked());
    EXPECT_FALSE(Refreshed(32950)->isChecked());
    Run(32950);
    EXPECT_EQ(m_pApp->GetHiddenPropertyValue_dword(208), 406U | 8U);
    EXPECT_FALSE(Refreshed(32949)->isChecked());
    EXPECT_TRUE(Refreshed(32950)->isChecked());
    Run(32949);
    EXPECT_EQ(m_pApp->GetHiddenPropertyValue_dword(208), 406U);
}

TEST_F(ApplicationCommandsTest, DisplayFormatsMarkTheChosenOne)
{
    EXPECT_TRUE(Refreshed(22417)->isChecked());
    EXPECT_FALSE(Refreshed(22416)->isChecked());
    EXPECT_TRUE(Refreshed(22414)->isChecked());
    EXPECT_FALSE(Refreshed(22415)->isChecked());
    Run(22416);
    Run(22415);
    EXPECT_EQ(m_pApp->GetHiddenPropertyValue_int(1282), 1);
    EXPECT_EQ(m_pApp->GetHiddenPropertyValue_int(1283), 0);
    EXPECT_FALSE(Refreshed(22417)->isChecked());
    EXPECT_TRUE(Refreshed(22416)->isChecked());
    EXPECT_FALSE(Refreshed(22414)->isChecked());
    EXPECT_TRUE(Refreshed(22415)->isChecked());
}

TEST_F(ApplicationCommandsTest, ResetWritesTheEntryOnlyWhenConfirmed)
{
    {
        ScriptedMessageBoxResponder boxes({2});
        Run(64526);
        ASSERT_EQ(boxes.Boxes().size(), 1U);
        EXPECT_EQ(boxes.Boxes()[0].type, 49U);
        EXPECT_EQ(m_pApp->GetProfileInt("ResetToFactoryDefault", "ResetToFactoryDefault", -7), -7);
    }
    ScriptedMessageBoxResponder boxes({1, 1});
    Run(64526);
    EXPECT_EQ(m_pApp->GetProfileInt("ResetToFactoryDefault", "ResetToFactoryDefault", -7), 1);
    ASSERT_EQ(boxes.Boxes().size(), 2U);
    EXPECT_EQ(boxes.Boxes()[1].text, "You must restart the application for the changes to take effect.");
    EXPECT_EQ(boxes.Boxes()[1].type, 64U);
}

} // namespace
} // namespace vq::test
