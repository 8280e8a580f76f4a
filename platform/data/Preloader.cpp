/*
 * Works off a queue that feeds itself: Add puts in a file, Step takes items through Next and hands
 * them to Do, and following a file there scans its strings and queues what they name. seen_ lets
 * each name in once per kind, which also ends the chase when files name each other. found_ grows
 * while work goes on, so progress can fall back between calls.
 */
#include "platform/data/Preloader.h"

#include <chrono>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/Loader.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"

namespace engine {

namespace {

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
bool StartsWith(const std::string& s, std::string_view start) { return s.compare(0, start.size(), start) == 0; }

// Picture and sound names are short words: captions, paths and references are not.
bool CouldBeAName(const std::string& s) {
  if (s.empty() || s.size() > 80) return false;
  for (char c : s)
    if (c == ' ' || c == '/' || c == '#' || c == ':' || c == '.' || c == '\n') return false;
  return true;
}

}  // namespace

void Preloader::Queue(Kind kind, const std::string& name) {
  // The kind is part of the key, so one name can be queued both as a picture and as a sound. It is
  // recorded before the lookup, so an unknown picture is neither looked up here again nor counted.
  std::string key = std::to_string(static_cast<int>(kind)) + name;
  if (!seen_.insert(key).second) return;
  if (kind == Kind::Sprite) {
    const Sprite* sprite = Art::Find(name);
    if (!sprite) return;
    pictures_.push_back(sprite);
  } else {
    work_.push_back({kind, name});
  }
  ++found_;
}

// Needs a queued item, which Step ensures through done(). Pictures wait until work_ is empty, so
// that the queued files have been followed and the smallest is chosen among all found.
Preloader::Item Preloader::Next() {
  if (!work_.empty()) {
    Item item = std::move(work_.front());
    work_.pop_front();
    return item;
  }
  // The smallest picture, the first found among equals.
  auto area = [](const Sprite* s) { return s->size.x * s->size.y; };
  auto smallest = pictures_.begin();
  for (auto it = pictures_.begin(); it != pictures_.end(); ++it)
    if (area(*it) < area(*smallest)) smallest = it;
  Item item{Kind::Sprite, (*smallest)->name};
  pictures_.erase(smallest);
  return item;
}

void Preloader::Add(const std::string& relPath) {
  if (StartsWith(relPath, "templates/")) Queue(Kind::Template, relPath);
  else Queue(Kind::File, relPath);
}

void Preloader::Leave(const std::string& relPath) {
  // Taken as seen already, under each kind a file can be queued as.
  for (Kind kind : {Kind::File, Kind::Template, Kind::Animation})
    seen_.insert(std::to_string(static_cast<int>(kind)) + relPath);
}

float Preloader::progress() const {
  return found_ == 0 ? 1.0f : static_cast<float>(finished_) / static_cast<float>(found_);
}

bool Preloader::Step(float budgetSeconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto budget = std::chrono::duration<double>(budgetSeconds);
  while (!done()) {
    Do(Next());
    ++finished_;
    // The clock is read after an item, so one long item overruns: with a budget of 0.008 a 20 ms
    // item takes its 20 ms and then the loop ends.
    if (Clock::now() - start >= budget) break;
  }
  seconds_ += std::chrono::duration<double>(Clock::now() - start).count();
  return done();
}

void Preloader::Finish() {
  while (!Step(1.0f)) {
  }
}

void Preloader::Do(const Item& item) {
  std::vector<std::string> errors;
  switch (item.kind) {
    case Kind::File:
      Follow(item.name);
      break;
    case Kind::Template:
      // Followed even if the build below fails, so that what the file names is still queued.
      Follow(item.name);
      if (world_.Get<DataLoader>().LoadTemplate(item.name, errors)) ++counts_.templates;
      break;
    case Kind::Animation:
      Follow(item.name);
      AnimatorController::Load(item.name, errors);
      break;
    case Kind::Sprite: {
      const Sprite* sprite = Art::Find(item.name);
      Display& display = world_.Get<Display>();
      if (sprite && rasterise_ && display.isOpen() && display.PrepareTexture(*sprite, artScale_)) ++counts_.sprites;
      break;
    }
    case Kind::Sound:
      if (LoadClip(item.name) >= 0) ++counts_.sounds;
      break;
  }
  // The scene load that follows reports these with their context; here they only mean less is ready.
  for (const std::string& e : errors) Log::Info("preload", "skipped: {0}", e);
}

void Preloader::Follow(const std::string& relPath) {
  std::string text, error;
  if (!Assets::Read(relPath, text, &error)) {
    Log::Info("preload", "skipped: {0}", error);
    return;
  }
  Json j;
  try {
    // With exceptions off, bad text gives a discarded value; the handler brings what may still be
    // thrown to the same check.
    j = Json::parse(text, nullptr, false);
  } catch (const Json::exception&) {
    j = Json::value_t::discarded;
  }
  if (j.is_discarded()) {
    Log::Info("preload", "skipped: {0}: not valid JSON", Assets::Path(relPath));
    return;
  }
  ++counts_.files;
  Scan(j);
}

void Preloader::Scan(const Json& root) {
  // A stack rather than recursion: a deep file cannot exhaust the call stack.
  std::vector<const Json*> open{&root};
  while (!open.empty()) {
    const Json& j = *open.back();
    open.pop_back();
    // Children are pushed in reverse so that they come off in file order: [a, b] pushes b, then a.
    // Object keys are not looked at.
    if (j.is_string()) Consider(j.get<std::string>());
    else if (j.is_array() || j.is_object())
      for (auto it = j.rbegin(); it != j.rend(); ++it) open.push_back(&*it);
  }
}

void Preloader::Consider(const std::string& s) {
  if (EndsWith(s, ".json")) {
    std::string rel = s[0] == '@' ? s.substr(1) : s;
    if (StartsWith(rel, "templates/")) Queue(Kind::Template, rel);
    else if (StartsWith(rel, "animations/")) Queue(Kind::Animation, rel);
    return;
  }
  // The "?" keeps these marks apart from Queue's keys, which start with a digit; a repeated string
  // skips the lookups below.
  if (!CouldBeAName(s) || !seen_.insert("?" + s).second) return;
  if (Art::Exists(s)) Queue(Kind::Sprite, s);
  if (Assets::Exists("audio/" + s + ".json")) Queue(Kind::Sound, s);
}

}  // namespace engine
