// The page (build/web/ferrodyn.html) in a real headless Chromium, opened from disk and given
// real keys, clicks and taps: its canvases hold exactly the exporter's pictures, the slider has
// the desktop's keys, the button animates tick by tick as the exporter's GIF does, a link opens
// it at a state, bad links and handler errors show and the page goes on, and the readouts and
// the legend beside or below the window say what the desktop's panel says. No test may see a
// request leave the page or, unless it provokes one, an error on the console. How the page fits
// screens of every size is screens.test.mjs's.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';

import {
  assertFills, assertViewShows, assertViewsShow, boxAround, buttonEnabled, decode, exactLink,
  exportedAt, exportedSharp, frameCounter, handlerRuns, kShowable, kViews, onScreen, press,
  screenShot, scrollsSideways, shrunk, slider, withPage,
} from './pagesupport.mjs';
import {
  accessibilityTree, canvasPixels, differingPixels, exportedAnimation, exportedPictures, pageUrl,
  runExporter, runTwin,
} from './support.mjs';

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
    ['?view=sideways', /view "sideways" is not understood/],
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

describe('the readouts and the legend', () => {
  // The readouts worked out by hand from the machine's circuit, I2 = -U / (0.04/s + 0.2j),
  // I1 = -I2 - j, U = 2, and the torque curve T/Tb = 2 / (s/0.2 + 0.2/s), worded as the desktop
  // words them.
  const kByHand = new Map([
    // s = 0: only the magnetising current -j flows.
    ['startup', ['s = 0.000', 'n/n<sub>s</sub> = 1.000 · 3000 rpm', 'synchronous',
                 'T/T<sub>b</sub> = 0.000', '|I<sub>1</sub>| = 1.00', '|I<sub>2</sub>| = 0.00',
                 'cos φ<sub>1</sub> = 0.000']],
    // s = 0.2, the breakdown slip: I2 = -5 + 5j, I1 = 5 - 6j, T = Tb.
    [-20, ['s = 0.200', 'n/n<sub>s</sub> = 0.800 · 2400 rpm', 'motor', 'T/T<sub>b</sub> = 1.000',
           '|I<sub>1</sub>| = 7.81', '|I<sub>2</sub>| = 7.07', 'cos φ<sub>1</sub> = 0.640']],
    // s = -0.5: I2 = -2 / (-0.08 + 0.2j) = 3.448 + 8.621j, I1 = -3.448 - 9.621j,
    // T/Tb = 2 / (-2.5 - 0.4).
    [50, ['s = −0.500', 'n/n<sub>s</sub> = 1.500 · 4500 rpm', 'generator',
          'T/T<sub>b</sub> = −0.690', '|I<sub>1</sub>| = 10.22', '|I<sub>2</sub>| = 9.28',
          'cos φ<sub>1</sub> = −0.337']],
  ]);

  // The items of a list as the page shows them, marked up again: text as it stands, a sub
  // element as <sub>...</sub>. Any other element shows up by its tag, so the comparison fails.
  const shownItems = (page, id) => page.evaluate((listId) => {
    const markup = (node) => {
      if (node.nodeType === Node.TEXT_NODE) return node.data;
      const inner = [...node.childNodes].map(markup).join('');
      if (node.tagName === 'SUB') return '<sub>' + inner + '</sub>';
      if (node.tagName === 'SPAN' && !node.className) return inner;
      return '<' + node.tagName.toLowerCase() + ' class="' + node.className + '">' + inner;
    };
    return [...document.getElementById(listId).children].map(
      (item) => [...item.childNodes].filter((n) => n.className !== 'swatch').map(markup).join(''));
  }, id);
  const windowsReadouts = (page) => page.evaluate(() => FerrodynPage.testing.readoutTexts());

  // Records what the readouts say at the end of each of the slider's key and input events,
  // before anything else runs; readInEvents gives the records.
  const recordReadoutsInEvents = (page) => page.evaluate(() => {
    window.readInEvents = [];
    const record = () => window.readInEvents.push(
      [...document.querySelectorAll('#readouts li')].map((item) => item.textContent));
    const slider = document.getElementById('slip');
    for (const type of ['keydown', 'input']) slider.addEventListener(type, record);
  });
  const readInEvents = (page) => page.evaluate(() => window.readInEvents);
  const shownText = (page) => page.locator('#readouts li').allTextContents();

  // Each readout's numbers: the twin's state, and how the page writes it (after the '=').
  function assertNumbersMatch(shown, state) {
    const expected = [[state.slip], [state.readouts.speed, state.readouts.rpm], [],
                      [state.readouts.torque], [state.readouts.stator_current],
                      [state.readouts.rotor_current], [state.readouts.power_factor]];
    shown.forEach((text, i) => {
      const written = (text.split('=')[1] ?? '').replaceAll('−', '-').match(/-?[0-9.]+/g) ?? [];
      assert.equal(written.length, expected[i].length, `numbers in "${text}"`);
      written.forEach((number, j) => {
        const decimals = number.split('.')[1]?.length ?? 0;
        assert.ok(Math.abs(Number(number) - expected[i][j]) <= 0.5 * 10 ** -decimals + 1e-12,
                  `"${text}" for ${expected[i][j]}`);
      });
    });
  }

  // Positions reached as a user reaches them: none (start-up), a link, keys.
  const cases = [
    ['at start-up', '', [], 'startup'],
    ['at -20, by a link', '?position=-20', [], -20],
    ['at 50, by a link', '?position=50', [], 50],
    ['at -3, by keys', '', ['PageDown', 'ArrowLeft'], -3],
    ['at -199, by keys', '', ['Home', 'ArrowRight'], -199],
  ];
  for (const [name, query, keys, position] of cases) {
    test(`${name}: the window's readouts, as real text`, () =>
      withPage(query, async (page) => {
        await recordReadoutsInEvents(page);
        await press(page, keys);
        const shown = await shownItems(page, 'readouts');
        assert.deepEqual(shown, await windowsReadouts(page));
        if (kByHand.has(position)) assert.deepEqual(shown, kByHand.get(position));
        const state = JSON.parse((await runTwin(['state', '--position', String(position)])).stdout);
        assert.equal(shown[2], state.readouts.mode);
        assertNumbersMatch(shown, state);
        const inEvents = await readInEvents(page);
        assert.equal(inEvents.length, keys.length);
        if (keys.length) assert.deepEqual(inEvents.at(-1), await shownText(page));
        // Real text: a screen reader finds it as a list of the window's readouts, and a
        // triple click selects one.
        assert.deepEqual(
          await page.getByRole('list', { name: 'Operating point' }).getByRole('listitem')
            .allTextContents(),
          shown.map((text) => text.replace(/<\/?sub>/g, '')));
        await page.locator('#readouts li').first().click({ clickCount: 3 });
        assert.equal((await page.evaluate(() => String(window.getSelection()))).trim(),
                     shown[0]);
      }));
  }

  test('follow every slip change, by mouse too, and stay after a handler\'s error', () =>
    withPage('', async (page) => {
      await recordReadoutsInEvents(page);
      const box = await page.locator('#slip').boundingBox();
      await page.mouse.click(box.x + box.width * 0.25, box.y + box.height / 2);
      assert.deepEqual(await shownItems(page, 'readouts'), await windowsReadouts(page));
      assert.deepEqual(await readInEvents(page), [await shownText(page)]);
      await page.evaluate(() => FerrodynPage.testing.failNthBitmapAllocation(1));
      await press(page, ['ArrowRight']);
      assert.equal(await page.isVisible('#error'), true);
      assert.deepEqual(await shownItems(page, 'readouts'), await windowsReadouts(page));
      await press(page, ['End']);
      assert.deepEqual(await shownItems(page, 'readouts'), await windowsReadouts(page));
      assert.equal((await shownItems(page, 'readouts'))[2], 'generator');
    }, { expectedErrors: ['ferrodyn: Out of memory'] }));

  test('the legend names the colours the pictures are drawn in', () =>
    withPage('?position=-20', async (page) => {
      // Each entry, its swatch's colour, and the view that shows that colour at -20.
      const entries = [['stator current I<sub>1</sub>', [145, 80, 80], 'phasor'],
                       ['rotor current I<sub>2</sub>', [80, 145, 80], 'phasor'],
                       ['voltage U<sub>1</sub>', [0, 0, 255], 'phasor'],
                       ['operating point', [255, 0, 0], 'chart']];
      assert.deepEqual(await shownItems(page, 'legend'), entries.map(([text]) => text));
      assert.deepEqual(
        await page.evaluate(() => [...document.querySelectorAll('#legend .swatch')].map(
          (swatch) => getComputedStyle(swatch).backgroundColor)),
        entries.map(([, [r, g, b]]) => `rgb(${r}, ${g}, ${b})`));
      for (const [text, [r, g, b], view] of entries) {
        const pixels = await canvasPixels(page, view);
        let count = 0;
        for (let i = 0; i < pixels.length; i += 4)
          count += pixels[i] === r && pixels[i + 1] === g && pixels[i + 2] === b;
        assert.ok(count >= 10, `${count} pixels of ${text}'s colour in the ${view}`);
      }
    }));

  test('the heading and the views\' titles say what the window shows', () =>
    withPage('', async (page) => {
      assert.equal(await page.getByRole('heading', { level: 1 }).textContent(), 'Ferrodyn');
      const about = await page.locator('#about-text').textContent();
      assert.match(about, /motor.*generator/s);
      assert.match(about, /standstill.*synchronous speed/s);
      // Each picture's title is its view's hint; the slider and the button have none.
      const titles = await page.evaluate(
        () => ['section', 'phasor', 'chart', 'slip', 'start-rotation'].map(
          (id) => document.getElementById(id).title));
      [/^Cross-section of the machine: /, /^Phasor diagram: /, /^Torque against slip: /, /^$/, /^$/]
        .forEach((pattern, i) => assert.match(titles[i], pattern));
    }));
});

