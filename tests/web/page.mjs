// What the browser tests share: a loopback server for build/web (with a time server and an analytics
// collector beside it), headless Chromium in a phone's viewport, the game's trace read from the console,
// and a finger driven through the DevTools protocol.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const require = createRequire(process.env.PRECINCT_NODE_MODULES + '/');
const { chromium } = require('playwright-core');

export const serverTime = '2026-12-24 22:00:00';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Serves dir on a free loopback port: GET /time answers serverTime, POST /collect keeps each body.
export async function serve(dir) {
  const collected = [];
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, 'http://x').pathname;
    if (path === '/time') return res.end(serverTime);
    if (path === '/collect' && req.method === 'POST') {
      let body = '';
      req.on('data', chunk => (body += chunk));
      req.on('end', () => { collected.push(body); res.statusCode = 204; res.end(); });
      return;
    }
    const file = normalize(join(dir, path));
    if (!file.startsWith(dir)) return res.writeHead(403).end();
    try {
      const data = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' }).end(data);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, collected, close: () => server.close() };
}

export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox', ...extraArgs],
  });
}

// One page of the game in a fresh phone-sized context; trace.lines holds every trace line so far.
export async function openGame(browser, url, context = null) {
  context = context || await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const trace = new Trace(page);
  const cdp = await context.newCDPSession(page);
  const started = Date.now();
  await page.goto(url);
  return { context, page, trace, cdp, started, finger: new Finger(page, cdp) };
}

export class Trace {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    this.attach(page);
  }
  attach(page) {
    page.on('console', msg => {
      const text = msg.text();
      if (process.env.PRECINCT_WEB_VERBOSE) console.log(text);
      if (!text.startsWith('{')) return;
      try {
        const line = JSON.parse(text);
        line.wall = Date.now();
        this.lines.push(line);
      } catch { /* a log line that only looks like JSON */ }
    });
    page.on('pageerror', err => this.errors.push(err.message));
  }
  clear() { this.lines = []; }
  find(event, match = {}, from = 0) {
    return this.lines.slice(from).find(l => l.event === event &&
      Object.entries(match).every(([k, v]) => l[k] === v));
  }
  // The first line of that event (and fields) from line `from` on, waiting up to `seconds`.
  async waitFor(event, match = {}, seconds = 30, from = 0) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      if (this.errors.length) throw new Error('page error: ' + this.errors[0]);
      const line = this.find(event, match, from);
      if (line) return line;
      if (Date.now() > deadline) {
        const last = this.lines.slice(-8).map(l => l.event + (l.name ? ':' + l.name : '')).join(', ');
        throw new Error(`no ${event} ${JSON.stringify(match)} within ${seconds} s; last: ${last}`);
      }
      await new Promise(r => setTimeout(r, 20));
    }
  }
}

// One finger on the touch screen, one step per animation frame (the game reads one per frame).
export class Finger {
  constructor(page, cdp) { this.page = page; this.cdp = cdp; }
  frame() { return this.page.evaluate(() => new Promise(r => requestAnimationFrame(() => r()))); }
  async step(phase, x, y) {
    const type = { began: 'touchStart', moved: 'touchMove', ended: 'touchEnd', canceled: 'touchCancel' }[phase];
    const touchPoints = phase === 'ended' || phase === 'canceled' ? [] : [{ x, y, id: 0 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await this.frame();
  }
  async play(steps) { for (const s of steps) await this.step(s.phase, s.x, s.y); }
  async tap(point) { await this.play([{ phase: 'began', ...point }, { phase: 'ended', ...point }]); }
  // Taps the named UI element once the game shows it.
  async press(name, seconds = 15) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const at = await this.page.evaluate(n => window.precinct.pressPoint(n), name);
      if (at) return this.tap(at);
      if (Date.now() > deadline) throw new Error(`${name} not shown within ${seconds} s`);
      await this.frame();
    }
  }
}

export function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log('  ok: ' + what);
}
