/*
 * Implements CString over std::string with forgiving bounds: indexes and counts are clamped or
 * rejected, null pointers act as empty text, and searches return -1 when nothing is found.
 * Character classes and case go through the C library on unsigned char. Formatting sizes the text
 * with a first vsnprintf pass before writing it. On Windows, string resources are read from the
 * executable's module.
 */
#include "platform/framework/String.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool IsSpace(char ch)
{
    // The cast to unsigned char keeps bytes above 127 from reaching isspace as negative values,
    // which the C library does not allow.
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}
char Lower(char ch)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}
char Upper(char ch)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

}  // namespace

CString::CString(const char* psz)
{
#ifdef _WIN32
    // IS_INTRESOURCE is true for pointer values below 0x10000, which are taken here as resource
    // IDs rather than text.
    if (psz != nullptr && IS_INTRESOURCE(psz)) {
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psz)));
        return;
    }
#endif
    if (psz != nullptr)
        m_str = psz;
}

CString::CString(const char* pch, int nLength)
{
    if (pch != nullptr && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_str.assign(static_cast<size_t>(nRepeat), ch);
}

// Goes through the constructor, so null and resource-ID pointers are handled the same way.
CString& CString::operator=(const char* psz)
{
    *this = CString(psz);
    return *this;
}

CString& CString::operator=(char ch)
{
    m_str.assign(1, ch);
    return *this;
}

char CString::GetAt(int nIndex) const
{
    // Out-of-range reads give '\0' instead of failing.
    if (nIndex < 0 || nIndex >= GetLength())
        return '\0';
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const char* psz)
{
    if (psz != nullptr)
        m_str += psz;
    return *this;
}

int CString::Compare(const char* psz) const
{
    return std::strcmp(m_str.c_str(), psz != nullptr ? psz : "");
}

int CString::CompareNoCase(const char* psz) const
{
    const char* a = m_str.c_str();
    const char* b = psz != nullptr ? psz : "";
    // Walks both strings together. Equal folded bytes up to a shared terminator mean the strings
    // are equal, and the first difference decides by its unsigned value, so "ab" sorts before
    // "ABC".
    for (;; ++a, ++b) {
        const unsigned char ca = static_cast<unsigned char>(Lower(*a));
        const unsigned char cb = static_cast<unsigned char>(Lower(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    const int len = GetLength();
    // Both values are clamped: on "hello", Mid(2, 10) keeps 3 characters and gives "llo", and a
    // negative start reads from 0.
    nFirst = std::clamp(nFirst, 0, len);
    nCount = std::clamp(nCount, 0, len - nFirst);
    return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    // Clamping first makes Right(10) on "abc" return the whole string.
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

void CString::MakeUpper()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), Upper);
}

void CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), Lower);
}

int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    for (char& ch : m_str) {
        if (ch == chOld) {
            ch = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    const size_t oldLen = pszOld != nullptr ? std::strlen(pszOld) : 0;
    // An empty or null pattern replaces nothing, which also keeps the loop from matching forever
    // at one place.
    if (oldLen == 0)
        return 0;
    const std::string replacement = pszNew != nullptr ? pszNew : "";
    int count = 0;
    for (size_t pos = m_str.find(pszOld); pos != std::string::npos;
         pos = m_str.find(pszOld, pos + replacement.size())) {
        m_str.replace(pos, oldLen, replacement);
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    const size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, char ch)
{
    return Insert(nIndex, CString(ch, 1));
}

int CString::Insert(int nIndex, const char* psz)
{
    // An index past either end is clamped, so Insert(-1, ...) prepends and Insert(99, ...)
    // appends; the return value is the new length.
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz != nullptr)
        m_str.insert(static_cast<size_t>(nIndex), psz);
    return GetLength();
}

void CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i]))
        ++i;
    m_str.erase(0, i);
}

void CString::TrimLeft(char chTarget)
{
    const char set[2] = {chTarget, '\0'};
    TrimLeft(set);
}

void CString::TrimLeft(const char* pszTargets)
{
    if (pszTargets == nullptr)
        return;
    const size_t first = m_str.find_first_not_of(pszTargets);
    // When every character is a target, find_first_not_of gives npos and the whole string goes.
    m_str.erase(0, first == std::string::npos ? m_str.size() : first);
}

void CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && IsSpace(m_str[n - 1]))
        --n;
    m_str.resize(n);
}

void CString::TrimRight(char chTarget)
{
    const char set[2] = {chTarget, '\0'};
    TrimRight(set);
}

void CString::TrimRight(const char* pszTargets)
{
    if (pszTargets == nullptr)
        return;
    const size_t last = m_str.find_last_not_of(pszTargets);
    m_str.resize(last == std::string::npos ? 0 : last + 1);
}

int CString::Find(char ch, int nStart) const
{
    // A start at or past the end gives -1, unlike the substring search below, which accepts a
    // start equal to the length.
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const size_t pos = m_str.find(ch, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    const size_t pos = m_str.find(pszSub, static_cast<size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    const size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* pszCharSet) const
{
    if (pszCharSet == nullptr)
        return -1;
    const size_t pos = m_str.find_first_of(pszCharSet);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    va_list probe;
    // vsnprintf consumes the va_list it is given, so the sizing pass uses a copy and leaves args
    // for the real write.
    va_copy(probe, args);
    const int needed = std::vsnprintf(nullptr, 0, pszFormat, probe);
    va_end(probe);
    if (needed < 0) {
        m_str.clear();
        return;
    }
    // One extra byte holds the terminating zero that vsnprintf writes; for "%d" with 42, needed is
    // 2 and the buffer holds 3.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pszFormat, args);
    m_str.assign(buffer.data(), static_cast<size_t>(needed));
}

#ifdef _WIN32
BOOL CString::LoadString(UINT nID)
{
    char buffer[4096];
    // Texts longer than the buffer come back cut to fit; a missing resource or a length of zero
    // clears the string.
    const int n = ::LoadStringA(GetModuleHandleA(nullptr), nID, buffer, sizeof buffer);
    if (n <= 0) {
        m_str.clear();
        return FALSE;
    }
    m_str.assign(buffer, static_cast<size_t>(n));
    return TRUE;
}
#endif

char* CString::GetBuffer(int nMinBufLength)
{
    // Only grows the string, so the pointer always has at least the current length behind it.
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength));
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    // The new length is capped at the current one, so ReleaseBuffer can shrink the text but never
    // grow it.
    m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b)
{
    CString r(a, 1);
    r += b;
    return r;
}
