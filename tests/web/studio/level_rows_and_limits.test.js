// Where a level's text ends (how a damaged link is known), and what the
// studio turns away before reading: sizes, binary bytes, and which files of
// a pack are levels.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const page = "../../../platform/web/studio/page/";
const { wholeLevel } = require(page + "level_link.js");
const L = require(page + "input_limits.js");

test("a whole level is told from one cut short or carrying more", () => {
  const cases = [
    ["100\n0 -65\n1\n-45 -90 -45 90\ngate\n-45 55 45 55\n", true],
    ["100 0 -65 0 gate -45 55 45 55", true], // one line reads the same
    ["1e2\n+0 -.5\n0\r\n99\n1. 2 3 4\n\x1a trailing after Ctrl-Z", true], // a number may be the label
    ["100\n0 -65\n2\n-45 -90 -45 90\ngate\n-45 55 45 55\n", false], // a wall short
    ["100\n0 -65\n0\ngate\n-45 55 45\n", false],
    ["100\n0 -65\n0\ngate\n-45 55 45 55\n7\n", false],
    ["100\n0 -65\n-1\ngate\n-45 55 45 55\n", false],
    ["100\n0 x\n0\ngate\n-45 55 45 55\n", false],
    ["", false],
  ];
  for (const [text, whole] of cases) assert.equal(wholeLevel(text).whole, whole, JSON.stringify(text));
  assert.match(wholeLevel("100\n0 -65\n2\n1 2 3 4\ngate\n1 2 3 4\n").why, /wall 2's x1 is due/);
});

test("a file above the size limit is refused by its size, named", () => {
  assert.equal(L.refuseSize("level1.level", 2.5 * 1024 * 1024), null);
  assert.equal(
    L.refuseSize("big.level", 100 * 1024 * 1024),
    "big.level: 100 MB is too large for a level file (at most 16 MB)",
  );
});

test("a binary byte is placed by its line and column; whitespace and what follows Ctrl-Z are not", () => {
  const bytes = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0));
  assert.equal(L.firstBinaryByte(bytes("100\r\n0\t-65\v\f\n")), null);
  assert.equal(L.firstBinaryByte(bytes("100\n0 -65\x1a\x00\x01")), null);
  assert.deepEqual(L.firstBinaryByte(bytes("100\n0 \x00")), { line: 2, column: 3, byte: 0 });
  assert.equal(L.refuseBinary("level1.level", bytes("\x7fELF\x02\x01")), "level1.level:1:5: not a level: a binary byte 0x02 where text is due");
});

test("a pack's files: its levels by number, one ship, the rest left aside", () => {
  const files = [];
  for (let i = 0; i < 1000; i++) files.push({ name: i % 100 === 0 ? `level${1000 - i}.level` : `photo${i}.jpg` });
  files.push({ name: "ship.model" }, { name: "pack/level3.level" }, { name: "level3.level" }, { name: "ship.model" });
  const pack = L.sortPack(files);
  assert.deepEqual(pack.levels.map((l) => l.number), [3, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000]);
  assert.equal(pack.ship.name, "ship.model");
  assert.equal(pack.ignored, 990 + 1 + 1); // the photos, the second level3, the second ship
  assert.equal(
    L.describePack(pack),
    "11 levels (3 to 1000), ship.model, 992 other files left aside (not levelN.level or ship.model)",
  );
  assert.equal(L.describePack(L.sortPack([{ name: "level2.level" }])), "1 level, the shipped ship");
});

test("a new level in a pack takes the first free number", () => {
  assert.equal(L.nextLevelName([]), "level1.level");
  assert.equal(L.nextLevelName([1, 2, 4]), "level3.level");
});
