#include "Assets/Scripts/TutorialData.h"

#include "Assets/Scripts/Controller.h"
#include "platform/core/World.h"

namespace game {

THRONE_COMPONENT(TutorialData)

void TutorialData::Reflect(engine::Reflector<TutorialData>& r) {
  r.Field("step1", &TutorialData::step1)
      .Field("step2", &TutorialData::step2)
      .Field("step3", &TutorialData::step3)
      .Field("step4", &TutorialData::step4)
      .Field("step5", &TutorialData::step5)
      .Field("step6", &TutorialData::step6)
      .Field("step7", &TutorialData::step7)
      .Field("step8", &TutorialData::step8)
      .Field("step9", &TutorialData::step9)
      .Field("step10", &TutorialData::step10)
      .Field("step11", &TutorialData::step11)
      .Method("Load5", &TutorialData::Load5);
}

void TutorialData::CheckTutorialValues(engine::ObjectRef obj) { checkRequests.push_back(obj); }
void TutorialData::LoadStep11() { ++step11Loads; }
void TutorialData::Step6Load() { ++step6Loads; }

void TutorialData::Step5Load() { Invoke("Load5", 0.2f); }

void TutorialData::Load5() {
  StartRoutine(AddWait());
  engine::SetShown(step5, true);
  currentStep = step5;
  stopController = true;
  world().time().timeScale = 0.25f;
  FirstCardUsed = true;
}

engine::Routine TutorialData::AddWait() {
  if (auto* bow = Controller::instance.get()) bow->isPressing = false;
  co_await engine::WaitRealSeconds{2};
  if (auto* bow = Controller::instance.get()) bow->isPressing = true;
}

}  // namespace game
