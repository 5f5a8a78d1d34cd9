// The studio's history and edits: each state comes back in order, nothing
// is changed in place, and the history holds more than 200 steps.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const page = "../../../platform/web/studio/page/";
const { createHistory } = require(page + "edit_history.js");
const E = require(page + "level_edits.js");

const wall = (x1, y1, x2, y2) => ({ x1, y1, x2, y2 });

test("undo and redo of a series of edits give back each state", () => {
  const states = [E.emptyLevel()];
  const history = createHistory(states[0]);
  const edits = [
    (l) => E.addWalls(l, [wall(0, 0, 10, 0)]),
    (l) => E.addWalls(l, [wall(10, 0, 10, 10), wall(10, 10, 0, 10)]),
    (l) => E.moveWallEnd(l, 1, 2, 12, 12),
    (l) => E.moveWalls(l, [0, 2], 5, -5),
    (l) => E.movePoint(l, "gate2", 70, 80),
    (l) => E.deleteWalls(l, [1]),
    (l) => E.setScale(l, 250),
  ];
  for (const edit of edits) states.push(history.commit(edit(states[states.length - 1])));
  for (let i = states.length - 2; i >= 0; i--) assert.equal(history.undo(), states[i]);
  assert.equal(history.undo(), null);
  for (let i = 1; i < states.length; i++) assert.equal(history.redo(), states[i]);
  assert.equal(history.redo(), null);
  // The states are what the edits say, and none changed another.
  assert.deepEqual(states[0].walls, []);
  assert.deepEqual(states[3].walls[1], wall(10, 0, 12, 12));
  assert.deepEqual(states[4].walls[0], wall(5, -5, 15, -5));
  assert.deepEqual(states[4].walls[1], wall(10, 0, 12, 12));
  assert.deepEqual(states[5].gate, { x1: -45, y1: 55, x2: 70, y2: 80 });
  assert.deepEqual(states[6].walls.length, 2);
  assert.equal(states[7].scale, 250);
  assert.equal(states[6].scale, 100);
});

test("a new edit after undo drops what could be redone", () => {
  const history = createHistory("a");
  history.commit("b");
  history.commit("c");
  history.undo();
  history.commit("d");
  assert.equal(history.redo(), null);
  assert.equal(history.undo(), "b");
  assert.equal(history.undo(), "a");
});

test("the history keeps at least 200 steps and drops only the oldest", () => {
  const history = createHistory(0);
  for (let i = 1; i <= 700; i++) history.commit(i);
  assert.ok(history.depth().undo >= 200);
  let last = 700;
  let n = 0;
  for (let s; (s = history.undo()) !== null; n++) {
    assert.equal(s, last - 1);
    last = s;
  }
  assert.equal(n, history.depth().redo);
  assert.equal(last, 700 - n);
});

test("a scale must be a number above 0", () => {
  for (const bad of [0, -1, NaN, Infinity]) assert.throws(() => E.setScale(E.emptyLevel(), bad));
});

test("sameLevel tells the numbers apart to the last bit", () => {
  const a = E.addWalls(E.emptyLevel(), [wall(0.1 + 0.2, 0, 1, 1)]);
  assert.ok(E.sameLevel(a, E.copyLevel(a)));
  assert.ok(!E.sameLevel(a, E.addWalls(E.emptyLevel(), [wall(0.3, 0, 1, 1)])));
  assert.ok(!E.sameLevel(E.movePoint(a, "start", 0, 0), E.movePoint(a, "start", -0, 0)));
});
