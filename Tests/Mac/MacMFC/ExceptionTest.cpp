/*
 * Covers the exception classes from several sides: their runtime records, who deletes them, the
 * messages they give, and the mapping of system error codes to causes. Thrown exceptions are
 * caught by pointer and released with Delete, while those built on the stack are only queried. The
 * frame tests work on a shared list of try frames: a frame links itself in when it is built and
 * leaves the list on cleanup or destruction, so the list has to be empty around each test.
 */
#include "Mac/MacMFC/Exception.h"

#include "ResourceTables/StringTable.h"
#include "Support/CountingException.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace vq {
namespace {

// A simple exception without a record of its own.
class CPlainSimpleException : public CSimpleException
{};

TEST(ExceptionClassTest, RecordsAndKinds)
{
    CUserException user;
    CResourceException resource;
    CArchiveException archive;
    CFileException file;
    CPlainSimpleException plain;
    struct Case
    {
        const char* name;
        const CObject* object;
        const CRuntimeClass* record;
        const char* className;
    };
    // A class without a record of its own reports that of the nearest base that has one. For the
    // plain class this is CException, so CSimpleException does not appear.
    const Case cases[] = {
        {"user", &user, RUNTIME_CLASS(CUserException), "CUserException"},
        {"resource", &resource, RUNTIME_CLASS(CResourceException), "CResourceException"},
        {"archive", &archive, RUNTIME_CLASS(CArchiveException), "CArchiveException"},
        {"file", &file, RUNTIME_CLASS(CFileException), "CFileException"},
        {"simple", &plain, RUNTIME_CLASS(CException), "CException"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->GetRuntimeClass(), c.record) << c.name;
        EXPECT_STREQ(c.record->m_lpszClassName, c.className) << c.name;
        EXPECT_TRUE(c.object->IsKindOf(RUNTIME_CLASS(CException))) << c.name;
        EXPECT_FALSE(c.object->IsSerializable()) << c.name;
        // Without a create function the record cannot make an object, which fits the class not
        // being serializable.
        EXPECT_EQ(c.record->m_pfnCreateObject, nullptr) << c.name;
    }
    EXPECT_EQ(RUNTIME_CLASS(CUserException)->m_pBaseClass, RUNTIME_CLASS(CException));
    EXPECT_EQ(RUNTIME_CLASS(CException)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_FALSE(user.IsKindOf(RUNTIME_CLASS(CFileException)));
}

TEST(ExceptionDeleteTest, DeletesOnlyAutoDeletedExceptions)
{
    int nDestroyed = 0;
    (new test::CountingException(true, &nDestroyed))->Delete();
    EXPECT_EQ(nDestroyed, 1);

    // Built without auto-delete, so Delete leaves the object alone and the count stays at 1. Its
    // owner destroys it with reset, which brings the count to 2.
    auto pKept = std::make_unique<test::CountingException>(false, &nDestroyed);
    pKept->Delete();
    EXPECT_EQ(nDestroyed, 1);
    pKept.reset();
    EXPECT_EQ(nDestroyed, 2);
}

TEST(ExceptionMessageTest, BaseAndSimpleExceptionsGiveEmptyMessages)
{
    int nDestroyed = 0;
    // Lives on the stack although it is marked for auto-delete, so Delete must not be called on
    // it.
    test::CountingException base(true, &nDestroyed);
    CUserException user;
    struct Case
    {
        const char* name;
        CException* exception;
    };
    for (const Case& c : {Case{"base", &base}, Case{"user", &user}}) {
        // Filled beforehand, so the checks can tell a buffer and help id that were cleared from
        // ones left alone.
        char szBuffer[8] = "xxxxxxx";
        unsigned int nHelp = 99;
        EXPECT_FALSE(c.exception->GetErrorMessage(szBuffer, sizeof szBuffer, &nHelp)) << c.name;
        EXPECT_STREQ(szBuffer, "") << c.name;
        EXPECT_EQ(nHelp, 0u) << c.name;
        EXPECT_EQ(c.exception->ReportError(), 0) << c.name;
    }

    char szBuffer[8] = "xxxxxxx";
    // With no room or no buffer the call fails before writing, so the old contents stay.
    EXPECT_FALSE(user.GetErrorMessage(szBuffer, 0));
    EXPECT_FALSE(user.GetErrorMessage(nullptr, 8));
    EXPECT_STREQ(szBuffer, "xxxxxxx");

    // A loaded message is cut to the buffer.
    user.m_bLoaded = 1;
    std::strcpy(user.m_szMessage, "Cancelled");
    // A size of 4 leaves three characters and the terminator, so "Cancelled" becomes "Can".
    EXPECT_TRUE(user.GetErrorMessage(szBuffer, 4));
    EXPECT_STREQ(szBuffer, "Can");
}

// Checks before and after each test that no frame is linked. A frame left behind would be a
// pointer to a stack object that is gone.
class ExceptionFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(*AfxGetExceptionContext(), nullptr); }
    void TearDown() override { EXPECT_EQ(*AfxGetExceptionContext(), nullptr); }
};

