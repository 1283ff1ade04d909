/*
 * Drives window message dispatch with hand-made messages and checks what the handlers received and
 * which result came back. CKindWnd binds message kBase + k to a handler for kind k, and its
 * handlers write their arguments to m_log, so one table can cover many signatures. Pointers become
 * readable through Names, which the fixture fills with the addresses of its own members. The later
 * tests cover registered messages with their lookup cache, then commands, notifications and
 * reflection, where the recorded calls tell which object answered and in which order.
 */
#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <map>
#include <string>
#include <vector>

namespace vq::test_msgmap {

constexpr uint32_t kBase = 0x0400; // each kind k is bound to message kBase + k

// Names the pointers a handler may receive, so that a log line says what arrived.
std::map<const void*, std::string>& Names()
{
    // Shared by all tests in the process. SetUp assigns the whole map, so addresses from an
    // earlier fixture do not linger.
    static std::map<const void*, std::string> names;
    return names;
}

std::string Name(const void* p)
{
    if (p == nullptr)
        return "null";
    const auto it = Names().find(p);
    // An unregistered pointer reads as "?", so a wrongly cracked argument shows up as a text
    // mismatch and is never dereferenced.
    return it != Names().end() ? it->second : "?";
}

std::string Pt(CPoint point)
{
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

// Offers a handler for each argument list under test. The parameter types matter as much as the
// values: the same 16 bits log as 65534 through uint32_t and as -2 through int or int16_t, which
// reveals how dispatch widened them.
class CKindWnd : public CWnd
{
public:
    std::string m_log;
    int64_t m_nAnswer = 0; // what every handler answers, in its own result type

    // Replaces the text and does not append, so m_log describes the last handler that ran.
    void Log(const std::string& s) { m_log = s; }

    // The comma operator logs first and then yields the answer; in the bool handlers any non-zero
    // m_nAnswer counts as true.
    bool H1(CDC* p) { return Log("dc=" + Name(p)), m_nAnswer != 0; }
    bool H2(bool b) { return Log("b=" + std::to_string(b)), m_nAnswer != 0; }
    bool H3(uint32_t u) { return Log("u=" + std::to_string(u)), m_nAnswer != 0; }
    bool H4(void* p) { return Log("h=" + Name(p)), m_nAnswer != 0; }
    bool H5(CWnd* p, uint32_t a, uint32_t b)
    {
        return Log(Name(p) + " " + std::to_string(a) + " " + std::to_string(b)), m_nAnswer != 0;
    }
    bool H6(CWnd* p, int64_t l) { return Log(Name(p) + " " + std::to_string(l)), m_nAnswer != 0; }
    bool H7(tagHELPINFO* p) { return Log("help=" + Name(p)), m_nAnswer != 0; }
    // Looks at its arguments during the call and stores what it finds, because the window it gets
    // may be a temporary one that is no longer bound when the test checks.
    CBrush* H8(CDC* pDC, CWnd* pWnd, uint32_t nType)
    {
        m_pDCPainter = pDC != nullptr ? pDC->GetSafeHdc() : nullptr;
        // True when the window has a widget and looking that widget up leads back to the same
        // window object.
        m_bTempBound = pWnd != nullptr && pWnd->m_hWnd != nullptr && CWnd::FromHandle(pWnd->m_hWnd) == pWnd;
        Log("painter=" + Name(m_pDCPainter) + " wnd=" + (pWnd != nullptr ? Name(pWnd->m_hWnd) : "null")
            + " type=" + std::to_string(nType));
        // The answer is a plain number in pointer form. It is only compared, so no brush needs to
        // exist.
        return reinterpret_cast<CBrush*>(m_nAnswer);
    }
    CBrush* H9(CDC* pDC, uint32_t nType)
    {
        Log("painter=" + Name(pDC != nullptr ? pDC->GetSafeHdc() : nullptr) + " type=" + std::to_string(nType));
        return reinterpret_cast<CBrush*>(m_nAnswer);
    }
    int H10(uint32_t a, CListBox* p, uint32_t b)
    {
        return Log(std::to_string(a) + " " + Name(p) + " " + std::to_string(b)), static_cast<int>(m_nAnswer);
    }
    int H11(uint32_t a, uint32_t b)
    {
        return Log(std::to_string(a) + " " + std::to_string(b)), static_cast<int>(m_nAnswer);
    }
    int H12(CWnd* p, uint32_t a, uint32_t b)
    {
        return Log(Name(p) + " " + std::to_string(a) + " " + std::to_string(b)), static_cast<int>(m_nAnswer);
    }
    int H13(tagCREATESTRUCTA* p) { return Log("cs=" + Name(p)), static_cast<int>(m_nAnswer); }
    int64_t H14(uint64_t w, int64_t l) { return Log(std::to_string(w) + " " + std::to_string(l)), m_nAnswer; }
    int64_t H15(uint32_t a, uint32_t b, CMenu* p)
    {
        return Log(std::to_string(a) + " " + std::to_string(b) + " " + Name(p)), m_nAnswer;
    }
    void H16() { Log("none"); }
    void H17(uint64_t w) { Log(std::to_string(w)); }
    void H18(bool b, uint32_t u) { Log(std::to_string(b) + " " + std::to_string(u)); }
    void H19(uint32_t a, uint32_t b) { Log(std::to_string(a) + " " + std::to_string(b)); }
    // Signed parameters: kinds 20 and 40 both land here, the first with a packed point in lParam,
    // the second with two halves in wParam.
    void H20(int x, int y) { Log(std::to_string(x) + " " + std::to_string(y)); }
    void H21(uint32_t a, uint32_t b, uint32_t c)
    {
        Log(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    void H22(uint32_t a, int b, int c) { Log(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c)); }
    void H23(uint32_t a, CWnd* p) { Log(std::to_string(a) + " " + Name(p)); }
    int H24(uint64_t w) { return Log(std::to_string(w)), static_cast<int>(m_nAnswer); }
    uint32_t H25(uint64_t w) { return Log(std::to_string(w)), static_cast<uint32_t>(m_nAnswer); }
    int H26() { return Log("none"), static_cast<int>(m_nAnswer); }
    void H27(uint32_t a, int64_t l) { Log(std::to_string(a) + " " + std::to_string(l)); }
    void H28(bool b, CWnd* p, CWnd* q) { Log(std::to_string(b) + " " + Name(p) + " " + Name(q)); }
    void H29(CDC* p) { Log("dc=" + Name(p)); }
    void H30(CMenu* p) { Log(Name(p)); }
    void H31(CMenu* p, uint32_t a, bool b) { Log(Name(p) + " " + std::to_string(a) + " " + std::to_string(b)); }
    void H32(CWnd* p) { Log(Name(p)); }
    void H34(CWnd* p, uint32_t a, uint32_t b) { Log(Name(p) + " " + std::to_string(a) + " " + std::to_string(b)); }
    void H35(CWnd* p, CPoint point) { Log(Name(p) + " " + Pt(point)); }
    void H36(CWnd* p, void* h) { Log(Name(p) + " " + Name(h)); }
    // Answers in full 64 bits; the table uses 0x7FFFFFFFFFFF, which would not survive a detour
    // through int.
    int64_t H37() { return Log("none"), m_nAnswer; }
    void H38(uint32_t a, CWnd* p, bool b) { Log(std::to_string(a) + " " + Name(p) + " " + std::to_string(b)); }
    void H39(uint32_t a, uint32_t b, CScrollBar* p)
    {
        Log(std::to_string(a) + " " + std::to_string(b) + " " + Name(p));
    }
    void H41(int64_t l) { Log(std::to_string(l)); }
    void H42(uint64_t w, int64_t l) { Log(std::to_string(w) + " " + std::to_string(l)); }
    void H43(int n, int64_t l) { Log(std::to_string(n) + " " + std::to_string(l)); }
    int H44(int n, tagCOMPAREITEMSTRUCT* p)
    {
        return Log(std::to_string(n) + " " + Name(p)), static_cast<int>(m_nAnswer);
    }
    uint32_t H45(CPoint point) { return Log(Pt(point)), static_cast<uint32_t>(m_nAnswer); }
    uint32_t H46() { return Log("none"), static_cast<uint32_t>(m_nAnswer); }
    void H47(bool b, tagNCCALCSIZE_PARAMS* p) { Log(std::to_string(b) + " " + Name(p)); }
    void H48(tagWINDOWPOS* p) { Log(Name(p)); }
    void H49(uint32_t a, uint32_t b, int64_t l)
    {
        Log(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(l));
    }
    void H50(uint32_t a, CPoint point) { Log(std::to_string(a) + " " + Pt(point)); }
    // The middle value is a signed 16-bit number, so a high half of 0xFFFE arrives as -2.
    bool H52(uint32_t a, int16_t d, CPoint point)
    {
        return Log(std::to_string(a) + " " + std::to_string(d) + " " + Pt(point)), m_nAnswer != 0;
    }
    int64_t H65() { return Log("none"), m_nAnswer; }

    QPainter* m_pDCPainter = nullptr;
    bool m_bTempBound = false;

    DECLARE_MESSAGE_MAP()
};

// Uses k three times: for the message number, for the kind and for the handler's name. A kind that
// borrows the handler of another number has to be written out with VQ_ON_WM.
#define KIND_ENTRY(k, result, args) VQ_ON_WM(kBase + k, k, result, args, H##k)

// Kinds 33, 40, 51 and 53 borrow H32, H20, H43 and H16, whose argument lists they share. What
// differs is how dispatch treats the message: kind 32 finds its window in wParam, for instance,
// and kind 33 in lParam.
BEGIN_MESSAGE_MAP(CKindWnd, CWnd)
KIND_ENTRY(1, bool, (::vq::CDC*))
KIND_ENTRY(2, bool, (bool))
KIND_ENTRY(3, bool, (uint32_t))
KIND_ENTRY(4, bool, (void*))
KIND_ENTRY(5, bool, (::vq::CWnd*, uint32_t, uint32_t))
KIND_ENTRY(6, bool, (::vq::CWnd*, int64_t))
KIND_ENTRY(7, bool, (::vq::tagHELPINFO*))
KIND_ENTRY(8, ::vq::CBrush*, (::vq::CDC*, ::vq::CWnd*, uint32_t))
KIND_ENTRY(9, ::vq::CBrush*, (::vq::CDC*, uint32_t))
KIND_ENTRY(10, int, (uint32_t, ::vq::CListBox*, uint32_t))
KIND_ENTRY(11, int, (uint32_t, uint32_t))
KIND_ENTRY(12, int, (::vq::CWnd*, uint32_t, uint32_t))
KIND_ENTRY(13, int, (::vq::tagCREATESTRUCTA*))
KIND_ENTRY(14, int64_t, (uint64_t, int64_t))
KIND_ENTRY(15, int64_t, (uint32_t, uint32_t, ::vq::CMenu*))
KIND_ENTRY(16, void, ())
KIND_ENTRY(17, void, (uint64_t))
KIND_ENTRY(18, void, (bool, uint32_t))
KIND_ENTRY(19, void, (uint32_t, uint32_t))
KIND_ENTRY(20, void, (int, int))
KIND_ENTRY(21, void, (uint32_t, uint32_t, uint32_t))
KIND_ENTRY(22, void, (uint32_t, int, int))
KIND_ENTRY(23, void, (uint32_t, ::vq::CWnd*))
KIND_ENTRY(24, int, (uint64_t))
KIND_ENTRY(25, uint32_t, (uint64_t))
KIND_ENTRY(26, int, ())
KIND_ENTRY(27, void, (uint32_t, int64_t))
KIND_ENTRY(28, void, (bool, ::vq::CWnd*, ::vq::CWnd*))
KIND_ENTRY(29, void, (::vq::CDC*))
KIND_ENTRY(30, void, (::vq::CMenu*))
KIND_ENTRY(31, void, (::vq::CMenu*, uint32_t, bool))
KIND_ENTRY(32, void, (::vq::CWnd*))
VQ_ON_WM(kBase + 33, 33, void, (::vq::CWnd*), H32)
KIND_ENTRY(34, void, (::vq::CWnd*, uint32_t, uint32_t))
KIND_ENTRY(35, void, (::vq::CWnd*, ::vq::CPoint))
KIND_ENTRY(36, void, (::vq::CWnd*, void*))
KIND_ENTRY(37, int64_t, ())
KIND_ENTRY(38, void, (uint32_t, ::vq::CWnd*, bool))
KIND_ENTRY(39, void, (uint32_t, uint32_t, ::vq::CScrollBar*))
VQ_ON_WM(kBase + 40, 40, void, (int, int), H20)
KIND_ENTRY(41, void, (int64_t))
KIND_ENTRY(42, void, (uint64_t, int64_t))
KIND_ENTRY(43, void, (int, int64_t))
KIND_ENTRY(44, int, (int, ::vq::tagCOMPAREITEMSTRUCT*))
KIND_ENTRY(45, uint32_t, (::vq::CPoint))
KIND_ENTRY(46, uint32_t, ())
KIND_ENTRY(47, void, (bool, ::vq::tagNCCALCSIZE_PARAMS*))
KIND_ENTRY(48, void, (::vq::tagWINDOWPOS*))
KIND_ENTRY(49, void, (uint32_t, uint32_t, int64_t))
KIND_ENTRY(50, void, (uint32_t, ::vq::CPoint))
VQ_ON_WM(kBase + 51, 51, void, (int, int64_t), H43)
KIND_ENTRY(52, bool, (uint32_t, int16_t, ::vq::CPoint))
VQ_ON_WM(kBase + 53, 53, void, (), H16)
KIND_ENTRY(65, int64_t, ())
END_MESSAGE_MAP()

#undef KIND_ENTRY

class WndMessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_image.fill(0);
        // Ties the painter to m_dc, so that a painter passed as a message parameter comes out as
        // this context and logs as "dc".
        m_dc.Attach(&m_painter);
        m_wnd.Attach(&m_widget);
        // m_control stays without a window object, which the control colour test depends on.
        m_other.Attach(&m_otherWidget);
        Names() = {{&m_dc, "dc"},        {&m_painter, "painter"},         {&m_other, "other"},
                   {&m_wnd, "self"},     {&m_otherWidget, "otherWidget"}, {&m_control, "control"},
                   {&m_record, "record"}};
    }
    // The fixture owns the painter, so the context gives it up before either of them is destroyed.
    void TearDown() override { m_dc.Detach(); }

    // Turns an address into the integer form that wParam carries; the table casts it once more for
    // lParam.
    static uint64_t Bits(const void* p) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)); }

    // Members are destroyed in reverse order, and the order here relies on that: the painter must
    // end before its image goes, and the two windows go before the widgets they are attached to.
    QImage m_image{4, 4, QImage::Format_ARGB32};
    QPainter m_painter{&m_image};
    CDC m_dc;
    QWidget m_widget;
    QWidget m_otherWidget;
    QWidget m_control;
    int m_record = 0;
    CKindWnd m_wnd;
    CWnd m_other;
};

