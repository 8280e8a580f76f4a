// The real battle and splash scenes on every screen shape, in process: the picture covers the
// view, enemies enter from beyond the right edge, the demon bar and the stone targets sit on
// their counters, the HUD and every panel's buttons lie on screen without overlapping, and a
// resize mid-battle refits all of it at once.
#include <algorithm>
#include <string>
#include <vector>

#include "Assets/Scripts/EnemySpawner.h"
#include "Assets/Scripts/GameManager.h"
#include "ScreenFixture.h"
#include "platform/core/Layers.h"
#include "platform/data/Loader.h"
#include "platform/ui/Text.h"

using namespace game;
using engine::Vec2;

namespace {

struct Shape { int w, h; };
// Phones 16:9 to 21:9, tablets 16:10 and 4:3, and a portrait desktop window.
const Shape kShapes[] = {{1280, 720}, {1600, 720}, {2400, 1080}, {2340, 1080}, {2560, 1080},
                         {2560, 1600}, {1024, 768}, {720, 1280}};

constexpr float kMinFontPixels = 14;  // the smallest text on the smallest screen above

bool Overlap(const engine::ui::ElementOnScreen& a, const engine::ui::ElementOnScreen& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class BattleScreensTest : public ScreenFixture {
 protected:
  void Load(const char* scene) {
    std::vector<std::string> errors;
    ASSERT_TRUE(world().Get<engine::DataLoader>().LoadScene(scene, errors)) << errors.front();
  }

  std::vector<engine::ui::ElementOnScreen> Elements() {
    world().Get<engine::ui::UiSystem>().Refresh();
    return world().Get<engine::ui::UiSystem>().ShownElements();
  }
  const engine::ui::ElementOnScreen* Find(const std::vector<engine::ui::ElementOnScreen>& all, const std::string& path) {
    for (auto& e : all)
      if (e.path == path) return &e;
    ADD_FAILURE() << "no shown element " << path;
    return nullptr;
  }

  /// Buttons and the HUD (the canvas' own children that are not stretched over it) lie inside
  /// the screen, no two buttons overlap and no two HUD pieces overlap; texts can be read.
  void ExpectLayoutFits(const std::vector<engine::ui::ElementOnScreen>& all, Shape s) {
    std::vector<const engine::ui::ElementOnScreen*> buttons, hud;
    for (auto& e : all) {
      if (e.fontPixels > 0) {
        EXPECT_GE(e.fontPixels, kMinFontPixels) << e.path;
      }
      if (!e.button && !(e.topLevel && !e.stretched)) continue;
      EXPECT_GE(e.x, -0.5f) << e.path;
      EXPECT_GE(e.y, -0.5f) << e.path;
      EXPECT_LE(e.x + e.width, s.w + 0.5f) << e.path;
      EXPECT_LE(e.y + e.height, s.h + 0.5f) << e.path;
      if (e.button) buttons.push_back(&e);
      if (e.topLevel && !e.stretched && e.alpha > 0.01f) hud.push_back(&e);  // a faded caption is not seen
    }
    for (auto* list : {&buttons, &hud})
      for (size_t i = 0; i < list->size(); ++i)
        for (size_t j = i + 1; j < list->size(); ++j)
          EXPECT_FALSE(Overlap(*(*list)[i], *(*list)[j])) << (*list)[i]->path << " and " << (*list)[j]->path;
  }

  /// The world the camera shows, the picture over it, the spawn points beyond it, and the demon
  /// bar and both stone targets on their counters.
  void ExpectBattleFits(Shape s) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    engine::Bounds view = cam->visibleBounds();
    engine::GameObject* bg = world().FindWithTag("BG");
    ASSERT_NE(bg, nullptr);
    engine::Bounds picture = bg->GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_NEAR(view.size().x, picture.size().x, 1e-3f) << "the background's width, exactly";
    EXPECT_NEAR(view.min().y, picture.min().y, 1e-3f) << "the ground stays at the bottom";
    engine::GameObject* sky = world().FindByName("Sky");
    ASSERT_NE(sky, nullptr);
    engine::Bounds cap = sky->GetComponent<engine::SpriteRenderer>()->bounds();
    EXPECT_LE(cap.min().x, view.min().x + 1e-3f);
    EXPECT_GE(cap.max().x, view.max().x - 1e-3f);
    EXPECT_LE(cap.min().y, picture.max().y) << "no gap between the picture and the sky above";
    EXPECT_GE(std::max(picture.max().y, cap.max().y), view.max().y) << "nothing above is left bare";

    // Enemies are shown at their spawn points: every body must start beyond the right edge.
    EnemySpawner* spawner = EnemySpawner::Instance.get();
    ASSERT_NE(spawner, nullptr);
    float widest = 0;
    for (engine::GameObject* t : {spawner->enemyTemplate.get(), spawner->cudgolTemplate.get(), spawner->flyingEnemy.get(),
                                  spawner->SpiderTemplate.get(), spawner->wormTemplate.get()}) {
      ASSERT_NE(t, nullptr);
      std::vector<engine::SpriteRenderer*> parts;
      for (engine::GameObject* child : t->transform().children())
        if (auto* r = child->GetComponent<engine::SpriteRenderer>()) parts.push_back(r);
      for (auto* r : parts)
        widest = std::max(widest, r->bounds().max().x - t->transform().position().x);
      widest = std::max(widest, 0.0f);
    }
    std::vector<engine::GameObject*> points;
    for (auto& p : spawner->spawnPos) points.push_back(p.get());
    points.push_back(spawner->flyingPos.get());
    for (engine::GameObject* p : points) {
      ASSERT_NE(p, nullptr);
      float left = p->transform().position().x - widest;
      EXPECT_GT(left, view.max().x) << p->name << ": a body " << widest << " wide at its spawn shows on screen";
    }

    auto all = Elements();
    ExpectLayoutFits(all, s);
    const auto* slot = Find(all, "Canvas/DemonBar");
    const auto* gems = Find(all, "Canvas/RedGems");
    GameManager* gm = GameManager::Instance.get();
    ASSERT_TRUE(slot && gems && gm && gm->demonBar);
    engine::GameObject& frame = gm->demonBar->transform().parent()->GetChild(0).gameObject();
    ASSERT_EQ(frame.name, "Frame");
    engine::Bounds bar = frame.GetComponent<engine::SpriteRenderer>()->bounds();
    Vec2 lo = PixelOf({bar.min().x, bar.max().y}), hi = PixelOf({bar.max().x, bar.min().y});
    EXPECT_NEAR(lo.x, slot->x, 0.5f) << "the demon bar spans its slot";
    EXPECT_NEAR(hi.x, slot->x + slot->width, 0.5f);
    EXPECT_GE(lo.y, slot->y - 0.5f);
    EXPECT_LE(hi.y, slot->y + slot->height + 0.5f);
    auto inside = [](Vec2 p, const engine::ui::ElementOnScreen& e) {
      return p.x >= e.x && p.x <= e.x + e.width && p.y >= e.y && p.y <= e.y + e.height;
    };
    EXPECT_TRUE(inside(PixelOf(gm->redGemPos), *gems)) << "fire stones fly to the red-gem counter";
    EXPECT_TRUE(inside(PixelOf(gm->SoulStonePos), *slot)) << "soul stones fly to the demon bar";
  }
};

TEST_F(BattleScreensTest, EveryShapeShowsTheWholeBattleWithItsHudOnScreen) {
  for (Shape s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    engine::Prefs::SetInt("Tutorial", 1);
    engine::Prefs::SetInt("levelNumber", 5);  // a level with every kind on its slots
    Screen(s.w, s.h);
    Load("scenes/battle.json");
    Frames(30);  // past the stone targets' first refresh
    ExpectBattleFits(s);

    // Every panel of the battle, one at a time, over the running battle.
    GameManager* gm = GameManager::Instance.get();
    engine::GameObject* pause = nullptr;
    for (engine::GameObject* c : world().FindByName("Canvas")->transform().children())
      if (c->name == "PausePanel") pause = c;
    ASSERT_NE(pause, nullptr);
    for (engine::GameObject* panel : {pause, gm->levelCompletePanel.get(), gm->levelFailedPanel.get()}) {
      SCOPED_TRACE(panel->name);
      panel->SetActive(true);
      std::vector<engine::ui::ElementOnScreen> mine;
      for (auto& e : Elements())
        if (e.path.rfind("Canvas/" + panel->name + "/", 0) == 0 || e.path == "Canvas/" + panel->name) mine.push_back(e);
      ASSERT_FALSE(mine.empty());
      ExpectLayoutFits(mine, s);
      panel->SetActive(false);
    }
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(BattleScreensTest, AResizeMidBattleRefitsEverythingInTheSameFrame) {
  engine::Prefs::SetInt("Tutorial", 1);
  Screen(2400, 1080);
  Load("scenes/battle.json");
  Frames(300);  // the opening banners have flown (one on its way keeps its flight)
  for (Shape s : {Shape{1024, 768}, Shape{2560, 1080}, Shape{720, 1280}, Shape{1280, 720}}) {
    SCOPED_TRACE(testing::Message() << "resized to " << s.w << "x" << s.h);
    Screen(s.w, s.h);
    Frames(1);
    ExpectBattleFits(s);
  }
}

TEST_F(BattleScreensTest, TheSplashFillsEveryShapeWithItsButtonOnScreen) {
  for (Shape s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    Screen(s.w, s.h);
    Load("scenes/splash.json");
    Frames(2);
    auto all = Elements();
    const auto* backdrop = Find(all, "Canvas/Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_NEAR(backdrop->x, 0, 0.5f);
    EXPECT_NEAR(backdrop->y, 0, 0.5f);
    EXPECT_NEAR(backdrop->width, s.w, 0.5f);
    EXPECT_NEAR(backdrop->height, s.h, 0.5f);
    ExpectLayoutFits(all, s);
    world().ClearScene();
    Frames(1);
  }
}

}  // namespace

// Each of the battle's panels lays its dark veil over the battle behind it: a spot of sky away
// from every panel and button is darker while the panel shows, and bright again once it goes.
TEST_F(BattleScreensTest, EveryPanelDimsTheBattleBehindIt) {
  engine::Display& display = world().Get<engine::Display>();
  engine::DisplayOptions o;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  std::string error;
  ASSERT_TRUE(display.Open(o, error)) << error;
  Load("scenes/battle.json");
  Frames(2);
  GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  engine::GameObject* pause = nullptr;
  for (engine::GameObject* c : world().FindByName("Canvas")->transform().children())
    if (c->name == "PausePanel") pause = c;
  ASSERT_NE(pause, nullptr);
  auto brightness = [&] {
    display.Render(world());
    engine::Color c;
    EXPECT_TRUE(display.ReadPixel(40, 200, c));  // the sky left of every panel, under the HUD
    return c.r + c.g + c.b;
  };
  float bright = brightness();
  ASSERT_GT(bright, 0.3f);
  for (engine::GameObject* panel : {pause, gm->levelCompletePanel.get(), gm->levelFailedPanel.get()}) {
    SCOPED_TRACE(panel->name);
    panel->SetActive(true);
    Frames(1);
    EXPECT_LT(brightness(), bright * 0.6f);
    panel->SetActive(false);
    Frames(1);
    EXPECT_NEAR(brightness(), bright, 0.02f);
  }
}
