#pragma once
// A battle card: a card of the card row (dealt by the generator) or the fire-ability card of the
// ability holder. Clicking it selects it: it grows, glows and arms the bow, so that the next shot
// is the card's own shot. Firing uses an ordinary card up; the fire-ability card stays and costs
// red gems per shot. Merging raises a card's level, which picks its face, its sparkle colour and
// the shot it fires.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class SkillCard;

/// One of the card generator's records: cards of one element and level, in dealing order. Shared
/// by the generator and every card it records, so a card can always find its way back.
using CardList = std::vector<engine::Ref<SkillCard>>;

class SkillCard : public engine::Behaviour {
 public:
  /// Preference key of the battle tutorial's end (0 while the tutorial battles run).
  static constexpr const char* TUTORIAL = "Tutorial";
  /// Red gems that make the ability card usable when it is created.
  static constexpr int kAbilityGemsAtStart = 5;

  /// The card's element.
  enum class CardType { Earth = 0, Water = 1, Fire = 2, Air = 3 };
  /// The card's level; merging three of a level makes one of the next. The fire ability is `ultimate`.
  enum class Level { level1 = 0, level2 = 1, level3 = 2, ultimate = 3 };

  /// Element; the fire ability is Fire. Authored.
  CardType cardType = CardType::Fire;
  /// Current level; the fire-ability card is ultimate. Authored.
  Level cardLevel = Level::level1;
  /// Index of this card's shot in the bow's allProjectiles; +1 at each level-up. Authored.
  int cardId = 0;
  /// The generator list that records this card; by default an empty list of its own.
  std::shared_ptr<CardList> parentList = std::make_shared<CardList>();
  /// The card's button; its click calls UseCard (scene data). Authored.
  engine::Ref<engine::ui::Button> myButton;
  /// A second image that always shows the card's face (its shadow). Authored.
  engine::Ref<engine::ui::Image> skillImage;
  /// The fire-ability card: kept after its shot, paid for in red gems.
  bool isAbility = false;
  /// Red gems per ability shot. Authored.
  int price = 0;
  /// Highlight of a selected ordinary card, hidden while it is not selected. Authored.
  engine::ObjectRef selectedParticle;
  /// Highlight of the selected ability card. Authored.
  engine::ObjectRef selectedParticleAbility;
  /// The card's sparkles; their start colour follows the level (colors[itr]). Authored.
  engine::Ref<engine::ParticleSystem> selectedParticles;
  /// The ability card can be used (active face, button enabled); default false.
  bool isActive = false;
  /// Sparkle colour per level step (index itr). Authored.
  std::vector<engine::Color> colors;
  /// Level steps taken: index into cardSprites and colors; default 0.
  int itr = 0;
  /// Card face per level step (0, 1, 2); entry 3 is the ability card's inactive face. Authored.
  std::vector<const engine::Sprite*> cardSprites;
  /// Face of the usable ability card. Authored.
  const engine::Sprite* activeAbilitySprite = nullptr;
  /// The card face. Authored.
  engine::Ref<engine::ui::Image> card;
  /// Shows `price` on the ability card; may be empty. Authored.
  engine::Ref<engine::ui::Text> priceText;

  /// In a merge now (the generator's bookkeeping): such a card is not taken into another merge.
  bool merging = false;
  /// Lifted out of the row by a merge, from `restPosition` (local, canvas units).
  bool lifted = false;
  engine::Vec3 restPosition{};

  void OnCreate() override;

  /// Selects this card: arms the bow with it (bound to myButton's click).
  void UseCard();
  /// Shows the next level: next face, next shot (cardId + 1), next sparkle colour.
  void UpdateCard();
  /// Destroys this card's object 0.5 s (scaled) from now: the end of its merge flight.
  void CombinedDestroy();
  /// Makes the ability card usable: active face, button enabled.
  void AbilityCardButtonActive();
  /// Pays for an ability shot just fired; turns the card off when the rest cannot pay the next.
  void ChangeSprite();

  /// Shows `sprite` on the face and on skillImage.
  void ShowFace(const engine::Sprite* sprite);
  /// Shows or hides the highlight of a selected card (the ability's own for the ability card).
  void ShowHighlight(bool shown);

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
