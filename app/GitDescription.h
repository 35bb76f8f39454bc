#pragma once
// `git describe` of the clone the program was built from ("v1.0.0-3-g3aab205-dirty"), empty for
// a build from a source archive. Written at every build, so it follows new commits.
#include <string>

namespace app {

std::string GitDescription();

}  // namespace app
