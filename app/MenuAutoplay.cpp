/*
 * Plays the menu as a chain of small steps, each starting at most one tap. BeforeFrame runs once a
 * frame; when the wait is over, Act reads the menu afresh and takes the first step that applies,
 * so a purchase behind a closed panel spreads over several calls. Between steps only buying_ (the
 * node whose pop-up was asked for), skillsExhaustedAt_ and playPressed_ carry the plan. Reset must
 * open each visit, because after Play is tapped no further step is taken until it runs.
 */
#include "app/MenuAutoplay.h"

#include <algorithm>
#include <vector>

#include "Assets/Scripts/DeckUpgradation.h"
#include "Assets/Scripts/GuideHint.h"
#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/SkillTreeCard.h"
#include "Assets/Scripts/SkillTreeManager.h"
#include "platform/device/Prefs.h"

namespace app {

using engine::GameObject;
using game::MainMenuManager;

namespace {
constexpr int kFirstLook = 30;     // frames a visit waits before its first tap
constexpr int kSettleFrames = 40;  // after a tap: panels open, the pop-up bounces, the toast slides
constexpr int kLookAgain = 10;     // nothing to do yet: look again this many frames later

// An object counts as inside itself; the walk goes up the parents and ends at the one without a
// parent.
bool Inside(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->transform().parent() ? &p->transform().parent()->gameObject() : nullptr)
    if (p == &root) return true;
  return false;
}
int Balance() { return engine::Prefs::GetInt(MainMenuManager::COINS); }
}  // namespace

// Leaves taps_ and purchases_ alone, as they count over all visits.
void MenuAutoplay::Reset() {
  tap_ = Tap{};
  frame_ = 0;
  nextAction_ = kFirstLook;
  playPressed_ = false;
  buying_ = nullptr;
  skillsExhaustedAt_ = -1;
}

void MenuAutoplay::BeforeFrame() {
  ++frame_;
  // Comes before the early return so that a tap already started goes on during the wait and after
  // Play.
  tap_.BeforeFrame(world_);
  if (playPressed_ || frame_ < nextAction_) return;
  MainMenuManager* menu = MainMenuManager::Instance.get();
  if (!menu) return;
  // A step taken on frame 30 puts the next at 70; with nothing to do, it is 40.
  nextAction_ = frame_ + (Act(*menu) ? kSettleFrames : kLookAgain);
}

// False means no tap was started or counted, so the caller can try another control.
bool MenuAutoplay::TapControl(const GameObject& control) {
  if (!Tappable(world_, control) || !tap_.Start(world_, control)) return false;
  ++taps_;
  return true;
}

bool MenuAutoplay::Act(MainMenuManager& menu) {
  if (GameObject* toast = menu.notEnoughCoins.get(); toast && toast->activeInHierarchy()) {
    TapControl(*toast);  // a tap sends it away
    return true;
  }
  // The order is the plan: the first step to return true ends the turn. Closing the panel comes
  // after the purchases, so it stays open while it still has something to buy, and Play waits
  // until none of them acts.
  if (FollowGuide(menu) || HandlePopup(menu) || BuyDeckUpgrade(menu) || BuySkill(menu) || CloseOpenPanel(menu))
    return true;
  if (auto* play = menu.playButton.get(); play && TapControl(play->gameObject())) {
    playPressed_ = true;
    return true;
  }
  return false;
}

// The first hint shown decides, in array order. It returns true even when the hint has no target
// or the tap did not start, which keeps Act from buying or pressing Play under the guide.
bool MenuAutoplay::FollowGuide(MainMenuManager& menu) {
  const engine::ObjectRef hints[] = {menu.DeckUpgradation_Step1,  menu.DeckUpgradation_Step2,
                                     menu.AbilityUpgradation_Step1, menu.AbilityUpgradation_Step2,
                                     menu.SKILLUpgradation_Step1, menu.SKILLUpgradation_Step2,
                                     menu.SKILLUpgradation_Step3, menu.SKILLUpgradation_Step4, menu.CloseStep};
  for (const auto& h : hints) {
    if (!engine::IsShown(h)) continue;
    auto* guide = h->GetComponent<game::GuideHint>();
    if (GameObject* target = guide ? guide->target() : nullptr) {
      // The guide's choice: remember a node it opens, so the pop-up that follows buys it.
      if (auto* node = target->GetComponent<game::SkillTreeCard>()) buying_ = node;
      TapControl(*target);
    }
    return true;  // while a hint is up, nothing else is touched
  }
  return false;
}

