#pragma once
// The run of Throne Archer from its command line, over engine::App: the options (app/Options.h)
// make the App's configuration, and a run's own parts go into its frames: scripted input, the
// autoplay, recording and replaying, the reports and the screenshot. The desktop main and the
// Android entry point (the same main, which SDL's header makes SDL_main on Android, where the
// command line is empty) only call RunGame.
namespace app {

/// Runs the game as `argv` asks; the process's exit status (0 done, 1 a failure, 2 a usage error).
int RunGame(int argc, char** argv);

}  // namespace app
