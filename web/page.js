// The page's script, placed after the module's own: it shows the window's pictures and its
// description (bindings.cc calls the functions of FerrodynPage: each control's fields land on the
// element of the control's id), sends the user's input to a control by its id, runs the window's
// timer, reports its errors, and opens the window at a linked state.
var FerrodynPage = (function () {
  'use strict';

  const byId = (id) => document.getElementById(id);
  const form = byId('form');
  const frame = byId('frame');
  const banners = byId('banners');
  const slider = byId('slip');
  const button = byId('start-rotation');
  // Numbered as bindings.cc numbers the window's controls.
  const controls = [byId('section'), byId('phasor'), byId('chart'), slider, button];
  const contexts = controls.slice(0, 3).map((canvas) => canvas.getContext('2d'));
  // The power-flow picture, numbered after the controls as bindings.cc numbers it; it stands in
  // the panel, not in the client area.
  const kPower = 5;
  const powerCanvas = byId('power');
  const powerBox = byId('power-box');
  const powerContext = powerCanvas.getContext('2d');
  // The power-flow picture's size in picture pixels.
  const powerSize = [powerCanvas.width, powerCanvas.height];
  // The pictures' numbers, from the window's list of its pictures (ferrodyn_pictures) once the
  // module runs.
  let pictureIndices = [];
  // Whether the pictures show the window's exact pixels (enlarged by whole factors), not drawn
  // sharp at the screen's resolution: the Exact pixels box, and a link's pixels=exact.
  let exactPixels = false;
  const exactPixelsBox = byId('exact-pixels');
  const labelsBox = byId('labels');
  const readouts = byId('readouts');
  const legend = byId('legend');
  // What the circle diagram reads, while it is shown.
  const circleReadings = byId('circle-readings');

  // --- The page's language ---

  // The page's own texts are English in the source, each marked tr('...') for the catalogue
  // (po/extract reads this file); tr gives its translation in the page's language, which the
  // window's catalogue holds. Before the window's module runs, or should it fail, English.
  let runtimeReady = false;
  function tr(english) {
    if (!runtimeReady) return english;
    try {
      return ccall('ferrodyn_translate', 'string', ['string'], [english]);
    } catch (error) {
      return english;
    }
  }

  // A translated text with its {name}s filled in from values: fill(tr('Saved {file}.'), ...).
  function fill(text, values) {
    return text.replace(/\{([a-z]+)\}/g, (whole, name) => (name in values ? values[name] : whole));
  }

  // The languages the page speaks, as ?lang= and the language box name them.
  const kLanguages = ['en', 'de'];
  const languageBox = byId('language');
  // The page's language now, and whether the user chose it (by the box or a link's lang):
  // then a link to the page carries it.
  let language = 'en';
  let languageChosen = false;
  // While the page's language changes the window's words are sent anew: they are not news for
  // the live region.
  let changingLanguage = false;

  // The page's own texts, by the element (a selector) and what holds them (its text, its title,
  // an attribute); page.html holds them in English, for a browser without scripts.
  function pageTexts() {
    return [
      ['#note button', 'aria-label', tr('Close')],
      ['#error button', 'aria-label', tr('Close')],
      ['#animation-controls', 'aria-label', tr('Time in the animation')],
      ['#picture-controls', 'aria-label', tr('The picture')],
      ['#full-screen', 'title', tr('Show the window on the whole screen (Esc leaves)')],
      ['#save-picture', 'textContent', tr('Save picture')],
      ['#save-picture', 'title', tr('Download the window\'s three pictures as one PNG, as ' +
                                    'ferrodyn-export\'s window.png')],
      ['#save-svg', 'textContent', tr('Save SVG')],
      ['#save-svg', 'title', tr('Download the window\'s three pictures as one SVG drawing, as ' +
                                'ferrodyn-export\'s window.svg')],
      ['#exact-pixels-caption', 'textContent', tr('Exact pixels')],
      ['#labels-caption', 'textContent', tr('Labels')],
      ['#labels-row', 'title', tr('Write the axes\' names and values, the phasors\' names and ' +
                                  'the power flow\'s numbers into the sharp pictures')],
      ['#exact-pixels-row', 'title', tr('Show the window\'s exact pixels, each enlarged to a ' +
                                        'square of whole device pixels, instead of pictures ' +
                                        'drawn sharp at the screen\'s resolution')],
      ['#present', 'textContent', tr('Present')],
      ['#present', 'title', tr('Show only the pictures, the slider and the button, as large as ' +
                               'they fit the screen (Esc leaves)')],
      ['#leave-presentation', 'aria-label', tr('Leave the presentation')],
      ['#leave-presentation', 'title', tr('Leave the presentation (Esc)')],
      ['#embed-view-caption', 'textContent', tr('Embed')],
      ['#embed-view option[value=""]', 'textContent', tr('The three pictures')],
      ['#embed-view option[value="section"]', 'textContent', tr('Cross-section')],
      ['#embed-view option[value="phasor"]', 'textContent', tr('Phasor diagram')],
      ['#embed-view option[value="chart"]', 'textContent', tr('Torque chart')],
      ['#embed-view option[value="power"]', 'textContent', tr('Power flow')],
      ['#copy-embed', 'textContent', tr('Copy embed code')],
      ['#copy-embed', 'title', tr('Copy the code of a frame that shows this state, the view ' +
                                  'chosen beside it alone, in a course page or a slide')],
      ['#save-data', 'textContent', tr('Save data')],
      ['#save-data', 'title', tr('Download the numbers of every slider position as a table for ' +
                                 'a spreadsheet, as ferrodyn-export\'s curves writes it')],
      ['#scenarios', 'aria-label', tr('Scenarios')],
      ['#scenarios', 'title', tr('Open a prepared situation for a lesson, as its link opens it')],
      ['#scenarios option[value=""]', 'textContent', tr('Scenarios…')],
      ['#copy-link', 'textContent', tr('Copy link')],
      ['#copy-link', 'title', tr('Copy a link that opens the page at this state')],
      ['#key-help-button', 'textContent', tr('Keys')],
      ['#key-help-button', 'title', tr('The keys that work the page (? or F1)')],
      ['#language-caption', 'textContent', tr('Language')],
      ['#about-text', 'textContent', tr('An induction machine at one operating point: the ' +
        'cross-section shows its currents and magnetic field lines, the phasor diagram its ' +
        'voltage and currents, and the chart its torque against the slip, with the operating ' +
        'point as a red dot. Drag the slider from motor (left of where it starts) to generator ' +
        '(right of it) and watch the stator current swing round its circle and the torque ' +
        'change sign. Start the rotation at standstill (s = 1; the arrow keys step the slip by ' +
        '0.01) and again near synchronous speed (s just above 0): the field turns in both, the ' +
        'rotor only in the second. Beneath the window the rotation can be paused (Space), ' +
        'stepped a tick back or forward (, and .), slowed down, and seen from the rotor: there ' +
        'the field slides past the rotor at the slip speed. ? (or F1) lists every key.')],
      ['#settings-heading', 'textContent', tr('Machine')],
      ['#settings-text', 'textContent', tr('Change the machine itself: double the rotor ' +
        'resistance and watch the breakdown move to a larger slip while its torque stays; ' +
        'start it at 58 % voltage (a delta winding connected in star) and see how much torque ' +
        'is left.') + ' ' + tr('Give the stator a resistance and the current\'s circle shifts: ' +
        'the motor\'s breakdown torque falls, the generator\'s rises, and the stator\'s heat ' +
        'leaves the power flow before the air gap.')],
      ['#about-pictures-button', 'textContent', tr('About the pictures')],
      ['#views-heading', 'textContent', tr('What the pictures show')],
      ['#settings-about-heading', 'textContent', tr('Machine')],
      ['#load-about-heading', 'textContent', tr('Load')],
      ['#load-heading', 'textContent', tr('Load')],
      ['#load-text', 'textContent', tr('Put a load on the shaft: the chart shows its torque ' +
        'and where it meets the machine\'s. Go to the load point, or run the machine up from ' +
        'standstill and watch it settle there, stall under too large a load, or be driven into ' +
        'the generator region by a negative one.')],
      ['#legend-heading', 'textContent', tr('Colours')],
      ['#power', 'aria-label', tr('Power flow from the supply across the air gap to the shaft ' +
                                  'and into the rotor\'s heat')],
      ['#power-legend', 'aria-label', tr('Colours of the power flow')],
      ['#key-help-title', 'textContent', tr('Keys')],
      ['#key-help-close', 'textContent', tr('Close')],
    ];
  }

  // Shows the page's own texts in the page's language.
  function labelPageTexts() {
    document.documentElement.lang = language;
    for (const entry of pageTexts()) {
      const element = document.querySelector(entry[0]);
      const property = entry[1] === 'textContent' || entry[1] === 'title';
      if (property) setProperty(element, entry[1], entry[2]);
      else setAttributeTo(element, entry[1], entry[2]);
    }
    showFullScreenButton();
    setProperty(languageBox, 'value', language);
    listScenarios();
  }

  // Makes tag's language (one of kLanguages, or a browser's tag such as "de-DE") the page's: the
  // window sends its texts anew in it once it has opened, and the page shows its own.
  function setLanguage(tag) {
    changingLanguage = true;
    try {
      language = ccall('ferrodyn_set_language', 'string', ['string'], [tag]);
    } finally {
      changingLanguage = false;
    }
    labelPageTexts();
  }

  // The language a link asks for (?lang=en or ?lang=de), or '' where it asks for none or one the
  // page does not speak (followLink notes that).
  function linkLanguage() {
    return ccall('ferrodyn_link_language', 'string', ['string'], [window.location.search]);
  }

  // The box: the language changes at once, and the page's address carries it, so a reload keeps
  // it (and Copy link's link has it).
  languageBox.addEventListener('change', () => {
    if (!kLanguages.includes(languageBox.value)) return;
    languageChosen = true;
    setLanguage(languageBox.value);
    const params = new URLSearchParams(window.location.search);
    params.set('lang', language);
    try {
      history.replaceState(history.state, '', '?' + params.toString().replace(/=(?=&|$)/g, '') +
                                               window.location.hash);
    } catch (error) {
      // (An address that cannot be changed, such as some pages opened from disk: the link
      // still carries the language.)
    }
  });

  let clientWidth = 0;
  let clientHeight = 0;
  let opened = false;
  // Whether the slider has been moved since start-up (which shows the start-up state, not that
  // of position 0).
  let slipChanged = false;

  // How long each handler took, in milliseconds (performance.now() around the call): the latest
  // few hundred, for measuring the page.
  const timings = { slipChange: [], click: [], tick: [], settingChange: [], loadChange: [],
                    goToLoadPoint: [], runUp: [], runUpTick: [], pause: [], step: [], view: [],
                    speed: [] };
  const kTimingsKept = 500;

  function timed(name, handler) {
    const start = performance.now();
    try {
      handler();
    } finally {
      const list = timings[name];
      list.push(performance.now() - start);
      if (list.length > kTimingsKept) list.shift();
    }
  }

  // --- Notes and errors ---

  function showBanner(banner, text) {
    banner.querySelector('span').textContent = text;
    banner.hidden = false;
    fit();
  }

  for (const banner of [byId('note'), byId('error')]) {
    banner.querySelector('button').addEventListener('click', () => {
      banner.hidden = true;
      fit();
    });
  }

  let lastError = '';
  let repeats = 0;

  // A handler's error, as the desktop's message box shows it: the handler ended there, the page
  // goes on with the state it left.
  function reportError(message) {
    console.error('ferrodyn: ' + message);
    repeats = message === lastError ? repeats + 1 : 1;
    lastError = message;
    showBanner(byId('error'),
               repeats > 1 ? fill(tr('Error: {message} ({count} times)'),
                                  { message: message, count: repeats })
                           : fill(tr('Error: {message}'), { message: message }));
  }

  // --- Layout ---

  // Below this width in CSS pixels the window's pieces stack (the client area's width at one
  // CSS pixel per picture pixel).
  const kStackBelow = 620;
  // The stacked pieces, by the controls' numbers: the cross-section with the slider and the
  // button, the phasor diagram, the chart.
  const kPieces = [[0, 3, 4], [1], [2]];
  // Between stacked pieces, in CSS pixels (rounded to device pixels).
  const kPieceGap = 8;
  // Sharp, the room kept beside the window for the panel (the readouts, the power flow), in CSS
  // pixels, where the window still fits beside it at a scale of at least 1: the numbers then
  // stay on the first screen beside the pictures.
  const kPanelBeside = 400;
  // Each control's place in the client area, in picture pixels: [left, top, width, height].
  const places = [];
  const pictureRows = [byId('animation-controls'), byId('picture-controls')];
  // What fit() made of the viewport: whether the pieces stack, and each control's whole number
  // of device pixels per picture pixel.
  const layout = { stacked: false, scales: [] };
  // The view the page shows alone (a link's show=: 'section', 'phasor', 'chart' or 'power'),
  // filling its frame with the controls that view needs; '' for the whole page.
  let shown = '';
  // Whether the page presents the window's pictures, the slider and the button alone (Present,
  // a link's present=1), as large as they fit.
  let presenting = false;
  const pageElement = byId('page');

  // The bounds of some controls' places: [left, top, right, bottom] in picture pixels.
  function boundsOf(indices) {
    return placesBounds(indices.map((i) => [i, places[i]]));
  }

  // The controls a view shown alone keeps, by their numbers: the cross-section with the slider
  // and the button, the phasor diagram, the chart with the slider, the power flow.
  const kAlone = { section: kPieces[0], phasor: [1], chart: [2, 3], power: [kPower] };

  // Those controls each with its place in picture pixels, [index, place]: where the window has
  // them, but the slider beneath the chart, as wide as the chart; the power flow at its size.
  function alonePlaces(view) {
    const chart = places[2];
    return kAlone[view].map((i) => [i, i === kPower ? [0, 0, powerSize[0], powerSize[1]]
      : i === 3 && view === 'chart' ? [chart[0], chart[1] + chart[3], chart[2], places[3][3]]
      : places[i]]);
  }

  // The bounds of controls' places ([index, place] each): [left, top, right, bottom]. (Items are
  // read by index: Emscripten's minifier drops an array pattern in a loop's head.)
  function placesBounds(items) {
    const bounds = [Infinity, Infinity, -Infinity, -Infinity];
    for (const item of items) {
      const place = item[1];
      bounds[0] = Math.min(bounds[0], place[0]);
      bounds[1] = Math.min(bounds[1], place[1]);
      bounds[2] = Math.max(bounds[2], place[0] + place[2]);
      bounds[3] = Math.max(bounds[3], place[1] + place[3]);
    }
    return bounds;
  }

  // The pictures' scales when sharp: multiples of 1/50 (every picture's sides, 300, 250 and 100
  // pixels, are then whole device pixels), from 0.5 to 8, as the window's sharp renderer draws.
  const kSharpSteps = 50;
  const kMinSharpScale = 0.5;
  const kMaxSharpScale = 8;

  // The largest number of device pixels per picture pixel with which a size in picture pixels
  // fits a size in CSS pixels: with exact pixels a whole number, at least 1; sharp, a multiple of
  // 1/kSharpSteps within kMinSharpScale .. kMaxSharpScale.
  function pictureScale(available, size, ratio) {
    if (exactPixels) return Math.max(1, Math.floor((available * ratio + 1e-6) / size));
    const k = Math.floor((available * ratio * kSharpSteps + 1e-6) / size) / kSharpSteps;
    return Math.min(kMaxSharpScale, Math.max(kMinSharpScale, k));
  }

  // Scales the client area so that each picture pixel is k x k device pixels, k the largest that
  // fits the viewport below the banners (the screen, in full screen): with exact pixels a whole
  // number, at least 1, the pictures enlarged pixel by pixel; sharp, any (pictureScale), the
  // pictures drawn at it. The CSS scale is then k / devicePixelRatio. A viewport narrower than
  // kStackBelow stacks the pieces, each scaled by the largest k that fits the width; presenting,
  // they never stack, and the client area fits the whole viewport (or screen). A view shown alone
  // fits the viewport below the banners with its controls, centred. Every control is placed on a
  // device pixel, so the canvases are shown pixel for pixel.
  function fit() {
    if (places.filter(Boolean).length < controls.length) return;
    const ratio = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === frame || presenting;
    const width = full ? frame.clientWidth : document.documentElement.clientWidth;
    const rows = pictureRows.reduce((sum, row) => sum + row.offsetHeight, 0);
    const height = window.innerHeight - (full ? rows : banners.offsetHeight);
    const onDevice = (x) => Math.round(x * ratio) / ratio;
    const moves = [];  // [index, left, top, scale] in CSS pixels
    let formWidth = 0;
    let formHeight = 0;
    layout.stacked = !presenting && !shown && width < kStackBelow;
    if (shown) {
      const items = alonePlaces(shown);
      const bounds = placesBounds(items);
      const size = [bounds[2] - bounds[0], bounds[3] - bounds[1]];
      const k = Math.min(pictureScale(width, size[0], ratio),
                         pictureScale(height, size[1], ratio));
      const scale = k / ratio;
      for (const item of items) {
        const i = item[0];
        const place = item[1];
        moves.push([i, onDevice((place[0] - bounds[0]) * scale),
                    onDevice((place[1] - bounds[1]) * scale), scale]);
        elementOf(i).style.width = place[2] + 'px';
        elementOf(i).style.height = place[3] + 'px';
      }
      formWidth = size[0] * scale;
      formHeight = size[1] * scale;
      pageElement.style.minHeight = height + 'px';
    } else if (!layout.stacked) {
      const room = !exactPixels && !full && width - kPanelBeside >= clientWidth
        ? width - kPanelBeside : width;
      const k = Math.min(pictureScale(room, clientWidth, ratio),
                         pictureScale(height, clientHeight, ratio));
      const scale = k / ratio;
      places.forEach((place, i) => moves.push([i, onDevice(place[0] * scale),
                                               onDevice(place[1] * scale), scale]));
      formWidth = clientWidth * scale;
      formHeight = clientHeight * scale;
    } else {
      let top = 0;
      for (const piece of kPieces) {
        const bounds = boundsOf(piece);
        const scale = pictureScale(width, bounds[2] - bounds[0], ratio) / ratio;
        const left = onDevice((width - (bounds[2] - bounds[0]) * scale) / 2);
        for (const i of piece) {
          moves.push([i, left + onDevice((places[i][0] - bounds[0]) * scale),
                      top + onDevice((places[i][1] - bounds[1]) * scale), scale]);
        }
        top += onDevice((bounds[3] - bounds[1]) * scale) + onDevice(kPieceGap);
      }
      formWidth = width;
      formHeight = top - onDevice(kPieceGap);
    }
    // In whole CSS pixels, so the layout's rounding never clips a picture's last row.
    formWidth = Math.ceil(formWidth - 1e-6);
    formHeight = Math.ceil(formHeight - 1e-6);
    form.style.width = formWidth + 'px';
    form.style.height = formHeight + 'px';
    frame.style.width = full ? '' : formWidth + 'px';
    // Each control keeps its size in picture pixels and is moved and scaled as a whole: the
    // browser's arithmetic might otherwise fall a hair short of a canvas's last row or column
    // and drop it, so each is made that hair larger (a millionth: less than a thousandth of a
    // device pixel on any screen).
    layout.scales = [];
    for (const move of moves) {
      elementOf(move[0]).style.transform = 'translate(' + move[1] + 'px, ' + move[2] + 'px) ' +
                                           'scale(' + move[3] * (1 + 1e-6) + ')';
      layout.scales[move[0]] = Math.round(move[3] * ratio * kSharpSteps) / kSharpSteps;
    }
    // (A picture out of sight, beside a view shown alone, goes as its exact pixels, which cost
    // nothing more to show.)
    for (const i of pictureIndices) {
      if (i !== kPower || shown) drawPictureAt(i, layout.scales[i] ?? 0);
    }
    // The client area itself starts on a whole CSS pixel that is also a whole device pixel (the
    // browser paints a box from a whole CSS pixel, and the controls are moved from there by whole
    // device pixels): the viewport centres it where it may fall between two. So it moves right
    // by less than the step between such pixels (2 CSS pixels at a ratio of 1.5, 4 at 1.25).
    // (On the whole screen, or presenting, the window stands still as the page scrolls: from the
    // viewport's corner.)
    form.style.left = '0';
    form.style.top = '0';
    const box = form.getBoundingClientRect();
    const shift = wholeDeviceShift(ratio);
    form.style.left = shift(box.left + (full ? 0 : window.scrollX)) + 'px';
    form.style.top = shift(box.top + (full ? 0 : window.scrollY)) + 'px';
    fitPower();
  }

  // The element of a control's or picture's number.
  function elementOf(index) {
    return index === kPower ? powerCanvas : controls[index];
  }

  // The step between CSS pixels that are also whole device pixels at ratio (1 at ratios 1 and 2,
  // 2 at 1.5, 4 at 1.25; at most 8).
  function wholeDeviceStep(ratio) {
    let step = 1;
    while (step < 8 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-6) ++step;
    return step;
  }

  // How far a box at x CSS pixels moves right (or down) to the next such pixel.
  function wholeDeviceShift(ratio) {
    const step = wholeDeviceStep(ratio);
    return (x) => Math.ceil(x / step - 1e-6) * step - x;
  }

  // The power-flow picture in the panel, scaled as the window's pictures are: k device pixels per
  // picture pixel, k the largest whole number with which it fits the panel's width, at most the
  // chart's (the picture is the chart's size), at least 1; its box starts on a whole CSS pixel
  // that is also a whole device pixel, moved there as the client area is. Again whenever the
  // panel's text moves it. Not while the panel is out of sight (presenting, or a view shown
  // alone, which places the power flow itself when that is the view).
  function fitPower() {
    if (!layout.scales[2] || shown || presenting) return;
    const ratio = window.devicePixelRatio || 1;
    const about = byId('about');
    const style = getComputedStyle(about);
    const available = about.clientWidth - parseFloat(style.paddingLeft) -
                      parseFloat(style.paddingRight) - wholeDeviceStep(ratio);
    const k = Math.min(layout.scales[2], pictureScale(available, powerSize[0], ratio));
    const scale = k / ratio;
    powerCanvas.style.width = powerSize[0] + 'px';
    powerCanvas.style.height = powerSize[1] + 'px';
    powerCanvas.style.transform = 'scale(' + scale * (1 + 1e-6) + ')';
    powerBox.style.width = Math.ceil(powerSize[0] * scale - 1e-6) + 'px';
    powerBox.style.height = Math.ceil(powerSize[1] * scale - 1e-6) + 'px';
    layout.scales[kPower] = k;
    drawPictureAt(kPower, k);
    // Where the box stands without its shift (a relative shift leaves the layout as it is).
    const box = powerBox.getBoundingClientRect();
    const left = box.left + window.scrollX - (parseFloat(powerBox.style.left) || 0);
    const top = box.top + window.scrollY - (parseFloat(powerBox.style.top) || 0);
    const shift = wholeDeviceShift(ratio);
    powerBox.style.left = shift(left) + 'px';
    powerBox.style.top = shift(top) + 'px';
  }

  // Picture index drawn at k device pixels per picture pixel: sharp, the window draws it anew at
  // k; with exact pixels, its pixels as they are (the canvas enlarges them). Only when that
  // changes.
  const drawnAt = [];
  function drawPictureAt(index, k) {
    const scale = exactPixels ? 0 : k;
    if (!runtimeReady || drawnAt[index] === scale) return;
    drawnAt[index] = scale;
    Module._ferrodyn_set_picture_scale(index, scale);
  }

  // Again whenever the viewport, the zoom, the device pixel ratio or full screen changes.
  window.addEventListener('resize', fit);
  // The panel's text above the power-flow picture may take more or fewer lines as it changes.
  new ResizeObserver(fitPower).observe(byId('about'));
  document.addEventListener('fullscreenchange', fit);
  function followResolution() {
    const query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    query.addEventListener('change', () => {
      fit();
      followResolution();
    }, { once: true });
  }
  followResolution();

  function placeWindow(caption, width, height) {
    document.title = caption;
    clientWidth = width;
    clientHeight = height;
    fit();
  }

  function placeControl(index, left, top, width, height) {
    const element = controls[index];
    places[index] = [left, top, width, height];
    element.style.width = width + 'px';
    element.style.height = height + 'px';
    if (element instanceof HTMLCanvasElement) {
      element.width = width;
      element.height = height;
    }
    fit();
  }

  // --- What the window shows ---

  // The bitmap's bytes are R, G, B, A: ImageData's order, so they go in as they are. A picture
  // keeps its pixels where they are from one redraw to the next, so each canvas keeps its
  // ImageData over them until they move (or the module's memory grows, which moves them all).
  const pictureData = [];

  function showPicture(index, pixels, width, height) {
    let data = pictureData[index];
    if (!data || data.pixels !== pixels || data.image.width !== width ||
        data.image.height !== height || data.bytes.buffer !== HEAPU8.buffer) {
      const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
      data = { pixels, bytes, image: new ImageData(bytes, width, height) };
      pictureData[index] = data;
    }
    // Sharp, the picture has the size it is shown at; with exact pixels, its own.
    const canvas = index === kPower ? powerCanvas : controls[index];
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    (index === kPower ? powerContext : contexts[index]).putImageData(data.image, 0, 0);
  }

  // The index-th item of a list, made (with those before it) if it is not there yet.
  function itemOf(list, index) {
    while (list.children.length <= index) list.append(document.createElement('li'));
    return list.children[index];
  }

  // Replaces element's content by text, in which <sub>...</sub> marks a subscript: built as
  // text nodes and sub elements, so whatever else the text holds shows as it stands. Where the
  // element holds the same subscripts already (a readout whose number changed), only the text
  // nodes that differ are changed: the page then lays out and paints no more than those.
  function showMarkedUp(element, text) {
    const parts = text.split(/<sub>(.*?)<\/sub>/);
    const nodes = element.childNodes;
    if (nodes.length === parts.length &&
        parts.every((part, i) => (i % 2 === 0 ? nodes[i].nodeType === Node.TEXT_NODE
                                              : nodes[i].tagName === 'SUB'))) {
      parts.forEach((part, i) => {
        if (nodes[i].textContent !== part) nodes[i].textContent = part;
      });
      return;
    }
    element.replaceChildren(...parts.map((part, i) => {
      if (i % 2 === 0) return document.createTextNode(part);
      const sub = document.createElement('sub');
      sub.textContent = part;
      return sub;
    }));
  }

  // The entries of a legend, list: a swatch of each colour ("#rrggbb") and what it stands for.
  function showLegendIn(list, entries) {
    entries.forEach((entry, i) => {
      const item = itemOf(list, i);
      let swatch = item.firstElementChild;
      if (!swatch) {
        swatch = document.createElement('span');
        swatch.className = 'swatch';
        swatch.setAttribute('aria-hidden', 'true');
        item.replaceChildren(swatch, document.createElement('span'));
      }
      setProperty(swatch.style, 'backgroundColor', entry.color);
      showMarkedUp(swatch.nextElementSibling, entry.text);
    });
    while (list.children.length > entries.length) list.lastElementChild.remove();
  }

  // Each of these writes only what changes: a write of the same value still makes the browser
  // work out the element's style and layout again.
  function setProperty(element, name, value) {
    if (element[name] !== value) element[name] = value;
  }

  function setAttributeTo(element, name, value) {
    if (element.getAttribute(name) !== value) element.setAttribute(name, value);
  }

  // Texts, marked up, each an item of list. An empty text is one the window has none for now
  // (the stator's loss without stator resistance): it gets no item.
  function showTexts(list, texts) {
    const shown = texts.filter((text) => text !== '');
    shown.forEach((text, i) => showMarkedUp(itemOf(list, i), text));
    while (list.children.length > shown.length) list.lastElementChild.remove();
  }

  // The window's description, as bindings.cc sends what changed in it (panel/description.h
  // names the fields): each control's fields go to the element of its id, each other field to
  // the element that shows it.
  const described = {};
  function showDescription(json) {
    const d = JSON.parse(json);
    for (const id of Object.keys(d.controls)) showControl(id, d.controls[id]);
    if (d['readout-texts']) showTexts(readouts, d['readout-texts']);
    if (d['power-texts']) showTexts(powerReadouts, d['power-texts']);
    if ('load-status' in d) showStatusText(loadStatus, d['load-status']);
    if ('run-up-status' in d) showStatusText(runUpStatus, d['run-up-status']);
    if ('time' in d) setProperty(timeState, 'textContent', d.time);
    if (d['circle-readings']) {
      showTexts(circleReadings, d['circle-readings']);
      setProperty(circleReadings, 'hidden', d['circle-readings'].length === 0);
    }
    if (d.legend) showLegendIn(legend, d.legend);
    if (d['power-legend']) showLegendIn(powerLegend, d['power-legend']);
    if (d['key-list']) showKeyList(d['key-list'].filter((key) => !key.desktopOnly));
  }

  // Whether a control takes input now: where the window's description says so, once the window
  // has opened.
  function showEnabled(id) {
    const element = byId(id);
    if (element && element.matches('input, select, button'))
      setProperty(element, 'disabled', !(opened && described[id].enabled));
  }

  // One control, c its fields. The caption goes to its label (the element id-caption) where it
  // has one, else names an input, a list box or a picture, and is the text of a button; the hint
  // is its title, and its label's row's (in the window's client area only the pictures have
  // titles). Its value, range and steps go to a slider, a box or a list box (whose entries it
  // holds), its value's text to the element id-value, and its spoken words to the slider's value
  // text, to what the picture's element id-description says of it, or, for the readouts, to the
  // live region. A control the page does not have is left out.
  function showControl(id, c) {
    described[id] = c;
    const element = byId(id);
    if (!element) return;
    const label = byId(id + '-caption');
    if (label) setProperty(label, 'textContent', c.caption);
    else if (element.matches('input, select, canvas')) setAttributeTo(element, 'aria-label', c.caption);
    else if (element.matches('button')) setProperty(element, 'textContent', c.caption);
    if (c.hint !== '' && (element instanceof HTMLCanvasElement || !form.contains(element))) {
      setProperty(element, 'title', c.hint);
      if (label && label.tagName === 'SPAN') setProperty(label.parentElement, 'title', c.hint);
    }
    showEnabled(id);
    // A setting that applies only under another's choice is hidden, its row with it.
    const row = element.closest('.setting');
    if (row) setProperty(row, 'hidden', !c.shown);
    if (element.type === 'range') {
      setProperty(element, 'min', String(c.min));
      setProperty(element, 'max', String(c.max));
      setProperty(element, 'value', String(c.value));
      setProperty(element.dataset, 'lineStep', String(c.lineStep));
      setProperty(element.dataset, 'pageStep', String(c.pageStep));
      setAttributeTo(element, 'aria-valuetext', c.spoken);
    } else if (element.type === 'checkbox') {
      setProperty(element, 'checked', c.value === 1);
    } else if (element.tagName === 'SELECT') {
      c.items.forEach((item, i) => {
        const option = element.options[i] ?? element.appendChild(document.createElement('option'));
        if (option.value === '') option.value = String(i);
        setProperty(option, 'textContent', item.caption);
        if (item.spoken !== '') setAttributeTo(option, 'aria-label', item.spoken);
      });
      setProperty(element, 'selectedIndex', c.value);
    } else if (id === 'pause') {
      setAttributeTo(element, 'aria-pressed', c.value === 1 ? 'true' : 'false');
    } else if (id === 'run-up') {
      runningUp = c.value === 1;
    }
    const output = byId(id + '-value');
    if (output) showMarkedUp(output, c.valueText);
    const description = byId(id + '-description');
    if (description) setProperty(description, 'textContent', c.caption + ': ' + c.spoken);
    if (id === 'readouts') announce(c.spoken);
  }

  // --- The load on the shaft, the run-up and the power flow ---

  const loadStatus = byId('load-point');
  const runUpStatus = byId('run-up-status');
  const powerReadouts = byId('power-readouts');
  const powerLegend = byId('power-legend');
  // Whether a run-up runs: the clock's ticks advance it.
  let runningUp = false;

  // Where the machine runs under the load, or the run-up's course; hidden when empty.
  function showStatusText(element, text) {
    showMarkedUp(element, text);
    setProperty(element, 'hidden', text === '');
  }

  // --- The user's input ---

  // The handler's timings each control's input goes to.
  const kTimingOf = {
    'slip': 'slipChange', 'start-rotation': 'click',
    'rated-machine': 'settingChange', 'load-on': 'loadChange',
    'load-kind': 'loadChange', 'load-torque': 'loadChange', 'go-to-load-point': 'goToLoadPoint',
    'run-up': 'runUp', 'pause': 'pause', 'step-back': 'step', 'step-forward': 'step',
    'rotor-view': 'view', 'circle-diagram': 'view', 'pin': 'view', 'clear-pins': 'view',
    'speed': 'speed',
  };

  // The user's input value to the control id (a slider's position, a box's index, 1 for a ticked
  // box; a click's is not read): the window's handler runs now, inside the input event.
  function input(id, value) {
    if (id === 'slip' || id === 'go-to-load-point' || id === 'run-up') slipChanged = true;
    timed(kTimingOf[id], () => ccall('ferrodyn_input', null, ['string', 'number'], [id, value]));
  }

  // The desktop slider's keys: arrows move a line, Page Up / Page Down a page (the steps the
  // window's description gives), Home and End to the ends. A key that would not move it raises
  // no change, as on the desktop.
  function takeSliderKeys(slider, move) {
    slider.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const position = Number(slider.value);
      const min = Number(slider.min);
      const max = Number(slider.max);
      const line = Number(slider.dataset.lineStep);
      const page = Number(slider.dataset.pageStep);
      const moves = {
        ArrowRight: position + line,
        ArrowUp: position + line,
        ArrowLeft: position - line,
        ArrowDown: position - line,
        PageUp: position + page,
        PageDown: position - page,
        Home: min,
        End: max,
      };
      if (!(event.key in moves)) return;
      event.preventDefault();
      const target = Math.min(max, Math.max(min, moves[event.key]));
      if (target === position) return;
      slider.value = target;
      move(target);
    });
  }

  // Every control of the window that the page has, by its id: a slider's moves, a box's ticks,
  // a list box's choice and a button's clicks go to the window.
  function takeInput(id) {
    const element = byId(id);
    if (element.type === 'range') {
      element.addEventListener('input', () => input(id, Number(element.value)));
      takeSliderKeys(element, (value) => input(id, value));
    } else if (element.type === 'checkbox') {
      element.addEventListener('change', () => input(id, element.checked ? 1 : 0));
    } else if (element.tagName === 'SELECT') {
      element.addEventListener('change', () => input(id, element.selectedIndex));
    } else {
      element.addEventListener('click', () => input(id, 0));
    }
  }
  for (const id of Object.keys(kTimingOf)) takeInput(id);

  // The machine's settings, as the window lists them: a row each above the machine's buttons, its
  // caption, its slider (a list box for a choice) and its value's text (filled in from the
  // window's description), the control's moves going to the window like the other controls'.
  function makeSettingRows() {
    const buttons = byId('machine-buttons');
    for (const setting of JSON.parse(UTF8ToString(Module._ferrodyn_settings()))) {
      const id = setting.id;
      const choice = setting.choice;
      const row = document.createElement('div');
      row.className = 'setting';
      const label = row.appendChild(document.createElement('label'));
      label.id = id + '-caption';
      label.htmlFor = id;
      const slider = row.appendChild(document.createElement(choice ? 'select' : 'input'));
      slider.id = id;
      if (!choice) slider.type = 'range';
      slider.disabled = true;
      const output = row.appendChild(document.createElement('output'));
      output.id = id + '-value';
      output.htmlFor = id;
      buttons.before(row);
      kTimingOf[id] = 'settingChange';
      takeInput(id);
    }
  }

  // --- The timer ---

  // While the window's timer is enabled, a tick falls due every interval. The next tick is
  // reckoned when one fires: an interval after the one due, or, when that has passed already
  // (a long handler, a stalled page), an interval from now. So a tick that fell due during a
  // stall comes once, late, and ticks never come in a burst.
  const clock = { enabled: false, interval: 0, due: 0, handle: 0, ticking: false };

  function schedule() {
    clock.handle = setTimeout(fire, Math.max(0, clock.due - performance.now()));
  }

  function fire() {
    clock.handle = 0;
    const now = performance.now();
    clock.due += clock.interval;
    if (clock.due < now) clock.due = now + clock.interval;
    clock.ticking = true;
    try {
      timed(runningUp ? 'runUpTick' : 'tick', () => Module._ferrodyn_tick());
    } finally {
      clock.ticking = false;
    }
    if (clock.enabled && !clock.handle) schedule();
  }

  function followTimer(enabled, interval) {
    clock.enabled = enabled;
    clock.interval = interval;
    if (!enabled) {
      clearTimeout(clock.handle);
      clock.handle = 0;
    } else if (!clock.handle && !clock.ticking) {
      clock.due = performance.now() + interval;
      schedule();
    }
  }

  // --- Time in the animation ---

  // Pause/resume, a step back and forward, the speed and the view, beneath the window: they show
  // what the window's state says (showTimeControls) and forward the user's input to its
  // handlers. Space, "," and "." work them wherever the window has the focus, while their
  // control is enabled.
  const pauseButton = byId('pause');
  const stepBackButton = byId('step-back');
  const stepForwardButton = byId('step-forward');

  // The keys, where the window (or nothing in particular) has the focus. A key taken here does
  // not also press the focused button or tick the focused box.
  const timeKeys = { ' ': pauseButton, ',': stepBackButton, '.': stepForwardButton };
  let takenKey = '';
  document.addEventListener('keydown', (event) => {
    takenKey = '';
    if (!opened || event.altKey || event.ctrlKey || event.metaKey) return;
    const control = timeKeys[event.key];
    // (Not on the picture's buttons, nor the presentation's, which Space presses.)
    const inWindow = event.target === document.body ||
                     (frame.contains(event.target) && !pictureRows[1].contains(event.target) &&
                      event.target.id !== 'leave-presentation');
    if (!control || !inWindow || control.disabled) return;
    event.preventDefault();
    takenKey = event.key;
    if (!event.repeat || event.key !== ' ') control.click();
  });
  document.addEventListener('keyup', (event) => {
    if (event.key === takenKey) event.preventDefault();
  });

  // --- The window in words ---

  // What a screen reader says of the window beyond each control's own words (showControl): the
  // animation's state, and the readouts, spoken in the live region once the user has stopped
  // changing them for kAnnounceAfter milliseconds, not at every key repeat.
  const kAnnounceAfter = 700;
  const timeState = byId('time-state');
  const announcer = byId('announcer');
  let announcement = '';
  let announceTimer = 0;

  function announce(spoken) {
    if (spoken === announcement) return;
    announcement = spoken;
    // (Not the same state in another language: nothing changed that was not asked for.)
    if (changingLanguage) return;
    clearTimeout(announceTimer);
    // (Not the state the page opens at: nobody has asked for it yet.)
    if (opened) announceTimer = setTimeout(() => { announcer.textContent = spoken; }, kAnnounceAfter);
  }

  // --- The keys' help ---

  // A modal dialog: "?" or F1 opens it anywhere on the page, as does the Keys button; Escape or
  // its Close button closes it, and the focus goes back where it was.
  const keyHelp = byId('key-help');
  const keyHelpButton = byId('key-help-button');
  const keyList = byId('key-list');
  let focusBeforeHelp = null;

  // The keys that work the page, each {keys, does}, one a row.
  function showKeyList(keys) {
    keys.forEach((key, i) => {
      while (keyList.rows.length <= i) {
        const row = keyList.insertRow();
        row.append(document.createElement('th'), document.createElement('td'));
        row.cells[0].scope = 'row';
      }
      keyList.rows[i].cells[0].textContent = key.keys;
      keyList.rows[i].cells[1].textContent = key.does;
    });
    while (keyList.rows.length > keys.length) keyList.deleteRow(-1);
  }

  function openKeyHelp() {
    if (keyHelp.open) return;
    focusBeforeHelp = document.activeElement;
    keyHelp.showModal();
    byId('key-help-close').focus();
  }

  keyHelp.addEventListener('close', () => {
    if (focusBeforeHelp && focusBeforeHelp.isConnected) focusBeforeHelp.focus();
    focusBeforeHelp = null;
  });
  byId('key-help-close').addEventListener('click', () => keyHelp.close());
  keyHelpButton.addEventListener('click', openKeyHelp);
  document.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey || keyHelp.open) return;
    if (event.key !== '?' && event.key !== 'F1') return;
    event.preventDefault();
    openKeyHelp();
  });

  // --- Exact pixels or sharp ---

  // Shows the pictures as the window's exact pixels (exact) or drawn sharp, at once.
  function setExactPixels(exact) {
    exactPixels = exact;
    setProperty(exactPixelsBox, 'checked', exact);
    document.body.classList.toggle('sharp', !exact);
    fit();
  }
  exactPixelsBox.addEventListener('change', () => setExactPixels(exactPixelsBox.checked));

  // --- The pictures' words ---

  // Draws the sharp pictures with their words (axes, names, values) or without, at once.
  function setLabels(on) {
    setProperty(labelsBox, 'checked', on);
    ccall('ferrodyn_set_labels', null, ['number'], [on ? 1 : 0]);
  }
  labelsBox.addEventListener('change', () => setLabels(labelsBox.checked));

  // --- About the pictures ---

  // The introduction and what each picture shows, opened and closed by its button; closed, only
  // out of sight (a screen reader reads it either way).
  const aboutButton = byId('about-pictures-button');
  aboutButton.addEventListener('click', () => {
    const open = aboutButton.getAttribute('aria-expanded') !== 'true';
    aboutButton.setAttribute('aria-expanded', open ? 'true' : 'false');
    byId('about-pictures').classList.toggle('closed', !open);
  });

  // --- Reset ---

  // The start-up state, settings included: the window starts anew, and the page forgets that
  // the slider was moved. Where the new window cannot start, its error shows and the page goes
  // on with the old one.
  const resetButton = byId('reset');
  resetButton.addEventListener('click', () => {
    if (!Module._ferrodyn_reset()) return;
    slipChanged = false;
    showStatus(tr('Back at the start-up state.'));
  });

  // --- The picture: full screen, saving it, a link to it ---

  const fullScreenButton = byId('full-screen');
  const saveButton = byId('save-picture');
  const saveSvgButton = byId('save-svg');
  const copyButton = byId('copy-link');
  const toolStatus = byId('tool-status');
  let statusTimer = 0;

  // A short confirmation beside the buttons, gone after a few seconds.
  function showStatus(text) {
    toolStatus.textContent = text;
    clearTimeout(statusTimer);
    statusTimer = setTimeout(() => { toolStatus.textContent = ''; }, 4000);
  }

  // Full screen shows the window and its rows alone, scaled to the screen by fit(); the button
  // and Esc leave it.
  function showFullScreenButton() {
    setProperty(fullScreenButton, 'textContent',
                document.fullscreenElement ? tr('Leave full screen') : tr('Full screen'));
    fullScreenButton.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
  }
  fullScreenButton.hidden = !document.fullscreenEnabled;
  fullScreenButton.addEventListener('click', () => {
    const change = document.fullscreenElement ? document.exitFullscreen()
                                              : frame.requestFullscreen({ navigationUI: 'hide' });
    change.catch((error) => showBanner(byId('note'), fill(
      tr('Full screen is not available here: {reason}'), { reason: error.message })));
  });
  document.addEventListener('fullscreenchange', showFullScreenButton);

  // The window's client area as the exporter's window.png holds it: white, with the three
  // pictures at their places, made by the window's code.
  function windowPicture() {
    return canvasOf(Module._ferrodyn_window_picture(), clientWidth, clientHeight);
  }

  // The window's client area drawn sharp at k device pixels per picture pixel.
  function sharpWindowPicture(k) {
    const pixels = Module._ferrodyn_window_sharp_picture(k);
    return canvasOf(pixels, Module._ferrodyn_sharp_width(), Module._ferrodyn_sharp_height());
  }

  // A canvas holding width x height pixels of bytes R, G, B, A at pixels in the module's memory.
  function canvasOf(pixels, width, height) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    picture.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    return picture;
  }

  // The link to the present state: its position once the slider has moved, its settings, load,
  // rotation and view as the window holds them, the language where the user chose it, and the
  // page's layout: the view shown alone (show, '' for all) and whether it presents.
  function linkTo(show, present) {
    const query = ccall('ferrodyn_state_link', 'string',
                        ['number', 'number', 'number', 'string', 'number'],
                        [slipChanged ? 1 : 0, languageChosen ? 1 : 0, exactPixels ? 1 : 0, show,
                         present ? 1 : 0]);
    return window.location.href.split(/[?#]/)[0] + (query ? '?' + query : '');
  }

  // The link to the present state, laid out as the page is now.
  function stateLink() {
    return linkTo(shown, presenting);
  }

  // ferrodyn-<position>.png, with each setting that is not rated as its link name and value:
  // ferrodyn--20-<link><value>.png.
  function pictureName() {
    return UTF8ToString(Module._ferrodyn_picture_name(slipChanged ? 1 : 0));
  }

  // Hands the user a file of blob's content under name, and says so.
  function download(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    showStatus(fill(tr('Saved {file}.'), { file: name }));
  }

  // The window's three pictures as shown: with exact pixels as the exporter's window.png, sharp
  // as its png --sharp at the cross-section's scale.
  saveButton.addEventListener('click', () => {
    const name = pictureName();
    const picture = exactPixels ? windowPicture() : sharpWindowPicture(layout.scales[0]);
    picture.toBlob((blob) => {
      if (!blob) {
        reportError(tr('The picture could not be made into a PNG.'));
        return;
      }
      download(blob, name);
    }, 'image/png');
  });

  saveSvgButton.addEventListener('click', () => {
    const svg = UTF8ToString(Module._ferrodyn_window_svg());
    download(new Blob([svg], { type: 'image/svg+xml' }), pictureName().replace(/\.png$/, '.svg'));
  });

  // The numbers of the present machine at every slider position, as the exporter's curves
  // writes them, in the page's language's form. (Where the table cannot be made, the window has
  // reported why.)
  const saveDataButton = byId('save-data');
  saveDataButton.addEventListener('click', () => {
    const name = UTF8ToString(Module._ferrodyn_data_name());
    const table = UTF8ToString(Module._ferrodyn_data_csv());
    if (table) download(new Blob([table], { type: 'text/csv' }), name);
  });

  // Copies text, and says so (copied); where the clipboard cannot be written (some browsers on
  // pages opened from disk, a frame not allowed to), the note shows byHand to copy it by hand.
  function copy(text, copied, byHand) {
    const showByHand = () => showBanner(byId('note'), byHand);
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      showByHand();
      return;
    }
    navigator.clipboard.writeText(text).then(() => showStatus(copied), showByHand);
  }

  copyButton.addEventListener('click', () => {
    const link = stateLink();
    copy(link, tr('Link copied.'),
         fill(tr('Copy this link to the present state: {link}'), { link: link }));
  });

  // The code of a frame (an iframe) for a course page or a slide, at the present state: the view
  // the Embed box names, shown alone (show=), or the window's pictures presented (present=1); as
  // large as fits kEmbedMost CSS pixels at that view's shape, which the view then fills.
  const embedBox = byId('embed-view');
  const copyEmbedButton = byId('copy-embed');
  const kEmbedMost = [640, 480];
  const escapedHtml = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;')
    .replace(/</g, '&lt;').replace(/>/g, '&gt;');

  function embedCode() {
    const view = embedBox.value;
    const bounds = view ? placesBounds(alonePlaces(view)) : [0, 0, clientWidth, clientHeight];
    const size = [bounds[2] - bounds[0], bounds[3] - bounds[1]];
    const scale = Math.min(kEmbedMost[0] / size[0], kEmbedMost[1] / size[1]);
    const title = view ? document.title + ': ' + embedBox.selectedOptions[0].textContent
                       : document.title;
    return '<iframe src="' + escapedHtml(linkTo(view, !view)) + '" width="' +
           Math.floor(size[0] * scale) + '" height="' + Math.floor(size[1] * scale) +
           '" title="' + escapedHtml(title) + '" style="border: 0" allowfullscreen></iframe>';
  }

  copyEmbedButton.addEventListener('click', () => {
    const code = embedCode();
    copy(code, tr('Embed code copied.'),
         fill(tr('Copy this code to embed the present state: {code}'), { code: code }));
  });

  // --- Scenarios ---

  // The prepared situations for a lesson, each by its title, what to look for as its tip, after
  // the box's own first entry. Choosing one opens the page at its link, in the page's language and
  // pixels.
  const scenarioBox = byId('scenarios');
  let scenarios = [];

  // The scenarios in the page's language (once the window's module runs).
  function listScenarios() {
    if (!runtimeReady) return;
    scenarios = JSON.parse(UTF8ToString(Module._ferrodyn_scenarios()));
    while (scenarioBox.options.length > 1) scenarioBox.remove(1);
    scenarios.forEach((scenario, i) => {
      const option = new Option(scenario.title, String(i));
      option.title = scenario.lookFor;
      scenarioBox.add(option);
    });
  }

  scenarioBox.addEventListener('change', () => {
    const scenario = scenarios[Number(scenarioBox.value)];
    if (!scenarioBox.value || !scenario) return;
    const params = new URLSearchParams(scenario.query);
    const now = new URLSearchParams(window.location.search);
    for (const name of ['lang', 'pixels']) if (now.has(name)) params.set(name, now.get(name));
    // (The box shows its first entry again should the browser bring this page back.)
    scenarioBox.value = '';
    window.location.assign(window.location.href.split(/[?#]/)[0] + '?' +
                           params.toString().replace(/=(?=&|$)/g, ''));
  });

  // --- Presenting, and a view alone ---

  // Present shows the window's pictures, the slider and the button alone, on the whole screen
  // where the browser allows it, else filling the viewport; Escape, the corner's button or
  // leaving the whole screen ends it, and the focus goes back where it was.
  const presentButton = byId('present');
  const leaveButton = byId('leave-presentation');
  // Whether the presentation has the whole screen, and what had the focus before it.
  let presentingOnScreen = false;
  let focusBeforePresenting = null;

  function setPresenting(on) {
    if (on === presenting) return;
    presenting = on;
    if (on) focusBeforePresenting = document.activeElement;
    document.body.classList.toggle('presenting', on);
    fit();
    if (on) return;
    presentingOnScreen = false;
    if (focusBeforePresenting && focusBeforePresenting.isConnected) focusBeforePresenting.focus();
    focusBeforePresenting = null;
  }

  presentButton.addEventListener('click', () => {
    setPresenting(true);
    if (document.fullscreenElement === frame) {
      presentingOnScreen = true;
    } else if (document.fullscreenEnabled) {
      // (Refused, it goes on filling the viewport.)
      frame.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
  });

  function leavePresentation() {
    if (presentingOnScreen && document.fullscreenElement) {
      // (Leaving the whole screen ends the presentation.)
      document.exitFullscreen().catch(() => setPresenting(false));
    } else {
      setPresenting(false);
    }
  }

  leaveButton.addEventListener('click', leavePresentation);
  document.addEventListener('fullscreenchange', () => {
    if (!presenting) return;
    if (document.fullscreenElement === frame) presentingOnScreen = true;
    else if (presentingOnScreen) setPresenting(false);
  });
  // On the whole screen the browser takes Escape to leave it; otherwise it is taken here, unless
  // the keys' help is open, which it closes.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !presenting || keyHelp.open || document.fullscreenElement) return;
    event.preventDefault();
    leavePresentation();
  });

  // One view alone (a link's show=view): only its controls stay in the client area, the power
  // flow moved into it where that is the view.
  function showAlone(view) {
    shown = view;
    document.body.classList.toggle('alone', view !== '');
    if (!view) return;
    controls.forEach((control, i) => { control.hidden = !kAlone[view].includes(i); });
    if (view === 'power') form.append(powerCanvas);
    fit();
  }

  // --- Opening ---

  // A link opens the page at a state: the window reads it (?position=P, the settings, a load,
  // rotate, view) and makes its moves as the user would: the settings first, then the load, the
  // slider's position, the rotation and the view. What is not understood is left out, with a
  // note.
  function followLink() {
    const link = JSON.parse(ccall('ferrodyn_follow_link', 'string', ['string'],
                                  [window.location.search]));
    if (link.moved) slipChanged = true;
    if (link.notes) showBanner(byId('note'), link.notes);
  }

  function open() {
    runtimeReady = true;
    makeSettingRows();
    pictureIndices = JSON.parse(ccall('ferrodyn_pictures', 'string', [], [])).map((p) => p.index);
    // The link's language, else the browser's; before the window opens, which then speaks it.
    const linked = linkLanguage();
    // The link's pixels=exact before the window opens, which then shows them at once; and its
    // layout, a view alone or the presentation (where both are asked for, the view alone).
    const query = window.location.search;
    if (ccall('ferrodyn_link_exact_pixels', 'number', ['string'], [query])) setExactPixels(true);
    if (!ccall('ferrodyn_link_labels', 'number', ['string'], [query])) setLabels(false);
    showAlone(ccall('ferrodyn_link_show', 'string', ['string'], [query]));
    if (!shown && ccall('ferrodyn_link_present', 'number', ['string'], [query]))
      setPresenting(true);
    languageChosen = linked !== '';
    setLanguage(linked || navigator.language || 'en');
    if (!Module._ferrodyn_open()) {
      // Start-up has reported its error; without its pictures the window takes no input (its
      // controls stay disabled).
      reportError(tr('The window could not start; reload the page to try again.'));
      return;
    }
    opened = true;
    for (const id of Object.keys(described)) showEnabled(id);
    saveButton.disabled = false;
    saveSvgButton.disabled = false;
    saveDataButton.disabled = false;
    copyButton.disabled = false;
    embedBox.disabled = false;
    scenarioBox.disabled = false;
    copyEmbedButton.disabled = false;
    resetButton.disabled = false;
    languageBox.disabled = false;
    followLink();
  }

  labelPageTexts();
  Module.onRuntimeInitialized = open;
  Module.onAbort = (what) => reportError(fill(tr('The program stopped: {what}'), { what: what }));

  return {
    placeWindow, placeControl, showPicture, followTimer, reportError, showDescription,
    timings,
    // How the window is laid out now: whether its pieces stack, and the whole number of device
    // pixels per picture pixel of each control (numbered as bindings.cc numbers them).
    // Also the view shown alone ('' for all) and whether the page presents.
    layout: () => ({ stacked: layout.stacked, scales: layout.scales.slice(), shown, presenting }),
    // The link that opens the page at the present state.
    stateLink,
    // Whether the window has started: the page is ready for input.
    get opened() { return opened; },
    // Ticks since the animation started.
    frameCounter: () => Module._ferrodyn_frame_counter(),
    // For the page's tests only.
    testing: {
      // The window's whole description now, as bindings.cc sends it (computed anew).
      description: () => JSON.parse(UTF8ToString(Module._ferrodyn_test_description())),
      // The user's input to a control, by its id, as the page sends it but without its timing.
      input: (id, value) => ccall('ferrodyn_input', null, ['string', 'number'], [id, value]),
      // The N-th bitmap the window creates from now on (1 = the next) fails as if the memory had
      // run out; 0 switches the fault off.
      failNthBitmapAllocation: (n) => Module._ferrodyn_test_fail_nth_bitmap_allocation(n),
      // The readouts of the window's state now, computed anew, marked up as the window words
      // them.
      readoutTexts: () =>
        UTF8ToString(Module._ferrodyn_test_readout_texts()).split('\n').slice(0, -1),
      // The window's state as "ferrodyn-export state" prints it, at the slider's position once
      // it has moved.
      stateJson: () => UTF8ToString(Module._ferrodyn_test_state_json(slipChanged ? 1 : 0,
                                                                      Number(slider.value))),
    },
  };
})();
