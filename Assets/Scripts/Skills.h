#pragma once
// The card generator of the battle: deals a card into the card row every few seconds of real
// time (the countdown shows as a number and a filling bar), records the cards by element and
// level, and merges three equal cards into one of the next level: two fly into the first and
// vanish, the first goes up a level.
#include <memory>
#include <vector>

#include "Assets/Scripts/SkillCard.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/core/Routine.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

/// The card generator on GameManager::skillCardGenerator.
class Skills : public engine::Behaviour, public engine::Reporter {
 public:
  /// Seconds of every countdown after the first.
  static constexpr float kSecondsPerCard = 6;
  /// Cards the row holds; a deal into a full row is skipped.
  static constexpr int kRowSize = 6;

  /// The dealing routine running now (at most one), or none.
  engine::RoutineHandle cardGenerator;
  /// The countdown: whole seconds left. Authored.
  engine::Ref<engine::ui::Text> cardTimer;
  /// Seconds per card: authored for the first countdown, then kSecondsPerCard after every deal.
  float timer = kSecondsPerCard;
  /// Real seconds of the current countdown so far.
  float elapsed = 0;
  /// The card row; dealt cards become its children. Authored.
  engine::ObjectRef myBg;
  /// The countdown bar (fill amount 0..1). Authored.
  engine::Ref<engine::ui::Image> fillImage;
  /// Lays the row out; switched off while a merge lifts its cards. Authored.
  engine::Ref<engine::ui::GridLayoutGroup> grid;
  /// The card dealt each time (a SkillCard: fire, level 1). Authored.
  engine::ObjectRef waterLevel1CardTemplate;
  /// Where the two merged cards fly, drawn under the row's cards so they vanish into the one
  /// they join; the row's parent when empty. Authored.
  engine::ObjectRef flightLayer;
  /// Recorded Fire cards at level 1, 2 and 3 (the names keep the designer's "water").
  std::shared_ptr<CardList> waterLevel1Cards = std::make_shared<CardList>(),
                            waterLevel2Cards = std::make_shared<CardList>(),
                            waterLevel3Cards = std::make_shared<CardList>();
  /// Recorded Air cards at level 1, 2 and 3; they never merge.
  std::shared_ptr<CardList> airLevel1Cards = std::make_shared<CardList>(),
                            airLevel2Cards = std::make_shared<CardList>(),
                            airLevel3Cards = std::make_shared<CardList>();

  /// Times dealing was started (StartGeneratingCard calls).
  int dealingStarts = 0;
  /// Cards dealt into the row (the tutorial's three included).
  int cardsDealt = 0;
  /// Merges completed (three cards became one).
  int merges = 0;

  void OnEnabled() override;

  /// Starts dealing: a card at the end of every countdown until the generator is hidden.
  void StartGeneratingCard();
  /// The dealing routine: counts one countdown down on real time, then deals.
  engine::Routine cardLoader();
  /// Deals one card into the row (none into a full row) and starts the next countdown.
  void CreateCard();
  /// Records a card in the list of its element and level; a third level-1 Fire card starts a merge.
  void AddCardToList(SkillCard& card);
  /// Starts a merge of the first three cards of `cardList`.
  void UpgradeCards(std::shared_ptr<CardList> cardList);
  /// Merge step: the survivor settles back into the row; then the grid lays the row out again.
  void ReturnCard(engine::GameObject& obj);
  /// Merge step: `obj` (the card at cardList[id]) flies into cardList[0] (to its place in the
  /// row) and is destroyed there.
  void CombineCards(engine::GameObject& obj, const CardList& cardList, int id);
  /// Merge step: lifts a card out of the row and switches its button off.
  void Animation(engine::GameObject& obj);
  /// Deals the tutorial's three cards at once (they merge), with the countdown stopped.
  void CreateCardForTutorial();

  /// Cards in the row now.
  int CardsInRow() const;
  /// Merges started and not finished.
  int MergesInProgress() const { return static_cast<int>(merges_.size()); }

  void Report(engine::Json& out) const override;

  static void Reflect(engine::Reflector<Skills>& r);

 private:
  /// A merge: the three cards taken (survivor first) and how far it got. Kept outside its routine
  /// so that a merge held by hiding the generator (pause) goes on when it is shown again.
  struct Merge {
    enum class Stage { Waiting, Lifted, Upgraded };
    std::shared_ptr<CardList> list;
    engine::Ref<SkillCard> cards[3];
    Stage stage = Stage::Waiting;
    engine::RoutineHandle routine;
  };

  engine::Routine UpgradingAnimation(std::shared_ptr<Merge> merge);
  bool TakeThree(Merge& merge);
  void Finish(Merge& merge, bool merged);
  void EnableGrid();
  void UpgradeLevel(SkillCard& card);
  void ChangeList(SkillCard& card);
  std::shared_ptr<CardList> ListFor(const SkillCard& card) const;
  void ShowCountdown();

  std::vector<std::shared_ptr<Merge>> merges_;
};

}  // namespace game
