// Best times in the browser's storage: kept per level text, beaten only by
// a faster time, and junk in the storage loses the records, not the game.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const bests = require('../../../platform/web/page/best_times.js');

function memoryStorage(full) {
  const items = new Map();
  return {
    getItem: (k) => (items.has(k) ? items.get(k) : null),
    setItem: (k, v) => {
      if (full) throw new Error('QuotaExceededError');
      items.set(k, String(v));
    },
  };
}

const bytes = (text) => new TextEncoder().encode(text);

test('a level is known by its text and its ship', () => {
  const ship = bytes('ship');
  const key = bests.levelKey(bytes('level a'), ship);
  assert.strictEqual(bests.levelKey(bytes('level a'), ship), key);
  assert.notStrictEqual(bests.levelKey(bytes('level b'), ship), key);
  assert.notStrictEqual(bests.levelKey(bytes('level a'), bytes('other ship')), key);
});

test('only a faster time replaces the best', () => {
  const storage = memoryStorage();
  assert.strictEqual(bests.bestOf(storage, 'k'), null);
  assert.strictEqual(bests.record(storage, 'k', 5000), true);
  assert.strictEqual(bests.record(storage, 'k', 6000), false);
  assert.strictEqual(bests.record(storage, 'k', 5000), false);
  assert.strictEqual(bests.record(storage, 'k', 4200), true);
  assert.strictEqual(bests.record(storage, 'other', 9000), true);
  assert.strictEqual(bests.bestOf(storage, 'k'), 4200);
  assert.strictEqual(bests.bestOf(storage, 'other'), 9000);
});

test('junk in the storage, or a full one, costs the records and nothing else', () => {
  for (const junk of ['{', 'null', '[1]', '"x"', '{"k":"fast"}', '{"k":-3}']) {
    const storage = memoryStorage();
    storage.setItem(bests.STORAGE_KEY, junk);
    assert.strictEqual(bests.bestOf(storage, 'k'), null, junk);
    assert.strictEqual(bests.record(storage, 'k', 100), true, junk);
    assert.strictEqual(bests.bestOf(storage, 'k'), 100, junk);
  }
  assert.strictEqual(bests.record(memoryStorage(true), 'k', 100), false);
});

test('times read as seconds, then minutes', () => {
  const cases = [[0, '0.0 s'], [8449, '8.4 s'], [59999, '59.9 s'], [60000, '1:00.0'],
                 [62500, '1:02.5'], [3723400, '62:03.4']];
  for (const [ms, words] of cases) assert.strictEqual(bests.timeText(ms), words);
});
