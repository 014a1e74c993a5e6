"use strict";
// Starts the real live server (and, when asked, a private redis-server) as child processes on
// free ports, and connects game-like clients to it with the npm Socket.IO client.
const { spawn } = require("child_process");
const { createRequire } = require("module");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");

const SERVER_DIR = path.resolve(__dirname, "../../../servers/live");
const SERVER_MAIN = path.join(SERVER_DIR, "src/main.js");
const serverRequire = createRequire(path.join(SERVER_DIR, "package.json"));
let ioClient;
try {
  ioClient = serverRequire("socket.io-client").io;
} catch {
  throw new Error(`socket.io-client is missing: run "npm ci" in ${SERVER_DIR} (scripts/deps.sh does)`);
}

function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), "quill-live-"));
}

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// Resolves with the first `event` on `emitter` (its arguments), rejects after `ms`.
function once(emitter, event, ms = 5000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      emitter.off(event, on);
      reject(new Error(`no ${event} within ${ms} ms`));
    }, ms);
    const on = (...args) => {
      clearTimeout(timer);
      resolve(args);
    };
    emitter.once(event, on);
  });
}

class ServerProcess {
  constructor(args, env) {
    this.lines = [];
    this.waiters = [];
    this.proc = spawn(process.execPath, [SERVER_MAIN, ...args], { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
    this.exited = new Promise((resolve) => this.proc.on("exit", (code, signal) => resolve({ code, signal })));
    let pending = "";
    const take = (chunk) => {
      pending += chunk;
      const parts = pending.split("\n");
      pending = parts.pop();
      for (const line of parts) this.addLine(line);
    };
    this.proc.stdout.setEncoding("utf8").on("data", take);
    this.proc.stderr.setEncoding("utf8").on("data", take);
  }

  addLine(line) {
    this.lines.push(line);
    if (process.env.QUILL_LIVE_TEST_VERBOSE) process.stderr.write(`  server: ${line}\n`);
    const matched = this.waiters.filter((w) => w.re.test(line));
    this.waiters = this.waiters.filter((w) => !matched.includes(w));
    for (const w of matched) w.resolve(line.match(w.re));
  }

  // The first log line (already seen or still to come) that matches `re`.
  waitForLine(re, ms = 5000) {
    const seen = this.lines.find((l) => re.test(l));
    if (seen) return Promise.resolve(seen.match(re));
    return new Promise((resolve, reject) => {
      const w = { re, resolve };
      this.waiters.push(w);
      setTimeout(() => {
        this.waiters = this.waiters.filter((x) => x !== w);
        reject(new Error(`the server logged no line matching ${re} within ${ms} ms; its log:\n${this.lines.join("\n")}`));
      }, ms).unref();
    });
  }

  count(re) {
    return this.lines.filter((l) => re.test(l)).length;
  }

  async stop(signal = "SIGTERM") {
    if (this.proc.exitCode === null && this.proc.signalCode === null) this.proc.kill(signal);
    return this.exited;
  }
}

// A server on a free port; resolves once it listens. `args` are extra flags; the device file
// defaults to one in a new temporary folder.
async function startServer({ args = [], dataFile, env = {} } = {}) {
  const file = dataFile || path.join(tempDir(), "devices.json");
  const server = new ServerProcess(["--port", "0", "--data", file, ...args], env);
  const exitedEarly = server.exited.then(({ code }) => {
    throw new Error(`the server exited with ${code} before listening:\n${server.lines.join("\n")}`);
  });
  const [, port] = await Promise.race([server.waitForLine(/listening on http:\/\/127\.0\.0\.1:(\d+)\//, 10000), exitedEarly]);
  exitedEarly.catch(() => {});
  server.port = Number(port);
  server.base = `http://127.0.0.1:${port}`;
  server.dataFile = file;
  return server;
}

// A client that answers "connectionRegistered" with "baseData" like the game, unless `deviceId`
// is null; it records every event it receives with the time it came.
function connectClient(server, { deviceId = null, transports, sendBaseData = true, ...options } = {}) {
  const socket = ioClient(server.base, { path: "/socket.io/", reconnection: false, forceNew: true, ...(transports ? { transports } : {}), ...options });
  socket.received = [];
  socket.onAny((event, ...args) => socket.received.push({ event, args, at: Date.now() }));
  socket.on("connectionRegistered", () => {
    socket.registeredAt = Date.now();
    if (sendBaseData && deviceId !== null) socket.emit("baseData", { deviceId });
  });
  return socket;
}

function countOf(socket, event) {
  return socket.received.filter((r) => r.event === event).length;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// A redis-server of our own: free port, no persistence, data folder in a temporary directory.
async function startRedis() {
  const dir = tempDir();
  const port = await freePort();
  const proc = spawn("redis-server", ["--port", String(port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no", "--dir", dir], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  const failed = new Promise((_, reject) => {
    proc.on("error", (e) => reject(new Error(`cannot run redis-server (scripts/deps.sh installs it): ${e.message}`)));
    proc.on("exit", (code) => reject(new Error(`redis-server exited with ${code}`)));
  });
  let log = "";
  const ready = new Promise((resolve) => {
    proc.stdout.on("data", (d) => {
      log += d;
      if (/Ready to accept connections/.test(log)) resolve();
    });
  });
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`redis-server did not start:\n${log}`)), 10000);
  });
  try {
    await Promise.race([ready, failed, late]);
  } finally {
    clearTimeout(timer);
    failed.catch(() => {});
  }
  return {
    url: `redis://127.0.0.1:${port}`,
    async stop() {
      if (proc.exitCode === null) {
        proc.kill("SIGTERM");
        await new Promise((r) => proc.on("exit", r));
      }
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

module.exports = { SERVER_DIR, startServer, startRedis, connectClient, countOf, once, sleep, tempDir, ioClient };
