// Screenshots of the page for people to look at, and how long its handlers take, measured in the
// page (performance.now() around each handler, FerrodynPage.timings). Writes
// build/web/screenshot-startup.png, -minus20.png, -rotating.png and -paused-rotor.png, the
// whole page with its readouts beside the window, readouts-startup.png, -m20.png and -50.png,
// and after a run-up under a fan load, screenshot-run-up.png; prints the figures, also of the
// pictures drawn sharp and as exact pixels at a device pixel ratio of 2 on full-HD windows, and
// sharp with the CPU throttled fourfold. It asserts nothing: speed is read, not tested.
import path from 'node:path';

import { launchChromium, newPage, openPage, webFolder } from './support.mjs';

const kSlipChanges = 40;
const kWarmUp = 40;  // slip changes before those measured, on the full-HD screens
const kClicks = 8;
const kTicks = 200;
const kSettingChanges = 40;
const kRunUps = 2;
const kLoadChanges = 40;

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(1)} ms, min ${sorted[0].toFixed(1)}, ` +
         `90% ${at(0.9).toFixed(1)}, max ${sorted[sorted.length - 1].toFixed(1)} (${values.length} runs)`;
}

const browser = await launchChromium();
try {
  const { page } = await newPage(browser, { viewport: { width: 1280, height: 900 } });
  await openPage(page);
  await page.screenshot({ path: path.join(webFolder, 'screenshot-startup.png') });

  // Slip changes by key, alternating between two positions so each one computes anew.
  await page.focus('#slip');
  for (let i = 0; i < kSlipChanges; ++i) await page.keyboard.press(i % 2 ? 'PageUp' : 'PageDown');

  // Setting changes by key at slip 0.02, alternating so each one computes anew: the rotor
  // resistance, the voltage and the supply frequency in turn.
  const kSettingSliders = ['#rotor-resistance', '#voltage', '#frequency'];
  for (let i = 0; i < kSettingChanges; ++i) {
    await page.focus(kSettingSliders[i % 3]);
    await page.keyboard.press(i % 6 < 3 ? 'PageDown' : 'PageUp');
  }

  // Clicks: each one after a slip change, which enables the button again; the first tick follows
  // the click at once (it fell due while the click ran).
  const untilFirstFrame = [];
  for (let i = 0; i < kClicks; ++i) {
    await page.focus('#slip');
    await page.keyboard.press('ArrowLeft');
    const ticks = await page.evaluate(() => FerrodynPage.timings.tick.length);
    await page.click('#start-rotation');
    await page.waitForFunction((n) => FerrodynPage.timings.tick.length > n, ticks);
    untilFirstFrame.push(await page.evaluate(
      (n) => FerrodynPage.timings.click.at(-1) + FerrodynPage.timings.tick[n], ticks));
  }

  const earlier = await page.evaluate(() => FerrodynPage.timings);
  await openPage(page, '?position=-20');
  await page.screenshot({ path: path.join(webFolder, 'screenshot-minus20.png') });
  await page.click('#start-rotation');
  await page.waitForFunction((n) => FerrodynPage.frameCounter() >= n, kTicks);
  await page.screenshot({ path: path.join(webFolder, 'screenshot-rotating.png') });
  const timings = await page.evaluate(() => FerrodynPage.timings);

  // Seen from the rotor: ticks that draw their own lines; then paused, with steps.
  const rotorFrom = await page.evaluate(() => FerrodynPage.timings.tick.length);
  await page.check('#rotor-view');
  await page.waitForFunction((n) => FerrodynPage.timings.tick.length >= n, rotorFrom + kTicks);
  await page.click('#pause');
  await page.screenshot({ path: path.join(webFolder, 'screenshot-paused-rotor.png') });
  await page.focus('#slip');
  for (let i = 0; i < 40; ++i) await page.keyboard.press(i % 2 ? 'Comma' : 'Period');
  const rotorTimings = await page.evaluate(
    (n) => ({ tick: FerrodynPage.timings.tick.slice(n), step: FerrodynPage.timings.step,
              pause: FerrodynPage.timings.pause }), rotorFrom);

  // Run-ups under a fan load, each tick a step of the machine and the three views and the power
  // flow drawn anew; and the load's changes by key at slip 0.2.
  const { page: loaded } = await newPage(browser, { viewport: { width: 1280, height: 900 } });
  await openPage(loaded, '?load=50&load-kind=fan&position=-20');
  for (let i = 0; i < kRunUps; ++i) {
    await loaded.click('#run-up');
    await loaded.waitForFunction(
      () => document.getElementById('run-up-status').textContent !== 'running up', null,
      { timeout: 120000 });
  }
  await loaded.screenshot({ path: path.join(webFolder, 'screenshot-run-up.png'), fullPage: true });
  await loaded.focus('#load-torque');
  for (let i = 0; i < kLoadChanges; ++i) await loaded.keyboard.press(i % 2 ? 'PageUp' : 'PageDown');
  const loadTimings = await loaded.evaluate(() => FerrodynPage.timings);

  // A laptop's viewport, where the readouts go beside the window.
  const { page: laptop } = await newPage(browser, { viewport: { width: 1366, height: 700 } });
  for (const [query, name] of [['', 'startup'], ['?position=-20', 'm20'], ['?position=50', '50']]) {
    await openPage(laptop, query);
    await laptop.screenshot({ path: path.join(webFolder, `readouts-${name}.png`), fullPage: true });
  }

  // Sharp pictures (the default) and the exact pixels, at a device pixel ratio of 2 on a
  // full-HD window in CSS pixels (a 4K screen) and in device pixels: slip changes by key and the
  // rotation's ticks, each drawing the pictures at the layout's scale.
  // Last, the sharp pictures with the CPU throttled fourfold, as on a slow laptop or a phone.
  const sharp = [];
  for (const [name, viewport, queries, throttle] of [
    ['1920 x 1080 CSS px', { width: 1920, height: 1080 }, ['', '&pixels=exact'], 1],
    ['1920 x 1080 device px', { width: 960, height: 540 }, ['', '&pixels=exact'], 1],
    ['1920 x 1080 device px, CPU throttled fourfold', { width: 960, height: 540 }, [''], 4]]) {
    for (const query of queries.map((q) => '?position=-20' + q)) {
      const { page: screen } = await newPage(browser, { viewport, deviceScaleFactor: 2 });
      await openPage(screen, query);
      if (throttle !== 1) {
        const session = await screen.context().newCDPSession(screen);
        await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
      }
      // First the slip changes that warm the page up (the browser compiles the module's hot
      // functions anew while they run), then those measured.
      await screen.focus('#slip');
      for (let i = 0; i < kWarmUp + kSlipChanges; ++i)
        await screen.keyboard.press(i % 2 ? 'PageUp' : 'PageDown');
      await screen.click('#start-rotation');
      await screen.waitForFunction((n) => FerrodynPage.frameCounter() >= n, kTicks / 2);
      const measured = await screen.evaluate((warmUp) => ({
        timings: { ...FerrodynPage.timings,
                   slipChange: FerrodynPage.timings.slipChange.slice(warmUp) },
        scale: FerrodynPage.layout().scales[0] }), kWarmUp);
      sharp.push([`${name}, ${query.includes('exact') ? 'exact' : 'sharp'} at ` +
                  measured.scale.toFixed(2), measured.timings]);
      await screen.close();
    }
  }

  console.log('Ferrodyn in Chromium, measured in the page:');
  for (const [name, measured] of sharp) {
    console.log(`  ${name}:`);
    console.log('    slip change:               ' + summary(measured.slipChange));
    console.log('    tick:                      ' + summary(measured.tick));
  }
  console.log('  slip change:                 ' + summary(earlier.slipChange));
  console.log('  setting change:              ' + summary(earlier.settingChange));
  console.log('  click (90 frames):           ' + summary(timings.click.concat(earlier.click)));
  console.log('  click until the first frame: ' + summary(untilFirstFrame));
  console.log('  tick:                        ' + summary(timings.tick));
  console.log('  tick seen from the rotor:    ' + summary(rotorTimings.tick));
  console.log('  step (paused):               ' + summary(rotorTimings.step));
  console.log('  pause:                       ' + summary(rotorTimings.pause));
  console.log('  run-up (its click):          ' + summary(loadTimings.runUp));
  console.log('  run-up tick:                 ' + summary(loadTimings.runUpTick));
  console.log('  load change:                 ' + summary(loadTimings.loadChange));
  console.log('Screenshots: ' +
              path.join(webFolder, 'screenshot-{startup,minus20,rotating,paused-rotor,run-up}.png') +
              ', ' + path.join(webFolder, 'readouts-{startup,m20,50}.png'));
} finally {
  await browser.close();
}
