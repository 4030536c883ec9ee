// Wordings of history types 0 to 87: origins of the preset cast, offices and ranks, decrees, envoys and
// petitions, the consorts' schemes. Columns: types, test, segments, values of the key-building parameters.
#include "texts/history/row_table.h"

namespace history {

namespace {

// The last column bounds the parameters that become part of a key: type 14 with p3 = 1 reads
// eventt141 and eventt141_1. Where a type has several rows, the tested ones come first and the
// ranges complete each other: type 59 has 3..6, 7, 8..11 and, last, 0..2 with 12, together 0 to
// 12. Type 54 splits off p1 = 26 because its closing key is shifted: p10 = 1 gives eventt543 there
// and eventt541 otherwise. The range of p1 follows the first argument of reapplys2: 0 goes with
// 0..30, 1 with 0..12, 3 with 0..9.
constexpr row_source rows[] = {
    // Origins: no date; types 1 to 4 name the owner's home province as it is now.
    {0, 0, "", R"(k0 + dname + "dname0")"},
    {1, 1, "", R"(k0 + reposs(prov(owner)) + k1 ; L(1) ; k2 + dname + "dname0")"},
    {2, 2, "", R"(k0 + reposs(prov(owner)) + renamel(owner) + k1)"},
    {3, 3, "", R"(k0 + reposs(prov(owner)) + k1 ; L(p1) ; k2)"},
    {4, 4, "", R"(k0 + reposs(prov(owner)))"},
    {5, 8, "", R"(k0)"},

    // Offices and ranks.
    {9, 9, "", R"(D ; L(p1) ; k0 + T(p2,p1) + k1 + T(p3,p1))"},
    {10, 10, "", R"(D + k0 + T(p1,p2) ; L(p2) ; k1 + T(p3,p2))"},
    {11, 11, "", R"(D ; L(p1) ; k0 + R(p2,p1))", "p2: 1, 9..10"},
    {12, 12, "", R"(D + k0 ; L(p1) ; k1 + T(p2,p3) ; L(p3) ; k2 + T(p4,p5) ; L(p5) ; k3 ; L(p3) ; k4)"},
    {13, 13, "",
     R"(D + "eventt120" ; L(p1) ; "eventt121" + T(p2,p3) ; L(p3) ; "eventt122" + T(p4,p5) ; L(p5) ; k0 ; L(p3) ; k1)"},
    {14, 14, "", R"(D + T(p1,p2) ; L(p2) ; af("eventt14" + p3) ; L(p2) ; af("eventt14" + p3 + "_1"))", "p3: 0..1"},
    {15, 15, "", R"(D + T(p1,p2) ; L(p2) ; k0)"},
    {16, 17, "", R"(D + T(p1,p2) ; L(p2) ; k0 + #p3)"},
    {18, 19, "", R"(D + k0)"},
    {20, 21, "", R"(D + k0 ; L(p1) ; k1)"},
    {22, 22, "", R"(D + k0)"},

    // Decrees carried out.
    {23, 24, "", R"(D + k0 + af("army" + p1) + "army" + k1 + #p2 + "ren")", "p1: 0..1"},
    {25, 25, "", R"(D + k0 + af("pal" + p1))", "p1: 0..5"},
    {26, 29, "", R"(D + k0 + repos(p1) + k1)", "p1: 0..9"},
    {30, 34, "", R"(D + k0 + af("kingdom" + p1) + k1)", "p1: 0..1"},
    {35, 35, "", R"(D + k0 ; L(p2) ; k1 + af("kingdom" + p1))", "p1: 0..1"},
    {36, 38, "", R"(D + k0)"},
    {39, 40, "", R"(D + T(p1,p2) ; L(p2) ; k0)"},
    {41, 42, "", R"(D + af("kingdom" + p1) + k0)", "p1: 0..1"},
    {43, 44, "", R"(D + T(p1,p2) ; L(p2) ; k0 ; L(p3) ; k1)"},

    // Proposals: the decree's own pieces; its content values follow the kind when the record has them.
    {45, 45, "", R"(D + T(p1,p2) ; L(p2) ; k0 ; [repros(p3,p4?,p5?)] ; k1)",
     "p3: 0..3, 6, 18..24 | p3: 4..5, 12..17; p4?: 0..1 | p3: 7; p4?: 1..5 | p3: 8..11; p4?: 0..9"},
    {46, 47, "", R"(D ; L(p1) ; k0)"},
    {48, 49, "", R"(D + k0 + dname + "dname0" + k1)"},
    {50, 50, "", R"(D ; L(p1) ; k0)"},
    {51, 53, "", R"(D + k0 + af("kingdom" + p1) + k1)", "p1: 0..1"},

    // Petitions decided, delegated and judged.
    {54, 54, "p1 = 26",
     R"(D ; [reapplys2(0,p1,p2,p3,p4,p5,p6,p7,-1,-1)] ; k0 + af("pjob" + p8) ; L(p9) ; af("eventt54" + (p10 + 2)))",
     "p1: 26; p8: 0; p10: 1..2"},
    {54, 54, "",
     R"(D ; [reapplys2(0,p1,p2,p3,p4,p5,p6,p7,-1,-1)] ; k0 + af("pjob" + p8) ; L(p9) ; af("eventt54" + p10))",
     "p1: 0..25, 27..30; p8: 0; p10: 1..2"},
    {55, 55, "",
     R"(D ; [reapplys2(1,p1,p2,p3,p4,p5,p6,p7,-1,-1)] ; k0 + af("pjob" + p8) ; L(p9) ; af("eventt54" + p10))",
     "p1: 0..12; p8: 0; p10: 1..2"},
    {56, 56, "", R"(D + T(p1,p2) ; L(p2) ; k0 ; L(p3) ; k1)"},
    {57, 57, "", R"(D ; [reapplys2(3,p1,p2,p3,p4,p5,p6,p7,-1,-1)] ; af("eventt57" + p8))", "p1: 0..9; p8: 1..2"},
    {58, 58, "", R"(D + T(p1,p2) ; L(p2) ; k0 + T(p3,p4) ; L(p4) ; k1)"},
    {59, 59, "p1 in 3..6", R"(D + k0 + T(p2,p3) ; L(p3) ; k3 + af("apply2" + p1 + "0"))", "p1: 3..6"},
    {59, 59, "p1 = 7",
     R"(D + k0 + T(p2,p3) ; L(p3) ; k1 + T(p4,p5) ; L(p5) ; k2 + T(p6,p7) ; L(p7) ; k3 + af("apply2" + p1 + "0"))",
     "p1: 7"},
    {59, 59, "p1 in 8..11",
     R"(D + k0 + T(p2,p3) ; L(p3) ; k1 + T(p4,p5) ; L(p5) ; k3 + af("apply2" + p1 + "0"))", "p1: 8..11"},
    {59, 59, "", R"(D + k0 + af("apply2" + p1 + "0"))", "p1: 0..2, 12"},
    {60, 60, "", R"(D + T(p1,p2) ; L(p2) ; k0 ; L(p3) ; k1)"},
    {61, 61, "", R"(D + T(p1,p2) ; L(p2) ; "eventt560" ; L(p3) ; "eventt561" + k0 ; L(p4) ; k1)"},
    {62, 62, "",
     R"(D + k0 ; [reapplys2(0,p1,p2,p3,p4,p5,p6,p7,-1,-1)] ; k5 + af("pjob" + p8) ; L(p9) ; af("eventt62" + p10) ; L(p5) ; af("eventt62" + (p10 + 2)))",
     "p1: 0..30; p8: 9; p10: 1..2"},
    {63, 63, "",
     R"(D + "eventt620" ; [reapplys2(1,p1,p2,p3,p4,p5,p6,p7,-1,-1)] ; k0 + af("pjob" + p8) ; L(p9) ; af("eventt62" + p10) ; L(p5) ; af("eventt62" + (p10 + 2)))",
     "p1: 0..12; p8: 1; p10: 1..2"},
    {64, 64, "", R"(D ; [reapplys2(0,p1,p2,p3,p4,p5,p6,p7,-1,-1)] ; k0 + af("pjob" + p8) ; L(p9) ; k1)",
     "p1: 0..30; p8: 1, 9"},
    {65, 65, "",
     R"(D ; [reapplys2(1,p1,p2,p3,p4,p5,p6,p7,-1,-1)] ; "eventt640" + af("pjob" + p8) ; L(p9) ; "eventt641")",
     "p1: 0..12; p8: 1"},

    // The consorts' schemes and their witnesses.
    {66, 66, "", R"(D + T(p1,p2) ; L(p2) ; af("eventt66" + p3))", "p3: 0..1"},
    {67, 67, "", R"(D + T(p1,p2) ; L(p2) ; af("eventt67" + p3))", "p3: 0..1"},
    {68, 68, "", R"(D + T(p1,p2) ; L(p2) ; af("eventt68" + p3))", "p3: 0..1"},
    {69, 69, "", R"(D + T(p1,p2) ; L(p2) ; af("eventt69" + p3))", "p3: 0..2"},
    {70, 71, "", R"(D + T(p1,p2) ; L(p2) ; k0)"},
    {72, 72, "", R"(D + k0 + T(p1,p2) ; L(p2) ; af("eventt72" + p3) + k1 ; L(p2) ; k2)", "p3: 3..7"},
    {73, 73, "", R"(D + T(p1,p2) ; L(p2) ; k0 + T(p3,p4) ; L(p4) ; k1)"},
    {74, 74, "", R"(D + T(p1,p2) ; L(p2) ; k0 + T(p3,p4) ; L(p4) ; k1 ; L(p4))"},
    {75, 75, "", R"(D + T(p1,p2) ; L(p2) ; k0)"},
    {76, 76, "", R"(D + T(p1,p2) ; L(p2) ; k0 + T(p3,p4) ; L(p4) ; k1)"},

    // The heir's companions, pregnancies ended, quashed charges.
    {77, 77, "", R"(D + T(p1,p2*) ; L(p2) ; "eventt3960" + zi(p3) ; L(p3) ; k0)"},
    {78, 78, "", R"(D + T(p1,p2*) ; L(p2) ; "eventt3720" + zi(p3) ; L(p3) ; "eventt770")"},
    {79, 79, "", R"(D + T(p1,p2*) ; L(p2) ; k0 + "pjob9" ; L(p3) ; k1 + "pjob9" ; L(p3) ; af("eventt79" + p4))",
     "p4: 2..3"},
    {80, 80, "",
     R"(D + T(p1,p2*) ; L(p2) ; "eventt790" + "pjob9" ; L(p3) ; k0 + "pjob9" ; L(p3) ; af("eventt80" + p4))",
     "p4: 2..3"},
    {81, 81, "", R"(D + T(p1,p2*) ; L(p2) ; k0 + qizi(p3) ; L(p3) ; k1 ; L(p3) ; k2)"},
    {82, 82, "", R"(D + T(p1,p2*) ; L(p2) ; k0)"},
    {83, 83, "", R"(D + T(p1,p2*) ; L(p2) ; k0 + qizi(p3) ; L(p3) ; k1 ; L(p3) ; k2)"},
    {84, 84, "", R"(D + T(p1,p2*) ; L(p2) ; k0 + qizi(p3) ; L(p3) ; k1)"},
    {85, 86, "", R"(D + T(p1,p2*) ; L(p2) ; k0 + qizi(p3) ; L(p3) ; k1 ; L(p3) ; k2)"},
    {87, 87, "", R"(D ; [reapplys2(0,p1,p2,p3,p4,p5,p6,p7,-1,-1)] ; k1 ; L(p5) ; k2)", "p1: 0..30"},
};

}  // namespace

// The span views a constant array that lives as long as the program, so a caller can keep it.
// Types 0 to 87 each have at least one row in it. Parameter numbers are positions in the record
// after its type, so a row and the code that writes the record must change together: the consorts'
// schemes write [72, title, id, 3 to 7], and type 72 accordingly takes the person from p2 and lets
// p3 run from 3 to 7.
std::span<const row_source> rows_0_87() { return rows; }

}  // namespace history
