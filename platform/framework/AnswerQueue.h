#pragma once
// The queue behind the common-dialog seams: answers that a test gave in
// advance (OK with a value, or Cancel) and what each dialog asked for.
#include <deque>
#include <vector>

#include "platform/framework/String.h"

template <typename Request>
class CAnswerQueue {
public:
    void Reset()
    {
        m_answers.clear();
        m_requests.clear();
        m_unanswered = 0;
    }
    void ClearAnswers() { m_answers.clear(); }
    void Push(bool bOk, const CString& strValue) { m_answers.push_back({bOk, strValue}); }

    const std::vector<Request>& Requests() const { return m_requests; }
    int Pending() const { return static_cast<int>(m_answers.size()); }
    int Unanswered() const { return m_unanswered; }

    // Records the request and takes the next answer; none counts as Cancel.
    BOOL Take(const Request& request, CString& strValue)
    {
        m_requests.push_back(request);
        if (m_answers.empty()) {
            ++m_unanswered;
            return FALSE;
        }
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        strValue = answer.value;
        return answer.ok;
    }

private:
    struct Answer {
        bool ok;
        CString value;
    };
    std::deque<Answer> m_answers;
    std::vector<Request> m_requests;
    int m_unanswered = 0;
};