describe('the machine\'s settings', () => {
  const kSettingArgs = (r, v) => ['--rotor-resistance', String(r), '--voltage', String(v)];
  const settingsExported = new Map();
  async function assertViewsAtSettings(page, position, r, v) {
    const key = `${position} ${r} ${v}`;
    if (!settingsExported.has(key))
      settingsExported.set(key, await exportedPictures(decode, position, kSettingArgs(r, v)));
    const expected = settingsExported.get(key);
    for (const view of kViews) {
      assert.equal(differingPixels(await canvasPixels(page, view), expected[view]), 0,
                   `the ${view} canvas differs from the exporter's at ${key}`);
    }
  }
  const values = (page) => page.evaluate(() => ['rotor-resistance', 'voltage'].map((id) => {
    const input = document.getElementById(id);
    return [Number(input.value), document.getElementById(id + '-value').textContent];
  }));

  test('reached by their keys, they show the exporter\'s pictures at those settings', () =>
    withPage('', async (page) => {
      assert.deepEqual(await values(page), [[100, 'R2\u2032 = 0.040 (100 %)'],
                                            [100, 'U = 2.00 (100 %)']]);
      await page.focus('#rotor-resistance');
      for (let i = 0; i < 10; ++i) await page.keyboard.press('PageUp');
      await page.focus('#voltage');
      for (const key of ['PageDown', 'PageDown', 'PageDown', 'PageDown', 'ArrowLeft', 'ArrowDown'])
        await page.keyboard.press(key);
      assert.deepEqual(await values(page), [[200, 'R2\u2032 = 0.080 (200 %)'],
                                            [58, 'U = 1.16 (58 %)']]);
      await assertViewsAtSettings(page, 'startup', 200, 58);
      await press(page, ['PageDown', 'PageDown', 'PageDown', 'PageDown', 'PageDown', 'PageDown',
                         'PageDown', 'PageDown', 'PageDown', 'PageDown']);
      await assertViewsAtSettings(page, -20, 200, 58);
      // The torque relative to the rated breakdown torque, as the window words it.
      assert.match((await page.locator('#readouts li').allTextContents())[3], /= 0\.269$/);
      assert.equal(await handlerRuns(page, 'settingChange'), 16);
    }));

  test('a link sets them, in any order with the position, and Rated machine resets them', () =>
    withPage('?position=-100&voltage=58&rotor=500', async (page) => {
      assert.equal(await slider(page), -100);
      await assertViewsAtSettings(page, -100, 500, 58);
      await page.click('#rated-machine');
      assert.deepEqual(await values(page), [[100, 'R2\u2032 = 0.040 (100 %)'],
                                            [100, 'U = 2.00 (100 %)']]);
      await assertViewsShow(page, -100);
    }));

  test('the stator resistance: a link sets it, its keys step by 5 %, Rated machine takes it away',
    () => withPage('?position=-20&stator=200', async (page) => {
      const stator = () => page.evaluate(() => [
        Number(document.getElementById('stator-resistance').value),
        document.getElementById('stator-resistance-value').textContent]);
      assert.deepEqual(await stator(), [200, 'R1 = 0.080 (200 %)']);
      const expected = await exportedPictures(decode, -20, ['--stator-resistance', '200']);
      for (const view of kViews) {
        assert.equal(differingPixels(await canvasPixels(page, view), expected[view]), 0,
                     `the ${view} canvas at R1 200 %`);
      }
      await page.focus('#stator-resistance');
      await page.keyboard.press('ArrowLeft');
      assert.deepEqual(await stator(), [195, 'R1 = 0.078 (195 %)']);
      await page.click('#rated-machine');
      assert.deepEqual(await stator(), [0, 'R1 = 0.000 (0 %)']);
      await assertViewsShow(page, -20);
    }));

  // The inverter: the frequency's slider steps by 5 %, the control is a list box, the boost shows
  // under V/f only; a link sets all three, the canvases hold the exporter's pictures, and Rated
  // machine puts the supply back.
  test('the frequency, the voltage control and the boost: keys, a link and Rated machine', () =>
    withPage('?position=-5&freq=50&control=vf&boost=10&stator=100', async (page) => {
      const supply = () => page.evaluate(() => [
        Number(document.getElementById('frequency').value),
        document.getElementById('frequency-value').textContent,
        document.getElementById('control').selectedIndex,
        document.getElementById('boost').closest('.setting').hidden]);
      assert.deepEqual(await supply(), [50, 'f = 25 Hz, U = 1.10 (55 %)', 1, false]);
      const expected = await exportedPictures(decode, -5, ['--frequency', '50', '--control', 'vf',
                                                           '--boost', '10',
                                                           '--stator-resistance', '100']);
      for (const view of kViews) {
        assert.equal(differingPixels(await canvasPixels(page, view), expected[view]), 0,
                     `the ${view} canvas under V/f at 50 %`);
      }
      await page.focus('#frequency');
      await page.keyboard.press('ArrowRight');
      assert.deepEqual((await supply()).slice(0, 2), [55, 'f = 27.5 Hz, U = 1.19 (60 %)']);
      await page.selectOption('#control', '0');
      assert.deepEqual(await supply(), [55, 'f = 27.5 Hz', 0, true]);
      await page.click('#rated-machine');
      assert.deepEqual(await supply(), [100, 'f = 50 Hz', 0, true]);
      await assertViewsShow(page, -5);
    }));

  // The poles: a link opens the six-pole machine, whose canvases hold the exporter's pictures; the
  // slider steps by two poles, and Rated machine puts two back.
  test('the poles: a link, the keys and Rated machine', () =>
    withPage('?position=-20&poles=6', async (page) => {
      const poles = () => page.evaluate(() => [
        Number(document.getElementById('poles').value),
        document.getElementById('poles-value').textContent]);
      assert.deepEqual(await poles(), [6, '2p = 6, ns = 1000 rpm']);
      const expected = await exportedPictures(decode, -20, ['--poles', '6']);
      for (const view of kViews) {
        assert.equal(differingPixels(await canvasPixels(page, view), expected[view]), 0,
                     `the ${view} canvas with six poles`);
      }
      await page.focus('#poles');
      await page.keyboard.press('ArrowLeft');
      assert.deepEqual(await poles(), [4, '2p = 4, ns = 1500 rpm']);
      await page.click('#rated-machine');
      assert.deepEqual(await poles(), [2, '2p = 2, ns = 3000 rpm']);
      await assertViewsShow(page, -20);
    }));

  // Ticked, the phasor diagram gains the construction, the legend its three entries and the panel
  // the five readings the window's description gives, in the page's language; unticked, all is
  // as before; Reset unticks it.
  for (const [name, language, caption, exact] of [['', '', 'Circle diagram', 'exact'],
                                                  [', in German', '&lang=de', 'Kreisdiagramm',
                                                   'genau']]) {
    test(`the circle diagram's box shows the construction and its readings${name}`, () =>
      withPage('?position=-20&stator=100' + language, async (page) => {
        const readings = page.locator('#circle-readings li');
        const legendEntries = () => page.locator('#legend li').count();
        assert.equal(await page.textContent('#circle-diagram-caption'), caption);
        assert.match(await page.getAttribute('#circle-diagram', 'title'), /U/);
        assert.equal(await page.isChecked('#circle-diagram'), false);
        assert.equal(await page.isVisible('#circle-readings'), false);
        assert.equal(await legendEntries(), 4);
        const plain = await canvasPixels(page, 'phasor');

        await page.check('#circle-diagram');
        assert.equal(await page.isVisible('#circle-readings'), true);
        const shown = await readings.allTextContents();
        assert.equal(shown.length, 5);
        // The air-gap power, read off by a few percent at this stator resistance.
        assert.match(shown[1], new RegExp(
          `^P\\u03B4 \\u2248 [0-9.,]+ \\(${exact} [0-9.,]+; [+\\u2212][0-9.,]+ %\\)$`));
        assert.deepEqual(await readings.evaluateAll((items) => items.map((item) => item.innerHTML)),
                         await page.evaluate(
                           () => FerrodynPage.testing.description()['circle-readings']));
        assert.equal(await legendEntries(), 7);
        assert.ok(differingPixels(await canvasPixels(page, 'phasor'), plain) > 100,
                  'the phasor canvas shows no construction');

        await page.uncheck('#circle-diagram');
        assert.equal(await page.isVisible('#circle-readings'), false);
        assert.equal(await legendEntries(), 4);
        assert.equal(differingPixels(await canvasPixels(page, 'phasor'), plain), 0);

        await page.check('#circle-diagram');
        await page.click('#reset');
        assert.equal(await page.isChecked('#circle-diagram'), false);
        assert.equal(await page.isVisible('#circle-readings'), false);
        assert.equal(await legendEntries(), 4);
      }));
  }

  // Pinned, the machine stays beside the next one as the exporter's --pin draws it, is named in
  // the legend and goes into the link; three at most; Clear pins takes them all away.
  test('Pin keeps the machine to compare with the next; Clear pins takes the pins away', () =>
    withPage('?position=-20&rotor=200', async (page) => {
      const legendEntries = () => page.locator('#legend li').allTextContents();
      assert.equal(await page.textContent('#pin'), 'Pin');
      assert.match(await page.getAttribute('#pin', 'title'), /compare/);
      assert.equal(await page.isDisabled('#clear-pins'), true);
      await page.click('#pin');
      await page.click('#rated-machine');
      const pinned = await exportedPictures(decode, -20, ['--pin', '200,100,0,-20']);
      for (const view of kViews) {
        assert.equal(differingPixels(await canvasPixels(page, view), pinned[view]), 0,
                     `the ${view} canvas with the pin`);
      }
      const entries = await legendEntries();
      assert.equal(entries.length, 5);
      assert.match(entries[4], /200 %/);
      assert.equal(new URLSearchParams(
        (await page.evaluate(() => FerrodynPage.stateLink())).split('?')[1]).get('pin'),
                   '200,100,0,-20');
      await page.click('#pin');
      await page.click('#pin');
      assert.equal(await page.isDisabled('#pin'), true);
      assert.equal((await legendEntries()).length, 7);
      await page.click('#clear-pins');
      assert.equal(await page.isDisabled('#clear-pins'), true);
      assert.equal(await page.isDisabled('#pin'), false);
      assert.equal((await legendEntries()).length, 4);
      await assertViewsShow(page, -20);
    }));

  test('a stator resistance between its steps in a link gives a note', () =>
    withPage('?stator=7&position=-20', async (page) => {
      assert.match(await page.textContent('#note'),
                   /stator "7" is not a setting \(a multiple of 5 from 0 to 200 percent\)/);
      assert.equal(await page.evaluate(() => document.getElementById('stator-resistance').value),
                   '0');
      await assertViewsShow(page, -20);
    }));

  test('a bad setting in a link gives a note, and the rest of the link is followed', () =>
    withPage('?rotor=24&voltage=fifty&position=-20', async (page) => {
      assert.match(await page.textContent('#note'), /rotor "24" is not a setting/);
      assert.match(await page.textContent('#note'), /voltage "fifty" is not a setting/);
      assert.deepEqual((await values(page)).map(([value]) => value), [100, 100]);
      await assertViewsShow(page, -20);
    }));
});

