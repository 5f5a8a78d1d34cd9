// The rating panel: button#rate runs the ladder in the engine's workers for
// the seed and trials set in input#seed and input#trials; it shows each
// rung's successes with their interval, the difficulty, the route on the
// view, and pre#rating-json as the level tool prints it. A rating of a text
// that has changed since is marked stale.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;

  // null when the field does not hold a whole number in [least, most].
  function wholeNumber(input, least, most) {
    const v = input.value.trim() === "" ? NaN : Number(input.value);
    return Number.isInteger(v) && v >= least && v <= most ? v : null;
  }

  function createRatingPanel(studio, ev, ui) {
    const panel = { running: false, ratedText: null, result: null, json: "", ms: null };

    function percent(x) {
      return (100 * x).toFixed(0) + "%";
    }

    function showSummary(result) {
      ui.summary.textContent = "";
      if (!result) return;
      const table = document.createElement("table");
      const head = table.insertRow();
      for (const h of ["rung", "successes", "interval"]) {
        const th = document.createElement("th");
        th.textContent = h;
        head.appendChild(th);
      }
      for (const r of result.rungs || []) {
        const row = table.insertRow();
        row.insertCell().textContent = r.rung;
        row.insertCell().textContent = `${r.successes} of ${r.trials}`;
        row.insertCell().textContent = r.interval ? `${percent(r.interval[0])} to ${percent(r.interval[1])}` : "";
      }
      const difficulty = document.createElement("p");
      difficulty.className = "difficulty";
      const d = result.difficulty;
      difficulty.textContent = d ? `difficulty ${d.number}${d.rung ? " (" + d.rung + ")" : ""}` : "no difficulty";
      ui.summary.appendChild(difficulty);
      ui.summary.appendChild(table);
    }

    function markStale() {
      const stale = panel.ratedText !== null && panel.ratedText !== studio.text;
      ui.panel.classList.toggle("stale", stale);
      ui.stale.hidden = !stale;
      ev.routeStale = stale;
    }

    async function rate() {
      if (panel.running) return;
      const seed = wholeNumber(ui.seed, 0, Number.MAX_SAFE_INTEGER);
      const trials = wholeNumber(ui.trials, 1, 100000);
      if (seed === null || trials === null) {
        studio.say("the seed is a whole number from 0, and the trials a whole number from 1 to 100000");
        return;
      }
      const text = studio.text;
      panel.running = true;
      ui.rate.disabled = true;
      ui.cancel.hidden = false;
      ui.progress.hidden = false;
      ui.progress.value = 0;
      const started = performance.now();
      try {
        const out = await studio.engine.rate(text, { seed, trials, name: studio.name, ship: studio.shipText || undefined }, (fraction) => {
          ui.progress.value = fraction;
        });
        panel.ms = performance.now() - started;
        panel.ratedText = text;
        panel.result = out.result;
        panel.json = out.json;
        ui.json.textContent = out.json;
        ev.route = out.route || null;
        showSummary(out.result);
        ui.time.textContent = `rated in ${(panel.ms / 1000).toFixed(1)} s`;
        studio.changed("rated", out.result);
      } catch (e) {
        if (e && e.cancelled) {
          studio.say(`${studio.name}: the rating was stopped`);
          return;
        }
        const why = String(e && e.message ? e.message : e);
        studio.say(why.startsWith(studio.name + ":") ? `not rated: ${why}` : `${studio.name}: not rated: ${why}`);
      } finally {
        panel.running = false;
        ui.rate.disabled = false;
        ui.cancel.hidden = true;
        ui.progress.hidden = true;
        markStale();
        ev.redraw();
      }
    }

    ui.rate.addEventListener("click", rate);
    ui.cancel.addEventListener("click", () => studio.engine.cancelRate());
    studio.listen((what, detail) => {
      if (what !== "level") return;
      if (detail && detail.from === "open") {
        // Another level: its rating is another's.
        panel.ratedText = null;
        panel.result = null;
        ui.json.textContent = "";
        ev.route = null;
        showSummary(null);
        ui.time.textContent = "";
      }
      markStale();
    });
    return panel;
  }

  S.createRatingPanel = createRatingPanel;
})(typeof self !== "undefined" ? self : globalThis);
