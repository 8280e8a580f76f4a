#pragma once
// One collectible card and its upgrade state, as saved in "/cards.json".
#include "platform/core/Reflect.h"

namespace game {

struct CardData {
  int cardID = 0;
  int currentLevel = 0;
  int maxLevel = 0;
  int price = 0;
  int demoData = 0;
  int attack = 0;
  int cardsRequired = 0;
  int cardsCollected = 0;

  bool operator==(const CardData&) const = default;

  // Declaration order is the file's member order.
  static void Reflect(engine::Reflector<CardData>& r) {
    r.Field("cardID", &CardData::cardID)
        .Field("currentLevel", &CardData::currentLevel)
        .Field("maxLevel", &CardData::maxLevel)
        .Field("price", &CardData::price)
        .Field("demoData", &CardData::demoData)
        .Field("attack", &CardData::attack)
        .Field("cardsRequired", &CardData::cardsRequired)
        .Field("cardsCollected", &CardData::cardsCollected);
  }
};

}  // namespace game
