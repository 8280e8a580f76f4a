/*
 * Runs one upgradeable node of the menu's skill tree as a button with its own copy of the node's
 * level, price and name. GetSkillData fills that copy from the manager's list, and the parent
 * checks read it on other cards, so it has to run before their answers mean anything. A click
 * leads to ShowPopUp, which points the shared panel's buttons at this card. From there
 * UpgradeSkill pays, raises the node through the manager, copies it again and, at level 2, turns
 * to the dependent cards.
 */
#include "Assets/Scripts/SkillTreeCard.h"

#include <string>

#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/Shop.h"
#include "Assets/Scripts/SkillTreeManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/device/Prefs.h"
#include "platform/device/SaveStore.h"

namespace game {

THRONE_COMPONENT(SkillTreeCard)

using engine::Prefs;

// Leaves out title, skillLevel, price and maxLevel, which GetSkillData fills from the node.
void SkillTreeCard::Reflect(engine::Reflector<SkillTreeCard>& r) {
  r.Field("skillTreeManager", &SkillTreeCard::skillTreeManager)
      .Field("panel", &SkillTreeCard::panel)
      .Field("priceOfThis", &SkillTreeCard::priceOfThis)
      .Field("titleText", &SkillTreeCard::titleText)
      .Field("effect", &SkillTreeCard::effect)
      .Field("effectText", &SkillTreeCard::effectText)
      .Field("upgradeButton", &SkillTreeCard::upgradeButton)
      .Field("upgradeDisable", &SkillTreeCard::upgradeDisable)
      .Field("skillType", &SkillTreeCard::skillType)
      .Field("skillId", &SkillTreeCard::skillId)
      .Field("skillButton", &SkillTreeCard::skillButton)
      .Field("parentCard", &SkillTreeCard::parentCard)
      .Field("dependentCard", &SkillTreeCard::dependentCard)
      .Field("levelIndicator", &SkillTreeCard::levelIndicator)
      .Field("lockedLook", &SkillTreeCard::lockedLook)
      .Method("ShowPopUp", &SkillTreeCard::ShowPopUp)
      .Method("UpgradeSkill", &SkillTreeCard::UpgradeSkill)
      .Method("NotEnoughCoins", &SkillTreeCard::NotEnoughCoins);
}

// With an unknown id or no manager it logs and keeps the earlier copy; on a fresh card that is
// level 0 and price 0.
void SkillTreeCard::GetSkillData() {
  SkillTreeManager* manager = skillTreeManager.get();
  const SkillTree* node = manager ? manager->ReturnCardData(skillId) : nullptr;
  if (!node) {
    engine::Log::Error("skills", "{0}: no skill node with id {1}", gameObject().Path(), skillId);
    return;
  }
  skillLevel = node->level;
  price = node->price;
  title = node->skillName;
  maxLevel = node->levelToUnlock;
  // A node saved at level 5 counts as 2 on the card, which is the level the parent checks ask for.
  if (skillLevel >= 3) skillLevel = 2;
  // Level 2 lights marks 0 and 1; the size test allows for a card with fewer marks.
  for (int i = 0; i < skillLevel && i < static_cast<int>(levelIndicator.size()); ++i)
    engine::SetShown(levelIndicator[i], true);
}

void SkillTreeCard::LogState() const {
  engine::GameObject* button = skillButton ? &skillButton->gameObject() : nullptr;
  engine::Log::Info("skills", "{0} :: {1} ", skillLevel, button ? button->name : std::string());
}

void SkillTreeCard::OnFirstFrame() {
  if (parentCard.empty()) {
    LogState();
    if (auto* b = skillButton.get()) b->interactable = true;
    return;
  }
  GetData();
}

// Follows the button's interactable flag, which other cards change too, and calls SetActive only
// when the look has to change. The enabled state, which is switched off on a finished card, plays
// no part here.
void SkillTreeCard::OnFrame() {
  if (lockedLook) {
    auto* b = skillButton.get();
    bool locked = b && !b->interactable;
    if (lockedLook->activeSelf() != locked) lockedLook->SetActive(locked);
  }
}

// The first parent below level 2 settles it: this card becomes unclickable and later parents are
// not looked at. With parents at 2 and 1, the first gets its own button switched off and the
// second locks this card. Empty references do not count as parents.
void SkillTreeCard::GetData() {
  for (auto& ref : parentCard) {
    SkillTreeCard* parent = ref.get();
    if (!parent) continue;
    if (parent->skillLevel < 2) {
      LogState();
      if (auto* b = skillButton.get()) b->interactable = false;
      return;
    }
    if (auto* b = parent->skillButton.get()) b->SetEnabled(false);
  }
  if (auto* b = skillButton.get()) {
    b->SetEnabled(true);
    b->interactable = true;
  }
}

void SkillTreeCard::ShowPopUp() {
  if (skillLevel == maxLevel) return;
  if (engine::GameObject* popup = panel.get()) {
    // Starts flat in y, so that the tween unfolds the panel to full height.
    popup->transform().SetLocalScale({1, 0, 1});
    popup->SetActive(true);
    engine::Tween::Rewind(*popup);
    engine::Tween::Scale(*popup, {1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBounce);
  }
  if (auto* t = priceOfThis.get()) t->SetText(std::to_string(price));
  if (auto* t = titleText.get()) t->SetText(title);
  if (auto* t = effectText.get()) t->SetText(effect);
  // A balance equal to the price is enough: at price 100, 100 coins enable the upgrade and 99
  // bring up the greyed button.
  bool shortOfCoins = Prefs::GetInt(COINS) < price;
  if (auto* b = upgradeButton.get()) b->SetEnabled(!shortOfCoins);
  if (auto* b = upgradeDisable.get()) b->gameObject().SetActive(shortOfCoins);

  engine::Ref<SkillTreeCard> self(this);
  if (auto* b = upgradeButton.get()) {
    // The panel is shared, so the listeners of the card that opened it before have to go, or one
    // click would also buy that card's upgrade.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self] {
      if (auto* c = self.get()) c->UpgradeSkill();
    });
  }
  if (auto* b = upgradeDisable.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self] {
      if (auto* c = self.get()) c->NotEnoughCoins();
    });
  }
}

