/*
 * Every static member works on one file-local armed flag and one answer queue, so answers a test
 * queues reach whichever print dialogs run next.
 */
#include "platform/framework/PrintDialogSeam.h"

#include "platform/framework/AnswerQueue.h"

namespace {
bool g_armed = false;
CAnswerQueue<CPrintDialogRequest> g_queue;
}  // namespace

void CPrintDialogSeam::Arm()
{
    g_armed = true;
    g_queue.Reset();
}

void CPrintDialogSeam::Disarm()
{
    g_armed = false;
    g_queue.ClearAnswers();
}

bool CPrintDialogSeam::IsArmed()
{
    return g_armed;
}

void CPrintDialogSeam::AnswerPrinter(const CString& strPrinter)
{
    g_queue.Push(true, strPrinter);
}

void CPrintDialogSeam::AnswerCancel()
{
    // A cancel is queued as a false answer with an empty printer name.
    g_queue.Push(false, CString());
}

const std::vector<CPrintDialogRequest>& CPrintDialogSeam::Requests()
{
    return g_queue.Requests();
}

int CPrintDialogSeam::PendingAnswers()
{
    return g_queue.Pending();
}

int CPrintDialogSeam::Unanswered()
{
    return g_queue.Unanswered();
}

BOOL CPrintDialogSeam::Take(const CPrintDialogRequest& request, CString& strPrinter)
{
    return g_queue.Take(request, strPrinter);
}
