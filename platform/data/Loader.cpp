/*
 * Turns the JSON of a scene or template file into objects built outside the scene, then returns,
 * places or destroys them. Each load has its own FileBuilder: BuildObject makes the tree and
 * queues component fields, the caller stores the roots in tops, and FillFields then writes the
 * fields, resolving references through tops. A template named by an object or a reference goes
 * back to DataLoader::LoadTemplate, which, for a file not yet cached, runs a nested builder over
 * the same error list. Bad data adds errors while building goes on, and the tree is judged at the
 * end.
 */
#include "platform/data/Loader.h"

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/Assets.h"

namespace engine {
/// Builds the objects of one file in two passes: objects and components first, then their
/// fields, so that references may point anywhere in the file.
class FileBuilder : public LoadContext {
 public:
  FileBuilder(DataLoader& loader, std::string file, bool scene, std::vector<std::string>& errors)
      : loader_(loader), world_(loader.world_), file_(std::move(file)), scene_(scene), errors_(errors),
        firstError_(errors.size()) {}

  GameObject* BuildObject(const Json& j, Transform* parent, const std::string& path, int depth = 1);
  void FillFields();
  /// Errors of this file, or of files it uses.
  bool Failed() const { return errorCount() > 0 || errors_.size() > firstError_; }
  std::vector<GameObject*> tops;

  GameObject* ResolveObject(std::string_view ref) override;

 protected:
  void Report(std::string message) override { errors_.push_back(file_ + ": " + where_ + SubPath() + ": " + message); }
  void ReportLine(std::string line) override { errors_.push_back(std::move(line)); }
  void ReportDependency(std::string message) override {
    if (loader_.reportDependencies_) Report(std::move(message));
  }

 private:
  // The fields pointer leads into the parsed JSON, which must stay alive and unchanged until
  // FillFields is done. isOverride makes "path" a reserved key.
  struct Pending { Component* component; const Json* fields; std::string where; bool isOverride; };
  void ReadTransform(const Json& j, GameObject& o);
  /// Decodes a value; false (reported) when the data is bad.
  template <class F> bool ReadAll(const Json& j, F& out) {
    const int before = errorCount();
    FieldCodec<F>::Read(j, out, *this);
    return errorCount() == before;
  }
  void ReadHeader(const Json& j, GameObject& o, bool allowUnknown);
  void AddComponents(const Json& list, GameObject& o, const std::string& path);
  void ApplyOverrides(const Json& list, GameObject& instance, const std::string& path);
  /// A template file used by this one; a fault is reported at the current place.
  GameObject* UseTemplate(const std::string& rel);

  DataLoader& loader_;
  World& world_;
  std::string file_;
  bool scene_;
  std::vector<std::string>& errors_;
  size_t firstError_;
  std::string where_;
  std::vector<Pending> pending_;
};

// Reads each part on its own: a missing or bad one leaves what the object had, which for an
// instance is the template's value.
void FileBuilder::ReadTransform(const Json& j, GameObject& o) {
  Transform& t = o.transform();
  const std::string base = where_;
  if (j.contains("position")) {
    where_ = base + "/position";
    Vec3 p;
    if (ReadAll(j["position"], p)) t.SetLocalPosition(p);
  }
  if (j.contains("rotation")) {
    where_ = base + "/rotation";
    const Json& r = j["rotation"];
    float z = 0;
    Vec3 e;
    if (r.is_number()) {
      if (detail::ReadFloat(r, z, *this)) t.SetLocalRotation(Quat::Z(z));
    } else if (ReadAll(r, e)) {
      t.SetLocalRotation(Quat::Euler(e));
    }
  }
  if (j.contains("scale")) {
    where_ = base + "/scale";
    // Three forms: 2 scales by one uniform factor, [2, 3] becomes (2, 3, 1), and anything else
    // must read as a Vec3.
    const Json& s = j["scale"];
    float uniform = 1;
    Vec2 v2;
    Vec3 v3;
    if (s.is_number()) {
      if (detail::ReadFloat(s, uniform, *this)) t.SetLocalScale(uniform);
    } else if (s.is_array() && s.size() == 2) {
      if (ReadAll(s, v2)) t.SetLocalScale({v2.x, v2.y, 1});
    } else if (ReadAll(s, v3)) {
      t.SetLocalScale(v3);
    }
  }
  where_ = base;
}

// The flag tells an instance from a plain object and decides just whether 'overrides' is accepted;
// unknown members are errors for both. Absent members keep the object's present value, so an
// instance keeps what it cloned. Each fault is reported and reading goes on.
void FileBuilder::ReadHeader(const Json& j, GameObject& o, bool isInstance) {
  static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                "components", "children", "template", "overrides", "generated", "comment"};
  std::string base = where_;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) !=
              std::end(known);
    if (!ok) { where_ = base; Error("unknown member '" + it.key() + "' of an object"); }
    if (!isInstance && (it.key() == "overrides")) { where_ = base; Error("'overrides' needs a 'template'"); }
  }
  where_ = base;
  if (j.contains("name")) {
    where_ = base + "/name";
    if (j["name"].is_string()) o.name = j["name"].get<std::string>();
    else Error("expected a string, got " + detail::JsonTypeName(j["name"]));
  }
  if (j.contains("tag")) {
    where_ = base + "/tag";
    if (j["tag"].is_string()) o.tag = j["tag"].get<std::string>();
    else Error("expected the tag as a string, got " + detail::JsonTypeName(j["tag"]));
  }
  if (j.contains("layer")) {
    where_ = base + "/layer";
    if (!j["layer"].is_string()) {
      Error("expected the layer's name as a string");
    } else {
      int index = Layers::IndexOf(j["layer"].get<std::string>());
      if (index < 0) Error("no layer named '" + j["layer"].get<std::string>() + "' in data/layers.json");
      else o.layer = index;
    }
  }
  if (j.contains("active")) {
    where_ = base + "/active";
    if (j["active"].is_boolean()) o.SetActive(j["active"].get<bool>());
    else Error("'active' must be true or false");
  }
  where_ = base;
  ReadTransform(j, o);
  where_ = base;
}

