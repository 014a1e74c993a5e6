"use strict";
// Device records in Redis, shared by every server process of a fleet: one hash per device under
// `<prefix>device:<deviceId>` with the fields firstSeen, lastSeen, connections and lastDaily
// (Unix seconds). Commands fail at once while Redis is unreachable instead of queueing without
// bound; the caller logs the failure and carries on.
const { createClient } = require("redis");
const { log } = require("./log");

const CONNECT_TIMEOUT_MS = 10000;

// The address for the log, with any password hidden.
function displayUrl(url) {
  try {
    const u = new URL(url);
    if (u.password) u.password = "***";
    return u.toString();
  } catch {
    return "(unreadable Redis URL)";
  }
}

class RedisStore {
  constructor(url, { prefix = "quillmere:live:" } = {}) {
    this.url = url;
    this.prefix = prefix;
    this.kind = "redis";
    this.client = createClient({
      url,
      disableOfflineQueue: true,
      socket: { reconnectStrategy: (retries) => Math.min(100 * (retries + 1), 2000) },
    });
    this.client.on("error", (e) => this.reportError(e));
    this.client.on("ready", () => log(`storage: connected to Redis at ${displayUrl(url)}`));
    this.lastError = "";
  }

  // Connection errors repeat on every retry; one line per change is enough.
  reportError(e) {
    const text = e && e.message ? e.message : String(e);
    if (text === this.lastError) return;
    this.lastError = text;
    log(`storage: Redis error: ${text}`);
  }

  async open() {
    let timer;
    const timeout = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`Redis at ${displayUrl(this.url)} did not answer within ${CONNECT_TIMEOUT_MS} ms`)), CONNECT_TIMEOUT_MS);
    });
    try {
      await Promise.race([this.client.connect(), timeout]);
    } catch (e) {
      await this.client.disconnect().catch(() => {});
      throw e;
    } finally {
      clearTimeout(timer);
    }
  }

  // A second connection for the adapter's subscriptions (a subscribed connection cannot send
  // ordinary commands).
  async subscriber() {
    const sub = this.client.duplicate();
    sub.on("error", (e) => this.reportError(e));
    await sub.connect();
    return sub;
  }

  ready() {
    return this.client.isReady;
  }

  key(id) {
    return `${this.prefix}device:${id}`;
  }

  async visit(id, now) {
    const key = this.key(id);
    const [, , , fields] = await this.client
      .multi()
      .hSetNX(key, "firstSeen", String(now))
      .hSet(key, "lastSeen", String(now))
      .hIncrBy(key, "connections", 1)
      .hGetAll(key)
      .exec();
    return {
      firstSeen: Number(fields.firstSeen),
      lastSeen: Number(fields.lastSeen),
      connections: Number(fields.connections),
      lastDaily: fields.lastDaily === undefined ? null : Number(fields.lastDaily),
    };
  }

  async claim(id, now) {
    await this.client.hSet(this.key(id), "lastDaily", String(now));
  }

  async lastClaim(id) {
    const value = await this.client.hGet(this.key(id), "lastDaily");
    if (value === null || value === undefined) return null;
    const n = Number(value);
    return Number.isSafeInteger(n) ? n : null;
  }

  async close() {
    if (this.client.isOpen) await this.client.quit().catch(() => this.client.disconnect());
  }
}

module.exports = { RedisStore, displayUrl };
