#pragma once
// Scenes and templates are JSON files under data/. The loader builds objects and components
// from them through each component's reflection, and reports every data error it finds with
// the file, the object path and the field.
//
// An object:  { "name", "tag", "layer", "active", "position", "rotation", "scale",
//               "components": [ { "type": "TypeName", "enabled": true, <fields> } ],
//               "children": [ <objects> ] }
// An instance of a template file in place of an object:
//             { "template": "templates/x.json", <any of name/tag/layer/active/position/rotation/scale>,
//               "overrides": [ { "path": "Child/Sub", "type": "TypeName", <fields> } ],
//               "children": [ <extra objects> ] }
// A scene file: { "objects": [ <objects> ] }.  A template file: one object.
// "generated": "<how to regenerate>" may stand in any object or at a scene's top: a file written
// by a tool says so there (edit the tool, not the file); the loader ignores its text. "comment"
// may stand in any object, component or override: a note for whoever edits the file.
// References: "#A/B" (scene: from its top-level objects; template: "#" is the root, "#A" a child),
// "#A/B:TypeName" for a component, "@templates/x.json" for another template file's root.
// Field values go through the fields' rules and setters (platform/core/Reflect.h): a refused value
// is an error naming the file, the object path, the component and the field. Objects nest at most
// kMaxDepth levels, template files at most kMaxDepth files deep.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace engine {

/// Builds scenes and templates from data files into a world (one per world: world.Get<DataLoader>()).
class DataLoader : public Subsystem {
 public:
  /// Deepest nesting of objects in a file, and of template files using each other.
  static constexpr int kMaxDepth = 64;

  explicit DataLoader(World& world) : world_(world) {}

  /// The root of a template file (loaded once per world, cached), or nullptr with errors added.
  GameObject* LoadTemplate(std::string_view relPath, std::vector<std::string>& errors);
  /// Builds a scene file into the current scene and shows its objects in file order.
  /// On any data error nothing is added and false is returned with every error found.
  bool LoadScene(std::string_view relPath, std::vector<std::string>& errors);
  /// Builds a scene or template file without showing anything, reports its errors, removes it again.
  bool CheckFile(std::string_view relPath, std::vector<std::string>& errors);

  /// Builds a scene from JSON text (tests); `name` stands for the file in messages.
  bool LoadSceneText(std::string_view text, std::string_view name, std::vector<std::string>& errors);
  /// Builds a template from JSON text (tests), not cached; nullptr with errors on bad data.
  GameObject* LoadTemplateText(std::string_view text, std::string_view name, std::vector<std::string>& errors);

  /// Off: a field that fails only because a file it uses has errors of its own adds no line of
  /// its own (the data check reports each fault once, at its file). On by default.
  void SetReportDependencyFailures(bool on) { reportDependencies_ = on; }

 private:
  // As LoadTemplate; a file that cannot be read is told in `unreadable` instead of `errors`.
  GameObject* LoadTemplate(std::string_view relPath, std::vector<std::string>& errors, std::string* unreadable);
  World& world_;
  std::vector<std::pair<std::string, ObjectHandle>> cache_;
  std::vector<std::string> loading_;  // template files being loaded, to catch cycles
  bool reportDependencies_ = true;
  friend class FileBuilder;
};

}  // namespace engine
