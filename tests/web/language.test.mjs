// The page in German and in English: it speaks the browser's language, or the one a link's lang
// names, and its Language box switches at once. German shows the window's words as the desktop
// shows them (decimal comma, the catalogue's terms); English is the page as it always was, to the
// byte, also after a switch to German and back; a switch announces nothing and is kept in the
// address and in Copy link's link.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { accessibilityTree, launchChromium, newPage, openPage } from './support.mjs';

let browser;
before(async () => {
  browser = await launchChromium();
});
after(() => browser?.close());

// Opens the page (options: the browser context's, e.g. its locale), runs body(page), then checks
// nothing left the page and nothing went to the console.
async function withPage(query, body, options = {}) {
  const record = await newPage(browser, options);
  try {
    await openPage(record.page, query);
    await body(record.page);
    assert.deepEqual(record.requests, [], 'requests left the page');
    assert.deepEqual(record.errors, [], 'console errors');
  } finally {
    await record.context.close();
  }
}

// The window's words at position -20 (slip 0.2, the breakdown point) in German, as the desktop
// shows them; marked up as the page shows them (subscripts as <sub>).
const kGermanAtBreakdown = {
  readouts: ['s = 0,200', 'n/n<sub>s</sub> = 0,800 · 2400 min⁻¹', 'Motor',
             'T/T<sub>b</sub> = 1,000', '|I<sub>1</sub>| = 7,81', '|I<sub>2</sub>| = 7,07',
             'cos φ<sub>1</sub> = 0,640'],
  legend: ['Ständerstrom I<sub>1</sub>', 'Läuferstrom I<sub>2</sub>', 'Spannung U<sub>1</sub>',
           'Betriebspunkt'],
  settings: ['R<sub>2</sub>′ = 0,040 (100 %)', 'U = 2,00 (100 %)'],
  loadTorque: 'T<sub>L</sub> = 0,50 T<sub>b</sub> (50 %)',
  powerLegend: ['aufgenommen, aus dem Netz', 'Läuferverluste: Wärme', 'mechanisch, an die Welle',
                'Luftspalt'],
  button: 'Drehung an',
  ratedMachine: 'Nennmaschine',
  pause: 'Pause',
  reset: 'Zurücksetzen',
  copyLink: 'Link kopieren',
  loadHeading: 'Last',
};

const kEnglishAtBreakdown = {
  readouts: ['s = 0.200', 'n/n<sub>s</sub> = 0.800 · 2400 rpm', 'motor',
             'T/T<sub>b</sub> = 1.000', '|I<sub>1</sub>| = 7.81', '|I<sub>2</sub>| = 7.07',
             'cos φ<sub>1</sub> = 0.640'],
  legend: ['stator current I<sub>1</sub>', 'rotor current I<sub>2</sub>',
           'voltage U<sub>1</sub>', 'operating point'],
  settings: ['R<sub>2</sub>′ = 0.040 (100 %)', 'U = 2.00 (100 %)'],
  loadTorque: 'T<sub>L</sub> = 0.50 T<sub>b</sub> (50 %)',
  powerLegend: ['input, from the supply', 'rotor loss: heat', 'mechanical, to the shaft',
                'air gap'],
  button: 'Start Rotation',
  ratedMachine: 'Rated machine',
  pause: 'Pause',
  reset: 'Reset',
  copyLink: 'Copy link',
  loadHeading: 'Load',
};

// What the page shows of the words kGermanAtBreakdown lists.
const shownWords = (page) => page.evaluate(() => {
  const items = (id) => [...document.getElementById(id).children].map(
    (item) => item.lastElementChild?.tagName === 'SPAN' ? item.lastElementChild.innerHTML
                                                        : item.innerHTML);
  const html = (id) => document.getElementById(id).innerHTML;
  const text = (id) => document.getElementById(id).textContent;
  return {
    readouts: items('readouts'), legend: items('legend'),
    settings: [html('rotor-resistance-value'), html('voltage-value')],
    loadTorque: html('load-torque-value'), powerLegend: items('power-legend'),
    button: text('start-rotation'), ratedMachine: text('rated-machine'), pause: text('pause'),
    reset: text('reset'), copyLink: text('copy-link'), loadHeading: text('load-heading'),
  };
});

