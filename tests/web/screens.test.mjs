// The page on screens of every size, in a real headless Chromium: its layout at each viewport
// and device pixel ratio, the first screen on a laptop and a full-HD screen, any screen from a
// phone's to a 4K one (full screen included), and the embed code's frames in a course's page.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  assertFills, assertViewsShow, boxAround, browser, decode, exactLink, exportedAt, exportedSharp,
  kViews, outsideFirstScreen, press, screenShot, scrollsSideways, shrunk, slider, withPage,
} from './pagesupport.mjs';
import {
  canvasPixels, differingPixels, exportedPictures, newPage, pageUrl, runExporter, temporaryFolder,
} from './support.mjs';

describe('the layout', () => {
  // The viewport and its device pixel ratio (a browser's zoom or the screen's setting), the whole
  // number of device pixels each picture pixel of the client area (620 x 406) takes, and where
  // the text about the window goes.
  const cases = [[{ width: 1280, height: 900 }, 1, 2, 'below'],
                 [{ width: 700, height: 500 }, 1, 1, 'below'],
                 [{ width: 1920, height: 1300 }, 1, 3, 'below'],
                 [{ width: 1366, height: 650 }, 1, 1, 'beside'],
                 [{ width: 1280, height: 800 }, 1.5, 2, 'beside'],
                 [{ width: 1536, height: 864 }, 1.25, 2, 'beside'],
                 [{ width: 1280, height: 900 }, 1.25, 2, 'below'],
                 [{ width: 700, height: 500 }, 1.5, 1, 'below']];
  for (const [viewport, ratio, factor, placement] of cases) {
    const size = `${viewport.width} x ${viewport.height} at ${ratio}`;
    test(`${size} takes ${factor} device pixels a pixel, crisp, the text ${placement}`, () =>
      withPage('', async (page) => {
        // Each control's place relative to the client area, in device pixels: whole ones (as
        // near as the layout's 1/64 of a CSS pixel gets).
        const places = await page.evaluate(() => {
          const form = document.getElementById('form').getBoundingClientRect();
          return ['section', 'phasor', 'chart', 'slip', 'start-rotation'].map((id) => {
            const r = document.getElementById(id).getBoundingClientRect();
            return [r.left - form.left, r.top - form.top, r.width, r.height].map(
              (v) => v * devicePixelRatio);
          });
        });
        for (const place of places.flat())
          assert.ok(Math.abs(place - Math.round(place)) < 0.05, `${place} device pixels`);
        const bounds = [[24, 0, 300, 300], [352, 0, 250, 300], [352, 304, 250, 100],
                        [24, 336, 150, 45], [216, 336, 75, 25]];
        assert.deepEqual(places.map((p) => p.map(Math.round)),
                         bounds.map((b) => b.map((v) => v * factor)));
        assert.equal(
          await page.evaluate(() => getComputedStyle(document.getElementById('section'))
                                      .imageRendering),
          'pixelated');

        // The text takes its own place; on the screen, every pixel of the pictures is the
        // exporter's, enlarged to a square of factor x factor device pixels.
        const [frame, about] = await Promise.all(['#frame', '#about'].map(
          (selector) => page.locator(selector).boundingBox()));
        assert.equal(about.y >= frame.y + frame.height ? 'below'
                     : about.x >= frame.x + frame.width ? 'beside' : 'overlapping', placement);
        const expected = await exportedAt('startup');
        const shot = await screenShot(page);
        for (const view of kViews) {
          assert.equal(differingPixels(shrunk(await shot.cut('#' + view), factor),
                                       expected[view]), 0,
                       `the ${view} picture on the screen`);
        }
      }, { options: { viewport, deviceScaleFactor: ratio } }));
  }
});

