// What the page's test files share: one headless Chromium for each file, the exporter's
// pictures at a position (kept once made), and opening the page with what it requests and reports
// checked. Importing this registers the hooks that start and close the browser.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';

import {
  canvasPixels, differingPixels, exportedPictures, kDefaultViewport, launchChromium, newPage,
  openPage, pictureDecoder,
} from './support.mjs';

export const kViews = ['section', 'phasor', 'chart'];

export let browser;
export let decode;
const exported = new Map();  // position -> the exporter's pictures
// A second Chromium, started when a test first asks for it, whose scrollbars take room as a
// desktop browser's classic ones do (the first hides them, as headless Chromium does).
let scrollbarBrowser;

before(async () => {
  browser = await launchChromium();
  decode = await pictureDecoder(browser);
});
after(() => Promise.all([browser?.close(), scrollbarBrowser?.close()]));  // the kept tab too

export async function exportedAt(position) {
  const key = String(position);
  if (!exported.has(key)) exported.set(key, await exportedPictures(decode, key));
  return exported.get(key);
}

export async function assertViewShows(page, view, position) {
  const expected = (await exportedAt(position))[view];
  const shown = await canvasPixels(page, view);
  assert.equal(differingPixels(shown, expected), 0,
               `the ${view} canvas differs from the exporter's picture at ${position}`);
}

// A decoded screenshot of a picture enlarged n times, shrunk back: each n x n square's pixel, or
// 0, 0, 0, 0 (no picture's pixel) where the square is not all one colour.
export function shrunk({ width, height, pixels }, n) {
  const kept = [];
  const pixel = (x, y) => pixels.readUInt32BE((y * width + x) * 4);
  for (let y = 0; y < height; y += n) {
    for (let x = 0; x < width; x += n) {
      let uniform = true;
      for (let dy = 0; dy < n; ++dy)
        for (let dx = 0; dx < n; ++dx) uniform &&= pixel(x + dx, y + dy) === pixel(x, y);
      kept.push(uniform ? pixel(x, y) : 0);
    }
  }
  const bytes = Buffer.alloc(kept.length * 4);
  kept.forEach((value, i) => bytes.writeUInt32BE(value, i * 4));
  return bytes;
}

// A screenshot of the whole page in device pixels, decoded; cut(selector) gives the part under
// an element's box.
export async function screenShot(page) {
  const [whole] = await decode(await page.screenshot({ fullPage: true }), 'image/png');
  const cut = async (selector) => {
    const box = await page.evaluate((s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return [r.left + scrollX, r.top + scrollY, r.width, r.height].map(
        (v) => Math.round(v * devicePixelRatio));
    }, selector);
    const pixels = Buffer.alloc(box[2] * box[3] * 4);
    for (let y = 0; y < box[3]; ++y) {
      const start = ((box[1] + y) * whole.width + box[0]) * 4;
      whole.pixels.copy(pixels, y * box[2] * 4, start, start + box[2] * 4);
    }
    return { width: box[2], height: box[3], pixels };
  };
  return { cut };
}

export async function assertViewsShow(page, position) {
  for (const view of kViews) await assertViewShows(page, view, position);
}

// Opens a page, runs body(page, record), then checks nothing left the page and the console
// holds exactly the errors expected.
// The page shows the window's exact pixels (pixels=exact), which the exporter's png writes,
// unless sharp is asked for: then as it opens by default.
export const exactLink = (query) => (/[?&]pixels=/.test(query) ? query
                              : query === '' ? '?pixels=exact' : query + '&pixels=exact');

// With scrollbars, in the Chromium whose scrollbars take room.
//
// A test that asks for no browser context of its own (no options, clock or scrollbars) opens the
// page in the tab the last such test left, as a user opening a link in the same tab: a document
// of its own, nothing of the last one's kept (the page stores nothing, and the tab's size,
// permissions, pointer and records are put back). A new context costs a renderer process of its
// own, which takes as much processor time again as opening the page, and the tests open the
// page a few hundred times. A test that fails leaves its tab to be closed.
let kept;
async function tabFor(options, clock, scrollbars) {
  if (scrollbars) scrollbarBrowser ??= await launchChromium({ scrollbars });
  if (clock || scrollbars || Object.keys(options).length > 0)
    return { record: await newPage(scrollbars ? scrollbarBrowser : browser, options), own: true };
  if (kept) {
    const record = kept;
    kept = undefined;
    record.requests = [];
    record.errors = [];
    await record.context.clearPermissions();
    await record.page.setViewportSize(kDefaultViewport);
    await record.page.mouse.move(-1, -1);  // over nothing: no element hovered
    return { record, own: false };
  }
  return { record: await newPage(browser), own: false };
}