// Everything the page shows and says, as markup without the layout's styles (which follow the
// viewport, not the language), and the document's title and language.
const everything = (page) => page.evaluate(() => {
  const markup = ['banners', 'page', 'key-help'].map(
    (id) => document.getElementById(id).outerHTML.replace(/ style="[^"]*"/g, '')).join('\n');
  return { markup, title: document.title, lang: document.documentElement.lang };
});

// Moves the slider to -20 by its keys, as a user does.
async function toBreakdown(page) {
  await page.focus('#slip');
  for (let i = 0; i < 20; ++i) await page.keyboard.press('ArrowLeft');
}

// Records what the live region says from now on, in window.announced.
const recordAnnouncements = (page) => page.evaluate(() => {
  window.announced = [];
  new MutationObserver(() => window.announced.push(
    document.getElementById('announcer').textContent))
    .observe(document.getElementById('announcer'), { childList: true, subtree: true,
                                                    characterData: true });
});

describe('the language a link or the browser asks for', () => {
  const cases = [
    ['?lang=de, from a link', '?lang=de&position=-20', 'en-US', 'de', kGermanAtBreakdown],
    ['the browser\'s German', '?position=-20', 'de-DE', 'de', kGermanAtBreakdown],
    ['?lang=en over the browser\'s German', '?lang=en&position=-20', 'de-DE', 'en',
     kEnglishAtBreakdown],
    ['?lang=en, from a link', '?position=-20&lang=en', 'en-US', 'en', kEnglishAtBreakdown],
    ['a language the page does not speak', '?position=-20', 'fr-FR', 'en', kEnglishAtBreakdown],
  ];
  for (const [name, query, locale, language, words] of cases) {
    test(`${name}: the window's words and the page's own in ${language}`, () =>
      withPage(query, async (page) => {
        assert.deepEqual(await shownWords(page), words);
        const shown = await everything(page);
        assert.equal(shown.lang, language);
        assert.equal(shown.title, 'Ferrodyn');
        assert.equal(await page.inputValue('#language'), language);
        assert.equal(await page.isVisible('#note'), false);
      }, { locale }));
  }

  test('German reaches the window at every slider position, as a slip change shows it', () =>
    withPage('?lang=de', async (page) => {
      await toBreakdown(page);
      assert.deepEqual(await shownWords(page), kGermanAtBreakdown);
    }));

  test('?lang=en gives the page the browser\'s English gives it, to the byte', async () => {
    let plain;
    await withPage('?position=-20', async (page) => { plain = await everything(page); });
    await withPage('?position=-20&lang=en', async (page) => {
      assert.deepEqual(await everything(page), plain);
    });
  });

  const badCases = [
    ['en-US', '?lang=fr&position=-20', 'en', /lang "fr" is not a language of the page/],
    ['de-DE', '?lang=xx&position=-20', 'de', /lang „xx“ im Link ist keine Sprache der Seite/],
  ];
  for (const [locale, query, language, note] of badCases) {
    test(`a bad lang in a link (${query}, browser ${locale}) gives a note in ${language}`, () =>
      withPage(query, async (page) => {
        assert.equal(await page.isVisible('#note'), true);
        assert.match(await page.textContent('#note span'), note);
        assert.equal(await page.evaluate(() => document.documentElement.lang), language);
        // The rest of the link is followed.
        assert.equal(await page.inputValue('#slip'), '-20');
        assert.doesNotMatch(await page.evaluate(() => FerrodynPage.stateLink()), /lang=/);
      }, { locale }));
  }

  test('the notes of a bad link are in the page\'s language', () =>
    withPage('?lang=de&position=abc&load=500', async (page) => {
      assert.equal(await page.textContent('#note span'),
                   'load „500“ im Link ist keine Last (eine ganze Zahl von -120 bis 120 ' +
                   'Prozent des Kippmoments), daher gibt es keine Last. position „abc“ im Link ' +
                   'ist keine Stellung des Schiebereglers (eine ganze Zahl von -200 bis 100), ' +
                   'daher öffnet sich das Fenster wie gewohnt.');
    }));
});

describe('the Language box', () => {
  test('switches to German at once and back to English to the byte, announcing nothing', () =>
    withPage('?position=-20', async (page) => {
      await page.selectOption('#load-kind', 'fan');  // a changed state stays as it is
      await page.waitForTimeout(1000);  // what the link's state has to say is said by now
      const english = await everything(page);
      await recordAnnouncements(page);
      await page.selectOption('#language', 'de');
      const german = await shownWords(page);
      assert.deepEqual(german, kGermanAtBreakdown);
      assert.equal(await page.inputValue('#load-kind'), 'fan');
      assert.equal(await page.textContent('#load-kind option[value=fan]'), 'Lüfter');
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
      await page.selectOption('#language', 'en');
      assert.deepEqual(await everything(page), english);
      await page.waitForTimeout(1000);  // longer than the live region waits
      assert.deepEqual(await page.evaluate(() => window.announced), []);
    }));

  test('German by the box is German by a link: the same page, every text', async () => {
    let linked;
    await withPage('?lang=de&position=-20', async (page) => { linked = await everything(page); });
    await withPage('?position=-20', async (page) => {
      await page.selectOption('#language', 'de');
      assert.deepEqual(await everything(page), linked);
    });
  });

  test('the chosen language is kept in the address and in Copy link\'s link', () =>
    withPage('?position=-20', async (page) => {
      assert.doesNotMatch(await page.evaluate(() => FerrodynPage.stateLink()), /lang=/);
      await page.selectOption('#language', 'de');
      assert.match(await page.evaluate(() => location.search), /^\?position=-20&lang=de$/);
      assert.match(await page.evaluate(() => FerrodynPage.stateLink()),
                   /\?position=-20&lang=de$/);
      await page.reload();
      for (let i = 0; i < 600 && !(await page.evaluate(() => FerrodynPage.opened)); ++i)
        await page.waitForTimeout(50);
      assert.deepEqual(await shownWords(page), kGermanAtBreakdown);
      await page.selectOption('#language', 'en');
      assert.match(await page.evaluate(() => location.search), /^\?position=-20&lang=en$/);
    }));

  test('a slip change after a switch is spoken in the new language', () =>
    withPage('', async (page) => {
      await page.selectOption('#language', 'de');
      await recordAnnouncements(page);
      await toBreakdown(page);
      // A slow machine may speak a position on the way (the live region waits for a pause, and
      // twenty key presses may pause); every announcement is German and the last is the end's.
      await page.waitForFunction(() => window.announced.some((a) => a.includes('0,200')));
      for (const spoken of await page.evaluate(() => window.announced))
        assert.match(spoken, /^Schlupf \d,\d{3}, /);
      assert.match(await page.evaluate(() => window.announced.at(-1)), /^Schlupf 0,200, /);
    }));
});

describe('a screen reader in German', () => {
  test('the slider, its value, the buttons and the pictures in German', () =>
    withPage('?lang=de&position=-20', async (page) => {
      const tree = await accessibilityTree(page);
      const node = (id) => tree.find((n) => n.id === id);
      assert.equal(node('slip').name, 'Schlupf');
      // The slider's spoken value, the views' names and what the chart shows, as the desktop
      // speaks them.
      assert.equal(node('slip').valueText, 'Schlupf 0,20, Motor, 2400 Umdrehungen pro Minute');
      const images = tree.filter((n) => n.role === 'image');
      assert.deepEqual(images.map((n) => n.name),
                       ['Querschnitt', 'Zeigerdiagramm', 'Drehmomentkennlinie']);
      assert.equal(images[2].description,
                   'Drehmomentkennlinie: Betriebspunkt beim Kippmoment, auf dem stabilen Ast');
      assert.equal(node('start-rotation').name, 'Drehung an');
      assert.equal(node('reset').name, 'Zurücksetzen');
      assert.equal(node('language').name, 'Sprache');
      assert.equal(node('power').name,
                   'Leistungsfluss vom Netz über den Luftspalt zur Welle und in die Wärme des ' +
                   'Läufers');
      assert.equal(node('load-kind').name, 'Art der Last');
    }));
});
