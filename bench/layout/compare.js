// Lays out word lists with the npm crossword layout package, for bench_layout_compare.
// usage: node compare.js INPUT.json OUTPUT.json ROUNDS
// INPUT: [["WORD", ...], ...]. OUTPUT: {"seconds": best round, "layouts": [{"rows", "cols",
// "words": [{"word", "row", "col", "vertical", "placed"}]}]}. Only generateLayout is timed.
"use strict";
const fs = require("fs");
const path = require("path");
const clg = require(path.join(__dirname, "..", "node_modules", "crossword-layout-generator"));

const [input, output, roundsText] = process.argv.slice(2);
const lists = JSON.parse(fs.readFileSync(input, "utf8"));
const rounds = Math.max(1, parseInt(roundsText || "3", 10));
const answers = lists.map((words) => words.map((w) => ({ clue: "", answer: w })));

let best = Infinity;
let results = null;
for (let round = 0; round < rounds; ++round) {
  const start = process.hrtime.bigint();
  const layouts = answers.map((list) => clg.generateLayout(list.map((a) => ({ ...a }))));
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (seconds < best) {
    best = seconds;
    results = layouts;
  }
}

const out = results.map((layout) => ({
  rows: layout.rows,
  cols: layout.cols,
  words: layout.result.map((w) => ({
    word: w.answer,
    placed: w.orientation === "across" || w.orientation === "down",
    vertical: w.orientation === "down",
    row: (w.starty || 1) - 1,
    col: (w.startx || 1) - 1,
  })),
}));
fs.writeFileSync(output, JSON.stringify({ seconds: best, layouts: out }));
