// How the studio's scripts call its wasm module (the level tool's own code):
// the module started from the wasm bytes the page carries, and a call that
// hands texts in as UTF-8 and takes the answer back as a text. The same
// script runs in the page and in its Web Workers.
var glidraxStudioCalls = (function () {
  'use strict';

  // A module over `wasm` (compiled once in the page, and handed to each
  // worker as it is), working in a folder of its own file system, where the
  // level tool's code keeps the texts it is handed.
  async function startModule(wasm) {
    const mod = await createGlidraxStudio({
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports).then(done);
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
    mod.FS.mkdir('/studio');
    mod.FS.chdir('/studio');
    return mod;
  }

  // Calls the module's function `name` with `args` (texts and numbers) and
  // answers its text. Texts go through the module's heap, never its stack,
  // so a large level fits.
  function callText(mod, name, ...args) {
    const held = [];
    try {
      const values = args.map((arg) => {
        if (typeof arg !== 'string') return arg;
        const size = mod.lengthBytesUTF8(arg) + 1;
        const at = mod._malloc(size);
        if (!at) throw new Error('the page has no memory left for a text of ' + size + ' bytes');
        held.push(at);
        mod.stringToUTF8(arg, at, size);
        return at;
      });
      return answered(mod.UTF8ToString(mod['_' + name](...values)));
    } finally {
      for (const at of held) mod._free(at);
    }
  }

  // A call the module could not finish answers "\x01" and what failed.
  function answered(text) {
    if (text.charCodeAt(0) === 1) throw new Error('the studio could not finish: ' + text.slice(1));
    return text;
  }

  // A list of numbers handed in as doubles: the function gets where they are and how many.
  function callNumbers(mod, name, numbers) {
    const at = mod._malloc(Math.max(8, numbers.length * 8));
    try {
      mod.HEAPF64.set(numbers, at >> 3);
      return answered(mod.UTF8ToString(mod['_' + name](at, numbers.length)));
    } finally {
      mod._free(at);
    }
  }

  return { startModule, callText, callNumbers };
})();
