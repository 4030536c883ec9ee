#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"

namespace platform {
namespace {

struct held_lock {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};
held_lock held;

}  // namespace

bool hold_folder_lock(const std::string& folder) {
    const std::string path = folder + "/" + folder_lock_file;
    // Not through a link: the lock must be the folder's own file.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        log("folder", std::string("no lock file in the data folder: ") + std::strerror(errno));
        return true;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && held.fd >= 0 && st.st_dev == held.device && st.st_ino == held.inode) {
        ::close(fd);  // a second descriptor of the held file would be refused by the held lock itself
        return true;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return false;
        log("folder", std::string("the data folder cannot be locked: ") + std::strerror(error));
        return true;
    }
    release_folder_lock();
    held = {fd, st.st_dev, st.st_ino};
    return true;
}

void release_folder_lock() {
    if (held.fd >= 0) ::close(held.fd);
    held = {};
}

}  // namespace platform
