"use strict";
// The plain HTTP answers beside the socket: server time, its refusals, and the health check.
const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { startServer } = require("./fixture");

const FORM = { "Content-Type": "application/x-www-form-urlencoded" };

describe("live server HTTP", () => {
  let server;
  before(async () => {
    server = await startServer();
  });
  after(() => server.stop());

  it("answers the time form with the bare decimal Unix time", async () => {
    const res = await fetch(`${server.base}/time`, { method: "POST", headers: FORM, body: "function=GetUnixTimeStamp" });
    assert.equal(res.status, 200);
    assert.match(res.headers.get("content-type"), /^text\/plain/);
    const body = await res.text();
    assert.match(body, /^\d+$/);
    assert.ok(Math.abs(Number(body) - Date.now() / 1000) < 5, body);
  });

  it("refuses other time requests with a token, a plus sign and a message", async () => {
    const cases = [
      ["GET", "GET", undefined],
      ["PUT", "PUT", "function=GetUnixTimeStamp"],
      ["no body", "POST", ""],
      ["no function", "POST", "fn=GetUnixTimeStamp"],
      ["unknown function", "POST", "function=DropAllTables"],
      ["wrong case", "POST", "function=getunixtimestamp"],
      ["not a form", "POST", '{"function":"GetUnixTimeStamp"}'],
    ];
    for (const [name, method, body] of cases) {
      const res = await fetch(`${server.base}/time`, { method, headers: FORM, body });
      const text = await res.text();
      assert.equal(res.status, 200, name);
      assert.match(text, /^<apimismatch>\+\S.*$/, name);
      assert.ok(!text.includes("DropAllTables"), `${name}: the request was echoed`);
    }
  });

  it("cuts off a time form over 1 KiB", async () => {
    const res = await fetch(`${server.base}/time`, { method: "POST", headers: FORM, body: `function=GetUnixTimeStamp&pad=${"x".repeat(4096)}` });
    assert.equal(res.status, 413);
    assert.match(await res.text(), /^<apimismatch>\+/);
  });

  it("reports its health, and 404 elsewhere", async () => {
    const res = await fetch(`${server.base}/healthz`);
    assert.equal(res.status, 200);
    assert.deepEqual(await res.json(), { status: "ok", storage: "file", connections: 0 });
    assert.equal((await fetch(`${server.base}/elsewhere`)).status, 404);
  });
});