TEST_F(ExceptionFrameTest, FramesChainNewestFirstAndCleanUpDeletesTheHeldException)
{
    int nDestroyed = 0;
    AFX_EXCEPTION_LINK outer;
    // The outer frame holds an exception, so the test can see which cleanup deletes it.
    outer.m_pException = new test::CountingException(true, &nDestroyed);
    {
        AFX_EXCEPTION_LINK inner;
        EXPECT_EQ(*AfxGetExceptionContext(), &inner);
        EXPECT_EQ(inner.m_pLinkPrev, &outer);
        EXPECT_EQ(inner.m_pException, nullptr);
        // Cleanup takes only the newest frame. The inner one holds no exception, so nothing is
        // destroyed and the outer frame becomes the head.
        AfxTryCleanup();
        EXPECT_EQ(*AfxGetExceptionContext(), &outer);
        EXPECT_EQ(nDestroyed, 0);
    }
    // The inner frame was already unlinked when its destructor ran, and that must not take the
    // outer one off as well.
    EXPECT_EQ(*AfxGetExceptionContext(), &outer);
    // Now the outer frame is the newest, so its exception is deleted with it.
    AfxTryCleanup();
    EXPECT_EQ(nDestroyed, 1);
    EXPECT_EQ(*AfxGetExceptionContext(), nullptr);
}

TEST_F(ExceptionFrameTest, BlockLeftByAnotherExceptionUnlinksItsFrame)
{
    // Unwinding destroys the link without any cleanup call. The check that the list is empty again
    // is made in TearDown.
    EXPECT_THROW(
        {
            AFX_EXCEPTION_LINK link;
            throw std::runtime_error("passes through");
        },
        std::runtime_error);
}

TEST(ArchiveExceptionTest, ThrowCarriesCauseAndNameButNoMessage)
{
    try {
        AfxThrowArchiveException(CArchiveException::endOfFile, "/tmp/a.zaz");
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, 3);
        EXPECT_EQ(e->m_strFileName, "/tmp/a.zaz");
        char szBuffer[8] = "xxxxxxx";
        unsigned int nHelp = 99;
        // Unlike a simple exception, this one leaves the buffer and the help id untouched when it
        // has no message.
        EXPECT_FALSE(e->GetErrorMessage(szBuffer, sizeof szBuffer, &nHelp));
        EXPECT_STREQ(szBuffer, "xxxxxxx");
        EXPECT_EQ(nHelp, 99u);
        e->Delete();
    }
}

TEST(FileExceptionTest, OsErrorCodesMapToCauses)
{
    struct Case
    {
        int cause;
        std::initializer_list<int32_t> codes;
    };
    // Causes are given as plain numbers, so renumbering the enumeration would show up here. Code 0
    // alone gives cause 0, while -1 falls under cause 1.
    const Case cases[] = {
        {0, {0}},
        {1, {1, 7, 998, 1000, -1}},
        {2, {2, 6, 18, 107}},
        {3, {3, 15, 17, 34, 52, 53, 55, 67, 70, 85, 111, 123, 124, 125, 144, 154, 161, 206, 208, 267}},
        {4, {4, 36, 68, 113}},
        {5, {5, 12, 19, 29, 54, 58, 64, 65, 71, 80, 82, 86, 170, 183, 999}},
        {6, {11, 26, 60, 66, 114, 182, 191, 193}},
        {7, {16, 145}},
        {8, {62}},
        {9, {24, 25, 27, 30, 131, 132}},
        {10, {20, 21, 22, 23, 57, 59, 88, 117, 995, 996, 997}},
        {11, {32}},
        {12, {33, 108, 167}},
        {13, {39, 112}},
        {14, {38}},
    };
    for (const Case& c : cases) {
        for (int32_t code : c.codes)
            EXPECT_EQ(CFileException::OsErrorToException(code), c.cause) << "OS error " << code;
    }
}

