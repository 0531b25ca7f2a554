// How long a slip change takes in the page, on this machine and on one four times slower (Chromium's
// CPU throttling through the DevTools protocol, Emulation.setCPUThrottlingRate): the slider is
// swept from one end to the other by Page Down, two positions a press, as a user's drag moves it.
// Three figures at each rate:
// - the handler alone: the window's handler and its readouts' texts, run from the page's script,
//   with what the page shows (pictures, texts, controls) left out;
// - the page's slip change: the same with the pictures put on the canvases and the readouts and
//   controls shown (FerrodynPage.timings.slipChange);
// - as the user sees it: the main thread's work from the key's event to the frame that shows the
//   change, laid out and painted (the tasks of a DevTools trace, added up), with its parts.
// Each as measured (wall time) and as the main thread's CPU time; and the unthrottled CPU time
// times the rate. On a machine that other work keeps busy the throttle's pauses come late, or not
// at all, and stretch what is measured; the unthrottled CPU time times the rate is the steadier
// estimate of a machine that much slower.
// It asserts nothing: speed is read, not tested. `node slipchange.mjs --profile` also prints
// where the unthrottled page spends its time (Chromium's sampling profiler, functions by self
// time; WebAssembly functions have names in a build linked with --profiling-funcs).
import { launchChromium, newPage, openPage } from './support.mjs';

