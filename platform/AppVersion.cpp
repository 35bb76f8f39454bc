#include "platform/AppVersion.h"

namespace platform {

const char* AppVersion() {
    return LT_VERSION;  // set on this file alone by platform/CMakeLists.txt
}

}  // namespace platform
