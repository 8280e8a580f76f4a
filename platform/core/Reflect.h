#pragma once
// Per-class reflection of fields and of the operations that data may bind (button clicks,
// animation events, delayed calls). It serves loading, cloning, validation and the report.
//
//   class Enemy : public Behaviour {
//    public:
//     float speed = 0.1f;
//     void SetHealth(int v);
//     static void Reflect(Reflector<Enemy>& r) {
//       r.Field("speed", &Enemy::speed, Rule().Min(0).Doc("walking speed, units/s"))
//           .Method("SetHealth", &Enemy::SetHealth);
//     }
//   };
//   THRONE_COMPONENT(Enemy)      // in Enemy.cpp: makes the type known by name to scene data
//
// Field rules. Each field is declared once, with what it accepts:
//   Rule().Min(0)            at least 0            Rule().Above(0)      more than 0
//   Rule().Max(1)            at most 1             Rule().Range(0, 1)   0 to 1, both included
//   Rule().Required()        records: the member must be given (a string must not be empty)
//   Rule().Doc("...")        one line: what the field is, with its unit (told with a refusal)
// A rule across fields: r.Check("sizeDelta", fn), fn(const T&) returning what is wrong ("" if fine).
// Bounds apply to every number of the value: both parts of a Vec2, each entry of a list.
// Whatever the rule, every float read from data is finite and fits a float (1e39, 1e300 are
// refused), an integer fits its type, a colour part lies in 0..1, and an enum takes only its
// named values (EnumNames below).
//
// The loader, the data check and code go through the same rules:
//   r.Field("drag", &Rigidbody2D::drag_, &Rigidbody2D::SetDrag, Rule().Min(0).Doc("..."))
// reads the value, checks the rule and hands it to the setter; a refused value is reported with
// the file, object path, component and field, and the field keeps its old value. A setter checks
// code's values against the same rule with Admit (below): refused, logged, old value kept.
// A field with its own JSON form names its codec: r.FieldAs<FrequencyCodec>("startFreq", ...).
#include <array>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// The argument a data binding passes to an operation.
using Arg = std::variant<std::monostate, int, float, bool, std::string>;

/// Old object -> new object, for references inside a cloned tree.
using CloneMap = std::unordered_map<ObjectHandle, ObjectHandle>;

/// Parses JSON text whole; false with `error` ("<file>: not valid JSON at byte 12: ..." or
/// "<file>: a number is out of range: ..."; no "<file>: " when `file` is empty) on anything the
/// JSON library refuses. Never throws.
bool ParseJson(std::string_view text, std::string_view file, Json& out, std::string& error);

/// What a field reader may ask of the loader. Errors are collected, not thrown.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Resolves "#Path/To/Object" (inside the file being loaded) or "@templates/x.json" (another file).
  virtual GameObject* ResolveObject(std::string_view ref) = 0;
  /// Records an error for the current file, object and field (and the member path below it).
  void Error(std::string message) { ++errorCount_; Report(std::move(message)); }
  /// Records a whole line about another file the current one uses (a controller file's errors).
  void OtherFileError(std::string line) { ++errorCount_; ReportLine(std::move(line)); }
  /// Records that the current field fails only because a file it uses has errors of its own,
  /// already reported as that file's lines (the data check leaves such lines out).
  void DependencyFailed(std::string message) { ++errorCount_; ReportDependency(std::move(message)); }
  /// Errors recorded so far.
  int errorCount() const { return errorCount_; }
  /// Saved files: a field whose value fails only in parts (one bad or unknown member of one
  /// record) takes the parts that were read; the failed parts keep their old values. Off: the
  /// whole field keeps its old value.
  void KeepPartialValues(bool on) { keepPartial_ = on; }
  /// See KeepPartialValues.
  bool keepsPartialValues() const { return keepPartial_; }

  /// Members and list indices below the field being read, for messages ("/2/attack").
  void Push(std::string part) { path_.push_back(std::move(part)); }
  /// Leaves the last member or index.
  void Pop() { path_.pop_back(); }
  /// The members and indices pushed, as "/a/2/b".
  std::string SubPath() const {
    std::string p;
    for (auto& s : path_) p += "/" + s;
    return p;
  }
  /// Pushes a member or index for the life of the scope.
  class Scope {
   public:
    Scope(LoadContext& ctx, std::string part) : ctx_(ctx) { ctx_.Push(std::move(part)); }
    ~Scope() { ctx_.Pop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& ctx_;
  };

 protected:
  /// Where an error goes; the place (SubPath) is the receiver's to add.
  virtual void Report(std::string message) = 0;
  /// A complete line; by default reported like an error at the current place.
  virtual void ReportLine(std::string line) { Report(std::move(line)); }
  virtual void ReportDependency(std::string message) { Report(std::move(message)); }

 private:
  std::vector<std::string> path_;
  int errorCount_ = 0;
  bool keepPartial_ = false;
};

