// The figures behind bench/web-aids; see there. Prints, does not judge: the goals are
// printed beside what was measured.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, NO_RECORDS, RECORDS_KEY, SITE } from "../tests/web/support/app.mjs";
import { serveSite } from "../tests/web/support/server.mjs";

const practiceRuns = Number(process.argv[2] || 20);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => x.toFixed(1).padStart(7) + " ms";

// The shipped file (code page 932, CR LF) with page 1 problem 1 replaced by the case's
// problem, so that it is the one on the board when the page starts.
const shipped = readFileSync(join(SITE, "ques.dat")).toString("latin1").split("\r\n");
const problems = shipped.filter((_, i) => i % 6 !== 0 && i < 36);
const fileWith = (problem) => {
  const lines = [...shipped];
  lines[1] = problem;
  return Buffer.from(lines.join("\r\n"), "latin1");
};

// The keys of a step: equation, operator (0 ＋, 1 ×, 2 －, 3 ÷, 4 代入), operand.
const step = (first, op, operand, shiki) => [
  `cmdShiki(${first - 1})`, `cmdOPR(${op})`, shiki ? `cmdShiki(${operand - 1})` : `cmdNumber(${operand})`,
  "cmdJikkou",
];
const cases = [];
problems.forEach((p, i) => {
  const name = `${Math.floor(i / 5) + 1}-${(i % 5) + 1}`;
  cases.push({ name, p, keys: [] });
  cases.push({ name: name + " ①×2", p, keys: step(1, 1, 2, false) });
  cases.push({ name: name + " ②×3", p, keys: step(2, 1, 3, false) });
  cases.push({ name: name + " ①+1", p, keys: step(1, 0, 1, false) });
  cases.push({ name: name + " ①×2 ②×2", p, keys: [...step(1, 1, 2, false), ...step(2, 1, 2, false)] });
  cases.push({ name: name + " ①+②", p, keys: step(1, 0, 2, true) });
});
const hard = "1.2x-0.5y=1.9;0.4x+0.3y=1.1";
cases.push({ name: "worst start", p: hard, keys: [] });
cases.push({ name: "solved (the box alone)", p: "x=2;y=3", keys: [] });
cases.push({ name: "worst ①+1", p: hard, keys: step(1, 0, 1, false) });

const extra = {};
const site = await serveSite(SITE, extra);
const browser = await launchBrowser();
const hint = [], model = [], practice = [], box = [], jobs = [];
for (const c of cases) {
  extra["/ques.dat"] = fileWith(c.p);
  const context = await browser.newContext({ viewport: { width: 1280, height: 960 }, locale: "ja-JP" });
  await context.addInitScript(([key, text]) => localStorage.setItem(key, text), [RECORDS_KEY, NO_RECORDS]);
  const page = await context.newPage();
  await page.addInitScript(() => (window.__mivaloBaseline = true));
  await page.goto(site.url);
  await page.waitForFunction(() => performance.getEntriesByName("mivalo-ready").length > 0);
  const t = await page.evaluate(
    async ([keys, runs]) => {
      const idle = () => window.mivalo.idle();
      const control = (form, name) => document.querySelector(`[data-form="${form}"][data-control="${name}"]`);
      const key = (code, keyCode) =>
        document.dispatchEvent(new KeyboardEvent("keydown", { key: code, code, keyCode, bubbles: true }));
      const timed = async (f) => {
        const t0 = performance.now();
        f();
        await idle();
        return performance.now() - t0;
      };
      await idle();
      // The board set up; the box of the first step of a verdict problem answered.
      for (const name of keys) {
        control("frmMain", name).click();
        await idle();
      }
      for (const b of document.querySelectorAll(".mv-box [data-answer]")) b.click();
      await idle();
      const out = {};
      if (window.__mivaloBaseline) {
        // A box that needs no working out: the one for a key the board does not take.
        out.box = await timed(() =>
          document.dispatchEvent(new KeyboardEvent("keydown", { key: "F2", code: "F2", keyCode: 113, ctrlKey: true, bubbles: true })));
        document.querySelector(".mv-box [data-answer]").click();
        await idle();
      }
      out.hint = await timed(() => key("F2", 113));
      document.querySelector(".mv-box [data-answer]").click();
      await idle();
      out.model = await timed(() => key("F3", 114));
      control("frmModel", "cmdClose").click();
      await idle();
      out.practice = [];
      for (let i = 0; i < runs; i++) out.practice.push(await timed(() => key("F4", 115)));
      out.jobs = window.mivalo.jobTimes();
      return out;
    },
    [c.keys, c.keys.length === 0 && c.name.endsWith("-1") ? practiceRuns : 0],
  );
  hint.push(t.hint);
  model.push(t.model);
  practice.push(...t.practice);
  jobs.push(...t.jobs);
  if (t.box !== undefined) box.push(t.box);
  if (process.env.MIVALO_BENCH_EACH) console.log(`${c.name}: hint ${ms(t.hint)} model ${ms(t.model)}`);
  await context.close();
}
const row = (what, xs, goal) =>
  console.log(`  ${what.padEnd(16)} median ${ms(median(xs))}   max ${ms(Math.max(...xs))}   (${xs.length}; goal ${goal})`);
console.log(`the learning aids in the page, from the key to the next idle, on ${cases.length} boards:`);
row("hint (F2)", hint, "16 ms");
row("model (F3)", model, "50 ms");
row("practice (F4)", practice, "16 ms");
row("a box alone", box, "the floor of the two above");
// What a click may wait for: a background job (a shortest solution) holds the page while it runs.
row("background job", jobs, "one frame, 16 ms");
await browser.close();
await site.close();
