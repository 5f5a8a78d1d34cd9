// Sharing by a link: button#copy-link puts "#level=CODE" into the address
// (and onto the clipboard where the browser allows); an address that comes
// with one opens its level. A link that is cut short, damaged or too large
// says so: on arrival the studio then starts from an empty level, while
// editing it keeps the level in hand.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;
  const link = root.glidraxLevelLink;
  const LINK_NAME = "level1.level";

  function createLinkPanel(studio, button) {
    const panel = { lastCode: null };

    // {ok, text} or {ok: false, message}: a whole level that reads, or why not.
    async function levelOfCode(code) {
      const got = await link.decode(code);
      if (!got.ok) return got;
      const read = studio.engine.readLevel(got.text, LINK_NAME);
      if (!read.ok) return { ok: false, message: `the link's level does not read: ${read.message}` };
      return { ok: true, text: got.text };
    }

    // arriving: the page was opened with this address, so there is no work
    // in hand to keep.
    panel.openHash = async function (arriving) {
      const code = link.codeInHash(root.location.hash);
      if (code === null || code === panel.lastCode) return false;
      panel.lastCode = code;
      const got = await levelOfCode(code);
      if (got.ok) {
        studio.open(got.text, LINK_NAME, { said: `${LINK_NAME}: opened from the link` });
        return true;
      }
      if (arriving) studio.openEmpty(LINK_NAME, got.message + "; an empty level instead");
      else studio.say(got.message);
      return arriving;
    };

    button.addEventListener("click", async () => {
      const code = await link.encode(studio.text);
      panel.lastCode = code;
      const url = root.location.href.replace(/#.*$/, "") + "#level=" + code;
      root.history.replaceState(null, "", url);
      let onClipboard = false;
      try {
        if (navigator.clipboard) {
          await navigator.clipboard.writeText(url);
          onClipboard = true;
        }
      } catch (e) {
        // the browser keeps the clipboard to itself here; the address has it
      }
      const kb = (url.length / 1024).toFixed(1);
      studio.say(`the link (${kb} KB) is in the address${onClipboard ? " and on the clipboard" : ""}`);
      studio.changed("link", url);
    });
    root.addEventListener("hashchange", () => panel.openHash(false));
    return panel;
  }

  S.createLinkPanel = createLinkPanel;
})(typeof self !== "undefined" ? self : globalThis);
