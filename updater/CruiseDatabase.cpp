// CCruiseDatabase: the storage, its slots, the view list and the status box.
#include "updater/CruiseDatabase.h"
#include "updater/UpdaterCodes.h"

#include "platform/framework/File.h"
#include "platform/framework/MessageBox.h"

#include <cstring>

// Shared by every instance and overwritten by each OpenPath, even one that fails because the file
// is in use.
unsigned char CCruiseDatabase::s_nOpenMode = 0;

CCruiseDatabase::CCruiseDatabase() : m_pszPath(nullptr), m_nState(-1), m_bCommitsWait(true), m_pStorage(nullptr)
{
    for (int i = 0; i < kSlotCount; ++i) {
        m_pszSlotName[i] = nullptr;
        m_pRules[i] = nullptr;
    }
    Init();
}

// Close(0) runs first, so working copies are committed while the storage still exists. Close frees
// nothing when the object is already closed, but the loop below still frees the rules and slot
// names.
CCruiseDatabase::~CCruiseDatabase()
{
    Close(0);
    for (int i = 0; i < kSlotCount; ++i) {
        FreeRules(i);
        delete[] m_pszSlotName[i];
        m_pszSlotName[i] = nullptr;
    }
    delete[] m_pszPath;
    delete m_pStorage;
}

// Resets every slot to empty, with no parent, rules or working copy, and sets the default
// dictionary and column names. Pointers are overwritten here without being freed.
int CCruiseDatabase::Init()
{
    m_pszPath = nullptr;
    m_nState = -1;
    m_pStorage = nullptr;
    for (int i = 0; i < kSlotCount; ++i) {
        m_pszSlotName[i] = nullptr;
        m_Views[i] = c4_View();
        m_nParentSlot[i] = -1;
        m_bHasRules[i] = 0;
        m_nRuleCount[i] = 0;
        m_pRules[i] = nullptr;
        m_bWorkingCopy[i] = 0;
    }
    m_strClassVersion = "01.00.2003.12.10";
    m_strTableNameColumn = "TableName";
    m_strDictionaryView = "DataDictionary";
    m_strColumnNameColumn = "ColumnName";
    m_strFieldTypeColumn = "FieldType";
    m_strIsUsedColumn = "IsUsed";
    m_strViewList = "";
    return 0;
}

// If the file is in use, the result is kDatabaseInUse and the object stays closed. A path that
// fails to open for any reason other than a sharing violation counts as free and goes on to
// CreateStorage.
int CCruiseDatabase::OpenPath(const char* path, char mode)
{
    if (!IsClosed())
        Close(0);
    s_nOpenMode = static_cast<unsigned char>(mode);
    if (IsFileInUse(path) != 0)
        return kDatabaseInUse;
    DupString(path, &m_pszPath);
    CreateStorage();
    m_nState = 1;
    BuildViewList();
    return 0;
}

// OpenPath takes a char pointer, so the path is copied into a temporary buffer, which is freed
// after the call.
int CCruiseDatabase::Open(CString path, int mode)
{
    char* copy = nullptr;
    DupString(path, &copy);
    int result = OpenPath(copy, static_cast<char>(mode));
    delete[] copy;
    return result;
}

// After Close(1) the object is released but not closed, and it holds no storage. Commit then makes
// a storage for this one commit and deletes it afterward, so the released state is kept. Working
// copies are written back before the commit so that their changes are saved.
int CCruiseDatabase::Commit()
{
    if (IsClosed()) {
        ShowStatus("Committing ata", kDatabaseClosed);
        return kDatabaseClosed;
    }
    bool createdHere = false;
    if (m_pStorage == nullptr) {
        CreateStorage();
        createdHere = true;
    }
    for (int i = 0; i < kSlotCount; ++i)
        if (m_pszSlotName[i] != nullptr && m_bWorkingCopy[i])
            WriteBackWorkingCopy(m_pszSlotName[i], i);
    // A storage that cannot be written (read-only file, unreadable file,
    // full disk) must not pass for a saved one.
    bool written = m_pStorage->Commit(false);
    if (createdHere) {
        delete m_pStorage;
        m_pStorage = nullptr;
    }
    return written ? kDatabaseOk : kDatabaseFailed;
}

// The setting is remembered so that CreateStorage applies it to every later storage, not only to
// the current one.
void CCruiseDatabase::CommitsWaitForDisk(bool wait)
{
    m_bCommitsWait = wait;
    if (m_pStorage != nullptr)
        m_pStorage->CommitsWaitForDisk(wait);
}

