#include "Assets/Scripts/TutorialData.h"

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
      .Field("step11", &TutorialData::step11);
}

void TutorialData::CheckTutorialValues(engine::ObjectRef obj) { checkRequests.push_back(obj); }
void TutorialData::LoadStep11() { ++step11Loads; }
void TutorialData::Step6Load() { ++step6Loads; }

}  // namespace game
