/*
 * Keeps the records as a linked stack behind one static pointer: the constructor pushes, the
 * destructor restores the previous record. Records must therefore be destroyed in the reverse
 * order of their creation.
 */
#include "Mac/MacMFC/Cursor/MacCurrentMessage.h"

#include "Mac/MacMFC/Window/Wnd.h"

namespace vq {

CMacCurrentMessage* CMacCurrentMessage::sm_lastCurrentMessage = nullptr;

CMacCurrentMessage::CMacCurrentMessage(tagMSG* pMsg) : m_pMsg(pMsg), m_pPrevious(sm_lastCurrentMessage)
{
    sm_lastCurrentMessage = this;
}

CMacCurrentMessage::~CMacCurrentMessage()
{
    sm_lastCurrentMessage = m_pPrevious;
}

tagMSG* CMacCurrentMessage::Get()
{
    return sm_lastCurrentMessage != nullptr ? sm_lastCurrentMessage->m_pMsg : nullptr;
}

const tagMSG* CWnd::GetCurrentMessage()
{
    return CMacCurrentMessage::Get();
}

} // namespace vq