// Sends one message per row and compares both the handler's log line and the value left in the
// result.
TEST_F(WndMessageMapTest, EveryKindCracksItsArgumentsAndResult)
{
    const uint64_t other = Bits(&m_otherWidget);
    const uint64_t rec = Bits(&m_record);
    // x = -3, y = -7 packed into one parameter, and two 16-bit halves 5 and 0xFFFE.
    const int64_t point = static_cast<int64_t>((uint64_t{0xFFF9} << 16) | 0xFFFD);
    // The value is 0xFFFE0005. Its low half is 5 and its high half is 65534 when read as unsigned,
    // -2 when read as signed.
    const uint64_t halves = (uint64_t{0xFFFE} << 16) | 5;
    struct Case
    {
        int nKind;
        uint64_t w;
        int64_t l;
        // Void handlers ignore this, so rows such as kind 16 use 9 to show that it does not leak
        // into the result.
        int64_t nAnswer;
        std::string log;
        // For void kinds this is 0, except for 43 and 51, which report 1.
        int64_t nResult;
    };
    // A 32-bit argument takes the low half of its parameter: kind 3 turns 0x100000005 into 5,
    // while kind 17 keeps all 64 bits. Any non-zero value makes a true bool, as 7 does for kind 2.
    // Kind 28 takes its first window from lParam and its second from wParam, and its bool tells
    // whether the first is the receiver itself. Kind 39 sign-extends the high half before it
    // becomes unsigned, so 0xFFFE reads 4294967294. The menu values 123 and 1234 belong to no menu
    // and arrive as null.
    const Case cases[] = {
        {1, Bits(&m_painter), 0, 1, "dc=dc", 1},
        {2, 7, 0, 0, "b=1", 0},
        {3, 0x100000005, 0, 1, "u=5", 1},
        {4, rec, 0, 1, "h=record", 1},
        {5, other, static_cast<int64_t>(halves), 1, "other 5 65534", 1},
        {6, other, -9, 1, "other -9", 1},
        {7, 0, static_cast<int64_t>(rec), 1, "help=record", 1},
        {10, halves, static_cast<int64_t>(other), -5, "5 other 65534", -5},
        {11, halves, 0, -5, "5 65534", -5},
        {12, other, static_cast<int64_t>(halves), -1, "other 5 65534", -1},
        {13, 0, static_cast<int64_t>(rec), -1, "cs=record", -1},
        {14, 3, -4, INT64_MIN, "3 -4", INT64_MIN},
        {15, halves, 123, 0x123456789, "5 65534 null", 0x123456789},
        {16, 1, 2, 9, "none", 0},
        {17, 0x1FFFFFFFF, 0, 9, "8589934591", 0},
        {18, 2, 0x100000003, 9, "1 3", 0},
        {19, halves, 0, 0, "5 65534", 0},
        {20, 0, point, 0, "-3 -7", 0},
        {21, 0x10000000A, static_cast<int64_t>(halves), 0, "10 5 65534", 0},
        {22, 2, static_cast<int64_t>(halves), 0, "2 5 65534", 0},
        {23, 0x100000004, static_cast<int64_t>(other), 0, "4 other", 0},
        {24, 77, 0, -2, "77", -2},
        {25, 77, 0, 0xFFFFFFFF, "77", 0xFFFFFFFF},
        {26, 0, 0, -8, "none", -8},
        {27, 6, -6, 0, "6 -6", 0},
        {28, other, static_cast<int64_t>(Bits(&m_widget)), 0, "1 self other", 0},
        {28, 0, static_cast<int64_t>(other), 0, "0 other null", 0},
        {29, Bits(&m_painter), 0, 0, "dc=dc", 0},
        {30, 1234, 0, 0, "null", 0},
        {31, 1234, static_cast<int64_t>(halves), 0, "null 5 1", 0},
        {32, other, 0, 0, "other", 0},
        {33, 0, static_cast<int64_t>(other), 0, "other", 0},
        {34, other, static_cast<int64_t>(halves), 0, "other 5 65534", 0},
        {35, other, point, 0, "other (-3,-7)", 0},
        {36, other, static_cast<int64_t>(rec), 0, "other record", 0},
        {37, 0, 0, 0x7FFFFFFFFFFF, "none", 0x7FFFFFFFFFFF},
        {38, halves, static_cast<int64_t>(other), 0, "5 other 1", 0},
        {39, halves, static_cast<int64_t>(other), 0, "5 4294967294 other", 0},
        {40, halves, 0, 0, "5 -2", 0},
        {41, 0, -41, 0, "-41", 0},
        {42, 42, -42, 0, "42 -42", 0},
        {43, 43, 44, 9, "43 44", 1},
        {44, 44, static_cast<int64_t>(rec), -44, "44 record", -44},
        {45, 0, point, 0xFFFFFFFF, "(-3,-7)", 0xFFFFFFFF},
        {46, 0, 0, 0x80000000, "none", 0x80000000},
        {47, 1, static_cast<int64_t>(rec), 0, "1 record", 0},
        {48, 0, static_cast<int64_t>(rec), 0, "record", 0},
        {49, halves, -49, 0, "5 65534 -49", 0},
        {50, 0x10000000B, point, 0, "11 (-3,-7)", 0},
        {51, 51, 52, 9, "51 52", 1},
        // The wheel's point is signed: screens left of and above the main one.
        {52, halves, point, 1, "5 -2 (-3,-7)", 1},
        {65, 0, 0, 0, "none", 0},
    };
    for (const Case& c : cases) {
        // Without this, a message that reached no handler could pass on the text of the row
        // before.
        m_wnd.m_log.clear();
        m_wnd.m_nAnswer = c.nAnswer;
        // No row expects 12345, so a result that dispatch failed to write is noticed even where 0
        // is expected.
        int64_t nResult = 12345;
        EXPECT_TRUE(m_wnd.OnWndMsg(kBase + static_cast<uint32_t>(c.nKind), c.w, c.l, &nResult)) << "kind " << c.nKind;
        EXPECT_EQ(m_wnd.m_log, c.log) << "kind " << c.nKind;
        EXPECT_EQ(nResult, c.nResult) << "kind " << c.nKind;
    }
}

