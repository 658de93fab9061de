/*
 * Declares CString, a value type holding a std::string, with copy and move defaulted and its text
 * reached through an implicit const char* conversion. Outside Windows, the BOOL and UINT typedefs
 * supply the two Windows types and LoadString drops out, so the rest of the class builds on other
 * platforms too. Comparisons are free operators over Compare, so a CString and a const char*
 * compare in either order.
 */
#pragma once
// CString: the program's text type. A value type over std::string with the
// operations the dialogs and the data code use; converts to const char*.
// Portable but for string resources: the native tree builds it alone.
#ifdef _WIN32
#include <windows.h>
#else
// Supplies only the two Windows types this header uses.
typedef int BOOL;
typedef unsigned int UINT;
#endif
#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const char* psz);  // NULL gives ""; MAKEINTRESOURCE(id) loads a string resource
    CString(const char* pch, int nLength);
    CString(char ch, int nRepeat = 1);
    // Implicit, so substr results and std::string values convert directly.
    CString(const std::string& s) : m_str(s) {}
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* psz);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    // Read-only; an index out of range yields '\0' through GetAt.
    char operator[](int nIndex) const { return GetAt(nIndex); }
    // The pointer comes from std::string::c_str, so it lasts only until the string is next changed
    // or destroyed.
    operator const char*() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    CString& operator+=(const CString& s)
    {
        m_str += s.m_str;
        return *this;
    }
    CString& operator+=(const char* psz);
    CString& operator+=(char ch)
    {
        m_str += ch;
        return *this;
    }

    int Compare(const char* psz) const;        // like strcmp
    int CompareNoCase(const char* psz) const;  // ASCII letters folded

    CString Mid(int nFirst) const;
    // Start and count are clamped to the text, so out-of-range arguments shorten the result rather
    // than fail.
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    void MakeUpper();
    void MakeLower();
    // Both Replace forms return how many replacements were made.
    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);
    // Both Insert forms return the new length.
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* psz);

    void TrimLeft();  // white space
    void TrimLeft(char chTarget);
    // Removes leading characters found in pszTargets; null leaves the string alone.
    void TrimLeft(const char* pszTargets);
    void TrimRight();
    void TrimRight(char chTarget);
    void TrimRight(const char* pszTargets);

    int Find(char ch) const { return Find(ch, 0); }
    int Find(char ch, int nStart) const;
    int Find(const char* pszSub) const { return Find(pszSub, 0); }
    // Returns the index of the first match at or after nStart, or -1.
    int Find(const char* pszSub, int nStart) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* pszCharSet) const;

    void Format(const char* pszFormat, ...);
    // Takes a va_list so callers can forward their own variable arguments; a formatting error
    // leaves the string empty.
    void FormatV(const char* pszFormat, va_list args);
#ifdef _WIN32
    BOOL LoadString(UINT nID);
#endif

    // Room for nMinBufLength characters; ReleaseBuffer(-1) takes the length
    // from the terminating zero.
    char* GetBuffer(int nMinBufLength);
    // ReleaseBuffer never lengthens the text beyond what GetBuffer left.
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string m_str;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

// One line per comparison reads as the table it is.
// clang-format off
inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
// With a const char* on the left, the test is reversed, so a < b becomes b.Compare(a) > 0.
inline bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
inline bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
inline bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
inline bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }
// clang-format on
