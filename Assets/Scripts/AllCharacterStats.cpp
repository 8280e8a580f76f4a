/*
 * Ties the card list to one authored file, whose path is the shared key for registering, fetching
 * and resetting it.
 */
#include "Assets/Scripts/AllCharacterStats.h"

#include "platform/data/SavedAsset.h"
#include "platform/tools/DataCheck.h"

namespace game {

namespace {
constexpr const char* kAuthored = "lists/cards.json";
}

THRONE_AUTHORED_ASSET(AllCharacterStats, kAuthored)

CardData* AllCharacterStats::Find(int cardID) {
  // Linear scan; the pointer it yields goes stale once characterList grows or is replaced.
  for (auto& c : characterList)
    if (c.cardID == cardID) return &c;
  return nullptr;
}

AllCharacterStats& AllCharacterStats::Asset() { return engine::RunAsset<AllCharacterStats>::Get(kAuthored); }
void AllCharacterStats::ResetToAuthored() { engine::RunAsset<AllCharacterStats>::Reset(kAuthored); }

}  // namespace game