describe('the first screen', () => {
  // On a laptop's screen and a full-HD one, without scrolling: the three pictures, the slider,
  // the readouts and the power flow with its numbers; sharp (as the page opens), the
  // cross-section at least as many times its picture as given, with exact pixels as large as
  // whole factors allow; with scrollbars hidden, and taking room as a desktop browser's do. The
  // prose waits behind "About the pictures", out of sight but still read by a screen reader.
  const screens = [[{ width: 1366, height: 768 }, 1.2], [{ width: 1920, height: 1080 }, 2]];
  const cases = screens.flatMap((s) => [[s, true, false], [s, false, false], [s, true, true]]);
  for (const [[viewport, scale], sharp, scrollbars] of cases) {
    test(`at ${viewport.width} x ${viewport.height} it holds the pictures and the numbers, ` +
         (sharp ? `the cross-section at least ${scale} times its picture` : 'exact pixels') +
         (scrollbars ? ', with scrollbars that take room' : ''), () =>
      withPage('?position=-20', async (page) => {
        const k = (await page.evaluate(() => FerrodynPage.layout())).scales[0];
        if (sharp) assert.ok(k >= scale, `the cross-section at ${k} times its picture`);
        assert.deepEqual(await outsideFirstScreen(page, ['section', 'phasor', 'chart', 'slip',
                                                         'readouts', 'power-box',
                                                         'power-readouts']), []);
        assert.equal(await scrollsSideways(page), false);
        const about = page.locator('#about-pictures-button');
        const shown = async () => (await page.locator('#about-pictures').boundingBox()).height > 40;
        assert.equal(await about.getAttribute('aria-expanded'), 'false');
        assert.equal(await shown(), false);
        // Closed, the descriptions still describe the pictures to a screen reader.
        const described = await page.evaluate(() =>
          document.getElementById('chart-description').textContent);
        assert.match(described, /^Torque chart: operating point/);
        await about.click();
        assert.equal(await about.getAttribute('aria-expanded'), 'true');
        assert.equal(await shown(), true);
      }, { sharp, scrollbars, options: { viewport } }));
  }

  // A tablet upright holds the whole window, its time controls and the readouts; a phone, whose
  // pieces stack, the cross-section with its slider and button. Neither scrolls sideways.
  const handhelds = [
    ['a tablet 768 x 1024 at 2', { width: 768, height: 1024 }, 2,
     ['section', 'phasor', 'chart', 'slip', 'start-rotation', 'animation-controls', 'readouts']],
    ['a phone 390 x 844 at 3', { width: 390, height: 844 }, 3,
     ['section', 'slip', 'start-rotation']],
  ];
  for (const [name, viewport, ratio, first] of handhelds) {
    test(`${name} holds ${first.join(', ')}`, () =>
      withPage('?position=-20', async (page) => {
        assert.deepEqual(await outsideFirstScreen(page, first), []);
        assert.equal(await scrollsSideways(page), false);
      }, { sharp: true, options: { viewport, deviceScaleFactor: ratio, isMobile: true,
                                   hasTouch: true } }));
  }
});

