"use strict";
// One load thread of the connection benchmark: opens its share of game-like clients (polling
// first, then the WebSocket upgrade, as the game does), at most `inFlight` handshakes at a time,
// and reports to the main thread:
//   {registered, at}  every client has had "connectionRegistered" (at: hrtime in ns, as text)
//   {upgraded}        every client runs on WebSocket
//   {invited, at}     after "go": every client has had "tryDaily"
//   {closed}          after "close"
const { parentPort, workerData } = require("worker_threads");
const { createRequire } = require("module");
const path = require("path");
const { io } = createRequire(path.resolve(__dirname, "../../servers/live/package.json"))("socket.io-client");

const { urls, clients, inFlight, firstIndex } = workerData;
const sockets = [];
const now = () => process.hrtime.bigint().toString();
let registered = 0;
let upgraded = 0;
let invited = 0;
let started = 0;
let failures = 0;

function openNext() {
  if (started >= clients) return;
  const index = firstIndex + started++;
  const url = urls[index % urls.length];
  const socket = io(url, { path: "/socket.io/", forceNew: true, reconnection: false, timeout: 60000 });
  sockets.push(socket);
  socket.deviceId = `bench-${process.pid}-${index}`;
  socket.once("connectionRegistered", () => {
    if (++registered === clients) parentPort.postMessage({ registered: true, at: now() });
    openNext();
  });
  socket.io.engine.once("upgrade", () => {
    if (++upgraded === clients) parentPort.postMessage({ upgraded: true });
  });
  socket.once("tryDaily", () => {
    if (++invited === clients) parentPort.postMessage({ invited: true, at: now() });
  });
  socket.once("connect_error", (e) => {
    ++failures;
    parentPort.postMessage({ error: `client ${index}: ${e.message}` });
  });
}

parentPort.on("message", (m) => {
  if (m === "start") for (let i = 0; i < Math.min(inFlight, clients); ++i) openNext();
  if (m === "go") for (const s of sockets) s.emit("baseData", { deviceId: s.deviceId });
  if (m === "close") {
    for (const s of sockets) s.close();
    parentPort.postMessage({ closed: true, failures });
  }
});
