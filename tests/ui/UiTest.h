#pragma once
// Base fixture of tests that drive dialogs: file dialogs are answered from
// the seam, and every queued answer must have been used.
#include <gtest/gtest.h>

#include "tests/ui/UiDriver.h"
#include "platform/framework/FileDialogSeam.h"

class CUiTest : public ::testing::Test {
protected:
    void SetUp() override { CFileDialogSeam::Arm(); }
    void TearDown() override
    {
        EXPECT_EQ(CFileDialogSeam::PendingAnswers(), 0) << "file dialog answers left unused";
        EXPECT_EQ(CFileDialogSeam::Unanswered(), 0) << "a file dialog found no answer";
        CFileDialogSeam::Disarm();
    }

    // Runs the action under the driver and fails the test on any script failure.
    INT_PTR Drive(const std::function<INT_PTR()>& action)
    {
        const INT_PTR result = ui.Run(action);
        EXPECT_TRUE(ui.Succeeded()) << ui.Failures();
        return result;
    }

    CUiDriver ui;
};
