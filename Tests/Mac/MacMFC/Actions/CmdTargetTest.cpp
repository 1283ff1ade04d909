/*
 * Exercises the message-map lookup and handler dispatch of CCmdTarget with small targets whose
 * handlers append a line to m_calls, so that a test can compare both the returned answer and which
 * handlers ran. CBaseTarget and CDerivedTarget form a two-level chain of maps that OnCmdMsg and
 * ProcessCommand search, the derived table first. CShapeTarget bypasses the maps: its handlers go
 * straight to _AfxDispatchCmdMsg together with a signature code. Table-driven tests build a new
 * target for each case, so no recorded call carries over into the next one.
 */
#include "Mac/MacMFC/Actions/CmdTarget.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test_cmdtarget {

// The ids differ in which entries they have: kIdOpen is in both maps, kIdBaseOnly is in the base
// map alone, and kIdUpdateOnly has an update entry but no command entry. Each lookup rule can so
// be tested by itself.
enum : unsigned int
{
    kIdOpen = 100,
    kIdBaseOnly = 101,
    kIdUpdateOnly = 102,
    kIdEx = 103,
    kIdControl = 104,
    kIdNoHandler = 105,
    // Both ends belong to the range, so it covers the ten ids 200 to 209.
    kIdRangeFirst = 200,
    kIdRangeLast = 209,
    kIdNotify = 300,
};

// The three codes differ from each other and from 0, the code of a plain command, so a match on
// the wrong code shows up as a wrong call.
constexpr uint32_t kNotifyCode = 7;
constexpr uint32_t kReflectedCode = 5;
constexpr uint32_t kControlCode = 3;

class CBaseTarget : public CCmdTarget
{
public:
    // Handlers of the derived class write to the same vector, so its text tells which level of the
    // chain supplied the entry.
    std::vector<std::string> m_calls;

