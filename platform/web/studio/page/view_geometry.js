// The editor view's geometry: level units to canvas pixels and back, the
// grid's step, snapping, and what lies under the pointer. Pure functions, so
// node's test runner checks them without a page.
(function (root) {
  "use strict";

  // How far the game's view reaches on each side of the origin, in world
  // units (the game's frustum carried out to the level's plane: 0.37 x 3).
  const VIEW_HALF_WIDTH = 1.11;
  // Pointer distances, pixels: how near is "on" a wall, an end or a point.
  const PICK_PIXELS = 8;
  // The grid's lines are at least this far apart on the screen, pixels.
  const GRID_PIXELS = 12;

  // view: {size: canvas pixels (square), scale: the level's, zoom, cx, cy: the
  // level point at the canvas's centre}. At zoom 1 the canvas shows what the
  // game shows: VIEW_HALF_WIDTH world units, i.e. that times the scale in
  // level units, on either side.
  function pixelsPerUnit(view) {
    return (view.size * view.zoom) / (2 * VIEW_HALF_WIDTH * view.scale);
  }

  function toScreen(view, x, y) {
    const k = pixelsPerUnit(view);
    return { x: view.size / 2 + (x - view.cx) * k, y: view.size / 2 - (y - view.cy) * k };
  }

  function toLevel(view, sx, sy) {
    const k = pixelsPerUnit(view);
    return { x: view.cx + (sx - view.size / 2) / k, y: view.cy - (sy - view.size / 2) / k };
  }

  // Zoom by `factor` keeping the level point under (sx, sy) where it is.
  function zoomAt(view, factor, sx, sy) {
    const zoom = Math.min(1e4, Math.max(1e-3, view.zoom * factor));
    const fixed = toLevel(view, sx, sy);
    const next = Object.assign({}, view, { zoom });
    const k = pixelsPerUnit(next);
    next.cx = fixed.x - (sx - view.size / 2) / k;
    next.cy = fixed.y + (sy - view.size / 2) / k;
    return next;
  }

  // The grid's step in level units: 1, 2 or 5 times a power of ten, the
  // smallest that keeps the lines GRID_PIXELS apart.
  function gridStep(view) {
    const least = GRID_PIXELS / pixelsPerUnit(view);
    let step = Math.pow(10, Math.floor(Math.log10(least)));
    for (const m of [1, 2, 5, 10]) {
      if (step * m >= least) return step * m;
    }
    return step * 10;
  }

  // Rounded to the grid with the digits a person would type (no 0.30000000000000004).
  function roundToGrid(value, step) {
    const digits = Math.max(0, -Math.floor(Math.log10(step)) + 1);
    return Number((Math.round(value / step) * step).toFixed(Math.min(digits, 12)));
  }

  function endsOf(level) {
    const ends = [];
    level.walls.forEach((w, i) => {
      ends.push({ wall: i, end: 1, x: w.x1, y: w.y1 });
      ends.push({ wall: i, end: 2, x: w.x2, y: w.y2 });
    });
    return ends;
  }

  // Where a pointer at level point p lands: on a wall end within reach,
  // else on the grid. `skip(end)` leaves out the end being dragged.
  function snap(view, level, p, skip) {
    const reach = PICK_PIXELS / pixelsPerUnit(view);
    let best = null;
    let bestDistance = reach;
    for (const e of endsOf(level)) {
      if (skip && skip(e)) continue;
      const d = Math.hypot(e.x - p.x, e.y - p.y);
      if (d <= bestDistance) {
        best = e;
        bestDistance = d;
      }
    }
    if (best) return { x: best.x, y: best.y, on: "end" };
    const step = gridStep(view);
    return { x: roundToGrid(p.x, step), y: roundToGrid(p.y, step), on: "grid" };
  }

  function distanceToSegment(p, w) {
    const dx = w.x2 - w.x1;
    const dy = w.y2 - w.y1;
    const length2 = dx * dx + dy * dy;
    let t = length2 > 0 ? ((p.x - w.x1) * dx + (p.y - w.y1) * dy) / length2 : 0;
    t = Math.max(0, Math.min(1, t));
    return Math.hypot(p.x - (w.x1 + t * dx), p.y - (w.y1 + t * dy));
  }

  // What is under the pointer, most particular first: the start or a gate
  // end, a wall's end, a wall; null for empty space.
  function pick(view, level, p) {
    const reach = PICK_PIXELS / pixelsPerUnit(view);
    const points = [
      { point: "start", x: level.start.x, y: level.start.y },
      { point: "gate1", x: level.gate.x1, y: level.gate.y1 },
      { point: "gate2", x: level.gate.x2, y: level.gate.y2 },
    ];
    for (const q of points) {
      if (Math.hypot(q.x - p.x, q.y - p.y) <= reach) return { point: q.point };
    }
    // Of ends in one place, the first wall's.
    let best = null;
    let bestDistance = reach;
    for (const e of endsOf(level)) {
      const d = Math.hypot(e.x - p.x, e.y - p.y);
      if (d < bestDistance || (d === bestDistance && !best)) {
        best = { wall: e.wall, end: e.end };
        bestDistance = d;
      }
    }
    if (best) return best;
    level.walls.forEach((w, i) => {
      const d = distanceToSegment(p, w);
      if (d <= bestDistance) {
        best = { wall: i };
        bestDistance = d;
      }
    });
    return best;
  }

  // The walls wholly inside the box between level points a and b.
  function wallsInBox(level, a, b) {
    const x0 = Math.min(a.x, b.x);
    const x1 = Math.max(a.x, b.x);
    const y0 = Math.min(a.y, b.y);
    const y1 = Math.max(a.y, b.y);
    const inside = (x, y) => x >= x0 && x <= x1 && y >= y0 && y <= y1;
    const found = [];
    level.walls.forEach((w, i) => {
      if (inside(w.x1, w.y1) && inside(w.x2, w.y2)) found.push(i);
    });
    return found;
  }

  // A view that shows the whole level with a margin.
  function fitView(level, size) {
    // Loops, not Math.min(...): a level may have a hundred thousand walls.
    let minX = Infinity;
    let maxX = -Infinity;
    let minY = Infinity;
    let maxY = -Infinity;
    const take = (x, y) => {
      if (Number.isFinite(x)) (minX = Math.min(minX, x)), (maxX = Math.max(maxX, x));
      if (Number.isFinite(y)) (minY = Math.min(minY, y)), (maxY = Math.max(maxY, y));
    };
    take(level.start.x, level.start.y);
    take(level.gate.x1, level.gate.y1);
    take(level.gate.x2, level.gate.y2);
    for (const w of level.walls) take(w.x1, w.y1), take(w.x2, w.y2);
    const scale = Number.isFinite(level.scale) && level.scale > 0 ? level.scale : 1;
    const view = { size, scale, zoom: 1, cx: 0, cy: 0 };
    if (minX > maxX || minY > maxY) return view;
    const half = Math.max(maxX - minX, maxY - minY, 1e-9) * 0.55;
    const gameHalf = VIEW_HALF_WIDTH * scale;
    // The game's own scale when the level fits in it, else zoomed out.
    view.zoom = Math.min(1, gameHalf / half);
    if (view.zoom === 1 && Math.max(Math.abs(minX), Math.abs(maxX), Math.abs(minY), Math.abs(maxY)) <= gameHalf) {
      return view; // as the game shows it: the origin in the middle
    }
    view.cx = (minX + maxX) / 2;
    view.cy = (minY + maxY) / 2;
    return view;
  }

  const api = {
    VIEW_HALF_WIDTH,
    PICK_PIXELS,
    pixelsPerUnit,
    toScreen,
    toLevel,
    zoomAt,
    gridStep,
    roundToGrid,
    snap,
    distanceToSegment,
    pick,
    wallsInBox,
    fitView,
  };
  if (typeof module !== "undefined" && module.exports) module.exports = api;
  root.glidraxStudio = root.glidraxStudio || {};
  root.glidraxStudio.geometry = api;
})(typeof self !== "undefined" ? self : globalThis);
