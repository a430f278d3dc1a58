// page.js -- the page around Quaderna's canvas: its place and size, the
// working folder with DATA/ kept in the browser's storage, the two file
// buttons, and the end.
//
// Loaded before quaderna.js, which takes the Module object set up here. The
// program runs in /quaderna: QUADERNA.BFT comes preloaded with the program,
// DATA/ is IndexedDB through emscripten's IDBFS, read back before the program
// starts and written back whenever the program reports that the object file
// last loaded or saved is another one or was written again: after every
// save. The program copies the samples from /samples into DATA/ where no file
// of that name is.
'use strict';

(function () {
  const HOME = '/quaderna';
  const DATA = HOME + '/DATA';
  // Far above the largest object file (30,569 bytes): the editor's own
  // checks judge the content; this only keeps stray files out of the storage.
  const MAX_OPEN_BYTES = 1 << 20;

  const status = document.getElementById('status');
  const openButton = document.getElementById('open');
  const openFile = document.getElementById('open-file');
  const downloadButton = document.getElementById('download');
  const ended = document.getElementById('ended');
  const printed = [];

  function say(text) {
    status.textContent = text;
  }

  // --- The screen's place and size --------------------------------------------

  const SCREEN_WIDTH = 320;
  const SCREEN_HEIGHT = 200;
  const area = document.getElementById('screen-area');
  const screen = document.getElementById('screen');

  // The image's rectangle in device pixels, given the area's: each of its
  // pixels the largest whole number of device pixels across and down that
  // lets it fit, centred on whole device pixels; only an area too small for
  // one device pixel a pixel shrinks it, to the largest fit, keeping its
  // proportions. Whatever is left is the letterbox.
  function screenRectangle(left, top, width, height) {
    const fit = Math.min(width / SCREEN_WIDTH, height / SCREEN_HEIGHT);
    const scale = fit >= 1 ? Math.floor(fit) : Math.max(fit, 0);
    const w = SCREEN_WIDTH * scale;
    const h = SCREEN_HEIGHT * scale;
    return {
      left: left + Math.floor((width - w) / 2),
      top: top + Math.floor((height - h) / 2),
      width: w,
      height: h,
    };
  }

  // Places the canvas in its area. The area's edges are taken inwards to
  // whole device pixels (the bar above it may end on a fraction of one).
  function placeScreen() {
    const ratio = window.devicePixelRatio || 1;
    const box = area.getBoundingClientRect();
    // A fraction this small is the layout's rounding, not an edge of its own.
    const SLACK = 1e-3;
    const left = Math.ceil(box.left * ratio - SLACK);
    const top = Math.ceil(box.top * ratio - SLACK);
    const right = Math.floor(box.right * ratio + SLACK);
    const bottom = Math.floor(box.bottom * ratio + SLACK);
    const r = screenRectangle(left, top, Math.max(right - left, 0), Math.max(bottom - top, 0));
    screen.style.left = r.left / ratio - box.left + 'px';
    screen.style.top = r.top / ratio - box.top + 'px';
    screen.style.width = r.width / ratio + 'px';
    screen.style.height = r.height / ratio + 'px';
  }

  // The area changes size with the window and with full screen, and a zoom
  // changes the device pixel ratio with the window's size. A move to a
  // display of another density changes the ratio alone.
  function watchRatio() {
    matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change', function () {
      placeScreen();
      watchRatio();
    }, {once: true});
  }
  new ResizeObserver(placeScreen).observe(area);
  window.addEventListener('resize', placeScreen);
  watchRatio();
  placeScreen();

  // --- DATA/ in the browser's storage ----------------------------------------

  // One write to IndexedDB at a time; a request during a write is served by
  // one more write afterwards, so the last change is always stored.
  let storing = false;
  let storeAgain = false;
  let waiting = [];

  function store() {
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (error) {
      storing = false;
      if (error) say('Your objects could not be kept in this browser: ' + error);
      if (storeAgain) {
        storeAgain = false;
        store();
        return;
      }
      const done = waiting;
      waiting = [];
      done.forEach(function (resolve) { resolve(); });
    });
  }

  function makeFolder(path) {
    try {
      FS.mkdir(path);
    } catch (error) {
      // already there (the preloaded font makes its folder too)
    }
  }

  function prepareFolder() {
    makeFolder(HOME);
    makeFolder(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('quaderna-data');
    FS.syncfs(true, function (error) {
      if (error) say('Your objects could not be read from this browser: ' + error);
      FS.chdir(HOME);
      removeRunDependency('quaderna-data');
    });
  }

  // A name a file can have in DATA/ and the editor can list and open.
  function acceptableName(name) {
    return name.length > 0 && name.length <= 200 && !/[\/\\*?\x00-\x1f"]/.test(name) && /\.3mp$/i.test(name);
  }

  function entryOfName(name) {
    const lower = name.toLowerCase();
    return FS.readdir(DATA).find(function (entry) { return entry.toLowerCase() === lower; });
  }

  async function openChosenFile() {
    const file = openFile.files[0];
    openFile.value = '';
    if (!file) return;
    if (!acceptableName(file.name)) {
      say('Only a file named like NAME.3MP can be opened: "' + file.name + '" is not.');
      return;
    }
    if (file.size > MAX_OPEN_BYTES) {
      say('"' + file.name + '" is far too large for an object file.');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const existing = entryOfName(file.name);
    if (existing && !window.confirm('DATA/' + existing + ' exists. Replace it?')) return;
    const name = existing || file.name;
    try {
      FS.writeFile(DATA + '/' + name, bytes);
    } catch (error) {
      say('"' + name + '" could not be put into DATA/: ' + error);
      return;
    }
    store();
    say(name + ' is in DATA/ now: F1 lists it.');
  }

  // --- Download -------------------------------------------------------------

  let offered = '';

  function downloadName(path) {
    const name = path.substring(path.lastIndexOf('/') + 1);
    return /\.3mp$/i.test(name) ? name : name + '.3MP';
  }

  // The program's report: the object file last loaded or saved is path ("":
  // none), new or written since the last report.
  function offer(path) {
    store();
    offered = path;
    downloadButton.disabled = !path;
    downloadButton.title = path ? 'Download ' + downloadName(path) : 'Nothing loaded or saved yet';
  }

  function download() {
    if (!offered) return;
    let bytes;
    try {
      bytes = FS.readFile(offered);
    } catch (error) {
      say('The file ' + downloadName(offered) + ' is not there any more.');
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = downloadName(offered);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  // --- The end ----------------------------------------------------------------

  function showEnd(reason) {
    document.getElementById('printed').textContent = (reason ? [reason] : []).concat(printed).join('\n');
    ended.hidden = false;
    openButton.disabled = true;
    say('');
  }

  openButton.addEventListener('click', function () { openFile.click(); });
  openFile.addEventListener('change', openChosenFile);
  downloadButton.addEventListener('click', download);
  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  // The right button is the editor's, not the browser's menu, over the
  // screen and its letterbox while the editor runs.
  area.addEventListener('contextmenu', function (event) {
    if (ended.hidden) event.preventDefault();
  });

  window.Module = {
    preRun: [prepareFolder],
    // The text screen: what the program prints is shown when it ends.
    print: function (line) { printed.push(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: function (text) { if (text) say(text); },
    onRuntimeInitialized: function () { say(''); },
    onAbort: function (what) { showEnd('Quaderna stopped: ' + what); },
    quadernaOffer: offer,
    quadernaEnded: function () { showEnd(''); },
  };

  // For the page's tests and the curious: resolves when every change of
  // DATA/ so far is in the browser's storage.
  window.quadernaPage = {
    whenStored: function () {
      return new Promise(function (resolve) {
        if (!storing && !storeAgain) resolve();
        else waiting.push(resolve);
      });
    },
  };
})();
