/*
 * Checks an address for its scheme, host and characters before passing it on, either to the
 * installed opener or, when there is none, to SDL. A refused address reaches neither; it is logged
 * in escaped form and the call returns false. The opener is a plain global without a lock, so it
 * must not be replaced while another thread opens an address.
 */
#include "platform/device/Url.h"

#include <SDL.h>
#include <cstdio>
#include <string_view>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::function<bool(const std::string&)> gOpener;

// `prefix` must already be lower case, because only `text` is folded, and only for ASCII letters.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool Acceptable(std::string_view url) {
  // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and refused
  // as if they were control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;  // control characters (NUL too) and spaces
  size_t schemeEnd;
  if (StartsWithNoCase(url, "https://")) schemeEnd = 8;
  else if (StartsWithNoCase(url, "http://")) schemeEnd = 7;
  else return false;
  // Authority runs to the first '/', '?' or '#'; the host is what is left without "user@" and ":port".
  std::string_view authority = url.substr(schemeEnd);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (!authority.empty() && authority.front() == '[') {  // IPv6 literal: [::1]:8080
    size_t close = authority.find(']');
    // A position of 1 means "[]", which has no host.
    return close != std::string_view::npos && close > 1;
  }
  return !authority.substr(0, authority.find(':')).empty();
}

// Keeps a refused address on one log line: control characters are shown escaped.
std::string Printable(std::string_view url) {
  std::string out;
  for (unsigned char c : url) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

bool OpenUrl(const std::string& url) {
  if (!Acceptable(url)) {
    Log::Warning("url", "refused to open '{0}': only http and https addresses are allowed", Printable(url));
    return false;
  }
  if (gOpener) return gOpener(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("url", "could not open '{0}': {1}", url, SDL_GetError());
    return false;
  }
  return true;
}

void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener) { gOpener = std::move(opener); }

}  // namespace engine
