// The page as assistive technology and keyboard users meet it: axe-core's rules (WCAG and best
// practice), the strip's description from the core, the error box as an alert dialog, the status
// line for "Stop" and "Start", the focus ring, and the link and focus under more contrast and
// forced colours.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { clickById, nativeDescription, openPage, startBrowser, ticksOf, waitForTicks } from './browser.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The violations that the window's own colours cause, each with its reason. Nothing else may fail.
const ALLOWED = {
  'color-contrast #Label2': 'the window\'s link is blue (clBlue) on the window\'s colour (175, 171, 255): '
    + '4.12:1 instead of 4.5:1; under prefers-contrast: more and forced colours it reaches 4.5:1',
};

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

async function axeViolations(page) {
  await page.evaluate(AXE);
  const result = await page.evaluate(() => axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
  }));
  return result.violations.flatMap((v) => v.nodes.map((node) => `${v.id} ${node.target.join(' ')}`));
}

// Emulates media features (through the protocol: puppeteer's own call knows fewer of them).
async function emulateMedia(page, features) {
  page.cdp ??= await page.createCDPSession();
  await page.cdp.send('Emulation.setEmulatedMedia', { features });
}

// The accessibility tree's node of an element: role, name and description.
async function axNode(page, selector) {
  page.cdp ??= await page.createCDPSession();
  const { root } = await page.cdp.send('DOM.getDocument');
  const { nodeId } = await page.cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  const { nodes } = await page.cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  const node = nodes[0];
  return { role: node.role?.value, name: node.name?.value, description: node.description?.value ?? '' };
}