const kRates = [1, 4];
const kProfile = process.argv.includes('--profile');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${median(values).toFixed(2)} ms, min ${sorted[0].toFixed(2)}, ` +
         `90% ${at(0.9).toFixed(2)}, max ${sorted[sorted.length - 1].toFixed(2)} ` +
         `(${values.length} runs)`;
}

// The positions of a sweep from End to Home by Page Down.
function sweepPositions(page) {
  return page.evaluate(() => {
    const slider = document.getElementById('slip');
    const positions = [];
    for (let p = Number(slider.max); p >= Number(slider.min); p -= 2) positions.push(p);
    return positions;
  });
}

// The handler alone, at each position in turn, each in a task of its own: what the page shows is
// left out for the time. The times measured in the page, in ms.
function handlerAlone(page, positions) {
  return page.evaluate(async (list) => {
    const left = ['showPicture', 'showDescription', 'followTimer'];
    const saved = left.map((name) => FerrodynPage[name]);
    for (const name of left) FerrodynPage[name] = () => {};
    const times = [];
    try {
      for (const position of list) {
        await new Promise((resolve) => setTimeout(resolve));
        const start = performance.now();
        FerrodynPage.testing.input('slip', position);
        times.push(performance.now() - start);
      }
    } finally {
      left.forEach((name, i) => { FerrodynPage[name] = saved[i]; });
    }
    return times;
  }, positions);
}

// The slider swept by Page Down from End, each press followed by a pause in which the page shows
// it (nothing of the measuring runs in the page meanwhile); the page's timings of the presses.
async function sweepByKeys(page, count, rate = 1) {
  const pause = () => new Promise((resolve) => setTimeout(resolve, 40 * rate));
  await page.focus('#slip');
  await page.keyboard.press('End');
  await pause();
  const from = await page.evaluate(() => FerrodynPage.timings.slipChange.length);
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press('PageDown');
    await pause();
  }
  return page.evaluate((n) => FerrodynPage.timings.slipChange.slice(n), from);
}

// The trace's events of what body does.
async function traced(cdp, body) {
  const events = [];
  const onData = (data) => events.push(...data.value);
  cdp.on('Tracing.dataCollected', onData);
  await cdp.send('Tracing.start', {
    traceConfig: { includedCategories: ['toplevel', 'devtools.timeline',
                                        'disabled-by-default-devtools.timeline'] },
    transferMode: 'ReportEvents',
  });
  await body();
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.end');
  await complete;
  cdp.off('Tracing.dataCollected', onData);
  return events;
}

// The main thread's work in a trace of key presses, for each keydown: its tasks from the one that
// ran the key's handler to the one that committed the next frame, added up, with the parts of
// it: the key's event (the page's handler), style, layout, paint (pre-paint, paint and layerize)
// and the commit. Each as the time it took (wall, ms) and as the main thread's CPU time in it
// (cpu, ms), which a throttled or busy machine does not stretch.
const kParts = { EventDispatch: 'event', UpdateLayoutTree: 'style', Layout: 'layout',
                 PrePaint: 'paint', Paint: 'paint', Layerize: 'paint', Commit: 'commit' };

function mainThread(events, pid, tid) {
  return events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X')
    .sort((a, b) => a.ts - b.ts);
}

function userTimes(events) {
  const keydowns =
    events.filter((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown');
  if (keydowns.length === 0) return [];
  const onMain = mainThread(events, keydowns[0].pid, keydowns[0].tid);
  const tasks = onMain.filter((e) => e.name === 'RunTask');
  const commits = onMain.filter((e) => e.name === 'Commit').map((e) => e.ts);
  const changes = [];
  for (const key of keydowns) {
    const first = tasks.findIndex((t) => t.ts <= key.ts && key.ts <= t.ts + t.dur);
    const commit = commits.find((ts) => ts > key.ts);
    if (first < 0 || commit === undefined) continue;
    const wall = { total: 0, event: 0, style: 0, layout: 0, paint: 0, commit: 0 };
    const cpu = { ...wall };
    let last = first;
    for (; last < tasks.length && tasks[last].ts <= commit; ++last) {
      wall.total += tasks[last].dur;
      cpu.total += tasks[last].tdur ?? 0;
    }
    const end = tasks[last - 1].ts + tasks[last - 1].dur;
    for (const e of onMain) {
      const part = kParts[e.name];
      if (!part || e.ts < tasks[first].ts || e.ts > end) continue;
      if (part === 'event' && e.args?.data?.type !== 'keydown') continue;
      wall[part] += e.dur;
      cpu[part] += e.tdur ?? 0;
    }
    for (const k of Object.keys(wall)) {
      wall[k] /= 1000;
      cpu[k] /= 1000;
    }
    changes.push({ wall, cpu });
  }
  return changes;
}

// From a trace of handlerAlone: the main thread's CPU time in each task that ran the handler
// (a timer's, with the microtask that calls it), in ms.
function handlerCpuTimes(events) {
  const fires = events.filter((e) => e.name === 'TimerFire');
  if (fires.length === 0) return [];
  const tasks = mainThread(events, fires[0].pid, fires[0].tid).filter((e) => e.name === 'RunTask');
  return fires.map((f) => tasks.find((t) => t.ts <= f.ts && f.ts <= t.ts + t.dur))
    .filter((t) => t && (t.tdur ?? 0) > 100)
    .map((t) => t.tdur / 1000);
}

// Functions by self time in a CPU profile, the first few with their share; then the same time
// charged to the program's own functions (ferrodyn::...), each with the library and runtime
// functions it calls (soft floating point, libm, memset): where the time goes in its terms.
function topFunctions(profile, count) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const node of profile.nodes)
    for (const child of node.children ?? []) parent.set(child, node.id);
  const nameOf = (node) => node.callFrame.functionName || `(${node.callFrame.url || 'anonymous'})`;
  const ownOf = (id) => {
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const name = nameOf(byId.get(at));
      if (name.startsWith('ferrodyn::')) return name;
    }
    return nameOf(byId.get(id));
  };
  const self = new Map();
  const own = new Map();
  let total = 0;
  profile.samples.forEach((id, i) => {
    const name = nameOf(byId.get(id));
    if (name === '(idle)' || name === '(program)' || name === '(garbage collector)') return;
    const dt = profile.timeDeltas[i + 1] ?? 0;
    self.set(name, (self.get(name) ?? 0) + dt);
    const mine = ownOf(id);
    own.set(mine, (own.get(mine) ?? 0) + dt);
    total += dt;
  });
  const lines = (map) => [...map.entries()].sort((a, b) => b[1] - a[1]).slice(0, count)
    .map(([name, t]) => `    ${(100 * t / total).toFixed(1).padStart(5)} %  ${name.slice(0, 110)}`);
  return ['  by self time:', ...lines(self),
          '  by the program\'s own function, with the library calls it makes:', ...lines(own)];
}

// The median of each part of the changes' times, in the given measure, times Factor.
function parts(changes, measure, factor) {
  return Object.keys(changes[0][measure]).filter((k) => k !== 'total')
    .map((k) => `${k} ${(median(changes.map((c) => c[measure][k])) * factor).toFixed(2)}`)
    .join(', ');
}

async function profiled(cdp, title, body) {
  await cdp.send('Profiler.start');
  await body();
  const result = await cdp.send('Profiler.stop');
  console.log(title);
  for (const line of topFunctions(result.profile, 25)) console.log(line);
}

const browser = await launchChromium();
try {
  const { page } = await newPage(browser, { viewport: { width: 1280, height: 900 } });
  await openPage(page);
  const cdp = await page.context().newCDPSession(page);
  const positions = await sweepPositions(page);
  // The optimising compiler takes over the hot WebAssembly after a few runs.
  await handlerAlone(page, positions);
  console.log('A slip change in Chromium, the slider swept over its ' + positions.length +
              ' positions:');
  let unthrottled = null;
  for (const rate of kRates) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    let alone = [];
    const aloneCpu = handlerCpuTimes(await traced(cdp, async () => {
      alone = await handlerAlone(page, positions);
    }));
    let inPage = [];
    const seen = userTimes(await traced(cdp, async () => {
      inPage = await sweepByKeys(page, positions.length - 1, rate);
    }));
    console.log(`  ${rate === 1 ? 'unthrottled' : `CPU throttled ${rate}x`}, as measured:`);
    console.log('    handler alone:       ' + summary(alone));
    console.log('    page\'s slip change:  ' + summary(inPage));
    if (seen.length) {
      console.log('    as the user sees it: ' + summary(seen.map((c) => c.wall.total)));
      console.log('      of which (medians): ' + parts(seen, 'wall', 1));
    }
    // The main thread's CPU time. Throttled, it holds the throttle's waits too.
    console.log('    main thread\'s CPU time:');
    console.log('      handler alone:       ' + summary(aloneCpu));
    if (seen.length) {
      console.log('      page\'s slip change: ' + summary(seen.map((c) => c.cpu.event)));
      console.log('      as the user sees it: ' + summary(seen.map((c) => c.cpu.total)));
      console.log('        of which (medians): ' + parts(seen, 'cpu', 1));
    }
    // Unthrottled, times each rate: a machine that much slower without this one's other load.
    if (rate === 1) unthrottled = { aloneCpu, seen };
    if (rate !== 1 && unthrottled) {
      console.log(`    ${rate} x the unthrottled CPU time:`);
      console.log('      handler alone:       ' + summary(unthrottled.aloneCpu.map((t) => t * rate)));
      if (unthrottled.seen.length) {
        console.log('      page\'s slip change: ' +
                    summary(unthrottled.seen.map((c) => c.cpu.event * rate)));
        console.log('      as the user sees it: ' +
                    summary(unthrottled.seen.map((c) => c.cpu.total * rate)));
      }
    }
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

  if (kProfile) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
    await profiled(cdp, 'Where the unthrottled handler alone spends its time:', async () => {
      for (let i = 0; i < 5; ++i) await handlerAlone(page, positions);
    });
    await profiled(cdp, 'Where the unthrottled page spends its time in a sweep by keys:',
                   () => sweepByKeys(page, positions.length - 1));
  }
} finally {
  await browser.close();
}
