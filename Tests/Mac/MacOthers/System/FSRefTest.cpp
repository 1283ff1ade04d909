/*
 * Checks that FSPathMakeRef makes a reference only for a path that exists, tells folders from
 * files, and answers a null path or null reference with a parameter error.
 */
#include "Mac/MacOthers/System/FSRef.h"

#include "Support/FileFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace {

TEST(FSRefTest, ReferencesNameExistingFilesAndFolders)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.path() + "/take 1.aiff";
    ASSERT_TRUE(vq::test::WriteFile(file));

    struct Case
    {
        QString path;
        vq::OSStatus status;
        bool isDirectory;
    };
    const Case cases[] = {
        {file, 0, false},
        {folder.path(), 0, true},
        {folder.path() + "/missing.aiff", vq::kFSRefFileNotFound, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        vq::FSRef ref;
        // Starts as the opposite of the expected answer, so a call that succeeds without writing
        // the flag fails the test.
        bool isDirectory = !c.isDirectory;
        EXPECT_EQ(vq::FSPathMakeRef(c.path.toUtf8().constData(), &ref, &isDirectory), c.status);
        if (c.status == 0) {
            EXPECT_EQ(ref.GetPath(), QDir(c.path).absolutePath().toStdString());
            EXPECT_EQ(isDirectory, c.isDirectory);
        } else {
            // A failed call must leave the reference without a path.
            EXPECT_TRUE(ref.GetPath().empty());
        }
    }
    vq::FSRef ref;
    EXPECT_EQ(vq::FSPathMakeRef(nullptr, &ref, nullptr), vq::kFSRefParamError);
    EXPECT_EQ(vq::FSPathMakeRef(file.toUtf8().constData(), nullptr, nullptr), vq::kFSRefParamError);
}

} // namespace
