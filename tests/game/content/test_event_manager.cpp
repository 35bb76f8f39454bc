// The seasonal event file: which record is in force, and which folders it dresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/resources/ResourceCatalogue.h"
#include "game/content/EventManager.h"
#include "game/content/ResourceManager.h"
#include "game/core/Vessa.h"
#include "game/ui/UIManager.h"
#include "tests/support/TestWorld.h"

namespace {

using lt::EventManager;
using EVENT = EventManager::EVENT;

// Runs the event manager beside live UI and resource managers, whose three folder strings are what
// an event changes. Cases either pass text straight to Apply or put a file under the assets root
// and go through Init.
class SeasonalEvent : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        {
            engine::World other;  // singletons start afresh for this world
            (void)EventManager::applicationIsQuitting();
            (void)lt::UIManager::applicationIsQuitting();
        }
        world.BeginBuild();
        rm = Object("ResourceManager")->AddComponent<lt::ResourceManager>();
        // Set before EndBuild, so the manager already has the value when the build is closed.
        rm->bootOnStart = false;
        world.EndBuild();
        ui = lt::UIManager::Instance();
        events = EventManager::Instance();
        lt::Vessa::isDebugBuild = true;
        lt::Vessa::ClearRecentInfo();
    }
    // The flag is static and would otherwise stay on for the tests that run after this one.
    void TearDown() override { lt::Vessa::isDebugBuild = false; }
    // Back to how the scene starts: the default folders, no event read.
    void Fresh() {
        ui->PATH = "Prefabs/UI/";
        rm->ENVIRONMENT_PATH = "Prefabs/Environment/";
        rm->PATH_BOOSTING = "Prefabs/Environment/BoostingBirdParents";
        events->currentEvent = EVENT::NONE;
        events->currEvent.reset();
        lt::Vessa::ClearRecentInfo();
    }
    // Requires all three folders to have changed. If just some had, both this and Normal would be
    // false, which is why the cases check the two separately.
    bool Snowy() const {
        return ui->PATH == "Prefabs/UI/Snow/" && rm->ENVIRONMENT_PATH == "Prefabs/Environment/Snow/" &&
               rm->PATH_BOOSTING == "Prefabs/Environment/Snow/BoostingBirdParents";
    }
    bool Normal() const {
        return ui->PATH == "Prefabs/UI/" && rm->ENVIRONMENT_PATH == "Prefabs/Environment/" &&
               rm->PATH_BOOSTING == "Prefabs/Environment/BoostingBirdParents";
    }
    // Counts exact matches since the last ClearRecentInfo, so a case must clear the lines before
    // the step it measures.
    int NoEventLines() const {
        const auto lines = lt::Vessa::RecentInfo();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "no event loaded"));
    }
    lt::ResourceManager* rm = nullptr;
    lt::UIManager* ui = nullptr;
    EventManager* events = nullptr;
};

TEST_F(SeasonalEvent, TheLastEntryDecidesAndOnlyChristmasChangesTheFolders) {
    struct Case {
        const char* file;
        EVENT event;
        bool snowy;
        int noEventLines;
    };
    // Types 1 then 0 give NONE, while 0 then 1 give CHRISTMAS, as only the last entry counts. The
    // line is logged for an empty list or a null last entry; an entry without a type, or text that
    // does not parse, gives NONE silently. Type 7 is kept as the current event but leaves the
    // folders alone.
    const Case cases[] = {
        {R"({"in_game_events":[]})", EVENT::NONE, false, 1},
        {R"({"in_game_events":[{"type":1},{"type":0}]})", EVENT::NONE, false, 0},
        {R"({"in_game_events":[{"type":0},{"type":1}]})", EVENT::CHRISTMAS, true, 0},
        {R"({"in_game_events":[{"type":7}]})", static_cast<EVENT>(7), false, 0},
        // An absent last entry selects nothing: the shop must not sort for a season the world
        // is not dressed for.
        {R"({"in_game_events":[{"type":1},null]})", EVENT::NONE, false, 1},
        {R"({"in_game_events":[{}]})", EVENT::NONE, false, 0},
        {"", EVENT::NONE, false, 0},
        {R"({"in_game_events":{"type":1}})", EVENT::NONE, false, 0},
        {"\xff\xfe{not json", EVENT::NONE, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The cases share one set of managers, so folders changed by a snowy case would otherwise
        // carry over into the next.
        Fresh();
        events->Apply(c.file);
        EXPECT_EQ(events->currentEvent, c.event);
        EXPECT_EQ(events->GetCurrentEvent(), c.event);
        EXPECT_EQ(Snowy(), c.snowy);
        EXPECT_EQ(Normal(), !c.snowy);
        EXPECT_EQ(NoEventLines(), c.noEventLines);
    }
}

TEST_F(SeasonalEvent, TheBootRoutineReadsTheShippedFileBeforeTheFirstPanelLoads) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("lt-event-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "raw_data");
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before Init can read it.
    std::ofstream(dir / "raw_data" / "in_game_events.json") << R"({"in_game_events":[{"type":1}]})";
    world.resources().SetAssetsRoot(dir);
    events->Init();
    ui->Init();  // started after the event routine, as at start-up
    EXPECT_TRUE(Normal()) << "nothing is read before the first physics step";
    Frames(1);
    EXPECT_TRUE(events->initDone);
    EXPECT_TRUE(Snowy());
    EXPECT_EQ(events->currentEvent, EVENT::CHRISTMAS);
    std::filesystem::remove_all(dir);
}

TEST_F(SeasonalEvent, AMissingFileKeepsTheNormalDressWithoutALine) {
    world.resources().SetAssetsRoot(std::filesystem::temp_directory_path() / "lt-no-such-assets");
    events->Init();
    Frames(2);
    // The flag is set even when there is no file, so code waiting for it can go on.
    EXPECT_TRUE(events->initDone);
    EXPECT_EQ(events->currentEvent, EVENT::NONE);
    EXPECT_TRUE(Normal());
    // A missing file is not treated like an empty list, which would log one line.
    EXPECT_EQ(NoEventLines(), 0);
}

TEST(ShippedEventFile, LeavesChristmasOff) {
    // Reads the file in the source tree itself, so an edit to the shipped data that turns the
    // season on fails here.
    std::ifstream in(std::string(LT_SOURCE_DIR) + "/assets/raw_data/in_game_events.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto parsed = lt::ParseInGameEvents(text);
    ASSERT_TRUE(parsed);
    // back() on an empty list is undefined, and a list may hold null entries, so both are ruled
    // out before the type is read. Checking the last entry is enough, because it alone decides.
    ASSERT_FALSE(parsed->in_game_events.empty());
    ASSERT_TRUE(parsed->in_game_events.back());
    EXPECT_EQ(parsed->in_game_events.back()->type, 0);
}

}  // namespace
