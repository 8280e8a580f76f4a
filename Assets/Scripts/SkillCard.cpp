/*
 * Runs one card in the player's hand: its face, its selection and its level steps. UseCard makes
 * it the selected card, returning the previous one to its row and recording the choice in both
 * Controller and GameManager. For ability cards, ChangeSprite charges the price and may switch the
 * card off, and AbilityCardButtonActive switches it on again. The isActive flag ties those two
 * together, while itr indexes the faces and colours that UpdateCard steps through.
 */
#include "Assets/Scripts/SkillCard.h"

#include <algorithm>
#include <string>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/TutorialData.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(SkillCard)

using engine::Vec3;

namespace {
constexpr float kSelectedScale = 1.15f;
constexpr float kScaleSeconds = 0.1f;
// Index into cardSprites, so an ability card needs at least four sprites to show its inactive
// face.
constexpr int kInactiveFace = 3;

void ScaleTo(engine::GameObject& o, float s) { engine::Tween::Scale(o, Vec3{s, s, s}, kScaleSeconds); }
}  // namespace

void SkillCard::Reflect(engine::Reflector<SkillCard>& r) {
  r.Field("cardType", &SkillCard::cardType)
      .Field("cardLevel", &SkillCard::cardLevel)
      .Field("cardId", &SkillCard::cardId)
      .Field("myButton", &SkillCard::myButton)
      .Field("skillImage", &SkillCard::skillImage)
      .Field("isAbility", &SkillCard::isAbility)
      .Field("price", &SkillCard::price)
      .Field("selectedParticle", &SkillCard::selectedParticle)
      .Field("selectedParticleAbility", &SkillCard::selectedParticleAbility)
      .Field("selectedParticles", &SkillCard::selectedParticles)
      .Field("isActive", &SkillCard::isActive)
      .Field("colors", &SkillCard::colors)
      .Field("itr", &SkillCard::itr)
      .Field("cardSprites", &SkillCard::cardSprites)
      .Field("activeAbilitySprite", &SkillCard::activeAbilitySprite)
      .Field("card", &SkillCard::card)
      .Field("priceText", &SkillCard::priceText)
      .Method("UseCard", &SkillCard::UseCard)
      .Method("UpdateCard", &SkillCard::UpdateCard)
      .Method("CombinedDestroy", &SkillCard::CombinedDestroy)
      .Method("AbilityCardButtonActive", &SkillCard::AbilityCardButtonActive)
      .Method("ChangeSprite", &SkillCard::ChangeSprite);
}

void SkillCard::OnCreate() {
  // Cards below the ultimate level take their face from itr; an ultimate card that starts active
  // keeps its authored face.
  if (cardLevel != Level::ultimate) {
    if (itr >= 0 && itr < static_cast<int>(cardSprites.size())) ShowFace(cardSprites[itr]);
    else engine::Log::Error("cards", "{0}: no card face for level step {1}", gameObject().Path(), itr);
  } else if (!isActive) {
    if (static_cast<int>(cardSprites.size()) > kInactiveFace) ShowFace(cardSprites[kInactiveFace]);
    else engine::Log::Error("cards", "{0}: the ability card has no inactive face", gameObject().Path());
  }
  if (auto* label = priceText.get()) label->SetText(std::to_string(price));
  GameManager* gm = Require(GameManager::Instance, "cards");
  // Comes after the inactive face has been set, so that a card with enough gems at the start ends
  // up showing the active one.
  if (gm && isAbility && gm->redGemsCount >= kAbilityGemsAtStart) AbilityCardButtonActive();
}

void SkillCard::ShowFace(const engine::Sprite* sprite) {
  if (auto* face = card.get()) face->sprite = sprite;
  if (auto* copy = skillImage.get()) copy->sprite = sprite;
}

void SkillCard::ShowHighlight(bool shown) { engine::SetShown(isAbility ? selectedParticleAbility : selectedParticle, shown); }

