// The web build played in headless Chromium with real touches, in the order a player lives it:
// a first visit (login popup, a throw, its result and payment), a reload, a second tab, and a
// tab closed right after a purchase.
//   node --test tests/web/      (after make web; SHOTS=DIR keeps the screenshots)
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  At, dump, GROUND, launch, LOGIN_CLOSE, missingTool, NO_THANKS, openGame, pause, POWER_UPGRADE, RESULT_CONTINUE, SAVE_RETRY_MS, screenshot, stopped, storageSettled, tap, waitFor, waitForResult,
} from "./browser.mjs";

const why = missingTool();
if (why) console.log(`skipped: ${why}`);

const QUERY = "test&seed=7&clock=2026-12-24T09:00";
const NOTICE_CLOSE = At(865, 560);

// The share of pixels that differ from the most common colour: a blank canvas has none. Read
// in an animation frame after the game's, while its drawing is still in the canvas.
async function busyShare(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
    const src = document.getElementById("canvas");
    const c = document.createElement("canvas");
    c.width = 90;
    c.height = 160;
    const g = c.getContext("2d");
    g.drawImage(src, 0, 0, c.width, c.height);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const k = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4;
      counts.set(k, (counts.get(k) || 0) + 1);
    }
    done(1 - Math.max(...counts.values()) / (px.length / 4));
  })));
}

