// The page's side of the web host (ui/web/webhost.cpp), bundled into mivalo.js. It draws what
// the program hands it, queues what the user does, and keeps files and storage at hand. No
// behaviour of the program lives here: every click, key, tick and answer goes to the program's
// own loop, which decides.
//
// For browser tests and benchmarks:
// - Every window element carries data-form (the window's name, "frmMain"), and every control
//   element data-form and data-control (the names the driver uses: "cmdShiki(0)", "lblMess",
//   "mnuExe"). A menu's items are in its drop-down, shown while the menu is open.
// - A message box is a .mv-box element with data-box (info, warning, critical, question or
//   empty) and buttons with data-answer (OK, Cancel, Yes, No).
// - window.mivalo.idle() returns a promise that resolves when the program waits for the next
//   event with nothing queued; everything it changed is on the page by then.
// - performance.mark("mivalo-ready") is set once, when problem 1 is first on the board (the
//   host's MarkReady, right after frmMain's load handler has finished).
// - window.mivalo.jobTimes() returns how long each recent background job held the page (ms),
//   oldest first.
// - Records live in localStorage under "mivalo:map.dat" (and "mivalo:map.bak").

var Mivalo = (function () {
  "use strict";

  const EVENT = { click: 1, key: 2, tick: 3, answer: 4, select: 5, file: 6, close: 7, text: 8, files: 9 };
  const ANSWERS = ["OK", "Cancel", "Yes", "No"];
  const SVG = "http://www.w3.org/2000/svg";

  const queue = [];
  let wake = null; // resolves the program's wait
  let idleWaiters = [];
  let pendingFile = new Uint8Array(0);

  let stage = null;
  let room = null; // as large as the stage is drawn, so that a zoomed page scrolls over it
  let live = null; // what a screen reader is told, without the focus moving
  let stageSize = { wd: 637, ht: 468 };
  let closeLabel = "";
  let titlePx = 24;
  const wins = new Map(); // window handle -> window record
  const ctls = new Map(); // control handle -> control record
  const boxes = []; // open message boxes, innermost last
  const pictures = new Map(); // picture name -> its SVG, as the program hands it
  let openMenu = null;
  let ended = false;

  // --- the queue the program drains ---

  function push(e) {
    if (ended) return;
    queue.push(e);
    if (wake) {
      const w = wake;
      wake = null;
      w(queue.shift());
    }
  }

  function next() {
    if (queue.length) return Promise.resolve(deliver(queue.shift()));
    const waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach((r) => r());
    return new Promise((resolve) => (wake = resolve)).then(deliver);
  }

  // A turn of the event loop, then the events waiting: the program runs its background jobs
  // between events only.
  function breathe() {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve(queue.length);
      channel.port2.postMessage(0);
    });
  }

  // How long each recent background job held the page, for benchmarks.
  const jobTimes = [];
  function jobDone(ms) {
    jobTimes.push(ms);
    if (jobTimes.length > 1000) jobTimes.shift();
  }

  function deliver(e) {
    if (e.type === EVENT.file || e.type === EVENT.files) pendingFile = e.bytes;
    return e;
  }

  // Resolves once the program waits with nothing queued, or has ended.
  function idle() {
    if (ended || (wake && !queue.length)) return Promise.resolve();
    return new Promise((r) => idleWaiters.push(r));
  }

  // --- drawing helpers ---

  function el(tag, cls, parent) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (parent) parent.appendChild(e);
    return e;
  }

  // A caption whose "&" marks the access key: the key is underlined.
  function setCaption(node, caption) {
    node.textContent = "";
    let key = "";
    for (let i = 0; i < caption.length; i++) {
      const c = caption[i];
      if (c === "&" && i + 1 < caption.length) {
        i++;
        if (caption[i] !== "&" && !key) {
          key = caption[i].toUpperCase();
          el("u", "", node).textContent = caption[i];
          continue;
        }
      }
      node.appendChild(document.createTextNode(caption[i]));
    }
    return key;
  }

  function svg(w, h, body) {
    return (
      '<svg xmlns="' + SVG + '" width="' + w + '" height="' + h + '" viewBox="0 0 ' + w + " " + h +
      '" aria-hidden="true">' + body + "</svg>"
    );
  }

  function f(n) {
    return Math.round(n * 100) / 100;
  }

  // The icons of the message boxes.
  const ICONS = {
    info: '<circle cx="16" cy="16" r="14" fill="#1c64c8"/><circle cx="16" cy="9" r="2.2" fill="#fff"/>' +
      '<rect x="14" y="13" width="4" height="11" rx="1" fill="#fff"/>',
    question: '<circle cx="16" cy="16" r="14" fill="#1c64c8"/><path d="M11.5 12a4.5 4.5 0 1 1 6.5 4' +
      'c-1.3.8-2 1.5-2 3v1" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round"/>' +
      '<circle cx="16" cy="24.5" r="2" fill="#fff"/>',
    warning: '<path d="M16 2 31 29H1Z" fill="#f5c400" stroke="#8a6d00" stroke-linejoin="round"/>' +
      '<rect x="14.2" y="10" width="3.6" height="11" rx="1" fill="#000"/>' +
      '<circle cx="16" cy="25" r="2" fill="#000"/>',
    critical: '<circle cx="16" cy="16" r="14" fill="#d81e1e"/><path d="M10.5 10.5l11 11m0-11-11 11"' +
      ' stroke="#fff" stroke-width="3.4" stroke-linecap="round"/>',
  };

  // --- the stage: the main window's size, scaled to fit the browser's window ---

  // The layout viewport: on a phone innerWidth grows to whatever the page's content is, and the
  // window would be fitted to a width the screen does not have.
  function viewport() {
    const d = document.documentElement;
    return { w: d.clientWidth || window.innerWidth, h: d.clientHeight || window.innerHeight };
  }

  const TOUCH = window.matchMedia ? window.matchMedia("(pointer: coarse)") : null;
  let zoom = 1; // the student's size, as a multiple of the size that fits
  let scale = 1; // what the stage is drawn at now
  let mainWin = null; // the window whose arrangements the fit may choose
  let arranged = null; // the arrangement it uses now; null: its own layout

  // The stage as one arrangement of the main window would make it: its size, and every other
  // window's place, kept centred on it as the program centred it on the main window.
  function stageFor(a) {
    const w = mainWin;
    const extra = w ? w.outerHt - w.geo.ht : 0;
    const wd = a ? a.wd : stageSize.wd, ht = a ? a.ht + extra : stageSize.ht;
    const dx = (wd - stageSize.wd) / 2, dy = (ht - stageSize.ht) / 2;
    let x0 = 0, y0 = 0, x1 = wd, y1 = ht;
    for (const o of wins.values()) {
      if (o === w || !o.geo) continue;
      const x = o.geo.x + dx, y = o.geo.y + dy;
      x0 = Math.min(x0, x);
      y0 = Math.min(y0, y);
      x1 = Math.max(x1, x + o.geo.wd);
      y1 = Math.max(y1, y + o.geo.ht + (o.outerHt - o.geo.ht));
    }
    return { wd, ht, dx, dy, x0, y0, x1, y1 };
  }

  function fitStage() {
    if (!stage) return;
    const vp = viewport();
    const fits = (st) => Math.min(vp.w / (st.x1 - st.x0), vp.h / (st.y1 - st.y0));
    // The arrangement that shows the board largest; its own unless another is clearly larger.
    let best = null, bestStage = stageFor(null), bestScale = fits(bestStage);
    const all = (mainWin && mainWin.ar) || [];
    for (const a of all) {
      if (a.tc) continue;
      const st = stageFor(a), sc = fits(st);
      if (sc > bestScale * 1.05) {
        best = a;
        bestStage = st;
        bestScale = sc;
      }
    }
    // On a touch screen, an arrangement that draws the keys larger where the board stays about
    // as large.
    if (TOUCH && TOUCH.matches) {
      let keys = 1;
      for (const a of all) {
        if (!a.tc) continue;
        const st = stageFor(a), sc = fits(st);
        const k = Math.max(...a.parts.map((p) => p[6] || 1));
        if (sc >= bestScale * 0.95 && sc * k > bestScale * keys) {
          best = a;
          bestStage = st;
          bestScale = sc;
          keys = k;
        }
      }
    }
    if (best !== arranged) {
      arranged = best;
      if (mainWin) arrange(mainWin);
    }
    const st = bestStage;
    stage.style.width = st.wd + "px";
    stage.style.height = st.ht + "px";
    for (const o of wins.values()) {
      if (o === mainWin || !o.geo) continue;
      o.el.style.left = f(o.geo.x + st.dx) + "px";
      o.el.style.top = f(o.geo.y + st.dy) + "px";
    }
    scale = bestScale * zoom;
    const bw = (st.x1 - st.x0) * scale, bh = (st.y1 - st.y0) * scale;
    // Larger than the screen (the student zoomed in): the page scrolls over the whole of it.
    const x = Math.max(0, (vp.w - bw) / 2) - st.x0 * scale;
    const y = Math.max(0, (vp.h - bh) / 2) - st.y0 * scale;
    stage.style.transform = "translate(" + f(x) + "px," + f(y) + "px) scale(" + scale + ")";
    room.style.width = f(Math.max(bw, 0)) + "px";
    room.style.height = f(Math.max(bh, 0)) + "px";
    document.documentElement.classList.toggle("mv-scrolls", bw > vp.w + 1 || bh > vp.h + 1);
    fitHits();
  }

  // Moves the main window's controls to the parts of the arrangement in use.
  function arrange(w) {
    const a = w === mainWin ? arranged : null;
    w.client.style.width = (a ? a.wd : w.geo.wd) + "px";
    w.client.style.height = (a ? a.ht : w.geo.ht) + "px";
    for (const c of ctls.values()) if (c.win === w) place(c);
  }

  function place(c) {
    if (!c.geo || !c.el || c.kind === "menu") return;
    let x = c.geo.x, y = c.geo.y, k = 1;
    if (!c.geo.p && c.win === mainWin && arranged) {
      const part = arranged.parts.find((q) => x >= q[0] && x < q[2] && y >= q[1] && y < q[3]);
      if (part) {
        // Drawn larger from the part's corner: the control and what lies in it.
        k = part[6] || 1;
        x = part[0] + part[4] + (x - part[0]) * k;
        y = part[1] + part[5] + (y - part[1]) * k;
      }
    }
    c.el.style.left = f(x) + "px";
    c.el.style.top = f(y) + "px";
    if (k !== 1 || c.k) {
      c.el.style.transformOrigin = k !== 1 ? "0 0" : "";
      c.el.style.transform = k !== 1 ? "scale(" + k + ")" : "";
    }
    c.k = k !== 1 ? k : 0;
  }

  // --- hit areas: where the board is drawn small, a control takes clicks from the room round
  // it, as far as halfway to its neighbours ---

  const HIT_PX = 40;
  const ROW_LINE = 1.35; // .mv-option's line height

  function fitHits() {
    for (const w of wins.values()) {
      const groups = new Map(); // parent element -> its controls
      for (const c of ctls.values()) {
        if (c.win !== w || !c.el || c.kind === "menu" || !c.el.parentElement) continue;
        const list = groups.get(c.el.parentElement) || [];
        list.push(c);
        groups.set(c.el.parentElement, list);
      }
      groups.forEach((list, parent) => fitGroup(parent, list));
      for (const c of ctls.values()) if (c.win === w && c.kind === "listbox" && c.el) fitRows(c);
      for (const m of w.menus) {
        // A menu title takes the room of the title bar above it.
        const need = Math.max(0, HIT_PX / scale - m.el.offsetHeight);
        setHit(m.el, 0, 0, Math.min(need, m.el.offsetTop), 0);
      }
    }
  }

  function fitGroup(parent, list) {
    // Sizes in the parent's own pixels: a control drawn larger (c.k) covers that much more of
    // it, and a frame drawn larger draws what lies in it larger too.
    const owner = parent.mvHandle !== undefined ? ctls.get(parent.mvHandle) : null;
    const pk = (owner && owner.k) || 1;
    const rects = list.filter((c) => c.el.style.display !== "none" && c.el.offsetWidth > 0).map((c) => {
      const k = c.k || 1;
      return {
        c, k, l: c.el.offsetLeft, t: c.el.offsetTop, r: c.el.offsetLeft + c.el.offsetWidth * k,
        b: c.el.offsetTop + c.el.offsetHeight * k,
      };
    });
    const target = HIT_PX / (scale * pk);
    for (const a of rects) {
      if (!a.c.hits) {
        setHit(a.c.el, 0, 0, 0, 0);
        continue;
      }
      const needX = Math.max(0, (target - (a.r - a.l)) / 2), needY = Math.max(0, (target - (a.b - a.t)) / 2);
      let minL = 0, maxR = parent.clientWidth, minT = 0, maxB = parent.clientHeight;
      if (needX || needY) {
        for (const o of rects) {
          if (o === a) continue;
          // Each pair keeps to its own side of the line halfway between them, on the axis
          // they are furthest apart along, so two hit areas never meet.
          const gx = Math.max(o.l - a.r, a.l - o.r), gy = Math.max(o.t - a.b, a.t - o.b);
          if (gx < 0 && gy < 0) continue; // one lies on the other (a frame's label)
          if (gx >= gy) {
            if (o.l >= a.r) maxR = Math.min(maxR, (a.r + o.l) / 2);
            else minL = Math.max(minL, (o.r + a.l) / 2);
          } else if (o.t >= a.b) {
            maxB = Math.min(maxB, (a.b + o.t) / 2);
          } else {
            minT = Math.max(minT, (o.b + a.t) / 2);
          }
        }
      }
      setHit(a.c.el, Math.max(0, Math.min(needX, a.l - minL)) / a.k, Math.max(0, Math.min(needX, maxR - a.r)) / a.k,
        Math.max(0, Math.min(needY, a.t - minT)) / a.k, Math.max(0, Math.min(needY, maxB - a.b)) / a.k);
    }
  }

  // A list's rows lie edge to edge, so a row cannot take room from its neighbours: on a touch
  // screen the rows are spaced out instead (the text at its size), as far as keeps four rows
  // in view.
  const ROWS_IN_VIEW = 4;

  function fitRows(c) {
    const row = c.el.firstElementChild;
    const font = parseFloat(c.el.style.fontSize) || 12;
    const natural = font * ROW_LINE;
    let pad = 0;
    if (TOUCH && TOUCH.matches && row) {
      const want = Math.min(HIT_PX / scale, c.el.clientHeight / ROWS_IN_VIEW);
      pad = Math.max(0, (want - natural) / 2);
    }
    const value = pad > 0.25 ? f(pad) + "px" : "";
    if (c.el.style.getPropertyValue("--row-pad") === value) return;
    if (value) c.el.style.setProperty("--row-pad", value);
    else c.el.style.removeProperty("--row-pad");
    // The selected row stays in view.
    const item = c.el.children[c.sel];
    if (item) {
      if (item.offsetTop < c.el.scrollTop) c.el.scrollTop = item.offsetTop;
      const below = item.offsetTop + item.offsetHeight - c.el.clientHeight;
      if (below > c.el.scrollTop) c.el.scrollTop = below;
    }
  }

  function setHit(node, l, r, t, b) {
    const on = l > 0.5 || r > 0.5 || t > 0.5 || b > 0.5;
    node.classList.toggle("mv-hit", on);
    if (!on) return;
    node.style.setProperty("--hit-l", f(l) + "px");
    node.style.setProperty("--hit-r", f(r) + "px");
    node.style.setProperty("--hit-t", f(t) + "px");
    node.style.setProperty("--hit-b", f(b) + "px");
  }

  function ensureStage() {
    if (stage) return;
    stage = document.getElementById("mv-stage") || el("div", "", document.body);
    stage.id = "mv-stage";
    stage.className = "mv-stage";
    room = el("div", "mv-room", document.body);
    live = el("div", "mv-live", document.body);
    live.setAttribute("aria-live", "polite");
    live.setAttribute("role", "log");
    window.addEventListener("resize", fitStage);
    window.addEventListener("orientationchange", fitStage);
    if (window.visualViewport) window.visualViewport.addEventListener("resize", fitStage);
    document.addEventListener("keydown", onKey, true);
    document.addEventListener("focusin", (e) => {
      for (const w of wins.values()) if (w.el.contains(e.target)) w.lastFocus = e.target;
    });
    document.addEventListener("pointerdown", (e) => {
      if (openMenu && !openMenu.drop.contains(e.target) && !openMenu.el.contains(e.target))
        closeMenu();
    }, true);
  }

  // --- windows ---

  function makeWindow(op) {
    const w = { h: op.h, modal: false, menus: [], keys: [], el: el("section", "mv-win") };
    w.el.dataset.form = op.n;
    w.el.setAttribute("role", "region");
    w.title = el("div", "mv-title", w.el);
    w.caption = el("span", "mv-caption", w.title);
    w.close = el("button", "mv-close", w.title);
    w.close.type = "button";
    w.close.textContent = "\u00d7";
    w.close.setAttribute("aria-label", closeLabel);
    w.close.addEventListener("click", () => push({ type: EVENT.close, target: w.h }));
    w.menubar = el("div", "mv-menubar", w.el);
    w.menubar.setAttribute("role", "menubar");
    w.client = el("div", "mv-client", w.el);
    stage.appendChild(w.el);
    wins.set(op.h, w);
    return w;
  }

  function applyWindow(op) {
    const w = wins.get(op.h) || makeWindow(op);
    w.kp = !!op.kp;
    if (op.keys) w.keys = op.keys;
    w.caption.textContent = op.c;
    w.el.setAttribute("aria-label", op.c);
    w.geo = { x: op.x, y: op.y, wd: op.wd, ht: op.ht };
    w.outerHt = op.ht + op.mb + titlePx;
    if (op.ar && op.ar.length) {
      w.ar = op.ar;
      mainWin = w;
    }
    w.el.style.left = op.x + "px";
    w.el.style.top = op.y + "px";
    arrange(w);
    w.client.style.background = op.bg;
    w.menubar.style.height = op.mb + "px";
    w.menubar.hidden = !op.mb;
    w.close.hidden = !op.cb;
    if (op.m && !w.modal) {
      w.modal = true;
      w.el.setAttribute("role", "dialog");
      w.el.setAttribute("aria-modal", "true");
      w.backdrop = el("div", "mv-backdrop");
      stage.insertBefore(w.backdrop, w.el);
    }
  }

  function closeWindow(h) {
    const w = wins.get(h);
    if (!w) return;
    if (openMenu && openMenu.win === w) closeMenu();
    ctls.forEach((c, ch) => {
      if (c.win !== w) return;
      if (c.timer) clearInterval(c.timer);
      ctls.delete(ch);
    });
    w.el.remove();
    if (w.backdrop) w.backdrop.remove();
    wins.delete(h);
    if (w === mainWin) mainWin = null;
    // The window below takes the focus back where it was, once it is no longer inert.
    refocus = topWindow();
  }

  let refocus = null;
  function restoreFocus() {
    const top = refocus;
    refocus = null;
    if (!top || boxes.length || top !== topWindow()) return;
    if (top.el.contains(document.activeElement)) return; // the program gave it the focus
    let to = top.lastFocus;
    // An item of a closed drop-down: its menu's title instead.
    if (to && to.closest && to.closest(".mv-drop")) {
      const menu = top.menus.find((m) => m.drop.contains(to));
      to = menu ? menu.el : null;
    }
    if (to && to.isConnected && to.offsetParent !== null) to.focus({ preventScroll: true });
  }

  // The window on top takes the clicks and keys; with a box open, none does.
  function topWindow() {
    let top = null;
    for (const w of wins.values()) top = w;
    return top;
  }

  function updateInert() {
    const top = topWindow();
    for (const w of wins.values()) {
      const active = w === top && !boxes.length;
      w.el.inert = !active;
      w.el.classList.toggle("mv-inactive", !active);
    }
  }

  // --- controls ---

  function handleOf(node) {
    for (let n = node; n; n = n.parentElement) {
      if (n.mvHandle) return n.mvHandle;
    }
    return 0;
  }

  const KINDS = {
    button(c) {
      c.el = el("button", "mv-ctl mv-button");
      c.el.type = "button";
      c.el.addEventListener("click", () => push({ type: EVENT.click, target: c.h }));
    },
    label(c) {
      c.el = el("div", "mv-ctl mv-label");
      c.el.addEventListener("click", () => push({ type: EVENT.click, target: c.h }));
      // A named label that does something (the print square) is a button for the keyboard.
      c.el.addEventListener("keydown", (e) => {
        if (c.el.getAttribute("role") !== "button" || (e.key !== "Enter" && e.key !== " ")) return;
        e.preventDefault();
        e.stopPropagation();
        push({ type: EVENT.click, target: c.h });
      });
    },
    surface(c) {
      c.el = el("div", "mv-ctl mv-surface");
      c.el.setAttribute("role", "img");
      c.el.addEventListener("click", () => push({ type: EVENT.click, target: c.h }));
    },
    textbox(c, op) {
      c.el = el(op.ml ? "textarea" : "input", "mv-ctl mv-text");
      c.el.readOnly = true; // the program owns the text; accepted characters go through it
      c.el.spellcheck = false;
      // An editable box is the page's own field (input methods, deleting, pasting); the
      // program hears its text after each change.
      c.el.addEventListener("input", (e) => {
        if (c.el.readOnly || e.isComposing) return;
        push({ type: EVENT.text, target: c.h, code: c.el.value });
      });
      c.el.addEventListener("compositionend", () => {
        if (!c.el.readOnly) push({ type: EVENT.text, target: c.h, code: c.el.value });
      });
    },
    listbox(c) {
      c.el = el("div", "mv-ctl mv-list");
      c.el.setAttribute("role", "listbox");
      c.el.addEventListener("click", (e) => {
        const item = e.target.closest("[role=option]");
        if (item) push({ type: EVENT.select, target: c.h, a: Number(item.dataset.index) });
      });
      c.el.addEventListener("keydown", (e) => {
        const n = c.items ? c.items.length : 0;
        const moves = { ArrowUp: c.sel - 1, ArrowDown: c.sel + 1, Home: 0, End: n - 1 };
        if (!(e.key in moves) || e.altKey || e.ctrlKey) return;
        e.preventDefault();
        const to = Math.max(0, Math.min(n - 1, c.sel < 0 ? 0 : moves[e.key]));
        if (n) push({ type: EVENT.select, target: c.h, a: to });
      });
    },
    image(c) {
      c.el = el("div", "mv-ctl mv-image");
      c.el.addEventListener("click", () => push({ type: EVENT.click, target: c.h }));
    },
    frame(c) {
      c.el = el("fieldset", "mv-ctl mv-frame");
      c.legend = el("legend", "", c.el);
    },
    menu(c, op) {
      const parent = ctls.get(op.mp);
      if (!op.mp) {
        c.el = el("button", "mv-menu", c.win.menubar);
        c.el.type = "button";
        c.el.setAttribute("role", "menuitem");
        c.el.setAttribute("aria-haspopup", "menu");
        c.drop = el("div", "mv-drop", c.win.el);
        c.drop.setAttribute("role", "menu");
        c.drop.hidden = true;
        c.win.menus.push(c);
        c.el.addEventListener("click", () => (openMenu === c ? closeMenu() : showMenu(c, false)));
        c.el.addEventListener("pointerenter", () => {
          if (openMenu && openMenu !== c && openMenu.win === c.win) showMenu(c, false);
        });
        return;
      }
      const drop = parent ? parent.drop : c.win.menubar;
      if (op.c === "-") {
        c.el = el("div", "mv-sep", drop);
        c.el.setAttribute("role", "separator");
        return;
      }
      c.el = el("button", "mv-item", drop);
      c.el.type = "button";
      c.el.setAttribute("role", "menuitem");
      c.menu = parent;
      c.el.addEventListener("click", () => {
        closeMenu();
        push({ type: EVENT.click, target: c.h });
      });
    },
    timer() {},
  };

  // What each kind takes from the program beyond what every control takes.
  const UPDATE = {
    button(c, op) {
      setCaption(c.el, op.c);
      c.el.disabled = !op.e;
    },
    label(c, op) {
      c.el.textContent = op.c;
      c.el.style.textAlign = ["left", "center", "right"][op.al] || "left";
      c.el.classList.toggle("mv-border", !!op.bd);
      const button = !!op.ck && !!op.a && !op.c;
      if (button) {
        c.el.setAttribute("role", "button");
        c.el.tabIndex = 0;
      } else {
        // A label the program names beyond its text (the verdict's question, which names its
        // equation) needs a role for a reader to take the name.
        if (op.a && op.a !== op.c) c.el.setAttribute("role", "note");
        else c.el.removeAttribute("role");
        c.el.removeAttribute("tabindex");
      }
      c.hits = !!op.ck;
    },
    surface(c, op) {
      c.el.classList.toggle("mv-border", !!op.bd);
      c.el.textContent = "";
      // Each item is [x, y, font pixels, text].
      for (const item of op.it) {
        const s = el("span", "", c.el);
        s.style.left = item[0] + "px";
        s.style.top = item[1] + "px";
        s.style.fontSize = item[2] + "px";
        s.textContent = item[3];
      }
      c.el.setAttribute("aria-label", op.a);
    },
    textbox(c, op) {
      c.el.readOnly = !op.ed;
      c.el.dataset.editable = op.ed ? "1" : "";
      if (c.el.value !== op.tx) c.el.value = op.tx;
      c.el.classList.toggle("mv-scroll", !!op.vs);
      c.el.wrap = op.ml ? "soft" : "off";
    },
    listbox(c, op) {
      const same = c.items && c.items.length === op.li.length && c.items.every((t, i) => t === op.li[i]);
      if (!same) {
        c.el.textContent = "";
        op.li.forEach((text, i) => {
          const item = el("div", "mv-option", c.el);
          item.setAttribute("role", "option");
          item.dataset.index = i;
          item.textContent = text;
        });
        c.items = op.li.slice();
      }
      c.sel = op.sel;
      Array.prototype.forEach.call(c.el.children, (item, i) => {
        item.setAttribute("aria-selected", i === op.sel ? "true" : "false");
      });
      // The selected item in view, scrolling the list alone.
      const item = c.el.children[op.sel];
      if (item) {
        if (item.offsetTop < c.el.scrollTop) c.el.scrollTop = item.offsetTop;
        const below = item.offsetTop + item.offsetHeight - c.el.clientHeight;
        if (below > c.el.scrollTop) c.el.scrollTop = below;
      }
    },
    image(c, op) {
      // The program's own SVG of the picture, stretched over the control as on the desktop.
      const key = op.pic + "/" + op.wd + "x" + op.ht;
      if (c.drawn !== key) {
        c.el.innerHTML = pictures.get(op.pic) || "";
        const drawn = c.el.firstElementChild;
        if (drawn) {
          drawn.setAttribute("width", op.wd);
          drawn.setAttribute("height", op.ht);
          drawn.setAttribute("aria-hidden", "true");
        }
      }
      c.drawn = key;
    },
    frame(c, op) {
      c.legend.textContent = op.c;
      c.el.setAttribute("aria-label", op.c);
    },
    menu(c, op) {
      if (c.el.className === "mv-sep") return;
      c.key = setCaption(c.el, op.c);
      c.el.disabled = !op.e;
      c.el.hidden = !op.v;
    },
    timer(c, op) {
      const run = op.e && op.ms > 0;
      if (!run) {
        if (c.timer) clearInterval(c.timer);
        c.timer = 0;
      } else if (!c.timer || c.ms !== op.ms) {
        // Re-enabling a running timer keeps its rhythm.
        if (c.timer) clearInterval(c.timer);
        c.ms = op.ms;
        c.timer = setInterval(() => {
          if (!queue.some((e) => e.type === EVENT.tick && e.target === c.h))
            push({ type: EVENT.tick, target: c.h });
        }, op.ms);
      }
    },
  };

  const FOCUSABLE = { button: 1, textbox: 1, listbox: 1 };

  function applyControl(op) {
    let c = ctls.get(op.h);
    if (!c) {
      c = { h: op.h, kind: op.k, win: wins.get(op.w) };
      if (!c.win) return;
      KINDS[op.k](c, op);
      ctls.set(op.h, c);
      if (c.el) {
        c.el.mvHandle = op.h;
        c.el.dataset.form = c.win.el.dataset.form;
        c.el.dataset.control = op.n;
      }
    }
    if (op.k === "button") c.hits = true;
    UPDATE[op.k](c, op);
    if (!c.el || op.k === "menu") return;
    const parent = op.p ? ctls.get(op.p) : null;
    const into = parent && parent.el ? parent.el : c.win.client;
    if (c.el.parentElement !== into) into.appendChild(c.el);
    const s = c.el.style;
    c.geo = { x: op.x, y: op.y, p: op.p };
    place(c);
    s.width = op.wd + "px";
    s.height = op.ht + "px";
    s.display = op.v ? "" : "none";
    s.fontFamily = op.ff;
    s.fontSize = op.fs + "px";
    s.fontWeight = op.fb ? "bold" : "normal";
    s.backgroundColor = op.bg;
    s.color = op.fg;
    c.el.classList.toggle("mv-off", !op.e);
    if (op.k !== "surface") {
      if (op.a) c.el.setAttribute("aria-label", op.a);
      else c.el.removeAttribute("aria-label");
    }
    // A picture, drawing or label with nothing to say (a brace, an arrow beside its button,
    // an empty slot) is not read at all.
    if (op.k === "image" || op.k === "surface" || op.k === "label") {
      if (op.a) c.el.removeAttribute("aria-hidden");
      else c.el.setAttribute("aria-hidden", "true");
    }
    if (FOCUSABLE[op.k]) c.el.tabIndex = op.ti >= 0 ? op.ti + 1 : 0;
    if (op.k === "listbox" || op.k === "textbox") c.el.setAttribute("aria-disabled", op.e ? "false" : "true");
  }

  // --- menus ---

  function showMenu(c, byKey) {
    closeMenu();
    openMenu = c;
    c.el.classList.add("mv-open");
    c.el.setAttribute("aria-expanded", "true");
    c.drop.hidden = false;
    const b = c.el.getBoundingClientRect(), w = c.win.el.getBoundingClientRect();
    const scale = w.width / c.win.el.offsetWidth || 1;
    c.drop.style.left = f((b.left - w.left) / scale) + "px";
    c.drop.style.top = f((b.bottom - w.top) / scale) + "px";
    if (byKey) {
      const first = c.drop.querySelector(".mv-item:not([disabled]):not([hidden])");
      if (first) first.focus();
    }
  }

  function closeMenu() {
    if (!openMenu) return;
    openMenu.el.classList.remove("mv-open");
    openMenu.el.setAttribute("aria-expanded", "false");
    openMenu.drop.hidden = true;
    openMenu = null;
  }

  function menuKey(e) {
    const m = openMenu;
    const items = Array.from(m.drop.querySelectorAll(".mv-item")).filter((i) => !i.disabled && !i.hidden);
    const at = items.indexOf(document.activeElement);
    const menus = m.win.menus;
    const step = (d) => {
      const next = menus[(menus.indexOf(m) + d + menus.length) % menus.length];
      showMenu(next, true);
    };
    if (e.key === "Escape" || (e.key === "Alt" && !e.repeat)) {
      closeMenu();
    } else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      const d = e.key === "ArrowDown" ? 1 : -1;
      if (items.length) items[(at + d + items.length) % items.length].focus();
    } else if (e.key === "ArrowRight" || e.key === "ArrowLeft") {
      step(e.key === "ArrowRight" ? 1 : -1);
    } else if (e.key === "Enter" || e.key === " ") {
      if (at >= 0) items[at].click();
    } else if (e.key.length === 1) {
      const k = e.key.toUpperCase();
      for (const ch of ctls.values()) {
        if (ch.menu === m && ch.key === k && !ch.el.disabled && !ch.el.hidden) {
          ch.el.click();
          break;
        }
      }
    } else {
      return;
    }
    e.preventDefault();
    e.stopPropagation();
  }

  // --- keys ---

  // The browser's own use of the keys the program takes (a new window on Ctrl+N, a bookmark on
  // Ctrl+D, scrolling on End, find on "/") would steal them from the board. The window's keys
  // come from the program: [code, key, modifier states], a key by its code where it has one.
  function takesKey(w, e, mods) {
    return w.keys.some((k) => (k[0] ? e.code === k[0] : e.key === k[1]) && ((k[2] >> mods) & 1));
  }

  function onKey(e) {
    if (ended || e.isComposing || e.keyCode === 229) return;
    if (boxes.length) {
      boxKey(e);
      return;
    }
    if (openMenu) {
      menuKey(e);
      return;
    }
    const top = topWindow();
    if (!top) return;
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    if (e.altKey && !e.ctrlKey && e.key.length === 1) {
      const k = e.key.toUpperCase();
      const menu = top.menus.find((m) => m.key === k && !m.el.disabled && !m.el.hidden);
      if (menu) {
        e.preventDefault();
        showMenu(menu, true);
      }
    }
    if (top.kp && takesKey(top, e, mods)) e.preventDefault();
    const focused = document.activeElement;
    const fh = focused && top.el.contains(focused) ? handleOf(focused) : 0;
    let caret = 0;
    if (focused && (focused.tagName === "TEXTAREA" || focused.tagName === "INPUT")) {
      caret = Array.from(focused.value.slice(0, focused.selectionStart || 0)).length;
      // Characters go in only through the program, but for a field the student types in.
      if (e.key.length === 1 && !e.ctrlKey && !e.altKey && !focused.dataset.editable)
        e.preventDefault();
    }
    if (!top.kp && e.key === "Escape") e.preventDefault();
    push({ type: EVENT.key, target: top.h, a: mods, b: fh, c: caret, code: e.code, key: e.key });
  }

  // --- message boxes ---

  function showBox(op) {
    const b = { id: op.id, before: document.activeElement };
    b.backdrop = el("div", "mv-backdrop mv-box-backdrop", stage);
    b.el = el("div", "mv-win mv-box", stage);
    b.el.setAttribute("role", "alertdialog");
    b.el.setAttribute("aria-modal", "true");
    b.el.dataset.box = op.i;
    const title = el("div", "mv-title", b.el);
    el("span", "mv-caption", title).textContent = op.t;
    const body = el("div", "mv-box-body", b.el);
    if (ICONS[op.i]) el("div", "mv-box-icon", body).innerHTML = svg(32, 32, ICONS[op.i]);
    const text = el("div", "mv-box-text", body);
    text.textContent = op.tx;
    text.id = "mv-box-text-" + op.id;
    b.el.setAttribute("aria-label", op.t);
    b.el.setAttribute("aria-describedby", text.id);
    const row = el("div", "mv-box-buttons", b.el);
    b.buttons = op.b.map((pair) => {
      const answer = pair[0], caption = pair[1];
      const button = el("button", "mv-button", row);
      button.type = "button";
      button.dataset.answer = ANSWERS[answer];
      if (answer === op.d) button.classList.add("mv-default");
      const key = setCaption(button, caption);
      button.addEventListener("click", () => answerBox(b, answer));
      return { answer, key, button };
    });
    b.byDefault = op.d;
    b.byEscape = op.x;
    boxes.push(b);
    const first = b.buttons.find((x) => x.answer === op.d) || b.buttons[0];
    if (first) first.button.focus();
  }

  function answerBox(b, answer) {
    const at = boxes.indexOf(b);
    if (at < 0) return;
    boxes.splice(at, 1);
    b.el.remove();
    b.backdrop.remove();
    updateInert();
    if (b.before && b.before.focus) b.before.focus({ preventScroll: true });
    push({ type: EVENT.answer, target: b.id, a: answer });
  }

  function boxKey(e) {
    const b = boxes[boxes.length - 1];
    const inBox = b.el.contains(document.activeElement);
    const k = e.key.length === 1 ? e.key.toUpperCase() : "";
    const byKey = k && !e.ctrlKey && b.buttons.find((x) => x.key === k);
    if (e.key === "Escape") {
      answerBox(b, b.byEscape);
    } else if (e.key === "Enter" && !inBox) {
      answerBox(b, b.byDefault);
    } else if (byKey) {
      answerBox(b, byKey.answer);
    } else if (e.key === "Tab") {
      const list = b.buttons.map((x) => x.button);
      const at = list.indexOf(document.activeElement);
      list[(at + (e.shiftKey ? -1 : 1) + list.length) % list.length].focus();
    } else if ((e.key === "Enter" || e.key === " ") && inBox) {
      return; // the focused button answers
    } else if (e.key === "ArrowLeft" || e.key === "ArrowRight") {
      const list = b.buttons.map((x) => x.button);
      const at = list.indexOf(document.activeElement);
      list[(at + (e.key === "ArrowLeft" ? -1 : 1) + list.length) % list.length].focus();
    }
    e.preventDefault();
    e.stopPropagation();
  }

  // --- the batch from the program ---

  const OPS = {
    stage(op) {
      ensureStage();
      stageSize = { wd: op.wd, ht: op.ht };
      stage.style.width = op.wd + "px";
      stage.style.height = op.ht + "px";
      stage.style.setProperty("--mv-title", op.tb + "px");
      titlePx = op.tb;
      closeLabel = op.cl;
      fitStage();
    },
    win(op) {
      applyWindow(op);
    },
    ctl(op) {
      applyControl(op);
    },
    close(op) {
      closeWindow(op.h);
    },
    focus(op) {
      const c = ctls.get(op.h);
      if (c && c.el && c.el.focus) c.el.focus({ preventScroll: true });
    },
    busy(op) {
      stage.classList.toggle("mv-busy", !!op.on);
    },
    say(op) {
      const line = el("div", "", live);
      line.textContent = op.tx;
      while (live.childElementCount > 8) live.firstElementChild.remove();
    },
    zoom(op) {
      zoom = op.z;
    },
    box(op) {
      showBox(op);
    },
    pic(op) {
      pictures.set(op.n, op.svg);
    },
  };

  function apply(json) {
    const before = document.activeElement;
    for (const op of JSON.parse(json)) OPS[op.op](op);
    updateInert();
    restoreFocus();
    keepFocus(before);
    fitStage();
  }

  // A focused button that the program disables passes the focus on to the next control, as on
  // the desktop, rather than losing it to the page.
  function keepFocus(before) {
    if (document.activeElement !== document.body || !before || !before.disabled || boxes.length) return;
    const top = topWindow();
    if (!top || !top.el.contains(before)) return;
    const order = Array.from(top.client.querySelectorAll("button, [tabindex]"))
      .filter((e) => !e.disabled && e.tabIndex >= 0 && e.offsetParent !== null)
      .sort((a, b) => a.tabIndex - b.tabIndex);
    const next = order.find((e) => e.tabIndex > before.tabIndex) || order[0];
    if (next) next.focus({ preventScroll: true });
  }

  // --- services the program calls ---

  let audio = null;
  function beep() {
    try {
      audio = audio || new (window.AudioContext || window.webkitAudioContext)();
      if (audio.state === "suspended") audio.resume();
      const o = audio.createOscillator(), g = audio.createGain(), t = audio.currentTime;
      o.frequency.value = 880;
      g.gain.setValueAtTime(0.0001, t);
      g.gain.exponentialRampToValueAtTime(0.2, t + 0.01);
      g.gain.exponentialRampToValueAtTime(0.0001, t + 0.15);
      o.connect(g).connect(audio.destination);
      o.start(t);
      o.stop(t + 0.16);
    } catch (err) {
      // No sound on this browser: the box that follows still says what happened.
    }
  }

  let measure = null;
  function lineHeight(family, px, bold) {
    measure = measure || document.createElement("canvas").getContext("2d");
    measure.font = (bold ? "bold " : "") + px + "px " + family;
    const m = measure.measureText("\u3042Mg");
    if (m.fontBoundingBoxAscent !== undefined)
      return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
    return Math.ceil(px * 4 / 3);
  }

  function print(h) {
    const w = wins.get(h);
    if (!w) return;
    document.body.classList.add("mv-printing");
    w.el.classList.add("mv-print");
    try {
      window.print();
    } finally {
      w.el.classList.remove("mv-print");
      document.body.classList.remove("mv-printing");
    }
  }

  function ready() {
    if (window.performance && performance.mark) performance.mark("mivalo-ready");
  }

  function end(text, button) {
    ended = true;
    idleWaiters.forEach((r) => r());
    idleWaiters = [];
    for (const c of ctls.values()) if (c.timer) clearInterval(c.timer);
    queue.length = 0;
    document.removeEventListener("keydown", onKey, true);
    if (stage) stage.remove();
    const page = el("main", "mv-ended", document.body);
    el("p", "", page).textContent = text;
    const again = el("button", "mv-button", page);
    again.type = "button";
    again.textContent = button;
    again.addEventListener("click", () => location.reload());
    again.focus();
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const a = el("a", "", document.body);
    a.href = url;
    a.download = name;
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // A file over cap bytes is refused before it is read: the program hears only its name and
  // size, so a huge file can neither stall nor fill the page.
  function pickFile(accept, cap) {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.addEventListener("change", () => {
      const file = input.files && input.files[0];
      if (!file) return;
      if (file.size > cap) {
        push({ type: EVENT.file, a: 0, b: 1, code: file.name, bytes: new Uint8Array(0) });
        return;
      }
      file.arrayBuffer().then((buf) => {
        const bytes = new Uint8Array(buf);
        push({ type: EVENT.file, a: bytes.length, code: file.name, bytes });
      });
    });
    input.click();
  }

  // A batch of files, one event each in the order given, so the program takes them whole.
  function sendFiles(list, dropped) {
    const files = Array.from(list || []);
    if (!files.length) return;
    // A file far larger than any log is handed on empty, and the report says it is none.
    const CAP = 8 << 20;
    Promise.all(files.map((f) => (f.size > CAP ? new ArrayBuffer(0) : f.arrayBuffer()))).then((bufs) => {
      bufs.forEach((buf, i) => {
        const bytes = new Uint8Array(buf);
        push({ type: EVENT.files, target: dropped ? 1 : 0, a: bytes.length, b: i, c: files.length, code: files[i].name, bytes });
      });
    });
  }

  function pickFiles(accept) {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.multiple = true;
    input.className = "mv-pick";
    input.hidden = true;
    document.body.appendChild(input);
    input.addEventListener("change", () => {
      sendFiles(input.files, false);
      input.remove();
    });
    input.click();
  }

  let dropsOn = false;
  function acceptDrops(on) {
    dropsOn = on;
  }
  document.addEventListener("dragover", (e) => {
    if (!dropsOn) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = "copy";
  });
  document.addEventListener("drop", (e) => {
    if (!dropsOn) return;
    e.preventDefault();
    sendFiles(e.dataTransfer.files, true);
  });

  function storage() {
    try {
      return window.localStorage;
    } catch (err) {
      return null; // storage switched off for this site
    }
  }

  function storeGet(key) {
    try {
      const s = storage();
      return s ? s.getItem(key) : null;
    } catch (err) {
      return null;
    }
  }

  function storeSet(key, value) {
    try {
      const s = storage();
      if (!s) return false;
      s.setItem(key, value);
      return true;
    } catch (err) {
      return false; // full, or switched off
    }
  }

  // --- start: the data files come while the program loads ---

  // The last copy of each data file the program could read is kept in a cache of its own, so
  // that a teacher's broken or missing file leaves the class with the problems it had. A
  // device whose service worker came before this cache has its copy in the worker's cache.
  const GOOD = "mivalo-good";
  const shippedFiles = new Map(); // name -> bytes, or null when the site did not give it
  const goodFiles = new Map();

  function goodCopy(name) {
    if (!window.caches) return Promise.resolve(null);
    const bytes = (r) => (r ? r.arrayBuffer().then((b) => new Uint8Array(b)) : null);
    return caches.open(GOOD).then((c) => c.match(name)).then((hit) => {
      if (hit) return bytes(hit);
      return caches.keys().then((keys) => {
        const workers = keys.filter((k) => k.startsWith("mivalo-") && k !== GOOD);
        return workers.length ? caches.match(name, { cacheName: workers[0] }).then(bytes) : null;
      });
    }).catch(() => null);
  }

  function keepGood(name, bytes) {
    if (!window.caches) return;
    const same = goodFiles.get(name);
    if (same && same.length === bytes.length && same.every((b, i) => b === bytes[i])) return;
    goodFiles.set(name, bytes);
    caches.open(GOOD).then((c) => c.put(name, new Response(bytes))).catch(() => {});
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    if (!Module.data) return;
    addRunDependency("mivalo-data");
    Module.data.then((files) => {
      for (const file of files) shippedFiles.set(file[0], file[1] || null);
      return Promise.all(files.map((file) => goodCopy(file[0]).then((b) => {
        if (b) goodFiles.set(file[0], b);
      })));
    }).then(() => removeRunDependency("mivalo-data"));
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
  }

  window.mivalo = { idle, jobTimes: () => [...jobTimes] };

  return {
    apply,
    next,
    breathe,
    jobDone,
    takeFile: () => pendingFile,
    lineHeight,
    beep,
    print,
    ready,
    ended: end,
    download,
    pickFile,
    pickFiles,
    acceptDrops,
    shipped: (name) => shippedFiles.get(name) || null,
    ships: (name) => shippedFiles.has(name),
    good: (name) => goodFiles.get(name) || null,
    keepGood,
    storeGet,
    storeSet,
  };
})();
