package com.thronearcher.game;

import org.libsdl.app.SDLActivity;

/**
 * Throne Archer's activity: SDL's own, which loads libSDL2.so and the game's libmain.so and runs
 * the game's SDL_main on its thread. SDL's Java sources come from the SDL2 source tree the build
 * is pointed to (SDL2_SOURCE_DIR, see app/build.gradle).
 */
public class ThroneArcherActivity extends SDLActivity {
    /** The native libraries, in load order: SDL, its libraries, then the game (libmain.so). */
    @Override
    protected String[] getLibraries() {
        return new String[] { "SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main" };
    }
}
