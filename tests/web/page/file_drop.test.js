// Files dragged over and dropped on a page: the browser's own action (opening
// the files in place of the page) is stopped, the body is marked only while
// files are over it, and each drop's files reach the page once.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const listenForDrops = require('../../../platform/web/page/file_drop.js');

// A document as far as the drops need one.
function fakeDocument() {
  const doc = new EventTarget();
  const marks = new Set();
  doc.body = { classList: { add: (c) => marks.add(c), remove: (c) => marks.delete(c) } };
  doc.marks = marks;
  return doc;
}

function dragEvent(type, dataTransfer) {
  const e = new Event(type, { cancelable: true });
  if (dataTransfer !== undefined) e.dataTransfer = dataTransfer;
  return e;
}

test('a drag marks the page, a drop unmarks it and hands over its files', () => {
  const doc = fakeDocument();
  const taken = [];
  listenForDrops(doc, 'dragging', (files) => taken.push(files));
  const over = dragEvent('dragover');
  doc.dispatchEvent(over);
  assert.ok(over.defaultPrevented, 'the browser would open the files');
  assert.deepStrictEqual([...doc.marks], ['dragging']);
  doc.dispatchEvent(dragEvent('dragleave'));
  assert.deepStrictEqual([...doc.marks], []);

  const files = [{ name: 'level1.level' }, { name: 'ship.model' }];
  doc.dispatchEvent(dragEvent('dragover'));
  const drop = dragEvent('drop', { files });
  doc.dispatchEvent(drop);
  assert.ok(drop.defaultPrevented, 'the browser would open the files');
  assert.deepStrictEqual([...doc.marks], []);
  assert.deepStrictEqual(taken, [files]);
});

test('a drop that carries nothing to read is stopped and hands over nothing', () => {
  const doc = fakeDocument();
  const taken = [];
  listenForDrops(doc, 'dropping', (files) => taken.push(files));
  doc.dispatchEvent(dragEvent('dragover'));
  const drop = dragEvent('drop');
  doc.dispatchEvent(drop);
  assert.ok(drop.defaultPrevented);
  assert.deepStrictEqual([...doc.marks], []);
  assert.deepStrictEqual(taken, []);
});
