#include "Assets/Scripts/Skills.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/TutorialData.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(Skills)

using engine::Vec3;
using Level = SkillCard::Level;
using CardType = SkillCard::CardType;

namespace {
constexpr float kFillSeconds = 0.2f;     // each step of the countdown bar
constexpr float kLiftHeight = 50;        // canvas units a merging card rises
constexpr float kLiftSeconds = 0.2f;
constexpr float kMergeStartWait = 0.1f;
constexpr float kMergeStepWait = 0.2f;
constexpr float kFlightSeconds = 5;
constexpr float kFlightDelay = 0.5f;
constexpr int kMergeSize = 3;

TutorialData* RunningTutorial() {
  if (engine::Prefs::GetInt(SkillCard::TUTORIAL) != 0) return nullptr;
  GameManager* gm = Require(GameManager::Instance, "cards");
  return gm ? gm->tutorialData.get() : nullptr;
}

void Remove(CardList& list, const SkillCard* card) {
  std::erase_if(list, [card](const engine::Ref<SkillCard>& c) { return c.get() == card; });
}
}  // namespace

void Skills::Reflect(engine::Reflector<Skills>& r) {
  r.Field("cardTimer", &Skills::cardTimer)
      .Field("timer", &Skills::timer)
      .Field("myBg", &Skills::myBg)
      .Field("fillImage", &Skills::fillImage)
      .Field("grid", &Skills::grid)
      .Field("waterLevel1CardTemplate", &Skills::waterLevel1CardTemplate)
      .Field("flightLayer", &Skills::flightLayer)
      .Method("StartGeneratingCard", &Skills::StartGeneratingCard)
      .Method("CreateCardForTutorial", &Skills::CreateCardForTutorial);
}

void Skills::OnEnabled() {
  elapsed = 0;
  ShowCountdown();
  // A merge held while the generator was hidden goes on where it stopped.
  for (auto& merge : merges_)
    if (!world().IsRunning(merge->routine)) merge->routine = StartRoutine(UpgradingAnimation(merge));
}

void Skills::ShowCountdown() {
  if (auto* t = cardTimer.get()) t->SetText(std::to_string(static_cast<int>(std::nearbyint(timer - elapsed))));
}

// ---- dealing ----------------------------------------------------------------------------------

void Skills::StartGeneratingCard() {
  // One countdown at a time: starting again while one runs would deal twice as fast.
  StopRoutine(cardGenerator);
  cardGenerator = StartRoutine(cardLoader());
  ++dealingStarts;
}

engine::Routine Skills::cardLoader() {
  while (elapsed < timer) {
    // The tutorial holds the countdown while its message pauses the game.
    while (TutorialData* t = RunningTutorial()) {
      if (!t->FirstCardUsed) break;
      co_await engine::NextFrame{};
    }
    elapsed += world().time().unscaledDeltaTime;
    // The bar follows real time as the number does, whatever the game's speed.
    if (auto* bar = fillImage.get())
      engine::Tween::Fill(*bar, std::clamp(elapsed / timer, 0.0f, 1.0f), kFillSeconds).SetUpdate(true);
    ShowCountdown();
    co_await engine::NextFrame{};
  }
  if (auto* bar = fillImage.get()) {
    engine::Tween::KillAll(bar->gameObject());  // the last steps would fill it again
    bar->fillAmount = 0;
  }
  elapsed = 0;
  CreateCard();
}

void Skills::CreateCard() {
  if (TutorialData* t = RunningTutorial(); t && !t->step5Completed) t->Step5Load();
  engine::GameObject* row = myBg.get();
  bool full = !row || row->transform().childCount() >= kRowSize;
  SkillCard* card = nullptr;
  if (!full) {
    if (!waterLevel1CardTemplate) {
      engine::Log::Error("cards", "{0}: no card template to deal", gameObject().Path());
    } else {
      engine::GameObject& o = world().Clone(*waterLevel1CardTemplate, &row->transform());
      card = o.GetComponent<SkillCard>();
      if (!card) engine::Log::Error("cards", "{0}: the card template has no SkillCard", gameObject().Path());
    }
  }
  if (card) {
    if (auto* b = card->myButton.get()) b->interactable = true;
    ++cardsDealt;
    AddCardToList(*card);
  }
  timer = kSecondsPerCard;
  ShowCountdown();
  cardGenerator = StartRoutine(cardLoader());
  if (card)
    if (auto* audio = Require(AudioManager::instance, "cards")) audio->CardAppear();
}