/// A LoadContext for plain data (saved records, sound and preference files): references are
/// refused; errors are collected as "<path>: <why>" ("/layers/0/volume: must be ...").
class PlainDataContext : public LoadContext {
 public:
  GameObject* ResolveObject(std::string_view ref) override {
    Error("references are not allowed here: '" + std::string(ref) + "'");
    return nullptr;
  }
  /// Every error found, in order.
  std::vector<std::string> errors;

 protected:
  void Report(std::string message) override {
    std::string at = SubPath();
    errors.push_back(at.empty() ? std::move(message) : at + ": " + message);
  }
  void ReportLine(std::string line) override { errors.push_back(std::move(line)); }
};

// ---- rules ------------------------------------------------------------------------------

/// What a reflected field accepts (see the top of this file). Built by chaining; a copy per field.
class Rule {
 public:
  constexpr Rule() = default;
  /// At least `v`.
  constexpr Rule Min(double v) const { Rule r = *this; r.min_ = v; r.minOpen_ = false; return r; }
  /// More than `v`.
  constexpr Rule Above(double v) const { Rule r = *this; r.min_ = v; r.minOpen_ = true; return r; }
  /// At most `v`.
  constexpr Rule Max(double v) const { Rule r = *this; r.max_ = v; return r; }
  /// From `lo` to `hi`, both included.
  constexpr Rule Range(double lo, double hi) const { return Min(lo).Max(hi); }
  /// Records: the member must be given; a string must not be empty.
  constexpr Rule Required() const { Rule r = *this; r.required_ = true; return r; }
  /// One line: what the field is, with its unit ("linear damping, 1/s").
  constexpr Rule Doc(const char* text) const { Rule r = *this; r.doc_ = text; return r; }

  /// Must be given (records).
  constexpr bool required() const { return required_; }
  /// The one-line description.
  constexpr const char* doc() const { return doc_; }
  /// Has a lower or upper bound.
  constexpr bool bounded() const {
    return min_ != -std::numeric_limits<double>::infinity() || max_ != std::numeric_limits<double>::infinity();
  }
  /// Empty when `v` is finite and within the bounds, else what it must be ("must be at least 0").
  std::string Violation(double v) const;

 private:
  double min_ = -std::numeric_limits<double>::infinity();
  double max_ = std::numeric_limits<double>::infinity();
  bool minOpen_ = false;
  bool required_ = false;
  const char* doc_ = "";
};

/// How one field type is read from data, copied into a clone and written out.
/// Specialise for new types; records with a static Reflect and named enums are handled generically.
template <class F, class Enable = void> struct FieldCodec;

/// The numbers of a value that a rule's bounds apply to. Specialised for number-like types.
template <class F, class Enable = void> struct FieldNumbers {
  static constexpr bool kHas = false;
};

/// The names of an enum's values, for data. Specialise next to the enum:
///   template <> struct EnumNames<Waveform> {
///     static constexpr std::array<const char*, 5> names{"sine", "square", "saw", "triangle", "noise"};
///     static constexpr const char* what = "wave";   // optional: "unknown wave 'x'" in messages
///     static constexpr bool numbers = false;        // optional: true = data holds the number 0..N-1
///   };
/// Value i is names[i]. Data names the value; an enum with `numbers` is written as its number (as
/// saved files hold it) and read from the number or the name. Every reflected enum needs this.
template <class E> struct EnumNames {
  static constexpr bool kUnlisted = true;  ///< an enum without a list of names; data cannot hold it
};
/// An enum that lists its names in EnumNames.
template <class E> concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

/// The name of an enum value ("?" when outside the list).
template <NamedEnum E> std::string_view NameOf(E v) {
  const auto& names = EnumNames<E>::names;
  auto i = static_cast<size_t>(v);
  return i < std::size(names) ? std::string_view(names[i]) : std::string_view("?");
}

namespace detail {
/// Shortest text of a number for messages ("-5", "0.25", "1e+39").
std::string NumberText(double v);
template <class E> constexpr const char* EnumWhat() {
  if constexpr (requires { EnumNames<E>::what; }) return EnumNames<E>::what;
  else return "value";
}
template <class E> constexpr bool EnumAsNumber() {
  if constexpr (requires { EnumNames<E>::numbers; }) return EnumNames<E>::numbers;
  else return false;
}
}  // namespace detail

