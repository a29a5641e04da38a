#include "files/file_replace.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "common/os_error.h"
#include "common/unfinished_writes.h"
#include "files/descriptor.h"
#include "files/file_io.h"
#include "files/path_parts.h"

namespace calyphon::files {
namespace {

// Copies [offset, offset + count) through a bounded buffer, for file systems the kernel cannot
// copy between.
int copy_by_buffer(int from, int to, off_t offset, off_t count) {
  std::vector<char> buffer(1 << 20);
  while (count > 0) {
    const ssize_t n =
        ::pread(from, buffer.data(),
                static_cast<std::size_t>(std::min<off_t>(count, static_cast<off_t>(buffer.size()))), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;  // the file shrank under us
    if (int err = pwrite_all(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)), offset); err != 0)
      return err;
    offset += n;
    count -= n;
  }
  return 0;
}

int copy_range(int from, int to, off_t offset, off_t count) {
  off_t in = offset, out = offset;
  while (count > 0) {
    const ssize_t n =
        ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(std::min<off_t>(count, 1 << 30)), 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
        return copy_by_buffer(from, to, in, count);
      return errno;
    }
    if (n == 0) return EIO;
    count -= n;
  }
  return 0;
}

// Makes `to` (empty) a copy of `from`'s `size` bytes: a clone sharing the blocks where the file
// system can, else a kernel-side copy of the data only, holes left as holes.
int copy_contents(int from, int to, off_t size) {
  if (::ioctl(to, FICLONE, from) == 0) return 0;
  for (off_t data = 0; data < size;) {
    data = ::lseek(from, data, SEEK_DATA);
    if (data < 0) {
      if (errno == ENXIO) break;  // nothing but a hole up to the end
      if (errno == EINVAL) return copy_range(from, to, 0, size);
      return errno;
    }
    off_t hole = ::lseek(from, data, SEEK_HOLE);
    if (hole < 0) return errno;
    hole = std::min(hole, size);
    if (int err = copy_range(from, to, data, hole - data); err != 0) return err;
    data = hole;
  }
  return ::ftruncate(to, size) == 0 ? 0 : errno;
}

