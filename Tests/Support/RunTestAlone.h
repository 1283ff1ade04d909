#pragma once
// Runs the current test again in a test process of its own, for what only a fresh program has
// (devices that open once a process, the settings of a first start), and takes its result.

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <gtest/gtest.h>

#include <string>

namespace vq::test {

inline std::string CurrentTestName()
{
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(pInfo->test_suite_name()) + "." + pInfo->name();
}

// Whether this process was started for the current test alone.
inline bool RunsTestAlone()
{
    return GTEST_FLAG_GET(filter) == CurrentTestName();
}

inline void RunCurrentTestAlone(int nTimeoutMs)
{
    QProcess alone;
    alone.setProcessChannelMode(QProcess::MergedChannels);
    alone.start(QCoreApplication::applicationFilePath(),
                {QString::fromStdString("--gtest_filter=" + CurrentTestName())});
    ASSERT_TRUE(alone.waitForFinished(nTimeoutMs));
    EXPECT_EQ(alone.exitCode(), 0) << alone.readAll().toStdString();
}

} // namespace vq::test
