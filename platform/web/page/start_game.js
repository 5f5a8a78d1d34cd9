// Starts one game of the game's own module (createGlidrax) in a fresh
// canvas#canvas: the files given go into the game's folder before it starts,
// and what the game tells the page goes to the hooks given (onGameMessage,
// onFrameShown, ... of page_hooks.cpp, and the module's onAbort). The game's
// page and the studio's flights both start their games here.
const glidraxStartGame = (() => {
  'use strict';

  const SIDE = 700;  // the game's window, in canvas pixels

  // options: {into, before, hidden, folder, level, files, hooks}
  //   into, before  where the canvas goes: into `into`, before `before` (or last)
  //   hidden        the canvas stays hidden until the page shows it
  //   folder, level the game's arguments, as "glidrax FOLDER [LEVEL]" takes them
  //   files         [{name, data}] written into a fresh `folder`; none: the
  //                 folder is the game's own (the campaign built into it)
  // Returns {game, started}: the module object, which the hooks may use once
  // the game runs (game.FS, game.stopGame), and createGlidrax's promise.
  function startGame(options) {
    const old = document.getElementById('canvas');
    if (old) old.remove();
    const canvas = document.createElement('canvas');
    canvas.id = 'canvas';
    canvas.width = SIDE;
    canvas.height = SIDE;
    canvas.hidden = !!options.hidden;
    canvas.tabIndex = 0;
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    options.into.insertBefore(canvas, options.before || null);

    const folder = options.folder;
    const files = options.files || null;
    const args = [folder];
    if (options.level !== undefined && options.level !== null) args.push(String(options.level));
    const game = Object.assign({
      canvas,
      arguments: args,
      preRun: [function () {
        if (!files) return;
        game.FS.mkdir(folder);
        for (const f of files) game.FS.writeFile(folder + '/' + f.name, f.data);
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    }, options.hooks);
    return { game, started: createGlidrax(game) };
  }

  return startGame;
})();
