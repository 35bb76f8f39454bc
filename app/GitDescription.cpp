#include "app/GitDescription.h"

#include "generated/GitDescription.h"  // LT_GIT_DESCRIPTION, from cmake/GitDescription.cmake

namespace app {

std::string GitDescription() {
    return LT_GIT_DESCRIPTION;
}

}  // namespace app
