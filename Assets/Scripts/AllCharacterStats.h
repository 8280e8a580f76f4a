#pragma once
// The card list: one data asset per run, shared by the shop, the deck and the battle.
#include <vector>

#include "Assets/Scripts/CardData.h"

namespace game {

/// The collectible cards as one list, saved whole as "/cards.json".
struct AllCharacterStats {
  /// The cards in authored order; lookups by id take the first match.
  std::vector<CardData> characterList;

  /// The first record with that id, or none.
  CardData* Find(int cardID);

  /// The run's asset: the authored list (data/lists/cards.json) until a save file replaces it.
  static AllCharacterStats& Asset();
  /// Tests: back to the authored list, as at the start of a run.
  static void ResetToAuthored();

  /// The saved field (the file's one member).
  static void Reflect(engine::Reflector<AllCharacterStats>& r) {
    r.Field("characterList", &AllCharacterStats::characterList);
  }
};

}  // namespace game
