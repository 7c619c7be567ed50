// Cost of one walking-path search on the battle's 64 x 64 cost grid, as a monster's move asks for it: across
// an empty map, around a band of occupied cells that the search has to weigh, and from one monster's
// footprint into another's.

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

// A monster walking up to another, as the battle asks for it: both stand on the map with their footprints
// (the body's cells and a ring two cells wide, each of cost 120 more), so the search starts and ends in
// expensive cells and, with an estimate of 3 a cell, has to weigh most of the map first.
void BM_PathBetweenFootprints(benchmark::State& state) {
  SovoPathManager map;
  map.Init(64, 64);
  const auto stand = [&map](int x, int z, int size) {
    map.AddObjOnMap(120, x, z, size, size);
    map.AddObjOnMap(120, x - 2, z - 2, size + 4, size + 4);
  };
  stand(12, 30, 2);
  stand(48, 34, 3);
  stand(30, 20, 2);
  stand(30, 44, 2);
  for (auto _ : state)
    benchmark::DoNotOptimize(map.CalculatePath(13, 31, 49, 35));
}
BENCHMARK(BM_PathBetweenFootprints);

}  // namespace