describe('any screen', () => {
  const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                   hasTouch: true };
  // A device, and whether the window's pieces stack there (below 620 CSS pixels).
  const devices = [
    ['a phone 390 x 844 at 3', kPhone, true],
    ['a laptop at 1.25', { viewport: { width: 1536, height: 864 }, deviceScaleFactor: 1.25 }, false],
    ['a laptop at 1.5, with touch', { viewport: { width: 1280, height: 720 },
                                       deviceScaleFactor: 1.5, hasTouch: true }, false],
    ['a window 400 x 300', { viewport: { width: 400, height: 300 } }, true],
  ];
  const boxes = (page) => page.evaluate(() => {
    const result = {};
    for (const id of ['form', 'section', 'phasor', 'chart', 'slip', 'start-rotation',
                      'animation-controls', 'picture-controls', 'about']) {
      const r = document.getElementById(id).getBoundingClientRect();
      result[id] = { left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                     width: r.width, height: r.height };
    }
    return result;
  });

  for (const [name, options, stacked] of devices) {
    test(`${name}: no sideways scrolling, every view crisp, ${stacked ? 'stacked' : 'side by side'}`,
         () => withPage('', async (page) => {
           assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <=
                                                document.documentElement.clientWidth),
                     'the page scrolls sideways');
           const layout = await page.evaluate(() => FerrodynPage.layout());
           assert.equal(layout.stacked, stacked);
           // Each canvas is drawn as a whole multiple of its picture, in device pixels, and on
           // the screen holds the exporter's picture enlarged by that multiple.
           const ratio = options.deviceScaleFactor ?? 1;
           const b = await boxes(page);
           const expected = await exportedAt('startup');
           const shot = await screenShot(page);
           for (const [i, view] of kViews.entries()) {
             const picture = await page.evaluate((id) => {
               const c = document.getElementById(id);
               return [c.width, c.height];
             }, view);
             const scale = layout.scales[i];
             assert.ok(scale >= 1);
             assert.ok(Math.abs(b[view].width * ratio - picture[0] * scale) < 0.05 &&
                       Math.abs(b[view].height * ratio - picture[1] * scale) < 0.05,
                       `the ${view} is ${b[view].width * ratio} device pixels wide`);
             assert.equal(differingPixels(shrunk(await shot.cut('#' + view), scale),
                                          expected[view]), 0, `the ${view} on the screen`);
           }
           if (stacked) {
             // Top to bottom: the cross-section with the slider and the button at their
             // places below it, the phasor diagram, the chart, the rows of controls, the text.
             const k = layout.scales[0] / ratio;
             for (const [id, left, top] of [['slip', 0, 336], ['start-rotation', 192, 336]]) {
               assert.ok(Math.abs(b[id].left - b.section.left - left * k) < 0.05 &&
                         Math.abs(b[id].top - b.section.top - top * k) < 0.05,
                         `the ${id} stands as in the window below the cross-section`);
             }
             const order = ['slip', 'phasor', 'chart', 'animation-controls', 'picture-controls',
                            'about'];
             order.reduce((above, id) => {
               assert.ok(b[id].top >= b[above].bottom - 0.01, `${id} below ${above}`);
               return id;
             }, 'section');
           }
           if (options.hasTouch) {
             // A tap on the slider's groove moves it there.
             const slip = b.slip;
             await page.touchscreen.tap(slip.left + slip.width * 0.25,
                                        slip.top + slip.height / 2);
             const position = await slider(page);
             assert.ok(position < -50, `the tap moved the slider to ${position}`);
             await assertViewsShow(page, position);
           }
         }, { options }));
  }

  test('full screen shows the window on the whole screen, still crisp, and leaves again', () =>
    withPage('', async (page) => {
      assert.equal(await page.textContent('#full-screen'), 'Full screen');
      await page.click('#full-screen');
      await page.waitForFunction(() => document.fullscreenElement?.id === 'frame');
      assert.equal(await page.textContent('#full-screen'), 'Leave full screen');
      const layout = await page.evaluate(() => FerrodynPage.layout());
      const shot = await screenShot(page);
      const expected = await exportedAt('startup');
      for (const [i, view] of kViews.entries()) {
        assert.equal(differingPixels(shrunk(await shot.cut('#' + view), layout.scales[i]),
                                     expected[view]), 0, `the ${view} in full screen`);
      }
      await page.click('#full-screen');
      // (The button follows the change's event, which comes a frame after the change itself.)
      await page.waitForFunction(() => document.fullscreenElement === null &&
                                        document.getElementById('full-screen').textContent ===
                                        'Full screen');
    }));

  // Where the state is reached, what the exporter is told for it, and the file's name.
  const saves = [
    ['at start-up', '', {}, 'startup', [], 'ferrodyn-startup.png'],
    ['on a phone, at -20 and 58 % voltage', '?position=-20&voltage=58', kPhone, -20,
     ['--voltage', '58'], 'ferrodyn--20-voltage58.png'],
    ['at -20 under a fan load', '?position=-20&load=50&load-kind=fan', {}, -20,
     ['--load', '50', '--load-kind', 'fan'], 'ferrodyn--20-load50-fan.png'],
  ];
  for (const [name, query, options, position, settings, file] of saves) {
    test(`Save picture ${name} downloads the exporter's window picture`, () =>
      withPage(query, async (page) => {
        const [download] = await Promise.all([page.waitForEvent('download'),
                                              page.click('#save-picture')]);
        assert.equal(download.suggestedFilename(), file);
        const bytes = fs.readFileSync(await download.path());
        const [saved] = await decode(bytes, 'image/png');
        assert.deepEqual([saved.width, saved.height], [620, 406]);
        const expected = (await exportedPictures(decode, position, settings)).window;
        assert.equal(differingPixels(saved.pixels, expected), 0, 'the saved picture\'s pixels');
        assert.equal(await page.textContent('#tool-status'), `Saved ${file}.`);
      }, { options }));
  }

  // Where the state is reached, the exporter's curves options for its machine, and the file's
  // name: in English the table with points, in German with decimal commas.
  const tables = [
    ['at start-up', '', [], 'ferrodyn-rated.csv'],
    ['under a fan load, at 58 % voltage', '?position=-20&voltage=58&load=50&load-kind=fan',
     ['--voltage', '58', '--load', '50', '--load-kind', 'fan'],
     'ferrodyn-voltage58-load50-fan.csv'],
    ['in German, with the stator and the circle diagram', '?lang=de&rotor=200&stator=100&circle=1',
     ['--decimal-comma', '--rotor-resistance', '200', '--stator-resistance', '100'],
     'ferrodyn-rotor200-stator100.csv'],
  ];
  for (const [name, query, options, file] of tables) {
    test(`Save data ${name} downloads the exporter's curves table`, () =>
      withPage(query, async (page) => {
        const [download] = await Promise.all([page.waitForEvent('download'),
                                              page.click('#save-data')]);
        assert.equal(download.suggestedFilename(), file);
        const native = await runExporter(['curves', ...options]);
        assert.equal(native.status, 0, native.stderr);
        assert.ok(fs.readFileSync(await download.path(), 'utf8') === native.stdout,
                  'the saved table differs from the exporter\'s');
      }));
  }

  // How the state is reached (a link, then keys or a box), and the link copied there.
  const links = [
    ['at start-up', '', [], null, ''],
    ['after a slider move, at other settings', '?rotor=500&voltage=58&position=-100',
     ['ArrowLeft'], null, '?position=-101&rotor=500&voltage=58'],
    ['seen from the rotor', '?position=-20', [], '#rotor-view', '?position=-20&view=rotor'],
    ['with the circle diagram', '?position=-20&stator=100', [], '#circle-diagram',
     '?position=-20&stator=100&circle=1'],
    ['under a fan load', '?load-kind=fan&load=30&position=-20', [], null,
     '?position=-20&load=30&load-kind=fan'],
  ];
  for (const [name, query, keys, box, copied] of links) {
    test(`Copy link ${name} copies a link that reopens the same state`, async () => {
      let link = '';
      await withPage(query, async (page, record) => {
        await record.context.grantPermissions(['clipboard-read', 'clipboard-write']);
        await press(page, keys);
        if (box) await page.check(box);
        await page.click('#copy-link');
        await page.waitForFunction(
          () => document.getElementById('tool-status').textContent === 'Link copied.');
        link = await page.evaluate(() => navigator.clipboard.readText());
        assert.equal(link, pageUrl(exactLink(copied)));
      });
      const settings = [...new URLSearchParams(copied)].filter(([key]) => key !== 'position' &&
                                                                          key !== 'view');
      const position = new URLSearchParams(copied).get('position') ?? 'startup';
      await withPage(copied, async (page) => {
        const expected = await exportedPictures(decode, position, settings.flatMap(
          ([key, value]) => (key === 'circle' ? ['--circle-diagram']
                             : [key === 'rotor' ? '--rotor-resistance'
                                : key === 'stator' ? '--stator-resistance' : '--' + key, value])));
        for (const view of kViews) {
          assert.equal(differingPixels(await canvasPixels(page, view), expected[view]), 0,
                       `the ${view} of the reopened link`);
        }
        for (const id of ['#rotor-view', '#circle-diagram'])
          assert.equal(await page.isChecked(id), box === id, id);
        assert.equal(await page.locator('#circle-readings li:visible').count(),
                     box === '#circle-diagram' ? 5 : 0);
      });
    });
  }

  test('where the clipboard cannot be written, the link and the embed code show in the note', () =>
    withPage('?position=-20', async (page) => {
      await page.evaluate(() => Object.defineProperty(navigator, 'clipboard', { value: undefined }));
      await page.click('#copy-link');
      assert.equal(await page.isVisible('#note'), true);
      assert.equal(await page.textContent('#note span'),
                   'Copy this link to the present state: ' +
                   pageUrl(exactLink('?position=-20')));
      await page.click('#copy-embed');
      assert.equal(await page.textContent('#note span'),
                   'Copy this code to embed the present state: <iframe src="' +
                   pageUrl('?position=-20&amp;pixels=exact&amp;present=1') + '" width="640" ' +
                   'height="419" title="Ferrodyn" style="border: 0" allowfullscreen></iframe>');
    }));
});

