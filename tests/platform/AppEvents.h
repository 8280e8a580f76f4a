#pragma once
// SDL events as a phone or a desktop sends them when the app leaves the player and comes back,
// pushed on SDL's queue so the code under test meets them where it would in the app.
#include <SDL.h>

#include <functional>

namespace test_events {

/// Pushes an event that carries nothing but its type (SDL_APP_...).
inline void Push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

/// Pushes a window event (SDL_WINDOWEVENT_FOCUS_LOST, ..._MINIMIZED, ...).
inline void PushWindow(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

/// Pushes Android's back key; `repeat`: the repeat of a held key.
inline void PushBackKey(bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

/// One way an app leaves the player, with its way back.
struct Away {
  const char* name;
  std::function<void()> leave, back;
};

/// A call (the app in the background), another window taking the focus, a minimised window.
inline const Away kAways[] = {
    {"background (a call)",
     [] { Push(SDL_APP_WILLENTERBACKGROUND); Push(SDL_APP_DIDENTERBACKGROUND); },
     [] { Push(SDL_APP_WILLENTERFOREGROUND); Push(SDL_APP_DIDENTERFOREGROUND); }},
    {"focus lost (another window)",
     [] { PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); }, [] { PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED); }},
    {"minimised", [] { PushWindow(SDL_WINDOWEVENT_MINIMIZED); }, [] { PushWindow(SDL_WINDOWEVENT_RESTORED); }},
};

}  // namespace test_events
