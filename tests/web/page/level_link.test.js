// The level link's codec: text to CODE and back, and the one line a cut or
// damaged CODE gives.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const fs = require('node:fs');
const link = require('../../../platform/web/page/level_link.js');

const SHIPPED = path.join(__dirname, '..', '..', '..', 'data');
const level9 = fs.readFileSync(path.join(SHIPPED, 'level9.level'), 'utf8');

test('a level goes through its link unchanged, in base64url without padding', async () => {
  for (const text of [level9, '1\n0 0\n0\ngate\n-1 1 1 1\n', 'ünïcode ✓\r\n', '']) {
    const code = await link.encodeLevel(text);
    assert.match(code, /^[A-Za-z0-9_-]*$/);
    assert.strictEqual(await link.decodeLevel(code), text);
  }
});

test('the code is deflate-raw of the text, as any browser makes it', async () => {
  const code = await link.encodeLevel(level9);
  const packed = Buffer.from(code.replace(/-/g, '+').replace(/_/g, '/'), 'base64');
  assert.strictEqual(require('node:zlib').inflateRawSync(packed).toString('utf8'), level9);
});

test('a cut, damaged or empty code is refused with one line, never half read', async () => {
  const code = await link.encodeLevel(level9);
  // deflate-raw of bytes that are no UTF-8
  const notText = require('node:zlib').deflateRawSync(Buffer.from([0xff, 0xfe, 0x00]))
    .toString('base64url');
  const cases = [
    [code.slice(0, code.length - 5), /cut short or damaged/],
    [code.slice(0, 1), /cut short or damaged/],
    [code.slice(0, 9), /cut short or damaged/],
    [code.slice(0, 20) + '*' + code.slice(21), /cut short or damaged/],
    [code + '=', /cut short or damaged/],
    [notText, /not text/],
    ['', /holds no level/],
  ];
  for (const [bad, words] of cases) {
    await assert.rejects(link.decodeLevel(bad), (e) => {
      assert.ok(e instanceof link.LinkError, bad + ': ' + e);
      assert.match(e.message, words);
      assert.doesNotMatch(e.message, /\n/);
      return true;
    });
  }
});

test('a small code that would unpack to more text than any level is refused', async () => {
  const bomb = require('node:zlib').deflateRawSync(Buffer.alloc(link.MOST_TEXT_BYTES + 1, 32));
  await assert.rejects(link.decodeLevel(bomb.toString('base64url')), /more than 64 MB/);
});

test('the fragment names the level among other fields', () => {
  assert.strictEqual(link.levelCodeOf('#level=abc'), 'abc');
  assert.strictEqual(link.levelCodeOf('#x=1&level=abc'), 'abc');
  assert.strictEqual(link.levelCodeOf('#level='), '');
  assert.strictEqual(link.levelCodeOf(''), null);
  assert.strictEqual(link.levelCodeOf('#levels=1'), null);
  assert.strictEqual(link.linkFragment('abc'), '#level=abc');
});
