// The Node twin (build/web/ferrodyn-state.js) against the native ferrodyn-export: the same
// state, byte for byte, computed in WebAssembly's binary128 and the x87's 80-bit long double,
// and the same refusal of bad input.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { runExporter, runTwin, runTwinHere } from './support.mjs';

// Both programs' output for the same arguments; the twin run as a process of its own, or, where
// many states are compared, in this process (runTwinHere: the same script and WebAssembly,
// compiled once).
async function both(args, twinRun = runTwin) {
  const [twin, native] = await Promise.all([twinRun(args), runExporter(args)]);
  return { twin, native };
}

async function assertSameState(position, settings = [], twinRun = runTwinHere) {
  const { twin, native } =
    await both(['state', '--position', String(position), ...settings], twinRun);
  assert.equal(native.status, 0, `ferrodyn-export at ${position}: ${native.stderr}`);
  assert.equal(twin.status, 0, `twin at ${position}: ${twin.stderr}`);
  assert.equal(twin.stderr, '');
  assert.ok(twin.stdout === native.stdout, `the states at ${position} ${settings} differ`);
}

describe('the twin prints the state ferrodyn-export prints', () => {
  // Start-up, both ends, synchronous speed, the lecture's -20 and a few in between.
  for (const position of ['startup', -200, -199, -100, -21, -20, -1, 0, 1, 37, 99, 100]) {
    test(`at ${position}`, () => assertSameState(position, [], runTwin));
  }

  // What most tests here compare runs the twin in this process: it must be the process's twin.
  test('run in this process, it prints and refuses what it does as a process of its own',
       async () => {
    for (const args of [['state', '--position', '-20', '--load', '50', '--load-kind', 'fan'],
                        ['state', '--position', '1', '--stator-resistance', '7'],
                        ['state', '--help'], ['draw'], []]) {
      const [here, own] = await Promise.all([runTwinHere(args), runTwin(args)]);
      assert.deepEqual(here, own, args.join(' '));
    }
  });

  // Every state the window reaches: the long double of WebAssembly is binary128, the native one
  // the x87 format, and every number must still agree bit for bit.
  test('at every position from -200 to 100 and at start-up', async () => {
    const positions = ['startup'];
    for (let p = -200; p <= 100; ++p) positions.push(p);
    const differing = [];
    for (const p of positions) {
      const { twin, native } = await both(['state', '--position', String(p)], runTwinHere);
      if (twin.status !== 0 || native.status !== 0 || twin.stdout !== native.stdout)
        differing.push(p);
    }
    assert.equal(positions.length, 302);
    assert.deepEqual(differing, []);
  });

  // Other machines: the settings' ends, the lecture's 200 % and 58 %, breakdown at standstill.
  const settings = [
    ['--rotor-resistance', '200'], ['--voltage', '58'], ['--rotor-resistance', '500'],
    ['--rotor-resistance', '25', '--voltage', '10'], ['--rotor-resistance=1000', '--voltage=58'],
    ['--rotor-resistance', '337', '--voltage', '71'],
    // With stator resistance: its own circuit, torque curve and breakdowns.
    ['--stator-resistance', '5'], ['--stator-resistance', '50'], ['--stator-resistance', '200'],
    ['--stator-resistance', '135', '--rotor-resistance', '1000', '--voltage', '58'],
    // The circle diagram's construction and readings, without and with stator resistance.
    ['--circle-diagram'], ['--circle-diagram', '--stator-resistance', '85', '--voltage', '71'],
    // Pinned machines: their slips and torques.
    ['--pin', '200,58,0,-20', '--pin=100,100,135,-150', '--stator-resistance', '20'],
    // On an inverter: the frequency's ends and steps, V/f with a boost and field weakening, a
    // V/f family pinned.
    ['--frequency', '10'], ['--frequency', '55', '--control', 'vf'],
    ['--frequency', '15', '--control', 'vf', '--boost', '7', '--stator-resistance', '100'],
    ['--frequency', '200', '--control', 'vf', '--rotor-resistance', '337', '--voltage', '71'],
    ['--frequency', '150', '--control', 'vf', '--pin', '100,100,0,25,vf,0,-5',
     '--pin', '100,100,40,50,vf,20,-5'],
    // Four and six poles: the field of p pole pairs, its lines and the speeds.
    ['--poles', '4'], ['--poles', '6', '--frequency', '55', '--stator-resistance', '50'],
    ['--poles', '4', '--pin', '100,100,0,100,fixed,0,6,-20'],
  ];
  for (const setting of settings) {
    test(`at other settings: ${setting.join(' ')}`, async () => {
      for (const position of ['startup', -200, -100, -20, 0, 1, 100])
        await assertSameState(position, setting);
    });
  }
});

