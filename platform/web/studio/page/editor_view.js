// The editor's canvas: keeps the view (zoom and pan), draws the scene when
// something changed, zooms with the wheel and the buttons, pans with the
// middle or right button, and tells the tools where the pointer is in level units.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;
  const G = S.geometry;

  function createEditorView(studio, canvas) {
    const ctx = canvas.getContext("2d");
    const ev = {
      canvas,
      preview: null, // a level being dragged, drawn in place of the studio's
      hand: null,
      route: null,
      routeStale: false,
      ghost: null,
      findings: [],
      outline: null,
      outlineFor: "",
    };
    let pending = false;

    function outline() {
      const ship = studio.shipText || studio.engine.shippedShip || "";
      const key = studio.level.scale + "\n" + ship.length + "\n" + ship.slice(0, 200);
      if (key !== ev.outlineFor) {
        ev.outlineFor = key;
        try {
          const o = ship ? studio.engine.shipOutline(ship, studio.level.scale) : null;
          ev.outline = typeof o === "string" ? JSON.parse(o) : o;
        } catch (e) {
          ev.outline = null; // a ship that does not read draws as an arrow
        }
      }
      return ev.outline;
    }

    function draw() {
      pending = false;
      const level = ev.preview || studio.level;
      studio.view.scale = level.scale > 0 && Number.isFinite(level.scale) ? level.scale : 1;
      S.drawing.drawScene(ctx, {
        view: studio.view,
        level,
        selection: studio.selection,
        numbered: level.walls.length <= S.limits.MOST_EDITABLE_WALLS,
        ship: outline(),
        findings: ev.findings,
        route: ev.route,
        routeStale: ev.routeStale,
        ghost: ev.ghost,
        hand: ev.hand,
      });
    }

    ev.redraw = function () {
      if (pending) return;
      pending = true;
      requestAnimationFrame(draw);
    };
    ev.fit = function () {
      studio.view = G.fitView(studio.level, canvas.width);
      ev.redraw();
    };

    // The pointer in canvas pixels and in level units.
    ev.at = function (event) {
      const box = canvas.getBoundingClientRect();
      const sx = ((event.clientX - box.left) * canvas.width) / box.width;
      const sy = ((event.clientY - box.top) * canvas.height) / box.height;
      const p = G.toLevel(studio.view, sx, sy);
      return { sx, sy, x: p.x, y: p.y };
    };

    studio.view = G.fitView(studio.level, canvas.width);
    studio.listen((what) => {
      if (what === "view-fit") ev.fit();
      else ev.redraw();
    });

    canvas.addEventListener(
      "wheel",
      (event) => {
        event.preventDefault();
        const p = ev.at(event);
        studio.view = G.zoomAt(studio.view, Math.pow(1.0015, -event.deltaY), p.sx, p.sy);
        ev.redraw();
      },
      { passive: false },
    );

    let pan = null;
    canvas.addEventListener("pointerdown", (event) => {
      if (event.button !== 1 && event.button !== 2) return;
      event.preventDefault();
      canvas.setPointerCapture(event.pointerId);
      pan = { sx: event.clientX, sy: event.clientY, cx: studio.view.cx, cy: studio.view.cy };
    });
    canvas.addEventListener("pointermove", (event) => {
      if (!pan) return;
      const box = canvas.getBoundingClientRect();
      const k = G.pixelsPerUnit(studio.view) * (box.width / canvas.width);
      studio.view.cx = pan.cx - (event.clientX - pan.sx) / k;
      studio.view.cy = pan.cy + (event.clientY - pan.sy) / k;
      ev.redraw();
    });
    canvas.addEventListener("pointerup", () => {
      pan = null;
    });
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());

    const centre = () => canvas.width / 2;
    const button = (id, fn) => {
      const b = document.getElementById(id);
      if (b) b.addEventListener("click", fn);
    };
    button("zoom-in", () => {
      studio.view = G.zoomAt(studio.view, 1.5, centre(), centre());
      ev.redraw();
    });
    button("zoom-out", () => {
      studio.view = G.zoomAt(studio.view, 1 / 1.5, centre(), centre());
      ev.redraw();
    });
    button("zoom-fit", ev.fit);
    button("zoom-game", () => {
      studio.view = { size: canvas.width, scale: studio.view.scale, zoom: 1, cx: 0, cy: 0 };
      ev.redraw();
    });
    return ev;
  }

  S.createEditorView = createEditorView;
})(typeof self !== "undefined" ? self : globalThis);
