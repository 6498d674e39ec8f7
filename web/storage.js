// The page's lasting data: preferences and paintings live in /stored, which
// is kept in the browser's IndexedDB. It is read back before main() runs and
// written out shortly after a file in it changes, and when the page is hidden.
// A painting saved into /stored/Gallery is also offered as a download.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/stored';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('stored');
  FS.syncfs(true, function (err) {
    if (err) console.warn('stored data could not be read: ' + err);
    lastState = stateOf(root);
    knownPictures = pictures();
    removeRunDependency('stored');
  });

  var lastState = '', knownPictures = {}, syncing = false, again = false;
  // Every file's path, size and time: a change in any means a write to IndexedDB.
  function stateOf(path) {
    var out = '';
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var full = path + '/' + name, st = FS.stat(full);
      out += FS.isDir(st.mode) ? stateOf(full) : full + ':' + st.size + ':' + st.mtime.getTime() + '\n';
    });
    return out;
  }
  function pictures() {
    var found = {};
    try {
      FS.readdir(root + '/Gallery').forEach(function (name) { if (/\.png$/i.test(name)) found[name] = true; });
    } catch (e) { /* no painting saved yet */ }
    return found;
  }
  function offer(name) {
    var link = document.getElementById('download');
    if (!link) return;
    if (link.href) URL.revokeObjectURL(link.href);
    var bytes = FS.readFile(root + '/Gallery/' + name);
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    link.download = name;
    link.style.display = 'block';
    clearTimeout(offer.timer);
    offer.timer = setTimeout(function () { link.style.display = 'none'; }, 15000);
  }
  function save() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('stored data could not be written: ' + err);
      else Module.storedWrites = (Module.storedWrites || 0) + 1;
      if (again) { again = false; save(); }
    });
  }
  function check() {
    var state = stateOf(root);
    if (state === lastState) return;
    lastState = state;
    var now = pictures();
    Object.keys(now).forEach(function (name) { if (!knownPictures[name]) offer(name); });
    knownPictures = now;
    save();
  }
  Module.storedCheck = check;
  setInterval(check, 500);
  document.addEventListener('visibilitychange', function () { if (document.hidden) check(); });
  window.addEventListener('pagehide', check);
});