TEST_F(WndMessageMapTest, ControlColourRequestBindsATemporaryWindowForTheCall)
{
    // Kinds 8 and 9 receive the address of this record in lParam and unpack widget, painter and
    // type from it.
    AFX_CTLCOLOR request{&m_control, &m_painter, 3};
    // Has to come back unchanged through the CBrush pointer that the handler returns.
    m_wnd.m_nAnswer = 0x5000;
    int64_t nResult = 0;
    ASSERT_TRUE(m_wnd.OnWndMsg(kBase + 8, 0, reinterpret_cast<int64_t>(&request), &nResult));
    EXPECT_EQ(m_wnd.m_log, "painter=painter wnd=control type=3");
    // Recorded inside the handler, since the temporary binding can only be seen while the call
    // runs.
    EXPECT_TRUE(m_wnd.m_bTempBound);
    EXPECT_EQ(nResult, 0x5000);
    // The control is unbound again, and the caller's painter is still its own.
    EXPECT_EQ(CWnd::FromHandle(&m_control), nullptr);
    EXPECT_TRUE(m_painter.isActive());

    request.hWnd = &m_otherWidget; // has a window object: that one is passed
    ASSERT_TRUE(m_wnd.OnWndMsg(kBase + 8, 0, reinterpret_cast<int64_t>(&request), &nResult));
    EXPECT_EQ(m_wnd.m_log, "painter=painter wnd=otherWidget type=3");
    // The permanent window keeps its binding after the call, unlike the temporary one.
    EXPECT_EQ(CWnd::FromHandle(&m_otherWidget), &m_other);

    // Kind 9 reads the same record but hands over no window, so the log has no window part.
    ASSERT_TRUE(m_wnd.OnWndMsg(kBase + 9, 0, reinterpret_cast<int64_t>(&request), &nResult));
    EXPECT_EQ(m_wnd.m_log, "painter=painter type=3");
}

