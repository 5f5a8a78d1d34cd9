// The level link's codec: text to CODE and back, and the one line a cut or
// damaged CODE gives.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const fs = require('node:fs');
const zlib = require('node:zlib');
const link = require('../../../platform/web/page/level_link.js');

const SHIPPED = path.join(__dirname, '..', '..', '..', 'data');
const level9 = fs.readFileSync(path.join(SHIPPED, 'level9.level'), 'utf8');

test('a level goes through its link unchanged, in base64url without padding', async () => {
  for (const text of [level9, '1\n0 0\n0\ngate\n-1 1 1 1\n', 'ünïcode ✓\r\n']) {
    const code = await link.encode(text);
    assert.match(code, /^[A-Za-z0-9_-]*$/);
    assert.deepStrictEqual(await link.decode(code), { ok: true, text: text });
  }
});

test('the code is deflate-raw of the text, as any browser makes and reads it', async () => {
  const code = await link.encode(level9);
  assert.strictEqual(zlib.inflateRawSync(Buffer.from(code, 'base64url')).toString(), level9);
  const other = zlib.deflateRawSync(Buffer.from(level9), { level: 1 }).toString('base64url');
  assert.deepStrictEqual(await link.decode(other), { ok: true, text: level9 });
});

test('a cut, damaged or empty code is refused with one line, never half read', async () => {
  const code = await link.encode(level9);
  const cases = [
    [code.slice(0, code.length - 5), /cut short or damaged/],
    [code.slice(0, 1), /damaged/],
    [code.slice(0, 9), /cut short or damaged/],
    [code.slice(0, 20) + '*' + code.slice(21), /not base64url/],
    [code + '=', /not base64url/],
    [zlib.deflateRawSync(Buffer.from([0xff, 0xfe, 0x00])).toString('base64url'), /not text/],
    ['', /holds no level/],
  ];
  for (const [bad, words] of cases) {
    const got = await link.decode(bad);
    assert.strictEqual(got.ok, false, bad);
    assert.strictEqual(got.text, undefined, bad);
    assert.match(got.message, words);
    assert.doesNotMatch(got.message, /\n/);
  }
});

test('a small code that would unpack to more text than any level is refused', async () => {
  const bomb = zlib.deflateRawSync(Buffer.alloc(link.MOST_TEXT_BYTES + 1, 32));
  const got = await link.decode(bomb.toString('base64url'));
  assert.strictEqual(got.ok, false);
  assert.match(got.message, /unpacks to more than/);
});

test("the address's fragment carries the code", () => {
  assert.strictEqual(link.codeInHash('#level=abc'), 'abc');
  assert.strictEqual(link.codeInHash('level=abc'), 'abc');
  assert.strictEqual(link.codeInHash('#level='), '');
  assert.strictEqual(link.codeInHash(''), null);
  assert.strictEqual(link.codeInHash('#levels=1'), null);
});
