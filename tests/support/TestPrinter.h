#pragma once
// A printer for tests: a PostScript printer in the Wine prefix whose port
// writes every job into a file, and what was printed, read back as text
// by Ghostscript.
#include <string>

class CTestPrinter {
public:
    // Each test program uses its own name and port, so jobs never mix.
    CTestPrinter(const char* szName, const char* szPort, const std::string& strOutputFile);
    // A printer whose port writes to a Linux path that cannot take a job
    // (/dev/full, a missing folder): its spooler fails the document.
    static CTestPrinter Failing(const char* szName, const char* szPort, const std::string& strUnixPort);

    bool IsInstalled() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const std::string& Name() const { return m_name; }

    bool HasOutput() const;
    std::string PostScript() const;
    int PageCount() const;            // pages of the PostScript file
    std::string PrintedText() const;  // the text on the pages, page after page
    void Clear() const;               // forgets the last job

private:
    CTestPrinter(const char* szName, const char* szPort, const std::string& strOutputFile,
                 const std::string& strUnixPort);
    bool Install(const char* szPort, const std::string& strUnixPort);
    bool WaitForJob() const;

    std::string m_name;
    std::string m_output;  // Windows path of the job's file; empty for a failing printer
    std::string m_error;
};
