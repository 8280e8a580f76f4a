#pragma once
// A battle card (element or ability). Its behaviour comes with the cards' own work.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

/// One card of the battle's card rows.
class SkillCard : public engine::Behaviour {
 public:
  /// The card's element.
  enum class CardType { Earth = 0, Water = 1, Fire = 2, Air = 3 };
  /// The card's level; the fire ability card is `ultimate`.
  enum class Level { level1 = 0, level2 = 1, level3 = 2, ultimate = 3 };

  CardType cardType = CardType::Fire;  ///< element; the fire ability is Fire
  Level cardLevel = Level::level1;     ///< current level
  int cardId = 0;                      ///< index of this card's shot template in Controller::allProjectiles
  int price = 0;                       ///< red gems per ability shot
  /// The fire ability card: kept after its shot, paid in red gems.
  bool isAbility = false;
  /// The ability card is usable; default false.
  bool isActive = false;

  /// After an ability shot: pays its price in red gems and keeps the card.
  void ChangeSprite();
  /// Makes the ability card usable; does nothing when it already is.
  void AbilityCardButtonActive();

  /// Authored fields.
  static void Reflect(engine::Reflector<SkillCard>& r) {
    r.Field("cardType", &SkillCard::cardType)
        .Field("cardLevel", &SkillCard::cardLevel)
        .Field("cardId", &SkillCard::cardId)
        .Field("price", &SkillCard::price)
        .Field("isAbility", &SkillCard::isAbility)
        .Field("isActive", &SkillCard::isActive);
  }
};

}  // namespace game
