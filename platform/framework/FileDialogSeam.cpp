/*
 * Shares one armed flag and one answer queue among all the static calls. CFileDialog::DoModal
 * checks IsArmed and then calls Take, so a test must call Arm before the dialog opens, and queue
 * answers with AnswerPath or AnswerCancel. Disarm calls ClearAnswers where Arm calls Reset.
 */
#include "platform/framework/FileDialogSeam.h"

#include "platform/framework/AnswerQueue.h"

namespace {

bool g_armed = false;
CAnswerQueue<CFileDialogRequest> g_queue;

}  // namespace

void CFileDialogSeam::Arm()
{
    g_armed = true;
    g_queue.Reset();
}

void CFileDialogSeam::Disarm()
{
    g_armed = false;
    g_queue.ClearAnswers();
}

bool CFileDialogSeam::IsArmed()
{
    return g_armed;
}

void CFileDialogSeam::AnswerPath(const CString& strPath)
{
    g_queue.Push(true, strPath);
}

void CFileDialogSeam::AnswerCancel()
{
    g_queue.Push(false, CString());
}

const std::vector<CFileDialogRequest>& CFileDialogSeam::Requests()
{
    return g_queue.Requests();
}

int CFileDialogSeam::PendingAnswers()
{
    return g_queue.Pending();
}

int CFileDialogSeam::Unanswered()
{
    return g_queue.Unanswered();
}

BOOL CFileDialogSeam::Take(const CFileDialogRequest& request, CString& strPath)
{
    return g_queue.Take(request, strPath);
}
