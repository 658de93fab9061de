#pragma once
// Samples of every kind the fitting meets, from a seeded generator: the
// same trees on every platform, for tests that compare two routes bit for
// bit.
#include <cmath>
#include <random>

enum SampleKind {
    kCruise,         // diameters 6 to 40, a curved scattered volume
    kNearCollinear,  // diameters within 1e-4 of each other
    kConstantX,      // one diameter for every tree
    kWide,           // seven decades of diameters, four of values
    kZeroNegative,   // diameters at and below 0, some values 0.01
    kHuge,           // diameters near 1e30
    kTiny,           // diameters near 1e-30
    kConstantY,      // one value for every tree
    kDistinct,       // no two diameters or values alike
    kZeroValues,     // 40 % of the values 0
    kZeroX,          // every diameter 0
    kSampleKinds
};

inline const char* SampleKindName(int kind)
{
    const char* names[] = {"cruise", "near-collinear", "constant x", "wide",     "zeros and negatives",
                           "huge",   "tiny",           "constant y", "distinct", "zero values",
                           "zero x"};
    return kind >= 0 && kind < kSampleKinds ? names[kind] : "?";
}

// Uniform in [0, 1) from the generator's own bits.
inline double SampleUnit(std::mt19937& random)
{
    return random() / 4294967296.0;
}

// Tree i of a sample of this kind.
inline void SampleTree(int kind, int i, std::mt19937& random, double& x, double& y)
{
    const double u = SampleUnit(random), w = SampleUnit(random);
    x = y = 0.0;
    switch (kind) {
    case kCruise:
        x = 6.0 + 34.0 * u;
        y = 0.02 * x * x + 0.4 * x + 2.0 + 6.0 * (w - 0.5);
        break;
    case kNearCollinear:
        x = 20.0 + 1e-4 * u;
        y = 5.0 + w;
        break;
    case kConstantX:
        x = 14.5;
        y = 3.0 + 10.0 * w;
        break;
    case kWide:
        x = std::pow(10.0, -3.0 + 7.0 * u);
        y = std::pow(10.0, -1.0 + 4.0 * w);
        break;
    case kZeroNegative:
        x = u < 0.2 ? 0.0 : u < 0.3 ? -5.0 * w : 40.0 * u;
        y = w < 0.1 ? 0.0 : w < 0.2 ? 0.01 : 100.0 * w;
        break;
    case kHuge:
        x = 1e30 * (1.0 + u);
        y = 1e20 * w;
        break;
    case kTiny:
        x = 1e-30 * (1.0 + u);
        y = 1e-3 * w;
        break;
    case kConstantY:
        x = 8.0 + 30.0 * u;
        y = 42.0;
        break;
    case kDistinct:
        x = 5.0 + 40.0 * u + i * 1e-3;
        y = 1.0 + 200.0 * w + i * 1e-3;
        break;
    case kZeroValues:
        x = 6.0 + 30.0 * u;
        y = w < 0.4 ? 0.0 : 50.0 * w;
        break;
    case kZeroX:
        y = 1.0 + w;
        break;
    }
}
