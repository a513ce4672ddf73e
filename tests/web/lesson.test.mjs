// The page as a teacher uses it for a lesson, in headless Chromium: inside a learning platform's
// page on another site.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { startBrowser } from './browser.mjs';

let session;
before(async () => {
  session = await startBrowser();
});
after(async () => {
  await session?.close();
});

test('another site can show the served page in a frame, and it runs there', async () => {
  // A learning platform's page: another origin, with no policy of its own against frames.
  const platform = createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(`<!DOCTYPE html><title>Kurs</title><iframe src="${session.url}" width="1010" height="700"></iframe>`);
  });
  await new Promise((resolve) => platform.listen(0, '127.0.0.1', resolve));
  try {
    const page = await session.browser.newPage();
    await page.goto(`http://127.0.0.1:${platform.address().port}/`);
    const frame = await page.waitForFrame((f) => f.url() === session.url, { timeout: 60000 });
    await frame.waitForFunction(() => Number(document.getElementById('Pb').dataset.ticks) >= 2, { timeout: 60000 });
    await page.close();
  } finally {
    platform.closeAllConnections();
    await new Promise((resolve) => platform.close(resolve));
  }
});

