// The studio's edits as plain functions from a level to a new level (the
// engine's shape: scale, start {x, y}, walls and gate {x1, y1, x2, y2}, in
// level-file units). Nothing is changed in place, so a level in the history
// stays as it was.
(function (root) {
  "use strict";

  // A new level: no walls yet, the ship below the gate, as level 1 lays them out.
  function emptyLevel() {
    return { scale: 100, start: { x: 0, y: -65 }, walls: [], gate: { x1: -45, y1: 55, x2: 45, y2: 55 } };
  }

  function copyWall(w) {
    return { x1: w.x1, y1: w.y1, x2: w.x2, y2: w.y2 };
  }

  function copyLevel(level) {
    return {
      scale: level.scale,
      start: { x: level.start.x, y: level.start.y },
      walls: level.walls.map(copyWall),
      gate: copyWall(level.gate),
    };
  }

  function withWalls(level, walls) {
    return { scale: level.scale, start: level.start, walls, gate: level.gate };
  }

  function addWalls(level, walls) {
    return withWalls(level, level.walls.concat(walls.map(copyWall)));
  }

  function deleteWalls(level, indices) {
    const gone = new Set(indices);
    return withWalls(level, level.walls.filter((_, i) => !gone.has(i)));
  }

  function moveWalls(level, indices, dx, dy) {
    const moved = new Set(indices);
    return withWalls(
      level,
      level.walls.map((w, i) => (moved.has(i) ? { x1: w.x1 + dx, y1: w.y1 + dy, x2: w.x2 + dx, y2: w.y2 + dy } : w)),
    );
  }

  // end is 1 or 2.
  function moveWallEnd(level, index, end, x, y) {
    return withWalls(
      level,
      level.walls.map((w, i) => {
        if (i !== index) return w;
        return end === 1 ? { x1: x, y1: y, x2: w.x2, y2: w.y2 } : { x1: w.x1, y1: w.y1, x2: x, y2: y };
      }),
    );
  }

  // point is "start", "gate1" or "gate2", as the findings name them.
  function movePoint(level, point, x, y) {
    const next = { scale: level.scale, start: level.start, walls: level.walls, gate: level.gate };
    if (point === "start") next.start = { x, y };
    else if (point === "gate1") next.gate = { x1: x, y1: y, x2: level.gate.x2, y2: level.gate.y2 };
    else if (point === "gate2") next.gate = { x1: level.gate.x1, y1: level.gate.y1, x2: x, y2: y };
    else throw new Error("no point " + point);
    return next;
  }

  function pointOf(level, point) {
    if (point === "start") return level.start;
    if (point === "gate1") return { x: level.gate.x1, y: level.gate.y1 };
    if (point === "gate2") return { x: level.gate.x2, y: level.gate.y2 };
    return null;
  }

  function setScale(level, scale) {
    if (!(Number.isFinite(scale) && scale > 0)) throw new Error("a level's scale is a number above 0");
    return { scale, start: level.start, walls: level.walls, gate: level.gate };
  }

  function sameWall(a, b) {
    return Object.is(a.x1, b.x1) && Object.is(a.y1, b.y1) && Object.is(a.x2, b.x2) && Object.is(a.y2, b.y2);
  }

  // The same numbers, to the last bit (what a save-and-open must keep).
  function sameLevel(a, b) {
    return (
      Object.is(a.scale, b.scale) &&
      Object.is(a.start.x, b.start.x) &&
      Object.is(a.start.y, b.start.y) &&
      sameWall(a.gate, b.gate) &&
      a.walls.length === b.walls.length &&
      a.walls.every((w, i) => sameWall(w, b.walls[i]))
    );
  }

  const api = {
    emptyLevel,
    copyLevel,
    addWalls,
    deleteWalls,
    moveWalls,
    moveWallEnd,
    movePoint,
    pointOf,
    setScale,
    sameLevel,
  };
  if (typeof module !== "undefined" && module.exports) module.exports = api;
  root.glidraxStudio = root.glidraxStudio || {};
  root.glidraxStudio.edits = api;
})(typeof self !== "undefined" ? self : globalThis);
