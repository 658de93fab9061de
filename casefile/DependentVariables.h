#pragma once
// The dependent variables of a case's models: the labels RegrTable's Depend
// holds, the TreeTable fields they are fitted on and the StumpPredict columns
// they are predicted into. A variable's topwood model is stored under its
// label followed by " Secondary": the regression page names it and the
// prediction and the pages find it through SecondaryLabel, so the two sides
// cannot drift apart.
#include <string>

enum class VariableKind {
    Dbh,      // predicted DBH, decides the product
    PerTree,  // heights: the value itself
    Volume,   // value x count
    Logs,     // value x count made whole
};

struct DependentVariable {
    const char* label;            // as the regression page lists it
    const char* field;            // the TreeTable field fitted
    const char* topwoodField;     // the TreeTable field added to it for the topwood fit; "" for none
    const char* column;           // its StumpPredict column (casefile/PredictColumns.h)
    const char* secondaryColumn;  // the StumpPredict column of its topwood model; nullptr when none is offered
    VariableKind kind;
    int decimals;  // of its StumpPredict cells ("%9.<decimals>f"); topwood cells have one
};

// In the regression page's list order, which is also the order of the
// StumpPredict columns: every primary column, then the secondary ones.
inline constexpr int kDependentVariableCount = 10;
inline constexpr int kSecondaryVariableCount = 5;  // those with a secondaryColumn
extern const DependentVariable kDependentVariables[kDependentVariableCount];

// The label a variable's topwood model is stored under.
std::string SecondaryLabel(const DependentVariable& variable);
// The label of the model that fills a StumpPredict column; "" for a column
// no model fills.
std::string LabelOfColumn(const char* column);