// A load on the shaft: its crossings with the torque curve are found by Newton's method and
// closed forms in long double, so each one must agree bit for bit too.
describe('the twin prints the state ferrodyn-export prints under a load', () => {
  const loads = [
    ['--load', '50'], ['--load', '50', '--load-kind', 'fan'], ['--load', '-120'],
    ['--load', '120', '--load-kind', 'fan'], ['--load', '0'], ['--load', '-37', '--load-kind=fan'],
    ['--load', '100', '--rotor-resistance', '337', '--voltage', '71'],
    ['--load', '-80', '--load-kind', 'fan', '--rotor-resistance', '1000', '--voltage', '10'],
    ['--load', '50', '--stator-resistance', '100'],
    ['--load', '-100', '--stator-resistance', '200'],
    ['--load', '-60', '--load-kind', 'fan', '--stator-resistance', '50'],
    ['--load', '80', '--load-kind', 'fan', '--stator-resistance', '200', '--voltage', '71'],
    // A fan follows the speed off the rated frequency.
    ['--load', '50', '--load-kind', 'fan', '--frequency', '35', '--control', 'vf'],
    ['--load', '-60', '--load-kind', 'fan', '--frequency', '180', '--stator-resistance', '50'],
  ];
  for (const load of loads) {
    test(load.join(' '), async () => {
      for (const position of ['startup', -200, -100, -20, -5, 0, 50, 100])
        await assertSameState(position, load);
    });
  }
});

describe('the twin refuses bad input as ferrodyn-export does', () => {
  const cases = [
    ['a position above the range', ['state', '--position', '101']],
    ['a position below the range', ['state', '--position', '-201']],
    ['a position that is not an integer', ['state', '--position', '-20.5']],
    ['a word for a position', ['state', '--position', 'start']],
    ['an empty position', ['state', '--position=']],
    ['no position', ['state']],
    ['a position without its value', ['state', '--position']],
    ['a position given twice', ['state', '--position', '1', '--position', '2']],
    ['an unknown option', ['state', '--position', '1', '--ticks', '3']],
    ['a stray argument', ['state', '--position', '1', 'extra']],
    ['a rotor resistance below the range', ['state', '--position', '1', '--rotor-resistance', '24']],
    ['a voltage above the range', ['state', '--position', '1', '--voltage', '101']],
    ['a voltage that is not an integer', ['state', '--position', '1', '--voltage', '5e1']],
    ['a stator resistance above the range', ['state', '--position', '1', '--stator-resistance', '201']],
    ['a negative stator resistance', ['state', '--position', '1', '--stator-resistance', '-5']],
    ['a stator resistance between steps', ['state', '--position', '1', '--stator-resistance', '7']],
    ['a word for a stator resistance', ['state', '--position', '1', '--stator-resistance', 'abc']],
    ['a frequency below the range', ['state', '--position', '1', '--frequency', '7']],
    ['a frequency above the range', ['state', '--position', '1', '--frequency', '201']],
    ['a boost above the range', ['state', '--position', '1', '--control', 'vf', '--boost', '21']],
    ['an unknown control', ['state', '--position', '1', '--control', 'foo']],
    ['a boost without V/f', ['state', '--position', '1', '--boost', '5']],
    ['an odd number of poles', ['state', '--position', '1', '--poles', '3']],
    ['more poles than six', ['state', '--position', '1', '--poles', '8']],
    ['a word for the poles', ['state', '--position', '1', '--poles', 'x']],
    ['a load above the range', ['state', '--position', '1', '--load', '121']],
    ['a load that is not an integer', ['state', '--position', '1', '--load', 'half']],
    ['an unknown kind of load', ['state', '--position', '1', '--load', '50', '--load-kind', 'pump']],
    ['a kind of load without a load', ['state', '--position', '1', '--load-kind', 'fan']],
  ];
  for (const [name, args] of cases) {
    test(name, async () => {
      const { twin, native } = await both(args);
      assert.equal(native.status, 2, native.stderr);
      assert.equal(twin.status, 2);
      assert.match(twin.stderr, /^error: [^\n]+\n$/);
      assert.equal(twin.stderr, native.stderr);
      assert.equal(twin.stdout, '');
    });
  }

  test('state --help prints the exporter\'s help of state', async () => {
    const { twin, native } = await both(['state', '--help']);
    assert.equal(twin.status, 0);
    assert.equal(twin.stdout, native.stdout);
  });
});

describe('the twin has only the state command', () => {
  const cases = [
    ['png', ['png', '--position', '0', '--out', '.']],
    ['animation', ['animation', '--position', '0', '--ticks', '1', '--out', 'a.gif']],
    ['an unknown command', ['draw']],
    ['an option first', ['--position', '0']],
  ];
  for (const [name, args] of cases) {
    test(`refuses ${name} with status 2`, async () => {
      const twin = await runTwin(args);
      assert.equal(twin.status, 2);
      assert.equal(twin.stderr, `error: unknown command '${args[0]}'; this program has only ` +
                                'the state command: state --position P\n');
      assert.equal(twin.stdout, '');
    });
  }

  test('without arguments it says how to use it, with the exporter\'s state options', async () => {
    const [twin, native] = await Promise.all([runTwin([]), runExporter(['state', '--help'])]);
    assert.equal(twin.status, 0);
    assert.match(twin.stdout, /^Usage: node ferrodyn-state\.js state --position P \[options\]\n/);
    // The options' lines, ranges and all, from the one option table.
    const options = (text) => {
      const start = text.indexOf('Options:\n');
      return text.slice(start, text.indexOf('\n\n', start));
    };
    assert.match(options(twin.stdout), /--stator-resistance S/);
    assert.equal(options(twin.stdout), options(native.stdout));
  });
});
