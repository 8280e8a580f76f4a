/*
 * Keeps one process-wide generator with a draw counter, and computes 2D gradient noise apart from
 * it. Both Range forms and Value take their bits through Random::Next, so each call counts as
 * exactly one draw. The noise reads only a fixed table, so calling it never shifts the random
 * sequence. The generator has no lock, so draws must not overlap between threads.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace engine {
namespace {

// xoshiro128**: small, fast, good enough for gameplay, identical on every platform.
struct Xoshiro128 {
  // Must not be all zero: from that state Next would return 0 forever.
  uint32_t s[4];
  static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
  uint32_t Next() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
  }
  void Seed(uint64_t seed) {
    // splitmix64 spreads any seed over the whole state.
    for (uint32_t& word : s) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = static_cast<uint32_t>(z ^ (z >> 31));
    }
  }
};

Xoshiro128 gRng = [] { Xoshiro128 r{}; r.Seed(0x5EED); return r; }();
uint64_t gDraws = 0;

}  // namespace

void Random::Seed(uint64_t seed) { gRng.Seed(seed); gDraws = 0; }
uint32_t Random::Next() { ++gDraws; return gRng.Next(); }
uint64_t Random::Draws() { return gDraws; }

int Random::Range(int min, int maxExclusive) {
  // An empty range still uses up one draw, so later values do not depend on whether a range was
  // empty.
  if (maxExclusive <= min) { Next(); return min; }
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Scales 32 bits to 0..span-1 without a division: for Range(0, 6) a draw of 0x80000000 gives 3
  // and 0xFFFFFFFF gives 5. The 64-bit span keeps even the widest int range from overflowing.
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

float Random::Value() {
  // 24 bits mapped onto [0, 1] so that both 0 and 1 can come out.
  return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

namespace {
// Ken Perlin's reference permutation.
const int kPerm[256] = {151,160,137,91,90,15,131,13,201,95,96,53,194,233,7,225,140,36,103,30,69,142,8,99,37,240,21,10,23,
  190,6,148,247,120,234,75,0,26,197,62,94,252,219,203,117,35,11,32,57,177,33,88,237,149,56,87,174,20,125,136,171,168,68,175,
  74,165,71,134,139,48,27,166,77,146,158,231,83,111,229,122,60,211,133,230,220,105,92,41,55,46,245,40,244,102,143,54,65,25,63,
  161,1,216,80,73,209,76,132,187,208,89,18,169,200,196,135,130,116,188,159,86,164,100,109,198,173,186,3,64,52,217,226,250,124,
  123,5,202,38,147,118,126,255,82,85,212,207,206,59,227,47,16,58,17,182,189,28,42,223,183,170,213,119,248,152,2,44,154,163,70,
  221,153,101,155,167,43,172,9,129,22,39,253,19,98,108,110,79,113,224,232,178,185,112,104,218,246,97,228,251,34,242,193,238,
  210,144,12,191,179,162,241,81,51,145,235,249,14,239,107,49,192,214,31,181,199,106,157,184,84,204,176,115,121,50,45,127,4,
  150,254,138,236,205,93,222,114,67,29,24,72,243,141,128,195,78,66,215,61,156,180};
// The mask also wraps negative indices (-1 becomes 255), so the noise repeats every 256 units.
int P(int i) { return kPerm[i & 255]; }
// Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;   case 1: return -x + y;
    case 2: return x - y;   case 3: return -x - y;
    case 4: return x;       case 5: return -x;
    case 6: return y;       default: return -y;
  }
}
}  // namespace

float PerlinNoise(float x, float y) {
  // floor, not a plain cast, keeps the offsets in the cell for negative input: -0.25 lies in cell
  // -1 at offset 0.75.
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float xf = x - xi, yf = y - yi;
  float u = Fade(xf), v = Fade(yf);
  // Hashes of the four cell corners; the first letter is the x side, the second the y side.
  int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
  float x1 = std::lerp(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = std::lerp(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  float n = std::lerp(x1, x2, v);  // in about [-1, 1]
  float out = (n + 1.0f) * 0.5f;
  return out < 0 ? 0 : (out > 1 ? 1 : out);
}

}  // namespace engine
