#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "casefile/DependentVariables.h"
#include "casefile/PredictColumns.h"

// Every model a case can store has a label and a StumpPredict column of its
// own: the ten variables and the five topwood models of those offered one.
TEST(DependentVariables, LabelsAndColumnsAreDistinct)
{
    std::set<std::string> labels, columns;
    int secondaries = 0;
    for (int i = 0; i < kDependentVariableCount; ++i) {
        const DependentVariable& v = kDependentVariables[i];
        labels.insert(v.label);
        columns.insert(v.column);
        if (v.secondaryColumn != nullptr) {
            ++secondaries;
            labels.insert(SecondaryLabel(v));
            columns.insert(v.secondaryColumn);
            EXPECT_STRNE(v.topwoodField, "") << v.label;
        }
    }
    EXPECT_EQ(secondaries, kSecondaryVariableCount);
    EXPECT_EQ(labels.size(), 15u);
    EXPECT_EQ(columns.size(), 15u);
    EXPECT_EQ(SecondaryLabel(kDependentVariables[4]), "Merch Cubic Volume Gross Secondary");
}

// The prediction writes the variables' columns in the order of the table the
// pages read them by: every variable's column, then the topwood ones.
TEST(DependentVariables, ColumnsStandInTheOrderOfThePredictColumns)
{
    std::vector<std::string> columns;
    for (const DependentVariable& v : kDependentVariables)
        columns.push_back(v.column);
    for (const DependentVariable& v : kDependentVariables) {
        if (v.secondaryColumn != nullptr)
            columns.push_back(v.secondaryColumn);
    }
    const std::vector<std::string> table(kPredictColumnNames + PredictColumns::Dbhob,
                                         kPredictColumnNames + PredictColumns::NlogsS + 1);
    EXPECT_EQ(columns, table);
}

// The pages name a column's values by the label of the model that filled it.
TEST(DependentVariables, LabelOfAPredictedColumn)
{
    EXPECT_EQ(LabelOfColumn("Totht"), "Total Height");
    EXPECT_EQ(LabelOfColumn("Cords"), "Cords");
    EXPECT_EQ(LabelOfColumn("NetTwdBdft"), "Board Foot Volume Net Secondary");
    EXPECT_EQ(LabelOfColumn("NlogsS"), "Number of Logs Secondary");
    EXPECT_EQ(LabelOfColumn("StumpDiam"), "");
}