/// Empty when `v` passes `rule`, else why not ("must be at least 0, got -5").
template <class F> std::string CheckRule(const Rule& rule, const F& v);
namespace detail {
template <class F> void ValidateValue(const Rule& rule, const F& v, LoadContext& ctx);
template <class F> std::string ValueText(const F& v);
}

// ---- type information -------------------------------------------------------------------

/// One reflected field: its name, rule and how to read, copy, write and check it.
struct FieldInfo {
  std::string name;  ///< the name in data ("drag")
  Rule rule;  ///< what the field accepts
  /// Reads the field from data: decoded, checked against the rule, then set (through the setter).
  std::function<void(void* obj, const Json& j, LoadContext& ctx)> read;
  /// Copies the field into a clone (references inside the cloned tree moved to the clone).
  std::function<void(const void* src, void* dst, const CloneMap& map)> copy;
  /// The field's JSON form (saves, reports).
  std::function<Json(const void* obj)> write;
  /// Checks the value in the object against the rules (nested records too), reporting to `ctx`.
  std::function<void(const void* obj, LoadContext& ctx)> validate;
};

/// The type of a bindable operation's argument.
enum class ArgKind { None, Int, Float, Bool, String };

/// One bindable operation.
struct MethodInfo {
  std::string name;  ///< the name bindings use
  ArgKind argKind = ArgKind::None;  ///< what it takes
  std::function<void(void* obj, const Arg& arg)> call;  ///< calls it on an object of the type
};

/// A rule across fields of one object, checked once all its fields are read.
struct ObjectCheck {
  std::string field;                                  ///< where a fault is reported; empty: the object
  std::function<std::string(const void* obj)> why;    ///< what is wrong; empty when fine
};

/// Fields and operations of a class (component or plain record).
struct TypeInfo {
  std::string name;                                     ///< the class name data uses
  std::function<std::unique_ptr<Component>()> create;   ///< empty for records and abstract types
  std::vector<FieldInfo> fields;                        ///< in declaration order
  std::vector<MethodInfo> methods;                      ///< bindable operations
  std::vector<ObjectCheck> checks;                      ///< rules across fields
  /// Upcasts a Component* of this type to the void* the field accessors expect.
  std::function<void*(Component*)> fromComponent;
  /// The field of that name, or nullptr.
  const FieldInfo* FindField(std::string_view n) const;
  /// The operation of that name, or nullptr.
  const MethodInfo* FindMethod(std::string_view n) const;
};

/// Component types known to scene data by name.
class TypeRegistry {
 public:
  /// Registers a type by its name; the info must live for the whole run.
  static void Add(const TypeInfo& t);
  /// The type of that name, or nullptr.
  static const TypeInfo* Find(std::string_view name);
  /// Every registered type, by name.
  static std::vector<const TypeInfo*> All();
};

namespace detail {
/// Stops the program at start-up: a rule with bounds on a field that has no numbers.
[[noreturn]] void BadRule(const char* field);
}  // namespace detail

