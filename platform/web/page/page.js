// The page around the game: checks WebGL 2, takes the profile's lock (one tab per profile),
// downloads the game with a real progress bar, mounts the profile folder on IndexedDB, then
// starts the game; afterwards it copies the profile to IndexedDB after each commit, keeps the
// back button inside the page, starts sound on the first touch and pauses with the tab.
"use strict";
(() => {
  const params = new URLSearchParams(location.search);
  const $ = (id) => document.getElementById(id);
  const lt = { storageKept: false, storageWhy: "", syncError: "", backPresses: 0, syncs: 0 };

  function stop(text) {
    $("loading").hidden = true;
    $("stop-text").textContent = text;
    $("stop").hidden = false;
    lt.stopped = text;
  }
  lt.stop = stop;

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  // Bytes of the first download, from the sizes the build wrote down (a gzip-served response
  // streams more bytes than its Content-Length says).
  function download(url, expected, onBytes) {
    return fetch(url).then((response) => {
      if (!response.ok) throw new Error(url + ": " + response.status);
      if (!response.body) return response.arrayBuffer().then((b) => (onBytes(b.byteLength), b));
      const reader = response.body.getReader();
      const parts = [];
      let got = 0;
      const pump = () => reader.read().then(({ done, value }) => {
        if (done) {
          const out = new Uint8Array(got);
          let at = 0;
          for (const p of parts) { out.set(p, at); at += p.byteLength; }
          return out.buffer;
        }
        parts.push(value);
        got += value.byteLength;
        onBytes(value.byteLength);
        return pump();
      });
      return pump();
    });
  }

  // `opening`: the database itself was refused, which is how a private mode says no (Firefox
  // fails the open with InvalidStateError).
  function describe(err, opening = false) {
    const name = (err && err.name) || "";
    if (name === "QuotaExceededError") return "the browser's storage is full";
    if (name === "SecurityError" || name === "NotAllowedError" || (opening && name === "InvalidStateError"))
      return "the browser denies this page storage";
    return "the browser's storage failed (" + ((err && err.message) || String(err)) + ")";
  }

  // The profile folder goes to IndexedDB in IDBFS's own layout (so the next visit's mount reads
  // it), but written here directly: every changed file in one transaction, begun and committed
  // in the same task as the game's commit. IDBFS's own sync reads the database first and writes
  // only later, and a tab closed in between loses the purchase it was saving.
  const STORE = "FILE_DATA";
  lt.written = new Map();  // path -> "mtime:size" as IndexedDB holds it (only what committed)
  function profileEntries() {
    const FS = Module.FS, out = new Map();
    const walk = (path) => {
      for (const name of FS.readdir(path)) {
        if (name === "." || name === "..") continue;
        const child = path + "/" + name, st = FS.stat(child);
        out.set(child, st);
        if (FS.isDir(st.mode)) walk(child);
      }
    };
    walk("/save");
    return out;
  }
  const stamp = (st) => st.mtime.getTime() + ":" + st.size;
  // A failed copy is told once (the game's notice says it to the player), not at every retry.
  function saveFailed(why) {
    if (why !== lt.syncError) console.warn("longtoss: progress is not kept: " + why);
    lt.syncError = why;
  }
  lt.pending = 0;
  lt.save = () => {
    if (!lt.storageKept) return;
    const FS = Module.FS, db = Module.IDBFS.dbs["/save"];
    const entries = profileEntries(), changed = new Map();
    for (const [path, st] of entries) {
      const now = stamp(st);
      if (lt.written.get(path) !== now) changed.set(path, now);
    }
    const gone = [...lt.written.keys()].filter((p) => !entries.has(p));
    if (changed.size === 0 && gone.length === 0) return;
    let tx;
    try {
      tx = db.transaction([STORE], "readwrite");
      const store = tx.objectStore(STORE);
      for (const path of changed.keys()) {
        const st = entries.get(path), entry = { timestamp: st.mtime, mode: st.mode };
        if (!FS.isDir(st.mode)) entry.contents = FS.readFile(path);
        store.put(entry, path);
      }
      for (const path of gone) store.delete(path);
    } catch (e) {
      // A transaction that did not take every file must not commit the ones it took: the
      // database would hold a new main file beside an old journal.
      try { if (tx) tx.abort(); } catch (_) { /* already over */ }
      saveFailed(describe(e));
      return;
    }
    lt.pending++;
    // What IndexedDB holds changes only with a commit: an aborted one is written again whole
    // by the next save.
    tx.oncomplete = () => {
      lt.pending--;
      lt.syncs++;
      for (const [path, now] of changed) lt.written.set(path, now);
      for (const path of gone) lt.written.delete(path);
      if (lt.syncError) console.log("longtoss: the browser's storage keeps progress again");
      lt.syncError = "";
    };
    tx.onabort = () => {
      lt.pending--;
      saveFailed(describe(tx.error));
    };
    if (tx.commit) tx.commit();
  };

  function mountProfile() {
    const FS = Module.FS;
    Module.addRunDependency("lt-profile");
    FS.mkdir("/save");
    const done = (why) => {
      lt.storageKept = !why;
      lt.storageWhy = why || "";
      if (why) console.warn("longtoss: progress is not kept: " + why);
      Module.removeRunDependency("lt-profile");
    };
    if (typeof indexedDB === "undefined" || indexedDB === null) return done("the browser gives this page no storage");
    const mount = () => {
      try {
        FS.mount(Module.IDBFS, {}, "/save");
      } catch (e) {
        return done(describe(e));
      }
      FS.syncfs(true, (err) => {
        if (!err) for (const [path, st] of profileEntries()) lt.written.set(path, stamp(st));
        done(err ? describe(err) : "");
      });
    };
    // The database is asked for here first: IDBFS's own open drops the browser's error.
    let probe;
    try {
      probe = indexedDB.open("/save");
    } catch (e) {
      return done(describe(e, true));
    }
    probe.onsuccess = () => {
      probe.result.close();
      mount();
    };
    probe.onerror = (e) => {
      e.preventDefault();
      done(describe(probe.error, true));
    };
  }

  // The phone's back gesture and the browser's back button: the page keeps one entry of its
  // own in the history, and a step back over it becomes the game's back key (the leave prompt
  // on the main screen) instead of leaving.
  function guardHistory() {
    if (lt.guarded) return;
    lt.guarded = true;
    history.pushState({ longtoss: "guard" }, "");
    addEventListener("popstate", () => {
      history.pushState({ longtoss: "guard" }, "");
      lt.backPresses++;
    });
  }

  // Browsers start sound only from a gesture.
  function wakeSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  // Reminders: the browser asks the player once, from their first tap (it allows no asking
  // without one); where they say no, reminders only reach the log.
  function askForReminders() {
    if (lt.askedReminders || typeof Notification === "undefined" || Notification.permission !== "default") return;
    lt.askedReminders = true;
    Notification.requestPermission().catch(() => {});
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) {
    addEventListener(type, () => { wakeSound(); guardHistory(); }, { capture: true, passive: true });
  }
  addEventListener("touchend", askForReminders, { capture: true, passive: true });
  addEventListener("click", askForReminders, { capture: true, passive: true });

  // For the benchmarks: the intervals between animation frames while `lt.frameTimes` is set.
  lt.recordFrames = () => {
    lt.frameTimes = [];
    let last = 0;
    const step = (now) => {
      if (!lt.frameTimes) return;
      if (last) lt.frameTimes.push(now - last);
      last = now;
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  };

  lt.firstFrame = () => {
    $("loading").hidden = true;
    lt.firstFrameAt = performance.now();
    // A hidden tab gets no animation frames: the game hears of it now (it saves, schedules its
    // reminders and stores the time it went away), and the profile goes to storage.
    document.addEventListener("visibilitychange", () => {
      if (Module._lt_step_now) Module._lt_step_now();
      lt.save();
    });
    addEventListener("pagehide", () => lt.save());
  };

  function start() {
    const progress = $("progress"), status = $("status");
    fetch("build.json", { cache: "no-cache" }).then((r) => r.json()).then((build) => {
      const total = build.wasmBytes + build.dataBytes;
      let got = 0;
      const onBytes = (n) => {
        got += n;
        progress.style.width = Math.min(100, (100 * got) / total).toFixed(1) + "%";
        status.textContent = "Loading… " + Math.round(got / 1048576 * 10) / 10 + " / " +
          Math.round(total / 1048576 * 10) / 10 + " MB";
      };
      return Promise.all([download("longtoss.wasm", build.wasmBytes, onBytes),
        download("longtoss.data", build.dataBytes, onBytes)]);
    }).then(([wasm, data]) => {
      status.textContent = "Starting…";
      window.Module = {
        canvas: $("canvas"),
        wasmBinary: wasm,
        getPreloadedPackage: () => data,
        preRun: [mountProfile],
        print: (t) => console.log(t),
        printErr: (t) => console.warn(t),
        lt,
      };
      if (params.has("test")) {
        lt.dump = (paths = "") => {
          const n = Module.lengthBytesUTF8(paths) + 1, arg = Module._malloc(n);
          Module.stringToUTF8(paths, arg, n);
          const p = Module._lt_dump(arg);
          Module._free(arg);
          if (!p) return null;
          const text = Module.UTF8ToString(p);
          Module._free(p);
          return JSON.parse(text);
        };
      }
      const script = document.createElement("script");
      script.src = "longtoss.js";
      script.onerror = () => stop("The game could not be loaded. Check the connection and reload.");
      document.body.appendChild(script);
    }).catch((e) => stop("The game could not be loaded (" + e.message + "). Check the connection and reload."));
  }

  window.longtoss = lt;
  if (!hasWebGL2()) {
    stop("This browser cannot show Long Toss: it needs WebGL 2. Try an up-to-date Chrome, Firefox, Safari or Edge, with hardware acceleration on.");
  } else if (!window.crossOriginIsolated) {
    stop("Long Toss must be served cross-origin isolated (make web-serve does it).");
  } else if (navigator.locks) {
    // One tab per profile, as one copy of the game per data folder on the desktop.
    navigator.locks.request("longtoss-profile", { ifAvailable: true }, (lock) => {
      if (!lock) {
        stop("Long Toss is already open in another tab or window. Close it there to play here.");
        return;
      }
      lt.locked = true;
      start();
      return new Promise(() => {});  // held for the page's life
    });
  } else {
    start();
  }
  if ("serviceWorker" in navigator && !params.has("nosw")) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("longtoss: no offline copy: " + e.message));
  }
})();
