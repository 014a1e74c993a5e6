"use strict";
// Connects to the live server at URL and sends events as fast as the connection takes them for
// SECONDS seconds; writes one line on standard output once it is flooding, and exits when the
// server closes the connection or the time is up. Used by the flood test.
const { createRequire } = require("module");
const path = require("path");
const { io } = createRequire(path.resolve(__dirname, "../../../servers/live/package.json"))("socket.io-client");

const [url, secondsText] = process.argv.slice(2);
const socket = io(url, { transports: ["websocket"], reconnection: false });
socket.on("disconnect", () => process.exit(0));
socket.on("connectionRegistered", () => {
  socket.emit("baseData", { deviceId: "flooding-device" });
  process.stdout.write("flooding\n");
  const end = Date.now() + Number(secondsText) * 1000;
  // A batch at a time, the next once the last has been written, so the flood lasts without
  // piling up in this process.
  const batch = () => {
    if (Date.now() > end) process.exit(0);
    for (let i = 0; i < 2000; ++i) socket.emit("dailyUsed");
    socket.io.engine.once("drain", batch);
  };
  batch();
});
