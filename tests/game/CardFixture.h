#pragma once
// The real battle scene for the card tests: the authored generator, card templates, rows, switch
// and bow, with the spawner stopped so no enemy walks in. Cards are dealt and clicked as in play
// (through the pointer, on the 1280 x 720 test screen), and time is driven frame by frame.
#include <string>
#include <vector>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/EnemySpawner.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/SkillCard.h"
#include "Assets/Scripts/Skills.h"
#include "GameFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/data/Loader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

class CardBattleFixture : public GameFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// Loads the battle at `level`; `tutorialDone` false plays it as a tutorial battle.
  void LoadBattle(int level = 3, bool tutorialDone = true) {
    engine::Prefs::SetInt("Tutorial", tutorialDone ? 1 : 0);
    engine::Prefs::SetInt("levelNumber", level);
    std::vector<std::string> errors;
    ASSERT_TRUE(world().Get<engine::DataLoader>().LoadScene("scenes/battle.json", errors)) << errors.front();
    Frames(1);
    gm = game::GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    if (auto* spawner = game::EnemySpawner::Instance.get()) spawner->gameObject().SetActive(false);
    skills = gm->skillCardGenerator->GetComponent<game::Skills>();
    bow = game::Controller::instance.get();
    audio = game::AudioManager::instance.get();
    ASSERT_TRUE(skills && bow && audio);
    std::vector<std::string> templateErrors;
    airTemplate = world().Get<engine::DataLoader>().LoadTemplate("templates/cards/air_card.json", templateErrors);
    ASSERT_NE(airTemplate, nullptr);
  }

  /// A card of the authored fire template put in the row and recorded, as a deal does (no countdown).
  game::SkillCard& AddFire(game::SkillCard::Level level = game::SkillCard::Level::level1) {
    return Add(*skills->waterLevel1CardTemplate, level);
  }
  game::SkillCard& AddAir() { return Add(*airTemplate, game::SkillCard::Level::level1); }
  game::SkillCard& Add(const engine::GameObject& tmpl, game::SkillCard::Level level) {
    engine::GameObject& o = world().Clone(tmpl, &skills->myBg->transform());
    auto* card = o.GetComponent<game::SkillCard>();
    card->cardLevel = level;
    skills->AddCardToList(*card);
    return *card;
  }

  std::vector<game::SkillCard*> RowCards() const {
    std::vector<game::SkillCard*> out;
    for (engine::GameObject* c : skills->myBg->transform().children())
      if (!c->isDestroyed())
        if (auto* card = c->GetComponent<game::SkillCard>()) out.push_back(card);
    return out;
  }
  static bool Holds(const game::CardList& list, const game::SkillCard* card) {
    for (auto& r : list)
      if (r.get() == card) return true;
    return false;
  }

  /// The screen point (pixels, y down) of an object's rectangle centre.
  engine::Vec2 ScreenPoint(engine::GameObject& o) {
    auto& ui = world().Get<engine::ui::UiSystem>();
    ui.Refresh();
    engine::Vec3 c[4];
    o.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, static_cast<float>(ui.screen().height) - (c[0].y + c[2].y) * 0.5f};
  }
  /// A finger's tap on `o`: press, a slip of a few pixels, release (three frames).
  void Tap(engine::GameObject& o, engine::Vec2 slip = {4, -3}) {
    engine::Vec2 p = ScreenPoint(o);
    world().QueuePointerEvent({engine::PointerEventKind::Down, p});
    Frames(1);
    world().QueuePointerEvent({engine::PointerEventKind::Move, p + slip});
    Frames(1);
    world().QueuePointerEvent({engine::PointerEventKind::Up, p + slip});
    Frames(1);
  }

  /// Seconds as whole frames of the fixed 1/60 s.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  std::string CountdownText() const { return skills->cardTimer->text; }

  game::GameManager* gm = nullptr;
  game::Skills* skills = nullptr;
  game::Controller* bow = nullptr;
  game::AudioManager* audio = nullptr;
  engine::GameObject* airTemplate = nullptr;
};