// Each component is created and attached now, while its fields wait in pending_ because they may
// refer to objects not built yet. A bad entry is reported and skipped, and the rest of the list is
// still read.
void FileBuilder::AddComponents(const Json& list, GameObject& o, const std::string& path) {
  if (!list.is_array()) {
    where_ = path + "/components";
    return Error("expected a list of components");
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    // Until the type is known, messages name the entry by index, as in /Hero/components/0; the
    // queued place uses the type name, as in /Hero/components/Mover.
    where_ = path + "/components/" + std::to_string(i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Error("a component needs a \"type\"");
      continue;
    }
    std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->create) {
      Error("unknown component type '" + typeName + "'");
      continue;
    }
    auto component = type->create();
    if (c.contains("enabled")) {
      if (c["enabled"].is_boolean()) component->SetEnabled(c["enabled"].get<bool>());
      else Error("'enabled' must be true or false");
    }
    Component* raw = o.AddComponent(std::move(component), type);
    pending_.push_back({raw, &c, path + "/components/" + typeName, false});
  }
}

// Runs after the clone and its added components exist but before the file's extra children are
// built, so a path here can name objects that came with the template, not those children.
void FileBuilder::ApplyOverrides(const Json& list, GameObject& instance, const std::string& path) {
  if (!list.is_array()) {
    where_ = path + "/overrides";
    return Error("expected a list of overrides");
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& ov = list[i];
    where_ = path + "/overrides/" + std::to_string(i);
    if (!ov.is_object() || !ov.contains("type") || !ov["type"].is_string()) {
      Error("an override needs \"type\" (and \"path\" below the instance, empty for its root)");
      continue;
    }
    std::string sub = ov.contains("path") && ov["path"].is_string() ? ov["path"].get<std::string>() : "";
    Transform* t = sub.empty() ? &instance.transform() : instance.transform().Find(sub);
    if (!t) {
      Error("no object '" + sub + "' in the instance");
      continue;
    }
    Component* c = detail::FindComponentByName(t->gameObject(), ov["type"].get<std::string>());
    if (!c) {
      Error("object '" + t->gameObject().Path() + "' has no component '" + ov["type"].get<std::string>() + "'");
      continue;
    }
    if (ov.contains("enabled")) {
      if (ov["enabled"].is_boolean()) c->SetEnabled(ov["enabled"].get<bool>());
      else Error("'enabled' must be true or false");
    }
    pending_.push_back({c, &ov, where_, true});
  }
}

