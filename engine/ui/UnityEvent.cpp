/*
 * Logs listener failures here, so the UnityEvent template header needs no Log.h.
 */
#include "engine/ui/UnityEvent.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void ReportListenerFailure(const char* what) {
    Log::Error(std::string("UI event listener failed: ") + what);
}

}  // namespace engine::detail
