// The page's controls as a user meets them, with real key presses, clicks and pastes in
// headless Chromium, in real time: start state, layout, the entry's digit filter, paste, the
// error box and the tab order.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  canvasStrip, nativeStrip, openPage, startBrowser, stripDifference, ticksOf, waitForTicks,
} from './browser.mjs';

let session;
let page;
before(async () => {
  session = await startBrowser();
  const origin = new URL(session.url).origin;
  await session.browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  page = await openPage(session.browser, session.url);
});
after(async () => {
  await session?.close();
});

const entry = () => page.$eval('#Edit1', (e) => ({ value: e.value, start: e.selectionStart, end: e.selectionEnd }));
const focused = () => page.evaluate(() => document.activeElement?.id ?? null);
const caption = () => page.$eval('#btnStop', (b) => b.textContent);
const errorBox = () => page.$eval('#ErrorBox', (box) => ({
  open: box.open,
  modal: box.matches(':modal'),
  title: box.querySelector('#ErrorBoxTitle').textContent,
  text: box.querySelector('#ErrorBoxText').textContent,
  buttons: [...box.querySelectorAll('button')].map((b) => b.textContent),
}));
const setClipboard = (text) => page.evaluate((t) => navigator.clipboard.writeText(t), text);
// Waits until the animation has drawn `count` more ticks.
async function ticksGoOn(count) {
  const from = await ticksOf(page);
  await waitForTicks(page, from + count);
}
// Waits until the whole entry is selected (a click selects it once the browser has placed the caret).
const allSelected = () => page.waitForFunction(() => {
  const e = document.getElementById('Edit1');
  return document.activeElement === e && e.selectionStart === 0 && e.selectionEnd === e.value.length;
}, { timeout: 2000 });
// The entry holding `text`, all of it selected, by the user's own means: a click (which selects
// all), then a paste of the text, or Delete for the empty text.
async function enter(text) {
  await page.click('#Edit1');
  await allSelected();
  if (text === '') {
    await page.keyboard.press('Delete');
  } else {
    await setClipboard(text);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Insert');
    await page.keyboard.up('Shift');
  }
  assert.equal((await entry()).value, text);
}

test('the page starts as the window does: load 10 in the entry, focused, all of it selected, the timer running', async () => {
  assert.equal(await page.title(), 'Veranschaulichung Tamvorik nach Vorlage von Brisolt');
  assert.equal(await page.$eval('html', (html) => html.lang), 'de');
  assert.equal(await focused(), 'Edit1');
  assert.deepEqual(await entry(), { value: '10', start: 0, end: 2 });
  assert.equal(await caption(), 'Stop');
  await ticksGoOn(1);
  assert.deepEqual(page.pageErrors, []);
});

test('controls stand where the window has them, with their texts', async () => {
  const boxes = await page.evaluate(() => Object.fromEntries(
    ['btnStop', 'Button1', 'Edit1', 'Label1', 'Label2', 'Pb', 'Image1'].map((id) => {
      const element = document.getElementById(id);
      const r = element.getBoundingClientRect();
      return [id, [r.left, r.top, r.width, r.height, element.textContent.trim() || element.value || '']];
    })));
  assert.deepEqual(boxes.btnStop, [8, 8, 75, 25, 'Stop']);
  assert.deepEqual(boxes.Button1, [88, 8, 75, 25, 'Setze Wert']);
  assert.deepEqual(boxes.Edit1, [168, 8, 49, 25, '10']);
  assert.deepEqual(boxes.Label1.slice(0, 2).concat(boxes.Label1[4]), [224, 10, '% Last']);
  assert.deepEqual(boxes.Label2.slice(0, 2).concat(boxes.Label2[4]),
    [408, 8, 'https://de.wikipedia.org/wiki/Schwingungspaketsteuerung']);
  assert.ok(boxes.Label2[0] + boxes.Label2[2] <= 1004, 'the link fits in the window');
  assert.deepEqual(boxes.Pb.slice(0, 4), [1, 40, 1001, 81]);
  assert.deepEqual(boxes.Image1.slice(0, 4), [1, 121, 1001, 79]);

  const attributes = await page.evaluate(() => {
    const edit = document.getElementById('Edit1');
    const link = document.getElementById('Label2');
    return {
      hint: edit.title, inputmode: edit.inputMode,
      href: link.href, target: link.target, rel: link.rel,
    };
  });
  assert.deepEqual(attributes, {
    hint: 'nach Eingabe des Wertes mit  Button Setzen', inputmode: 'numeric',
    href: 'https://de.wikipedia.org/wiki/Schwingungspaketsteuerung', target: '_blank', rel: 'noopener',
  });
});

