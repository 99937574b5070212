// The records in the browser's storage: kept over a reload and shared by tabs, handed out
// and taken back in as the desktop's map.dat, and the program working offline.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { describe, test } from "node:test";
import { NO_RECORDS, openApp, SITE, useBrowser } from "./support/app.mjs";
import { serveSite } from "./support/server.mjs";

const env = useBrowser();
const withApp = env.withApp;

// Problem 1 of page 1 with the mouse from the start; problem 2 from the keyboard after 次の問題.
async function solveProblem1(app) {
  await app.clicks(["cmdShiki(0)", "cmdOPR(0)", "cmdShiki(1)", "cmdJikkou"]);
  await app.clicks(["cmdShiki(2)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
  await app.clicks(["cmdShiki(0)", "cmdOPR(2)", "cmdShiki(1)", "cmdJikkou"]);
  await app.clicks(["cmdShiki(4)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
  assert.equal(await app.caption("lblMess"), "解が出ました");
}

async function solveProblem2(app) {
  await app.click("cmdNext");
  await app.keys(["Control+1", "+", "Control+2", "Enter", "Control+3", "/", "3", "Enter"]);
  await app.keys(["Control+4", "Insert", "Control+1", "Enter", "Control+5", "-", "3", "Enter"]);
  assert.equal(await app.caption("lblMess"), "解が出ました");
}

// The first page's record box: its lines for problems 1 to 5, with "MM/DD" for the date and
// "S" for the seconds, which depend on the day and the machine.
async function pageOneRecords(app) {
  await app.keys(["Control+d"]);
  const text = await app.ctl("txtMap(0)", "frmPage").inputValue();
  await app.click("cmdOK", "frmPage");
  return text
    .split("\n")
    .slice(2)
    .map((line) => line.replace(/^(\d\))\d\d\/\d\d( +\d+) \d+ *$/, "$1MM/DD$2 S").trimEnd());
}

const counted = (lines, problem) => lines[(problem - 1) * 3];

describe("records in the browser's storage", () => {
  test("solves in two tabs are both counted, in the storage and in the record window, also after a reload", () =>
    withApp({}, async (a) => {
      const b = await a.newTab();
      // A tab in the background gets no frames, which input waits for.
      await a.page.bringToFront();
      await solveProblem1(a);
      // Tab B started before A's solve: its save reads the storage again and keeps A's.
      await b.page.bringToFront();
      await solveProblem2(b);
      const lines = (await a.records()).split("\r\n");
      assert.equal(lines.length, 91, "90 lines, each ended by CR LF");
      assert.equal(counted(lines, 1), " 1 ");
      assert.equal(counted(lines, 2), " 1 ");
      assert.match(lines[2], /^\d{4}\/\d\d\/\d\d$/, "the date of problem 1's solve");

      assert.deepEqual((await pageOneRecords(b)).slice(0, 2), ["1)MM/DD  1 S", "2)MM/DD  1 S"]);
      await a.page.bringToFront();
      await a.reload();
      assert.deepEqual(await pageOneRecords(a), ["1)MM/DD  1 S", "2)MM/DD  1 S", "3)", "4)", "5)"]);
      assert.deepEqual(b.errors, []);
    }));
});

describe("the record file handed out and taken in", () => {
  async function exportRecords(app) {
    const download = app.page.waitForEvent("download");
    await app.menu("mnuFile", "mnuExport");
    const file = await download;
    assert.equal(file.suggestedFilename(), "map.dat");
    return readFile(await file.path());
  }

  // Picks `bytes` as the file `name` in the import's file dialog.
  async function importRecords(app, name, bytes) {
    const chooser = app.page.waitForEvent("filechooser");
    await app.menu("mnuFile", "mnuImport");
    await (await chooser).setFiles({ name, mimeType: "application/octet-stream", buffer: bytes });
    await app.box().waitFor();
  }

  test("export then import gives the same records: the download is the desktop's file", () =>
    withApp({}, async (app) => {
      await solveProblem1(app);
      const stored = await app.records();
      const bytes = await exportRecords(app);
      // The desktop's map.dat: code page 932 (here all of it ASCII), 90 lines ended by CR LF.
      assert.ok(bytes.every((b) => b < 0x80), "nothing outside ASCII");
      const text = bytes.toString("latin1");
      assert.equal(text.split("\r\n").length, 91);
      assert.doesNotMatch(text.replaceAll("\r\n", ""), /[\r\n]/, "no line end but CR LF");
      assert.equal(text, stored);

      // Erased in the record window, then taken back in from the download.
      await app.keys(["Control+d"]);
      await app.click("cmdMapInit", "frmPage");
      await app.answer("OK");
      await app.click("cmdOK", "frmPage");
      assert.equal(counted((await app.records()).split("\r\n"), 1), " 0 ");

      await importRecords(app, "map.dat", bytes);
      assert.equal(await app.box().getAttribute("data-box"), "question");
      assert.equal(await app.boxText(), "map.dat　今の記録をこのファイルの記録で置き換えます");
      await app.answer("OK");
      assert.equal(await app.records(), stored);
      assert.equal((await pageOneRecords(app))[0], "1)MM/DD  1 S");
      assert.deepEqual(await exportRecords(app), bytes);
    }));

  const good = Buffer.from(" 2 \r\n 30 \r\n2025/11/23\r\n" + NO_RECORDS.split("\r\n").slice(3).join("\r\n"), "latin1");
  const lines = good.toString("latin1").split("\r\n");
  const badFiles = [
    { why: "a line short", bytes: lines.slice(1).join("\r\n"), reason: "89 行あります。記録ファイルは 90 行です" },
    { why: "a line too many", bytes: " 0 \r\n" + lines.join("\r\n"), reason: "91 行あります。記録ファイルは 90 行です" },
    { why: "a count that is not a number", bytes: [" 2 ", " x "].concat(lines.slice(2)).join("\r\n"), reason: "2 行目が整数ではありません" },
    { why: "bytes outside code page 932", bytes: Buffer.concat([Buffer.from(" \x81\x20 \r\n", "latin1"), good.subarray(5)]), reason: "コードページ932にない文字があります" },
    { why: "an empty file", bytes: "", reason: "0 行あります。記録ファイルは 90 行です" },
  ];

  test("a bad file changes nothing and says why; a good one refused at the question changes nothing either", () =>
    withApp({}, async (app) => {
      await solveProblem1(app);
      const stored = await app.records();
      for (const bad of badFiles) {
        await importRecords(app, "bad.dat", Buffer.from(bad.bytes, "latin1"));
        assert.equal(await app.box().getAttribute("data-box"), "warning", bad.why);
        assert.equal(await app.boxText(), `bad.dat　この記録ファイルは読み込めません（${bad.reason}）`, bad.why);
        if (bad === badFiles[0]) await app.shot("import-refused");
        await app.answer("OK");
        assert.equal(await app.records(), stored, bad.why);
      }
      await importRecords(app, "map.dat", good);
      await app.answer("Cancel");
      assert.equal(await app.records(), stored);
      assert.equal((await pageOneRecords(app))[0], "1)MM/DD  1 S");
    }));
});

describe("offline", () => {
  test("after the first visit the page reloads and draws the board with the site gone", async () => {
    const own = await serveSite(SITE);
    const app = await openApp(env.browser, own.url);
    try {
      await app.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await app.page.evaluate(() => navigator.serviceWorker.ready);
      await own.close();
      await app.context.setOffline(true);
      await app.reload();
      assert.equal(await app.drawn("pctShiki(0)"), "x+y=5");
      assert.equal(await app.caption("cmdHelp"), "使い方");
      // The help pages come from the cache too.
      await app.keys(["End"]);
      assert.match(await app.ctl("txtHelp", "frmHelp").inputValue(), /^使い方\n/);
      await app.shot("offline");
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
      await own.close();
    }
  });
});
