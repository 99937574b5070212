// Every shipped problem solved in the browser as a student works through the pages: 次の問題
// to the next problem, at the end of a page the selection dialog to the next page, each step
// clicked on the board, the 0 = k question of page 6 answered, each solve counted. The
// solutions are the native tests' table (tests/data/solutions.cpp), printed as JSON by
// build/tests/print_solutions, which scripts/test-web builds when build/ exists.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { describe, test } from "node:test";
import { useBrowser } from "./support/app.mjs";

const PRINT_SOLUTIONS =
  process.env.MIVALO_PRINT_SOLUTIONS || new URL("../../build/tests/print_solutions", import.meta.url).pathname;
const missing = existsSync(PRINT_SOLUTIONS)
  ? false
  : `no ${PRINT_SOLUTIONS}: build it with \`cmake --build build --target print_solutions\` (scripts/test-web does when build/ exists)`;
const problems = missing ? [] : JSON.parse(execFileSync(PRINT_SOLUTIONS, { encoding: "utf8" }));

const env = useBrowser();

// The board's heading of a problem: "Ｐ1［問2］次の連立方程式".
const heading = (p) => `Ｐ${p.page}［問${p.number}］次の連立方程式`;

// From the problem on the board to p: 次の問題 within a page; at the end of a page it asks
// whether to change the page, and the selection dialog picks the first problem of the next.
async function pick(app, p) {
  if ((await app.caption("lblCom(0)")) === heading(p)) return;
  await app.click("cmdNext");
  if (p.number === 1) {
    assert.equal(await app.boxText(), "単元終了。単元を変えますか", p.name);
    await app.answer("Yes");
    await app.option("frmShiki", "lstPage", `ページ ${p.page}`).click();
    await app.idle();
    await app.clicks(["cmdShiki(0)", "cmdOK"], "frmShiki");
  }
  assert.equal(await app.caption("lblCom(0)"), heading(p), p.name);
}

// Clicks each control of frmMain with the mouse at its centre, once it is shown, enabled and
// not covered there: the checks of app.click in one look, without its wait for the page to
// stand still (two frames a click), which would make the several hundred clicks here slow.
async function press(app, names, what) {
  for (const name of names) {
    const at = await app.page.evaluate((n) => {
      const e = document.querySelector(`[data-form="frmMain"][data-control="${n}"]`);
      const r = e && e.getBoundingClientRect();
      if (!r || !r.width) return `${n} is not shown`;
      if (e.disabled) return `${n} is disabled`;
      const x = r.left + r.width / 2, y = r.top + r.height / 2;
      return e.contains(document.elementFromPoint(x, y)) ? { x, y } : `${n} is covered`;
    }, name);
    if (typeof at === "string") assert.fail(`${what}: ${at}`);
    await app.page.mouse.click(at.x, at.y);
    await app.idle();
  }
}

// Plays p's steps; each writes its caption above the equation it makes, with no box on the
// way. The step that makes 0 = k brings up the verdict dialog, answered with p's verdict.
async function solve(app, p) {
  for (const [k, step] of p.steps.entries()) {
    const what = `${p.name}: ${step.caption}`;
    await press(app, step.clicks, what);
    if (p.verdict && k === p.steps.length - 1) {
      assert.equal(await app.win("frmSentaku").isVisible(), true, what);
      await app.click(p.verdict, "frmSentaku");
    }
    if (await app.box().count()) assert.fail(`${what}: the box ${await app.boxText()}`);
    assert.equal(await app.win("frmSentaku").count(), 0, what);
    assert.equal(await app.caption(`lblCom(${k + 2})`), step.caption, what);
  }
}

// An answer box as its text reads: a stacked fraction is drawn as its numerator, its bar and
// its denominator, "x=1―2" for "x=1/2".
async function answerText(app, name) {
  return (await app.drawn(name)).replace(/―+/g, "/");
}

// What the board shows once p is finished: the answer boxes, or the verdict in the slot after
// the newest equation under a row of stars.
async function assertFinished(app, p) {
  const squeeze = (text) => text.replace(/\s+/g, "");
  if (p.outcome === "unique") {
    assert.equal(await app.caption("lblMess"), "解が出ました", p.name);
    assert.equal(await answerText(app, "pctShiki(12)"), p.answers.x, p.name);
    assert.equal(await answerText(app, "pctShiki(13)"), p.answers.y, p.name);
  } else {
    const slot = p.steps.length + 2;
    assert.equal(await app.drawn(`pctShiki(${slot})`), squeeze(p.answers.x), p.name);
    assert.match(await app.caption(`lblCom(${slot})`), /^★+$/, p.name);
  }
}

describe("every shipped problem", () => {
  test("is solved with the table's clicks, page after page, and each solve is counted once", { skip: missing }, () =>
    env.withApp({}, async (app) => {
      assert.equal(problems.length, 30, "five problems on each of six pages");
      for (const [i, p] of problems.entries()) {
        await pick(app, p);
        await solve(app, p);
        await assertFinished(app, p);
        // The stored counts: this problem and those before it once, the others not yet.
        const counts = (await app.records()).split("\r\n").filter((_, n) => n % 3 === 0).slice(0, 30);
        assert.deepEqual(counts, problems.map((_, n) => (n <= i ? " 1 " : " 0 ")), `${p.name}: the stored counts`);
        if (p.number === 5) await app.shot(`every-problem-page${p.page}`);
      }

      // The record window: each page's box lists its five problems solved once.
      await app.keys(["Control+d"]);
      for (let page = 1; page <= 6; page++) {
        const lines = (await app.ctl(`txtMap(${page - 1})`, "frmPage").inputValue()).split("\n");
        assert.equal(lines[0], `　ページ ${page}`);
        for (let n = 1; n <= 5; n++) assert.match(lines[n + 1], new RegExp(`^${n}\\)\\d\\d/\\d\\d +1 +\\d+ $`), `page ${page}, problem ${n}`);
      }
      await app.shot("every-problem-records");
      await app.click("cmdOK", "frmPage");
    }));
});
