#!/usr/bin/env node
"use strict";
// Starts the live game server; SIGTERM or SIGINT closes the connections, writes the device
// records and exits 0 (1 when they could not be written).
const { readSettings } = require("./settings");
const { startLiveServer } = require("./liveServer");
const { log } = require("./log");

const SHUTDOWN_LIMIT_MS = 10000;

async function main() {
  let settings;
  try {
    settings = readSettings(process.argv.slice(2));
  } catch (e) {
    process.stderr.write(`${e.message}\n`);
    process.exit(2);
  }
  if (settings.help) {
    process.stdout.write(`${settings.help}\n`);
    return;
  }
  let server;
  try {
    server = await startLiveServer(settings);
  } catch (e) {
    log(`cannot start: ${e.message}`);
    process.exit(1);
  }
  const stop = (signal) => {
    log(`${signal}: closing connections and writing storage`);
    setTimeout(() => {
      log(`shutdown took over ${SHUTDOWN_LIMIT_MS} ms; exiting`);
      process.exit(1);
    }, SHUTDOWN_LIMIT_MS).unref();
    server.close().then(
      () => {
        log("stopped");
        process.exit(0);
      },
      (e) => {
        log(`stopped, but storage could not be written: ${e.message}`);
        process.exit(1);
      }
    );
  };
  process.on("SIGTERM", () => stop("SIGTERM"));
  process.on("SIGINT", () => stop("SIGINT"));
}

main();
