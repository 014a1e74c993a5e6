"use strict";
// A device as the server remembers it, and when it is due for its daily reward again.

const DAILY_PERIOD_S = 24 * 60 * 60;
// A device identifier: 1 to 64 letters, digits and hyphens.
const DEVICE_ID = /^[A-Za-z0-9-]{1,64}$/;

function unixNow() {
  return Math.floor(Date.now() / 1000);
}

function isDue(lastDaily, now = unixNow()) {
  return lastDaily === null || now - lastDaily >= DAILY_PERIOD_S;
}

// A record read back from storage, or null when it does not have the shape we write.
function checkRecord(value) {
  if (value === null || typeof value !== "object") return null;
  const { firstSeen, lastSeen, connections, lastDaily } = value;
  const whole = (n) => Number.isSafeInteger(n) && n >= 0;
  if (!whole(firstSeen) || !whole(lastSeen) || !whole(connections)) return null;
  if (lastDaily !== null && !whole(lastDaily)) return null;
  return { firstSeen, lastSeen, connections, lastDaily };
}

module.exports = { DAILY_PERIOD_S, DEVICE_ID, unixNow, isDue, checkRecord };
