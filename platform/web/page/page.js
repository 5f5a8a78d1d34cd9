// The page around the game: starts a game in a fresh canvas, with the
// campaign built into the page, with the level pack the player gives it
// (files read in the page, never sent anywhere) or with a level from the
// address (#level=CODE); shows beside it the level, the attempts and the
// times the game tells it of, and says how each game ended.
// window.glidraxPage tells anyone watching (the browser tests) what happened.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const holder = $('game');
  const notice = $('notice');
  const ending = $('ending');
  const message = $('message');
  const packInput = $('pack');
  const packName = $('pack-name');
  const campaignButton = $('campaign');
  const levels = glidraxLevelSet;
  const bests = glidraxBestTimes;
  // The browser's storage, or one that forgets where the browser refuses it
  // (storage turned off): the best times go, the game stays.
  const storage = (() => {
    try {
      window.localStorage.getItem(bests.STORAGE_KEY);
      return window.localStorage;
    } catch (e) {
      return { getItem: () => null, setItem: () => {} };
    }
  })();

  // The game's own arguments: the level number as "glidrax N" takes it.
  const level = new URLSearchParams(location.search).get('level');
  // Where the page puts what the game reads: folders of the page's own,
  // which the player's messages never name.
  const FOLDERS = { campaign: '/campaign', pack: '/pack', link: '/link' };
  // What the game plays: {kind: 'campaign'}, {kind: 'pack', files: [{name,
  // data}]} or {kind: 'link', text}.
  let source = { kind: 'campaign' };
  let running = null;  // the module object of the game in the canvas
  let choice = 0;  // counts the player's choices: only the newest one may start a game

  const state = (window.glidraxPage = {
    games: 0,          // games started on this page
    frames: 0,         // frames shown by the current game
    firstFrameMs: null,  // when the current game showed its first frame (ms since the page began)
    status: 'loading',   // loading, playing, complete, closed, failed
    message: '',
    source: 'campaign',  // campaign, pack or link
    level: null,         // the level in play
    lastLevel: null,     // the last level the game reaches from it
    attempts: 0,         // attempts on this level: a wall touch or F2 starts the next
    levelMs: 0,          // time on this level, by the game's clock
    cleared: [],         // [level, ms] of each gate reached in this game
    notes: [],           // what the page said of the player's files, once each
    reading: 0,          // the player's choices still being read (files, a link)
  });

  function showNotice(text, again) {
    ending.textContent = text;
    $('play-again').hidden = !again;
    notice.hidden = false;
  }

  function end(status) {
    if (state.status !== 'playing' && state.status !== 'loading') return;
    state.status = status;
    running = null;
    const own = source.kind !== 'campaign';
    if (status === 'complete') {
      showNotice(source.kind === 'pack' ? 'The level pack is complete.'
        : source.kind === 'link' ? 'The level is complete.' : 'The campaign is complete.', true);
    } else if (status === 'closed') {
      showNotice('The game has ended.', true);
    } else if (state.frames === 0 && own) {
      // The same files would fail the same way: mend them and choose them again.
      showNotice(source.kind === 'pack' ? 'The level pack cannot start.'
        : 'The level cannot start.', false);
    } else {
      showNotice(state.frames === 0 ? 'The game cannot start.' : 'The game has stopped.', true);
    }
  }

  // A message of the game, with the page's own folders taken out: the
  // player knows their files by name alone.
  function playersWords(text, folder) {
    return text.split(folder + '/').join('').split(' in ' + folder).join('');
  }

  function note(text) {
    state.notes.push(text);
    $('notes').textContent = state.notes.join(' ');
  }

  // The level panel beside the canvas.
  const panel = {
    levelOf: $('level-of'),
    attempts: $('attempts'),
    time: $('level-time'),
    table: $('best-times'),
    keys: new Map(),  // level number -> best-time key, for the levels of this game's folder

    show() {
      this.levelOf.textContent = state.level === null ? ''
        : 'level ' + state.level + ' of ' + state.lastLevel;
      this.attempts.textContent = state.level === null ? '' : String(state.attempts);
      this.time.textContent = state.level === null ? '' : bests.timeText(state.levelMs);
    },

    showBests() {
      const items = [];
      for (const [n, key] of this.keys) {
        const best = bests.bestOf(storage, key);
        const item = document.createElement('li');
        if (n === state.level) item.className = 'current';
        item.textContent = n + ': ' + (best === null ? '–' : bests.timeText(best));
        item.dataset.level = n;
        items.push(item);
      }
      this.table.replaceChildren(...items);
    },
  };

  function start() {
    if (running) running.stopGame();
    notice.hidden = true;
    message.textContent = '';
    state.games += 1;
    state.frames = 0;
    state.firstFrameMs = null;
    state.status = 'loading';
    state.message = '';
    state.source = source.kind;
    state.level = null;
    state.cleared = [];
    panel.keys = new Map();
    panel.show();
    const folder = FOLDERS[source.kind];
    const played = source;
    const mine = state.games;
    let numbers = [];
    let missingText = null;  // the page's own words for a level that is not there
    let levelStartTick = 0;

    const present = (n) => numbers.indexOf(n) !== -1;
    // A game the player has since replaced (a slow pack, then another) is
    // stopped, and no word of it reaches the page.
    const live = (f) => function (...a) {
      if (mine === state.games) return f(...a);
    };
    const say = live((text) => {
      const shown = missingText || playersWords(text, folder);
      state.message = shown;
      message.textContent = shown;
    });
    const hooks = {
      onGameMessage: say,
      onGameBegins: live((n) => {
        // Levels alone fly the ship that comes with the game.
        if (!game.FS.analyzePath(folder + '/ship.model').exists) {
          game.FS.writeFile(folder + '/ship.model',
                            game.FS.readFile(FOLDERS.campaign + '/ship.model'));
        }
        numbers = levels.levelNumbers(game.FS.readdir(folder));
        const ship = game.FS.readFile(folder + '/ship.model');
        for (const k of numbers) {
          panel.keys.set(k, bests.levelKey(game.FS.readFile(folder + '/level' + k + '.level'),
                                           ship));
        }
        panel.showBests();
        if (!present(n)) missingText = levels.missingLevelText(n, numbers);
      }),
      onLevelStarted: live((n, tick) => {
        state.level = n;
        state.lastLevel = levels.runEnd(numbers, n);
        state.attempts = 1;
        state.levelMs = 0;
        levelStartTick = tick;
        panel.show();
        panel.showBests();
      }),
      onAttemptStarted: live(() => {
        state.attempts += 1;
        panel.show();
      }),
      onLevelCleared: live((n, tick) => {
        const ms = (tick - levelStartTick) >>> 0;
        state.cleared.push([n, ms]);
        const key = panel.keys.get(n);
        if (key !== undefined) bests.record(storage, key, ms);
        panel.showBests();
      }),
      onCanvasShown: live((shown) => {
        canvas.hidden = !shown;
        if (shown) {
          state.status = 'playing';
          canvas.focus();
        }
      }),
      onFrameShown: live((tick) => {
        if (state.frames++ === 0) state.firstFrameMs = performance.now();
        if (state.level !== null) {
          state.levelMs = (tick - levelStartTick) >>> 0;
          panel.time.textContent = bests.timeText(state.levelMs);
        }
      }),
      onWindowClosed: live(() => end('closed')),
      onGameExit: live((status, error) => {
        if (error && !state.message) say('glidrax: the game stopped: ' + error);
        end(status === 0 ? 'complete' : 'failed');
      }),
      // The program itself could not run (no WebAssembly, a broken page).
      onAbort: live((what) => {
        say('glidrax: the game stopped: ' + what);
        end('failed');
      }),
    };
    // The player's files go in before the game starts; the campaign, built
    // into the game, is in place only once the game runs.
    const files = played.kind === 'pack' ? played.files
      : played.kind === 'link' ? [{ name: 'level1.level', data: played.text }] : null;
    // The hooks run only once the game does, after these lines.
    const { game } = glidraxStartGame({
      into: holder, before: notice, hidden: true, folder, level, files, hooks,
    });
    const canvas = game.canvas;
    running = game;
  }

  // A file the browser cannot hand over (a dropped folder, one gone
  // meanwhile) leaves the game as it is and says which.
  async function readFile(f) {
    try {
      return { name: f.name, data: new Uint8Array(await f.arrayBuffer()) };
    } catch (e) {
      throw new Error(f.name + ': cannot be read (' + e.message + ')');
    }
  }

  function choose(next, words) {
    source = next;
    state.notes = [];
    $('notes').textContent = '';
    packName.textContent = words;
    campaignButton.hidden = next.kind === 'campaign';
    packInput.value = '';  // choosing the same, mended, files again starts them again
    if (next.kind === 'pack' && !next.files.some((f) => f.name === 'ship.model')) {
      note('Your pack has no ship.model: it flies the ship that comes with the game.');
    }
    start();
  }

  async function usePack(fileList) {
    const files = Array.from(fileList);
    if (files.length === 0) return;
    const mine = ++choice;
    let read;
    state.reading += 1;
    try {
      read = await Promise.all(files.map(readFile));
    } catch (e) {
      if (mine === choice) packName.textContent = e.message;
      return;
    } finally {
      state.reading -= 1;
    }
    // A later choice, made while these files were read, has the game.
    if (mine !== choice) return;
    choose({ kind: 'pack', files: read },
           'Playing your pack: ' + read.map((f) => f.name).sort().join(', '));
  }

  async function useLink(code) {
    const mine = ++choice;
    let link;
    state.reading += 1;
    try {
      link = await glidraxLevelLink.decode(code);
    } finally {
      state.reading -= 1;
    }
    if (mine !== choice) return;
    if (!link.ok) {
      // The campaign plays instead, and the page says why.
      choose({ kind: 'campaign' }, '');
      note(link.message.charAt(0).toUpperCase() + link.message.slice(1) +
           '; the campaign plays instead.');
      return;
    }
    choose({ kind: 'link', text: link.text }, 'Playing the level from the link.');
  }

  packInput.addEventListener('change', () => usePack(packInput.files));
  campaignButton.addEventListener('click', () => {
    ++choice;
    if (source.kind === 'link') history.replaceState(null, '', location.pathname + location.search);
    choose({ kind: 'campaign' }, '');
  });
  $('play-again').addEventListener('click', start);

  // Files dropped anywhere on the page are a pack.
  glidraxFileDrop(document, 'dragging', usePack);
  window.addEventListener('hashchange', () => {
    const code = glidraxLevelLink.codeInHash(location.hash);
    if (code !== null) useLink(code);
  });

  const linked = glidraxLevelLink.codeInHash(location.hash);
  if (linked !== null) {
    useLink(linked);
  } else {
    start();
  }
})();
