// What the whole test binary needs before any test runs.
#include <SDL.h>

namespace {

// SDL turns SIGINT and SIGTERM into a quit event, which no test reads: the binary would ignore
// them, and a hung test could only be killed. Without SDL's handlers the signals end it.
const bool kSignalsEndTheTests = [] { return SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1") == SDL_TRUE; }();

}  // namespace
