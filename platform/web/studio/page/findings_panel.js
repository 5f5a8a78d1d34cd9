// Check's findings on the level in hand, listed in ul#findings with check's
// own words, after every change; a click on one selects its wall or point.
// How long each took, from the edit to the list, is kept for the page's
// figures (figures.findingsMs).
(function (root) {
  "use strict";
  const S = root.glidraxStudio;
  const E = S.edits;

  function createFindingsPanel(studio, ev, list, timeLine) {
    const panel = { findings: [], times: [], lastMs: null };
    let due = null; // the change waiting to be checked, at its time
    let scheduled = false;

    function wallOf(f) {
      return f.wall === null || f.wall === undefined ? null : f.wall - 1; // check counts from 1
    }

    function render(findings) {
      list.textContent = "";
      if (findings.length === 0) {
        const li = document.createElement("li");
        li.className = "clean";
        li.textContent = "no findings";
        list.appendChild(li);
        return;
      }
      for (const f of findings) {
        const li = document.createElement("li");
        li.textContent = f.message;
        li.className = f.severity ? String(f.severity) : "finding";
        if (wallOf(f) !== null || f.point) {
          li.tabIndex = 0;
          li.classList.add("pickable");
          const choose = () => {
            if (wallOf(f) !== null) studio.select([wallOf(f)]);
            else studio.select([]);
            ev.findings = [f.point ? Object.assign({}, f, { at: E.pointOf(studio.level, f.point) }) : f];
            ev.redraw();
          };
          li.addEventListener("click", choose);
          li.addEventListener("keydown", (e) => {
            if (e.key === "Enter") choose();
          });
        }
        list.appendChild(li);
      }
    }

    function run() {
      scheduled = false;
      const since = due;
      due = null;
      if (studio.readOnly) {
        panel.findings = [];
        ev.findings = [];
        list.textContent = "";
        const li = document.createElement("li");
        li.className = "clean";
        li.textContent = "findings are not kept up while a level is read-only (glidrax-level check gives them)";
        list.appendChild(li);
        return;
      }
      let findings;
      try {
        findings = studio.engine.findings(studio.text, studio.name, studio.shipText || undefined);
      } catch (e) {
        findings = [{ message: `${studio.name}: the check failed: ${e.message || e}`, wall: null, point: null, at: null }];
      }
      panel.findings = findings;
      ev.findings = findings.filter((f) => f.at);
      render(findings);
      ev.redraw();
      const ms = performance.now() - since;
      panel.lastMs = ms;
      panel.times.push(ms);
      if (panel.times.length > 1000) panel.times.shift();
      if (timeLine) timeLine.textContent = `checked in ${ms.toFixed(0)} ms`;
    }

    // Checked as soon as the edit's own handling is done, before the next
    // frame is drawn (check takes ~30 ms at the 2000 walls an editable level
    // may have); edits made in one go are checked once, from the first's time.
    studio.listen((what, detail) => {
      if (what !== "level" && what !== "ship") return;
      if (due === null) due = detail && detail.at ? detail.at : performance.now();
      if (!scheduled) {
        scheduled = true;
        queueMicrotask(run);
      }
    });
    return panel;
  }

  S.createFindingsPanel = createFindingsPanel;
})(typeof self !== "undefined" ? self : globalThis);
