#include "stilb/searchsuite.h"

// clang-format off
const SearchSuiteCase SEARCH_SUITE[SEARCH_SUITE_SIZE] = {
    {"italian-pins",     "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 9, 295108},
    {"kiwipete",         "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 8, 527172},
    {"two-knights",      "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 9, 317450},
    {"semi-slav",        "r1bq1rk1/pp3ppp/2nbpn2/3p4/2PP4/2NBPN2/PP3PPP/R1BQ1RK1 w - - 0 8", 10, 253581},
    {"hedgehog",         "2rq1rk1/pb1nbppp/1p2pn2/2pp4/2PP4/1PN1PN2/PB2BPPP/2RQ1RK1 w - - 0 11", 9, 1194438},
    {"najdorf",          "r1b2rk1/2q1bppp/p2ppn2/1p6/3NP3/1BN1B3/PPP2PPP/R2Q1RK1 b - - 0 11", 10, 376617},
    {"kings-indian",     "rnbq1rk1/pp2ppbp/3p1np1/2p5/2PP4/2N2NP1/PP2PPBP/R1BQ1RK1 b - - 0 7", 9, 468538},
    {"ruy-closed",       "r2qr1k1/1b1nbppp/p2p1n2/1p2p3/3PP3/1BP2N1P/PP1N1PP1/R1BQR1K1 w - - 0 13", 9, 736542},
    {"colle",            "r1bqk2r/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQK2R w KQkq - 0 7", 9, 418938},
    {"queens-gambit",    "r2q1rk1/pp1nbppp/2p1pn2/3p4/2PP1B2/2NBPN2/PP3PPP/R2Q1RK1 w - - 0 10", 9, 537788},
    {"opposite-castles", "2kr3r/ppp2ppp/2n1bn2/2b1p3/4P3/2NP1N2/PPP1BPPP/R1B2RK1 w - - 4 10", 10, 284970},
    {"giuoco",           "r1b1k2r/ppppqppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQK2R w KQkq - 1 6", 9, 572985},
    {"slav-gambit",      "rn1qkb1r/pp2pppp/2p2n2/5b2/P1pP4/2N2N2/1P2PPPP/R1BQKB1R w KQkq - 1 6", 10, 372979},
    {"caro-kann",        "r3kb1r/pp1n1ppp/2p1pn2/q4b2/2BP4/2N1PN2/PP3PPP/R1BQ1RK1 w kq - 2 9", 9, 335652},
    {"rook-pawns",       "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 12, 272598},
    {"pawn-opposition",  "8/8/4k3/3p4/3P4/4K3/8/8 w - - 0 1", 20, 64179},
    {"rook-vs-pawns",    "6k1/5pp1/7p/8/8/7P/5PP1/3R2K1 w - - 0 1", 12, 3068295},
    {"rook-ending",      "2r3k1/5pp1/7p/8/3R4/7P/5PP1/6K1 w - - 0 1", 13, 381181},
    {"king-and-pawn",    "8/8/3k4/8/2PK4/8/8/8 w - - 0 1", 18, 174073},
    {"pawn-race",        "8/pp3k2/2p2p2/5P2/1P4P1/P7/5K2/8 w - - 0 1", 13, 292727},
    {"bishop-knight",    "2b3k1/5pp1/p6p/1p6/8/1P3NP1/P4P1P/6K1 w - - 0 30", 11, 415134},
    {"locked-pawns",     "8/8/1p2k1p1/p1p1p2p/P1P1P2P/1P2K1P1/8/8 w - - 0 40", 20, 216002},
    {"rook-and-pawns",   "4r1k1/pp3pp1/2p4p/8/3P4/2P3P1/P4P1P/1R4K1 w - - 0 25", 12, 263344},
    {"queen-ending",     "8/2k5/8/4q3/8/8/3Q4/3K4 w - - 0 1", 10, 477629},
};
// clang-format on
