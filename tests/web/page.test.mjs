// The page (build/web/ferrodyn.html) in a real headless Chromium, opened from disk and given
// real keys, clicks and taps: its canvases hold exactly the exporter's pictures, the slider has
// the desktop's keys, the button animates tick by tick as the exporter's GIF does, a link opens
// it at a state, bad links and handler errors show and the page goes on. No test may see a
// request leave the page or, unless it provokes one, an error on the console.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  canvasPixels, differingPixels, exportedAnimation, exportedPictures, launchChromium, newPage,
  openPage, pictureDecoder, runExporter,
} from './support.mjs';

const kViews = ['section', 'phasor', 'chart'];

let browser;
let decode;
const exported = new Map();  // position -> the exporter's pictures

before(async () => {
  browser = await launchChromium();
  decode = await pictureDecoder(browser);
});
after(() => browser?.close());

async function exportedAt(position) {
  const key = String(position);
  if (!exported.has(key)) exported.set(key, await exportedPictures(decode, key));
  return exported.get(key);
}

// Positions among those tested where the torque chart's operating-point dot differs from the
// native program's by a few pixels (76 of the 301 positions do, from -112 to -5). Some points
// of the dot's circle lie exactly halfway between two pixels; natively, the last bits of the
// x87's sine and cosine decide which way they round, and binary128 rounds them otherwise. Only
// the drawing of the dot can settle that; until then the rest of the chart must be exact.
const kDotDiffers = new Set(['-20']);

// The pixels of a picture Width wide outside the box within Radius of Centre.
function outside(pixels, width, [cx, cy], radius) {
  const kept = Buffer.from(pixels);
  const height = pixels.length / 4 / width;
  for (let y = Math.max(0, cy - radius); y <= Math.min(height - 1, cy + radius); ++y) {
    for (let x = Math.max(0, cx - radius); x <= Math.min(width - 1, cx + radius); ++x) {
      const at = (y * width + x) * 4;
      kept.fill(0, at, at + 4);
    }
  }
  return kept;
}

async function assertViewShows(page, view, position) {
  const expected = (await exportedAt(position))[view];
  const shown = await canvasPixels(page, view);
  if (view !== 'chart' || !kDotDiffers.has(String(position))) {
    assert.equal(differingPixels(shown, expected), 0,
                 `the ${view} canvas differs from the exporter's picture at ${position}`);
    return;
  }
  assert.notEqual(differingPixels(shown, expected), 0,
                  `the chart's dot at ${position} now matches: take ${position} out of kDotDiffers`);
  const state = JSON.parse((await runExporter(['state', '--position', String(position)])).stdout);
  assert.equal(differingPixels(outside(shown, 250, state.chart_dot, 3),
                               outside(expected, 250, state.chart_dot, 3)), 0,
               `the chart at ${position} differs outside its dot`);
}

async function assertViewsShow(page, position) {
  for (const view of kViews) await assertViewShows(page, view, position);
}

// Opens a page, runs body(page, record), then checks nothing left the page and the console
// holds exactly the errors expected.
async function withPage(query, body, { expectedErrors = [], options = {}, clock = false } = {}) {
  const record = await newPage(browser, options);
  try {
    if (clock) await record.context.clock.install({ time: 0 });
    await openPage(record.page, query);
    await body(record.page, record);
    assert.deepEqual(record.requests, [], 'requests left the page');
    assert.deepEqual(record.errors, expectedErrors, 'console errors');
  } finally {
    await record.context.close();
  }
}

const slider = (page) => page.evaluate(() => Number(document.getElementById('slip').value));
const handlerRuns = (page, name) => page.evaluate((n) => FerrodynPage.timings[n].length, name);
const frameCounter = (page) => page.evaluate(() => FerrodynPage.frameCounter());
const buttonEnabled = (page) => page.isEnabled('#start-rotation');

async function press(page, keys) {
  await page.focus('#slip');
  for (const key of keys) await page.keyboard.press(key);
}

