/*
 * Walks the scene depth-first from each root, so an object's own Reporter components write to the
 * shared JSON before its children's do.
 */
#include "platform/core/Report.h"

namespace engine {
namespace {
void Visit(const GameObject& o, Json& out) {
  for (auto& c : o.components())
    if (auto* r = dynamic_cast<const Reporter*>(c.get())) r->Report(out);
  for (GameObject* child : o.transform().children()) Visit(*child, out);
}
}  // namespace

void CollectReport(World& world, Json& out) {
  for (GameObject* root : world.roots()) Visit(*root, out);
}

}  // namespace engine
