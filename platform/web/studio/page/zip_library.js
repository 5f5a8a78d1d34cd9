// JSZip, which saves a pack as one zip: the page carries its script as text
// (script#glidrax-jszip) and runs it on the first save that needs it, so that
// the studio's load does not wait for a library most visits never use.
(function (root) {
  "use strict";
  const S = root.glidraxStudio;
  let tried = false;

  // JSZip, or null where the page was built without it.
  S.zipLibrary = function () {
    if (!root.JSZip && !tried) {
      tried = true;
      const source = document.getElementById("glidrax-jszip");
      if (source) {
        const script = document.createElement("script");
        script.textContent = source.textContent;
        document.head.appendChild(script); // runs at once, as the page's own scripts do
      }
    }
    return root.JSZip || null;
  };
})(typeof self !== "undefined" ? self : globalThis);
