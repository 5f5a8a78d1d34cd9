// Undo and redo of the studio's edits: a list of whole levels, each edit one
// step. Levels are small (a 200-wall level is a few kilobytes), so keeping
// each state whole is simpler and safer than keeping the edits' inverses.
(function (root) {
  "use strict";

  const DEFAULT_STEPS = 500;

  // states[at] is the level as it stands; states before it can be undone to,
  // states after it redone to.
  function createHistory(initial, steps = DEFAULT_STEPS) {
    let states = [initial];
    let at = 0;
    return {
      current: () => states[at],
      // A new edit: what could be redone is dropped, and the oldest step
      // once there are more than `steps`.
      commit(state) {
        states = states.slice(0, at + 1);
        states.push(state);
        if (states.length > steps + 1) states = states.slice(states.length - steps - 1);
        at = states.length - 1;
        return state;
      },
      undo() {
        if (at === 0) return null;
        return states[--at];
      },
      redo() {
        if (at === states.length - 1) return null;
        return states[++at];
      },
      canUndo: () => at > 0,
      canRedo: () => at < states.length - 1,
      // A level opened afresh starts a history of its own.
      reset(state) {
        states = [state];
        at = 0;
      },
      depth: () => ({ undo: at, redo: states.length - 1 - at }),
    };
  }

  const api = { createHistory, DEFAULT_STEPS };
  if (typeof module !== "undefined" && module.exports) module.exports = api;
  root.glidraxStudio = root.glidraxStudio || {};
  root.glidraxStudio.history = api;
})(typeof self !== "undefined" ? self : globalThis);
