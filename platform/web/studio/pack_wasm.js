#!/usr/bin/env node
// Deflates the studio's wasm (raw deflate, as the browser's
// DecompressionStream("deflate-raw") inflates it) and writes it in base64,
// for the page to carry inside itself.
// Usage: node pack_wasm.js WASM OUTPUT   (written beside OUTPUT, then renamed)
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const [wasm, output] = process.argv.slice(2);
if (!wasm || !output) {
  console.error('usage: node pack_wasm.js WASM OUTPUT');
  process.exit(2);
}
const packed = zlib.deflateRawSync(fs.readFileSync(wasm), { level: 9 }).toString('base64');
fs.writeFileSync(output + '.part', packed);
fs.renameSync(output + '.part', output);
