#pragma once
// One shared, seedable random source and 2D Perlin noise.
#include <cstdint>

namespace engine {

/// The shared random source of the run (process-wide) and noise.
class Random {
 public:
  /// Reseeds the shared source; the same seed gives the same sequence.
  static void Seed(uint64_t seed);
  /// Integer in [min, maxExclusive); returns min when the range is empty.
  static int Range(int min, int maxExclusive);
  /// Float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Float in [0, 1], both ends included.
  static float Value();
  /// Raw 32 random bits.
  static uint32_t Next();
  /// Number of draws since the last Seed (tests use it to check draw counts).
  static uint64_t Draws();
};

/// 2D Perlin noise with values in 0..1 (0.5 on integer lattice points).
float PerlinNoise(float x, float y);

}  // namespace engine
