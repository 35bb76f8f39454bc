// Throws recorded while they fly, the best kept in its file, and played back in the world:
// whole launches on a data folder, through the game's own entry points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/ball/Ball.h"
#include "game/ball/BestThrowFile.h"
#include "game/ball/CameraBullet.h"
#include "game/ball/FlightRecorder.h"
#include "game/ball/FlightRecording.h"
#include "game/content/ResourceManager.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/FlightReplay.h"
#include "game/ui/UIManager.h"
#include "game/world/DestructFracture.h"
#include "game/world/DestructableItem.h"
#include "game/world/InteractionObject.h"
#include "tests/support/BootedGame.h"
#include "tests/support/ProfileSeed.h"

namespace {

namespace fs = std::filesystem;
using lt::FlightRecording;
using Rec = FlightRecording;

// The seeded profile and the launched game share this one clock, so both agree on what day it is.
constexpr const char* kClock = "2026-12-22T10:00:00";

// ---- the file form ----

// Every field different from its neighbours, so a swapped or dropped one shows.
FlightRecording Sample() {
    FlightRecording r;
    r.distance = 1234;
    r.worldPieces = 17;
    // The square term makes the change from frame to frame uneven: channel 2 holds 111 in frame 0
    // and 112 in frame 1, while channel 0 goes from 37 to 36. A form that stores differences is
    // thus tried with rises and falls.
    for (int i = 0; i < 200; ++i) {
        Rec::Frame f{};
        for (int c = 0; c < Rec::CHANNEL_COUNT; ++c)
            f[static_cast<size_t>(c)] = (c + 1) * 37 + i * (c % 5) - (i * i) % (c + 3);
        // Overwrites the formula with a plain 0 or 1 that changes every 30 frames: 0 for frames 0
        // to 29, 1 for 30 to 59.
        f[Rec::BIRD_ON] = (i / 30) % 2;
        r.frames.push_back(f);
    }
    // Two events share the number 4, so a form that lost the order of equals would fail the
    // comparison.
    r.events = {{0, Rec::EventKind::CloudMoved, 0, {1, -2, 3}},
                {4, Rec::EventKind::Sound, 9, {}},
                {4, Rec::EventKind::Smash, 11, {}},
                {150, Rec::EventKind::CoinPop, 750, {}}};
    // The inner lists differ in length, two entries and then one, so their sizes have to be stored
    // too.
    r.tiles = {{0, 2, 12800, {{true, {1, 2, 3}}, {false, {-4, 5, -6}}}},
               {120, 3, 61824, {{true, {7, 8, 9}}}}};
    return r;
}

TEST(FlightRecordingFile, ReadsBackExactly) {
    const FlightRecording r = Sample();
    const std::vector<uint8_t> bytes = lt::EncodeRecording(r);
    // Starts at a wrong value, so None afterwards proves that the decoder wrote it.
    lt::RecordingError why = lt::RecordingError::Damaged;
    const auto back = lt::DecodeRecording(bytes, &why);
    ASSERT_TRUE(back) << lt::RecordingErrorText(why);
    EXPECT_EQ(why, lt::RecordingError::None);
    EXPECT_EQ(*back, r);
}

TEST(FlightRecordingFile, RefusesWhatIsNotAWholeRecordingOfOurs) {
    const std::vector<uint8_t> good = lt::EncodeRecording(Sample());
    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>()> bytes;
        lt::RecordingError expected;
    };
    const Case cases[] = {
        {"empty", [] { return std::vector<uint8_t>{}; }, lt::RecordingError::NotARecording},
        {"a picture", [] { return std::vector<uint8_t>(64, 0xFF); }, lt::RecordingError::NotARecording},
        {"cut short",
         [&] {
             // The first half keeps the recognisable start, which is why the answer is Damaged and
             // not NotARecording.
             return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
         },
         lt::RecordingError::Damaged},
        {"header only", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 20); },
         lt::RecordingError::Damaged},
        {"one byte flipped",
         [&] {
             auto b = good;
             // Changes a single bit near the end, with the length left intact, so the content
             // itself has to be verified.
             b[b.size() - 3] ^= 0x10;
             return b;
         },
         lt::RecordingError::Damaged},
        {"a newer version",
         [&] {
             auto b = good;
             // Byte 4 carries the version. Nothing else is adjusted to suit, yet the answer must
             // be FutureVersion, so a newer recording is not mistaken for a broken one.
             b[4] = static_cast<uint8_t>(FlightRecording::VERSION + 1);
             return b;
         },
         lt::RecordingError::FutureVersion},
        {"version 0",
         [&] {
             auto b = good;
             // No recording has version 0, so it counts as damage and not as an old form.
             b[4] = 0;
             return b;
         },
         lt::RecordingError::Damaged},
    };
    for (const Case& c : cases) {
        // Starts at None, so a refusal that forgets to give its reason fails the second check.
        lt::RecordingError why = lt::RecordingError::None;
        EXPECT_FALSE(lt::DecodeRecording(c.bytes(), &why)) << c.name;
        EXPECT_EQ(why, c.expected) << c.name;
    }
}

