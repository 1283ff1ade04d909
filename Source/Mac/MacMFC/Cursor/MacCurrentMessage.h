#pragma once
// The Windows message being dispatched. The message loop puts one record on the stack around
// each dispatch; nested dispatches stack up and unwind in order, and
// CWnd::GetCurrentMessage answers the innermost one.

namespace vq {

struct tagMSG;

class CMacCurrentMessage
{
public:
    explicit CMacCurrentMessage(tagMSG* pMsg);
    ~CMacCurrentMessage();
    CMacCurrentMessage(const CMacCurrentMessage&) = delete;
    CMacCurrentMessage& operator=(const CMacCurrentMessage&) = delete;

    // The message of the innermost record; null when no message is being dispatched.
    static tagMSG* Get();

private:
    tagMSG* m_pMsg;
    CMacCurrentMessage* m_pPrevious;

    static CMacCurrentMessage* sm_lastCurrentMessage;
};

} // namespace vq
