// Every screen and every reader: the board on phones and tablets by touch (the window inside
// the layout viewport, each control's hit area measured, a problem solved by taps), the
// screen reader's view (the accessibility tree, the live announcements, the focus), the
// student's sizes, and the web edition in a school (storage named, a broken ques.dat, a huge
// import). Screenshots land in build-web/webtests/.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { SITE, openApp, useBrowser } from "./support/app.mjs";
import { serveSite } from "./support/server.mjs";

const env = useBrowser();
const withApp = env.withApp;

const SCREENS = [
  { name: "phone upright", width: 390, height: 844 },
  { name: "phone sideways", width: 844, height: 390 },
  { name: "tablet portrait", width: 768, height: 1024 },
  { name: "tablet landscape", width: 1024, height: 768 },
];

// On the screen: the board window's box, and each visible control's box and hit area (the box
// grown by its ::after), in CSS pixels of the viewport.
function measure(app) {
  return app.page.evaluate(() => {
    const board = document.querySelector('section[data-form="frmMain"]').getBoundingClientRect();
    const d = document.documentElement;
    const stage = document.getElementById("mv-stage");
    const scale = stage.getBoundingClientRect().width / parseFloat(stage.style.width);
    const controls = [];
    for (const e of document.querySelectorAll('section[data-form="frmMain"] .mv-button, section[data-form="frmMain"] .mv-menu')) {
      if (e.offsetParent === null) continue;
      const r = e.getBoundingClientRect();
      const a = getComputedStyle(e, "::after");
      const grown = e.classList.contains("mv-hit");
      // The ::after's offsets are in the control's own pixels, which may be drawn larger.
      const own = r.width / e.offsetWidth || scale;
      const by = (v) => (grown ? -parseFloat(v) * own : 0);
      const hit = { l: r.left - by(a.left), t: r.top - by(a.top), r: r.right + by(a.right), b: r.bottom + by(a.bottom) };
      // The hit area's corners take the tap themselves, not what lies under them.
      const inset = 2;
      const corners = [[hit.l + inset, hit.t + inset], [hit.r - inset, hit.t + inset], [hit.l + inset, hit.b - inset], [hit.r - inset, hit.b - inset]];
      const takes = corners.every(([x, y]) => {
        const at = document.elementFromPoint(x, y);
        return at === e || e.contains(at);
      });
      controls.push({ name: e.dataset.control, box: { w: r.width, h: r.height }, hit, takes, menu: e.classList.contains("mv-menu") });
    }
    return { viewport: { w: d.clientWidth, h: d.clientHeight }, board: { l: board.left, t: board.top, r: board.right, b: board.bottom }, controls };
  });
}

const overlap = (a, b) => Math.min(a.r, b.r) - Math.max(a.l, b.l) > 0.5 && Math.min(a.b, b.b) - Math.max(a.t, b.t) > 0.5;

