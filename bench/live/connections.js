"use strict";
// Connection benchmark of the live game server: N concurrent game-like clients (default 10,000)
// spread over load threads, on one server process and then on two processes joined by Redis.
// For each it measures the connect rate (clients registered per second), the memory per
// connection (growth of the servers' resident memory / clients) and the time from every client
// sending "baseData" at once until every client has its "tryDaily" (invitation delay 0, so this
// is the fan-out itself). Each figure is set against a baseline measured in the same run: a bare
// Socket.IO server that answers the same events with no checks, storage or logs (bare-server.js).
//   usage: node connections.js [--clients N] [--threads N]
const { spawn } = require("child_process");
const { Worker } = require("worker_threads");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");

const ROOT = path.resolve(__dirname, "../..");
const LIVE_MAIN = path.join(ROOT, "servers/live/src/main.js");
const BARE_MAIN = path.join(__dirname, "bare-server.js");
const IN_FLIGHT = 64; // handshakes under way per load thread
const PHASE_LIMIT_MS = 180000;

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? Number(process.argv[i + 1]) : fallback;
}

function openFileLimit() {
  const line = fs.readFileSync("/proc/self/limits", "utf8").split("\n").find((l) => l.startsWith("Max open files"));
  const soft = Number(line.split(/\s+/)[3]);
  return Number.isFinite(soft) ? soft : Infinity;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const rssKiB = (pid) => Number(fs.readFileSync(`/proc/${pid}/status`, "utf8").match(/VmRSS:\s+(\d+)/)[1]);
// User and system CPU time of a process in milliseconds (clock ticks of 10 ms).
const cpuMs = (pid) => {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return (Number(fields[11]) + Number(fields[12])) * 10;
};
const sum = (pids, f) => pids.reduce((total, pid) => total + f(pid), 0);

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function spawnListening(args, label) {
  const proc = spawn(process.execPath, args, { stdio: ["ignore", "pipe", "pipe"] });
  const logFile = path.join(os.tmpdir(), `quill-bench-${label}-${proc.pid}.log`);
  const log = fs.createWriteStream(logFile);
  proc.stderr.pipe(log);
  const exited = new Promise((r) => proc.once("exit", (code) => r(code)));
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error(`${label} did not start; see ${logFile}`)), 15000);
    exited.then((code) => reject(new Error(`${label} exited with ${code}; see ${logFile}`)));
    const look = (d) => {
      seen += d;
      const m = seen.match(/listening on http:\/\/127\.0\.0\.1:(\d+)\//);
      if (!m) return;
      clearTimeout(timer);
      proc.stdout.off("data", look);
      resolve({ proc, url: `http://127.0.0.1:${m[1]}`, logFile, exited });
    };
    proc.stdout.on("data", look);
    proc.stdout.pipe(log);
  });
}

