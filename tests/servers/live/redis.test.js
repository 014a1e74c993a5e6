"use strict";
// Two server processes on one Redis behave as one server: a claim through either stops the
// invitations of both, and the records outlive the processes.
const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { startServer, startRedis, connectClient, countOf, once, sleep } = require("./fixture");

const DELAY_MS = 600;

describe("live server fleet on Redis", () => {
  let redis;
  before(async () => {
    redis = await startRedis();
  });
  after(() => redis.stop());

  const startNode = () => startServer({ args: ["--redis", redis.url, "--invite-delay-ms", String(DELAY_MS), "--invite-interval-ms", "300"] });

  it("shares a claim between two processes", async () => {
    const [a, b] = await Promise.all([startNode(), startNode()]);
    try {
      for (const node of [a, b]) {
        const health = await (await fetch(`${node.base}/healthz`)).json();
        assert.deepEqual(health, { status: "ok", storage: "redis", connections: 0, nodes: 2 });
      }
      const onA = connectClient(a, { deviceId: "fleet-device" });
      const onB = connectClient(b, { deviceId: "fleet-device" });
      await Promise.all([once(onA, "connectionRegistered"), once(onB, "connectionRegistered")]);
      await b.waitForLine(/is device fleet-device/);
      onA.emit("dailyUsed"); // before either node's first invitation is due
      await a.waitForLine(/device fleet-device claimed its daily reward/);
      const later = connectClient(b, { deviceId: "fleet-device" });
      const other = connectClient(b, { deviceId: "other-device" });
      await once(other, "tryDaily", 3000);
      await sleep(DELAY_MS + 600);
      for (const [name, s] of [["on A", onA], ["on B", onB], ["new on B", later]]) assert.equal(countOf(s, "tryDaily"), 0, name);
      for (const s of [onA, onB, later, other]) s.close();
    } finally {
      await Promise.all([a.stop(), b.stop()]);
    }
    // The records live in Redis, not in the processes.
    const c = await startNode();
    try {
      const s = connectClient(c, { deviceId: "fleet-device" });
      await c.waitForLine(/is device fleet-device \(connection 4,/);
      await sleep(DELAY_MS + 300);
      assert.equal(countOf(s, "tryDaily"), 0);
      s.close();
    } finally {
      const { code } = await c.stop();
      assert.equal(code, 0);
    }
  });

  it("reports lost storage on /healthz and keeps running without Redis", async () => {
    const own = await startRedis();
    const node = await startServer({ args: ["--redis", own.url, "--invite-delay-ms", "100"] });
    try {
      await own.stop();
      await sleep(300);
      const res = await fetch(`${node.base}/healthz`);
      assert.equal(res.status, 503);
      const s = connectClient(node, { deviceId: "while-redis-is-down" });
      await node.waitForLine(/device while-redis-is-down: recording the visit failed/);
      await sleep(300);
      assert.equal(countOf(s, "tryDaily"), 0);
      s.close();
    } finally {
      await node.stop();
    }
  });
});
