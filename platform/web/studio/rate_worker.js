// A Web Worker of the studio: its own copy of the studio's module, which
// prepares a level for rating, flies a share of its trials, writes the
// report, or flies a flight to watch. The page starts it from a Blob of the
// module's script, studio_calls.js and this.
(function () {
  'use strict';
  const calls = glidraxStudioCalls;
  let mod = null;

  function answer(id, result) {
    postMessage({ id, result });
  }

  onmessage = async (event) => {
    const m = event.data;
    try {
      switch (m.type) {
        case 'start':
          mod = await calls.startModule(m.wasm);
          answer(m.id, true);
          break;
        case 'prepare':
          answer(m.id, calls.callText(mod, 'studio_rate_prepare', m.text, m.name, m.ship, m.step));
          break;
        case 'trials':
          answer(m.id, calls.callText(mod, 'studio_rate_trials', m.seed, m.trials, m.step, m.first,
            m.last));
          break;
        case 'report':
          answer(m.id, calls.callText(mod, 'studio_rate_report', m.lines, m.seed, m.trials, m.step));
          break;
        case 'ghost':
          answer(m.id, calls.callText(mod, 'studio_ghost', m.text, m.name, m.ship, m.rung, m.seed,
            m.trials));
          break;
        default:
          throw new Error('unknown request ' + m.type);
      }
    } catch (e) {
      postMessage({ id: m.id, error: String(e && e.message ? e.message : e) });
    }
  };
})();