void CCruiseDatabase::FileIsUnshared()
{
    m_bUnshared = true;
    if (m_pStorage != nullptr)
        m_pStorage->FileIsUnshared();
}

int CCruiseDatabase::FlushToDisk()
{
    if (IsClosed())
        return kDatabaseClosed;
    // A storage made for one commit has flushed at its end.
    if (m_pStorage == nullptr)
        return kDatabaseOk;
    return m_pStorage->FlushToDisk() ? kDatabaseOk : kDatabaseFailed;
}

// With keepWorkingCopies, the first loop closes views derived from a working copy. The second loop
// keeps each working copy, sets state 2, and closes every other view. The path stays so that
// Commit can make a new storage later. Without the flag, every view is closed, the path is freed
// and the state returns to -1 (closed).
int CCruiseDatabase::Close(char keepWorkingCopies)
{
    if (IsClosed())
        return kDatabaseClosed;
    if (keepWorkingCopies) {
        m_nState = 3;
        for (int i = 0; i < kSlotCount; ++i) {
            int parent = m_nParentSlot[i];
            // Derived views are closed before their parent working copies are looked at, so no
            // kept slot points at a parent that is gone.
            if (m_pszSlotName[i] != nullptr && parent >= 0 && m_bWorkingCopy[parent])
                CloseView(i);
        }
    }
    for (int i = 0; i < kSlotCount; ++i) {
        if (m_pszSlotName[i] == nullptr)
            continue;
        if (m_bWorkingCopy[i] && keepWorkingCopies)
            m_nState = 2;
        else
            CloseView(i);
    }
    m_strViewList = "";
    if (!keepWorkingCopies) {
        delete[] m_pszPath;
        m_pszPath = nullptr;
        m_nState = -1;
    }
    delete m_pStorage;
    m_pStorage = nullptr;
    return 0;
}

// Any previous storage is deleted first, then the wait and unshared settings are applied again to
// the new one.
void CCruiseDatabase::CreateStorage()
{
    delete m_pStorage;
    m_pStorage = new c4_Storage(m_pszPath, 1);
    m_pStorage->CommitsWaitForDisk(m_bCommitsWait);
    if (m_bUnshared)
        m_pStorage->FileIsUnshared();
}

// Joins the names of the storage's view-typed ('V') properties with ", ". The result is an empty
// list, still returning 0, when no storage is held.
int CCruiseDatabase::BuildViewList()
{
    m_strViewList = "";
    if (IsClosed()) {
        ShowStatus("Building List of Views", kDatabaseClosed);
        return kDatabaseClosed;
    }
    if (m_pStorage == nullptr)
        return 0;
    for (int i = 0; i < m_pStorage->NumProperties(); ++i) {
        const c4_Property& prop = m_pStorage->NthProperty(i);
        if (prop.Type() != 'V')
            continue;
        if (!m_strViewList.IsEmpty())
            m_strViewList += ", ";
        m_strViewList += prop.Name();
    }
    return 0;
}

// Takes the lowest free slot. It returns kDatabaseFailed when all 25 slots hold a name.
int CCruiseDatabase::ReserveSlot(const char* name)
{
    if (IsClosed()) {
        ShowStatus("In Get View Index", kDatabaseClosed);
        return kDatabaseClosed;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        if (m_pszSlotName[i] == nullptr) {
            DupString(name, &m_pszSlotName[i]);
            return i;
        }
    }
    return kDatabaseFailed;
}

// When nothing matches, *slot is left as the caller set it. When the object is closed, *slot
// becomes -2.
bool CCruiseDatabase::FindView(const char* name, int* slot)
{
    if (IsClosed()) {
        *slot = kDatabaseClosed;
        ShowStatus("Checking for view", kDatabaseClosed);
        return false;
    }
    bool found = false;
    for (int i = 0; i < kSlotCount; ++i) {
        if (m_pszSlotName[i] != nullptr && std::strcmp(m_pszSlotName[i], name) == 0) {
            *slot = i;  // the highest-numbered match wins
            found = true;
        }
    }
    return found;
}

int CCruiseDatabase::FindViewIndex(const char* name)
{
    int slot = -1;
    return FindView(name, &slot) ? slot : -1;
}

