#include "framework/FileDialogSeam.h"

#include <deque>

namespace {

struct Answer {
    bool ok;
    CString path;
};

bool g_armed = false;
std::deque<Answer> g_answers;
std::vector<CFileDialogRequest> g_requests;
int g_unanswered = 0;

}  // namespace

void CFileDialogSeam::Arm()
{
    g_armed = true;
    g_answers.clear();
    g_requests.clear();
    g_unanswered = 0;
}

void CFileDialogSeam::Disarm()
{
    g_armed = false;
    g_answers.clear();
}

bool CFileDialogSeam::IsArmed() { return g_armed; }

void CFileDialogSeam::AnswerPath(const CString& strPath) { g_answers.push_back({true, strPath}); }

void CFileDialogSeam::AnswerCancel() { g_answers.push_back({false, CString()}); }

const std::vector<CFileDialogRequest>& CFileDialogSeam::Requests() { return g_requests; }

int CFileDialogSeam::PendingAnswers() { return static_cast<int>(g_answers.size()); }

int CFileDialogSeam::Unanswered() { return g_unanswered; }

BOOL CFileDialogSeam::Take(const CFileDialogRequest& request, CString& strPath)
{
    g_requests.push_back(request);
    if (g_answers.empty()) {
        ++g_unanswered;
        return FALSE;
    }
    const Answer answer = g_answers.front();
    g_answers.pop_front();
    strPath = answer.path;
    return answer.ok;
}
