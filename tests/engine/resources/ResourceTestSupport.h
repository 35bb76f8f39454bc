/*
 * Gives a test its own folder on disk and its own World, both gone when the test ends. SetUp
 * builds the World and an empty assets folder. A test then writes files through WriteAsset, calls
 * UseAssets to index them and loads through cat(). Warned searches the recent log, which SetUp
 * clears so that messages from an earlier test do not count.
 */
#pragma once
// A temporary assets folder and a world for the resource tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceCatalogue.h"

namespace restest {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "lt_resources_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so tmpl holds the real folder name only after this
        // call.
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    void Write(const std::string& rel, const std::string& bytes) const {
        const fs::path file = path_ / rel;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

  private:
    fs::path path_;
};

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::ClearRecent();
        world = std::make_unique<engine::World>();
        fs::create_directories(AssetsRoot());
    }
    engine::ResourceCatalogue& cat() { return world->resources(); }
    fs::path AssetsRoot() const { return tmp.path() / "assets"; }
    void WriteAsset(const std::string& rel, const std::string& bytes) const {
        tmp.Write("assets/" + rel, bytes);
    }
    // Writes the files, then indexes the folder.
    void UseAssets() { ASSERT_TRUE(cat().SetAssetsRoot(AssetsRoot())); }
    static bool Warned(const std::string& needle) {
        for (auto& line : engine::Log::Recent())
            if (line.find(needle) != std::string::npos) return true;
        return false;
    }

    // Declared before world so that it is destroyed after it: the worker is joined before its
    // files disappear.
    TempDir tmp;
    std::unique_ptr<engine::World> world;
};

}  // namespace restest
