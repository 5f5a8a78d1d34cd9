#!/usr/bin/env node
// Writes Debian's JSZip (node-jszip, CommonJS under /usr/share/nodejs) as one
// browser script that sets window.JSZip, for the studio page to inline: the
// Debian package carries no browser bundle, and the page fetches nothing.
// Usage: node jszip_for_page.js OUTPUT   (written beside OUTPUT, then renamed)
"use strict";
const fs = require("fs");
const path = require("path");

const NODE_MODULES = "/usr/share/nodejs";
// Node's streams are not in a page; JSZip's support check takes a throw as "none".
const ABSENT = new Set(["readable-stream", "stream"]);

const modules = new Map(); // file -> {id, deps: {request: id or -1}}
const order = [];

function packageOf(file) {
  for (let dir = path.dirname(file); dir.startsWith(NODE_MODULES + "/"); dir = path.dirname(dir)) {
    const manifest = path.join(dir, "package.json");
    if (fs.existsSync(manifest)) return { dir, json: JSON.parse(fs.readFileSync(manifest, "utf8")) };
  }
  return null;
}

function asFile(candidate) {
  for (const c of [candidate, candidate + ".js", path.join(candidate, "index.js")]) {
    if (fs.existsSync(c) && fs.statSync(c).isFile()) return c;
  }
  return null;
}

// A package's "browser" map, as bundlers read it: a file in place of another, or false.
function browserSwap(pkg, file) {
  const map = pkg && typeof pkg.json.browser === "object" ? pkg.json.browser : {};
  for (const [from, to] of Object.entries(map)) {
    if (from.startsWith(".") && asFile(path.join(pkg.dir, from)) === file) {
      if (to === false) return false;
      const swapped = asFile(path.join(pkg.dir, to));
      if (swapped) return swapped; // jszip's own entry names a dist file it does not ship
    }
  }
  return file;
}

function resolve(request, fromFile) {
  if (ABSENT.has(request)) return null;
  const pkg = packageOf(fromFile);
  if (!request.startsWith(".") && pkg && typeof pkg.json.browser === "object" &&
      typeof pkg.json.browser[request] === "string") {
    const mapped = pkg.json.browser[request];
    const mappedFile = asFile(path.join(pkg.dir, mapped));
    if (mappedFile) return mappedFile;
  }
  let file;
  if (request.startsWith(".")) {
    file = asFile(path.resolve(path.dirname(fromFile), request));
  } else {
    const dir = path.join(NODE_MODULES, request);
    const manifest = path.join(dir, "package.json");
    const main = fs.existsSync(manifest) ? JSON.parse(fs.readFileSync(manifest, "utf8")).main : null;
    file = asFile(path.join(dir, main || "index.js"));
  }
  if (!file) throw new Error(`${fromFile}: cannot find ${request}`);
  return browserSwap(packageOf(file), file);
}

function add(file) {
  if (modules.has(file)) return modules.get(file).id;
  const entry = { id: order.length, deps: {} };
  modules.set(file, entry);
  order.push(file);
  const source = fs.readFileSync(file, "utf8");
  const code = source.replace(/^\s*\/\/.*$/gm, ""); // requires named in comments are not made
  for (const m of code.matchAll(/require\(\s*["']([^"']+)["']\s*\)/g)) {
    const target = resolve(m[1], file);
    entry.deps[m[1]] = target === null || target === false ? -1 : add(target);
  }
  return entry.id;
}

// Empty lines dropped (the page has a size budget); comments stay, the
// licence notices among them.
function slim(source) {
  return source.split("\n").filter((line) => line.trim() !== "").join("\n");
}

const out = process.argv[2];
if (!out) {
  console.error("usage: jszip_for_page.js OUTPUT");
  process.exit(2);
}
const root = add(path.join(NODE_MODULES, "jszip", "lib", "index.js"));
let text = "// JSZip " + JSON.parse(fs.readFileSync(path.join(NODE_MODULES, "jszip", "package.json"))).version +
  " and what it needs, from Debian's node packages (MIT licences; see /usr/share/doc).\n" +
  "(function () {\nvar global = self;\nvar factories = [\n";
for (const file of order) {
  const { deps } = modules.get(file);
  text += `// ${path.relative(NODE_MODULES, file)}\n[function (require, module, exports) {\n` +
    slim(fs.readFileSync(file, "utf8")) + `\n}, ${JSON.stringify(deps)}],\n`;
}
text += `];
var cache = [];
function load(id) {
  if (cache[id]) return cache[id].exports;
  var module = (cache[id] = { exports: {} });
  var deps = factories[id][1];
  factories[id][0].call(module.exports, function (request) {
    var dep = deps[request];
    if (dep === undefined || dep < 0) throw new Error("not in a page: " + request);
    return load(dep);
  }, module, module.exports);
  return module.exports;
}
self.JSZip = load(${root});
})();
`;
if (text.includes("</script")) throw new Error("the bundle holds </script");
fs.writeFileSync(out + ".part", text);
fs.renameSync(out + ".part", out);
