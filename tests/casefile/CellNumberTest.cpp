#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "casefile/CellNumber.h"

namespace {

// The same bits: -0.0 is not 0.0 here.
void ExpectSameDouble(double actual, double expected, const std::string& text)
{
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
        << '"' << text << "\": " << actual << " vs " << expected;
}

}  // namespace

// The quick reading of plain decimals gives what atof gives, for the texts
// the prediction writes and for the odd ones a user may type; ReadFixedCell,
// the quicker one of the predicted cells, gives what ReadCellDouble gives.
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
                                      "  -0.0000",
                                      "00012.50",
                                      "12.5 ",
                                      "123456789.012345",
                                      "1234567890.123456",
                                      "18446744073709551616.5",
                                      "-99999999999999.9",
                                      "999999999999999.9",
                                      "- 5.0",
                                      "--5.0"};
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
        ExpectSameDouble(ReadFixedCell(t.c_str()), ReadCellDouble(t.c_str()), t);
    }
    EXPECT_EQ(ReadCellNumber("1e39"), 0.0f) << "beyond the float range";
    EXPECT_EQ(ReadCellNumber("nan"), 0.0f);
    EXPECT_EQ(ReadCellNumber("-inf"), 0.0f);
    EXPECT_EQ(ReadCellNumber(nullptr), 0.0f);
    for (const char* odd : {"1e39", "nan", "-inf", static_cast<const char*>(nullptr)})
        ExpectSameDouble(ReadFixedCell(odd), ReadCellDouble(odd), odd ? odd : "null");
}

// The cells are written and read without printf and atof; they must give
// exactly what printf and atof give: halves of the last decimal round to even, a
// negative value that rounds to zero keeps its sign, large values.
TEST(CellNumbers, PrintAndReadAsPrintfAndAtofDo)
{
    std::vector<float> values = {0.0f,   -0.0f,  0.05f,      0.15f,   0.25f,   0.75f,    2.25f,   -0.25f,
                                 -0.04f, 99.95f, 1234567.8f, 1.0e15f, 3.0e38f, -3.0e38f, 1.0e-30f};
    for (unsigned bits = 0; bits < 0xFF000000u; bits += 0x00F00F01u) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    for (float value : values) {
        if (!std::isfinite(value))
            continue;
        for (int width : {5, 7, 9}) {
            for (int decimals : {1, 4}) {
                char expected[512], actual[512];
                snprintf(expected, sizeof expected, "%*.*f", width, decimals, static_cast<double>(value));
                FormatFixed(actual, sizeof actual, width, decimals, value);
                EXPECT_STREQ(actual, expected) << value;
                const float read = ReadCellNumber(expected), parsed = static_cast<float>(atof(expected));
                EXPECT_EQ(std::memcmp(&read, &parsed, sizeof read), 0) << expected;
                ExpectSameDouble(ReadFixedCell(expected), ReadCellDouble(expected), expected);
            }
        }
    }
}

// Settings read the whole text as the number or fall back: a text that only
// starts with a number, or one beyond a float, is no setting.
TEST(ReadWholeCellNumber, TheWholeTextOrNothing)
{
    const struct {
        const char* text;
        bool read;
        float value;
    } cases[] = {
        {"7.0", true, 7.0f}, {"  8.4", true, 8.4f}, {"12 ", true, 12.0f}, {"-3\t", true, -3.0f}, {"1e2", true, 100.0f},
        {"", false, 0},      {" ", false, 0},       {"abc", false, 0},    {"7.0x", false, 0},    {"7 8", false, 0},
        {"1e39", false, 0},  {"inf", false, 0},     {"nan", false, 0},    {nullptr, false, 0},
    };
    for (const auto& c : cases) {
        float value = -1.0f;
        EXPECT_EQ(ReadWholeCellNumber(c.text, value), c.read) << (c.text ? c.text : "null");
        EXPECT_EQ(value, c.read ? c.value : -1.0f) << (c.text ? c.text : "null");
    }
}
