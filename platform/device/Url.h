#pragma once
// Opening web pages (store page, privacy policy) in the system browser.
#include <functional>
#include <string>

namespace engine {

/// Opens an http:// or https:// address (scheme case-insensitive, non-empty host, no spaces or control
/// characters) through SDL_OpenURL, never a shell. Anything else is refused with a "[url]" warning; false when refused or failed.
bool OpenUrl(const std::string& url);
/// Tests: when set, accepted addresses go to `opener` instead of SDL_OpenURL; an empty function restores SDL.
void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener);

}  // namespace engine