describe('sharp pictures', () => {
  // A viewport where the window's views take exactly 2 device pixels a picture pixel: 620 CSS
  // pixels of room beside the panel, at a device pixel ratio of 2.
  const kAtTwo = { viewport: { width: 1020, height: 900 }, deviceScaleFactor: 2 };

  test('by default each canvas holds the exporter\'s png --sharp at its scale', () =>
    withPage('?position=-20&voltage=58', async (page) => {
      const layout = await page.evaluate(() => FerrodynPage.layout());
      assert.deepEqual(layout.scales.slice(0, 3), [2, 2, 2]);
      const expected = await exportedPictures(decode, -20, ['--voltage', '58', '--sharp',
                                                            '--scale', '2']);
      for (const view of kViews)
        assert.equal(differingPixels(await canvasPixels(page, view), expected[view]), 0,
                     `the sharp ${view}`);
      // Each canvas holds as many pixels as it covers device pixels.
      const sizes = await page.evaluate(() => ['section', 'phasor', 'chart'].map((id) => {
        const canvas = document.getElementById(id);
        const box = canvas.getBoundingClientRect();
        return [canvas.width, canvas.height, box.width * devicePixelRatio,
                box.height * devicePixelRatio].map(Math.round);
      }));
      assert.deepEqual(sizes, [[600, 600, 600, 600], [500, 600, 500, 600], [500, 200, 500, 200]]);
    }, { sharp: true, options: kAtTwo }));

  test('the Labels box off shows the exporter\'s pictures with --no-labels, on again its words',
    () => withPage('?position=-20&voltage=58&circle=1', async (page) => {
      const sharp = ['--voltage', '58', '--circle-diagram', '--sharp', '--scale', '2'];
      const bare = await exportedPictures(decode, -20, [...sharp, '--no-labels']);
      const worded = await exportedPictures(decode, -20, sharp);
      const assertShown = async (expected, what) => {
        for (const view of kViews)
          assert.equal(differingPixels(await canvasPixels(page, view), expected[view]), 0,
                       `the ${view} ${what}`);
      };
      await assertShown(worded, 'with words');
      await page.uncheck('#labels');
      await assertShown(bare, 'without words');
      assert.match(await page.evaluate(() => FerrodynPage.stateLink()), /[?&]labels=0(&|$)/);
      await page.check('#labels');
      await assertShown(worded, 'with its words again');
      assert.doesNotMatch(await page.evaluate(() => FerrodynPage.stateLink()), /labels/);
      for (const view of kViews)
        assert.ok(differingPixels(bare[view], worded[view]) > 50, `the ${view} has words`);
    }, { sharp: true, options: kAtTwo }));

  test('at any size, the scale need not be whole, and the animation stays sharp', () =>
    withPage('?position=-20', async (page) => {
      const k = (await page.evaluate(() => FerrodynPage.layout())).scales[0];
      assert.ok(k > 1.2 && k !== Math.round(k), `scale ${k}`);
      assert.equal(await page.evaluate(() => document.getElementById('section').width),
                   Math.round(300 * k));
      await page.click('#start-rotation');
      await page.waitForFunction(() => FerrodynPage.frameCounter() >= 3);
      assert.equal(await page.evaluate(() => document.getElementById('section').width),
                   Math.round(300 * k));
    }, { sharp: true, options: { viewport: { width: 1366, height: 768 } } }));

  test('Exact pixels shows the exporter\'s pixels, and a link carries it', () =>
    withPage('?position=-20', async (page) => {
      await page.check('#exact-pixels');
      // The largest whole factor, with the panel below.
      assert.deepEqual((await page.evaluate(() => FerrodynPage.layout())).scales.slice(0, 3),
                       [3, 3, 3]);
      await assertViewsShow(page, -20);
      assert.match(await page.evaluate(() => FerrodynPage.stateLink()),
                   /\?position=-20&pixels=exact$/);
      await page.uncheck('#exact-pixels');
      assert.equal(await page.evaluate(() => document.getElementById('chart').width), 500);
      assert.match(await page.evaluate(() => FerrodynPage.stateLink()), /\?position=-20$/);
    }, { sharp: true, options: kAtTwo }));

  test('Save SVG downloads the window as paths', () =>
    withPage('?position=-20', async (page) => {
      const [download] = await Promise.all([page.waitForEvent('download'),
                                            page.click('#save-svg')]);
      assert.equal(download.suggestedFilename(), 'ferrodyn--20.svg');
      const svg = fs.readFileSync(await download.path(), 'utf8');
      assert.match(svg, /^<\?xml[^]*<svg[^]*<path /);
      assert.doesNotMatch(svg, /<image/);
    }, { sharp: true }));
});