test("the web build plays by touch and keeps the profile", { skip: why || false, timeout: 600000 }, async (t) => {
  const session = await launch();
  t.after(() => session.close());
  let coinsAfterResult = 0;

  await t.test("first visit: the login popup closes with a tap on its close button", async () => {
    const page = await openGame(session, QUERY + "&fresh");
    assert.equal(await stopped(page), "");
    const first = await waitFor(page, "the login popup", (d) => d.state === "REWARDPOPUP");
    assert.equal(first.profile.loginCount, 1);
    await pause(1500);  // its opening animation
    await tap(page, LOGIN_CLOSE);
    const main = await waitFor(page, "the main screen", (d) => d.state === "MAIN");
    assert.equal(main.profile.throwCount, 0);

    // The browser's back button asks whether to leave, and the page stays; Escape answers no.
    const address = page.url();
    await page.goBack({ timeout: 3000 }).catch(() => null);
    await waitFor(page, "the leave prompt", (d) => d.state === "LEAVE", 20000);
    assert.equal(page.url(), address);
    await page.keyboard.press("Escape");
    await waitFor(page, "the main screen after the prompt", (d) => d.state === "MAIN", 20000);
    await pause(800);
    assert.ok(await busyShare(page) > 0.2, "the main screen is drawn");
    await screenshot(page, "web-main.png");

    // A tap on open ground throws; the flight is drawn and ends on the result.
    await tap(page, GROUND);
    await waitFor(page, "the throw", (d) => d.profile.throwCount === 1);
    await pause(1200);
    assert.ok(await busyShare(page) > 0.2, "the flight is drawn");
    await screenshot(page, "web-flight.png");
    // Real frame times make each flight its own: it may pass the level's goal on the way.
    const result = await waitForResult(page);
    await screenshot(page, "web-result.png");

    // Collecting without the video pays the flight's coins: NO THANKS beside a video offer,
    // CONTINUE in the offer's place when no video is ready.
    const paid = (d) => d.state === "MAIN" && d.profile.money > result.profile.money;
    await tap(page, NO_THANKS);
    let back = await waitFor(page, "the payment", paid, 4000).catch(() => null);
    if (!back) {
      await tap(page, RESULT_CONTINUE);
      back = await waitFor(page, "the payment", paid);
    }
    assert.ok(back.profile.bestDistance > 0, "the flight's distance is the best");
    coinsAfterResult = back.profile.money;
    await storageSettled(page);
    await page.close();
  });

  await t.test("a reload keeps the coins and the levels", async () => {
    const page = await openGame(session, QUERY);
    const d = await waitFor(page, "the restored profile", (d) => d.profile && (d.state === "MAIN" || d.state === "REWARDPOPUP"));
    assert.equal(d.profile.money, coinsAfterResult);
    assert.equal(d.profile.throwCount, 1);
    assert.equal(d.profile.loginCount, 1, "the same day's login is not paid twice");

    // A second tab on the same profile is refused while this one plays.
    const second = await openGame(session, QUERY);
    assert.match(await stopped(second), /already open in another tab/);
    assert.equal(await second.evaluate(() => window.longtoss.dump === undefined || !window.Module), true);
    await second.close();
    await page.bringToFront();  // the second tab hid it, which paused it

    // A purchase, and the tab closed at once: the purchase is kept.
    await waitFor(page, "the main screen", (d) => d.state === "MAIN");
    await pause(3000);  // the loading screen
    await screenshot(page, "web-reload.png");
    const before = await dump(page);
    // Tapped again while the main screen is still coming in; the tab closes as soon as the
    // purchase is in the game's state.
    let bought = null;
    for (let i = 0; i < 15 && !bought; ++i) {
      await tap(page, POWER_UPGRADE);
      bought = await waitFor(page, "the purchase", (d) => d.profile.powerLevel > before.profile.powerLevel, 2000, 0)
        .catch(() => null);
    }
    assert.ok(bought, "the upgrade was bought");
    assert.ok(bought.profile.money < before.profile.money);
    await page.close({ runBeforeUnload: false });

    const again = await openGame(session, QUERY);
    const kept = await waitFor(again, "the profile after the closed tab", (d) => d.profile && d.state !== undefined);
    assert.equal(kept.profile.powerLevel, bought.profile.powerLevel);
    assert.equal(kept.profile.money, bought.profile.money);
    coinsAfterResult = kept.profile.money;
    // The offline copy is in place once the service worker is.
    await again.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await again.close();
  });

  await t.test("a second visit plays with no network", async () => {
    const page = await openGame(session, QUERY, { offline: true });
    assert.equal(await stopped(page), "");
    const d = await waitFor(page, "the profile, offline", (d) => d.profile && d.state !== undefined);
    assert.equal(d.profile.money, coinsAfterResult);
    await page.close();
  });

  await t.test("a browser without WebGL 2 is told so, in place of the game", async () => {
    const context = await session.browser.createBrowserContext();
    try {
      const page = await openGame(session, QUERY, {
        context,
        beforeLoad: (p) => p.evaluateOnNewDocument(() => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
          };
        }),
      });
      assert.match(await stopped(page), /needs WebGL 2/);
      assert.equal(await page.evaluate(() => typeof window.Module), "undefined", "the game is not loaded");
    } finally {
      await context.close();
    }
  });

  await t.test("without browser storage the game plays on and says once that progress cannot be saved", async () => {
    const context = await session.browser.createBrowserContext();
    try {
      const page = await openGame(session, QUERY, {
        context,
        beforeLoad: (p) => p.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined })),
      });
      assert.equal(await stopped(page), "");
      const NOTICE = "SaveNotice/card SaveNotice/card/message";
      const d = await waitFor(page, "the save notice", (d) => d["SaveNotice/card"] && d["SaveNotice/card"].active,
        60000, 100, NOTICE);
      assert.match(d["SaveNotice/card/message"].text, /^Progress cannot be saved: /);
      // Closed, it stays closed: the same storage is not told again and again.
      await tap(page, NOTICE_CLOSE);
      await waitFor(page, "the notice to close", (d) => !d["SaveNotice/card"].active, 20000, 100, NOTICE);
      await pause(SAVE_RETRY_MS);
      const later = await dump(page, NOTICE);
      assert.equal(later["SaveNotice/card"].active, false);
      assert.ok(later.profile.loginCount >= 1, "the game plays on its profile in memory");
    } finally {
      await context.close();
    }
  });
});
