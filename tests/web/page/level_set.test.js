// The levels of a folder as the page names them.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const levels = require('../../../platform/web/page/level_set.js');

test('only the names the game reads count, each number once', () => {
  const names = ['.', '..', 'ship.model', 'level3.level', 'level1.level', 'level2.level',
                 'level01.level', 'level0.level', 'level-2.level', 'level2.level.bak',
                 'level99999999999.level', 'Level4.level', 'level7.level'];
  assert.deepStrictEqual(levels.levelNumbers(names), [-2, 1, 2, 3, 7]);
});

test('the ranges read as the glidrax command says them', () => {
  const cases = [
    [[], 'no level files'],
    [[3], 'level 3'],
    [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14], 'levels 1 to 14'],
    [[-2, 1, 2, 3, 5], 'levels -2, 1 to 3, 5'],
    [[1, 3], 'levels 1, 3'],
  ];
  for (const [numbers, words] of cases) assert.strictEqual(levels.rangesText(numbers), words);
  assert.strictEqual(levels.missingLevelText(15, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]),
                     'no level 15 (levels 1 to 14)');
});

test('the game plays on from a level to the end of its run', () => {
  const numbers = [1, 2, 3, 5, 6, 2147483647];
  assert.strictEqual(levels.runEnd(numbers, 1), 3);
  assert.strictEqual(levels.runEnd(numbers, 5), 6);
  assert.strictEqual(levels.runEnd(numbers, 2147483647), 2147483647);
});
