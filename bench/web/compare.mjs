// The web build beside the desktop in one run: the desktop's bench_startup (paced launch to the
// first possible throw) and bench_render (a flight's frames on HIGH), then web_bench.mjs, and
// the ratios against their goals.
//   node bench/web/compare.mjs [BUILD=build]      (LT_WEB_DIR: the web build, default build-web)
import { execFileSync } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.argv[2] || "build");
const SIZES = ["540x960", "1080x1920"];

function benchmark(program, filter) {
  const out = execFileSync(join(build, "bench", program),
    [`--benchmark_filter=${filter}`, "--benchmark_format=json"], { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] });
  return JSON.parse(out).benchmarks;
}

const desktop = { flight: {} };
const startup = benchmark("bench_startup", "BM_PacedLaunchToFirstThrow").find((b) => b.wall_s !== undefined);
desktop.launchToThrowMs = startup ? startup.wall_s * 1000 : NaN;
for (const b of benchmark("bench_render", "BM_FlightFrames")) {
  // Named BM_FlightFrames/WIDTH/HEIGHT/POWER; the web plays a new player's power.
  const [, w, h, power] = b.name.split("/");
  if (power !== undefined && Number(power) !== 1) continue;
  desktop.flight[`${w}x${h}`] = { p50_ms: b.p50_ms, p95_ms: b.p95_ms, max_ms: b.max_ms };
}

const web = JSON.parse(execFileSync("node", [join(here, "web_bench.mjs"), ...SIZES],
  { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] }));

const row = (what, webValue, desktopValue, goal) =>
  console.log(`${what.padEnd(44)} ${String(webValue).padStart(10)} ${String(desktopValue).padStart(10)}  ${goal}`);
console.log(`${"".padEnd(44)} ${"web".padStart(10)} ${"desktop".padStart(10)}  ratio / goal`);
const mb = (b) => (b / 1048576).toFixed(2) + " MB";
row("first-visit transfer (gzip as served)", mb(web.transfer.firstVisitBytes), "-", `goal <= 6 MB`);
row("navigation/launch to first possible throw", web.boot.coldMs + " ms", desktop.launchToThrowMs.toFixed(0) + " ms",
  `${(web.boot.coldMs / desktop.launchToThrowMs).toFixed(2)}x (goal <= 1.5x)`);
row("  second visit (offline copy)", web.boot.warmMs + " ms", "", `${(web.boot.warmMs / desktop.launchToThrowMs).toFixed(2)}x`);
for (const size of SIZES) {
  const w = web.flight[size], d = desktop.flight[size];
  if (!w || !d) continue;
  row(`flight frame p95, HIGH, ${size}`, w.p95_ms.toFixed(1) + " ms", d.p95_ms.toFixed(1) + " ms",
    `${(w.p95_ms / d.p95_ms).toFixed(2)}x (goal <= 2x)`);
  row(`  p50`, w.p50_ms.toFixed(1) + " ms", d.p50_ms.toFixed(1) + " ms", "");
  row(`  worst frame`, w.max_ms.toFixed(1) + " ms", d.max_ms.toFixed(1) + " ms", "goal (web) <= 50 ms");
  row(`  render target / 3D pass`, (w.render || []).join("x"), size, (w.scene || []).join("x"));
}
row("wasm heap peak", web.heapMB + " MB", "-", "goal <= 256 MB");
console.log(JSON.stringify({ web, desktop }));