test('Tab goes from the entry to "Setze Wert" to "Stop"', async () => {
  await page.focus('#Edit1');
  const order = [];
  for (let i = 0; i < 2; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  assert.deepEqual(order, ['Button1', 'btnStop']);
});

test('typed characters other than digits are dropped; digits replace the selection', async () => {
  const press = (key) => page.keyboard.press(key);
  const ctrl = (key) => async () => {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
  };
  // From a phone keyboard, text comes without key presses.
  const phone = (text) => () => page.keyboard.sendCharacter(text);
  // An input method composes the text first, then commits it.
  const composed = (text) => async () => {
    page.cdp ??= await page.createCDPSession();
    await page.cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await page.cdp.send('Input.insertText', { text });
  };
  const cases = [
    { what: 'letters', keys: ['a', 'Z'], value: '10', selected: true },
    { what: 'blank and signs', keys: [' ', '-', '+', '.', '$'], value: '10', selected: true },
    { what: 'Backspace and Enter', keys: ['Backspace', 'Enter'], value: '10', selected: true },
    { what: 'Ctrl+V, Ctrl+X, Ctrl+Z', actions: [ctrl('KeyV'), ctrl('KeyX'), ctrl('KeyZ')], value: '10', selected: true },
    { what: 'a letter from a phone keyboard', actions: [phone('x'), phone(' -')], value: '10', selected: true },
    { what: 'a digit replaces the selected text', keys: ['7'], value: '7' },
    { what: 'digits between other keys', keys: ['4', 'x', '2', ' ', 'Backspace'], value: '42' },
    { what: 'a digit from a phone keyboard', actions: [phone('5'), phone('a6')], value: '56' },
    { what: 'letters composed by an input method', actions: [composed('a3b')], value: '3' },
    { what: 'Delete still deletes', keys: ['End', 'ArrowLeft', 'Delete'], value: '1' },
  ];
  for (const c of cases) {
    await setClipboard('99');
    await page.$eval('#Edit1', (e) => { e.value = '10'; e.focus(); e.select(); });
    for (const key of c.keys ?? []) await press(key);
    for (const action of c.actions ?? []) await action();
    const state = await entry();
    assert.equal(state.value, c.value, c.what);
    if (c.selected) assert.deepEqual([state.start, state.end], [0, 2], `${c.what}: selection`);
  }
});

test('a click in the entry selects all of its text', async () => {
  const cases = [
    { what: 'focused, caret at the start', before: async () => { await page.focus('#Edit1'); await page.keyboard.press('Home'); } },
    { what: 'focus elsewhere, the text still selected', before: async () => { await page.focus('#Edit1'); await page.keyboard.press('End'); await page.keyboard.down('Shift'); await page.keyboard.press('Home'); await page.keyboard.up('Shift'); await page.focus('#Button1'); } },
  ];
  for (const c of cases) {
    await page.$eval('#Edit1', (e) => { e.value = '12345'; });
    await c.before();
    await page.click('#Edit1', { offset: { x: 20, y: 12 } });
    await allSelected();
    assert.deepEqual(await entry(), { value: '12345', start: 0, end: 5 }, c.what);
  }
});

test('a pasted " $FF" passes the filter and "Setze Wert" applies 255', async () => {
  await page.click('#btnStop');
  assert.equal(await caption(), 'Start');
  const ticks = await ticksOf(page);
  await enter(' $FF');
  await page.click('#Button1');
  assert.equal((await errorBox()).open, false);
  await page.click('#btnStop');
  await ticksGoOn(3);
  await page.click('#btnStop');
  const more = (await ticksOf(page)) - ticks;
  const difference = stripDifference(await canvasStrip(page), nativeStrip([`tick:${ticks}`, 'apply: $FF', `tick:${more}`]));
  assert.equal(difference, null);
  await page.click('#btnStop');
});

test('a pasted line break ends the pasted text, as on the desktop', async () => {
  // The entry's text after the paste, and whether "Setze Wert" takes it (the table of the
  // desktop's CommandsTest::pastedLineBreakEndsTheText).
  const cases = [
    { pasted: '12\n34', text: '12' },
    { pasted: '12\r\n34\r\n', text: '12' },
    { pasted: '12\r34', text: '12' },
    { pasted: ' 7\n', text: ' 7' },
    { pasted: '\n12', text: '' },
  ];
  for (const c of cases) {
    await page.click('#Edit1');
    await allSelected();
    await setClipboard(c.pasted);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Insert');
    await page.keyboard.up('Shift');
    assert.deepEqual(await entry(), { value: c.text, start: c.text.length, end: c.text.length }, JSON.stringify(c.pasted));
    await page.click('#Button1');
    assert.equal((await errorBox()).open, c.text === '', JSON.stringify(c.pasted));
    if (c.text === '') await page.click('#ErrorBoxOk');
  }
  assert.deepEqual(page.pageErrors, []);
});

test('a pasted text of a million digits gives the error box with the shortened text', async () => {
  const digits = '0123456789'.repeat(100_000);
  await enter(digits);
  await page.click('#Button1');
  assert.deepEqual(await errorBox(), {
    open: true, modal: true, title: 'Tamvorik', buttons: ['OK'],
    text: `'${digits.slice(0, 29)}\u2026${digits.slice(-28)}' ist kein gültiger Integerwert.`,
  });
  await page.click('#ErrorBoxOk');
  assert.equal((await entry()).value.length, digits.length);
  assert.deepEqual(page.pageErrors, []);
});

test('a bad entry gives the error box with the desktop\'s text while the animation goes on; OK closes it', async () => {
  const cases = [
    { text: '', message: "'' ist kein gültiger Integerwert." },
    { text: 'abc', message: "'abc' ist kein gültiger Integerwert." },
    { text: '2147483648', message: "'2147483648' ist kein gültiger Integerwert." },
  ];
  for (const c of cases) {
    await enter(c.text);
    await page.click('#Button1');
    assert.deepEqual(await errorBox(),
      { open: true, modal: true, title: 'Tamvorik', text: c.message, buttons: ['OK'] }, JSON.stringify(c.text));
    assert.equal(await focused(), 'ErrorBoxOk');
    await ticksGoOn(2); // behind the box
    await page.mouse.click(40, 20); // "Stop" lies under the modal box's backdrop
    assert.equal(await caption(), 'Stop');
    await page.click('#ErrorBoxOk');
    assert.equal((await errorBox()).open, false);
    assert.equal(await focused(), 'Button1');
    assert.equal((await entry()).value, c.text, 'the entry keeps its text');
  }
  await ticksGoOn(1);
  assert.deepEqual(page.pageErrors, []);
});
