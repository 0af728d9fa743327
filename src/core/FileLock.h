#pragma once

#include <QString>

// An advisory lock (flock) on a lock file. The file itself is never removed: a lock file that is
// deleted and created again would let two holders each lock a different file. The kernel drops
// the lock when its holder closes it or ends, however it ends (killed, crashed), so the lock can
// never outlive its holder, whatever is left in the folder.
class FileLock {
  public:
    enum class State {
        Held,
        Busy,       // another holder kept it for the whole wait
        Unavailable // the lock file could neither be created nor opened (a read-only folder)
    };

    // Takes the lock, trying again for at most `waitMs` while another process holds it (0: one
    // try). Locks taken through different FileLock objects exclude each other, also within one
    // process.
    FileLock(const QString& path, int waitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    void release();

    // Whether someone holds the lock at this moment, without keeping it (a try, then released).
    static bool busy(const QString& path);

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};
