#include "game/content/PreLoader.h"

namespace lt::OurUtil {

engine::Routine PreLoader::Load(std::string, std::string, Act, engine::Transform*, bool) { co_return; }
engine::Routine PreLoader::Load(std::string, std::string, Act, engine::Transform*, bool, bool) { co_return; }
engine::Routine PreLoader::Load(std::string, std::string, Act, bool, bool) { co_return; }
engine::Routine PreLoader::Load(std::string, std::string, Act, bool) { co_return; }

}  // namespace lt::OurUtil
