// Files in and out: a .level, or a whole pack (levelN.level files and
// ship.model) from input#open-files or dropped on the page; a pack lists its
// levels in ul#pack-levels, each to edit; the level saves as a download
// named after it, the pack as one zip (JSZip). Whatever is refused says so
// in one line and leaves the level in hand and its history as they were.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;
  const L = S.limits;

  function createFilesPanel(studio, ui) {
    const panel = { pack: null, current: null, choice: 0 };

    // A file's text, or {refused: message}: the size is looked at before a
    // byte is read, the bytes before they go to the reader.
    async function textOf(file) {
      const refused = L.refuseSize(file.name, file.size);
      if (refused) return { refused };
      const bytes = new Uint8Array(await file.arrayBuffer());
      const binary = L.refuseBinary(file.name, bytes);
      if (binary) return { refused: binary };
      return { text: new TextDecoder("utf-8").decode(bytes) };
    }

    function download(name, blob) {
      const a = document.createElement("a");
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    }

    // The level in hand goes back into its place in the pack before another is opened.
    function keepCurrent() {
      if (panel.pack && panel.current) {
        panel.current.text = studio.text;
        panel.current.savedText = studio.savedText;
      }
    }

    function renderPack() {
      ui.packLevels.textContent = "";
      ui.packBox.hidden = !panel.pack;
      if (!panel.pack) return;
      for (const entry of panel.pack.levels) {
        const li = document.createElement("li");
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = entry.name;
        b.addEventListener("click", () => openEntry(entry));
        if (entry === panel.current) li.className = "current";
        li.appendChild(b);
        ui.packLevels.appendChild(li);
      }
    }

    async function openEntry(entry) {
      const choice = ++panel.choice;
      keepCurrent();
      let text = entry.text;
      if (text === undefined) {
        const got = await textOf(entry.file);
        if (choice !== panel.choice) return; // a newer choice came in meanwhile
        if (got.refused) {
          studio.say(got.refused);
          return;
        }
        text = got.text;
      }
      if (studio.open(text, entry.name)) {
        if (entry.savedText !== undefined) studio.savedText = entry.savedText;
        panel.current = entry;
        renderPack();
      }
    }

    // Files chosen or dropped together: one level, or a pack. The newest
    // choice wins over one still being read.
    async function openFiles(fileList) {
      const files = Array.from(fileList || []);
      const choice = ++panel.choice;
      if (files.length === 0) return;
      // One .level alone is a level to edit, not a pack (its ship stays as it was).
      const single = files.length === 1 && /\.level$/i.test(files[0].name) ? files[0] : null;
      const sorted = L.sortPack(files);
      if (!single && sorted.levels.length === 0) {
        studio.say(`${files.length === 1 ? files[0].name : files.length + " files"}: no levelN.level among them, nothing opened`);
        return;
      }
      let ship = null;
      if (sorted.ship) {
        const got = await textOf(sorted.ship);
        if (choice !== panel.choice) return;
        if (got.refused) {
          studio.say(got.refused);
          return;
        }
        ship = got.text;
      }
      if (single) {
        const got = await textOf(single);
        if (choice !== panel.choice) return;
        if (got.refused) return studio.say(got.refused);
        keepCurrent();
        if (studio.open(got.text, single.name)) {
          panel.pack = null;
          panel.current = null;
          renderPack();
        }
        return;
      }
      const first = sorted.levels[0];
      const got = await textOf(first.file);
      if (choice !== panel.choice) return;
      if (got.refused) return studio.say(got.refused);
      keepCurrent();
      const said = (files.length > 1 ? `${files.length} files: ` : "") + L.describePack(sorted) + `; ${first.name} opened`;
      if (!studio.open(got.text, first.name, { said })) return;
      panel.pack = { levels: sorted.levels, shipText: ship, shipName: sorted.ship ? "ship.model" : null };
      first.text = undefined;
      panel.current = first;
      studio.shipText = ship;
      studio.changed("ship");
      renderPack();
    }

    function saveLevel() {
      download(studio.name, new Blob([studio.text], { type: "text/plain" }));
      studio.savedText = studio.text;
      studio.changed("saved");
      studio.say(`${studio.name}: saved as a download`);
    }

    // Every level of the pack as it stands (the edited ones as edited), with
    // its ship.model, in one zip; a lone level makes a pack of one.
    async function savePack() {
      const Zip = S.zipLibrary();
      if (!Zip) return studio.say("saving a pack needs JSZip, which this page lacks");
      keepCurrent();
      const zip = new Zip();
      const entries = panel.pack ? panel.pack.levels : [{ name: studio.name, text: studio.text }];
      for (const entry of entries) {
        if (entry.text !== undefined) zip.file(entry.name, entry.text);
        else zip.file(entry.name, entry.file); // as it came, unopened
      }
      const ship = panel.pack ? panel.pack.shipText : studio.shipText;
      zip.file("ship.model", ship || studio.engine.shippedShip || "");
      try {
        const blob = await zip.generateAsync({ type: "blob", compression: "DEFLATE" });
        download("pack.zip", blob);
      } catch (e) {
        return studio.say(`pack.zip: not written: ${e && e.message ? e.message : e}`);
      }
      studio.savedText = studio.text;
      if (panel.pack) for (const entry of panel.pack.levels) if (entry.text !== undefined) entry.savedText = entry.text;
      studio.changed("saved");
      studio.say(`pack.zip: saved as a download (${entries.length} level${entries.length === 1 ? "" : "s"} and ship.model)`);
    }

    ui.open.addEventListener("change", () => {
      openFiles(ui.open.files);
      ui.open.value = "";
    });
    glidraxFileDrop(document, "dropping", openFiles);
    ui.saveLevel.addEventListener("click", saveLevel);
    ui.savePack.addEventListener("click", savePack);
    ui.newLevel.addEventListener("click", () => {
      keepCurrent();
      const numbers = panel.pack ? panel.pack.levels.map((l) => l.number) : [];
      const name = panel.pack ? L.nextLevelName(numbers) : "level1.level";
      studio.openEmpty(name, `${name}: a new level`);
      if (panel.pack) {
        const entry = { number: Number(/-?\d+/.exec(name)[0]), name, text: studio.text };
        panel.pack.levels.push(entry);
        panel.pack.levels.sort((a, b) => a.number - b.number);
        panel.current = entry;
        renderPack();
      }
    });
    panel.openFiles = openFiles;
    return panel;
  }

  S.createFilesPanel = createFilesPanel;
})(typeof self !== "undefined" ? self : globalThis);