async function startRedis() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quill-bench-redis-"));
  const port = await freePort();
  const proc = spawn("redis-server", ["--port", String(port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no", "--dir", dir, "--maxclients", "1000"], { stdio: ["ignore", "pipe", "inherit"] });
  await new Promise((resolve, reject) => {
    let seen = "";
    proc.on("error", (e) => reject(new Error(`redis-server cannot run: ${e.message}`)));
    proc.stdout.on("data", (d) => {
      seen += d;
      if (/Ready to accept connections/.test(seen)) resolve();
    });
  });
  return {
    url: `redis://127.0.0.1:${port}`,
    stop: async () => {
      proc.kill("SIGTERM");
      await new Promise((r) => proc.on("exit", r));
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Sends `message` to every worker and waits until each has answered with `key`.
function everyWorker(workers, message, key) {
  return Promise.all(
    workers.map(
      (w) =>
        new Promise((resolve, reject) => {
          const timer = setTimeout(() => reject(new Error(`load threads did not report ${key} within ${PHASE_LIMIT_MS} ms`)), PHASE_LIMIT_MS);
          const on = (m) => {
            if (m.error && !w.reported) {
              w.reported = true;
              console.error(`  ${m.error}`);
            }
            if (m[key]) {
              clearTimeout(timer);
              w.off("message", on);
              resolve(m);
            }
          };
          w.on("message", on);
          if (message) w.postMessage(message);
        })
    )
  );
}

async function runScenario({ servers, clients, threads }) {
  const pids = servers.map((s) => s.proc.pid);
  await sleep(500);
  const before = sum(pids, rssKiB);
  const urls = servers.map((s) => s.url);
  const share = Math.ceil(clients / threads);
  const workers = [];
  for (let t = 0, first = 0; t < threads && first < clients; ++t, first += share) {
    workers.push(new Worker(path.join(__dirname, "load-worker.js"), { workerData: { urls, clients: Math.min(share, clients - first), inFlight: IN_FLIGHT, firstIndex: first } }));
  }
  try {
    const upgraded = everyWorker(workers, null, "upgraded");
    const cpuStart = sum(pids, cpuMs);
    const start = process.hrtime.bigint();
    const registered = await everyWorker(workers, "start", "registered");
    const connectEnd = registered.reduce((m, r) => (BigInt(r.at) > m ? BigInt(r.at) : m), 0n);
    const connectS = Number(connectEnd - start) / 1e9;
    await upgraded;
    const cpuConnect = sum(pids, cpuMs) - cpuStart;
    await sleep(1000); // let the servers settle before reading their memory
    const after = sum(pids, rssKiB);
    const cpuGo = sum(pids, cpuMs);
    const go = process.hrtime.bigint();
    const invited = await everyWorker(workers, "go", "invited");
    const invitedEnd = invited.reduce((m, r) => (BigInt(r.at) > m ? BigInt(r.at) : m), 0n);
    const cpuFanOut = sum(pids, cpuMs) - cpuGo;
    const closed = await everyWorker(workers, "close", "closed");
    return {
      held: clients - closed.reduce((n, c) => n + c.failures, 0),
      connectRate: clients / connectS,
      kibPerConnection: (after - before) / clients,
      fanOutMs: Number(invitedEnd - go) / 1e6,
      cpuConnectUs: (cpuConnect * 1000) / clients,
      cpuFanOutUs: (cpuFanOut * 1000) / clients,
    };
  } finally {
    await Promise.all(workers.map((w) => w.terminate()));
  }
}

async function stopAll(servers) {
  const codes = [];
  for (const s of servers) {
    s.proc.kill("SIGTERM");
    codes.push(await s.exited);
  }
  return codes;
}

async function measure(kind, pair, redis, clients, threads) {
  const servers = [];
  for (let i = 0; i < (pair ? 2 : 1); ++i) {
    const port = String(await freePort());
    if (kind === "ours") {
      const args = [LIVE_MAIN, "--port", port, "--invite-delay-ms", "0"];
      if (pair) args.push("--redis", redis.url, "--redis-prefix", `bench-${Date.now()}:`);
      else args.push("--data", path.join(fs.mkdtempSync(path.join(os.tmpdir(), "quill-bench-")), "devices.json"));
      servers.push(await spawnListening(args, "live"));
    } else {
      servers.push(await spawnListening([BARE_MAIN, port, "0", ...(pair ? ["--redis", redis.url] : [])], "bare"));
    }
  }
  try {
    const figures = await runScenario({ servers, clients, threads });
    const codes = await stopAll(servers);
    figures.cleanStop = codes.every((c) => c === 0);
    return figures;
  } catch (e) {
    await stopAll(servers);
    throw e;
  }
}

function row(name, ours, base, unit, digits, better) {
  const ratio = base > 0 ? ours / base : NaN;
  console.log(`  ${name.padEnd(28)} ${ours.toFixed(digits).padStart(10)} ${base.toFixed(digits).padStart(10)}  ${unit.padEnd(6)} ${ratio.toFixed(2).padStart(6)}x  (${better} is better)`);
}

async function main() {
  let clients = option("--clients", 10000);
  const threads = option("--threads", Math.max(2, Math.min(8, os.cpus().length - 2)));
  // Every client is one descriptor in the load process and one in a server (Node raises its soft
  // limit to the hard one); leave room for the rest.
  const limit = openFileLimit();
  if (clients + 256 > limit) {
    const fit = Math.max(100, limit - 256);
    console.log(`note: the open-file limit is ${limit}; ${clients} clients need about ${clients + 256}. Raise it (ulimit -n ${clients + 1024}, as root or through limits.conf) to run them all; running ${fit} now.`);
    clients = fit;
  }
  console.log(`Live server connections: ${clients} clients on ${threads} load threads, polling then WebSocket like the game, invitation delay 0 ms`);
  console.log("baseline: a bare Socket.IO 4 server answering the same events with no checks, storage, rate limit or log, run just before ours");
  console.log("(the connect rate is bounded by the load threads' own CPU as much as by the server's: the server's CPU time per connection is the server's share)");
  console.log(`  ${"".padEnd(28)} ${"ours".padStart(10)} ${"baseline".padStart(10)}  ${"unit".padEnd(6)} ${"ratio".padStart(7)}`);
  let redis = null;
  try {
    for (const pair of [false, true]) {
      if (pair) redis = await startRedis();
      const base = await measure("bare", pair, redis, clients, threads);
      const ours = await measure("ours", pair, redis, clients, threads);
      console.log(pair ? "two processes joined by Redis (clients alternate between them)" : "one process (device file storage)");
      console.log(`  ${"clients held".padEnd(28)} ${String(ours.held).padStart(10)} ${String(base.held).padStart(10)}  ${"".padEnd(6)} expected: all ${clients}`);
      row("connect rate", ours.connectRate, base.connectRate, "/s", 0, "higher");
      row("memory per connection", ours.kibPerConnection, base.kibPerConnection, "KiB", 1, "lower");
      row("server CPU per connect", ours.cpuConnectUs, base.cpuConnectUs, "us", 0, "lower");
      row("every client invited after", ours.fanOutMs, base.fanOutMs, "ms", 0, "lower");
      row("server CPU per invitation", ours.cpuFanOutUs, base.cpuFanOutUs, "us", 0, "lower");
      console.log(`  ${"SIGTERM exit".padEnd(28)} ${(ours.cleanStop ? "clean" : "FAILED").padStart(10)} ${(base.cleanStop ? "clean" : "FAILED").padStart(10)}`);
      if (ours.held !== clients) process.exitCode = 1;
    }
  } finally {
    if (redis) await redis.stop();
  }
}

main().catch((e) => {
  console.error(`bench: ${e.message}`);
  process.exit(1);
});
