// Where a web flight's long frames go: Chromium's trace of one new player's flight on HIGH at
// the given canvas size, the animation frame intervals over LONG ms, the main thread's tasks over
// LONG ms with what ran inside them, the page's "Blocking on the main thread" warning with the
// stack it came from, the main thread's CPU profile (self time by function, all of it and in the
// long tasks) and the GPU process's main thread per frame. Function names need a build that keeps
// them (LT_WEB_PROFILING, platform/web/README.md); LT_WEB_DIR picks the build.
//   node bench/web/trace_flight.mjs [WxH=540x960] [LONG=34] [TRACE_OUT.json]
import { writeFileSync } from "node:fs";

import { launch, openGame, pause, readyOnHigh, recordFlight } from "../../tests/web/browser.mjs";

const [w, h] = (process.argv[2] || "540x960").split("x").map(Number);
const LONG = Number(process.argv[3] || 34);
const traceOut = process.argv[4] || "";
const QUERY = "test&seed=7&clock=2026-12-24T09:00";

const session = await launch();
try {
  // A first visit (the profile and the offline copy), as the benchmark's flight follows one.
  const first = await openGame(session, QUERY + "&fresh");
  await first.waitForFunction(() => Module._lt_boot_done() === 1, { timeout: 120000 });
  await first.close();

  const page = await session.browser.newPage();
  await page.setViewport({ width: w / 2, height: h / 2, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  // Every warning keeps the stack it was said from (wasm frames carry names where the build
  // keeps them).
  await page.evaluateOnNewDocument(() => {
    const warn = console.warn.bind(console);
    console.warn = (...a) => warn(...a, /Blocking/.test(String(a[0])) ? "\n" + new Error().stack : "");
  });
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  await page.goto(session.url + "?" + QUERY, { waitUntil: "load" });
  await page.waitForFunction(() => window.longtoss && window.longtoss.firstFrameAt, { timeout: 120000 });
  const scale = await readyOnHigh(page, w, h);
  // The profiler first: its start holds the main thread for tens of ms, which is no frame's.
  const cdp = await page.createCDPSession();
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 500 });
  await cdp.send("Profiler.start");
  await pause(1000);
  await page.tracing.start({ categories: ["devtools.timeline", "disabled-by-default-devtools.timeline",
    "disabled-by-default-devtools.timeline.frame", "v8", "v8.execute", "blink", "toplevel", "gpu",
    "blink.user_timing", "gpu.angle", "disabled-by-default-gpu.angle", "gpu.service", "disabled-by-default-gpu.service", "gpu.decoder", "disabled-by-default-gpu.decoder"] });
  const frames = await recordFlight(page, scale);
  const { profile } = await cdp.send("Profiler.stop");
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
  if (traceOut) writeFileSync(traceOut, JSON.stringify(trace));
  await page.close();

  const events = trace.traceEvents;
  const names = new Map();
  for (const e of events) if (e.name === "thread_name") names.set(`${e.pid}:${e.tid}`, e.args.name);
  const mainKey = [...names].find(([, n]) => n === "CrRendererMain");
  const onMain = events.filter((e) => `${e.pid}:${e.tid}` === (mainKey && mainKey[0]) && e.ph === "X");
  const tasks = onMain.filter((e) => e.name === "RunTask" || e.name === "ThreadControllerImpl::RunTask");
  const long = tasks.filter((t) => t.dur / 1000 > LONG);
  const t0 = Math.min(...tasks.map((t) => t.ts));
  console.log(`frames ${frames.length}, over ${LONG} ms: ${frames.filter((f) => f > LONG).map((f) => f.toFixed(0)).join(" ")}`);
  console.log(`main-thread tasks ${tasks.length}, over ${LONG} ms: ${long.length}`);
  for (const t of long) {
    const inside = onMain.filter((e) => e !== t && e.ts >= t.ts && e.ts + e.dur <= t.ts + t.dur && e.dur > 2000);
    inside.sort((a, b) => a.ts - b.ts);
    console.log(`  at ${((t.ts - t0) / 1000).toFixed(0)} ms: ${(t.dur / 1000).toFixed(1)} ms`);
    for (const e of inside.slice(0, 12)) {
      const what = e.args && e.args.data ? (e.args.data.functionName || e.args.data.url || e.args.data.type || "") : "";
      console.log(`     +${((e.ts - t.ts) / 1000).toFixed(1)} ${(e.dur / 1000).toFixed(1)} ms ${e.name} ${what}`);
    }
  }
  for (const l of logs.filter((l) => /Blocking/.test(l))) console.log(l);

  // The GPU process's main thread: the WebGL commands' execution (ANGLE over SwiftShader's
  // Vulkan), where a software rasteriser's time shows as its waits.
  const gpuKey = [...names].find(([, n]) => n === "CrGpuMain");
  const onGpu = events.filter((e) => `${e.pid}:${e.tid}` === (gpuKey && gpuKey[0]) && e.ph === "X" && e.dur);
  const gpuBy = new Map();
  for (const e of onGpu) gpuBy.set(e.name, (gpuBy.get(e.name) || 0) + e.dur);
  console.log(`GPU process main thread, per animation frame (${frames.length}):`);
  for (const [n, v] of [...gpuBy].sort((a, b) => b[1] - a[1]).slice(0, 10))
    console.log(`  ${(v / 1000 / Math.max(1, frames.length)).toFixed(1).padStart(8)} ms  ${n}`);

  // The main thread's CPU profile: self time by function, in all the flight and in its long tasks.
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const all = new Map(), inLong = new Map();
  let at = profile.startTime;
  const spans = long.map((t) => [t.ts, t.ts + t.dur]);
  for (let i = 0; i < profile.samples.length; ++i) {
    at += profile.timeDeltas[i];
    const dt = profile.timeDeltas[i + 1] || 0;
    const f = byId.get(profile.samples[i]).callFrame;
    const name = f.functionName || `(${f.url.split("/").pop() || "program"})`;
    all.set(name, (all.get(name) || 0) + dt);
    if (spans.some(([a, b]) => at >= a && at <= b)) inLong.set(name, (inLong.get(name) || 0) + dt);
  }
  const show = (m, what) => {
    const total = [...m.values()].reduce((a, b) => a + b, 0);
    console.log(`${what}: ${(total / 1000).toFixed(0)} ms sampled`);
    for (const [n, v] of [...m].sort((a, b) => b[1] - a[1]).slice(0, 25))
      console.log(`  ${(v / 1000).toFixed(1).padStart(8)} ms  ${n.slice(0, 110)}`);
  };
  show(all, "main thread, from a second before the tap to the result");
  show(inLong, `main thread, in tasks over ${LONG} ms`);
} finally {
  await session.close();
}
