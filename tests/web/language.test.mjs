// The teaching in English and German in headless Chromium (whose language is German here,
// browser.mjs): ?lang=en shows the English section with the German main window, and the switch
// "Deutsch | English" changes every word of the section while the situation stays: the waves, the
// load waiting, the strip, the chosen wave and the typed answers; the address keeps its parts.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { openPage, startBrowser } from './browser.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

// What the page shows in words, and the situation (as the page's address would carry it).
const shown = (page) => page.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  const strip = $('Pb').getContext('2d').getImageData(0, 0, $('Pb').width, $('Pb').height).data;
  let hash = 0;
  for (let i = 0; i < strip.length; ++i) hash = (Math.imul(hash, 31) + strip[i]) | 0;
  return {
    lang: document.documentElement.lang,
    title: document.title,
    section: $('TeachTitle').textContent,
    buttons: [$('TeachBack'), $('TeachStep')].map((b) => b.textContent),
    slow: document.querySelector('label[for="TeachSlow"]').textContent,
    parts: [$('TeachTasksTitle'), $('TeachGlossaryTitle')].map((h) => h.textContent),
    intro: $('TeachTitle').nextElementSibling.textContent,
    terms: [...$('TeachTitle').nextElementSibling.querySelectorAll('a.teach-term')].map((a) => a.getAttribute('href')),
    sentence: $('TeachSentence').textContent,
    waiting: $('TeachWaiting').textContent,
    angle: $('TeachAngle').textContent,
    task: $('TeachTaskQ1').textContent,
    answer: $('TeachTaskA1').value,
    cell: $('TeachTable').tBodies[0].rows[0]?.cells[4].textContent,
    mainWindow: [$('Button1'), $('btnStop'), $('Label1')].map((e) => e.textContent),
    description: $('PbDescription').textContent,
    pressed: [...document.querySelectorAll('[data-language]')].map((b) => b.getAttribute('aria-pressed')),
    ticks: Number($('Pb').dataset.ticks),
    chosen: $('TeachLane').chosenWave(),
    strip: hash,
    search: location.search,
  };
});

test('?lang=en shows the section in English and the main window in German; the switch keeps the situation', async () => {
  const page = await openPage(session.browser, `${session.url}?welle=12&eingaben=11:30&last=10&wartet=30&angehalten=1&wahl=9&lang=en`);
  await page.evaluate(() => {
    document.getElementById('TeachTableButton').click();
    document.getElementById('TeachTaskA1').value = '3 of 10';
  });
  const english = await shown(page);
  assert.deepEqual({ ...english, strip: 0, intro: english.intro.slice(0, 34) }, {
    lang: 'en',
    title: 'Illustration of Tamvorik after an original by Brisolt',
    section: 'How it works',
    buttons: ['Step back', 'Step forward'],
    slow: 'Slow (2 s per wave)',
    parts: ['Tasks', 'Glossary'],
    intro: 'Burst-fire control sets the power ',
    terms: ['#TeachTermTriac', '#TeachTermWelle', '#TeachTermZeroCrossing', '#TeachTermSchwingungspaket', '#TeachTermSumme'],
    sentence: 'Wave 12: sum 10 + 10 = 20 < 100 → triac off',
    waiting: 'New load 30 % waiting: takes effect with the next wave let through',
    angle: 'α = 133.4°, 7.41 ms after the zero crossing',
    task: 'At 30 % load: how many of 10 consecutive waves does the triac let through?',
    answer: '3 of 10',
    cell: 'off',
    mainWindow: ['Setze Wert', 'Start', '% Last'],
    description: english.description,
    pressed: ['false', 'true'],
    ticks: 12,
    chosen: 9,
    strip: 0,
    search: english.search,
  });
  assert.match(english.description, /^Wirksame Last: 10 %\. /, 'the strip\'s description is the main window\'s, German');
  assert.match(english.search, /^\?welle=12&eingaben=11:30&last=10&wartet=30&angehalten=1&wahl=9&lang=en$/);

  await page.click('[data-language="de"]');
  const german = await shown(page);
  assert.deepEqual({
    lang: german.lang, section: german.section, buttons: german.buttons, parts: german.parts, sentence: german.sentence,
    angle: german.angle, cell: german.cell, answer: german.answer, pressed: german.pressed,
  }, {
    lang: 'de', section: 'So funktioniert es', buttons: ['Schritt zurück', 'Schritt vor'], parts: ['Aufgaben', 'Begriffe'],
    sentence: 'Welle 12: Summe 10 + 10 = 20 < 100 → Triac aus', angle: 'α = 133,4°, 7,41 ms nach dem Nulldurchgang',
    cell: 'aus', answer: '3 of 10', pressed: ['true', 'false'],
  });
  for (const kept of ['ticks', 'chosen', 'strip', 'mainWindow', 'description']) {
    assert.deepEqual(german[kept], english[kept], `${kept} stays`);
  }
  await page.waitForFunction(() => location.search.endsWith('&lang=de'), { timeout: 60000, polling: 100 });
  assert.match(await page.evaluate(() => location.search), /^\?welle=12&eingaben=11:30&last=10&wartet=30&angehalten=1&wahl=9&lang=de$/);

  // And back: English again, from the same situation.
  await page.click('[data-language="en"]');
  const again = await shown(page);
  assert.deepEqual({ ...again, search: '' }, { ...english, search: '' });
  assert.deepEqual(page.pageErrors, []);
  await page.close();
});

test('without lang the page speaks the browser\'s language, German here', async () => {
  const page = await openPage(session.browser, session.url);
  const { lang, section, pressed } = await shown(page);
  assert.deepEqual({ lang, section, pressed }, { lang: 'de', section: 'So funktioniert es', pressed: ['true', 'false'] });
  await page.close();
});
