"use strict";
// Connects to the live server at URL and sends COUNT events as fast as it can; writes one line on
// standard output once it is flooding, and exits when the server closes the connection. Used by
// the flood test.
const { createRequire } = require("module");
const path = require("path");
const { io } = createRequire(path.resolve(__dirname, "../../../servers/live/package.json"))("socket.io-client");

const [url, countText] = process.argv.slice(2);
const socket = io(url, { transports: ["websocket"], reconnection: false });
socket.on("disconnect", () => process.exit(0));
socket.on("connectionRegistered", () => {
  socket.emit("baseData", { deviceId: "flooding-device" });
  process.stdout.write("flooding\n");
  const total = Number(countText);
  let sent = 0;
  // Batches, so the writes actually leave while the flood goes on.
  const batch = () => {
    for (let i = 0; i < 5000 && sent < total; ++i, ++sent) socket.emit("dailyUsed");
    if (sent < total) setImmediate(batch);
  };
  batch();
});
