#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "casefile/CellNumber.h"

// The quick reading of plain decimals gives what atof gives, for the texts
// the prediction writes and for the odd ones a user may type.
TEST(ReadCellNumber, AgreesWithAtof)
{
    std::vector<std::string> texts = {"",
                                      " ",
                                      "-",
                                      ".",
                                      "-.5",
                                      "5.",
                                      "+7.25",
                                      "12.5abc",
                                      "1,5",
                                      "1.2.3",
                                      "  \t42",
                                      "1e3",
                                      "2.5E-2",
                                      "0x1A",
                                      "7d2",
                                      "123456789012345",
                                      "1234567890123456",
                                      "0.000000000000001",
                                      "99999999999999.9",
                                      "-0.0",
                                      "00012.50"};
    char text[64];
    for (int i = -20000; i <= 20000; i += 7) {
        std::snprintf(text, sizeof text, "%9.1f", i / 10.0);
        texts.push_back(text);
        std::snprintf(text, sizeof text, "%-5.6f", i * 0.013579);
        texts.push_back(text);
        std::snprintf(text, sizeof text, "%7.2f", i * 1.37);
        texts.push_back(text);
    }
    for (const std::string& t : texts) {
        const float expected = static_cast<float>(std::atof(t.c_str()));
        EXPECT_EQ(ReadCellNumber(t.c_str()), expected) << '"' << t << '"';
    }
    EXPECT_EQ(ReadCellNumber("1e39"), 0.0f) << "beyond the float range";
    EXPECT_EQ(ReadCellNumber("nan"), 0.0f);
    EXPECT_EQ(ReadCellNumber("-inf"), 0.0f);
    EXPECT_EQ(ReadCellNumber(nullptr), 0.0f);
}