describe('the embed code', () => {
  // The view chosen beside Copy embed code, what its frame's link adds to the state's, the
  // frame's title, and the pictures the frame then shows.
  const cases = [
    ['the chart alone', 'chart', '&show=chart', 'Ferrodyn: Torque chart', ['chart']],
    ['the window\'s pictures', '', '&present=1', 'Ferrodyn', kViews],
  ];
  for (const [name, view, added, title, pictures] of cases) {
    test(`for ${name}, reopened in a course page, shows that view at the state, filling the ` +
         'frame', async () => {
      const state = '?position=-20&voltage=58';
      let code = '';
      await withPage(state, async (page, record) => {
        await record.context.grantPermissions(['clipboard-read', 'clipboard-write']);
        await page.selectOption('#embed-view', view);
        await page.click('#copy-embed');
        await page.waitForFunction(
          () => document.getElementById('tool-status').textContent === 'Embed code copied.');
        code = await page.evaluate(() => navigator.clipboard.readText());
      }, { sharp: true });
      const parts = code.match(/^<iframe src="([^"<>]*)" width="(\d+)" height="(\d+)" title="([^"<>]*)" style="border: 0" allowfullscreen><\/iframe>$/);
      assert.ok(parts, code);
      assert.equal(parts[1].replaceAll('&amp;', '&'), pageUrl(state + added));
      assert.equal(parts[4], title);
      const [width, height] = [Number(parts[2]), Number(parts[3])];
      assert.ok(Math.max(width / 640, height / 480) > 0.99 && width <= 640 && height <= 480,
                `a frame of ${width} x ${height}`);

      const folder = temporaryFolder();
      const course = path.join(folder, 'course.html');
      fs.writeFileSync(course, `<!doctype html><title>A course</title><body style="margin: 0">${code}`);
      const record = await newPage(browser);
      try {
        await record.page.goto(pathToFileURL(course).href);
        const frame = record.page.frames().find((f) => f !== record.page.mainFrame());
        await frame.waitForFunction(() => window.FerrodynPage?.opened === true, null,
                                    { timeout: 30000 });
        const layout = await frame.evaluate(() => FerrodynPage.layout());
        assert.deepEqual([layout.shown, layout.presenting], [view, view === '']);
        assert.deepEqual(await frame.evaluate(() => [innerWidth, innerHeight]), [width, height]);
        const k = layout.scales[kViews.indexOf(pictures[0])];
        const expected = await exportedSharp(-20, k, ['--voltage', '58']);
        for (const picture of pictures) {
          assert.equal(differingPixels(await canvasPixels(frame, picture), expected[picture]), 0,
                       `the ${picture} in the frame`);
        }
        assertFills(await boxAround(frame, view ? ['chart', 'slip'] : ['form']),
                    view ? [250, 145] : [620, 406], width, height);
        assert.deepEqual(record.requests.filter((url) => url !== pathToFileURL(course).href), [],
                         'requests left the page');
        assert.deepEqual(record.errors, [], 'console errors');
      } finally {
        await record.context.close();
        fs.rmSync(folder, { recursive: true });
      }
    });
  }
});