    virtual void OnOpen() { m_calls.push_back("base open"); }
    virtual void OnBaseOnly() { m_calls.push_back("base only"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_COMMAND(kIdOpen, OnOpen)
ON_COMMAND(kIdBaseOnly, OnBaseOnly)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget
{
public:
    // When set, OnUpdateOpen asks for the route to go on, and OnCmdMsg then answers false although
    // the handler ran.
    bool m_bContinueRouting = false;

    virtual void OnDerivedOpen() { m_calls.push_back("derived open"); }
    virtual void OnUpdateOpen(CCmdUI* pCmdUI)
    {
        m_calls.push_back("update open");
        if (m_bContinueRouting)
            pCmdUI->m_bContinueRouting = 1;
    }
    virtual void OnUpdateOnly(CCmdUI*) { m_calls.push_back("update only"); }
    virtual void OnRangeFirst() { m_calls.push_back("range first"); }
    virtual void OnRange(unsigned int nID) { m_calls.push_back("range " + std::to_string(nID)); }
    virtual void OnUpdateRange(CCmdUI*, unsigned int nID) { m_calls.push_back("update range " + std::to_string(nID)); }
    // Answers false after recording the call, so the test can tell "the handler ran" apart from
    // "the command counts as handled".
    virtual bool OnEx(unsigned int nID)
    {
        m_calls.push_back("ex " + std::to_string(nID));
        return false;
    }
    virtual void OnControl() { m_calls.push_back("control"); }
    // Reads the code from the header and writes through pResult, so whoever sends the notification
    // must supply valid pointers for both.
    virtual void OnNotify(tagNMHDR* pHeader, int64_t* pResult)
    {
        m_calls.push_back("notify " + std::to_string(pHeader->code));
        *pResult = 42;
    }
    virtual void OnReflected() { m_calls.push_back("reflected"); }

    DECLARE_MESSAGE_MAP()
};

// Order matters here. The single entry for id 200 stands before the range 200 to 209, so 200
// reaches OnRangeFirst while 203 reaches OnRange; with the two swapped, 200 would be recorded as
// "range 200". An id with no match here, such as kIdBaseOnly, is looked up in the table of
// CBaseTarget next.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
ON_COMMAND(kIdRangeFirst, OnRangeFirst)
ON_COMMAND_RANGE(kIdRangeFirst, kIdRangeLast, OnRange)
ON_UPDATE_COMMAND_UI_RANGE(kIdRangeFirst, kIdRangeLast, OnUpdateRange)
ON_COMMAND(kIdOpen, OnDerivedOpen)
ON_UPDATE_COMMAND_UI(kIdOpen, OnUpdateOpen)
ON_UPDATE_COMMAND_UI(kIdUpdateOnly, OnUpdateOnly)
ON_COMMAND_EX(kIdEx, OnEx)
ON_CONTROL(kControlCode, kIdControl, OnControl)
ON_NOTIFY(kNotifyCode, kIdNotify, OnNotify)
ON_CONTROL_REFLECT(kReflectedCode, OnReflected)
END_MESSAGE_MAP()

// A table written by hand, with an entry that names no handler.
class CBareTarget : public CCmdTarget
{
    DECLARE_MESSAGE_MAP()
};

// Message, code and the equal first and last id make this a full match for command 105. Only the
// handler is null, so ProcessCommand must answer false instead of calling through it.
BEGIN_MESSAGE_MAP(CBareTarget, CCmdTarget){CCmdTarget::kMsgCommand, 0, kIdNoHandler, kIdNoHandler, AfxSig_Cmd, nullptr},
    END_MESSAGE_MAP()

    // One handler per shape; the ones with a result answer false, so that a true result can
    // only come from the dispatch itself.
    class CShapeTarget : public CCmdTarget
{
public:
    std::vector<std::string> m_calls;

    void Plain() { m_calls.push_back("plain"); }
    bool PlainBool()
    {
        m_calls.push_back("plain bool");
        return false;
    }
    void WithId(unsigned int nID) { m_calls.push_back("id " + std::to_string(nID)); }
    bool WithIdBool(unsigned int nID)
    {
        m_calls.push_back("id bool " + std::to_string(nID));
        return false;
    }
    // Stores 1 in the caller's result, which the dispatch test reads after its loop. The other
    // notification handlers of this class leave the result alone.
    void Notify(tagNMHDR* pHeader, int64_t* pResult)
    {
        m_calls.push_back("notify " + std::to_string(pHeader->code));
        *pResult = 1;
    }
    bool NotifyBool(tagNMHDR*, int64_t*)
    {
        m_calls.push_back("notify bool");
        return false;
    }
    // The id comes before the header and the result here, whereas UpdateId takes it after the
    // record. The casts in the dispatch cases must repeat these parameter lists exactly, or they
    // do not compile.
    void NotifyId(unsigned int nID, tagNMHDR*, int64_t*) { m_calls.push_back("notify id " + std::to_string(nID)); }
    bool NotifyIdBool(unsigned int nID, tagNMHDR*, int64_t*)
    {
        m_calls.push_back("notify id bool " + std::to_string(nID));
        return false;
    }
    void Update(CCmdUI*) { m_calls.push_back("update"); }
    void UpdateId(CCmdUI*, unsigned int nID) { m_calls.push_back("update id " + std::to_string(nID)); }
    // Records whether a pointer arrived without reading through it, so any non-null address will
    // do as extra data.
    void Extra(void* pExtra) { m_calls.push_back(pExtra != nullptr ? "extra" : "no extra"); }
    bool ExtraBool(void*)
    {
        m_calls.push_back("extra bool");
        return false;
    }
};

// Shape is deduced from the static_cast at the call, which turns a handler into a member pointer
// of CCmdTarget. Such a pointer may only be called on an object that really has the handler's
// class, which is why the dispatch test passes a CShapeTarget.
template <class Shape>
AFX_PMSG Handler(Shape pfn)
{
    return AfxToMsgHandler(pfn);
}

namespace {

std::string Joined(const std::vector<std::string>& calls)
{
    std::string text;
    // The separator is added only once text has content: one call gives its bare name, two give
    // for example "range first, range 200". A handler called in addition to the expected one
    // therefore fails the comparison.
    for (const std::string& call : calls)
        text += (text.empty() ? "" : ", ") + call;
    return text;
}

TEST(CmdTargetLookupTest, FindsTheFirstMatchingEntryFromTheClassToItsBases)
{
    struct Case
    {
        const char* name;
        unsigned int id;
        int code;
        bool expected;
        const char* calls;
    };
    // The high 16 bits name the message and the low 16 bits hold the notification code, here 7.
    // Adding 1 gives code 8 under the same message, for which the map has no entry.
    const int kNotifyFullCode = static_cast<int>((CCmdTarget::kMsgNotify << 16) | kNotifyCode);
    // A code of 0 is a plain command and -1 asks for an update; 0x01110000 has the message in its
    // high half and code 0 in its low half, and finds the same entry as plain 0. The reflected
    // case carries code 5 in its low half.
    const Case cases[] = {
        {"derived entry wins over the base's", kIdOpen, 0, true, "derived open"},
        {"base entry found through the chain", kIdBaseOnly, 0, true, "base only"},
        {"command message named in the high bits", kIdOpen, 0x01110000, true, "derived open"},
        {"control notification as a command", kIdControl, static_cast<int>(kControlCode), true, "control"},
        {"update query takes the update entry", kIdOpen, -1, true, "update open"},
        {"update query without update entry", kIdBaseOnly, -1, false, ""},
        {"command never takes an update entry", kIdUpdateOnly, 0, false, ""},
        {"earlier entry wins over an overlapping range", kIdRangeFirst, 0, true, "range first"},
        {"range handler receives the id", kIdRangeFirst + 3, 0, true, "range 203"},
        {"range update handler receives the id", kIdRangeLast, -1, true, "update range 209"},
        {"handler's own answer is the result", kIdEx, 0, false, "ex 103"},
        {"notification", kIdNotify, kNotifyFullCode, true, "notify 7"},
        {"notification with another code", kIdNotify, kNotifyFullCode + 1, false, ""},
        {"reflected command", 0, static_cast<int>(0xBD110000u | kReflectedCode), true, "reflected"},
        {"unknown id", 999, 0, false, ""},
    };
    for (const Case& c : cases) {
        CDerivedTarget target;
        CCmdUI cmdUI;
        // The mask keeps the low half of the code, so kNotifyFullCode puts 7 into the header and
        // OnNotify records "notify 7".
        tagNMHDR header{nullptr, c.id, static_cast<uint32_t>(c.code) & 0xFFFF};
        int64_t nResult = 0;
        AFX_NOTIFY notify{&nResult, &header};
        void* pExtra = nullptr;
        // What the extra pointer must point to depends on the code: a CCmdUI for an update query,
        // an AFX_NOTIFY for a notification, nothing for a command. The cast to unsigned comes
        // before the shift because -1 and the reflected code are negative as int, and a signed
        // shift would fill the upper bits with the sign.
        if (c.code == CCmdTarget::kCodeUpdateQuery)
            pExtra = &cmdUI;
        else if ((static_cast<uint32_t>(c.code) >> 16) == CCmdTarget::kMsgNotify)
            pExtra = &notify;

        EXPECT_EQ(target.OnCmdMsg(c.id, c.code, pExtra, nullptr), c.expected) << c.name;
        EXPECT_EQ(Joined(target.m_calls), c.calls) << c.name;
    }
}

TEST(CmdTargetLookupTest, HandlerInformationReportsWithoutCalling)
{
    CDerivedTarget target;
    AFX_CMDHANDLERINFO info{};
    // Passing a handler record turns the call into a question: true means that a handler exists,
    // and the record names the target and its function. The empty m_calls below shows that nothing
    // ran.
    EXPECT_TRUE(target.OnCmdMsg(kIdOpen, 0, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    // The table stores handlers as AFX_PMSG, so the expected function goes through the same
    // conversion before the two are compared.
    EXPECT_TRUE(info.pmf == Handler(static_cast<void (CCmdTarget::*)()>(&CDerivedTarget::OnDerivedOpen)));
    EXPECT_TRUE(target.m_calls.empty());

    AFX_CMDHANDLERINFO none{};
    EXPECT_FALSE(target.OnCmdMsg(999, 0, nullptr, &none));
    EXPECT_EQ(none.pTarget, nullptr);
}

// The handler runs in both rounds. Only the answer changes: true when the flag stays off, false
// when the handler sets it.
TEST(CmdTargetLookupTest, UpdateHandlerCanLetTheRouteGoOn)
{
    for (const bool bContinue : {false, true}) {
        CDerivedTarget target;
        target.m_bContinueRouting = bContinue;
        CCmdUI cmdUI;
        EXPECT_EQ(target.OnCmdMsg(kIdOpen, CCmdTarget::kCodeUpdateQuery, &cmdUI, nullptr), !bContinue)
            << "continue " << bContinue;
        // In the second round the handler set this to 1, yet it reads 0 afterwards. The request is
        // turned into the answer and cleared, so a record used again does not carry it along.
        EXPECT_EQ(cmdUI.m_bContinueRouting, 0) << "continue " << bContinue;
        EXPECT_EQ(Joined(target.m_calls), "update open") << "continue " << bContinue;
    }
}

TEST(CmdTargetLookupTest, FindMessageEntryStopsAtTheEndOfTheTable)
{
    // The end entry itself has message, code and ids 0; it is never a match.
    EXPECT_EQ(AfxFindMessageEntry(CCmdTarget::messageMap.lpEntries, 0, 0, 0), nullptr);
    EXPECT_EQ(AfxFindMessageEntry(CCmdTarget::messageMap.lpEntries, CCmdTarget::kMsgCommand, 0, kIdOpen), nullptr);
    // The maps are linked from CDerivedTarget to CBaseTarget to CCmdTarget, and the null base of
    // the last one ends the walk.
    EXPECT_EQ(CCmdTarget::messageMap.pBaseMap, nullptr);
    EXPECT_EQ(CDerivedTarget::messageMap.pBaseMap, &CBaseTarget::messageMap);
    EXPECT_EQ(CBaseTarget::messageMap.pBaseMap, &CCmdTarget::messageMap);
}

TEST(CmdTargetDispatchTest, CallsEachShapeAndReportsItsResult)
{
    CCmdUI cmdUI;
    // The header holds id 7 and code 9 while the dispatch below is given id 5. The recorded
    // numbers thus show their source: "notify 9" comes from the header, "id 5" from the argument.
    tagNMHDR header{nullptr, 7, 9};
    int64_t nResult = 0;
    AFX_NOTIFY notify{&nResult, &header};
    struct Case
    {
        const char* name;
        uint64_t sig;
        AFX_PMSG pfn;
        void* extra;
        bool expected;
        const char* calls;
    };
    using T = CCmdTarget;
    // Shapes without a result report true, while those with one pass on the handler's false. An
    // update shape without a record reports true but leaves the handler uncalled. The last three
    // cases supply a usable handler and still expect false, so the refusal comes from the
    // signature code alone.
    const Case cases[] = {
        {"16 no arguments", AfxSig_Void, Handler(static_cast<void (T::*)()>(&CShapeTarget::Plain)), nullptr, true,
         "plain"},
        {"53 command", AfxSig_Cmd, Handler(static_cast<void (T::*)()>(&CShapeTarget::Plain)), nullptr, true, "plain"},
        {"54 command with answer", AfxSig_CmdBool, Handler(static_cast<bool (T::*)()>(&CShapeTarget::PlainBool)),
         nullptr, false, "plain bool"},
        {"55 command with id", AfxSig_CmdId, Handler(static_cast<void (T::*)(unsigned int)>(&CShapeTarget::WithId)),
         nullptr, true, "id 5"},
        {"56 command with id and answer", AfxSig_CmdIdBool,
         Handler(static_cast<bool (T::*)(unsigned int)>(&CShapeTarget::WithIdBool)), nullptr, false, "id bool 5"},
        {"57 notification", AfxSig_Notify,
         Handler(static_cast<void (T::*)(tagNMHDR*, int64_t*)>(&CShapeTarget::Notify)), &notify, true, "notify 9"},
        {"58 notification with answer", AfxSig_NotifyBool,
         Handler(static_cast<bool (T::*)(tagNMHDR*, int64_t*)>(&CShapeTarget::NotifyBool)), &notify, false,
         "notify bool"},
        {"59 notification with id", AfxSig_NotifyId,
         Handler(static_cast<void (T::*)(unsigned int, tagNMHDR*, int64_t*)>(&CShapeTarget::NotifyId)), &notify, true,
         "notify id 5"},
        {"60 notification with id and answer", AfxSig_NotifyIdBool,
         Handler(static_cast<bool (T::*)(unsigned int, tagNMHDR*, int64_t*)>(&CShapeTarget::NotifyIdBool)), &notify,
         false, "notify id bool 5"},
        {"61 update", AfxSig_CmdUI, Handler(static_cast<void (T::*)(CCmdUI*)>(&CShapeTarget::Update)), &cmdUI, true,
         "update"},
        {"61 update without record", AfxSig_CmdUI, Handler(static_cast<void (T::*)(CCmdUI*)>(&CShapeTarget::Update)),
         nullptr, true, ""},
        {"62 update with id", AfxSig_CmdUIId,
         Handler(static_cast<void (T::*)(CCmdUI*, unsigned int)>(&CShapeTarget::UpdateId)), &cmdUI, true,
         "update id 5"},
        {"62 update with id without record", AfxSig_CmdUIId,
         Handler(static_cast<void (T::*)(CCmdUI*, unsigned int)>(&CShapeTarget::UpdateId)), nullptr, true, ""},
        {"63 extra data", AfxSig_CmdExtra, Handler(static_cast<void (T::*)(void*)>(&CShapeTarget::Extra)), &cmdUI, true,
         "extra"},
        {"64 extra data with answer", AfxSig_CmdExtraBool,
         Handler(static_cast<bool (T::*)(void*)>(&CShapeTarget::ExtraBool)), &cmdUI, false, "extra bool"},
        {"window shape 17 is not called", AfxSig_Void_U, Handler(static_cast<void (T::*)()>(&CShapeTarget::Plain)),
         nullptr, false, ""},
        {"code 65 is not called", 65, Handler(static_cast<void (T::*)()>(&CShapeTarget::Plain)), nullptr, false, ""},
        {"code 0 is not called", 0, Handler(static_cast<void (T::*)()>(&CShapeTarget::Plain)), nullptr, false, ""},
    };
    for (const Case& c : cases) {
        CShapeTarget target;
        EXPECT_EQ(_AfxDispatchCmdMsg(&target, 5, 0, c.pfn, c.extra, c.sig, nullptr), c.expected) << c.name;
        EXPECT_EQ(Joined(target.m_calls), c.calls) << c.name;
    }
    // Only Notify writes to the result, so 1 shows that the pointer inside AFX_NOTIFY reached the
    // handler.
    EXPECT_EQ(nResult, 1);
}

TEST(CmdTargetProcessCommandTest, DeliversCommandMessagesByCodeAndId)
{
    struct Case
    {
        const char* name;
        uint64_t wParam;
        bool expected;
        const char* calls;
    };
    // The low 16 bits of wParam are the id and the bits above them the code: code 3 with id 104 is
    // 0x30068. The case with code 7 and id 300 repeats the numbers of a notification entry, but it
    // arrives as a command message and so must not match.
    const Case cases[] = {
        {"plain command", kIdOpen, true, "derived open"},
        {"command of a base entry", kIdBaseOnly, true, "base only"},
        {"control notification", (uint64_t{kControlCode} << 16) | kIdControl, true, "control"},
        {"range handler receives the id", kIdRangeFirst + 1, true, "range 201"},
        {"notification entries are skipped", (uint64_t{kNotifyCode} << 16) | kIdNotify, false, ""},
        {"unknown id", 999, false, ""},
    };
    for (const Case& c : cases) {
        CDerivedTarget target;
        const tagMSG msg{nullptr, CCmdTarget::kMsgCommand, c.wParam, 0};
        EXPECT_EQ(target.ProcessCommand(&msg), c.expected) << c.name;
        EXPECT_EQ(Joined(target.m_calls), c.calls) << c.name;
    }

    CDerivedTarget target;
    EXPECT_FALSE(target.ProcessCommand(nullptr));

    CBareTarget bare;
    // Id 105 finds the entry whose handler is null; kIdOpen below has no entry in this class at
    // all. Both must end in false.
    const tagMSG msg{nullptr, CCmdTarget::kMsgCommand, kIdNoHandler, 0};
    EXPECT_FALSE(bare.ProcessCommand(&msg));
    EXPECT_FALSE(bare.OnCmdMsg(kIdOpen, 0, nullptr, nullptr));
}

TEST(CmdTargetKeysTest, ExtendedKeys)
{
    // The two lists meet at the limits of the accepted ranges: 33 and 40 are extended but 32 and
    // 41 are not, and 110 is left out between 109 and 111.
    const unsigned int extended[] = {33, 36, 40, 45, 46, 96, 105, 109, 111, 119, 124, 144};
    const unsigned int plain[] = {0, 8, 13, 32, 41, 44, 47, 65, 95, 110, 120, 123, 125, 143, 145, 255};
    for (const unsigned int nKey : extended)
        EXPECT_TRUE(CCmdTarget::IsExtendedKey(nKey)) << nKey;
    for (const unsigned int nKey : plain)
        EXPECT_FALSE(CCmdTarget::IsExtendedKey(nKey)) << nKey;
}

} // namespace
} // namespace vq::test_cmdtarget
