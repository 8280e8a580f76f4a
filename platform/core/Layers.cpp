/*
 * Keeps two process-wide tables, the 32 layer names and the matrix of which layers meet, and
 * converts layer masks to and from lists of names. Load fills both from one JSON file: it parses
 * and checks everything into local copies and installs them only at the end, names first, then the
 * matrix. The LayerMask codec resolves names against the installed table, so the layers must be in
 * place before any data that mentions them is read.
 */
#include "platform/core/Layers.h"

#include "platform/data/Assets.h"

namespace engine {
namespace {
// The table lives in a function-local static, built on first call, so it is ready even for code
// that runs during static initialisation.
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    return n;
  }();
  return names;
}

using Matrix = std::array<uint32_t, Layers::kCount>;

Matrix AllMeet() {
  Matrix m;
  m.fill(0xFFFFFFFFu);
  return m;
}

Matrix& Meets() {
  static Matrix meets = AllMeet();
  return meets;
}

// Reads "collisions": {"Layer": ["Other", ...], ...} against `names`; false with `error`.
bool ReadCollisions(const Json& j, const std::array<std::string, Layers::kCount>& names, const std::string& path,
                    Matrix& out, std::string& error) {
  // Looks in the names being loaded, not in the installed table, which still holds the previous
  // list at this point.
  auto indexOf = [&](const std::string& n) {
    for (int i = 0; i < Layers::kCount; ++i)
      if (!n.empty() && names[static_cast<size_t>(i)] == n) return i;
    return -1;
  };
  if (!j.is_object()) {
    error = path + ": /collisions: expected an object of layer name: [layer names]";
    return false;
  }
  // Once a matrix is given, only listed pairs meet: a layer named in no row meets nothing, not
  // even itself, and an empty object separates all layers.
  out.fill(0);
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string at = path + ": /collisions/" + it.key();
    int a = indexOf(it.key());
    if (a < 0) { error = at + ": no layer named '" + it.key() + "'"; return false; }
    if (!it.value().is_array()) { error = at + ": expected a list of layer names"; return false; }
    for (size_t k = 0; k < it.value().size(); ++k) {
      const Json& e = it.value()[k];
      int b = e.is_string() ? indexOf(e.get<std::string>()) : -1;
      if (b < 0) {
        error = at + "/" + std::to_string(k) + ": " +
                (e.is_string() ? "no layer named '" + e.get<std::string>() + "'" : std::string("expected a layer name"));
        return false;
      }
      out[static_cast<size_t>(a)] |= 1u << b;
    }
  }
  return true;
}

}  // namespace

uint32_t Layers::MeetMask(int layer) { return Meets()[static_cast<size_t>(Index(layer))]; }

// Sets both bits for each pair, so one row is enough: with only bit 2 in meets[1], row 1 becomes 4
// and row 2 becomes 2.
void Layers::SetCollisions(const std::array<uint32_t, kCount>& meets) {
  Matrix m{};
  for (int a = 0; a < kCount; ++a)
    for (int b = 0; b < kCount; ++b)
      if ((meets[static_cast<size_t>(a)] >> b) & 1u) {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
      }
  Meets() = m;
}

void Layers::ClearCollisions() { Meets() = AllMeet(); }

int Layers::IndexOf(std::string_view name) {
  // Unused slots hold empty names, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

const std::string& Layers::NameOf(int index) {
  // Gives out-of-range indices something that outlives the call, since the result is a reference.
  static const std::string none;
  return index >= 0 && index < kCount ? Names()[index] : none;
}

void Layers::Set(const std::array<std::string, kCount>& names) { Names() = names; }

bool Layers::Load(const std::string& path, std::string& error) {
  // Through the data reader: regular files only (a FIFO would be waited on, a device read
  // without end), and from the package on Android.
  std::string text;
  if (!Assets::ReadFile(path, text, &error)) return false;
  if (text.size() > (1u << 20)) {
    error = path + ": larger than 1 MiB; not a layer list";
    return false;
  }
  // With exceptions turned off, malformed text yields a discarded value, which the next test turns
  // into an error.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
    error = path + ": expected {\"layers\": [names]}";
    return false;
  }
  const Json& list = j["layers"];
  if (list.size() > kCount) { error = path + ": /layers: at most 32 layers"; return false; }
  std::array<std::string, kCount> names{};
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string()) { error = path + ": /layers/" + std::to_string(i) + ": expected a string"; return false; }
    names[i] = list[i].get<std::string>();
    // Compares with earlier entries only; empty names may repeat, as they mark unused layers.
    for (size_t k = 0; k < i; ++k)
      if (!names[i].empty() && names[k] == names[i]) {
        error = path + ": /layers/" + std::to_string(i) + ": duplicate layer name '" + names[i] + "'";
        return false;
      }
  }
  Matrix meets = AllMeet();
  if (j.contains("collisions") && !ReadCollisions(j["collisions"], names, path, meets, error)) return false;
  Set(names);
  if (j.contains("collisions")) SetCollisions(meets);
  else ClearCollisions();
  return true;
}

void FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Error("expected a list of layer names, got " + detail::JsonTypeName(j));
  // Collected in a local mask, so a bad entry leaves `out` as it was; a repeated name just sets
  // its bit again.
  LayerMask m;
  for (auto& e : j) {
    if (!e.is_string()) return ctx.Error("expected a layer name, got " + detail::JsonTypeName(e));
    int index = Layers::IndexOf(e.get<std::string>());
    if (index < 0) return ctx.Error("no layer named '" + e.get<std::string>() + "'");
    m.bits |= 1u << index;
  }
  out = m;
}

// Names come out in index order, whatever order they were read in.
Json FieldCodec<LayerMask>::Write(const LayerMask& v) {
  Json a = Json::array();
  for (int i = 0; i < Layers::kCount; ++i)
    if (v.Contains(i)) a.push_back(Layers::NameOf(i));
  return a;
}

}  // namespace engine
