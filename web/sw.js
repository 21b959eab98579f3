// The page's service worker: it keeps every file of the page in a cache of the build's own and
// answers from it first, so that after one visit the page starts and runs with no network.
// web/build.sh writes the build's version (a hash of the page's files) and their names into the
// copy beside the page: a new build is a new worker with a new cache, fetched whole at install,
// and once it is active the older caches are deleted.
const kVersion = 'unversioned';
const kPageFiles = [];
const kCachePrefix = 'dishaim-';
const kCacheName = kCachePrefix + kVersion;

self.addEventListener('install', (event) => {
    // From the server, never from the browser's HTTP cache, which may hold the older build.
    const requests = ['./', ...kPageFiles].map((file) => new Request(file, {cache: 'reload'}));
    event.waitUntil(caches.open(kCacheName)
                        .then((cache) => cache.addAll(requests))
                        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
                        .then((names) => Promise.all(
                                  names.filter((name) => name.startsWith(kCachePrefix) && name !== kCacheName)
                                      .map((name) => caches.delete(name))))
                        .then(() => self.clients.claim()));
});

// What is not kept from the install (the station tables, each fetched when a query first needs it)
// is kept the first time it comes, so it too is there with no network afterwards.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(kCacheName).then(async (cache) => {
        const kept = await cache.match(event.request, {ignoreSearch: true});
        if (kept) return kept;
        const response = await fetch(event.request);
        if (response.ok && new URL(event.request.url).origin === self.location.origin) {
            cache.put(event.request, response.clone());
        }
        return response;
    }));
});
