// The browser build's side of the page, run inside ostrel.js before the program starts (emcc --pre-js).
// It mounts the saves (IndexedDB through IDBFS at /data) and loads them before main runs, copies them back
// after every commit of the save store, starts sound at the first tap and mutes it while the page is
// hidden, turns the browser's back into the game's back key, and gives the page window.ostrelStatus(),
// window.ostrelFlush(). Nothing here waits: every step is a callback.
(function () {
  "use strict";
  var DATA = "/data";
  var SYNC_DELAY_MS = 250; // a commit reaches IndexedDB within this, plus the copy itself
  var LOAD_TIMEOUT_MS = 5000; // a browser that never answers IndexedDB counts as refusing it

  var saves = { mounted: false, dirty: false, timer: null, syncing: false, lastCopy: 0, lastStamp: 0, waiters: [] };

  function describe(err) {
    if (!err) return "unknown error";
    if (err.name && err.message) return err.name + ": " + err.message;
    return String(err.message || err.name || err);
  }

  function refuse(err) {
    if (Module.ostrelStoreRefusal) return;
    Module.ostrelStoreRefusal = describe(err);
  }

  // IDBFS copies a file whose time differs from the copy's: a commit in the same millisecond as the last
  // copy would look unchanged, so every file written since the last copy gets a time of its own.
  function stampChanged(path) {
    var names;
    try {
      names = FS.readdir(path);
    } catch (e) {
      return;
    }
    names.forEach(function (name) {
      if (name === "." || name === "..") return;
      var full = path + "/" + name;
      var stat = FS.stat(full);
      if (FS.isDir(stat.mode)) return stampChanged(full);
      if (stat.mtime.getTime() < saves.lastCopy) return;
      var stamp = Math.max(Date.now(), saves.lastStamp + 1);
      saves.lastStamp = stamp;
      FS.utime(full, stamp, stamp);
    });
  }

  function settle() {
    var waiting = saves.waiters;
    saves.waiters = [];
    waiting.forEach(function (resolve) {
      resolve();
    });
  }

  // Copies the data folder to IndexedDB, in one IndexedDB transaction. The store keeps a rollback
  // journal, which exists only while a transaction runs, so between two frames the folder holds one
  // whole database: a copy is never torn, and a tab closed at any moment keeps the last copy.
  function persist() {
    if (saves.timer) clearTimeout(saves.timer);
    saves.timer = null;
    if (saves.syncing) return; // it copies again when it ends, if a commit came meanwhile
    if (!saves.mounted || !saves.dirty) return settle();
    saves.dirty = false;
    saves.syncing = true;
    stampChanged(DATA);
    saves.lastCopy = Date.now();
    FS.syncfs(false, function (err) {
      saves.syncing = false;
      if (err) console.warn("ostrel: the saves could not be written to the browser's storage: " + describe(err));
      if (saves.dirty) persist();
      else settle();
    });
  }

  Module.ostrelStoreCommitted = function () {
    saves.dirty = true;
    if (!saves.timer && !saves.syncing) saves.timer = setTimeout(persist, SYNC_DELAY_MS);
  };

  window.ostrelFlush = function () {
    return new Promise(function (resolve) {
      saves.waiters.push(resolve);
      if (!saves.syncing) persist();
    });
  };

  window.ostrelStatus = function () {
    if (!runtimeInitialized || !Module._ostrel_status) return null;
    return JSON.parse(UTF8ToString(Module._ostrel_status()));
  };

  if (!Module.preRun) Module.preRun = [];
  else if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    ENV.OSTREL_DATA_DIR = DATA;
    ENV.OSTREL_CONTENT_DIR = "/content";
    ENV.XDG_DATA_HOME = "/"; // the fonts are packed in /fonts
    FS.mkdir(DATA);
    try {
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      refuse(e);
      return;
    }
    addRunDependency("ostrel-saves");
    var done = false;
    function loaded(err) {
      if (done) return;
      done = true;
      if (err) refuse(err);
      else saves.mounted = true;
      removeRunDependency("ostrel-saves");
    }
    var timeout = setTimeout(function () {
      loaded(new Error("IndexedDB did not answer"));
    }, LOAD_TIMEOUT_MS);
    FS.syncfs(true, function (err) {
      clearTimeout(timeout);
      loaded(err);
    });
  });

  // ---- sound: SDL2's Web Audio output on an AudioWorklet ---------------------------------------------
  // SDL2 feeds its sound through a ScriptProcessorNode, which browsers have deprecated (and run on the
  // page's thread). Where AudioWorklet exists, the node SDL2 asks for is one of the same shape whose
  // samples SDL2 still fills on the page's thread, a few buffers ahead, and a worklet plays.
  var WORKLET = [
    "class OstrelOutput extends AudioWorkletProcessor {",
    "  constructor(options) {",
    "    super();",
    "    this.low = options.processorOptions.low;",
    "    this.queue = []; this.offset = 0; this.queued = 0; this.asked = false;",
    "    this.port.onmessage = (e) => { this.queue.push(e.data); this.queued += e.data[0].length; this.asked = false; };",
    "  }",
    "  process(inputs, outputs) {",
    "    const out = outputs[0], n = out[0].length;",
    "    let i = 0;",
    "    while (i < n && this.queue.length) {",
    "      const chunk = this.queue[0], take = Math.min(n - i, chunk[0].length - this.offset);",
    "      for (let c = 0; c < out.length; ++c)",
    "        out[c].set(chunk[Math.min(c, chunk.length - 1)].subarray(this.offset, this.offset + take), i);",
    "      i += take; this.offset += take; this.queued -= take;",
    "      if (this.offset >= chunk[0].length) { this.queue.shift(); this.offset = 0; }",
    "    }",
    "    for (let c = 0; c < out.length; ++c) out[c].fill(0, i);",
    "    if (!this.asked && this.queued < this.low) { this.asked = true; this.port.postMessage(0); }",
    "    return true;",
    "  }",
    "}",
    "registerProcessor('ostrel-output', OstrelOutput);",
  ].join("\n");
  var Context = window.AudioContext || window.webkitAudioContext;
  if (Context && typeof AudioWorkletNode !== "undefined" && Context.prototype.createScriptProcessor) {
    Context.prototype.createScriptProcessor = function (bufferSize, inputs, outputs) {
      var context = this;
      var channels = outputs || 2;
      var size = bufferSize || 1024;
      var output = {
        onaudioprocess: null,
        target: null,
        node: null,
        closed: false,
        connect: function (target) {
          output.target = target;
          if (output.node) output.node.connect(target);
        },
        disconnect: function () {
          output.closed = true;
          if (output.node) output.node.disconnect();
        },
      };
      var url = URL.createObjectURL(new Blob([WORKLET], { type: "text/javascript" }));
      context.audioWorklet.addModule(url).then(function () {
        URL.revokeObjectURL(url);
        if (output.closed) return;
        var node = new AudioWorkletNode(context, "ostrel-output", {
          numberOfInputs: 0,
          numberOfOutputs: 1,
          outputChannelCount: [channels],
          processorOptions: { low: size * 2 },
        });
        var buffers = [];
        for (var c = 0; c < channels; ++c) buffers.push(new Float32Array(size));
        var event = {
          outputBuffer: {
            numberOfChannels: channels,
            length: size,
            sampleRate: context.sampleRate,
            getChannelData: function (channel) {
              return buffers[channel];
            },
          },
        };
        node.port.onmessage = function () {
          for (var k = 0; k < 2 && !output.closed; ++k) {
            if (output.onaudioprocess) output.onaudioprocess(event);
            node.port.postMessage(
              buffers.map(function (b) {
                return b.slice();
              })
            );
          }
        };
        output.node = node;
        if (output.target) node.connect(output.target);
      });
      return output;
    };
  }

  // ---- the page's life: hidden, shown, closed ----------------------------------------------------------
  var tapped = false;
  function audio() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function resumeSound() {
    var context = audio();
    if (tapped && context && context.state === "suspended" && !document.hidden) context.resume();
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") {
      persist();
      var context = audio();
      if (context && context.state === "running") context.suspend();
    } else {
      resumeSound();
    }
  });
  window.addEventListener("pagehide", persist);

  // ---- gestures: sound may start, and the browser's back gets an entry of the game's own ----------------
  function gesture() {
    if (!tapped) {
      tapped = true;
      Module.ostrelTapped = true;
      // Only an entry added after a gesture stops the browser's back from leaving the page.
      history.pushState({ ostrel: true }, "");
    }
    resumeSound();
  }
  ["touchend", "mouseup", "keydown", "pointerup"].forEach(function (type) {
    window.addEventListener(type, gesture, true);
  });
  window.addEventListener("popstate", function () {
    if (!tapped) return;
    history.pushState({ ostrel: true }, "");
    if (runtimeInitialized && Module._ostrel_back) Module._ostrel_back();
  });
})();
