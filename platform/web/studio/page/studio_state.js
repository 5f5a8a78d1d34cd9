// The studio's one state: the level being edited, its text and name, the
// history, the selection and the view; and the few operations every panel
// goes through, so that each edit is written, drawn, checked and kept once.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;

  function createStudio(engine) {
    const listeners = [];
    const studio = {
      engine,
      level: S.edits.emptyLevel(),
      text: "",
      name: "level1.level",
      readOnly: false,
      history: S.history.createHistory(null),
      // The work that the last open put aside, whole with its history, to
      // go back to (a large level opened read-only must not cost the edits).
      previous: null,
      selection: new Set(),
      view: null,
      shipText: null, // an opened ship.model; null flies the shipped one
      savedText: null, // the text as last opened or saved: unsaved work differs from it
      message: "",
      // Each panel hears of every change: what = "level" (a new level or an
      // edit), "text" (the text edited by hand), "selection", "view".
      listen(fn) {
        listeners.push(fn);
      },
      changed(what, detail) {
        for (const fn of listeners) fn(what, detail);
      },
      // One line that says what happened or what is wrong.
      say(message) {
        studio.message = message;
        studio.changed("message");
      },
      dirty() {
        return studio.savedText !== null && studio.text !== studio.savedText;
      },
      // The level as it now stands: written by the engine, shown, checked.
      // from: "edit" (a new history step), "history" (undo/redo), "text"
      // (read from the text the designer typed, which stays as typed).
      show(level, from, typedText) {
        const at = performance.now(); // the edit's time, for the findings' figure
        studio.level = level;
        if (from === "edit" || from === "text") studio.history.commit(level);
        studio.text = from === "text" ? typedText : engine.writeLevel(level);
        for (const i of Array.from(studio.selection)) if (i >= level.walls.length) studio.selection.delete(i);
        studio.changed("level", { from, at });
      },
      edit(level) {
        if (studio.readOnly) {
          studio.say(`${studio.name} is read-only (${studio.level.walls.length} walls; at most ${S.limits.MOST_EDITABLE_WALLS} are edited)`);
          return;
        }
        studio.show(level, "edit");
      },
      undo() {
        const level = studio.history.undo();
        if (level) studio.show(level, "history");
      },
      redo() {
        const level = studio.history.redo();
        if (level) studio.show(level, "history");
      },
      deleteSelection() {
        if (!studio.selection.size) return;
        const gone = Array.from(studio.selection);
        studio.selection = new Set();
        studio.edit(S.edits.deleteWalls(studio.level, gone));
      },
      select(indices) {
        studio.selection = new Set(indices);
        studio.changed("selection");
      },
      // Opens a level text as a new piece of work: false (and a message,
      // the level in hand kept) when it does not read.
      open(text, name, options = {}) {
        const read = engine.readLevel(text, name);
        if (!read.ok) {
          studio.say(read.message);
          return false;
        }
        const walls = read.level.walls.length;
        // Only work with edits is put aside: a level opened and left as it
        // was is still in its file (and a choice made twice keeps the work before both).
        if (studio.history.canUndo() || studio.dirty()) studio.previous = studio.work();
        studio.history = S.history.createHistory(read.level);
        studio.name = name;
        studio.readOnly = walls > S.limits.MOST_EDITABLE_WALLS;
        studio.level = read.level;
        studio.selection = new Set();
        // A read-only level keeps its own text; an editable one shows the
        // studio's writing of it, which reads back to the same numbers.
        let written = text;
        if (!studio.readOnly) {
          try {
            written = engine.writeLevel(read.level);
          } catch (e) {
            // Numbers the game reads but the studio cannot write back (an
            // infinity): the level is shown as it came, read-only.
            studio.readOnly = true;
            options = Object.assign({}, options, { said: `${name}: ${e.message || e}: opened read-only` });
          }
        }
        studio.text = written;
        studio.savedText = options.unsaved ? "" : studio.text;
        studio.changed("level", { from: "open", at: performance.now() });
        studio.changed("view-fit");
        studio.say(
          walls > S.limits.MOST_EDITABLE_WALLS
            ? `${name}: ${walls} walls is too many to edit smoothly (at most ${S.limits.MOST_EDITABLE_WALLS}): opened read-only; Fly and Rate still take it`
            : options.said || `${name}: opened (${walls} wall${walls === 1 ? "" : "s"})`,
        );
        return true;
      },
      // The work in hand, whole, and back to the work put aside.
      work() {
        return {
          level: studio.level,
          text: studio.text,
          name: studio.name,
          readOnly: studio.readOnly,
          history: studio.history,
          savedText: studio.savedText,
        };
      },
      back() {
        const w = studio.previous;
        if (!w) return;
        studio.previous = studio.work();
        Object.assign(studio, {
          level: w.level,
          text: w.text,
          name: w.name,
          readOnly: w.readOnly,
          history: w.history,
          savedText: w.savedText,
          selection: new Set(),
        });
        studio.changed("level", { from: "open", at: performance.now() });
        studio.changed("view-fit");
        studio.say(`${w.name}: back to it, with its history`);
      },
      // The empty level, as a new piece of work (and where a bad link lands).
      openEmpty(name, said) {
        studio.open(engine.writeLevel(S.edits.emptyLevel()), name || "level1.level", { said });
      },
    };
    return studio;
  }

  // Keys typed into a field are the field's, not the editor's.
  S.isTyping = (target) => !!target && /^(TEXTAREA|INPUT|SELECT)$/.test(target.tagName);

  S.createStudio = createStudio;
})(typeof self !== "undefined" ? self : globalThis);
