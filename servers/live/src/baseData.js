"use strict";
// What the game sends to identify itself: one object whose "deviceId" is a text of 1 to 64
// letters, digits and hyphens. Anything else is refused with a reason for the log.

const { DEVICE_ID } = require("./deviceRecord");

function readBaseData(args) {
  const data = args[0];
  if (data === null || typeof data !== "object" || Array.isArray(data)) {
    return { error: "the argument is not an object" };
  }
  if (!Object.prototype.hasOwnProperty.call(data, "deviceId")) return { error: "no deviceId" };
  const id = data.deviceId;
  if (typeof id !== "string") return { error: "deviceId is not a text" };
  if (id.length === 0 || id.length > 64) return { error: `deviceId has ${id.length} characters (1 to 64 allowed)` };
  if (!DEVICE_ID.test(id)) return { error: "deviceId holds characters other than letters, digits and hyphens" };
  return { deviceId: id };
}

module.exports = { readBaseData };