// ---- whole launches ----

// What the flight did, seen by the test itself at every physics step.
class StepLog : public engine::Behaviour {
  public:
    // One position for each flown physics step, so index i here is frame i of the recording.
    std::vector<engine::Vector3> ball;
    std::vector<uint64_t> smashed;  // pieces in the order they were hit
    void Start() override { StartCoroutine(Watch()); }
    // Scans the three kinds of breakable piece, inactive ones included, and logs those whose count
    // has risen. Pieces hit in the same step are logged in scan order, not contact order; flight
    // and playback use the same scan, so their lists can still be compared.
    void NoteSmashes() {
        auto& w = gameObject().world();
        for (auto* f : w.FindObjectsOfType<lt::DestructFracture>(true))
            Note(f->instanceId(), f->exploded ? 1 : 0);
        for (auto* d : w.FindObjectsOfType<lt::DestructableItem>(true))
            Note(d->instanceId(), d->contacts);
        for (auto* io : w.FindObjectsOfType<lt::InteractionObject>(true))
            Note(io->instanceId(), io->contacts);
    }

  private:
    engine::Routine Watch() {
        for (;;) {
            // Resumes once per physics step, which keeps the log in step with the simulation and
            // not with drawn frames.
            co_await engine::WaitForFixedUpdate();
            auto* gm = lt::GameManager::Instance();
            lt::Ball* b = gm ? gm->ball.get() : nullptr;
            const bool flying = b && gm->isGameStarted() && b->gameObject().activeInHierarchy();
            // Between throws the flag is cleared, so the next flight is logged again.
            if (!flying) {
                done_ = false;
                continue;
            }
            if (done_) continue;
            // The position is stored before the stop is tested, so the step on which the ball
            // stops is still logged; later steps of that throw are skipped.
            ball.push_back(b->transform().position());
            NoteSmashes();
            if (b->stopSequences > 0) done_ = true;
        }
    }
    void Note(uint64_t id, int count) {
        // An unknown id starts at zero. Only a rise is logged, once however large: counts of 0, 1,
        // 1, 0, 1 log the piece twice. Storing the lower count after a reset is what lets a
        // restored piece be logged again.
        int& seen = counts_[id];
        if (count > seen) smashed.push_back(id);
        seen = count;
    }
    std::unordered_map<uint64_t, int> counts_;
    bool done_ = false;
};

// Runs the whole game on a data folder. A test seeds the profile first, then launches, throws and
// returns to the main screen; the helpers use fatal assertions and depend on that order.
class FlightReplayTest : public ::testing::Test, public testsupport::BootedGame {
  protected:
    FlightReplayTest() : BootedGame("replay") {}
    void SetUp() override {
        engine::Log::SetQuiet(true);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The game is missing if a test failed before launching, hence the test for null.
        if (game) game->Shutdown();
        game.reset();
    }

    // Has to run before Launch, which reads the profile from the folder. A best of 0 lets any real
    // throw become the new best.
    void Seed(int powerLevel, int best = 0) {
        lt::UserData u;
        u.powerLevel = powerLevel;
        u.levelPlayer = 20;
        u.bestDistance = best;
        testsupport::SeedLoggedInProfile(dir.string(), kClock, u);
    }

