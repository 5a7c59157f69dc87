#pragma once
// A device that fills up on demand: while a FullDevice lives, every SQLite file this process opens goes
// through a file system that refuses each write with SQLITE_FULL once SetFull(true) is called, as a
// phone's full storage does. Header only; the tests that use it link SQLite through the store.
#include <atomic>

#include <sqlite3.h>

namespace ostrel::test {

class FullDevice {
public:
    FullDevice() {
        Real() = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs;
        vfs = *Real(); // the real functions, with their own data, for everything but opening
        vfs.zName = "ostrel-full-device";
        vfs.szOsFile = static_cast<int>(sizeof(Shim)) + Real()->szOsFile;
        vfs.xOpen = &Open;
        sqlite3_vfs_register(&vfs, 1);
        _vfs = &vfs;
    }
    ~FullDevice() {
        Full() = false;
        sqlite3_vfs_unregister(_vfs);
        sqlite3_vfs_register(Real(), 1);
    }
    FullDevice(const FullDevice&) = delete;
    FullDevice& operator=(const FullDevice&) = delete;

    /// From now on every write fails (true) or goes through again (false).
    void SetFull(bool full) { Full() = full; }
    /// Writes refused so far.
    int Refused() const { return RefusedCount(); }

private:
    struct Shim {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static std::atomic<bool>& Full() {
        static std::atomic<bool> full{false};
        return full;
    }
    static std::atomic<int>& RefusedCount() {
        static std::atomic<int> count{0};
        return count;
    }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<Shim*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        Shim* shim = reinterpret_cast<Shim*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        int rc = Real()->xOpen(Real(), name, shim->real, flags, outFlags);
        shim->base.pMethods = rc == SQLITE_OK ? &Methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
            [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return R(f)->pMethods->xRead(R(f), b, n, o);
            },
            [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                if (Full()) {
                    ++RefusedCount();
                    return SQLITE_FULL;
                }
                return R(f)->pMethods->xWrite(R(f), b, n, o);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); },
            [](sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
            [](sqlite3_file* f, int lock) { return R(f)->pMethods->xLock(R(f), lock); },
            [](sqlite3_file* f, int lock) { return R(f)->pMethods->xUnlock(R(f), lock); },
            [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); },
            [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
            [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
            },
            [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
            [](sqlite3_file* f, int remove) { return R(f)->pMethods->xShmUnmap(R(f), remove); },
            [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
                return R(f)->pMethods->xFetch(R(f), o, n, out);
            },
            [](sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); },
        };
        return methods;
    }

    sqlite3_vfs* _vfs = nullptr;
};

} // namespace ostrel::test
