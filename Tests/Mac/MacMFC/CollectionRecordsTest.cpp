/*
 * Compares the runtime class records of six collection classes. CObList and CStringArray can be
 * created from their records, can be serialized and stand in the module's class list, while the
 * other four have a record that only names them and their base. The first test reads the records'
 * fields, and the second uses the records to make objects.
 */
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/MapPtrToPtr.h"
#include "Mac/MacMFC/MapStringToPtr.h"
#include "Mac/MacMFC/ObList.h"
#include "Mac/MacMFC/PtrArray.h"
#include "Mac/MacMFC/PtrList.h"
#include "Mac/MacMFC/StringArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace vq::test_collection_records {

namespace {

// Follows the linked list from its head and compares addresses rather than names, so a different
// record with an equal name would not count. An empty list gives false.
bool IsRegistered(const CRuntimeClass* pClass)
{
    for (auto* p = static_cast<const CRuntimeClass*>(AfxGetModuleState()->m_classList.GetHead()); p != nullptr;
         p = p->m_pNextClass) {
        if (p == pClass)
            return true;
    }
    return false;
}

TEST(CollectionRecordsTest, RecordsNameTheirKind)
{
    struct Case
    {
        const CRuntimeClass* record;
        const char* name;
        uint32_t schema;
        bool creatable;
        bool registered;
    };
    // In these rows schema 0 goes with a creation function and registration, and 0xFFFF with
    // neither.
    const Case cases[] = {
        {RUNTIME_CLASS(CObList), "CObList", 0, true, true},
        {RUNTIME_CLASS(CStringArray), "CStringArray", 0, true, true},
        {RUNTIME_CLASS(CPtrList), "CPtrList", 0xFFFF, false, false},
        {RUNTIME_CLASS(CPtrArray), "CPtrArray", 0xFFFF, false, false},
        {RUNTIME_CLASS(CMapPtrToPtr), "CMapPtrToPtr", 0xFFFF, false, false},
        {RUNTIME_CLASS(CMapStringToPtr), "CMapStringToPtr", 0xFFFF, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.record->m_lpszClassName, c.name);
        EXPECT_EQ(c.record->m_wSchema, c.schema) << c.name;
        EXPECT_EQ(c.record->m_pfnCreateObject != nullptr, c.creatable) << c.name;
        EXPECT_EQ(c.record->m_pClassInit != nullptr, c.registered) << c.name;
        EXPECT_EQ(IsRegistered(c.record), c.registered) << c.name;
        EXPECT_EQ(c.record->m_pBaseClass, RUNTIME_CLASS(CObject)) << c.name;
    }
}

TEST(CollectionRecordsTest, SerializableContainersAreCreatedByRecord)
{
    // CreateObject hands out a new object through its base pointer. The unique_ptr takes it over
    // at once, so it is deleted even if an ASSERT below ends the test.
    std::unique_ptr<CObject> list(RUNTIME_CLASS(CObList)->CreateObject());
    std::unique_ptr<CObject> strings(RUNTIME_CLASS(CStringArray)->CreateObject());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(strings, nullptr);
    EXPECT_TRUE(list->IsKindOf(RUNTIME_CLASS(CObList)));
    EXPECT_TRUE(list->IsSerializable());
    EXPECT_TRUE(strings->IsSerializable());
    // Made directly, because the record of this class has no creation function.
    CPtrList pointers;
    EXPECT_FALSE(pointers.IsSerializable());
}

} // namespace

} // namespace vq::test_collection_records
