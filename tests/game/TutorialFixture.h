#pragma once
// The real battle scene played as a tutorial battle: the authored tutorial with its panels, the
// bow, the cards and the switch, no enemies walking in (the card fixture stops the spawner).
// The player acts through the pointer: taps and drags on the field for the bow, taps on cards
// and buttons for the UI; time goes on in frames of 1/60 s, real and scaled alike.
#include <string>

#include "Assets/Scripts/TutorialData.h"
#include "CardFixture.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Camera.h"

class TutorialFixture : public CardBattleFixture {
 protected:
  void SetUp() override {
    CardBattleFixture::SetUp();
    std::string error;
    ASSERT_TRUE(world().Get<engine::SceneManager>().LoadBuildList(error)) << error;
  }

  /// The battle at `level` as a tutorial battle ("Tutorial" 0), on its first frame.
  void StartTutorialBattle(int level) {
    LoadBattle(level, false);
    tutorial = gm->tutorialData.get();
    ASSERT_NE(tutorial, nullptr) << "the battle manager's tutorialData is not bound";
  }

  bool Shown(int step) const { return engine::IsShown(tutorial->Panel(step)); }
  /// The waiting step as the report tells it.
  int Waiting() const {
    engine::Json j;
    tutorial->Report(j);
    return j["tutorialStep"].get<int>();
  }
  game::Controller& Bow() const { return *game::Controller::instance; }
  float TimeScale() { return world().time().timeScale; }

  /// A point of the field on the screen, away from every button: the middle of the view.
  engine::Vec2 FieldPoint() const {
    engine::Camera* cam = engine::Camera::main();
    engine::Vec3 p = cam->WorldToScreenPoint(cam->transform().position());
    return {p.x, p.y};
  }
  /// A tap on the field: press, release the next frame.
  void BowTap() {
    engine::Vec2 p = FieldPoint();
    world().QueuePointerEvent({engine::PointerEventKind::Down, p});
    Frames(1);
    world().QueuePointerEvent({engine::PointerEventKind::Up, p});
    Frames(1);
  }
  /// Presses on the field and drags back by `drag` (world units) over five frames; still held.
  void Pull(engine::Vec2 drag) {
    engine::Camera* cam = engine::Camera::main();
    engine::Vec3 from = cam->transform().position();
    engine::Vec3 a = cam->WorldToScreenPoint(from);
    engine::Vec3 b = cam->WorldToScreenPoint({from.x - drag.x, from.y - drag.y, 0});
    held_ = {b.x, b.y};
    world().QueuePointerEvent({engine::PointerEventKind::Down, {a.x, a.y}});
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
      float k = static_cast<float>(i) / 5;
      world().QueuePointerEvent({engine::PointerEventKind::Move, {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}});
      Frames(1);
    }
  }
  /// Lets go of a pull.
  void LetGo() {
    world().QueuePointerEvent({engine::PointerEventKind::Up, held_});
    Frames(1);
  }
  /// A pull and its release: a shot across the field when the bow is free.
  void Shoot(engine::Vec2 drag = {1.4f, 0.5f}) {
    Pull(drag);
    LetGo();
  }
  /// Runs frames until `done` holds, at most `maxFrames`; false if it never did.
  template <class F> bool RunUntil(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  game::TutorialData* tutorial = nullptr;

 private:
  engine::Vec2 held_{};
};
