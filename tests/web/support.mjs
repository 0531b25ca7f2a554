// What the web tests share: where the builds are, running a program as a user does, the
// exporter's pictures, and a headless Chromium that opens the page from disk and records what
// it asks for and what it reports.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import vm from 'node:vm';

import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// The builds under test: scripts/web's and scripts/test's, unless the environment names others.
export const webFolder = process.env.FERRODYN_WEB_DIR ?? path.join(root, 'build/web');
export const twin = path.join(webFolder, 'ferrodyn-state.js');
export const pageFile = path.join(webFolder, 'ferrodyn.html');
export const exporter =
  process.env.FERRODYN_EXPORT ?? path.join(root, 'build/default/tools/ferrodyn-export');

// Runs a program to its end: its status, stdout and stderr (all of it, as bytes read as UTF-8).
export function run(program, args) {
  return new Promise((resolve, reject) => {
    execFile(program, args, { maxBuffer: 64 << 20 }, (error, stdout, stderr) => {
      if (error && typeof error.code !== 'number') reject(error);
      else resolve({ status: error ? error.code : 0, stdout, stderr });
    });
  });
}

export const runTwin = (args) => run(process.execPath, [twin, ...args]);

// The twin as runTwin runs it, in this process: its script in a context of its own with a fresh
// instance of its WebAssembly, each run, as a new process has them; what is compiled once is
// only the script and the WebAssembly module, which a new process compiles anew (most of a run's
// time: this takes a tenth of it). Its command line comes as arguments, its lines of stdout and
// stderr go to print and printErr, and its status to quit, where its process.argv,
// console.log, console.warn and process.exitCode take them; so each must come out as the
// process's does, to the byte (the tests that spawn it check that too).
let twinScript;
let twinModule;
export function runTwinHere(args) {
  if (!twinScript) {
    const source = fs.readFileSync(twin, 'utf8');
    const marker = 'wasmBinaryFile="data:application/octet-stream;base64,';
    const start = source.indexOf(marker) + marker.length;
    if (start < marker.length) throw new Error(`${twin} carries no WebAssembly of its own`);
    twinModule = new WebAssembly.Module(Buffer.from(source.slice(start, source.indexOf('"', start)),
                                                    'base64'));
    twinScript = new vm.Script(source, { filename: twin });
  }
  return new Promise((resolve) => {
    const stdout = [];
    const stderr = [];
    const lines = (list) => list.map((line) => line + '\n').join('');
    let ended = false;
    const end = (status) => {
      if (ended) return;
      ended = true;
      resolve({ status, stdout: lines(stdout), stderr: lines(stderr) });
    };
    const Module = {
      arguments: args,
      print: (line) => stdout.push(line),
      printErr: (line) => stderr.push(line),
      instantiateWasm(imports, receive) {
        receive(new WebAssembly.Instance(twinModule, imports), twinModule);
        return {};
      },
      onExit: end,
      quit(status, thrown) {
        end(status);
        throw thrown;
      },
    };
    // The process as the script sees it: nothing it sets or listens to reaches this one's.
    const itsProcess = { argv: [process.execPath, twin], versions: process.versions, on() {} };
    const context = vm.createContext({
      Module, process: itsProcess, require: createRequire(twin), __dirname: path.dirname(twin),
      Buffer, console, WebAssembly, TextDecoder, performance, setTimeout, clearTimeout,
    });
    try {
      twinScript.runInContext(context);
    } catch (thrown) {
      if (!ended) throw thrown;  // an exit is thrown to unwind the program; anything else is a fault
    }
    if (!ended) throw new Error('the twin did not end');
  });
}
export const runExporter = (args) => run(exporter, args);

export function temporaryFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'ferrodyn-web-'));
}

// --- The browser ---

// Debian's Chromium, headless, with nothing of its own that reaches out; its scrollbars hidden
// (as headless Chromium's are), or taking room as a desktop browser's classic ones do.
export function launchChromium({ scrollbars = false } = {}) {
  return chromium.launch({
    executablePath: process.env.FERRODYN_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: false,
    ignoreDefaultArgs: scrollbars ? ['--hide-scrollbars'] : [],
    args: [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
    ],
  });
}

// A page of its own browser context, with what it requests and what it reports recorded:
// requests other than the page's own file are refused and listed in `requests`; console errors
// and uncaught exceptions are listed in `errors`. Its browser speaks English (navigator.language
// "en-US") whatever the machine's locale, unless options give another.
export const kDefaultViewport = { width: 1280, height: 900 };
export async function newPage(browser, options = {}) {
  const context = await browser.newContext({ viewport: kDefaultViewport,
                                             locale: 'en-US', ...options });
  const page = await context.newPage();
  const record = { page, context, requests: [], errors: [] };
  await context.route(
    (url) => url.protocol !== 'file:',
    (route) => {
      record.requests.push(route.request().url());
      return route.abort();
    },
  );
  page.on('request', (request) => {
    if (!request.url().startsWith(pathToFileURL(pageFile).href)) record.requests.push(request.url());
  });
  page.on('console', (message) => {
    if (message.type() === 'error') record.errors.push(message.text());
  });
  page.on('pageerror', (error) => record.errors.push(String(error)));
  return record;
}

export const pageUrl = (query = '') => pathToFileURL(pageFile).href + query;

