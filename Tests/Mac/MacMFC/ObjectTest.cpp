/*
 * Checks how class records answer questions of kind, create objects and cope with exceptions
 * thrown during creation. The small classes at the top cover the dynamic, creatable and
 * serializable macro levels, and their records drive the kind, cast and creation tests. The
 * throwing tests instead wrap a throwing creator function in a local record, then look at what
 * CreateObject returns, at the counter g_nDestroyed and at the head of the exception chain. Their
 * fixture resets the counter and expects an empty chain before and after.
 */
#include "Mac/MacMFC/Object.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Exception.h"
#include "Support/CountingException.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace vq::test_object {

class CShape : public CObject
{
    // This level gives the class a record without a creator, so CreateObject on the CShape record
    // yields null.
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CDrawing : public CObject
{
    DECLARE_SERIAL(CDrawing)
};
// Schema 0 is a real schema number, so CDrawing counts as serializable. Classes without
// serialization carry 0xFFFF instead, as the hand-made records here do.
IMPLEMENT_SERIAL(CDrawing, CObject, 0)

namespace {

// A record that carries the name of CShape but is another class.
CRuntimeClass g_otherShapeClass = {"CShape", 8, 0xFFFF, nullptr, RUNTIME_CLASS(CObject), nullptr, nullptr};

TEST(ObjectKindTest, IsKindOfWalksTheBaseRecordsByAddress)
{
    CShape shape;
    CCircle circle;
    CDrawing drawing;
    struct Case
    {
        const char* name;
        const CObject* object;
        const CRuntimeClass* record;
        bool expected;
    };
    // Two rows guard the walk itself. Comparing class names instead of addresses would wrongly
    // accept g_otherShapeClass for a circle, and a walk that compared the null base at its end
    // would wrongly accept the null record.
    const Case cases[] = {
        {"circle of its own class", &circle, RUNTIME_CLASS(CCircle), true},
        {"circle of its base", &circle, RUNTIME_CLASS(CShape), true},
        {"circle of the root", &circle, RUNTIME_CLASS(CObject), true},
        {"shape of a derived class", &shape, RUNTIME_CLASS(CCircle), false},
        {"circle of an unrelated class", &circle, RUNTIME_CLASS(CDrawing), false},
        {"circle of a record with its base's name", &circle, &g_otherShapeClass, false},
        {"null record", &circle, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object->IsKindOf(c.record), c.expected) << c.name;

    EXPECT_TRUE(RUNTIME_CLASS(CCircle)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
    EXPECT_FALSE(RUNTIME_CLASS(CCircle)->IsDerivedFrom(nullptr));
}

TEST(ObjectKindTest, DownCasts)
{
    CCircle circle;
    CDrawing drawing;
    EXPECT_EQ(AfxDynamicDownCast(RUNTIME_CLASS(CShape), &circle), &circle);
    EXPECT_EQ(AfxDynamicDownCast(RUNTIME_CLASS(CShape), &drawing), nullptr);
    EXPECT_EQ(AfxDynamicDownCast(RUNTIME_CLASS(CShape), nullptr), nullptr);
    // The static form trusts its caller.
    EXPECT_EQ(AfxStaticDownCast(RUNTIME_CLASS(CShape), &drawing), &drawing);
}

TEST(ObjectKindTest, SerializableClassesHaveSchemaZeroAndAreRegistered)
{
    CCircle circle;
    CDrawing drawing;
    EXPECT_FALSE(circle.IsSerializable());
    EXPECT_TRUE(drawing.IsSerializable());

    const CSimpleList& classes = AfxGetModuleState()->m_classList;
    bool bFound = false;
    // The list links the records themselves, so an entry can be compared directly with the address
    // of the CDrawing record.
    for (void* p = classes.GetHead(); p != nullptr; p = classes.GetNext(p))
        bFound = bFound || p == RUNTIME_CLASS(CDrawing);
    EXPECT_TRUE(bFound);
}

TEST(CreateObjectTest, CreatesThroughTheCreatorOnly)
{
    std::unique_ptr<CObject> pCircle(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(pCircle, nullptr);
    EXPECT_EQ(pCircle->GetRuntimeClass(), RUNTIME_CLASS(CCircle));

    std::unique_ptr<CObject> pDrawing(RUNTIME_CLASS(CDrawing)->CreateObject());
    ASSERT_NE(pDrawing, nullptr);
    EXPECT_TRUE(pDrawing->IsKindOf(RUNTIME_CLASS(CDrawing)));

    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    // Lookup by name gives null for CCircle although its record has a working creator, as the
    // first lines of this test show. Code that needs such a class must go through its record.
    EXPECT_EQ(CRuntimeClass::CreateObject("CCircle"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CCircle"), nullptr);
}

int g_nDestroyed = 0;

CObject* ThrowAutoDeleted()
{
    // Thrown by pointer, so somebody has to delete the object. The flag true leaves that to the
    // framework's cleanup, and the counter shows whether it happened.
    throw static_cast<CException*>(new test::CountingException(true, &g_nDestroyed));
}

// Keeps the address of the exception made without auto-delete, because CreateObject swallows the
// throw and the test must still delete the object.
test::CountingException* g_pKept = nullptr;

CObject* ThrowKept()
{
    g_pKept = new test::CountingException(false, &g_nDestroyed);
    throw static_cast<CException*>(g_pKept);
}

CObject* ThrowForeign()
{
    throw std::runtime_error("not the framework's");
}

CRuntimeClass MakeRecord(CObject* (*pfnCreate)())
{
    // The creator is the only part that varies. The record is built on the test's stack and used
    // directly, not found by name.
    return {"CThrowing", 8, 0xFFFF, pfnCreate, RUNTIME_CLASS(CObject), nullptr, nullptr};
}

class CreateObjectThrowingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nDestroyed = 0;
        ASSERT_EQ(*AfxGetExceptionContext(), nullptr);
    }
    // Frames are linked by address, so one left in the chain after its scope ended would point
    // into dead stack memory.
    void TearDown() override { EXPECT_EQ(*AfxGetExceptionContext(), nullptr) << "a frame was left in the chain"; }
};

TEST_F(CreateObjectThrowingTest, FrameworkExceptionIsDeletedAndGivesNull)
{
    CRuntimeClass record = MakeRecord(ThrowAutoDeleted);
    EXPECT_EQ(record.CreateObject(), nullptr);
    EXPECT_EQ(g_nDestroyed, 1);
}

TEST_F(CreateObjectThrowingTest, ExceptionWithoutAutoDeleteStaysWithItsOwner)
{
    CRuntimeClass record = MakeRecord(ThrowKept);
    EXPECT_EQ(record.CreateObject(), nullptr);
    EXPECT_EQ(g_nDestroyed, 0);
    delete g_pKept;
}

TEST_F(CreateObjectThrowingTest, OtherExceptionsPropagateAndUnlinkTheFrame)
{
    CRuntimeClass record = MakeRecord(ThrowForeign);
    // A foreign exception must not be turned into null. The frame CreateObject linked still has to
    // go while the stack unwinds, which TearDown verifies.
    EXPECT_THROW(record.CreateObject(), std::runtime_error);
}

TEST_F(CreateObjectThrowingTest, InnerFrameLeavesTheOuterFrameAndItsException)
{
    int nOuterDestroyed = 0;
    {
        AFX_EXCEPTION_LINK outer;
        // Puts a pending exception in the outer frame, so that a cleanup in CreateObject reaching
        // one frame too far would show in nOuterDestroyed.
        outer.m_pException = new test::CountingException(true, &nOuterDestroyed);
        CRuntimeClass record = MakeRecord(ThrowAutoDeleted);
        EXPECT_EQ(record.CreateObject(), nullptr);
        EXPECT_EQ(*AfxGetExceptionContext(), &outer);
        EXPECT_EQ(nOuterDestroyed, 0);
        AfxTryCleanup();
    }
    // Read after the block has closed, when both the cleanup call and the lifetime of outer are
    // over, so the count covers both: one deletion in total.
    EXPECT_EQ(nOuterDestroyed, 1);
}

} // namespace
} // namespace vq::test_object
