#pragma once
// The views of a case file: their names, and their layouts as GetAs creates
// them. Every column is text.

#define CRUISE_TABLE  "CruiseTable"
#define GLOBAL_CONFIG "GlobalConfig"
#define STUMP_TABLE   "StumpTable"
#define TREE_TABLE    "TreeTable"
#define REGR_TABLE    "RegrTable"
#define REPORT_PAGES  "ReportPages"
// Written by the prediction: the head columns below, a column for every
// variable some species has a model of, then MinDbh.
#define STUMP_PREDICT "StumpPredict"

#define CRUISE_TABLE_VIEW  CRUISE_TABLE "[SaleName:S,Region:S,Forest:S,District:S,CalYear:S,Description:S]"
#define GLOBAL_CONFIG_VIEW GLOBAL_CONFIG "[Block:S,Key:S,Value:S]"
#define STUMP_TABLE_VIEW   STUMP_TABLE "[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S]"
#define TREE_TABLE_VIEW                                                                              \
    TREE_TABLE                                                                                       \
    "[TreeNum:S,Species:S,Prod:S,StumpDiam:S,Dbhob:S,Tht:S,MerchHt:S,TotCuft:S,GrsCuft:S,NetCuft:S," \
    "GrsBdft:S,NetBdft:S,TwdCubic:S,TwdBdft:S,Cords:S,TwdCords:S,NlogsP:S,NlogsS:S]"
#define REGR_TABLE_VIEW                                                                                \
    REGR_TABLE                                                                                         \
    "[Depend:S,Species:S,Prod:S,ModelList:S,Model:S,Sample:S,R2:S,Mse:S,B0:S,B1:S,B2:S,Minx:S,Maxx:S," \
    "Minsaw:S,Nonsaw:S]"
#define REPORT_PAGES_VIEW  REPORT_PAGES "[Pages:S]"
#define STUMP_PREDICT_HEAD STUMP_PREDICT "[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S,EstProd:S"