TEST(FileExceptionTest, ErrnoValuesMapToCauses)
{
    struct Case
    {
        const char* name;
        int nErrno;
        int cause;
    };
    // Errno values are taken by name because their numbers differ between platforms. Zero gives
    // cause 1 here, whereas the OS error mapping gives 0 for it.
    const Case cases[] = {
        {"EPERM", EPERM, 5},   {"EACCES", EACCES, 5},  {"ENOENT", ENOENT, 2}, {"ENFILE", ENFILE, 2},
        {"EIO", EIO, 10},      {"EINVAL", EINVAL, 10}, {"EBADF", EBADF, 6},   {"EDEADLK", EDEADLK, 11},
        {"EMFILE", EMFILE, 4}, {"ENOSPC", ENOSPC, 13}, {"EAGAIN", EAGAIN, 1}, {"EEXIST", EEXIST, 1},
        {"0", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileException::ErrnoToException(c.nErrno), c.cause) << c.name;
}

TEST(FileExceptionTest, ThrowOsErrorThrowsOnlyForAnError)
{
    EXPECT_NO_THROW(CFileException::ThrowOsError(0, "/tmp/x"));
    // ThrowErrno returns normally even for ENOENT, so the code after such a call still runs.
    EXPECT_NO_THROW(CFileException::ThrowErrno(ENOENT, "/tmp/x"));
    try {
        CFileException::ThrowOsError(32, "/tmp/x");
        ADD_FAILURE() << "nothing thrown";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::sharingViolation);
        // The raw code is kept next to the cause it was mapped to: 32 gives sharingViolation,
        // number 11 in the mapping table.
        EXPECT_EQ(e->m_lOsError, 32);
        EXPECT_EQ(e->m_strFileName, "/tmp/x");
        e->Delete();
    }

    // A default exception has cause 0 and the OS error -1, so -1 means that no code was recorded
    // and 0 is not used for that.
    const CFileException empty;
    EXPECT_EQ(empty.m_cause, 0);
    EXPECT_EQ(empty.m_lOsError, -1);
    EXPECT_TRUE(empty.m_strFileName.IsEmpty());
}

// The message the string table gives for a cause with %1 replaced by the name.
std::string ExpectedFileMessage(int cause, const std::string& name)
{
    // Message ids follow the causes in order, starting at kFirstMessageID, so cause 2 is found two
    // places after it.
    std::string message = GetMFCString(CFileException::kFirstMessageID + cause).ToStdString();
    // The search goes on behind the inserted name, so a name that itself contains %1 is not
    // expanded again and cannot loop forever.
    for (std::size_t pos = message.find("%1"); pos != std::string::npos; pos = message.find("%1", pos + name.size()))
        message.replace(pos, 2, name);
    return message;
}

TEST(FileExceptionTest, ErrorMessageComesFromTheStringTable)
{
    // Used in place of the name when the exception has none, as in the accessDenied row.
    const std::string unnamed = GetMFCString(CFileException::kUnnamedFileID).ToStdString();
    struct Case
    {
        int cause;
        const char* fileName;
        std::string expected;
    };
    const Case cases[] = {
        {CFileException::fileNotFound, "/tmp/song.zaz", ExpectedFileMessage(2, "/tmp/song.zaz")},
        {CFileException::accessDenied, "", ExpectedFileMessage(5, unnamed)},
        {CFileException::endOfFile, "b", ExpectedFileMessage(14, "b")},
    };
    for (const Case& c : cases) {
        CFileException e(c.cause, -1, c.fileName);
        char szBuffer[512];
        unsigned int nHelp = 0;
        EXPECT_TRUE(e.GetErrorMessage(szBuffer, sizeof szBuffer, &nHelp)) << c.cause;
        EXPECT_EQ(szBuffer, c.expected) << c.cause;
        // The help id is a fixed base plus the cause, so fileNotFound, cause 2, gives 0xF1A2.
        EXPECT_EQ(nHelp, 0xF1A0u + c.cause) << c.cause;

        // Four bytes hold three characters and the terminator. Cutting the message short still
        // counts as success.
        char szShort[4] = "xxx";
        EXPECT_TRUE(e.GetErrorMessage(szShort, sizeof szShort)) << c.cause;
        EXPECT_EQ(szShort, c.expected.substr(0, 3)) << c.cause;
    }
}

TEST(FileExceptionTest, ErrorMessageIntoTinyBuffers)
{
    CFileException e(CFileException::fileNotFound);
    char szBuffer[4] = "xxx";
    unsigned int nHelp = 99;
    EXPECT_FALSE(e.GetErrorMessage(szBuffer, 0, &nHelp));
    EXPECT_STREQ(szBuffer, "xxx");
    // A refused call leaves the help id alone too, whereas a simple exception without a message
    // sets it to 0.
    EXPECT_EQ(nHelp, 99u);
    EXPECT_FALSE(e.GetErrorMessage(nullptr, 4));

    // One byte has room for the terminator only. The call still succeeds, and the x after it shows
    // that nothing is written past the given size.
    EXPECT_TRUE(e.GetErrorMessage(szBuffer, 1));
    EXPECT_EQ(szBuffer[0], '\0');
    EXPECT_EQ(szBuffer[1], 'x');
}

} // namespace
} // namespace vq