/// Builds the TypeInfo of T from T::Reflect.
template <class T> class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  /// A field read and written directly.
  template <class F> Reflector& Field(const char* name, F T::*member, Rule rule = {}) {
    return Add<FieldCodec<F>>(name, member, nullptr, rule);
  }
  /// A field that data sets through `setter` (after the rule has passed).
  template <class F, class S> Reflector& Field(const char* name, F T::*member, void (T::*setter)(S), Rule rule = {}) {
    return Add<FieldCodec<F>>(name, member, setter, rule);
  }
  /// A field with a JSON form of its own: `Codec` has Read, Copy and Write as FieldCodec<F> does.
  template <class Codec, class F> Reflector& FieldAs(const char* name, F T::*member, Rule rule = {}) {
    return Add<Codec>(name, member, nullptr, rule);
  }

  /// A rule across fields, checked once all fields are read (by the loader and ValidateRecord):
  /// `why` says what is wrong, or returns "" when the object is fine; reported at `field`.
  Reflector& Check(const char* field, std::string (*why)(const T&)) {
    info_.checks.push_back({field, [why](const void* o) { return why(*static_cast<const T*>(o)); }});
    return *this;
  }

  /// A bindable operation without an argument.
  template <class R> Reflector& Method(const char* name, R (T::*fn)()) {
    info_.methods.push_back({name, ArgKind::None, [fn](void* o, const Arg&) { (static_cast<T*>(o)->*fn)(); }});
    return *this;
  }
  /// A bindable operation with one argument (integer, enum, float, bool or string).
  template <class R, class A> Reflector& Method(const char* name, R (T::*fn)(A)) {
    using P = std::remove_cvref_t<A>;
    MethodInfo m{name, KindOf<P>(), nullptr};
    m.call = [fn](void* o, const Arg& a) { (static_cast<T*>(o)->*fn)(ArgAs<P>(a)); };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  /// Includes the fields and operations of a base class that has its own Reflect.
  template <class B> Reflector& Base() {
    TypeInfo baseInfo;
    Reflector<B> rb(baseInfo);
    B::Reflect(rb);
    for (auto& f : baseInfo.fields) {
      FieldInfo g = f;
      g.read = [r = f.read](void* o, const Json& j, LoadContext& c) { r(Up<B>(o), j, c); };
      g.copy = [cp = f.copy](const void* s, void* d, const CloneMap& m) { cp(Up<B>(s), Up<B>(d), m); };
      g.write = [w = f.write](const void* o) { return w(Up<B>(o)); };
      g.validate = [v = f.validate](const void* o, LoadContext& c) { v(Up<B>(o), c); };
      info_.fields.push_back(std::move(g));
    }
    for (auto& c : baseInfo.checks)
      info_.checks.push_back({c.field, [w = c.why](const void* o) { return w(Up<B>(o)); }});
    for (auto& m : baseInfo.methods) {
      MethodInfo n = m;
      n.call = [c = m.call](void* o, const Arg& a) { c(Up<B>(o), a); };
      info_.methods.push_back(std::move(n));
    }
    return *this;
  }

 private:
  template <class Codec, class F, class Setter>
  Reflector& Add(const char* name, F T::*member, Setter setter, Rule rule) {
    if (rule.bounded() && !FieldNumbers<F>::kHas) detail::BadRule(name);
    FieldInfo f;
    f.name = name;
    f.rule = rule;
    f.read = [member, setter, rule](void* o, const Json& j, LoadContext& ctx) {
      T& self = *static_cast<T*>(o);
      F value = self.*member;  // members the data leaves out keep theirs
      const int before = ctx.errorCount();
      Codec::Read(j, value, ctx);
      // The field keeps its old value, unless a saved file's parts that were read are wanted.
      if (ctx.errorCount() != before && !ctx.keepsPartialValues()) return;
      if (std::string why = CheckRule(rule, value); !why.empty())
        return ctx.Error(*rule.doc() ? why + " (" + rule.doc() + ")" : why);
      if constexpr (std::is_null_pointer_v<Setter>) {
        (void)setter;
        self.*member = std::move(value);
      } else {
        (self.*setter)(std::move(value));
      }
    };
    f.copy = [member](const void* s, void* d, const CloneMap& map) {
      Codec::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, map);
    };
    f.write = [member](const void* o) { return Codec::Write(static_cast<const T*>(o)->*member); };
    f.validate = [member, rule](const void* o, LoadContext& ctx) {
      detail::ValidateValue(rule, static_cast<const T*>(o)->*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class B> static void* Up(void* o) { return static_cast<B*>(static_cast<T*>(o)); }
  template <class B> static const void* Up(const void* o) {
    return static_cast<const B*>(static_cast<const T*>(o));
  }
  template <class P> static ArgKind KindOf() {
    if constexpr (std::is_same_v<P, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<P>) return ArgKind::Float;
    else return ArgKind::String;
  }
  template <class P> static P ArgAs(const Arg& a) {
    if constexpr (std::is_same_v<P, bool>) {
      if (auto* b = std::get_if<bool>(&a)) return *b;
      if (auto* i = std::get_if<int>(&a)) return *i != 0;
      return false;
    } else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) {
      if (auto* i = std::get_if<int>(&a)) return static_cast<P>(*i);
      if (auto* f = std::get_if<float>(&a)) return static_cast<P>(static_cast<int>(*f));
      return P{};
    } else if constexpr (std::is_floating_point_v<P>) {
      if (auto* f = std::get_if<float>(&a)) return *f;
      if (auto* i = std::get_if<int>(&a)) return static_cast<P>(*i);
      return P{};
    } else {
      if (auto* s = std::get_if<std::string>(&a)) return *s;
      return P{};
    }
  }
  TypeInfo& info_;
};

/// A class with a static Reflect(Reflector<T>&).
template <class T> concept Reflected = requires(Reflector<T>& r) { T::Reflect(r); };

namespace detail {
template <class T> TypeInfo& MutableTypeOf() {
  static TypeInfo info = [] {
    TypeInfo t;
    if constexpr (Reflected<T>) {
      Reflector<T> r(t);
      T::Reflect(r);
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        t.create = [] { return std::unique_ptr<Component>(new T()); };
      t.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    }
    return t;
  }();
  return info;
}
}  // namespace detail

/// The reflection of T, built once.
template <class T> const TypeInfo& TypeOf() { return detail::MutableTypeOf<T>(); }

namespace detail {
template <class T> struct Registrar {
  explicit Registrar(const char* name) {
    TypeInfo& t = MutableTypeOf<T>();
    t.name = name;
    TypeRegistry::Add(t);
  }
};
}  // namespace detail

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AddComponent(std::move(c), &TypeOf<T>());
  return raw;
}

