#pragma once
// Saves a whole text file so that the file of that name ends up with either
// its old content or the whole new one, never a part: the text goes into a
// new file in the same folder, which is flushed to disk, closed and then
// moved over the old file in one step. Every write, the flush, the close
// and the move are checked; on any failure the new file is removed and the
// old one is left as it was. A device (a port; Linux's /dev/full under
// Wine) has nothing to keep and is written in place.
#include <windows.h>

#include <cstddef>
#include <functional>

#include "platform/framework/String.h"

enum class FileSave {
    Saved,
    NotCreated,  // the file (or a new file beside it) cannot be written at all
    NotWritten,  // writing, flushing, closing or replacing failed; nothing changed
};

// Text mode: every line feed is written as CR LF, other bytes as they are.
FileSave SaveTextFile(LPCSTR lpszPath, const char* pText, size_t nLength);
inline FileSave SaveTextFile(LPCSTR lpszPath, const CString& strText)
{
    return SaveTextFile(lpszPath, strText, static_cast<size_t>(strText.GetLength()));
}

// Lets tests put a failure in the way: the hook runs before each step of
// every save with the new file's path; a non-zero result fails that step
// with that Windows error code (ERROR_DISK_FULL for a full disk). The hook
// may also act itself, e.g. remove the new file.
class CFileSaveSeam {
public:
    enum Step { Write, Flush, Close, Replace };
    using Hook = std::function<DWORD(Step step, const CString& strNewFile)>;
    static void SetHook(Hook hook);
    static void Clear();
    static DWORD Run(Step step, const CString& strNewFile);  // for SaveTextFile
};
