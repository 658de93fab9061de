#pragma once
// Typed access to one cruise object: up to 25 views held at once in numbered,
// named slots, cells reached by slot, row and column whatever their type.
// Results are 0 or a slot number on success, negative codes on failure; -2
// always means that the object is closed.
#include "updater/DefaultRule.h"
#include "platform/framework/String.h"
#include "mk4.h"

class CCruiseDatabase {
public:
    enum { kSlotCount = 25 };

    CCruiseDatabase();
    virtual ~CCruiseDatabase();

    // Storage and slots.
    int Init();
    int OpenPath(const char* path, char mode);
    int Open(CString path, int mode);
    // 0 saved; -1 the file could not be written; -2 closed.
    int Commit();
    // Commits wait for the disk unless told not to; then FlushToDisk waits
    // once for all they wrote: 0 on disk, -1 not, -2 closed.
    void CommitsWaitForDisk(bool wait);
    int FlushToDisk();
    // The file is a copy no other program opens: its storages skip the
    // check of another program's commits.
    void FileIsUnshared();
    int Close(char keepWorkingCopies);
    void CreateStorage();
    int BuildViewList();
    int ReserveSlot(const char* name);
    bool FindView(const char* name, int* slot);
    int FindViewIndex(const char* name);
    int FindViewIndex(const CString& name) { return FindViewIndex((const char*)name); }
    int OpenAView(const char* name, char workingCopy);
    int OpenAView(const CString& name, char workingCopy) { return OpenAView((const char*)name, workingCopy); }
    int CloseView(int slot);
    int CloseViewByName(const char* name);
    int ViewExists(const char* name);
    static void NextToken(CString& source, CString& token, CString delimiters);
    static void ShowStatus(CString context, int code);
    static int IsFileInUse(CString path);

    // Typed cells and new rows.
    int GetValue(int slot, int row, int col, char* type, CString* text, long* whole, double* real);
    int GetInt(int slot, int row, int col, int* value);
    int GetLong(int slot, int row, int col, long* value);
    int GetString(int slot, int row, int col, CString* text);
    int SetTypedValue(int slot, int row, int col, char sourceType, CString text, int i, long l, float f, double d);
    int SetString(int slot, int row, int col, CString text);
    int SetLong(int slot, int row, int col, long value);
    int StoreValue(int slot, int row, int col, char sourceType, CString text, int i, long l, float f, double d);
    static int DupString(CString text, char** copy);
    int AddRow(int slot, int afterRow);
    int FindColumn(int slot, CString name);

    // Derived views and working copies.
    int SelectView(CString table, CString projectColumns, CString criteria, CString sortColumns, CString resultName);
    int AddDerivedSlot(const char* name, const char* parentName);
    int FreeRules(int slot);
    int MakeWorkingCopy(CString name, int slot);
    int WriteBackWorkingCopy(CString name, int slot);
    int BuildPropertyList(c4_View* properties, c4_View* source, CString* names);

    // Restructuring.
    int RebuildFromDictionary(const char* table, const char* orderColumn);
    int RenameColumn(CString table, CString oldName, CString newName);
    int RewriteAllCells(CString viewName);
    int GetViewStructure(CString* layout, int slot, char namesOnly);

    // Message log.
    int WriteMessageLog(CString message, CString level, CString note, CString program);

    // The mode last passed to OpenPath; views opened by the class itself use it
    // as their working-copy flag.
    static unsigned char s_nOpenMode;

private:
    bool IsClosed() const { return m_nState == -1; }
    c4_Property PropertyOf(int slot, int col) const;
    void CopyColumn(int slot, int fromCol, int toCol);
    int AddStoredColumn(int slot, const CString& name, char type);

    char* m_pszPath;
    CString m_strClassVersion;
    int m_nState;  // -1 closed, 1 open, 2 released with copies kept, 3 released
    bool m_bCommitsWait;
    bool m_bUnshared = false;

public:
    c4_View m_Views[kSlotCount];

private:
    CString m_strTableNameColumn;
    CString m_strDictionaryView;
    char* m_pszSlotName[kSlotCount];

public:
    c4_Storage* m_pStorage;

private:
    CString m_strColumnNameColumn;
    CString m_strFieldTypeColumn;
    CString m_strIsUsedColumn;
    CString m_strViewList;
    int m_nParentSlot[kSlotCount];
    unsigned char m_bHasRules[kSlotCount];
    int m_nRuleCount[kSlotCount];
    DefaultRule* m_pRules[kSlotCount];
    unsigned char m_bWorkingCopy[kSlotCount];

    CCruiseDatabase(const CCruiseDatabase&) = delete;
    CCruiseDatabase& operator=(const CCruiseDatabase&) = delete;
};
