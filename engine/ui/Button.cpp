/*
 * A click takes effect only while the button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
    if (!IsActive() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
