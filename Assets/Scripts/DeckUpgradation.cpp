#include "Assets/Scripts/DeckUpgradation.h"

#include <cmath>
#include <string>

#include "Assets/Scripts/MainMenuManager.h"
#include "Assets/Scripts/Shop.h"
#include "platform/core/Log.h"
#include "platform/device/Prefs.h"
#include "platform/device/SaveStore.h"

namespace game {

THRONE_COMPONENT(DeckUpgradation)

namespace {
void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (auto* c = t.get()) c->SetText(s);
}
}  // namespace

float DeckUpgradation::FillFor(int collected, int required) {
  float ratio = static_cast<float>(collected) / static_cast<float>(required);
  // 0 of 0 needed is as good as enough: the upgrade is not held back by copies.
  if (std::isnan(ratio)) return 1.0f;
  if (ratio < 0) return 0.0f;
  if (ratio > 1) return 1.0f;
  return ratio;
}

void DeckUpgradation::GetAllData() {
  Shop* shop = Shop::Instance.get();
  const CardData* record = shop ? shop->GetCardData(cardId) : nullptr;
  if (!record) {
    engine::Log::Error("deck", "{0}: no card with id {1} in the card list", gameObject().Path(), cardId);
    return;
  }
  SetText(cardLevelText, std::to_string(record->currentLevel));
  totalCardsCollected = record->cardsCollected;
  totalCardsRequired = record->cardsRequired;
  price = record->price;
  SetText(priceText, std::to_string(record->price));
  SetText(DisablePriceText, std::to_string(record->price));
  SetText(originalValue, std::to_string(record->demoData));
  SetText(upgradeValue, "(+" + std::to_string(record->attack) + ")");
  SetText(cardFillText, std::to_string(totalCardsCollected) + "/" + std::to_string(totalCardsRequired));
  if (auto* bar = cardFillImage.get()) bar->fillAmount = FillFor(totalCardsCollected, totalCardsRequired);

  bool possible = totalCardsCollected >= totalCardsRequired && engine::Prefs::GetInt(COINS) >= record->price;
  engine::SetShown(activeButton, possible);
  engine::SetShown(inactiveButton, !possible);
  engine::SetShown(notificationBadge, possible);
}

void DeckUpgradation::UpgradeCard() {
  Shop* shop = Shop::Instance.get();
  if (!shop) return;
  // The price of the last refresh is the one the button showed.
  int charged = price;
  {
    // The card and the coins reach the disk together: a crash never takes one without the other.
    engine::SaveBatch purchase;
    shop->UpgradeCard(cardId);
    shop->RemoveCoins(charged);
  }
  GetAllData();
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->DeckNotifications();
}

void DeckUpgradation::NotEnoughCoins() {
  bool enoughCards = totalCardsCollected >= totalCardsRequired;
  bool enoughCoins = engine::Prefs::GetInt(COINS) >= price;
  // Exactly one thing short names it; anything else (both short, or an entry not refreshed since
  // the balance changed) shows both messages.
  bool coinsMessage = !(enoughCoins && !enoughCards);
  bool cardsMessage = !(enoughCards && !enoughCoins);
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->ShowNotEnough(coinsMessage, cardsMessage);
}

void DeckUpgradation::Notification() { GetAllData(); }

}  // namespace game
