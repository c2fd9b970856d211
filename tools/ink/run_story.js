#!/usr/bin/env node
// Plays a compiled story with the reference runtime (inkjs) and prints a transcript: every line
// with its tags, every set of choices, every external call and error, and at the end the visit
// counts, turn index and global variables. The C++ story tests print the same transcript from
// our own runtime and compare the two.
//
//   node run_story.js CONFIG.json
//
// CONFIG: {"story": "story.json", "seed": 7, "fallbacks": true,
//          "externals": {"giveItem": null, "hasItem": true},   // bound names and what they return
//          "runs": [{"path": "Knot", "script": [0, "save", 1]}]}
// A run starts at "path" (or where the story stands when absent) and plays on; at each set of
// choices it takes the next script entry: a number n (choice n modulo the number offered), or
// "save" (the state goes to JSON and into a fresh story, which plays on). "saveEveryLine": true does the same after every line.
"use strict";
const fs = require("fs");
const path = require("path");
const { Story } = require(path.join(__dirname, "node_modules", "inkjs", "dist", "ink-full.js"));

const config = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const storyText = fs.readFileSync(config.story, "utf8").replace(/^\uFEFF/, "");
const out = [];

function formatValue(v) {
  if (typeof v === "string") return JSON.stringify(v);
  if (typeof v === "boolean" || typeof v === "number") return String(v);
  if (v === null || v === undefined) return "null";
  return JSON.stringify(String(v));
}

function makeStory(stateJson) {
  const story = new Story(storyText);
  story.allowExternalFunctionFallbacks = !!config.fallbacks;
  story.onError = (message, type) => out.push(`error ${type === 2 ? "Error" : type === 1 ? "Warning" : "Author"}`);
  for (const [name, result] of Object.entries(config.externals || {})) {
    story.BindExternalFunctionGeneral(name, (args) => {
      out.push(`call ${name}(${args.map(formatValue).join(", ")})`);
      return result === null ? undefined : result;
    }, false);
  }
  if (stateJson !== undefined) story.state.LoadJson(stateJson);
  else story.state.storySeed = config.seed || 0;
  return story;
}

function roundTrip(story) {
  return makeStory(story.state.ToJson());
}

function printLine(story, text) {
  out.push(`line ${JSON.stringify(text)}`);
  const tags = story.currentTags || [];
  if (tags.length > 0) out.push(`tags ${JSON.stringify(tags)}`);
}

function printChoices(story) {
  story.currentChoices.forEach((c) => {
    const tags = c.tags && c.tags.length > 0 ? ` tags ${JSON.stringify(c.tags)}` : "";
    out.push(`choice ${c.index} ${JSON.stringify(c.text)} -> ${c.pathStringOnChoice}${tags}`);
  });
}

// "stateIn": start from a saved state file; "stateOut": write the final state to a file.
let story = config.stateIn ? makeStory(fs.readFileSync(config.stateIn, "utf8")) : makeStory();
for (const run of config.runs || []) {
  if (run.path !== undefined) {
    out.push(`> path ${run.path}`);
    story.ChoosePathString(run.path);
  }
  const script = (run.script || []).slice();
  for (let guard = 0; guard < 10000; guard++) {
    while (story.canContinue) {
      const text = story.Continue();
      printLine(story, text);
      if (config.saveEveryLine) story = roundTrip(story);
    }
    if (story.currentChoices.length === 0) {
      out.push("end");
      break;
    }
    printChoices(story);
    if (script.length === 0) {
      out.push("stop");
      break;
    }
    const step = script.shift();
    if (step === "save") {
      out.push("> save");
      story = roundTrip(story);
      continue;
    }
    const index = step % story.currentChoices.length;
    out.push(`> choose ${index}`);
    story.ChooseChoiceIndex(index);
  }
}

if (config.stateOut) fs.writeFileSync(config.stateOut, story.state.ToJson());
const state = JSON.parse(story.state.ToJson());
const visits = Object.keys(state.visitCounts).sort().map((k) => `${k}=${state.visitCounts[k]}`);
out.push(["visits", ...visits].join(" "));
out.push(`turn ${state.turnIdx}`);
const names = Array.from(story.variablesState._defaultGlobalVariables.keys()).sort();
const vars = names.map((n) => `${n}=${formatValue(story.variablesState.$(n))}`);
out.push(["variables", ...vars].join(" "));
process.stdout.write(out.join("\n") + "\n");
