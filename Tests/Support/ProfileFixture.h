#pragma once
// Gives a test the application names that the profile functions store under: the organisation
// "Tavorin" and an application name of the test's own, with an empty store. The names Qt had
// before come back afterwards.

#include "Mac/MacOthers/System/MacPreferences.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <string>

namespace vq::test {

class ProfileFixture : public ::testing::Test
{
protected:
    static constexpr const char* kOrganisation = "Tavorin";

    void SetUp() override
    {
        m_oldOrganisation = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        m_application = std::string("Profile ") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QCoreApplication::setOrganizationName(QString::fromUtf8(kOrganisation));
        QCoreApplication::setApplicationName(QString::fromUtf8(m_application.c_str()));
        Store().Clear();
    }

    void TearDown() override
    {
        QCoreApplication::setOrganizationName(m_oldOrganisation);
        QCoreApplication::setApplicationName(m_oldApplication);
    }

    // The store the profile functions write to, for looking behind them.
    CMacPreferences Store() const { return CMacPreferences(kOrganisation, m_application.c_str()); }
    const char* App() const { return m_application.c_str(); }

private:
    QString m_oldOrganisation;
    QString m_oldApplication;
    std::string m_application;
};

} // namespace vq::test
