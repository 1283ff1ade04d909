#pragma once
// Runs the program's start-up inside a test: the application's names, an empty settings store
// and a temporary data folder, and an answerer for the dialogs start-up shows (language
// question, About box, task window, message boxes) that records which came in what order.

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "UI/LanguageManager.h"
#include "UI/Startup/Threading.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace vq::test {

class StartupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldOrganisation = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QString::fromLatin1(CVelzaQuorn4App::kOrganisation));
        QCoreApplication::setApplicationName(QString::fromLatin1(CVelzaQuorn4App::kAppName));
        m_pDataHome = std::make_unique<ScopedEnvironment>("XDG_DATA_HOME", m_dataHome.path().toUtf8().constData());
        Store().Clear();
        InitThreading();
    }

    void TearDown() override
    {
        m_pApp.reset();
        // Start-up opens the output devices through the instrument manager: the next test's
        // start-up makes its own, on its own settings.
        delete CMidiInstrumentManager::m_pInstance;
        Store().Clear();
        CLanguageManager::SetTranslationsFolder(QString::fromLatin1(CLanguageManager::kDefaultTranslationsFolder));
        m_pDataHome.reset();
        QCoreApplication::setOrganizationName(m_oldOrganisation);
        QCoreApplication::setApplicationName(m_oldApplication);
    }

    static CMacPreferences Store()
    {
        return CMacPreferences(CVelzaQuorn4App::kOrganisation, CVelzaQuorn4App::kAppName);
    }

    CVelzaQuorn4App& MakeApp()
    {
        m_pApp.reset();
        m_pApp = std::make_unique<CVelzaQuorn4App>(m_argc, m_argv);
        return *m_pApp;
    }
    // The application with both property sets read, for a test to change settings before start.
    CVelzaQuorn4App& MakeAppWithProperties()
    {
        CVelzaQuorn4App& app = MakeApp();
        app.InitializeProperties();
        app.InitializeHiddenProperties();
        return app;
    }

    // Answers the next dialogs, one step each: the language question with m_answerLanguage
    // (OK, or Cancel when m_bCancelLanguage), the About box with OK, the task window with its
    // close button, a message box with OK; each dialog's object name is recorded.
    ModalDriver::Step Answer()
    {
        return [this](QDialog* pDialog) {
            m_seen.push_back(pDialog->objectName());
            if (m_onDialog)
                m_onDialog(pDialog);
            if (auto* pBox = qobject_cast<QMessageBox*>(pDialog)) {
                m_seen.back() = QStringLiteral("QMessageBox");
                pBox->done(QMessageBox::Ok);
                return;
            }
            if (pDialog->objectName() == QLatin1String("CTaskDlg")) {
                pDialog->findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
                return;
            }
            if (auto* pCombo = pDialog->findChild<QComboBox*>(QStringLiteral("comboLanguage")))
                pCombo->setCurrentText(m_answerLanguage);
            auto* pButtons = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* pButton = pButtons->button(m_bCancelLanguage && pDialog->objectName() == "CLanguageSettingsDlg"
                                                        ? QDialogButtonBox::Cancel
                                                        : QDialogButtonBox::Ok);
            pButton->click();
        };
    }
    std::deque<ModalDriver::Step> Answers(int nCount)
    {
        std::deque<ModalDriver::Step> steps;
        for (int i = 0; i < nCount; ++i)
            steps.push_back(Answer());
        return steps;
    }

    // Start-up, answering up to nDialogs dialogs, then the event loop until the start task ran.
    bool Start(CVelzaQuorn4App& app, int nDialogs)
    {
        ModalDriver driver(Answers(nDialogs));
        const bool bResult = app.InitInstance();
        // The start task (welcome screen and task window) runs from the event loop.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_FALSE(driver.TimedOut());
        return bResult;
    }

    QTemporaryDir m_dataHome;
    std::unique_ptr<CVelzaQuorn4App> m_pApp;
    std::vector<QString> m_seen;
    QString m_answerLanguage = QStringLiteral("English");
    bool m_bCancelLanguage = false;
    std::function<void(QDialog*)> m_onDialog;

private:
    std::unique_ptr<ScopedEnvironment> m_pDataHome;
    QString m_oldOrganisation;
    QString m_oldApplication;
    int m_argc = 1;
    char m_name[16] = "vq_ui_tests";
    char* m_argv[2] = {m_name, nullptr};
};

} // namespace vq::test
