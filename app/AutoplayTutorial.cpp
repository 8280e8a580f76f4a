#include "app/AutoplayTutorial.h"

#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/TutorialData.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace app {

using engine::Vec2;

namespace {
using Ask = AutoplayTutorial::Ask;

// What each message asks (its words say so), by step number.
constexpr Ask kAsked[game::TutorialData::kSteps + 1] = {
    Ask::None,
    Ask::Tap,    // 1: welcome
    Ask::Aim,    // 2: drag back to aim
    Ask::Aim,    // 3: let go to shoot
    Ask::Tap,    // 4: the demon bar
    Ask::Touch,  // 5: tap the card
    Ask::Tap,    // 6: cards merge
    Ask::Tap,    // 7: red gems
    Ask::Touch,  // 8: tap the switch
    Ask::Tap,    // 9: the deck
    Ask::Touch,  // 10: tap the fire ability
    Ask::Tap,    // 11: the demon form
};

constexpr double kReadSeconds = 1.0;      // a message is read before it is answered
constexpr double kTapAfterSeconds = 2.3;  // a message to tap away stays up 2 s
constexpr double kRetrySeconds = 0.7;     // a tap that did nothing is tried again

// The centre of an element on the screen, pixels with y down.
Vec2 ScreenCentre(const engine::ui::RectTransform& rt, float screenHeight) {
  engine::Vec3 c[4];
  rt.GetWorldCorners(c);  // overlay canvas: pixels, y up
  return {(c[0].x + c[2].x) * 0.5f, screenHeight - (c[0].y + c[2].y) * 0.5f};
}
}  // namespace

bool AutoplayTutorial::SpotlightCentre(engine::GameObject& panel, Vec2& at) const {
  // The spotlight's hole is the panel's mask.
  auto* mask = panel.GetComponentInChildren<engine::ui::Mask>();
  auto* rt = mask ? mask->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rt) return false;
  at = ScreenCentre(*rt, static_cast<float>(world_.Get<engine::ui::UiSystem>().screen().height));
  return true;
}

bool AutoplayTutorial::BubbleCentre(engine::GameObject& panel, Vec2& at) const {
  auto* words = panel.GetComponentInChildren<engine::ui::Text>();
  auto* rt = words ? words->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rt) return false;
  at = ScreenCentre(*rt, static_cast<float>(world_.Get<engine::ui::UiSystem>().screen().height));
  return true;
}

Ask AutoplayTutorial::Next(Vec2& at) {
  // Only a battle has a battle manager; elsewhere there is no tutorial to answer.
  game::GameManager* gm = game::GameManager::Instance.get();
  game::TutorialData* tutorial = gm ? gm->tutorialData.get() : nullptr;
  if (!tutorial || !tutorial->gameObject().activeInHierarchy()) return Ask::None;
  int step = 0;
  for (int n = 1; n <= game::TutorialData::kSteps && !step; ++n)
    if (engine::IsShown(tutorial->Panel(n))) step = n;
  if (!step) {
    shown_ = {};
    return Ask::None;
  }
  engine::GameObject& panel = *tutorial->Panel(step);
  double now = world_.time().realtimeSinceStartup;
  if (!(panel.handle() == shown_)) {
    shown_ = panel.handle();
    shownSince_ = now;
    lastAnswer_ = -1;
  }
  double up = now - shownSince_;
  if (up < kReadSeconds || (lastAnswer_ >= 0 && now - lastAnswer_ < kRetrySeconds)) return Ask::Wait;

  switch (kAsked[step]) {
    case Ask::Tap:
      if (up < kTapAfterSeconds || !BubbleCentre(panel, at)) return Ask::Wait;
      break;
    case Ask::Touch:
      // Once what the spotlight shows takes a tap (a row still turning in does not).
      if (!SpotlightCentre(panel, at) || !world_.Get<engine::ui::UiSystem>().ButtonAt(at)) return Ask::Wait;
      break;
    case Ask::Aim:
      return Ask::Aim;
    default:
      return Ask::Wait;
  }
  lastAnswer_ = now;
  return kAsked[step];
}

}  // namespace app
