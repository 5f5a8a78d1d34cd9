// A level carried in a page's address: index.html#level=CODE plays it.
// CODE is the level's text compressed with the browser's
// CompressionStream("deflate-raw") and written in base64url without padding.
// Pure: text in, code out, and back; a code that is cut short or damaged is
// refused with one line that says so, never read halfway. The studio's
// codec has the same calls (encode, decode, codeInHash), so that either
// page takes either file.
const glidraxLevelLink = (() => {
  'use strict';

  // Far above any level a person draws; a small link that would unpack to
  // more (a deflate bomb) is refused rather than fill the page's memory.
  const MOST_TEXT_BYTES = 64 * 1024 * 1024;
  const DAMAGED = 'the link is cut short or damaged';

  class LinkError extends Error {}

  async function pump(bytes, transform, most) {
    const reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (most !== undefined && total > most) {
        await reader.cancel();
        throw new LinkError("the link's level unpacks to more than " + most / (1024 * 1024) +
                            ' MB');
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

  function toBase64url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64url(code) {
    // Four characters carry three bytes; a lone last character carries none.
    if (!/^[A-Za-z0-9_-]*$/.test(code) || code.length % 4 === 1) {
      throw new LinkError(DAMAGED + ': its level code is not base64url');
    }
    const binary = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The CODE of a level's text.
  async function encode(text) {
    const bytes = new TextEncoder().encode(text);
    return toBase64url(await pump(bytes, new CompressionStream('deflate-raw')));
  }

  // {ok: true, text}, or {ok: false, message} with the one line to show
  // when the code does not unpack to text.
  async function decode(code) {
    try {
      return { ok: true, text: await unpack(code) };
    } catch (e) {
      if (e instanceof LinkError) return { ok: false, message: e.message };
      throw e;
    }
  }

  async function unpack(code) {
    if (typeof code !== 'string' || code.length === 0) {
      throw new LinkError('the link holds no level');
    }
    const packed = fromBase64url(code);
    let bytes;
    try {
      bytes = await pump(packed, new DecompressionStream('deflate-raw'), MOST_TEXT_BYTES);
    } catch (e) {
      if (e instanceof LinkError) throw e;
      throw new LinkError(DAMAGED + ': its level does not unpack');
    }
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (e) {
      throw new LinkError(DAMAGED + ': its level is not text');
    }
  }

  // The CODE of an address's "#level=CODE", or null when it carries none.
  function codeInHash(hash) {
    const found = /^#?level=(.*)$/.exec(hash || '');
    return found ? found[1] : null;
  }

  return { encode, decode, codeInHash, MOST_TEXT_BYTES };
})();

if (typeof module === 'object' && module.exports) module.exports = glidraxLevelLink;
