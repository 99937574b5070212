// The teacher's side in the browser: the study log kept beside the records and handed out
// with them under the student's name and the day, the name window, and the class report over
// forty exported logs chosen at once or dropped on the window.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { describe, test } from "node:test";
import { openApp, useBrowser } from "./support/app.mjs";

const env = useBrowser();

const HEADER = "開始,名前,組,番号,ページ,問題,問題の式,結果,秒,作った式,誤った操作,誤りの内訳,訂正,ヒント,模範解答,判定の誤り";

async function withPage(query, body) {
  const app = await openApp(env.browser, env.site.url + query);
  try {
    await body(app);
    assert.deepEqual(app.errors, [], "errors in the page");
  } finally {
    await app.close();
  }
}

async function solveProblem1(app) {
  await app.clicks(["cmdShiki(0)", "cmdOPR(0)", "cmdShiki(1)", "cmdJikkou"]);
  await app.clicks(["cmdShiki(2)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
  await app.clicks(["cmdShiki(0)", "cmdOPR(2)", "cmdShiki(1)", "cmdJikkou"]);
  await app.clicks(["cmdShiki(4)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou"]);
  assert.equal(await app.caption("lblMess"), "解が出ました");
}

// The rows of a CSV text without quoted fields, as arrays.
const rows = (text) =>
  text
    .replace(/^\uFEFF/, "")
    .split("\r\n")
    .filter((l) => l !== "")
    .map((l) => l.split(","));

// A study log of one student of the class: page 1, problem p solved when (i + p) % 3 != 0.
function studentLog(i) {
  const lines = [HEADER];
  for (let p = 1; p <= 5; p++) {
    const solved = (i + p) % 3 !== 0;
    lines.push(`2026-05-06T10:0${p}:00+09:00,生徒${i},2組,${i + 1},1,1-${p},x+y=5;x-y=1,${solved ? "解けた" : "途中"},${20 + i + p},4,0,,0,${i % 2},0,0`);
  }
  return lines.join("\r\n") + "\r\n";
}

const solvedBy = (students, p) => Array.from({ length: students }, (_, i) => i).filter((i) => (i + p) % 3 !== 0).length;

describe("the study log in the browser", () => {
  test("student= names the log, and the export hands it out after map.dat, named after the student and the day", () =>
    withPage("?student=" + encodeURIComponent("山田 花子"), async (app) => {
      await solveProblem1(app);
      const downloads = [];
      app.page.on("download", (d) => downloads.push(d));
      await app.menu("mnuFile", "mnuExport");
      await app.page.waitForFunction(() => true);
      for (let t = 0; downloads.length < 2 && t < 100; t++) await app.page.waitForTimeout(50);
      assert.equal(downloads.length, 2);
      assert.equal(downloads[0].suggestedFilename(), "map.dat");
      assert.match(downloads[1].suggestedFilename(), /^山田 花子-\d{4}-\d\d-\d\d\.csv$/);
      const log = rows((await readFile(await downloads[1].path())).toString("utf8"));
      assert.equal(log[0].join(","), HEADER);
      assert.equal(log.length, 2, "one attempt");
      const [start, name, , , page, problem, text, outcome, , made, refused] = log[1];
      assert.match(start, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$/);
      assert.deepEqual([name, page, problem, text, outcome, made, refused], ["山田 花子", "1", "1-1", "x+y=5;x-y=1", "解けた", "4", "0"]);
      assert.match(await app.page.evaluate(() => localStorage.getItem("mivalo:log.csv")), /山田 花子/);
    }));

  test("the name typed in the name window goes on the rows from then on", () =>
    withPage("", async (app) => {
      await app.menu("mnuFile", "mnuStudent");
      const box = app.ctl("txtName", "frmStudent");
      await box.click();
      await app.page.keyboard.insertText("鈴木 次郎");
      await app.idle();
      await app.ctl("txtNumber", "frmStudent").click();
      await app.page.keyboard.type("21");
      await app.idle();
      await app.shot("student-window");
      await app.click("cmdOK", "frmStudent");
      assert.equal(await app.page.evaluate(() => localStorage.getItem("mivalo:student.txt")), "鈴木 次郎\n\n21\n");
      await solveProblem1(app);
      const log = rows(await app.page.evaluate(() => localStorage.getItem("mivalo:log.csv")));
      assert.deepEqual([log[1][1], log[1][3]], ["鈴木 次郎", "21"]);
    }));
});

describe("the class report in the browser", () => {
  test("forty logs chosen at once make forty rows and the totals; a file that is no log is named; a drop takes its files in their place", () =>
    withPage("", async (app) => {
      await app.menu("mnuDisplay", "mnuClass");
      assert.equal(await app.caption("lblTitle", "frmClass"), "クラスの記録　0 人");
      const files = Array.from({ length: 40 }, (_, i) => ({ name: `生徒${i}.csv`, mimeType: "text/csv", buffer: Buffer.from(studentLog(i)) }));
      files.push({ name: "map.dat.csv", mimeType: "text/csv", buffer: Buffer.from(" 0 \r\n 0 \r\n\r\n") });
      const chooser = app.page.waitForEvent("filechooser");
      await app.click("cmdOpen", "frmClass");
      const picker = await chooser;
      assert.ok(picker.isMultiple(), "several files at once");
      await picker.setFiles(files);
      await app.page.waitForFunction(() => document.querySelector('[data-form="frmClass"][data-control="lblTitle"]').innerText.includes("40"));
      await app.idle();
      assert.equal(await app.caption("lblTitle", "frmClass"), "クラスの記録　40 人");
      for (let p = 1; p <= 5; p++) assert.equal(await app.caption(`lblSolvedBy(${p})`, "frmClass"), `${solvedBy(40, p)} 人`);
      assert.equal(await app.caption("lblCell(0)", "frmClass"), "2組1 生徒0");
      const notes = await app.ctl("txtNotes", "frmClass").inputValue();
      assert.match(notes, /map\.dat\.csv　学習の記録の見出しの行がありません/);
      await app.shot("class-report");

      // The export: the page's table with a byte order mark.
      const download = app.page.waitForEvent("download");
      await app.click("cmdExport", "frmClass");
      const file = await download;
      assert.equal(file.suggestedFilename(), "クラスの記録-1.csv");
      const bytes = await readFile(await file.path());
      assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
      assert.equal(rows(bytes.toString("utf8")).length, 1 + 40 + 2);
      await app.answer("OK");

      // Three logs dropped on the window take the forty's place.
      await app.page.evaluate((logs) => {
        const data = new DataTransfer();
        logs.forEach((text, i) => data.items.add(new File([text], `drop${i}.csv`, { type: "text/csv" })));
        const target = document.querySelector('section[data-form="frmClass"]');
        target.dispatchEvent(new DragEvent("dragover", { bubbles: true, cancelable: true, dataTransfer: data }));
        target.dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: data }));
      }, [studentLog(1), studentLog(2), studentLog(3)]);
      await app.page.waitForFunction(() => document.querySelector('[data-form="frmClass"][data-control="lblTitle"]').innerText.includes("3 人"));
      await app.idle();
      assert.equal(await app.caption("lblSolvedBy(1)", "frmClass"), `${[1, 2, 3].filter((i) => (i + 1) % 3 !== 0).length} 人`);
      await app.click("cmdClose", "frmClass");
    }));
});
