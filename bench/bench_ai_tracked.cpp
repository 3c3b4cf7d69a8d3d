// The computer-player benchmarks of bench_ai.cpp with the memory tracker linked, as the game
// executable links it: run both to see what the tracker costs.
// links: vorstal_memtrack vorstal_ai vorstal_net vorstal_rules vorstal_core
#include "bench_ai.cpp"
