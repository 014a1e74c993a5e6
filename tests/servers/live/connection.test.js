"use strict";
// Registration, invitations and what the server does with bad or excessive input.
const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const { spawn } = require("child_process");
const { startServer, connectClient, countOf, once, sleep } = require("./fixture");

const DELAY_MS = 300;
const QUIET_MS = DELAY_MS + 700; // long enough that an invitation would have come

describe("live server connections", () => {
  let server;
  const sockets = [];
  const client = (options) => {
    const s = connectClient(server, options);
    sockets.push(s);
    return s;
  };
  before(async () => {
    server = await startServer({ args: ["--invite-delay-ms", String(DELAY_MS)] });
  });
  after(async () => {
    for (const s of sockets) s.close();
    await server.stop();
  });

  it("registers each connection exactly once, on both transports", async () => {
    for (const transports of [["polling"], ["websocket"], ["polling", "websocket"]]) {
      const s = client({ transports, sendBaseData: false });
      await once(s, "connectionRegistered");
      await sleep(200);
      assert.equal(countOf(s, "connectionRegistered"), 1, `transports ${transports}`);
    }
  });

  it("invites a new device once, the configured delay after baseData", async () => {
    const s = client({ deviceId: "3f2a9c1e-0b7d-4e55-9a61-2c8d7e4f1a00" });
    await once(s, "connectionRegistered");
    const sent = Date.now();
    // How soon after the delay is the machine's business (a loaded one is late); never before it.
    const [args] = [await once(s, "tryDaily", 10000)];
    const waited = Date.now() - sent;
    assert.ok(waited >= DELAY_MS - 20, `tryDaily after ${waited} ms, before the ${DELAY_MS} ms delay`);
    assert.deepEqual(args, []);
    await sleep(QUIET_MS);
    assert.equal(countOf(s, "tryDaily"), 1);
    await server.waitForLine(/is device 3f2a9c1e-0b7d-4e55-9a61-2c8d7e4f1a00 \(connection 1,/);
  });

  it("ignores baseData that does not identify a device, and logs why", async () => {
    const cases = [
      ["nothing", []],
      ["no deviceId", [{}]],
      ["deviceId not a text", [{ deviceId: 12345 }]],
      ["empty deviceId", [{ deviceId: "" }]],
      ["65 characters", [{ deviceId: "a".repeat(65) }]],
      ["a slash", [{ deviceId: "abc/../def" }]],
      ["a line break", [{ deviceId: "abc\n2020-01-01 [live] forged" }]],
      ["a non-ASCII letter", [{ deviceId: "appareil-\u00e9" }]],
      ["a text, not an object", ["some-device"]],
      ["an array", [["some-device"]]],
      ["null", [null]],
    ];
    const refusedBefore = server.count(/refused/);
    const tried = [];
    for (const [name, args] of cases) {
      const s = client({ sendBaseData: false });
      await once(s, "connectionRegistered");
      s.emit("baseData", ...args);
      tried.push([name, s]);
    }
    await sleep(QUIET_MS);
    for (const [name, s] of tried) assert.equal(countOf(s, "tryDaily"), 0, name);
    assert.equal(server.count(/baseData that is refused/) - refusedBefore, cases.length);
    assert.ok(!server.lines.some((l) => l.includes("forged") && !l.includes("\\n")), "a line break from a peer reached the log raw");
    // A 64-character identifier is still fine.
    const s = client({ deviceId: "A".repeat(64) });
    await once(s, "tryDaily", 3000);
  });

  it("keeps a connection with its first device and ignores events it does not know", async () => {
    const s = client({ deviceId: "first-device" });
    await once(s, "connectionRegistered");
    s.emit("baseData", { deviceId: "second-device" });
    s.emit("somethingElse", { a: 1 });
    await once(s, "tryDaily", 3000);
    await server.waitForLine(/sent baseData again; the connection stays with device first-device/);
    await server.waitForLine(/sent the unknown event "somethingElse"; ignored/);
    assert.equal(server.count(/is device second-device/), 0);
  });

  it("ignores dailyUsed before baseData", async () => {
    const s = client({ sendBaseData: false });
    await once(s, "connectionRegistered");
    s.emit("dailyUsed");
    await server.waitForLine(/sent dailyUsed before baseData; ignored/);
  });

  it("refuses a message over the size limit and keeps serving others", async () => {
    for (const transports of [["polling"], ["websocket"]]) {
      const s = client({ transports, sendBaseData: false });
      await once(s, "connectionRegistered");
      s.emit("baseData", { deviceId: "big-payload", padding: "x".repeat(8192) });
      const [reason] = await once(s, "disconnect", 3000);
      assert.match(reason, /transport (close|error)/, `transports ${transports}`);
    }
    assert.equal(server.count(/is device big-payload/), 0);
    const s = client({ deviceId: "after-the-big-one" });
    await once(s, "tryDaily", 3000);
  });

  it("keeps other devices served while connections flood it", async () => {
    const flooders = [1, 2, 3, 4].map(() =>
      spawn(process.execPath, [path.join(__dirname, "flooder.js"), server.base, "10"], { stdio: ["ignore", "pipe", "inherit"] })
    );
    try {
      await Promise.all(flooders.map((f) => once(f.stdout, "data", 5000))); // all connected and sending
      // Served while the floods go on (they stop only below); how quickly is the machine's business.
      const s = client({ deviceId: "patient-device", transports: ["websocket"] });
      await once(s, "tryDaily", 10000);
      await server.waitForLine(/events in a row over the rate limit; closing it/, 3000);
    } finally {
      for (const f of flooders) f.kill();
    }
  });
});
