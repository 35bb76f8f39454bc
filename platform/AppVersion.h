#pragma once
// The program's version, the one number the package, its AppStream data, `--version` and the
// analytics' app version all show. It is the project version set in the top CMakeLists.txt.

namespace platform {

const char* AppVersion();

}  // namespace platform