// Opens the page and waits until the window has started, polling from here: a page whose clock
// a test has replaced has no timers of its own to wait with.
export async function openPage(page, query = '') {
  await page.goto(pageUrl(query));
  for (let i = 0; i < 600; ++i) {
    if (await page.evaluate(() => window.FerrodynPage?.opened === true)) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('the window did not start within 30 s');
}

// The bytes R, G, B, A of a canvas's pixels.
export async function canvasPixels(page, id) {
  const base64 = await page.evaluate((canvasId) => {
    const canvas = document.getElementById(canvasId);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  }, id);
  return Buffer.from(base64, 'base64');
}

// Decodes pictures in a page of its own, loaded from disk (a secure context, which
// ImageDecoder needs), without colour conversion: RGBA bytes as the file holds them.
export async function pictureDecoder(browser) {
  const folder = temporaryFolder();
  const blank = path.join(folder, 'decoder.html');
  fs.writeFileSync(blank, '<!doctype html><title>decoder</title>');
  const page = await browser.newPage();
  await page.goto(pathToFileURL(blank).href);
  // Frames of a picture file (one for a PNG, each frame as composed for a GIF).
  return async (bytes, type) => {
    const frames = await page.evaluate(
      async ({ base64, mime }) => {
        const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const decoder = new ImageDecoder({ data, type: mime, colorSpaceConversion: 'none',
                                           premultiplyAlpha: 'none' });
        await decoder.tracks.ready;
        const count = decoder.tracks.selectedTrack.frameCount;
        const result = [];
        for (let i = 0; i < count; ++i) {
          const { image } = await decoder.decode({ frameIndex: i });
          const canvas = new OffscreenCanvas(image.displayWidth, image.displayHeight);
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          image.close();
          const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
          let text = '';
          for (let j = 0; j < pixels.length; j += 0x8000)
            text += String.fromCharCode.apply(null, pixels.subarray(j, j + 0x8000));
          result.push({ width: canvas.width, height: canvas.height, base64: btoa(text) });
        }
        return result;
      },
      { base64: Buffer.from(bytes).toString('base64'), mime: type },
    );
    return frames.map((f) => ({ width: f.width, height: f.height,
                                pixels: Buffer.from(f.base64, 'base64') }));
  };
}

// The exporter's section, phasor and chart pictures, its window picture (the client area with
// the three) and its power-flow picture at a position ('startup' or an integer), as RGBA bytes;
// settings are further options (['--voltage', '58'], say).
export async function exportedPictures(decode, position, settings = []) {
  const folder = temporaryFolder();
  const result = await runExporter(
    ['png', '--position', String(position), '--out', folder, ...settings]);
  if (result.status !== 0) throw new Error('ferrodyn-export png failed: ' + result.stderr);
  const pictures = {};
  for (const name of ['section', 'phasor', 'chart', 'window', 'power']) {
    const [frame] = await decode(fs.readFileSync(path.join(folder, name + '.png')), 'image/png');
    pictures[name] = frame.pixels;
  }
  fs.rmSync(folder, { recursive: true });
  return pictures;
}

// The composed frames of the exporter's animation at a position over a number of ticks; extra
// options (--view, --from-tick) follow.
export async function exportedAnimation(decode, position, ticks, extra = []) {
  const folder = temporaryFolder();
  const file = path.join(folder, 'rotation.gif');
  const result = await runExporter(
    ['animation', '--position', String(position), '--ticks', String(ticks), '--out', file,
     ...extra]);
  if (result.status !== 0) throw new Error('ferrodyn-export animation failed: ' + result.stderr);
  const frames = await decode(fs.readFileSync(file), 'image/gif');
  fs.rmSync(folder, { recursive: true });
  return frames.map((f) => f.pixels);
}

// How many of two equal-sized pixel buffers' pixels differ: 0 when they are the same picture.
export function differingPixels(a, b) {
  if (a.length !== b.length) return Infinity;
  let count = 0;
  for (let i = 0; i < a.length; i += 4)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3])
      ++count;
  return count;
}

// The page as a screen reader finds it: Chromium's accessibility tree (CDP's
// Accessibility.getFullAXTree), its nodes that are not ignored, each with its role, name,
// description, value and properties (live, focusable, ...), and the id of its element if any.
// A slider's spoken value is its element's aria-valuetext, as valueText: the tree's own
// "valuetext" of a native range input is its number in this Chromium, whatever the page says.
export async function accessibilityTree(page) {
  const session = await page.context().newCDPSession(page);
  try {
    await session.send('DOM.getDocument', { depth: -1 });
    const tree = await session.send('Accessibility.getFullAXTree');
    const nodes = [];
    for (const node of tree.nodes) {
      if (node.ignored) continue;
      let id = '';
      let valueText;
      if (node.backendDOMNodeId) {
        const described = await session.send('DOM.describeNode',
                                             { backendNodeId: node.backendDOMNodeId });
        const attributes = described.node.attributes ?? [];
        for (let i = 0; i + 1 < attributes.length; i += 2) {
          if (attributes[i] === 'id') id = attributes[i + 1];
          if (attributes[i] === 'aria-valuetext') valueText = attributes[i + 1];
        }
      }
      const properties = {};
      for (const property of node.properties ?? []) properties[property.name] = property.value.value;
      nodes.push({ id, role: node.role?.value ?? '', name: node.name?.value ?? '',
                   description: node.description?.value ?? '', value: node.value?.value,
                   valueText, properties });
    }
    return nodes;
  } finally {
    await session.detach();
  }
}
