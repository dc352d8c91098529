#pragma once
// A full disk for SQLite, while the object lives: it becomes the default VFS,
// passing everything to the real one except that, once setFull(true), a write
// that would make a file longer fails with SQLITE_FULL, as on a disk with no
// free block left (writes within a file's present size still go through).
// Connections opened before it keep the VFS they were opened with.
#include <sqlite3.h>

namespace harness {

class FullDiskVfs {
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void setFull(bool full);
    bool full() const;
    int refusedWrites() const;  // writes refused since the object was made
};

}  // namespace harness