/// Makes a component type known to scene data by its class name.
#define THRONE_COMPONENT(T) \
  static const ::engine::detail::Registrar<T> throneRegistrar_##T{#T};

/// Invokes a reflected operation of a component by name; false (logged) when unknown.
bool InvokeMethod(Component& c, std::string_view method, const Arg& arg = {});

/// An operation of some component bound in data: a button click, an animation event.
struct Binding {
  ObjectRef target;  ///< the object whose component is called
  std::string component;   ///< type name; empty means the first component that has the method
  std::string method;      ///< the operation's reflected name
  Arg arg;                 ///< passed to the operation; none by default
  /// Calls it; a missing target or method is logged, not fatal.
  void Invoke() const;
};

namespace detail {
/// Logs a refused setter value ("'<object>': <Type>.<field> <why>; kept <old>") under `tag`.
void LogRefused(const Component& self, std::string_view field, const std::string& why, const std::string& old,
                std::string_view tag);
/// The rule of a component's reflected field; a field unknown to its type is a programming error.
const Rule& RuleOf(const Component& self, std::string_view field);
}  // namespace detail

/// For a setter: true when `value` passes the rule of the component's field `field`; otherwise the
/// value is logged as refused (under `tag`, with the old value that stays) and false returned.
///   void Rigidbody2D::SetDrag(float d) { if (!Admit(*this, "drag", d, drag_, "physics")) return; ... }
template <class F> bool Admit(const Component& self, std::string_view field, const F& value, const F& old,
                              std::string_view tag) {
  std::string why = CheckRule(detail::RuleOf(self, field), value);
  if (why.empty()) return true;
  detail::LogRefused(self, field, why, detail::ValueText(old), tag);
  return false;
}

/// Runs the rules across fields of `type` on `obj`, reporting each fault at its field.
void RunChecks(const TypeInfo& type, const void* obj, LoadContext& ctx);

/// Checks a record built in code against its fields' rules (nested records too); errors go to `ctx`.
template <class R> void ValidateRecord(const R& record, LoadContext& ctx) {
  for (const FieldInfo& f : TypeOf<R>().fields) {
    LoadContext::Scope at(ctx, f.name);
    f.validate(&record, ctx);
  }
  RunChecks(TypeOf<R>(), &record, ctx);
}

// ---- codecs of the basic types ----------------------------------------------------------

namespace detail {
std::string JsonTypeName(const Json& j);
/// The double whose shortest text is the float's shortest text, so that 0.1f is written as 0.1.
double FloatForJson(float v);
/// A number for a float: refused when it is not a number or does not fit a float.
bool ReadFloat(const Json& j, float& out, LoadContext& ctx);
/// A number for a double field (any JSON number fits).
bool ReadDouble(const Json& j, double& out, LoadContext& ctx);
}  // namespace detail

