"use strict";
// The benchmark's baseline: a bare Socket.IO 4 server written the plain way that speaks the same
// events as the live server (registration, then "tryDaily" `delay` ms after "baseData") with no
// checks, storage, rate limit or log. With --redis URL the Redis adapter joins processes, as in
// the live server's fleet. usage: node bare-server.js PORT DELAY_MS [--redis URL]
const { createRequire } = require("module");
const http = require("http");
const path = require("path");

const serverRequire = createRequire(path.resolve(__dirname, "../../servers/live/package.json"));
const { Server } = serverRequire("socket.io");

async function main() {
  const [port, delayText, flag, redisUrl] = process.argv.slice(2);
  const delay = Number(delayText);
  const httpServer = http.createServer((req, res) => res.end("ok"));
  const io = new Server(httpServer, { path: "/socket.io/", serveClient: false });
  if (flag === "--redis") {
    const { createClient } = serverRequire("redis");
    const { createAdapter } = serverRequire("@socket.io/redis-adapter");
    const pub = createClient({ url: redisUrl });
    const sub = pub.duplicate();
    await Promise.all([pub.connect(), sub.connect()]);
    io.adapter(createAdapter(pub, sub, { key: "bare-baseline" }));
  }
  io.on("connection", (socket) => {
    socket.emit("connectionRegistered");
    socket.on("baseData", () => setTimeout(() => socket.emit("tryDaily"), delay));
  });
  httpServer.listen(Number(port), "127.0.0.1", () => process.stdout.write(`listening on http://127.0.0.1:${httpServer.address().port}/socket.io/\n`));
  process.on("SIGTERM", () => io.close(() => process.exit(0)));
}

main();
