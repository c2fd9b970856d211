#!/usr/bin/env node
// Compiles the game's ink sources to story JSON with the ink compiler of the pinned inkjs
// package (tools/ink/package-lock.json). Every story is compiled with all visits counted, so the
// game can ask how often any knot or choice was seen.
//
//   node compile.js [--check] [FILE.ink ...]
//
// Without files: every .ink under content/Dialog/ and tests/fixtures/ink/, each to the .json
// beside it. --check writes nothing and fails when a committed .json differs from what its
// source compiles to.
"use strict";
const fs = require("fs");
const path = require("path");
const { Compiler, CompilerOptions } = require(path.join(__dirname, "node_modules", "inkjs", "dist", "ink-full.js"));

const root = path.resolve(__dirname, "..", "..");
const args = process.argv.slice(2);
const check = args.includes("--check");
let files = args.filter((a) => a !== "--check");
if (files.length === 0) {
  for (const dir of ["content/Dialog", "tests/fixtures/ink"]) {
    const full = path.join(root, dir);
    if (!fs.existsSync(full)) continue;
    for (const name of fs.readdirSync(full).sort()) {
      if (name.endsWith(".ink")) files.push(path.join(full, name));
    }
  }
}

// Sources may INCLUDE others from their own folder.
class FolderFiles {
  constructor(folder) { this.folder = folder; }
  ResolveInkFilename(name) { return path.resolve(this.folder, name); }
  LoadInkFileContents(file) { return fs.readFileSync(file, "utf8"); }
}

let failed = false;
for (const file of files) {
  const source = fs.readFileSync(file, "utf8");
  const problems = [];
  const options = new CompilerOptions(file, [], true, (message, type) => {
    if (type !== 0) problems.push(message);  // 0: the author's own TODO notes
  }, new FolderFiles(path.dirname(file)));
  let json = null;
  try {
    const story = new Compiler(source, options).Compile();
    json = story.ToJson() + "\n";
  } catch (e) {
    problems.push(e.message);
  }
  const rel = path.relative(root, file);
  if (problems.length > 0 || json === null) {
    process.stderr.write(`${rel}: does not compile\n  ${problems.join("\n  ")}\n`);
    failed = true;
    continue;
  }
  const out = file.replace(/\.ink$/, ".json");
  if (check) {
    const committed = fs.existsSync(out) ? fs.readFileSync(out, "utf8") : null;
    if (committed !== json) {
      process.stderr.write(`${path.relative(root, out)}: differs from what ${rel} compiles to; run tools/ink/compile.sh\n`);
      failed = true;
    }
  } else {
    fs.writeFileSync(out, json);
    process.stdout.write(`${path.relative(root, out)}\n`);
  }
}
process.exit(failed ? 1 : 0);
