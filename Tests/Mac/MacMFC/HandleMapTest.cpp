/*
 * Drives CHandleMap with a small wrapper class and checks when wrappers are made, reused and
 * destroyed. The map gets a construct and a destruct callback, which report through two globals: a
 * running count and the handle slots seen at destruction. The fixture resets both before each
 * test, so the expected counts start from zero.
 */
#include "Mac/MacMFC/HandleMap.h"

#include "Mac/MacMFC/Object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

namespace vq::test_handle_map {

namespace {

// A wrapper with room for two handles, as the two-handle wrappers of the window system have.
class CWrapper : public CObject
{
public:
    void* m_handles[2] = {nullptr, nullptr};
    int m_serial = 0;
};

CRuntimeClass g_wrapperClass = {"CWrapper",
                                static_cast<int32_t>(sizeof(CWrapper)),
                                CRuntimeClass::kNotSerializable,
                                nullptr,
                                RUNTIME_CLASS(CObject),
                                nullptr,
                                nullptr};

int g_constructed = 0;
// Handle slots each wrapper held when its destructor callback ran.
std::vector<std::vector<void*>> g_destroyedWithHandles;

void ConstructWrapper(CObject* pObject)
{
    // Placement new builds the wrapper in storage handed in by the caller, so that storage has to
    // hold a full CWrapper, not just its CObject base.
    CWrapper* pWrapper = ::new (static_cast<void*>(pObject)) CWrapper;
    pWrapper->m_serial = ++g_constructed;
}

void DestructWrapper(CObject* pObject)
{
    CWrapper* pWrapper = static_cast<CWrapper*>(pObject);
    // The slots are copied before the destructor ends the object's life. Only the destructor runs
    // here; the memory is not freed, as the construct callback did not allocate it.
    g_destroyedWithHandles.push_back({pWrapper->m_handles[0], pWrapper->m_handles[1]});
    pWrapper->~CWrapper();
}

// The offset is measured on a live object, from its CObject base to the first slot, because
// CWrapper has virtual functions and offsetof is not guaranteed for such a class.
std::size_t HandleOffset()
{
    CWrapper probe;
    return static_cast<std::size_t>(reinterpret_cast<char*>(&probe.m_handles[0])
                                    - reinterpret_cast<char*>(static_cast<CObject*>(&probe)));
}

void* Handle(uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

class HandleMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_constructed = 0;
        g_destroyedWithHandles.clear();
    }
};

TEST_F(HandleMapTest, TemporaryWrappersAreMadeOnceAndCarryTheirHandle)
{
    struct Case
    {
        const char* name;
        int handles;
        void* expectedSecondSlot;
    };
    // With two handles the same value goes into both slots; with one the second slot stays null.
    const Case cases[] = {
        {"one handle", 1, nullptr},
        {"two handles", 2, Handle(0x100)},
    };
    for (const Case& c : cases) {
        // The rows share one test, so the counters are reset by hand; otherwise the second row
        // would start at 2 and fail.
        SetUp();
        CHandleMap map(&g_wrapperClass, ConstructWrapper, DestructWrapper, HandleOffset(), c.handles);
        EXPECT_EQ(map.FromHandle(nullptr), nullptr) << c.name;
        EXPECT_EQ(g_constructed, 0) << c.name;

        CWrapper* pWrapper = static_cast<CWrapper*>(map.FromHandle(Handle(0x100)));
        ASSERT_NE(pWrapper, nullptr) << c.name;
        EXPECT_EQ(map.FromHandle(Handle(0x100)), pWrapper) << c.name;
        EXPECT_EQ(g_constructed, 1) << c.name;
        EXPECT_EQ(pWrapper->m_handles[0], Handle(0x100)) << c.name;
        EXPECT_EQ(pWrapper->m_handles[1], c.expectedSecondSlot) << c.name;

        EXPECT_NE(map.FromHandle(Handle(0x200)), pWrapper) << c.name;
        EXPECT_EQ(g_constructed, 2) << c.name;
        EXPECT_EQ(map.m_temporaryMap.GetCount(), 2) << c.name;
    }
}

TEST_F(HandleMapTest, PermanentWrappersWinOverTemporaryOnes)
{
    CHandleMap map(&g_wrapperClass, ConstructWrapper, DestructWrapper, HandleOffset(), 1);
    CWrapper permanent;
    map.m_permanentMap.SetAt(Handle(0x100), &permanent);
    EXPECT_EQ(map.FromHandle(Handle(0x100)), &permanent);
    EXPECT_EQ(g_constructed, 0);
    EXPECT_EQ(permanent.m_handles[0], nullptr) << "a permanent wrapper is not written to";
}

TEST_F(HandleMapTest, DeleteTempClearsTheHandlesBeforeDestroyingAndStartsAfresh)
{
    CHandleMap map(&g_wrapperClass, ConstructWrapper, DestructWrapper, HandleOffset(), 2);
    map.FromHandle(Handle(0x100));
    map.FromHandle(Handle(0x200));
    map.DeleteTemp();
    ASSERT_EQ(g_destroyedWithHandles.size(), 2u);
    for (const std::vector<void*>& handles : g_destroyedWithHandles)
        EXPECT_EQ(handles, (std::vector<void*>{nullptr, nullptr}));
    EXPECT_EQ(map.m_temporaryMap.GetCount(), 0);

    CWrapper* pWrapper = static_cast<CWrapper*>(map.FromHandle(Handle(0x100)));
    // The serial is compared rather than the address, since new storage may reuse the old address.
    // Two wrappers came before, so this one is number 3.
    EXPECT_EQ(pWrapper->m_serial, 3) << "a new wrapper after DeleteTemp";
    EXPECT_EQ(pWrapper->m_handles[0], Handle(0x100));
}

TEST_F(HandleMapTest, DestroyingTheMapDestroysItsTemporaryWrappers)
{
    {
        CHandleMap map(&g_wrapperClass, ConstructWrapper, DestructWrapper, HandleOffset(), 1);
        map.FromHandle(Handle(0x100));
        map.FromHandle(Handle(0x200));
        map.FromHandle(Handle(0x300));
    }
    // The inner block ended the map's life, so its destructor must have run the destruct callback
    // for all three by now.
    EXPECT_EQ(g_destroyedWithHandles.size(), 3u);
}

} // namespace

} // namespace vq::test_handle_map
