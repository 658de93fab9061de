#pragma once
// What one model form must give on a sample, computed independently of the
// program's fits: a long-double normal-equation solve, and the texts the
// results dialog shows, formatted from it.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/NormalEquations.h"

inline std::string Text(const char* format, long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(static_cast<float>(value)));
    return text;
}

// What the fits must give for one form, computed independently.
struct Expected {
    std::vector<long double> b;  // b0, b1, b2 as stored
    std::string mse, r2;
    long double fMse;
};

enum class Design { Linear, Log, Quadratic, Cube };

// The reference of one form on the trees whose diameter passes `use`.
inline Expected Reference(const std::vector<float>& xs, const std::vector<float>& ys, Design design, bool logY,
                          bool positiveOnly)
{
    std::vector<int> rows;
    for (size_t i = 0; i < xs.size(); ++i)
        if (!positiveOnly || xs[i] > 0.0f)
            rows.push_back(static_cast<int>(i));
    const int n = static_cast<int>(rows.size());
    const int k = design == Design::Quadratic ? 3 : design == Design::Cube ? 1 : 2;
    matrix X(n, k), Y(n, 1);
    for (int r = 1; r <= n; ++r) {
        const double x = xs[rows[r - 1]], y = ys[rows[r - 1]];
        switch (design) {
        case Design::Linear:
            X(r, 1) = 1;
            X(r, 2) = x;
            break;
        case Design::Log:
            X(r, 1) = 1;
            X(r, 2) = std::log(x);
            break;
        case Design::Quadratic:
            X(r, 1) = 1;
            X(r, 2) = x;
            X(r, 3) = x * x;
            break;
        case Design::Cube:
            X(r, 1) = x * x * x;
            break;
        }
        Y(r, 1) = logY ? std::log(y) : y;
    }
    const NormalEquations ne = SolveNormalEquations(Y, X);
    Expected e;
    e.b = ne.b;
    e.b.resize(3, 0.0L);
    if (design == Design::Cube)
        e.b = {ne.b[0], 3.0L, 0.0L};
    e.fMse = ne.se * ne.se;
    if (logY) {
        e.b[0] = std::exp(ne.b[0]);
        long double sum = 0;
        for (int i : rows) {
            const long double d = ys[i] - e.b[0] * std::pow(static_cast<long double>(xs[i]), e.b[1]);
            sum += d * d;
        }
        e.fMse = sum / (n - 2);
    }
    e.mse = Text(design == Design::Quadratic ? "%5.4f" : "%5.5f", e.fMse);
    e.r2 = Text("%5.4f", ne.rsq);
    return e;
}