test('axe-core finds nothing but what the window\'s colours cause: wide, on a phone, with the error box, with more contrast', async () => {
  const cases = [
    { what: 'at 1280', viewport: { width: 1280, height: 800 } },
    { what: 'at 390', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
    { what: 'error box open', viewport: { width: 1280, height: 800 }, error: true },
    { what: 'more contrast', viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, media: [{ name: 'prefers-contrast', value: 'more' }], allowed: [] },
  ];
  for (const c of cases) {
    const page = await openPage(session.browser, session.url);
    await page.setViewport(c.viewport);
    if (c.media) await emulateMedia(page, c.media);
    if (c.error) {
      await page.$eval('#Edit1', (entry) => { entry.value = ''; });
      await clickById(page, 'Button1');
      assert.equal(await page.$eval('#ErrorBox', (box) => box.open), true);
    }
    const unexpected = (await axeViolations(page)).filter((v) => !(c.allowed ?? Object.keys(ALLOWED)).includes(v));
    assert.deepEqual(unexpected, [], c.what);
    await page.close();
  }
});

test('the strip\'s description is the core\'s, up to date at start, after Stop, after applying 50 and once 50 is in effect', async () => {
  const page = await openPage(session.browser, session.url);
  // The description and the ticks it belongs to, read while no tick came between.
  const described = async () => {
    for (;;) {
      const before = await ticksOf(page);
      const { role, name, description } = await axNode(page, '#Pb');
      if (await ticksOf(page) === before) return { role, name, description, ticks: before };
    }
  };
  const rows = [
    { what: 'at start', running: true, expect: /^Wirksame Last: 10 %\. .* Die Animation läuft\.$/ },
    { what: 'after Stop', act: () => clickById(page, 'btnStop'), running: false, expect: /Die Animation ist angehalten\.$/ },
    { what: 'after applying 50', act: async () => {
      await page.$eval('#Edit1', (entry) => { entry.value = '50'; });
      await clickById(page, 'Button1');
      steps.push(`tick:${await ticksOf(page) - counted}`, 'apply:50');
      counted = await ticksOf(page);
    }, running: false, expect: /^Wirksame Last: 10 %/ },
    { what: 'once 50 is in effect', act: async () => {
      await clickById(page, 'btnStop');
      await page.waitForFunction(() => document.getElementById('PbDescription').textContent.startsWith('Wirksame Last: 50'), { timeout: 60000 });
      await clickById(page, 'btnStop');
    }, running: false, expect: /^Wirksame Last: 50 %\. .* Die Animation ist angehalten\.$/ },
  ];
  const steps = [];
  let counted = 0;
  for (const row of rows) {
    await row.act?.();
    const seen = await described();
    assert.equal(seen.role, 'image', row.what);
    assert.equal(seen.name, 'Verlauf der Sinuswellen', row.what);
    assert.match(seen.description, row.expect, row.what);
    const expected = nativeDescription([...steps, `tick:${seen.ticks - counted}`], row.running);
    assert.equal(seen.description, expected, row.what);
  }
  // Read on request, never announced: the description is no live region.
  const live = await page.$eval('#PbDescription', (p) => p.closest('[aria-live], [role="status"], [role="alert"]'));
  assert.equal(live, null);
  await page.close();
});

test('the change of "Stop" into "Start" and back is announced once, and ticks announce nothing', async () => {
  const page = await openPage(session.browser, session.url);
  await page.evaluate(() => {
    window.announced = [];
    const status = document.getElementById('Status');
    // Emptying the line afterwards says nothing.
    new MutationObserver(() => { if (status.textContent) window.announced.push(status.textContent); })
      .observe(status, { childList: true, characterData: true, subtree: true });
  });
  const status = await axNode(page, '#Status');
  assert.equal(status.role, 'status');
  await page.focus('#btnStop');
  await page.keyboard.press('Space');
  await page.keyboard.press('Space');
  const before = await ticksOf(page);
  await waitForTicks(page, before + 3);
  assert.deepEqual(await page.evaluate(() => window.announced), ['Start', 'Stop']);
  await page.close();
});

test('the status lines are emptied when the error box opens, so that closing it reads nothing old', async () => {
  const page = await openPage(session.browser, session.url);
  await page.focus('#btnStop');
  await page.keyboard.press('Space');
  const lines = () => page.$$eval('#Status, #TeachLive', (all) => all.map((p) => p.textContent));
  assert.deepEqual(await lines(), ['Start', 'Angehalten']);
  await page.$eval('#Edit1', (entry) => { entry.value = ''; });
  await clickById(page, 'Button1');
  assert.deepEqual(await lines(), ['', '']);
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#ErrorBox', (box) => box.open), false);
  assert.deepEqual(await lines(), ['', '']);
  await page.close();
});

test('the error box is an alert dialog named by its caption and described by its message', async () => {
  const page = await openPage(session.browser, session.url);
  await page.$eval('#Edit1', (entry) => { entry.value = 'abc'; });
  await clickById(page, 'Button1');
  assert.deepEqual(await axNode(page, '#ErrorBox'),
    { role: 'alertdialog', name: 'Tamvorik', description: "'abc' ist kein gültiger Integerwert." });
  await page.close();
});

// The contrast ratio of two colours given as CSS rgb() texts.
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, bl] = css.match(/[\d.]+/g).slice(0, 3).map(Number).map((v) => {
      const c = v / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

test('every control shows a focus ring of 2 pixels at 3:1 at least; with more contrast and forced colours the link and the ring reach 4.5:1', async () => {
  const page = await openPage(session.browser, session.url);
  const cases = [
    { what: 'default', media: [], ring: 3, link: null },
    { what: 'more contrast', media: [{ name: 'prefers-contrast', value: 'more' }], ring: 4.5, link: 4.5 },
    { what: 'forced colours', media: [{ name: 'forced-colors', value: 'active' }], ring: 4.5, link: 4.5 },
  ];
  // Each control reached by Tab, with what its ring lies on: the window outside it, the button
  // face inside it.
  const controls = [
    { id: 'Button1', on: 'inside' }, { id: 'btnStop', on: 'inside' }, { id: 'Label2', on: 'outside' }, { id: 'Edit1', on: 'outside' },
  ];
  for (const c of cases) {
    await emulateMedia(page, c.media);
    await page.focus('#Edit1');
    for (const control of controls) {
      if (control.id !== 'Edit1') await page.keyboard.press('Tab');
      else await page.focus('#Edit1');
      const ring = await page.evaluate((id, on) => {
        const element = document.getElementById(id);
        const style = getComputedStyle(element);
        const ground = on === 'inside' ? getComputedStyle(element).backgroundImage.match(/rgb\([^)]*\)/g) ?? [style.backgroundColor]
          : [getComputedStyle(document.getElementById('Form1')).backgroundColor];
        return { focused: document.activeElement === element, width: parseFloat(style.outlineWidth), style: style.outlineStyle, color: style.outlineColor, ground };
      }, control.id, control.on);
      const what = `${c.what}: ${control.id}`;
      assert.ok(ring.focused, `${what} not reached by Tab`);
      assert.ok(ring.width >= 2 && ring.style === 'solid', `${what}: ${JSON.stringify(ring)}`);
      for (const ground of ring.ground) {
        assert.ok(contrast(ring.color, ground) >= c.ring, `${what}: ${ring.color} on ${ground}`);
      }
    }
    if (c.link) {
      const link = await page.evaluate(() => ({
        color: getComputedStyle(document.getElementById('Label2')).color,
        ground: getComputedStyle(document.getElementById('Form1')).backgroundColor,
      }));
      assert.ok(contrast(link.color, link.ground) >= c.link, `${c.what}: link ${link.color} on ${link.ground}`);
    }
  }
  await page.close();
});

test('one main landmark holds the window, with a level-one heading that takes no room', async () => {
  const page = await openPage(session.browser, session.url);
  const found = await page.evaluate(() => {
    const headings = [...document.querySelectorAll('h1')];
    const r = headings[0].getBoundingClientRect();
    return {
      mains: document.querySelectorAll('main').length,
      windowInMain: document.querySelector('main').contains(document.getElementById('Form1')),
      headings: headings.map((h) => h.textContent),
      size: [r.width, r.height],
    };
  });
  assert.deepEqual(found, {
    mains: 1, windowInMain: true,
    headings: ['Veranschaulichung Tamvorik nach Vorlage von Brisolt'], size: [1, 1],
  });
  await page.close();
});
