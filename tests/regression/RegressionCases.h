#pragma once
// Case files and page steps shared by the regression tests.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "mk4.h"
#include "tests/support/CaseFiles.h"
#include "tests/regression/FitSamples.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"

extern const char kPage[];  // the page's caption
extern const std::vector<std::string> kTreeColumns;

// One TreeTable row: every cell "0" but the ones given.
std::vector<std::string> Tree(const std::string& species, const std::string& prod, const std::string& diameter,
                              const std::map<std::string, std::string>& cells);
// A user's click on item `index` of a list box (toggles it in a
// multiple-selection list, selects it in a single one).
void ClickListItem(HWND hDlg, int nID, int index);
// A click on the up (or down) arrow of a spin button.
void ClickSpin(HWND hDlg, int nID, bool up);
std::vector<std::string> ListItems(HWND hDlg, int nID);
// The Value of (Regr, key) among GlobalConfig rows.
std::string Setting(const Rows& config, const std::string& key);
// Ten trees of DF 01 (diameters 10 to 28) and four of WH 02 (12 to 21),
// with merch cubic volume, topwood and DBH.
Rows SmallCruise();

class RegressionPageTest : public CUiTest {
protected:
    // Writes the case with these GlobalConfig, TreeTable and RegrTable rows.
    void Case(const Rows& trees, const Rows& config = {}, const Rows& models = {});
    // The page as the main dialog runs it: a storage of its own on the case.
    void RunPage();
    // Picks groups (by list position) and a variable on the page.
    CUiDriver& Choose(std::vector<int> groups, int variable);

    CTempFolder folder;
    std::string path = folder.File("case.zarnet");
};