describe("the board on a phone and a tablet, by touch", () => {
  for (const screen of SCREENS) {
    test(`${screen.name} (${screen.width}×${screen.height}): the window inside the screen, hit areas, a solve by taps`, () =>
      withApp({ viewport: { width: screen.width, height: screen.height }, isMobile: true, hasTouch: true }, async (app) => {
        const m = await measure(app);
        // The layout viewport is the screen's own: the page never widens it.
        assert.deepEqual(m.viewport, { w: screen.width, h: screen.height });
        const b = m.board;
        assert.ok(b.l >= -0.5 && b.t >= -0.5 && b.r <= screen.width + 0.5 && b.b <= screen.height + 0.5, `the window inside: ${JSON.stringify(b)}`);
        // As large as fits along one side.
        assert.ok(Math.abs(b.r - b.l - screen.width) < 1 || Math.abs(b.b - b.t - screen.height) < 1, "as large as fits");

        for (const c of m.controls) {
          const w = c.hit.r - c.hit.l, h = c.hit.b - c.hit.t;
          assert.ok(w >= c.box.w - 0.5 && h >= c.box.h - 0.5, `${c.name}: the hit area holds the control`);
          assert.ok(c.takes, `${c.name}: a tap at the edge of its hit area reaches it`);
          // Under about 40 px the hit area grows, unless a neighbour is halfway there.
          const others = m.controls.filter((o) => o !== c);
          for (const o of others) assert.ok(!overlap(c.hit, o.hit), `${c.name} and ${o.name}: hit areas apart`);
          if (c.box.w < 39 || c.box.h < 39) assert.ok(w > c.box.w + 0.5 || h > c.box.h + 0.5, `${c.name}: a small control's hit area is larger`);
        }
        // Where the board is drawn large enough the keys need nothing more.
        const keys = m.controls.filter((c) => /^cmd(Number|OPR|Shiki)\(/.test(c.name));
        const smallest = Math.min(...keys.map((c) => Math.min(c.hit.r - c.hit.l, c.hit.b - c.hit.t)));
        if (Math.min(screen.width, screen.height) >= 768) assert.ok(smallest >= 39.5, `keys of ${smallest} px`);
        // Sideways the operator and number keys take the room beside the board, drawn larger.
        if (screen.width > screen.height && screen.height < 768) {
          const pad = keys.filter((c) => /^cmd(Number|OPR)\(/.test(c.name));
          const least = Math.min(...pad.map((c) => Math.min(c.hit.r - c.hit.l, c.hit.b - c.hit.t)));
          assert.ok(least >= 38, `the keypad's hit areas of ${least.toFixed(1)} px`);
        }
        await app.shot(`screen-${screen.width}x${screen.height}`);

        // Problem 1 of page 1 by taps: ① + ②, ③ ÷ 2, ④ into ①, ⑤ − 3.
        const taps = ["cmdShiki(0)", "cmdOPR(0)", "cmdShiki(1)", "cmdJikkou", "cmdShiki(2)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou",
          "cmdShiki(3)", "cmdOPR(4)", "cmdShiki(0)", "cmdJikkou", "cmdShiki(4)", "cmdOPR(2)", "cmdNumber(3)", "cmdJikkou"];
        for (const name of taps) await app.tap(name);
        assert.equal(await app.caption("lblMess"), "解が出ました");
        assert.equal(await app.drawn("pctShiki(12)"), "x=3");
        assert.equal(await app.drawn("pctShiki(13)"), "y=2");
        await app.shot(`screen-${screen.width}x${screen.height}-solved`);
      }));
  }

  // The rows of a window's list, in CSS pixels: each row's box, its text's size and the list's.
  function rows(app, form, list) {
    return app.ctl(list, form).evaluate((l) => {
      const box = l.getBoundingClientRect();
      const scale = box.height / l.offsetHeight;
      const items = Array.from(l.children, (e) => {
        const r = e.getBoundingClientRect();
        return { h: r.height, t: r.top, b: r.bottom, font: parseFloat(getComputedStyle(e).fontSize) * scale };
      });
      return { list: { h: box.height, font: parseFloat(l.style.fontSize) * scale }, items };
    });
  }

  // A list's rows lie edge to edge: on a touch screen they are spaced out to about 40 px (as far
  // as keeps four in view), the text at its size; a row is picked by a tap anywhere on it.
  for (const screen of SCREENS) {
    test(`${screen.name}: list rows by touch`, () =>
      withApp({ viewport: { width: screen.width, height: screen.height }, isMobile: true, hasTouch: true }, async (app) => {
        await app.tap("cmdSelect");
        const seen = [];
        const check = (name, m) => {
          const want = Math.min(39.5, m.list.h / 4 - 1);
          for (const [i, r] of m.items.entries()) {
            assert.ok(r.h >= want, `${name} row ${i}: ${r.h.toFixed(1)} px (list ${m.list.h.toFixed(1)})`);
            assert.ok(Math.abs(r.font - m.list.font) < 0.01, `${name} row ${i}: the text at its size`);
            if (i > 0) assert.ok(r.t >= m.items[i - 1].b - 0.5, `${name} rows ${i - 1} and ${i} apart`);
          }
          seen.push(`${name} ${m.items[0].h.toFixed(1)}`);
        };
        check("lstPage", await rows(app, "frmShiki", "lstPage"));
        // A tap at the row's top edge, in what was the room between rows, picks it.
        const third = app.option("frmShiki", "lstPage", "ページ 3");
        const b = await third.boundingBox();
        await app.page.touchscreen.tap(b.x + b.width / 2, b.y + 2);
        await app.idle();
        assert.equal(await third.getAttribute("aria-selected"), "true");
        await app.shot(`screen-${screen.width}x${screen.height}-rows`);
        await app.tap("cmdRecord", "frmShiki");
        check("lstShurui", await rows(app, "frmPage", "lstShurui"));
        await app.tap("cmdOK", "frmPage");
        await app.tap("cmdCancel", "frmShiki");
        console.log(`rows on ${screen.name}: ${seen.join(", ")}`);
      }));
  }

  test("without touch the rows and the keys are as drawn", () =>
    withApp({ viewport: { width: 844, height: 390 } }, async (app) => {
      const drawn = await app.page.evaluate(() =>
        Array.from(document.querySelectorAll('section[data-form="frmMain"] .mv-ctl'), (e) => e.style.transform).filter((t) => t));
      assert.deepEqual(drawn, [], "nothing drawn larger");
      const key = await app.ctl("cmdNumber(1)").boundingBox();
      assert.ok(key.x < 844 - 157, `the keys in their place: ${JSON.stringify(key)}`);
      await app.click("cmdSelect");
      const m = await rows(app, "frmShiki", "lstPage");
      for (const r of m.items) assert.ok(Math.abs(r.h - m.list.font * 1.35) < 0.6, `${r.h} for a ${m.list.font} px text`);
      await app.click("cmdCancel", "frmShiki");
    }));

  test("turning the phone moves the board between its arrangements; the window stays whole", () =>
    withApp({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true }, async (app) => {
      const upright = await app.ctl("cmdJikkou").boundingBox();
      await app.page.setViewportSize({ width: 844, height: 390 });
      await app.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const m = await measure(app);
      assert.ok(m.board.r <= 844.5 && m.board.b <= 390.5 && m.board.l >= -0.5 && m.board.t >= -0.5);
      const sideways = await app.ctl("cmdJikkou").boundingBox();
      // Upright, 実行 is under the equations; sideways, beside them.
      assert.ok(upright.y > 844 / 2 && sideways.x > 844 / 2, JSON.stringify({ upright, sideways }));
      // A dialog over the upright board is inside the screen too.
      await app.page.setViewportSize({ width: 390, height: 844 });
      await app.tap("cmdSelect");
      const dialog = await app.win("frmShiki").boundingBox();
      assert.ok(dialog.x >= -0.5 && dialog.x + dialog.width <= 390.5, JSON.stringify(dialog));
      await app.shot("screen-390x844-select");
      await app.tap("cmdCancel", "frmShiki");
    }));
});

describe("the student's size of the window", () => {
  const scaleOf = (app) =>
    app.page.evaluate(() => {
      const s = document.getElementById("mv-stage");
      return s.getBoundingClientRect().width / s.offsetWidth;
    });

  test("拡大, 縮小 and 標準の大きさ in the 表示 menu and Ctrl+Plus, Ctrl+Minus, Ctrl+0; the size is kept", () =>
    withApp({ viewport: { width: 1280, height: 960 } }, async (app) => {
      const fit = await scaleOf(app);
      await app.menu("mnuDisplay", "mnuZoomOut");
      const smaller = await scaleOf(app);
      assert.ok(smaller < fit * 0.95, `${smaller} < ${fit}`);
      await app.keys(["Control+0"]);
      assert.ok(Math.abs((await scaleOf(app)) - fit) < 1e-6);
      await app.keys(["Control+Equal"]);
      const larger = await scaleOf(app);
      assert.ok(larger > fit * 1.05);
      // Larger than the screen: the page scrolls, and the board still works.
      assert.equal(await app.page.evaluate(() => document.documentElement.classList.contains("mv-scrolls")), true);
      await app.shot("zoom-larger");
      await app.reload();
      assert.ok(Math.abs((await scaleOf(app)) - larger) < 1e-6, "kept in the browser");
      await app.keys(["Control+Minus", "Control+Minus"]);
      assert.ok((await scaleOf(app)) < fit);
      // The board's keys are unchanged: Ctrl+1 still picks ①.
      await app.keys(["Control+1"]);
      assert.equal(await app.caption("lblMess"), "①");
    }));
});

describe("a screen reader", () => {
  // Chromium's accessibility tree of the page, as a screen reader gets it: [role, name] of
  // every node not ignored.
  async function tree(app) {
    const cdp = await app.context.newCDPSession(app.page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    await cdp.detach();
    return nodes.filter((n) => !n.ignored).map((n) => ({ role: n.role?.value, name: n.name?.value ?? "" }));
  }

  test("the board's tree: named controls, no unnamed pictures, equations as read, answers as answers", () =>
    withApp({}, async (app) => {
      await app.clicks(["cmdShiki(0)", "cmdOPR(0)", "cmdShiki(1)", "cmdJikkou", "cmdShiki(2)", "cmdOPR(3)", "cmdNumber(2)", "cmdJikkou",
        "cmdShiki(3)", "cmdOPR(4)", "cmdShiki(0)", "cmdJikkou", "cmdShiki(4)", "cmdOPR(2)", "cmdNumber(3)", "cmdJikkou"]);
      const nodes = await tree(app);
      const images = nodes.filter((n) => n.role === "image" || n.role === "img");
      assert.deepEqual(images.filter((n) => !n.name), [], "no unnamed picture");
      const names = images.map((n) => n.name);
      for (const name of ["x + y = 5", "x − y = 1", "2x = 6", "答え x = 3", "答え y = 2"]) assert.ok(names.includes(name), `${name} in ${names}`);
      const buttons = nodes.filter((n) => n.role === "button").map((n) => n.name);
      for (const name of ["式① x + y = 5", "たす", "代入する", "マイナス", "実行", "訂正"]) assert.ok(buttons.includes(name), `${name} in ${buttons}`);
      assert.deepEqual(buttons.filter((n) => !n), [], "no unnamed button");
    }));

  test("each window's tree: lists, boxes, print squares and ①式 buttons named; the verdict names its equation", () =>
    withApp({}, async (app) => {
      await app.click("cmdSelect");
      let nodes = await tree(app);
      const dialog = nodes.find((n) => n.role === "dialog");
      assert.equal(dialog?.name, "問題選択");
      assert.ok(nodes.some((n) => n.role === "listbox" && n.name === "ページ"));
      assert.ok(nodes.some((n) => n.role === "button" && n.name === "画面を印刷"));
      assert.ok(nodes.some((n) => n.role === "button" && n.name === "①式 x + y = 5、x − y = 1"), "①式 carries its problem");
      assert.deepEqual(nodes.filter((n) => (n.role === "image" || n.role === "img") && !n.name), [], "no unnamed brace");
      await app.click("cmdRecord", "frmShiki");
      nodes = await tree(app);
      assert.ok(nodes.some((n) => n.role === "listbox" && n.name === "ページ"));
      for (let i = 1; i <= 6; i++) assert.ok(nodes.some((n) => n.role === "textbox" && n.name === `ページ${i}の記録`), `box ${i}`);
      assert.ok(nodes.some((n) => n.role === "button" && n.name === "画面を印刷"));
      await app.click("cmdOK", "frmPage");
      await app.click("cmdCancel", "frmShiki");

      await app.keys(["End"]);
      nodes = await tree(app);
      assert.ok(nodes.some((n) => n.role === "textbox" && n.name === "説明"));
      await app.keys(["Escape"]);

      await app.menu("mnuRun", "mnuModel");
      nodes = await tree(app);
      const equations = nodes.filter((n) => n.role === "image" || n.role === "img").map((n) => n.name);
      assert.ok(equations.includes("x + y = 5") && equations.includes("2x = 6"), `${equations}`);
      assert.ok(!equations.some((n) => /[･]|\w-\w/.test(n)), "read as the board reads them");
      await app.click("cmdClose", "frmModel");

      // The name window and the class report: named boxes, lists and arrows, nothing unnamed;
      // Esc leaves each, and the focus comes back to the board.
      await app.menu("mnuFile", "mnuStudent");
      nodes = await tree(app);
      assert.equal(nodes.find((n) => n.role === "dialog")?.name, "名前の設定");
      for (const name of ["名前", "組", "番号"]) assert.ok(nodes.some((n) => n.role === "textbox" && n.name === name), name);
      await app.keys(["Escape"]);
      assert.equal(await app.win("frmStudent").count(), 0);
      await app.menu("mnuDisplay", "mnuClass");
      nodes = await tree(app);
      assert.equal(nodes.find((n) => n.role === "dialog")?.name, "クラスの記録");
      for (const [role, name] of [["listbox", "ページ"], ["listbox", "並べ替え"], ["textbox", "補足"], ["button", "前の生徒"], ["button", "次の生徒"]])
        assert.ok(nodes.some((n) => n.role === role && n.name === name), `${role} ${name}`);
      assert.deepEqual(nodes.filter((n) => ["button", "listbox", "textbox", "image", "img"].includes(n.role) && !n.name), [], "nothing unnamed");
      await app.keys(["Escape"]);
      assert.equal(await app.win("frmClass").count(), 0);
      assert.ok(await app.page.evaluate(() => document.activeElement.dataset.form === "frmMain"), "the focus back on the board");
    }));

  test("a message box is an alert dialog named by its title, with its text and buttons", () =>
    withApp({}, async (app) => {
      await app.keys(["Control+q"]);
      const text = await app.boxText();
      const cdp = await app.context.newCDPSession(app.page);
      const { nodes } = await cdp.send("Accessibility.getFullAXTree");
      await cdp.detach();
      const box = nodes.find((n) => n.role?.value === "alertdialog");
      assert.ok(box && box.name?.value, "named");
      assert.equal(box.description?.value, text);
      const buttons = nodes.filter((n) => !n.ignored && n.role?.value === "button").map((n) => n.name?.value);
      assert.ok(buttons.includes("OK") && buttons.includes("キャンセル"), JSON.stringify(buttons));
      await app.keys(["Escape"]);
    }));

  test("the verdict dialog names the equation that asks for it", () =>
    withApp({}, async (app) => {
      await app.click("cmdSelect");
      await app.option("frmShiki", "lstPage", "ページ 6").click();
      await app.idle();
      await app.clicks(["cmdShiki(1)", "cmdOK"], "frmShiki");
      await app.clicks(["cmdShiki(0)", "cmdOPR(2)", "cmdShiki(1)", "cmdJikkou"]);
      const nodes = await tree(app);
      assert.ok(nodes.some((n) => n.role === "dialog" && n.name === "特殊な解"));
      assert.ok(nodes.some((n) => n.name === "式③ 0 = −2 から、解の種類を選んでください"), JSON.stringify(nodes.map((n) => n.name)));
      await app.click("cmdKainashi", "frmSentaku");
    }));

  test("announcements go to the live region without moving the focus; the focus comes back to the opener", () =>
    withApp({}, async (app) => {
      const live = app.page.locator(".mv-live");
      assert.equal(await live.getAttribute("aria-live"), "polite");
      const said = () => live.evaluate((e) => Array.from(e.children, (c) => c.textContent));
      await app.ctl("cmdHelp").focus();
      await app.keys(["Control+1", "+"]);
      assert.deepEqual(await said(), ["①", "①＋"]);
      assert.equal(await app.page.evaluate(() => document.activeElement.dataset.control), "cmdHelp", "the focus stayed");
      // The program itself puts the focus on 実行; executing disables it, and the focus goes
      // on to the next control rather than to the page.
      await app.keys(["Control+2", "Enter"]);
      assert.deepEqual((await said()).slice(-2), ["①＋②", "①と②をたすと 2x = 6"]);
      assert.ok(await app.page.evaluate(() => !!document.activeElement.dataset.control), "the focus on a control");

      // Each window gives the focus back to what opened it.
      const openers = [
        { by: "cmdHelp", form: "frmHelp", close: (a) => a.click("cmdHelpExit", "frmHelp") },
        { by: "cmdSelect", form: "frmShiki", close: (a) => a.click("cmdCancel", "frmShiki") },
      ];
      for (const o of openers) {
        await app.ctl(o.by).focus();
        await app.page.keyboard.press("Space");
        await app.idle();
        assert.equal(await app.win(o.form).count(), 1, o.form);
        await o.close(app);
        assert.equal(await app.page.evaluate(() => document.activeElement.dataset.control), o.by, `back from ${o.form}`);
      }
      // The focus mark is a 2 px ring.
      await app.page.keyboard.press("Tab");
      const ring = await app.page.evaluate(() => {
        const e = document.activeElement;
        const s = getComputedStyle(e);
        return [e.className, s.outlineStyle, s.outlineWidth];
      });
      assert.deepEqual(ring.slice(1), ["solid", "2px"], ring[0]);
    }));

  test("Esc leaves the record window as ＯＫ and the selection as 中止", () =>
    withApp({}, async (app) => {
      await app.click("cmdSelect");
      await app.option("frmShiki", "lstPage", "ページ 3").click();
      await app.idle();
      await app.keys(["Escape"]);
      assert.equal(await app.win("frmShiki").count(), 0);
      assert.equal(await app.drawn("pctShiki(0)"), "x+y=5", "nothing loaded");
      await app.keys(["Control+d"]);
      await app.keys(["Escape"]);
      assert.equal(await app.win("frmPage").count(), 0);
    }));
});

describe("the web edition in a school", () => {
  const good = readFileSync(join(SITE, "ques.dat"));
  const pages = {};
  let site;
  before(async () => {
    site = await serveSite(SITE, pages);
  });
  after(() => site?.close());

  const BROKEN = [
    { name: "saved as UTF-8", file: Buffer.from(readFileSync(new URL("../../data/ques.dat", import.meta.url), "utf8"), "utf8") },
    { name: "cut short", file: good.subarray(0, 200) },
    { name: "missing", file: { status: 404, body: "" } },
    { name: "a server's error page", file: "<!doctype html>\n<html><head><title>404 Not Found</title></head>\n<body><h1>Not Found</h1></body></html>\n" },
  ];

  for (const b of BROKEN) {
    test(`a teacher's ques.dat ${b.name}: the last good problems, said once`, async () => {
      delete pages["/ques.dat"];
      const app = await openApp(env.browser, site.url, {});
      try {
        // The site's good file, taken once, is the one kept.
        await app.page.waitForFunction(() => caches.open("mivalo-good").then((c) => c.match("ques.dat")).then((r) => !!r));
        pages["/ques.dat"] = b.file;
        await app.reload(false);
        await app.box().waitFor();
        assert.equal(await app.boxText(), "先生の新しい問題（ques.dat）を読めなかったので、前に読めた問題を使います");
        await app.shot(`school-ques-${b.name.replace(/\W+/g, "-")}`);
        await app.answer("OK");
        await app.page.waitForFunction(() => performance.getEntriesByName("mivalo-ready").length > 0);
        assert.equal(await app.box().count(), 0, "said once");
        assert.equal(await app.drawn("pctShiki(0)"), "x+y=5");
        // The browser logs a missing file itself; the page throws nothing.
        assert.deepEqual(app.errors.filter((e) => !/status of 404/.test(e)), []);
      } finally {
        delete pages["/ques.dat"];
        await app.close();
      }
    });
  }

  test("a first visit with a broken ques.dat keeps the data error", async () => {
    pages["/ques.dat"] = good.subarray(0, 200);
    const app = await openApp(env.browser, site.url, { records: null });
    try {
      await app.box().waitFor();
      assert.equal(await app.boxText(), "データファイルの読み込みエラーです。");
    } finally {
      delete pages["/ques.dat"];
      await app.close();
    }
  });

  test("an import over the desktop's cap is refused before it is read; messages name the browser's storage", () =>
    withApp({}, async (app) => {
      const chooser = app.page.waitForEvent("filechooser");
      await app.menu("mnuFile", "mnuImport");
      await (await chooser).setFiles({ name: "huge.dat", mimeType: "application/octet-stream", buffer: Buffer.alloc(64 * 1024 + 1, 0x20) });
      await app.box().waitFor();
      assert.equal(await app.boxText(), "huge.dat　この記録ファイルは読み込めません（ファイルが大きすぎます）");
      await app.shot("school-import-too-large");
      await app.answer("OK");
      await app.keys(["Control+d"]);
      assert.equal(await app.caption("lblMapFile", "frmPage"), "記録の保存先：このブラウザの map.dat");
      await app.click("cmdOK", "frmPage");
    }));
});
