/*
 * Registers the recording tutorial so scene JSON can create it by type name.
 */
#include "TutorialDouble.h"

THRONE_COMPONENT(RecordingTutorial)
