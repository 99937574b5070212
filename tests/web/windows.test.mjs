// The windows beside the board in the browser: the selection dialog, the record window, the
// help, the about box, the first start, the end, and the window scaled to the viewport.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { NO_RECORDS, useBrowser } from "./support/app.mjs";

const env = useBrowser();
const withApp = env.withApp;

// Problem 1 of page 1 solved 3 times, in 42 seconds, last on 2025/11/23.
const ONE_RECORD = " 3 \r\n 42 \r\n2025/11/23\r\n" + NO_RECORDS.split("\r\n").slice(3).join("\r\n");

describe("dialogs", () => {
  test("the selection dialog: Ctrl+C and 中止 change nothing; 単元変更, a page, a problem and ＯＫ load it", () =>
    withApp({}, async (app) => {
      await app.keys(["Control+c"]);
      assert.equal(await app.win("frmShiki").isVisible(), true);
      assert.equal(await app.caption("lblTitle", "frmShiki"), "加減法１　そのまま加える・ひく");
      await app.click("cmdCancel", "frmShiki");
      assert.equal(await app.win("frmShiki").count(), 0);
      assert.equal(await app.drawn("pctShiki(0)"), "x+y=5");

      await app.click("cmdSelect");
      await app.option("frmShiki", "lstPage", "ページ 3").click();
      await app.idle();
      assert.equal(await app.caption("lblTitle", "frmShiki"), "加減法３　両方の式を何倍かする");
      assert.equal(await app.drawn("pctRei(4)", "frmShiki"), "5x+2y=1");
      // A click on a problem's equation picks it as its key does.
      await app.click("pctRei(5)", "frmShiki");
      await app.shot("select");
      await app.click("cmdOK", "frmShiki");
      assert.equal(await app.win("frmShiki").count(), 0);
      assert.equal(await app.caption("lblCom(0)"), "Ｐ3［問3］次の連立方程式");
      assert.equal(await app.drawn("pctShiki(0)"), "5x+2y=1");
      assert.equal(await app.drawn("pctShiki(1)"), "3x-5y=13");
    }));

  test("the record window (Ctrl+D, and from the selection dialog) shows the stored records", () =>
    withApp({ records: ONE_RECORD }, async (app) => {
      await app.keys(["Control+d"]);
      assert.equal(await app.win("frmPage").isVisible(), true);
      const first = await app.ctl("txtMap(0)", "frmPage").inputValue();
      assert.equal(first, "　ページ 1\n　月/日 回 秒\n1)11/23  3 42 \n2)\n3)\n4)\n5)");
      assert.equal(await app.option("frmPage", "lstShurui", "").count(), 6);
      await app.shot("record");
      await app.click("cmdOK", "frmPage");
      assert.equal(await app.win("frmPage").count(), 0);

      // Over the selection dialog: ＯＫ returns to the dialog, not to the board.
      await app.click("cmdSelect");
      await app.click("cmdRecord", "frmShiki");
      assert.equal(await app.win("frmPage").isVisible(), true);
      await app.shot("select-record");
      await app.click("cmdOK", "frmPage");
      assert.equal(await app.win("frmShiki").isVisible(), true);
      await app.click("cmdCancel", "frmShiki");
    }));

  test("the help: End opens the usage page, an example page, 戻る; 使い方 opens it again and Esc leaves", () =>
    withApp({}, async (app) => {
      await app.keys(["End"]);
      const text = app.ctl("txtHelp", "frmHelp");
      assert.match(await text.inputValue(), /^使い方\n\nこのプログラムは/);
      await app.shot("help-usage");
      await app.click("cmdRei(5)", "frmHelp");
      assert.match(await text.inputValue(), /^例６　特殊な解\n/);
      await app.shot("help-example6");
      await app.click("cmdHelpExit", "frmHelp");
      assert.equal(await app.win("frmHelp").count(), 0);

      await app.click("cmdHelp");
      assert.match(await text.inputValue(), /^使い方\n/);
      await app.keys(["Escape"]);
      assert.equal(await app.win("frmHelp").count(), 0);
    }));

  test("the about box from the help menu names the program and its version", () =>
    withApp({}, async (app) => {
      await app.menu("mnuHelp", "mnuVersion");
      assert.equal(await app.caption("lblProduct", "frmVersion"), "Hovenna Mivalo");
      assert.match(await app.caption("lblVersion", "frmVersion"), /^Version \d+\.\d+$/);
      await app.shot("about");
      await app.click("cmdOK", "frmVersion");
      assert.equal(await app.win("frmVersion").count(), 0);
      // Its title bar's close button closes it as well.
      await app.menu("mnuHelp", "mnuVersion");
      await app.win("frmVersion").locator(".mv-close").click();
      await app.idle();
      assert.equal(await app.win("frmVersion").count(), 0);
    }));
});

