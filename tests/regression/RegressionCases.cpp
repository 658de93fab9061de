/*
 * Builds case files and drives the regression page in UI tests. Tree and SmallCruise produce
 * TreeTable rows in kTreeColumns order, and Case writes them together with config and model rows
 * into the test's file. RunPage opens that file in a storage of its own and runs the page modally
 * under Drive. Choose, ClickListItem and ClickSpin act on the running page by sending mouse
 * messages to its controls, while ListItems and Setting read results back.
 */
#include "tests/regression/RegressionCases.h"

#include <cmath>
#include <cstdio>

#include "casefile/CaseViews.h"
#include "mk4.h"
#include "regression/RegressionMainDlg.h"
#include "resources/regression_resource.h"

const char kPage[] = "Regression Analysis Main Page";

const std::vector<std::string> kTreeColumns = {"TreeNum",  "Species", "Prod",    "StumpDiam", "Dbhob",   "Tht",
                                               "MerchHt",  "TotCuft", "GrsCuft", "NetCuft",   "GrsBdft", "NetBdft",
                                               "TwdCubic", "TwdBdft", "Cords",   "TwdCords",  "NlogsP",  "NlogsS"};

std::vector<std::string> Tree(const std::string& species, const std::string& prod, const std::string& diameter,
                              const std::map<std::string, std::string>& cells)
{
    // Species, prod and diameter go to fixed positions 1 to 3. Named cells then overwrite by
    // column name, and a name not in kTreeColumns changes nothing.
    std::vector<std::string> row(kTreeColumns.size(), "0");
    row[1] = species;
    row[2] = prod;
    row[3] = diameter;
    for (const auto& cell : cells)
        for (size_t i = 0; i < kTreeColumns.size(); ++i)
            if (kTreeColumns[i] == cell.first)
                row[i] = cell.second;
    return row;
}

void ClickListItem(HWND hDlg, int nID, int index)
{
    HWND hList = ::GetDlgItem(hDlg, nID);
    RECT item = {};
    // LB_GETITEMRECT fails for an index out of range, and the assertion then ends this helper.
    ASSERT_NE(::SendMessageA(hList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)), LB_ERR);
    // The click lands on the item's centre, so the list box applies its own selection rules.
    const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageA(hList, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageA(hList, WM_LBUTTONUP, 0, point);
}

void ClickSpin(HWND hDlg, int nID, bool up)
{
    HWND hSpin = ::GetDlgItem(hDlg, nID);
    RECT rect = {};
    ::GetClientRect(hSpin, &rect);
    // On a vertical spin button, the upper quarter hits the up arrow and the lower quarter the
    // down arrow.
    const LPARAM point = MAKELPARAM(rect.right / 2, up ? rect.bottom / 4 : rect.bottom * 3 / 4);
    ::SendMessageA(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageA(hSpin, WM_LBUTTONUP, 0, point);
}

std::vector<std::string> ListItems(HWND hDlg, int nID)
{
    HWND hList = ::GetDlgItem(hDlg, nID);
    std::vector<std::string> items;
    const int count = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        ::SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

std::string Setting(const Rows& config, const std::string& key)
{
    // The first row in section "Regr" with this key wins. "(missing)" comes back when no row
    // matches.
    for (const auto& row : config)
        if (row[0] == "Regr" && row[1] == key)
            return row[2];
    return "(missing)";
}

Rows SmallCruise()
{
    Rows trees;
    for (int i = 0; i < 10; ++i) {
        // DF diameters run 10, 12, up to 28, with values of about 0.1*d*d plus a sine wobble.
        const double d = 10.0 + 2.0 * i;
        trees.push_back(Tree("DF", "01", Format("%.1f", d),
                             {{"GrsCuft", Format("%.1f", 0.1 * d * d + std::sin(i) * 2.0 + 3.0)},
                              {"TwdCubic", Format("%.1f", 0.5 + 0.1 * i)},
                              {"Dbhob", Format("%.1f", 0.8 * d + 1.0 + 0.3 * std::cos(i * 1.7))}}));
    }
    // WH diameters are 12, 15, 18 and 21.
    for (int i = 0; i < 4; ++i)
        trees.push_back(Tree("WH", "02", Format("%.1f", 12.0 + 3.0 * i),
                             {{"GrsCuft", Format("%.1f", 8.0 + 4.0 * i + (i % 2))},
                              {"TwdCubic", "1.0"},
                              {"Dbhob", Format("%.1f", 11.0 + 2.5 * i)}}));
    return trees;
}

void RegressionPageTest::Case(const Rows& trees, const Rows& config, const Rows& models)
{
    WriteCase(path, kTestSale, {{GLOBAL_CONFIG_VIEW, config}, {TREE_TABLE_VIEW, trees}, {REGR_TABLE_VIEW, models}});
}

void RegressionPageTest::RunPage()
{
    c4_Storage* pStorage = new c4_Storage(path.c_str(), 1);
    {
        // The page is destroyed at the closing brace, before the storage it points to is deleted.
        CRegressionMainDlg page;
        page.m_pStorage = pStorage;
        Drive([&] { return page.DoModal(); });
    }
    delete pStorage;
}

CUiDriver& RegressionPageTest::Choose(std::vector<int> groups, int variable)
{
    // Groups are clicked in the order given, each click toggling one, and the variable is clicked
    // last.
    return ui.Inspect(kPage, [groups, variable](HWND h) {
        for (int group : groups)
            ClickListItem(h, IDC_SPECIES_PRODUCT, group);
        ClickListItem(h, IDC_VARIABLE, variable);
    });
}
