#pragma once
// The JSON form of a data asset's fields: compact, members in declaration order, records as
// objects. Overwriting from JSON replaces each field the text names; a list takes the text's
// length and order; a member the text leaves out keeps its value.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.h"

namespace engine {

namespace detail {
/// Reads plain data: references are not allowed; errors are collected with their JSON path.
class PlainDataContext : public LoadContext {
 public:
  GameObject* ResolveObject(std::string_view ref) override {
    Error("references are not allowed here: '" + std::string(ref) + "'");
    return nullptr;
  }
  void Error(std::string message) override {
    std::string at = SubPath();
    errors.push_back(at.empty() ? std::move(message) : at + ": " + message);
  }
  std::vector<std::string> errors;
};
}  // namespace detail

/// Compact JSON text of a reflected record or asset.
template <class T> std::string ToJson(const T& asset) { return FieldCodec<T>::Write(asset).dump(); }

/// Overwrites `asset` from JSON text. On text that cannot be parsed, or members of the wrong
/// type, the asset is left as it was and false is returned with `error` describing the fault.
template <class T> bool OverwriteFromJson(T& asset, std::string_view text, std::string& error) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  T copy = asset;
  detail::PlainDataContext ctx;
  FieldCodec<T>::Read(j, copy, ctx);
  if (!ctx.errors.empty()) {
    error = ctx.errors.front();
    return false;
  }
  asset = std::move(copy);
  return true;
}

}  // namespace engine
