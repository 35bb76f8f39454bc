// A cross-promotion server for the browser tests, on another loopback port than the page (so
// every request is cross-origin, as it is for a published page): the list at the game's endpoint
// and the WebM videos tools/cpvideogen made, with the CORS headers the browser asks for. Its
// `mode` makes the list hostile: too large (declared or streamed), an error status, not JSON, no
// answer at all, or no CORS headers.
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { join } from "node:path";

export const ENDPOINT = "/crosspromotion/serve_ads_video.php";
export const GAMES = [
  { package: "com.kolt.applerun", title: "Apple Run", video: "apple-run.webm" },
  { package: "com.kolt.bluesky", title: "Blue Sky", video: "blue-sky.webm" },
  { package: "com.kolt.cactusjump", title: "Cactus Jump", video: "cactus-jump.webm" },
];
const CORS = { "Access-Control-Allow-Origin": "*" };

export async function startCrossPromoServer(videoDir) {
  const videos = new Map(GAMES.map((g) => [g.video, readFileSync(join(videoDir, g.video))]));
  const state = {
    mode: "normal",
    requests: [],       // { path, query, origin } of every list request
    videoRequests: 0,
    listBytesSent: 0,   // bytes of the last list answer written before its connection closed
    listClosedEarly: false,  // the client went away before the answer was whole
  };
  const sockets = new Set();
  const list = (base) => JSON.stringify(GAMES.map((g) => ({
    Platform: 1, Package: g.package, Title: g.title, Description: `Another game: ${g.title}`,
    URL: `https://play.google.com/store/apps/details?id=${g.package}`, VideoURL: `${base}/videos/${g.video}`,
  })));

  const server = createServer((req, res) => {
    const url = new URL(req.url, "http://x");
    const base = `http://${req.headers.host}`;
    if (url.pathname === ENDPOINT) {
      state.requests.push({ query: url.search, origin: req.headers.origin || "" });
      state.listBytesSent = 0;
      state.listClosedEarly = false;
      res.on("close", () => { state.listClosedEarly = !res.writableFinished; });
      const send = (status, headers, body) => {
        res.writeHead(status, { ...CORS, ...headers, "Content-Length": Buffer.byteLength(body) });
        state.listBytesSent = Buffer.byteLength(body);
        res.end(body);
      };
      switch (state.mode) {
        case "normal": return send(200, { "Content-Type": "application/json" }, list(base));
        case "error": return send(500, { "Content-Type": "text/plain" }, "server error");
        case "not json": return send(200, { "Content-Type": "application/json" }, '[{"Package": "com.kolt.applerun", "Title": ');
        case "no cors":
          res.writeHead(200, { "Content-Type": "application/json" });
          return res.end(list(base));
        case "too large, declared":
          return send(200, { "Content-Type": "application/json" }, "[" + " ".repeat(1024 * 1024) + "]");
        case "too large, streamed": {
          // Ten megabytes with no length given, written as fast as the client takes them.
          res.writeHead(200, { ...CORS, "Content-Type": "application/json" });
          const chunk = "[" + " ".repeat(64 * 1024 - 1);
          const pump = () => {
            while (state.listBytesSent < 10 * 1024 * 1024 && !res.destroyed) {
              state.listBytesSent += chunk.length;
              if (!res.write(chunk)) return res.once("drain", pump);
            }
            if (!res.destroyed) res.end("]");
          };
          return pump();
        }
        case "silent":
          return;  // headers never come; the connection stays open until the client gives up
        default:
          throw new Error(`unknown mode ${state.mode}`);
      }
    }
    const video = url.pathname.startsWith("/videos/") && videos.get(url.pathname.slice(8));
    if (video) {
      state.videoRequests++;
      const headers = { ...CORS, "Content-Type": "video/webm", "Accept-Ranges": "bytes" };
      const range = /^bytes=(\d+)-(\d*)$/.exec(req.headers.range || "");
      if (range) {
        const from = Number(range[1]), to = range[2] ? Math.min(Number(range[2]), video.length - 1) : video.length - 1;
        res.writeHead(206, { ...headers, "Content-Range": `bytes ${from}-${to}/${video.length}` });
        return res.end(video.subarray(from, to + 1));
      }
      res.writeHead(200, headers);
      return res.end(video);
    }
    res.writeHead(404, CORS).end();
  });
  server.on("connection", (s) => { sockets.add(s); s.on("close", () => sockets.delete(s)); });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return {
    state,
    base: `http://127.0.0.1:${server.address().port}`,
    list: () => JSON.parse(list(`http://127.0.0.1:${server.address().port}`)),
    // Down, as a server that went away: its connections are cut as well.
    close: () => new Promise((ok) => {
      server.close(() => ok());
      for (const s of sockets) s.destroy();
    }),
  };
}
