// What the studio takes in and what it turns away, before anything is read:
// sizes, binary files, which files of a pack are levels. Pure functions.
(function (root) {
  "use strict";

  // A level file above this is refused unread. A 100,000-wall level is
  // about 2.5 MB.
  const MOST_FILE_BYTES = 16 * 1024 * 1024;
  // Above this many walls a level opens read-only: the view, the findings
  // and the history would no longer follow the hand.
  const MOST_EDITABLE_WALLS = 2000;
  const LEVEL_NAME = /^level(-?\d+)\.level$/;

  function megabytes(bytes) {
    return (bytes / (1024 * 1024)).toFixed(bytes < 10 * 1024 * 1024 ? 1 : 0) + " MB";
  }

  // null, or the one line that says why this file is not opened.
  function refuseSize(name, size) {
    if (size > MOST_FILE_BYTES) {
      return `${name}: ${megabytes(size)} is too large for a level file (at most ${megabytes(MOST_FILE_BYTES)})`;
    }
    return null;
  }

  // A text file holds no NUL and no control characters but the whitespace
  // ones (tab, line feed, vertical tab, form feed, carriage return) and the
  // Ctrl-Z that ends a file. The line and column of the first such byte, or null.
  function firstBinaryByte(bytes) {
    let line = 1;
    let column = 1;
    for (let i = 0; i < bytes.length; i++) {
      const b = bytes[i];
      if (b === 26) return null; // nothing after a Ctrl-Z is read
      if (b < 32 && !(b >= 9 && b <= 13)) return { line, column, byte: b };
      if (b === 10) {
        line++;
        column = 1;
      } else {
        column++;
      }
    }
    return null;
  }

  function refuseBinary(name, bytes) {
    const at = firstBinaryByte(bytes);
    if (!at) return null;
    const hex = at.byte.toString(16).padStart(2, "0");
    return `${name}:${at.line}:${at.column}: not a level: a binary byte 0x${hex} where text is due`;
  }

  // A pack's files sorted out: its levels by number, its ship, and how many
  // other files were left aside. files: [{name, ...}] (File objects will do).
  function sortPack(files) {
    const levels = [];
    let ship = null;
    let ignored = 0;
    const seen = new Set();
    for (const file of files) {
      const base = String(file.name).split(/[\\/]/).pop();
      const m = LEVEL_NAME.exec(base);
      if (m && !seen.has(Number(m[1]))) {
        seen.add(Number(m[1]));
        levels.push({ number: Number(m[1]), name: base, file });
      } else if (base === "ship.model" && !ship) {
        ship = file;
      } else {
        ignored++;
      }
    }
    levels.sort((a, b) => a.number - b.number);
    return { levels, ship, ignored };
  }

  // The one line that tells what a drop or a choice of files brought.
  function describePack(pack) {
    const parts = [];
    const n = pack.levels.length;
    if (n === 1) parts.push("1 level");
    else parts.push(`${n} levels`);
    if (n > 1) parts[0] += ` (${pack.levels[0].number} to ${pack.levels[n - 1].number})`;
    parts.push(pack.ship ? "ship.model" : "the shipped ship");
    if (pack.ignored) parts.push(`${pack.ignored} other file${pack.ignored === 1 ? "" : "s"} left aside (not levelN.level or ship.model)`);
    return parts.join(", ");
  }

  function nextLevelName(numbers) {
    let n = 1;
    while (numbers.includes(n)) n++;
    return `level${n}.level`;
  }

  const api = {
    MOST_FILE_BYTES,
    MOST_EDITABLE_WALLS,
    refuseSize,
    firstBinaryByte,
    refuseBinary,
    sortPack,
    describePack,
    nextLevelName,
  };
  if (typeof module !== "undefined" && module.exports) module.exports = api;
  root.glidraxStudio = root.glidraxStudio || {};
  root.glidraxStudio.limits = api;
})(typeof self !== "undefined" ? self : globalThis);
