// throne-launch: starts the game's shared object the way SDL's Android activity does: loads the
// library, marks SDL's main as ready and calls its SDL_main entry with the arguments.
//   throne-launch build/libmain.so --headless --scene battle --frames 600
// On Android, SDLActivity loads libSDL2.so and libmain.so and calls SDL_main from its own thread
// (nativeRunMain); here the library is the same code built for this machine.
#include <dlfcn.h>

#include <cstdio>
#include <vector>

namespace {
using MainFunction = int (*)(int, char**);
using ReadyFunction = void (*)();
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: throne-launch LIBRARY.so [arguments of the game...]\n");
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "throne-launch: %s\n", dlerror());
    return 2;
  }
  auto entry = reinterpret_cast<MainFunction>(dlsym(library, "SDL_main"));
  if (!entry) {
    std::fprintf(stderr, "throne-launch: %s has no SDL_main: %s\n", argv[1], dlerror());
    return 2;
  }
  // SDL's own libSDL2 is the library's dependency: its SDL_SetMainReady is found through it.
  if (auto ready = reinterpret_cast<ReadyFunction>(dlsym(library, "SDL_SetMainReady"))) ready();
  // argv[0] is the library, as the activity's is its process; the game's arguments follow.
  std::vector<char*> args(argv + 1, argv + argc);
  args.push_back(nullptr);
  // The library stays loaded to the end, as in the app's process: what it holds at exit is then
  // still named in a leak checker's report instead of lying in an unloaded, unknown module.
  return entry(argc - 1, args.data());
}
