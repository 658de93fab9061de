#pragma once
// Base fixture of tests that print: a file printer for the test program,
// installed by the derived fixture's SetUpTestSuite, and the print dialog
// seam armed for each test; every queued answer must have been used.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/TestPrinter.h"
#include "platform/framework/PrintDialogSeam.h"

class CPrintTest : public ::testing::Test {
protected:
    // The job file lives in the temporary folder under the printer's name.
    static void InstallPrinter(const char* szName, const char* szPort)
    {
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        s_printer = std::make_unique<CTestPrinter>(szName, szPort, std::string(folder) + szName + ".ps");
    }
    static void TearDownTestSuite() { s_printer.reset(); }

    void SetUp() override
    {
        ASSERT_NE(s_printer, nullptr);
        ASSERT_TRUE(s_printer->IsInstalled()) << s_printer->Error();
        s_printer->Clear();
        CPrintDialogSeam::Arm();
    }
    void TearDown() override
    {
        EXPECT_EQ(CPrintDialogSeam::PendingAnswers(), 0) << "print dialog answers left unused";
        CPrintDialogSeam::Disarm();
    }

    static CTestPrinter& Printer() { return *s_printer; }

private:
    static inline std::unique_ptr<CTestPrinter> s_printer;
};
