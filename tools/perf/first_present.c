// Preloaded into the game by startup.sh: notes the moment of the first SDL_RenderPresent (the
// first frame shown in the window) in the file $THRONE_FIRST_PRESENT, as seconds of the realtime
// clock, then lets SDL present as usual. Works on any build of the game, old or new alike.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*) = 0;
  static int noted = 0;
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (!noted) {
    noted = 1;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = getenv("THRONE_FIRST_PRESENT");
    FILE* f = path ? fopen(path, "w") : 0;
    if (f) {
      fprintf(f, "%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
      fclose(f);
    }
  }
  real(renderer);
}
