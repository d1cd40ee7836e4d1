/*
 * Spawns a program and sees that it is reaped once. Kill and Wait both set reaped_ and refuse to
 * act after it, because the system may then give the pid to another process.
 */
#include "tools/killloop/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <thread>

extern char** environ;

namespace gv::killloop {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& input) {
  std::vector<char*> argv;
  // The pointers borrow the strings of `arguments`, which outlive the spawn call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // argv[0] is used as a path, without a PATH search. A failed spawn resets pid_ to -1, which
  // Started() reads.
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (Started() && !reaped_) Kill();
}

bool ChildProcess::Kill() {
  if (!Started() || reaped_) return false;
  // Still running when nothing can be reaped yet; a child that has exited is a zombie until
  // reaped, so the signal below cannot reach another process.
  int status = 0;
  const bool running = waitpid(pid_, &status, WNOHANG) == 0;
  if (running) {
    ::kill(pid_, SIGKILL);
    // This wait blocks until the child is gone, so it can write nothing more once Kill returns.
    waitpid(pid_, &status, 0);
  }
  reaped_ = true;
  return running;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
  if (!Started() || reaped_) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // The child is polled before the deadline is checked, so even a zero limit collects one that has
  // already exited.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      Kill();
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  reaped_ = true;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace gv::killloop