    void Launch(uint64_t seed) {
        options.seed = seed;
        options.clock = kClock;
        options.quiet = true;
        BootedGame::Launch();
        // A fatal assertion only leaves the function it stands in, so the failure must be checked
        // here before the game is used.
        if (HasFatalFailure()) return;
        log = game->world().CreateGameObject("StepLog")->AddComponent<StepLog>();
        ASSERT_TRUE(RunUntil(
            [] { return UI() && UI()->bootDone && UI()->igui && lt::FlightReplay::Instance(); }, 60));
        ASSERT_TRUE(RunUntil([] { return UI()->curState == lt::UIManager::STATES::MAIN; }, 30));
        Frames(30);
    }

    static lt::UIManager* UI() { return lt::UIManager::Instance(); }
    static lt::GameManager* GM() { return lt::GameManager::Instance(); }
    static lt::FlightRecorder* Recorder() { return lt::FlightRecorder::Instance(); }
    static lt::FlightReplay* Player() { return lt::FlightReplay::Instance(); }

    // Counts 30 frames to the second, so 60 seconds allows 1800 frames. The condition is tested
    // before each frame and once more after the last, so a change made by the final frame still
    // counts.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            if (done()) return true;
            game->Frame();
        }
        return done();
    }

    // A throw at `bar` to its end, then back to the main screen the plain way.
    void Throw(float bar) {
        log->ball.clear();
        log->smashed.clear();
        lt::InGameUI* hud = UI()->igui.get();
        // Fixing the bar makes the strength of the throw the test's choice instead of a matter of
        // timing.
        hud->FreezeBarAt(bar);
        hud->Throw();
        ASSERT_TRUE(RunUntil(
            [] {
                // A throw can end on either screen, depending on whether the player gained a
                // level.
                return UI()->curState == lt::UIManager::STATES::RESULT ||
                       UI()->curState == lt::UIManager::STATES::LEVELUP;
            },
            240));
        Frames(2);
    }
    void BackToMain() {
        // Gives up after 600 rounds of 10 frames. The state is read again for the second test, so
        // a level-up screen can move to the result and be closed in the same round.
        for (int i = 0; i < 600 && UI()->curState != lt::UIManager::STATES::MAIN; ++i) {
            if (UI()->curState == lt::UIManager::STATES::LEVELUP)
                UI()->StateUpdate(lt::UIManager::STATES::RESULT);
            if (UI()->curState == lt::UIManager::STATES::RESULT && GM()) GM()->EndGame();
            Frames(10);
        }
        ASSERT_EQ(UI()->curState, lt::UIManager::STATES::MAIN);
        Frames(60);
    }

    // A missing file gives an empty vector, so callers check for emptiness where the file must
    // exist.
    std::vector<uint8_t> FileBytes() const {
        std::ifstream in(dir / lt::BestThrowFile::FILE_NAME, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    StepLog* log = nullptr;
};

// A strong throw rides a bird, changes the light past 1000 m and smashes on its way; played
// back, the ball is where it flew at every step and ends where it ended, the same pieces fly
// apart in the same order, the bird carries it, the sky takes the colours it took; afterwards
// the game is as it was, and the next throw is an ordinary one.
TEST_F(FlightReplayTest, PlaybackRetracesTheFlight) {
    Seed(60);
    Launch(1);
    Throw(0.95f);
    lt::Ball* ball = GM()->ball.get();
    ASSERT_TRUE(ball);
    // These three conditions keep the playback checks meaningful: without a bird, a change of
    // light and a smash there would be nothing to compare.
    ASSERT_GE(ball->carries, 1) << "the throw should ride a bird";
    ASSERT_GE(GM()->distance(), 1000) << "the throw should pass a change of light";
    ASSERT_FALSE(log->smashed.empty()) << "the throw should smash something";
    const engine::Vector3 rest = ball->transform().position();
    ASSERT_TRUE(Recorder()->best());
    // Copied, together with the resting place and the smash list, because the playback and the
    // later throw change the originals.
    const FlightRecording r = *Recorder()->best();
    EXPECT_EQ(r.distance, GM()->distance());
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(r.frames.size(), log->ball.size());
    const std::vector<uint64_t> flightSmashes = log->smashed;
    // The kept file is the same recording.
    ASSERT_EQ(lt::DecodeRecording(FileBytes()), r);

    BackToMain();
    const std::string profileBefore = GM()->profile().ToJson();
    const int moneyHit = GM()->moneyHit();
    // A copy of the generator. At the end one number is drawn from the copy and one from the live
    // generator; they agree only if the playback has drawn none.
    engine::Random chanceBefore = game->world().random();
    lt::CameraBullet* rig = GM()->cam.get();
    const engine::Vector3 rigBefore = rig->transform().position();
    const engine::Color skyBefore = GM()->camC->backgroundColor;
    std::vector<float> tilesBefore;
    for (auto& t : lt::ResourceManager::Instance->environment)
        tilesBefore.push_back(t->transform().position().z);

    log->smashed.clear();
    ASSERT_TRUE(Player()->Play(r));
    // The log still remembers the flight's counts. Scanning the pieces once Play has set them up
    // brings those down, so the same hits register as rises again.
    log->NoteSmashes();
    // Positions are kept as whole multiples of 1 / POS_SCALE, so rounding costs up to half a unit;
    // the remaining 0.1 allows for float error.
    const float tolerance = 0.6f / Rec::POS_SCALE;
    bool birdSeen = false, skyChanged = false;
    for (size_t i = 0; i < r.frames.size(); ++i) {
        // Seeking step by step, without running frames, compares the ball with the flight at exact
        // steps.
        Player()->Seek(static_cast<double>(i));
        log->NoteSmashes();
        const engine::Vector3 at = Player()->puppet()->transform().position();
        ASSERT_NEAR(at.x, log->ball[i].x, tolerance) << "step " << i;
        ASSERT_NEAR(at.y, log->ball[i].y, tolerance) << "step " << i;
        ASSERT_NEAR(at.z, log->ball[i].z, tolerance) << "step " << i;
        // Looks at the real bird object, and only on steps where the recording says that it is
        // carrying.
        if (r.frames[i][Rec::BIRD_ON]) {
            birdSeen = birdSeen || ball->birdBoosting->activeInHierarchy();
        }
        skyChanged = skyChanged || !(GM()->camC->backgroundColor == skyBefore);
    }
    const engine::Vector3 end = Player()->puppet()->transform().position();
    EXPECT_NEAR(end.z, rest.z, tolerance);
    EXPECT_NEAR(end.y, rest.y, tolerance);
    EXPECT_TRUE(birdSeen);
    EXPECT_TRUE(skyChanged);
    // Reaching the last step does not end the playback; it closes by itself during the frames run
    // next.
    EXPECT_TRUE(Player()->playing());
    RunUntil([] { return !Player()->playing(); }, 5);
    EXPECT_FALSE(Player()->playing());
    // The same pieces in the same order (the log saw them fly apart in the world).
    EXPECT_EQ(log->smashed, flightSmashes);

    // Nothing of the game moved.
    EXPECT_EQ(GM()->profile().ToJson(), profileBefore);
    EXPECT_EQ(GM()->moneyHit(), moneyHit);
    EXPECT_EQ(game->world().random().Range(0, 1 << 30), chanceBefore.Range(0, 1 << 30));
    EXPECT_EQ(rig->transform().position(), rigBefore);
    EXPECT_EQ(GM()->camC->backgroundColor, skyBefore);
    // Tile positions are compared exactly: they must be put back, not merely come close.
    for (size_t k = 0; k < tilesBefore.size(); ++k)
        EXPECT_EQ(lt::ResourceManager::Instance->environment[k]->transform().position().z, tilesBefore[k]);

    // The next throw flies and ends as usual, from the thrower's hand.
    Frames(10);
    Throw(0.3f);
    EXPECT_GT(GM()->distance(), 0);
    EXPECT_FALSE(log->ball.empty());
    // A first position near the start shows that the ball was not left where the playback ended.
    EXPECT_LT(log->ball.front().z, 5.0f);
}

// Only a throw past the best replaces the kept recording; the file survives a restart.
TEST_F(FlightReplayTest, OnlyANewBestReplacesTheKeptThrow) {
    Seed(1);
    Launch(3);
    Throw(0.5f);
    const int first = GM()->distance();
    ASSERT_TRUE(Recorder()->best());
    EXPECT_TRUE(Recorder()->lastIsBest());
    const std::vector<uint8_t> kept = FileBytes();
    ASSERT_FALSE(kept.empty());
    BackToMain();

    Throw(0.15f);
    // Guards the premise: the checks that follow only mean something if this throw really fell
    // short.
    ASSERT_LT(GM()->distance(), first);
    EXPECT_FALSE(Recorder()->lastIsBest());
    EXPECT_EQ(FileBytes(), kept);
    EXPECT_EQ(Recorder()->best()->distance, first);
    BackToMain();

    Throw(1.0f);
    ASSERT_GT(GM()->distance(), first);
    EXPECT_TRUE(Recorder()->lastIsBest());
    EXPECT_EQ(Recorder()->best()->distance, GM()->distance());
    // The bytes of the new best are kept for comparison after the restart.
    const std::vector<uint8_t> longer = FileBytes();
    EXPECT_NE(longer, kept);
    BackToMain();

    ASSERT_TRUE(game->Restart());
    // The restart builds the game anew, so the recorder is waited for and fetched again.
    ASSERT_TRUE(RunUntil([] { return Recorder() != nullptr; }, 30));
    ASSERT_TRUE(Recorder()->best());
    // Encoding what was loaded must give the same bytes as the file written before the restart.
    EXPECT_EQ(lt::EncodeRecording(*Recorder()->best()), longer);
}

// Yesterday's profile already holds a best from before recordings were kept: a shorter throw
// today is no new best and keeps nothing, and the watch control stays hidden.
TEST_F(FlightReplayTest, AStoredBestWithoutARecordingIsNotUndercut) {
    // A stored best of 5000 is far beyond what this weak player's throw reaches.
    Seed(1, 5000);
    Launch(3);
    EXPECT_FALSE(Recorder()->best());
    Throw(0.5f);
    EXPECT_FALSE(Recorder()->best());
    EXPECT_FALSE(fs::exists(dir / lt::BestThrowFile::FILE_NAME));
    BackToMain();
    // The control must exist but stay hidden, as there is nothing to watch.
    ASSERT_TRUE(Player()->watchMain);
    EXPECT_FALSE(Player()->watchMain->gameObject().activeInHierarchy());
}

// A kept file that does not read is set aside with its bytes; the game plays on without a
// recording, the watch control hidden, and the next best is kept again.
TEST_F(FlightReplayTest, ABrokenFileIsSetAsideAndTheGamePlaysOn) {
    std::vector<uint8_t> good = lt::EncodeRecording(Sample());
    std::vector<uint8_t> future = good;
    future[4] = static_cast<uint8_t>(FlightRecording::VERSION + 1);
    std::vector<uint8_t> flipped = good;
    // Flips four bits in the middle byte and leaves the start and the length as they were.
    flipped[good.size() / 2] ^= 0x55;
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> files = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() - 7))},
        {"damaged", flipped},
        {"future version", future},
        {"foreign",
         std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        // The previous round's game is closed before its folder is removed under it. Starting from
        // an empty folder also means that the set-aside file gets the number 1 in every round.
        if (game) game->Shutdown();
        fs::remove_all(dir);
        fs::create_directories(dir);
        Seed(1);
        {
            // The inner block closes the stream, so the bytes are on disk before the game starts
            // to read them.
            std::ofstream out(dir / lt::BestThrowFile::FILE_NAME, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        Launch(3);
        EXPECT_FALSE(Recorder()->best());
        EXPECT_FALSE(fs::exists(dir / lt::BestThrowFile::FILE_NAME));
        const fs::path aside = dir / (std::string(lt::BestThrowFile::FILE_NAME) + ".bad-1");
        ASSERT_TRUE(fs::exists(aside));
        // Equal size shows that the file was moved whole and not emptied or rewritten.
        EXPECT_EQ(fs::file_size(aside), bytes.size());
        ASSERT_TRUE(Player()->watchMain);
        EXPECT_FALSE(Player()->watchMain->gameObject().activeInHierarchy());
        // The seeded best is 0, so this throw is a new best and has to create the file again under
        // its usual name.
        Throw(0.5f);
        EXPECT_TRUE(Recorder()->best());
        EXPECT_TRUE(fs::exists(dir / lt::BestThrowFile::FILE_NAME));
    }
}

}  // namespace
