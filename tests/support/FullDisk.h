// Real ways for a write to run out of room, for the tests of saving: a small
// tmpfs filled up (when the process may mount, as root on CI) and a file-size
// limit, which needs no privileges and makes a write fail the same way, part
// way through, with EFBIG instead of ENOSPC.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace zelkor::testing {

// A tmpfs of a few KiB mounted on a new temporary folder for the life of the
// object, and taken away with it.
class SmallTmpfs {
  public:
    static constexpr qint64 kPage = 4096;
    static constexpr char kFillerName[] = "filler";

    explicit SmallTmpfs(int kibibytes) {
        if (!folder_.isValid()) {
            whyNotMounted_ = "no temporary folder";
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs",
                           MS_NOSUID | MS_NODEV, options.constData()) == 0;
        if (!mounted_) whyNotMounted_ = std::strerror(errno);
    }
    ~SmallTmpfs() {
        if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const char* WhyNotMounted() const { return whyNotMounted_; }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

    // Fills what is left with a filler file, then gives back `leaveFree`
    // bytes (whole pages); true when the file system was really full.
    bool Fill(qint64 leaveFree = 0) {
        const QByteArray name = QFile::encodeName(FilePath(QString::fromLatin1(kFillerName)));
        const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (descriptor < 0) return false;
        const QByteArray page(kPage, 'f');
        bool full = false;
        while (!full) {
            const ssize_t written = ::write(descriptor, page.constData(), page.size());
            full = written < 0 && errno == ENOSPC;
            if (written <= 0 && !full) break;
        }
        struct stat filled {};
        if (full && leaveFree > 0)
            full = ::fstat(descriptor, &filled) == 0 && filled.st_size >= leaveFree &&
                   ::ftruncate(descriptor, filled.st_size - leaveFree) == 0;
        ::close(descriptor);
        return full;
    }

  private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    const char* whyNotMounted_ = "";
};

// Limits the size of every file the process writes for the life of the
// object. A write beyond the limit fails with EFBIG where the process ignores
// SIGXFSZ, as the programs and the test main do
// (zelkor::IgnoreFileSizeLimitSignal); elsewhere the signal ends it.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return active_; }

  private:
    rlimit previous_{};
    bool active_ = false;
};

// Where a save runs out of room, for the tests that save through a window:
// the old file is put in the folder first, then the disk is made full.
class FullDisk {
  public:
    enum Kind { FullTmpfs, SizeLimit };
    // Below the size of any file the program saves.
    static constexpr rlim_t kSizeLimit = 512;

    explicit FullDisk(Kind kind) : kind_(kind) {
        if (kind_ == FullTmpfs) tmpfs_ = std::make_unique<SmallTmpfs>(64);
    }

    // Why this kind cannot be used here, or nullptr when it can.
    const char* Unavailable() const {
        if (tmpfs_ && !tmpfs_->Mounted()) return tmpfs_->WhyNotMounted();
        return ordinary_.isValid() ? nullptr : "no temporary folder";
    }
    QString FilePath(const QString& name) const {
        return tmpfs_ ? tmpfs_->FilePath(name) : ordinary_.filePath(name);
    }
    // The files the test finds in the folder besides its own.
    QStringList OwnFiles() const {
        return tmpfs_ ? QStringList{QString::fromLatin1(SmallTmpfs::kFillerName)} : QStringList{};
    }

    // From here on no file in the folder can grow; true when that holds.
    bool MakeFull() {
        if (tmpfs_) return tmpfs_->Fill();
        limit_.emplace(kSizeLimit);
        return limit_->Active();
    }
    // The number and text of the failure a save then meets.
    int Number() const { return kind_ == FullTmpfs ? ENOSPC : EFBIG; }
    QString Description() const {
        return QString::fromLatin1(kind_ == FullTmpfs ? "No space left on device"
                                                      : "File too large");
    }

  private:
    Kind kind_;
    std::unique_ptr<SmallTmpfs> tmpfs_;
    QTemporaryDir ordinary_;
    std::optional<FileSizeLimit> limit_;
};

}  // namespace zelkor::testing
