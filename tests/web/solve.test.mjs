// Solving on the board in the browser: by mouse, by keyboard, by touch, up to a full board
// and the verdict of a 0 = k equation.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { useBrowser } from "./support/app.mjs";

const env = useBrowser();
const withApp = env.withApp;

describe("solving a problem", () => {
  test("problem 1-1 with the mouse: ①＋②, ③÷2, ①－②, ⑤÷2", () =>
    withApp({}, async (app) => {
      assert.equal(await app.drawn("pctShiki(0)"), "x+y=5");
      assert.equal(await app.drawn("pctShiki(1)"), "x-y=1");
      // The keys wait for an equation first.
      assert.equal(await app.ctl("cmdOPR(0)").isDisabled(), true);

      await app.clicks(["cmdShiki(0)", "cmdOPR(0)", "cmdShiki(1)"]);
      assert.equal(await app.caption("lblMess"), "①＋②");
      await app.click("cmdJikkou");
      assert.equal(await app.caption("lblCom(2)"), "①と②をたすと");
      assert.equal(await app.drawn("pctShiki(2)"), "2x=6");
      assert.equal(await app.ctl("cmdShiki(2)").isVisible(), true);

      await app.clicks(["cmdShiki(2)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
      assert.equal(await app.caption("lblCom(3)"), "③式を2で割ると");
      assert.equal(await app.drawn("pctShiki(12)"), "x=3");

      await app.clicks(["cmdShiki(0)", "cmdOPR(2)", "cmdShiki(1)", "cmdJikkou"]);
      await app.clicks(["cmdShiki(4)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
      assert.equal(await app.caption("lblMess"), "解が出ました");
      assert.equal(await app.drawn("pctShiki(12)"), "x=3");
      assert.equal(await app.drawn("pctShiki(13)"), "y=2");
      assert.equal(await app.ctl("lblStar(0)").isVisible(), true);
      // The solve is stored: problem 1 of page 1 counted once.
      const lines = (await app.records()).split("\r\n");
      assert.equal(lines[0], " 1 ");
      await app.shot("main-solved");
    }));

  test("problem 1-2 from the keyboard, with the keys of the key table", () =>
    withApp({}, async (app) => {
      await app.keys(["Control+n"]);
      assert.equal(await app.caption("lblCom(0)"), "Ｐ1［問2］次の連立方程式");
      assert.equal(await app.drawn("pctShiki(0)"), "x+y=7");

      await app.keys(["Control+1", "+", "Control+2", "Enter"]);
      assert.equal(await app.caption("lblCom(2)"), "①と②をたすと");
      assert.equal(await app.drawn("pctShiki(2)"), "3x=9");

      // Esc, Backspace and Delete each take back what is being composed; "*" is ×.
      for (const correct of ["Escape", "Backspace", "Delete"]) {
        await app.keys(["Control+1", "*", "2"]);
        assert.equal(await app.caption("lblMess"), "①×2", `before ${correct}`);
        await app.keys([correct]);
        assert.equal(await app.caption("lblMess"), "", `after ${correct}`);
      }
      assert.equal(await app.ctl("cmdShiki(3)").isVisible(), false, "no equation was added");

      await app.keys(["Control+3", "/", "3", "Enter"]);
      assert.equal(await app.caption("lblCom(3)"), "③式を3で割ると");
      assert.equal(await app.drawn("pctShiki(12)"), "x=3");
      await app.keys(["Control+4", "Insert", "Control+1", "Enter"]);
      assert.equal(await app.caption("lblCom(4)"), "④を①に代入すると");
      await app.keys(["Control+5", "-", "3", "Enter"]);
      assert.equal(await app.caption("lblCom(5)"), "⑤から3をひくと");
      assert.equal(await app.drawn("pctShiki(13)"), "y=4");
      assert.equal(await app.caption("lblMess"), "解が出ました");
      const lines = (await app.records()).split("\r\n");
      assert.equal(lines[3], " 1 ", "problem 2 of page 1 counted once");
    }));

  test("the board's own keys are kept from the browser, the others left to it", () =>
    withApp({}, async (app) => {
      // [key, code, Ctrl, kept]: the list the program hands the page decides.
      const rows = [
        ["d", "KeyD", true, true], // a bookmark, else
        ["1", "Digit1", true, true], // the first tab, else
        ["/", "Slash", false, true], // quick find, else
        ["Enter", "Enter", false, true],
        ["F5", "F5", false, false], // reload: no key of the board
        ["=", "Equal", true, true], // the browser's zoom, else: the board's own 拡大
        ["-", "Minus", true, true], // the board's 縮小; "-" alone is the board's －
        ["a", "KeyA", false, false],
      ];
      for (const [key, code, ctrlKey, kept] of rows) {
        const prevented = await app.page.evaluate(
          ([key, code, ctrlKey]) => {
            const e = new KeyboardEvent("keydown", { key, code, ctrlKey, bubbles: true, cancelable: true });
            document.body.dispatchEvent(e);
            return e.defaultPrevented;
          },
          [key, code, ctrlKey],
        );
        assert.equal(prevented, kept, `${ctrlKey ? "Ctrl+" : ""}${key}`);
        await app.reload(); // what the key did on the board is not this test's
      }
    }));

  test("the page's timer counts the seconds from the first pick; the solve is stored with them and the day's date, and the marker blinks", () =>
    withApp({ clock: new Date(2026, 4, 6, 9, 30) }, async (app) => {
      const seconds = async (n) => {
        for (let i = 0; i < n; i++) {
          await app.page.clock.runFor(1000);
          await app.idle();
        }
      };
      await seconds(3); // the clock waits for the first pick
      await app.click("cmdShiki(0)");
      await seconds(12);
      await app.clicks(["cmdOPR(0)", "cmdShiki(1)", "cmdJikkou", "cmdShiki(2)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
      await app.clicks(["cmdShiki(0)", "cmdOPR(2)", "cmdShiki(1)", "cmdJikkou", "cmdShiki(4)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
      assert.equal(await app.caption("lblMess"), "解が出ました");
      assert.deepEqual((await app.records()).split("\r\n").slice(0, 3), [" 1 ", " 12 ", "2026/05/06"]);

      const shown = [];
      for (let i = 0; i < 4; i++) {
        shown.push(await app.ctl("lblNext").isVisible());
        await seconds(1);
      }
      assert.deepEqual(shown, [true, false, true, false]);
    }));

  test("taps on an equation key, an operator key and 実行 work on a touch screen", () =>
    withApp({ hasTouch: true, viewport: { width: 1024, height: 768 } }, async (app) => {
      await app.tap("cmdShiki(0)");
      await app.tap("cmdOPR(0)");
      assert.equal(await app.caption("lblMess"), "①＋");
      await app.tap("cmdShiki(1)");
      await app.tap("cmdJikkou");
      assert.equal(await app.drawn("pctShiki(2)"), "2x=6");
      // A tap on a drawn equation picks it as its key does.
      await app.tap("pctShiki(2)");
      assert.equal(await app.caption("lblMess"), "③");
      await app.shot("main-touch");
    }));
});

describe("the board's limits", () => {
  test("twelve equations without an answer: the program says so, and 実行 then says the board is full", () =>
    withApp({}, async (app) => {
      // ③ … ⑩ are ① × 2 … ① × 9; ⑪ = ⑩ × 2 and ⑫ = ⑪ × 2 are picked with Ctrl+A and Ctrl+B.
      for (let k = 2; k <= 9; k++) await app.keys(["Control+1", "*", String(k), "Enter"]);
      await app.keys(["Control+a", "*", "2", "Enter"]);
      assert.equal(await app.box().count(), 0, "no box before the twelfth equation");
      await app.keys(["Control+b", "*", "2", "Enter"]);

      assert.equal(await app.box().getAttribute("data-box"), "");
      assert.equal(await app.boxText(), "解は出ませんでした。");
      await app.shot("box-no-answer");
      await app.answer("OK");
      const board = [];
      for (let k = 0; k < 12; k++) board.push(await app.drawn(`pctShiki(${k})`));
      assert.deepEqual(board, [
        "x+y=5", "x-y=1", "2x+2y=10", "3x+3y=15", "4x+4y=20", "5x+5y=25", "6x+6y=30",
        "7x+7y=35", "8x+8y=40", "9x+9y=45", "18x+18y=90", "36x+36y=180",
      ]);
      assert.equal(await app.caption("lblCom(11)"), "⑪式を2倍すると");
      await app.shot("main-full");

      await app.click("cmdJikkou");
      assert.equal(await app.box().getAttribute("data-box"), "info");
      assert.equal(await app.boxText(), "いっぱいです。式を［訂正］または［クリア］してください");
      await app.answer("OK");
      assert.equal(await app.box().count(), 0);
    }));

  test("the model window of a shipped problem whose shortest way is long to search shows the shorter way at once", () =>
    withApp({}, async (app) => {
      await app.click("cmdSelect");
      await app.option("frmShiki", "lstPage", "ページ 5").click();
      await app.idle();
      await app.clicks(["cmdShiki(3)", "cmdOK"], "frmShiki");
      await app.menu("mnuRun", "mnuModel");
      assert.match(await app.caption("lblShorter", "frmModel"), /^もっと短い解き方：新しい式 \d+ 個$/);
      assert.equal(await app.ctl("cmdShorter", "frmModel").isVisible(), true);
      await app.click("cmdClose", "frmModel");
    }));

  test("a 0 = k equation of page 6 asks for the verdict: a wrong answer is refused, the right one ends the problem", () =>
    withApp({}, async (app) => {
      await app.click("cmdSelect");
      await app.option("frmShiki", "lstPage", "ページ 6").click();
      await app.idle();
      await app.clicks(["cmdShiki(1)", "cmdOK"], "frmShiki");
      assert.equal(await app.drawn("pctShiki(0)"), "x+y=3");
      assert.equal(await app.drawn("pctShiki(1)"), "x+y=5");

      await app.clicks(["cmdShiki(0)", "cmdOPR(2)", "cmdShiki(1)", "cmdJikkou"]);
      assert.equal(await app.win("frmSentaku").isVisible(), true);
      await app.shot("verdict");
      await app.click("cmdKaiMusu", "frmSentaku");
      assert.equal(await app.boxText(), "解が無数にある？もう一度考えてみましょう");
      await app.answer("OK");
      // The question comes again until it is answered right.
      assert.equal(await app.win("frmSentaku").isVisible(), true);
      await app.click("cmdKainashi", "frmSentaku");
      assert.equal(await app.win("frmSentaku").count(), 0);
      assert.equal(await app.drawn("pctShiki(3)"), "解なし");
      assert.match(await app.caption("lblCom(3)"), /^★+$/);
      const lines = (await app.records()).split("\r\n");
      assert.equal(lines[5 * 15 + 3], " 1 ", "problem 2 of page 6 counted once");
    }));
});
