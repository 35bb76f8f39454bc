// Browser storage that will not keep the profile: full (IndexedDB's quota), denied (a private
// mode's refused database) or missing. The game plays on, says once that progress cannot be
// saved, and never spoils what is already stored; a storage that comes back is used again.
//   node --test tests/web/storage.test.mjs      (after make web; SHOTS=DIR keeps screenshots)
import assert from "node:assert/strict";
import { join } from "node:path";
import { test } from "node:test";

import {
  At, dump, GROUND, launch, LOGIN_CLOSE, missingTool, NO_THANKS, OFFLINE_COLLECT, openGame, pause, POWER_UPGRADE, RESULT_CONTINUE, SAVE_RETRY_MS, screenshot, stopped, storageSettled, tap, waitFor, waitForResult,
} from "./browser.mjs";

const why = missingTool();
if (why) console.log(`skipped: ${why}`);

const YESTERDAY = "test&seed=7&clock=2026-12-23T09:00";
const TODAY = "test&seed=7&clock=2026-12-24T09:00";
const NOTICE = "SaveNotice/card SaveNotice/card/message";

// Runs in the page before its own script. `window.ltStorage` says what the browser's storage
// does now, and a test may change it while the game runs:
//   ""             works
//   "full"         every write transaction aborts at its commit with QuotaExceededError,
//                  after its puts were taken (IndexedDB itself rolls them back)
//   "full-throw"   the first put of a transaction is taken, every later one throws
//                  QuotaExceededError at once (a transaction left alone then commits the part)
//   "denied"       indexedDB.open fires an error, as a private mode refusing databases does
//   "denied-throw" indexedDB.open throws SecurityError
//   "missing"      there is no indexedDB at all
function simulateStorage(mode) {
  window.ltStorage = mode;
  window.ltStorageLog = { failedCommits: 0 };  // write transactions refused
  if (mode === "missing") {
    Object.defineProperty(window, "indexedDB", { value: undefined });
    return;
  }
  const quota = () => new DOMException("The quota has been exceeded.", "QuotaExceededError");
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...args) {
    if (window.ltStorage === "denied-throw") throw new DOMException("The operation is insecure.", "SecurityError");
    if (window.ltStorage !== "denied") return open.apply(this, args);
    const request = new EventTarget();
    const error = new DOMException("A mutation operation was attempted on a database that did not allow mutations.",
      "InvalidStateError");
    Object.defineProperty(request, "error", { get: () => error });
    Object.defineProperty(request, "readyState", { get: () => "done" });
    setTimeout(() => {
      const event = new Event("error", { cancelable: true });
      if (request.onerror) request.onerror.call(request, event);
      request.dispatchEvent(event);
    }, 0);
    return request;
  };
  const errorOf = Object.getOwnPropertyDescriptor(IDBTransaction.prototype, "error").get;
  Object.defineProperty(IDBTransaction.prototype, "error", {
    configurable: true,
    get() { return this.ltError || errorOf.call(this); },
  });
  const abort = IDBTransaction.prototype.abort, commit = IDBTransaction.prototype.commit;
  const fail = (tx) => {
    if (tx.ltSettled || tx.ltThrew) return;
    tx.ltSettled = true;
    tx.ltError = quota();
    window.ltStorageLog.failedCommits++;
    try { abort.call(tx); } catch { /* already over */ }
  };
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    const tx = this.transaction, mode = window.ltStorage;
    if (mode === "full" || mode === "full-throw") {
      tx.ltPuts = (tx.ltPuts || 0) + 1;
      if (mode === "full-throw" && tx.ltPuts > 1) {
        if (!tx.ltThrew) window.ltStorageLog.failedCommits++;
        tx.ltThrew = true;
        throw quota();
      }
      if (!tx.ltFull) {
        tx.ltFull = true;
        queueMicrotask(() => fail(tx));  // a transaction left to commit by itself
      }
    }
    return put.apply(this, args);
  };
  IDBTransaction.prototype.commit = function () {
    if (this.ltFull && !this.ltThrew) return fail(this);
    return commit.call(this);
  };
}

