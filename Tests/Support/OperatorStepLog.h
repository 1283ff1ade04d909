#pragma once
// Records the transactions of every score operator while it lives, as a short text: an
// outermost step as its name id and "(", its end as ")", a cancel as "!". Steps nested inside
// show only when their name is one of those asked for (the model's own steps would bury the
// commands' ones): "44042(44199())" is a step 44042 with the bulk deletion 44199 inside.

#include "Score/Operations/Core/OperatorStepTrace.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

class OperatorStepLog
{
public:
    explicit OperatorStepLog(std::set<uint32_t> nested = {})
        : m_nested(std::move(nested)),
          m_previous(SetOperatorStepTrace([this](const CScoreOperator*, OperatorStepEvent event, uint32_t nName,
                                                 int32_t nDepth) { Record(event, nName, nDepth); }))
    {}
    ~OperatorStepLog() { SetOperatorStepTrace(m_previous); }
    OperatorStepLog(const OperatorStepLog&) = delete;
    OperatorStepLog& operator=(const OperatorStepLog&) = delete;

    // What was recorded since the last call.
    std::string Take()
    {
        std::string log;
        log.swap(m_log);
        return log;
    }

private:
    void Record(OperatorStepEvent event, uint32_t nName, int32_t nDepth)
    {
        switch (event) {
        case OperatorStepEvent::kBegin: {
            const bool bShown = nDepth == 1 || m_nested.count(nName) != 0;
            m_open.push_back(bShown);
            if (bShown)
                m_log += std::to_string(nName) + "(";
            break;
        }
        case OperatorStepEvent::kFinish:
            if (!m_open.empty()) {
                if (m_open.back())
                    m_log += ")";
                m_open.pop_back();
            }
            break;
        case OperatorStepEvent::kCancel:
            m_open.clear();
            m_log += "!";
            break;
        }
    }

    std::set<uint32_t> m_nested;
    std::vector<bool> m_open;
    std::string m_log;
    OperatorStepTrace m_previous;
};

} // namespace vq::test
