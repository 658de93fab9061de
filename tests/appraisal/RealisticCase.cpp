/*
 * Builds a fixed test case as pipe-separated strings: 300 predicted stump rows, 16 regression
 * model rows, and the column list that names the stumps' per-column cells. Every stump value is
 * computed in integer tenths from a scrambled index and turned into text by Tenths, so the rows
 * come out the same on every platform. RealisticStumps and kRealisticColumns must change together.
 * Each row holds plot, stump number, species, diameter, tally count and product. Then comes one
 * cell per listed column, in list order, and a trailing field.
 */
#include "tests/appraisal/RealisticCase.h"

#include <cstdint>

namespace {

// Tenths as the prediction prints them: "%<width>.1f".
std::string Tenths(long long tenths, int width)
{
    // Works on the magnitude and prints the sign apart, because C++ division truncates toward
    // zero. For -3 tenths, -3/10 is 0 and -3%10 is -3, so the sign would be lost; here it prints
    // "-0.3". Tenths(-32, 7) gives "   -3.2".
    const bool negative = tenths < 0;
    const long long a = negative ? -tenths : tenths;
    std::string text = (negative ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
    // Pads on the left only; a text as wide as the field or wider is kept whole, as printf does.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

// Names the cells that follow the six leading fields of each stump row, in the order
// RealisticStumps appends them.
const char kRealisticColumns[] =
    "Dbhob,Totht,MerchHt,TotCuft,GrsCuft,NetCuft,GrsBdft,NetBdft,Cords,NlogsP,GrsTwdCuft,NetTwdCuft,NlogsS";

std::vector<std::string> RealisticStumps()
{
    static const char* const kSpecies[] = {"DF", "WH", "RC", "PP", "LP"};
    std::vector<std::string> rows;
    for (long long i = 0; i < 300; ++i) {
        // Multiplying by a large odd constant in 32-bit arithmetic scatters consecutive indexes.
        // The low bits pick the species and the bits from 8 up pick the diameter.
        const uint32_t h = static_cast<uint32_t>(i * 2654435761u + 12345u);
        // Every 37th stump gets no species: i = 0, 37, ..., 296, nine in all. None of these has
        // i%10 == 3, so each has a tally of 1.
        const std::string species = i % 37 == 0 ? "" : kSpecies[h % 5];
        // LP rows get no product, an empty Dbhob cell and an empty trailing field.
        const bool hasDbh = species != "LP";
        // Diameters run from 60 to 359 tenths, i.e. 6.0 to 35.9.
        const long long diam = 60 + (h >> 8) % 300;
        const long long count = i % 10 == 3 ? 3 : 1;
        // Dbh is 0.8 times diameter plus 0.5, in tenths: diameter 100 gives 85, printed 8.5.
        const long long dbh = diam * 8 / 10 + 5;
        // Saw needs dbh 7.0, which means a diameter of 8.2 or more: 82 gives 70, while 81 gives
        // 69.
        const bool saw = hasDbh && dbh >= 70;
        const std::string product = hasDbh ? (saw ? "01" : "02") : "";
        // For dbh 85 and a tally of 3: 7225/40 = 180, times 3 is 540, printed 54.0.
        long long totCuft = dbh * dbh / 40 * count;
        long long grsCuft = totCuft * 9 / 10;
        const long long netCuft = grsCuft * 9 / 10;
        const long long grsBdft = saw ? (dbh * dbh / 4 - 200) * count : 0;
        const long long netBdft = grsBdft * 85 / 100;
        const long long nlogs = ((dbh / 40) + 1) * count * 10;
        // Overwritten after netCuft was taken from the positive value, so only the gross cell goes
        // negative: i = 7 gives -32, printed -3.2 for stump 8.
        if (i % 53 == 7)
            grsCuft = -25 - i % 9;  // a model beyond its range
        const long long grsTwd = saw ? (dbh / 10 + 3) * count : 0;
        const long long netTwd = grsTwd * 8 / 10;
        // One secondary log (10 tenths) per saw tally; non-saw rows get none.
        const long long nlogsS = saw ? 10 * count : 0;
        std::string row = std::to_string(1 + i % 12) + "|" + std::to_string(i + 1) + "|" + species + "|" +
                          Tenths(diam, 1) + "|" + std::to_string(count) + "|" + product + "|";
        row += (hasDbh ? Tenths(dbh, 5) : "") + "|";
        row += Tenths(200 + dbh * 3, 9) + "|" + Tenths(100 + dbh * 2, 9) + "|";
        row += Tenths(totCuft, 9) + "|" + Tenths(grsCuft, 9) + "|" + Tenths(netCuft, 9) + "|";
        row += Tenths(grsBdft, 9) + "|" + Tenths(netBdft, 9) + "|" + Tenths(dbh * dbh / 500, 9) + "|";
        row += Tenths(nlogs, 9) + "|";
        row += Tenths(grsTwd, 7) + "|" + Tenths(netTwd, 7) + "|" + Tenths(nlogsS, 7) + "|";
        // Trailing field: 7.0 on product 01, 3.0 on product 02, matching the Minsaw and Nonsaw of
        // the model rows.
        row += hasDbh ? (saw ? "  7.0" : "  3.0") : "";
        rows.push_back(row);
    }
    return rows;
}

// Fields in RegrTable column order. DF 01 and DF 02 share one list, and the RC row names four
// groups.
std::vector<std::string> RealisticModels()
{
    return {
        "DBH|DF|01|DF-01/DF-02|Linear|48|0.9421|1.52340|0.512300|0.801200|0.000000|  6.2| 35.4|  7.0|  3.0",
        "DBH|DF|02|DF-01/DF-02|Linear|48|0.9421|1.52340|0.512300|0.801200|0.000000|  6.2| 35.4|  7.0|  3.0",
        "DBH|WH|01|WH-01|Power|31|0.9012|2.01100|0.903100|0.985000|0.000000|  7.1| 34.9|  7.0|  3.0",
        "DBH|RC|01|RC-01/RC-02/PP-01/PP-02|Quadratic|57|0.8876|2.3345|0.210000|0.870000|-0.001200|  6.0| 35.9|  "
        "7.0|  3.0",
        "Total Height|DF|01|DF-01|Log|22|0.7101|40.12345|-35.120000|28.400000|0.000000|  8.1| 35.4|  7.0|  3.0",
        "Merch Height|DF|01|DF-01|Linear|22|0.6810|31.00012|4.100000|1.720000|0.000000|  8.1| 35.4|  7.0|  3.0",
        "Total Cubic Volume|DF|01|DF-01/WH-01|Power|53|0.9603|12.51234|0.010200|2.512000|0.000000|  6.2| 35.4|  "
        "7.0|  3.0",
        "Merch Cubic Volume Gross|DF|01|DF-01|Power|22|0.9588|10.12345|0.009100|2.520000|0.000000|  8.1| 35.4|  "
        "7.0|  3.0",
        "Merch Cubic Volume Gross Secondary|DF|01|DF-01|Power|22|0.9577|11.00450|0.009900|2.515000|0.000000|  8.1| "
        "35.4|  7.0|  3.0",
        "Merch Cubic Volume Net|DF|01|DF-01|Power|22|0.9511|9.87650|0.008800|2.519000|0.000000|  8.1| 35.4|  7.0|  "
        "3.0",
        "Merch Cubic Volume Net Secondary|DF|01|DF-01|Power|22|0.9500|10.01230|0.009500|2.514000|0.000000|  8.1| "
        "35.4|  7.0|  3.0",
        "Board Foot Volume Gross|DF|01|DF-01|Power|22|0.9455|250.12345|0.050100|2.700000|0.000000|  8.1| 35.4|  "
        "7.0|  3.0",
        "Board Foot Volume Net|DF|01|DF-01|Power|22|0.9402|240.00010|0.045000|2.710000|0.000000|  8.1| 35.4|  7.0|  "
        "3.0",
        "Cords|DF|01|DF-01|Power|22|0.9001|0.00120|0.000100|2.500000|0.000000|  8.1| 35.4|  7.0|  3.0",
        "Number of Logs|DF|01|DF-01|Linear|22|0.8123|0.25000|0.300000|0.120000|0.000000|  8.1| 35.4|  7.0|  3.0",
        "Number of Logs Secondary|DF|01|DF-01|Linear|22|0.8011|0.30000|0.400000|0.125000|0.000000|  8.1| 35.4|  "
        "7.0|  3.0",
    };
}
