// A static file server for the built site on a free loopback port: what any school's web
// server does, and nothing more (no server-side logic).
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, resolve, sep } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".dat": "application/octet-stream",
  ".txt": "text/plain",
};

// Serves folder on 127.0.0.1, and beside it (or in place of its files) the pages in extra
// ({ "/blank.html": text }, or { status, body } for an answer that is not 200), looked up at
// each request, so a test may change them; resolves to { url, close() } once it listens.
export async function serveSite(folder, extra = {}) {
  const root = resolve(folder);
  const server = createServer(async (req, res) => {
    let path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (path.endsWith("/")) path += "index.html";
    if (Object.hasOwn(extra, path)) {
      const page = extra[path];
      const { status = 200, body = page } = typeof page === "object" && !(page instanceof Uint8Array) ? page : {};
      res.writeHead(status, { "Content-Type": TYPES[extname(path)] || "application/octet-stream" });
      res.end(body);
      return;
    }
    const file = join(root, path);
    if (!file.startsWith(root + sep) || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, {
        "Content-Type": TYPES[extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
      });
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404).end();
    }
  });
  // Keep-alive sockets would hold close() up until they time out.
  const sockets = new Set();
  server.on("connection", (s) => {
    sockets.add(s);
    s.on("close", () => sockets.delete(s));
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () =>
      new Promise((resolve) => {
        server.close(() => resolve());
        for (const s of sockets) s.destroy();
      }),
  };
}