// Gives `to` every extended attribute of `from` (ACLs included); false when one cannot be set.
bool copy_xattrs(int from, int to) {
  ssize_t size = ::flistxattr(from, nullptr, 0);
  if (size < 0) return errno == ENOTSUP;
  std::vector<char> names(static_cast<std::size_t>(size));
  size = ::flistxattr(from, names.data(), names.size());
  if (size < 0) return false;
  for (std::size_t at = 0; at < static_cast<std::size_t>(size); at += std::strlen(names.data() + at) + 1) {
    const char* name = names.data() + at;
    const ssize_t length = ::fgetxattr(from, name, nullptr, 0);
    if (length < 0) return false;
    std::vector<char> value(static_cast<std::size_t>(length));
    if (::fgetxattr(from, name, value.data(), value.size()) != length) return false;
    if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

bool same_version(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::string scratch_name(const std::string& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const auto parent = parent_dir(target);
  const auto name = file_name(target);
  std::string folder = parent ? *parent : std::string();
  if (!folder.empty() && !folder.ends_with('/')) folder += '/';
  return folder + "." + std::string(name.value_or("file")) + "." + std::to_string(random() % 1000000000) + ".tmp";
}

// A new, empty scratch file beside `target`; fd -1 with errno set when none can be made.
Descriptor create_scratch(const std::string& target, std::string& scratch, mode_t mode) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    scratch = scratch_name(target);
    Descriptor out{::open(scratch.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode)};
    if (out.fd >= 0 || errno != EEXIST) return out;
  }
  errno = EEXIST;
  return Descriptor{};
}

// Makes the scratch file look like the target to everyone else; false when it cannot.
bool take_on_attributes(int original, int scratch, const struct stat& st) {
  struct stat now {};
  if (::fstat(scratch, &now) != 0) return false;
  if ((now.st_uid != st.st_uid || now.st_gid != st.st_gid) && ::fchown(scratch, st.st_uid, st.st_gid) != 0)
    return false;
  // After the owner: changing it clears the set-id bits.
  if (::fchmod(scratch, st.st_mode & 07777) != 0) return false;
  return copy_xattrs(original, scratch);
}

void sync_folder(const std::string& target) {
  Descriptor folder{::open(parent_dir(target).value_or(".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (folder.fd >= 0) ::fsync(folder.fd);
}

using Writer = std::function<Status(int fd)>;

// Writes `write`'s result beside the target and renames it over; `copy` starts it as the target's
// bytes. `fallback` is set (and nothing answered) when the file must be written in place instead.
Status write_beside(const std::string& target, int original, const struct stat& st, bool copy, const Writer& write,
                    bool& fallback) {
  std::string scratch;
  Descriptor out = create_scratch(target, scratch, 0600);
  if (out.fd < 0) {
    if (errno == EACCES || errno == EPERM || errno == EROFS) fallback = true;
    return os_error(errno);
  }
  const auto discard = [&](Status outcome) {
    ::unlink(scratch.c_str());
    return outcome;
  };
  if (!take_on_attributes(original, out.fd, st)) {
    fallback = true;
    return discard(Ok{});
  }
  const auto changed = [&] {
    struct stat then {
    }, named{};
    return ::fstat(original, &then) != 0 || ::stat(target.c_str(), &named) != 0 || !same_version(st, then) ||
           !same_version(st, named);
  };
  // A copy or an edit that failed while another program wrote the file (a copy cut short by its
  // truncation, a tag read half old, half new) failed because of that write.
  const auto fail = [&](Status outcome) {
    return discard(changed() ? Error{std::string(kChangedDuringSave)} : std::move(outcome));
  };
  if (copy) {
    if (int err = copy_contents(original, out.fd, st.st_size); err != 0) return fail(os_error(err));
  }
  if (Status written = write(out.fd); !written) return fail(std::move(written));
  if (::fsync(out.fd) != 0) return discard(os_error(errno));
  if (int err = out.close(); err != 0) return discard(os_error(err));
  if (changed()) return discard(Error{std::string(kChangedDuringSave)});
  if (::rename(scratch.c_str(), target.c_str()) != 0) return discard(os_error(errno));
  sync_folder(target);
  return Ok{};
}

Status write_in_place(int original, const Writer& write) {
  if (Status written = write(original); !written) return written;
  if (::fsync(original) != 0) return os_error(errno);
  return Ok{};
}

Status create_new(const std::string& path, const Writer& write) {
  std::string scratch;
  Descriptor out = create_scratch(path, scratch, 0666);
  if (out.fd < 0) return os_error(errno);
  Status outcome = write(out.fd);
  if (outcome && ::fsync(out.fd) != 0) outcome = os_error(errno);
  if (int err = out.close(); err != 0 && outcome) outcome = os_error(err);
  if (outcome && ::rename(scratch.c_str(), path.c_str()) != 0) outcome = os_error(errno);
  if (!outcome) ::unlink(scratch.c_str());
  return outcome;
}

// Where a path that names nothing leads: through every symbolic link to the name the last one
// points at (a new file is made there, as opening it for writing would), else the path itself.
std::string dangling_end(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::vector<char> target(static_cast<std::size_t>(PATH_MAX));
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) == target.size()) return at;
    at = join_path(parent_dir(at).value_or("."), std::string_view(target.data(), static_cast<std::size_t>(n)));
  }
  return at;
}

Status rewrite(const std::string& path, bool copy, const Writer& write) {
  const UnfinishedWrites::Mark writing(UnfinishedWrites::of_process());
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT && !copy) return create_new(dangling_end(path), write);
    return os_error(errno);
  }
  if (!S_ISREG(st.st_mode)) return Error{"Not a regular file"};
  std::error_code ec;
  const std::string target = std::filesystem::canonical(path, ec).string();
  if (ec) return os_error(ec.value());
  // Opening for writing is also the check that the user lets the file be changed: a rename
  // alone would ignore a read-only file. No blocking on a FIFO or a device.
  Descriptor original{::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)};
  if (original.fd < 0) return os_error(errno);
  // Checked again on what was opened: the name may have changed hands since.
  if (::fstat(original.fd, &st) != 0) return os_error(errno);
  if (!S_ISREG(st.st_mode)) return Error{"Not a regular file"};
  if (st.st_nlink == 1) {
    bool fallback = false;
    Status replaced = write_beside(target, original.fd, st, copy, write, fallback);
    if (!fallback) return replaced;
  }
  return write_in_place(original.fd, write);
}

// Writes `contents` over whatever the file holds, then cuts it to their length. The room is
// reserved first so a full disk fails before the old bytes are touched.
Status write_contents(int fd, std::string_view contents) {
  const auto size = static_cast<off_t>(contents.size());
  if (size > 0) {
    if (int err = ::posix_fallocate(fd, 0, size); err != 0 && err != EOPNOTSUPP) return os_error(err);
  }
  if (int err = pwrite_all(fd, contents, 0); err != 0) return os_error(err);
  if (::ftruncate(fd, size) != 0) return os_error(errno);
  return Ok{};
}

}  // namespace

Status replace_file(const std::string& path, std::string_view contents) {
  return rewrite(path, false, [&](int fd) { return write_contents(fd, contents); });
}

Status edit_file(const std::string& path, const std::function<Status(int fd)>& edit) {
  return rewrite(path, true, edit);
}

}  // namespace calyphon::files