bool MenuAutoplay::HandlePopup(MainMenuManager& menu) {
  game::SkillTreeManager* tree = menu.skillTreeManager.get();
  if (!tree || tree->allCards.empty() || !tree->allCards.front()) return false;
  GameObject* popup = tree->allCards.front()->panel.get();
  if (!popup || !popup->activeInHierarchy()) return false;
  game::SkillTreeCard* card = buying_.get();
  // Buys only for a node remembered by FollowGuide or BuySkill; otherwise the pop-up is closed.
  // The node is forgotten either way, so a refused purchase is not tried again from here.
  if (card && card->upgradeButton && TapControl(card->upgradeButton->gameObject())) {
    ++purchases_;
    buying_ = nullptr;
    return true;
  }
  if (auto* close = FindButton(*popup, "Hide", popup)) TapControl(close->gameObject());
  buying_ = nullptr;
  return true;
}

bool MenuAutoplay::BuyDeckUpgrade(MainMenuManager& menu) {
  std::vector<game::DeckUpgradation*> offers;
  // activeSelf also finds offers in closed panels; activeInHierarchy below tells whether the offer
  // can be seen now.
  for (auto& ref : menu.deckManagers)
    if (auto* entry = ref.get(); entry && entry->activeButton && entry->activeButton->activeSelf())
      offers.push_back(entry);
  std::stable_sort(offers.begin(), offers.end(), [](auto* a, auto* b) { return a->price < b->price; });
  const engine::ui::Button* openers[] = {menu.DeckUpgradationButton.get(), menu.AbilityUpgradationButton.get()};
  for (game::DeckUpgradation* entry : offers) {
    GameObject& upgrade = *entry->activeButton;
    if (upgrade.activeInHierarchy()) {
      if (!TapControl(upgrade)) continue;
      ++purchases_;
      return true;
    }
    // The offer's panel is closed: one step closes whatever other panel is open, the next opens
    // this one, and a later one buys.
    for (const engine::ui::Button* opener : openers) {
      GameObject* panel = PanelOf(opener);
      if (!panel || !Inside(entry->gameObject(), *panel)) continue;
      if (OpenPanel(menu)) return CloseOpenPanel(menu);
      if (TapControl(opener->gameObject())) return true;
    }
  }
  return false;
}

bool MenuAutoplay::BuySkill(MainMenuManager& menu) {
  game::SkillTreeManager* tree = menu.skillTreeManager.get();
  GameObject* panel = PanelOf(menu.SkillUpgradationButton.get());
  int coins = Balance();
  // After a fruitless look the tree is left alone until the balance changes. At 120 coins, a node
  // priced 100 whose card cannot be tapped would otherwise have the panel opened and closed again
  // and again.
  if (!tree || !panel || skillsExhaustedAt_ == coins) return false;
  if (!panel->activeInHierarchy()) {
    bool affordable = std::any_of(tree->data->treeData.begin(), tree->data->treeData.end(), [&](const auto& node) {
      return node.level < node.levelToUnlock && node.price <= coins;
    });
    if (!affordable) return false;
    if (OpenPanel(menu)) return CloseOpenPanel(menu);
    return menu.SkillUpgradationButton && TapControl(menu.SkillUpgradationButton->gameObject());
  }
  game::SkillTreeCard* best = nullptr;
  for (auto& ref : tree->allCards) {
    game::SkillTreeCard* card = ref.get();
    if (!card || !card->skillButton || card->skillLevel == card->maxLevel || card->price > coins) continue;
    if (!Tappable(world_, card->skillButton->gameObject())) continue;
    // The strict comparison keeps the earlier card when prices are equal.
    if (!best || card->price < best->price) best = card;
  }
  if (!best) {
    skillsExhaustedAt_ = coins;
    return false;
  }
  // This tap only asks for the pop-up; HandlePopup makes the purchase in a later step.
  buying_ = best;
  return TapControl(best->skillButton->gameObject());
}

GameObject* MenuAutoplay::PanelOf(const engine::ui::Button* opener) {
  if (!opener) return nullptr;
  for (const engine::Binding& b : opener->onClick.persistent)
    if (b.method == "Show") return b.target.get();
  return nullptr;
}

GameObject* MenuAutoplay::OpenPanel(MainMenuManager& menu) const {
  for (const engine::ui::Button* opener :
       {menu.DeckUpgradationButton.get(), menu.AbilityUpgradationButton.get(), menu.SkillUpgradationButton.get()})
    if (GameObject* panel = PanelOf(opener); panel && panel->activeInHierarchy()) return panel;
  return nullptr;
}

bool MenuAutoplay::CloseOpenPanel(MainMenuManager& menu) {
  GameObject* panel = OpenPanel(menu);
  if (!panel) return false;
  engine::ui::Button* close = FindButton(*panel, "Hide", panel);
  return close && TapControl(close->gameObject());
}

}  // namespace app
