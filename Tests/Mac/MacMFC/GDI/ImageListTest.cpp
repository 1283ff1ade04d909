/*
 * Pins down an image list that holds a handle but no images. The create and delete calls fail and
 * handle lookups give null, while Attach and Detach store and return a value without using it. The
 * class record can still create an instance.
 */
#include "Mac/MacMFC/GDI/ImageList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace vq::test_image_list {

namespace {

// Makes a handle from a plain number. It points to no real image list, which works because the
// tests only compare it or pass it to calls that do not follow it.
HIMAGELIST Handle(uintptr_t value)
{
    return reinterpret_cast<HIMAGELIST>(value);
}

TEST(ImageListTest, ItsClassRecordCreatesButIsNotRegistered)
{
    const CRuntimeClass* pRecord = RUNTIME_CLASS(CImageList);
    EXPECT_STREQ(pRecord->m_lpszClassName, "CImageList");
    EXPECT_EQ(pRecord->m_wSchema, 0xFFFFu);
    EXPECT_NE(pRecord->m_pfnCreateObject, nullptr);
    EXPECT_EQ(pRecord->m_pClassInit, nullptr);
    EXPECT_EQ(pRecord->m_pBaseClass, RUNTIME_CLASS(CObject));
}

TEST(ImageListTest, EveryImageOperationFails)
{
    CImageList list;
    CImageList other;
    // Each call is wrapped in a lambda so that overloads with different arguments fit one table
    // and a failure prints its name.
    struct Case
    {
        const char* name;
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"Create by size", [&] { return list.Create(16, 16, 0, 4, 4); }},
        {"Create by bitmap id", [&] { return list.Create(100u, 16, 4, 0xFF00FFu); }},
        {"Create by bitmap name", [&] { return list.Create("TOOLBAR", 16, 4, 0xFF00FFu); }},
        {"Create by merging", [&] { return list.Create(other, 0, other, 0, 0, 0); }},
        {"DeleteImageList", [&] { return list.DeleteImageList(); }},
        {"Attach of null", [&] { return list.Attach(nullptr); }},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.call()) << c.name;
    // None of the failed calls may leave a handle behind.
    EXPECT_EQ(list.m_hImageList, nullptr);
    EXPECT_EQ(CImageList::FromHandle(Handle(0x10)), nullptr);
    EXPECT_EQ(CImageList::FromHandlePermanent(Handle(0x10)), nullptr);
    EXPECT_EQ(afxMapHIMAGELIST(true), nullptr);
}

TEST(ImageListTest, AttachAndDetachOnlyKeepTheHandle)
{
    CImageList list;
    EXPECT_TRUE(list.Attach(Handle(0x10)));
    EXPECT_EQ(list.m_hImageList, Handle(0x10));
    EXPECT_EQ(list.Detach(), Handle(0x10));
    EXPECT_EQ(list.m_hImageList, nullptr);
    // Detach clears the handle as it returns it, so a second call gives null.
    EXPECT_EQ(list.Detach(), nullptr);
}

TEST(ImageListTest, IsCreatableByRecord)
{
    // CreateObject returns a new object through its base class, so the unique_ptr deletes it and
    // the runtime class is what proves its real type.
    std::unique_ptr<CObject> object(RUNTIME_CLASS(CImageList)->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CImageList));
}

} // namespace

} // namespace vq::test_image_list