// The early returns all come before the selection changes, so a refused tap leaves the previously
// selected card in place.
void SkillCard::UseCard() {
  GameManager* gm = Require(GameManager::Instance, "cards");
  TutorialData* tutorial = gm ? gm->tutorialData.get() : nullptr;
  if (engine::Prefs::GetInt(TUTORIAL) == 0 && tutorial) {
    // While step 5 is open the tap advances the tutorial and still selects the card; only the last
    // branch below refuses it.
    if (!tutorial->step5Completed) {
      // Using a card completes the card lesson, which had slowed the game down.
      world().time().timeScale = 1;
      tutorial->CheckTutorialValues(tutorial->currentStep);
    } else if (!tutorial->step10Completed && engine::IsShown(tutorial->step10)) {
      engine::Log::Info("cards", "HERE");
      tutorial->CheckTutorialValues(tutorial->currentStep);
      engine::SetShown(gm->switchButton, true);
    } else if (tutorial->currentStep) {
      return;  // a message is waiting: cards wait with it
    }
  }
  // Only fire abilities are checked against the gems, and an exact match is enough: price 3 passes
  // with 3 gems and fails with 2.
  if (isAbility && cardType == CardType::Fire && gm && price > gm->redGemsCount) return;

  Controller* bow = Require(Controller::instance, "cards");
  // Must run before this card is erased from its list. If the same card is tapped twice, it is
  // pushed back here, then erased and highlighted again below, so it never stays in the row while
  // selected.
  if (bow && bow->selectedCard) {
    // The card chosen before goes back to its row and its record.
    engine::GameObject& before = *bow->selectedCard;
    ScaleTo(before, 1);
    if (SkillCard* other = before.GetComponent<SkillCard>()) {
      other->parentList->push_back(other);
      other->ShowHighlight(false);
    }
  }
  // A selected card takes no part in merges.
  std::erase_if(*parentList, [this](const engine::Ref<SkillCard>& c) { return c.get() == this; });

  // The same selection goes to Controller and GameManager; change both together, or they would
  // disagree on the chosen card.
  if (bow) {
    bow->useCard = true;
    bow->selectedCard = gameObject();
    bow->cardId = cardId;
  }
  if (gm) {
    gm->useCard = true;
    gm->SelectedCard = gameObject();
    gm->CardID = cardId;
  }
  ScaleTo(gameObject(), kSelectedScale);
  ShowHighlight(true);
  if (auto* audio = Require(AudioManager::instance, "cards")) audio->CardTap();
}

void SkillCard::ChangeSprite() {
  GameManager* gm = Require(GameManager::Instance, "cards");
  // Charged before the comparison, which therefore asks whether the gems left would pay for
  // another use: at price 3, 2 left turns the card off and 3 left keeps it on.
  if (gm) gm->RemoveRedGems(price);
  if (gm && price > gm->redGemsCount) {
    if (static_cast<int>(cardSprites.size()) > kInactiveFace) ShowFace(cardSprites[kInactiveFace]);
    if (auto* b = myButton.get()) b->SetEnabled(false);
    // Needed for AbilityCardButtonActive to work later, since it returns at once while this is
    // true.
    isActive = false;
  }
  ScaleTo(gameObject(), 1);
  engine::SetShown(selectedParticleAbility, false);
}

void SkillCard::AbilityCardButtonActive() {
  // Makes repeated calls harmless: an active card keeps its face and button as they are.
  if (isActive) return;
  ShowFace(activeAbilitySprite);
  isActive = true;
  if (auto* b = myButton.get()) b->SetEnabled(true);
}

void SkillCard::UpdateCard() {
  if (auto* b = myButton.get()) b->SetEnabled(true);
  // Moves the card up one step: from itr 0 and cardId 4 it goes to cardSprites[1] and cardId 5.
  // The ids of successive levels must therefore be consecutive. The id rises even when the face is
  // missing, which is only logged.
  itr += 1;
  if (itr < static_cast<int>(cardSprites.size())) ShowFace(cardSprites[itr]);
  else engine::Log::Error("cards", "{0}: no card face for level step {1}", gameObject().Path(), itr);
  cardId += 1;
  // With fewer colours than steps, the particles keep their last colour.
  if (auto* sparkles = selectedParticles.get(); sparkles && itr < static_cast<int>(colors.size()))
    sparkles->SetStartColor(colors[itr]);
}

// The object stays alive for another half second, so references to it do not empty at once.
void SkillCard::CombinedDestroy() { world().Destroy(gameObject(), 0.5f); }

}  // namespace game