describe('one view alone', () => {
  // A link's show= in a frame of 480 x 320 (a course page's): the view, with the controls it
  // needs, fills the frame, drawn sharp at the scale that fits; nothing else shows, nothing
  // scrolls, and the view's words stay for a screen reader. The view, what shows, and its size
  // with its controls in picture pixels (the slider 45 pixels high, beneath the chart).
  const views = [
    ['section', ['section', 'slip', 'start-rotation'], [300, 381]],
    ['phasor', ['phasor'], [250, 300]],
    ['chart', ['chart', 'slip'], [250, 145]],
    ['power', ['power'], [250, 100]],
  ];
  for (const [view, shown, size] of views) {
    const withSlider = shown.includes('slip');
    test(`show=${view} fills a 480 x 320 frame${withSlider ? ', and its slider works' : ''}`, () =>
      withPage(`?position=-20&show=${view}`, async (page) => {
        assert.deepEqual(await onScreen(page, kShowable), shown);
        assert.equal(await page.evaluate(() => document.documentElement.scrollHeight <=
                                               innerHeight), true);
        assert.equal(await scrollsSideways(page), false);
        const layout = await page.evaluate(() => FerrodynPage.layout());
        assert.equal(layout.shown, view);
        const index = { section: 0, phasor: 1, chart: 2, power: 5 }[view];
        const k = layout.scales[index];
        assert.equal(k, Math.floor(Math.min(480 / size[0], 320 / size[1]) * 50) / 50);
        assertFills(await boxAround(page, shown), size, 480, 320);
        assert.equal(differingPixels(await canvasPixels(page, view),
                                     (await exportedSharp(-20, k))[view]), 0, `the ${view}`);
        // What the readouts say stays for a screen reader, and the view says what it shows.
        const tree = await accessibilityTree(page);
        assert.ok(tree.some((n) => n.id === 'readouts'), 'the readouts are not read');
        const node = tree.find((n) => n.id === view);
        assert.ok(node && node.name !== '', `the ${view} has no name`);
        if (view !== 'power') assert.match(node.description, /: /);
        if (!withSlider) return;
        // The keys reach the slider first; a click on its groove moves it there, and the view
        // follows.
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'slip');
        await page.keyboard.press('ArrowLeft');
        assert.equal(await slider(page), -21);
        const groove = await page.locator('#slip').boundingBox();
        await page.mouse.click(groove.x + groove.width * 0.25, groove.y + groove.height / 2);
        const position = await slider(page);
        assert.ok(position < -100, `the click moved the slider to ${position}`);
        assert.equal(differingPixels(await canvasPixels(page, view),
                                     (await exportedSharp(position, k))[view]), 0,
                     `the ${view} at ${position}`);
      }, { sharp: true, options: { viewport: { width: 480, height: 320 } } }));
  }

  test('a show= not understood gives a note, and the whole page', () =>
    withPage('?position=-20&show=graph', async (page) => {
      assert.match(await page.textContent('#note span'), /^The link's show "graph" is not a view/);
      assert.equal((await page.evaluate(() => FerrodynPage.layout())).shown, '');
      assert.deepEqual(await onScreen(page, ['section', 'phasor', 'chart', 'slip']),
                       ['section', 'phasor', 'chart', 'slip']);
    }));
});

describe('presenting', () => {
  const kWindow = ['section', 'phasor', 'chart', 'slip', 'start-rotation'];
  const kLaptop = { viewport: { width: 1366, height: 768 } };

  test('present=1 shows the pictures, the slider and the button alone, as large as they fit; ' +
       'Escape leaves', () =>
    withPage('?position=-20&present=1', async (page) => {
      assert.equal((await page.evaluate(() => FerrodynPage.layout())).presenting, true);
      assert.deepEqual(await onScreen(page, kShowable), [...kWindow, 'leave-presentation']);
      const k = (await page.evaluate(() => FerrodynPage.layout())).scales[0];
      assert.equal(k, Math.floor(Math.min(1366 / 620, 768 / 406) * 50) / 50);
      assertFills(await boxAround(page, ['form']), [620, 406], 1366, 768);
      const expected = await exportedSharp(-20, k);
      for (const view of kViews) {
        assert.equal(differingPixels(await canvasPixels(page, view), expected[view]), 0,
                     `the ${view}`);
      }
      assert.match(await page.evaluate(() => FerrodynPage.stateLink()), /\?position=-20&present=1$/);
      // The keys still work the window; Escape leaves.
      await press(page, ['ArrowLeft']);
      assert.equal(await slider(page), -21);
      await page.keyboard.press('Escape');
      assert.equal((await page.evaluate(() => FerrodynPage.layout())).presenting, false);
      assert.deepEqual(await onScreen(page, ['animation-controls', 'picture-controls', 'readouts']),
                       ['animation-controls', 'picture-controls', 'readouts']);
      assert.match(await page.evaluate(() => FerrodynPage.stateLink()), /\?position=-21$/);
    }, { sharp: true, options: kLaptop }));

  test('Present takes the whole screen, crisp with exact pixels; its corner button leaves it', () =>
    withPage('?position=-20', async (page) => {
      await page.click('#present');
      await page.waitForFunction(() => document.fullscreenElement?.id === 'frame');
      assert.equal((await page.evaluate(() => FerrodynPage.layout())).presenting, true);
      assert.deepEqual(await onScreen(page, kShowable), [...kWindow, 'leave-presentation']);
      // The largest whole factor that fits the screen.
      const screen = await page.evaluate(() => [innerWidth, innerHeight]);
      const k = (await page.evaluate(() => FerrodynPage.layout())).scales[0];
      assert.equal(k, Math.max(1, Math.floor(Math.min(screen[0] / 620, screen[1] / 406))));
      const shot = await screenShot(page);
      const expected = await exportedAt(-20);
      for (const view of kViews) {
        assert.equal(differingPixels(shrunk(await shot.cut('#' + view), k), expected[view]), 0,
                     `the ${view} presented`);
      }
      await page.click('#leave-presentation');
      await page.waitForFunction(() => document.fullscreenElement === null &&
                                        !FerrodynPage.layout().presenting);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'present');
      assert.deepEqual(await onScreen(page, ['picture-controls']), ['picture-controls']);
    }));
});

describe('time in the animation', () => {
  // The picture of one tick, seen from a view, as the exporter writes it.
  const exportedTick = async (tick, view) =>
    (await exportedAnimation(decode, -20, 1, ['--view', view, '--from-tick', String(tick)]))[0];

  async function assertSectionIsTick(page, tick, view) {
    assert.equal(await frameCounter(page), tick + 1);
    const shown = await canvasPixels(page, 'section');
    assert.equal(differingPixels(shown, await exportedTick(tick, view)), 0,
                 `the section differs from the exporter's tick ${tick} seen from the ${view}`);
  }

  test('pause, steps, the rotor\'s view and resume show the exporter\'s ticks', () =>
    withPage('?position=-20', async (page, record) => {
      const box = (id) => page.locator(id).boundingBox();
      const [form, controls] = await Promise.all([box('#form'), box('#animation-controls')]);
      assert.ok(controls.y >= form.y + form.height, 'the controls stand beneath the window');
      assert.equal(await page.isEnabled('#pause'), false);
      assert.match(await page.getAttribute('#pause', 'title'), /Space/);
      assert.match(await page.getAttribute('#step-forward', 'title'), /\. key/);
      await record.context.clock.pauseAt(await page.evaluate(() => Date.now()) + 1000);
      await page.click('#start-rotation');
      for (let tick = 1; tick <= 4; ++tick) await record.context.clock.runFor(10);
      await page.click('#pause');
      assert.equal(await page.textContent('#pause'), 'Resume');
      await record.context.clock.runFor(100);
      await assertSectionIsTick(page, 3, 'stator');
      await page.click('#step-back');
      await assertSectionIsTick(page, 2, 'stator');
      await press(page, ['Period']);  // the slider has the focus and keeps its position
      assert.equal(await slider(page), -20);
      await assertSectionIsTick(page, 3, 'stator');
      await page.check('#rotor-view');
      await assertSectionIsTick(page, 3, 'rotor');
      await press(page, ['Comma', 'Comma', 'Comma', 'Comma']);  // not before tick 0
      await assertSectionIsTick(page, 0, 'rotor');
      await press(page, ['Space']);
      assert.equal(await page.textContent('#pause'), 'Pause');
      await record.context.clock.runFor(10);
      await assertSectionIsTick(page, 1, 'rotor');
    }, { clock: true }));

  test('at a tenth of the speed the ticks come 100 ms apart; a slider move resets the speed', () =>
    withPage('?position=-20', async (page, record) => {
      await record.context.clock.pauseAt(await page.evaluate(() => Date.now()) + 1000);
      await page.selectOption('#speed', '3');
      await page.click('#start-rotation');
      for (const [ms, count] of [[99, 0], [1, 1], [99, 1], [1, 2], [100, 3]]) {
        await record.context.clock.runFor(ms);
        assert.equal(await frameCounter(page), count);
      }
      // A stall: the tick that fell due comes once, late.
      await record.context.clock.fastForward(1000);
      assert.equal(await frameCounter(page), 4);
      await page.check('#rotor-view');
      await press(page, ['ArrowLeft']);
      assert.equal(await page.inputValue('#speed'), '0');
      assert.equal(await page.isEnabled('#pause'), false);
      assert.equal(await page.isChecked('#rotor-view'), true);  // the view is kept
      await page.click('#start-rotation');
      await record.context.clock.runFor(10);
      assert.equal(await frameCounter(page), 1);
    }, { clock: true }));

  test('a link opens it seen from the rotor', () =>
    withPage('?position=-20&view=rotor', async (page) => {
      assert.equal(await page.isChecked('#rotor-view'), true);
    }));
});

