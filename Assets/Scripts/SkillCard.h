#pragma once
// A battle card (element or ability). Its behaviour comes with the cards' own work.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class SkillCard : public engine::Behaviour {
 public:
  enum class CardType { Earth = 0, Water = 1, Fire = 2, Air = 3 };
  enum class Level { level1 = 0, level2 = 1, level3 = 2, ultimate = 3 };

  CardType cardType = CardType::Fire;
  Level cardLevel = Level::level1;
  int cardId = 0;
  int price = 0;
  /// The fire ability card: kept after its shot, paid in red gems.
  bool isAbility = false;

  /// After an ability shot: pays its price in red gems and keeps the card.
  void ChangeSprite();

  static void Reflect(engine::Reflector<SkillCard>& r);
};

}  // namespace game

// Scene data holds the numbers (the names are accepted too).
template <> struct engine::EnumNames<game::SkillCard::CardType> {
  static constexpr std::array<const char*, 4> names{"Earth", "Water", "Fire", "Air"};
  static constexpr const char* what = "card type";
  static constexpr bool numbers = true;
};
template <> struct engine::EnumNames<game::SkillCard::Level> {
  static constexpr std::array<const char*, 4> names{"level1", "level2", "level3", "ultimate"};
  static constexpr const char* what = "card level";
  static constexpr bool numbers = true;
};

inline void game::SkillCard::Reflect(engine::Reflector<SkillCard>& r) {
  r.Field("cardType", &SkillCard::cardType)
      .Field("cardLevel", &SkillCard::cardLevel)
      .Field("cardId", &SkillCard::cardId)
      .Field("price", &SkillCard::price)
      .Field("isAbility", &SkillCard::isAbility);
}