void Skills::CreateCardForTutorial() {
  StopRoutine(cardGenerator);
  engine::GameObject* row = myBg.get();
  if (!row || !waterLevel1CardTemplate) {
    engine::Log::Error("cards", "{0}: no card row or card template for the tutorial", gameObject().Path());
    return;
  }
  for (int i = 0; i < kMergeSize; ++i) {
    engine::GameObject& o = world().Clone(*waterLevel1CardTemplate, &row->transform());
    SkillCard* card = o.GetComponent<SkillCard>();
    if (!card) continue;
    if (auto* b = card->myButton.get()) b->interactable = false;
    ++cardsDealt;
    AddCardToList(*card);
    timer = kSecondsPerCard;
    elapsed = 0;
  }
  ShowCountdown();
}

int Skills::CardsInRow() const {
  engine::GameObject* row = myBg.get();
  if (!row) return 0;
  int n = 0;
  for (engine::GameObject* c : row->transform().children()) n += !c->isDestroyed() && c->GetComponent<SkillCard>();
  return n;
}

// ---- records ----------------------------------------------------------------------------------

std::shared_ptr<CardList> Skills::ListFor(const SkillCard& card) const {
  int level = static_cast<int>(card.cardLevel);
  if (level < 0 || level > static_cast<int>(Level::level3)) return nullptr;
  if (card.cardType == CardType::Fire) {
    const std::shared_ptr<CardList>* lists[] = {&waterLevel1Cards, &waterLevel2Cards, &waterLevel3Cards};
    return *lists[level];
  }
  if (card.cardType == CardType::Air) {
    const std::shared_ptr<CardList>* lists[] = {&airLevel1Cards, &airLevel2Cards, &airLevel3Cards};
    return *lists[level];
  }
  return nullptr;  // Earth and Water cards are not recorded
}

void Skills::AddCardToList(SkillCard& card) {
  std::shared_ptr<CardList> list = ListFor(card);
  if (!list) return;
  list->push_back(&card);
  card.parentList = list;
  if (card.cardType == CardType::Fire && card.cardLevel == Level::level1 &&
      static_cast<int>(list->size()) >= kMergeSize)
    UpgradeCards(list);
}

void Skills::ChangeList(SkillCard& card) {
  if (card.cardType != CardType::Fire) return;
  if (card.cardLevel == Level::level2) {
    waterLevel2Cards->push_back(&card);
    card.parentList = waterLevel2Cards;
    if (static_cast<int>(waterLevel2Cards->size()) >= kMergeSize) UpgradeCards(waterLevel2Cards);
  } else if (card.cardLevel == Level::level3) {
    waterLevel3Cards->push_back(&card);  // the top level: no further merge
    card.parentList = waterLevel3Cards;
  }
}

void Skills::UpgradeLevel(SkillCard& card) {
  if (card.cardLevel == Level::level1) {
    card.cardLevel = Level::level2;
    card.UpdateCard();
    ChangeList(card);
    if (auto* b = card.myButton.get()) b->interactable = true;
  } else if (card.cardLevel == Level::level2) {
    card.cardLevel = Level::level3;
    card.UpdateCard();
    ChangeList(card);
  }
}

// ---- merging ----------------------------------------------------------------------------------

void Skills::UpgradeCards(std::shared_ptr<CardList> cardList) {
  auto merge = std::make_shared<Merge>();
  merge->list = std::move(cardList);
  merges_.push_back(merge);
  merge->routine = StartRoutine(UpgradingAnimation(merge));
}

bool Skills::TakeThree(Merge& merge) {
  // The first three recorded cards that are still there and not in another merge.
  int n = 0;
  for (const auto& ref : *merge.list) {
    SkillCard* c = ref.get();
    if (!c || c->merging || c->gameObject().isDestroyed()) continue;
    merge.cards[n++] = c;
    if (n == kMergeSize) break;
  }
  if (n < kMergeSize) return false;
  for (auto& c : merge.cards) c->merging = true;
  return true;
}

