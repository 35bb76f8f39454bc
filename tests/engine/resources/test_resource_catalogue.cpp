/*
 * Runs the resource catalogue of a real World against files in a temporary folder and prefabs
 * registered as code. Synchronous loads return their result directly. Asynchronous ones have two
 * stages: a worker thread does the slow part, then Poll, called directly or by world->Step,
 * completes requests and runs handlers on the calling thread. Tests therefore call WaitUntilIdle
 * before Poll when a result needs the worker, and hold the worker with promises when they must
 * observe a load halfway.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/engine/resources/WavBytes.h"

namespace {

using namespace engine;
using restest::ResourcesTest;

// Keeps the list's order, so a comparison checks the sorting as well as the content. Entries are
// dereferenced and must not be null.
template <class T>
std::vector<std::string> Paths(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::string> out;
    for (auto& r : list)
        out.push_back(r->path());
    return out;
}

Prefab::Builder NamedObject(const std::string& name) {
    // Captures the name by value because the builder is stored and runs long after this function
    // has returned.
    return [name](World& w, Transform* parent) { return w.CreateGameObject(name, parent); };
}

// ---- lookup ----

TEST_F(ResourcesTest, LookupIgnoresCaseAndSeparatorSpelling) {
    WriteAsset("Sounds/SFX/Bounce.wav", wavtest::Mono16(8000, {1, 2}));
    UseAssets();
    ASSERT_TRUE(cat().RegisterPrefab("Prefabs/VFX/bounce", NamedObject("bounce")));

    auto prefab = cat().Load("Prefabs/VFX/bounce");
    ASSERT_TRUE(prefab);
    // Between them these vary letter case, use backslashes, double a slash, insert a "." segment
    // and end with a slash. All must reduce to the same key.
    for (const char* spelling : {"Prefabs/Vfx/bounce", "prefabs\\vfx\\BOUNCE", "Prefabs//VFX/./bounce/"}) {
        SCOPED_TRACE(spelling);
        EXPECT_TRUE(cat().Has(spelling));
        // Compares pointers: the lookup has to return the same object, not an equal one.
        EXPECT_EQ(cat().Load(spelling), prefab);
    }
    auto clip = cat().Load<AudioClip>("sounds/sfx/BOUNCE");
    ASSERT_TRUE(clip);
    // The resource keeps the spelling found on disk.
    EXPECT_EQ(clip->path(), "Sounds/SFX/Bounce");
    EXPECT_EQ(clip->name(), "Bounce");
    EXPECT_FALSE(cat().Has("Sounds/SFX/Bounce.wav"));  // no extension in resource paths
    // Neither a shortened name nor a folder on the way to a resource counts as a resource.
    EXPECT_FALSE(cat().Has("Prefabs/VFX/bounc"));
    EXPECT_FALSE(cat().Has("Prefabs/VFX"));
}

TEST_F(ResourcesTest, SyncLoadsTextAssetsAndClipsFromTheAssetsFolder) {
    WriteAsset("raw_data/in_game_events.json", "{\"in_game_events\":[]}");
    // The literal is split after the byte order mark because a hex escape takes in as many hex
    // digits as follow, and the "a" of "a.json" is one.
    WriteAsset("DB/dbs.txt",
               "\xEF\xBB\xBF"
               "a.json|B_Achievements\n");
    WriteAsset("Sounds/SFX/bounce.wav",
               wavtest::Riff({wavtest::Fmt(1, 2, 22050, 16),
                              wavtest::Chunk("data", wavtest::Pcm16({10, -10, 20, -20}))}));
    WriteAsset("Textures/ball.png", "not a resource kind");
    UseAssets();

    auto events = cat().Load<TextAsset>("raw_data/in_game_events");
    ASSERT_TRUE(events);
    EXPECT_EQ(events->text(), "{\"in_game_events\":[]}");
    EXPECT_EQ(events->name(), "in_game_events");
    auto dbs = cat().Load<TextAsset>("DB/dbs");
    ASSERT_TRUE(dbs);
    EXPECT_EQ(dbs->text(), "a.json|B_Achievements\n") << "byte order mark is dropped";

    auto clip = cat().Load<AudioClip>("Sounds/SFX/bounce");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    // Four values over two channels make two frames.
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{10, -10, 20, -20}));
    // Loaded once: the same clip object comes back.
    EXPECT_EQ(cat().Load("Sounds/SFX/bounce"), clip);

    EXPECT_FALSE(cat().Load<AudioClip>("DB/dbs")) << "typed load filters by kind";
    EXPECT_FALSE(cat().Has("Textures/ball"));
}

TEST_F(ResourcesTest, OnePathMayNameAPrefabATextAndAClip) {
    WriteAsset("Things/x.txt", "text");
    WriteAsset("Things/x.wav", wavtest::Mono16(8000, {3}));
    UseAssets();
    // Registered after the folder was indexed and in a different case, yet it joins the same path
    // as the two files.
    cat().RegisterPrefab("Things/X", NamedObject("x"));

    auto any = cat().Load("things/x");
    ASSERT_TRUE(any);
    EXPECT_EQ(any->kind(), Resource::Kind::Prefab) << "a registered prefab comes first";
    auto text = cat().Load<TextAsset>("things/x");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "text");
    auto clip = cat().Load<AudioClip>("things/x");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->pcm(), std::vector<int16_t>{3});

    // Removing the prefab uncovers the files that share its path, so the untyped load below falls
    // through to them.
    EXPECT_TRUE(cat().UnregisterPrefab("THINGS/x"));
    EXPECT_EQ(cat().Load("things/x")->kind(), Resource::Kind::TextAsset)
        << "files sort by name: .txt before .wav";
}

TEST_F(ResourcesTest, MissingPathsLoadNothingAndStayQuiet) {
    UseAssets();
    EXPECT_FALSE(cat().Load("Prefabs/VFX/none"));
    EXPECT_FALSE(cat().Load<TextAsset>("raw_data/none"));
    EXPECT_FALSE(cat().Load(""));
    EXPECT_FALSE(cat().Has("Prefabs/VFX/none"));
    EXPECT_TRUE(cat().LoadAll("Nothing/Here").empty());
    // The log was cleared in SetUp, so this also requires that creating the World and indexing an
    // empty folder log nothing.
    EXPECT_TRUE(Log::Recent().empty()) << "the game logs its own warning for a missing resource";
}

TEST_F(ResourcesTest, FilesAddedLaterAppearAfterRefresh) {
    UseAssets();
    WriteAsset("DB/late.txt", "late");
    // The catalogue answers from the index built by SetAssetsRoot, not from the disk, so the new
    // file stays unknown until Refresh.
    EXPECT_FALSE(cat().Has("DB/late"));
    cat().Refresh();
    ASSERT_TRUE(cat().Load<TextAsset>("DB/late"));
}

TEST_F(ResourcesTest, ABadAssetsFolderIsRefusedWithAWarning) {
    EXPECT_FALSE(cat().SetAssetsRoot(tmp.path() / "does-not-exist"));
    EXPECT_TRUE(Warned("is not a directory"));
    // With the root refused there are no files to look up, and lookups must still answer instead
    // of failing.
    EXPECT_FALSE(cat().Has("anything"));
}

TEST_F(ResourcesTest, PathsThatEscapeTheAssetsFolderAreRefused) {
    // This file really exists one level above the assets folder. A load that returns nothing is
    // then due to the refusal, not to a missing file.
    tmp.Write("secret.txt", "do not read");
    tmp.Write("assets/DB/dbs.txt", "ok");
    UseAssets();
    const std::string absolute = (tmp.path() / "secret").string();
    // Three ways out: climbing at once, climbing after entering a real folder, and an absolute
    // path.
    for (const std::string& path : {std::string("../secret"), std::string("DB/../../secret"), absolute}) {
        SCOPED_TRACE(path);
        // Cleared on each round so that the warning from one path cannot satisfy the check for the
        // next.
        Log::ClearRecent();
        EXPECT_FALSE(cat().Load(path));
        EXPECT_TRUE(Warned("refused path")) << "refusal is logged";
        EXPECT_FALSE(cat().Has(path));
        EXPECT_TRUE(cat().LoadAll(path).empty());
        // With the extension added this names the existing file exactly. Poll follows without
        // WaitUntilIdle because a refused request needs no work from the worker.
        auto req = cat().ReadText(path + ".txt");
        cat().Poll();
        EXPECT_TRUE(req->isDone());
        EXPECT_FALSE(req->asset());
        EXPECT_FALSE(cat().RegisterPrefab(path, NamedObject("x")));
    }
}

// ---- prefabs ----

// Records what it saw when the engine woke it.
class WiredProbe : public Behaviour {
  public:
    // A builder sets power, target and events only after AddComponent has returned. Awake sees
    // them only if it is held back until the builder is done.
    int power = 0;
    Ref<GameObject> target;
    std::vector<std::string>* events = nullptr;
    // Starts at -1, which differs from the default power of 0, so a test can tell "Awake has not
    // run" from "Awake ran before wiring".
    int powerInAwake = -1;
    bool targetInAwake = false;
    std::string parentInAwake;

    void Awake() override {
        powerInAwake = power;
        targetInAwake = static_cast<bool>(target);
        parentInAwake = gameObject().parent() ? gameObject().parent()->name() : "";
        if (events) events->push_back("Awake");
    }
    void OnEnable() override {
        if (events) events->push_back("OnEnable");
    }
};

TEST_F(ResourcesTest, InstantiateRunsTheBuilderUnderTheParentBeforeAwake) {
    std::vector<std::string> events;
    // The builder keeps a reference to the local events vector, so it may only run while this test
    // body is active.
    cat().RegisterPrefab("Prefabs/Player/Player", [&events](World& w, Transform* parent) {
        GameObject* root = w.CreateGameObject("Player", parent);
        root->transform().SetLocalPosition({1, 2, 3});
        auto* probe = root->AddComponent<WiredProbe>();
        probe->events = &events;
        // Fields are wired after AddComponent, as a scene file would have them.
        GameObject* hand = w.CreateGameObject("Hand", &root->transform());
        probe->target = hand;
        probe->power = 42;
        // Logged as the last step of the build. An Awake fired from within AddComponent would come
        // before it in the list.
        events.push_back("built");
        return root;
    });
    GameObject* holder = world->CreateGameObject("parentPlayer");
    holder->transform().SetLocalPosition({10, 0, 0});

    auto prefab = cat().Load<Prefab>("prefabs/player/player");
    ASSERT_TRUE(prefab);
    GameObject* player = cat().Instantiate(*prefab, &holder->transform());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->parent(), holder);
    // The parent sits at (10, 0, 0) and the local position is (1, 2, 3), so the world position is
    // (11, 2, 3).
    EXPECT_EQ(player->transform().position(), Vector3(11, 2, 3));
    auto* probe = player->GetComponent<WiredProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(events, (std::vector<std::string>{"built", "Awake", "OnEnable"}));
    EXPECT_EQ(probe->powerInAwake, 42);
    EXPECT_TRUE(probe->targetInAwake);
    // The parent is already in place when Awake runs, so components may look it up there.
    EXPECT_EQ(probe->parentInAwake, "parentPlayer");

    // Each instantiation is a new object.
    GameObject* second = cat().Instantiate(prefab, &holder->transform());
    ASSERT_TRUE(second);
    EXPECT_NE(second, player);
    EXPECT_EQ(holder->children().size(), 2u);
}

TEST_F(ResourcesTest, ARootLeftAtTheSceneRootIsMovedUnderTheParentKeepingItsLocalPlacement) {
    // This builder ignores the parent it is given, so Instantiate has to attach the root itself.
    cat().RegisterPrefab("Prefabs/VFX/Explode", [](World& w, Transform*) {
        GameObject* go = w.CreateGameObject("Explode");
        go->transform().SetLocalPosition({0, 5, 0});
        go->AddComponent<WiredProbe>();
        return go;
    });
    GameObject* temp = world->CreateGameObject("particleTemp");
    temp->transform().SetLocalPosition({0, 0, 100});
    GameObject* fx = cat().Instantiate(cat().Load("Prefabs/VFX/Explode"), &temp->transform());
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->parent(), temp);
    // The local position is kept and the world position moves: (0, 5, 0) under a parent at z = 100
    // ends up at (0, 5, 100).
    EXPECT_EQ(fx->transform().localPosition(), Vector3(0, 5, 0));
    // Attaching must happen before Awake, or the probe would have recorded an empty parent name.
    EXPECT_EQ(fx->GetComponent<WiredProbe>()->parentInAwake, "particleTemp");
}

TEST_F(ResourcesTest, InstantiateRefusesWhatIsNotAPrefabAndSurvivesAThrowingBuilder) {
    WriteAsset("DB/dbs.txt", "x");
    UseAssets();
    EXPECT_FALSE(cat().Instantiate(cat().Load("DB/dbs")));
    EXPECT_TRUE(Warned("not a prefab"));
    // An empty pointer, such as the result of a failed load, can be passed straight in and gives
    // null back.
    EXPECT_FALSE(cat().Instantiate(std::shared_ptr<Resource>{}));

    // Throws after creating an object, so the failure comes in the middle of a build, while waking
    // is being held back.
    cat().RegisterPrefab("Prefabs/Broken", [](World& w, Transform*) -> GameObject* {
        w.CreateGameObject("half built");
        throw std::runtime_error("missing mesh");
    });
    EXPECT_FALSE(cat().Instantiate(cat().Load("Prefabs/Broken")));
    EXPECT_TRUE(Warned("missing mesh"));
    // The build scope was closed: a new component wakes at once again.
    auto* probe = world->CreateGameObject("after")->AddComponent<WiredProbe>();
    // 0 shows that Awake ran inside AddComponent. It would still be -1 if the failed build had
    // left waking suspended.
    EXPECT_EQ(probe->powerInAwake, 0);
}

TEST_F(ResourcesTest, SyncLoadRunsPrepareOnceBeforeTheBuilderUsesIt) {
    // Both lambdas hold this vector: prepare fills it and the builder reads it. The shared pointer
    // keeps it alive as long as either is registered.
    auto mesh = std::make_shared<std::vector<int>>();
    int prepares = 0;
    cat().RegisterPrefab(
        "Prefabs/Environment/Environment1",
        [mesh](World& w, Transform* parent) {
            GameObject* go = w.CreateGameObject("tile", parent);
            go->SetName("tile" + std::to_string(mesh->size()));
            return go;
        },
        [mesh, &prepares] {
            ++prepares;
            // Three elements, so the builder names its object "tile3". Building without prepare
            // would give "tile0".
            mesh->assign(3, 7);
        });
    auto prefab = cat().Load<Prefab>("Prefabs/Environment/Environment1");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(prefab->prepared());
    // A second load finds the prefab prepared and must not run the function again.
    cat().Load("Prefabs/Environment/Environment1");
    EXPECT_EQ(prepares, 1);
    EXPECT_EQ(cat().Instantiate(*prefab)->name(), "tile3");

    // An exception in prepare is turned into an empty result and a warning; it does not reach the
    // caller of Load.
    cat().RegisterPrefab("Prefabs/Bad", NamedObject("bad"),
                         [] { throw std::runtime_error("bad mesh data"); });
    EXPECT_FALSE(cat().Load("Prefabs/Bad"));
    EXPECT_TRUE(Warned("bad mesh data"));
}

// ---- asynchronous loads ----

TEST_F(ResourcesTest, AsyncLoadCompletesOnlyInPollOnTheMainThread) {
    WriteAsset("raw_data/in_game_events.json", "{\"in_game_events\":[{\"type\":1}]}");
    UseAssets();
    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    bool onMain = false;
    auto req = cat().LoadAsync("Raw_Data/In_Game_Events", [&](ResourceRequest& r) {
        ++calls;
        onMain = std::this_thread::get_id() == mainThread;
        EXPECT_TRUE(r.isDone());
    });
    // Reliable however fast the worker is, because only Poll can complete the request.
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(req->progress(), 0.0f);

    // Waits for the worker alone. The text has been read by now, but the result is still waiting
    // to be delivered.
    cat().WaitUntilIdle();
    EXPECT_FALSE(req->isDone()) << "the worker never completes a request itself";
    EXPECT_EQ(calls, 0);

    cat().Poll();
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->progress(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    auto text = req->assetAs<TextAsset>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "{\"in_game_events\":[{\"type\":1}]}");
    // A completed request leaves the queue, so another Poll does not call its handler again.
    cat().Poll();
    EXPECT_EQ(calls, 1);
    // The async result joins the cache that sync loads read.
    EXPECT_EQ(cat().Load("raw_data/in_game_events"), req->asset());

    // A handler added after completion runs at once.
    bool late = false;
    req->OnCompleted([&](ResourceRequest&) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(ResourcesTest, PrefabPrepareRunsOnTheWorkerWhileTheRequestReportsProgress) {
    const auto mainThread = std::this_thread::get_id();
    // started tells this thread that prepare is running, and release keeps it running until the
    // test has looked at the request. Without this pair the worker could finish before the
    // progress checks.
    std::promise<void> started, release;
    auto releaseFuture = release.get_future();
    auto data = std::make_shared<int>(0);
    // Written on the worker and read here only after the request has completed.
    std::thread::id prepareThread;
    cat().RegisterPrefab(
        "Prefabs/UI/Result",
        [data](World& w, Transform* p) { return w.CreateGameObject("Result" + std::to_string(*data), p); },
        [&, data] {
            prepareThread = std::this_thread::get_id();
            started.set_value();
            releaseFuture.wait();
            *data = 9;
        });
    std::thread::id callbackThread;
    auto req = cat().LoadAsync<Prefab>(
        "Prefabs/UI/Result", [&](ResourceRequest&) { callbackThread = std::this_thread::get_id(); });
    started.get_future().wait();
    // Asking again while prepare runs must not wait for it on the main thread.
    auto again = cat().LoadAsync("prefabs/ui/RESULT");
    // Poll must return while prepare is blocked. If it waited, the test would hang, because
    // release is set further down on this same thread.
    cat().Poll();
    EXPECT_FALSE(req->isDone());
    // Strictly between 0 and 1 while prepare runs. The exact figure is left open.
    EXPECT_GT(req->progress(), 0.0f);
    EXPECT_LT(req->progress(), 1.0f);

    release.set_value();
    cat().WaitUntilIdle();
    EXPECT_FALSE(req->isDone());
    world->Step(1.0f / 30);  // frame phase 1 polls the catalogue
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->progress(), 1.0f);
    EXPECT_NE(prepareThread, mainThread);
    EXPECT_EQ(callbackThread, mainThread);
    auto prefab = req->assetAs<Prefab>();
    ASSERT_TRUE(prefab);
    // "Result9" proves that the builder saw the value stored by prepare; it started as 0.
    EXPECT_EQ(cat().Instantiate(*prefab)->name(), "Result9");
    // The second request may not have finished in the Step above, so it gets its own wait and
    // poll.
    cat().WaitUntilIdle();
    cat().Poll();
    ASSERT_TRUE(again->isDone());
    EXPECT_EQ(again->asset(), prefab) << "prepared once, shared by both requests";
}

TEST_F(ResourcesTest, AsyncLoadOfAMissingPathCompletesEmptyOnTheNextPoll) {
    UseAssets();
    ResourceRequest* seen = nullptr;
    auto req = cat().LoadAsync("Prefabs/Player/Nobody", [&](ResourceRequest& r) { seen = &r; });
    // No handler is given here: a request without one must complete too.
    auto typed = cat().LoadAsync<AudioClip>("Prefabs/Player/Nobody");
    EXPECT_FALSE(req->isDone()) << "never completed inside LoadAsync";
    EXPECT_EQ(seen, nullptr);
    // No WaitUntilIdle is needed: a path with nothing behind it has no work for the worker, and
    // one Poll finishes it.
    cat().Poll();
    EXPECT_TRUE(req->isDone());
    EXPECT_TRUE(typed->isDone());
    EXPECT_FALSE(req->asset());
    // The handler receives the very request that LoadAsync returned, not a copy.
    EXPECT_EQ(seen, req.get());
    EXPECT_EQ(cat().pendingRequests(), 0u);
}

// The four requests need different amounts of work: two read files, one is missing and one is a
// prefab without prepare. The quick ones must still wait their turn behind the slower ones.
TEST_F(ResourcesTest, RequestsCompleteInTheOrderTheyWereMade) {
    WriteAsset("A/one.txt", "1");
    WriteAsset("A/two.wav", wavtest::Mono16(8000, {2}));
    UseAssets();
    cat().RegisterPrefab("A/three", NamedObject("three"));
    std::vector<std::string> order;
    auto record = [&order](ResourceRequest& r) { order.push_back(r.path()); };
    // The returned requests are dropped here, so the catalogue itself has to keep them alive until
    // their handlers have run.
    cat().LoadAsync("A/one", record);
    cat().LoadAsync("A/missing", record);
    cat().LoadAsync("A/two", record);
    cat().LoadAsync("A/three", record);
    cat().WaitUntilIdle();
    cat().Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"A/one", "A/missing", "A/two", "A/three"}));
}

TEST_F(ResourcesTest, HandlersThatLoadAgainCompleteOnALaterPoll) {
    WriteAsset("DB/dbs.txt", "B_Achievements.json|B_Achievements\n");
    WriteAsset("DB/B_Achievements.json", "{\"c\":[]}");
    UseAssets();
    std::shared_ptr<ResourceRequest> second;
    // The handler starts a new load while Poll is still delivering results, so the catalogue must
    // cope with its queue growing at that moment.
    auto first = cat().ReadText("DB/dbs.txt", [&](ResourceRequest& r) {
        const std::string index = r.assetAs<TextAsset>()->text();
        // The text up to the first '|' is "B_Achievements.json", so this asks for
        // "DB/B_Achievements.json".
        second = cat().ReadText("DB/" + index.substr(0, index.find('|')));
    });
    cat().WaitUntilIdle();
    cat().Poll();
    ASSERT_TRUE(first->isDone());
    ASSERT_TRUE(second);
    // Work queued by a handler is left for a later Poll. This keeps a chain of loads from running
    // on within a single frame.
    EXPECT_FALSE(second->isDone());
    cat().WaitUntilIdle();
    cat().Poll();
    ASSERT_TRUE(second->isDone());
    ASSERT_TRUE(second->assetAs<TextAsset>());
    EXPECT_EQ(second->assetAs<TextAsset>()->text(), "{\"c\":[]}");

    // Without the extension it is the text asset lookup.
    auto plain = cat().ReadText("db/DBS");
    // The text is already cached from the first read, but the request still has to go through Poll
    // to complete.
    cat().WaitUntilIdle();
    cat().Poll();
    ASSERT_TRUE(plain->assetAs<TextAsset>());
    EXPECT_EQ(plain->assetAs<TextAsset>()->text(), "B_Achievements.json|B_Achievements\n");
}

TEST_F(ResourcesTest, MalformedClipsLoadAsNothingWithAWarning) {
    // The RIFF and WAVE tags are in the right places, but the four bytes after them are too few
    // for a chunk header.
    WriteAsset("Sounds/SFX/broken.wav", "RIFF....WAVEjunk");
    UseAssets();
    EXPECT_FALSE(cat().Load<AudioClip>("Sounds/SFX/broken"));
    EXPECT_TRUE(Warned("Sounds/SFX/broken"));
    EXPECT_TRUE(Warned("malformed WAV"));

    // Emptied so that the asynchronous attempt has to log its own warning. A failed load must not
    // be remembered as a silent miss.
    Log::ClearRecent();
    auto req = cat().LoadAsync("Sounds/SFX/broken");
    cat().WaitUntilIdle();
    cat().Poll();
    // Failure also counts as done. Callers have to test asset() to know whether anything was
    // loaded.
    EXPECT_TRUE(req->isDone());
    EXPECT_FALSE(req->asset());
    EXPECT_TRUE(Warned("malformed WAV"));
}

// ---- folders ----

TEST_F(ResourcesTest, LoadAllReturnsEverythingUnderTheFolderSortedByPath) {
    // Written out of order so that the sorted result cannot come from the order of creation.
    WriteAsset("Sounds/SFX/02_bounceUpgrade.wav", wavtest::Mono16(8000, {2}));
    WriteAsset("Sounds/SFX/00_bounce.wav", wavtest::Mono16(8000, {0}));
    // The extension is matched without regard to case, while the path keeps the spelling of the
    // name.
    WriteAsset("Sounds/SFX/01_Negative.WAV", wavtest::Mono16(8000, {1}));
    WriteAsset("Sounds/SFX/Deep/03_deep.wav", wavtest::Mono16(8000, {3}));
    WriteAsset("Sounds/SFX/04_broken.wav", "RIFF");
    WriteAsset("Sounds/SFX/notes.txt", "n");
    WriteAsset("Sounds/SFX/cover.png", "p");
    // This folder and the file below share the text "Sounds/SFX" but lie outside the folder. A
    // plain prefix match would wrongly include them.
    WriteAsset("Sounds/SFXtra/00_other.wav", wavtest::Mono16(8000, {9}));
    WriteAsset("Sounds/sfx.wav", wavtest::Mono16(8000, {9}));
    UseAssets();
    cat().RegisterPrefab("Sounds/SFX/05_source", NamedObject("source"));

    auto clips = cat().LoadAll<AudioClip>("sounds/sfx/");
    std::vector<std::string> paths;
    for (auto& c : clips)
        paths.push_back(c->path());
    EXPECT_EQ(paths, (std::vector<std::string>{"Sounds/SFX/00_bounce", "Sounds/SFX/01_Negative",
                                               "Sounds/SFX/02_bounceUpgrade", "Sounds/SFX/Deep/03_deep"}));
    // Checks that path and content stay paired after sorting: 01_Negative was written with the
    // sample 1.
    EXPECT_EQ(clips[1]->pcm(), std::vector<int16_t>{1});
    // The broken clip is left out with a warning and does not spoil the rest of the list.
    EXPECT_TRUE(Warned("04_broken"));

    // Without a type, prefabs and texts are mixed in with the clips by path. Digits sort before
    // letters, so 05_source comes before the Deep folder.
    EXPECT_EQ(Paths(cat().LoadAll("Sounds/SFX")),
              (std::vector<std::string>{"Sounds/SFX/00_bounce", "Sounds/SFX/01_Negative",
                                        "Sounds/SFX/02_bounceUpgrade", "Sounds/SFX/05_source",
                                        "Sounds/SFX/Deep/03_deep", "Sounds/SFX/notes"}));
    EXPECT_EQ(Paths(cat().LoadAll<Prefab>("Sounds")), std::vector<std::string>{"Sounds/SFX/05_source"});
    // Six from the list above plus the two neighbours outside SFX. The broken clip and the .png do
    // not count.
    EXPECT_EQ(cat().LoadAll("").size(), 8u) << "the empty folder is the whole catalogue";
}

// ---- the static front and shutdown ----

TEST_F(ResourcesTest, StaticFrontUsesTheCurrentWorld) {
    WriteAsset("DB/dbs.txt", "x");
    UseAssets();
    cat().RegisterPrefab("Prefabs/UI/Fade", NamedObject("Fade"));
    // Resources takes no World argument. It finds the one that SetUp created, so it must agree
    // with cat().
    EXPECT_TRUE(Resources::Has("db/dbs"));
    ASSERT_TRUE(Resources::Load<TextAsset>("DB/dbs"));
    GameObject* fade = Resources::Instantiate(Resources::Load("prefabs/ui/fade"));
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->name(), "Fade");
    auto req = Resources::LoadAsync<TextAsset>("DB/dbs");
    cat().WaitUntilIdle();
    // Step polls the catalogue, so a game that runs its frames needs no Poll of its own.
    world->Step(1.0f / 30);
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(Resources::LoadAll("DB").size(), 1u);
}

TEST_F(ResourcesTest, DestroyingTheWorldWithRequestsInFlightJoinsTheWorker) {
    WriteAsset("DB/a.txt", "a");
    UseAssets();
    std::promise<void> started, release;
    // Shared because the lambda below captures it by value and is stored as a callable that may be
    // copied; a plain future can only be moved.
    auto releaseFuture = release.get_future().share();
    cat().RegisterPrefab("Prefabs/Slow", NamedObject("slow"), [&started, releaseFuture] {
        started.set_value();
        releaseFuture.wait();
    });
    int calls = 0;
    auto count = [&calls](ResourceRequest&) { ++calls; };
    auto slow = cat().LoadAsync("Prefabs/Slow", count);
    // Queued while the worker is held by the slow prepare, so it is still waiting when the World
    // is destroyed.
    auto queued = cat().LoadAsync("DB/a", count);
    auto missing = cat().LoadAsync("DB/none", count);
    // Makes sure prepare has begun before destruction starts. Otherwise the destructor might find
    // the worker idle and the test would prove nothing.
    started.get_future().wait();

    // The destructor waits for the prepare in hand; let it finish from here.
    std::thread destroyer([this] { world.reset(); });
    // This may come before or after the destructor starts waiting; the outcome is the same.
    // Calling reset on this thread first would block for good.
    release.set_value();
    destroyer.join();

    EXPECT_EQ(calls, 0) << "nothing completes once the catalogue is gone";
    // The test still owns the requests, so they can be asked after the catalogue has gone.
    EXPECT_FALSE(slow->isDone());
    EXPECT_FALSE(queued->isDone());
    EXPECT_FALSE(missing->isDone());
}

TEST_F(ResourcesTest, DestroyingTheWorldRightAfterQueueingIsClean) {
    for (int i = 0; i < 20; ++i)
        WriteAsset("DB/f" + std::to_string(i) + ".txt", std::string(1000, 'x'));
    UseAssets();
    std::vector<std::shared_ptr<ResourceRequest>> reqs;
    for (int i = 0; i < 20; ++i)
        reqs.push_back(cat().LoadAsync("DB/f" + std::to_string(i)));
    // No wait and no Poll beforehand, so the worker may be idle, reading or nearly finished.
    // Twenty files give it enough work to make being caught midway likely.
    world.reset();
    for (auto& r : reqs)
        EXPECT_FALSE(r->isDone());
}

}  // namespace
