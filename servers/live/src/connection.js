"use strict";
// One game connection: registration, the device's identity, the daily invitations and claims.
//
//   connect → "connectionRegistered"; "baseData" {deviceId} → the device is recorded and, while
//   it has not claimed a daily reward for 24 hours, invited with "tryDaily" `inviteDelayMs` later
//   and every `inviteIntervalMs` after that; "dailyUsed" → the claim is recorded.
//
// Everything a peer sends is checked; what fails the check is logged and ignored. Events beyond
// the connection's budget are dropped before any work is done for them, and a connection that
// keeps sending over it is closed: reading and decoding a flood costs the server even when its
// events are dropped, and a game never sends more than a few events.
const { TokenBucket } = require("./tokenBucket");
const { readBaseData } = require("./baseData");
const { isDue, unixNow } = require("./deviceRecord");
const { log, quote } = require("./log");

const KNOWN_EVENTS = new Set(["baseData", "dailyUsed"]);
const DROP_REPORT_MS = 1000;
const FLOOD_CLOSE_AFTER = 200; // events dropped in a row

class Connection {
  constructor(socket, ctx) {
    this.socket = socket;
    this.ctx = ctx;
    this.deviceId = null;
    this.firstInvite = null;
    this.repeatInvite = null;
    this.dropped = 0;
    this.droppedInRow = 0;
    this.dropReport = null;
    this.bucket = new TokenBucket(ctx.settings.eventRate, ctx.settings.eventBurst);

    const transport = socket.conn.transport.name;
    log(`${socket.id} connected from ${socket.handshake.address} over ${transport}`);
    socket.conn.once("upgrade", (t) => log(`${socket.id} upgraded to ${t.name}`));
    socket.use((packet, next) => this.admit(packet, next));
    socket.on("baseData", (...args) => this.onBaseData(args));
    socket.on("dailyUsed", () => this.onDailyUsed());
    socket.on("disconnect", (reason) => this.onDisconnect(reason));
    socket.emit("connectionRegistered");
  }

  admit([event], next) {
    if (!this.bucket.take()) {
      ++this.dropped;
      if (++this.droppedInRow === FLOOD_CLOSE_AFTER) {
        log(`${this.socket.id} sent ${FLOOD_CLOSE_AFTER} events in a row over the rate limit; closing it`);
        this.socket.disconnect(true);
      } else if (!this.dropReport) {
        this.dropReport = setTimeout(() => this.reportDropped(), DROP_REPORT_MS);
      }
      return;
    }
    this.droppedInRow = 0;
    if (!KNOWN_EVENTS.has(event)) {
      log(`${this.socket.id} sent the unknown event ${quote(event, 40)}; ignored`);
      return;
    }
    next();
  }

  reportDropped() {
    this.dropReport = null;
    if (this.dropped === 0) return;
    log(`${this.socket.id} dropped ${this.dropped} events over the rate limit`);
    this.dropped = 0;
  }

  async onBaseData(args) {
    const id = this.socket.id;
    const data = readBaseData(args);
    if (data.error) {
      log(`${id} sent baseData that is refused (${data.error}): ${quote(args[0])}`);
      return;
    }
    if (this.deviceId !== null) {
      log(`${id} sent baseData again; the connection stays with device ${this.deviceId}`);
      return;
    }
    this.deviceId = data.deviceId;
    this.ctx.devices.add(this);
    let record;
    try {
      record = await this.ctx.store.visit(this.deviceId, unixNow());
    } catch (e) {
      log(`${id} device ${this.deviceId}: recording the visit failed: ${e.message}`);
      return;
    }
    log(`${id} is device ${this.deviceId} (connection ${record.connections}, first seen ${record.firstSeen})`);
    if (!this.socket.connected) return;
    const { inviteDelayMs, inviteIntervalMs } = this.ctx.settings;
    this.firstInvite = setTimeout(() => {
      this.firstInvite = null;
      this.inviteIfDue();
    }, inviteDelayMs);
    this.repeatInvite = setInterval(() => this.inviteIfDue(), inviteIntervalMs);
  }

  // Storage decides, at the moment of sending, so a claim made through any server counts.
  async inviteIfDue() {
    let lastDaily;
    try {
      lastDaily = await this.ctx.store.lastClaim(this.deviceId);
    } catch (e) {
      log(`${this.socket.id} device ${this.deviceId}: reading its last claim failed: ${e.message}; no invitation`);
      return;
    }
    if (!this.socket.connected || !isDue(lastDaily)) return;
    this.socket.emit("tryDaily");
    log(`${this.socket.id} device ${this.deviceId} invited to its daily reward`);
  }

  async onDailyUsed() {
    const id = this.socket.id;
    if (this.deviceId === null) {
      log(`${id} sent dailyUsed before baseData; ignored`);
      return;
    }
    try {
      await this.ctx.store.claim(this.deviceId, unixNow());
    } catch (e) {
      log(`${id} device ${this.deviceId}: recording the claim failed: ${e.message}`);
      return;
    }
    log(`${id} device ${this.deviceId} claimed its daily reward`);
    this.ctx.claimed(this.deviceId);
  }

  // A claim seen anywhere in the fleet: an invitation still waiting would only be dropped.
  cancelFirstInvite() {
    clearTimeout(this.firstInvite);
    this.firstInvite = null;
  }

  stop() {
    this.cancelFirstInvite();
    clearInterval(this.repeatInvite);
    this.repeatInvite = null;
    clearTimeout(this.dropReport);
    this.reportDropped();
    this.ctx.devices.remove(this);
  }

  onDisconnect(reason) {
    this.stop();
    log(`${this.socket.id} disconnected (${reason})` + (this.deviceId ? `, device ${this.deviceId}` : ""));
  }
}

// The connections of this process by device, so a claim can reach the device's other connections.
class DeviceConnections {
  constructor() {
    this.byDevice = new Map();
  }

  add(connection) {
    let set = this.byDevice.get(connection.deviceId);
    if (!set) this.byDevice.set(connection.deviceId, (set = new Set()));
    set.add(connection);
  }

  remove(connection) {
    const set = this.byDevice.get(connection.deviceId);
    if (!set) return;
    set.delete(connection);
    if (set.size === 0) this.byDevice.delete(connection.deviceId);
  }

  of(deviceId) {
    return this.byDevice.get(deviceId) || [];
  }
}

module.exports = { Connection, DeviceConnections };
