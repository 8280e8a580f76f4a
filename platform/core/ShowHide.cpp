/*
 * Passes ShowHide to the component macro; its behaviour is inline in the header.
 */
#include "platform/core/ShowHide.h"

namespace engine {
THRONE_COMPONENT(ShowHide)
}