/// Numbers, booleans and named enums (see EnumNames).
template <class F> struct FieldCodec<F, std::enable_if_t<std::is_arithmetic_v<F> || std::is_enum_v<F>>> {
  static void Read(const Json& j, F& out, LoadContext& ctx) {
    if constexpr (std::is_same_v<F, bool>) {
      if (!j.is_boolean()) return ctx.Error("expected true or false, got " + detail::JsonTypeName(j));
      out = j.get<bool>();
    } else if constexpr (std::is_enum_v<F>) {
      static_assert(NamedEnum<F>, "a reflected enum lists its values in EnumNames<E> (see Reflect.h)");
      ReadEnum(j, out, ctx);
    } else if constexpr (std::is_integral_v<F>) {
      if (!j.is_number_integer()) return ctx.Error("expected an integer, got " + detail::JsonTypeName(j));
      // A value the field cannot hold is refused rather than wrapped.
      bool fits = j.is_number_unsigned()
                      ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<F>::max())
                      : std::in_range<F>(j.get<int64_t>());
      if (!fits) return ctx.Error("integer " + j.dump() + " is out of range");
      out = j.get<F>();
    } else if constexpr (std::is_same_v<F, float>) {
      detail::ReadFloat(j, out, ctx);
    } else {
      double d = 0;
      if (detail::ReadDouble(j, d, ctx)) out = static_cast<F>(d);
    }
  }
  static void Copy(const F& s, F& d, const CloneMap&) { d = s; }
  static Json Write(const F& v) {
    if constexpr (std::is_enum_v<F>) {
      if constexpr (detail::EnumAsNumber<F>()) return static_cast<int>(v);
      else return std::string(NameOf(v));
    } else if constexpr (std::is_same_v<F, float>) {
      return detail::FloatForJson(v);
    } else {
      return v;
    }
  }

 private:
  static void ReadEnum(const Json& j, F& out, LoadContext& ctx) {
    const auto& names = EnumNames<F>::names;
    const size_t count = std::size(names);
    std::string known;
    for (const char* n : names) known += std::string(known.empty() ? "" : ", ") + n;
    if (detail::EnumAsNumber<F>() && j.is_number_integer()) {
      if (j.is_number_unsigned() ? j.get<uint64_t>() < count : j.get<int64_t>() >= 0 && j.get<int64_t>() < int64_t(count)) {
        out = static_cast<F>(j.get<int>());
        return;
      }
      return ctx.Error(std::string(detail::EnumWhat<F>()) + " " + j.dump() + " is not one of 0.." +
                       std::to_string(count - 1) + " (" + known + ")");
    }
    if (!j.is_string())
      return ctx.Error(std::string("expected a ") + detail::EnumWhat<F>() + " (" + known + "), got " +
                       detail::JsonTypeName(j));
    const std::string s = j.get<std::string>();
    for (size_t i = 0; i < count; ++i)
      if (s == names[i]) {
        out = static_cast<F>(i);
        return;
      }
    ctx.Error(std::string("unknown ") + detail::EnumWhat<F>() + " '" + s + "' (one of: " + known + ")");
  }
};

/// Text.
template <> struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, LoadContext& ctx);
  static void Copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
  static Json Write(const std::string& v) { return v; }
};

/// 2D vectors.
template <> struct FieldCodec<Vec2> {
  /// [x, y]
  static void Read(const Json& j, Vec2& out, LoadContext& ctx);
  static void Copy(const Vec2& s, Vec2& d, const CloneMap&) { d = s; }
  static Json Write(const Vec2& v) { return Json::array({detail::FloatForJson(v.x), detail::FloatForJson(v.y)}); }
};

/// 3D vectors.
template <> struct FieldCodec<Vec3> {
  /// [x, y] (z 0) or [x, y, z]
  static void Read(const Json& j, Vec3& out, LoadContext& ctx);
  static void Copy(const Vec3& s, Vec3& d, const CloneMap&) { d = s; }
  static Json Write(const Vec3& v) {
    return Json::array({detail::FloatForJson(v.x), detail::FloatForJson(v.y), detail::FloatForJson(v.z)});
  }
};

/// Colours (see Read).
template <> struct FieldCodec<Color> {
  /// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void Read(const Json& j, Color& out, LoadContext& ctx);
  static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
  static Json Write(const Color& v) {
    return Json::array({detail::FloatForJson(v.r), detail::FloatForJson(v.g), detail::FloatForJson(v.b),
                        detail::FloatForJson(v.a)});
  }
};

/// References to objects.
template <> struct FieldCodec<ObjectRef> {
  /// "#Path" or "@templates/x.json"; null is none.
  static void Read(const Json& j, ObjectRef& out, LoadContext& ctx);
  static void Copy(const ObjectRef& s, ObjectRef& d, const CloneMap& map);
  static Json Write(const ObjectRef& v);
};

namespace detail {
GameObject* RemapObject(GameObject* o, const CloneMap& map);
Component* FindComponentByName(GameObject& o, std::string_view typeName);
}  // namespace detail

