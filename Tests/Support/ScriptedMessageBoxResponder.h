#pragma once
// Answers message boxes during a test: records each box and gives the answers queued for it
// (OK when none is left). Installed for its lifetime; the previous responder comes back after.

#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

class ScriptedMessageBoxResponder : public CMessageBoxResponder
{
public:
    struct Box
    {
        std::string text;
        std::string caption;
        uint32_t type;
    };

    explicit ScriptedMessageBoxResponder(std::deque<int> answers = {})
        : m_answers(std::move(answers)), m_pPrevious(SetCurrent(this))
    {}
    ~ScriptedMessageBoxResponder() override { SetCurrent(m_pPrevious); }

    int Respond(const char* lpszText, const char* lpszCaption, uint32_t nType) override
    {
        m_boxes.push_back({lpszText != nullptr ? lpszText : "", lpszCaption != nullptr ? lpszCaption : "", nType});
        if (m_answers.empty())
            return kIdOk;
        const int nAnswer = m_answers.front();
        m_answers.pop_front();
        return nAnswer;
    }

    const std::vector<Box>& Boxes() const { return m_boxes; }

private:
    std::deque<int> m_answers;
    std::vector<Box> m_boxes;
    CMessageBoxResponder* m_pPrevious;
};

} // namespace vq::test