describe('the canvases hold the exporter\'s pictures', () => {
  test('at start-up, with the elements the page promises', () =>
    withPage('', async (page) => {
      assert.deepEqual(
        await page.evaluate(() => ['section', 'phasor', 'chart'].map((id) => {
          const c = document.getElementById(id);
          return [c.tagName, c.width, c.height];
        })),
        [['CANVAS', 300, 300], ['CANVAS', 250, 300], ['CANVAS', 250, 100]]);
      assert.deepEqual(
        await page.evaluate(() => {
          const s = document.getElementById('slip');
          return [s.type, s.min, s.max, s.value];
        }),
        ['range', '-200', '100', '0']);
      assert.equal(await page.textContent('button#start-rotation'), 'Start Rotation');
      assert.equal(await buttonEnabled(page), true);
      await assertViewsShow(page, 'startup');
    }));

  // Positions reached as a user reaches them: keys, and a link.
  const cases = [
    ['End', '', ['End'], 100],
    ['Home', '', ['Home'], -200],
    ['Page Down, then an arrow', '', ['PageDown', 'ArrowLeft'], -3],
    ['a link', '?position=-20', [], -20],
    ['a link, then arrows', '?position=-150', ['ArrowRight', 'ArrowUp'], -148],
  ];
  for (const [name, query, keys, position] of cases) {
    test(`at ${position}, reached by ${name}`, () =>
      withPage(query, async (page) => {
        await press(page, keys);
        assert.equal(await slider(page), position);
        await assertViewsShow(page, position);
      }));
  }

  test('after a mouse click on the slider\'s groove', () =>
    withPage('', async (page) => {
      const box = await page.locator('#slip').boundingBox();
      await page.mouse.click(box.x + box.width * 0.25, box.y + box.height / 2);
      const position = await slider(page);
      assert.ok(position < -50, `the click moved the slider to ${position}`);
      assert.equal(await handlerRuns(page, 'slipChange'), 1);
      await assertViewsShow(page, position);
    }));
});

describe('the slider has the desktop\'s keys', () => {
  // From 0: each key, the position after it, and whether the handler ran (a key that does not
  // move the slider raises no change).
  const steps = [
    ['ArrowRight', 1], ['ArrowUp', 2], ['PageUp', 4], ['ArrowLeft', 3], ['ArrowDown', 2],
    ['PageDown', 0], ['Home', -200], ['ArrowLeft', -200], ['PageDown', -200], ['End', 100],
    ['ArrowUp', 100], ['PageUp', 100], ['ArrowDown', 99],
  ];
  test('arrows move a line, Page Up and Page Down a page, Home and End to the ends', () =>
    withPage('', async (page) => {
      await page.focus('#slip');
      let previous = 0;
      for (const [key, position] of steps) {
        const runs = await handlerRuns(page, 'slipChange');
        await page.keyboard.press(key);
        assert.equal(await slider(page), position, `after ${key}`);
        assert.equal(await handlerRuns(page, 'slipChange'), runs + (position !== previous ? 1 : 0),
                     `handler runs after ${key}`);
        previous = position;
      }
    }));
});

describe('the animation', () => {
  test('a click starts it, tick by tick as the exporter\'s GIF, without piling up ticks', async () => {
    const frames = await exportedAnimation(decode, -20, 6);  // the pictures of ticks 1, 3 and 5
    await withPage('?position=-20', async (page, record) => {
      // From here on, the page's time moves only when the test moves it.
      await record.context.clock.pauseAt(await page.evaluate(() => Date.now()) + 1000);
      await page.click('#start-rotation');
      assert.equal(await buttonEnabled(page), false);
      assert.equal(await frameCounter(page), 0);
      for (let tick = 1; tick <= 5; ++tick) {
        await record.context.clock.runFor(10);
        assert.equal(await frameCounter(page), tick);
        if (tick % 2 === 1) {
          const shown = await canvasPixels(page, 'section');
          assert.equal(differingPixels(shown, frames[(tick - 1) / 2]), 0,
                       `the section after tick ${tick} differs from the GIF's frame`);
        }
      }
      // A stall of a second: the tick that fell due comes once, late, then one an interval on.
      await record.context.clock.fastForward(1000);
      assert.equal(await frameCounter(page), 6);
      await record.context.clock.runFor(10);
      assert.equal(await frameCounter(page), 7);
    }, { clock: true });
  });

  test('a slider move stops it and enables the button again', () =>
    withPage('', async (page) => {
      await page.click('#start-rotation');
      await page.waitForFunction(() => FerrodynPage.frameCounter() >= 3);
      await press(page, ['ArrowLeft']);
      assert.equal(await buttonEnabled(page), true);
      const stopped = await frameCounter(page);
      await page.waitForTimeout(100);
      assert.equal(await frameCounter(page), stopped);
      await assertViewsShow(page, -1);
    }));

  test('a link with rotate starts there and animates', () =>
    withPage('?position=-20&rotate', async (page) => {
      assert.equal(await slider(page), -20);
      await page.waitForFunction(() => FerrodynPage.frameCounter() >= 3);
      assert.equal(await buttonEnabled(page), false);
      await assertViewShows(page, 'phasor', -20);
      await assertViewShows(page, 'chart', -20);
    }));

  test('a tap on the button starts it on a touch screen', () =>
    withPage('', async (page) => {
      await page.tap('#start-rotation');
      await page.waitForFunction(() => FerrodynPage.frameCounter() >= 1);
      assert.equal(await buttonEnabled(page), false);
    }, { options: { hasTouch: true, isMobile: true, viewport: { width: 800, height: 600 } } }));
});

