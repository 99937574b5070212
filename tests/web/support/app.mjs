// Headless Chromium driving the web edition through its test hooks (see the header of
// ui/web/page.js): elements by data-form/data-control, boxes by data-box/data-answer, and
// window.mivalo.idle() after every input, so a test reads the page only once the program
// has drawn what the input changed.
import { accessSync, constants, existsSync, mkdirSync } from "node:fs";
import { delimiter, join } from "node:path";
import assert from "node:assert/strict";
import { after, before } from "node:test";
import { chromium } from "playwright-core";
import { serveSite } from "./server.mjs";

export const SITE = new URL("../../../build-web/site/", import.meta.url).pathname;
export const OUT = process.env.MIVALO_WEB_OUT || new URL("../../../build-web/webtests/", import.meta.url).pathname;
export const RECORDS_KEY = "mivalo:map.dat";
const IDLE_MS = 10000;

// A record file without a solve: 30 problems of count, seconds and date, CR LF.
export const NO_RECORDS = " 0 \r\n 0 \r\n\r\n".repeat(30);

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no chromium on the PATH; set CHROMIUM to the browser's path");
}

// Playwright adds --headless, a new empty profile per launch and per context, and
// --no-sandbox; the rest keeps the browser from reaching out to the network.
export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}

// One server and one browser for a test file; withApp(options, body) runs body with a fresh
// app and checks that the page threw nothing.
export function useBrowser() {
  const env = {};
  before(async () => {
    if (!existsSync(join(SITE, "mivalo.wasm"))) throw new Error(`no site in ${SITE}: scripts/test-web builds it`);
    env.site = await serveSite(SITE);
    env.browser = await launchBrowser();
  });
  after(async () => {
    await env.browser?.close();
    await env.site?.close();
  });
  env.withApp = async (options, body) => {
    const app = await openApp(env.browser, env.site.url, options);
    try {
      await body(app);
      assert.deepEqual(app.errors, [], "errors in the page");
    } finally {
      await app.close();
    }
  };
  return env;
}

// A fresh context (so a fresh service worker and storage) with the page open on the site; the
// app's errors collect what the page threw or logged as an error.
// isMobile: the browser as a phone's or tablet's (a layout viewport of the page's own width).
// records: the text to seed as map.dat before the program starts (only where the storage
// has none yet, so a reload keeps what the program wrote); null for a first start. clock: a
// Date the page's clock is set to once the program has started; from then on time moves
// only by page.clock.runFor. locale: the browser's language (navigator.languages).
export async function openApp(browser, url, options = {}) {
  const {
    records = NO_RECORDS,
    viewport = { width: 1280, height: 960 },
    hasTouch = false,
    isMobile = false,
    clock,
    locale = "ja-JP",
  } = options;
  const context = await browser.newContext({ viewport, hasTouch, isMobile, locale, acceptDownloads: true });
  if (records !== null) {
    await context.addInitScript(
      ([key, text]) => {
        if (localStorage.getItem(key) === null) localStorage.setItem(key, text);
      },
      [RECORDS_KEY, records],
    );
  }
  const page = await context.newPage();
  const app = new App(context, page, url);
  await app.load(records !== null);
  if (clock) {
    await context.clock.install({ time: clock });
    // An installed clock still flows with real time; paused, it moves only by runFor, so a
    // busy machine cannot add a tick.
    await context.clock.pauseAt(new Date(clock.getTime() + 1000));
  }
  return app;
}

export class App {
  constructor(context, page, url) {
    this.context = context;
    this.page = page;
    this.url = url;
    this.errors = [];
    page.on("pageerror", (e) => this.errors.push(String(e)));
    page.on("console", (m) => {
      if (m.type() === "error") this.errors.push(m.text());
    });
  }

  // Opens the site; with ready, waits until problem 1 is drawn.
  async load(ready = true) {
    await this.page.goto(this.url);
    await this.started(ready);
  }

  async reload(ready = true) {
    await this.page.reload();
    await this.started(ready);
  }

  async started(ready) {
    await this.page.waitForFunction(() => window.mivalo !== undefined);
    if (ready) await this.page.waitForFunction(() => performance.getEntriesByName("mivalo-ready").length > 0);
    await this.idle();
  }

  // Another tab of the same browser profile on the site.
  async newTab() {
    const app = new App(this.context, await this.context.newPage(), this.url);
    await app.load();
    return app;
  }

  // A program that never waits again would hang the test: it fails instead.
  idle() {
    return this.page.evaluate(
      (ms) =>
        Promise.race([
          window.mivalo.idle(),
          new Promise((_, reject) => setTimeout(() => reject(new Error("the program did not wait for input")), ms)),
        ]),
      IDLE_MS,
    );
  }

  ctl(name, form = "frmMain") {
    return this.page.locator(`[data-form="${form}"][data-control="${name}"]`);
  }

  // An item of a list box, by its text.
  option(form, list, text) {
    return this.ctl(list, form).locator("[role=option]", { hasText: text });
  }

  win(form) {
    return this.page.locator(`section[data-form="${form}"]`);
  }

  async click(name, form = "frmMain") {
    await this.ctl(name, form).click();
    await this.idle();
  }

  async tap(name, form = "frmMain") {
    await this.ctl(name, form).tap();
    await this.idle();
  }

  // Clicks each of a row of controls of one window in turn.
  async clicks(names, form = "frmMain") {
    for (const name of names) await this.click(name, form);
  }

  // Keys in Playwright's names ("Control+1", "+", "Enter"), each followed by the program's idle.
  async keys(list) {
    for (const k of list) {
      await this.page.keyboard.press(k);
      await this.idle();
    }
  }

  // A menu item: its menu opened first, as a student would.
  async menu(menuName, itemName, form = "frmMain") {
    await this.ctl(menuName, form).click();
    await this.click(itemName, form);
  }

  // What a drawing surface shows, its pieces joined without spaces ("x+y=5").
  async drawn(name, form = "frmMain") {
    const text = await this.ctl(name, form).evaluate((e) =>
      Array.from(e.children, (s) => s.textContent).join(""));
    return text.replace(/\s+/g, "");
  }

  async caption(name, form = "frmMain") {
    return (await this.ctl(name, form).innerText()).trim();
  }

  box() {
    return this.page.locator(".mv-box");
  }

  async boxText() {
    return (await this.box().locator(".mv-box-text").innerText()).trim();
  }

  async answer(answer) {
    await this.box().locator(`[data-answer="${answer}"]`).click();
    await this.idle();
  }

  async records() {
    return this.page.evaluate((key) => localStorage.getItem(key), RECORDS_KEY);
  }

  // Saves what the page shows as OUT/<name>.png, for a person to look at.
  async shot(name) {
    mkdirSync(OUT, { recursive: true });
    await this.page.screenshot({ path: join(OUT, name + ".png") });
  }

  async close() {
    await this.context.close();
  }
}
