/*
 * Puts a thin layer over SQLite's default VFS. The constructor registers a changed copy of that
 * VFS as the default, xOpen then places a wrapper in front of each real file, and the wrapper's
 * methods forward to the real ones, with xWrite alone able to refuse. The state is global to the
 * process, so only one FullDiskVfs may live at a time: a second would find the first as the "real"
 * VFS and forward to itself.
 */
#include "tests/harness/FullDiskVfs.h"

#include <atomic>
#include <cstring>

namespace harness {

namespace {

sqlite3_vfs* gReal = nullptr;
// Static because SQLite keeps the pointer it is given at registration and makes no copy.
sqlite3_vfs gVfs;
std::atomic<bool> gFull{false};
std::atomic<int> gRefused{0};

// Our file: the real one's methods, and the real file right after it.
struct File {
    // Must stay the first member: SQLite handles the whole block through a pointer to
    // sqlite3_file.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int xClose(sqlite3_file* f) { return of(f)->real()->pMethods->xClose(of(f)->real()); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
    return of(f)->real()->pMethods->xRead(of(f)->real(), b, n, at);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
    sqlite3_file* r = of(f)->real();
    if (gFull) {
        sqlite3_int64 size = 0;
        // Only growth is refused. With a file of 4096 bytes, 4096 bytes at offset 0 end at 4096
        // and pass, while the same write at offset 4096 ends at 8192 and fails. When the size
        // cannot be read the write is refused as well.
        if (r->pMethods->xFileSize(r, &size) != SQLITE_OK || at + n > size) {
            ++gRefused;
            return SQLITE_FULL;
        }
    }
    return r->pMethods->xWrite(r, b, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return of(f)->real()->pMethods->xTruncate(of(f)->real(), size); }
int xSync(sqlite3_file* f, int flags) { return of(f)->real()->pMethods->xSync(of(f)->real(), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return of(f)->real()->pMethods->xFileSize(of(f)->real(), size); }
int xLock(sqlite3_file* f, int l) { return of(f)->real()->pMethods->xLock(of(f)->real(), l); }
int xUnlock(sqlite3_file* f, int l) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) {
    return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
}
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return of(f)->real()->pMethods->xShmMap(of(f)->real(), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { of(f)->real()->pMethods->xShmBarrier(of(f)->real()); }
int xShmUnmap(sqlite3_file* f, int drop) { return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), drop); }

// Version 2 covers the shared-memory methods that WAL mode needs. The two empty slots are the
// memory-mapping methods of version 3, which SQLite does not call for version 2.
const sqlite3_io_methods kMethods = {
    2,           xClose,     xRead,         xWrite,          xTruncate,    xSync,      xFileSize, xLock, xUnlock,
    xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
    xShmUnmap,   nullptr,    nullptr,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = of(f);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // file is open.
    file->base.pMethods = nullptr;
    // The real VFS gets its own pointer and not ours, whose fields have been changed.
    const int rc = gReal->xOpen(gReal, name, file->real(), flags, outFlags);
    if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

FullDiskVfs::FullDiskVfs() {
    gReal = sqlite3_vfs_find(nullptr);
    gVfs = *gReal;
    gVfs.zName = "quiz-full-disk";
    // SQLite allocates this many bytes per file, which leaves room for the real file directly
    // behind our header.
    gVfs.szOsFile = static_cast<int>(sizeof(File)) + gReal->szOsFile;
    gVfs.xOpen = xOpen;
    gVfs.pAppData = nullptr;
    gFull = false;
    gRefused = 0;
    sqlite3_vfs_register(&gVfs, 1);
}

FullDiskVfs::~FullDiskVfs() {
    // Connections still open on this VFS can let their files grow again.
    gFull = false;
    sqlite3_vfs_unregister(&gVfs);
    sqlite3_vfs_register(gReal, 1);  // the real one is the default again
}

void FullDiskVfs::setFull(bool full) { gFull = full; }
bool FullDiskVfs::full() const { return gFull; }
int FullDiskVfs::refusedWrites() const { return gRefused; }

}  // namespace harness
