// Draws the editor's top view on a 2D canvas: grid, walls with their
// numbers, the gate, the ship at the start, findings' marks, the rating's
// route, a ghost flight, and what the hand is doing (a box, a wall being drawn).
(function (root) {
  "use strict";
  const geometry = root.glidraxStudio.geometry;

  const COLOURS = {
    background: "#000",
    grid: "#1b1f2a",
    gridMajor: "#2b3244",
    axis: "#3d4763",
    wall: "#ffd400", // the game's yellow tubes
    selected: "#4fe3ff",
    number: "#c9c9c9",
    gate: "#fff",
    gateEnd: "#2f6bff", // the game's blue spheres
    finding: "#ff4d4d",
    route: "#3bd16f",
    stale: "#6b6b6b",
    box: "#4fe3ff",
  };

  // Face points may come as [x, y] or {x, y}.
  const px = (p) => (Array.isArray(p) ? p[0] : p.x);
  const py = (p) => (Array.isArray(p) ? p[1] : p.y);

  function drawGrid(ctx, view) {
    const step = geometry.gridStep(view);
    const a = geometry.toLevel(view, 0, view.size);
    const b = geometry.toLevel(view, view.size, 0);
    const lines = (from, to, major) => {
      const first = Math.ceil(from / step);
      const last = Math.floor(to / step);
      const out = [];
      for (let i = first; i <= last && out.length < 2000; i++) {
        if ((i % 5 === 0) === major) out.push(i * step);
      }
      return out;
    };
    for (const major of [false, true]) {
      ctx.strokeStyle = major ? COLOURS.gridMajor : COLOURS.grid;
      ctx.lineWidth = 1;
      ctx.beginPath();
      for (const x of lines(a.x, b.x, major)) {
        const s = geometry.toScreen(view, x, 0);
        ctx.moveTo(Math.round(s.x) + 0.5, 0);
        ctx.lineTo(Math.round(s.x) + 0.5, view.size);
      }
      for (const y of lines(a.y, b.y, major)) {
        const s = geometry.toScreen(view, 0, y);
        ctx.moveTo(0, Math.round(s.y) + 0.5);
        ctx.lineTo(view.size, Math.round(s.y) + 0.5);
      }
      ctx.stroke();
    }
    const o = geometry.toScreen(view, 0, 0);
    ctx.strokeStyle = COLOURS.axis;
    ctx.beginPath();
    ctx.moveTo(Math.round(o.x) + 0.5, 0);
    ctx.lineTo(Math.round(o.x) + 0.5, view.size);
    ctx.moveTo(0, Math.round(o.y) + 0.5);
    ctx.lineTo(view.size, Math.round(o.y) + 0.5);
    ctx.stroke();
  }

  function segment(ctx, view, w) {
    const a = geometry.toScreen(view, w.x1, w.y1);
    const b = geometry.toScreen(view, w.x2, w.y2);
    ctx.moveTo(a.x, a.y);
    ctx.lineTo(b.x, b.y);
  }

  function drawWalls(ctx, view, level, selection, numbered) {
    ctx.lineCap = "round";
    ctx.lineWidth = 3;
    ctx.strokeStyle = COLOURS.wall;
    ctx.beginPath();
    level.walls.forEach((w, i) => {
      if (!selection.has(i)) segment(ctx, view, w);
    });
    ctx.stroke();
    if (selection.size) {
      ctx.strokeStyle = COLOURS.selected;
      ctx.lineWidth = 4;
      ctx.beginPath();
      for (const i of selection) if (level.walls[i]) segment(ctx, view, level.walls[i]);
      ctx.stroke();
      ctx.fillStyle = COLOURS.selected;
      for (const i of selection) {
        const w = level.walls[i];
        if (!w) continue;
        for (const [x, y] of [[w.x1, w.y1], [w.x2, w.y2]]) {
          const s = geometry.toScreen(view, x, y);
          ctx.fillRect(s.x - 3, s.y - 3, 6, 6);
        }
      }
    }
    if (!numbered) return;
    // Numbered from 1 in file order, as check's messages number them.
    ctx.font = "11px sans-serif";
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    level.walls.forEach((w, i) => {
      const a = geometry.toScreen(view, w.x1, w.y1);
      const b = geometry.toScreen(view, w.x2, w.y2);
      const mx = (a.x + b.x) / 2;
      const my = (a.y + b.y) / 2;
      if (mx < -20 || my < -20 || mx > view.size + 20 || my > view.size + 20) return;
      // Beside the wall, on its left as drawn, clear of the line.
      const length = Math.hypot(b.x - a.x, b.y - a.y) || 1;
      const ox = (-(b.y - a.y) / length) * 9;
      const oy = ((b.x - a.x) / length) * 9;
      ctx.fillStyle = selection.has(i) ? COLOURS.selected : COLOURS.number;
      ctx.fillText(String(i + 1), mx + ox, my + oy);
    });
  }

  function drawGate(ctx, view, gate) {
    ctx.strokeStyle = COLOURS.gate;
    ctx.lineWidth = 2;
    ctx.beginPath();
    segment(ctx, view, gate);
    ctx.stroke();
    ctx.fillStyle = COLOURS.gateEnd;
    for (const [x, y] of [[gate.x1, gate.y1], [gate.x2, gate.y2]]) {
      const s = geometry.toScreen(view, x, y);
      ctx.beginPath();
      ctx.arc(s.x, s.y, 5, 0, 2 * Math.PI);
      ctx.fill();
    }
  }

  // The ship's faces as the game draws them from above: each face's corners
  // turned by the heading (degrees; the nose along +y at 0) and placed at (x, y).
  function drawShip(ctx, view, outline, x, y, angle, alpha) {
    const radians = (angle / 180) * 3.1415926;
    const c = Math.cos(radians);
    const s = Math.sin(radians);
    ctx.globalAlpha = alpha;
    if (!outline || !outline.faces || outline.faces.length === 0) {
      // Until the ship is known: a plain arrow, nose up.
      outline = { faces: [{ points: [[0, 4], [-3, -3], [3, -3]], colour: [200, 200, 200] }] };
    }
    for (const face of outline.faces) {
      const points = face.points || [];
      if (points.length < 3) continue;
      const colour = face.colour || face.color || [200, 200, 200];
      ctx.fillStyle = `rgb(${colour[0]},${colour[1]},${colour[2]})`;
      ctx.beginPath();
      points.forEach((p, i) => {
        const sx = x + px(p) * c - py(p) * s;
        const sy = y + px(p) * s + py(p) * c;
        const q = geometry.toScreen(view, sx, sy);
        if (i === 0) ctx.moveTo(q.x, q.y);
        else ctx.lineTo(q.x, q.y);
      });
      ctx.closePath();
      ctx.fill();
    }
    ctx.globalAlpha = 1;
  }

  function drawFindings(ctx, view, findings) {
    ctx.strokeStyle = COLOURS.finding;
    ctx.lineWidth = 2;
    for (const f of findings) {
      if (!f.at) continue;
      const s = geometry.toScreen(view, f.at.x, f.at.y);
      ctx.beginPath();
      ctx.arc(s.x, s.y, 9, 0, 2 * Math.PI);
      ctx.stroke();
    }
  }

  function drawRoute(ctx, view, route, stale) {
    if (!route || route.length < 2) return;
    ctx.strokeStyle = stale ? COLOURS.stale : COLOURS.route;
    ctx.lineWidth = 2;
    ctx.setLineDash(stale ? [6, 6] : []);
    ctx.beginPath();
    route.forEach((p, i) => {
      const s = geometry.toScreen(view, px(p), py(p));
      if (i === 0) ctx.moveTo(s.x, s.y);
      else ctx.lineTo(s.x, s.y);
    });
    ctx.stroke();
    ctx.setLineDash([]);
  }

  function drawHand(ctx, view, hand) {
    if (!hand) return;
    if (hand.box) {
      const a = geometry.toScreen(view, hand.box.a.x, hand.box.a.y);
      const b = geometry.toScreen(view, hand.box.b.x, hand.box.b.y);
      ctx.strokeStyle = COLOURS.box;
      ctx.setLineDash([4, 4]);
      ctx.lineWidth = 1;
      ctx.strokeRect(Math.min(a.x, b.x), Math.min(a.y, b.y), Math.abs(b.x - a.x), Math.abs(b.y - a.y));
      ctx.setLineDash([]);
    }
    if (hand.wall) {
      ctx.strokeStyle = COLOURS.selected;
      ctx.lineWidth = 3;
      ctx.beginPath();
      segment(ctx, view, hand.wall);
      ctx.stroke();
    }
    if (hand.cursor) {
      const s = geometry.toScreen(view, hand.cursor.x, hand.cursor.y);
      ctx.strokeStyle = hand.cursor.on === "end" ? COLOURS.selected : "#888";
      ctx.lineWidth = 1;
      ctx.strokeRect(s.x - 4, s.y - 4, 8, 8);
    }
  }

  // scene: {view, level, selection (Set of wall indices), numbered, ship
  // (outline), findings, route, routeStale, ghost {x, y, angle}, hand}
  function drawScene(ctx, scene) {
    const view = scene.view;
    ctx.fillStyle = COLOURS.background;
    ctx.fillRect(0, 0, view.size, view.size);
    drawGrid(ctx, view);
    drawRoute(ctx, view, scene.route, scene.routeStale);
    drawWalls(ctx, view, scene.level, scene.selection, scene.numbered);
    drawGate(ctx, view, scene.level.gate);
    drawShip(ctx, view, scene.ship, scene.level.start.x, scene.level.start.y, 0, scene.ghost ? 0.35 : 1);
    if (scene.ghost) drawShip(ctx, view, scene.ship, scene.ghost.x, scene.ghost.y, scene.ghost.angle, 1);
    drawFindings(ctx, view, scene.findings || []);
    drawHand(ctx, view, scene.hand);
  }

  root.glidraxStudio = root.glidraxStudio || {};
  root.glidraxStudio.drawing = { drawScene, COLOURS };
})(typeof self !== "undefined" ? self : globalThis);
