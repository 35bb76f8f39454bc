// The web build's figures in headless Chromium (its software WebGL), one JSON object on stdout:
//   transfer   bytes the server sent for a first visit (gzip as served, the service worker's
//              offline copy included) and the build's files uncompressed
//   boot       navigation to the first frame at which a tap throws (the boot run to its end),
//              a first visit (cold) and a second one (warm: the offline copy)
//   flight     intervals between animation frames through a throw's flight on HIGH at the
//              given canvas size: p50 / p95 / max ms, and the render target and 3D pass the
//              last frame drew (the canvas's size: the resolution optimiser's choice from a slow
//              boot is undone, as a desktop benchmark's fixed steps never make it)
//   heapMB     the wasm memory at the end (it only grows, so its peak)
//   node bench/web/web_bench.mjs [WxH ...]      (canvas pixels; default 540x960)
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";

import { launch, openGame, pause, readyOnHigh, recordFlight, WEB_DIR } from "../../tests/web/browser.mjs";

const QUERY = "test&seed=7&clock=2026-12-24T09:00&fresh";
const pct = (sorted, p) => (sorted.length ? sorted[Math.floor(p * (sorted.length - 1))] : 0);

async function bootMs(session, query) {
  const t0 = Date.now();
  const page = await openGame(session, query);
  await page.waitForFunction(() => Module._lt_boot_done() === 1, { polling: 20, timeout: 120000 });
  return { page, ms: Date.now() - t0, firstFrameMs: page.loadMs };
}

async function flight(session, width, height) {
  const page = await openGame(session, QUERY.replace("&fresh", ""));
  await page.setViewport({ width: width / 2, height: height / 2, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const scale = await readyOnHigh(page, width, height);
  await page.evaluate(() => Module._lt_full_resolution());
  await pause(1000);
  const frames = await recordFlight(page, scale);
  const heapMB = await page.evaluate(() => Module.HEAP8.buffer.byteLength / 1048576);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  // What the last frame drew: the render target must be the canvas's size, as the desktop's is.
  const drawn = await page.evaluate(() => {
    const p = Module._lt_render_info();
    const text = p ? Module.UTF8ToString(p) : "null";
    Module._free(p);
    return JSON.parse(text);
  });
  await page.close();
  frames.sort((a, b) => a - b);
  return { canvas, render: drawn && drawn.render, scene: drawn && drawn.scene, frames: frames.length, p50_ms: pct(frames, 0.5), p95_ms: pct(frames, 0.95),
    max_ms: frames[frames.length - 1] || 0, heapMB };
}

const sizes = (process.argv.slice(2).length ? process.argv.slice(2) : ["540x960"]).map((s) => s.split("x").map(Number));
const out = {};
const files = readdirSync(WEB_DIR).filter((f) => !f.startsWith(".") && statSync(join(WEB_DIR, f)).isFile());
out.filesBytes = Object.fromEntries(files.map((f) => [f, statSync(join(WEB_DIR, f)).size]));

let session = await launch();
try {
  const cold = await bootMs(session, QUERY);
  await cold.page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((ok) => {
    const w = r.active;
    if (w && w.state === "activated") ok();
    else if (w) w.addEventListener("statechange", () => w.state === "activated" && ok());
    else ok();
  })));
  await pause(500);
  out.transfer = { firstVisitBytes: session.served.sent.total, byFile: session.served.sent.files };
  await cold.page.close();
  const warm = await bootMs(session, QUERY.replace("&fresh", ""));
  await warm.page.close();
  out.boot = { coldMs: cold.ms, warmMs: warm.ms, coldFirstFrameMs: cold.firstFrameMs, warmFirstFrameMs: warm.firstFrameMs };
  out.flight = {};
  for (const [w, h] of sizes) out.flight[`${w}x${h}`] = await flight(session, w, h);
  out.heapMB = Math.max(...Object.values(out.flight).map((f) => f.heapMB));
} finally {
  await session.close();
}
console.log(JSON.stringify(out, null, 1));
