#pragma once
// The card collection and the coin balance. One shop lives for the whole run: it is kept across
// scene loads, and a shop that a later scene brings destroys itself.
#include "Assets/Scripts/AllCharacterStats.h"
#include "Assets/Scripts/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

/// The run's shop: coins and the card collection.
class Shop : public engine::Behaviour {
 public:
  /// Preference key of the coin balance (int, "coins").
  static constexpr const char* COINS = PrefKeys::Coins;
  /// The run's one shop; it outlives scene loads.
  static engine::Ref<Shop> Instance;

  /// The run's card list (the same asset for every holder).
  AllCharacterStats* allStats = &AllCharacterStats::Asset();
  /// The randomized level being replayed until it is won; 0 = none. Lives as long as the run.
  int currentLevelAfterRandomization = 0;

  /// Becomes `Instance` and is kept across loads, or destroys itself when a shop lives; loads the cards.
  void OnCreate() override;
  /// Clears `Instance` when it is this shop.
  void OnDestroyed() override;

  /// "coins" += value. Nothing on screen follows (the battle pays through this).
  void AddCoins(int value);
  /// "coins" -= value, then the main menu's coin label shows the new balance. No check against
  /// a negative balance: every caller tests affordability first.
  void RemoveCoins(int value);
  /// The first record with that id, or none.
  CardData* GetCardData(int cardID);
  /// Adds copies to a card (if the id exists) and saves the collection in every case.
  void UpdateCollectedCards(int cardID, int collectedCard);
  /// One deck upgrade of a card (if the id exists), then saves in every case.
  void UpgradeCard(int charID);

  /// Replaces `stats` from DataDir + "/cards.json" when that file exists.
  void LoadStats(AllCharacterStats& stats);
  /// Writes `stats` to the file, then reads the file back into `allStats`.
  void SaveStats(AllCharacterStats& stats);
  /// The data directory + "/cards.json".
  static std::string FilePath();

  /// Authored fields.
  static void Reflect(engine::Reflector<Shop>& r) {
    r.Field("currentLevelAfterRandomization", &Shop::currentLevelAfterRandomization);
  }
};

}  // namespace game
