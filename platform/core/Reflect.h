#pragma once
// Per-class reflection of fields and of the operations that data may bind (button clicks,
// animation events, delayed calls). It serves loading, cloning, validation and the report.
//
//   class Enemy : public Behaviour {
//    public:
//     float speed = 0.1f;
//     void SetHealth(int v);
//     static void Reflect(Reflector<Enemy>& r) {
//       r.Field("speed", &Enemy::speed).Method("SetHealth", &Enemy::SetHealth);
//     }
//   };
//   THRONE_COMPONENT(Enemy)      // in Enemy.cpp: makes the type known by name to scene data
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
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

/// What a field reader may ask of the loader. Errors are collected, not thrown.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Resolves "#Path/To/Object" (inside the file being loaded) or "@templates/x.json" (another file).
  virtual GameObject* ResolveObject(std::string_view ref) = 0;
  /// Records an error for the current file, object and field (and the member path below it).
  virtual void Error(std::string message) = 0;

  /// Members and list indices below the field being read, for messages ("/2/attack").
  void Push(std::string part) { path_.push_back(std::move(part)); }
  void Pop() { path_.pop_back(); }
  std::string SubPath() const {
    std::string p;
    for (auto& s : path_) p += "/" + s;
    return p;
  }

 private:
  std::vector<std::string> path_;
};

/// How one field type is read from data, copied into a clone and written out.
/// Specialise for new types; records with a static Reflect are handled generically.
template <class F, class Enable = void> struct FieldCodec;

struct FieldInfo {
  std::string name;
  std::function<void(void* obj, const Json& j, LoadContext& ctx)> read;
  std::function<void(const void* src, void* dst, const CloneMap& map)> copy;
  std::function<Json(const void* obj)> write;
};

struct MethodInfo {
  std::string name;
  /// 0 none, 1 int, 2 float, 3 bool, 4 string.
  int argKind = 0;
  std::function<void(void* obj, const Arg& arg)> call;
};

/// Fields and operations of a class (component or plain record).
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;   // empty for records
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  /// Upcasts a Component* of this type to the void* the field accessors expect.
  std::function<void*(Component*)> fromComponent;
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

class TypeRegistry {
 public:
  /// Registers a type by its name; the info must live for the whole run.
  static void Add(const TypeInfo& t);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

template <class T> class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  template <class F> Reflector& Field(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [member](void* o, const Json& j, LoadContext& ctx) {
      FieldCodec<F>::Read(j, static_cast<T*>(o)->*member, ctx);
    };
    f.copy = [member](const void* s, void* d, const CloneMap& map) {
      FieldCodec<F>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, map);
    };
    f.write = [member](const void* o) { return FieldCodec<F>::Write(static_cast<const T*>(o)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R> Reflector& Method(const char* name, R (T::*fn)()) {
    info_.methods.push_back({name, 0, [fn](void* o, const Arg&) { (static_cast<T*>(o)->*fn)(); }});
    return *this;
  }
  template <class R, class A> Reflector& Method(const char* name, R (T::*fn)(A)) {
    using P = std::remove_cvref_t<A>;
    MethodInfo m{name, ArgKind<P>(), nullptr};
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
      info_.fields.push_back(std::move(g));
    }
    for (auto& m : baseInfo.methods) {
      MethodInfo n = m;
      n.call = [c = m.call](void* o, const Arg& a) { c(Up<B>(o), a); };
      info_.methods.push_back(std::move(n));
    }
    return *this;
  }

 private:
  template <class B> static void* Up(void* o) { return static_cast<B*>(static_cast<T*>(o)); }
  template <class B> static const void* Up(const void* o) {
    return static_cast<const B*>(static_cast<const T*>(o));
  }
  template <class P> static int ArgKind() {
    if constexpr (std::is_same_v<P, bool>) return 3;
    else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) return 1;
    else if constexpr (std::is_floating_point_v<P>) return 2;
    else return 4;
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
  ObjectRef target;
  std::string component;   ///< type name; empty means the first component that has the method
  std::string method;
  Arg arg;
  /// Calls it; a missing target or method is logged, not fatal.
  void Invoke() const;
};

// ---- codecs of the basic types ----------------------------------------------------------

namespace detail {
std::string JsonTypeName(const Json& j);
/// The double whose shortest text is the float's shortest text, so that 0.1f is written as 0.1.
double FloatForJson(float v);
}

template <class F> struct FieldCodec<F, std::enable_if_t<std::is_arithmetic_v<F> || std::is_enum_v<F>>> {
  static void Read(const Json& j, F& out, LoadContext& ctx) {
    if constexpr (std::is_same_v<F, bool>) {
      if (!j.is_boolean()) return ctx.Error("expected true or false, got " + detail::JsonTypeName(j));
      out = j.get<bool>();
    } else if constexpr (std::is_enum_v<F>) {
      if (!j.is_number_integer()) return ctx.Error("expected an integer, got " + detail::JsonTypeName(j));
      out = static_cast<F>(j.get<int>());
    } else if constexpr (std::is_integral_v<F>) {
      if (!j.is_number_integer()) return ctx.Error("expected an integer, got " + detail::JsonTypeName(j));
      // A value the field cannot hold is refused rather than wrapped.
      bool fits = j.is_number_unsigned()
                      ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<F>::max())
                      : std::in_range<F>(j.get<int64_t>());
      if (!fits) return ctx.Error("integer " + j.dump() + " is out of range");
      out = j.get<F>();
    } else {
      if (!j.is_number()) return ctx.Error("expected a number, got " + detail::JsonTypeName(j));
      out = j.get<F>();
    }
  }
  static void Copy(const F& s, F& d, const CloneMap&) { d = s; }
  static Json Write(const F& v) {
    if constexpr (std::is_enum_v<F>) return static_cast<int>(v);
    else if constexpr (std::is_same_v<F, float>) return detail::FloatForJson(v);
    else return v;
  }
};