// Opens the game with the storage simulated; `mode` as simulateStorage's.
async function openWith(session, context, query, mode) {
  return openGame(session, query, { context, beforeLoad: (p) => p.evaluateOnNewDocument(simulateStorage, mode) });
}

// Counts the save notice's appearances (and what it said), polled in the page every 50 ms.
async function watchNotice(page) {
  await page.evaluate((paths) => {
    const seen = (window.ltNotice = { shows: 0, active: false, texts: [] });
    setInterval(() => {
      const d = window.longtoss.dump(paths);
      const active = !!(d && d["SaveNotice/card"] && d["SaveNotice/card"].active);
      if (active && !seen.active) {
        seen.shows++;
        seen.texts.push(d["SaveNotice/card/message"].text);
      }
      seen.active = active;
    }, 50);
  }, NOTICE);
}
const notice = (page) => page.evaluate(() => window.ltNotice);

// Every file of the profile as IndexedDB holds it: path -> "size:hash" (a folder: "dir"). Read
// from a page of the same origin that does not run the game, so nothing writes meanwhile.
async function storedFiles(session, context) {
  const page = await context.newPage();
  await page.goto(session.url + "build.json");
  const files = await page.evaluate(() => new Promise((done, fail) => {
    const request = indexedDB.open("/save");
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result, out = {};
      if (!db.objectStoreNames.contains("FILE_DATA")) return db.close(), done(out);
      const cursor = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").openCursor();
      cursor.onerror = () => fail(cursor.error);
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return db.close(), done(out);
        const bytes = c.value.contents;
        if (!bytes) out[c.key] = "dir";
        else {
          let h = 2166136261;
          for (const b of bytes) h = Math.imul(h ^ b, 16777619) >>> 0;
          out[c.key] = bytes.length + ":" + h.toString(16);
        }
        c.continue();
      };
    };
  }));
  await page.close();
  return files;
}

// The first start of a day: the login popup, closed; then the main screen.
async function toMainScreen(page) {
  await page.waitForFunction(() => window.Module._lt_boot_done(), { timeout: 60000 });
  // Tapped again only when it stays up (its opening animation), never once it is closing: a
  // tap that reaches the main screen could throw. Coins earned while away are collected first:
  // their panel is in front of the popup's close button.
  const main = (d) => d.state === "MAIN";
  for (let i = 0; i < 6; ++i) {
    const d = await dump(page);
    if (d.state !== "REWARDPOPUP") break;
    await pause(1000);
    if (d.prefs && d.prefs.offlinerewarddue !== undefined) {
      await tap(page, OFFLINE_COLLECT);
      await waitFor(page, "the coins collected", (d) => !d.prefs || d.prefs.offlinerewarddue === undefined, 5000)
        .catch(() => null);
      continue;
    }
    await tap(page, LOGIN_CLOSE);
    if (await waitFor(page, "the main screen", main, 5000).catch(() => null)) break;
  }
  return waitFor(page, "the main screen", main);
}

// A tap on open ground throws; the flight reaches its result, which pays its coins.
async function throwAndCollect(page) {
  const before = await dump(page);
  const thrown = (d) => d.profile.throwCount === before.profile.throwCount + 1;
  // Tapped again while the main screen is still coming in after a payment.
  for (let i = 0; i < 10; ++i) {
    await tap(page, GROUND);
    if (await waitFor(page, "the throw", thrown, 1500).catch(() => null)) break;
  }
  await waitFor(page, "the throw", thrown, 1000);
  const result = await waitForResult(page);
  const paid = (d) => d.state === "MAIN" && d.profile.money > result.profile.money;
  await tap(page, NO_THANKS);
  let back = await waitFor(page, "the payment", paid, 4000).catch(() => null);
  if (!back) {
    await tap(page, RESULT_CONTINUE);
    back = await waitFor(page, "the payment", paid);
  }
  return back;
}

