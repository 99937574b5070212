// The figures behind bench/web-startup; see there. Prints, does not judge: the budget and the
// goals are printed beside what was measured.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchBrowser, NO_RECORDS, RECORDS_KEY, SITE } from "../tests/web/support/app.mjs";
import { serveSite } from "../tests/web/support/server.mjs";

const runs = Number(process.argv[2] || 10);
const steps = Number(process.argv[3] || 80);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const ms = (x) => x.toFixed(1).padStart(7) + " ms";

// --- what the browser is sent ---

const CODE = ["mivalo.wasm", "mivalo.js", "sw.js", "index.html", "mivalo.css"];
let total = 0;
console.log("code sent to the browser (gzip -9):");
for (const name of CODE) {
  const bytes = readFileSync(join(SITE, name));
  const zipped = gzipSync(bytes, { level: 9 }).length;
  total += zipped;
  console.log(`  ${name.padEnd(12)} ${(bytes.length / 1024).toFixed(1).padStart(7)} KB raw ${(zipped / 1024).toFixed(1).padStart(7)} KB`);
}
console.log(`  ${"total".padEnd(12)} ${"".padStart(14)} ${(total / 1024).toFixed(1).padStart(7)} KB   (budget 400 KB)`);

// --- start-up ---

// The same page without the program: its shell, styles, manifest and icon, marked once loaded.
const shell = readFileSync(join(SITE, "index.html"), "utf8")
  .replace(/<link rel="preload"[^>]*>\n/, "")
  .replace(/<script>[\s\S]*?<\/script>\n/, "")
  .replace(/<script async src="mivalo.js"><\/script>/,
    '<script>addEventListener("load", () => performance.mark("mivalo-ready"));</script>');
if (shell.includes("mivalo.js") || shell.includes("mivalo.wasm") || !shell.includes('performance.mark("mivalo-ready")'))
  throw new Error("index.html has changed: the blank page would not be the shell alone");
const site = await serveSite(SITE, { "/blank.html": shell });
const browser = await launchBrowser();

// Navigation start to the ready mark in a fresh profile (no cache, no service worker yet);
// with again, also of a reload once the service worker has the site (a later visit).
const readyAt = (page) =>
  page.evaluate(() =>
    new Promise((resolve) => {
      const look = () => {
        const mark = performance.getEntriesByName("mivalo-ready")[0];
        if (mark) resolve(mark.startTime);
        else setTimeout(look, 5);
      };
      look();
    }));

async function load(path, again = false) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: "ja-JP" });
  await context.addInitScript(([key, text]) => localStorage.setItem(key, text), [RECORDS_KEY, NO_RECORDS]);
  const page = await context.newPage();
  await page.goto(site.url + path);
  const first = await readyAt(page);
  let later = null;
  if (again) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.reload();
    later = await readyAt(page);
  }
  await context.close();
  return { first, later };
}

await load(""); // the browser's own first start is not the program's
const app = [], repeat = [], blank = [];
for (let i = 0; i < runs; i++) {
  const t = await load("", true);
  app.push(t.first);
  repeat.push(t.later);
  blank.push((await load("blank.html")).first);
}
const row = (what, xs) =>
  console.log(`  ${what.padEnd(26)} median ${ms(median(xs))}   min ${ms(Math.min(...xs))}   max ${ms(Math.max(...xs))}`);
console.log(`\nnavigation start to problem 1 drawn, ${runs} fresh loads (goal: 150 ms):`);
row("the program", app);
row("blank shell", blank);
row("the program, a later visit", repeat);

// --- one executed step ---

// Eight steps from problem 1-1 that give neither answer (with fractions among them), each a
// composition and then 実行, timed from the click on 実行 until the program waits again; 訂正
// takes them back, untimed, and the cycle starts over.
const CYCLE = [
  ["cmdShiki(0)", "cmdOPR(1)", "cmdNumber(2)"],
  ["cmdShiki(1)", "cmdOPR(3)", "cmdNumber(3)"],
  ["cmdShiki(0)", "cmdOPR(0)", "cmdShiki(1)"],
  ["cmdShiki(0)", "cmdOPR(2)", "cmdShiki(1)"],
  ["cmdShiki(2)", "cmdOPR(1)", "cmdNumber(5)"],
  ["cmdShiki(3)", "cmdOPR(3)", "cmdNumber(7)"],
  ["cmdShiki(4)", "cmdOPR(0)", "cmdShiki(5)"],
  ["cmdShiki(0)", "cmdOPR(1)", "cmdNumber(9)"],
];
const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: "ja-JP" });
await context.addInitScript(([key, text]) => localStorage.setItem(key, text), [RECORDS_KEY, NO_RECORDS]);
const page = await context.newPage();
await page.goto(site.url);
await page.waitForFunction(() => performance.getEntriesByName("mivalo-ready").length > 0);
const times = await page.evaluate(
  async ([cycle, count]) => {
    const press = async (name) => {
      document.querySelector(`[data-form="frmMain"][data-control="${name}"]`).click();
      await window.mivalo.idle();
    };
    const out = [];
    await window.mivalo.idle();
    while (out.length < count) {
      for (const step of cycle) {
        for (const name of step) await press(name);
        const t0 = performance.now();
        await press("cmdJikkou");
        out.push(performance.now() - t0);
        if (document.querySelector(".mv-box")) throw new Error("a step was refused: " + step.join(" "));
      }
      for (let i = 0; i < cycle.length; i++) await press("cmdTeisei");
    }
    return out.slice(0, count);
  },
  [CYCLE, steps],
);
await context.close();
console.log(`\none executed step (click on 実行 to the next idle), ${times.length} steps (goal: 16 ms):`);
console.log(`  median ${ms(median(times))}   90% ${ms(quantile(times, 0.9))}   max ${ms(Math.max(...times))}`);

await browser.close();
await site.close();
