#pragma once
// The real main menu for tests: the authored scene loaded through the build list (so Play can
// load the battle), a 1920 x 1080 screen, and taps through the pointer as a player makes them.
#include <string>
#include <vector>

#include "Assets/Scripts/DeckUpgradation.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/Shop.h"
#include "Assets/Scripts/SkillTreeCard.h"
#include "Assets/Scripts/SkillTreeManager.h"
#include "GameFixture.h"
#include "platform/core/Layers.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

class MenuFixture : public GameFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    GameFixture::SetUp();
    std::string error;
    ASSERT_TRUE(scenes().LoadBuildList(error)) << error;
    ui().SetScreenSize(1920, 1080);
  }

  engine::SceneManager& scenes() { return world().Get<engine::SceneManager>(); }
  engine::ui::UiSystem& ui() { return world().Get<engine::ui::UiSystem>(); }

  /// Loads the menu scene (a visit) and runs its first frame.
  game::MainMenuManager& LoadMenu() {
    std::vector<std::string> errors;
    EXPECT_TRUE(scenes().LoadNow("scenes/menu.json", errors)) << (errors.empty() ? "" : errors.front());
    Frames(1, kFrame);
    menu_ = game::MainMenuManager::Instance.get();
    EXPECT_NE(menu_, nullptr);
    return *menu_;
  }
  game::MainMenuManager& menu() { return *menu_; }

  /// An object of the menu's canvas by its path below the canvas ("Main/Play").
  engine::GameObject& UI(const std::string& path) {
    engine::GameObject* canvas = nullptr;
    for (engine::GameObject* root : world().roots())
      if (root->name == "Canvas") canvas = root;
    engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  std::string TextOf(const std::string& path) {
    auto* t = UI(path).GetComponent<engine::ui::Text>();
    return t ? t->text : "<no text>";
  }

  /// Where a tap on the element lands: its centre in pixels, y down.
  engine::Vec2 CentreOf(engine::GameObject& o) {
    engine::Vec3 c[4];
    o.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, 1080.0f - (c[0].y + c[2].y) * 0.5f};
  }
  /// A tap there would reach this object's button (shown, enabled, nothing on top of it).
  bool Reachable(engine::GameObject& o) {
    auto* b = o.GetComponent<engine::ui::Button>();
    return b && o.activeInHierarchy() && ui().ButtonAt(CentreOf(o)) == b && b->IsInteractable();
  }
  /// Presses and releases over the element's centre, then lets `settle` frames pass.
  void Tap(engine::GameObject& o, int settle = 30) {
    engine::Vec2 at = CentreOf(o);
    world().QueuePointerEvent({engine::PointerEventKind::Down, at});
    Frames(1, kFrame);
    world().QueuePointerEvent({engine::PointerEventKind::Up, at});
    Frames(1 + settle, kFrame);
  }
  void Tap(const std::string& path, int settle = 30) { Tap(UI(path), settle); }

  /// The deck entry of a card (deck and ability panels).
  game::DeckUpgradation& Entry(int cardId) {
    for (auto& e : menu().deckManagers)
      if (e && e->cardId == cardId) return *e;
    ADD_FAILURE() << "no deck entry for card " << cardId;
    return *menu().deckManagers.front();
  }
  game::SkillTreeCard& Node(int skillId) {
    for (auto& c : menu().skillTreeManager->allCards)
      if (c && c->skillId == skillId) return *c;
    ADD_FAILURE() << "no skill card for node " << skillId;
    return *menu().skillTreeManager->allCards.front();
  }
  game::CardData& Card(int id) { return *game::AllCharacterStats::Asset().Find(id); }
  game::SkillTree& SkillNode(int id) { return *game::SkillTreeData::Asset().Find(id); }
  static bool Shown(const engine::ObjectRef& o) { return engine::IsShown(o); }
  static bool SetToShow(const engine::ObjectRef& o) { return o && o->activeSelf(); }
  static bool Interactable(const engine::Ref<engine::ui::Button>& b) { return b && b->interactable; }

  game::MainMenuManager* menu_ = nullptr;
};