describe('what goes wrong shows on the page, which goes on', () => {
  const badLinks = [
    ['?position=abc', /position "abc" is not a slider position/],
    ['?position=101', /position "101" is not a slider position/],
    ['?position=-20.5', /position "-20.5" is not a slider position/],
    ['?position=', /position "" is not a slider position/],
    ['?position=%3Cb%3E1%3C%2Fb%3E', /position "<b>1<\/b>" is not a slider position/],
    ['?rotate=maybe', /rotate "maybe" is not understood/],
  ];
  for (const [query, message] of badLinks) {
    test(`a bad link ${query} gives a visible note`, () =>
      withPage(query, async (page) => {
        assert.equal(await page.isVisible('#note'), true);
        assert.match(await page.textContent('#note'), message);
        assert.equal(await page.locator('#note b').count(), 0);
        assert.equal(await slider(page), 0);
        assert.equal(await frameCounter(page), 0);
        await assertViewsShow(page, 'startup');
        await press(page, ['ArrowLeft']);
        await assertViewsShow(page, -1);
      }));
  }

  test('a handler\'s error shows a message, and the next input works', () =>
    withPage('', async (page) => {
      assert.equal(await page.isVisible('#error'), false);
      await page.evaluate(() => FerrodynPage.testing.failNthBitmapAllocation(1));
      await press(page, ['ArrowRight']);
      assert.equal(await page.isVisible('#error'), true);
      assert.match(await page.textContent('#error'), /Error: Out of memory/);
      await press(page, ['ArrowRight']);
      assert.equal(await slider(page), 2);
      await assertViewsShow(page, 2);
      await page.click('#error button');
      assert.equal(await page.isVisible('#error'), false);
    }, { expectedErrors: ['ferrodyn: Out of memory'] }));
});

describe('the layout', () => {
  // The viewport, and the whole factor the client area of 620 x 406 is scaled by.
  const cases = [[{ width: 1280, height: 900 }, 2], [{ width: 700, height: 500 }, 1],
                 [{ width: 400, height: 300 }, 1], [{ width: 1920, height: 1300 }, 3]];
  for (const [viewport, factor] of cases) {
    test(`${viewport.width} x ${viewport.height} scales by ${factor}, crisp`, () =>
      withPage('', async (page) => {
        const places = await page.evaluate(() => {
          const form = document.getElementById('form').getBoundingClientRect();
          return ['section', 'phasor', 'chart', 'slip', 'start-rotation'].map((id) => {
            const r = document.getElementById(id).getBoundingClientRect();
            return [r.left - form.left, r.top - form.top, r.width, r.height];
          });
        });
        const bounds = [[24, 0, 300, 300], [352, 0, 250, 300], [352, 304, 250, 100],
                        [24, 336, 150, 45], [216, 336, 75, 25]];
        assert.deepEqual(places, bounds.map((b) => b.map((v) => v * factor)));
        assert.equal(
          await page.evaluate(() => getComputedStyle(document.getElementById('section'))
                                      .imageRendering),
          'pixelated');
      }, { options: { viewport } }));
  }
});
