#pragma once
// Answers file dialogs without showing them. A test arms it and queues the
// answers ("the user picked this path", "the user cancelled"); each file
// dialog then takes the next answer and records what it was asked to show.
// Disarmed (the program's normal state) the real dialog appears.
#include <vector>

#include "platform/framework/String.h"

struct CFileDialogRequest {
    BOOL bOpenFileDialog;
    CString strDefExt;
    CString strFileName;  // initial file name
    CString strFilter;    // in the "Label (*.x)|*.x||" form
    DWORD dwFlags;
};

class CFileDialogSeam {
public:
    static void Arm();  // clears answers and requests
    static void Disarm();
    static bool IsArmed();

    static void AnswerPath(const CString& strPath);  // next dialog: OK with this full path
    static void AnswerCancel();                      // next dialog: Cancel

    static const std::vector<CFileDialogRequest>& Requests();
    static int PendingAnswers();  // queued but not taken
    static int Unanswered();      // dialogs that found no answer and were cancelled

    // For CFileDialog: takes the next answer; FALSE means cancel.
    static BOOL Take(const CFileDialogRequest& request, CString& strPath);
};
