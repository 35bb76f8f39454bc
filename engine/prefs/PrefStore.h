#pragma once
// Key-value preferences. (Stub: filled in by the preferences work.)
#include <memory>
#include <string>
namespace engine {
class PrefStore {
public:
    static std::unique_ptr<PrefStore> InMemory();
    virtual ~PrefStore() = default;
};
}  // namespace engine
