#pragma once
// Runs the current test again in a test process of its own, for what only a fresh program has
// (devices that open once a process, the settings of a first start), and takes its result.

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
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

// The child runs the one test whatever shard this process is: a shard's variables passed on
// would give the test to one shard only, and the others' children would pass having run nothing.
inline QProcessEnvironment AloneEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    environment.remove(QStringLiteral("GTEST_SHARD_STATUS_FILE"));
    return environment;
}

inline void RunCurrentTestAlone(int nTimeoutMs)
{
    QProcess alone;
    alone.setProcessChannelMode(QProcess::MergedChannels);
    alone.setProcessEnvironment(AloneEnvironment());
    alone.start(QCoreApplication::applicationFilePath(),
                {QString::fromStdString("--gtest_filter=" + CurrentTestName()), QStringLiteral("--gtest_brief=0")});
    ASSERT_TRUE(alone.waitForFinished(nTimeoutMs));
    const std::string output = alone.readAll().toStdString();
    EXPECT_EQ(alone.exitCode(), 0) << output;
    // A child that found no test to run also ends with 0.
    EXPECT_NE(output.find("[==========] 1 test from 1 test suite ran."), std::string::npos) << output;
}

} // namespace vq::test