// The power upgrade, tapped until it is bought (the main screen may still be coming in).
async function buyUpgrade(page) {
  const before = await dump(page);
  await pause(1000);
  for (let i = 0; i < 15; ++i) {
    await tap(page, POWER_UPGRADE);
    const bought = await waitFor(page, "the purchase", (d) => d.profile.powerLevel > before.profile.powerLevel, 2000, 50)
      .catch(() => null);
    if (bought) return bought;
  }
  assert.fail("the upgrade was not bought");
}

// What the player has earned, as the game holds it.
const progress = (d) => ({ money: d.profile.money, throwCount: d.profile.throwCount, powerLevel: d.profile.powerLevel,
  bestDistance: d.profile.bestDistance });

// The page's own words about storage (page.js and the game log them with "longtoss:" / "prefs:").
const storageLines = (page) => page.logs.filter((l) => /storage|progress|saving|prefs:/i.test(l));
// Nothing went wrong in the page itself.
function assertNoCrash(page) {
  const bad = page.logs.filter((l) => /pageerror|Aborted|RuntimeError|uncaught/i.test(l));
  assert.deepEqual(bad, [], "no crash in the page");
}

test("storage that will not keep the profile", { skip: why || false, timeout: 1500000 }, async (t) => {
  const session = await launch();
  t.after(() => session.close());

  // Full, denied or missing from the start of a first visit: the game plays and pays in memory,
  // and the notice is shown once, with the same words as on the desktop.
  const cases = [
    { mode: "full", words: /the disk is full/ },
    { mode: "full-throw", words: /the disk is full/ },
    { mode: "denied", words: /may not write/ },
    { mode: "denied-throw", words: /may not write/ },
    { mode: "missing", words: /may not write/ },
  ];
  for (const { mode, words } of cases) {
    await t.test(`storage ${mode}: the game plays on and says so once`, async (st) => {
      const context = await session.browser.createBrowserContext();
      try {
        const page = await openWith(session, context, TODAY, mode);
        assert.equal(await stopped(page), "");
        await watchNotice(page);
        await toMainScreen(page);
        const paid = await throwAndCollect(page);
        assert.equal(paid.profile.throwCount, 1);
        assert.ok(paid.profile.money > 0, "the flight paid its coins");
        await buyUpgrade(page);
        const d = await dump(page, NOTICE);
        assert.equal(d["SaveNotice/card"].active, true, "the notice is up");
        assert.match(d["SaveNotice/card/message"].text, /^Progress cannot be saved: /);
        assert.match(d["SaveNotice/card/message"].text, words);
        await screenshot(page, `web-storage-${mode}.png`);

        // Idle while the storage keeps failing: retried now and then, not every frame, and
        // not a new line in the log each time.
        const linesBefore = storageLines(page).length;
        const failedBefore = await page.evaluate(() => window.ltStorageLog.failedCommits);
        await pause(SAVE_RETRY_MS);
        const failedAfter = await page.evaluate(() => window.ltStorageLog.failedCommits);
        assert.ok(failedAfter - failedBefore <= 2, `${failedAfter - failedBefore} failed commits in 6 s`);
        assert.deepEqual(storageLines(page).slice(linesBefore), [], "no new storage lines in the log");
        assert.ok(storageLines(page).length <= 4, "the log tells it briefly:\n" + storageLines(page).join("\n"));
        st.diagnostic(`${failedAfter - failedBefore} failed commits while idle for 6 s; ` +
          `${storageLines(page).length} storage lines in the log, ${page.logs.length} lines in all`);

        const seen = await notice(page);
        assert.equal(seen.shows, 1, "shown once: " + JSON.stringify(seen));
        assert.equal(seen.active, true);
        assertNoCrash(page);
        await page.close();
      } finally {
        await context.close();
      }
    });
  }

  // The player's order: yesterday's profile stored normally; today the storage is full (the
  // failed writes are rolled back whole); then a normal visit finds yesterday's profile, byte
  // for byte, and the game loads it.
  for (const mode of ["full", "full-throw"]) {
    await t.test(`yesterday's profile survives a visit with the storage ${mode}`, async () => {
      const context = await session.browser.createBrowserContext();
      try {
        let page = await openWith(session, context, YESTERDAY, "");
        await toMainScreen(page);
        await throwAndCollect(page);
        await buyUpgrade(page);
        await storageSettled(page);
        await page.close();
        page = await openWith(session, context, YESTERDAY, "");
        const kept = progress(await waitFor(page, "yesterday's profile", (d) => d.state === "MAIN"));
        assert.ok(kept.money > 0 && kept.powerLevel > 1 && kept.throwCount === 1, JSON.stringify(kept));
        await page.close();  // the game saves on its way out (the time it left)
        const stored = await storedFiles(session, context);
        assert.ok(Object.keys(stored).some((p) => p.endsWith("/prefs.sqlite")), JSON.stringify(stored));

        page = await openWith(session, context, TODAY, mode);
        await watchNotice(page);
        const start = await toMainScreen(page);
        assert.deepEqual({ ...progress(start), money: kept.money }, kept, "today starts from yesterday's profile");
        const played = await throwAndCollect(page);
        assert.equal(played.profile.throwCount, 2);
        await buyUpgrade(page);
        assert.equal((await notice(page)).shows, 1);
        assertNoCrash(page);
        await page.close();  // the last save, on the way out, fails too
        assert.deepEqual(await storedFiles(session, context), stored, "nothing of the full visit reached the storage");

        page = await openWith(session, context, TODAY, "");
        const back = await waitFor(page, "the profile after the full visit", (d) => d.profile && d.state !== undefined);
        assert.deepEqual(progress(back), kept, "yesterday's profile, as it was");
        const d = await dump(page, NOTICE);
        assert.equal(d["SaveNotice/card"].active, false);
        await page.close();
      } finally {
        await context.close();
      }
    });
  }

  // Full in the middle of a visit: what was saved before stays; the notice is shown once; when
  // space comes back, the game saves again by itself (without waiting for the next change, as
  // a player who freed space expects) and the notice goes.
  await t.test("storage that fills up during a visit, and frees up again", async () => {
    const context = await session.browser.createBrowserContext();
    try {
      let page = await openWith(session, context, TODAY, "");
      await watchNotice(page);
      await toMainScreen(page);
      await throwAndCollect(page);
      await storageSettled(page);
      const saved = progress(await dump(page));

      await page.evaluate(() => { window.ltStorage = "full-throw"; });
      await throwAndCollect(page);
      await buyUpgrade(page);
      await waitFor(page, "the notice", (d) => d["SaveNotice/card"].active, 20000, 100, NOTICE);
      assert.equal((await notice(page)).shows, 1);
      assertNoCrash(page);
      await page.close();

      page = await openWith(session, context, TODAY, "");
      await watchNotice(page);
      const reloaded = await waitFor(page, "the profile after the full storage", (d) => d.state === "MAIN");
      assert.deepEqual(progress(reloaded), saved, "the progress saved before the storage filled");
      assert.equal((await notice(page)).shows, 0);

      // It fills again; then space comes back while the game idles: it is saved again.
      await page.evaluate(() => { window.ltStorage = "full"; });
      const bought = await buyUpgrade(page);
      await waitFor(page, "the notice", (d) => d["SaveNotice/card"].active, 20000, 100, NOTICE);
      await page.evaluate(() => { window.ltStorage = ""; });
      await waitFor(page, "the notice to go", (d) => !d["SaveNotice/card"].active, 3 * SAVE_RETRY_MS, 100, NOTICE);
      await storageSettled(page);
      assert.equal((await notice(page)).shows, 1);
      assertNoCrash(page);
      await page.close({ runBeforeUnload: false });

      page = await openWith(session, context, TODAY, "");
      const later = await waitFor(page, "the profile after the storage came back", (d) => d.state === "MAIN");
      assert.deepEqual(progress(later), progress(bought), "the purchase made while full was saved once space came back");
      await page.close();
    } finally {
      await context.close();
    }
  });
});
