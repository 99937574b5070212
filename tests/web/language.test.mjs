// The page speaks the browser's language: English for a browser that asks for it, Japanese
// for one that asks for a language the program does not have.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { useBrowser } from "./support/app.mjs";

const env = useBrowser();
const withApp = env.withApp;

describe("the page's language", () => {
  test("an English browser solves problem 1-1 in English", () =>
    withApp({ locale: "en-GB" }, async (app) => {
      assert.equal(await app.page.getAttribute("html", "lang"), "en");
      assert.equal(await app.caption("cmdJikkou"), "Do");
      await app.clicks(["cmdShiki(0)", "cmdOPR(0)", "cmdShiki(1)", "cmdJikkou"]);
      assert.equal(await app.caption("lblCom(2)"), "Add ① and ②");
      await app.clicks(["cmdShiki(2)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
      assert.equal(await app.caption("lblCom(3)"), "Divide ③ by 2");
      await app.clicks(["cmdShiki(0)", "cmdOPR(2)", "cmdShiki(1)", "cmdJikkou"]);
      assert.equal(await app.caption("lblCom(4)"), "Subtract ② from ①");
      await app.clicks(["cmdShiki(4)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
      assert.equal(await app.caption("lblMess"), "Solved!");
      assert.equal(await app.drawn("pctShiki(13)"), "y=2");
      await app.shot("english-solved");
      // The help pages and the page titles come from the English folder.
      await app.click("cmdHelp");
      assert.match(await app.ctl("txtHelp", "frmHelp").inputValue(), /^Usage\n/);
      await app.click("cmdRei(5)", "frmHelp");
      assert.match(await app.ctl("txtHelp", "frmHelp").inputValue(), /^Ex\. 6 {2}Special solutions\n/);
      await app.shot("english-help");
      await app.click("cmdHelpExit", "frmHelp");
      await app.click("cmdSelect");
      assert.equal(await app.caption("lblTitle", "frmShiki"), "Elimination 1: add or subtract as they are");
      await app.shot("english-select");
      await app.click("cmdCancel", "frmShiki");
    }));

  test("the 表示 menu switches to English at once, mid-problem, and the choice is kept", () =>
    withApp({}, async (app) => {
      assert.equal(await app.page.getAttribute("html", "lang"), "ja");
      await app.clicks(["cmdShiki(0)", "cmdOPR(0)", "cmdShiki(1)", "cmdJikkou"]);
      assert.equal(await app.caption("lblCom(2)"), "①と②をたすと");
      await app.menu("mnuDisplay", "mnuLanguage");
      await app.option("frmLanguage", "lstLanguage", "English").click();
      await app.idle();
      await app.shot("language-dialog");
      await app.click("cmdOK", "frmLanguage");
      assert.equal(await app.page.getAttribute("html", "lang"), "en");
      assert.equal(await app.caption("lblCom(2)"), "Add ① and ②");
      assert.equal(await app.caption("cmdJikkou"), "Do");
      // The solve goes on in English.
      await app.clicks(["cmdShiki(2)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
      assert.equal(await app.caption("lblCom(3)"), "Divide ③ by 2");
      await app.reload();
      assert.equal(await app.page.getAttribute("html", "lang"), "en");
      assert.equal(await app.caption("cmdNext"), "Next");
    }));

  test("a language the program lacks falls back to Japanese", () =>
    withApp({ locale: "de-DE" }, async (app) => {
      assert.equal(await app.page.getAttribute("html", "lang"), "ja");
      assert.equal(await app.caption("cmdJikkou"), "実行");
    }));
});
