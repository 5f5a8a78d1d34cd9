// Watching a flight on the view: the route's autopilot, or a rung's first
// successful trial, played as a ghost ship at the speed it flew, with the
// keys it held.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;

  // A flight's points may come as {t, x, y, angle, keys} or [t, x, y, angle, keys].
  function pointAt(p) {
    return Array.isArray(p) ? { t: p[0], x: p[1], y: p[2], angle: p[3], keys: p[4] } : p;
  }

  // keys: {up, left, right}, or the bits 1 up, 2 left, 4 right.
  function keysText(keys) {
    const k = typeof keys === "object" && keys ? keys : { up: keys & 1, left: keys & 2, right: keys & 4 };
    const held = [];
    if (k.up) held.push("Up");
    if (k.left) held.push("Left");
    if (k.right) held.push("Right");
    return held.length ? held.join(" + ") : "no keys";
  }

  function createGhostPanel(studio, ev, ui) {
    const panel = { playing: false, points: null };
    let frame = 0;

    function stop() {
      cancelAnimationFrame(frame);
      panel.playing = false;
      ev.ghost = null;
      ui.play.textContent = "Watch";
      ui.keys.textContent = "";
      ev.redraw();
    }

    function play(points) {
      const start = performance.now();
      const first = points[0].t;
      let i = 0;
      panel.playing = true;
      ui.play.textContent = "Stop";
      const step = (now) => {
        const t = first + (now - start);
        while (i < points.length - 1 && points[i + 1].t <= t) i++;
        const p = points[i];
        ev.ghost = { x: p.x, y: p.y, angle: p.angle };
        ui.keys.textContent = `${(p.t / 1000).toFixed(2)} s: ${keysText(p.keys)}`;
        ev.redraw();
        if (i < points.length - 1) frame = requestAnimationFrame(step);
        else setTimeout(stop, 800);
      };
      frame = requestAnimationFrame(step);
    }

    async function watch() {
      if (panel.playing) return stop();
      const which = ui.which.value || "route";
      const seed = Number(ui.seed.value) || 0;
      ui.play.disabled = true;
      try {
        const trials = Number(ui.trials.value) || undefined;
        const out = await studio.engine.ghost(studio.text, which, seed, {
          name: studio.name,
          ship: studio.shipText || undefined,
          trials,
        });
        const points = (out.points || []).map(pointAt);
        if (!points.length) {
          studio.say(out.message || `${studio.name}: no flight to watch for ${which}`);
          return;
        }
        panel.points = points;
        play(points);
      } catch (e) {
        studio.say(`${studio.name}: no flight to watch: ${e && e.message ? e.message : e}`);
      } finally {
        ui.play.disabled = false;
      }
    }

    ui.play.addEventListener("click", watch);
    // The rungs of the last rating are the ones to watch.
    studio.listen((what, result) => {
      if (what === "level" && panel.playing) stop();
      if (what !== "rated" || !result || !result.rungs) return;
      const keep = ui.which.value;
      ui.which.textContent = "";
      for (const name of ["route"].concat(result.rungs.map((r) => r.rung))) {
        const o = document.createElement("option");
        o.value = name;
        o.textContent = name === "route" ? "the route" : name;
        ui.which.appendChild(o);
      }
      ui.which.value = keep || "route";
      if (!ui.which.value) ui.which.value = "route";
    });
    return panel;
  }

  S.createGhostPanel = createGhostPanel;
})(typeof self !== "undefined" ? self : globalThis);
