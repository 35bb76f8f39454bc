// The cross-promotion panel of the web build in headless Chromium, against a server of another
// origin (tests/web/cpserver.mjs): the list through the browser's fetch, its video through the
// browser's <video> drawn into the game; hostile answers; then, as a player lives it, the next
// visits with the server down and with the browser offline, on the list cached the first time.
//   node --test tests/web/      (after make web and the videos: scripts/web-test builds both)
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import {
  At, dump, launch, LOGIN_CLOSE, missingTool, openGame, pause, screenshot, stopped, storageSettled, tap, waitFor, WEB_DIR,
} from "./browser.mjs";
import { ENDPOINT, GAMES, startCrossPromoServer } from "./cpserver.mjs";

const VIDEOS = process.env.LT_CP_VIDEOS || join(WEB_DIR, ".host/cpvideos");
const why = missingTool() ||
  (existsSync(join(VIDEOS, GAMES[0].video)) ? "" : `no cross-promotion videos in ${VIDEOS} (scripts/web-test makes them)`);
if (why) console.log(`skipped: ${why}`);

const QUERY = "test&seed=7&clock=2026-12-24T09:00";
// The panel's screen on the 1080 x 1920 layout (CPVideo::Build: right edge, 64 % up).
const SCREEN = { x: 666, y: 557, w: 368, h: 207 };
// The game's limits on the list (SDKController::cpRequest).
const LIST_SECONDS = 10, LIST_BYTES = 256 * 1024;

const services = async (page) => (await dump(page, "services")).services;
const requestLines = (page) => page.logs.filter((l) => /web request|ross-promotion/.test(l));
const crashes = (page) => page.logs.filter((l) => /^pageerror|Aborted|RuntimeError/.test(l));

// The main screen. A first visit passes through it to the login popup, which a tap closes; a
// later visit the same day has no popup.
async function toMain(page, { firstVisit }) {
  if (firstVisit) {
    await waitFor(page, "the login popup", (d) => d.state === "REWARDPOPUP");
    await pause(1500);  // its opening animation
    await tap(page, LOGIN_CLOSE);
  }
  return waitFor(page, "the main screen", (d) => d.state === "MAIN");
}

// The panel's screen as drawn on the canvas, 46 x 26 samples of RGB, read in an animation frame
// after the game's (while its drawing is still in the canvas).
async function screenPixels(page) {
  return page.evaluate((r) => new Promise((done) => requestAnimationFrame(() => {
    const src = document.getElementById("canvas");
    const k = src.width / 1080, c = document.createElement("canvas");
    c.width = 46;
    c.height = 26;
    const g = c.getContext("2d");
    g.drawImage(src, r.x * k, r.y * k, r.w * k, r.h * k, 0, 0, c.width, c.height);
    done(Array.from(g.getImageData(0, 0, c.width, c.height).data).filter((_, i) => i % 4 !== 3));
  })), SCREEN);
}
// The share of samples off the picture's most common colour (a blank screen has none), and the
// share that differ between two pictures.
function busy(px) {
  const counts = new Map();
  for (let i = 0; i < px.length; i += 3) {
    const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return 1 - Math.max(...counts.values()) / (px.length / 3);
}
function changed(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 3)
    n += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 48 ? 1 : 0;
  return n / (a.length / 3);
}

// Frame intervals over `ms` of animation frames, for the log (figures, never asserted).
async function frameTimes(page, ms) {
  const t = await page.evaluate((ms) => new Promise((done) => {
    const out = [];
    let last = performance.now();
    const end = last + ms;
    const step = (now) => {
      out.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step); else done(out);
    };
    requestAnimationFrame(step);
  }), ms);
  t.sort((a, b) => a - b);
  return `frames ${t.length}, p50 ${t[t.length >> 1].toFixed(1)} ms, p95 ${t[Math.floor(t.length * 0.95)].toFixed(1)} ms, worst ${t[t.length - 1].toFixed(1)} ms`;
}

