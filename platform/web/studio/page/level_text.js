// The level text's rows, walked as the game's reader walks them, to tell a
// whole level from one that stops early or carries more after its gate.
// The numbers themselves are the engine's reader's job; this only says where
// the level's text ends, which the link's codec needs: a deflate stream has
// no checksum, so a damaged link is known by text that is not one whole level.
(function (root) {
  "use strict";

  const NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
  const COUNT = /^[+-]?\d+$/;

  // {whole: true} when the text is exactly one level's rows (whitespace
  // around them allowed), else {whole: false, why}.
  function wholeLevel(text) {
    const end = text.indexOf("\x1a");
    const words = (end === -1 ? text : text.slice(0, end)).split(/[\s\v]+/).filter((w) => w !== "");
    let at = 0;
    const need = (pattern, what) => {
      if (at >= words.length) throw new Error(`it ends before the ${what}`);
      if (pattern && !pattern.test(words[at])) throw new Error(`"${words[at].slice(0, 20)}" where the ${what} is due`);
      return words[at++];
    };
    try {
      need(NUMBER, "scale");
      need(NUMBER, "start's x");
      need(NUMBER, "start's y");
      const count = Number(need(COUNT, "wall count"));
      if (count < 0) throw new Error("a negative wall count");
      for (let i = 1; i <= count; i++) {
        for (const c of ["x1", "y1", "x2", "y2"]) need(NUMBER, `wall ${i}'s ${c}`);
      }
      need(null, "gate's label");
      for (const c of ["x1", "y1", "x2", "y2"]) need(NUMBER, `gate's ${c}`);
    } catch (e) {
      return { whole: false, why: e.message };
    }
    if (at < words.length) return { whole: false, why: "more text after the gate's row" };
    return { whole: true };
  }

  const api = { wholeLevel };
  if (typeof module !== "undefined" && module.exports) module.exports = api;
  root.glidraxStudio = root.glidraxStudio || {};
  root.glidraxStudio.levelText = api;
})(typeof self !== "undefined" ? self : globalThis);
