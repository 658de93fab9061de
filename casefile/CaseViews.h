#pragma once
// The views of a case file, as GetAs creates them. Every column is text.

#define CRUISE_TABLE_VIEW  "CruiseTable[SaleName:S,Region:S,Forest:S,District:S,CalYear:S,Description:S]"
#define GLOBAL_CONFIG_VIEW "GlobalConfig[Block:S,Key:S,Value:S]"
#define STUMP_TABLE_VIEW   "StumpTable[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S]"
#define TREE_TABLE_VIEW                                                                                       \
    "TreeTable[TreeNum:S,Species:S,Prod:S,StumpDiam:S,Dbhob:S,Tht:S,MerchHt:S,TotCuft:S,GrsCuft:S,NetCuft:S," \
    "GrsBdft:S,NetBdft:S,TwdCubic:S,TwdBdft:S,Cords:S,TwdCords:S,NlogsP:S,NlogsS:S]"
#define REGR_TABLE_VIEW                                                                                         \
    "RegrTable[Depend:S,Species:S,Prod:S,ModelList:S,Model:S,Sample:S,R2:S,Mse:S,B0:S,B1:S,B2:S,Minx:S,Maxx:S," \
    "Minsaw:S,Nonsaw:S]"
#define REPORT_PAGES_VIEW "ReportPages[Pages:S]"