TEST_F(WndMessageMapTest, HandlerThatAnswersFailureLeavesTheResultUntouched)
{
    struct Case
    {
        int nKind;
        int64_t nAnswer;
        bool bHandled;
        int64_t nResult;
    };
    // The two kinds judge success in opposite ways: kind 52 counts as handled when the answer is
    // non-zero, kind 65 when it is 0. A refused message leaves the preset 777 in place.
    const Case cases[] = {{52, 0, false, 777}, {52, 1, true, 1}, {65, 5, false, 777}, {65, 0, true, 0}};
    for (const Case& c : cases) {
        m_wnd.m_nAnswer = c.nAnswer;
        int64_t nResult = 777;
        EXPECT_EQ(m_wnd.OnWndMsg(kBase + static_cast<uint32_t>(c.nKind), 0, 0, &nResult), c.bHandled)
            << "kind " << c.nKind << " answer " << c.nAnswer;
        EXPECT_EQ(nResult, c.nResult) << "kind " << c.nKind << " answer " << c.nAnswer;
    }
    // WindowProc turns an unhandled message into DefWindowProc's 0.
    m_wnd.m_nAnswer = 0;
    EXPECT_EQ(m_wnd.WindowProc(kBase + 52, 0, 0), 0);
}

TEST_F(WndMessageMapTest, CommandKindEntryCallsNothing)
{
    m_wnd.m_log = "untouched";
    int64_t nResult = 5;
    // Kind 53 is bound to H16, which would log "none". The message still counts as handled with
    // result 0, but the handler does not run.
    EXPECT_TRUE(m_wnd.OnWndMsg(kBase + 53, 0, 0, &nResult));
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(m_wnd.m_log, "untouched");
}

