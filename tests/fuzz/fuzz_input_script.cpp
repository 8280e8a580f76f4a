// An --input script as anything at all: it is refused with a reason naming its line, or every
// event it gives is at a frame in range and a finite, bounded pixel position.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptedPointer> events;
  std::vector<ScriptedApp> app;
  std::string error;
  if (!ParseInputScript(text, "fuzz.txt", events, app, error)) {
    fuzz::Check(error.rfind("fuzz.txt:", 0) == 0, "a refusal names the script and its line");
    return 0;
  }
  for (const ScriptedApp& a : app) fuzz::Check(a.frame >= 0, "app events' frames are not negative");
  for (const ScriptedPointer& e : events) {
    fuzz::Check(e.frame >= 0, "frames are not negative");
    for (float v : {e.event.position.x, e.event.position.y})
      fuzz::Check(std::isfinite(v) && std::fabs(v) <= kMaxPointerPixels, "positions are finite and bounded");
  }
  return 0;
}
