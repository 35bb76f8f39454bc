/*
 * Puts a thin layer between SQLite and its default VFS. The VFS record is copied with xOpen
 * replaced, and each file opened through it gets a method table that leads back into this class.
 * Opens, writes, syncs and truncates first pass through Hit(), which counts them and decides
 * whether they fail; the other calls go straight to the real file. The object must outlive the
 * connections opened through it, because their files point back to it.
 */
#pragma once
// SQLite's own way of testing I/O failure: a VFS over the default one that, once armed, fails
// (or kills the process at) the N-th open, write, sync or truncate. While a FaultyVfs is alive
// it is the default VFS, so the code under test needs no hook; the fault stays until Disarm()
// (a full disk stays full). It can also open database files read-only, as SQLite does when
// the file may not be written.
#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <stdexcept>

namespace testsupport {

class FaultyVfs {
  public:
    // The wrappers pass only the first four to Hit(). WriteOrSync is for Arm() and counts writes
    // and syncs in one sequence.
    enum class Op { Open, Write, Sync, Truncate, WriteOrSync };
    enum class Action { Fail, Kill };

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // Self() looks the wrapper up by name. A second instance would take the first for the real
        // VFS, so it is refused.
        if (!real_ || Self()) throw std::runtime_error("FaultyVfs: no default VFS, or one already installed");
        // The copy keeps the entries not replaced below, such as xDelete and xFullPathname, so
        // those calls run the real VFS's functions uncounted.
        vfs_ = *real_;
        // SQLite allocates szOsFile bytes per open file. The space must hold our File and, right
        // behind it, the real VFS's own record.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "faulty";
        vfs_.pAppData = this;
        vfs_.xOpen = &XOpen;
        // The 1 makes this the default VFS, so connections that name no VFS go through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering a VFS that is already known only changes its standing; here it becomes the
        // default again.
        sqlite3_vfs_register(real_, 1);
    }
    // A copy would carry a pAppData that still points to the first object.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // From the n-th call of `op` on (1-based, counted from now) every such call fails with
    // `code`, or the process is killed at it.
    void Arm(Op op, int n, int code = SQLITE_IOERR, Action action = Action::Fail) {
        op_ = op;
        nth_ = n;
        code_ = code;
        action_ = action;
        count_ = 0;
        failures_ = 0;
        armed_ = true;
    }
    void Disarm() { armed_ = false; }
    // Calls of the armed kind counted since Arm() (also while disarmed, once armed).
    int count() const { return count_; }
    int failures() const { return failures_; }
    // Main database files open read-only from now on.
    void SetReadOnlyDatabases(bool on) { readOnly_ = on; }