describe('for the keyboard and a screen reader', () => {
  const node = async (page, id) => (await accessibilityTree(page)).find((n) => n.id === id);
  const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');
  // Whether the focused element shows its focus: an outline drawn around it.
  const focusShows = (page) => page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
  });

  // The slider's value as the accessibility tree gives it, as the user reaches positions.
  const slipCases = [
    ['at start-up', '', [], 'slip 0.00, synchronous, 3000 rpm'],
    ['at -20, by keys', '', Array(20).fill('ArrowLeft'), 'slip 0.20, motor, 2400 rpm'],
    ['at standstill, by a link', '?position=-100', [], 'slip 1.00, standstill, 0 rpm'],
    ['at -200, by Home', '', ['Home'], 'slip 2.00, brake, \u22123000 rpm'],
    ['at 50, by a link', '?position=50', [], 'slip \u22120.50, generator, 4500 rpm'],
  ];
  for (const [name, query, keys, spoken] of slipCases) {
    test(`the slider speaks the slip ${name}`, () =>
      withPage(query, async (page) => {
        await press(page, keys);
        const slip = await node(page, 'slip');
        assert.equal(slip.role, 'slider');
        assert.equal(slip.name, 'Slip');
        assert.equal(slip.valueText, spoken);
      }));
  }

  test('the settings\' sliders and the speeds speak their values', () =>
    withPage('?rotor=200&voltage=58', async (page) => {
      const tree = await accessibilityTree(page);
      const spoken = (id) => tree.find((n) => n.id === id).valueText;
      assert.equal(spoken('rotor-resistance'),
                   '200 % of rated, R2\u2032 0.080, breakdown at slip 0.40');
      assert.equal(spoken('voltage'), '58 % of rated, U 1.16, breakdown torque 0.34 of rated');
      // The speeds, the languages (each in its own), the views to embed, the load's kinds and
      // the scenarios (the exporter's titles), in whatever order the accessibility tree lists
      // the list boxes.
      const scenarios = (await runExporter(['scenarios'])).stdout.trim().split('\n')
        .map((row) => row.replace(/\s+\?\S*$/, ''));
      assert.equal(scenarios.length, 13);
      assert.deepEqual(
        tree.filter((n) => n.role === 'option' || n.role === 'MenuListOption').map((n) => n.name)
          .sort(),
        ['full speed', 'half speed', 'quarter speed', 'a tenth of full speed', 'English',
         'Deutsch', 'The three pictures', 'Cross-section', 'Phasor diagram', 'Torque chart',
         'Power flow', 'constant torque', 'fan', 'fixed voltage at every frequency',
         'volts per hertz, with field weakening above rated', 'Scenarios\u2026',
         ...scenarios].sort());
      const group = tree.find((n) => n.id === 'animation-controls');
      assert.equal(group.description, 'not turning; Start Rotation sets it going');
    }));

  test('every control has a name, and the views are images that say what they show', () =>
    withPage('?position=-20', async (page) => {
      const tree = await accessibilityTree(page);
      // (Not the page itself, nor the speed box's options.)
      const controls = tree.filter((n) => n.properties.focusable && n.role !== 'RootWebArea' &&
                                          n.role !== 'option');
      assert.deepEqual(controls.map((n) => [n.id, n.name]).sort(), [
        ['slip', 'Slip'], ['start-rotation', 'Start Rotation'], ['speed', 'Speed'],
        ['rotor-view', 'Seen from the rotor'], ['full-screen', 'Full screen'],
        ['present', 'Present'], ['save-picture', 'Save picture'], ['save-svg', 'Save SVG'],
        ['save-data', 'Save data'], ['copy-link', 'Copy link'], ['embed-view', 'Embed'],
        ['copy-embed', 'Copy embed code'], ['scenarios', 'Scenarios'], ['reset', 'Reset'], ['key-help-button', 'Keys'], ['exact-pixels', 'Exact pixels'],
        ['labels', 'Labels'], ['language', 'Language'],
        ['rotor-resistance', 'Rotor resistance'],
        ['voltage', 'Voltage'], ['stator-resistance', 'Stator resistance'],
        ['frequency', 'Supply frequency'], ['control', 'Voltage control'], ['poles', 'Poles'],
        ['rated-machine', 'Rated machine'], ['pin', 'Pin'], ['circle-diagram', 'Circle diagram'],
        ['load-on', 'Load on the shaft'], ['load-kind', 'Kind of load'],
        ['load-torque', 'Load torque'], ['run-up', 'Run up'],
        ['about-pictures-button', 'About the pictures'],
      ].sort());
      const views = ['section', 'phasor', 'chart'].map((id) => tree.find((n) => n.id === id));
      assert.deepEqual(views.map((n) => [n.role, n.name]),
                       [['image', 'Cross-section'], ['image', 'Phasor diagram'],
                        ['image', 'Torque chart']]);
      assert.equal(views[2].description,
                   'Torque chart: operating point at the breakdown torque, on the stable branch');
      // Shown as text too, for every reader.
      assert.deepEqual(
        await page.locator('#descriptions li').allTextContents(),
        views.map((n) => n.description));
      // They follow the state, start, pause and view.
      await page.click('#start-rotation');
      assert.match((await node(page, 'section')).description, /\. Turning$/);
      await page.click('#pause');
      await page.check('#rotor-view');
      assert.match((await node(page, 'section')).description,
                   /\. Paused, seen from the rotor: the rotor mark stands still/);
      assert.match((await node(page, 'animation-controls')).description,
                   /^paused at tick \d+, full speed, seen from the rotor$/);
    }));

  test('the readouts are spoken once the keys stop, in a polite live region', () =>
    withPage('', async (page) => {
      const region = await node(page, 'announcer');
      assert.equal(region.role, 'status');
      assert.equal(region.properties.live, 'polite');
      assert.equal(region.properties.atomic, true);
      await page.evaluate(() => {
        window.announced = [];
        new MutationObserver(() => window.announced.push(
          document.getElementById('announcer').textContent))
          .observe(document.getElementById('announcer'), { childList: true, subtree: true,
                                                          characterData: true });
      });
      assert.equal(await page.textContent('#announcer'), '');  // nothing at opening
      await press(page, Array(10).fill('ArrowLeft'));
      const last = 'slip 0.100, speed 0.900 of synchronous, 2700 rpm, motor, torque 0.800 of ' +
                   'breakdown, stator current 5.00, rotor current 4.47, power factor 0.800';
      await page.waitForFunction((text) => window.announced.includes(text), last);
      await page.waitForTimeout(1000);
      // Once: a machine that stalls between two presses for longer than the region waits may
      // speak a position on the way, but never each key's, and the last is the end's.
      const spoken = await page.evaluate(() => window.announced);
      assert.equal(spoken.at(-1), last);
      assert.ok(spoken.length <= 3, `spoken ${spoken.length} times: ${spoken}`);
      // A pause or a step changes no readout, and says nothing.
      await page.click('#start-rotation');
      await page.click('#pause');
      await page.waitForTimeout(1000);
      assert.equal(await page.evaluate(() => window.announced.length), spoken.length);
    }));

  // Every control of the window's description lands on the element of its id, whichever fields
  // changed and in whatever order they came: its caption, enabled state, value, range, steps,
  // entries and words, in states reached by different ways.
  for (const [name, query, moves] of [
    ['at start-up', '', []],
    ['paused in the rotation under a fan load, seen from the rotor, in German',
     '?position=-20&load=30&load-kind=fan&rotate&view=rotor&lang=de', ['#pause']],
    ['after a run-up with 250 % rotor resistance', '?rotor=250&load=40', ['#run-up']],
  ]) {
    test(`each control shows what the window's description says of it, ${name}`, () =>
      withPage(query, async (page) => {
        for (const move of moves) await page.click(move);
        if (moves.includes('#run-up'))
          await page.waitForFunction(() =>
            FerrodynPage.testing.description().controls['run-up'].value === 0, null,
            { timeout: 20000 });
        const mismatches = await page.evaluate(() => {
          const wrong = [];
          const d = FerrodynPage.testing.description();
          const expect = (id, what, shown, said) => {
            if (shown !== said) wrong.push(`${id} ${what}: ${JSON.stringify(shown)}, ` +
                                           `described ${JSON.stringify(said)}`);
          };
          for (const [id, c] of Object.entries(d.controls)) {
            const element = document.getElementById(id);
            if (!element) continue;
            const label = document.getElementById(id + '-caption');
            if (label) expect(id, 'caption', label.textContent, c.caption);
            else if (element.matches('input, select, canvas'))
              expect(id, 'name', element.getAttribute('aria-label'), c.caption);
            else if (element.matches('button')) expect(id, 'caption', element.textContent, c.caption);
            if (element.matches('input, select, button'))
              expect(id, 'enabled', !element.disabled, c.enabled);
            if (element.type === 'range') {
              expect(id, 'range', [element.min, element.max, element.value].join(),
                     [c.min, c.max, c.value].join());
              expect(id, 'steps', element.dataset.lineStep + '/' + element.dataset.pageStep,
                     c.lineStep + '/' + c.pageStep);
              expect(id, 'spoken', element.getAttribute('aria-valuetext'), c.spoken);
            } else if (element.type === 'checkbox') {
              expect(id, 'ticked', element.checked, c.value === 1);
            } else if (element.tagName === 'SELECT') {
              expect(id, 'choice', element.selectedIndex, c.value);
              expect(id, 'entries', [...element.options].map((o) => o.textContent).join('|'),
                     c.items.map((item) => item.caption).join('|'));
            }
            const description = document.getElementById(id + '-description');
            if (description)
              expect(id, 'words', description.textContent, c.caption + ': ' + c.spoken);
          }
          const texts = (list) => [...document.getElementById(list).children].map(
            (item) => item.innerHTML.replace(/<span[^>]*><\/span>/, '').replace(/<\/?span>/g, ''));
          expect('readouts', 'texts', texts('readouts').join('|'), d['readout-texts'].join('|'));
          // (An empty text, the stator's loss without stator resistance, gets no item.)
          expect('power', 'texts', texts('power-readouts').join('|'),
                 d['power-texts'].filter((text) => text !== '').join('|'));
          expect('legend', 'entries', texts('legend').join('|'),
                 d.legend.map((entry) => entry.text).join('|'));
          expect('time', 'words', document.getElementById('time-state').textContent, d.time);
          return wrong;
        });
        assert.deepEqual(mismatches, []);
      }));
  }

  test('Tab reaches every control, each showing its focus', () =>
    withPage('', async (page) => {
      const reached = [];
      for (let i = 0; i < 34; ++i) {
        await page.keyboard.press('Tab');
        const id = await focusedId(page);
        if (id === '') continue;  // past the last control, the page itself
        if (reached.includes(id)) break;
        reached.push(id);
        assert.ok(await focusShows(page), `the focus on ${id} does not show`);
      }
      assert.deepEqual(reached, ['slip', 'start-rotation', 'speed', 'rotor-view', 'full-screen',
                                 'present', 'save-picture', 'save-svg', 'save-data', 'copy-link',
                                 'embed-view', 'copy-embed', 'scenarios', 'reset',
                                 'key-help-button', 'exact-pixels', 'labels', 'language',
                                 'rotor-resistance', 'voltage', 'stator-resistance', 'frequency',
                                 'control', 'poles', 'rated-machine', 'pin', 'circle-diagram',
                                 'load-on',
                                 'load-kind', 'load-torque',
                                 'run-up', 'about-pictures-button']);
    }));

  test('by keys alone: Tab to the slider, a slip change, a rotation, a pause', () =>
    withPage('', async (page) => {
      await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), 'slip');
      for (let i = 0; i < 20; ++i) await page.keyboard.press('ArrowLeft');
      await assertViewsShow(page, -20);
      await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), 'start-rotation');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => FerrodynPage.frameCounter() >= 3);
      assert.equal(await buttonEnabled(page), false);
      await page.keyboard.press('Space');
      assert.equal(await page.textContent('#pause'), 'Resume');
      const paused = await frameCounter(page);
      await page.waitForTimeout(100);
      assert.equal(await frameCounter(page), paused);
    }));

  test('? and F1 open the keys\' help, which lists every key; Escape closes it', () =>
    withPage('', async (page) => {
      await page.focus('#slip');
      await page.keyboard.press('?');
      const help = await node(page, 'key-help');
      assert.equal(help.role, 'dialog');
      assert.equal(help.name, 'Keys');
      assert.equal(await focusedId(page), 'key-help-close');
      const rows = await page.evaluate(() => [...document.querySelectorAll('#key-list tr')].map(
        (row) => [row.cells[0].textContent, row.cells[1].textContent]));
      assert.deepEqual(rows.map((row) => row[0]),
                       ['Tab, Shift+Tab', 'Left, Right', 'Page Up, Page Down', 'Home, End',
                        'Space', ',', '.', 'F1, ?', 'Escape']);
      assert.ok(rows.every((row) => row[1].length > 0));
      await page.keyboard.press('Escape');
      assert.equal(await page.evaluate(() => document.getElementById('key-help').open), false);
      assert.equal(await focusedId(page), 'slip');
      assert.equal(await slider(page), 0);  // no key moved it
      await page.keyboard.press('F1');
      assert.equal(await page.evaluate(() => document.getElementById('key-help').open), true);
      await page.keyboard.press('Enter');  // on Close
      assert.equal(await page.evaluate(() => document.getElementById('key-help').open), false);
    }));

  test('Reset brings back the start-up state, settings and time controls included', () =>
    withPage('?position=-20&rotor=200&voltage=58&rotate&view=rotor', async (page) => {
      await page.waitForFunction(() => FerrodynPage.frameCounter() >= 3);
      await page.selectOption('#speed', '2');
      await page.click('#reset');
      await assertViewsShow(page, 'startup');
      assert.deepEqual(
        await page.evaluate(() => ['slip', 'rotor-resistance', 'voltage', 'speed'].map(
          (id) => document.getElementById(id).value)),
        ['0', '100', '100', '0']);
      assert.equal(await buttonEnabled(page), true);
      assert.equal(await page.isChecked('#rotor-view'), false);
      assert.equal(await page.isEnabled('#pause'), false);
      const stopped = await frameCounter(page);
      await page.waitForTimeout(100);
      assert.equal(await frameCounter(page), stopped);
      assert.equal(await page.evaluate(() => FerrodynPage.stateLink()), pageUrl(exactLink('')));
      assert.deepEqual(await page.evaluate(() => FerrodynPage.testing.readoutTexts()),
                       await page.locator('#readouts li').evaluateAll(
                         (items) => items.map((item) => item.innerHTML)));
      assert.equal(await page.textContent('#tool-status'), 'Back at the start-up state.');
      assert.equal((await node(page, 'slip')).valueText, 'slip 0.00, synchronous, 3000 rpm');
      // And the page goes on from there.
      await press(page, ['ArrowLeft']);
      await assertViewsShow(page, -1);
    }));

  test('a Reset whose new window cannot start shows the error and keeps the window as it was', () =>
    withPage('?position=-20&voltage=58', async (page) => {
      await page.evaluate(() => FerrodynPage.testing.failNthBitmapAllocation(1));
      await page.click('#reset');
      assert.equal(await page.isVisible('#error'), true);
      assert.equal(await slider(page), -20);
      assert.equal(await page.inputValue('#voltage'), '58');
      assert.equal(await page.evaluate(() => FerrodynPage.stateLink()),
                   pageUrl(exactLink('?position=-20&voltage=58')));
      await press(page, ['ArrowLeft']);
      assert.equal(await slider(page), -21);
      assert.deepEqual(await page.evaluate(() => FerrodynPage.testing.readoutTexts()),
                       await page.locator('#readouts li').evaluateAll(
                         (items) => items.map((item) => item.innerHTML)));
    }, { expectedErrors: ['ferrodyn: Out of memory'] }));
});