describe("modal windows", () => {
  const DIALOGS = [
    { form: "frmShiki", open: (app) => app.click("cmdSelect"), close: (app) => app.click("cmdCancel", "frmShiki") },
    { form: "frmPage", open: (app) => app.keys(["Control+d"]), close: (app) => app.click("cmdOK", "frmPage") },
    { form: "frmHelp", open: (app) => app.keys(["End"]), close: (app) => app.click("cmdHelpExit", "frmHelp") },
    { form: "frmVersion", open: (app) => app.menu("mnuHelp", "mnuVersion"), close: (app) => app.click("cmdOK", "frmVersion") },
  ];
  const look = (app, form) =>
    app.page.evaluate((f) => {
      const w = document.querySelector(`section[data-form="${f}"]`);
      const board = document.querySelector('section[data-form="frmMain"]');
      return {
        role: w && w.getAttribute("role"),
        modal: w && w.getAttribute("aria-modal"),
        backdrops: document.querySelectorAll(".mv-backdrop").length,
        boardInert: board.inert,
      };
    }, form);

  test("each dialog comes up modal: a dialog over a backdrop, the board inert until it closes", () =>
    withApp({}, async (app) => {
      for (const d of DIALOGS) {
        await d.open(app);
        assert.deepEqual(await look(app, d.form), { role: "dialog", modal: "true", backdrops: 1, boardInert: true }, d.form);
        await d.close(app);
        assert.deepEqual(await look(app, d.form), { role: null, modal: null, backdrops: 0, boardInert: false }, d.form);
      }
      assert.equal(await app.win("frmMain").getAttribute("role"), "region");
    }));
});

describe("starting and ending", () => {
  test("a first start says that there is no record file, and draws problem 1 once answered", () =>
    withApp({ records: null }, async (app) => {
      await app.box().waitFor();
      assert.equal(await app.box().getAttribute("data-box"), "warning");
      assert.equal(await app.boxText(), "このブラウザの map.dat　ファイルが見つかりません");
      const early = await app.page.evaluate(() => performance.getEntriesByName("mivalo-ready").length);
      assert.equal(early, 0, "ready only after the answer");
      await app.shot("first-start");
      await app.answer("OK");
      await app.page.waitForFunction(() => performance.getEntriesByName("mivalo-ready").length > 0);
      assert.equal(await app.drawn("pctShiki(0)"), "x+y=5");
    }));

  test("Ctrl+Q asks first; Esc (Cancel) goes on, OK ends the program and the page starts it again", () =>
    withApp({}, async (app) => {
      await app.keys(["Control+q"]);
      assert.equal(await app.box().getAttribute("data-box"), "question");
      await app.keys(["Escape"]);
      assert.equal(await app.box().count(), 0);
      assert.equal(await app.drawn("pctShiki(0)"), "x+y=5");

      await app.keys(["Control+q"]);
      await app.answer("OK");
      const ended = app.page.locator(".mv-ended");
      assert.equal((await ended.locator("p").innerText()).trim(), "Mivalo を終了しました");
      assert.equal(await app.page.locator("section[data-form]").count(), 0);
      await app.shot("ended");
      await ended.locator("button").click();
      await app.started(true);
      assert.equal(await app.drawn("pctShiki(0)"), "x+y=5");
    }));
});

describe("the window on the screen", () => {
  // The stage's box on the page and its size before scaling.
  async function stage(app) {
    return app.page.evaluate(() => {
      const s = document.getElementById("mv-stage");
      const r = s.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, wd: s.offsetWidth, ht: s.offsetHeight };
    });
  }

  function assertFits(s, viewport, what) {
    const near = (a, b) => Math.abs(a - b) < 1;
    assert.ok(near(s.width / s.height, s.wd / s.ht) || near(s.width, (s.height * s.wd) / s.ht), `${what}: proportions kept`);
    assert.ok(s.width <= viewport.width + 0.5 && s.height <= viewport.height + 0.5, `${what}: inside the viewport`);
    assert.ok(near(s.width, viewport.width) || near(s.height, viewport.height), `${what}: as large as fits`);
    assert.ok(near(s.left, (viewport.width - s.width) / 2) && near(s.top, (viewport.height - s.height) / 2), `${what}: centred`);
  }

  test("the window scales to a wide and a tall viewport with its proportions; its menus and controls work there", () =>
    withApp({ viewport: { width: 1600, height: 600 } }, async (app) => {
      const wide = await stage(app);
      assertFits(wide, { width: 1600, height: 600 }, "wide");
      assert.ok(Math.abs(wide.height - 600) < 1, "wide: the height is the limit");
      await app.shot("scale-wide");

      await app.page.setViewportSize({ width: 600, height: 1000 });
      // The page fits the stage on the resize event, which comes with the next frame.
      await app.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const tall = await stage(app);
      assertFits(tall, { width: 600, height: 1000 }, "tall");
      assert.ok(Math.abs(tall.width - 600) < 1, "tall: the width is the limit");
      // Every control scales with the window.
      const button = await app.ctl("cmdJikkou").boundingBox();
      const scale = tall.width / tall.wd;
      const unscaled = await app.ctl("cmdJikkou").evaluate((e) => [e.offsetWidth, e.offsetHeight]);
      assert.ok(Math.abs(button.width - unscaled[0] * scale) < 1 && Math.abs(button.height - unscaled[1] * scale) < 1);
      // A menu drops down right under its title, whatever the scale.
      await app.ctl("mnuFile").click();
      const title = await app.ctl("mnuFile").boundingBox();
      const drop = await app.ctl("mnuExport").locator("..").boundingBox();
      assert.ok(Math.abs(drop.x - title.x) < 1 && Math.abs(drop.y - (title.y + title.height)) < 1, "the drop-down under ﾌｧｲﾙ");
      await app.shot("scale-tall-menu");
      await app.keys(["Escape"]);
      await app.clicks(["cmdShiki(0)", "cmdOPR(0)", "cmdShiki(1)", "cmdJikkou"]);
      assert.equal(await app.drawn("pctShiki(2)"), "2x=6");
      await app.shot("scale-tall");
    }));
});