test("the cross-promotion panel on the web", { skip: why || false, timeout: 600000 }, async (t) => {
  const session = await launch();
  const cp = await startCrossPromoServer(VIDEOS);
  t.after(async () => {
    await session.close();
    await cp.close();
  });
  const pageOrigin = new URL(session.url).origin;
  const withServer = `${QUERY}&cpserver=${cp.base}`;

  await t.test("hostile answers leave the panel empty and the game playing, and say why", async (st) => {
    const cases = [
      { mode: "too large, declared", says: new RegExp(`larger than ${LIST_BYTES} bytes`) },
      { mode: "too large, streamed", says: new RegExp(`larger than ${LIST_BYTES} bytes`), cut: true },
      { mode: "error", says: /HTTP status 500/ },
      { mode: "not json", says: /answer is not a list/ },
      { mode: "no cors", says: /does not allow this page \(CORS\)/ },
      { mode: "silent", says: new RegExp(`timed out after ${LIST_SECONDS} s`), cut: true },
    ];
    st.after(() => { cp.state.mode = "normal"; });
    for (const k of cases) {
      cp.state.mode = k.mode;
      const context = await session.browser.createBrowserContext();
      try {
        const page = await openGame(session, `${withServer}&fresh&nosw`, { context });
        const first = await dump(page);
        const until = Date.now() + (LIST_SECONDS + 20) * 1000;
        while (!requestLines(page).some((l) => k.says.test(l)) && Date.now() < until) await pause(100);
        assert.ok(requestLines(page).some((l) => k.says.test(l)), `${k.mode}: said why; the log:\n${requestLines(page).join("\n")}`);
        if (k.mode === "silent") {
          // The frames went on while the request waited.
          assert.ok((await dump(page)).frame > first.frame + 30, "frames ran during the request");
        }
        if (k.cut) {
          // The request was given up, not read to its end: the server saw its connection go.
          // Up to 20 s: on a loaded machine the page takes a while to give the request up.
          for (let i = 0; i < 200 && !cp.state.listClosedEarly; ++i) await pause(100);
          assert.equal(cp.state.listClosedEarly, true, `${k.mode}: the connection was closed`);
          assert.ok(cp.state.listBytesSent < 10 * 1024 * 1024, `${k.mode}: not read to the end`);
        }
        await toMain(page, { firstVisit: true });
        await pause(1000);
        const s = await services(page);
        assert.equal(s.cpList, null, `${k.mode}: no list`);
        assert.equal(s.video.shown, false, `${k.mode}: no panel`);
        assert.equal(await stopped(page), "");
        assert.deepEqual(crashes(page), []);
      } finally {
        await context.close();
      }
    }
  });

  // One profile for the three visits below, in the order a player makes them.
  const context = await session.browser.createBrowserContext();
  t.after(() => context.close().catch(() => {}));

  await t.test("first visit: the list comes by fetch from the server's origin and its video plays in the panel", async (st) => {
    const page = await openGame(session, `${withServer}&fresh`, { context });
    st.after(() => page.close().catch(() => {}));
    const loaded = await waitFor(page, "the list", (d) => d.services.cpList !== null, 30000, 100, "services");
    assert.equal(loaded.services.cpList, GAMES.length);
    assert.equal(loaded.services.isLoaded, true);
    const asked = cp.state.requests.at(-1);
    assert.equal(asked.query, "?pkg=com.longtoss.game&plt=1");
    assert.equal(asked.origin, pageOrigin, "a cross-origin request of the page's");
    assert.deepEqual(JSON.parse(loaded.prefs.cpvideo), { apps: cp.list() }, "the list is cached");

    await toMain(page, { firstVisit: true });
    const shown = await waitFor(page, "the video's frames", (d) => d.services.video.shown && d.services.video.frames >= 3,
      30000, 100, "services");
    const app = shown.services.cpApp;
    assert.ok(GAMES.some((g) => g.title === app.Title), app.Title);
    assert.match(app.VideoURL, /\.webm$/);
    assert.equal(shown.services.video.error, "");

    // The picture in the game is the video's, and it moves.
    const a = await screenPixels(page);
    await pause(700);
    const b = await screenPixels(page);
    assert.ok(busy(a) > 0.2, `the panel shows a picture (${busy(a).toFixed(2)})`);
    assert.ok(changed(a, b) > 0.01, `the picture moves (${changed(a, b).toFixed(3)})`);
    const later = await services(page);
    assert.ok(later.video.playing && later.video.frames > shown.services.video.frames, "frames keep coming");
    await screenshot(page, "web-cross-promotion.png");

    const timing = await page.evaluate((endpoint) => performance.getEntriesByType("resource")
      .filter((e) => e.name.includes(endpoint)).map((e) => e.duration.toFixed(1)), ENDPOINT);
    t.diagnostic(`list fetched in ${timing.join(", ")} ms; while the video plays: ${await frameTimes(page, 4000)}`);
    assert.deepEqual(requestLines(page), [], "nothing went wrong");
    assert.deepEqual(crashes(page), []);
    await storageSettled(page);
    // The offline copy is in place for the visit without network.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  });

  await t.test("the server down: the cached list is used, its video cannot come and the panel stops cleanly", async (st) => {
    await cp.close();
    const page = await openGame(session, QUERY + `&cpserver=${cp.base}`, { context });
    st.after(() => page.close().catch(() => {}));
    await toMain(page, { firstVisit: false });
    const d = await waitFor(page, "the panel to stop", (d) => d.services.cpApp && !d.services.video.shown, 30000, 100, "services");
    assert.equal(d.services.cpList, GAMES.length, "the cached list");
    assert.equal(d.services.isLoaded, false, "not loaded this visit");
    assert.notEqual(d.services.video.error, "");
    assert.ok(requestLines(page).some((l) => /failed: no answer/.test(l)), requestLines(page).join("\n"));
    // The stopped stream took its <video> down (it is let go on a worker thread of the game's).
    await page.waitForFunction(() => Module.ltVideos && Module.ltVideos.size === 0, { timeout: 10000 });
    assert.equal(d.state, "MAIN");
    assert.deepEqual(crashes(page), []);
  });

  await t.test("offline: no request is made, the cached list is used and the panel stops cleanly", async (st) => {
    const page = await openGame(session, QUERY + `&cpserver=${cp.base}`, { context, offline: true });
    st.after(() => page.close().catch(() => {}));
    assert.equal(await stopped(page), "");
    await toMain(page, { firstVisit: false });
    const d = await waitFor(page, "the panel to stop", (d) => d.services.cpApp && !d.services.video.shown, 30000, 100, "services");
    assert.equal(d.services.net, false, "the browser says it is offline");
    assert.equal(d.services.cpList, GAMES.length, "the cached list");
    assert.equal(d.services.video.error, "network unreachable");
    assert.ok(requestLines(page).some((l) => /not made: network unreachable/.test(l)), requestLines(page).join("\n"));
    assert.ok(!requestLines(page).some((l) => /failed:/.test(l)), "nothing was sent");
    assert.deepEqual(crashes(page), []);
  });
});