// Returns null when this object itself could not be made, and then nothing was created for it. A
// bad child or field adds errors but the object is still returned, so a non-null result does not
// mean the data was good.
GameObject* FileBuilder::BuildObject(const Json& j, Transform* parent, const std::string& parentPath, int depth) {
  if (!j.is_object()) {
    where_ = parentPath;
    Error("expected an object");
    return nullptr;
  }
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "Object";
  std::string path = parentPath + "/" + name;
  where_ = path;
  // Roots start at depth 1, so level 64 is still built and level 65 refused; this bounds the
  // recursion.
  if (depth > DataLoader::kMaxDepth) {
    Error("objects are nested deeper than " + std::to_string(DataLoader::kMaxDepth) + " levels");
    return nullptr;
  }
  GameObject* o = nullptr;
  if (j.contains("template")) {
    if (!j["template"].is_string()) {
      Error("'template' must name a template file");
      return nullptr;
    }
    GameObject* tpl = UseTemplate(j["template"].get<std::string>());
    if (!tpl) return nullptr;
    o = &world_.CloneAsTemplate(*tpl, parent);
    // Without a name of its own the instance is called what the template is, so messages use that:
    // /Hall/Orc rather than /Hall/Object.
    if (!j.contains("name")) path = parentPath + "/" + o->name;
    where_ = path;
    ReadHeader(j, *o, true);
    if (j.contains("components")) AddComponents(j["components"], *o, path);
    if (j.contains("overrides")) ApplyOverrides(j["overrides"], *o, path);
  } else {
    o = &world_.CreateTemplateObject(name, parent);
    ReadHeader(j, *o, false);
    if (j.contains("components")) AddComponents(j["components"], *o, path);
  }
  if (j.contains("children")) {
    const Json& children = j["children"];
    if (!children.is_array()) {
      where_ = path + "/children";
      Error("expected a list of objects");
    } else {
      for (const Json& c : children) BuildObject(c, &o->transform(), path, depth + 1);
    }
  }
  return o;
}

GameObject* FileBuilder::UseTemplate(const std::string& rel) {
  const std::string where = where_;
  std::string unreadable;
  GameObject* t = loader_.LoadTemplate(rel, errors_, &unreadable);
  where_ = where;
  if (t) return t;
  // An unreadable file has added nothing to errors_, so the reason is told here, at the place that
  // uses it. Otherwise the loader has already listed the errors, and this adds at most a line
  // pointing to them.
  if (!unreadable.empty()) Error("template '" + rel + "' could not be loaded: " + unreadable);
  else DependencyFailed("template '" + rel + "' could not be loaded (see its errors)");
  return nullptr;
}

// Runs once the whole tree stands and tops is filled. Reading a field may load another template,
// but that load has a builder and a pending_ of its own, so this list does not change under the
// loop.
void FileBuilder::FillFields() {
  for (Pending& p : pending_) {
    const TypeInfo* type = p.component->type();
    void* target = type->fromComponent(p.component);
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      const std::string& key = it.key();
      // "path" names the object of an override; on a component it may be a field of its own.
      if (key == "type" || key == "enabled" || key == "comment" || (p.isOverride && key == "path")) continue;
      where_ = p.where + "/" + key;
      const FieldInfo* f = type->FindField(key);
      if (!f) {
        Error("'" + type->name + "' has no field '" + key + "'");
        continue;
      }
      f->read(target, it.value(), *this);
    }
    // Checks run after all the fields of an entry are in, since a rule may span several; the place
    // goes back to the component so that a fault is not blamed on the last field read.
    where_ = p.where;
    RunChecks(*type, target, *this);
  }
  pending_.clear();
}

// '@' yields the shared root of the template file itself, not a copy; '#' searches the objects of
// this file.
GameObject* FileBuilder::ResolveObject(std::string_view ref) {
  if (!ref.empty() && ref[0] == '@') return UseTemplate(std::string(ref.substr(1)));
  if (ref.empty() || ref[0] != '#') {
    Error("a reference starts with '#' (an object of this file) or '@' (a template file), got '" +
          std::string(ref) + "'");
    return nullptr;
  }
  std::string_view path = ref.substr(1);
  GameObject* found = nullptr;
  if (!scene_) {
    if (!tops.empty()) {
      Transform* t = path.empty() ? &tops[0]->transform() : tops[0]->transform().Find(path);
      found = t ? &t->gameObject() : nullptr;
    }
  } else {
    // In a scene the first part picks a top-level object and the rest is looked up below it:
    // Hall/Door/Lock splits into Hall and Door/Lock. Without a slash, substr takes the whole path
    // as the first part.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Tops may share a name, so a miss below one goes on to the next; the first hit in file order
    // wins.
    for (GameObject* top : tops) {
      if (top->name != first) continue;
      Transform* t = slash == std::string_view::npos ? &top->transform() : top->transform().Find(path.substr(slash + 1));
      if (t) { found = &t->gameObject(); break; }
    }
  }
  if (!found) Error("no object '" + std::string(ref) + "' in this file");
  return found;
}

// ---- DataLoader ---------------------------------------------------------------------------------

GameObject* DataLoader::LoadTemplate(std::string_view relPath, std::vector<std::string>& errors) {
  std::string unreadable;
  GameObject* t = LoadTemplate(relPath, errors, &unreadable);
  if (!unreadable.empty()) errors.push_back(unreadable);
  return t;
}