  private:
    // base must stay the first member: SQLite passes sqlite3_file pointers around, and the
    // wrappers cast them back to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        FaultyVfs* owner;
    };

    static FaultyVfs* Self() {
        sqlite3_vfs* v = sqlite3_vfs_find("faulty");
        return v ? static_cast<FaultyVfs*>(v->pAppData) : nullptr;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static FaultyVfs& Owner(sqlite3_file* f) { return *reinterpret_cast<File*>(f)->owner; }

    // True when this call is to fail (after counting it).
    bool Hit(Op op) {
        const bool matches = op_ == op || (op_ == Op::WriteOrSync && (op == Op::Write || op == Op::Sync));
        if (!matches) return false;
        ++count_;
        // Comparing with < makes the fault last. After Arm(Op::WriteOrSync, 3), the calls write,
        // sync, write, sync count 1 to 4: the first two pass, the last two fail, and failures() is
        // 2.
        if (!armed_ || count_ < nth_) return false;
        // SIGKILL cannot be caught, so no cleanup runs and the call never reaches the real file.
        if (action_ == Action::Kill) std::raise(SIGKILL);
        ++failures_;
        return true;
    }

    static int XOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        // While pMethods is null, SQLite does not call xClose, which is right for a file whose
        // open failed.
        f->base.pMethods = nullptr;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->owner = self;
        if (self->Hit(Op::Open)) return self->code_;
        // Journal and WAL files keep the flags they were asked for. CREATE is removed along with
        // READWRITE because it makes no sense on a read-only open.
        if (self->readOnly_ && (flags & SQLITE_OPEN_MAIN_DB)) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        // The real VFS must get its own record, not vfs_, whose pAppData has been replaced by a
        // pointer to this object.
        const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        const int version = f->real->pMethods ? f->real->pMethods->iVersion : 1;
        // The table may not promise more than the real file offers. SQLite uses the xShm calls
        // from version 2 and xFetch from version 3, and the wrappers forward them without checking
        // for null.
        f->base.pMethods = MethodsFor(version);
        return SQLITE_OK;
    }

    static int XClose(sqlite3_file* f) {
        sqlite3_file* r = Real(f);
        const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
        f->pMethods = nullptr;
        return rc;
    }
    static int XRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
        return Real(f)->pMethods->xRead(Real(f), buf, n, off);
    }
    static int XWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
        // The failure comes before the real write, so none of this call's data reaches the file.
        if (Owner(f).Hit(Op::Write)) return Owner(f).code_;
        return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
    }
    static int XTruncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Owner(f).Hit(Op::Truncate)) return Owner(f).code_;
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int XSync(sqlite3_file* f, int flags) {
        if (Owner(f).Hit(Op::Sync)) return Owner(f).code_;
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int XFileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int XLock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
    static int XUnlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
    static int XCheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int XFileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int XSectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int XDeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int XShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
        return Real(f)->pMethods->xShmMap(Real(f), pg, sz, extend, p);
    }
    static int XShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void XShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int XShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    }
    static int XFetch(sqlite3_file* f, sqlite3_int64 off, int amt, void** p) {
        return Real(f)->pMethods->xFetch(Real(f), off, amt, p);
    }
    static int XUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), off, p);
    }

    static sqlite3_io_methods Make(int version) {
        // Zeroed first, so the entries of a higher version stay null.
        sqlite3_io_methods m{};
        m.iVersion = version;
        m.xClose = &XClose;
        m.xRead = &XRead;
        m.xWrite = &XWrite;
        m.xTruncate = &XTruncate;
        m.xSync = &XSync;
        m.xFileSize = &XFileSize;
        m.xLock = &XLock;
        m.xUnlock = &XUnlock;
        m.xCheckReservedLock = &XCheckReservedLock;
        m.xFileControl = &XFileControl;
        m.xSectorSize = &XSectorSize;
        m.xDeviceCharacteristics = &XDeviceCharacteristics;
        if (version >= 2) {
            m.xShmMap = &XShmMap;
            m.xShmLock = &XShmLock;
            m.xShmBarrier = &XShmBarrier;
            m.xShmUnmap = &XShmUnmap;
        }
        if (version >= 3) {
            m.xFetch = &XFetch;
            m.xUnfetch = &XUnfetch;
        }
        return m;
    }
    static const sqlite3_io_methods* MethodsFor(int version) {
        // Static, because SQLite keeps the pointer for as long as a file is open. The tables hold
        // no per-object state; the owner is found through each File.
        static const sqlite3_io_methods m1 = Make(1), m2 = Make(2), m3 = Make(3);
        return version >= 3 ? &m3 : version == 2 ? &m2 : &m1;
    }

    sqlite3_vfs* real_ = nullptr;
    // SQLite links this very record into its list of VFSs, so it must not move while registered.
    sqlite3_vfs vfs_{};
    Op op_ = Op::Write;
    // Counted from 1: a value of 1 fails the very first matching call.
    int nth_ = 0;
    int code_ = SQLITE_IOERR;
    Action action_ = Action::Fail;
    int count_ = 0;
    int failures_ = 0;
    bool armed_ = false;
    bool readOnly_ = false;
};

}  // namespace testsupport
