/*
 * Sets up a PostScript printer under Wine whose jobs land in a file, and reads back what a test
 * printed. Construction maps the port to the output file's Unix path in Wine's spooler settings.
 * It then adds a driver built from Ghostscript's PPD and wineps.drv, and the printer itself,
 * unless a printer of that name already opens. Errors go to m_error rather than being thrown.
 * After a job, WaitForJob polls until the file ends with %%EOF; PostScript and PageCount read the
 * file, and PrintedText converts it to text with Ghostscript's txtwrite device through a Linux
 * shell.
 */
#include "tests/support/TestPrinter.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <fstream>
#include <sstream>

namespace {

const char kDriverName[] = "Test PostScript Printer";

// Wine's name of a Windows path on the Linux side.
std::string UnixPath(const std::string& strWindowsPath)
{
    // The function is looked up at run time, so where kernel32 lacks this export the result is an
    // empty string instead of a load failure.
    typedef char*(CDECL * ToUnix)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr)
        return std::string();
    WCHAR wide[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_ACP, 0, strWindowsPath.c_str(), -1, wide, MAX_PATH);
    char* unix = toUnix(wide);
    if (unix == nullptr)
        return std::string();
    // The returned name was allocated on the process heap and is freed there after copying.
    std::string result(unix);
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return result;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ghostscript's generic PostScript description, wherever its version put it.
std::string FindGhostscriptPpd()
{
    WIN32_FIND_DATAA found = {};
    // Each folder here is a Ghostscript version; the first that holds lib\ghostpdf.ppd is used,
    // and none gives "".
    HANDLE hFind = ::FindFirstFileA("Z:\\usr\\share\\ghostscript\\*", &found);
    std::string result;
    if (hFind == INVALID_HANDLE_VALUE)
        return result;
    do {
        const std::string candidate = std::string("Z:\\usr\\share\\ghostscript\\") + found.cFileName +
                                      "\\lib\\ghostpdf.ppd";
        // Entries starting with a dot, including "." and "..", are skipped.
        if (found.cFileName[0] != '.' && ::GetFileAttributesA(candidate.c_str()) != INVALID_FILE_ATTRIBUTES)
            result = candidate;
    } while (result.empty() && ::FindNextFileA(hFind, &found));
    ::FindClose(hFind);
    return result;
}

// The extractor writes spaces as no-break spaces (U+00A0), hyphens as soft
// hyphens (U+00AD) and lines with CR LF.
std::string Normalised(const std::string& utf8)
{
    std::string plain;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Two-byte UTF-8 sequences collapse to one ASCII character, and CR is dropped so CR LF
        // becomes LF; "a\xC2\xA0b\r\n" becomes "a b\n".
        if (utf8.compare(i, 2, "\xC2\xA0") == 0) {
            plain += ' ';
            ++i;
        } else if (utf8.compare(i, 2, "\xC2\xAD") == 0) {
            plain += '-';
            ++i;
        } else if (utf8[i] != '\r') {
            plain += utf8[i];
        }
    }
    return plain;
}

// Wine cannot wait for a Linux process: wait for the file it makes last.
bool RunLinuxCommand(std::string commandLine, const std::string& strResultFile)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write into the command-line buffer, which is why the string is taken by
    // value and passed as &commandLine[0].
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Polls every 20 ms for up to 30 s. The result file appearing is the only sign that the
    // command finished.
    for (int waited = 0; waited < 30000; waited += 20) {
        if (::GetFileAttributesA(strResultFile.c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
        ::Sleep(20);
    }
    return false;
}

}  // namespace

// The output file's Unix name becomes the port's target; where no Unix name is found it is empty
// and Install sets m_error.
CTestPrinter::CTestPrinter(const char* szName, const char* szPort, const std::string& strOutputFile)
    : CTestPrinter(szName, szPort, strOutputFile, UnixPath(strOutputFile))
{
}

CTestPrinter::CTestPrinter(const char* szName, const char* szPort, const std::string& strOutputFile,
                           const std::string& strUnixPort)
    : m_name(szName), m_output(strOutputFile)
{
    Install(szPort, strUnixPort);
}

// With an empty m_output, HasOutput is always false and Clear deletes nothing, while the port
// still maps to strUnixPort.
CTestPrinter CTestPrinter::Failing(const char* szName, const char* szPort, const std::string& strUnixPort)
{
    return CTestPrinter(szName, szPort, std::string(), strUnixPort);
}

