// The page served from a build folder on this machine and opened in
// Debian's headless Chromium. Nothing is loaded from another host.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

export const kSite = process.env.MORBANE_WEB_SITE ?? path.resolve(import.meta.dirname, '../../../build-web/site');
// The page in one file, opened as a double-click opens it.
export const kOneFileUrl = pathToFileURL(path.join(kSite, 'morbane.html')).href;

function FreePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function WaitForServer(port) {
  for (let attempt = 0; attempt < 100; ++attempt) {
    const ready = await new Promise(resolve => {
      const socket = net.connect(port, '127.0.0.1', () => {
        socket.end();
        resolve(true);
      });
      socket.once('error', () => resolve(false));
    });
    if (ready) return;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  throw new Error(`the static server on port ${port} did not start`);
}

// A static server for the site; stop() ends it.
export async function ServeSite(site = kSite) {
  const port = await FreePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site], {
    stdio: 'ignore',
  });
  await WaitForServer(port);
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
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
