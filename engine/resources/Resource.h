#pragma once
// What the catalogue hands out: prefabs (code-built objects), text assets and audio clips.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class World;
class Transform;
class GameObject;

class Resource {
  public:
    enum class Kind { Prefab, TextAsset, AudioClip };

    virtual ~Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    Kind kind() const { return kind_; }
    // Catalogue path without extension, in the spelling it was registered or found on disk.
    const std::string& path() const { return path_; }
    // Last segment of the path ("Result" for "Prefabs/UI/Result").
    const std::string& name() const { return name_; }

  protected:
    Resource(Kind kind, std::string path);

  private:
    Kind kind_;
    std::string path_;
    std::string name_;
};

const char* ToString(Resource::Kind kind);

// A template object: instantiating it runs the builder under a parent (see ResourceCatalogue::Instantiate).
class Prefab : public Resource {
  public:
    static constexpr Kind kKind = Kind::Prefab;
    // Creates the object (and its children) under parent and returns its root.
    using Builder = std::function<GameObject*(World&, Transform* parent)>;
    // Heavy, engine-free work (mesh data, parsing) that may run on the loader's worker thread.
    // It shares its output with the builder through captured state.
    using Prepare = std::function<void()>;

    Prefab(std::string path, Builder builder, Prepare prepare = {});

    const Builder& builder() const { return builder_; }
    bool hasPrepare() const { return hasPrepare_; }
    // True once prepare has run (successfully or not) or when there is none. Thread-safe.
    bool prepared() const;
    // Runs prepare at most once, whichever thread gets there first; the other waits.
    // False with the reason in error when prepare threw (remembered: it is not retried).
    bool EnsurePrepared(std::string& error) const;

  private:
    struct PrepareState {
        std::mutex mutex;  // held while prepare runs
        Prepare fn;
        std::string error;  // written before done, fixed after
        // Readable without the mutex, so asking never waits for a running prepare.
        std::atomic<bool> done{false};
    };
    Builder builder_;
    bool hasPrepare_;
    // Shared so a worker can finish preparing even if the prefab is re-registered meanwhile.
    std::shared_ptr<PrepareState> prepare_;
};

// The contents of a text file under the assets folder (.txt, .json, .csv, ...).
class TextAsset : public Resource {
  public:
    static constexpr Kind kKind = Kind::TextAsset;
    TextAsset(std::string path, std::string text);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace engine
