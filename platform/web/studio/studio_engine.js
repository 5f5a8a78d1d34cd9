// The studio's engine: the level tool's own code, compiled to wasm, offered
// to the page's scripts as window.glidraxStudio.engine() → Promise<engine>.
// Reading, writing and checking a level run on the page's thread (they take
// milliseconds); the ladder's rating and the flights to watch run in Web
// Workers started from Blob URLs, so that drawing stays smooth and the page
// works from file://. Flying a level starts the game's own module in the
// page's canvas.
(function () {
  'use strict';
  const studio = (window.glidraxStudio = window.glidraxStudio || {});
  const calls = glidraxStudioCalls;
  const kStepMs = 0;  // rate's default: each trial flies its person's own frame step
  const kLargestSeed = (1n << 64n) - 1n;

  async function inflate(base64) {
    const packed = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // A seed as rate takes it: a whole number from 0 to 2^64 - 1, as text.
  function seedText(seed) {
    const text = String(seed === undefined ? 1 : seed).trim();
    if (!/^[0-9]{1,20}$/.test(text) || BigInt(text) > kLargestSeed)
      throw new Error('seed: expected a whole number from 0 to ' + kLargestSeed + ', found "' + text + '"');
    return BigInt(text).toString();
  }

  function trialCount(trials) {
    const n = Number(trials === undefined ? 50 : trials);
    if (!Number.isInteger(n) || n < 1 || n > 10000)
      throw new Error('trials: expected a whole number from 1 to 10000, found "' + trials + '"');
    return n;
  }

  function stopped() {
    const e = new Error('the rating was stopped');
    e.cancelled = true;
    return e;
  }

  // A worker of the studio's module, asked one request at a time per promise.
  class StudioWorker {
    constructor(url, wasm) {
      this.worker = new Worker(url);
      this.pending = new Map();
      this.next = 0;
      this.worker.onmessage = (event) => {
        const { id, result, error } = event.data;
        const waiting = this.pending.get(id);
        if (!waiting) return;
        this.pending.delete(id);
        if (error !== undefined) waiting.reject(new Error(error));
        else waiting.resolve(result);
      };
      this.worker.onerror = (event) => {
        event.preventDefault();
        this.fail(new Error('the studio\'s worker stopped: ' + (event.message || 'an error')));
      };
      this.ready = this.ask({ type: 'start', wasm });
    }
    ask(request) {
      return new Promise((resolve, reject) => {
        const id = this.next++;
        this.pending.set(id, { resolve, reject });
        this.worker.postMessage({ ...request, id });
      });
    }
    fail(error) {
      for (const waiting of this.pending.values()) waiting.reject(error);
      this.pending.clear();
    }
    stop(error) {
      this.worker.terminate();
      this.fail(error);
    }
  }

  function workerCount() {
    const cores = navigator.hardwareConcurrency || 4;
    return Math.max(1, Math.min(8, cores - 1));
  }

  function makeEngine(mod, wasm) {
    const workerScript = [
      document.getElementById('glidrax-studio-module').textContent,
      document.getElementById('glidrax-studio-calls').textContent,
      document.getElementById('glidrax-studio-worker').textContent,
    ].join('\n;\n');
    const workerUrl = URL.createObjectURL(new Blob([workerScript], { type: 'text/javascript' }));
    const shippedShip = mod.FS.readFile('/shipped/ship.model', { encoding: 'utf8' });
    let pool = null;    // the rating's workers, started once and kept
    let watcher = null; // the worker that flies flights to watch
    let rating = null;  // the rating in flight: {reject}

    // At least `least` workers, kept for the next rating.
    function startPool(least = 0) {
      if (!pool) pool = [];
      while (pool.length < Math.max(workerCount(), least)) pool.push(new StudioWorker(workerUrl, wasm));
      return pool;
    }

    let openedShip = null;  // the ship model the designer opened, for every call not given one
    function ship(shipText) {
      if (typeof shipText === 'string') return shipText;
      return openedShip !== null ? openedShip : shippedShip;
    }

    const engine = {
      version: 'glidrax studio engine 1',
      readyMs: performance.now(),  // since the page began: when the engine could first answer
      shippedShip,
      flying: false,
      flightFrames: 0,

      // The ship the level is checked, rated, watched and flown with from
      // now on when a call names none; null: the shipped one again.
      useShip(shipText) {
        openedShip = typeof shipText === 'string' ? shipText : null;
      },

      readLevel(text, name) {
        const message = calls.callText(mod, 'studio_read_level', String(text), String(name || 'level.level'));
        if (message) return { ok: false, message };
        // scale, start x y, gate x1 y1 x2 y2, then each wall's x1 y1 x2 y2
        const at = mod._studio_level_numbers() >> 3;
        const n = mod.HEAPF64.subarray(at, at + mod._studio_level_number_count());
        const walls = new Array((n.length - 7) / 4);
        for (let i = 0, k = 7; i < walls.length; ++i, k += 4)
          walls[i] = { x1: n[k], y1: n[k + 1], x2: n[k + 2], y2: n[k + 3] };
        return { ok: true, level: { scale: n[0], start: { x: n[1], y: n[2] }, walls,
          gate: { x1: n[3], y1: n[4], x2: n[5], y2: n[6] } } };
      },

      writeLevel(level) {
        const numbers = [level.scale, level.start.x, level.start.y, level.gate.x1, level.gate.y1,
          level.gate.x2, level.gate.y2];
        for (const w of level.walls) numbers.push(w.x1, w.y1, w.x2, w.y2);
        for (const n of numbers)
          if (typeof n !== 'number' || !Number.isFinite(n))
            throw new Error('a level holds only finite numbers, found ' + n);
        return calls.callNumbers(mod, 'studio_write_level', numbers);
      },

      findings(text, name, shipText) {
        return JSON.parse(calls.callText(mod, 'studio_findings', String(text),
          String(name || 'level.level'), ship(shipText)));
      },

      shipOutline(shipText, scale) {
        return JSON.parse(calls.callText(mod, 'studio_ship_outline', ship(shipText), Number(scale)));
      },

      // The ladder over every rung's trials, spread over the workers in
      // slices of jobs; the report is put together from every trial in job
      // order, so it is the same for any number of workers or any slicing.
      rate(text, options = {}, onProgress) {
        engine.cancelRate();
        let settle;
        const done = new Promise((resolve, reject) => (settle = { resolve, reject }));
        const run = { reject: settle.reject, over: false };
        rating = run;
        (async () => {
          const seed = seedText(options.seed);
          const trials = trialCount(options.trials);
          const name = String(options.name || 'level.level');
          // options.workers: the rating is the same for any number; the tests and figures set it.
          const wanted = options.workers === undefined ? workerCount() : Number(options.workers);
          if (!Number.isInteger(wanted) || wanted < 1 || wanted > 64)
            throw new Error('workers: expected a whole number from 1 to 64, found "' + options.workers + '"');
          const workers = startPool(wanted).slice(0, wanted);
          await Promise.all(workers.map((w) => w.ready));
          if (run.over) return;
          const request = { type: 'prepare', text: String(text), name, ship: ship(options.ship), step: kStepMs };
          const prepared = (await Promise.all(workers.map((w) => w.ask(request)))).map((t) => JSON.parse(t));
          if (run.over) return;
          if (!prepared[0].ok) throw new Error(prepared[0].message);
          const total = 5 * trials;
          const slice = Math.max(1, Math.ceil(total / (workers.length * 6)));
          const pieces = [];
          let next = 0, finished = 0;
          await Promise.all(workers.map(async (w) => {
            while (next < total && !run.over) {
              const first = next;
              const last = Math.min(total, first + slice);
              next = last;
              pieces[first / slice] = await w.ask({ type: 'trials', seed, trials, step: kStepMs, first, last });
              finished += last - first;
              if (onProgress && !run.over) onProgress(finished / total);
            }
          }));
          if (run.over) return;
          const json = await workers[0].ask({ type: 'report', lines: pieces.join(''), seed, trials, step: kStepMs });
          if (run.over) return;
          if (!json) throw new Error(name + ': the rating could not be put together');
          run.over = true;
          rating = null;
          settle.resolve({ json, result: JSON.parse(json), route: prepared[0].route,
            clearance: prepared[0].clearance });
        })().catch((e) => {
          if (run.over) return;
          run.over = true;
          if (rating === run) rating = null;
          settle.reject(e);
        });
        return done;
      },

      cancelRate() {
        if (!rating) return;
        const run = rating;
        rating = null;
        run.over = true;
        // A worker in the middle of a trial cannot be interrupted: stop them all.
        if (pool) for (const w of pool) w.stop(stopped());
        pool = null;
        run.reject(stopped());
      },

      // The autopilot along the rating's route ("route"), or the first of a
      // rung's trials that reaches the gate, step by step: points of
      // {t (ms), x, y (level units), angle (degrees), keys {up, left, right}}.
      async ghost(text, rung, seed, options = {}) {
        if (!watcher) watcher = new StudioWorker(workerUrl, wasm);
        await watcher.ready;
        const answer = JSON.parse(await watcher.ask({ type: 'ghost', text: String(text),
          name: String(options.name || 'level.level'), ship: ship(options.ship),
          rung: String(rung || 'route'), seed: seedText(seed), trials: trialCount(options.trials) }));
        if (!answer.ok) throw new Error(answer.message);
        answer.points = answer.points.map(([t, x, y, angle, keys]) => ({
          t, x, y, angle, keys: { up: (keys & 1) !== 0, left: (keys & 2) !== 0, right: (keys & 4) !== 0 },
        }));
        return answer;
      },

      fly(levelText, shipText, onBack, options = {}) {
        return studio.flyLevel(engine, String(levelText), ship(shipText), onBack, options);
      },
    };
    // The workers compile their modules while the designer draws.
    setTimeout(() => startPool(), 0);
    return engine;
  }

  let started = null;
  studio.engine = function () {
    if (!started) {
      started = (async () => {
        const wasm = await WebAssembly.compile(
          await inflate(document.getElementById('glidrax-studio-wasm').textContent.trim()));
        const mod = await calls.startModule(wasm);
        return makeEngine(mod, wasm);
      })();
    }
    return started;
  };
  // Started at once: the wasm inflates and compiles while the browser reads
  // the rest of the page. A failure waits for the page's own call to hear it.
  studio.engine().catch(() => {});
})();
