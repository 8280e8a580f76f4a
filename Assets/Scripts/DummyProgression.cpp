/*
 * Applies the component macro to DummyProgression, whose data lives in its header.
 */
#include "Assets/Scripts/DummyProgression.h"

namespace game {
THRONE_COMPONENT(DummyProgression)
}
