// What the hand does on the view: draw walls (a drag is one wall; clicks
// make a chain that Escape or a double click ends), select (click,
// shift-click, a box), move walls, wall ends, the start and the gate's ends,
// delete; and the editing keys. Holding Alt turns snapping off.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;
  const G = S.geometry;
  const E = S.edits;
  const DRAG_PIXELS = 4;

  function createEditorTools(studio, ev) {
    const canvas = ev.canvas;
    const tools = { tool: "select", chain: null };
    let drag = null;

    function place(at, event, skip) {
      if (event.altKey) return { x: at.x, y: at.y, on: "free" };
      return G.snap(studio.view, ev.preview || studio.level, at, skip);
    }

    tools.setTool = function (tool) {
      tools.tool = tool;
      tools.chain = null;
      ev.hand = null;
      for (const b of document.querySelectorAll("[data-tool]")) {
        b.classList.toggle("active", b.dataset.tool === tool);
      }
      canvas.classList.toggle("drawing", tool === "wall");
      ev.redraw();
    };

    tools.endChain = function () {
      tools.chain = null;
      if (ev.hand) ev.hand.wall = null;
      ev.redraw();
    };

    function addWall(a, b) {
      if (a.x === b.x && a.y === b.y) return false;
      studio.edit(E.addWalls(studio.level, [{ x1: a.x, y1: a.y, x2: b.x, y2: b.y }]));
      return true;
    }

    canvas.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      canvas.setPointerCapture(event.pointerId);
      const at = ev.at(event);
      if (tools.tool === "wall") {
        drag = { kind: "wall", from: at, a: place(at, event), moved: false };
        return;
      }
      const hit = G.pick(studio.view, studio.level, at);
      if (hit && hit.point) {
        drag = { kind: "point", point: hit.point, from: at, moved: false };
      } else if (hit && hit.end) {
        studio.select([hit.wall]);
        drag = { kind: "end", wall: hit.wall, end: hit.end, from: at, moved: false };
      } else if (hit) {
        if (event.shiftKey) {
          const next = new Set(studio.selection);
          if (next.has(hit.wall)) next.delete(hit.wall);
          else next.add(hit.wall);
          studio.select(next);
        } else if (!studio.selection.has(hit.wall)) {
          studio.select([hit.wall]);
        }
        const w = studio.level.walls[hit.wall];
        // The wall moves by whole grid steps of its first end.
        drag = { kind: "walls", from: at, anchor: { x: w.x1, y: w.y1 }, moved: false };
      } else {
        drag = { kind: "box", from: at, keep: event.shiftKey ? new Set(studio.selection) : new Set(), moved: false };
        if (!event.shiftKey) studio.select([]);
      }
    });

    canvas.addEventListener("pointermove", (event) => {
      const at = ev.at(event);
      if (!drag) {
        if (tools.tool === "wall") {
          const p = place(at, event);
          ev.hand = { cursor: p, wall: tools.chain ? { x1: tools.chain.x, y1: tools.chain.y, x2: p.x, y2: p.y } : null };
          ev.redraw();
        }
        return;
      }
      if (!drag.moved && Math.hypot(at.sx - drag.from.sx, at.sy - drag.from.sy) < DRAG_PIXELS) return;
      drag.moved = true;
      if (studio.readOnly && drag.kind !== "box") return;
      const level = studio.level;
      if (drag.kind === "wall") {
        const b = place(at, event);
        ev.hand = { cursor: b, wall: { x1: drag.a.x, y1: drag.a.y, x2: b.x, y2: b.y } };
      } else if (drag.kind === "point") {
        const p = place(at, event);
        ev.preview = E.movePoint(level, drag.point, p.x, p.y);
      } else if (drag.kind === "end") {
        const p = place(at, event, (e) => e.wall === drag.wall && e.end === drag.end);
        ev.preview = E.moveWallEnd(level, drag.wall, drag.end, p.x, p.y);
      } else if (drag.kind === "walls") {
        const moving = studio.selection;
        const target = { x: drag.anchor.x + (at.x - drag.from.x), y: drag.anchor.y + (at.y - drag.from.y) };
        const p = place(target, event, (e) => moving.has(e.wall));
        ev.preview = E.moveWalls(level, Array.from(moving), p.x - drag.anchor.x, p.y - drag.anchor.y);
      } else if (drag.kind === "box") {
        ev.hand = { box: { a: drag.from, b: at } };
        const inside = G.wallsInBox(level, drag.from, at);
        studio.select(new Set([...drag.keep, ...inside]));
      }
      ev.redraw();
    });

    canvas.addEventListener("pointerup", (event) => {
      if (event.button !== 0 || !drag) return;
      const done = drag;
      drag = null;
      const preview = ev.preview;
      ev.preview = null;
      if (done.kind === "box") {
        ev.hand = null;
        ev.redraw();
        return;
      }
      if (done.kind === "wall") {
        const b = place(ev.at(event), event);
        if (done.moved) {
          addWall(done.a, b);
          tools.chain = null;
        } else if (tools.chain) {
          addWall(tools.chain, done.a);
          tools.chain = done.a;
        } else {
          tools.chain = done.a;
        }
        ev.hand = { cursor: b, wall: null };
        ev.redraw();
        return;
      }
      if (done.moved && preview) studio.edit(preview);
      else ev.redraw();
    });

    // A double click ends the chain at its point; so does a third click,
    // which would otherwise start a new chain there.
    canvas.addEventListener("click", (event) => {
      if (tools.tool === "wall" && event.detail >= 2) tools.endChain();
    });

    document.addEventListener("keydown", (event) => {
      if (studio.engine.flying) return; // the game has the keys while it flies
      if (S.isTyping(event.target)) return;
      const key = event.key;
      const ctrl = event.ctrlKey || event.metaKey;
      if (ctrl && (key === "z" || key === "Z")) {
        event.preventDefault();
        if (event.shiftKey) studio.redo();
        else studio.undo();
      } else if (ctrl && (key === "y" || key === "Y")) {
        event.preventDefault();
        studio.redo();
      } else if (ctrl && key === "a") {
        event.preventDefault();
        studio.select(studio.level.walls.map((_, i) => i));
      } else if (key === "Escape") {
        if (drag) {
          drag = null;
          ev.preview = null;
          ev.hand = null;
        }
        tools.endChain();
      } else if ((key === "Delete" || key === "Backspace") && studio.selection.size) {
        event.preventDefault();
        studio.deleteSelection();
      } else if (!ctrl && !event.altKey && (key === "w" || key === "W")) {
        tools.setTool("wall");
      } else if (!ctrl && !event.altKey && (key === "v" || key === "V")) {
        tools.setTool("select");
      }
    });

    for (const b of document.querySelectorAll("[data-tool]")) {
      b.addEventListener("click", () => tools.setTool(b.dataset.tool));
    }
    const del = document.getElementById("delete");
    if (del) del.addEventListener("click", () => studio.deleteSelection());
    for (const [id, fn] of [["undo", () => studio.undo()], ["redo", () => studio.redo()]]) {
      const b = document.getElementById(id);
      if (b) b.addEventListener("click", fn);
    }

    // The level's scale, typed in.
    const scale = document.getElementById("scale");
    if (scale) {
      studio.listen((what) => {
        if (what === "level" && document.activeElement !== scale) scale.value = String(studio.level.scale);
        if (what === "level") scale.disabled = studio.readOnly;
      });
      scale.addEventListener("change", () => {
        const value = Number(scale.value);
        if (!(Number.isFinite(value) && value > 0)) {
          studio.say(`the scale must be a number above 0, not "${scale.value}"`);
          scale.value = String(studio.level.scale);
          return;
        }
        if (value !== studio.level.scale) studio.edit(E.setScale(studio.level, value));
      });
    }
    tools.setTool("select");
    return tools;
  }

  S.createEditorTools = createEditorTools;
})(typeof self !== "undefined" ? self : globalThis);