template <> struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, LoadContext& ctx);
  static void Copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
  static Json Write(const std::string& v) { return v; }
};

template <> struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& out, LoadContext& ctx);
  static void Copy(const Vec2& s, Vec2& d, const CloneMap&) { d = s; }
  static Json Write(const Vec2& v) { return Json::array({detail::FloatForJson(v.x), detail::FloatForJson(v.y)}); }
};

template <> struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& out, LoadContext& ctx);
  static void Copy(const Vec3& s, Vec3& d, const CloneMap&) { d = s; }
  static Json Write(const Vec3& v) {
    return Json::array({detail::FloatForJson(v.x), detail::FloatForJson(v.y), detail::FloatForJson(v.z)});
  }
};

template <> struct FieldCodec<Color> {
  /// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void Read(const Json& j, Color& out, LoadContext& ctx);
  static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
  static Json Write(const Color& v) {
    return Json::array({detail::FloatForJson(v.r), detail::FloatForJson(v.g), detail::FloatForJson(v.b),
                        detail::FloatForJson(v.a)});
  }
};

template <> struct FieldCodec<ObjectRef> {
  static void Read(const Json& j, ObjectRef& out, LoadContext& ctx);
  static void Copy(const ObjectRef& s, ObjectRef& d, const CloneMap& map);
  static Json Write(const ObjectRef& v);
};

namespace detail {
GameObject* RemapObject(GameObject* o, const CloneMap& map);
Component* FindComponentByName(GameObject& o, std::string_view typeName);
}  // namespace detail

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

template <class E> struct FieldCodec<std::vector<E>> {
  static void Read(const Json& j, std::vector<E>& out, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected an array, got " + detail::JsonTypeName(j));
    // Entries at an index the data names keep members the data leaves out.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.Push(std::to_string(i));
      FieldCodec<E>::Read(j[i], out[i], ctx);
      ctx.Pop();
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

/// Plain records (saved data, wave records): a JSON object with the record's reflected fields.
template <class R> struct FieldCodec<R, std::enable_if_t<Reflected<R> && !std::is_base_of_v<Component, R>>> {
  static void Read(const Json& j, R& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected an object, got " + detail::JsonTypeName(j));
    const TypeInfo& t = TypeOf<R>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* f = t.FindField(it.key());
      if (!f) { ctx.Error("unknown member '" + it.key() + "'"); continue; }
      ctx.Push(it.key());
      f->read(&out, it.value(), ctx);
      ctx.Pop();
    }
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

template <> struct FieldCodec<Binding> {
  /// {"target": "#Obj", "component": "Type", "method": "Name", "arg": 0}
  static void Read(const Json& j, Binding& out, LoadContext& ctx);
  static void Copy(const Binding& s, Binding& d, const CloneMap& map);
  static Json Write(const Binding& v);
};

}  // namespace engine
