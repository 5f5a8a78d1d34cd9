// The level's text beside the view, in textarea#level-text: it shows what
// the studio writes, and reads back what the designer types. A text that
// does not read shows the reader's message and leaves the view as it was.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;
  // Typing is read once the hand pauses this long, milliseconds.
  const READ_PAUSE_MS = 60;
  // A read-only level's text is shown up to this many lines: a textarea of
  // megabytes holds the page up for seconds, and there is nothing to edit.
  const MOST_SHOWN_LINES = 3000;

  function shownText(studio) {
    if (!studio.readOnly) return studio.text;
    let at = -1;
    for (let n = 0; n < MOST_SHOWN_LINES; n++) {
      at = studio.text.indexOf("\n", at + 1);
      if (at === -1) return studio.text;
    }
    return studio.text.slice(0, at + 1) + `… (the first ${MOST_SHOWN_LINES} lines of ${studio.name}, which is read-only)\n`;
  }

  function createLevelTextPanel(studio, textarea, messageLine) {
    let timer = 0;

    function showMessage(text) {
      messageLine.textContent = text;
      messageLine.hidden = text === "";
    }

    studio.listen((what, detail) => {
      if (what !== "level") return;
      textarea.readOnly = studio.readOnly;
      if (detail && detail.from === "text") return; // the designer's own text stays as typed
      const shown = shownText(studio);
      if (textarea.value !== shown) textarea.value = shown;
      showMessage("");
    });

    function readTyped() {
      timer = 0;
      const typed = textarea.value;
      if (typed === studio.text) {
        showMessage("");
        return;
      }
      const read = studio.engine.readLevel(typed, studio.name);
      if (!read.ok) {
        showMessage(read.message);
        return;
      }
      if (read.level.walls.length > S.limits.MOST_EDITABLE_WALLS) {
        showMessage(`${studio.name}: ${read.level.walls.length} walls is too many to edit here (at most ${S.limits.MOST_EDITABLE_WALLS}); open it as a file to fly and rate it`);
        return;
      }
      showMessage("");
      studio.show(read.level, "text", typed);
    }

    textarea.addEventListener("input", () => {
      if (studio.readOnly) return;
      clearTimeout(timer);
      timer = setTimeout(readTyped, READ_PAUSE_MS);
    });
    // Leaving the text reads it at once.
    textarea.addEventListener("blur", () => {
      if (timer) {
        clearTimeout(timer);
        readTyped();
      }
    });
    return { readNow: readTyped, showMessage };
  }

  S.createLevelTextPanel = createLevelTextPanel;
})(typeof self !== "undefined" ? self : globalThis);
