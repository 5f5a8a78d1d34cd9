// The #level=CODE codec: a level's text comes back the same, a 200-wall
// level's link stays under 8 KB, and a link that is cut, damaged or too
// large gives a message and no text.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const page = "../../../platform/web/studio/page/";
const link = require(page + "level_link.js");

// A level text as the studio writes one, with `walls` walls of varied numbers.
function levelText(walls) {
  let text = "100\n0 -65\n" + walls + "\n";
  let seed = 7;
  const r = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648) * 900 - 450;
  for (let i = 0; i < walls; i++) {
    text += [r(), r(), r(), r()].map((v) => Number(v.toFixed(i % 3))).join(" ") + "\n";
  }
  return text + "gate\n-45 55 45 55\n";
}


test("a level's text survives the link, which is base64url without padding", async () => {
  for (const text of [levelText(0), levelText(3), levelText(200), "100\n0 -65\n0\nfinish\n-45 55 45 55\n"]) {
    const code = await link.encode(text);
    assert.match(code, /^[A-Za-z0-9_-]+$/);
    assert.deepEqual(await link.decode(code), { ok: true, text });
  }
});

test("a 200-wall level's link stays under 8 KB", async () => {
  const url = "file:///usr/share/glidrax/studio.html#level=" + (await link.encode(levelText(200)));
  assert.ok(url.length < 8192, `${url.length} bytes`);
});

test("a link cut short at any length gives no text", async () => {
  const code = await link.encode(levelText(20));
  for (let n = 0; n < code.length; n++) {
    assert.equal((await link.decode(code.slice(0, n))).ok, false, `cut to ${n} of ${code.length}`);
  }
});

test("damaged, oversized and non-text links say why in one line", async () => {
  const code = await link.encode(levelText(5));
  const bomb = await link.encode("1".repeat(link.MOST_TEXT_BYTES + 10));
  const latin1 = Buffer.from([0x31, 0x30, 0x30, 0xff, 0x0a]);
  const notUtf8 = (await new Response(new Blob([latin1]).stream().pipeThrough(new CompressionStream("deflate-raw"))).arrayBuffer());
  const cases = [
    ["", /holds no level/],
    [code.slice(0, 10) + "*" + code.slice(11), /not base64url/],
    [code + "A".repeat((5 - (code.length % 4)) % 4), /not base64url/], // 4n+1 characters are never base64
    ["A".repeat(link.MOST_CODE_CHARS + 1), /too long.*at most 512 KB/],
    [bomb, /unpacks to more than/],
    [Buffer.from(notUtf8).toString("base64url"), /does not unpack/],
    [await link.encode("100\n0 -65\n3\n1 2 3 4\ngate\n1 2 3 4\n"), /not whole \("gate" where the wall 2's x1 is due\)/],
  ];
  for (const [bad, why] of cases) {
    const got = await link.decode(bad);
    assert.equal(got.ok, false, bad.slice(0, 20));
    assert.match(got.message, why);
    assert.ok(!got.message.includes("\n"));
  }
});

test("a 1 MB link is refused by its length, before any unpacking", async () => {
  // Valid base64url that would unpack: only the length stops it.
  const big = (await link.encode(levelText(200))).repeat(1024).slice(0, 1024 * 1024);
  const got = await link.decode(big);
  assert.equal(got.ok, false);
  assert.match(got.message, /too long for a level \(1024 KB; at most 512 KB\)/);
});

test("the address's #level= is found, and only it", () => {
  assert.equal(link.codeInHash("#level=abc_-"), "abc_-");
  assert.equal(link.codeInHash("level=x"), "x");
  assert.equal(link.codeInHash("#levels=abc"), null);
  assert.equal(link.codeInHash(""), null);
});