TEST_F(WndMessageMapTest, UnknownMessageIsNotHandled)
{
    int64_t nResult = 5;
    EXPECT_FALSE(m_wnd.OnWndMsg(0x7FFF, 0, 0, &nResult));
    // An unhandled message must not write the result, so the 5 stays.
    EXPECT_EQ(nResult, 5);
    EXPECT_EQ(m_wnd.WindowProc(0x7FFF, 1, 2), 0);
    EXPECT_EQ(m_wnd.SendMessage(kBase + 16), 0); // sending delivers nothing
    // The message sent above has an entry whose handler would have logged "none", so the empty log
    // proves that nothing was delivered.
    EXPECT_EQ(m_wnd.m_log, "");
}

// Registered messages.

uint32_t g_nRegisteredMsg = 0xC0DE;

class CRegisteredBase : public CWnd
{
public:
    int64_t OnRegistered(uint64_t w, int64_t l)
    {
        ++m_nCalls;
        // The sum depends on both parameters: 40 and 2 must arrive intact to give 42.
        return static_cast<int64_t>(w) + l;
    }
    int m_nCalls = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRegisteredBase, CWnd)
ON_REGISTERED_MESSAGE(g_nRegisteredMsg, OnRegistered)
END_MESSAGE_MAP()

class CRegisteredDerived : public CRegisteredBase
{
public:
    void OnPaint() override {}
    DECLARE_MESSAGE_MAP()
};

