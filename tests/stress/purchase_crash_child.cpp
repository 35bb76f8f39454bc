// Boots the game headless on a data folder, then makes one change of the game's state and is
// killed at the K-th write or sync of it (K = 0: nothing is killed and the number of writes
// and syncs the change made is printed). Started by the commit-point crash test:
//   purchase_crash_child DIR power|bounce|day|payment K
// "payment" is the result screen's count-up of a 500 m throw's coins into the balance.
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/ui/ResultUI.h"
#include "game/ui/UIManager.h"
#include "tests/support/FaultyVfs.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::Log::SetQuiet(true);
    testsupport::FaultyVfs vfs;  // before the store opens, so its connection goes through it
    app::Options options;
    options.headless = true;
    options.dataDir = argv[1];
    options.assetsDir = std::string(LT_BINARY_DIR) + "/assets";
    options.seed = 1;
    options.clock = "2026-12-22T10:00:00";
    app::GameApp game(options);
    std::string error;
    if (!game.Boot(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 3;
    }
    for (int i = 0; i < 600; ++i) {
        lt::UIManager* ui = lt::UIManager::Instance();
        if (ui && ui->bootDone) break;
        game.Frame();
    }
    lt::GameManager* gm = lt::GameManager::Instance();
    lt::UIManager* ui = lt::UIManager::Instance();
    if (!gm || !ui || !ui->bootDone) return 4;

    const std::string what = argv[2];
    const int k = std::atoi(argv[3]);
    vfs.Arm(testsupport::FaultyVfs::Op::WriteOrSync, k > 0 ? k : 1 << 30, SQLITE_IOERR,
            testsupport::FaultyVfs::Action::Kill);
    if (what == "power")
        gm->BuyPower();
    else if (what == "bounce")
        gm->BuyBounce();
    else if (what == "day")
        ui->ResetQuestCount();
    else if (what == "payment") {
        lt::ResultUI* result = ui->resultScript.get();
        if (!result) return 4;
        gm->SetDistance(500.0f);
        gm->MoneyGain();
        const int paid = gm->Money() + gm->moneyGain();
        gm->StartCoroutine(result->IncreaseCoin());
        for (int i = 0; i < 120 && gm->Money() != paid; ++i)
            game.Frame();
        if (gm->Money() != paid) return 5;
    } else {
        return 2;
    }
    vfs.Disarm();
    std::printf("%d\n", vfs.count());
    std::fflush(stdout);
    return 0;
}
