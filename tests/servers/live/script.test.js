"use strict";
// scripts/live-server.sh, as play.sh uses it: start once, find a running server, stop only what
// it started, and fail cleanly when the server cannot start.
const { describe, it } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("child_process");
const fs = require("fs");
const net = require("net");
const path = require("path");
const { tempDir } = require("./fixture");

const SCRIPT = path.resolve(__dirname, "../../../scripts/live-server.sh");

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

describe("live-server.sh", () => {
  const runDir = tempDir();
  const script = (...args) => scriptIn(runDir, ...args);
  const scriptIn = (dir, ...args) => {
    const r = spawnSync("bash", [SCRIPT, ...args], { env: { ...process.env, QUILLMERE_LIVE_RUN_DIR: dir }, encoding: "utf8", timeout: 30000 });
    return { code: r.status, out: r.stdout + r.stderr };
  };

  it("starts a server once, reports it, and stops it", async () => {
    const port = String(await freePort());
    const data = path.join(tempDir(), "devices.json");
    assert.equal(script("status", "--port", port).code, 1);
    let r = script("start", "--port", port, "--data", data);
    assert.equal(r.code, 0, r.out);
    assert.match(r.out, /started on port/);
    assert.equal((await fetch(`http://127.0.0.1:${port}/healthz`)).status, 200);
    r = script("start", "--port", port);
    assert.equal(r.code, 0, r.out);
    assert.match(r.out, /already answers/);
    assert.equal(script("status", "--port", port).code, 0);
    r = script("stop", "--port", port);
    assert.match(r.out, /stopped/);
    assert.equal(script("status", "--port", port).code, 1);
    assert.match(script("stop", "--port", port).out, /No live server of ours/);
  });

  it("leaves alone a server it did not start", async () => {
    const port = String(await freePort());
    const otherDir = tempDir();
    const other = scriptIn(otherDir, "start", "--port", port, "--data", path.join(tempDir(), "devices.json"));
    assert.equal(other.code, 0, other.out);
    try {
      assert.match(script("stop", "--port", port).out, /No live server of ours/);
      assert.equal(script("status", "--port", port).code, 0);
    } finally {
      scriptIn(otherDir, "stop", "--port", port);
    }
  });

  it("fails with the server's reason when the port is taken by something else", async () => {
    const blocker = net.createServer((c) => c.end()).listen(0, "127.0.0.1");
    await new Promise((r) => blocker.once("listening", r));
    try {
      const data = path.join(tempDir(), "devices.json");
      const r = script("start", "--port", String(blocker.address().port), "--data", data);
      assert.equal(r.code, 1, r.out);
      assert.match(r.out, /did not start[\s\S]*EADDRINUSE/);
      assert.deepEqual(fs.readdirSync(path.dirname(data)), [], "the failed server left its lock or a file");
    } finally {
      blocker.close();
    }
  });
});
