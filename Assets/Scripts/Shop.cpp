/*
 * Holds the coin balance in the preference store and the cards in a JSON file. Coin calls write
 * straight to preferences; card calls change the record in allStats, then SaveStats writes the
 * file and reads it back. Sums saturate instead of wrapping.
 */
#include "Assets/Scripts/Shop.h"

#include <string>

#include "Assets/Scripts/MainMenuManager.h"
#include "platform/core/World.h"
#include "platform/data/SavedAsset.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(Shop)

engine::Ref<Shop> Shop::Instance;

void Shop::OnCreate() {
  engine::World& world = gameObject().world();
  if (Instance && Instance.get() != this) world.Destroy(gameObject());
  world.KeepAcrossLoads(gameObject());
  if (!Instance) Instance = this;
  LoadStats(*allStats);
}

void Shop::OnDestroyed() {
  // The test matters when a duplicate shop is destroyed: it must not clear the reference to the
  // surviving one.
  if (Instance.get() == this) Instance = nullptr;
}

// Counters held at the int limits: a balance near the top must not wrap negative and be saved so.
void Shop::AddCoins(int value) {
  engine::Prefs::SetInt(COINS, engine::AddSaturated(engine::Prefs::GetInt(COINS), value));
}

void Shop::RemoveCoins(int value) {
  int balance = engine::SubtractSaturated(engine::Prefs::GetInt(COINS), value);
  engine::Prefs::SetInt(COINS, balance);
  // The label is skipped when no main menu is alive; the balance is already saved by then.
  if (MainMenuManager* menu = MainMenuManager::Instance.get())
    if (auto* label = menu->coinText.get()) label->SetText(std::to_string(balance));
}

// Points into the shared list, which a save reloads, so look the card up again afterwards.
CardData* Shop::GetCardData(int cardID) { return allStats->Find(cardID); }

void Shop::UpdateCollectedCards(int cardID, int collectedCard) {
  if (CardData* card = GetCardData(cardID)) card->cardsCollected = engine::AddSaturated(card->cardsCollected, collectedCard);
  SaveStats(*allStats);
}

void Shop::UpgradeCard(int charID) {
  if (CardData* card = GetCardData(charID)) {
    card->cardsCollected = engine::SubtractSaturated(card->cardsCollected, card->cardsRequired);
    // Adds the attack from before the upgrade, so it must precede the next line. With attack 4,
    // price 100 and 12 copies of 10 required, the card ends with attack 5, price 150 and 2 copies,
    // and demoData grows by 4.
    card->demoData = engine::AddSaturated(card->demoData, card->attack);
    card->attack = engine::AddSaturated(card->attack, 1);
    card->currentLevel = engine::AddSaturated(card->currentLevel, 1);
    card->price = engine::AddSaturated(card->price, 50);
  }
  SaveStats(*allStats);
}

std::string Shop::FilePath() { return engine::files::DataDir() + "/cards.json"; }

void Shop::LoadStats(AllCharacterStats& stats) { engine::LoadSavedAsset(stats, FilePath()); }

void Shop::SaveStats(AllCharacterStats& stats) {
  // A failed write keeps the list in memory (and its text, which later loads of this run read).
  if (engine::SaveAsset(stats, FilePath())) LoadStats(*allStats);
}

}  // namespace game
