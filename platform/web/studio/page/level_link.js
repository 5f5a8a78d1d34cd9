// A level carried in a page's address: studio.html#level=CODE opens it in the
// studio and index.html#level=CODE plays it. CODE is the level's text,
// compressed with the browser's CompressionStream("deflate-raw") and written
// in base64url without padding. This file stands alone so both pages can use it.
(function (root) {
  "use strict";

  // A link longer than this is refused before anything is unpacked: a
  // 200-wall level takes under 8 KB, the largest level the studio edits well
  // a few hundred.
  const MOST_CODE_CHARS = 512 * 1024;
  // What an unpacked link may grow to: a small link must not unpack into
  // gigabytes.
  const MOST_TEXT_BYTES = 16 * 1024 * 1024;

  // The level's rows, walked as the game's reader walks them, to tell a
  // whole level from one that stops early or carries more after its gate:
  // deflate has no checksum, so a damaged link is known by text that is not
  // one whole level (the numbers themselves are the reader's to judge).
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

  function kb(n) {
    return Math.ceil(n / 1024) + " KB";
  }

  function toBase64Url(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function fromBase64Url(code) {
    const binary = atob(code.replace(/-/g, "+").replace(/_/g, "/"));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  async function pipe(bytes, stream, mostBytes) {
    const writer = stream.writable.getWriter();
    // The write's own failure shows again on the reading side.
    writer.write(bytes).catch(() => {});
    writer.close().catch(() => {});
    const reader = stream.readable.getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > mostBytes) {
        reader.cancel().catch(() => {});
        return null;
      }
      chunks.push(value);
    }
    const out = new Uint8Array(total);
    let at = 0;
    for (const c of chunks) {
      out.set(c, at);
      at += c.length;
    }
    return out;
  }

  // The CODE for a level's text.
  async function encode(text) {
    const bytes = new TextEncoder().encode(text);
    const packed = await pipe(bytes, new CompressionStream("deflate-raw"), Infinity);
    return toBase64Url(packed);
  }

  // {ok: true, text} or {ok: false, message}: a link that is cut short,
  // damaged or too large says so in one line and gives no text at all; the
  // text given is one whole level (whether its numbers read is the reader's to say).
  async function decode(code) {
    if (typeof code !== "string" || code === "") {
      return { ok: false, message: "the link holds no level" };
    }
    if (code.length > MOST_CODE_CHARS) {
      return {
        ok: false,
        message: `the link is too long for a level (${kb(code.length)}; at most ${kb(MOST_CODE_CHARS)})`,
      };
    }
    if (!/^[A-Za-z0-9_-]*$/.test(code) || code.length % 4 === 1) {
      return { ok: false, message: "the link is damaged: its level code is not base64url" };
    }
    let text;
    try {
      const bytes = await pipe(fromBase64Url(code), new DecompressionStream("deflate-raw"), MOST_TEXT_BYTES);
      if (bytes === null) {
        return { ok: false, message: `the link's level unpacks to more than ${kb(MOST_TEXT_BYTES)}` };
      }
      text = new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    } catch (e) {
      return { ok: false, message: "the link is cut short or damaged: its level does not unpack" };
    }
    const whole = wholeLevel(text);
    if (!whole.whole) return { ok: false, message: `the link is damaged: its level is not whole (${whole.why})` };
    return { ok: true, text };
  }

  // The CODE of an address's "#level=CODE", or null when it carries none.
  function codeInHash(hash) {
    const m = /^#?level=(.*)$/.exec(hash || "");
    return m ? m[1] : null;
  }

  const api = { encode, decode, codeInHash, wholeLevel, MOST_CODE_CHARS, MOST_TEXT_BYTES };
  if (typeof module !== "undefined" && module.exports) module.exports = api;
  root.glidraxLevelLink = api;
})(typeof self !== "undefined" ? self : globalThis);
