// The game's service worker: the first visit stores the whole build in a cache named after it,
// and from then on every file is served from there, so the game starts offline. A new build
// has a new name here (scripts/web-build writes it), so the browser installs the new worker,
// which fills its own cache and drops the old one.
const build = '{{{ BUILD }}}';
const cacheName = 'needlejump-' + build;
const files = [{{{ FILES }}}];

self.addEventListener('install', event => {
  // Each file revalidates against the browser's HTTP cache: what the page just loaded is not
  // downloaded again.
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('needlejump-') && n !== cacheName).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page with any query ("?autoplay=centre") is the one page; other files match exactly.
  const lookup = request.mode === 'navigate' ? caches.match('./', { cacheName }) : caches.match(request, { cacheName, ignoreSearch: true });
  event.respondWith(lookup.then(hit => hit || fetch(request)));
});
