// Shared by the browser tests and benchmarks: the web build served on the loopback, Debian's
// Chromium found on PATH (or $CHROMIUM) and driven over the DevTools protocol by puppeteer-core,
// and a phone-shaped page with real touch input.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
export const ROOT = resolve(here, "../..");
export const WEB_DIR = resolve(process.env.LT_WEB_DIR || join(ROOT, "build-web"));

// The phone the tests hold: 405 x 720 points at two pixels per point (810 x 1440 pixels).
export const PHONE = { width: 405, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The game's layout is 1080 x 1920; a point on it in the phone's points.
export const At = (x, y) => ({ x: (x * PHONE.width) / 1080, y: (y * PHONE.height) / 1920 });
// Where the game's buttons are on that layout, as page points.
export const LOGIN_CLOSE = At(1027, 160);
export const GROUND = At(540, 1120);
export const NO_THANKS = At(540, 1516);
export const RESULT_CONTINUE = At(540, 1168);
export const LEVELUP_CONTINUE = At(540, 1280);
export const POWER_UPGRADE = At(200, 1693);
// The offline reward's COLLECT: on a later day's start its panel stands in front of the login popup.
export const OFFLINE_COLLECT = At(540, 1247);
// Longer than the save notice's retry period (SaveNotice::RETRY_SECONDS).
export const SAVE_RETRY_MS = 6000;
export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  return "";
}

// Why the browser tests cannot run here, or "" when they can.
export function missingTool() {
  if (!existsSync(join(WEB_DIR, "index.html"))) return `no web build in ${WEB_DIR} (make web)`;
  if (!findChromium()) return "no Chromium on PATH (scripts/install-deps installs it)";
  if (!existsSync(join(here, "node_modules/puppeteer-core"))) return "puppeteer-core is not installed (npm ci in tests/web)";
  return "";
}

export async function launch() {
  const { default: puppeteer } = await import("puppeteer-core");
  const { startServer } = await import(join(ROOT, "platform/web/serve.mjs"));
  const served = await startServer(WEB_DIR, 0);
  const profileDir = mkdtempSync(join(tmpdir(), "lt-chromium-"));
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    "--disable-default-apps", "--autoplay-policy=user-gesture-required"];
  // Chromium's sandbox cannot start as root; users are not root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), args, userDataDir: profileDir,
    headless: true, defaultViewport: PHONE, protocolTimeout: 120000 });
  return {
    browser,
    served,
    url: served.url,
    async close() {
      await browser.close().catch(() => {});
      served.server.close();
      rmSync(profileDir, { recursive: true, force: true });
    },
  };
}

// A new tab on the game; resolves once its first frame is drawn, or it stopped with a message.
// `options.context`: a browser context of its own (its own storage and locks); `options.offline`;
// `options.beforeLoad(page)`: runs before the page loads (e.g. to take a browser feature away).
export async function openGame(session, query = "", options = {}) {
  const page = await (options.context || session.browser).newPage();
  await page.setViewport(PHONE);
  if (options.offline) await page.setOfflineMode(true);
  if (options.beforeLoad) await options.beforeLoad(page);
  page.logs = [];
  page.on("console", (m) => page.logs.push(m.text()));
  page.on("pageerror", (e) => page.logs.push("pageerror: " + e.message));
  const started = Date.now();
  await page.goto(session.url + (query ? "?" + query : ""), { waitUntil: "load" });
  await page.waitForFunction(() => window.longtoss && (window.longtoss.firstFrameAt || window.longtoss.stopped),
    { timeout: 120000 });
  page.loadMs = Date.now() - started;
  return page;
}

export const dump = (page, paths = "") => page.evaluate((p) => window.longtoss.dump(p), paths);
export const stopped = (page) => page.evaluate(() => window.longtoss.stopped || "");

// Polls the page's dump until `check` holds; the last dump otherwise, in the error.
export async function waitFor(page, what, check, timeoutMs = 60000, everyMs = 100, paths = "") {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await dump(page, paths);
    if (last && check(last)) return last;
    await new Promise((r) => setTimeout(r, everyMs));
  }
  throw new Error(`timed out waiting for ${what}; last state ${last && last.state}, logs:\n${page.logs.slice(-15).join("\n")}`);
}

// A thrown ball's result screen, its buttons in: a flight that reaches the level's goal shows
// the level-up first, whose CONTINUE leads to the result. The result's dump.
export async function waitForResult(page) {
  let result = await waitFor(page, "the result", (d) => d.state === "RESULT" || d.state === "LEVELUP", 120000);
  if (result.state === "LEVELUP") {
    await pause(1500);
    await tap(page, LEVELUP_CONTINUE);
    result = await waitFor(page, "the result after the level-up", (d) => d.state === "RESULT", 30000);
  }
  await pause(2500);  // the result's buttons come in
  return result;
}

// A real tap: touchStart then touchEnd through Input.dispatchTouchEvent.
export async function tap(page, point) {
  await page.touchscreen.tap(point.x, point.y);
}

// Every copy of the profile the page started has reached IndexedDB.
export async function storageSettled(page) {
  await page.waitForFunction(() => !window.longtoss.pending, { timeout: 30000 });
}

// Kept only when SHOTS names a folder: the pictures a person looks at after a run.
export async function screenshot(page, name) {
  const dir = process.env.SHOTS;
  if (!dir) return;
  mkdirSync(dir, { recursive: true });
  await page.screenshot({ path: join(dir, name) });
}

// A benchmark's start on a page of `width` × `height` device pixels: the boot done, the first
// visit's login popup closed, the quality on HIGH (what the desktop's figures are taken at).
export async function readyOnHigh(page, width, height) {
  await page.waitForFunction(() => Module._lt_boot_done() === 1, { timeout: 120000 });
  await pause(1500);
  const scale = (p) => ({ x: (p.x * width) / 2 / PHONE.width, y: (p.y * height) / 2 / PHONE.height });
  if ((await page.evaluate(() => window.longtoss.dump().state)) === "REWARDPOPUP") {
    await tap(page, scale(LOGIN_CLOSE));
    await pause(1500);
  }
  await page.evaluate(() => Module._lt_set_quality(2));
  return scale;
}

// A benchmark's flight: a tap on open ground (through `scale`, from readyOnHigh) and the frame
// times the page recorded until the result (or the level-up before it).
export async function recordFlight(page, scale) {
  await page.evaluate(() => window.longtoss.recordFrames());
  await tap(page, scale(GROUND));
  const until = Date.now() + 120000;
  const state = () => page.evaluate(() => window.longtoss.dump().state);
  while (Date.now() < until && !["RESULT", "LEVELUP"].includes(await state())) await pause(200);
  return page.evaluate(() => {
    const f = window.longtoss.frameTimes;
    window.longtoss.frameTimes = null;
    return f;
  });
}
