#pragma once
// Answers the message boxes with a check box during a test: records each box and gives the
// answers queued for it (the first button, check box left as it was, when none is left).
// Installed for its lifetime; the previous responder comes back after.

#include "UI/Dialogs/General/CheckedMessageBox.h"

#include <deque>
#include <utility>
#include <vector>

namespace vq::test {

class ScriptedCheckedMessageBox : public CCheckedMessageBox::Responder
{
public:
    struct Answer
    {
        int nButton;
        bool bTick;
    };

    explicit ScriptedCheckedMessageBox(std::deque<Answer> answers = {})
        : m_answers(std::move(answers)), m_pPrevious(CCheckedMessageBox::SetResponder(this))
    {}
    ~ScriptedCheckedMessageBox() override { CCheckedMessageBox::SetResponder(m_pPrevious); }

    int Respond(const CCheckedMessageBox::Box& box, bool& bChecked) override
    {
        m_boxes.push_back(box);
        if (m_answers.empty())
            return box.answers.empty() ? 0 : box.answers.front();
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        bChecked = answer.bTick;
        return answer.nButton;
    }

    const std::vector<CCheckedMessageBox::Box>& Boxes() const { return m_boxes; }

private:
    std::deque<Answer> m_answers;
    std::vector<CCheckedMessageBox::Box> m_boxes;
    CCheckedMessageBox::Responder* m_pPrevious;
};

} // namespace vq::test