// A slot already holding this name is closed first. Only the highest-numbered such slot is closed,
// through FindViewIndex. The name must then be in the view list, and the lowest free slot receives
// it.
int CCruiseDatabase::OpenAView(const char* name, char workingCopy)
{
    if (IsClosed())
        return kDatabaseClosed;
    int existing = -1;
    if (FindView(name, &existing))
        CloseViewByName(name);
    if (ViewExists(name) < 0)
        return kDatabaseFailed;
    int slot = -1;
    for (int i = 0; i < kSlotCount && slot < 0; ++i)
        if (m_pszSlotName[i] == nullptr)
            slot = i;
    if (slot < 0)
        return kDatabaseFailed;
    DupString(name, &m_pszSlotName[slot]);
    if (workingCopy) {
        if (MakeWorkingCopy(name, slot) < 0) {
            // No room for the temporary slot: give the slot back untouched.
            CloseView(slot);
            return kDatabaseFailed;
        }
        m_bWorkingCopy[slot] = 1;
    } else {
        m_Views[slot] = m_pStorage->View(name);
    }
    return slot;
}

// Rules are freed, and a working copy is committed, while the slot's name is still set. Commit
// writes back only slots that have a name and the working-copy flag, so clearing the name first
// would lose the copy's changes.
int CCruiseDatabase::CloseView(int slot)
{
    if (IsClosed())
        return kDatabaseClosed;
    if (slot < 0 || slot >= kSlotCount)
        return kCloseViewOutOfRange;
    if (m_pszSlotName[slot] == nullptr)
        return kCloseViewNotOpen;
    if (m_bHasRules[slot] == 1)
        FreeRules(slot);
    if (m_bWorkingCopy[slot])
        Commit();
    delete[] m_pszSlotName[slot];
    m_pszSlotName[slot] = nullptr;
    m_nParentSlot[slot] = -1;
    m_Views[slot] = c4_View();
    m_bWorkingCopy[slot] = 0;
    return 0;
}

// Fails whenever no storage is held, even if the object is open. An unknown name becomes index -1,
// which makes CloseView return kCloseViewOutOfRange.
int CCruiseDatabase::CloseViewByName(const char* name)
{
    if (m_pStorage == nullptr)
        return kDatabaseFailed;
    return CloseView(FindViewIndex(name));
}

// Returns the character offset of the matching name in the view list, compared case-insensitively.
// For the list "A, B" and the name "b", the second pass has rest " B", so offset is 4-2=2 and the
// token "B" matches. The first view returns offset 0, so callers test for a value below 0.
int CCruiseDatabase::ViewExists(const char* name)
{
    if (IsClosed())
        return kDatabaseFailed;
    CString rest = m_strViewList;
    CString token;
    const int length = m_strViewList.GetLength();
    while (!rest.IsEmpty()) {
        int offset = length - rest.GetLength();
        NextToken(rest, token, ",[]:");
        if (token.CompareNoCase(name) == 0)
            return offset;
    }
    return kDatabaseFailed;
}

// Splits at the first delimiter and removes that delimiter from source. When no delimiter is left,
// the whole rest becomes the token and source is emptied. Two delimiters in a row give an empty
// token.
void CCruiseDatabase::NextToken(CString& source, CString& token, CString delimiters)
{
    int i = source.FindOneOf(delimiters);
    if (i >= 0) {
        token = source.Left(i);
        source = source.Mid(i + 1);
    } else {
        token = source;
        source = "";
    }
    token.TrimLeft();
    token.TrimRight();
}

void CCruiseDatabase::ShowStatus(CString context, int code)
{
    CString text;
    if (code == 0)
        text = "Operation completed successfully.\n";
    else
        text.Format("Internal Error.\nPlease Contact Developer.\nError # %d\n", code);
    text += context;
    AfxMessageBox(text, MB_OK, 64);
}

// Only a sharing violation counts as in use (-1). A missing file or any other open error returns
// 0.
int CCruiseDatabase::IsFileInUse(CString path)
{
    CFile file;
    CFileException cause;
    if (file.Open(path, CFile::modeRead | CFile::shareExclusive, &cause)) {
        file.Close();
        return 0;
    }
    return cause.m_cause == CFileException::sharingViolation ? -1 : 0;
}

// The copy includes the terminating NUL, and the caller must free it with delete[]. Any buffer
// already in *copy is not freed.
int CCruiseDatabase::DupString(CString text, char** copy)
{
    const int length = text.GetLength();
    *copy = new char[length + 1];
    std::memcpy(*copy, (const char*)text, length + 1);
    return length;
}