/// References to components.
template <class T> struct FieldCodec<Ref<T>> {
  /// "#Path" takes the first T on that object; "#Path:Type" a component of that type name.
  static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) { out = nullptr; return; }
    if (!j.is_string()) return ctx.Error("expected a reference string, got " + detail::JsonTypeName(j));
    std::string ref = j.get<std::string>();
    std::string typeName;
    if (auto colon = ref.rfind(':'); colon != std::string::npos && colon > 0) {
      typeName = ref.substr(colon + 1);
      ref = ref.substr(0, colon);
    }
    GameObject* o = ctx.ResolveObject(ref);
    if (!o) return;  // the resolver has reported it
    T* c = nullptr;
    if (typeName.empty()) {
      c = o->GetComponent<T>();
    } else {
      c = dynamic_cast<T*>(detail::FindComponentByName(*o, typeName));
    }
    if (!c) return ctx.Error("object '" + o->Path() + "' has no component of the required type" +
                             (typeName.empty() ? std::string() : " '" + typeName + "'"));
    out = c;
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& map) {
    T* c = s.get();
    if (!c) { d = nullptr; return; }
    GameObject& so = static_cast<Component*>(c)->gameObject();
    GameObject* to = detail::RemapObject(&so, map);
    if (to == &so) { d = s; return; }
    int index = so.IndexOf(c);
    d = dynamic_cast<T*>(to->components()[index].get());
  }
  static Json Write(const Ref<T>& v) {
    T* c = v.get();
    return c ? Json("#" + static_cast<Component*>(c)->gameObject().Path()) : Json();
  }
};

/// Lists: [e, e, ...].
template <class E> struct FieldCodec<std::vector<E>> {
  static void Read(const Json& j, std::vector<E>& out, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected an array, got " + detail::JsonTypeName(j));
    // Entries at an index the data names keep members the data leaves out.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope at(ctx, std::to_string(i));
      FieldCodec<E>::Read(j[i], out[i], ctx);
    }
  }
  static void Copy(const std::vector<E>& s, std::vector<E>& d, const CloneMap& map) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::Copy(s[i], d[i], map);
  }
  static Json Write(const std::vector<E>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(FieldCodec<E>::Write(e));
    return a;
  }
};

/// A member that may be absent: null or left out is none.
template <class E> struct FieldCodec<std::optional<E>> {
  static void Read(const Json& j, std::optional<E>& out, LoadContext& ctx) {
    if (j.is_null()) { out.reset(); return; }
    E value = out.value_or(E{});
    const int before = ctx.errorCount();
    FieldCodec<E>::Read(j, value, ctx);
    if (ctx.errorCount() == before) out = std::move(value);
  }
  static void Copy(const std::optional<E>& s, std::optional<E>& d, const CloneMap& map) {
    if (!s) { d.reset(); return; }
    E value{};
    FieldCodec<E>::Copy(*s, value, map);
    d = std::move(value);
  }
  static Json Write(const std::optional<E>& v) { return v ? FieldCodec<E>::Write(*v) : Json(); }
};

/// Plain records (saved data, wave records, file formats): a JSON object of the record's fields.
/// Unknown members are errors; a Required field must be given.
template <class R> struct FieldCodec<R, std::enable_if_t<Reflected<R> && !std::is_base_of_v<Component, R>>> {
  static void Read(const Json& j, R& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected an object, got " + detail::JsonTypeName(j));
    const TypeInfo& t = TypeOf<R>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* f = t.FindField(it.key());
      if (!f) { ctx.Error("unknown member '" + it.key() + "'"); continue; }
      LoadContext::Scope at(ctx, it.key());
      f->read(&out, it.value(), ctx);
    }
    for (const FieldInfo& f : t.fields)
      if (f.rule.required() && !j.contains(f.name)) ctx.Error("needs \"" + f.name + "\"");
    RunChecks(t, &out, ctx);
  }
  static void Copy(const R& s, R& d, const CloneMap& map) {
    for (auto& f : TypeOf<R>().fields) f.copy(&s, &d, map);
  }
  static Json Write(const R& v) {
    Json o = Json::object();
    for (auto& f : TypeOf<R>().fields) o[f.name] = f.write(&v);
    return o;
  }
};

/// Bindings of operations.
template <> struct FieldCodec<Binding> {
  /// {"target": "#Obj", "component": "Type", "method": "Name", "arg": 0}
  static void Read(const Json& j, Binding& out, LoadContext& ctx);
  static void Copy(const Binding& s, Binding& d, const CloneMap& map);
  static Json Write(const Binding& v);
};

/// The argument of a binding or an animation event: a number, true or false, or a string.
bool ReadArg(const Json& j, Arg& out, LoadContext& ctx);

/// Arguments of bindings and events.
template <> struct FieldCodec<Arg> {
  /// A number (an integer stays an int), true or false, or a string.
  static void Read(const Json& j, Arg& out, LoadContext& ctx) { ReadArg(j, out, ctx); }
  static void Copy(const Arg& s, Arg& d, const CloneMap&) { d = s; }
  static Json Write(const Arg& v);
};