engine::Routine Skills::UpgradingAnimation(std::shared_ptr<Merge> merge) {
  Merge& m = *merge;
  if (m.stage == Merge::Stage::Waiting) {
    co_await engine::WaitSeconds{kMergeStartWait};
    // A card selected meanwhile has left the list: then there is nothing to merge.
    if (!TakeThree(m)) {
      Finish(m, false);
      co_return;
    }
    if (auto* g = grid.get()) g->SetEnabled(false);
    for (auto& c : m.cards) Animation(c->gameObject());
    m.stage = Merge::Stage::Lifted;
  }
  if (m.stage == Merge::Stage::Lifted) {
    co_await engine::WaitSeconds{kMergeStepWait};
    SkillCard* survivor = m.cards[0].get();
    if (!survivor) {
      Finish(m, false);
      co_return;
    }
    engine::Transform* flights = flightLayer ? flightLayer.transform()
                                 : myBg ? myBg->transform().parent() : nullptr;
    for (int i = 1; i < kMergeSize; ++i) {
      SkillCard* c = m.cards[i].get();
      if (!c) continue;
      // It leaves the row (the grid no longer places it) but stays on the card area.
      c->transform().SetParent(flights, true);
      CardList flight = {survivor, c};
      CombineCards(c->gameObject(), flight, 1);
      Remove(*m.list, c);
    }
    // At its new level the survivor may merge again at once.
    survivor->merging = false;
    UpgradeLevel(*survivor);
    m.stage = Merge::Stage::Upgraded;
  }
  co_await engine::WaitSeconds{kMergeStepWait};
  // A survivor taken into the next level's merge meanwhile is settled by that merge.
  if (SkillCard* survivor = m.cards[0].get(); survivor && !survivor->merging) ReturnCard(survivor->gameObject());
  ++merges;
  Finish(m, true);
}

void Skills::Finish(Merge& merge, bool merged) {
  if (merged) {
    // The two merged cards left the list on their flight; the survivor is recorded at its new level.
    if (SkillCard* survivor = merge.cards[0].get()) Remove(*merge.list, survivor);
  } else {
    for (auto& ref : merge.cards) {
      SkillCard* c = ref.get();
      if (!c) continue;
      c->merging = false;
      // Cut short with its cards lifted: they stay in the row, clickable, as they were.
      if (merge.stage != Merge::Stage::Waiting)
        if (auto* b = c->myButton.get()) b->SetEnabled(true);
    }
  }
  std::erase_if(merges_, [&merge](const std::shared_ptr<Merge>& m) { return m.get() == &merge; });
  // A finished merge switches the grid on once its survivor has settled (ReturnCard).
  if (!merged) EnableGrid();
}

void Skills::Animation(engine::GameObject& obj) {
  SkillCard* c = obj.GetComponent<SkillCard>();
  Vec3 rest = obj.transform().localPosition();
  if (c) {
    if (!c->lifted) c->restPosition = rest;
    c->lifted = true;
    rest = c->restPosition;
    if (auto* b = c->myButton.get()) b->SetEnabled(false);
  }
  engine::Tween::LocalMove(obj, Vec3{rest.x, rest.y + kLiftHeight, rest.z}, kLiftSeconds);
}

void Skills::CombineCards(engine::GameObject& obj, const CardList& cardList, int id) {
  if (cardList.empty() || id < 0 || id >= static_cast<int>(cardList.size())) return;
  SkillCard* into = cardList[0].get();
  if (!into) return;
  engine::Ref<SkillCard> flying = cardList[id];
  // Into the place the card settles in, not where it is lifted to for the moment.
  Vec3 to = into->transform().position();
  if (engine::Transform* row = into->transform().parent(); row && into->lifted) to = row->TransformPoint(into->restPosition);
  engine::Tween::Move(obj, to, kFlightSeconds)
      .SetEase(engine::Ease::InOutElastic)
      .SetDelay(kFlightDelay)
      .OnComplete([flying] {
        if (SkillCard* c = flying.get()) c->CombinedDestroy();
      });
}

void Skills::ReturnCard(engine::GameObject& obj) {
  // Back down to the place it was lifted from; the grid then lays the row out anew.
  Vec3 to = obj.transform().localPosition();
  if (SkillCard* c = obj.GetComponent<SkillCard>(); c && c->lifted) {
    to = c->restPosition;
    c->lifted = false;
  }
  engine::Tween::LocalMove(obj, to, kLiftSeconds).OnComplete([self = engine::Ref<Skills>(this)] {
    if (Skills* s = self.get()) s->EnableGrid();
  });
}

void Skills::EnableGrid() {
  // Another merge still holding its cards up keeps the row as it is.
  for (auto& m : merges_)
    if (m->stage != Merge::Stage::Waiting) return;
  if (auto* g = grid.get()) g->SetEnabled(true);
}

// ---- report -----------------------------------------------------------------------------------

void Skills::Report(engine::Json& out) const {
  out["cardsInRow"] = CardsInRow();
  out["cardsDealt"] = cardsDealt;
  out["merges"] = merges;
}

}  // namespace game
