// Nothing of the designer's is lost by a reload or a closed tab: the work in
// hand is kept in the browser's storage and offered back when the page opens
// again, and closing the tab with unsaved edits asks first.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;
  const KEY = "glidrax-studio-work";
  // localStorage holds a few megabytes a page; a larger level is not kept.
  const MOST_KEPT_CHARS = 2 * 1024 * 1024;

  function readKept(storage) {
    try {
      const kept = JSON.parse(storage.getItem(KEY) || "null");
      return kept && typeof kept.text === "string" && typeof kept.name === "string" ? kept : null;
    } catch (e) {
      return null; // storage shut off, or a value that is not ours
    }
  }

  function createWorkStorage(studio, ui, storage = root.localStorage) {
    const store = { offered: readKept(storage), timer: 0, failed: false };

    function keep() {
      store.timer = 0;
      try {
        if (!studio.dirty()) {
          storage.removeItem(KEY);
          return;
        }
        if (studio.text.length > MOST_KEPT_CHARS) return;
        storage.setItem(KEY, JSON.stringify({ name: studio.name, text: studio.text, at: new Date().toISOString() }));
      } catch (e) {
        if (!store.failed) studio.say(`the browser's storage refused to keep the work (${e.name || e}); save it as a file`);
        store.failed = true;
      }
    }

    studio.listen((what) => {
      if (what !== "level" && what !== "saved") return;
      if (!store.timer) store.timer = setTimeout(keep, 300);
    });

    // Offer the kept work back, once, unless it is the level already open.
    store.offer = function () {
      const kept = store.offered;
      if (!kept || kept.text === studio.text) return;
      const when = kept.at ? new Date(kept.at).toLocaleString() : "earlier";
      ui.text.textContent = `Unsaved work from ${when}: ${kept.name}. `;
      ui.bar.hidden = false;
      ui.restore.onclick = () => {
        ui.bar.hidden = true;
        if (studio.open(kept.text, kept.name, { unsaved: true, said: `${kept.name}: the unsaved work restored` })) keep();
      };
      ui.discard.onclick = () => {
        ui.bar.hidden = true;
        try {
          storage.removeItem(KEY);
        } catch (e) {
          // nothing kept, nothing to remove
        }
      };
    };

    root.addEventListener("beforeunload", (event) => {
      if (store.timer) {
        clearTimeout(store.timer);
        keep();
      }
      if (studio.dirty()) {
        event.preventDefault();
        event.returnValue = "";
      }
    });
    return store;
  }

  S.createWorkStorage = createWorkStorage;
  S.readKeptWork = readKept;
})(typeof self !== "undefined" ? self : globalThis);
