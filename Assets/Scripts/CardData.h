#pragma once
// One collectible card and its upgrade state, as saved in "/cards.json".
#include "platform/core/Reflect.h"

namespace game {

/// One collectible card. Every field is saved; the deck upgrades and the rewards change them.
struct CardData {
  int cardID = 0;          ///< identifies the card (shot templates, deck entries; rewards use 1..4)
  int currentLevel = 0;    ///< level shown on the deck entry; +1 per upgrade
  int maxLevel = 0;        ///< stored and written back only: nothing stops upgrades at it
  int price = 0;           ///< coins the next upgrade costs; +50 per upgrade
  int demoData = 0;        ///< strength shown on the deck entry; + attack per upgrade
  int attack = 0;          ///< damage of the card's shot; +1 per upgrade
  int cardsRequired = 0;   ///< copies one upgrade uses up
  int cardsCollected = 0;  ///< copies owned

  /// Field by field.
  bool operator==(const CardData&) const = default;

  /// The saved fields; declaration order is the file's member order.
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