export async function withPage(query, body, { expectedErrors = [], options = {}, clock = false,
                                              sharp = false, scrollbars = false } = {}) {
  const { record, own } = await tabFor(options, clock, scrollbars);
  let passed = false;
  try {
    if (clock) await record.context.clock.install({ time: 0 });
    await openPage(record.page, sharp ? query : exactLink(query));
    await body(record.page, record);
    assert.deepEqual(record.requests, [], 'requests left the page');
    assert.deepEqual(record.errors, expectedErrors, 'console errors');
    passed = true;
  } finally {
    if (!own && passed && record.page.context().pages().length === 1) kept = record;
    else await record.context.close();
  }
}

export const slider = (page) =>
  page.evaluate(() => Number(document.getElementById('slip').value));
export const handlerRuns = (page, name) =>
  page.evaluate((n) => FerrodynPage.timings[n].length, name);
export const frameCounter = (page) => page.evaluate(() => FerrodynPage.frameCounter());
export const buttonEnabled = (page) => page.isEnabled('#start-rotation');

export async function press(page, keys) {
  await page.focus('#slip');
  for (const key of keys) await page.keyboard.press(key);
}


// Which of the page's elements lie outside the first screen (or take no room): none of them
// should, where they are listed for a screen. (A picture is scaled a millionth larger than it
// fits: a hundredth of a pixel is allowed.)
export const outsideFirstScreen = (page, ids) => page.evaluate((list) => list.filter((id) => {
  const r = document.getElementById(id).getBoundingClientRect();
  return r.height === 0 || r.top < 0 || r.bottom > innerHeight + 0.01 || r.left < 0 ||
         r.right > document.documentElement.clientWidth + 0.01;
}), ids);
export const scrollsSideways = (page) => page.evaluate(() => document.documentElement.scrollWidth >
                                                      document.documentElement.clientWidth);


// Which of the elements ids name show on the screen: each whose centre is its own (or its
// content's) pixel, not another's above it, nor clipped away, nor out of the viewport.
export const onScreen = (page, ids) => page.evaluate((list) => list.filter((id) => {
  const element = document.getElementById(id);
  const r = element.getBoundingClientRect();
  const x = (r.left + r.right) / 2;
  const y = (r.top + r.bottom) / 2;
  if (r.width < 2 || r.height < 2 || x >= innerWidth || y >= innerHeight) return false;
  const top = document.elementFromPoint(x, y);
  return top !== null && element.contains(top);
}), ids);

// The box around some elements, in CSS pixels: [left, top, right, bottom].
export const boxAround = (page, ids) => page.evaluate((list) => {
  const rects = list.map((id) => document.getElementById(id).getBoundingClientRect());
  return [Math.min(...rects.map((r) => r.left)), Math.min(...rects.map((r) => r.top)),
          Math.max(...rects.map((r) => r.right)), Math.max(...rects.map((r) => r.bottom))];
}, ids);

// The views and controls the page can show, for what shows in a layout of its own.
export const kShowable = ['section', 'phasor', 'chart', 'slip', 'start-rotation', 'power',
                   'animation-controls', 'picture-controls', 'readouts', 'settings', 'load',
                   'about-pictures-button', 'leave-presentation'];

// Asserts that the box [left, top, right, bottom] of a view sized size (picture pixels) at a
// sharp scale fills a frame of width x height CSS pixels (at a device pixel ratio of 1): inside
// it (within the hair a picture is scaled larger), centred, and as wide or as high as it within
// the scale's step of 1/50.
export function assertFills(box, size, width, height) {
  const [left, top, right, bottom] = box;
  assert.ok(left >= 0 && top >= 0 && right <= width + 0.01 && bottom <= height + 0.01,
            `the view at ${box} overflows its frame of ${width} x ${height}`);
  assert.ok(width - (right - left) <= size[0] / 50 + 1 || height - (bottom - top) <= size[1] / 50 + 1,
            `the view at ${box} does not fill its frame of ${width} x ${height}`);
  assert.ok(Math.abs(left - (width - right)) <= 1.5 && Math.abs(top - (height - bottom)) <= 1.5,
            `the view at ${box} is not centred in its frame`);
}

// The exporter's pictures drawn sharp at a scale, at a position and settings.
export const exportedSharp = (position, scale, settings = []) =>
  exportedPictures(decode, position, [...settings, '--sharp', '--scale', String(scale)]);

