// The page on a phone, measured alike in every engine and every way of reaching a phone's width
// (a phone's viewport in Chromium, a frame of 390 px elsewhere): every control at least 24 x 24
// CSS px, no head of the table "Als Tabelle" cut, no empty band under the legend.
import assert from 'node:assert/strict';

// Runs in the page, handed over as its text (puppeteer and WebDriver alike), so it uses nothing
// from outside. Opens the table first where it is closed.
export function measurePhone() {
  const tableButton = document.getElementById('TeachTableButton');
  if (tableButton.getAttribute('aria-expanded') !== 'true') tableButton.click();
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const controls = [...document.querySelectorAll('main button, main input, main a, main [tabindex="0"]')].filter(shown);
  const small = controls.map((e) => [e.id || e.textContent.trim(), e.getBoundingClientRect()])
    .filter(([, r]) => r.width < 24 || r.height < 24).map(([name, r]) => `${name}: ${r.width} x ${r.height}`);
  const cut = [...document.querySelectorAll('#TeachTable th')].filter((th) => th.scrollWidth > th.clientWidth)
    .map((th) => th.textContent);
  const form = document.getElementById('Form1').getBoundingClientRect();
  const legend = document.getElementById('Image1').getBoundingClientRect();
  return { width: innerWidth, count: controls.length, small, cut, band: form.bottom - legend.bottom };
}

export function assertPhone(found) {
  assert.equal(found.width, 390);
  assert.ok(found.count > 20, `${found.count} controls`);
  assert.deepEqual(found.small, []);
  assert.deepEqual(found.cut, []);
  assert.ok(found.band <= 4, `${found.band} px under the legend`);
}
