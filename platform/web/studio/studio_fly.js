// Flying the edited level in the game's own module (the same build as the
// game's page, index.html): the level and the ship go into the module's
// file system as a one-level pack, the game plays it in canvas#canvas
// inside #fly-view, and Escape, the gate or a failure brings the designer
// back to the editor, whose state the page keeps untouched.
(function () {
  'use strict';
  const studio = (window.glidraxStudio = window.glidraxStudio || {});

  // The level's own number when its name says it (level7.level), so that
  // the game's messages name the designer's file; else 1.
  function levelNumber(name) {
    const match = /^level(-?[0-9]{1,9})\.level$/.exec(name || '');
    return match ? Number(match[1]) : 1;
  }

  studio.flyLevel = function (engine, levelText, shipText, onBack, options) {
    if (engine.flying) throw new Error('a level is being flown already');
    const view = document.getElementById('fly-view');
    if (!view) throw new Error('the page has no #fly-view to fly in');
    const number = levelNumber(options.name);
    let message = '';
    let over = false;
    const { game, started } = glidraxStartGame({
      into: view,
      folder: '/pack',
      level: number,
      files: [{ name: 'level' + number + '.level', data: levelText },
              { name: 'ship.model', data: shipText }],
      hooks: {
        onGameMessage: (text) => { message = text; },
        onCanvasShown: (shown) => { if (shown) game.canvas.focus(); },
        onFrameShown: () => { engine.flightFrames += 1; },
        onWindowClosed: () => back('escape'),
        onGameExit: (status, error) =>
          back(status === 0 ? 'gate' : 'error: ' + (message || error || 'the game stopped')),
        onAbort: (what) => back('error: ' + (message || what)),
      },
    });
    view.hidden = false;
    engine.flying = true;
    engine.flightFrames = 0;  // frames the game has shown in this flight

    // Once: the game's own end and its exit both arrive for one Escape.
    function back(reason) {
      if (over) return;
      over = true;
      if (game.stopGame) game.stopGame();
      game.canvas.remove();
      view.hidden = true;
      engine.flying = false;
      if (onBack) onBack(reason);
    }

    started.catch((e) => back('error: ' + (message || String(e))));
    return { stop: () => back('escape') };
  };
})();