void SkillTreeCard::UpgradeSkill() {
  if (skillLevel == maxLevel || Prefs::GetInt(COINS) < price) return;
  {
    // The coins, the node and its counter reach the disk together: a crash never takes the
    // coins without the upgrade.
    engine::SaveBatch purchase;
    if (Shop* shop = Shop::Instance.get()) shop->RemoveCoins(price);
    if (SkillTreeManager* manager = SkillTreeManager::Instance.get()) manager->UpgradeSkill(skillId);
    const char* counter = skillType == game::type::Attack ? ATTACK : skillType == game::type::Health ? HP : SPEED;
    Prefs::SetInt(counter, engine::AddSaturated(Prefs::GetInt(counter), 1));
  }
  // Has to follow the manager's upgrade: it brings the raised level and the new price into this
  // card, and the next test reads that level.
  GetSkillData();
  if (skillLevel >= 2) UpdateOtherCards();
  // Hidden after UpdateOtherCards, because that call can end in ShowPopUp, which shows the panel
  // again.
  engine::SetShown(panel, false);
  if (SkillTreeManager* manager = SkillTreeManager::Instance.get()) manager->CoinsUpdate();
}

void SkillTreeCard::UpdateOtherCards() {
  if (auto* b = skillButton.get()) b->SetEnabled(false);
  for (auto& ref : dependentCard) {
    SkillTreeCard* dependent = ref.get();
    if (!dependent) continue;
    // The dependent's other parents count too: with this card at 2 and another parent at 1, it
    // stays shut.
    for (auto& parentRef : dependent->parentCard) {
      SkillTreeCard* parent = parentRef.get();
      if (parent && parent->skillLevel < 2) return;
    }
    if (auto* b = dependent->skillButton.get()) b->interactable = true;
  }
  ShowPopUp();
}

void SkillTreeCard::NotEnoughCoins() {
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->ShowNotEnough(true, false);
}

}  // namespace game
