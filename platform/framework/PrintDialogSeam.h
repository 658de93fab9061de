#pragma once
// Answers print dialogs without showing them, as CFileDialogSeam does for
// file dialogs: a test arms it and queues answers ("the user chose this
// printer", "the user cancelled"); each print dialog takes the next one and
// records what it was asked to show. Disarmed, the real dialog appears.
#include <vector>

#include "platform/framework/String.h"

struct CPrintDialogRequest {
    BOOL bPrintSetupOnly;
    DWORD dwFlags;  // as the caller gave them
};

class CPrintDialogSeam {
public:
    static void Arm();  // clears answers and requests
    static void Disarm();
    static bool IsArmed();

    static void AnswerPrinter(const CString& strPrinter);  // next dialog: OK with this printer
    static void AnswerCancel();                            // next dialog: Cancel

    static const std::vector<CPrintDialogRequest>& Requests();
    static int PendingAnswers();  // queued but not taken
    static int Unanswered();      // dialogs that found no answer and were cancelled

    // For CPrintDialog: takes the next answer; FALSE means cancel.
    static BOOL Take(const CPrintDialogRequest& request, CString& strPrinter);
};
