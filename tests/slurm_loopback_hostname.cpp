// Preloaded into the test cluster's Slurm daemons: they take the machine's name for
// "localhost", so that binding to the address of their own name (which keeps them off
// every address but the loopback one) works on a machine whose name does not resolve
// or resolves to an outside address.
#include <cerrno>
#include <cstring>

extern "C" int gethostname(char* name, size_t length) {
  static constexpr char kName[] = "localhost";
  if (length < sizeof kName) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(name, kName, sizeof kName);
  return 0;
}
