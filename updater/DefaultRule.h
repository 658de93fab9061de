#pragma once
// How AddRow fills one column of a new row of a slot.
struct DefaultRule {
    char kind;   // 'N' nothing, 'C' copy from the source row, 'I' source value plus a step, 'V' constant
    char* text;  // owned: the constant of 'V', the step of 'I'; may be null
};
