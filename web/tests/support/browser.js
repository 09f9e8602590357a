// The page served from a build folder on this machine and opened in
// Debian's headless Chromium. Nothing is loaded from another host.
import { mkdtempSync, rmSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

export const kSite = process.env.MORBANE_WEB_SITE ?? path.resolve(import.meta.dirname, '../../../build-web/site');
// The page in one file, opened as a double-click opens it.
export const kOneFileUrl = pathToFileURL(path.join(kSite, 'morbane.html')).href;

// The files' types as the page needs them: the module compiles while it
// downloads only when it comes as application/wasm.
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
};

// A static server for the site, in this process so that nothing has to
// start before the tests can open the page; stop() ends it.
export async function ServeSite(site = kSite) {
  const root = path.resolve(site);
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.resolve(root, `.${name.endsWith('/') ? `${name}index.html` : name}`);
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () => {
      server.closeAllConnections();
      server.close();
    },
  };
}

// Chromium with a fresh profile; `lang` sets the browser's language.
export async function LaunchBrowser({ lang = 'en-US' } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'morbane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      `--user-data-dir=${profile}`,
      `--lang=${lang}`,
      `--accept-lang=${lang}`,
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A new tab on the page, once the module is ready and the windows are laid out.
export async function OpenPage(browser, url) {
  const page = await browser.newPage();
  page.setDefaultTimeout(15000);
  await page.setViewport({ width: 1024, height: 768 });
  const failures = [];
  page.on('pageerror', error => failures.push(String(error)));
  page.on('requestfailed', request => failures.push(`request failed: ${request.url()}`));
  page.failures = failures;
  page.requests = [];
  page.on('request', request => page.requests.push(request.url()));
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  return page;
}

// For a suite: the site served and a browser launched before its tests,
// both ended after them. Returns the object that holds them then.
export function UseBrowser(options = {}) {
  const context = {};
  before(async () => {
    context.site = await ServeSite();
    context.browser = await LaunchBrowser(options);
  });
  after(async () => {
    await context.browser?.close();
    context.site?.stop();
  });
  return context;
}
