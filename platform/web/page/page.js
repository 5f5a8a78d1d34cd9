// The page around the game: starts a game in a fresh canvas, with the
// campaign built into the page or with the level pack the player gives it
// (files read in the page, never sent anywhere), and says how each game ended.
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

  // The game's own arguments: the level number as "glidrax N" takes it.
  const level = new URLSearchParams(location.search).get('level');
  let pack = null;  // [{name, bytes}] of the player's files, or null for the campaign
  let running = null;  // the module object of the game in the canvas

  const state = (window.glidraxPage = {
    games: 0,          // games started on this page
    frames: 0,         // frames shown by the current game
    firstFrameMs: null,  // when the current game showed its first frame (ms since the page began)
    status: 'loading',   // loading, playing, complete, closed, failed
    message: '',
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
    if (status === 'complete') {
      showNotice(pack ? 'The level pack is complete.' : 'The campaign is complete.', true);
    } else if (status === 'closed') {
      showNotice('The game has ended.', true);
    } else if (state.frames === 0 && pack) {
      // The same files would fail the same way: mend them and choose them again.
      showNotice('The level pack cannot start.', false);
    } else {
      showNotice(state.frames === 0 ? 'The game cannot start.' : 'The game has stopped.', true);
    }
  }

  function freshCanvas() {
    const old = $('canvas');
    if (old) old.remove();
    const canvas = document.createElement('canvas');
    canvas.id = 'canvas';
    canvas.width = 700;
    canvas.height = 700;
    canvas.hidden = true;
    canvas.tabIndex = 0;
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    holder.insertBefore(canvas, notice);
    return canvas;
  }

  function start() {
    if (running) running.stopGame();
    notice.hidden = true;
    message.textContent = '';
    state.games += 1;
    state.frames = 0;
    state.firstFrameMs = null;
    state.status = 'loading';
    state.message = '';
    const canvas = freshCanvas();
    const args = [pack ? '/pack' : '/campaign'];
    if (level !== null) args.push(level);
    const files = pack;
    const game = {
      canvas: canvas,
      arguments: args,
      preRun: [function () {
        if (!files) return;
        game.FS.mkdir('/pack');
        for (const f of files) game.FS.writeFile('/pack/' + f.name, f.bytes);
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onGameMessage: (text) => {
        state.message = text;
        message.textContent = text;
      },
      onCanvasShown: (shown) => {
        canvas.hidden = !shown;
        if (shown) {
          state.status = 'playing';
          canvas.focus();
        }
      },
      onFrameShown: () => {
        if (state.frames++ === 0) state.firstFrameMs = performance.now();
      },
      onWindowClosed: () => end('closed'),
      onGameExit: (status, error) => {
        if (error && !state.message) game.onGameMessage('glidrax: the game stopped: ' + error);
        end(status === 0 ? 'complete' : 'failed');
      },
      // The program itself could not run (no WebAssembly, a broken page).
      onAbort: (what) => {
        game.onGameMessage('glidrax: the game stopped: ' + what);
        end('failed');
      },
    };
    running = game;
    createGlidrax(game);
  }

  // A file the browser cannot hand over (a dropped folder, one gone
  // meanwhile) leaves the game as it is and says which.
  async function readFile(f) {
    try {
      return { name: f.name, bytes: new Uint8Array(await f.arrayBuffer()) };
    } catch (e) {
      throw new Error(f.name + ': cannot be read (' + e.message + ')');
    }
  }

  async function usePack(fileList) {
    const files = Array.from(fileList);
    if (files.length === 0) return;
    let read;
    try {
      read = await Promise.all(files.map(readFile));
    } catch (e) {
      packName.textContent = e.message;
      return;
    }
    pack = read;
    packInput.value = '';  // choosing the same, mended, files again starts them again
    packName.textContent = 'Playing your pack: ' + read.map((f) => f.name).sort().join(', ');
    campaignButton.hidden = false;
    start();
  }

  packInput.addEventListener('change', () => usePack(packInput.files));
  campaignButton.addEventListener('click', () => {
    pack = null;
    packName.textContent = '';
    campaignButton.hidden = true;
    packInput.value = '';
    start();
  });
  $('play-again').addEventListener('click', start);

  // Files dropped anywhere on the page are a pack; the browser must not open them.
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dragging');
    usePack(e.dataTransfer.files);
  });

  start();
})();