describe('the load, the run-up and the power flow', () => {
  const kPictures = ['section', 'phasor', 'chart', 'power'];
  // The exporter's options for a link's settings and load.
  const exporterOptions = (query) => [...new URLSearchParams(query)]
    .filter(([key]) => ['rotor', 'voltage', 'load', 'load-kind'].includes(key))
    .flatMap(([key, value]) => [key === 'rotor' ? '--rotor-resistance'
                                : key === 'stator' ? '--stator-resistance' : '--' + key, value]);

  async function assertPicturesAre(page, position, options, what) {
    const expected = await exportedPictures(decode, position, options);
    for (const view of kPictures) {
      assert.equal(differingPixels(await canvasPixels(page, view), expected[view]), 0,
                   `the ${view} canvas differs from the exporter's ${what}`);
    }
  }
  const state = (page) => page.evaluate(() => JSON.parse(FerrodynPage.testing.stateJson()));
  const text = (page, id) => page.evaluate((i) => document.getElementById(i).textContent, id);
  const listTexts = (page, id) => page.locator('#' + id + ' li').allTextContents();

  // Links at states with and without a load, at rated and other settings: the four pictures
  // are the exporter's, and the window's whole state is the exporter's, crossings bit for bit.
  const links = [
    ['at start-up', '', 'startup'],
    ['at -20 under a constant load', '?load=50&position=-20', -20],
    ['at start-up under a fan load', '?load=50&load-kind=fan', 'startup'],
    ['as a generator under a driving fan load, at other settings',
     '?rotor=500&voltage=58&load=-60&load-kind=fan&position=50', 50],
    ['under a load beyond the breakdown torque, at other settings',
     '?voltage=71&rotor=337&load=120&position=-150', -150],
  ];
  for (const [name, query, position] of links) {
    test(`a link ${name}: the exporter's pictures and state`, () =>
      withPage(query, async (page) => {
        const options = exporterOptions(query);
        await assertPicturesAre(page, position, options, `at ${query}`);
        const native = await runExporter(['state', '--position', String(position), ...options]);
        assert.equal(native.status, 0, native.stderr);
        const shown = await page.evaluate(() => FerrodynPage.testing.stateJson());
        assert.ok(shown === native.stdout, `the page's state at ${query} differs`);
        // The panel shows the power flow and the load as the window words them.
        const json = JSON.parse(native.stdout);
        const power = await listTexts(page, 'power-readouts');
        assert.equal(power.length, 5);
        assert.match(power[0], new RegExp('^P1 = ' + json.power.input.toFixed(2)
                                                        .replace('-', '\u2212') + '$'));
        assert.equal(await page.isChecked('#load-on'), json.load !== null);
        assert.equal((await listTexts(page, 'legend')).length, json.load ? 5 : 4);
        assert.equal(await page.isVisible('#load-point'), json.load !== null);
      }));
  }

  test('the power flow shows with its hint, its legend\'s colours and the window\'s numbers', () =>
    withPage('?position=-20', async (page) => {
      assert.match(await page.getAttribute('#power', 'title'), /^Power flow: /);
      // Each band's colour is in the legend and in the picture; the air gap's box too.
      const swatches = await page.evaluate(() => [...document.querySelectorAll(
        '#power-legend .swatch')].map((swatch) => getComputedStyle(swatch).backgroundColor));
      assert.equal(swatches.length, 4);
      const pixels = await canvasPixels(page, 'power');
      for (const swatch of swatches) {
        const [r, g, b] = swatch.match(/[0-9]+/g).map(Number);
        let count = 0;
        for (let i = 0; i < pixels.length; i += 4)
          count += pixels[i] === r && pixels[i + 1] === g && pixels[i + 2] === b;
        assert.ok(count >= 10, `${count} pixels of ${swatch} in the power flow`);
      }
      // At the breakdown slip 0.2 the air gap takes 10 per unit, the rotor 2 and the shaft 8.
      assert.deepEqual(await listTexts(page, 'power-readouts'),
                       ['P1 = 10.00', 'Pδ = 10.00', 'PCu2 = 2.00', 'Pmech = 8.00', 'η = 0.800']);
    }));

  test('its controls put the load on, change it and take it off, as the exporter draws it', () =>
    withPage('?position=-20', async (page) => {
      assert.equal(await page.isChecked('#load-on'), false);
      assert.equal(await page.isEnabled('#go-to-load-point'), false);
      assert.equal(await text(page, 'load-torque-value'), 'TL = 0.50 Tb (50 %)');
      await page.check('#load-on');
      await assertPicturesAre(page, -20, ['--load', '50'], 'under 50 %');
      // Half the breakdown torque is more than the rated machine's starting torque, 0.385.
      assert.equal(await text(page, 'load-point'), 'runs at s = 0.054, 2839 rpm, but cannot ' +
                                                  'start: the load exceeds the starting torque');
      assert.deepEqual((await listTexts(page, 'legend')).at(-1), 'load torque TL');
      await page.focus('#load-torque');
      for (let i = 0; i < 9; ++i) await page.keyboard.press('PageDown');
      await page.keyboard.press('ArrowLeft');
      assert.equal(await text(page, 'load-torque-value'), 'TL = \u22120.41 Tb (\u221241 %)');
      await page.selectOption('#load-kind', 'fan');
      await assertPicturesAre(page, -20, ['--load', '-41', '--load-kind', 'fan'], 'under -41 % fan');
      assert.match(await page.evaluate(() => FerrodynPage.stateLink()),
                   /\?position=-20&load=-41&load-kind=fan&pixels=exact$/);
      // Off: the window as without a load, and the controls keep the load for next time.
      await page.uncheck('#load-on');
      await assertViewsShow(page, -20);
      assert.equal((await listTexts(page, 'legend')).length, 4);
      assert.equal(await page.isVisible('#load-point'), false);
      assert.equal(await page.inputValue('#load-torque'), '-41');
      assert.match(await page.evaluate(() => FerrodynPage.stateLink()),
                   /\?position=-20&pixels=exact$/);
      assert.equal(await handlerRuns(page, 'loadChange'), 13);
    }));

  test('go to the load point moves the slider there, as the exporter\'s slider move', () =>
    withPage('?load=50&load-kind=fan&position=-150', async (page) => {
      const before = await state(page);
      assert.deepEqual(before.load.stable_slips.length, 1);
      const point = Math.round(-before.load.stable_slips[0] * 100);
      assert.equal(point, -5);
      await page.click('#go-to-load-point');
      assert.equal(await slider(page), point);
      await assertPicturesAre(page, point, ['--load', '50', '--load-kind', 'fan'],
                              'at the load point');
      assert.deepEqual(await shownReadouts(page), await windowReadouts(page));
      // A load the machine cannot carry has no load point.
      await page.focus('#load-torque');
      await page.keyboard.press('End');
      await page.selectOption('#load-kind', 'constant');
      assert.equal(await text(page, 'load-point'),
                   'stalls: the load exceeds the breakdown torque at this voltage');
      assert.equal(await page.isEnabled('#go-to-load-point'), false);
    }));

  const shownReadouts = (page) => page.evaluate(() => [...document.querySelectorAll(
    '#readouts li')].map((item) => item.innerHTML));
  const windowReadouts = (page) => page.evaluate(() => FerrodynPage.testing.readoutTexts());

  // Run-ups under loads that settle, stall and drive the machine away: how each ends, where the
  // slider stands then, and at least how many ticks it took.
  const runUps = [
    ['settles at the load point under a fan load', '?load=50&load-kind=fan&position=-20',
     /^settled at s = 0\.048, 2856 rpm$/, -5, 100],
    ['stalls under a load beyond the starting torque', '?load=30&rotor=50',
     /^stalled at standstill: /, -100, 1],
    ['is driven away by a driving load', '?load=-120', /^ran away: /, 100, 10],
  ];
  for (const [name, query, ending, position, ticks] of runUps) {
    test(`a run-up ${name}, the slider and the panel following it`, () =>
      withPage(query, async (page) => {
        // What the click leaves, before the clock's first tick.
        assert.deepEqual(await page.evaluate(() => {
          document.getElementById('run-up').click();
          return [document.getElementById('run-up-status').textContent,
                  document.getElementById('start-rotation').disabled];
        }), ['running up', true]);
        await page.waitForFunction(
          () => document.getElementById('run-up-status').textContent !== 'running up',
          null, { timeout: 60000 });
        assert.match(await text(page, 'run-up-status'), ending);
        assert.equal(await slider(page), position);
        assert.equal(await buttonEnabled(page), true);
        assert.deepEqual(await shownReadouts(page), await windowReadouts(page));
        const ended = await state(page);
        const power = await listTexts(page, 'power-readouts');
        assert.equal(power[3], 'Pmech = ' + ended.power.mechanical.toFixed(2)
                                                .replace(/^-(?=.*[1-9])/, '\u2212')
                                                .replace(/^-/, ''));
        if (ended.load.stable_slips.length && position === -5) {
          // Settled exactly at the crossing, as a single.
          assert.equal(ended.slip, Math.fround(ended.load.stable_slips[0]));
          assert.equal(await text(page, 'load-point'), 'runs at s = 0.048, 2856 rpm');
        }
        // The run-up's ticks went through the page's clock, and a slider move ends its report.
        assert.ok(await handlerRuns(page, 'runUpTick') >= ticks);
        await press(page, ['ArrowLeft']);
        assert.equal(await page.isVisible('#run-up-status'), false);
      }));
  }

  test('each tick of a run-up shows its slip in the slider, the readouts and the power flow', () =>
    withPage('?load=40&load-kind=fan', async (page, record) => {
      await record.context.clock.pauseAt(await page.evaluate(() => Date.now()) + 1000);
      await page.click('#run-up');
      const seen = new Set();
      for (let tick = 1; tick <= 6; ++tick) {
        await record.context.clock.runFor(10);
        assert.equal(await handlerRuns(page, 'runUpTick'), tick);
        const now = await state(page);
        seen.add(now.slip);
        assert.equal(await slider(page), Math.round(-now.slip * 100));
        assert.deepEqual(await shownReadouts(page), await windowReadouts(page));
        assert.equal((await listTexts(page, 'power-readouts'))[0],
                     'P1 = ' + now.power.input.toFixed(2));
      }
      assert.equal(seen.size, 6, 'the slip moved at every tick');
      assert.equal(await text(page, 'run-up-status'), 'running up');
    }, { clock: true }));

  const badLinks = [
    ['?load=abc', /load "abc" is not a load/],
    ['?load=121', /load "121" is not a load/],
    ['?load=-120.5', /load "-120.5" is not a load/],
    ['?load=', /load "" is not a load/],
    ['?load=50&load-kind=pump', /load-kind "pump" is not understood/],
    ['?load-kind=fan', /load-kind "fan" needs a load/],
  ];
  for (const [query, message] of badLinks) {
    test(`a bad load in a link ${query} gives a note and no load`, () =>
      withPage(query + '&position=-20', async (page) => {
        assert.equal(await page.isVisible('#note'), true);
        assert.match(await page.textContent('#note'), message);
        assert.equal(await page.isChecked('#load-on'), false);
        assert.equal(await slider(page), -20);
        await assertPicturesAre(page, -20, [], 'without a load');
      }));
  }

  // The power-flow picture stays crisp beside the readouts on any screen: whole device pixels
  // per picture pixel, from a whole device pixel, without sideways scrolling.
  const devices = [
    ['a phone 390 x 844 at 3', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                 isMobile: true, hasTouch: true }],
    ['a laptop at 1.25', { viewport: { width: 1536, height: 864 }, deviceScaleFactor: 1.25 }],
    ['a laptop at 1.5', { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1.5 }],
    ['a window 1280 x 900', { viewport: { width: 1280, height: 900 } }],
  ];
  for (const [name, options] of devices) {
    test(`on ${name} the power flow is crisp, with the load's text shown`, () =>
      withPage('?load=50&position=-20', async (page) => {
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <=
                                             document.documentElement.clientWidth),
                  'the page scrolls sideways');
        const layout = await page.evaluate(() => FerrodynPage.layout());
        const scale = layout.scales[5];
        assert.ok(scale >= 1 && scale <= layout.scales[2], `${scale} device pixels a pixel`);
        const expected = (await exportedPictures(decode, -20, ['--load', '50'])).power;
        const [whole] = await decode(await page.screenshot({ fullPage: true }), 'image/png');
        const box = await page.evaluate(() => {
          const r = document.getElementById('power').getBoundingClientRect();
          return [r.left + scrollX, r.top + scrollY, r.width, r.height].map(
            (v) => v * devicePixelRatio);
        });
        for (const v of box) assert.ok(Math.abs(v - Math.round(v)) < 0.05, `${v} device pixels`);
        const [left, top, width, height] = box.map(Math.round);
        assert.deepEqual([width, height], [250 * scale, 100 * scale]);
        const pixels = Buffer.alloc(width * height * 4);
        for (let y = 0; y < height; ++y) {
          const start = ((top + y) * whole.width + left) * 4;
          whole.pixels.copy(pixels, y * width * 4, start, start + width * 4);
        }
        assert.equal(differingPixels(shrunk({ width, height, pixels }, scale), expected), 0,
                     'the power flow on the screen');
      }, { options }));
  }
});

