// Starts the studio once the engine is there: makes the state, puts each
// panel on its part of the page, and opens what the address brings (a link)
// or an empty level, then offers back any work kept from before.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;
  const $ = (id) => document.getElementById(id);

  // What the page's tests and figures read: window.glidraxStudioPage.
  const page = { ready: false, readyMs: null, error: null };
  root.glidraxStudioPage = page;

  function start(engine) {
    const studio = S.createStudio(engine);
    const ev = S.createEditorView(studio, $("view"));
    const tools = S.createEditorTools(studio, ev);
    S.createLevelTextPanel(studio, $("level-text"), $("text-message"));
    const findings = S.createFindingsPanel(studio, ev, $("findings"), $("findings-time"));
    const rating = S.createRatingPanel(studio, ev, {
      panel: $("rating"),
      rate: $("rate"),
      cancel: $("cancel-rate"),
      seed: $("seed"),
      trials: $("trials"),
      progress: $("rate-progress"),
      summary: $("rating-summary"),
      json: $("rating-json"),
      stale: $("rating-stale"),
      time: $("rating-time"),
    });
    S.createGhostPanel(studio, ev, { play: $("ghost-play"), which: $("ghost-of"), keys: $("ghost-keys"), seed: $("seed"), trials: $("trials") });
    S.createFlyButton(studio, $("fly"));
    const files = S.createFilesPanel(studio, {
      open: $("open-files"),
      packBox: $("pack"),
      packLevels: $("pack-levels"),
      saveLevel: $("save-level"),
      savePack: $("save-pack"),
      newLevel: $("new-level"),
    });
    const storage = S.createWorkStorage(studio, {
      bar: $("restore-bar"),
      text: $("restore-text"),
      restore: $("restore"),
      discard: $("discard"),
    });
    const link = S.createLinkPanel(studio, $("copy-link"));

    const message = $("message");
    $("back").addEventListener("click", () => studio.back());
    studio.listen((what) => {
      if (what === "message") message.textContent = studio.message;
      if (what === "level") {
        $("level-name").textContent = studio.name + (studio.readOnly ? " (read-only)" : "");
        $("undo").disabled = !studio.history.canUndo();
        $("redo").disabled = !studio.history.canRedo();
        document.body.classList.toggle("read-only", studio.readOnly);
        const back = $("back");
        back.hidden = !studio.previous;
        if (studio.previous) back.textContent = `Back to ${studio.previous.name}`;
      }
    });

    Object.assign(page, {
      studio,
      tools,
      files,
      // A plain copy of what a test looks at.
      snapshot: () => ({
        ready: page.ready,
        name: studio.name,
        text: studio.text,
        level: studio.level,
        view: Object.assign({}, studio.view),
        previous: studio.previous ? studio.previous.name : null,
        readOnly: studio.readOnly,
        message: studio.message,
        selection: Array.from(studio.selection).sort((a, b) => a - b),
        findings: findings.findings,
        findingsMs: findings.times.slice(),
        undo: studio.history.depth().undo,
        redo: studio.history.depth().redo,
        dirty: studio.dirty(),
        tool: tools.tool,
        rated: rating.ratedText !== null,
        ratingStale: rating.ratedText !== null && rating.ratedText !== studio.text,
        ratingMs: rating.ms,
        flying: !!engine.flying,
        flights: studio.flights || 0,
        lastFlight: studio.lastFlight || null,
        packLevels: files.pack ? files.pack.levels.map((l) => l.name) : [],
      }),
    });

    return link.openHash(true).then((opened) => {
      if (!opened) studio.openEmpty("level1.level", "a new level: draw walls with the wall tool (W), or open a level or a pack");
      storage.offer();
      page.readyMs = performance.now(); // since the page began: ready to edit
      page.ready = true;
    });
  }

  function boot() {
    const failed = (e) => {
      page.error = String(e && e.message ? e.message : e);
      $("message").textContent = "the studio's engine did not start: " + page.error;
    };
    if (!S.engine) return failed("this page was built without its engine");
    S.engine().then(start).catch(failed);
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", boot);
  else boot();
})(typeof self !== "undefined" ? self : globalThis);