bool CTestPrinter::Install(const char* szPort, const std::string& unixOutput)
{
    // The port's output goes to the file (Wine's spooler reads this per job).
    HKEY hKey = nullptr;
    // Wine's spooler writes each job for szPort to the path stored under this key; an empty Unix
    // path means no mapping can be made.
    if (unixOutput.empty() || ::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler", 0, nullptr, 0,
                                                KEY_SET_VALUE, nullptr, &hKey, nullptr) != ERROR_SUCCESS) {
        m_error = "cannot map the printer port to a file";
        return false;
    }
    ::RegSetValueExA(hKey, szPort, 0, REG_SZ, reinterpret_cast<const BYTE*>(unixOutput.c_str()),
                     static_cast<DWORD>(unixOutput.size() + 1));
    ::RegCloseKey(hKey);

    HANDLE hPrinter = nullptr;
    // An existing printer of that name is reused, and the port mapping above has already been
    // rewritten by then.
    if (::OpenPrinterA(const_cast<char*>(m_name.c_str()), &hPrinter, nullptr)) {
        ::ClosePrinter(hPrinter);
        return true;
    }

    const std::string ppd = FindGhostscriptPpd();
    char driverDir[MAX_PATH] = {};
    DWORD needed = 0;
    if (ppd.empty() || !::GetPrinterDriverDirectoryA(nullptr, const_cast<char*>("Windows x64"), 1,
                                                     reinterpret_cast<BYTE*>(driverDir), sizeof driverDir, &needed)) {
        m_error = "no PostScript printer description";
        return false;
    }
    // Version-3 driver files go in the "3" subfolder of the driver directory; CreateDirectoryA
    // failing because it exists is ignored.
    const std::string versionDir = std::string(driverDir) + "\\3";
    ::CreateDirectoryA(versionDir.c_str(), nullptr);
    const std::string dataFile = versionDir + "\\testprinter.ppd";
    ::CopyFileA(ppd.c_str(), dataFile.c_str(), FALSE);

    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriverName);
    driver.pEnvironment = const_cast<char*>("Windows x64");
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(dataFile.c_str());
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    // An already installed driver counts as success, so repeated runs in one Wine prefix pass.
    if (!::AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES) &&
        ::GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED) {
        m_error = "AddPrinterDriverEx failed: " + std::to_string(::GetLastError());
        return false;
    }

    PRINTER_INFO_2A printer = {};
    printer.pPrinterName = const_cast<char*>(m_name.c_str());
    printer.pPortName = const_cast<char*>(szPort);
    printer.pDriverName = const_cast<char*>(kDriverName);
    printer.pPrintProcessor = const_cast<char*>("winprint");
    printer.pDatatype = const_cast<char*>("RAW");
    hPrinter = ::AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    // The same applies to an existing printer; a handle comes back only when one was created, and
    // only that handle is closed.
    if (hPrinter == nullptr && ::GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
        m_error = "AddPrinter failed: " + std::to_string(::GetLastError());
        return false;
    }
    if (hPrinter != nullptr)
        ::ClosePrinter(hPrinter);
    return true;
}

bool CTestPrinter::HasOutput() const
{
    // Only tells that the file exists, not that the job is complete.
    return !m_output.empty() && ::GetFileAttributesA(m_output.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The spooler may finish writing a little after EndDoc.
bool CTestPrinter::WaitForJob() const
{
    // Polls every 20 ms for up to 10 s. A job counts as done when the last "%%EOF" is followed by
    // nothing but CR and LF, so "...%%EOF\r\n" passes.
    for (int waited = 0; waited < 10000; waited += 20) {
        const std::string ps = ReadFile(m_output);
        const size_t end = ps.rfind("%%EOF");
        if (end != std::string::npos && ps.find_first_not_of("\r\n", end + 5) == std::string::npos)
            return true;
        ::Sleep(20);
    }
    return false;
}

std::string CTestPrinter::PostScript() const
{
    // A timeout is recorded as a non-fatal failure and the file is read anyway, possibly
    // incomplete.
    EXPECT_TRUE(WaitForJob()) << "the print job did not finish in time";
    return ReadFile(m_output);
}

int CTestPrinter::PageCount() const
{
    const std::string ps = PostScript();
    int pages = 0;
    // Only "%%Page:" at the start of the file or of a line counts, so "%%Page: 1 1\n...\n%%Page: 2
    // 2" gives 2. Resuming at at + 1 avoids finding the same match again.
    for (size_t at = ps.find("%%Page:"); at != std::string::npos; at = ps.find("%%Page:", at + 1))
        pages += at == 0 || ps[at - 1] == '\n' || ps[at - 1] == '\r' ? 1 : 0;
    return pages;
}

std::string CTestPrinter::PrintedText() const
{
    if (!WaitForJob()) {
        ADD_FAILURE() << "the print job did not finish in time";
        return std::string();
    }
    // The old text file is deleted first; RunLinuxCommand waits for it to appear, and a leftover
    // would end the wait at once.
    const std::string text = m_output + ".txt";
    const std::string partial = text + ".part";
    ::DeleteFileA(text.c_str());
    // gs writes a .part file, and mv renames it only after gs succeeds, so the text file appears
    // complete in one step. A failing gs leaves no text file, and the wait times out.
    const std::string command = "Z:\\bin\\sh -c \"gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile='" +
                                UnixPath(partial) + "' '" + UnixPath(m_output) + "' && mv '" + UnixPath(partial) +
                                "' '" + UnixPath(text) + "'\"";
    if (!RunLinuxCommand(command, text)) {
        ADD_FAILURE() << "the PostScript file was not turned into text in time";
        return std::string();
    }
    return Normalised(ReadFile(text));
}

void CTestPrinter::Clear() const
{
    // An empty output path, as with Failing, leaves nothing to delete.
    if (!m_output.empty())
        ::DeleteFileA(m_output.c_str());
}
