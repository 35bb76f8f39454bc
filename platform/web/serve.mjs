// Serves a web build on the loopback, as a phone would meet it: the right types, gzip where the
// browser takes it, and the headers that make the page cross-origin isolated (the game's
// threads need SharedArrayBuffer). Prints the address on its first line.
//   node platform/web/serve.mjs [DIR] [--port N]      (port 0: any free one)
// Also a module: `startServer(dir, port)` resolves to { server, url }.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".jpg": "image/jpeg",
};
const COMPRESSIBLE = new Set([".html", ".js", ".mjs", ".css", ".json", ".webmanifest", ".wasm", ".data", ".svg"]);

export function startServer(dir, port = 0, host = "127.0.0.1") {
  const root = resolve(dir);
  const gzipped = new Map();  // path -> { mtimeMs, body }
  // Bytes sent per path, for the transfer-size benchmark.
  const sent = { total: 0, files: {} };
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, "http://x");
      let path = normalize(join(root, decodeURIComponent(url.pathname)));
      if (path !== root && !path.startsWith(root + sep)) { res.writeHead(403).end(); return; }
      let info = await stat(path).catch(() => null);
      if (info && info.isDirectory()) { path = join(path, "index.html"); info = await stat(path).catch(() => null); }
      // The build's own folders are not part of the page.
      if (!info || path.slice(root.length).split(sep).some((p) => p.startsWith("."))) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      const ext = extname(path);
      const headers = {
        "Content-Type": TYPES[ext] || "application/octet-stream",
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
        "Cross-Origin-Resource-Policy": "same-origin",
        "Cache-Control": "no-cache",
        "X-Content-Type-Options": "nosniff",
      };
      // Revalidation (the service worker's install asks for every file again) costs a 304.
      const etag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}"`;
      headers["ETag"] = etag;
      if (req.headers["if-none-match"] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      let body;
      if (COMPRESSIBLE.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        let hit = gzipped.get(path);
        if (!hit || hit.mtimeMs !== info.mtimeMs) {
          hit = { mtimeMs: info.mtimeMs, body: gzipSync(await readFile(path), { level: 9 }) };
          gzipped.set(path, hit);
        }
        body = hit.body;
        headers["Content-Encoding"] = "gzip";
        headers["Vary"] = "Accept-Encoding";
      } else {
        body = await readFile(path);
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
      if (req.method !== "HEAD") {
        sent.total += body.length;
        const key = url.pathname;
        sent.files[key] = (sent.files[key] || 0) + body.length;
      }
    } catch (e) {
      res.writeHead(500, { "Content-Type": "text/plain" }).end(String(e));
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok({ server, sent, url: `http://${host}:${server.address().port}/` }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const portAt = args.indexOf("--port");
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8026;
  const dir = args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--port") || "build-web";
  startServer(dir, port).then(({ url }) => {
    console.log(`Long Toss is served at ${url} (Ctrl+C stops)`);
  }, (e) => {
    console.error(`web-serve: ${e.message}`);
    process.exit(1);
  });
}
