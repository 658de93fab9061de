#pragma once
// The StumpPredict columns that hold numbers, in the order of the view: the
// stump's diameter and count (of STUMP_PREDICT_HEAD), the columns of the
// predicted variables (kDependentVariables: every variable's column, then
// the topwood ones) and MinDbh. One table, which the dependent variables,
// the prediction and the pages index by these positions.
#include <iterator>

struct PredictColumns {
    enum Column {
        StumpDiam,
        Count,
        Dbhob,
        Totht,
        MerchHt,
        TotCuft,
        GrsCuft,
        NetCuft,
        GrsBdft,
        NetBdft,
        Cords,
        NlogsP,
        GrsTwdCuft,
        NetTwdCuft,
        GrsTwdBdft,
        NetTwdBdft,
        NlogsS,
        MinDbh,
        kColumns
    };
    // The volume and log columns follow one another, primary then
    // secondary, in the order the volume and appraisal pages show them.
    static constexpr int kFirstVolume = TotCuft;
    static constexpr int kVolumes = NlogsS + 1 - TotCuft;
    static constexpr int kFirstSecondaryVolume = GrsTwdCuft - TotCuft;  // of the volume positions
};

inline constexpr const char* kPredictColumnNames[] = {
    "StumpDiam", "Count", "Dbhob",  "Totht",      "MerchHt",    "TotCuft",    "GrsCuft",    "NetCuft", "GrsBdft",
    "NetBdft",   "Cords", "NlogsP", "GrsTwdCuft", "NetTwdCuft", "GrsTwdBdft", "NetTwdBdft", "NlogsS",  "MinDbh",
};
static_assert(std::size(kPredictColumnNames) == PredictColumns::kColumns, "a name for every column");
