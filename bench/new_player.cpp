// A scripted new player, headless, over five seeds: the first minutes of the game as a newcomer
// plays them. Each block of six throws has one in the perfect zone and five spread over 0.35..0.89
// of the bar; after every throw the player takes the plain coins (no ads) and buys the cheapest
// upgrade it can afford, again and again. Prints per throw the level, distance, coins, levels
// bought, bird rides and smashes, and the time from walking pace (5 m/s) to rest; then, per
// seed and as the median of the seeds, the throws to the first smash, the first ride, level 3
// and level 5, and the worst walking-pace-to-rest time.
//
// Usage: new_player [THROWS=50] [SEEDS=5]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "bench/GameBench.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "game/ball/Ball.h"
#include "game/core/Economy.h"
#include "game/core/GameManager.h"
#include "game/hud/InGameUI.h"
#include "game/ui/UIManager.h"
#include "game/world/DestructReward.h"

namespace {

using lt::UIManager;
using STATES = UIManager::STATES;

constexpr float kWalkingSpeed = 2.5f;  // 5 m/s in world units (two metres each)

struct Throw {
    int level = 0, distance = 0, coins = 0, bought = 0, rides = 0, smashes = 0;
    float bar = 0;
    double walkToRest = 0;
};

struct Run {
    std::vector<Throw> throws;
    int firstSmash = -1, firstRide = -1, level3 = -1, level5 = -1;
    double worstRoll = 0;
};

// Five of six between 0.35 and 0.89, one of six in the perfect zone, shuffled per block.
std::vector<float> Timings(int count, uint32_t seed) {
    std::mt19937 rng(seed * 7919u + 17u);
    std::uniform_real_distribution<float> spread(0.35f, 0.89f), perfect(0.90f, 0.99f);
    std::vector<float> out;
    while (static_cast<int>(out.size()) < count) {
        std::vector<float> block;
        block.push_back(perfect(rng));
        for (int i = 0; i < 5; ++i)
            block.push_back(spread(rng));
        std::shuffle(block.begin(), block.end(), rng);
        out.insert(out.end(), block.begin(), block.end());
    }
    out.resize(static_cast<size_t>(count));
    return out;
}

bool Click(app::GameApp& game, const char* path) {
    engine::GameObject* go = game.world().Find(path);
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!b) return false;
    b->Click();
    return true;
}

// Cheapest affordable first, until nothing is affordable.
int BuyGreedy(lt::GameManager& gm) {
    int bought = 0;
    for (int guard = 0; guard < 1000; ++guard) {
        struct Offer {
            int price;
            int which;
        };
        Offer offers[] = {{gm.powerprice(), 0}, {gm.bounceprice(), 1}, {gm.moneyprice(), 2}};
        std::sort(std::begin(offers), std::end(offers), [](const Offer& a, const Offer& b) {
            return a.price != b.price ? a.price < b.price : a.which < b.which;
        });
        if (offers[0].price > gm.Money()) break;
        const int before = gm.Money();
        if (offers[0].which == 0) gm.BuyPower();
        if (offers[0].which == 1) gm.BuyBounce();
        if (offers[0].which == 2) gm.BuyMoney();
        if (gm.Money() == before) break;  // refused
        ++bought;
    }
    return bought;
}

Run Play(int throws, uint64_t seed) {
    Run run;
    auto options = bench::LaunchOptions("newplayer", seed);
    app::GameApp game(options);
    if (!game.Boot() || !bench::RunUntil(game, bench::Booted, 60)) {
        std::fprintf(stderr, "seed %llu: the boot did not finish\n", static_cast<unsigned long long>(seed));
        return run;
    }
    UIManager* ui = UIManager::Instance();
    lt::GameManager* gm = lt::GameManager::Instance();
    const std::vector<float> bars = Timings(throws, static_cast<uint32_t>(seed));
    for (int n = 1; n <= throws; ++n) {
        if (!bench::RunUntil(
                game,
                [&] { return ui->curState == STATES::MAIN && !gm->isResetting() && !gm->isGameStarted(); },
                60)) {
            std::fprintf(stderr, "seed %llu throw %d: no main screen (state %s)\n",
                         static_cast<unsigned long long>(seed), n, UIManager::StateName(ui->curState));
            break;
        }
        Throw t;
        t.bar = bars[static_cast<size_t>(n - 1)];
        const int rides0 = gm->EagleRideCount();
        ui->igui->FreezeBarAt(t.bar);
        ui->igui->Throw();
        double slowSince = -1, restAt = -1;
        bool launched = false;  // the counters of the last throw stand until the release
        const bool ended = bench::RunUntil(
            game, [&] { return ui->curState == STATES::RESULT || ui->curState == STATES::LEVELUP; }, 300,
            [&] {
                lt::Ball* b = gm->ball.get();
                if (!b || restAt >= 0) return;
                const double now = game.world().time.unscaledTime;
                if (b->stopSequences == 0) launched = true;
                if (!launched) return;
                if (b->stopSequences > 0) {
                    restAt = now;
                    return;
                }
                const engine::Vector3 v = b->rb->velocity();
                const bool slow = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) < kWalkingSpeed;
                if (b->touchGround && slow && slowSince < 0) slowSince = now;
                if (!slow) slowSince = -1;
            });
        if (!ended) {
            std::fprintf(stderr, "seed %llu throw %d: no result\n", static_cast<unsigned long long>(seed), n);
            break;
        }
        if (slowSince >= 0 && restAt >= 0) t.walkToRest = restAt - slowSince;
        const int perHit = lt::economy::HitReward(gm->multMoney());
        t.smashes = perHit > 0 ? gm->moneyHit() / perHit : 0;
        t.rides = gm->EagleRideCount() - rides0;
        t.distance = gm->distance();
        if (ui->curState == STATES::LEVELUP) {
            Click(game, "LevelUp/cont");
            bench::RunUntil(
                game, [&] { return ui->curState == STATES::RESULT; }, 10);
        }
        bench::RunUntil(
            game, [] { return false; }, 1.0);  // the coins count in
        Click(game, "Result/cont");
        bench::RunUntil(
            game,
            [&] {
                if (ui->curState == STATES::RATEUS) ui->StateUpdate(STATES::MAIN);  // "not now"
                return ui->curState == STATES::MAIN && !gm->isResetting();
            },
            60);
        t.level = gm->LevelPlayer();
        t.bought = BuyGreedy(*gm);
        t.coins = gm->Money();
        run.throws.push_back(t);
        if (run.firstSmash < 0 && t.smashes > 0) run.firstSmash = n;
        if (run.firstRide < 0 && t.rides > 0) run.firstRide = n;
        if (run.level3 < 0 && t.level >= 3) run.level3 = n;
        if (run.level5 < 0 && t.level >= 5) run.level5 = n;
        run.worstRoll = std::max(run.worstRoll, t.walkToRest);
    }
    game.Shutdown();
    std::filesystem::remove_all(options.dataDir);
    return run;
}

