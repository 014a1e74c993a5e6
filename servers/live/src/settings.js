"use strict";
// Command-line flags (each also readable from an environment variable) with their defaults.
const path = require("path");

const FLAGS = {
  host: { env: "QUILLMERE_LIVE_HOST", def: "127.0.0.1", text: "address to listen on (0.0.0.0 for every interface)" },
  port: { env: "QUILLMERE_LIVE_PORT", def: 52300, int: [0, 65535], text: "port; 0 picks a free one (printed when listening)" },
  data: { env: "QUILLMERE_LIVE_DATA", def: path.join(__dirname, "..", "devices.json"), text: "device file when Redis is not used" },
  redis: { env: "QUILLMERE_LIVE_REDIS", def: "", text: "Redis URL: device records in Redis, processes joined into one fleet" },
  "redis-prefix": { env: "QUILLMERE_LIVE_REDIS_PREFIX", def: "quillmere:live:", text: "prefix of every Redis key" },
  "invite-delay-ms": { env: "QUILLMERE_LIVE_INVITE_DELAY_MS", def: 1000, int: [0, 86400000], text: "first daily invitation this long after baseData" },
  "invite-interval-ms": { env: "QUILLMERE_LIVE_INVITE_INTERVAL_MS", def: 3600000, int: [10, 86400000], text: "repeat of the invitation while connected and due" },
  "max-payload": { env: "QUILLMERE_LIVE_MAX_PAYLOAD", def: 4096, int: [64, 1048576], text: "largest message accepted, in bytes" },
  "event-rate": { env: "QUILLMERE_LIVE_EVENT_RATE", def: 10, int: [1, 100000], text: "events per second a connection may send" },
  "event-burst": { env: "QUILLMERE_LIVE_EVENT_BURST", def: 20, int: [1, 100000], text: "events a connection may send at once" },
  "flush-ms": { env: "QUILLMERE_LIVE_FLUSH_MS", def: 200, int: [0, 60000], text: "longest wait before a visit is written to the device file" },
};

function usage() {
  const lines = ["usage: node src/main.js [--flag value]...", ""];
  for (const [name, f] of Object.entries(FLAGS)) {
    lines.push(`  --${name.padEnd(20)} ${f.text} (env ${f.env}; default ${f.def === "" ? "none" : f.def})`);
  }
  return lines.join("\n");
}

function parseValue(name, text) {
  const f = FLAGS[name];
  if (!f.int) return text;
  const [lo, hi] = f.int;
  if (!/^\d+$/.test(text) || Number(text) < lo || Number(text) > hi) {
    throw new Error(`--${name} needs a whole number from ${lo} to ${hi}, not ${JSON.stringify(text)}`);
  }
  return Number(text);
}

// Settings from argv and env; throws with a message for the user on a bad flag or value.
function readSettings(argv, env = process.env) {
  const values = {};
  for (const [name, f] of Object.entries(FLAGS)) {
    values[name] = env[f.env] !== undefined && env[f.env] !== "" ? parseValue(name, env[f.env]) : f.def;
  }
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === "--help" || arg === "-h") return { help: usage() };
    const name = arg.startsWith("--") ? arg.slice(2) : "";
    if (!FLAGS[name]) throw new Error(`unknown argument ${JSON.stringify(arg)}\n${usage()}`);
    if (i + 1 >= argv.length) throw new Error(`--${name} needs a value`);
    values[name] = parseValue(name, argv[++i]);
  }
  return {
    host: values.host,
    port: values.port,
    path: "/socket.io/",
    dataFile: values.data,
    redisUrl: values.redis || null,
    redisPrefix: values["redis-prefix"],
    inviteDelayMs: values["invite-delay-ms"],
    inviteIntervalMs: values["invite-interval-ms"],
    maxPayloadBytes: values["max-payload"],
    eventRate: values["event-rate"],
    eventBurst: values["event-burst"],
    flushMs: values["flush-ms"],
  };
}

module.exports = { readSettings };
