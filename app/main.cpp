// The entry point of Throne Archer, on a desktop and on Android alike. On Android, SDL's header
// makes this main() the SDL_main that SDL's activity calls from the game's libmain.so (with no
// arguments); the desktop build's shared object gets the same entry (SDL_MAIN_NEEDED).
#include <SDL.h>

#include "app/Run.h"

int main(int argc, char* argv[]) { return app::RunGame(argc, argv); }