// One throw of a fresh profile at `bar`: its distance, its peak and its rides.
struct FirstThrow {
    int distance = 0, rides = 0;
    float peak = 0;
};
FirstThrow Fresh(float bar) {
    FirstThrow out;
    auto options = bench::LaunchOptions("newplayer-fresh", 1);
    app::GameApp game(options);
    if (game.Boot() && bench::RunUntil(game, bench::Booted, 60)) {
        UIManager* ui = UIManager::Instance();
        lt::GameManager* gm = lt::GameManager::Instance();
        ui->igui->FreezeBarAt(bar);
        ui->igui->Throw();
        bench::RunUntil(
            game, [&] { return ui->curState == STATES::RESULT || ui->curState == STATES::LEVELUP; }, 300,
            [&] {
                if (lt::Ball* b = gm->ball.get()) out.peak = std::max(out.peak, b->ballHeight);
            });
        out.distance = gm->distance();
        out.rides = gm->EagleRideCount();
    }
    game.Shutdown();
    std::filesystem::remove_all(options.dataDir);
    return out;
}

std::string Throws(int n) {
    return n < 0 ? std::string("none") : std::to_string(n);
}

// Median of the seeds, a seed that never got there counting as later than any that did.
int Median(std::vector<int> v) {
    for (int& x : v)
        if (x < 0) x = 1 << 20;
    std::sort(v.begin(), v.end());
    const int m = v[v.size() / 2];
    return m == (1 << 20) ? -1 : m;
}

}  // namespace

int main(int argc, char** argv) {
    const int throws = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int seeds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::vector<int> smash, ride, l3, l5;
    double worst = 0;
    for (int s = 1; s <= seeds; ++s) {
        const Run r = Play(throws, static_cast<uint64_t>(s));
        std::printf(
            "seed %d\n throw   bar  level  distance_m  coins  bought  rides  smashes  walk_to_rest_s\n", s);
        for (size_t i = 0; i < r.throws.size(); ++i) {
            const Throw& t = r.throws[i];
            std::printf(" %5zu  %4.2f  %5d  %10d  %5d  %6d  %5d  %7d  %14.2f\n", i + 1, t.bar, t.level,
                        t.distance, t.coins, t.bought, t.rides, t.smashes, t.walkToRest);
        }
        std::printf(" first smash %s, first ride %s, level 3 %s, level 5 %s, worst walk-to-rest %.2f s\n",
                    Throws(r.firstSmash).c_str(), Throws(r.firstRide).c_str(), Throws(r.level3).c_str(),
                    Throws(r.level5).c_str(), r.worstRoll);
        smash.push_back(r.firstSmash);
        ride.push_back(r.firstRide);
        l3.push_back(r.level3);
        l5.push_back(r.level5);
        worst = std::max(worst, r.worstRoll);
    }
    auto goal = [](const char* what, int median, int limit) {
        const bool met = median >= 0 && median <= limit;
        std::printf("%-34s median %6s   goal <= %-3d %s\n", what, Throws(median).c_str(), limit,
                    met ? "met" : "MISSED");
    };
    const FirstThrow half = Fresh(0.5f), perfect = Fresh(0.95f);
    std::printf(
        "== a fresh profile's first throw (goal: 0.5 peaks above 20 m, lands at 30-120 m; perfect "
        "100-300 m before any ride)\n");
    std::printf("bar 0.50: %d m, peak %.0f m, %d rides\nbar 0.95: %d m, peak %.0f m, %d rides\n",
                half.distance, half.peak, half.rides, perfect.distance, perfect.peak, perfect.rides);
    std::printf("== new player, median of %d seeds\n", seeds);
    goal("throws to the first smash", Median(smash), 5);
    goal("throws to the first bird ride", Median(ride), 10);
    goal("throws to level 3", Median(l3), 20);
    goal("throws to level 5", Median(l5), 50);
    std::printf("%-34s worst  %5.2f s  goal <= 1.5 s %s\n", "walking pace to rest", worst,
                worst <= 1.5 ? "met" : "MISSED");
    return 0;
}
