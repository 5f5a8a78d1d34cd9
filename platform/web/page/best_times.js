// The player's best time for each level, kept in the browser's storage. A
// level is known by its text and its ship's, not by its number, so that a
// pack's level 3 and the campaign's keep their own records, and a level
// that is changed starts afresh. The storage is passed in (localStorage on
// the page): a storage that is full, refused or holds junk loses the
// records, never the game.
const glidraxBestTimes = (() => {
  'use strict';

  const STORAGE_KEY = 'glidrax.bestTimes';

  // FNV-1a, 32 bits: short, and plenty to tell a player's levels apart.
  function fnv1a(bytes) {
    let h = 0x811c9dc5;
    for (let i = 0; i < bytes.length; i++) {
      h ^= bytes[i];
      h = Math.imul(h, 0x01000193) >>> 0;
    }
    return h.toString(16).padStart(8, '0');
  }

  function levelKey(levelBytes, shipBytes) {
    return fnv1a(levelBytes) + '-' + fnv1a(shipBytes) + '-' + levelBytes.length;
  }

  function load(storage) {
    try {
      const records = JSON.parse(storage.getItem(STORAGE_KEY) || '{}');
      if (records === null || typeof records !== 'object' || Array.isArray(records)) return {};
      return records;
    } catch (e) {
      return {};
    }
  }

  // The best time for a key in milliseconds, or null.
  function bestOf(storage, key) {
    const ms = load(storage)[key];
    return Number.isFinite(ms) && ms >= 0 ? ms : null;
  }

  // Keeps ms when it beats the stored best; answers whether it did.
  function record(storage, key, ms) {
    const best = bestOf(storage, key);
    if (best !== null && best <= ms) return false;
    const records = load(storage);
    records[key] = ms;
    try {
      storage.setItem(STORAGE_KEY, JSON.stringify(records));
    } catch (e) {
      return false;
    }
    return true;
  }

  // "8.4 s", "1:02.5" (minutes past the first).
  function timeText(ms) {
    const tenths = Math.floor(ms / 100);
    const minutes = Math.floor(tenths / 600);
    const seconds = (tenths % 600) / 10;
    if (minutes === 0) return seconds.toFixed(1) + ' s';
    return minutes + ':' + seconds.toFixed(1).padStart(4, '0');
  }

  return { levelKey, bestOf, record, timeText, STORAGE_KEY };
})();

if (typeof module === 'object' && module.exports) module.exports = glidraxBestTimes;
