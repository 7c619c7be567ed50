// Cost of one walking-path search on the battle's 64 x 64 cost grid, as a monster's move asks for it: across
// an empty map, and around a band of occupied cells that the search has to weigh.

#include <benchmark/benchmark.h>

#include "simulation/path/SovoPathManager.h"

namespace {

using AILib::SovoPathManager;

void BM_PathAcrossEmptyMap(benchmark::State& state) {
  SovoPathManager map;
  map.Init(64, 64);
  for (auto _ : state)
    benchmark::DoNotOptimize(map.CalculatePath(2, 2, 61, 40));
}
BENCHMARK(BM_PathAcrossEmptyMap);

void BM_PathAroundOccupiedBand(benchmark::State& state) {
  SovoPathManager map;
  map.Init(64, 64);
  // A row of monster footprints (cost 120 each) between start and end, with a gap at the top.
  for (int z = 0; z < 56; z += 4)
    map.AddObjOnMap(120, 30, z, 2, 2);
  for (auto _ : state)
    benchmark::DoNotOptimize(map.CalculatePath(5, 20, 58, 20));
}
BENCHMARK(BM_PathAroundOccupiedBand);

}  // namespace