// ---- numbers the rules see ----------------------------------------------------------------
// Floats are handed on as the double of their shortest text (0.7f as 0.7), so messages read well.

template <class F> struct FieldNumbers<F, std::enable_if_t<std::is_arithmetic_v<F> && !std::is_same_v<F, bool>>> {
  static constexpr bool kHas = true;
  static constexpr bool kComposite = false;
  template <class Fn> static void Each(const F& v, Fn&& fn) {
    if constexpr (std::is_same_v<F, float>) fn(detail::FloatForJson(v));
    else fn(static_cast<double>(v));
  }
};
template <> struct FieldNumbers<Vec2> {
  static constexpr bool kHas = true;
  static constexpr bool kComposite = true;
  template <class Fn> static void Each(const Vec2& v, Fn&& fn) {
    fn(detail::FloatForJson(v.x)), fn(detail::FloatForJson(v.y));
  }
};
template <> struct FieldNumbers<Vec3> {
  static constexpr bool kHas = true;
  static constexpr bool kComposite = true;
  template <class Fn> static void Each(const Vec3& v, Fn&& fn) {
    fn(detail::FloatForJson(v.x)), fn(detail::FloatForJson(v.y)), fn(detail::FloatForJson(v.z));
  }
};
template <> struct FieldNumbers<Color> {
  static constexpr bool kHas = true;
  static constexpr bool kComposite = true;
  template <class Fn> static void Each(const Color& v, Fn&& fn) {
    for (float x : {v.r, v.g, v.b, v.a}) fn(detail::FloatForJson(x));
  }
};
template <class E> struct FieldNumbers<std::vector<E>, std::enable_if_t<FieldNumbers<E>::kHas>> {
  static constexpr bool kHas = true;
  static constexpr bool kComposite = true;
  template <class Fn> static void Each(const std::vector<E>& v, Fn&& fn) {
    for (const E& e : v) FieldNumbers<E>::Each(e, fn);
  }
};
template <class E> struct FieldNumbers<std::optional<E>, std::enable_if_t<FieldNumbers<E>::kHas>> {
  static constexpr bool kHas = true;
  static constexpr bool kComposite = FieldNumbers<E>::kComposite;
  template <class Fn> static void Each(const std::optional<E>& v, Fn&& fn) {
    if (v) FieldNumbers<E>::Each(*v, fn);
  }
};

namespace detail {
/// A value for messages: numbers as "-5" or "[-1, 2]", anything else in its JSON form.
template <class F> std::string ValueText(const F& v) {
  if constexpr (FieldNumbers<F>::kHas) {
    std::vector<std::string> parts;
    FieldNumbers<F>::Each(v, [&](double x) { parts.push_back(NumberText(x)); });
    if (!FieldNumbers<F>::kComposite && parts.size() == 1) return parts[0];
    std::string list = "[";
    for (size_t i = 0; i < parts.size(); ++i) list += (i ? ", " : "") + parts[i];
    return list + "]";
  } else {
    return FieldCodec<F>::Write(v).dump();
  }
}
}  // namespace detail

template <class F> std::string CheckRule(const Rule& rule, const F& v) {
  if constexpr (NamedEnum<F>) {
    if (static_cast<size_t>(v) >= std::size(EnumNames<F>::names))
      return "value " + std::to_string(static_cast<long long>(v)) + " is not a named " + detail::EnumWhat<F>();
  } else if constexpr (std::is_same_v<F, std::string>) {
    if (rule.required() && v.empty()) return "must not be empty";
  } else if constexpr (FieldNumbers<F>::kHas) {
    std::string why;
    FieldNumbers<F>::Each(v, [&](double x) {
      if (why.empty()) why = rule.Violation(x);
    });
    if (why.empty()) return why;
    return (FieldNumbers<F>::kComposite ? "each part " : "") + why + ", got " + detail::ValueText(v);
  }
  return {};
}

namespace detail {
template <class F> void ValidateValue(const Rule& rule, const F& v, LoadContext& ctx) {
  if (std::string why = CheckRule(rule, v); !why.empty()) return ctx.Error(why);
  if constexpr (Reflected<F> && !std::is_base_of_v<Component, F>) {
    ValidateRecord(v, ctx);
  } else if constexpr (requires(const F& x) { typename F::value_type; x.size(); } && !std::is_same_v<F, std::string>) {
    if constexpr (Reflected<typename F::value_type>)
      for (size_t i = 0; i < v.size(); ++i) {
        LoadContext::Scope at(ctx, std::to_string(i));
        ValidateRecord(v[i], ctx);
      }
  }
}
}  // namespace detail

}  // namespace engine
