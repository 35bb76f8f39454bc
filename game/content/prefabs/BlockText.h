#pragma once
// A sign's lettering in the world, built of boxes (BlockLetters) under its own object. The text
// may follow a source that changes at run time (a distance read-out); the boxes are rebuilt
// when it does, reusing the children already made.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lt {

class BlockText : public engine::Behaviour {
  public:
    std::string text;
    std::function<std::string()> follow;  // when set, read each frame; an empty answer keeps `fallback`
    std::string fallback;
    float cell = 0.2f;      // one grid cell, in local units
    float depth = 0.15f;    // thickness of the letters along z
    float maxWidth = 0.0f;  // when above 0, the cell shrinks so the widest line fits
    engine::Color color = engine::Color::White();

    // Lays the boxes out for `text` now (the text it shows is `shown()` after).
    void Rebuild();
    const std::string& shown() const { return shown_; }
    // The cell size the current text is drawn at.
    float cellUsed() const { return cellUsed_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    std::string shown_;
    float cellUsed_ = 0.0f;
    bool built_ = false;
};

}  // namespace lt