describe('scenarios', () => {
  // The exporter's list: each line a title, then its link's query.
  async function exportedScenarios() {
    const native = await runExporter(['scenarios']);
    assert.equal(native.status, 0, native.stderr);
    return native.stdout.trimEnd().split('\n').map((line) => {
      const [, title, query] = line.match(/^(.*?) +(\?\S*)$/);
      return { title, query };
    });
  }

  test('the list holds the exporter\'s scenarios in its order, each saying what to look for', () =>
    withPage('', async (page) => {
      const scenarios = await exportedScenarios();
      const options = await page.locator('#scenarios option').evaluateAll(
        (list) => list.map((o) => [o.value, o.textContent, o.title]));
      assert.deepEqual(options.map(([value, title]) => [value, title]),
                       [['', 'Scenarios\u2026'],
                        ...scenarios.map((s, i) => [String(i), s.title])]);
      for (const [, title, lookFor] of options.slice(1))
        assert.match(lookFor, /^[A-Z].{40,}\.$/, `what to look for in ${title}`);
    }));

  // The page it is chosen on, the scenario (by its number in the list), the page's address then,
  // the exporter's state options, and the title of its first scenario in the page's language.
  const choices = [
    ['', 2, '?position=-8&load=80&load-kind=fan&pixels=exact',
     ['--position', '-8', '--load', '80', '--load-kind', 'fan'], 'Star connection'],
    ['?rotor=300&load=50&lang=de', 5, '?position=-20&stator=100&circle=1&lang=de&pixels=exact',
     ['--position', '-20', '--stator-resistance', '100', '--circle-diagram'], 'Sternschaltung'],
  ];
  for (const [query, index, opened, options, first] of choices) {
    test(`choosing scenario ${index} on ${query || 'the start-up page'} opens its link's state`,
      () => withPage(query, async (page) => {
        const scenarios = await exportedScenarios();
        assert.ok(opened.startsWith(scenarios[index].query + '&'), 'the table of cases');
        assert.ok((await page.textContent('#scenarios option[value="0"]')).startsWith(first));
        await page.press('#slip', 'ArrowLeft');
        await page.selectOption('#scenarios', String(index));
        await page.waitForURL(pageUrl(opened));
        await page.waitForFunction(() => window.FerrodynPage?.opened === true);
        const native = await runExporter(['state', ...options]);
        assert.equal(native.status, 0, native.stderr);
        assert.ok(await page.evaluate(() => FerrodynPage.testing.stateJson()) === native.stdout,
                  'the state differs from the exporter\'s');
        assert.equal(await page.isChecked('#circle-diagram'), options.includes('--circle-diagram'));
        assert.equal(await page.isChecked('#load-on'), options.includes('--load'));
        assert.equal(await page.inputValue('#scenarios'), '');
      }));
  }
});
