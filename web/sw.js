// The page's service worker: it keeps every file of the page in a cache of the build's own and
// answers from it first, so that after one visit the page starts and runs with no network.
// web/build.sh writes the build's version (a hash of the page's files) and the files, each with
// the hash of its bytes, into the copy beside the page: a new build is a new worker with a new
// cache, and once it is active the older caches are deleted.
const kVersion = 'unversioned';
const kPageFiles = [];
const kCachePrefix = 'dishaim-';
const kCacheName = kCachePrefix + kVersion;

// The hex SHA-256 of a response's bytes.
async function hashOf(response) {
    const digest = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
    return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A file as this build has it. The page has just fetched most of its files, so the browser's
// cache is asked first and the network only for what is not there; a file that the cache holds
// from another build is fetched again from the server.
async function keep(cache, [url, sha256]) {
    const request = new Request(url);
    for (const mode of ['force-cache', 'reload']) {
        const response = await fetch(request, {cache: mode});
        if (response.ok && (await hashOf(response.clone())) === sha256) {
            await cache.put(request, response);
            return;
        }
    }
    throw new Error(`${url} is not the file of build ${kVersion}`);
}

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(kCacheName)
                        .then((cache) => Promise.all(kPageFiles.map((file) => keep(cache, file))))
                        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
                        .then((names) => Promise.all(
                                  names.filter((name) => name.startsWith(kCachePrefix) &&
                                                         name !== kCacheName)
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
