"use strict";
// One line per event on standard output, stamped, with the server's prefix. Anything that came
// from a peer goes through quote() first, so it cannot forge lines or break the log's shape.

function log(message) {
  process.stdout.write(`${new Date().toISOString()} [live] ${message}\n`);
}

// A short, escaped preview of untrusted data: JSON text of at most `max` characters.
function quote(value, max = 80) {
  let text;
  try {
    text = JSON.stringify(value);
  } catch {
    text = undefined;
  }
  if (text === undefined) text = String(typeof value);
  return text.length > max ? `${text.slice(0, max)}...` : text;
}

module.exports = { log, quote };