GameObject* DataLoader::LoadTemplate(std::string_view relPath, std::vector<std::string>& errors,
                                     std::string* unreadable) {
  std::string rel(relPath);
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->first != rel) continue;
    // The cache holds handles, not pointers: if the object has since been destroyed, Find gives
    // none, the stale entry is dropped and the file is loaded anew.
    if (GameObject* o = world_.Find(it->second)) return o;
    cache_.erase(it);
    break;
  }
  // loading_ holds files whose build has not finished, including their field pass, so a file that
  // names itself through others or by an '@' reference is found here instead of recursing without
  // end.
  if (std::find(loading_.begin(), loading_.end(), rel) != loading_.end()) {
    errors.push_back(Assets::Path(rel) + ": template files refer to each other in a cycle");
    return nullptr;
  }
  if (static_cast<int>(loading_.size()) >= kMaxDepth) {
    errors.push_back(Assets::Path(rel) + ": template files use each other deeper than " + std::to_string(kMaxDepth) +
                     " files");
    return nullptr;
  }
  std::string text;
  if (!Assets::Read(rel, text, unreadable)) return nullptr;
  loading_.push_back(rel);
  GameObject* root = LoadTemplateText(text, Assets::Path(rel), errors);
  loading_.pop_back();
  // Failed files are not cached, so a later use reads them again and reports again.
  if (root) cache_.emplace_back(rel, root->handle());
  return root;
}

GameObject* DataLoader::LoadTemplateText(std::string_view text, std::string_view name, std::vector<std::string>& errors) {
  Json j;
  std::string error;
  if (!ParseJson(text, name, j, error)) {
    errors.push_back(error);
    return nullptr;
  }
  FileBuilder b(*this, std::string(name), false, errors);
  GameObject* root = b.BuildObject(j, nullptr, "");
  // Must come before FillFields, or '#' references would find nothing.
  if (root) b.tops.push_back(root);
  if (root) b.FillFields();
  if (b.Failed()) {
    if (root) world_.DestroyTemplate(*root);
    return nullptr;
  }
  return root;
}

bool DataLoader::LoadSceneText(std::string_view text, std::string_view name, std::vector<std::string>& errors) {
  Json j;
  std::string error;
  if (!ParseJson(text, name, j, error)) {
    errors.push_back(error);
    return false;
  }
  FileBuilder b(*this, std::string(name), true, errors);
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    errors.push_back(std::string(name) + ": a scene file is {\"objects\": [...]}");
    return false;
  }
  // A top that fails is left out, but the rest is still built and filled so that one run reports
  // as many errors as it can.
  for (const Json& o : j["objects"])
    if (GameObject* top = b.BuildObject(o, nullptr, "")) b.tops.push_back(top);
  b.FillFields();
  // The objects have been built as templates up to here, so a failed load has put nothing in the
  // scene.
  if (b.Failed()) {
    for (GameObject* top : b.tops) world_.DestroyTemplate(*top);
    return false;
  }
  // Shown in file order: creation calls run top to bottom, parents before children.
  for (GameObject* top : b.tops) world_.PlaceInScene(*top);
  return true;
}

bool DataLoader::LoadScene(std::string_view relPath, std::vector<std::string>& errors) {
  std::string text, error;
  if (!Assets::Read(relPath, text, &error)) {
    errors.push_back(error);
    return false;
  }
  return LoadSceneText(text, Assets::Path(relPath), errors);
}

bool DataLoader::CheckFile(std::string_view relPath, std::vector<std::string>& errors) {
  size_t before = errors.size();
  std::string text, error;
  if (!Assets::Read(relPath, text, &error)) {
    errors.push_back(error);
    return false;
  }
  std::string name = Assets::Path(relPath);
  Json j;
  if (!ParseJson(text, name, j, error)) {
    errors.push_back(error);
    return false;
  }
  bool scene = j.is_object() && j.contains("objects");
  // Built directly rather than through LoadTemplate, so this build is neither cached nor listed in
  // loading_.
  FileBuilder b(*this, name, scene, errors);
  if (scene) {
    if (!j["objects"].is_array()) errors.push_back(name + ": /objects: expected a list of objects");
    else
      for (const Json& o : j["objects"])
        if (GameObject* top = b.BuildObject(o, nullptr, "")) b.tops.push_back(top);
  } else if (GameObject* root = b.BuildObject(j, nullptr, "")) {
    b.tops.push_back(root);
  }
  b.FillFields();
  // Removed whether or not there were errors; templates loaded successfully on the way stay in the
  // cache.
  for (GameObject* top : b.tops) world_.DestroyTemplate(*top);
  return errors.size() == before;
}

}  // namespace engine
