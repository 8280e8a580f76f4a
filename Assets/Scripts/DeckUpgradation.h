#pragma once
// One entry of the main menu's deck: a collectible card's level, strength, the gain of its next
// upgrade, its copies against the copies needed, the price, and the upgrade button (or the greyed
// one with the not-enough messages). Everything shown is refreshed from the card's record.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class DeckUpgradation : public engine::Behaviour {
 public:
  static constexpr const char* COINS = "coins";

  /// Badge shown while this card can be upgraded.
  engine::ObjectRef notificationBadge;
  /// Id of the card this entry shows (`CardData::cardID`); must exist in the card list.
  int cardId = 0;
  /// The card's level, in decimal.
  engine::Ref<engine::ui::Text> cardLevelText;
  /// Bar of copies owned against copies needed (fill amount 0..1).
  engine::Ref<engine::ui::Image> cardFillImage;
  /// The same as "owned/needed".
  engine::Ref<engine::ui::Text> cardFillText;
  /// Price on the upgrade button.
  engine::Ref<engine::ui::Text> priceText;
  /// Price on the greyed upgrade button.
  engine::Ref<engine::ui::Text> DisablePriceText;
  /// Gain of the next upgrade, "(+N)".
  engine::Ref<engine::ui::Text> upgradeValue;
  /// The card's present strength.
  engine::Ref<engine::ui::Text> originalValue;
  /// The upgrade button, shown while the upgrade is possible.
  engine::ObjectRef activeButton;
  /// The greyed upgrade button, shown otherwise.
  engine::ObjectRef inactiveButton;
  /// Copies owned, copied from the record at each refresh.
  int totalCardsCollected = 0;
  /// Copies needed, copied from the record at each refresh.
  int totalCardsRequired = 0;
  /// Coins the upgrade costs, copied from the record at each refresh; what an upgrade charges.
  int price = 0;

  /// Refreshes every label, the bar, the buttons and the badge from the card's record.
  void GetAllData();
  /// The upgrade button: upgrades the card, charges the price shown, refreshes the whole deck.
  void UpgradeCard();
  /// The greyed button: the not-enough panel with the coins message, the cards message or both.
  void NotEnoughCoins();
  /// Same as GetAllData (for bindings).
  void Notification();

  /// The bar's fill for copies owned against needed: 0..1, and full when nothing is needed.
  static float FillFor(int collected, int required);

  static void Reflect(engine::Reflector<DeckUpgradation>& r) {
    r.Field("notificationBadge", &DeckUpgradation::notificationBadge)
        .Field("cardId", &DeckUpgradation::cardId)
        .Field("cardLevelText", &DeckUpgradation::cardLevelText)
        .Field("cardFillImage", &DeckUpgradation::cardFillImage)
        .Field("cardFillText", &DeckUpgradation::cardFillText)
        .Field("priceText", &DeckUpgradation::priceText)
        .Field("DisablePriceText", &DeckUpgradation::DisablePriceText)
        .Field("upgradeValue", &DeckUpgradation::upgradeValue)
        .Field("originalValue", &DeckUpgradation::originalValue)
        .Field("activeButton", &DeckUpgradation::activeButton)
        .Field("inactiveButton", &DeckUpgradation::inactiveButton)
        .Method("GetAllData", &DeckUpgradation::GetAllData)
        .Method("UpgradeCard", &DeckUpgradation::UpgradeCard)
        .Method("NotEnoughCoins", &DeckUpgradation::NotEnoughCoins)
        .Method("Notification", &DeckUpgradation::Notification);
  }
};

}  // namespace game
