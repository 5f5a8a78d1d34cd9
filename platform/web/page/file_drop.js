// Files dropped anywhere on a page go to the page's own handler, never to
// the browser, which would open them in place of the page; while files are
// dragged over it, the page's body wears a class its style shows.
const glidraxFileDrop = (() => {
  'use strict';

  // take(files) gets the FileList of each drop on `doc`; `className` marks
  // doc.body while files are over the page.
  function listenForDrops(doc, className, take) {
    const marks = doc.body.classList;
    doc.addEventListener('dragover', (e) => {
      e.preventDefault();
      marks.add(className);
    });
    doc.addEventListener('dragleave', () => marks.remove(className));
    doc.addEventListener('drop', (e) => {
      e.preventDefault();
      marks.remove(className);
      if (e.dataTransfer) take(e.dataTransfer.files);
    });
  }

  return listenForDrops;
})();

if (typeof module === 'object' && module.exports) module.exports = glidraxFileDrop;
