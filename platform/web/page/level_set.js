// The levels a folder holds, from its file names as the game names them
// ("level%d.level": no leading zeros, a minus sign kept): which numbers
// there are, where the run of levels from one of them ends, and the
// numbers as ranges in words, as the glidrax command says them.
const glidraxLevelSet = (() => {
  'use strict';

  const NAME = /^level(-?[1-9][0-9]{0,9})\.level$/;

  // The level numbers among the file names, ascending, each once.
  function levelNumbers(names) {
    const numbers = new Set();
    for (const name of names) {
      const found = NAME.exec(name);
      if (!found) continue;
      const n = Number(found[1]);
      if (n >= -2147483648 && n <= 2147483647) numbers.add(n);
    }
    return [...numbers].sort((a, b) => a - b);
  }

  // The last level the game reaches from level n, gate after gate: the end
  // of the unbroken run of numbers that holds n (n itself when it is alone).
  function runEnd(numbers, n) {
    const present = new Set(numbers);
    let last = n;
    while (last < 2147483647 && present.has(last + 1)) last += 1;
    return last;
  }

  // "levels 1 to 14", "levels -2, 1 to 3, 5", "level 3" or "no level files".
  function rangesText(numbers) {
    if (numbers.length === 0) return 'no level files';
    const parts = [];
    let first = numbers[0];
    let last = first;
    const close = () => parts.push(first === last ? String(first) : first + ' to ' + last);
    for (const n of numbers.slice(1)) {
      if (n === last + 1) {
        last = n;
        continue;
      }
      close();
      first = last = n;
    }
    close();
    return (numbers.length === 1 ? 'level ' : 'levels ') + parts.join(', ');
  }

  // What the page says when the game is asked for a level the folder lacks.
  function missingLevelText(n, numbers) {
    return 'no level ' + n + ' (' + rangesText(numbers) + ')';
  }

  return { levelNumbers, runEnd, rangesText, missingLevelText };
})();

if (typeof module === 'object' && module.exports) module.exports = glidraxLevelSet;
