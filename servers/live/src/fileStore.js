"use strict";
// Device records in one JSON file, for a single server process:
//   {"format": 1, "devices": {"<deviceId>": {"firstSeen", "lastSeen", "connections", "lastDaily"}}}
// (Unix seconds; lastDaily null before the first claim). Changes are written in batches, each
// write atomic (temporary file, fsync, rename, fsync of the folder), so a crash leaves either the
// old file or the new one. A claim is written at once; visits wait up to `flushMs`. A lock file
// beside the data keeps a second process from writing over it.
const fs = require("fs");
const fsp = require("fs/promises");
const path = require("path");
const { DEVICE_ID, checkRecord } = require("./deviceRecord");
const { log } = require("./log");

const RETRY_MS = 1000;

class FileStore {
  constructor(file, { flushMs = 200 } = {}) {
    this.file = path.resolve(file);
    this.lockFile = `${this.file}.lock`;
    this.tempFile = `${this.file}.${process.pid}.tmp`;
    this.flushMs = flushMs;
    this.devices = new Map();
    this.dirty = false;
    this.timer = null;
    this.timerDue = Infinity;
    this.writing = null;
    this.closed = false;
    this.kind = "file";
  }

  async open() {
    await fsp.mkdir(path.dirname(this.file), { recursive: true });
    this.takeLock();
    let text;
    try {
      text = await fsp.readFile(this.file, "utf8");
    } catch (e) {
      if (e.code === "ENOENT") {
        log(`storage: ${this.file} does not exist yet; starting with no devices`);
        return;
      }
      throw e;
    }
    this.load(text);
  }

  load(text) {
    let data;
    try {
      data = JSON.parse(text);
    } catch {
      data = null;
    }
    if (!data || typeof data !== "object" || !data.devices || typeof data.devices !== "object") {
      // Keep the unreadable file for a person to look at instead of writing over it.
      const aside = `${this.file}.unreadable-${Date.now()}`;
      fs.renameSync(this.file, aside);
      log(`storage: ${this.file} is not a device file; moved it to ${aside} and starting with no devices`);
      return;
    }
    let skipped = 0;
    for (const [id, value] of Object.entries(data.devices)) {
      const record = DEVICE_ID.test(id) ? checkRecord(value) : null;
      if (record) this.devices.set(id, record);
      else ++skipped;
    }
    log(`storage: loaded ${this.devices.size} devices from ${this.file}` + (skipped ? `, skipped ${skipped} malformed records` : ""));
  }

  // The lock holds the owner's process id; a lock left by a process that is gone is taken over.
  takeLock() {
    for (let attempt = 0; attempt < 2; ++attempt) {
      try {
        fs.writeFileSync(this.lockFile, `${process.pid}\n`, { flag: "wx" });
        return;
      } catch (e) {
        if (e.code !== "EEXIST") throw e;
      }
      const owner = parseInt(fs.readFileSync(this.lockFile, "utf8"), 10);
      if (Number.isInteger(owner) && owner > 0 && owner !== process.pid && processAlive(owner)) {
        throw new Error(`${this.file} is in use by process ${owner} (lock ${this.lockFile})`);
      }
      fs.rmSync(this.lockFile, { force: true });
    }
    throw new Error(`cannot take the lock ${this.lockFile}`);
  }

  ready() {
    return !this.closed;
  }

  async visit(id, now) {
    const record = this.devices.get(id) || { firstSeen: now, lastSeen: now, connections: 0, lastDaily: null };
    record.lastSeen = now;
    record.connections += 1;
    this.devices.set(id, record);
    this.changed(this.flushMs);
    return { ...record };
  }

  async claim(id, now) {
    const record = this.devices.get(id) || { firstSeen: now, lastSeen: now, connections: 0, lastDaily: null };
    record.lastDaily = now;
    this.devices.set(id, record);
    this.changed(0);
  }

  async lastClaim(id) {
    const record = this.devices.get(id);
    return record ? record.lastDaily : null;
  }

  changed(delayMs) {
    this.dirty = true;
    this.schedule(delayMs);
  }

  schedule(delayMs) {
    if (this.closed) return;
    const due = Date.now() + delayMs;
    if (this.timer && this.timerDue <= due) return;
    clearTimeout(this.timer);
    this.timerDue = due;
    this.timer = setTimeout(() => {
      this.timer = null;
      this.timerDue = Infinity;
      this.flush().catch(() => {});
    }, delayMs);
  }

  // Writes the current records if anything changed; one write at a time, and a change made
  // during a write is written by the next one.
  async flush() {
    while (this.writing) await this.writing;
    if (!this.dirty) return;
    this.dirty = false;
    this.writing = this.write().finally(() => {
      this.writing = null;
    });
    try {
      await this.writing;
    } catch (e) {
      this.dirty = true;
      log(`storage: writing ${this.file} failed: ${e.message}; retrying`);
      this.schedule(RETRY_MS);
      throw e;
    }
  }

  async write() {
    const devices = {};
    for (const [id, record] of this.devices) devices[id] = record;
    const text = JSON.stringify({ format: 1, devices }, null, 1) + "\n";
    const handle = await fsp.open(this.tempFile, "w", 0o600);
    try {
      await handle.writeFile(text, "utf8");
      await handle.sync();
    } finally {
      await handle.close();
    }
    await fsp.rename(this.tempFile, this.file);
    const folder = await fsp.open(path.dirname(this.file), "r");
    try {
      await folder.sync();
    } finally {
      await folder.close();
    }
  }

  // Last write, then the lock goes. Rejects when the records could not be written.
  async close() {
    clearTimeout(this.timer);
    this.timer = null;
    this.closed = true;
    try {
      await this.flush();
    } finally {
      clearTimeout(this.timer);
      fs.rmSync(this.lockFile, { force: true });
    }
  }
}

function processAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch (e) {
    return e.code === "EPERM";
  }
}

module.exports = { FileStore };
