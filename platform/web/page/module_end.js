// Part of the game's own script (linked in with --pre-js): how one game
// ends inside the page. Where the desktop program would exit (after the last
// level, or with a file's message) the page stops this game's loop and its
// key listeners and hears the exit status; and the page can stop a game
// itself, when the player gives it a new level pack.
Module['stopGame'] = function () {
  if (typeof _emscripten_cancel_main_loop === 'function') _emscripten_cancel_main_loop();
  if (typeof JSEvents === 'object') JSEvents.removeAllEventListeners();
  // Nothing of this game may run after this, not even a sleep that ends later.
  ABORT = true;
};

Module['quit'] = function (status, toThrow) {
  // Built with Asyncify, main() seems to return at its first sleep while its
  // stack is only put aside: that is no end.
  if (typeof Asyncify === 'object' && Asyncify.currData) throw toThrow;
  Module['stopGame']();
  // Anything but the program's own exit is an error the program did not
  // catch (memory that cannot grow, ...): the page shows it.
  var error = toThrow instanceof ExitStatus ? null : String(toThrow);
  if (Module['onGameExit']) Module['onGameExit'](status, error);
  throw toThrow;
};
