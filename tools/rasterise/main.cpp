// throne-rasterise: draws an SVG of data/art into a square PNG with the rasteriser the game uses
// (SDL2_image's), for the pictures that leave the game: the Android launcher icons.
//   throne-rasterise data/art/app_icon.svg out.png 192
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: throne-rasterise IN.svg OUT.png SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[3]);
  if (size < 1 || size > 4096) {
    std::fprintf(stderr, "throne-rasterise: SIZE must be 1..4096 pixels, got '%s'\n", argv[3]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!picture) {
    std::fprintf(stderr, "throne-rasterise: %s: %s\n", argv[1], in ? IMG_GetError() : SDL_GetError());
    return 1;
  }
  const bool ok = IMG_SavePNG(picture, argv[2]) == 0;
  if (!ok) std::fprintf(stderr, "throne-rasterise: %s: %s\n", argv[2], IMG_GetError());
  SDL_FreeSurface(picture);
  return ok ? 0 : 1;
}
