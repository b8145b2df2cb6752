/*
 * Opens a file without waiting, makes sure it is a regular one, then gathers it in chunks up to
 * the bound. The state starts as Failed, so an early return on an error need only set the cause.
 */
#include "host/files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "host/files/descriptor.h"

namespace twofold {

namespace {

constexpr size_t kChunkBytes = 65536;

}  // namespace

BoundedRead ReadFileUpTo(const std::string& path, size_t maxBytes, LinkRule links) {
  BoundedRead result;
  const int flags =
      O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (links == LinkRule::Refuse ? O_NOFOLLOW : 0);
  const Descriptor file(::open(path.c_str(), flags));
  if (!file.valid()) {
    result.error = errno;
    result.state = errno == ENOENT                               ? ReadState::Missing
                   : errno == ELOOP && links == LinkRule::Refuse ? ReadState::NotAPlainFile
                                                                 : ReadState::Failed;
    return result;
  }
  struct stat info {};
  // Asked of the open descriptor, not the path, so the file checked is the file read even if the
  // name is given to another meanwhile.
  if (::fstat(file.get(), &info) != 0) {
    result.error = errno;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.state = ReadState::NotAPlainFile;
    return result;
  }
  // The size may change under us: read until the end or past the bound, whichever
  // comes first.
  const auto expected = static_cast<size_t>(info.st_size);
  result.bytes.reserve(expected < maxBytes ? expected : maxBytes);
  char chunk[kChunkBytes];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = errno;
      result.bytes.clear();
      return result;
    }
    if (got == 0) break;
    const size_t room = maxBytes - result.bytes.size();
    // With a bound of 10, a file of 12 bytes keeps 10 and is marked cut; one of exactly 10 fits,
    // and the next read returns 0.
    if (static_cast<size_t>(got) > room) {
      result.bytes.append(chunk, room);
      result.cut = true;
      break;
    }
    result.bytes.append(chunk, static_cast<size_t>(got));
  }
  result.state = ReadState::Read;
  return result;
}

}  // namespace twofold
