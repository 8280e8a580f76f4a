/*
 * Ties coroutine suspension to the World scheduler: a wait registers itself under its slot, while
 * awaiting a routine jumps straight into it and its end jumps back to the parent.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) return p.parent;  // a nested routine hands control back to its caller at once
  World::Current().MarkFinished(p.entry);
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  Log::Error("routine", "a timed routine threw; exceptions are not used in game code");
  std::terminate();
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
  World::Current().SetWait(entry, h, kind, seconds, std::move(condition));
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
  // Must be set before the child runs, since FinalAwaiter reads it to choose where control goes.
  handle_.promise().parent = parent;
  return handle_;
}

}  // namespace engine