// Holds only the paint entry, so a lookup of the registered message has to go on to the base class
// map.
BEGIN_MESSAGE_MAP(CRegisteredDerived, CRegisteredBase)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(WndRegisteredMessage, FoundInTheBaseMapAndAgainFromTheCache)
{
    // Starts with an empty cache, so the first pass of the loop searches the maps and the second
    // can use what the first one stored.
    AfxResetMsgCache();
    CRegisteredDerived wnd;
    for (int i = 0; i < 2; ++i) {
        int64_t nResult = 0;
        EXPECT_TRUE(wnd.OnWndMsg(g_nRegisteredMsg, 40, 2, &nResult));
        EXPECT_EQ(nResult, 42);
    }
    // A cached lookup must still call the handler, hence two calls.
    EXPECT_EQ(wnd.m_nCalls, 2);
    // The neighbouring number has no entry, and a null result pointer is accepted here.
    EXPECT_FALSE(wnd.OnWndMsg(g_nRegisteredMsg + 1, 0, 0, nullptr));
}

// Commands, notifications and reflection.

enum : unsigned int
{
    kIdEnabled = 100,
    kIdDisabled = 101,
    kIdControl = 102,
    kNotifyCode = 9,
    kControlCode = 4,
};

// Records each handler that runs by name, so one vector shows both which handlers ran and their
// order.
class CCommandWnd : public CWnd
{
public:
    std::vector<std::string> m_calls;
    void OnEnabled() { m_calls.push_back("enabled"); }
    void OnDisabled() { m_calls.push_back("disabled"); }
    // Disables the command each time it is asked, so OnDisabled must never show up in m_calls.
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(0); }
    void OnControl() { m_calls.push_back("control"); }
    void OnNotifyFromControl(tagNMHDR* pHeader, int64_t* pResult)
    {
        m_calls.push_back("notify " + std::to_string(pHeader->idFrom));
        *pResult = 31;
    }
    // Records the request and sets no cursor. Each processed command that refreshes the cursor
    // therefore leaves "cursor 1" behind its own entry.
    bool OnSetCursor(CWnd*, uint32_t nHitTest, uint32_t) override
    {
        m_calls.push_back("cursor " + std::to_string(nHitTest));
        return true;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
ON_COMMAND(kIdEnabled, OnEnabled)
ON_COMMAND(kIdDisabled, OnDisabled)
ON_UPDATE_COMMAND_UI(kIdDisabled, OnUpdateDisabled)
ON_CONTROL(kControlCode, kIdControl, OnControl)
ON_NOTIFY(kNotifyCode, kIdControl, OnNotifyFromControl)
END_MESSAGE_MAP()

class CReflectingControl : public CWnd
{
public:
    // Counts the notifications this control took itself; the test compares it with the parent's
    // calls to see who was served.
    int m_nReflected = 0;
    void OnReflected() { ++m_nReflected; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingControl, CWnd)
ON_CONTROL_REFLECT(kControlCode, OnReflected)
END_MESSAGE_MAP()

TEST(WndCommands, MenuCommandsRunUnlessTheirUpdateDisablesThem)
{
    CCommandWnd wnd;
    int64_t nResult = 0;
    // 0x0111 is WM_COMMAND; the command id travels in wParam, and the zero lParam means that no
    // control sent it.
    EXPECT_TRUE(wnd.OnWndMsg(0x0111, kIdEnabled, 0, &nResult));
    EXPECT_EQ(nResult, 1);
    // A disabled command is swallowed: answered, not run.
    EXPECT_TRUE(wnd.OnWndMsg(0x0111, kIdDisabled, 0, &nResult));
    // One cursor entry for two commands: the swallowed one does not refresh the cursor either.
    EXPECT_EQ(wnd.m_calls, (std::vector<std::string>{"enabled", "cursor 1"}));
    EXPECT_FALSE(wnd.OnWndMsg(0x0111, 0, 0, &nResult));
}

TEST(WndCommands, ProcessedCommandsTakeTheWindowProcedureAndRefreshTheCursor)
{
    CCommandWnd wnd;
    tagMSG msg{nullptr, 0x0111, kIdEnabled, 0};
    EXPECT_TRUE(wnd.ProcessCommand(&msg));
    EXPECT_EQ(wnd.m_calls, (std::vector<std::string>{"enabled", "cursor 1"}));

    // Through the window procedure the update handler is asked first.
    wnd.m_calls.clear();
    msg.wParam = kIdDisabled;
    EXPECT_TRUE(wnd.ProcessCommand(&msg));
    // ProcessCommand still answers true for the disabled command, but neither the handler nor the
    // cursor refresh ran.
    EXPECT_TRUE(wnd.m_calls.empty());

    // A window holding the mouse capture keeps its cursor.
    wnd.SetCapture();
    msg.wParam = kIdEnabled;
    EXPECT_TRUE(wnd.ProcessCommand(&msg));
    EXPECT_EQ(wnd.m_calls, std::vector<std::string>{"enabled"});
    // Capture is released through a static function, not through the window, so it is dropped here
    // before wnd goes away.
    CWnd::ReleaseCapture();
}

TEST(WndCommands, ControlNotificationsAreReflectedFirst)
{
    QWidget dialogWidget;
    // Owned by dialogWidget, which deletes it. The window objects are declared later and so are
    // destroyed before the widgets.
    auto* pButton = new QWidget(&dialogWidget);
    CCommandWnd dialog;
    dialog.Attach(&dialogWidget);
    CReflectingControl control;
    control.Attach(pButton);
    SetControlID(pButton, ControlID{static_cast<int32_t>(kIdControl), kControlKindButton});

    // Packs the code into the high half and the id into the low half: 4 and 102 give 0x40066.
    const uint64_t wParam = (uint64_t{kControlCode} << 16) | kIdControl;
    const int64_t lParam = reinterpret_cast<int64_t>(pButton);
    EXPECT_TRUE(dialog.OnCommand(wParam, lParam));
    // The control's own reflect entry consumes the notification, so the dialog's ON_CONTROL
    // handler for the same code and id is not called.
    EXPECT_EQ(control.m_nReflected, 1);
    EXPECT_TRUE(dialog.m_calls.empty());

    // A control the framework does not know sends nothing.
    QWidget stranger;
    EXPECT_FALSE(dialog.OnCommand(wParam, reinterpret_cast<int64_t>(&stranger)));

    // A plain control's notification goes to the parent's map.
    CWnd plain;
    // Binds the button to a window without a reflect entry. The same message as before now finds
    // no taker there and goes on to the dialog.
    plain.Attach(pButton);
    EXPECT_TRUE(dialog.OnCommand(wParam, lParam));
    EXPECT_EQ(dialog.m_calls, (std::vector<std::string>{"control", "cursor 1"}));

    tagNMHDR header{pButton, kIdControl, kNotifyCode};
    int64_t nResult = 0;
    // 0x004E is WM_NOTIFY. The sender comes from the header in lParam, and the result is the 31
    // that the handler wrote through its pointer.
    EXPECT_TRUE(dialog.OnWndMsg(0x004E, kIdControl, reinterpret_cast<int64_t>(&header), &nResult));
    EXPECT_EQ(nResult, 31);
    header.hwndFrom = nullptr; // a notification without sender is dropped
    EXPECT_FALSE(dialog.OnWndMsg(0x004E, kIdControl, reinterpret_cast<int64_t>(&header), &nResult));
}

} // namespace vq::test_msgmap
