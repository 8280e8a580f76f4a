#pragma once
// The JSON form of a data asset's fields: compact, members in declaration order, records as
// objects. Overwriting from JSON replaces each field the text names; a list takes the text's
// length and order; a member the text leaves out keeps its value. Values go through the fields'
// rules (Reflect.h), so a saved or authored file cannot bring in what a scene could not.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.h"

namespace engine {

/// Compact JSON text of a reflected record or asset.
template <class T> std::string ToJson(const T& asset) { return FieldCodec<T>::Write(asset).dump(); }

/// Overwrites `asset` from JSON text. On text that cannot be parsed, or members of the wrong type
/// or outside their rules, the asset is left as it was and false is returned with every error
/// ("/characterList/2/price: expected an integer, got a string"; "not valid JSON at byte 3: ...").
template <class T> bool OverwriteFromJson(T& asset, std::string_view text, std::vector<std::string>& errors) {
  Json j;
  std::string error;
  if (!ParseJson(text, "", j, error)) {
    errors.push_back(error);
    return false;
  }
  T copy = asset;
  PlainDataContext ctx;
  FieldCodec<T>::Read(j, copy, ctx);
  if (!ctx.errors.empty()) {
    errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
    return false;
  }
  asset = std::move(copy);
  return true;
}

/// The same, with the first error only.
template <class T> bool OverwriteFromJson(T& asset, std::string_view text, std::string& error) {
  std::vector<std::string> errors;
  if (OverwriteFromJson(asset, text, errors)) return true;
  error = errors.front();
  return false;
}

}  // namespace engine
