"use strict";
// The plain HTTP side of the server (Socket.IO answers its own path before this is reached):
//   POST /time with the form "function=GetUnixTimeStamp" → the Unix time in seconds, bare decimal.
//   GET /healthz → {"status", "storage", "connections"[, "nodes"]}; 503 while storage is down.
// A refused time request is answered "<apimismatch>+<reason>" with status 200, because the game's
// time reader only looks for its error tokens in a 200 answer; a body over 1 KiB is cut off with
// 413. Nothing of the request is echoed back.
const { log } = require("./log");
const { unixNow } = require("./deviceRecord");

const MAX_FORM_BYTES = 1024;

function send(res, status, type, body, headers = {}) {
  res.writeHead(status, { "Content-Type": type, "Cache-Control": "no-store", ...headers });
  res.end(body);
}

function refuseTime(res, reason, headers) {
  send(res, 200, "text/plain; charset=utf-8", `<apimismatch>+${reason}`, headers);
}

function readForm(req, done) {
  const chunks = [];
  let size = 0;
  let over = false;
  req.on("data", (chunk) => {
    if (over) return;
    size += chunk.length;
    if (size > MAX_FORM_BYTES) {
      over = true;
      done(null);
      return;
    }
    chunks.push(chunk);
  });
  req.on("end", () => {
    if (!over) done(new URLSearchParams(Buffer.concat(chunks).toString("utf8")));
  });
  req.on("error", () => {});
}

function handleTime(req, res) {
  if (req.method !== "POST") {
    log(`http: refused ${req.method} /time (only POST)`);
    refuseTime(res, "Use POST with the form function=GetUnixTimeStamp", { Allow: "POST" });
    return;
  }
  readForm(req, (form) => {
    if (!form) {
      log("http: refused /time: form over the size limit");
      send(res, 413, "text/plain; charset=utf-8", "<apimismatch>+Form too large", { Connection: "close" });
      req.destroy();
      return;
    }
    const fn = form.get("function");
    if (fn === null) {
      log("http: refused /time: no function parameter");
      refuseTime(res, "Missing the function parameter");
    } else if (fn !== "GetUnixTimeStamp") {
      log("http: refused /time: unknown function");
      refuseTime(res, "Unknown function");
    } else {
      send(res, 200, "text/plain; charset=utf-8", String(unixNow()));
    }
  });
}

function createHttpHandler({ store, connections, nodes }) {
  return (req, res) => {
    let pathname;
    try {
      pathname = new URL(req.url, "http://localhost").pathname;
    } catch {
      send(res, 400, "text/plain; charset=utf-8", "Bad request");
      return;
    }
    if (pathname === "/time") {
      handleTime(req, res);
    } else if (pathname === "/healthz" && (req.method === "GET" || req.method === "HEAD")) {
      const up = store.ready();
      const report = { status: up ? "ok" : "storage unavailable", storage: store.kind, connections: connections() };
      Promise.resolve(nodes ? nodes().catch(() => undefined) : undefined).then((n) => {
        if (n !== undefined) report.nodes = n;
        send(res, up ? 200 : 503, "application/json", JSON.stringify(report));
      });
    } else {
      send(res, 404, "text/plain; charset=utf-8", "Not found");
    }
  };
}

module.exports = { createHttpHandler, MAX_FORM_BYTES };
