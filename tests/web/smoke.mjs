// Opens the browser build in a phone viewport and waits for the game's trace (console JSON lines) to
// report the first level loaded. Usage: node tests/web/smoke.mjs http://127.0.0.1:PORT/precinct.html
import { createRequire } from 'node:module';

const require = createRequire(process.env.PRECINCT_NODE_MODULES + '/');
const { chromium } = require('playwright-core');

const url = process.argv[2];
const timeoutMs = 60000;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox'],
});
let failure = null;
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const events = [];
  const loaded = new Promise((resolve, reject) => {
    page.on('console', msg => {
      const text = msg.text();
      if (process.env.PRECINCT_WEB_VERBOSE) console.log(text);
      if (!text.startsWith('{')) return;
      try {
        const line = JSON.parse(text);
        events.push(line.event ?? line.type ?? line.name);
        if (text.includes('"level_loaded"')) resolve(line);
      } catch { /* a log line that only looks like JSON */ }
    });
    page.on('pageerror', err => reject(new Error('page error: ' + err.message)));
    setTimeout(() => reject(new Error('no level_loaded within ' + timeoutMs / 1000 + ' s; trace: ' +
                                      events.slice(-10).join(', '))), timeoutMs);
  });
  const started = Date.now();
  await page.goto(url);
  const line = await loaded;
  console.log('web smoke: level_loaded after ' + (Date.now() - started) + ' ms: ' + JSON.stringify(line));
  if (process.env.PRECINCT_WEB_SHOT) await page.screenshot({ path: process.env.PRECINCT_WEB_SHOT });
} catch (err) {
  failure = err;
} finally {
  await browser.close();
}
if (failure) {
  console.error('web smoke: ' + failure.message);
  process.exit(1);
}
