"use strict";
// Device records in the JSON file: claims stop invitations for a day, across restarts and kills;
// the file is written whole on SIGTERM, and bad or shared files are handled without data loss.
const { describe, it } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { startServer, connectClient, countOf, once, sleep, tempDir } = require("./fixture");

const DELAY_MS = 200;
const INTERVAL_MS = 400;
const ARGS = ["--invite-delay-ms", String(DELAY_MS), "--invite-interval-ms", String(INTERVAL_MS), "--flush-ms", "60000"];
const now = () => Math.floor(Date.now() / 1000);
const readDevices = (file) => JSON.parse(fs.readFileSync(file, "utf8")).devices;

describe("live server storage", () => {
  it("repeats the invitation while due, stops it at the claim, and keeps the claim after a kill", async () => {
    const server = await startServer({ args: ARGS });
    const a = connectClient(server, { deviceId: "claiming-device" });
    await once(a, "tryDaily", 2000);
    await once(a, "tryDaily", 2000); // still due: invited again one interval later
    a.emit("dailyUsed");
    await server.waitForLine(/device claiming-device claimed its daily reward/);
    const invited = countOf(a, "tryDaily");
    const b = connectClient(server, { deviceId: "claiming-device" });
    await once(b, "connectionRegistered");
    await sleep(DELAY_MS + 3 * INTERVAL_MS);
    assert.equal(countOf(a, "tryDaily"), invited, "invited after the claim");
    assert.equal(countOf(b, "tryDaily"), 0, "a new connection of the claimed device was invited");
    a.close();
    b.close();
    // Killed without a chance to write: the claim must already be on disk (visits may not be).
    await server.stop("SIGKILL");
    const record = readDevices(server.dataFile)["claiming-device"];
    assert.ok(Math.abs(record.lastDaily - now()) <= 5, `lastDaily ${record.lastDaily}`);

    const again = await startServer({ args: ARGS, dataFile: server.dataFile });
    try {
      const c = connectClient(again, { deviceId: "claiming-device" });
      const d = connectClient(again, { deviceId: "another-device" });
      await once(d, "tryDaily", 2000);
      await sleep(DELAY_MS + INTERVAL_MS);
      assert.equal(countOf(c, "tryDaily"), 0, "invited after a restart despite the claim");
      c.close();
      d.close();
    } finally {
      await again.stop();
    }
  });

  it("invites again once a day has passed since the claim, and skips malformed records", async () => {
    const dir = tempDir();
    const file = path.join(dir, "devices.json");
    const record = (lastDaily) => ({ firstSeen: 1700000000, lastSeen: 1700000000, connections: 3, lastDaily });
    fs.writeFileSync(
      file,
      JSON.stringify({
        format: 1,
        devices: {
          "claimed-yesterday": record(now() - 86401),
          "claimed-an-hour-ago": record(now() - 3600),
          "bad id!": record(null),
          "bad-record": { firstSeen: "soon", connections: 1 },
        },
      })
    );
    const server = await startServer({ args: ARGS, dataFile: file });
    try {
      await server.waitForLine(/loaded 2 devices from .*, skipped 2 malformed records/);
      const yesterday = connectClient(server, { deviceId: "claimed-yesterday" });
      const recent = connectClient(server, { deviceId: "claimed-an-hour-ago" });
      await once(yesterday, "tryDaily", 2000);
      await sleep(DELAY_MS + INTERVAL_MS);
      assert.equal(countOf(recent, "tryDaily"), 0);
      yesterday.close();
      recent.close();
    } finally {
      await server.stop();
    }
    const devices = readDevices(file);
    assert.equal(devices["claimed-yesterday"].connections, 4);
    assert.equal(devices["claimed-yesterday"].firstSeen, 1700000000);
  });

  it("writes every device on SIGTERM, exits 0 and leaves one intact file", async () => {
    const server = await startServer({ args: ARGS });
    const ids = Array.from({ length: 50 }, (_, i) => `device-${i}`);
    const sockets = ids.map((deviceId) => connectClient(server, { deviceId }));
    await Promise.all(ids.map((id) => server.waitForLine(new RegExp(`is device ${id} `))));
    const { code, signal } = await server.stop("SIGTERM");
    assert.deepEqual({ code, signal }, { code: 0, signal: null });
    for (const s of sockets) s.close();
    const devices = readDevices(server.dataFile);
    assert.deepEqual(Object.keys(devices).sort(), [...ids].sort());
    for (const id of ids) {
      const r = devices[id];
      assert.equal(r.connections, 1);
      assert.equal(r.lastDaily, null);
      assert.ok(r.firstSeen <= r.lastSeen && Math.abs(r.lastSeen - now()) <= 5);
    }
    assert.deepEqual(fs.readdirSync(path.dirname(server.dataFile)), ["devices.json"], "a temporary or lock file was left");
  });

  it("keeps an unreadable device file aside instead of writing over it", async () => {
    const dir = tempDir();
    const file = path.join(dir, "devices.json");
    fs.writeFileSync(file, "{ not json");
    const server = await startServer({ args: ARGS, dataFile: file });
    const s = connectClient(server, { deviceId: "fresh-start" });
    await once(s, "tryDaily", 2000);
    s.close();
    await server.stop();
    const aside = fs.readdirSync(dir).filter((f) => f.startsWith("devices.json.unreadable-"));
    assert.equal(aside.length, 1);
    assert.equal(fs.readFileSync(path.join(dir, aside[0]), "utf8"), "{ not json");
    assert.ok(readDevices(file)["fresh-start"]);
  });

  it("refuses to share its device file with a second process", async () => {
    const first = await startServer({ args: ARGS });
    try {
      await assert.rejects(startServer({ args: ARGS, dataFile: first.dataFile }), /exited with 1 before listening[\s\S]*in use by process/);
      const res = await fetch(`${first.base}/healthz`);
      assert.equal(res.status, 200);
    } finally {
      await first.stop();
    }
  });
});
