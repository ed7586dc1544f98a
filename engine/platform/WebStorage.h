#pragma once
// Where the page keeps the data folder: the browser's IndexedDB, copied into memory before the
// game starts and copied back after every write. On the desktop the files are already on disk
// and all of this does nothing.
//
// A browser may refuse the storage (private browsing) or run out of it. The game then plays on
// from memory; the page says once that progress cannot be kept, and from then on no write
// reports itself as done.
namespace engine {

class WebStorage {
public:
    /// Copies what was just written into lasting storage (coalesced: one copy at a time).
    static void Persist();
    /// Whether the page could not keep what was written (refused or full storage).
    static bool Refused();
    /// Called by the page when its storage refused a load or a copy (and by tests).
    static void MarkRefused();
    /// Back to storage that is assumed to work, as a fresh page starts.
    static void Reset();
};

}  // namespace engine
