/*
 * Spawns a program and leaves a detached thread to wait for its end; the caller learns whether it
 * started, not how it finished.
 */
#include "core/backends/DetachedProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "core/log/DevLog.h"

extern char** environ;

namespace gv {

bool DetachedProcess::Launch(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front().empty()) {
    DevLog::Warning("process", "no program to start");
    return false;
  }
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers borrow from arguments, which outlives the spawn call. The cast only suits the
  // function's signature.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // Returns the error number itself instead of setting errno.
  const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    DevLog::Warning("process " + arguments.front(), std::string("could not be started: ") + std::strerror(error));
    return false;
  }
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace gv
