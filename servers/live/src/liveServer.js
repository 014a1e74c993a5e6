"use strict";
// The live game server: Socket.IO on `path`, the time and health endpoints beside it, device
// records in a JSON file or, with a Redis URL, in Redis shared by a fleet of such processes
// (the Redis adapter carries claims and broadcasts between them).
const http = require("http");
const { Server } = require("socket.io");
const { createAdapter } = require("@socket.io/redis-adapter");
const { FileStore } = require("./fileStore");
const { RedisStore, displayUrl } = require("./redisStore");
const { Connection, DeviceConnections } = require("./connection");
const { createHttpHandler } = require("./httpRoutes");
const { log } = require("./log");

const CLAIM_NOTICE = "dailyClaimed";

async function startLiveServer(settings) {
  const store = settings.redisUrl
    ? new RedisStore(settings.redisUrl, { prefix: settings.redisPrefix })
    : new FileStore(settings.dataFile, { flushMs: settings.flushMs });
  await store.open();

  const connections = new Set();
  const devices = new DeviceConnections();
  const useRedis = store.kind === "redis";
  let io = null;
  const httpServer = http.createServer(
    createHttpHandler({
      store,
      connections: () => connections.size,
      nodes: useRedis ? () => io.of("/").adapter.serverCount() : null,
    })
  );
  io = new Server(httpServer, {
    path: settings.path,
    serveClient: false,
    maxHttpBufferSize: settings.maxPayloadBytes,
  });

  let subscriber = null;
  if (useRedis) {
    subscriber = await store.subscriber();
    io.adapter(createAdapter(store.client, subscriber, { key: `${settings.redisPrefix}socket.io` }));
  }
  const cancelInvites = (deviceId) => {
    for (const c of devices.of(deviceId)) c.cancelFirstInvite();
  };
  const ctx = {
    settings,
    store,
    devices,
    claimed(deviceId) {
      cancelInvites(deviceId);
      if (useRedis) io.serverSideEmit(CLAIM_NOTICE, deviceId);
    },
  };
  if (useRedis) io.on(CLAIM_NOTICE, (deviceId) => typeof deviceId === "string" && cancelInvites(deviceId));
  io.on("connection", (socket) => {
    const c = new Connection(socket, ctx);
    connections.add(c);
    socket.on("disconnect", () => connections.delete(c));
  });
  io.engine.on("connection_error", (e) => log(`refused a connection: ${e.message}`));

  try {
    await new Promise((resolve, reject) => {
      httpServer.once("error", reject);
      httpServer.listen(settings.port, settings.host, () => {
        httpServer.off("error", reject);
        resolve();
      });
    });
  } catch (e) {
    // Nothing was served: give storage back (the device file's lock) before failing.
    if (subscriber) await subscriber.quit().catch(() => {});
    await store.close().catch(() => {});
    throw e;
  }
  const { port } = httpServer.address();
  const url = `http://${settings.host}:${port}${settings.path}`;
  const where = useRedis ? `Redis ${displayUrl(settings.redisUrl)}` : `file ${store.file}`;
  log(`listening on ${url} (storage: ${where})`);

  let closing = null;
  // Closes every connection, then writes and releases storage. Rejects when storage could not be
  // written, so the caller can exit with a failure.
  function close() {
    if (closing) return closing;
    closing = (async () => {
      for (const c of connections) c.stop();
      await new Promise((resolve) => io.close(() => resolve()));
      httpServer.closeAllConnections?.();
      if (subscriber) await subscriber.quit().catch(() => {});
      await store.close();
    })();
    return closing;
  }

  return { port, url, io, store, close };
}

module.exports = { startLiveServer };
