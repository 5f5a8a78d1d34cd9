// The editor view's geometry: the game's scale at zoom 1, zoom about the
// pointer, the grid's step, snapping, and what the pointer picks.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const G = require("../../../platform/web/studio/page/view_geometry.js");

const view = (o) => Object.assign({ size: 700, scale: 100, zoom: 1, cx: 0, cy: 0 }, o);
const close = (a, b, what) => assert.ok(Math.abs(a - b) < 1e-9, `${what}: ${a} vs ${b}`);

test("at zoom 1 the canvas spans the game's 1.11 world units either side, in level units", () => {
  for (const scale of [1, 100, 250]) {
    const v = view({ scale });
    close(G.toScreen(v, 1.11 * scale, 0).x, 700, "right edge");
    close(G.toScreen(v, 0, 1.11 * scale).y, 0, "top edge (+y is up)");
    close(G.toScreen(v, 0, 0).x, 350, "origin");
  }
});

test("screen and level points map back and forth, and zoom keeps the pointer's point", () => {
  const v = view({ zoom: 2.5, cx: 30, cy: -12 });
  const p = G.toLevel(v, 123, 456);
  const s = G.toScreen(v, p.x, p.y);
  close(s.x, 123, "x");
  close(s.y, 456, "y");
  const z = G.zoomAt(v, 3, 123, 456);
  const q = G.toLevel(z, 123, 456);
  close(q.x, p.x, "fixed x");
  close(q.y, p.y, "fixed y");
  close(z.zoom, 7.5, "zoom");
});

test("the grid's step is 1, 2 or 5 times a power of ten, at least 12 pixels", () => {
  for (const zoom of [0.01, 0.3, 1, 4, 77, 5000]) {
    const v = view({ zoom });
    const step = G.gridStep(v);
    assert.ok(step * G.pixelsPerUnit(v) >= 12 - 1e-9);
    assert.ok(step * G.pixelsPerUnit(v) < 12 * 2.5 + 1e-9, `zoom ${zoom}: ${step}`);
    const mantissa = step / Math.pow(10, Math.floor(Math.log10(step) + 1e-12));
    assert.ok([1, 2, 5].some((m) => Math.abs(mantissa - m) < 1e-9), `step ${step}`);
  }
  assert.equal(G.roundToGrid(0.1 + 0.2, 0.1), 0.3);
});

test("a point snaps to a wall end within reach, else to the grid", () => {
  const level = { walls: [{ x1: 10.3, y1: 20.7, x2: 50, y2: 50 }], start: { x: 0, y: 0 }, gate: { x1: 0, y1: 0, x2: 1, y2: 1 } };
  const v = view({ zoom: 2 }); // 6.3 px a unit: the grid's step is 2
  assert.deepEqual(G.snap(v, level, { x: 10.9, y: 20.1 }), { x: 10.3, y: 20.7, on: "end" });
  assert.deepEqual(G.snap(v, level, { x: 14.9, y: 27.2 }), { x: 14, y: 28, on: "grid" });
  // The end being dragged does not catch itself.
  assert.equal(G.snap(v, level, { x: 10.9, y: 20.1 }, (e) => e.wall === 0 && e.end === 1).on, "grid");
});

test("the pointer picks the start and gate ends first, then a wall's end, then a wall", () => {
  const level = {
    walls: [{ x1: 0, y1: 0, x2: 100, y2: 0 }, { x1: 100, y1: 0, x2: 100, y2: 100 }],
    start: { x: 50, y: 1 },
    gate: { x1: 0, y1: 100, x2: 40, y2: 100 },
  };
  const v = view({ zoom: 1 }); // 3.15 px a unit: reach about 2.5 units
  assert.deepEqual(G.pick(v, level, { x: 50.5, y: 0 }), { point: "start" });
  assert.deepEqual(G.pick(v, level, { x: 40, y: 101 }), { point: "gate2" });
  assert.deepEqual(G.pick(v, level, { x: 99, y: 1 }), { wall: 0, end: 2 });
  assert.deepEqual(G.pick(v, level, { x: 100.5, y: 60 }), { wall: 1 });
  assert.equal(G.pick(v, level, { x: 60, y: 60 }), null);
});

test("a box holds the walls wholly inside it", () => {
  const level = { walls: [{ x1: 0, y1: 0, x2: 10, y2: 0 }, { x1: 5, y1: 5, x2: 30, y2: 5 }, { x1: -1, y1: 1, x2: 2, y2: 2 }] };
  assert.deepEqual(G.wallsInBox(level, { x: 12, y: 8 }, { x: -0.5, y: -1 }), [0]);
});

test("a level that the game's view holds is shown as the game shows it; a larger one is fitted", () => {
  const level = { scale: 100, start: { x: 0, y: -65 }, walls: [{ x1: -45, y1: -90, x2: 45, y2: 90 }], gate: { x1: -45, y1: 55, x2: 45, y2: 55 } };
  assert.deepEqual(G.fitView(level, 700), view({}));
  const big = Object.assign({}, level, { walls: [{ x1: 0, y1: 0, x2: 1000, y2: 400 }] });
  const v = G.fitView(big, 700);
  assert.ok(v.zoom < 1);
  for (const [x, y] of [[0, 0], [1000, 400], [0, -65]]) {
    const s = G.toScreen(v, x, y);
    assert.ok(s.x >= 0 && s.x <= 700 && s.y >= 0 && s.y <= 700, `${x},${y}`);
  }
});
